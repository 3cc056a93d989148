// The placement of the pending text at a point and the replacement of a picked text.
#include "canvas/commands/text/text_place.h"

#include "calc_objects/text/text_enclosure.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/text/text_commit.h"
#include "canvas/commands/text/text_split_picks.h"
#include "canvas/entity_commit.h"
#include "canvas/text_hit.h"
#include "geometry/point_angle.h"
#include "settings/program_settings.h"
#include "text/text_base_point.h"

#include <cmath>

namespace kelvo {
namespace {

// MoziZureHan only sets Switch; the six distances are copied either way, and the settings are read
// anew on each call, so a changed setting takes effect at the next placement.
TextBasePointDistances BasePointDistances() {
  const ProgramSettings& s = settings();
  TextBasePointDistances d;
  d.Switch = s.MoziZureHan ? 1 : 0;
  d.a_left = s.dimension.a_left();
  d.a_Ycenter = s.dimension.a_Ycenter();
  d.a_right = s.dimension.a_right();
  d.a_down = s.dimension.a_down();
  d.a_Tcenter = s.dimension.a_Tcenter();
  d.a_up = s.dimension.a_up();
  return d;
}

// The foot of (x, y) on the line through S0 in the direction of the axis (dx, dy) turned by the
// axis angle; an exactly vertical or horizontal line takes the matching coordinate of S0.
void FootOnAxis(double axis, const Rdata& s0, double dx, double dy, double& x, double& y) {
  double qx = 0, qy = 0;
  // Q is a second point on the axis line, 10 units from S0 with the offsets MoziPlaceCalc passes,
  // so the squared length divided by below cannot be zero.
  RotateOffset(NormalizeAngle(axis), dx, dy, s0.mx1, s0.my1, qx, qy);
  // Only one coordinate is overwritten here, so the point keeps its position along the axis.
  if (std::fabs(s0.mx1 - qx) <= 1e-16) {
    x = s0.mx1;
  } else if (std::fabs(s0.my1 - qy) <= 1e-16) {
    y = s0.my1;
  } else {
    const double ux = qx - s0.mx1, uy = qy - s0.my1;
    // t is the projection as a fraction of S0-Q. With S0 (0, 0), a 45 degree axis and the point
    // (4, 0), Q is about (7.07, 7.07), t is 0.283 and the foot is (2, 2).
    const double t = ((x - s0.mx1) * ux + (y - s0.my1) * uy) / (ux * ux + uy * uy);
    x = s0.mx1 + t * ux;
    y = s0.my1 + t * uy;
  }
}

}  // namespace

void MoziPlaceCalc(TcadBox& box, int32_t constraint, bool shift, double X, double Y) {
  RkoteiSun& sp = box.SunPo;
  const PendingTextSize m = MeasurePendingText(box, sp.MoziRetu, box.FMozi_No, sp.y_t);
  box.Mozid = m.Mozid;
  double L = m.L;
  box.MoziCodeHosei(m.base, L);
  TMoziKiten kiten(BasePointDistances());
  // Uses the same L as the end point below, so base-point offset and base line agree on the text's
  // length.
  kiten.KeiSan(sp.M_kiten, L, box.Mozid, shift);
  const double a = NormalizeAngle(sp.H_kakudo + sp.Zikukaku);
  double ox = 0, oy = 0;
  RotateOffset(a, kiten.LL, kiten.dd, 0, 0, ox, oy);
  // Stepping back from the pointer by the turned offset gives the start: at angle 0 with LL = 20
  // and dd = 0, X = 100 puts the start at 80.
  double x1 = X - ox, y1 = Y - oy;
  if (!sp.MoziRetu.isEmpty()) {
    const Rdata& s0 = sp.ZokuSeiData;
    // The constraint moves the start, not the pointer, so it comes after the base-point offset. It
    // needs ZokuSeiData to hold the reference text.
    if (constraint == 1) {
      if (sp.Zikukaku == 0) y1 = s0.my1;
      else FootOnAxis(sp.Zikukaku, s0, 10, 0, x1, y1);
    } else if (constraint == 2) {
      if (sp.Zikukaku == 0) x1 = s0.mx1;
      else FootOnAxis(sp.Zikukaku, s0, 0, 10, x1, y1);
    }
  }
  sp.M_HD.x1 = x1;
  sp.M_HD.y1 = y1;
  // The end is derived last, from the constrained start, so a constraint shifts the text without
  // changing its length or angle.
  PolarPoint(a, L, x1, y1, sp.M_HD.x2, sp.M_HD.y2);
}

bool PickedTextStillThere(TcadBox& box) {
  const Tdrawinp& store = box.MyDraw1();
  if (box.DelMoziNo < 0 || static_cast<size_t>(box.DelMoziNo) >= store.Fdata.size()) return false;
  const Rdata& now = store.Fdata[static_cast<size_t>(box.DelMoziNo)];
  return now.ztyp == DrMozi && SameTextElement(now, box.SunPo.ZokuSeiData);
}

// Measures the old text, deletes it, places the new one, aligns it and adds it, in that order.
// True is also returned when there was nothing to replace, so it does not prove that a text
// changed.
bool MoziReplaceCommit(TcadBox& box, bool shift, uint8_t alignment) {
  if (box.DelMoziNo < 0 || box.Mido_copy) return true;
  // The index was taken at the pick: an undo or another edit since may have put another element
  // there, which must not be deleted in the picked text's place.
  if (!PickedTextStillThere(box)) return false;
  Tdrawinp& store = box.MyDraw1();
  RkoteiSun& sp = box.SunPo;
  // A copy, not a reference: the slot is freed below while the old end points are still needed for
  // the alignment.
  const Rdata R = store.Fdata[static_cast<size_t>(box.DelMoziNo)];

  // The old frame height and advance, with the old string's override in full (not truncated).
  const Rmoziretu2& st = box.FMyMoziRetu()[R.no < kTextStyles ? R.no : 0];
  double W = st.Haba, H = st.takasa, P = st.Pitch;
  TMoziViewobj& view = box.MyMoziView;
  if (view.wh_check(store.FStrList.value(R.s), st)) {
    // Only positive override values count; otherwise the style's own value stays.
    if (view.FMoziw > 0) W = view.FMoziw;
    if (view.FMozih > 0) H = view.FMozih;
    if (view.FMoziAki > 0) P = view.FMoziAki;
  }
  const bool tate = R.y_t == kMoziTate;
  // Vertical text swaps the roles of width and height. With W = 20, H = 30, P = 5, horizontal text
  // gets h = 3 and advance c = 2.5, vertical text h = 2 and c = 3.5.
  const double h = (tate ? W : H) * 0.1;
  const double c = ((tate ? H : W) + P) * 0.1;
  box.Mozid = h;
  const double theta = AngleOfVector(R.mx1, R.my1, R.mx2, R.my2);
  const double Lo = PointDistance(R.mx1, R.my1, R.mx2, R.my2);
  if (shift) {
    double sx = 0, sy = 0, ex = 0, ey = 0;
    // The band starts half a height under the base line and runs one advance past the end; 1.5 h
    // then reaches the top of the frame.
    RotateOffset(theta, 0, -h / 2, R.mx1, R.my1, sx, sy);
    RotateOffset(theta, Lo + c, -h / 2, R.mx1, R.my1, ex, ey);
    MoziRegionInvalidate(box, R.y_t, sx, sy, ex, ey, 1.5 * h);
  }

  store.Dcls();
  store.data_del(box.DelMoziNo);
  // The coordinates go in by value, so M_HD can be both the source and the result.
  MoziPlaceCalc(box, sp.MHeikoEncyoku, shift, sp.M_HD.x1, sp.M_HD.y1);

  const double dx = R.mx2 - sp.M_HD.x2, dy = R.my2 - sp.M_HD.y2;  // E0 - E1
  switch (alignment) {
    case 0:
      break;
    case 1: case 5: case 6:
      sp.M_HD = {R.mx1 + dx / 2, R.my1 + dy / 2, R.mx2 - dx / 2, R.my2 - dy / 2};
      break;
    case 2: case 3: case 4:
      sp.M_HD = {R.mx1 + dx, R.my1 + dy, R.mx2, R.my2};
      break;
    default:
      // Only the start is reset; the end stays as MoziPlaceCalc left it.
      sp.M_HD.x1 = R.mx1;
      sp.M_HD.y1 = R.my1;
      break;
  }

  // The old text is already gone here, so an empty pending string turns the replacement into a
  // plain deletion.
  if (!sp.MoziRetu.isEmpty() && box.MoziWriteGrupe_No < kGroups && box.MoziWriteReiya_No < kLayers) {
    Rdata d = ElementHead(DrMozi, 0, box.FMozi_No, box.MoziWriteGrupe_No, box.MoziWriteReiya_No);
    d.mx1 = sp.M_HD.x1;
    d.my1 = sp.M_HD.y1;
    d.mx2 = sp.M_HD.x2;
    d.my2 = sp.M_HD.y2;
    d.kakudo = NormalizeAngle(sp.H_kakudo + sp.Zikukaku);
    d.no = box.FMozi_No;
    d.y_t = sp.y_t;
    // The string must be appended before its index is taken, as d.s is the last position in the
    // list.
    store.FStrList.append(sp.MoziRetu);
    d.s = static_cast<int32_t>(store.FStrList.size() - 1);
    store.cdata_add(d, 0);
  }
  // The deletion moved the last element into the freed slot: the display set is rebuilt also
  // when nothing was added.
  box.RebuildDisplaySet();
  return true;
}

std::vector<PlacedFramePart> PlaceTextEnclosure(const TcadBox& box, uint8_t kind, double x1, double y1, double x2,
                                                double y2, double h, double a) {
  const std::vector<EnclosurePart> parts =
      TextEnclosureShape(kind, PointDistance(x1, y1, x2, y2), h, box.SunPo.Mozi_LR, box.SunPo.Mozi_DP);
  const double theta = AngleOfVector(x1, y1, x2, y2);
  // Maps frame coordinates, u along the text and v across it, into the drawing: at angle 0, (5, 2)
  // lands at (x1 + 5, y1 + 2).
  const auto at = [&](double u, double v) {
    const Tpointdbl p = RotateExact(a, u, v);
    return Tpointdbl{x1 + p.x, y1 + p.y};
  };
  std::vector<PlacedFramePart> out;
  out.reserve(parts.size());
  for (const EnclosurePart& part : parts) {
    PlacedFramePart f;
    const Tpointdbl p1 = at(part.u1, part.v1);
    if (part.kind == EnclosurePart::Line) {
      const Tpointdbl p2 = at(part.u2, part.v2);
      f.line = true;
      f.x1 = p1.x, f.y1 = p1.y, f.x2 = p2.x, f.y2 = p2.y;
    } else {
      f.x1 = p1.x, f.y1 = p1.y, f.r = part.r, f.henpei = part.henpei;
      if (part.kind == EnclosurePart::Ellipse) f.katamuki = theta;
      // The halves are complementary: at a = 0 the start half runs from 90 to 270 and the end half
      // from 270 through 0 to 90. Other kinds leave both angles at 0.
      if (part.kind == EnclosurePart::StartHalf) f.s_kaku = a + 90, f.e_kaku = a + 270;
      if (part.kind == EnclosurePart::EndHalf) f.s_kaku = a + 270, f.e_kaku = a + 90;
      // a + 270 passes 360 once a exceeds 90, so the sums are normalised before they are stored.
      f.s_kaku = NormalizeAngle(f.s_kaku), f.e_kaku = NormalizeAngle(f.e_kaku), f.katamuki = NormalizeAngle(f.katamuki);
    }
    out.push_back(f);
  }
  return out;
}

void CommitFramePart(TcadBox& box, Tdrawinp& store, const PlacedFramePart& f, bool openStep) {
  if (f.line)
    box.AddLineEntityEx(store, f.x1, f.y1, f.x2, f.y2, 0, 0, 0, 0, 0, openStep);
  else
    box.AddCircleEntity(store, openStep, f.x1, f.y1, f.r, f.henpei, f.s_kaku, f.e_kaku, f.katamuki);
}

bool TextEnclosure(TcadBox& box, uint8_t kind, Tdrawinp& store, double x1, double y1, double x2, double y2, double h,
                   double a) {
  // The whole frame is worked out before the store is touched, so a kind without parts leaves the
  // undo journal as it was.
  const std::vector<PlacedFramePart> parts = PlaceTextEnclosure(box, kind, x1, y1, x2, y2, h, a);
  if (parts.empty()) return false;
  // Marks where the frame's elements begin, so that the tail of Fdata can be drawn afterwards;
  // this relies on commits appending at the end.
  const size_t before = store.Fdata.size();
  bool first = true;
  for (const PlacedFramePart& f : parts) {
    // Only the first part opens the step. Opening one for each part would clear the journal every
    // time and leave undo with just the last element.
    CommitFramePart(box, store, f, first);
    first = false;
  }
  // What the store took is drawn, in the attributes it took.
  DrawCommitted(box, std::vector<Rdata>(store.Fdata.begin() + static_cast<std::ptrdiff_t>(before), store.Fdata.end()));
  return true;
}

}  // namespace kelvo
