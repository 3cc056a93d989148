// The point-reading sub-modes a drag gesture starts in the middle of a command (the midpoint of
// two points, a point carried onto a picked line, crossing or circle), the gesture's own
// hand-back, and the hand-back itself, which asks the handler table for the interrupted state's
// row (command_rows.h).
#include "canvas/cad_box.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <cmath>

namespace kelvo {

// Turns a press and a release into one read point for the command that was interrupted. The press
// handlers put a candidate in Dhitten and raise Hit_Switch; the release handlers refine it where
// needed and pass it to HandBackPoint, which runs the interrupted state's row and switches back to
// that state. FButonType names the running sub-mode, so a handler called in another one returns at
// once. S_button carries the button from press to release, and setting it to none after a failed
// snap makes the release do nothing.
Tpointdbl TcadBox::ReadOffset() const {
  return RotateOffsetVector(SunPo.Zikukaku, RealToPaperLength(false, SunPo.ofs_x), RealToPaperLength(false, SunPo.ofs_y));
}

Tpointdbl TcadBox::PointOnCircle(const Rdata& e, const Tpointdbl& p) {
  // The direction from the centre to p is kept and the distance replaced by the radius. A
  // direction within 1e-6 of zero gives the point directly: centre (10, 5) with r 3 gives (13, 5).
  const double h = AngleOfVector(e.ex1, e.ey1, p.x, p.y);
  if (std::fabs(h) < 1e-6) return {e.ex1 + e.r, e.ey1};
  Tpointdbl q;
  PolarPoint(h, e.r, e.ex1, e.ey1, q.x, q.y);
  return q;
}

bool TcadBox::HandBackPoint(HandBackSource src, const Tpointdbl& P, double releaseX, double releaseY) {
  // The row is looked up and called with the state as it was on entry, while SwitchCommand below
  // reads FlgButonType again, so a row that changes it decides which state follows.
  const Sbuttontype s = FlgButonType;
  HandBack h;
  h.source = src;
  h.point = P;
  h.hit = Dhitten;
  h.releaseX = releaseX;
  h.releaseY = releaseY;
  h.midpoint = src == HandBackSource::Midpoint;
  h.onLine = src == HandBackSource::OnLine;
  h.gesture = src == HandBackSource::Gesture;
  // A gesture counts as the right button whatever S_button holds. An on-line read sets right for
  // either button: with a left press leftButton and right are both true and rightButton is false.
  h.rightButton = S_button == R || h.gesture;
  h.leftButton = S_button == L && !h.gesture;
  h.right = h.onLine || h.rightButton;
  h.step = FB_Switch;
  const HandBackRow* row = handlers_.HandBackOf(s);
  if (!row) {
    // An interrupted state without a row: the sub-mode ends and no point is handed back.
    Hit_Switch = false;
    SwitchCommand(FlgButonType, Keep::Everything);
    return false;
  }
  // A row that returns false ends the hand-back here: Hit_Switch, the sub-mode and the marks stay
  // as the row left them.
  if (!(*row)(*this, s, h)) return false;
  Hit_Switch = false;
  SwitchCommand(FlgButonType, Keep::Everything);
  if (h.mark >= 0) MarkHitPoint(h.mark, Dstart.x, Dstart.y);
  if (h.onLine) {
    const Tpointdbl at = h.lineMarkAt == HandBack::LineMarkAt::Point ? P
                         : h.lineMarkAt == HandBack::LineMarkAt::Dold ? Dold
                                                                      : Dstart;
    MarkHitPoint(h.lineMarkKind, at.x, at.y);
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
  // While Hit_Switch is up a point is already waiting for its release, so a further press must not
  // replace Dhitten.
  if ((S_button != L && S_button != R) || Hit_Switch) return;
  double sx = x, sy = y;
  if (SenTanZa(Snap(), sx, sy, 0)) {
    // The offset goes into the point handed back, but the mark shows the snapped point itself.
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
    // The left button takes the cursor position without a snap, so this press cannot fail; the
    // right button needs a figure to snap to.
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
    // The foot overwrites the point it is given, so p is both the input and the result.
    const auto foot = [&](Tpointdbl& q) { return PerpendicularFoot(x1, y1, x2, y2, q.x, q.y, q.x, q.y); };
    if (S_button == R) {
      if (!foot(p)) {
        Hit_Switch = false;
        return;
      }
      MarkHitPoint(0, p.x, p.y);
    } else {
      // A left read looks for a second line under the point and takes its crossing with the picked
      // one; without a crossing it falls back to the foot, as the right button does.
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
    // The group and layer are range-checked before they index the table. On a layer whose state is
    // not 2 the point is handed back as it was read.
    if (e.glp < kGroups && e.lay < kLayers && store.FRead_Check[LayerIndex(e.glp, e.lay)] == 2) {
      p = PointOnCircle(e, p);
      store.Fdata[static_cast<size_t>(DelsenNo)].flg = 0;
      InvalidateWorldRect(e.ex1 - e.r, e.ey1 - e.r, e.ex1 + e.r, e.ey1 + e.r);
    }
  }
  if (Hit_Switch) HandBackPoint(HandBackSource::OnLine, p, x, y);
}

}  // namespace kelvo
