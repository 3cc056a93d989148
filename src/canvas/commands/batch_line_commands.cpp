// The batch stretch and batch partial erase states: base picks, the fence and single marks, the
// executions through the batch calculation objects, and the cancel of the batch states.
#include "canvas/commands/batch_line_commands.h"

#include "calc_objects/batch_line_edits.h"
#include "canvas/commands/command_support.h"
#include "canvas/selection/hit_tests.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/selection_filter.h"
#include "canvas/selection/selection_paint.h"
#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "snap/element_pick.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace kelvo {
namespace {

// Runs two mouse-driven batch commands on lines, with FB_Switch as the step counter. Press
// handlers store points, move handlers show prompts and drag the fence, and release handlers pick
// and advance the step. Picking leaves its results in shared state: base indices in DelsenNo and
// DelsenNo2, range points in SunP1 and SunP2, and marks in the flg of the lines themselves. An
// execution reads these, takes the marked lines out of the store, lets a calculation object work
// out the new ones, adds them and returns to the first step.
constexpr uint32_t kFenceColour = kBatchLineFence.colour;
constexpr uint8_t kFenceType = kBatchLineFence.typ;
constexpr uint32_t kDimensionFenceColour = kBatchDimensionFence.colour;
constexpr uint8_t kDimensionFenceType = kBatchDimensionFence.typ;

// The sign is tested before the cast, since -1, the value for no pick, would otherwise turn into a
// huge unsigned index.
bool ValidIndex(const Tdrawinp& store, int32_t i) { return i >= 0 && static_cast<size_t>(i) < store.Fdata.size(); }

// With an XOR pen, drawing the same segment a second time removes it, so Dstart, Dold, colour and
// type must be unchanged between the two calls.
void DrawFence(TcadBox& box, uint32_t colour, uint8_t typ) {
  XorPen(box, colour, 1);
  DrawSegment(box, box.Dstart, box.Dold, typ);
  box.pen.mode = PenMode::Copy;
}

// Takes the fence's band off the screen when it is there.
void EraseFence(TcadBox& box, uint32_t colour = kFenceColour, uint8_t typ = kFenceType) {
  // P_Switch is true while no band is on the screen, which makes a repeated erase harmless instead
  // of drawing the band again.
  if (!box.P_Switch) DrawFence(box, colour, typ);
  box.P_Switch = true;
}

// Redraws the band to the cursor.
void TrackFence(TcadBox& box, double X, double Y, uint32_t colour = kFenceColour, uint8_t typ = kFenceType) {
  // Erasing comes before Dold changes, because the old band can only be removed by redrawing it to
  // its old end.
  EraseFence(box, colour, typ);
  box.Dold = {X, Y};
  DrawFence(box, colour, typ);
  box.P_Switch = false;
}

// Keeps the colour on the screen and flg in step. Unmarking leaves FHaniAka_Cyu alone, as other
// lines may still be marked.
void SetMark(TcadBox& box, ElementPainter& painter, Rdata& d, bool mark) {
  if (mark) {
    painter.Selected(d);
    d.flg = 1;
    box.FHaniAka_Cyu = true;
  } else {
    painter.Own(d);
    d.flg = 0;
  }
}

// The marked lines of editable layers to process, highest index first; the base lines lose their
// marks and stay out.
std::vector<int32_t> MarkedLines(TcadBox& box, std::initializer_list<int32_t> bases) {
  Tdrawinp& store = box.MyDraw1();
  store.akasen_data_syutoku2();
  std::vector<int32_t> out;
  for (auto r = store.FakasenData2.rbegin(); r != store.FakasenData2.rend(); ++r) {
    const int32_t i = r->DataBan;
    if (!ValidIndex(store, i)) continue;
    Rdata& d = store.Fdata[static_cast<size_t>(i)];
    // Marks can sit on lines of layers that are not editable, since the fence pick does not test
    // the layer itself; those lines are dropped here.
    if (LayerStateOf(store, d) != 2) continue;
    if (std::find(bases.begin(), bases.end(), i) != bases.end()) {
      d.flg = 0;
      continue;
    }
    out.push_back(i);
  }
  store.akasendata2_cls();
  return out;
}

// Takes each line off the screen and out of the store, highest index first, handing it to `add`;
// the base indices follow the last element into each freed slot. Opens the undo step.
template <typename AddLine>
void TakeLines(TcadBox& box, const std::vector<int32_t>& lines, std::vector<int32_t*> bases, AddLine add) {
  Tdrawinp& store = box.MyDraw1();
  store.Dcls();
  ElementPainter painter(box);
  for (const int32_t i : lines) {
    Rdata& d = store.Fdata[static_cast<size_t>(i)];
    // The line is handed over while d still refers to it; after data_del the slot may hold another
    // element.
    add(d);
    d.flg = 0;
    // Painted over in the background colour on both contexts, rather than XORed off the
    // highlight, so that no pixel of a crossing line is left in a mixed colour.
    painter.PaintOut(d, 1);
    const int32_t last = static_cast<int32_t>(store.Fdata.size()) - 1;
    for (int32_t* b : bases)
      if (*b == last) *b = i;
    store.data_del(i);
  }
}

// Adds and draws the result lines, last to first.
void CommitResults(TcadBox& box, const TRRLinedata& results, int32_t count) {
  Tdrawinp& store = box.MyDraw1();
  ElementPainter painter(box);
  // The results are numbered from 1, so count is the last valid index and a count of 0 adds
  // nothing.
  for (int32_t k = count; k >= 1; --k) {
    const RLinedata& r = results[static_cast<size_t>(k)];
    // Pieces shorter than the minimum length are neither stored nor drawn.
    if (PointDistance(r.x1, r.y1, r.x2, r.y2) < kMinCutPieceLength) continue;
    Rdata d;
    d.ztyp = DrSen;
    d.typ = r.typ, d.col = r.col, d.glp = r.glp, d.lay = r.lay;
    d.x1 = r.x1, d.y1 = r.y1, d.x2 = r.x2, d.y2 = r.y2;
    store.cdata_add(d);
    painter.Own(d);
  }
}

// The end of an execution: the first step again, the base highlights gone, the display set
// rebuilt.
void FinishExecution(TcadBox& box, std::initializer_list<int32_t> bases) {
  box.FB_Switch = _off;
  box.S_button = none;
  // The indices passed in must be the ones TakeLines has updated, or the highlight would be
  // cleared on a different element.
  if (box.aids.ClearSelectionHighlight)
    for (const int32_t b : bases) box.aids.ClearSelectionHighlight(box, b);
  // Resetting both to -1 makes a further execution stop at its index check until a new base is
  // picked.
  box.DelsenNo = box.DelsenNo2 = -1;
  box.RebuildDisplaySet();
}

// ---- dtiikatusin ------------------------------------------------------------------------------

void SinDown(TcadBox& box, TShiftState shift, double X, double Y) {
  MapButton(box, shift, ButtonMap::A);
  const bool button = box.S_button == L || box.S_button == R;
  switch (box.FB_Switch) {
    case _off: box.Dstart = {X, Y}; break;
    case on1:
      if (button) box.Dstart = box.Dold = {X, Y};
      break;
    case on2:
      // Dold is left alone here, so the fence ends at the last tracked move and the release can
      // still erase it.
      if (button) box.Kold = {X, Y};
      break;
    case on3:
      if (box.S_button == R) {
        box.Kold = {X, Y};
      } else if (box.S_button == L) {
        // A left press after a finished range starts another one: the step goes back to on1 with
        // the new start point, and the release of the same click moves on to on2. The base and the
        // existing marks stay.
        box.FB_Switch = on1;
        box.Dstart = box.Dold = {X, Y};
      }
      break;
    default: break;
  }
}

void SinMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    // Clearing the button makes the release handler return at once, so a press used for a gesture
    // does not also pick something.
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  switch (box.FB_Switch) {
    case _off: box.Msg(QStringLiteral("基準線、または基準円指示")); break;
    case on1: box.Msg(QStringLiteral("範囲始点指示")); break;
    case on2:
      box.Msg(QStringLiteral("範囲終点指示"));
      TrackFence(box, X, Y);
      break;
    case on3: box.Msg(QStringLiteral("右クリック（個別）")); break;
    default: break;
  }
}

void SinUp(TcadBox& box, TShiftState, double X, double Y) {
  if (box.S_button == none) return;
  switch (box.FB_Switch) {
    case _off:
      box.DelsenNo = -1;
      if (HitEntityAt(box, box.DelsenNo, true, box.Dstart.x, box.Dstart.y, 0)) box.FB_Switch = on1;
      else box.S_button = none;
      break;
    case on1:
      if (box.S_button == L) {
        box.FB_Switch = on2;
        box.Hit_Hantei2 = true;
        // No band has been drawn yet, so the first tracked move must not try to erase one.
        box.P_Switch = true;
      } else if (box.S_button == R) {
        box.FB_Switch = on3;
        // A single pick has no fence, so both range points collapse onto the pressed point.
        box.SunP1 = box.SunP2 = {box.Dold.x, box.Dold.y};
        box.Hit_Hantei2 = false;
        if (PickLineForBatch(box, box.Dstart.x, box.Dstart.y)) box.Kold = {X, Y};
      }
      break;
    case on2: {
      const bool unmark = box.S_button == R;
      // The band goes first, while the pixels under it are unchanged; once the picked lines are
      // repainted, a second XOR would leave traces.
      EraseFence(box);
      PickLinesCrossingRange(box, unmark, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y);
      box.SunP1 = {box.Dstart.x, box.Dstart.y};
      box.SunP2 = {box.Dold.x, box.Dold.y};
      if (unmark) box.Hit_Hantei2 = true;
      box.FB_Switch = on3;
      break;
    }
    case on3:
      // Each further right click toggles one more line, while SunP1 and SunP2 keep the values from
      // the first pick or the fence.
      if (box.S_button == R && PickLineForBatch(box, box.Kold.x, box.Kold.y)) box.Kold = {X, Y};
      break;
    default: break;
  }
}

// ---- dtiikatuBubun ----------------------------------------------------------------------------

void BubunDown(TcadBox& box, TShiftState shift, double X, double Y) {
  MapButton(box, shift, ButtonMap::A);
  const bool button = box.S_button == L || box.S_button == R;
  switch (box.FB_Switch) {
    case _off:
    case on1:
    case on2:
      if (button || box.FB_Switch != on2) box.Dstart = box.Dold = {X, Y};
      break;
    case on3:
      if (button) {
        // The band drawn to the last move goes before its end is moved to the press.
        EraseFence(box);
        // The erase has set P_Switch to true, so the release finds nothing to remove although Dold
        // has moved.
        box.Dold = {X, Y};
      }
      break;
    case on4:
      if (box.S_button == R) {
        box.Kold = {X, Y};
      } else if (box.S_button == L) {
        // Returns to the range start rather than to the base picks, so both base lines are kept
        // for the next fence.
        box.FB_Switch = on2;
        box.Dstart = box.Dold = {X, Y};
      }
      break;
    default: break;
  }
}

void BubunMove(TcadBox& box, TShiftState shift, double X, double Y) {
  if (GestureRuns(box, shift, X, Y)) {
    box.S_button = none;
    return;
  }
  if (!PlainMove(shift)) return;
  switch (box.FB_Switch) {
    case _off: box.Msg(QStringLiteral("基準線1本目指示")); break;
    case on1: box.Msg(QStringLiteral("基準線2本目指示")); break;
    case on2: box.Msg(QStringLiteral("範囲始点指示")); break;
    case on3:
      box.Msg(QStringLiteral("範囲終点指示"));
      TrackFence(box, X, Y);
      break;
    case on4: box.Msg(QStringLiteral("右クリック（個別）")); break;
    default: break;
  }
}

void BubunUp(TcadBox& box, TShiftState, double X, double Y) {
  if (box.S_button == none) return;
  switch (box.FB_Switch) {
    case _off:
      // Both indices are cleared on the first pick, so a second base from an earlier attempt
      // cannot be combined with the new first one.
      box.DelsenNo = box.DelsenNo2 = -1;
      if (HitEntityAt(box, box.DelsenNo, true, box.Dstart.x, box.Dstart.y, 1)) box.FB_Switch = on1;
      break;
    case on1:
      if (HitEntityAt(box, box.DelsenNo2, true, box.Dstart.x, box.Dstart.y, 1)) box.FB_Switch = on2;
      break;
    case on2:
      if (box.S_button == L) {
        box.FB_Switch = on3;
        box.Hit_Hantei2 = true;
        box.P_Switch = true;
      } else if (box.S_button == R) {
        box.FB_Switch = on4;
        box.SunP1 = box.SunP2 = {box.Dold.x, box.Dold.y};
        box.Hit_Hantei2 = false;
        if (PickLineForBatch(box, box.Dstart.x, box.Dstart.y)) box.Kold = {X, Y};
      }
      break;
    case on3: {
      const bool unmark = box.S_button == R;
      EraseFence(box);
      PickLinesCrossingRange(box, unmark, box.Dstart.x, box.Dstart.y, box.Dold.x, box.Dold.y);
      // A fence that removes marks leaves both range points at its end, whereas a marking fence
      // keeps its two ends.
      if (unmark) {
        box.SunP1 = box.SunP2 = {box.Dold.x, box.Dold.y};
        box.Hit_Hantei2 = true;
      } else {
        box.SunP1 = {box.Dstart.x, box.Dstart.y};
        box.SunP2 = {box.Dold.x, box.Dold.y};
      }
      box.FB_Switch = on4;
      break;
    }
    case on4:
      if (box.S_button == R) {
        // Here the range points follow every right click, even when no line is found there, so the
        // last click decides the range given to the calculation.
        box.SunP1 = box.SunP2 = {box.Kold.x, box.Kold.y};
        PickLineForBatch(box, box.Kold.x, box.Kold.y);
      }
      break;
    default: break;
  }
}

// The cancel of the batch states 91 to 94: the band off the screen, every mark removed.
void BatchEsc(TcadBox& box) {
  const Sbuttontype s = box.FButonType;
  if (s < dtiikatusin || s > dtiikatusunpo) return;
  // The band is visible at a different step in each command, because picking two bases puts the
  // fence one step later than picking one.
  const bool bandShown = (s == dtiikatusin && box.FB_Switch == on2) || (s == dtiikatuBubun && box.FB_Switch == on3) ||
                         ((s == dtiikatufugo || s == dtiikatusunpo) && box.FB_Switch == on1);
  if (bandShown) {
    // The erase must use the colour and type the band was drawn with, or the XOR would not cancel
    // out.
    if (s == dtiikatusunpo) EraseFence(box, kDimensionFenceColour, kDimensionFenceType);
    else EraseFence(box);
  }
  ALLCancel(box);
  box.FHaniAka_Cyu = false;
}

}  // namespace

void EraseBatchFence(TcadBox& box, const BatchFence& fence) { EraseFence(box, fence.colour, fence.typ); }

void TrackBatchFence(TcadBox& box, double X, double Y, const BatchFence& fence) {
  TrackFence(box, X, Y, fence.colour, fence.typ);
}

// Collects the lines on editable layers near the point from the display list, lets the hit object
// choose one of them and toggles its mark, so a second pick on the same line unmarks it. Returns
// false when nothing was hit.
bool PickLineForBatch(TcadBox& box, double X, double Y) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return false;
  const double a = PickAperture(box);
  THitSen hit(X, Y, a);
  for (const Rsakuga& r : store.FSakugaData) {
    if (!ValidIndex(store, r.DataBan)) continue;
    const Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
    if (d.ztyp != DrSen || LayerStateOf(store, d) != 2) continue;
    if (LineNearPoint(d, X, Y, a)) hit.Add(d, r.DataBan);
  }
  hit.Senkeisancalc();
  if (!hit.FHitaru || !ValidIndex(store, hit.FHitpointKeka)) return false;
  Rdata& d = store.Fdata[static_cast<size_t>(hit.FHitpointKeka)];
  box.pen.mode = PenMode::Copy;
  ElementPainter painter(box);
  SetMark(box, painter, d, d.flg != 1);
  return true;
}

void PickLinesCrossingRange(TcadBox& box, bool Unmark, double X1, double Y1, double X2, double Y2) {
  Tdrawinp& store = box.MyDraw1();
  if (store.Fdata.empty()) return;
  store.sen_atari_hanikei(X1, Y1, X2, Y2);
  box.pen.mode = PenMode::Copy;
  {
    ElementPainter painter(box);
    for (const Rsakuga& r : store.FakasenData2) {
      if (!ValidIndex(store, r.DataBan)) continue;
      Rdata& d = store.Fdata[static_cast<size_t>(r.DataBan)];
      // The colour and type filter applies to the fence only; a single pick can mark a line that
      // the filter would exclude.
      if (!PassesSelectFilter(box.SunPo, d.col, d.typ)) continue;
      box.FHaniAka_Cyu = true;
      SetMark(box, painter, d, !Unmark);
    }
  }
  store.akasendata2_cls();
}

void iikatusinexe(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (box.FButonType != dtiikatusin) return;
  // The base must still be the line or curve that was picked: an index gone stale does nothing.
  if (!ValidIndex(store, box.DelsenNo)) return;
  // Copied by value, because the store is rearranged while the marked lines are taken out.
  const Rdata base = store.Fdata[static_cast<size_t>(box.DelsenNo)];
  if (base.ztyp != DrSen && base.ztyp != Dren) return;
  int32_t baseIndex = box.DelsenNo;
  Tcommand_a engine(base, box.SunP1.x, box.SunP1.y, box.SunP2.x, box.SunP2.y);
  const std::vector<int32_t> lines = MarkedLines(box, {baseIndex});
  // With nothing marked the store is untouched and no undo step is opened, but the command still
  // returns to its first step.
  if (!lines.empty()) {
    TakeLines(box, lines, {&baseIndex},
              [&](const Rdata& d) { engine.Add(d.typ, d.col, d.glp, d.lay, d.x1, d.y1, d.x2, d.y2); });
    engine.keisan();
    CommitResults(box, engine.FSinsikuatoLine, engine.Fichi);
  }
  FinishExecution(box, {baseIndex});
}

void iikatuBubunexe(TcadBox& box) {
  Tdrawinp& store = box.MyDraw1();
  if (box.FButonType != dtiikatuBubun) return;
  if (!ValidIndex(store, box.DelsenNo) || !ValidIndex(store, box.DelsenNo2)) return;
  const Rdata b1 = store.Fdata[static_cast<size_t>(box.DelsenNo)];
  const Rdata b2 = store.Fdata[static_cast<size_t>(box.DelsenNo2)];
  if (b1.ztyp != DrSen || b2.ztyp != DrSen) return;
  // Local copies that TakeLines corrects as elements change slots; the members themselves are
  // reset at the end.
  int32_t first = box.DelsenNo, second = box.DelsenNo2;
  Tcommand_b engine(b1.x1, b1.y1, b1.x2, b1.y2, b2.x1, b2.y1, b2.x2, b2.y2, box.SunP1.x, box.SunP1.y, box.SunP2.x,
                    box.SunP2.y);
  const std::vector<int32_t> lines = MarkedLines(box, {first, second});
  if (!lines.empty()) {
    TakeLines(box, lines, {&first, &second},
              [&](const Rdata& d) { engine.Add(d.typ, d.col, d.glp, d.lay, d.x1, d.y1, d.x2, d.y2); });
    engine.keisan();
    CommitResults(box, engine.FSinsikuatoLine, engine.Fkazu);
  }
  FinishExecution(box, {first, second});
}

namespace {

// A left drag up confirms the picked lines once the command has what it needs to run.
std::optional<bool> BatchGestureOffer(TcadBox& b, const GestureDrag& d) {
  if (!d.left || d.sector != 2) return std::nullopt;
  // Ready means that the bases are picked: from on1 with one base line or curve, from on2 with two
  // base lines. The comparison relies on the steps being declared in ascending order.
  const bool ready = d.state == dtiikatusin ? b.FB_Switch >= on1 && b.FB_Switch <= on3
                                            : b.FB_Switch >= on2 && b.FB_Switch <= on4;
  if (!ready) return std::nullopt;
  return b.OfferGesture(d.state, d.state, QStringLiteral(" 確定 "), 1);
}

}  // namespace

void RegisterBatchLineCommands(TcadBox& box) {
  HandlerTable& t = box.handlers();
  t.RegisterPress("dtiikatusin_MouseDown", SinDown);
  t.RegisterMove("dtiikatusin_MouseMove", SinMove);
  t.RegisterRelease("dtiikatusin_MouseUp", SinUp);
  t.RegisterPress("dtiikatuBubun_MouseDown", BubunDown);
  t.RegisterMove("dtiikatuBubun_MouseMove", BubunMove);
  t.RegisterRelease("dtiikatuBubun_MouseUp", BubunUp);
  // This one cancel handler tells the batch states apart by FButonType, so it has no separate
  // version for each command.
  t.RegisterCancelStep("dtiikatusin_Esc", BatchEsc);
  t.RegisterGestureOffer("dtiikatusin", BatchGestureOffer);
  t.RegisterGestureOffer("dtiikatuBubun", BatchGestureOffer);
  // The confirmation runs the command and keeps its state.
  t.RegisterGestureExecute("dtiikatusin", [](TcadBox& b, TShiftState) {
    b.RunCommandOperation("iikatusinexe");
    b.SwitchCommand(dtiikatusin, Keep::Everything);
  });
  t.RegisterGestureExecute("dtiikatuBubun", [](TcadBox& b, TShiftState) {
    b.RunCommandOperation("iikatuBubunexe");
    b.SwitchCommand(dtiikatuBubun, Keep::Everything);
  });
  // These names must match the ones passed to RunCommandOperation by the gesture handlers above.
  box.handlers().RegisterOperation("iikatusinexe", [](TcadBox& b, bool) { iikatusinexe(b); });
  box.handlers().RegisterOperation("iikatuBubunexe", [](TcadBox& b, bool) { iikatuBubunexe(b); });
}

}  // namespace kelvo
