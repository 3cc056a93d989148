// The linear dimension, the dimension value and the value edit driven through the canvas dispatch:
// what each click stores, the undo steps, the guides, the provisional dimensions, the hand-over
// to the value edit and back, and the presses a step does not take.
#include "canvas/commands/dimensions/dimension_commands.h"
#include "canvas/preview_layer.h"

#include "canvas/commands/text_board.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

struct Board : test::TextBoard {
  Board() {
    DimensionSettingsRec& d = scoped.get().dimension;
    d.set_Ataiaki(1.0f);
    d.set_SyosuTen(0);
    d.set_Kanma(0);
    d.set_Tani(0);
    box->FGrupe_Scale().fill(1.0);
    box->SunPo.Spo_strNo = 4;
    box->SunPo.Spo_SenNo = 2;
    box->SunPo.Spo_TenNo = 3;
    box->SunPo.Su_kankaku = 7;
    box->SunPo.Su_kankaku1 = 14;
    // Four upright lines whose upper ends are the measured points, 50 apart.
    for (double x : {0.0, 50.0, 100.0, 150.0}) box->AddLineEntity(store, x, -100, x, -60);
    box->RebuildDisplaySet();
  }
  // A read click beside the point (a read takes no point exactly under the cursor).
  void Read(double x, double y, TShiftState s = 16) { Click(x + 1, y + 1, s); }
  size_t Count() const { return store.Fdata.size(); }
  QStringList Strings() {
    QStringList out;
    for (const Rdata& d : store.Fdata)
      if (d.ztyp == DrMozi) out << store.FStrList.at(d.s);
    return out;
  }
  const Rdata* LastText() {
    const Rdata* last = nullptr;
    for (const Rdata& d : store.Fdata)
      if (d.ztyp == DrMozi) last = &d;
    return last;
  }
  // The linear dimension with its extension start at (0, 0) and its dimension line through y = 30.
  void StartLinear() {
    Start(dtsunposen);
    Click(0, 0);
    Click(0, 30);
    ASSERT_EQ(box->FB_Switch, on2);
  }
};

constexpr TShiftState kLeft = 8, kShiftLeft = 9, kCtrlLeft = 12, kRight = 16, kShiftRight = 17;

TEST(LinearDimension, FirstPointAddsNothingAndTheSecondCommitsOneUndoStep) {
  Board b;
  b.StartLinear();
  const size_t before = b.Count();
  b.Read(0, -60, kRight);
  EXPECT_EQ(b.Count(), before);  // the first point waits for the second
  b.Read(50, -60, kRight);
  ASSERT_GT(b.Count(), before);
  EXPECT_EQ(b.Strings(), QStringList{"50"});
  // Everything the second point brought, the first point's extension line included, goes at once.
  Undo2(*b.box);
  EXPECT_EQ(b.Count(), before);
  EXPECT_TRUE(b.Strings().isEmpty());
}

TEST(LinearDimension, RightClicksChainAndALeftClickStartsASeparateDimension) {
  Board b;
  b.StartLinear();
  b.Read(0, -60, kRight);
  b.Read(50, -60, kRight);
  b.Read(100, -60, kRight);
  EXPECT_EQ(b.Strings(), (QStringList{"50", "50"}));
  EXPECT_EQ(b.box->FB_Switch, on2);
  // A left click begins a new dimension at its point: nothing is added until the next click.
  const size_t before = b.Count();
  b.Read(0, -60, kLeft);
  EXPECT_EQ(b.box->FB_Switch, on3);
  EXPECT_EQ(b.Count(), before);
  b.Read(150, -60, kRight);
  EXPECT_EQ(b.box->FB_Switch, on2);
  EXPECT_EQ(b.Strings(), (QStringList{"50", "50", "150"}));
  for (const Rdata& d : b.store.Fdata)
    if (d.ztyp == DrMozi) {
      EXPECT_EQ(d.no, 4);
    }
}

// Presses the steps do not handle store no point, and their releases do nothing.
TEST(LinearDimension, PressesAStepDoesNotTakeAreVoid) {
  Board b;
  b.Start(dtsunposen);
  b.Click(0, 0, 20);  // Ctrl+right in the first step
  EXPECT_EQ(b.box->FB_Switch, _off);
  b.Click(0, 0, kCtrlLeft);
  EXPECT_EQ(b.box->FB_Switch, _off);
  b.Click(0, 0);
  b.Click(0, 30, kShiftLeft);  // Shift+left in the second step
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.Click(0, 30);
  b.Read(0, -60, kRight);
  b.Read(50, -60, kRight);
  const size_t before = b.Count();
  // Ctrl+left and Shift+right in a measured-point step would dimension the last point again.
  for (TShiftState s : {kCtrlLeft, kShiftRight, kShiftLeft}) {
    b.Read(100, -60, s);
    EXPECT_EQ(b.Count(), before) << s;
  }
}

// A right press in the second step that reads nothing takes the spacing of the first click; a
// spacing of 0 makes it void.
TEST(LinearDimension, SecondStepRightPressWithoutAReadTakesTheSpacing) {
  struct Case {
    TShiftState first;
    double spacing, spacing1;
    bool taken;
    double y;
  } cases[] = {
      {kLeft, 7, 14, true, 14},     // a left first click: Su_kankaku1 towards the click
      {kRight, 7, 14, true, 7},     // a right first click: Su_kankaku
      {kLeft, 7, 0, false, 0},      // the applicable spacing is 0
      {kRight, 0, 14, false, 0},
  };
  for (const Case& c : cases) {
    Board b;
    b.box->SunPo.Su_kankaku = c.spacing;
    b.box->SunPo.Su_kankaku1 = c.spacing1;
    b.Start(dtsunposen);
    b.Click(-200, 0, c.first);
    b.Click(-200, 40, kRight);
    EXPECT_EQ(b.box->FB_Switch == on2, c.taken);
    if (c.taken) {
      EXPECT_NEAR(b.box->Sun_sen2.y1, c.y, 1e-9);
      EXPECT_NEAR(b.box->Sun_sen2.y2, c.y, 1e-9);
    }
  }
}

TEST(LinearDimension, GuidesSpanTheViewOnlyAlongTheAxes) {
  Board b;
  TcadBox& box = *b.box;
  struct Case {
    double x, y, angle;
    TpointDblDbl want;
  } cases[] = {
      {10, 5, 0, {-300, 5, 340, 5}},
      {10, 5, 180, {-300, 5, 340, 5}},
      {10, 5, 90, {10, -200, 10, 280}},
      {10, 5, 270, {10, -200, 10, 280}},
      {10, 5, 45, {10, 5, 10 + 310 * std::cos(M_PI / 4), 5 + 310 * std::sin(M_PI / 4)}},
      // On the left edge the guide would have no length: it takes the view's width.
      {-300, 5, 30, {-300, 5, -300 + 640 * std::cos(M_PI / 6), 5 + 640 * std::sin(M_PI / 6)}},
  };
  for (const Case& c : cases) {
    const TpointDblDbl g = DimensionGuideLine(box, c.x, c.y, c.angle);
    EXPECT_NEAR(g.x1, c.want.x1, 1e-9) << c.angle;
    EXPECT_NEAR(g.y1, c.want.y1, 1e-9) << c.angle;
    EXPECT_NEAR(g.x2, c.want.x2, 1e-9) << c.angle;
    EXPECT_NEAR(g.y2, c.want.y2, 1e-9) << c.angle;
  }
  // An oblique guide is re-extended to the view by the next full redraw.
  box.SunPo.H_kakudo = 45;
  b.Start(dtsunposen);
  b.Click(10, 5);
  box.Paint_original(false);
  EXPECT_NEAR(box.Sun_sen1.y1, -200, 1e-9);  // cut with the bottom edge first
  EXPECT_NEAR(box.Sun_sen1.y2, 280, 1e-9);   // then the top edge
  EXPECT_NEAR(box.Sun_sen1.x2 - box.Sun_sen1.x1, 480, 1e-9);
}

TEST(LinearDimension, OffsetGuideTieTakesTheRightHandSide) {
  Board b;
  const TpointDblDbl G{0, 0, 10, 0};
  // P on G itself: both candidates lie 7 away, and S1 (shifted along (dy, -dx)) is taken.
  const TpointDblDbl s = OffsetDimensionGuide(*b.box, G, false, 5, 0, 0, 0);
  EXPECT_NEAR(s.y1, -7, 1e-12);
  EXPECT_NEAR(s.y2, -7, 1e-12);
  // By direction the sign follows the direction from F to P: 90 lies in [45, 225).
  EXPECT_NEAR(OffsetDimensionGuide(*b.box, G, true, 5, 0, 5, -10).y1, -7, 1e-12);
  EXPECT_NEAR(OffsetDimensionGuide(*b.box, G, true, 5, 0, 5, 10).y1, 7, 1e-12);
  // A guide without length stays as it is.
  const TpointDblDbl z = OffsetDimensionGuide(*b.box, TpointDblDbl{3, 3, 3, 3}, false, 5, 0, 0, 0);
  EXPECT_EQ(z.x1, 3);
  EXPECT_EQ(z.y2, 3);
}

TEST(LinearDimension, ProvisionalDimensionsStoreNothingButTheValueKeepsItsText) {
  Board b;
  b.box->SunPo.damy = true;
  b.StartLinear();
  const size_t before = b.Count();
  b.Read(0, -60, kRight);
  b.Read(50, -60, kRight);
  EXPECT_EQ(b.Count(), before);
  // The value command stores the text but not its line and marks.
  b.scoped.get().command.set_AtaiSen(1);
  b.Start(dtSunpochi);
  b.Click(0, -80);
  ASSERT_EQ(b.Count(), before + 1);
  EXPECT_EQ(b.store.Fdata.back().ztyp, DrMozi);
  EXPECT_EQ(b.Strings(), QStringList{"40"});
}

TEST(DimensionValue, LinePickOrdersTheEndsByTheClickAndKeepsATie) {
  struct Case {
    double clickX;
    double kakudo;
  } cases[] = {
      {160, 0},    // nearer the second end (200, 0): the ends are exchanged
      {240, 180},  // nearer the first end: kept
      {200, 180},  // equally far: the line's own order stays
  };
  for (const Case& c : cases) {
    Board b;
    b.box->AddLineEntity(b.store, 240, 50, 160, 50);
    b.Start(dtSunpochi);
    b.Click(c.clickX, 50);
    const Rdata* t = b.LastText();
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->kakudo, c.kakudo, 1e-9) << c.clickX;
    EXPECT_EQ(b.Strings(), QStringList{"80"});
    EXPECT_EQ(b.box->FB_Switch, _off);
  }
}

TEST(DimensionValue, TwoReadPointsAndAFailedRead) {
  Board b;
  b.Start(dtSunpochi);
  b.Click(-250, 250, kRight);  // nothing to read there: void
  EXPECT_EQ(b.box->FB_Switch, _off);
  b.Read(0, -60, kRight);
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.Read(100, -60, kRight);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_EQ(b.Strings(), QStringList{"100"});
  Undo2(*b.box);
  EXPECT_TRUE(b.Strings().isEmpty());
}

TEST(LinearDimension, CancelBeforeTheFirstClickDoesNothingAndAfterItRepaintsTheGuides) {
  Board b;
  b.Start(dtsunposen);
  b.ports.invalidated.clear();
  b.box->All_Esc(false);
  EXPECT_TRUE(b.ports.invalidated.empty());
  b.StartLinear();
  b.ports.invalidated.clear();
  b.box->All_Esc(false);
  EXPECT_FALSE(b.box->Sunpoview);
  EXPECT_EQ(b.box->Sun_sen1.x1, 0);
  EXPECT_EQ(b.box->Sun_sen2.x2, 0);
  // The guides' areas were drawn again from the drawing, not painted over.
  EXPECT_FALSE(b.ports.invalidated.empty());
}

// A repaint of the window (a resize, an expose) in the middle of the command keeps the guides on
// the screen, as the view's own redraw does.
TEST(LinearDimension, AWindowRepaintKeepsTheGuides) {
  Board b;
  b.StartLinear();
  b.box->Paint_original(false);
  const QImage redrawn = ShownImage(*b.box).copy();
  b.box->Paint();
  EXPECT_EQ(ShownImage(*b.box), redrawn);
}

// The value edit: a value text placed by the value command, replaced from a line.
struct EditBoard : Board {
  // A value "100" over the line from (0, 200) at `textDeg` (0: reading left to right).
  explicit EditBoard(double textDeg = 0) {
    if (textDeg == 0)
      AddLineEntity(0, 200, 100, 200);
    else
      AddLineEntity(0, 200, 100 * std::cos(textDeg * M_PI / 180), 200 + 100 * std::sin(textDeg * M_PI / 180));
    Start(dtSunpochi);
    Click(5, 200);
    Start(dtSunpochiHen);
  }
  void AddLineEntity(double x1, double y1, double x2, double y2) { box->AddLineEntity(store, x1, y1, x2, y2); }
  // Clicks into the frame of the newest text.
  void PickText(TShiftState s = kLeft) {
    const Rdata* t = LastText();
    ASSERT_NE(t, nullptr);
    Click((t->mx1 + t->mx2) / 2, t->my1 + 1.5, s);
  }
};

// The end of a line from (0, -150) whose direction reads exactly `deg` degrees.
Tpointdbl EndAtExactly(double deg) {
  double x = 120 * std::cos(deg * M_PI / 180), y = 120 * std::sin(deg * M_PI / 180);
  for (int i = 0; i < 64; ++i) {
    const double a = std::atan2(y, x) / 0.017453292519943295;
    if (a == deg) break;
    y = std::nextafter(y, a < deg ? 1e9 : -1e9);
  }
  return {x, -150 + y};
}

TEST(DimensionValueEdit, EndsAreExchangedOnlyBeyondTenDegrees) {
  struct Case {
    double textDeg, lineDeg;
    double want;  // the new text's angle
  } cases[] = {
      {0, 10, 10},       // exactly 10 apart: kept
      {0, 10.5, 190.5},  // more: exchanged
      {0, 359, 179},     // the plain difference 359: exchanged
      {1, 359, 179},     // 358 apart although 2 degrees round the circle: exchanged
      {359, 1, 181},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.textDeg) + " " + std::to_string(c.lineDeg));
    EditBoard b(c.textDeg);
    ASSERT_NE(b.LastText(), nullptr);
    ASSERT_NEAR(b.LastText()->kakudo, c.textDeg, 1e-9);
    b.PickText();
    ASSERT_EQ(b.box->FB_Switch, on1);
    const Tpointdbl e = EndAtExactly(c.lineDeg);
    b.AddLineEntity(0, -150, e.x, e.y);
    b.Click(e.x / 2, -150 + (e.y + 150) / 2);
    const Rdata* t = b.LastText();
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->kakudo, c.want, 1e-6) << c.lineDeg;
    EXPECT_EQ(b.Strings(), QStringList{"120"});
    EXPECT_EQ(b.box->FB_Switch, _off);
  }
}

// Ctrl+right in the first step stores no point, and its release does not pick the text at the
// point stored before.
TEST(DimensionValueEdit, CtrlRightInTheFirstStepIsVoid) {
  constexpr TShiftState kCtrlRight = 20;
  EditBoard b;
  const Rdata* t = b.LastText();
  ASSERT_NE(t, nullptr);
  const Tpointdbl onText{(t->mx1 + t->mx2) / 2, t->my1 + 1.5};
  const QStringList before = b.Strings();
  for (const Tpointdbl at : {Tpointdbl{-250, -250}, onText}) {
    b.box->Dstart = onText;
    b.Click(at.x, at.y, kCtrlRight);
    EXPECT_EQ(b.box->FB_Switch, _off) << at.x;
    EXPECT_EQ(b.box->Dstart.x, onText.x);
    EXPECT_EQ(b.box->Dstart.y, onText.y);
    EXPECT_EQ(b.box->S_button, none);
  }
  EXPECT_EQ(b.Strings(), before);
  // The step still takes a plain pick afterwards.
  b.PickText();
  EXPECT_EQ(b.box->FB_Switch, on1);
}

TEST(DimensionValueEdit, OneUndoRestoresTheOldTextDeselected) {
  EditBoard b;
  const Rdata old = *b.LastText();
  b.PickText();
  b.AddLineEntity(0, -150, 120, -150);
  const size_t before = b.Count();
  b.Click(60, -150);
  EXPECT_EQ(b.Strings(), QStringList{"120"});
  EXPECT_EQ(b.Count(), before);  // one text out, one in
  Undo2(*b.box);
  EXPECT_EQ(b.Strings(), QStringList{"100"});
  const Rdata* back = b.LastText();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->flg, 0);
  EXPECT_EQ(back->mx1, old.mx1);
}

TEST(DimensionValueEdit, RightPressWithoutAReadPicksTheLineTurnedRound) {
  EditBoard b;
  b.PickText();
  b.AddLineEntity(-150, 100, -30, 100);
  b.Click(-90, 100, kRight);  // the middle of the line reads no point
  const Rdata* t = b.LastText();
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->kakudo, 180, 1e-9);
  EXPECT_EQ(b.Strings(), QStringList{"120"});
}

TEST(DimensionValueEdit, UndoBetweenThePicksLeavesTheDrawingAlone) {
  EditBoard b;
  b.PickText();
  ASSERT_EQ(b.box->FB_Switch, on1);
  Undo2(*b.box);  // the value text goes: DelMoziNo no longer holds it
  b.AddLineEntity(0, -150, 120, -150);
  const QStringList before = b.Strings();
  const size_t count = b.Count();
  b.Click(60, -150);
  EXPECT_EQ(b.Strings(), before);
  EXPECT_EQ(b.Count(), count);
}

// The line is the one under the click: a segment whose extension passes through the point but
// which lies far away is not taken, nor is a shorter segment of the same straight chain.
TEST(DimensionValueEdit, TheLineTakenIsTheSegmentUnderTheClick) {
  EditBoard b;  // its board holds vertical lines at x = 0, 50, 100, 150 from y -100 to -60
  for (auto [x1, x2] : {std::pair{-200.0, -150.0}, {-150.0, -75.0}, {-75.0, 0.0}}) b.AddLineEntity(x1, 100, x2, 100);
  b.box->RebuildDisplaySet();
  for (const Tpointdbl at : {Tpointdbl{-100, 100}, Tpointdbl{-120, 100}}) {
    b.PickText();
    ASSERT_EQ(b.box->FB_Switch, on1);
    b.Click(at.x, at.y);
    EXPECT_EQ(b.Strings(), QStringList{"75"}) << at.x;
  }
  b.PickText();
  b.Click(50, 100);  // on the extension of the vertical line x = 50 only
  EXPECT_EQ(b.Strings(), QStringList{"75"});
  EXPECT_EQ(b.box->FB_Switch, on1);
}

TEST(DimensionValueEdit, ShiftLeftHandsOverFromTheLinearDimensionAndReturns) {
  EditBoard b;
  b.Start(dtsunposen);
  b.PickText(kShiftLeft);
  EXPECT_EQ(b.box->FButonType, dtSunpochiHen);
  EXPECT_EQ(b.box->FB_Switch, on1);
  b.AddLineEntity(0, -150, 120, -150);
  b.Click(60, -150);
  EXPECT_EQ(b.Strings(), QStringList{"120"});
  EXPECT_EQ(b.box->FButonType, dtsunposen);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_FALSE(b.box->Ataini_iko);
}

// A point given by a point-construction tool is the first point, with its guide, or a measured
// point of the chain.
TEST(LinearDimension, GivenPointsTakeTheClicksPlace) {
  Board b;
  b.Start(dtsunposen);
  const GivenPointRow* row = b.box->handlers().GivenPointOf(dtsunposen);
  ASSERT_NE(row, nullptr);
  (*row)(*b.box, dtsunposen, GivenPoint{{0, 0}, {0, 0}, 0});
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_EQ(b.box->Sun_sen1.x1, -300);
  EXPECT_EQ(b.box->Sun_sen1.x2, 340);
  b.Click(0, 30);
  b.box->S_button = R;  // the button recorded last continues the chain
  (*row)(*b.box, dtsunposen, GivenPoint{{0, -60}, {0, -60}, 0});
  (*row)(*b.box, dtsunposen, GivenPoint{{50, -60}, {50, -60}, 0});
  EXPECT_EQ(b.Strings(), QStringList{"50"});
}

// The commit draws on the antialiased context too and shows every value on the canvas.
TEST(LinearDimension, CommitDrawsOnBothContexts) {
  for (bool d2d : {false, true}) {
    Board b;
    b.box->drawSettings.FDi2D_han = d2d;
    b.box->drawSettings.FDi2Dsai_han = d2d;
    std::vector<GdiCall> log;
    b.StartLinear();
    b.Read(0, -60, kRight);
    b.box->contextLog = &log;
    b.Read(50, -60, kRight);
    b.box->contextLog = nullptr;
    bool antialiased = false, drewLine = false;
    for (const GdiCall& c : log) {
      if (c.name == "Antialias" && !c.args.empty() && c.args[0] == 1.0) antialiased = true;
      if (c.name.contains("Line")) drewLine = true;
    }
    EXPECT_EQ(antialiased, d2d);
    EXPECT_TRUE(drewLine) << d2d;
  }
}

}  // namespace
}  // namespace kelvo
