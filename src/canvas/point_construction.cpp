// The point-construction tools started from the main window: the point between two points, the
// point on a picked line and the point on a picked circle, each handed to the interrupted command.
#include "canvas/cad_box.h"

#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"

#include <cmath>

namespace kelvo {

bool TcadBox::ConstructionRead(TShiftState Shift, double x, double y, Tpointdbl& out) {
  SN_button = CommonButtonOf(Shift, SN_button);
  if (SN_button == L) {
    out = {x, y};
    return true;
  }
  if (SN_button == R) {
    double sx = x, sy = y;
    if (SenTanZa(Snap(), sx, sy, 0)) {
      out = {sx, sy};
      MarkHitPoint(1, sx, sy);
      return true;
    }
    SN_button = none;
  }
  return false;
}

void TcadBox::dtNitenkan_MouseDown(TShiftState Shift, double x, double y) {
  ConstructionRead(Shift, x, y, FN_Switch == _off ? DNfirst : DNold);
}

void TcadBox::dtNitenkan_MouseUp(TShiftState Shift, double x, double y) {
  if (SN_button == none) return;
  if (FN_Switch == _off) {
    FN_Switch = on1;
    return;
  }
  DNold = {(DNfirst.x + DNold.x) / 2, (DNfirst.y + DNold.y) / 2};
  FinishConstruction(Shift, x, y);
}

void TcadBox::FinishConstruction(TShiftState Shift, double x, double y) {
  SwitchCommand(FlgButonType, Keep::Everything);
  HandBackReadPoint(Shift, x, y);
  FN_Switch = _off;
  SN_button = none;
}

void TcadBox::dtSenZyouTen_MouseDown(TShiftState Shift, double x, double y) {
  if (FN_Switch == _off) {
    SN_button = CommonButtonOf(Shift, SN_button);
    return;
  }
  ConstructionRead(Shift, x, y, DNold);
}

void TcadBox::dtSenZyouTen_MouseUp(TShiftState Shift, double x, double y) {
  if (SN_button == none) return;
  if (FN_Switch == _off) {
    if (SN_button != L) return;  // a right first click does nothing
    int32_t hit = -1;
    if (FButonType == dtEnZyouTen) hit = PickCircleAt(DNstart.x, DNstart.y);
    else hit = PickEntityAt(DNstart.x, DNstart.y);
    if (hit >= 0) {
      DelsenNo = hit;
      FN_Switch = on1;
    } else {
      FN_Switch = _off;
      SN_button = none;
    }
    return;
  }
  if (FButonType == dtEnZyouTen) PointOnPickedCircle(DNold.x, DNold.y);
  else FootOnPickedLine(DNold.x, DNold.y);
  FinishConstruction(Shift, x, y);
}

void TcadBox::dtEnZyouTen_MouseMove(TShiftState Shift, double x, double y) {
  if (DragGestureTrack(Shift, dtEnZyouTen, x, y)) SN_button = none;
}

bool TcadBox::FootOnPickedLine(double& x, double& y) {
  const Tdrawinp& store = MyDraw1();
  if (DelsenNo < 0 || static_cast<size_t>(DelsenNo) >= store.Fdata.size()) return false;
  const Rdata& e = store.Fdata[static_cast<size_t>(DelsenNo)];
  if (e.ztyp == DrSen) return PerpendicularFoot(e.x1, e.y1, e.x2, e.y2, x, y, x, y);
  if (e.ztyp == DrMozi) return PerpendicularFoot(e.mx1, e.my1, e.mx2, e.my2, x, y, x, y);
  return false;
}

int32_t TcadBox::PickCircleAt(double x, double y) {
  Tdrawinp& store = MyDraw1();
  if (!(Fbairitu > 0)) return -1;
  const double tol = 4 / Fbairitu;
  for (size_t i = 0; i < store.Fdata.size(); ++i) {
    Rdata& e = store.Fdata[i];
    if (e.ztyp != Dren || e.glp >= kGroups || e.lay >= kLayers) continue;
    if (store.FRead_Check[LayerIndex(e.glp, e.lay)] != 2) continue;
    if (!PointOnArc(e.ex1, e.ey1, e.r, e.kaisikaku, e.syurokaku, e.katamuki, e.henpei, x, y, tol)) continue;
    // The pick toggles the circle's highlight.
    const GdiPen saved = pen;
    pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, 0};
    if (e.flg == 1) {
      pen.color = XorColor(Pen_color()[e.col]);
      e.flg = 0;
    } else {
      pen.color = drawSettings.FSentakucol;
      e.flg = 1;
    }
    if (figures.Arcd2) figures.Arcd2(*this, e.ex1, e.ey1, e.r, e.henpei, e.kaisikaku, e.syurokaku, e.katamuki, e.typ);
    pen = saved;
    return static_cast<int32_t>(i);
  }
  return -1;
}

void TcadBox::PointOnPickedCircle(double& x, double& y) {
  Tdrawinp& store = MyDraw1();
  if (DelsenNo < 0 || static_cast<size_t>(DelsenNo) >= store.Fdata.size()) return;
  Rdata& e = store.Fdata[static_cast<size_t>(DelsenNo)];
  if (e.ztyp != Dren || e.glp >= kGroups || e.lay >= kLayers) return;
  if (store.FRead_Check[LayerIndex(e.glp, e.lay)] != 2) return;
  const Tpointdbl p = PointOnCircle(e, {x, y});
  x = p.x;
  y = p.y;
  e.flg = 0;
  InvalidateWorldRect(e.ex1 - e.r, e.ey1 - e.r, e.ex1 + e.r, e.ey1 + e.r);
}

void TcadBox::HandBackReadPoint(TShiftState Shift, double rx, double ry) {
  // A state without a row drops the point and stays at its step.
  const Sbuttontype s = FButonType;
  if (const GivenPointRow* row = handlers_.GivenPointOf(s)) (*row)(*this, s, GivenPoint{DNold, {rx, ry}, Shift});
}

}  // namespace kelvo
