// The point-reading sub-modes a drag gesture starts in the middle of a command (the midpoint of
// two points, a point carried onto a picked line, crossing or circle), the gesture's own
// hand-back, and the table that writes a read point into the interrupted command's pending points.
#include "canvas/cad_box.h"

#include "geometry/cursor_constraint.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <cmath>

namespace kelvo {

Tpointdbl TcadBox::ReadOffset() const {
  return RotateOffsetVector(SunPo.Zikukaku, RealToPaperLength(false, SunPo.ofs_x), RealToPaperLength(false, SunPo.ofs_y));
}

Tpointdbl TcadBox::PointOnCircle(const Rdata& e, const Tpointdbl& p) {
  const double h = AngleOfVector(e.ex1, e.ey1, p.x, p.y);
  if (std::fabs(h) < 1e-6) return {e.ex1 + e.r, e.ey1};
  Tpointdbl q;
  PolarPoint(h, e.r, e.ex1, e.ey1, q.x, q.y);
  return q;
}

bool TcadBox::HandBackPoint(HandBackSource src, const Tpointdbl& P, double releaseX, double releaseY) {
  const Sbuttontype s = FlgButonType;
  const Tpointdbl H = Dhitten;
  const bool midpoint = src == HandBackSource::Midpoint, onLine = src == HandBackSource::OnLine;
  const bool gesture = src == HandBackSource::Gesture;
  // ⟨X⟩: the midpoint of X and the read point, or the constructed point.
  const auto put = [&](Tpointdbl& X) {
    if (midpoint) X = {(X.x + H.x) / 2, (X.y + H.y) / 2};
    else X = P;
  };
  const bool rightButton = S_button == R || gesture, leftButton = S_button == L && !gesture;
  // The point-on-line hand-back tests no button except where a row names one.
  const bool right = onLine || rightButton;
  const _Bswitch step = FB_Switch;
  int mark = -1;  // a mark the row itself draws at the new Dstart (kind)
  bool wrote = true;

  if (StateIn(s, {dtDraf, dtsinko})) {
    if (!S_Switch && right) {
      put(Dstart);
      Dold = Dstart;
      S_Switch = false;
    } else if (S_Switch && right) {
      put(Kold);
      S_Switch = true;
      P_Switch = false;
    } else wrote = false;
  } else if (s == dtSen || s == dtBoxSen) {
    if (!S_Switch && right) {
      put(Dstart);
      if (s == dtSen) Dold = Dstart;
      S_Switch = false;
    } else if (S_Switch && right) {
      put(Kold);
      if (s == dtSen) Dold = Kold;
      S_Switch = true;
    } else wrote = false;
    if (wrote && onLine) P_Switch = true;
  } else if (StateIn(s, {dtHanipgc, dtHaniCopy, dtKiritoriHani, dtKiritorisakuzyo, dthanipgm, dtHaniMove, dtHaniParamet})) {
    FlgButonType = StateIn(s, {dthanipgm, dtHaniMove, dtHaniParamet}) ? dtIdoFree : dtCopyFree;
    put(Dold);
    put(Dstart);
    put(Kold);
    P_Switch = true;
    if (midpoint) mark = 0;
  } else if (s == dtCopyFree || s == dtIdoFree) {
    if (onLine) {
      if (step == _off) {
        put(Dstart);
        put(Dold);
      } else if (step == on1 && leftButton) {
        su_x = H.x - Dstart.x;
        su_y = H.y - Dstart.y;
        put(Kold);
      } else if (step == on1 && rightButton) {
        su_x = su_y = kNoDisplacement;
        put(Kold);
      } else wrote = false;
      if (wrote) P_Switch = true;
    } else if (step == _off && rightButton) {
      put(Dold);
      put(Dstart);
    } else if (step == on1 && (gesture || s == dtIdoFree) && rightButton) {
      su_x = su_y = kNoDisplacement;
      put(Kold);
    } else if (step == on1 && s == dtCopyFree) {
      su_x = su_y = kNoDisplacement;
      if (rightButton) put(Kold);
      else Kold = H;
      RenzokucopyHan = leftButton;
    } else wrote = false;
  } else if (s == dtBoxsunpo) {
    if (onLine) {
      Hb_x = releaseX + RealToPaperLength(false, SunPo.H_D1.x);
      Hb_y = releaseY + RealToPaperLength(false, SunPo.H_D1.y);
      su_x = releaseX + RealToPaperLength(false, SunPo.H_D2.x);
      su_y = releaseY + RealToPaperLength(false, SunPo.H_D2.y);
    } else {
      Hb_x = Hb_y = su_x = su_y = 0.01;
    }
    put(Dstart);
    S_Switch = true;
    P_Switch = true;
  } else if (s == dtDrafRen || s == dtDrafRenbox) {
    if (gesture) RunCommandOperation("DrafRenPreviewXor", false);
    if (!S_Switch && right) {
      put(Dstart);
      Dold = Dstart;
      S_Switch = false;
    } else if (S_Switch && right) {
      if (midpoint) RunCommandOperation("DrafRenPreviewXor", false);
      put(Kold);
      S_Switch = true;
      if (!gesture) MM_Switch = false;
    } else wrote = false;
  } else if (s == dtprintsen) {
    if (step == _off && right) {
      Dold = Kold = {-90000, 0};
      const Tpointdbl anchor = midpoint ? Tpointdbl{(Mold.x + H.x) / 2, (Mold.y + H.y) / 2} : P;
      Pleft_x = anchor.x;
      Pleft_y = anchor.y;
      RunCommandOperation("PrintFramePlace");
    } else wrote = false;
  } else if (s == dtMozi) {
    put(Dstart);
    if (midpoint) S_button = L;
    if (aids.MoziPreviewDraw) aids.MoziPreviewDraw(*this, Kold.x, Kold.y);
    pm_switch = true;
    pen.mode = PenMode::Copy;
  } else if (s == dtFukusen || s == dtFukuen) {
    if (step == on1 && right) {
      if (onLine) {
        put(Dold);
        put(Dstart);
      }
      put(Kold);
    } else wrote = false;
  } else if (s == dtSencyusin) {
    if (step == _off && right) put(Dstart);
    else if (step == on1 && right) put(Dold);
    else wrote = false;
  } else if (s == dtEnKotei || s == dttakakukeikotei || s == dtSenkigo1 ||
             ((gesture || onLine) && (s == dtBuzaikotei || s == dtBuzaikotei2))) {
    put(Dstart);
    if (onLine && leftButton) Kold = H;
    S_Switch = true;
    if ((gesture && s != dtEnKotei) || onLine) P_Switch = true;
  } else if (s == dtEnkoKotei || s == dtEnko) {
    if (step == _off && right) put(Dstart);
    else if (step == on1 && right) {
      put(Dold);
      if (s == dtEnko) {
        SunPo.En_r = PointDistance(Dstart.x, Dstart.y, Dold.x, Dold.y);
        SunPo.En_f_kaku = SunPo.En_e_kaku = AngleOfVector(Dstart.x, Dstart.y, Dold.x, Dold.y);
        en_han1 = en_han2 = true;
      }
    } else if (step == on2 && right) put(Kold);
    else wrote = false;
  } else if (s == dtwsen) {
    if (!S_Switch && right) {
      put(Dstart);
      P_Switch = true;
    } else if (S_Switch && right) {
      put(Dold);
      put(Kold);
      const double a = WrapAngle360Once(SunPo.H_kakudo + SunPo.Zikukaku);
      const Tpointdbl q = ConstrainDirection(SunPo.kaku15_han, Dstart.x, Dstart.y, Dold.x, Dold.y, a);
      Dold = Kold = q;
      Wsen_left = Wsen_right = TpointDblDbl{0, 0, 0, 0};
      P_Switch = true;
    } else wrote = false;
  } else if (StateIn(s, {dtcopyMenseki, dtCopyTazuMen, dtCopyZukei, dtZukeiHozon, dtCopyHenkeiZukei})) {
    // The placing commands at their placing step (the deforming copy's second step).
    const bool deforming = s == dtCopyHenkeiZukei;
    if (step != (deforming ? on1 : _off)) wrote = false;
    else if (onLine) {
      su_x = su_y = kNoDisplacement;
      put(Kold);
      put(Dold);
    } else if (rightButton) {
      su_x = su_y = kNoDisplacement;
      put(Kold);
    } else if (leftButton) {
      if (!deforming) su_x = su_y = kNoDisplacement;
      Kold = H;
      RenzokucopyHan = true;
    } else wrote = false;
  } else if (s == dtEnFree || s == dttakakukeiFree) {
    if (!S_Switch && right) {
      put(Dstart);
      P_Switch = true;
    } else if (S_Switch && right) {
      put(Dold);
      if (!(gesture && s == dttakakukeiFree)) HHEn_r = 0.01;
      P_Switch = true;
    } else wrote = false;
  } else if (StateIn(s, {dtEn3ten, dtkyokusen3ten, dtEnSeSen3ten, dtEnSeSen3tenN, dtEnSeSen3sen})) {
    if (step == _off && right) put(Dstart);
    else if (step == on1 && right) put(Kold);
    else if (step == on2 && right) {
      put(Dold);
      if (onLine) Eold = H;
      else put(Eold);
    } else wrote = false;
  } else if (s == dthanEn) {
    if (step == _off && right) put(Dstart);
    else if (step == on1 && right) {
      put(Kold);
      SunPo.En_r = PointDistance(Kold.x, Kold.y, Dstart.x, Dstart.y) / 2;
      SunPo.Enc_za = {(Dstart.x + Kold.x) / 2, (Dstart.y + Kold.y) / 2};
      SunPo.En_f_kaku = AngleOfVector(SunPo.Enc_za.x, SunPo.Enc_za.y, Dstart.x, Dstart.y);
      SunPo.En_e_kaku = AngleOfVector(SunPo.Enc_za.x, SunPo.Enc_za.y, Kold.x, Kold.y);
    } else if (step == on2 && right) put(Dold);
    else wrote = false;
  } else if (s == dtHachi2ten) {
    if (step == _off && right) put(Dstart);
    else if (step == on1 && right) put(Dold);
    else wrote = false;
    if (wrote && !onLine) mark = 0;
  } else if (s == dtsunposen || s == dtSunpochi) {
    if (step == _off) put(Dstart);
    else if (step >= on1 && step <= (onLine ? on4 : on3)) {
      put(Dold);
      if (onLine && step >= on2) S_button = R;
    } else wrote = false;
  } else if (s == dtSunpochiHen) {
    if (step == on1 && right) put(Dstart);
    else if (step == on2 && right) put(Dold);
    else wrote = false;
  } else if (s == dtpictureMove) {
    if (right) put(Dstart);
    else wrote = false;
  } else if (StateIn(s, {dtRenSunpo, dtRenSunpokaku, dtRenSunpoKei, dtRenSunpoCyusin, dtRenSunpoCyusin2})) {
    if (gesture) RunCommandOperation("DrafRenPreviewXor", false);
    if (step == _off && right) {
      put(Dstart);
      Dold = Dstart;
      FB_Switch = _off;
    } else if (step != _off && right) {
      if (midpoint) RunCommandOperation("RedrawRenSunpoPreview");
      put(Kold);
      if (!gesture) MM_Switch = false;
    } else wrote = false;
  } else if (s == dthenkeizukei || s == dtSupuLine) {
    if (step == _off) put(Dstart);
    else if (step == on1) {
      put(Kold);
      Sold = Kold;
    } else if (step == on2) {
      put(Dold);
      Sold = Dold;
    } else wrote = false;
  } else if (StateIn(s, {dtiikatusunpoten, dttenk, dtGridkizyunTen, dttenGaibu, dttenGaibuopt, dtTenza})) {
    put(Dstart);
    S_Switch = true;
  } else if (s == dtHachiTen || s == dtSokuteiMen) {
    if ((step == _off || step == on1) && right) {
      put(Dstart);
      if (!onLine) mark = 0;
    } else wrote = false;
  } else if (s == dtBuzaikotei || s == dtBuzaikotei2) {
    if (rightButton) {
      put(Dstart);
      RenzokucopyHan = false;
    } else if (leftButton) {
      su_x = su_y = kNoDisplacement;
      Kold = H;
      RenzokucopyHan = true;
    } else wrote = false;
  } else if (s == dtYazirusikotei) {
    if (!S_Switch) {
      put(Dstart);
      if (onLine) S_button = R;
    } else {
      put(Dold);
    }
    if (!midpoint) P_Switch = true;
  } else {
    // An interrupted state without a row: the sub-mode ends and no point is handed back.
    Hit_Switch = false;
    FButonType = FlgButonType;
    return false;
  }
  if (!wrote) return false;
  Hit_Switch = false;
  FButonType = FlgButonType;
  if (mark >= 0) {
    if (s == dtHachi2ten && step == on1) MarkHitPoint(0, Dstart.x, Dstart.y);
    else MarkHitPoint(mark, Dstart.x, Dstart.y);
  }
  if (onLine) {
    if (StateIn(s, {dtDraf, dtsinko, dtSen, dtBoxSen, dtDrafRen, dtDrafRenbox})) MarkHitPoint(1, P.x, P.y);
    else if ((s == dtsunposen || s == dtSunpochi) && step >= on1 && step <= on4) MarkHitPoint(1, Dold.x, Dold.y);
    else if (s == dtHachi2ten && step == on1) MarkHitPoint(0, Dstart.x, Dstart.y);
    else MarkHitPoint(1, Dstart.x, Dstart.y);
  }
  return true;
}

void TcadBox::ReturnReadPoint(double x, double y) {
  if (FButonType != dtsencyuten || M_button != none) return;
  S_button = R;
  HandBackPoint(HandBackSource::Gesture, {x, y}, x, y);
}

void TcadBox::MidpointReadDown(TShiftState Shift, double x, double y) {
  if (FButonType != dthitsuru) return;
  S_button = CommonButtonOf(Shift, S_button);
  if ((S_button != L && S_button != R) || Hit_Switch) return;
  double sx = x, sy = y;
  if (SenTanZa(Snap(), sx, sy, 0)) {
    const Tpointdbl ofs = ReadOffset();
    Dhitten = {sx + ofs.x, sy + ofs.y};
    MarkHitPoint(0, sx, sy);
    Hit_Switch = true;
  } else {
    S_button = none;
  }
}

void TcadBox::MidpointReadUp(TShiftState, double x, double y) {
  if (FButonType != dthitsuru || S_button == none || !Hit_Switch) return;
  HandBackPoint(HandBackSource::Midpoint, Dhitten, x, y);
}

void TcadBox::PointOnLineReadDown(TShiftState Shift, double x, double y) {
  if (FButonType != dtSenzyouten2) return;
  S_button = CommonButtonOf(Shift, S_button);
  const Tpointdbl ofs = ReadOffset();
  if (S_button == L) {
    Dold = {x + ofs.x, y + ofs.y};
    Dhitten = Dold;
    Hit_Switch = true;
  } else if (S_button == R) {
    double sx = x, sy = y;
    if (SenTanZa(Snap(), sx, sy, 0)) {
      Dhitten = {sx + ofs.x, sy + ofs.y};
      MarkHitPoint(0, sx, sy);
      Hit_Switch = true;
    } else {
      S_button = none;
      Msg(QStringLiteral("図形がありません"));
    }
  }
}

void TcadBox::PointOnLineReadUp(TShiftState, double x, double y) {
  if (FButonType != dtSenzyouten2 || S_button == none) return;
  Tdrawinp& store = MyDraw1();
  if (DelsenNo < 0 || static_cast<size_t>(DelsenNo) >= store.Fdata.size()) return;
  const Rdata e = store.Fdata[static_cast<size_t>(DelsenNo)];
  Tpointdbl p = Dhitten;
  if (e.ztyp == DrSen || e.ztyp == DrMozi) {
    // A text is its base line, held where a line keeps its ends.
    const double x1 = e.ztyp == DrSen ? e.x1 : e.mx1, y1 = e.ztyp == DrSen ? e.y1 : e.my1;
    const double x2 = e.ztyp == DrSen ? e.x2 : e.mx2, y2 = e.ztyp == DrSen ? e.y2 : e.my2;
    const auto foot = [&](Tpointdbl& q) { return PerpendicularFoot(x1, y1, x2, y2, q.x, q.y, q.x, q.y); };
    if (S_button == R) {
      if (!foot(p)) {
        Hit_Switch = false;
        return;
      }
      MarkHitPoint(0, p.x, p.y);
    } else {
      const int32_t second = PickEntityAt(p.x, p.y);
      bool crossed = false;
      // Only a second line gives a crossing: an arc's or a text's record holds no line ends.
      if (second >= 0 && second != DelsenNo && store.Fdata[static_cast<size_t>(second)].ztyp == DrSen) {
        const Rdata& b = store.Fdata[static_cast<size_t>(second)];
        double cx, cy;
        if (LineLineIntersection(x1, y1, x2, y2, b.x1, b.y1, b.x2, b.y2, cx, cy)) {
          crossed = true;
          if (std::fabs(cx) < 0.0001 && std::fabs(cy) < 0.0001) {
            Hit_Switch = false;
            return;
          }
          p = {cx, cy};
          MarkHitPoint(1, p.x, p.y);
        }
      }
      if (!crossed && !foot(p)) {
        Hit_Switch = false;
        return;
      }
    }
  } else if (e.ztyp == Dren) {
    if (e.glp < kGroups && e.lay < kLayers && store.FRead_Check[LayerIndex(e.glp, e.lay)] == 2) {
      p = PointOnCircle(e, p);
      store.Fdata[static_cast<size_t>(DelsenNo)].flg = 0;
      InvalidateWorldRect(e.ex1 - e.r, e.ey1 - e.r, e.ex1 + e.r, e.ey1 + e.r);
    }
  }
  if (Hit_Switch) HandBackPoint(HandBackSource::OnLine, p, x, y);
}

}  // namespace kelvo
