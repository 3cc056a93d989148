// The stretch state dtSenSinsyuku (to a point, to the crossing with another element, cut at a
// right click or hand-over of the picked line to dtSen) and the corner state dttreming.
#include "canvas/commands/trim_commands.h"

#include "calc_objects/corner.h"
#include "calc_objects/stretch.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/element_replace.h"
#include "canvas/commands/middle_cut_commands.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/selection/partial_erase.h"
#include "canvas/selection/selection_paint.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"

#include <cmath>
#include <optional>

namespace kelvo {
namespace {

// Runs two interactive edits as small state machines on TcadBox: a press records the points and
// button, a move shows the prompt or yields to a gesture, and a release does the work. FB_Switch
// tells whether the first element is still to be picked (_off) or already held (on1), while
// DelsenNo and DelsenNo2 carry the picked indices. The release passes stored click points to
// StretchCompute or TrimCompute, which work on copies of the records and swap the results in
// through ReplaceElements. With no result they unpick the elements and leave the geometry alone.
constexpr int32_t kNoPick = -100;
constexpr int kCornerRequest = 47;  // the main window refreshes the group/layer bar

// The hook is optional; without one the call does nothing.
void ClearHighlight(TcadBox& box, int32_t Index) {
  if (box.aids.ClearSelectionHighlight) box.aids.ClearSelectionHighlight(box, Index);
}

// The last member is fixed at 0, so two values taken from one record differ only when its ends or
// attributes do. TrimCompute relies on this to see whether a line moved.
RSendata SenOf(const Rdata& d) { return {d.x1, d.y1, d.x2, d.y2, d.typ, d.col, d.glp, d.lay, 0}; }

// Only the ends come from the result; typ, col, glp and lay of d stay as they were.
void SetEnds(Rdata& d, const RSendata& s) {
  d.x1 = s.x1, d.y1 = s.y1, d.x2 = s.x2, d.y2 = s.y2;
  d.flg = 0;
}

void SetFigure(Rdata& d, const Renkodata& e) {
  d.ex1 = e.x, d.ey1 = e.y, d.r = e.r, d.henpei = e.henpei;
  d.kaisikaku = e.kaisikaku, d.syurokaku = e.syurokaku, d.katamuki = e.katamuki;
  d.flg = 0;
}

// Lines and figures are numbered apart in the object, so a line and a figure both use slot 0,
// while two of a kind use slots 0 and 1. Results are read back under the same numbers.
void InputLine(Ttremingobj& t, const Rdata& d, uint8_t slot) {
  t.Seninput(d.x1, d.y1, d.x2, d.y2, d.typ, d.col, d.glp, d.lay, slot);
}

void InputFigure(Ttremingobj& t, const Rdata& d, uint8_t slot) {
  t.Eninput(d.ex1, d.ey1, d.r, d.henpei, d.kaisikaku, d.syurokaku, d.katamuki, d.typ, d.col, d.glp, d.lay, slot);
}

// The crossing of the infinite line with the whole circle through the figure's centre and
// radius that lies nearer `near`; none when the line passes farther from the centre than r.
std::optional<Tpointdbl> LineCircleCrossing(const Rdata& line, const Rdata& circle, const Tpointdbl& near) {
  const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
  const double len = std::hypot(dx, dy);
  // Written as a negation so that a NaN length is turned away along with zero, before the
  // divisions below.
  if (!(len > 0)) return std::nullopt;
  const double ux = dx / len, uy = dy / len;
  // F is the foot of the perpendicular from the centre, and the crossings lie h to either side of
  // it. For the line (0,0)-(10,0) and a circle at (4,3) with r 5, t is 4, F is (4,0), d is 3 and h
  // is 4, giving A (8,0) and B (0,0); a click at (7,1) selects A.
  const double t = (circle.ex1 - line.x1) * ux + (circle.ey1 - line.y1) * uy;
  const Tpointdbl F{line.x1 + t * ux, line.y1 + t * uy};
  const double d = PointDistance(F.x, F.y, circle.ex1, circle.ey1);
  const double r = std::fabs(circle.r);
  if (d > r) return std::nullopt;
  const double h = std::sqrt(std::max(0.0, r * r - d * d));
  const Tpointdbl A{F.x + h * ux, F.y + h * uy}, B{F.x - h * ux, F.y - h * uy};
  return PointDistance(A.x, A.y, near.x, near.y) <= PointDistance(B.x, B.y, near.x, near.y) ? A : B;
}

// The crossing of two infinite lines; none when their directions are parallel.
std::optional<Tpointdbl> LineLineCrossing(const Rdata& a, const Rdata& b) {
  double x = 0, y = 0;
  if (!LineLineIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, x, y)) return std::nullopt;
  return Tpointdbl{x, y};
}

// ---- dtSenSinsyuku --------------------------------------------------------------------------

void StretchDown(TcadBox& box, TShiftState shift, double X, double Y) {
  // At the pick step the press fills both Dstart and Dold. At the target step only Dold may
  // change, because Dstart still decides which end is stretched.
  box.FMhan1 = 0;
  if (!MapButton(box, shift, ButtonMap::A)) return;
  const Tpointdbl P{X, Y};
  if (box.FB_Switch == _off) {
    box.Dstart = box.Dold = P;
    if (box.S_button == R) box.FMhan1 = 1;
  } else if (box.FB_Switch == on1) {
    if (box.S_button == L) {
      box.Dold = P;
    } else {
      Tpointdbl q = P;
      // A point that is read keeps the button, so the release stretches to it. A failed read sets
      // S_button to none, which is how StretchUp knows to look for an element under the click
      // instead.
      if (SenTanZa(box.Snap(), q.x, q.y, 10, false)) {
        box.Dold = q;
      } else {
        box.Dold = box.Kold = P;
        box.S_button = none;
      }
    }
  }
}

void StretchMove(TcadBox& box, TShiftState shift, double X, double Y) {
  // A gesture drops the whole command back to the pick step, so a release that follows finds no
  // button and does nothing.
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    box.FMhan1 = 0;
    box.FB_Switch = _off;
    return;
  }
  if (box.FB_Switch == _off) {
    box.Msg(box.FSinsikuTyp == 1 ? QStringLiteral("伸縮線指示 [左クリック（線指定）：右クリック（線切断）]")
                                 : QStringLiteral("伸縮線指示 [左クリック（線指定）：右クリック（線端移動）]"));
  } else if (box.FB_Switch == on1) {
    box.Msg(QStringLiteral("伸縮位置指示 [左クリック（自由）：右クリック（点読取り）]"));
  }
}

// The right click of the pick step: cut the line there, or hand it over to dtSen with the far
// end kept and the near end following the cursor.
void StretchRightPick(TcadBox& box) {
  // This pick goes into DelsenNo4; the cut works on DelsenNo, so the index is copied over before
  // PartialEraseCutAt runs.
  if (!HitLineForStretch(box, box.DelsenNo4, true, box.Dstart.x, box.Dstart.y)) {
    box.Msg(QStringLiteral("図形がありません"));
  } else if (box.FSinsikuTyp == 1) {
    box.DelsenNo = box.DelsenNo4;
    PartialEraseCutAt(box, box.Dstart.x, box.Dstart.y);
    box.FMhan1 = 0;
  } else {
    box.FMhan1 = 0;
    box.S_Switch = true;
    box.P_Switch = true;  // no band is on the screen yet
    // The line's first end becomes the fixed start and its second end the moving one, and both
    // must be in place before the switch, which keeps everything for dtSen to carry on from.
    const Rdata& z = box.SunPo.ZokuSeiData;
    box.Dstart = {z.x1, z.y1};
    box.Dold = {z.x2, z.y2};
    box.SwitchCommand(dtSen, Keep::Everything);
  }
  box.FB_Switch = _off;
  box.S_button = none;
}

// A right click at the target step that read no point: the picked element is stretched to its
// crossing with the element under the click.
void StretchToElement(TcadBox& box) {
  box.FMhan1 = 0;
  int32_t e = -1;
  if (!HitLineForPartialErase(box, e, false, box.Dold.x, box.Dold.y)) return;
  Tdrawinp& store = box.MyDraw1();
  store.Fdata[static_cast<size_t>(e)].flg = 0;
  // Checked before DelsenNo is used as an index below.
  if (!IsLineOrArc(box, box.DelsenNo)) return;
  // Copies, because the stretch later replaces the stored element.
  const Rdata E = store.Fdata[static_cast<size_t>(e)];
  const Rdata F = store.Fdata[static_cast<size_t>(box.DelsenNo)];
  std::optional<Tpointdbl> X;
  if (F.ztyp == Dren && E.ztyp == DrSen) {
    // The crossing nearer the click is wanted, so Dold must still hold the click here; it is
    // overwritten with the crossing further down.
    X = LineCircleCrossing(E, F, box.Dold);
  } else if (F.ztyp == DrSen && E.ztyp == Dren) {
    X = LineCircleCrossing(F, E, box.Dold);
  } else if (F.ztyp == DrSen && E.ztyp == DrSen) {
    X = LineLineCrossing(F, E);
    if (!X) return;  // parallel: the target step waits for another click
  } else {
    return;
  }
  const int32_t f = box.DelsenNo;
  ClearHighlight(box, f);
  ClearHighlight(box, e);
  // A line that misses the circle leaves X empty: nothing is stretched, yet the command returns to
  // the pick step. Parallel lines and two figures have already returned above with the target step
  // still open.
  if (X) {
    box.Dold = *X;
    StretchCompute(box, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y);
  }
  box.FB_Switch = _off;
}

void StretchUp(TcadBox& box, TShiftState, double, double) {
  if (box.FB_Switch == _off) {
    if (box.S_button == L) {
      // The hit test uses the pressed point, not the release position; a miss stays at the pick
      // step.
      box.FB_Switch = HitLineForPartialErase(box, box.DelsenNo, true, box.Dstart.x, box.Dstart.y) ? on1 : _off;
      box.S_button = none;
    } else if (box.S_button == R) {
      StretchRightPick(box);
    }
    return;
  }
  if (box.FB_Switch != on1) return;
  // Either button here means that Dold holds a final target, clicked freely or read from a point.
  if (box.S_button == L || box.S_button == R) {
    StretchCompute(box, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y);
    box.FB_Switch = _off;
    box.S_button = none;
    box.FMhan1 = 0;
  } else if (box.S_button == none) {
    StretchToElement(box);
  }
}

// ---- dttreming ------------------------------------------------------------------------------

void CornerMove(TcadBox& box, TShiftState shift, double X, double Y) {
  // Unlike the stretch, a gesture here leaves FB_Switch alone, so a first element already picked
  // stays picked.
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  if (box.FB_Switch == _off) box.Msg(QStringLiteral("1線目指示    [左クリック（1線目）：右クリック（線切断）]"));
  else if (box.FB_Switch == on1) box.Msg(QStringLiteral("2線目指示    [左クリック（2線目）]"));
}

void CornerUp(TcadBox& box, TShiftState, double, double) {
  if (box.S_button == none) return;
  const _M_button b = box.S_button;
  // Cleared before any branch, so each way out leaves no button behind for the next release.
  box.S_button = none;
  if (box.FB_Switch == _off) {
    const Tpointdbl P = box.Dstart;
    if (b == L) {
      if (HitLineForPartialErase(box, box.DelsenNo, true, P.x, P.y)) {
        box.FB_Switch = on1;
        box.Msg(QStringLiteral("1線目ヒット"));
      } else {
        box.DelsenNo = kNoPick;
        box.Msg(QStringLiteral("線がありません"));
      }
    } else if (b == R) {
      // The cut needs no second pick, so FB_Switch stays _off and the next click starts afresh.
      if (HitLineForPartialErase(box, box.DelsenNo, true, P.x, P.y)) PartialEraseCutAt(box, P.x, P.y);
      else box.DelsenNo = kNoPick;
    } else if (b == SL) {
      CutLinesAtCrossing(box, P.x, P.y);
    }
    return;
  }
  if (box.FB_Switch != on1 || b != L) return;
  // The second element must differ from the first. A miss or the same element clears only
  // DelsenNo2, and the user can click again with the first pick kept.
  if (HitLineForPartialErase(box, box.DelsenNo2, false, box.Dold.x, box.Dold.y) && box.DelsenNo2 != box.DelsenNo) {
    TrimCompute(box, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y);
    box.FB_Switch = _off;
    box.FKomand_ichi = kCornerRequest;
  } else {
    box.DelsenNo2 = kNoPick;
  }
}

}  // namespace

// The pick index is consumed whether or not a result comes out; the caller resets FB_Switch and
// the button itself.
void StretchCompute(TcadBox& box, double Px, double Py, double Tx, double Ty) {
  if (!IsLineOrArc(box, box.DelsenNo)) return;
  box.HideRingCursor();
  Tdrawinp& store = box.MyDraw1();
  const int32_t index = box.DelsenNo;
  // Cleared in the store before the copy is taken, so old and copy both start with flg 0.
  store.Fdata[static_cast<size_t>(index)].flg = 0;
  const Rdata old = store.Fdata[static_cast<size_t>(index)];
  Rdata copy = old;
  // The last argument shrinks as Fbairitu grows: 4 at 1, 0.5 at 8.
  TSinsyukuobj s(Px, Py, Tx, Ty, 4.0 / box.Fbairitu);
  if (old.ztyp == DrSen) {
    s.Seninput(old.x1, old.y1, old.x2, old.y2, old.typ, old.col, old.glp, old.lay);
    SetEnds(copy, s.Kekasendata());
  } else {
    s.Eninput(old.ex1, old.ey1, old.r, old.henpei, old.kaisikaku, old.syurokaku, old.katamuki, old.typ, old.col,
              old.glp, old.lay);
    // Only the two angles are taken, so centre, radius, flattening and tilt of an arc cannot
    // change in a stretch.
    copy.kaisikaku = s.Kekaendata().kaisikaku;
    copy.syurokaku = s.Kekaendata().syurokaku;
  }
  box.DelsenNo = kNoPick;
  if (!s.kekaOK()) {
    // No stretch to make: the element stays, without its pick highlight.
    ShowUnpicked(box, index);
    box.RebuildDisplaySet();
    return;
  }
  ReplaceElements(box, {index}, {copy});
}

void TrimCompute(TcadBox& box, double P1x, double P1y, double P2x, double P2y) {
  const int32_t first = box.DelsenNo, second = box.DelsenNo2;
  // Both indices must pass before the store is read, since they are cast to size_t without a
  // further range check.
  if (first == second || !IsLineOrArc(box, first) || !IsLineOrArc(box, second)) return;
  box.HideRingCursor();
  Tdrawinp& store = box.MyDraw1();
  const Rdata picked = store.Fdata[static_cast<size_t>(first)];
  // The calculation takes the higher index first, whatever the click order, and each pick point
  // has to follow its element. With first 3 and second 7, hi is element 7 with P2 and lo is
  // element 3 with P1.
  const int32_t hiIndex = std::max(first, second), loIndex = std::min(first, second);
  Rdata hi = store.Fdata[static_cast<size_t>(hiIndex)];
  Rdata lo = store.Fdata[static_cast<size_t>(loIndex)];
  const bool firstIsHi = hiIndex == first;
  const Tpointdbl pHi = firstIsHi ? Tpointdbl{P1x, P1y} : Tpointdbl{P2x, P2y};
  const Tpointdbl pLo = firstIsHi ? Tpointdbl{P2x, P2y} : Tpointdbl{P1x, P1y};
  Ttremingobj t(pHi.x, pHi.y, pLo.x, pLo.y, 4.0 / box.Fbairitu, hi.ztyp == Dren ? 1 : 0);
  store.Fdata[static_cast<size_t>(hiIndex)].flg = 0;
  store.Fdata[static_cast<size_t>(loIndex)].flg = 0;
  box.DelsenNo = box.DelsenNo2 = kNoPick;

  std::vector<Rdata> news;
  if (hi.ztyp == DrSen && lo.ztyp == DrSen) {
    InputLine(t, hi, 0);
    InputLine(t, lo, 1);
    t.KeisanSen();
    if (t.FKekaTyp == kKekaJoined) {
      // Two lines become one record: the remaining fields come from hi, but the attributes come
      // from the element clicked first, which may be lo.
      Rdata one = hi;
      SetEnds(one, t.FKekasendata[0]);
      one.typ = picked.typ, one.col = picked.col, one.glp = picked.glp, one.lay = picked.lay;
      news = {one};
    } else if (t.FKekaTyp == kKekaCorner) {
      SetEnds(hi, t.FKekasendata[0]);
      SetEnds(lo, t.FKekasendata[1]);
      news = {hi, lo};
    }
  } else {
    // References, so results written through them land in hi and lo, and the list built below
    // keeps its order. With two figures, line merely refers to lo and its ends are never used.
    Rdata& line = hi.ztyp == DrSen ? hi : lo;
    Rdata& figure = hi.ztyp == DrSen ? lo : hi;
    // Taken before SetEnds overwrites the line through the reference; the comparison below needs
    // the old ends.
    const RSendata lineIn = SenOf(line);
    if (hi.ztyp != lo.ztyp) {
      InputLine(t, line, 0);
      InputFigure(t, figure, 0);
      t.KeisanSenEn();
      SetEnds(line, t.FKekasendata[0]);
      SetFigure(figure, t.FKekaendata[0]);
    } else {
      InputFigure(t, hi, 0);
      InputFigure(t, lo, 1);
      t.KeisanEnEn();
      SetFigure(hi, t.FKekaendata[0]);
      SetFigure(lo, t.FKekaendata[1]);
    }
    // A corner the object could not make leaves its inputs as they were: nothing to replace.
    const bool unchanged = hi.ztyp != lo.ztyp
                               ? SenOf(line) == lineIn && t.FKekaendata[0] == t.endata[0]
                               : t.FKekaendata[0] == t.endata[0] && t.FKekaendata[1] == t.endata[1];
    if (t.FKekaTyp != kKekaNoCorner && !unchanged) news = {hi, lo};
  }
  // Reached with an empty list when two lines gave neither a joined line nor a corner, or when a
  // figure was involved and nothing changed.
  if (news.empty()) {
    ShowUnpicked(box, hiIndex);
    ShowUnpicked(box, loIndex);
    box.RebuildDisplaySet();
    return;
  }
  ReplaceElements(box, {hiIndex, loIndex}, news);
}

namespace {

// A point made by a point-construction tool is the stretch's target, taken through the release.
void StretchGivenPoint(TcadBox& b, Sbuttontype, const GivenPoint& g) {
  // Without a picked element there is nothing to stretch, so the point is ignored.
  if (b.FB_Switch != on1) return;
  b.Dold = g.point;
  // Posing as a left click makes StretchUp take the direct path to StretchCompute with Dold as
  // target; it ignores the release coordinates passed along.
  b.S_button = L;
  b.handlers().Release(b, dtSenSinsyuku, g.shift, g.release.x, g.release.y);
}

}  // namespace

// Mouse handlers are bound under the state name plus an event suffix, given points and gesture
// offers under the bare name.
void RegisterTrimCommands(HandlerTable& t) {
  t.RegisterPress("dtSenSinsyuku_MouseDown", StretchDown);
  t.RegisterMove("dtSenSinsyuku_MouseMove", StretchMove);
  t.RegisterRelease("dtSenSinsyuku_MouseUp", StretchUp);
  t.RegisterGivenPoint("dtSenSinsyuku", StretchGivenPoint);
  t.RegisterPress("dttreming_MouseDown", TwoLinePickDown);
  t.RegisterMove("dttreming_MouseMove", CornerMove);
  t.RegisterRelease("dttreming_MouseUp", CornerUp);
  t.RegisterGestureOffer("dtSenSinsyuku", RightPickGestureOffer);
  t.RegisterGestureOffer("dttreming", RightPickGestureOffer);
}

}  // namespace kelvo
