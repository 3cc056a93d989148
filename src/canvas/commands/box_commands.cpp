// The rectangle of given width and depth placed at one of nine anchors (dtBoxsunpo): the anchor
// table, the outline that follows the cursor and the commit of the four sides.
#include "canvas/commands/box_commands.h"

#include "canvas/commands/command_support.h"
#include "canvas/selection/drag_box_edits.h"
#include "canvas/entity_commit.h"
#include "geometry/point_angle.h"

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

struct AnchorRow {
  double p1x, p1y, p2x, p2y;  // P1 and P2 as multiples of B (x) and D (y)
  double vx, vy;              // set-back V as multiples of bx and by
};

// Anchors 0..8: top-left, middle left, bottom-left, middle top, centre, middle bottom, top-right,
// middle right, bottom-right.
constexpr AnchorRow kAnchors[9] = {
    {0, -1, 1, 0, 1, -1},        {0, -0.5, 1, 0.5, 1, 0},       {0, 0, 1, 1, 1, 1},
    {-0.5, -1, 0.5, 0, 0, -1},   {-0.5, -0.5, 0.5, 0.5, 0, 0},  {-0.5, 0, 0.5, 1, 0, 1},
    {-1, -1, 0, 0, -1, -1},      {-1, -0.5, 0, 0.5, -1, 0},     {-1, 0, 0, 1, -1, 1},
};

double BoxAngle(const TcadBox& box) { return WrapAngle360Once(box.SunPo.H_kakudo + box.SunPo.Zikukaku); }

struct Corners {
  Tpointdbl c1, c2;  // unrotated corners; the rectangle is turned about c1
};

Corners CornersAt(TcadBox& box, const Tpointdbl& p) {
  BoxCornersByAnchor(box);
  const auto paper = [&box](double v) { return box.RealToPaperLength(false, v); };
  return {{p.x + paper(box.SunPo.H_D1.x), p.y + paper(box.SunPo.H_D1.y)},
          {p.x + paper(box.SunPo.H_D2.x), p.y + paper(box.SunPo.H_D2.y)}};
}

// The corner opposite c1 once the rectangle is turned: the outline is drawn and erased by its
// diagonal with sides along the angle, as the canvas's own erase of this state does.
Tpointdbl TurnedOpposite(const Corners& c, double a) {
  const Tpointdbl v = RotateExact(a, c.c2.x - c.c1.x, c.c2.y - c.c1.y);
  return {c.c1.x + v.x, c.c1.y + v.y};
}

// The sides of the rectangle turned by `a` about c1: one line when it has no width or no depth.
std::vector<Rdata> Sides(const Corners& c, double a) {
  const auto rot = [&](double x, double y) { return TurnAbout(a, c.c1, {x, y}); };
  const auto line = [](const Tpointdbl& p, const Tpointdbl& q) { return PenLine(p.x, p.y, q.x, q.y); };
  const Tpointdbl& P1 = c.c1;
  const double X1 = c.c1.x, Y1 = c.c1.y, X2 = c.c2.x, Y2 = c.c2.y;
  if (std::fabs(X1 - X2) < 1e-4) return {line(P1, rot(X1, Y2))};
  if (std::fabs(Y1 - Y2) < 1e-4) return {line(P1, rot(X2, Y1))};
  return {line(P1, rot(X2, Y1)), line(rot(X1, Y2), rot(X2, Y2)), line(P1, rot(X1, Y2)),
          line(rot(X2, Y1), rot(X2, Y2))};
}

// Draws the outline held in Hb/su at HHkakudo once in XOR.
void Outline(TcadBox& box) {
  const GdiPen saved = box.pen;
  XorPen(box, PenColour(box, box.FPencol), 1);
  box.BoxSenTod(box.Hb_x, box.Hb_y, box.su_x, box.su_y, box.HHkakudo, static_cast<uint8_t>(box.FPentyp + 100));
  box.pen = saved;
  box.pen.mode = PenMode::Copy;
}

void BoxDown(TcadBox& box, TShiftState shift, double X, double Y) {
  MapButton(box, shift, ButtonMap::D);
  const Tpointdbl q = OffsetVector(box);
  const Tpointdbl click{X, Y};
  if (box.S_button == L) {
    box.Dstart = {X + q.x, Y + q.y};
    box.Dold = box.Kold = click;
    box.S_Switch = true;
    return;
  }
  if (box.S_button != R && box.S_button != SR) return;
  box.Dold = box.Kold = click;
  box.FMhan1 = 0;
  Tpointdbl P = click;
  uint8_t kind = 0;
  bool read = false;
  if (box.S_button == R) {
    read = ReadPoint(box, P.x, P.y);
  } else {
    const uint8_t k = SenTanZaSenzyo2(box.Snap(), X, Y, P.x, P.y, X, Y, 0, true);
    read = k == 1 || k == 2;
    kind = k == 2 ? 1 : 0;
  }
  if (!read) {
    box.S_Switch = false;
    box.FMhan1 = 1;
    return;
  }
  box.Dstart = {P.x + q.x, P.y + q.y};
  box.S_Switch = true;
  MarkHitPoint(box, kind, P);
}

void BoxMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    if (!box.P_Switch) Outline(box);
    box.S_Switch = false;
    box.P_Switch = true;
    box.S_button = none;
    box.FMhan1 = 0;
    return;
  }
  if (!PlainMove(shift)) return;
  box.Msg(QStringLiteral("点指示    ") + ClickLegend());
  // Where the pointer rests after a placement the next rectangle would lie on the placed one and,
  // drawn by XOR in its colours, hide it until the pointer moved on.
  if (RestingOnPlaced(box, X, Y)) return;
  if (!box.P_Switch) Outline(box);
  const double a = BoxAngle(box);
  const Corners c = CornersAt(box, {X, Y});
  const Tpointdbl far = TurnedOpposite(c, a);
  box.HHkakudo = a;
  box.Hb_x = c.c1.x;
  box.Hb_y = c.c1.y;
  box.su_x = far.x;
  box.su_y = far.y;
  Outline(box);
  box.P_Switch = false;
}

void BoxUp(TcadBox& box, TShiftState, double X, double Y) {
  if (!box.S_Switch) return;
  box.HideRingCursor();
  const double a = BoxAngle(box);
  const Corners c = CornersAt(box, box.Dstart);
  if (!box.P_Switch) Outline(box);
  CommitElements(box, Sides(c, a));
  // The envelope of the lines inside the new rectangle joins the rectangle's undo step.
  if (box.FBoxHouraku != 0) EnvelopeInRotatedBox(box, c.c1.x, c.c1.y, c.c2.x, c.c2.y, a);
  NotePlacement(box, true, X, Y);
  box.S_Switch = false;
  box.P_Switch = true;
  box.S_button = none;
}

void BoxEsc(TcadBox& box) {
  if (!box.P_Switch) Outline(box);
  box.P_Switch = true;
  box.su_x = box.Hb_x;
  box.su_y = box.Hb_y;
}

}  // namespace

void BoxCornersByAnchor(TcadBox& box) {
  RkoteiSun& s = box.SunPo;
  if (s.BoxKiten_ichi > 8) return;
  const AnchorRow& row = kAnchors[s.BoxKiten_ichi];
  const double B = s.Box_bd.x, D = s.Box_bd.y;
  const Tpointdbl P1{row.p1x * B, row.p1y * D}, P2{row.p2x * B, row.p2y * D};
  const Tpointdbl V{row.vx * s.bzure_x, row.vy * s.bzure_y};
  const double a = WrapAngle360Once(s.H_kakudo + s.Zikukaku);
  const Tpointdbl r = RotateExact(a, -P1.x, -P1.y);
  const Tpointdbl S{r.x + P1.x, r.y + P1.y};
  const Tpointdbl W = RotateExact(a, V.x, V.y);
  s.H_D1 = {P1.x - S.x + W.x, P1.y - S.y + W.y};
  s.H_D2 = {P2.x - S.x + W.x, P2.y - S.y + W.y};
}

namespace {

// A read point handed back becomes the base point of the rectangle (on a picked line, with its
// corners from the size at the release).
bool BoxHandBack(TcadBox& b, Sbuttontype, HandBack& h) {
  if (h.onLine) {
    b.Hb_x = h.releaseX + b.RealToPaperLength(false, b.SunPo.H_D1.x);
    b.Hb_y = h.releaseY + b.RealToPaperLength(false, b.SunPo.H_D1.y);
    b.su_x = h.releaseX + b.RealToPaperLength(false, b.SunPo.H_D2.x);
    b.su_y = h.releaseY + b.RealToPaperLength(false, b.SunPo.H_D2.y);
  } else {
    b.Hb_x = b.Hb_y = b.su_x = b.su_y = 0.01;
  }
  h.Put(b.Dstart);
  b.S_Switch = true;
  b.P_Switch = true;
  return true;
}

// A point made by a point-construction tool places the rectangle there through the release.
void BoxGivenPoint(TcadBox& b, Sbuttontype, const GivenPoint& g) {
  b.handlers().RunCancelStep(b, "dtBoxSen_Esc");
  b.Dstart = b.Dold = b.Kold = g.point;
  b.S_button = L;
  b.S_Switch = true;
  b.handlers().Release(b, dtBoxsunpo, g.shift, b.Dstart.x, b.Dstart.y);
  b.P_Switch = true;
}

}  // namespace

void RegisterBoxCommands(HandlerTable& t) {
  t.RegisterPress("dtBoxsunpo_MouseDown", BoxDown);
  t.RegisterMove("dtBoxsunpo_MouseMove", BoxMove);
  t.RegisterRelease("dtBoxsunpo_MouseUp", BoxUp);
  t.RegisterCancelStep("dtBoxSen_Esc", BoxEsc);
  t.RegisterHandBack("dtBoxsunpo", BoxHandBack);
  t.RegisterGivenPoint("dtBoxsunpo", BoxGivenPoint);
}

}  // namespace kelvo
