// The site-area input: clicks read with the measuring snap and fed to the site-table builder
// held in MySikichiMen, the input from a selected outline through the boundary ordering, the
// overlay, the output, step back and cancel.
#include "canvas/commands/areas/site_area_commands.h"

#include "calc_objects/hatch/boundary_triangulation.h"
#include "calc_objects/areas/site_area.h"
#include "canvas/commands/areas/area_output.h"
#include "canvas/commands/calc_notices.h"
#include "canvas/commands/command_support.h"
#include "canvas/panel_notifications.h"
#include "platform/gui/clipboard.h"
#include "settings/program_settings.h"
#include "snap/snap.h"
#include "store/query_context.h"

namespace kelvo {
namespace {

// The three triangle states share their mouse handlers and the construction overlay. dtSikichi4
// collects single points and has its own handlers and labels, so a test for "any site state" has
// to go through SiteState.
bool TriangleState(Sbuttontype s) { return s == dtSikichi || s == dtSikichi2 || s == dtSikichi3; }
bool SiteState(Sbuttontype s) { return TriangleState(s) || s == dtSikichi4; }

// Gives the kind for input by clicks only. The semi and auto kinds never come from here;
// sikichi_zayou_sakusei sets them itself. The default covers dtSikichi and any state that is not a
// site state.
uint8_t KindOfState(Sbuttontype s) {
  switch (s) {
    case dtSikichi2: return kSiteHeron;
    case dtSikichi3: return kSiteSection;
    case dtSikichi4: return kSiteCoordinates;
    default: return kSiteBaseHeight;
  }
}

// The group, layer, scale, text style number and settings are read once, here, when the builder is
// made. The styles go in as a copy of their own.
TSikichiMenobj& CreateBuilder(TcadBox& box, uint8_t kind) {
  const uint8_t g = box.FWriteGrupe_No();
  const TRRmoziretu2& styles = box.FMyMoziRetu();
  return box.MySikichiMen.emplace<TSikichiMenobj>(g, box.FWriteReiya_No(), WriteScale(box),
                                                   std::vector<Rmoziretu2>(styles.begin(), styles.end()),
                                                   box.FMozi_No, box.FMozi_No, kind, settings().RFirstData22);
}

// A builder already held is returned whatever its kind; the state decides the kind only when a new
// one is made. Clicks that follow an input taken from the selection therefore extend that table
// under its kind.
TSikichiMenobj& EnsureBuilder(TcadBox& box) {
  if (TSikichiMenobj* b = SiteAreaOf(box)) return *b;
  return CreateBuilder(box, KindOfState(box.FButonType));
}

// The press of every site state: the button, and the point read with the measuring snap (a
// click without one is ignored by the release).
bool ReadSitePoint(TcadBox& box, TShiftState shift, double X, double Y, Tpointdbl& p) {
  if (!MapButton(box, shift, ButtonMap::A)) {
    box.S_button = none;
    return false;
  }
  double x = X, y = Y;
  // The snap moves x and y onto the point it found, so from here on the raw click position is no
  // longer used.
  if (!SenTanZaSokutei(box.Snap(), x, y, 0)) {
    box.S_button = none;
    return false;
  }
  p = {x, y};
  box.MarkHitPoint(0, x, y);
  return true;
}

void TriangleDown(TcadBox& box, TShiftState shift, double X, double Y) {
  Tpointdbl p;
  if (!ReadSitePoint(box, shift, X, Y, p)) return;
  // The first press seeds all three corners; later presses overwrite only their own. For clicks at
  // (0,0), (4,0) and (0,3), Dstart stays (0,0), Dold becomes (4,0) and Kold (0,3). FB_Switch
  // advances at the release, so a press that is dropped leaves the step where it was.
  if (box.FB_Switch == _off) box.Dstart = box.Dold = box.Kold = p;
  else if (box.FB_Switch == on1) box.Dold = p;
  else if (box.FB_Switch == on2) box.Kold = p;
}

void TriangleMove(TcadBox& box, TShiftState shift, double X, double Y) {
  // With the button cleared, the release that ends the gesture is not taken as a corner.
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  if (shift != 0) return;
  const bool sansya = box.FButonType == dtSikichi;
  switch (box.FB_Switch) {
    case _off:
      box.Msg(sansya ? QStringLiteral(u"弦始点指示（1点目）　[左クリック:右クリック（点読取り）]")
                     : QStringLiteral(u"１点目指示　[左クリック:右クリック（点読取り）]"));
      break;
    case on1:
      box.Msg(sansya ? QStringLiteral(u"弦終点指示（2点目）　[左クリック:右クリック（点読取り）]")
                     : QStringLiteral(u"２点目指示　[左クリック:右クリック（点読取り）]"));
      break;
    case on2:
      box.Msg(sansya ? QStringLiteral(u"矢点指示（3点目）　[左クリック：右クリック（点読取り）]")
                     : QStringLiteral(u"３点目指示　[左クリック:右クリック（点読取り）]"));
      break;
    default: break;
  }
}

// Steps through _off, on1, on2 and back to _off, one triangle for every three accepted clicks. The
// builder exists from the first click on, before there is a triangle in it.
void TriangleUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  switch (box.FB_Switch) {
    case _off:
      EnsureBuilder(box);
      box.FB_Switch = on1;
      break;
    case on1:
      box.FB_Switch = on2;
      box.PostPanelMessage(panel_note::kRangeChanged);
      break;
    case on2: {
      box.FB_Switch = _off;
      TSikichiMenobj& b = EnsureBuilder(box);
      // The corners go in as clicked, since the prompts of dtSikichi ask for the two ends of one
      // line first and the third point after them. The last argument is true only for triangles
      // cut from an outline.
      ShowCalcNotices(b.Add(box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y, box.Kold.x, box.Kold.y, false));
      b.matome(0);
      RedrawSikichiOverlay(box);
      break;
    }
    default: break;
  }
}

void PointDown(TcadBox& box, TShiftState shift, double X, double Y) {
  Tpointdbl p;
  if (!ReadSitePoint(box, shift, X, Y, p)) return;
  // Both points are set on the first press; after that only Dold moves and Dstart keeps the first
  // point of the input.
  if (box.FB_Switch == _off) box.Dstart = box.Dold = p;
  else box.Dold = p;
}

void PointMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  if (shift == 0) box.Msg(QStringLiteral(u"ポイント指示　[左クリック:右クリック（点読取り）]"));
}

// Each accepted click adds one point at once. The step goes to on1 with the first and stays there,
// so the number of points is open; the panel is told from the second one on.
void PointUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  if (box.FB_Switch == _off) {
    EnsureBuilder(box).Add_Za(box.Dstart.x, box.Dstart.y);
    RedrawSikichi4Labels(box);
    box.FB_Switch = on1;
    return;
  }
  EnsureBuilder(box).Add_Za(box.Dold.x, box.Dold.y);
  RedrawSikichi4Labels(box);
  box.PostPanelMessage(panel_note::kRangeChanged);
}

// The pen of the overlays: copy mode, solid, width 1, in the colour of pen `col`.
void OverlayPen(TcadBox& box, uint8_t col) { CopyPen(box, box.XorColor(PenColour(box, col)), 1); }

}  // namespace

TSikichiMenobj* SiteAreaOf(const TcadBox& box) { return box.MySikichiMen.get<TSikichiMenobj>(); }

void RedrawSikichiOverlay(TcadBox& box) {
  const TSikichiMenobj* b = SiteAreaOf(box);
  if (!b || !TriangleState(box.FButonType)) return;
  // The caller's pen is put back at the end except for its mode, which is left at copy.
  const GdiPen saved = box.pen;
  if (box.FButonType == dtSikichi3) {
    for (const RDanseiData& r : b->DanseiData) {
      // One pen serves all three lines of the record: the colour comes from DSen1, while each line
      // keeps its own line type.
      OverlayPen(box, r.DSen1.col);
      for (const RSendata* s : {&r.DSen1, &r.DSen2, &r.DSen3}) DrawSegment(box, {s->x1, s->y1}, {s->x2, s->y2}, s->typ);
    }
  } else {
    for (const RSendata& s : b->Fsen_d) {
      OverlayPen(box, s.col);
      DrawSegment(box, {s.x1, s.y1}, {s.x2, s.y2}, s.typ);
    }
    for (const Rmoziko& m : b->Fstr_d) {
      OverlayPen(box, m.col);
      DrawAreaText(box, m, m.No);
    }
    for (const Renkodata& e : b->Fen_d) {
      OverlayPen(box, e.col);
      // The arc drawing is a hook that may be unset; the circles are then skipped and the rest of
      // the overlay still appears.
      if (box.figures.Arcd2)
        box.figures.Arcd2(box, e.x, e.y, e.r, e.henpei, e.kaisikaku, e.syurokaku, e.katamuki, 1);
    }
  }
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

// Draws every label again, not just the newest. In copy mode a second drawing over the same pixels
// leaves them as they are, so calling this after each added point does no harm.
void RedrawSikichi4Labels(TcadBox& box) {
  const TSikichiMenobj* b = SiteAreaOf(box);
  if (!b || box.FButonType != dtSikichi4) return;
  const GdiPen saved = box.pen;
  OverlayPen(box, box.FPencol);
  for (const RSikiZaData& z : b->SikiZaData) DrawAreaText(box, z.Fugostr, z.Fugostr.No);
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

void sikichi_zayou_sakusei(TcadBox& box, int32_t _typ) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  Tskoten_zyunbanobj order;
  for (Rdata& d : store.Fdata) {
    if (d.flg != 1 || (d.ztyp != DrSen && d.ztyp != DrTen)) continue;
    if (LayerStateOf(store.FRead_Check.data(), d) != 2) continue;
    // Only elements taken into the ordering lose their selection flag. Selected texts, arcs and
    // elements on layers that are not editable stay selected.
    order.Add(d);
    d.flg = 0;
  }
  const uint8_t zatyp = settings().RFirstData22.susiki_zatyp;
  uint8_t kind = 0;
  Sbuttontype state = dtSikichi;
  // The kind sets how the table is reckoned, the state which handlers and overlay run. Types 10
  // and 20 keep the initial dtSikichi. An unknown `_typ` leaves without switching the command, but
  // the flags above are already cleared.
  switch (_typ) {
    case 3: order.Keisan_za(zatyp); kind = kSiteCoordinates; state = dtSikichi4; break;
    case 10: order.Keisan_hanzi_heron(); kind = kSiteSemiBaseHeight; break;
    case 11: order.Keisan_hanzi_heron(); kind = kSiteSemiHeron; state = dtSikichi2; break;
    case 20: order.Keisan_heron(zatyp); kind = kSiteAutoBaseHeight; break;
    case 21: order.Keisan_heron(zatyp); kind = kSiteAutoHeron; state = dtSikichi2; break;
    default: return;
  }
  // An outline the ordering could not take is said before the input starts, which then has no
  // triangle.
  ShowCalcNotices(order.Notices);
  // The switch comes before the builder is looked up, so whatever it leaves in MySikichiMen is
  // what gets emptied and reused below.
  box.SwitchCommand(state, Keep::Everything);
  TSikichiMenobj* b = SiteAreaOf(box);
  if (b) {
    b->clear();
    // A builder left from another input takes this table's kind and the settings of now.
    b->Fkyuseki_type = kind;
    b->Settings = settings().RFirstData22;
  } else {
    b = &CreateBuilder(box, kind);
  }
  // The coordinate method takes the ordered points and has its own closing call, matome_za; the
  // triangle kinds close with matome(0).
  if (_typ == 3) {
    for (const auto& v : order.Fza) b->Add_Za(v.x, v.y);
    b->matome_za();
    return;
  }
  // True for 20 and 21, where the triangles were cut from the outline. Its corner points then go
  // in as well, numbered from 0; for 10 and 11 the drawn triangles are all there is.
  const bool outline = _typ >= 20;
  for (const Rarray_heron& t : order.Fheron) ShowCalcNotices(b->Add(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, outline));
  if (outline)
    for (size_t i = 0; i < order.Fza.size(); ++i) b->Add_gaiZa(static_cast<int32_t>(i), order.Fza[i].x, order.Fza[i].y);
  b->matome(0);
}

void SikichiMen_Hozon(TcadBox& box) {
  TSikichiMenobj* b = SiteAreaOf(box);
  if (!b) return;
  AreaElementWriter out(box);
  const Sbuttontype state = box.FButonType;
  if (state == dtSikichi4) {
    // Either the strings in Fstr_d or the labels of the points are written, never both.
    if (!b->Fstr_d.empty()) {
      for (const Rmoziko& m : b->Fstr_d) out.Text(m);
    } else {
      for (const RSikiZaData& z : b->SikiZaData) out.Text(z.Fugostr);
    }
    out.Commit();
    box.Paint_original(false);
    // In every state the table is built here, just before it is copied out, and not while points
    // are still being added.
    b->HyouzadataSaku();
  } else if (state == dtSikichi3) {
    // This state writes nothing into the drawing; its result is the table alone.
    b->HyoudataSaku();
  } else {
    for (const RSendata& s : b->Fsen_d) out.Line(s, s.col);
    for (const Rmoziko& m : b->Fstr_d) out.Text(m);
    for (const Renkodata& e : b->Fen_d) out.Circle(e, e.henpei, e.typ, e.col);
    out.Commit();
    b->HyoudataSaku();
  }
  if (b->ClipText) clipboard().setText(*b->ClipText);
  // Must come before the reset below, because the rows and strings belong to the builder.
  AreaTableToCopyBuffer(box, b->HyouData, b->HyouStrData, state == dtSikichi3 ? box.FPencol : 0, true);
  ResetTablePlacing(box);
  box.MySikichiMen.reset();
  box.FB_Switch = _off;
  // Painted after the builder is gone, so the redraw handler finds none and the construction does
  // not come back over the written elements.
  if (TriangleState(state)) box.Paint_original(false);
}

// FB_Switch is left alone. In dtSikichi4 a click after stepping back still arrives through Dold
// and is added as usual. The repaint clears the old overlay, and the redraw handlers draw what
// remains.
void SikichiMen_Back(TcadBox& box) {
  TSikichiMenobj* b = SiteAreaOf(box);
  if (!b) return;
  b->Back();
  box.Paint_original(false);
}

void SikichiMen_esc(TcadBox& box) {
  // FB_Switch is shared with other commands, so outside the site states, or with no builder, the
  // step must not be touched.
  if (!SiteState(box.FButonType) || !SiteAreaOf(box)) return;
  box.MySikichiMen.reset();
  box.FB_Switch = _off;
  // The overlay goes with the full redraw.
  box.Drawit(false, false);
}

void RegisterSiteAreaCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtSikichi_MouseDown", TriangleDown);
  t.RegisterMove("dtSikichi_MouseMove", TriangleMove);
  t.RegisterRelease("dtSikichi_MouseUp", TriangleUp);
  t.RegisterPress("dtSikichi4_MouseDown", PointDown);
  t.RegisterMove("dtSikichi4_MouseMove", PointMove);
  t.RegisterRelease("dtSikichi4_MouseUp", PointUp);
  t.RegisterCancelStep("SikichiMen_esc", SikichiMen_esc);
  // The overlay returns by state name, so each triangle state needs its own row, while the mouse
  // handlers above are registered once under the dtSikichi names.
  RegisterRedrawRows(box, {"dtSikichi", "dtSikichi2", "dtSikichi3"}, {RedrawSikichiOverlay, nullptr});
  box.handlers().RegisterRedraw("dtSikichi4", {RedrawSikichi4Labels, nullptr});
}

}  // namespace kelvo
