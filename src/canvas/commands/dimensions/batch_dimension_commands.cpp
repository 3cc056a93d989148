// The dimension panel's batch operations (see the header).
#include "canvas/commands/dimensions/batch_dimension_commands.h"
#include "canvas/preview_layer.h"

#include "calc_objects/dimensions/dimension_correction.h"
#include "canvas/commands/batch_line_commands.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "render/point_marks.h"
#include "settings/program_settings.h"
#include "snap/snap.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace kelvo {

namespace {

// A group number beyond the table falls back to group 0 instead of reading past the end.
double GroupScale(TcadBox& box, uint8_t g) { return box.FGrupe_Scale()[g < kGroups ? g : 0]; }

// The corrector starts with the scale of the writing group; the operations pass each line's own
// group scale along with the line.
std::unique_ptr<TSunposyuobj> MakeCorrector(TcadBox& box) {
  return std::make_unique<TSunposyuobj>(box.FMyMoziRetu(), GroupScale(box, box.FWriteGrupe_No()), 60,
                                        box.SunPo.Spo_strNo, DimensionCorrectionSettings::Of(settings()));
}

// The undo step of a batch operation, opened at its first deletion or addition, so that an
// operation that changes nothing leaves the journal alone.
struct LazyStep {
  Tdrawinp& store;
  bool opened = false;
  void Open() {
    // Dcls runs at the first call alone, so all later deletions and additions of the operation
    // fall into the same undo step.
    if (!opened) store.Dcls();
    opened = true;
  }
};

// Hides the cross-line guide and collects the selection (by `collect`), highest index first.
template <typename Collect>
std::vector<int32_t> Begin(TcadBox& box, Collect collect) {
  Tdrawinp& store = box.MyDraw1();
  if (!box.Ring_Switch) {
    box.DrawRingCursor();
    box.Ring_Switch = true;
  }
  collect(store);
  // The indices are copied out before akasendata2_cls is called, and those outside Fdata are
  // dropped.
  std::vector<int32_t> out;
  for (auto r = store.FakasenData2.rbegin(); r != store.FakasenData2.rend(); ++r)
    if (r->DataBan >= 0 && static_cast<size_t>(r->DataBan) < store.Fdata.size()) out.push_back(r->DataBan);
  store.akasendata2_cls();
  // Descending order matters to callers that delete while they walk the list: with 3, 9 and 5
  // selected they visit 9, 5, 3, so a deletion at 9 comes after none of the lower positions and
  // can't shift them.
  std::sort(out.begin(), out.end(), std::greater<>());
  return out;
}

// Adds the texts the corrector has worked out, so it has to follow keisan or keisan2. The display
// set is rebuilt and painted even when no text was added, because the selection flags of the
// collected elements were cleared.
void Finish(TcadBox& box, const TSunposyuobj& corrector, LazyStep& step) {
  Tdrawinp& store = box.MyDraw1();
  for (const Rmoziko& m : corrector.FZaSun()) {
    // Opens the step here when nothing was deleted before; otherwise the call does nothing and the
    // texts join the step of the deletions.
    step.Open();
    ReaddTextItem(store, m);
  }
  box.RebuildDisplaySet();
  box.Paint_original(false);
  box.FHaniAka_Cyu = false;
}

// ---- dtiikatusunpo and dtiikatufugo: lines picked by a fence or one by one --------------------

const BatchFence& FenceOf(const TcadBox& box) {
  return box.FButonType == dtiikatusunpo ? kBatchDimensionFence : kBatchLineFence;
}

// Both commands share these handlers, so the guard lets two states through where other handlers
// test one.
bool LinePickState(Sbuttontype s) { return s == dtiikatusunpo || s == dtiikatufugo; }

// The right-click report of the batch dimension pick (the batch symbols leave it alone).
void SetRightReport(TcadBox& box, uint8_t value) {
  if (box.FButonType == dtiikatusunpo) box.FMhan1 = value;
}

// The press records points and chooses the step; the release does the picking. FB_Switch is _off
// before a range, on1 while its end is awaited and on2 for single picks.
void LinePickDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!LinePickState(box.FButonType)) return;
  if (!MapButton(box, shift, ButtonMap::A)) {
    // Without a button LinePickUp returns at once, so a press that isn't mapped has no effect.
    box.S_button = none;
    return;
  }
  const bool left = box.S_button == L;
  switch (box.FB_Switch) {
    case _off:
    case on2:
      if (left) {
        // All three points start at the press, so the range begins without extent. Setting _off
        // also leads a left press out of the single picks into a new range.
        box.Dstart = box.Sold = box.Dold = {X, Y};
        box.FB_Switch = _off;
        SetRightReport(box, 0);
      } else {
        box.Kold = {X, Y};
        // The report becomes 1 from the second right press on: the first one comes from _off and
        // gives 0, the next finds on2 already set. FB_Switch must therefore be read before it is
        // assigned below.
        SetRightReport(box, box.FB_Switch == on2 ? 1 : 0);
        box.FB_Switch = on2;
      }
      break;
    case on1:
      if (left) {
        // The band drawn to the last move goes before its end moves to the press.
        EraseBatchFence(box, FenceOf(box));
        // The release picks between Dstart and Dold, so the press fixes the far end of the range.
        // A right press leaves Dold alone, and its release passes the button on as a flag.
        box.Dold = {X, Y};
        SetRightReport(box, 0);
      }
      break;
    default: break;
  }
}

void LinePickMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (!LinePickState(box.FButonType)) return;
  if (GestureVoidsPress(box, shift, X, Y)) return;
  if (!PlainMove(shift)) return;
  switch (box.FB_Switch) {
    case _off: box.Msg(QStringLiteral("範囲開始点指示")); break;
    case on1:
      box.Msg(QStringLiteral("範囲終了点指示"));
      // The band is tracked with the same fence that press and release erase it with; FenceOf
      // keeps the three in agreement.
      TrackBatchFence(box, X, Y, FenceOf(box));
      break;
    case on2:
      box.Msg(box.FButonType == dtiikatusunpo ? QStringLiteral("線分右クリックで個別選択・解除")
                                              : QStringLiteral("右クリックで個別選択・解除"));
      break;
    default: break;
  }
}

void LinePickUp(TcadBox& box, TShiftState, double X, double Y) {
  if (!LinePickState(box.FButonType) || box.S_button == none) return;
  switch (box.FB_Switch) {
    // The release of the first click opens the range; the drawing isn't searched until the second
    // click.
    case _off: box.FB_Switch = on1; break;
    case on1:
      // The band comes off before the pick, while Dstart and Dold still describe it.
      EraseBatchFence(box, FenceOf(box));
      PickLinesCrossingRange(box, box.S_button == R, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y);
      // The range ends are kept in SunP1 and SunP2 before the panel is told that the range is
      // fixed.
      box.SunP1 = {box.Dstart.x, box.Dstart.y};
      box.SunP2 = {box.Dold.x, box.Dold.y};
      box.FB_Switch = _off;
      box.PostPanelMessage(panel_note::kRangeFixed);
      break;
    case on2:
      // The step stays on2, so lines can be switched one after another without a new start. Kold
      // moves to the release position when the pick succeeds.
      if (PickLineForBatch(box, box.Kold.x, box.Kold.y)) box.Kold = {X, Y};
      break;
    default: break;
  }
}

// ---- dtiikatusunpoten: dimension points switched on and off ------------------------------------

constexpr uint8_t kPointMark = 150;
// The marks are drawn in copy mode, where drawing the same colour twice takes nothing away, so
// erasing needs a value of its own.
constexpr uint8_t kPointErase = 200;

void DrawPickedPoint(TcadBox& box, double x, double y, uint8_t colour) {
  WithPictureContext(box, [&](RenderContext& rc) {
    rc.dc.pen.mode = PenMode::Copy;
    DrawPointMark(rc, x, y, colour, PointMarkForm::TendD2D);
  });
}

// Entries with del_han unset stay in the list but are passed over, both when marking and when
// erasing.
void DrawPickedPoints(TcadBox& box, uint8_t colour) {
  for (const Rarray_za2& p : box.Mytendraw.Fza)
    if (p.del_han) DrawPickedPoint(box, p.x, p.y, colour);
}

// L takes the click as it stands, R reads a point and SR asks SenTanZaSenzyo2 for one. The result
// goes to Dstart, which PointPickUp hands to the point list.
void PointPickDown(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtiikatusunpoten) return;
  if (!MapButton(box, shift, ButtonMap::D)) {
    box.S_button = none;
    return;
  }
  const Tpointdbl o = OffsetVector(box);
  double x = X, y = Y;
  Tpointdbl p{X, Y};
  if (box.S_button == R) {
    if (!ReadMarkedPoint(box, X, Y, p)) return;
    x = p.x, y = p.y;
  } else if (box.S_button == SR) {
    // Results other than 2 are refused, and clearing the button keeps the release from adding a
    // point.
    if (SenTanZaSenzyo2(box.Snap(), X, Y, x, y, X, Y, 0, true) != 2) {
      box.S_button = none;
      return;
    }
    box.MarkHitPoint(1, x, y);
  }
  // The offset is added after the read, so the hit mark sits on the point found while the stored
  // point is the shifted one.
  box.Dstart = {x + o.x, y + o.y};
}

void PointPickMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (box.FButonType != dtiikatusunpoten) return;
  if (GestureRuns(box, shift, X, Y)) {
    box.S_Switch = false;
    box.S_button = none;
    return;
  }
  box.Msg(QStringLiteral("寸法のポイント指示   左クリック（位置解除）　右クリック（点読取り）"));
  // The marks are drawn again on each move that gets this far, which brings back those painted
  // over in the meantime.
  DrawPickedPoints(box, kPointMark);
}

void PointPickUp(TcadBox& box, TShiftState, double, double) {
  if (box.FButonType != dtiikatusunpoten || box.S_button == none) return;
  // The answer of Add decides the mark: with 1 the point is painted in the erase colour, otherwise
  // in the mark colour.
  const int32_t r = box.Mytendraw.Add(box.Dstart.x, box.Dstart.y);
  DrawPickedPoint(box, box.Dstart.x, box.Dstart.y, r == 1 ? kPointErase : kPointMark);
  box.S_Switch = false;
  box.PostPanelMessage(panel_note::kRangeFixed);
}

}  // namespace

void dtiikatusunpoten_Esc(TcadBox& box) {
  // The marks go first, because their positions are known from the list that cls empties.
  DrawPickedPoints(box, kPointErase);
  box.Mytendraw.cls();
}

// The loop deletes the numeric texts and hands them with the lines to the corrector, keisan
// matches the two, and Finish adds the new texts. Matching has to wait for the end of the loop,
// since texts and lines come in mixed order.
bool sunpo_ikkatusyusei(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return false;
  const auto corrector = MakeCorrector(box);
  LazyStep step{store};
  for (const int32_t i : Begin(box, [](Tdrawinp& s) { s.akaall_data_syutoku(); })) {
    Rdata& d = store.Fdata[static_cast<size_t>(i)];
    // The element was selected when collected; the flag is cleared whether or not the operation
    // uses it.
    d.flg = 0;
    if (d.ztyp == DrMozi && d.s >= 0 && d.s < store.FStrList.size()) {
      const QString s = store.FStrList.at(d.s);
      // Texts that suchi_han refuses stay in the drawing unchanged.
      if (corrector->suchi_han(s, GroupScale(box, d.glp))) {
        // The corrector gets the text before data_del, because d refers into the element list that
        // the deletion changes. The undo step has to be open by then too.
        corrector->Madd(d, s);
        step.Open();
        store.data_del(i);
      }
    } else if (d.ztyp == DrSen) {
      // Each line at its own group's scale, not at the scale the last examined text left.
      corrector->Sadd2(d, GroupScale(box, d.glp));
    }
  }
  // The result is held back until Finish has written the texts, so the new values are stored even
  // when some text found no line.
  const bool missing = corrector->keisan();
  Finish(box, *corrector, step);
  return missing;
}

void hanisen_ikkatusunpou(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  const auto corrector = MakeCorrector(box);
  LazyStep step{store};
  // This collection takes the selected lines, so unlike the correction above there is no test of
  // the element type and nothing is deleted.
  for (const int32_t i : Begin(box, [](Tdrawinp& s) { s.akasen_data_syutoku2(); })) {
    Rdata& d = store.Fdata[static_cast<size_t>(i)];
    d.flg = 0;
    corrector->Sadd2(d, GroupScale(box, d.glp));
  }
  // keisan2 works from the lines alone; the undo step opens in Finish if it produced a text.
  corrector->keisan2();
  Finish(box, *corrector, step);
}

void RegisterBatchDimensionCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  // The batch dimension and batch symbol picks share their handlers.
  for (const char* name : {"dtiikatusunpo_MouseDown", "dtiikatufugo_MouseDown"}) t.RegisterPress(name, LinePickDown);
  for (const char* name : {"dtiikatusunpo_MouseMove", "dtiikatufugo_MouseMove"}) t.RegisterMove(name, LinePickMove);
  for (const char* name : {"dtiikatusunpo_MouseUp", "dtiikatufugo_MouseUp"}) t.RegisterRelease(name, LinePickUp);
  t.RegisterPress("dtiikatusunpoten_MouseDown", PointPickDown);
  t.RegisterMove("dtiikatusunpoten_MouseMove", PointPickMove);
  t.RegisterRelease("dtiikatusunpoten_MouseUp", PointPickUp);
  t.RegisterCancelStep("dtiikatusunpoten_Esc", dtiikatusunpoten_Esc);
  box.aids.RevalueDimensionRange = [](TcadBox& b) { return sunpo_ikkatusyusei(b); };
  // The operation's bool argument is not used.
  box.handlers().RegisterOperation("hanisen_ikkatusunpou", [](TcadBox& b, bool) { hanisen_ikkatusunpou(b); });
}

}  // namespace kelvo
