// The hit tests at a point and the deletion of a hit element.
#include "canvas/selection/hit_tests.h"

#include "canvas/pick_highlights.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_filter.h"
#include "canvas/selection/selection_paint.h"
#include "geometry/point_angle.h"
#include "snap/element_pick.h"
#include "platform/angle_units.h"

#include <cmath>

namespace kelvo {
namespace {


// Which elements a hit test takes.
struct HitRule {
  bool lines = false, arcs = false, texts = false;
  uint8_t minState = 1;  // 1: any shown layer, 2: editable layers only
  bool filter = false;      // lines must pass the selection filter
  bool filterArcs = false;  // arcs must pass it
};

// Gathers the candidates of the display set by the rule and lets the pick choose; the chosen
// element's index, or -1.
int32_t PickNear(TcadBox& box, double X, double Y, const HitRule& rule) {
  // Entries of the display set index Fdata, so each is checked against the store before use. Layer
  // states 1 and 2 can be taken with minState 1, only state 2 with minState 2; any other state
  // drops the element.
  Tdrawinp& store = box.MyDraw1();
  const double a = PickAperture(box);
  THitSen hit(X, Y, a);
  for (const Rsakuga& r : store.FSakugaData) {
    if (r.DataBan < 0 || static_cast<size_t>(r.DataBan) >= store.Fdata.size()) continue;
    const Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
    const bool line = d.ztyp == DrSen, arc = d.ztyp == Dren, text = d.ztyp == DrMozi;
    if (!((line && rule.lines) || (arc && rule.arcs) || (text && rule.texts))) continue;
    const uint8_t state = LayerStateOf(store, d);
    if (state < rule.minState || state > 2) continue;
    if (text) {
      // A text enters the pick as a line made by TextAsPickLine, so it competes with lines and
      // arcs on the same terms. The continue keeps it out of the selection filter, which is asked
      // only for lines and arcs.
      if (TextBaseNearPoint(d, X, Y, a)) hit.Add(TextAsPickLine(d), r.DataBan);
      continue;
    }
    if ((line ? rule.filter : rule.filterArcs) && !PassesSelectFilter(box.SunPo, d.col, d.typ)) continue;
    if (line ? LineNearPoint(d, X, Y, a) : ArcNearPoint(d, X, Y, a)) hit.Add(d, r.DataBan);
  }
  // The choice is made over the gathered candidates at once, so this call must come after the last
  // Add and before FHitaru and FHitpointKeka are read.
  hit.Senkeisancalc();
  return hit.FHitaru ? hit.FHitpointKeka : -1;
}

// The stored element of a chosen index when it is of the kinds taken; null otherwise.
Rdata* Chosen(TcadBox& box, int32_t i, bool lines, bool arcs) {
  Tdrawinp& store = box.MyDraw1();
  if (i < 0 || static_cast<size_t>(i) >= store.Fdata.size()) return nullptr;
  Rdata& d = store.Fdata[static_cast<size_t>(i)];
  if ((d.ztyp == DrSen && lines) || (d.ztyp == Dren && arcs)) return &d;
  return nullptr;
}

// Index and highlight of the members that differ only in their rule.
bool HitByRule(TcadBox& box, int32_t& Index, bool highlight, double X, double Y, const HitRule& rule) {
  if (box.MyDraw1().Fdata.empty()) return false;
  const int32_t i = PickNear(box, X, Y, rule);
  // The pointer leads into Fdata itself, so the highlight marks the stored element. It holds only
  // as long as the store neither grows nor shrinks.
  Rdata* d = Chosen(box, i, rule.lines, rule.arcs);
  if (!d) {
    Index = -1;
    return false;
  }
  Index = i;
  if (highlight) HighlightPick(box, *d);
  return true;
}

}  // namespace

// Dividing by the zoom turns a screen length into a world length: at Fbairitu 2 the aperture is 2,
// at 0.5 it is 8. Fbairitu must not be zero.
double PickAperture(const TcadBox& box) { return 4.0 / box.Fbairitu; }

void HighlightPick(TcadBox& box, Rdata& d) {
  d.flg = 1;
  ElementPainter(box).Selected(d);
  const auto& f = box.MyDraw1().Fdata;
  // The index is worked out from the address, so only an element living inside Fdata is noted. A
  // copy passed in is marked and drawn but leaves no note.
  if (!f.empty() && &d >= f.data() && &d < f.data() + f.size()) NotePickHighlight(box, static_cast<int32_t>(&d - f.data()));
}

bool HitEntityAt(TcadBox& box, int32_t& Index, bool Highlight, double X, double Y, uint8_t Kind) {
  // Only the kinds asked for are candidates, so a line is found behind a nearer arc (kind 1).
  HitRule rule;
  // Each test excludes one kind, so 0 and every value other than 1 and 2 take both lines and arcs.
  rule.lines = Kind != 2;
  rule.arcs = Kind != 1;
  return HitByRule(box, Index, Highlight, X, Y, rule);
}

bool HitAnyEntityAt(TcadBox& box, int32_t& Index, bool LineFilter, double X, double Y) {
  HitRule rule;
  rule.lines = rule.arcs = rule.texts = true;
  rule.filter = LineFilter;
  // Index is written on every call, with -1 for a miss. Chosen is bypassed here because it would
  // turn a text into a miss.
  Index = PickNear(box, X, Y, rule);
  return Index >= 0;
}

bool HitLineForChamfer(TcadBox& box, int32_t& Index, bool Highlight, double X, double Y) {
  HitRule rule;
  rule.lines = true;
  rule.minState = 2;
  return HitByRule(box, Index, Highlight, X, Y, rule);
}

bool HitLineForDeformCopy(TcadBox& box, int32_t& Index, Rdata& Element, double X, double Y, bool Highlight) {
  HitRule rule;
  rule.lines = true;
  rule.minState = 2;
  // This check comes before HitByRule so that an empty store leaves Element as it was; otherwise
  // the false result below would set its kind to Drno.
  if (box.MyDraw1().Fdata.empty()) return false;
  if (!HitByRule(box, Index, Highlight, X, Y, rule)) {
    Element.ztyp = Drno;
    return false;
  }
  Element = box.MyDraw1().Fdata[static_cast<size_t>(Index)];
  // Only the copy is turned round; the stored line keeps its direction. With a line from (0,0) to
  // (10,0) and a click at (9,0), the distances are 9 and 1, so the copy starts at (10,0). Equal
  // distances keep the stored order.
  if (PointDistance(X, Y, Element.x1, Element.y1) > PointDistance(X, Y, Element.x2, Element.y2)) {
    std::swap(Element.x1, Element.x2);
    std::swap(Element.y1, Element.y2);
  }
  return true;
}

bool HitLineForPartialErase(TcadBox& box, int32_t& Index, bool Highlight, double X, double Y) {
  HitRule rule;
  rule.lines = rule.arcs = true;
  rule.minState = 2;
  rule.filter = rule.filterArcs = true;
  // The highlight is refused here because the marking and painting follow below, with a paint-out
  // first where needed. Highlight therefore governs only how a line is drawn, not whether it is
  // marked.
  if (!HitByRule(box, Index, false, X, Y, rule)) return false;
  Rdata& d = box.MyDraw1().Fdata[static_cast<size_t>(Index)];
  d.flg = 1;
  NotePickHighlight(box, Index);
  ElementPainter paint(box);
  if (d.ztyp == Dren) {
    paint.PaintOut(d, 4);
    paint.Selected(d);
  } else if (Highlight) {
    // Opposite directions fold onto one value in 0 to 180: -45 becomes 135, the same as the
    // reversed line. A direction of -0.05 becomes 179.95, which is why closeness to 180 is tested
    // as well as closeness to 0.
    double dir = std::atan2(d.y2 - d.y1, d.x2 - d.x1) * 180 / kPi;
    if (dir < 0) dir += 180;
    if (dir >= 180) dir = 0;
    const bool axial = std::fabs(dir) <= 0.1 || std::fabs(dir - 90) <= 0.1 || std::fabs(dir - 180) <= 0.1;
    if (!axial) paint.PaintOut(d, 1);
    paint.Selected(d);
  }
  return true;
}

bool HitLineForStretch(TcadBox& box, int32_t& Index, bool Highlight, double X, double Y) {
  HitRule rule;
  rule.lines = true;
  rule.minState = 2;
  rule.filter = true;
  if (!HitByRule(box, Index, Highlight, X, Y, rule)) return false;
  Rdata e = box.MyDraw1().Fdata[static_cast<size_t>(Index)];
  // The comparison is the reverse of the one for the deform copy, so the far end comes first. The
  // swap touches the local copy alone.
  if (PointDistance(X, Y, e.x1, e.y1) < PointDistance(X, Y, e.x2, e.y2)) {
    std::swap(e.x1, e.x2);
    std::swap(e.y1, e.y2);
  }
  box.SunPo.ZokuSeiData = e;
  return true;
}

bool HitLineOrArcForArrow(TcadBox& box, double& X, double& Y, double& Angle, bool Highlight) {
  HitRule rule;
  rule.lines = rule.arcs = true;
  rule.minState = 2;
  int32_t index = -1;
  if (!HitByRule(box, index, Highlight, X, Y, rule)) return false;
  const Rdata& d = box.MyDraw1().Fdata[static_cast<size_t>(index)];
  // One turn is added or taken off at most, so the argument must lie from -360 up to, but not
  // including, 720.
  const auto wrap = [](double a) { return a >= 360 ? a - 360 : a < 0 ? a + 360 : a; };
  if (d.ztyp == DrSen) {
    // Both distances are taken before X and Y are overwritten, since the click and the answer
    // share these variables. A tie goes to the first end.
    const double d1 = PointDistance(X, Y, d.x1, d.y1), d2 = PointDistance(X, Y, d.x2, d.y2);
    if (d2 < d1) {
      // The direction runs from the far end to the near one and so points out of the line. For a
      // line from (0,0) to (10,0) clicked at (9,1), it is that of the vector from (0,0) to (10,0),
      // and the point becomes (10,0).
      Angle = AngleOfVector(d.x1, d.y1, d.x2, d.y2);
      X = d.x2, Y = d.y2;
    } else {
      Angle = AngleOfVector(d.x2, d.y2, d.x1, d.y1);
      X = d.x1, Y = d.y1;
    }
    return true;
  }
  const auto at = [&](double a, double& px, double& py) {
    const double w = NormalizeAngle(wrap(a));
    if (std::fabs(w) <= 1e-6) {
      px = d.ex1 + d.r, py = d.ey1;
      return;
    }
    px = d.ex1 + d.r * std::cos(w * kPi / 180), py = d.ey1 + d.r * std::sin(w * kPi / 180);
  };
  double sx, sy, ex, ey;
  at(d.kaisikaku + d.katamuki, sx, sy);
  at(d.syurokaku + d.katamuki, ex, ey);
  if (PointDistance(X, Y, ex, ey) < PointDistance(X, Y, sx, sy)) {
    // The tangent leaves the arc a quarter turn ahead at its end and a quarter turn back at its
    // start. With angles 0 and 90 and no tilt, the end gives 180 and the start gives -90, wrapped
    // to 270.
    Angle = wrap(d.syurokaku + d.katamuki + 90);
    X = ex, Y = ey;
  } else {
    Angle = wrap(d.kaisikaku + d.katamuki - 90);
    X = sx, Y = sy;
  }
  return true;
}

void DeleteHitEntity(TcadBox& box, int32_t Index, int expectedKind) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  if (Index < 0 || static_cast<size_t>(Index) >= store.Fdata.size()) return;
  Rdata& d = store.Fdata[static_cast<size_t>(Index)];
  if (d.ztyp != DrSen && d.ztyp != Dren && d.ztyp != DrMozi && d.ztyp != DrTen) return;
  if (expectedKind >= 0 && d.ztyp != expectedKind) return;
  store.Dcls();
  if (d.ztyp == DrSen) {
    // The paint-out needs the element's coordinates, so it runs while the reference still names
    // it, before data_del changes the store.
    ElementPainter(box).PaintOut(d, 6);
    d.flg = 0, d.sflg10 = 0, d.sflg11 = 0;
  }
  store.data_del(Index);
  // The display set refers to elements by index, so it is built again once the deletion has
  // changed the list.
  box.RebuildDisplaySet();
}

}  // namespace kelvo
