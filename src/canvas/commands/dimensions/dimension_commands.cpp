// The linear dimension, the dimension value and the value edit: presses, releases, prompts, the
// guide lines, the commit of the dimension object's items and the cancel of the linear dimension.
#include "canvas/commands/dimensions/dimension_commands.h"
#include "canvas/preview_layer.h"

#include "calc_objects/dimensions/linear_dimension.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/text/text_commit.h"
#include "canvas/commands/text/text_read_back.h"
#include "canvas/pick_highlights.h"
#include "canvas/selection/selection_paint.h"
#include "canvas/text_hit.h"
#include "geometry/point_angle.h"
#include "render/line_types.h"
#include "settings/program_settings.h"
#include "snap/snap.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace kelvo {
namespace {

// The release that first draws the guide and RedrawSunposenPreview share these values, so a
// repaint gives the guide the same look.
constexpr uint32_t kFirstGuideColour = 0xC0C0C0;
constexpr uint8_t kFirstGuideType = 9;
constexpr uint32_t kDimensionLineColour = 0x808080;
constexpr uint8_t kDimensionLineType = 1;

// The value text picked by the value edit, as it was when picked: the replacement deletes the
// element at DelMoziNo only while it is still this text.
struct PickedValueText {
  // A copy and not a reference, because the element list can change between the picks.
  Rdata text;
};

// The element is still the text that was picked (selection flags aside).
bool SameText(const Rdata& a, const Rdata& b) {
  // The coordinates are compared exactly, since both sides hold the same stored numbers as long as
  // the element is unchanged. Two text elements that differ in other fields alone, such as the
  // colour, count as the same.
  return a.ztyp == DrMozi && b.ztyp == DrMozi && a.s == b.s && a.no == b.no && a.glp == b.glp && a.lay == b.lay &&
         a.mx1 == b.mx1 && a.my1 == b.my1 && a.mx2 == b.mx2 && a.my2 == b.my2 && a.kakudo == b.kakudo;
}

// Callers test the result for null, as the slot is empty before the second guide is set and after
// a cancel.
TSunpoobj* Dimension(TcadBox& box) { return box.Sunpoview.get<TSunpoobj>(); }

// A guide with four zeros stands for one that isn't set; the redraw and the cancel rely on it.
bool AllZero(const TpointDblDbl& s) { return s.x1 == 0 && s.y1 == 0 && s.x2 == 0 && s.y2 == 0; }

// Degrees counted from the +x axis, with negative results lifted by a full turn: from (0,0) to
// (0,-5) atan2 gives -90 and the result is 270. Two equal points give 0.
double DirectionOf(double x1, double y1, double x2, double y2) {
  double a = std::atan2(y2 - y1, x2 - x1) / kDegToRad;
  if (a < 0) a += 360;
  return a;
}

// Corrects by a single turn, which is enough for a sum a little outside the range: 390 gives 30
// and -30 gives 330, but 800 would stay at 440.
double WrapOnce(double a) {
  if (a >= 360) return a - 360;
  if (a < 0) return a + 360;
  return a;
}

Tpointdbl Plus(const Tpointdbl& p, const Tpointdbl& v) { return {p.x + v.x, p.y + v.y}; }

// The measuring read: an existing point near P replaces it (marked); false when none.
bool MeasuringRead(TcadBox& box, Tpointdbl& p) {
  // The search works on copies, so p keeps the click when nothing is found. Callers that ignore
  // the result depend on this.
  double x = p.x, y = p.y;
  if (!SenTanZaSokutei(box.Snap(), x, y, 0)) return false;
  p = {x, y};
  box.MarkHitPoint(0, x, y);
  return true;
}

// The dimension read: as the measuring read with the two guides offered as lines.
bool DimensionRead(TcadBox& box, Tpointdbl& p) {
  double x = p.x, y = p.y;
  const TpointDblDbl& a = box.Sun_sen1;
  const TpointDblDbl& b = box.Sun_sen2;
  // Both guides must be set before this read, so it belongs to the steps after the second guide.
  if (!SenTanZa_Sunpo(box.Snap(), x, y, 0, a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2)) return false;
  p = {x, y};
  box.MarkHitPoint(0, x, y);
  return true;
}

// A dimension object in the canvas's slot with the panel's values, at `scale`.
TSunpoobj& CreateDimension(TcadBox& box, double scale) {
  const RkoteiSun& s = box.SunPo;
  const TpointDblDbl& a = box.Sun_sen1;
  const TpointDblDbl& b = box.Sun_sen2;
  // The object takes the guides and the direction as they are now; later changes to Sun_sen1 or
  // Sun_sen2 have to be made before this call to count.
  return box.Sunpoview.emplace<TSunpoobj>(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, DimensionDirection(box),
                                          scale, std::span<const Rmoziretu2>(box.FMyMoziRetu()), s.Spo_SenNo,
                                          s.Spo_TenNo, s.Spo_strNo);
}

// One dimension value between two points by an object that lives only for this call.
void CommitValue(TcadBox& box, double scale, const Tpointdbl& a, const Tpointdbl& b, uint8_t group, uint8_t layer) {
  // The slot is shared with the linear dimension, so an object already there is left untouched and
  // no value is written.
  if (box.Sunpoview) return;
  // The order is fixed: Sunpouchi makes the items, CommitDimensionItems finds them through the
  // slot, and the reset frees the slot for the next value.
  CreateDimension(box, scale).Sunpouchi(a.x, a.y, b.x, b.y, LinearDimensionSettings::Of(settings()));
  CommitDimensionItems(box, group, layer);
  box.Sunpoview.reset();
}

// Draws a guide on the plain context in copy mode, after extending it across the view.
void DrawGuide(TcadBox& box, const TpointDblDbl& s, uint32_t colour, uint8_t typ) {
  WithPictureContext(box, [&](RenderContext& rc) {
    rc.dc.pen.mode = PenMode::Copy;
    SenToss2dd(rc, s.x1, s.y1, s.x2, s.y2, typ, 1, colour);
  });
}

QString Prompt(const char* text, const QString& legend) { return QString::fromUtf8(text) + "    " + legend; }

// ---- dtsunposen ---------------------------------------------------------------------------------

void SunposenDown(TcadBox& box, TShiftState shift, double X, double Y) {
  // Each step either takes the press and returns, leaving its points for SunposenUp, or breaks out
  // to the end, where the button is cleared.
  if (box.FButonType != dtsunposen || !MapButton(box, shift, ButtonMap::C)) return;
  const Tpointdbl o = OffsetVector(box);
  const double A = DimensionDirection(box);
  const _M_button b = box.S_button;
  Tpointdbl p{X, Y};
  switch (box.FB_Switch) {
    case _off:
      if (b == SL) {
        box.SwitchCommand(dtSunpochiHen);
        box.Dstart = {X, Y};
        // Tells ValueEditReset to come back to the linear dimension after the edit.
        box.Ataini_iko = true;
        box.FB_Switch = _off;
        box.S_button = SL;  // the edit's release picks the text at Dstart
        return;
      }
      if (b != L && b != R && b != SR) break;
      // The button of the first point is remembered, because it later chooses between Su_kankaku1
      // (left) and Su_kankaku for the spacing of the second guide.
      box.Hiki_LRHan = b == L;
      // The result is ignored on purpose of the step: with no point nearby the click itself
      // becomes the start.
      MeasuringRead(box, p);
      box.Dstart = Plus(p, o);
      if (b == L) box.Dold = p;
      return;
    case on1:
      if (b == L) {
        // A left click places the second guide exactly where it falls, with no point read.
        box.Dold = Plus(p, o);
        box.SunP2 = {box.Dold.x, box.Dold.y};
        box.Sun_sen2 = DimensionGuideLine(box, box.SunP2.x, box.SunP2.y, A);
        return;
      }
      if (b != R && b != SR) break;
      if (MeasuringRead(box, p)) {
        box.Dold = Plus(p, o);
        box.SunP2 = {box.Dold.x, box.Dold.y};
        box.Sun_sen2 = DimensionGuideLine(box, box.SunP2.x, box.SunP2.y, A);
        // With SR the guide is moved off the point just read by the panel's spacing, towards the
        // side that the direction from SunP1 to SunP2 gives.
        if (b == SR) box.Sun_sen2 = OffsetDimensionGuide(box, box.Sun_sen2, true, box.SunP2.x, box.SunP2.y, box.SunP1.x, box.SunP1.y);
        return;
      }
      // Nothing was read, so the guide can come from the first one at a fixed spacing. With a
      // spacing of 0 it would lie on the first guide, so the press is dropped.
      if ((box.Hiki_LRHan ? box.SunPo.Su_kankaku1 : box.SunPo.Su_kankaku) == 0) break;
      box.SunP2 = {p.x + o.x, p.y + o.y};
      // The click decides the side: the copy of the first guide that lies nearer to it is kept.
      box.Sun_sen2 = OffsetDimensionGuide(box, box.Sun_sen1, false, box.SunP2.x, box.SunP2.y, box.SunP1.x, box.SunP1.y);
      return;
    case on2:
    case on3:
      // Measured points must be hits; a free click is refused here, unlike in the first two steps.
      if ((b != L && b != R) || !DimensionRead(box, p)) break;
      if (b == L) box.Dstart = Plus(p, o);
      box.Dold = Plus(p, o);
      return;
    default: break;
  }
  // A press the step does not take, or a read that found nothing: its release does nothing.
  box.S_button = none;
}

void SunposenMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtsunposen) return;
  if (GestureVoidsPress(box, shift, X, Y)) return;
  switch (box.FB_Switch) {
    case _off: box.Msg(Prompt("寸法線開始点指示", ClickLegendShort())); break;
    case on1: box.Msg(Prompt("寸法線終了点指示", ClickLegendShort())); break;
    case on2:
    case on3: box.Msg(QStringLiteral("寸法点指示    [2点目以降-＞左クリック（個別）：右クリック（連続）]")); break;
    default: break;
  }
}

// Carries out what the press prepared. The steps run _off (first guide), on1 (second guide and
// dimension object), then on2 and on3 for the measured points until the command is cancelled.
void SunposenUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtsunposen || box.S_button == none) return;
  switch (box.FB_Switch) {
    case _off:
      // The first guide runs through Dstart, which a press or a handed-back point gave.
      box.SunP1 = {box.Dstart.x, box.Dstart.y};
      box.Sun_sen1 = DimensionGuideLine(box, box.SunP1.x, box.SunP1.y, DimensionDirection(box));
      box.FB_Switch = on1;
      DrawGuide(box, box.Sun_sen1, kFirstGuideColour, kFirstGuideType);
      break;
    case on1:
      DrawGuide(box, box.Sun_sen2, kDimensionLineColour, kDimensionLineType);
      // An object still in the slot is kept, so it goes on with the guides it was made with.
      if (!box.Sunpoview) CreateDimension(box, WriteScale(box));
      box.FB_Switch = on2;
      break;
    case on2:
    case on3: {
      TSunpoobj* d = Dimension(box);
      if (!d) break;
      // A left click in on2 starts afresh with cls and waits in on3 for its partner; all other
      // clicks measure to the point with sunKeisan and return to on2. Clicking left, left, right,
      // right calls cls once and then sunKeisan three times, the right clicks continuing the
      // chain.
      if (box.FB_Switch == on2 && box.S_button == L) {
        d->cls(box.Dold.x, box.Dold.y, LinearDimensionSettings::Of(settings()));
        CommitDimensionItems(box, 0, 0);
        box.FB_Switch = on3;
      } else {
        d->sunKeisan(box.Dold.x, box.Dold.y, LinearDimensionSettings::Of(settings()));
        CommitDimensionItems(box, 0, 0);
        box.FB_Switch = on2;
      }
      break;
    }
    default: break;
  }
}

// A point made by a point-construction tool: the first point, or a measured point of the button
// recorded last, taken by the release as a clicked one would be.
void SunposenGiven(TcadBox& box, Sbuttontype, const GivenPoint& g) {
  // SunposenUp ignores a release without a button, so a missing one is replaced by R.
  if (box.S_button == none) box.S_button = R;
  if (box.FB_Switch == _off) {
    box.Dstart = g.point;
  } else {
    box.Dold = g.point;
    box.FB_Switch = on2;
  }
  // The release is called directly, without the press, so the given point gets neither a new point
  // search nor the offset.
  SunposenUp(box, 0, g.point.x, g.point.y);
}

// ---- dtSunpochi ---------------------------------------------------------------------------------

void SunpochiDown(TcadBox& box, TShiftState shift, double X, double Y) {
  // Two ways lead to a value: a left click in the first step measures the line under it, while a
  // right click reads a start point and the next click, with either button, reads the end.
  if (box.FButonType != dtSunpochi || !MapButton(box, shift, ButtonMap::A)) return;
  Tpointdbl p{X, Y};
  if (box.FB_Switch == _off && box.S_button == L) {
    box.Dstart = p;
  } else if (box.FB_Switch == _off && box.S_button == R) {
    if (MeasuringRead(box, p)) box.Dstart = p;
    else box.S_button = none;
  } else if (box.FB_Switch == on1) {
    if (MeasuringRead(box, p)) box.Dold = p;
    else box.S_button = none;
  }
}

void SunpochiMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtSunpochi) return;
  if (GestureVoidsPress(box, shift, X, Y)) return;
  const QString legend = QStringLiteral("[左クリック：右クリック（点読取り）]");
  if (box.FB_Switch == _off) box.Msg(Prompt("始点指示", legend));
  else if (box.FB_Switch == on1) box.Msg(Prompt("終点指示", legend));
}

void SunpochiUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtSunpochi || box.S_button == none) return;
  Tdrawinp& store = box.MyDraw1();
  if (box.FB_Switch == _off && box.S_button == L) {
    // The line is looked up at the release, from the bare click that the press left in Dstart.
    const int32_t i = box.PickLineOnlyAt(box.Dstart.x, box.Dstart.y);
    if (i < 0 || static_cast<size_t>(i) >= store.Fdata.size()) return;
    const Rdata& d = store.Fdata[static_cast<size_t>(i)];
    // The ends are copied, because the commit adds to the element list that d refers into.
    Tpointdbl a{d.x1, d.y1}, b{d.x2, d.y2};
    // The value runs from the end nearer to the click. For a line from (0,0) to (10,0) clicked at
    // (8,0) the distances are 8 and 2, so the ends are swapped and it runs from (10,0) to (0,0).
    if (PointDistance(a.x, a.y, box.Dstart.x, box.Dstart.y) > PointDistance(b.x, b.y, box.Dstart.x, box.Dstart.y))
      std::swap(a, b);
    // Group and layer are passed as 0 because the commit uses them for the value edit alone; here
    // the text goes to the writing group and layer.
    CommitValue(box, WriteScale(box), a, b, 0, 0);
    box.S_button = none;
  } else if (box.FB_Switch == _off) {
    box.FB_Switch = on1;
  } else if (box.FB_Switch == on1) {
    CommitValue(box, WriteScale(box), box.Dstart, box.Dold, 0, 0);
    // Back to the first step, so values can be placed one after another.
    box.FB_Switch = _off;
    box.S_button = none;
  }
}

// ---- dtSunpochiHen ------------------------------------------------------------------------------

void ValueEditDown(TcadBox& box, TShiftState shift, double X, double Y) {
  // Three steps: the text to replace, then either a line or a start point, then the end point. The
  // button kept in S_button tells ValueEditUp which way was chosen.
  if (box.FButonType != dtSunpochiHen || !MapButton(box, shift, ButtonMap::C)) return;
  const _M_button b = box.S_button;
  Tpointdbl p{X, Y};
  switch (box.FB_Switch) {
    case _off:
      if (b == CR) break;
      box.Dstart = p;
      return;
    case on1:
      // These buttons pick a line, so the click is stored without a point search.
      if (b == L || b == SL || b == CL) {
        box.Dstart = p;
        return;
      }
      if (b != R && b != SR) break;
      // A right press that reads nothing picks the line at the click, turned round.
      if (!MeasuringRead(box, p)) box.S_button = CL;
      box.Dstart = p;
      return;
    case on2:
      // The end point must be read from an existing point; otherwise the press is dropped and the
      // step stays.
      if ((b != L && b != R && b != SL && b != SR) || !MeasuringRead(box, p)) break;
      box.Dold = p;
      return;
    default: break;
  }
  box.S_button = none;
}

void ValueEditMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtSunpochiHen) return;
  if (GestureVoidsPress(box, shift, X, Y)) return;
  switch (box.FB_Switch) {
    case _off: box.Msg(QStringLiteral("変更寸法値(文字)指示　[左ｸﾘｯｸ：右ｸﾘｯｸ]")); break;
    case on1:
      box.Msg(QStringLiteral("左ｸﾘｯｸ:寸法変更線指示　右ｸﾘｯｸ:寸法変更線開始点指示   [右ｸﾘｯｸ(点読取り)]"));
      break;
    case on2: box.Msg(QStringLiteral("寸法変更線終了点指示    [左ｸﾘｯｸ:右ｸﾘｯｸ(点読取り)]")); break;
    default: break;
  }
}

// Back to the first step; to the linear dimension when the edit was entered from there.
void ValueEditReset(TcadBox& box) {
  box.FB_Switch = _off;
  box.S_button = none;
  // With -1 no element is marked for replacement, so a later release can't act on the old pick.
  box.DelMoziNo = -1;
  if (box.Ataini_iko) {
    box.SwitchCommand(dtsunposen, Keep::Everything);
    // Cleared once used, so an edit started on its own afterwards stays in the value edit.
    box.Ataini_iko = false;
  }
}

// Replaces the picked value text by the value between F and S, in one undo step with the
// deletion. Nothing changes in the drawing when the element at DelMoziNo is no longer the picked
// text (an undo between the picks can move the element list).
void ReplaceValue(TcadBox& box, const Tpointdbl& F, const Tpointdbl& S) {
  Tdrawinp& store = box.MyDraw1();
  // Copied before anything changes, since the reset and the commit below work on the same canvas
  // state.
  const Rdata picked = box.InFlightRecord<PickedValueText>().text;
  const int32_t i = box.DelMoziNo;
  if (i < 0 || static_cast<size_t>(i) >= store.Fdata.size() || !SameText(store.Fdata[static_cast<size_t>(i)], picked)) {
    ValueEditReset(box);
    return;
  }
  // Cleared before the copy and the deletion, so that neither carries the selection flag.
  store.Fdata[static_cast<size_t>(i)].flg = 0;
  // A copy is needed: the element is gone after data_del, while its box, group and layer are still
  // used below.
  const Rdata old = store.Fdata[static_cast<size_t>(i)];
  // The style number is checked before it indexes the table; an unknown style gives a height of 0.
  // A takasa of 30 gives 3.
  const double h = old.no < kTextStyles ? box.FMyMoziRetu()[old.no].takasa * 0.1 : 0.0;
  // The step is opened here because CommitDimensionItems doesn't open one for the value edit.
  // Opening another there would part the deletion from the new text on undo.
  store.Dcls();
  store.data_del(i);
  box.RebuildDisplaySet();
  // The area of the old text is invalidated from the copied box, so its picture disappears with
  // it.
  MoziRegionInvalidate(box, old.y_t, old.mx1, old.my1, old.mx2, old.my2, h);
  // The new value is measured at the scale of the old text's group, which can differ from the
  // writing group.
  const double scale = old.glp < kGroups ? box.FGrupe_Scale()[old.glp] : WriteScale(box);
  // A scale of practically zero is replaced by the writing scale. The old group and layer are
  // handed on so that the new text takes the place of the old one there.
  CommitValue(box, std::fabs(scale) <= 1e-7 ? WriteScale(box) : scale, F, S, old.glp, old.lay);
  // Comes after the commit, because the reset may switch to dtsunposen and the commit treats the
  // value edit differently by looking at FButonType.
  ValueEditReset(box);
}

void ValueEditUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtSunpochiHen || box.S_button == none) return;
  Tdrawinp& store = box.MyDraw1();
  const _M_button b = box.S_button;
  switch (box.FB_Switch) {
    case _off:
      // The index in DelMoziNo is checked against the list before the element is copied; without a
      // text the step stays at _off.
      if (Mozi_yomu(box, box.Dstart.x, box.Dstart.y, box.SunPo.MoziRetu, false) && box.DelMoziNo >= 0 &&
          static_cast<size_t>(box.DelMoziNo) < store.Fdata.size()) {
        // This copy is what ReplaceValue later compares with the element at DelMoziNo.
        box.InFlightRecord<PickedValueText>().text = store.Fdata[static_cast<size_t>(box.DelMoziNo)];
        box.FB_Switch = on1;
      }
      break;
    case on1:
      // The press has already read the start point into Dstart, so the step just moves on to the
      // end point.
      if (b == R || b == SR) {
        box.FB_Switch = on2;
      } else if (box.DelMoziNo >= 0) {
        const int32_t j = box.PickLineOnlyAt(box.Dstart.x, box.Dstart.y);
        // No line under the click: the picked text is kept and the user can click again.
        if (j < 0 || static_cast<size_t>(j) >= store.Fdata.size()) break;
        const Rdata& line = store.Fdata[static_cast<size_t>(j)];
        // The ends are copied, because ReplaceValue deletes from the list that line refers into.
        Tpointdbl a{line.x1, line.y1}, e{line.x2, line.y2};
        double aL = DirectionOf(a.x, a.y, e.x, e.y);
        // Turning the compared direction reverses the outcome of the test below. For a line at 180
        // and a text at 0, a left click finds a difference of 180 and swaps the ends; with CL the
        // direction becomes 0 and the ends stay, so the value lies the other way round.
        if (b == CL) aL = WrapOnce(aL + 180);
        const Rdata& t = box.InFlightRecord<PickedValueText>().text;
        const double aT = DirectionOf(t.mx1, t.my1, t.mx2, t.my2);
        // The plain difference: 359 and 1 differ by 358.
        if (std::fabs(aL - aT) > 10) std::swap(a, e);
        ReplaceValue(box, a, e);
      }
      break;
    // The two points are used in the order they were read, with no comparison to the old text's
    // direction.
    case on2: ReplaceValue(box, box.Dstart, box.Dold); break;
    default: break;
  }
}

}  // namespace

// The sum of both panel angles, brought back by one turn if needed: 300 and 90 give 30.
double DimensionDirection(const TcadBox& box) { return WrapOnce(box.SunPo.H_kakudo + box.SunPo.Zikukaku); }

TpointDblDbl DimensionGuideLine(const TcadBox& box, double x, double y, double angle) {
  // Exact axis directions run from edge to edge of the view, without the rounding that sine and
  // cosine would bring in.
  if (angle == 0 || angle == 180) return {box.left_x, y, box.Right_x, y};
  if (angle == 90 || angle == 270) return {x, box.left_y, x, box.Right_y};
  // Other guides start at the point and are as long as its distance from the left edge. They
  // needn't cross the view, since drawing extends them.
  double d = std::fabs(box.left_x - x);
  // A point on the left edge would give a guide without direction.
  if (d == 0) d = std::fabs(box.Right_x - box.left_x);
  // An angle a hair away from a full turn is drawn exactly horizontal.
  if (std::fabs(NormalizeAngle(angle)) <= 1e-6) return {x, y, x + d, y};
  // With the left edge at 0, a point at x = 10 and an angle of 45, d is 10 and the guide ends
  // about 7.07 further in x and in y.
  return {x, y, x + d * std::cos(angle * kDegToRad), y + d * std::sin(angle * kDegToRad)};
}

// Builds both parallels of G at the spacing and returns the one nearer to (px, py). Because both
// sides are tried, the sign of the spacing counts only when the distances are equal.
TpointDblDbl OffsetDimensionGuide(const TcadBox& box, const TpointDblDbl& G, bool byDirection, double px, double py,
                                  double fx, double fy) {
  const RkoteiSun& p = box.SunPo;
  double s;
  if (byDirection) {
    const double a = DirectionOf(fx, fy, px, py);
    // The sign settles the case where G runs through (px, py) and both parallels are equally far.
    // With a spacing of 5, a guide towards +y and the point to the right of (fx, fy), the
    // direction is 0, s is -5 and the first candidate lies 5 to the left, back towards (fx, fy).
    s = (a >= 45 && a < 225) ? p.Su_kankaku : -p.Su_kankaku;
  } else {
    s = box.Hiki_LRHan ? p.Su_kankaku1 : p.Su_kankaku;
  }
  const double dx = G.x2 - G.x1, dy = G.y2 - G.y1;
  // A guide without length has no normal, and the division by L below would fail; it is returned
  // unmoved.
  if (std::fabs(dx) < 1e-4 && std::fabs(dy) < 1e-4) return G;
  const double L = std::sqrt(dx * dx + dy * dy);
  // The normal of G, scaled to length s. For a guide along +x and s = 5 it is (0, -5), so S1 lies
  // 5 below G and S2 5 above.
  const double nx = s * dy / L, ny = -s * dx / L;
  const TpointDblDbl S1{G.x1 + nx, G.y1 + ny, G.x2 + nx, G.y2 + ny};
  const TpointDblDbl S2{G.x1 - nx, G.y1 - ny, G.x2 - nx, G.y2 - ny};
  // Distance from (px, py) to the endless line through the candidate, so the length of the guide
  // plays no part.
  const auto distance = [&](const TpointDblDbl& c) {
    double fx2, fy2;
    if (std::fabs(c.x1 - c.x2) <= 1e-16) {
      fx2 = c.x1, fy2 = py;
    } else if (std::fabs(c.y1 - c.y2) <= 1e-16) {
      fx2 = px, fy2 = c.y1;
    } else {
      const double ux = c.x2 - c.x1, uy = c.y2 - c.y1;
      // The position of the perpendicular's foot as a fraction of the candidate: 0 is its first
      // end, 1 its second, and values beyond lie on the extension.
      const double t = ((px - c.x1) * ux + (py - c.y1) * uy) / (ux * ux + uy * uy);
      fx2 = c.x1 + t * ux, fy2 = c.y1 + t * uy;
    }
    return PointDistance(px, py, fx2, fy2);
  };
  // For the guide above at y = 0 and a point at y = 8 the distances are 13 to S1 and 3 to S2, so
  // S2 is taken. Equal distances keep S1.
  return distance(S2) < distance(S1) ? S2 : S1;
}

// Turns the items of the current dimension object into elements, paints them and reports the
// texts. The caller must have run the object's calculation first and keep it in the slot until
// this returns.
void CommitDimensionItems(TcadBox& box, uint8_t group, uint8_t layer) {
  const Sbuttontype state = box.FButonType;
  if (state != dtsunposen && state != dtSunpochi && state != dtSunpochiHen) return;
  const TSunpoobj* d = Dimension(box);
  // Without an object, or while ikaime() holds, there is nothing to store yet.
  if (!d || d->ikaime()) return;
  const std::vector<RSundata>& items = d->FZaSun();
  // A linear dimension with three items or fewer is not committed, and no undo step is opened for
  // it.
  if (state == dtsunposen && items.size() <= 3) return;
  Tdrawinp& store = box.MyDraw1();
  const bool edit = state == dtSunpochiHen;
  const bool damy = box.SunPo.damy;
  // The value edit has opened its step before deleting the old text, so a second one is not
  // started here.
  if (!edit) store.Dcls();
  const bool storeFigures = !damy;
  // With damy set, the linear dimension stores nothing at all, while the two value commands still
  // store their text. Painting goes on in both cases.
  const bool storeTexts = state != dtsunposen || !damy;
  const uint8_t textStyle = box.SunPo.Spo_strNo;
  std::vector<QString> shown;
  // Walks backwards from the newest item to the last group marker, so earlier groups of the same
  // object aren't stored twice. With group, line, text, group, line, text, the last text and line
  // are taken and the second marker ends the loop.
  for (size_t k = items.size(); k-- > 0;) {
    const RSundata& it = items[k];
    if (it.typ == kSunGroup) break;
    Rdata e;
    e.col = it.col;
    e.glp = box.FWriteGrupe_No();
    e.lay = box.FWriteReiya_No();
    if (it.typ == kSunLine) {
      // Placeholders and barbs without length count for the commit but are no lines.
      if (it.x1 == it.x2 && it.y1 == it.y2) continue;
      e.ztyp = DrSen;
      e.typ = 1;
      e.x1 = it.x1, e.y1 = it.y1, e.x2 = it.x2, e.y2 = it.y2;
      if (storeFigures) store.data_add(e);
      // Painted whether or not it was stored, so a dimension that isn't kept is still seen.
      ElementPainter(box).Own(e);
    } else if (it.typ == kSunPoint) {
      e.ztyp = DrTen;
      e.typ = 1;
      e.tx1 = it.x1, e.ty1 = it.y1;
      if (storeFigures) store.data_add(e);
      ElementPainter(box).Own(e);
    } else if (it.typ == kSunText) {
      e.ztyp = DrMozi;
      e.typ = 0;
      e.mx1 = it.x1, e.my1 = it.y1, e.mx2 = it.x2, e.my2 = it.y2;
      e.kakudo = it.kaku;
      e.no = textStyle;
      e.y_t = 0;
      // A replaced value stays in the group and layer of the text it replaces; other texts keep
      // the writing group and layer set above.
      if (edit) e.glp = group, e.lay = layer;
      // The size before the call shows afterwards whether a record was really added.
      const size_t before = store.Fdata.size();
      if (storeTexts) MoziAddRecord(box, e, it.str, false, store);
      if (store.Fdata.size() > before) {
        // The stored record is painted and not e, so the picture matches what the drawing holds.
        ElementPainter(box).Own(store.Fdata.back());
      } else {
        const uint8_t current = box.drawSettings.FMozi_No;
        // FreeText paints with the current text style, so the dimension's style is set for the
        // call and the user's choice put back after it.
        box.drawSettings.FMozi_No = textStyle;
        ElementPainter(box).FreeText(e, it.str);
        box.drawSettings.FMozi_No = current;
      }
      shown.push_back(it.str);
    }
  }
  // The dimension is drawn: the marks of the points read for it go with it.
  ClearHitMarks(box);
  for (const QString& s : shown) box.ShowCanvasMessage(QStringLiteral(" %1").arg(s), false);
}

void RedrawSunposenPreview(TcadBox& box) {
  // Before on1 there is no guide to restore, so the redraw belongs to the steps on1 to on3.
  if (box.FButonType != dtsunposen || box.FB_Switch < on1 || box.FB_Switch > on3) return;
  const auto redraw = [&box](TpointDblDbl& s, uint32_t colour, uint8_t typ) {
    if (AllZero(s)) return;
    double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    // A guide that doesn't cross the view is skipped and keeps its stored ends.
    if (!ExtendAcrossView(WorldBox{box.left_x, box.left_y, box.Right_x, box.Right_y}, x1, y1, x2, y2)) return;
    // The extended ends are stored back into the canvas, so later reads and redraws use a guide
    // that spans the present view.
    s = {x1, y1, x2, y2};
    WithPictureContext(box, [&](RenderContext& rc) {
      rc.d2d = false;
      rc.dc.pen = GdiPen{PenStyle::Solid, PenMode::Copy, 1, colour};
      DrawDashedLine(rc, rc.X(x1), rc.Y(y1), rc.X(x2), rc.Y(y2), typ);
    });
  };
  redraw(box.Sun_sen1, kFirstGuideColour, kFirstGuideType);
  // The second guide may already hold a value from a press in on1, but it counts as set once its
  // release has moved the step to on2.
  if (box.FB_Switch >= on2) redraw(box.Sun_sen2, kDimensionLineColour, kDimensionLineType);
}

void dtsunposen_Esc(TcadBox& box) {
  if (box.FButonType != dtsunposen || AllZero(box.Sun_sen1)) return;
  // Step and guides are noted before they are cleared, because the repaint below still needs to
  // know which lines were on the screen.
  const bool second = box.FB_Switch == on2 || box.FB_Switch == on3;
  const bool first = second || box.FB_Switch == on1;
  const TpointDblDbl a = box.Sun_sen1, b = box.Sun_sen2;
  // Zeroed before the areas are invalidated, so RedrawSunposenPreview doesn't draw the guides
  // again.
  box.Sun_sen1 = box.Sun_sen2 = TpointDblDbl{};
  // SunposenUp makes a new object only when the slot is empty; one left here would measure against
  // the cancelled guides.
  box.Sunpoview.reset();
  // The guides' areas are drawn again from the drawing, so that nothing under them is lost.
  const auto repaint = [&box](const TpointDblDbl& s) {
    double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    ExtendAcrossView(WorldBox{box.left_x, box.left_y, box.Right_x, box.Right_y}, x1, y1, x2, y2);
    // The ends may come in either order, so the rectangle is sorted before it is passed on.
    box.InvalidateWorldRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  };
  if (first) repaint(a);
  if (second) repaint(b);
}

void SunpoMoziHenko(TcadBox& box) {
  // Without a dimension in progress there is nothing to restyle; the next object takes the style
  // from the panel when it is created.
  if (TSunpoobj* d = Dimension(box)) d->MozisyuHen(box.SunPo.Spo_strNo);
}

void RegisterDimensionCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtsunposen_MouseDown", SunposenDown);
  t.RegisterMove("dtsunposen_MouseMove", SunposenMove);
  t.RegisterRelease("dtsunposen_MouseUp", SunposenUp);
  t.RegisterPress("dtSunpochi_MouseDown", SunpochiDown);
  t.RegisterMove("dtSunpochi_MouseMove", SunpochiMove);
  t.RegisterRelease("dtSunpochi_MouseUp", SunpochiUp);
  t.RegisterPress("dtSunpochiHen_MouseDown", ValueEditDown);
  t.RegisterMove("dtSunpochiHen_MouseMove", ValueEditMove);
  t.RegisterRelease("dtSunpochiHen_MouseUp", ValueEditUp);
  // Cancel, given point and redraw are bound for the linear dimension alone; the other two
  // commands register press, move and release.
  t.RegisterCancelStep("dtsunposen_Esc", dtsunposen_Esc);
  t.RegisterGivenPoint("dtsunposen", SunposenGiven);
  box.handlers().RegisterRedraw("dtsunposen", {RedrawSunposenPreview, nullptr});
  // The operation's bool argument is not used here either.
  box.handlers().RegisterOperation("SunpoMoziHenko", [](TcadBox& b, bool) { SunpoMoziHenko(b); });
}

}  // namespace kelvo
