// The middle cut and the cut at crossings clicked through the canvas dispatch: the pieces left,
// the attribute and kind filters, arcs outside the view, the marks, the undo step, the XOR
// square and the cases that must change nothing.
#include "canvas/commands/command_board.h"
#include "canvas/commands/middle_cut_commands.h"
#include "canvas/commands/xor_ledger.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

using test::Segment;

constexpr uint32_t kSelectionColour = 0x123456;

struct Board : test::CommandBoard {
  std::vector<GdiCall> log;
  Board() {
    box->SunPo.SyoukyoTyp.set().reset(SakNanameSen);
    box->drawSettings.FSentakucol = kSelectionColour;
  }
  int32_t AddLine(double x1, double y1, double x2, double y2, uint8_t typ = 1, uint8_t col = 1) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = typ, d.col = col, d.glp = 0, d.lay = 0;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    box->MyDraw1().data_add(d);
    return static_cast<int32_t>(Elements().size()) - 1;
  }
  void AddCircle(double cx, double cy, double r) {
    Rdata d;
    d.ztyp = Dren;
    d.typ = 1, d.col = 1;
    d.ex1 = cx, d.ey1 = cy, d.r = r, d.henpei = 1;
    box->MyDraw1().data_add(d);
  }
  // Makes the added elements the shown ones, as a redraw of the view does.
  void Ready() { box->RebuildDisplaySet(); }
  // The lines, ends ordered, sorted: comparable whatever the store's order.
  std::vector<std::array<double, 4>> Sorted() {
    std::vector<std::array<double, 4>> out;
    for (const Segment& s : Lines()) {
      std::array<double, 4> v{s.x1, s.y1, s.x2, s.y2};
      if (std::make_pair(v[2], v[3]) < std::make_pair(v[0], v[1])) v = {s.x2, s.y2, s.x1, s.y1};
      for (double& c : v) c = std::round(c * 1e6) / 1e6 + 0.0;
      out.push_back(v);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  size_t SelectionColouredLines() const {
    return std::count_if(log.begin(), log.end(), [](const GdiCall& c) {
      return (c.name == "LineTo" || c.name == "Polyline") && c.pen.color == kSelectionColour;
    });
  }
};

using Lines4 = std::vector<std::array<double, 4>>;

// ---- Middle cut -----------------------------------------------------------------------------

TEST(MiddleCutCommand, LeftKeepsTheClickedPartRightRemovesIt) {
  struct Case {
    const char* what;
    TShiftState shift;
    Lines4 horizontal;  // what remains of the clicked line
  };
  const Case cases[] = {
      {"left keeps the middle", 8, {{50, 0, 150, 0}}},
      {"shift+left too", 9, {{50, 0, 150, 0}}},
      {"right removes the middle", 16, {{0, 0, 50, 0}, {150, 0, 200, 0}}},
  };
  for (const Case& c : cases) for (const bool d2d : {false, true}) {
    SCOPED_TRACE(c.what);
    SCOPED_TRACE(d2d);
    Board b;
    b.box->drawSettings.FDi2D_han = d2d;
    b.AddLine(0, 0, 200, 0, 2, 3);
    b.AddLine(50, -50, 50, 50);
    b.AddLine(150, -50, 150, 50);
    b.Ready();
    const Lines4 before = b.Sorted();
    b.Start(dtSennakanuki);
    b.Click(100, 1, c.shift);
    EXPECT_EQ(b.box->DelsenNo, 0);
    Lines4 want = c.horizontal;
    want.push_back({50, -50, 50, 50});
    want.push_back({150, -50, 150, 50});
    std::sort(want.begin(), want.end());
    EXPECT_EQ(b.Sorted(), want);
    for (const Rdata& d : b.Elements())
      if (d.y1 == 0 && d.y2 == 0) { EXPECT_TRUE(d.typ == 2 && d.col == 3); }  // the clicked line's pen
    EXPECT_EQ(b.box->FB_Switch, _off);
    Undo2(*b.box);
    EXPECT_EQ(b.Sorted(), before);
    Undo2(*b.box);
    EXPECT_EQ(b.Sorted(), want);
  }
}

TEST(MiddleCutCommand, AttributeSwitchAndFiltersChooseTheCuttingLines) {
  struct Case {
    const char* what;
    uint8_t rule;
    bool linesInFilter;
    Lines4 horizontal;
  };
  // Cutting lines: x = 50 solid of the clicked line's pen (type 1, colour 1), x = 150 dashed.
  const Case cases[] = {
      {"no rule: both cut", 0, true, {{50, 0, 150, 0}}},
      {"same attributes pass through", 1, true, {{0, 0, 150, 0}}},
      {"solid lines only", 2, true, {{50, 0, 200, 0}}},
      {"both rules: nothing cuts", 3, true, {{0, 0, 200, 0}}},
      {"the panel's fourth value has no rule", 4, true, {{50, 0, 150, 0}}},
      {"lines out of the kind filter", 0, false, {{0, 0, 200, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.AddLine(0, 0, 200, 0);
    b.AddLine(50, -50, 50, 50);
    b.AddLine(150, -50, 150, 50, 2, 4);
    b.Ready();
    b.box->drawSettings.FNakaZokuMusi = c.rule;
    if (!c.linesInFilter) b.box->SunPo.SyoukyoTyp.reset(SakSen);
    b.Start(dtSennakanuki);
    b.Click(100, 0);
    const Lines4 all = b.Sorted();
    Lines4 horizontal;
    for (const auto& l : all)
      if (l[1] == 0 && l[3] == 0) horizontal.push_back(l);
    EXPECT_EQ(horizontal, c.horizontal);
  }
}

TEST(MiddleCutCommand, OnlyCirclesThatShowInTheViewCut) {
  // The line runs on beyond the view (x up to 340); a circle there does not cut it.
  struct Case {
    const char* what;
    double cx;
  };
  const Case cases[] = {{"circle in the view", 200}, {"circle beyond the view", 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.AddLine(0, 0, 1000, 0);
    b.AddCircle(c.cx, 0, 50);
    b.box->MyDraw1().Fdata[1].ey1 = 3;  // off the line's axis, so no chord corner lies on it
    b.Ready();
    b.Start(dtSennakanuki);
    b.Click(100, 0, 8);
    // Left click: what lies between the nearest crossings stays.
    const Lines4 left = b.Sorted();
    if (c.cx == 200) {
      ASSERT_EQ(left.size(), 1u);
      EXPECT_EQ(left[0][0], 0);
      EXPECT_NEAR(left[0][2], 200 - std::sqrt(2500.0 - 9), 1e-6);
    } else {
      EXPECT_EQ(left, (Lines4{{0, 0, 1000, 0}}));
    }
  }
}

TEST(MiddleCutCommand, ArcVisibilityAgainstTheView) {
  Board b;  // view (-300, -200) .. (340, 280)
  auto arc = [](double cx, double cy, double r, double s, double e, double h = 1) {
    Rdata d;
    d.ztyp = Dren;
    d.ex1 = cx, d.ey1 = cy, d.r = r, d.kaisikaku = s, d.syurokaku = e, d.henpei = h;
    return d;
  };
  struct Case {
    const char* what;
    Rdata e;
    bool shows;
  };
  const Case cases[] = {
      {"tiny", arc(0, 0, 1e-6, 0, 0), false},
      {"wholly beside the view", arc(500, 0, 100, 0, 0), false},
      {"wider than the view is tall, across it", arc(0, 0, 100, 0, 0), true},
      {"huge circle around the view", arc(0, 0, 10000, 0, 0), false},
      {"huge circle through the view", arc(0, 10100, 10000, 0, 0), true},
      {"short arc whose chord crosses the view", arc(0, 10100, 10000, 266, 272), true},
      {"short arc away from the view", arc(0, 10100, 10000, 200, 205), false},
      {"huge ellipse around the view", arc(0, 0, 10000, 0, 0, 0.5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ArcMayShowInView(*b.box, c.e), c.shows);
  }
}

TEST(MiddleCutCommand, NothingChangesWithoutALineOrWithoutACut) {
  Board b;
  b.AddLine(0, 0, 200, 0);
  b.Ready();
  // An earlier step that undo must still take back afterwards.
  b.box->AddLineEntity(b.box->MyDraw1(), 0, 100, 200, 100);
  b.Ready();
  b.Start(dtSennakanuki);
  b.Click(100, -150);  // nothing under the click
  EXPECT_EQ(b.box->DelsenNo, -1);
  b.Click(100, 0);  // left click without crossings: the line stays as it is
  EXPECT_EQ(b.Lines().size(), 2u);
  Undo2(*b.box);
  ASSERT_EQ(b.Lines().size(), 1u);
  EXPECT_EQ(b.Lines()[0].y1, 0);
}

TEST(MiddleCutCommand, DragGestureCancelsTheRelease) {
  Board b;
  b.AddLine(0, 0, 200, 0);
  b.AddLine(50, -50, 50, 50);
  b.Ready();
  b.Start(dtSennakanuki);
  b.box->aids.DragGestureTrack = [](TcadBox&, TShiftState, double, double, Sbuttontype) { return true; };
  b.box->MouseDown(mbLeft, 8, b.Px(100), b.Py(0));
  b.box->MouseMove(8, b.Px(100), b.Py(60));
  b.box->MouseUp(mbLeft, 0, b.Px(100), b.Py(60));
  EXPECT_EQ(b.Lines().size(), 2u);
  EXPECT_EQ(b.Lines()[0].x2, 200);
}

// ---- Cut at crossings -----------------------------------------------------------------------

TEST(CutAtCrossingsCommand, CutsTheCrossingLinesAndShowsThePieces) {
  for (const bool d2d : {false, true}) {
    SCOPED_TRACE(d2d);
    Board b;
    b.box->drawSettings.FDi2D_han = d2d;
    b.AddLine(-100, 0, 100, 0);
    b.AddLine(0, -100, 0, 100);
    b.AddLine(-100, 50, 100, 50);  // away from the click: untouched
    b.Ready();
    const Lines4 before = b.Sorted();
    b.Start(dtSenkotensetu);
    b.box->contextLog = &b.log;
    b.Click(0, 0);
    b.box->contextLog = nullptr;
    const Lines4 want = {{-100, 0, 0, 0}, {-100, 50, 100, 50}, {0, -100, 0, 0}, {0, 0, 0, 100}, {0, 0, 100, 0}};
    EXPECT_EQ(b.Sorted(), want);
    for (const Rdata& d : b.Elements()) EXPECT_EQ(d.flg, 0);
    EXPECT_GE(b.SelectionColouredLines(), 4u);
    Undo2(*b.box);
    EXPECT_EQ(b.Sorted(), before);
    Undo2(*b.box);
    EXPECT_EQ(b.Sorted(), want);
  }
}

TEST(CutAtCrossingsCommand, DeletesOnlyTheOfferedLines) {
  Board b;
  b.AddLine(-100, 0, 100, 0);
  b.AddLine(0, -100, 0, 100);
  const int32_t away = b.AddLine(5000, 0, 5100, 0);  // selected, outside the view
  b.box->MyDraw1().Fdata[static_cast<size_t>(away)].flg = 1;
  b.Ready();
  b.Start(dtSenkotensetu);
  b.Click(0, 0);
  const Lines4 got = b.Sorted();
  EXPECT_EQ(got.size(), 5u);
  EXPECT_NE(std::find(got.begin(), got.end(), std::array<double, 4>{5000, 0, 5100, 0}), got.end());
}

TEST(CutAtCrossingsCommand, NothingNearKeepsTheUndoStep) {
  Board b;
  b.AddLine(-100, 0, 100, 0);
  b.AddLine(-100, 10, 100, 10);  // parallel neighbours: nothing to cut
  b.Ready();
  b.box->AddLineEntity(b.box->MyDraw1(), 200, -100, 200, 100);
  b.Ready();
  b.Start(dtSenkotensetu);
  b.Click(0, -150);  // nothing near
  b.Click(0, 5);     // two parallel lines near: nothing is cut
  EXPECT_EQ(b.Lines().size(), 3u);
  for (const Rdata& d : b.Elements()) EXPECT_EQ(d.flg, 0);
  Undo2(*b.box);
  EXPECT_EQ(b.Lines().size(), 2u);  // the earlier step was still the one to undo
}

TEST(CutAtCrossingsCommand, ObliqueFilterKeepsLinesNearTheAxesOut) {
  Board b;
  b.box->SunPo.SyoukyoTyp.set(SakNanameSen);
  auto ray = [&](double deg) {
    const double r = deg * 0.017453292519943295;
    return b.AddLine(-100 * std::cos(r), -100 * std::sin(r), 100 * std::cos(r), 100 * std::sin(r));
  };
  ray(10);   // takes part
  ray(5);    // near the horizontal: left out
  ray(135);  // takes part
  b.Ready();
  MarkLinesNearPoint(*b.box, true, -16, -16, 16, 16);
  EXPECT_EQ(b.Elements()[0].flg, 1);
  EXPECT_EQ(b.Elements()[1].flg, 0);
  EXPECT_EQ(b.Elements()[2].flg, 1);
  for (size_t i = 0; i < 3; ++i) b.box->MyDraw1().Fdata[i].flg = 0;
  b.Start(dtSenkotensetu);
  b.Click(0, 0);
  EXPECT_EQ(b.Lines().size(), 5u);  // the 5-degree line whole, the other two in two pieces each
}

TEST(CutAtCrossingsCommand, MarkingByKindLayerAndBox) {
  Board b;
  b.AddLine(-100, 0, 100, 0);          // crosses the box
  b.AddLine(-100, 50, 100, 50);        // misses it
  b.AddLine(-5, -5, 5, 5);             // wholly inside
  b.AddLine(-100, -1, 100, -1, 1, 2);  // colour 2, filtered out below
  const int32_t hidden = b.AddLine(-100, 1, 100, 1);
  b.box->MyDraw1().Fdata[static_cast<size_t>(hidden)].lay = 1;
  b.box->MyDraw1().FRead_Check[1] = 1;  // shown, not editable
  b.box->MyDraw1().Fdata[static_cast<size_t>(hidden)].flg = 1;
  b.AddCircle(0, 0, 5);
  b.box->MyDraw1().Fdata[5].flg = 1;
  b.box->SunPo.SyoukyoTyp.reset(SakLcol1 + 1);
  b.Ready();
  MarkLinesNearPoint(*b.box, true, -10, -10, 10, 10);
  const uint8_t partial[] = {1, 0, 1, 0, 1, 0};  // the other layer keeps its mark; the circle loses it
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(b.Elements()[i].flg, partial[i]) << i;
  MarkLinesNearPoint(*b.box, false, -10, -10, 10, 10);
  EXPECT_EQ(b.Elements()[0].flg, 0);  // only lines wholly inside count now
  EXPECT_EQ(b.Elements()[2].flg, 1);
}

TEST(CutAtCrossingsCommand, TheSquareFollowsTheCursorAndIsErased) {
  Board b;
  b.AddLine(-100, 0, 100, 0);
  b.AddLine(0, -100, 0, 100);
  b.Ready();
  test::XorLedger ledger;
  ledger.Attach(*b.box);
  b.Start(dtSenkotensetu);
  b.Move(10, 10);
  b.Move(20, 30);
  EXPECT_TRUE(b.box->Hint().endsWith(QStringLiteral("交点指示　[左クリック：右クリック]")));
  EXPECT_FALSE(ledger.Balanced());  // the square around the cursor is on screen
  EXPECT_EQ(ledger.Drawn(), 12);    // drawn, erased, drawn again: four sides each
  b.box->All_Esc(false);
  EXPECT_TRUE(ledger.Balanced());
  b.box->SwitchCommand(dtSenkotensetu, Keep::Everything);
  b.box->All_Esc(false);  // a cancel with no square shown draws nothing
  EXPECT_TRUE(ledger.Balanced());
  b.Start(dtSenkotensetu);
  // Moves and a click: the square is taken off before the cut redraws the view.
  b.Move(5, 5);
  b.Click(0, 0);
  EXPECT_TRUE(ledger.Balanced());
  EXPECT_EQ(b.Lines().size(), 4u);
}

TEST(CutAtCrossingsCommand, StaleAndRepeatedDisplayEntriesAreSkipped) {
  Board b;
  b.AddLine(-100, 0, 100, 0);
  b.AddLine(0, -100, 0, 100);
  b.AddLine(-100, 5, 100, 5);
  b.Ready();
  Tdrawinp& store = b.box->MyDraw1();
  store.FSakugaData.push_back(store.FSakugaData[1]);  // listed twice
  store.Dcls();
  store.data_del(2);  // the display set still lists index 2, now past the end
  CutLinesAtCrossing(*b.box, 0, 0);
  EXPECT_EQ(b.Sorted(), (Lines4{{-100, 0, 0, 0}, {0, -100, 0, 0}, {0, 0, 0, 100}, {0, 0, 100, 0}}));
  int32_t index = 0;
  store.FSakugaData.push_back(Rsakuga{});
  store.FSakugaData.back().DataBan = 99;
  EXPECT_FALSE(MiddleCutCompute(*b.box, index, 0, 50, 60));
  EXPECT_EQ(index, -1);
}

TEST(CutAtCrossingsCommand, EmptyDrawingChangesNothing) {
  Board b;
  CutLinesAtCrossing(*b.box, 0, 0);
  int32_t index = 7;
  EXPECT_FALSE(MiddleCutCompute(*b.box, index, 0, 0, 0));
  EXPECT_TRUE(b.Elements().empty());
}

}  // namespace
}  // namespace kelvo
