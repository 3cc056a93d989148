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
  FButonType = FlgButonType;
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
  const Tpointdbl P = DNold;
  const Sbuttontype s = FButonType;
  const auto release = [&](Sbuttontype handler, const Tpointdbl& at) { handlers_.Release(*this, handler, Shift, at.x, at.y); };
  const auto press = [&](Sbuttontype handler, const Tpointdbl& at) { handlers_.Press(*this, handler, Shift, at.x, at.y); };
  const Tpointdbl releasePos{rx, ry};
  switch (s) {
    case dtDraf: case dtDrafRen: case dtDrafRenbox: case dtsinko: case dtSen:
      if (!S_Switch) {
        Dstart = Dold = P;
        S_Switch = true;
      } else {
        if (!P_Switch) handlers_.RunCancelStep(*this, "dtSen_Esc");
        Kold = Dold = P;
        S_button = L;
        S_Switch = true;
        release(s == dtSen ? dtSen : dtDraf, P);
      }
      break;
    case dtBoxSen:
      if (!S_Switch) {
        Dstart = Dold = P;
        S_Switch = true;
      } else {
        if (P_Switch) handlers_.RunCancelStep(*this, "dtBoxSen_Esc");
        Kold = P;
        S_button = L;
        S_Switch = true;
        release(dtBoxSen, Dold);
        P_Switch = false;
      }
      break;
    case dtCopyFree: case dtIdoFree:
      if (FB_Switch == _off) {
        Dstart = Kold = Dold = P;
        S_button = L;
        release(dtCopyFree, releasePos);
        FB_Switch = on1;
      } else if (FB_Switch == on1) {
        Kold = Dold = P;
        S_button = L;
        release(dtCopyFree, releasePos);
      }
      break;
    case dtBoxsunpo:
      handlers_.RunCancelStep(*this, "dtBoxSen_Esc");
      Dstart = Dold = Kold = P;
      S_button = L;
      S_Switch = true;
      release(dtBoxsunpo, Dstart);
      P_Switch = true;
      break;
    case dtprintsen:
      if (FB_Switch == on1) {
        const GdiPen saved = pen;
        pen = GdiPen{PenStyle::Solid, PenMode::Xor, FPrintKaiten ? 2 : 1, drawSettings.Color ^ 0xFFFF00u};
        BoxSenTod(Pleft_x, Pleft_y, PRight_x, PRight_y, 0, 1);
        pen = saved;
      }
      Pleft_x = P.x;
      Pleft_y = P.y;
      RunCommandOperation("PrintFramePlace");
      FB_Switch = on1;
      {
        const GdiPen saved = pen;
        pen = GdiPen{PenStyle::Solid, PenMode::Copy, 2, 0xFFFF00u};
        BoxSenTod(Pleft_x, Pleft_y, PRight_x, PRight_y, 0, 1);
        pen = saved;
      }
      break;
    case dtMozi:
      Dstart = P;
      S_button = L;
      press(dtMozi, Dstart);
      break;
    case dtSenSinsyuku:
      if (FB_Switch == on1) {
        Dold = P;
        S_button = L;
        release(dtSenSinsyuku, releasePos);
      }
      break;
    case dtSencyusin2:
      if (!S_Switch) {
        Dstart = Dold = P;
        S_button = L;
        press(dtSencyusin2, Dstart);
        S_Switch = true;
      } else {
        handlers_.RunCancelStep(*this, "dtSen_Esc");
        Kold = P;
        S_button = L;
        press(dtSencyusin2, Kold);
        release(dtSencyusin2, Kold);
      }
      break;
    case dtEnKotei:
      Dstart = Dold = Kold = P;
      S_button = L;
      release(dtEnKotei, Dstart);
      break;
    case dtEnkoKotei: case dtEnko:
      if (FB_Switch == _off) {
        Dstart = P;
        FB_Switch = on1;
      } else if (FB_Switch == on1) {
        Dold = P;
        if (s == dtEnko) SunPo.En_r = PointDistance(Dstart.x, Dstart.y, Dold.x, Dold.y);
        SunPo.En_f_kaku = SunPo.En_e_kaku = AngleOfVector(Dstart.x, Dstart.y, Dold.x, Dold.y);
        en_han1 = en_han2 = true;
        S_button = L;
        FB_Switch = on2;
      } else if (FB_Switch == on2) {
        Kold = P;
        UpdateArcSide(en_han1, SunPo.En_f_kaku, AngleOfVector(Dstart.x, Dstart.y, Kold.x, Kold.y));
        release(s, Dold);
      }
      break;
    case dtEnFree:
      if (!S_Switch) {
        Dstart = Dold = P;
        S_Switch = true;
      } else {
        handlers_.RunCancelStep(*this, "dtEnFree_Esc");
        Kold = Dold = P;
        S_button = L;
        S_Switch = true;
        release(dtEnFree, Dold);
      }
      break;
    case dtEn3ten: case dtkyokusen3ten: case dtEnSeSen3ten:
      if (FB_Switch == _off) {
        Dstart = Dold = P;
        FB_Switch = on1;
      } else if (FB_Switch == on1) {
        Kold = P;
        S_button = L;
        FB_Switch = on2;
      } else if (FB_Switch == on2) {
        Dold = Eold = P;  // the third point of the arc
        release(dtEn3ten, Dold);
      }
      break;
    case dthanEn:
      if (FB_Switch == _off) {
        Dstart = Dold = P;
        FB_Switch = on1;
      } else if (FB_Switch == on1) {
        Kold = P;
        SunPo.En_r = PointDistance(Dstart.x, Dstart.y, Kold.x, Kold.y) / 2;
        SunPo.Enc_za = {(Dstart.x + Kold.x) / 2, (Dstart.y + Kold.y) / 2};
        SunPo.En_f_kaku = AngleOfVector(SunPo.Enc_za.x, SunPo.Enc_za.y, Dstart.x, Dstart.y);
        SunPo.En_e_kaku = AngleOfVector(SunPo.Enc_za.x, SunPo.Enc_za.y, Kold.x, Kold.y);
        S_button = L;
        FB_Switch = on2;
      } else if (FB_Switch == on2) {
        Dold = P;
        release(dthanEn, Dold);
      }
      break;
    case dtsunposen:
      if (FB_Switch == _off) {
        Dstart = P;
        FB_Switch = on1;
      } else {
        Kold = Dold = P;
        FB_Switch = on2;
        release(dtsunposen, Dstart);
      }
      break;
    default:
      break;  // no row: the point is dropped and the command stays at its step
  }
}

}  // namespace kelvo
