// The single highlight clear in its states, layers and kinds, the previous-range command over all
// elements, the cancel's five picks, and the stretch range selection with its flags and redraws;
// each on a display-less canvas whose contexts record their calls.
#include "canvas/selection/previous_range.h"

#include <gtest/gtest.h>

#include "canvas/selection/range_handlers.h"
#include "canvas/selection/range_parametric.h"
#include "canvas/selection/range_selection.h"
#include "selection_fixture.h"

namespace kelvo {
namespace {

using test::SelArc;
using test::SelectionFixture;
using test::SelLine;
using test::SelPoint;

// The four values differ from each other, so the pen colour of a recorded call tells which setting
// it was drawn with. The low byte is red, which makes kSelected pure red.
constexpr uint32_t kPen1 = 0x00FF00, kSelected = 0x0000FF, kVisibleOnly = 0x808080, kBack = 0x000000;

// Binds each colour a clear or a selection can draw with to one of the constants above and starts
// on the plain context; a test that wants the antialiased one switches FDi2D_han itself.
struct Recorded : SelectionFixture {
  std::vector<GdiCall> log;
  Recorded() {
    box->Pen_color()[1] = kPen1;
    box->drawSettings.FSentakucol = kSelected;
    box->drawSettings.FSentakucol3 = kVisibleOnly;
    box->drawSettings.Color = kBack;
    box->drawSettings.FDi2D_han = false;
    box->FMyMoziRetu()[1].takasa = 50;
    box->FMyMoziRetu()[1].Haba = 50;
  }
  // Empties the log before attaching it, so a test reads only the calls made after its last
  // Record(). The canvas keeps a pointer to the member, so the fixture must stay at its address
  // from here on.
  void Record() {
    log.clear();
    box->contextLog = &log;
  }
  // The pen colours of the drawing calls, in order.
  std::vector<uint32_t> LineColours() const {
    // A Polyline gives one entry however many points it has. The result is empty when nothing was
    // stroked, so callers that loop over it check that first where a stroke is required.
    std::vector<uint32_t> out;
    for (const GdiCall& c : log)
      if (c.name == "LineTo" || c.name == "Polyline") out.push_back(c.pen.color);
    return out;
  }
  // Setting the antialias mode and moving the pen leave no mark, so a log holding nothing but
  // these counts as not drawn.
  bool Drew() const {
    for (const GdiCall& c : log)
      if (c.name != "Antialias" && c.name != "MoveTo") return true;
    return false;
  }
  // Gives the argument of the first mode call. With none recorded the result is -1, which matches
  // neither 0 nor 1, so a context whose mode was never set fails the comparison too.
  double Antialias() const {
    for (const GdiCall& c : log)
      if (c.name == "Antialias") return c.args.at(0);
    return -1;
  }
};

// A clear turns flg from 1 to 10, not to 0: the 10 is the mark by which Zen_HaniGet later finds
// the element again. A refused clear must leave both flags and the canvas as they were.
TEST(ClearSelectionHighlight, StatesIndicesAndLayers) {
  struct Case {
    const char* name;
    Sbuttontype state;
    int32_t index;  // 0: the line; 2: the element count
    uint8_t layerState;
    bool cleared;
    // Compared only when the clear takes place; the refused rows carry 0 as a filler.
    uint32_t colour;
  };
  // The first four rows vary the layer under a command that does clear: state 2 redraws in the
  // line's own pen colour, 1 in the visible-only colour, 0 refuses. The rest keep the layer
  // editable and vary the command or the index; with two elements, 2 is the first index past the
  // end.
  const Case cases[] = {
      {"erase command", dtSenDel, 0, 2, true, kPen1},
      {"chamfer command", dtMentori2, 0, 2, true, kPen1},
      {"visible-only layer", dtSenDel, 0, 1, true, kVisibleOnly},
      {"hidden layer", dtSenDel, 0, 0, false, 0},
      {"idle", dtNo, 0, 2, false, 0},
      {"range state", dtHani, 0, 2, false, 0},
      {"index at the count", dtSenDel, 2, 2, false, 0},
      {"no pick", dtSenDel, -1, 2, false, 0},
  };
  for (const Case& c : cases)
    for (const bool smooth : {false, true}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(smooth);
      Recorded f;
      f.box->drawSettings.FDi2D_han = smooth;
      f.box->drawSettings.FDi2Dsai_han = smooth;
      f.Add(SelLine(10, 100, 200, 100));
      f.Add(SelPoint(50, 50));
      // Seeded with values a clear has to change, 1 to 10 and 2 to 0, so that a refusal shows as
      // both being unchanged.
      f.store().Fdata[0].flg = 1, f.store().Fdata[0].Pflg = 2;
      f.store().FRead_Check[LayerIndex(0, 0)] = c.layerState;
      f.Ready();
      f.box->SwitchCommand(c.state, Keep::Everything);
      // Set after the command switch, so the value checked below is this one whatever the switch
      // does to it.
      f.box->FHaniAka_Cyu = true;
      f.Record();
      ClearSelectionHighlight(*f.box, c.index);
      EXPECT_EQ(f.Flg(0), c.cleared ? 10 : 1);
      EXPECT_EQ(f.store().Fdata[0].Pflg, c.cleared ? 0 : 2);
      EXPECT_EQ(f.box->FHaniAka_Cyu, !c.cleared);
      if (!c.cleared) {
        EXPECT_FALSE(f.Drew());
        continue;
      }
      EXPECT_EQ(f.Antialias(), smooth ? 1 : 0);
      // Without this the colour loop would pass on an empty list.
      ASSERT_FALSE(f.LineColours().empty());
      for (uint32_t col : f.LineColours()) EXPECT_EQ(col, c.colour);
    }
}

// The counterpart of the visible-only row above: a line on a layer of state 1 is redrawn in
// kVisibleOnly, while a point or a text there must not be, though its flag changes in the same
// way.
TEST(ClearSelectionHighlight, PointsAndTextsKeepTheirOwnColoursOnVisibleOnlyLayers) {
  Recorded f;
  const int32_t point = f.Add(SelPoint(50, 50));
  const int32_t text = f.AddText(QStringLiteral("字"), 100, 100);
  for (Rdata& d : f.store().Fdata) d.flg = 1;
  f.store().FRead_Check[LayerIndex(0, 0)] = 1;
  f.Ready();
  f.box->SwitchCommand(dtMoziDel, Keep::Everything);
  f.box->Fbairitu = 2;  // points show
  for (int32_t i : {point, text}) {
    f.Record();
    ClearSelectionHighlight(*f.box, i);
    EXPECT_EQ(f.Flg(i), 10);
    ASSERT_TRUE(f.Drew());
    // A text carries its colour in the font and the other calls in the pen, so each is checked
    // where its colour is held.
    for (const GdiCall& c : f.log) {
      if (c.name == "TextOut") {
        EXPECT_NE(c.font.color, kVisibleOnly);
      } else if (c.name != "Antialias") {
        EXPECT_NE(c.pen.color, kVisibleOnly) << c.name.toStdString();
      }
    }
  }
}

// What decides is the mark 10 and an editable layer, not the view: the line at 5000 is taken as
// well. The element on the layer of state 1 keeps its 10, and the one with flag 0 stays out.
TEST(ZenHaniGet, SelectsEveryMarkedElementOfEditableLayers) {
  Recorded f;
  const int32_t inView = f.Add(SelLine(10, 100, 200, 100));
  const int32_t away = f.Add(SelLine(5000, 5000, 5100, 5000));
  const int32_t shown = f.Add(SelLine(10, 50, 200, 50, 1, 1, 0, 1));
  const int32_t shortLine = f.Add(SelLine(10, 10, 11, 10));
  const int32_t taggedShort = f.Add(SelLine(20, 10, 21, 10));
  const int32_t arc = f.Add(SelArc(100, 150, 20));
  const int32_t unmarked = f.Add(SelLine(10, 200, 200, 200));
  f.store().Fdata[static_cast<size_t>(taggedShort)].sflg2 = 64;
  f.store().FRead_Check[LayerIndex(0, 1)] = 1;
  for (Rdata& d : f.store().Fdata) d.flg = 10, d.Pflg = 2;
  f.store().Fdata[static_cast<size_t>(unmarked)].flg = 0;
  f.Ready();
  // The lines one unit long count as too short to show only at a small scale, so the stroke checks
  // below rest on this.
  ASSERT_LT(f.box->Fbairitu, 1.2);
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    // The round before left these at 1; without the mark 10 the second round would have nothing to
    // select.
    for (int32_t i : {inView, away, shortLine, taggedShort, arc}) f.store().Fdata[static_cast<size_t>(i)].flg = 10;
    f.box->drawSettings.FDi2D_han = smooth;
    f.box->drawSettings.FDi2Dsai_han = smooth;
    f.Record();
    Zen_HaniGet(*f.box);
    EXPECT_TRUE(f.box->FHaniAka_Cyu);
    EXPECT_EQ(f.Antialias(), smooth ? 1 : 0);
    for (int32_t i : {inView, away, shortLine, taggedShort, arc}) {
      EXPECT_EQ(f.Flg(i), 1) << i;
      if (f.store().Fdata[static_cast<size_t>(i)].ztyp == DrSen) {
        EXPECT_EQ(f.store().Fdata[static_cast<size_t>(i)].Pflg, 0);
      }
    }
    EXPECT_EQ(f.Flg(shown), 10);
    EXPECT_EQ(f.Flg(unmarked), 0);
    // Drawn in the selection colour: the long line, the tagged short line and the arc; the
    // untagged short line is marked without a stroke.
    for (uint32_t c : f.LineColours()) EXPECT_EQ(c, kSelected);
    // Both short lines lie at y = 10, apart from the other elements, so a stroke point on this
    // pixel row belongs to one of them and its x tells which.
    const int Y10 = f.box->WorldToPixelY(10);
    bool tagged = false, plain = false;
    for (const GdiCall& c : f.log) {
      if (c.name != "LineTo" && c.name != "Polyline") continue;
      // Arguments come as x, y pairs: k walks the y values at 1, 3, 5 and so on, and k - 1 is the
      // x that goes with each.
      for (size_t k = 1; k < c.args.size(); k += 2) {
        if (c.args[k] != Y10) continue;
        const double x = c.args[k - 1];
        tagged = tagged || (x >= f.box->WorldToPixelX(20) && x <= f.box->WorldToPixelX(21));
        plain = plain || (x >= f.box->WorldToPixelX(10) && x <= f.box->WorldToPixelX(11) + 1);
      }
    }
    EXPECT_TRUE(tagged);
    EXPECT_FALSE(plain);
  }
  // Its layer editable again, the visible-only element is taken too.
  f.store().FRead_Check[LayerIndex(0, 1)] = 2;
  Zen_HaniGet(*f.box);
  EXPECT_EQ(f.Flg(shown), 1);
}

TEST(ZenHaniGet, AfterDeselectAllSelectsTheSameAgain) {
  Recorded f;
  const int32_t a = f.Add(SelLine(10, 100, 50, 100));
  const int32_t b = f.Add(SelLine(10, 150, 50, 150));
  const int32_t c = f.Add(SelLine(150, 150, 200, 150));
  f.Ready();
  // The range (0, 90)-(60, 160) holds a and b whole; c starts at x = 150 and is never selected, so
  // it has no mark for the later command to find.
  RangeSelect(*f.box, false, 0, 90, 60, 160, 0);
  ASSERT_EQ(f.Flg(a), 1);
  ALLCancel(*f.box);
  EXPECT_EQ(f.Flg(a), 10);
  Zen_HaniGet(*f.box);
  EXPECT_EQ(f.Flg(a), 1);
  EXPECT_EQ(f.Flg(b), 1);
  EXPECT_EQ(f.Flg(c), 0);
  // An empty drawing: nothing, but the highlight flag is set.
  Recorded empty;
  empty.Ready();
  // Cleared first, so that the true checked below can only come from the command.
  empty.box->FHaniAka_Cyu = false;
  Zen_HaniGet(*empty.box);
  EXPECT_TRUE(empty.box->FHaniAka_Cyu);
}

TEST(ClearSelectionHighlight, TheCancelClearsTheFivePicks) {
  Recorded f;
  InstallSelectionAids(*f.box);
  const int32_t line = f.Add(SelLine(10, 100, 200, 100));
  const int32_t text = f.AddText(QStringLiteral("字"), 100, 150);
  const int32_t other = f.Add(SelLine(10, 50, 200, 50));
  for (Rdata& d : f.store().Fdata) d.flg = 1;
  f.Ready();
  f.box->SwitchCommand(dtSenDel, Keep::Everything);
  // One real line pick, two empty ones and an index past the three elements: the cancel has to
  // pass over -1 and 99 without harm. The second line is highlighted but named by no pick, so it
  // keeps its 1.
  f.box->DelsenNo = line, f.box->DelsenNo2 = -1, f.box->DelsenNo3 = -1, f.box->DelsenNo4 = 99;
  f.box->DelMoziNo = text;
  f.box->All_Esc(true);
  EXPECT_EQ(f.Flg(line), 10);
  EXPECT_EQ(f.Flg(text), 10);
  EXPECT_EQ(f.Flg(other), 1);
}

// Both lines end with flag 10, so the flag alone cannot tell the last range from a single pick;
// the command has to know which element was cleared as a pick.
TEST(ClearSelectionHighlight, APickLeftBehindIsNotPartOfThePreviousRange) {
  Recorded f;
  const int32_t ranged = f.Add(SelLine(10, 50, 200, 50));
  const int32_t picked = f.Add(SelLine(10, 100, 200, 100));
  f.store().Fdata[static_cast<size_t>(ranged)].flg = 10;  // the last range, un-highlighted
  f.store().Fdata[static_cast<size_t>(picked)].flg = 1;   // a line picked by the trim command
  f.Ready();
  f.box->SwitchCommand(dttreming, Keep::Everything);
  ClearSelectionHighlight(*f.box, picked);
  EXPECT_EQ(f.Flg(picked), 10);  // un-highlighted as a range element is
  Zen_HaniGet(*f.box);
  EXPECT_EQ(f.Flg(ranged), 1);
  EXPECT_EQ(f.Flg(picked), 10);
  // Another element moved into the pick's place (a deletion) is the previous range's again,
  // and so is the pick itself once a range holding it is un-highlighted.
  Recorded g;
  const int32_t a = g.Add(SelLine(10, 50, 200, 50));
  g.store().Fdata[static_cast<size_t>(a)].flg = 1;
  g.Ready();
  g.box->SwitchCommand(dttreming, Keep::Everything);
  ClearSelectionHighlight(*g.box, a);
  // Same index, different record: x2 goes from 200 to 300 as if another element had taken the
  // slot. The exclusion must therefore lapse when the contents no longer match, not hold for the
  // index alone.
  g.store().Fdata[static_cast<size_t>(a)].x2 = 300;
  Zen_HaniGet(*g.box);
  EXPECT_EQ(g.Flg(a), 1);
  g.store().Fdata[static_cast<size_t>(a)].x2 = 200;
  ClearSelectionHighlight(*g.box, a);
  g.store().Fdata[static_cast<size_t>(a)].flg = 1;
  // The single clear before this left the flag false; a highlighted range has it true, and that is
  // the state ALLCancel is to start from here.
  g.box->FHaniAka_Cyu = true;
  ALLCancel(*g.box);
  EXPECT_EQ(g.Flg(a), 10);
  Zen_HaniGet(*g.box);
  EXPECT_EQ(g.Flg(a), 1);
}

// ---- The stretch range ------------------------------------------------------------------------

TEST(RangeSelectParametric, LinesAcrossTheBoundary) {
  struct Case {
    const char* name;
    Rdata line;
    bool selected;
    // 0 when the line is wholly inside or not selected. With one end inside it is 1 if that end is
    // the nearer to the centre, else 2: for (95, 5)-(50, 105) the inside end is about 63.6 away
    // and the outer one 55, giving 2. In both cases the inside end finishes as x2, y2.
    uint8_t pflg;
    double x1, y1, x2, y2;  // afterwards
  };
  // Range (0, 0)-(100, 100) at angle 0; its centre is (50, 50).
  const Case cases[] = {
      {"inside end nearer the centre", SelLine(50, 50, 150, 50), true, 1, 150, 50, 50, 50},
      {"inside end farther", SelLine(95, 5, 50, 105), true, 2, 50, 105, 95, 5},
      {"wholly inside", SelLine(10, 10, 20, 20), true, 0, 10, 10, 20, 20},
      {"both ends outside", SelLine(-10, 50, 110, 50), false, 0, -10, 50, 110, 50},
  };
  for (const Case& c : cases)
    for (const bool smooth : {false, true}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(smooth);
      Recorded f;
      f.Add(c.line);
      f.Ready();
      f.box->drawSettings.FDi2D_han = smooth;
      f.Record();
      RangeSelectParametric(*f.box, 0, 0, 100, 100, 0);
      const Rdata& d = f.store().Fdata[0];
      EXPECT_EQ(d.flg, c.selected ? 1 : 0);
      EXPECT_EQ(d.Pflg, c.pflg);
      // Exact comparison is right here: the ends are exchanged or left alone, never recomputed.
      EXPECT_EQ(d.x1, c.x1);
      EXPECT_EQ(d.y1, c.y1);
      EXPECT_EQ(d.x2, c.x2);
      EXPECT_EQ(d.y2, c.y2);
      EXPECT_EQ(f.box->FHaniAka_Cyu, c.selected);
      if (!c.selected) continue;
      // The old stroke painted out 2 wide (3 on the antialiased context), then the selection
      // colour 1 wide.
      bool out = false, in = false;
      // Looks for each stroke anywhere in the log; the order of the two is not checked.
      for (const GdiCall& call : f.log) {
        if (call.name == "Antialias" || call.name == "MoveTo") continue;
        out = out || (call.pen.color == kBack && call.pen.width == (smooth ? 3 : 2));
        in = in || (call.pen.color == kSelected && call.pen.width == 1);
      }
      EXPECT_TRUE(out);
      EXPECT_TRUE(in);
    }
}

// The first call exchanges the ends and sets Pflg to 1. The second meets a line that is already
// selected and takes Pflg back to 0, while x1 = 150 shows that the ends are not exchanged again.
TEST(RangeSelectParametric, SecondSelectionClearsTheFlagKeepsTheSelection) {
  Recorded f;
  f.Add(SelLine(50, 50, 150, 50));
  f.Ready();
  RangeSelectParametric(*f.box, 0, 0, 100, 100, 0);
  RangeSelectParametric(*f.box, 0, 0, 100, 100, 0);
  const Rdata& d = f.store().Fdata[0];
  EXPECT_EQ(d.flg, 1);
  EXPECT_EQ(d.Pflg, 0);
  EXPECT_EQ(d.x1, 150);  // the rewritten order stays
}

// The range is (0, 0)-(200, 100). The half arc's ends (60, 95) and (40, 95) are inside, which is
// enough though its top reaches y = 105. The full circle fails by that same 105. The ellipse is
// only 6 high either side of its centre, yet r = 60 gives a square from y = -10 to 110.
TEST(RangeSelectParametric, ArcsPointsLayersAndMarks) {
  Recorded f;
  const int32_t half = f.Add(SelArc(50, 95, 10, 0, 180));         // chord inside, bulge outside
  const int32_t full = f.Add(SelArc(50, 95, 10));                 // square leaves the range
  const int32_t ellipse = f.Add(SelArc(100, 50, 60, 0, 0, 0.1));  // flat, but r is tested
  const int32_t point = f.Add(SelPoint(20, 20, 3));
  const int32_t shown = f.Add(SelLine(10, 30, 20, 30, 1, 1, 0, 1));
  const int32_t kept = f.Add(SelLine(300, 30, 320, 30));
  f.store().FRead_Check[LayerIndex(0, 1)] = 1;
  // Outside the range and marked by an earlier one: this selection must not wipe the mark.
  f.store().Fdata[static_cast<size_t>(kept)].flg = 10;
  f.box->SunPo.SyoukyoTyp.reset(SakLTen1 + 2);  // point colour 3 filtered out
  f.Ready();
  RangeSelectParametric(*f.box, 0, 0, 200, 100, 0);
  EXPECT_EQ(f.Flg(half), 1);
  EXPECT_EQ(f.Flg(full), 0);
  EXPECT_EQ(f.Flg(ellipse), 0);
  EXPECT_EQ(f.Flg(point), 1);  // the point colour filter plays no part
  EXPECT_EQ(f.Flg(shown), 0);
  EXPECT_EQ(f.Flg(kept), 10);
}

// A line too short to show is still selected, but without a stroke and without raising the
// highlight flag, so flg and FHaniAka_Cyu can disagree.
TEST(RangeSelectParametric, ShortLinesAndTheMemoryFlagByMode) {
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth);
    Recorded f;
    f.Add(SelLine(10, 10, 11, 10));
    f.Ready();
    ASSERT_LT(f.box->Fbairitu, 1.2);
    f.box->drawSettings.FDi2D_han = smooth;
    f.box->Hani_kiokuAru = true;
    f.Record();
    RangeSelectParametric(*f.box, 0, 0, 100, 100, 0);
    EXPECT_EQ(f.Flg(0), 1);
    EXPECT_FALSE(f.box->FHaniAka_Cyu);  // not updated for a line too short to show
    EXPECT_FALSE(f.Drew());
    EXPECT_TRUE(f.box->Hani_kiokuAru);
    f.Add(SelLine(20, 20, 60, 20));
    f.Ready();
    RangeSelectParametric(*f.box, 0, 0, 100, 100, 0);
    EXPECT_TRUE(f.box->FHaniAka_Cyu);
    // Selects nothing, yet still acts: the highlight flag raised by the call before goes back to
    // false.
    RangeSelectParametric(*f.box, 500, 500, 600, 600, 0);  // nothing there
    EXPECT_FALSE(f.box->FHaniAka_Cyu);
    EXPECT_TRUE(f.box->Hani_kiokuAru);  // kept when nothing was visited
  }
}

// Drives the selection through the mouse instead of calling it: two clicks give the range's
// corners, and Paramet_Han then tells whether the last range was a stretch range or a plain one.
TEST(RangeSelectParametric, TheRangeStateUsesItAndRemembersIt) {
  Recorded f;
  RegisterRangeHandlers(f.box->handlers());
  f.Add(SelLine(50, 50, 150, 50));
  f.Ready();
  const auto click = [&](double x, double y) {
    // Rounding to whole pixels can shift a corner slightly; the line's ends at x = 50 and 150 lie
    // far enough from the border at 100 for that not to matter.
    const int X = f.box->WorldToPixelX(x), Y = f.box->WorldToPixelY(y);
    f.box->MouseMove(0, X, Y);
    f.box->MouseDown(mbLeft, ssLeft, X, Y);
    f.box->MouseUp(mbLeft, 0, X, Y);
  };
  f.box->SwitchCommand(dtHaniParamet, Keep::Everything);
  click(0, 0);
  click(100, 100);
  EXPECT_TRUE(f.box->Paramet_Han);
  EXPECT_EQ(f.store().Fdata[0].Pflg, 1);
  f.box->SwitchCommand(dtHani, Keep::Everything);
  click(0, 0);
  click(100, 100);
  EXPECT_FALSE(f.box->Paramet_Han);
}

}  // namespace
}  // namespace kelvo
