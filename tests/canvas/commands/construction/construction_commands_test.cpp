// The arc-length, angle and diameter or radius dimensions driven through the canvas dispatch:
// picks, the commit of the confirm as one undo step, Esc, the step back, the preview after a
// repaint, moves with a button held and the confirm gesture.
#include "canvas/commands/construction/construction_commands.h"
#include "canvas/preview_layer.h"

#include "calc_objects/construction/construction_engine.h"
#include "canvas/commands/command_board.h"
#include "canvas/selection/previous_range.h"
#include "canvas/selection/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

using namespace panel_note;

constexpr TShiftState kLeft = 8, kRight = 16;

// A circle of radius 50 about the origin with points on it at 20 and 70 degrees.
struct Board : test::CommandBoard {
  Tdrawinp& store = box->MyDraw1();
  Board() {
    box->AddCircleEntity(store, true, 0, 0, 50, 1, 0, 0, 0);
    for (double a : {20.0, 70.0}) box->CommitPointEntity(store, 50 * std::cos(a * M_PI / 180), 50 * std::sin(a * M_PI / 180));
    box->RebuildDisplaySet();
    box->FDridoL1 = 60;
    box->FDridoL2 = 200;
  }
  TRenSunpoSenobj* Engine() { return box->MyRenSunpoSen.get<TRenSunpoSenobj>(); }
  void StartKind(Sbuttontype s, uint8_t kind) {
    Start(s);
    scoped.get().command.set_ConstructionKind(kind);
  }
  // A read beside the point at `deg` degrees on the circle.
  void ReadOnCircle(double deg, TShiftState s = kRight) {
    Click(50 * std::cos(deg * M_PI / 180) + 1, 50 * std::sin(deg * M_PI / 180) + 1, s);
  }
  // The arc-length dimension up to its first measurement point: circle, leader start and end.
  void ArcToThirdStep() {
    StartKind(dtRenSunpo, 0);
    Click(50, 0);
    ASSERT_EQ(box->FB_Switch, on1);
    Click(80, 0);
    Click(100, 0);
    ASSERT_EQ(box->FB_Switch, on3);
  }
  bool Has(int code) {
    const std::vector<int> p = Posted();
    return std::find(p.begin(), p.end(), code) != p.end();
  }
  // A left drag from (x, y) by (dx, dy).
  void Drag(double x, double y, double dx, double dy) {
    Move(x, y);
    box->MouseDown(mbLeft, kLeft, Px(x), Py(y));
    box->MouseMove(kLeft, Px(x + dx / 2), Py(y + dy / 2));
    box->MouseMove(kLeft, Px(x + dx), Py(y + dy));
    box->MouseUp(mbLeft, 0, Px(x + dx), Py(y + dy));
  }
};

TEST(ConstructionDimensions, DiameterInTwoClicksCommitsAndRepaints) {
  for (uint8_t kind : {uint8_t{4}, uint8_t{5}}) {
    Board b;
    b.StartKind(dtRenSunpoKei, kind);
    const size_t before = b.store.Fdata.size();
    b.Click(-50, 0);
    EXPECT_EQ(b.box->FB_Switch, on1);
    ASSERT_NE(b.Engine(), nullptr);
    b.Move(30, 60);
    const int repaints = b.ports.repaints;
    b.Click(30, 60);
    EXPECT_GT(b.store.Fdata.size(), before) << int{kind};
    EXPECT_GT(b.ports.repaints, repaints);
    EXPECT_EQ(b.Engine(), nullptr);
    EXPECT_EQ(b.box->FB_Switch, _off);
    EXPECT_EQ(b.box->FButonType, dtRenSunpoKei);  // ready for the next dimension
    EXPECT_TRUE(b.Has(kStepDone));
    EXPECT_TRUE(b.Has(kSequenceCommitted));
    Undo2(*b.box);
    EXPECT_EQ(b.store.Fdata.size(), before);
  }
}

TEST(ConstructionDimensions, DiameterEscAfterTheCircleCommitsNothing) {
  Board b;
  b.StartKind(dtRenSunpoKei, 4);
  const size_t before = b.store.Fdata.size();
  b.Click(-50, 0);
  b.Move(30, 60);
  b.box->All_Esc(true);
  EXPECT_EQ(b.store.Fdata.size(), before);
  EXPECT_EQ(b.Engine(), nullptr);
}

TEST(ConstructionDimensions, EscAfterPicksCommitsTheArcLength) {
  Board b;
  b.ArcToThirdStep();
  b.ReadOnCircle(20);
  b.ReadOnCircle(70);
  ASSERT_NE(b.Engine(), nullptr);
  EXPECT_EQ(b.Engine()->kazu, 5);
  const size_t before = b.store.Fdata.size();
  b.box->All_Esc(true);
  EXPECT_GT(b.store.Fdata.size(), before);
  EXPECT_EQ(b.Engine(), nullptr);
  Undo2(*b.box);
  EXPECT_EQ(b.store.Fdata.size(), before);
}

// The user reads the ends of an arc; a cursor a little beyond an end still reads that end.
TEST(ConstructionDimensions, MeasuringReadsTheArcEndsFromJustBeyondThem) {
  Board b;
  b.box->AddCircleEntity(b.store, false, 0, -140, 50, 1, 0, 120, 0);
  b.box->RebuildDisplaySet();
  b.StartKind(dtRenSunpo, 0);
  b.Click(25, -140 + 43.3);
  ASSERT_EQ(b.box->FB_Switch, on1);
  b.Click(70, -140);
  b.Click(90, -140);
  ASSERT_EQ(b.box->FB_Switch, on3);
  const size_t before = b.store.Fdata.size();
  b.Click(51, -140 - 1, kRight);
  b.Click(-26, -140 + 44, kRight);
  ASSERT_NE(b.Engine(), nullptr);
  EXPECT_EQ(b.Engine()->kazu, 5);
  EXPECT_NEAR(b.Engine()->Last_point.x, -25, 1e-9);
  EXPECT_NEAR(b.Engine()->Last_point.y, -140 + 50 * std::sin(M_PI * 2 / 3), 1e-9);
  b.box->All_Esc(false);
  EXPECT_GT(b.store.Fdata.size(), before);
}

TEST(ConstructionDimensions, FirstPicksThatTakeNothing) {
  Board b;
  b.StartKind(dtRenSunpokaku, 2);
  b.Click(-250, 250, kRight);  // empty paper: the right button reads the angle's origin, and finds none
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_EQ(b.Engine(), nullptr);
  b.Click(1, 1, kRight);  // the circle's centre is read
  EXPECT_EQ(b.box->FB_Switch, on1);
  ASSERT_NE(b.Engine(), nullptr);
  EXPECT_NEAR(b.box->Dstart.x, 0, 1e-9);
  EXPECT_NEAR(b.box->Dstart.y, 0, 1e-9);
  // The arc length takes only a circle or arc.
  b.StartKind(dtRenSunpo, 0);
  b.box->AddLineEntity(b.store, -200, -150, 200, -150);
  b.box->RebuildDisplaySet();
  b.Click(0, -150);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_EQ(b.Engine(), nullptr);
}

TEST(ConstructionDimensions, TheLeftButtonPlacesTheAngleOriginFreely) {
  Board b;
  b.StartKind(dtRenSunpokaku, 2);
  b.Click(-250, 250, kLeft);  // empty paper: the origin is where the click is, as the prompt says
  EXPECT_EQ(b.box->FB_Switch, on1);
  ASSERT_NE(b.Engine(), nullptr);
  EXPECT_NEAR(b.box->Dstart.x, -250, 1);
  EXPECT_NEAR(b.box->Dstart.y, 250, 1);
}

// Only the direction of a measured point counts: a left click on empty paper measures there, as
// the prompt's legend says, and the right button still reads.
TEST(ConstructionDimensions, TheLeftButtonMeasuresTheAngleFreely) {
  Board b;
  b.StartKind(dtRenSunpokaku, 2);
  b.Click(-250, 250, kLeft);
  b.Click(-220, 250, kLeft);
  b.Click(-190, 250, kLeft);
  ASSERT_EQ(b.box->FB_Switch, on3);
  ASSERT_EQ(b.Engine()->kazu, 3);
  b.Click(-150, 290, kLeft);  // nothing to read there
  EXPECT_EQ(b.Engine()->kazu, 4);
  b.Click(-250, 340, kLeft);
  EXPECT_EQ(b.Engine()->kazu, 5);
  b.ReadOnCircle(20);
  EXPECT_EQ(b.Engine()->kazu, 6);
  const size_t before = b.store.Fdata.size();
  b.box->All_Esc(true);
  EXPECT_GT(b.store.Fdata.size(), before);
}

TEST(ConstructionDimensions, AMoveWithAButtonHeldLeavesThePreview) {
  Board b;
  b.ArcToThirdStep();
  b.Move(40, 40);
  const Tpointdbl last = b.Engine()->Last_point;
  const std::vector<Rdata> preview = b.Engine()->SenData;
  b.box->MouseMove(kLeft, b.Px(10), b.Py(-20));
  b.box->MouseMove(kRight, b.Px(-10), b.Py(-20));
  EXPECT_EQ(b.Engine()->Last_point.x, last.x);
  EXPECT_EQ(b.Engine()->Last_point.y, last.y);
  EXPECT_EQ(b.Engine()->SenData.size(), preview.size());
}

TEST(ConstructionDimensions, BackWithTwoPicksPostsFirstAndTheOnlyPickReturnsToTheStart) {
  Board b;
  b.StartKind(dtRenSunpo, 0);
  b.Click(50, 0);
  b.Click(80, 0);
  b.Posted();
  b.ports.posted.clear();
  ASSERT_EQ(b.Engine()->Sp_X.size(), 3u);
  // The preview holds the one extension line: the back posts 1127 and changes nothing else.
  ASSERT_EQ(b.Engine()->SenData.size(), 1u);
  b.box->RunCommandOperation("RenSunpo_Back");
  EXPECT_TRUE(b.Has(kSequenceCommitted));
  EXPECT_EQ(b.Engine()->kazu, 2);
  // With more in the preview one pick goes; the step stays.
  b.Move(90, 30);
  ASSERT_GT(b.Engine()->SenData.size(), 1u);
  b.box->RunCommandOperation("RenSunpo_Back");
  EXPECT_EQ(b.Engine()->kazu, 1);
  EXPECT_EQ(b.box->FB_Switch, on2);

  // Withdrawing the only pick leaves nothing to measure: the command starts again.
  Board c;
  c.StartKind(dtRenSunpo, 0);
  c.Click(50, 0);
  c.Posted();
  c.ports.posted.clear();
  c.box->RunCommandOperation("RenSunpo_Back");
  EXPECT_FALSE(c.Has(kSequenceCommitted));
  EXPECT_EQ(c.Engine(), nullptr);
  EXPECT_EQ(c.box->FB_Switch, _off);
  c.Click(50, 0);
  EXPECT_EQ(c.box->FB_Switch, on1);
}

// The measuring step also reads crossings with the preview's two reference circles; while the
// preview holds fewer than two elements there are no such circles and the plain read is used, which
// finds nothing in the middle of a line.
TEST(ConstructionDimensions, MeasuringReadOnTheReferenceCirclesNeedsTwoOfThem) {
  for (bool shortPreview : {false, true}) {
    SCOPED_TRACE(shortPreview);
    Board b;
    b.box->AddLineEntity(b.store, 0, 0, 300, 300);
    b.box->RebuildDisplaySet();
    b.ArcToThirdStep();
    b.Move(90, 60);
    ASSERT_GE(b.Engine()->SenData.size(), 2u);
    const Rdata ref = b.Engine()->SenData[0];
    ASSERT_EQ(ref.ztyp, Dren);
    ASSERT_GT(std::fabs(ref.r - 50), 1);
    const double at = ref.r / std::sqrt(2.0);  // the line crosses the reference circle here
    if (shortPreview) b.Engine()->SenData.resize(1);
    const int picks = b.Engine()->kazu;
    b.box->MouseDown(mbRight, kRight, b.Px(at + 1), b.Py(at - 1));
    b.box->MouseUp(mbRight, 0, b.Px(at + 1), b.Py(at - 1));
    EXPECT_EQ(b.Engine()->kazu, shortPreview ? picks : picks + 1);
    if (!shortPreview) {
      EXPECT_NEAR(std::hypot(b.Engine()->Last_point.x, b.Engine()->Last_point.y), ref.r, 1e-6);
    }
  }
}

TEST(ConstructionDimensions, TheMoveAfterARepaintLeavesNoTrace) {
  Board b;
  b.ArcToThirdStep();
  b.Move(40, 40);
  b.box->Paint_original(false);  // the preview comes back in XOR
  EXPECT_FALSE(b.box->P_Switch);
  b.Move(-40, 30);
  dtRenSunpo_Esc(*b.box);  // erases the preview drawn last
  const QImage left = ShownImage(*b.box).copy();
  b.box->Paint_original(false);
  EXPECT_EQ(left, ShownImage(*b.box));
}

TEST(ConstructionDimensions, ConfirmGestureOnlyUpwardInTheMeasuringStep) {
  struct Case {
    const char* what;
    bool third;
    double dx, dy;
    bool confirms;
  } cases[] = {
      {"on3, up", true, 0, 80, true},
      {"on3, right", true, 80, 0, false},
      {"on2, up", false, 0, 80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.StartKind(dtRenSunpo, 0);
    b.Click(50, 0);
    b.Click(80, 0);
    if (c.third) {
      b.Click(100, 0);
      b.ReadOnCircle(20);
      b.ReadOnCircle(70);
    }
    const size_t before = b.store.Fdata.size();
    b.Drag(-150, -100, c.dx, c.dy);
    EXPECT_EQ(b.Engine() == nullptr, c.confirms);
    EXPECT_EQ(b.store.Fdata.size() > before, c.confirms);
  }
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

using test::ElementBytes;

constexpr TShiftState kLeftButton = 8, kRightButton = 16;

// Two long parallel lines y = 0 and y = 100 and a circle of radius 40 about (0, -120).
struct CentreBoard : test::CommandBoard {
  Tdrawinp& store = box->MyDraw1();
  CentreBoard() {
    InstallSelectionAids(*box);
    box->AddLineEntity(store, -200, 0, 200, 0);
    box->AddLineEntity(store, -200, 100, 200, 100);
    box->AddCircleEntity(store, true, 0, -120, 40, 1, 0, 0, 0);
    box->RebuildDisplaySet();
    settings().drawing.CentreLineRatio = 0.5;
    settings().drawing.CentreAllLines = false;
    settings().drawing.DivisionThickness = 0;
  }
  TRenSunpoSenobj* Engine() { return box->MyRenSunpoSen.get<TRenSunpoSenobj>(); }
  void Run(Sbuttontype s, uint8_t kind, uint8_t variant) {
    Start(s);
    scoped.get().command.set_ConstructionKind(kind);
    box->SunPo.Ebunkatu_Typ = variant;
  }
  bool Has(int code) {
    const std::vector<int> p = Posted();
    return std::find(p.begin(), p.end(), code) != p.end();
  }
  // A pixel no drawing paints, so that a full redraw shows by its loss.
  // The mark lies in the picture itself: the shown image is a composed copy.
  void MarkCorner() { box->image().setPixel(1, 1, kMark); }
  bool Redrawn() { return box->image().pixel(1, 1) != kMark; }
  static constexpr QRgb kMark = 0xff123456;
  // The commit added elements; undo takes them all back in one step and redo restores them.
  void ExpectOneUndoStep(const std::vector<std::string>& before) {
    const std::vector<std::string> after = ElementBytes(store);
    ASSERT_NE(after, before);
    Undo2(*box);
    EXPECT_EQ(ElementBytes(store), before);
    Undo2(*box);
    EXPECT_EQ(ElementBytes(store), after);
  }
};

TEST(CentreLineConstruction, PickSequencesThroughTheDispatch) {
  struct Case {
    const char* what;
    Sbuttontype state;
    uint8_t kind, variant;
    std::vector<std::pair<Tpointdbl, TShiftState>> clicks;
    _Bswitch stepAfter;
    bool commits, repaints;
  } cases[] = {
      {"centre line: the same line twice", dtRenSunpoCyusin, 6, 0, {{{0, 0}, kLeftButton}, {{30, 0}, kLeftButton}}, on1,
       false, false},
      {"centre line: line, line, start, end", dtRenSunpoCyusin, 6, 0,
       {{{0, 0}, kLeftButton}, {{0, 100}, kLeftButton}, {{-50, 60}, kLeftButton}, {{60, 40}, kLeftButton}}, _off, true,
       false},
      {"circle division: a line first", dtRenSunpoCyusin, 10, 1, {{{0, 0}, kLeftButton}}, _off, false, false},
      {"circle division: circle, start, pass, end", dtRenSunpoCyusin, 10, 1,
       {{{40, -120}, kLeftButton}, {{40, -120}, kLeftButton}, {{0, -80}, kLeftButton}, {{-40, -120}, kLeftButton}},
       _off, true, true},
      {"two sides", dtRenSunpoCyusin, 11, 2, {{{-50, 150}, kLeftButton}, {{50, 150}, kLeftButton}, {{0, 220}, kLeftButton}},
       _off, true, false},
      {"leader between two points", dtRenSunpoCyusin, 8, 3,
       {{{0, 0}, kLeftButton}, {{0, 100}, kLeftButton}, {{-50, 60}, kLeftButton}, {{60, 40}, kLeftButton}}, _off, true,
       true},
      {"leader", dtRenSunpoCyusin2, 9, 0, {{{0, 150}, kLeftButton}, {{80, 200}, kLeftButton}}, _off, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CentreBoard b;
    settings().drawing.DivideCount = 4;
    settings().drawing.CircleDivisionKind = 2;
    b.Run(c.state, c.kind, c.variant);
    const std::vector<std::string> before = ElementBytes(b.store);
    for (size_t i = 0; i < c.clicks.size(); ++i) {
      if (i + 1 == c.clicks.size()) b.MarkCorner();
      b.Click(c.clicks[i].first.x, c.clicks[i].first.y, c.clicks[i].second);
    }
    EXPECT_EQ(b.box->FB_Switch, c.stepAfter);
    EXPECT_EQ(b.Redrawn(), c.repaints);
    EXPECT_EQ(b.box->FButonType, c.state);  // ready for the next one
    // The picked lines are shown plain again after a commit, marked 10 as cleared.
    if (c.commits) {
      EXPECT_EQ(b.Engine(), nullptr);
      for (size_t i = 0; i < 3; ++i) EXPECT_NE(b.store.Fdata[i].flg, 1) << i;
      b.ExpectOneUndoStep(before);
    } else {
      EXPECT_EQ(ElementBytes(b.store), before);
    }
    EXPECT_FALSE(b.Has(panel_note::kSequenceCommitted));
  }
}

TEST(CentreLineConstruction, TheCentreLineRunsBetweenTheFeetOfStartAndEnd) {
  CentreBoard b;
  b.Run(dtRenSunpoCyusin, 6, 0);
  const size_t before = b.store.Fdata.size();
  b.Click(0, 0);
  EXPECT_NE(b.store.Fdata[0].flg, 0);  // the first line is shown picked
  b.Click(0, 100);
  b.Click(-50, 60);
  b.Click(60, 40);
  ASSERT_EQ(b.store.Fdata.size(), before + 1);
  const Rdata& l = b.store.Fdata.back();
  EXPECT_EQ(l.ztyp, DrSen);
  EXPECT_NEAR(std::min(l.x1, l.x2), -50, 1e-9);
  EXPECT_NEAR(std::max(l.x1, l.x2), 60, 1e-9);
  EXPECT_NEAR(l.y1, 50, 1e-9);
  EXPECT_NEAR(l.y2, 50, 1e-9);
  EXPECT_EQ(l.col, b.box->FPencol);
}

TEST(CentreLineConstruction, ARightClickStartsWhereALineCrossesTheCentreLine) {
  CentreBoard b;
  b.box->AddLineEntity(b.store, 100, -50, 100, 150);
  b.box->RebuildDisplaySet();
  b.Run(dtRenSunpoCyusin, 6, 0);
  b.Click(0, 0);
  b.Click(0, 100);
  b.Move(-50, 60);
  // No point of the drawing lies there to read: only the crossing with the centre line does.
  b.Click(101, 53, kRightButton);
  ASSERT_EQ(b.box->FB_Switch, on3);
  const size_t before = b.store.Fdata.size();
  b.Click(150, 40);
  ASSERT_EQ(b.store.Fdata.size(), before + 1);
  const Rdata& l = b.store.Fdata.back();
  EXPECT_NEAR(std::min(l.x1, l.x2), 100, 1e-9);
  EXPECT_NEAR(std::max(l.x1, l.x2), 150, 1e-9);
  EXPECT_NEAR(l.y1, 50, 1e-9);
}

TEST(CentreLineConstruction, ThePromptShowsTheSpacingOfTheBandShown) {
  CentreBoard b;
  b.Run(dtRenSunpoCyusin, 6, 0);
  b.Move(0, 0);
  EXPECT_TRUE(b.ports.hint.contains(QStringLiteral("1点目: 線指示[左クリック]  点指示[右クリック]")));
  b.Click(0, 0);
  b.Click(0, 100);
  b.box->sen_kankaku = 7;
  b.Move(-40, 30);
  // Not the 7 left from before: the spacing of the band this move shows.
  EXPECT_TRUE(b.ports.hint.endsWith(QStringLiteral("線開始点位置指示    左クリック：（自由）  右クリック：（点読取り） 間隔寸法W=50.000")))
      << b.ports.hint.toStdString();
  EXPECT_NEAR(b.box->sen_kankaku, 50, 1e-9);
  b.Move(-30, 30);
  EXPECT_TRUE(b.ports.hint.endsWith(QStringLiteral("W=50.000"))) << b.ports.hint.toStdString();
  b.Click(-30, 30);
  b.Move(10, 30);
  // The end-point prompt as the program has always shown it, without its closing bracket.
  EXPECT_TRUE(b.ports.hint.endsWith(QStringLiteral("線終了点位置指示    左クリック：（自由）  右クリック：（点読取り 間隔寸法W=50.000")))
      << b.ports.hint.toStdString();
}

TEST(CentreLineConstruction, PressCodes) {
  CentreBoard b;
  b.Run(dtRenSunpoCyusin, 6, 0);
  // A right click where nothing can be read takes no pick and reports the right click.
  b.Move(-150, 50);
  b.box->MouseDown(mbRight, kRightButton, b.Px(-150), b.Py(50));
  EXPECT_EQ(b.box->FMhan1, 1);
  EXPECT_EQ(b.box->S_button, none);
  b.box->MouseUp(mbRight, 0, b.Px(-150), b.Py(50));
  EXPECT_EQ(b.box->FB_Switch, _off);
  // The range offset reads Shift+right as right.
  b.box->SwitchCommand(dtFukusenHaniSen);
  b.box->MouseDown(mbRight, 17, b.Px(0), b.Py(0));
  EXPECT_EQ(b.box->S_button, R);
}

TEST(CentreLineConstruction, TheLeadersRightwardDragSwitchesTheAngleInsteadOfEnding) {
  CentreBoard b;
  b.box->FDridoL1 = 60;
  b.box->FDridoL2 = 200;
  b.Run(dtRenSunpoCyusin2, 9, 0);
  b.Click(0, 150);
  ASSERT_EQ(b.box->FB_Switch, on1);
  const std::vector<std::string> before = ElementBytes(b.store);
  b.Move(-100, 150);
  b.box->MouseDown(mbLeft, kLeftButton, b.Px(-100), b.Py(150));
  b.box->MouseMove(kLeftButton, b.Px(-60), b.Py(150));
  b.box->MouseMove(kLeftButton, b.Px(0), b.Py(155));
  b.box->MouseUp(mbLeft, 0, b.Px(0), b.Py(155));
  EXPECT_TRUE(b.Has(panel_note::kModeSwitched));
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_NE(b.Engine(), nullptr);
  EXPECT_EQ(ElementBytes(b.store), before);
}

// Three selected lines of a rectangle's sides and a selected text; the fourth side unselected.
struct RangeBoard : CentreBoard {
  RangeBoard() {
    for (size_t i = 0; i < 2; ++i) store.Fdata[i].flg = 1;
    box->AddLineEntity(store, -200, 0, -200, 100);
    store.Fdata.back().flg = 1;
    box->AddLineEntity(store, 200, 0, 200, 100);
    box->MoziFGaibuAdd(0, 50, 0, QStringLiteral("文字"), 1, box->FWriteGrupe_No(), box->FWriteReiya_No(), 0);
    store.Fdata.back().flg = 1;
    box->RebuildDisplaySet();
  }
  void Confirm() {
    box->SwitchCommand(dtFukusenHaniSen, Keep::Everything);
    box->RunCommandOperation("FukusenHaniKakutei");
    scoped.get().command.set_ConstructionKind(7);
  }
};

TEST(RangeOffsetLines, OneClickPlacesTheOffsetsOfTheSelectedLines) {
  RangeBoard b;
  settings().drawing.RangeOffsetSides = 0;
  b.box->SunPo.FukuSun = 10;
  const std::vector<std::string> before = ElementBytes(b.store);
  const size_t count = b.store.Fdata.size();
  b.Confirm();
  ASSERT_NE(b.Engine(), nullptr);
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_EQ(b.Engine()->kazu, 3);
  for (size_t i : {0, 1, 3}) EXPECT_EQ(b.store.Fdata[i].flg, 0) << i;
  EXPECT_EQ(b.store.Fdata.back().flg, 1);  // the text stays selected
  b.Click(250, 150);
  EXPECT_EQ(b.Engine(), nullptr);
  EXPECT_EQ(b.box->FB_Switch, _off);
  EXPECT_GT(b.store.Fdata.size(), count);
  EXPECT_TRUE(b.Has(panel_note::kMirrorDone));
  b.ExpectOneUndoStep(before);
}

TEST(RangeOffsetLines, ASecondConfirmFreesTheEngineAndTheClickDoesNothing) {
  RangeBoard b;
  b.Confirm();
  b.Confirm();
  EXPECT_EQ(b.Engine(), nullptr);
  const std::vector<std::string> before = ElementBytes(b.store);
  b.Click(250, 150);
  EXPECT_EQ(ElementBytes(b.store), before);
  EXPECT_FALSE(b.Has(panel_note::kMirrorDone));
}

TEST(RangeOffsetLines, NothingSelectedKeepsThePreviousStepUndoable) {
  CentreBoard b;
  b.box->AddLineEntity(b.store, -100, -30, 100, -30);  // the user's last step
  const size_t count = b.store.Fdata.size();
  b.box->SwitchCommand(dtFukusenHaniSen, Keep::Everything);
  b.box->RunCommandOperation("FukusenHaniKakutei");
  b.box->All_Esc(true);
  Undo2(*b.box);
  EXPECT_EQ(b.store.Fdata.size(), count - 1);
}

TEST(RangeOffsetLines, ACircleIsABoundaryNotRefused) {
  CentreBoard b;
  b.store.Fdata[2].flg = 1;  // the circle
  b.box->SwitchCommand(dtFukusenHaniSen, Keep::Everything);
  b.box->RunCommandOperation("FukusenHaniKakutei");
  ASSERT_NE(b.Engine(), nullptr);
  EXPECT_EQ(b.Engine()->kazu, 1);
  EXPECT_EQ(b.store.Fdata[2].flg, 0);
}

}  // namespace
}  // namespace kelvo
