// The figure placing commands through the canvas dispatch: arrowheads at the nearer end of a
// picked line or at a read base point turned towards a second point; members placed at a click
// or along a line; line symbols; the shape panel's range selection; the fittings form's figure.
#include "calc_objects/figures/figure_generator.h"
#include "canvas/preview_layer.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/drag_box_edits.h"
#include "canvas/selection/undo.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "canvas/commands/command_board.h"
#include "canvas/commands/range_board.h"
#include "canvas/commands/element_snapshot.h"
#include "canvas/commands/xor_ledger.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kelvo {
namespace {

// An open arrowhead 3 long at 15 degrees, as the point panel sets it.
void StartArrow(test::CommandBoard& b) {
  b.Start(dtYazirusikotei);
  RkoteiSun& s = b.box->SunPo;
  s.Buzaityp = 110;
  s.SH = 3;
  s.SB = 15;
  s.Stw = 0;
  s.H_kakudo = 0;
}

// The stroke ends of the arrow with its tip at (tx, ty) pointing in direction `a` (degrees).
void ExpectArrowAt(const Tdrawinp& store, size_t from, double tx, double ty, double a, double length = 3,
                   bool last = true) {
  if (last) {
    ASSERT_EQ(store.Fdata.size(), from + 2);
  }
  ASSERT_GE(store.Fdata.size(), from + 2);
  const double r = a * M_PI / 180;
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    const Rdata& d = store.Fdata[from + static_cast<size_t>(side)];
    const double s = (180 + (side == 0 ? 15 : -15)) * M_PI / 180;
    const double lx = length * std::cos(s), ly = length * std::sin(s);
    EXPECT_EQ(d.ztyp, DrSen);
    EXPECT_NEAR(d.x1, tx, 1e-6);
    EXPECT_NEAR(d.y1, ty, 1e-6);
    EXPECT_NEAR(d.x2, tx + lx * std::cos(r) - ly * std::sin(r), 1e-6);
    EXPECT_NEAR(d.y2, ty + lx * std::sin(r) + ly * std::cos(r), 1e-6);
    EXPECT_EQ(d.col, 5);  // the current pen and line type
    EXPECT_EQ(d.typ, 2);
    EXPECT_EQ(d.lay, 7);
  }
}

TEST(ArrowCommand, LeftClickPutsTheArrowOutwardAtTheNearerEnd) {
  struct Case {
    const char* name;
    double click;
    double tipX, angle;
  };
  const Case cases[] = {
      {"near the second end", 90, 100, 0},
      {"near the first end", 10, 0, 180},
      {"halfway: the first end", 50, 0, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::CommandBoard b;
    Tdrawinp& store = b.box->MyDraw1();
    b.box->AddLineEntity(store, 0, 0, 100, 0);
    const std::vector<std::string> before = test::Snapshot(store);
    StartArrow(b);
    b.Move(c.click, 20);
    b.Click(c.click, 0);
    ExpectArrowAt(store, 1, c.tipX, 0, c.angle);
    EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
    Undo2(*b.box);
    EXPECT_EQ(test::Snapshot(store), before);
  }
}

// A compute takes its whole input from the values the command holds and leaves the settings (the
// board's, replaced for its scope) as they were: an arrow turned over in the settings alone is
// placed as before until the panel hands its options over, and what the computes change stays
// in the placing values.
TEST(ArrowCommand, AComputeNeitherReadsNorWritesTheSettings) {
  test::CommandBoard b;
  Tdrawinp& store = b.box->MyDraw1();
  b.box->AddLineEntity(store, 0, 0, 100, 0);
  const FigureSettings placing = PlacingSettings(*b.box);  // made from the settings as they are
  ProgramSettings& g = settings();
  g.drawing.ArrowFlip = 1;
  g.RFirstData5.TaMikomi = placing.RFirstData5.TaMikomi + 77;
  g.RFirstData5.TaFileHen = !placing.RFirstData5.TaFileHen;
  g.RFirstData18.senki_kakudo = placing.RFirstData18.senki_kakudo + 33;
  g.RFirstData18.senki_henkou = !placing.RFirstData18.senki_henkou;
  const RFirstData5Rec marks = g.RFirstData5;
  const RFirstData18Rec symbol = g.RFirstData18;
  StartArrow(b);
  b.Move(90, 20);
  b.Click(90, 0);
  ExpectArrowAt(store, 1, 100, 0, 0);  // not turned over
  HandOverPanelOptions(*b.box);
  EXPECT_EQ(PlacingSettings(*b.box).ArrowFlip, 1);
  b.Move(80, 20);
  b.Click(80, 0);
  ExpectArrowAt(store, 3, 100, 0, 180);  // turned over now
  EXPECT_EQ(g.RFirstData5.TaMikomi, marks.TaMikomi);
  EXPECT_EQ(g.RFirstData5.TaFileHen, marks.TaFileHen);
  EXPECT_EQ(g.RFirstData18.senki_kakudo, symbol.senki_kakudo);
  EXPECT_EQ(g.RFirstData18.senki_henkou, symbol.senki_henkou);
  EXPECT_EQ(PlacingSettings(*b.box).RFirstData5.TaMikomi, placing.RFirstData5.TaMikomi);
  EXPECT_EQ(PlacingSettings(*b.box).RFirstData18.senki_kakudo, placing.RFirstData18.senki_kakudo);
}

// A panel opening hands its remembered record over, but what the computes changed there stays.
TEST(MemberPlacement, ARememberedRecordKeepsWhatTheComputesChanged) {
  test::CommandBoard b;
  FigureSettings& placing = PlacingSettings(*b.box);
  placing.RFirstData18.senki_kakudo = 45;  // as a compute left it
  placing.RFirstData18.senki_henkou = false;
  RFirstData18Rec remembered;
  remembered.senki_bx = 7;
  remembered.senki_kakudo = 10;
  remembered.senki_henkou = true;
  HandOverRemembered(*b.box, &FigureSettings::RFirstData18, remembered);
  EXPECT_EQ(placing.RFirstData18.senki_bx, 7);
  EXPECT_EQ(placing.RFirstData18.senki_kakudo, 45);
  EXPECT_FALSE(placing.RFirstData18.senki_henkou);
}

TEST(ArrowCommand, LeftClickOnEmptyPaperPlacesNothing) {
  test::CommandBoard b;
  StartArrow(b);
  b.Click(30, 30);
  EXPECT_TRUE(b.Elements().empty());
}

TEST(ArrowCommand, BasePointReadThenTurnedByTheSecondPoint) {
  test::CommandBoard b;
  Tdrawinp& store = b.box->MyDraw1();
  b.box->AddLineEntity(store, 0, 0, 100, 0);
  StartArrow(b);
  b.Click(99, 0, 16);  // reads the line's end near the click as the base point
  EXPECT_TRUE(b.box->S_Switch);
  EXPECT_EQ(store.Fdata.size(), 1u);
  b.Move(100, 40);
  b.Click(100, 50);
  // It points back at the base point, its strokes trailing towards the second point.
  ExpectArrowAt(store, 1, 100, 0, 270);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
  EXPECT_FALSE(b.box->S_Switch);
}

TEST(ArrowCommand, EscapeAfterAPreviewLeavesTheScreenBalanced) {
  test::XorLedger ledger;  // outlives the board, whose cancel draws through it
  test::CommandBoard b;
  ledger.Attach(*b.box);
  StartArrow(b);
  b.box->SunPo.SH = 20;  // long enough to be drawn at the board's zoom
  b.Move(10, 10);
  b.Move(20, 15);
  b.box->FPencol = 3;  // a pen change between the preview and the cancel
  b.box->All_Esc(false);
  EXPECT_GT(ledger.Drawn(), 0);
  EXPECT_TRUE(ledger.Balanced());
  EXPECT_FALSE(b.box->MyBuzai);
}

// ---- Members, fittings, marks and batch dimensions (dtBuzaikotei) ------------------------------

// The open arrowhead stands in for a member: its tip lies on the placement point and its strokes
// show the angle and the size. Sizes are real lengths here (the write group's scale divides them).
void StartMember(test::CommandBoard& b, Sbuttontype state = dtBuzaikotei) {
  b.Start(state);
  RkoteiSun& s = b.box->SunPo;
  s.Buzaityp = 110;
  s.SH = 3;
  s.SB = 15;
  s.Stw = 0;
  s.H_kakudo = 0;
}

// A press and release at the world point without a move before it.
void PressRelease(test::CommandBoard& b, double x, double y, TShiftState shift = 8) {
  const TMouseButton button = shift >= 16 ? mbRight : mbLeft;
  b.box->MouseDown(button, shift, b.Px(x), b.Py(y));
  b.box->MouseUp(button, 0, b.Px(x), b.Py(y));
}

int CountOf(const std::vector<int>& codes, int code) {
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

TEST(MemberPlacement, ClickWithoutMovePlacesAtThePointPlusTheOffset) {
  struct Case {
    const char* name;
    bool offsetMode;
    double ofsX, ofsY, axis;
    double tipX, tipY;
  };
  const Case cases[] = {
      {"offset mode off", false, 10, 5, 0, 40, 30},
      {"offset mode on", true, 10, 5, 0, 50, 35},
      {"offset turned by the axis angle", true, 10, 0, 90, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::CommandBoard b;
    StartMember(b);
    b.box->FOfsetRen = c.offsetMode;
    b.box->SunPo.ofs_x = c.ofsX;
    b.box->SunPo.ofs_y = c.ofsY;
    b.box->SunPo.Zikukaku = c.axis;
    PressRelease(b, 40, 30);
    ExpectArrowAt(b.box->MyDraw1(), 0, c.tipX, c.tipY, c.axis);
  }
}

// A placed member stays on the screen when the pointer then rests on the spot (the canvas widget
// runs the move handler after a release) and leaves the canvas: the screen is what a fresh redraw
// of the drawing shows.
TEST(MemberPlacement, ThePlacedFigureStaysOnTheScreenWhenThePointerLeaves) {
  for (const bool restsFirst : {false, true}) {
    SCOPED_TRACE(restsFirst ? "rests on the spot, then leaves" : "leaves at once");
    test::CommandBoard b;
    b.box->Drawit(false, false);
    StartMember(b);
    b.box->SunPo.SH = 20;
    b.Move(10, 10);
    b.Move(20, 15);
    PressRelease(b, 20, 15);
    ASSERT_EQ(b.Elements().size(), 2u);
    if (restsFirst) b.box->MouseMove(0, b.Px(20), b.Py(15));
    b.box->CMMouseLeave();
    const QImage shown = ShownImage(*b.box).copy();
    b.box->Paint();
    EXPECT_TRUE(shown == ShownImage(*b.box));
  }
}

// A figure hanging at the cursor leaves the screen with the pointer and hangs there again at the
// next move inside.
TEST(MemberPlacement, LeavingTheCanvasTakesTheHangingFigureOff) {
  for (Sbuttontype state : {dtBuzaikotei, dtBuzaikotei2, dtYazirusikotei}) {
    SCOPED_TRACE(state);
    test::XorLedger ledger;  // outlives the board, whose cancel draws through it
    test::CommandBoard b;
    ledger.Attach(*b.box);
    b.box->Drawit(false, false);
    StartMember(b, state);
    b.box->SunPo.SH = 20;
    b.Move(10, 10);
    b.Move(20, 15);
    ASSERT_FALSE(ledger.Balanced());
    b.box->FPencol = 3;  // a pen change while the figure hangs
    b.box->CMMouseLeave();
    EXPECT_TRUE(ledger.Balanced());
    const QImage shown = ShownImage(*b.box).copy();
    b.box->Paint();
    EXPECT_TRUE(shown == ShownImage(*b.box));
    b.box->CMMouseEnter();
    b.Move(20, 15);
    EXPECT_FALSE(ledger.Balanced());
    EXPECT_TRUE(b.Elements().empty());
  }
}

TEST(MemberPlacement, RightClickOnEmptyPaperPlacesAndShowsNothing) {
  test::XorLedger ledger;  // outlives the board, whose cancel draws through it
  test::CommandBoard b;
  ledger.Attach(*b.box);
  StartMember(b);
  PressRelease(b, 37, 41, 16);
  EXPECT_TRUE(b.Elements().empty());
  EXPECT_EQ(ledger.Drawn(), 0);
}

TEST(MemberPlacement, RightClickPlacesAtTheReadPoint) {
  test::CommandBoard b;
  Tdrawinp& store = b.box->MyDraw1();
  b.box->AddLineEntity(store, 0, 0, 100, 0);
  StartMember(b);
  b.Move(60, 30);
  b.Click(99, 1, 16);
  ExpectArrowAt(store, 1, 100, 0, 0);
  EXPECT_FALSE(b.box->PP_Switch);
}

TEST(MemberPlacement, SizesAreRealLengthsButArrowSizesArePaper) {
  struct Case {
    const char* name;
    Sbuttontype state;
    double size, stroke;
  };
  const Case cases[] = {
      {"member: 6 real at 1/2", dtBuzaikotei, 6, 3},
      {"second member state alike", dtBuzaikotei2, 6, 3},
      {"arrow: 6 paper whatever the scale", dtYazirusikotei, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::CommandBoard b;
    b.box->FGrupe_Scale()[3] = 2;
    StartMember(b, c.state);
    b.box->SunPo.SH = c.size;
    // The head's angle rides in a size slot: real for a member, as it stands for an arrow.
    if (c.state != dtYazirusikotei) b.box->SunPo.SB = 30;
    if (c.state == dtYazirusikotei) {
      b.box->AddLineEntity(b.box->MyDraw1(), 0, 0, 100, 0);
      b.Click(90, 0);
      ExpectArrowAt(b.box->MyDraw1(), 1, 100, 0, 0, c.stroke);
    } else {
      PressRelease(b, 20, 20);
      ExpectArrowAt(b.box->MyDraw1(), 0, 20, 20, 0, c.stroke);
    }
  }
}

TEST(MemberPlacement, PlacementAfterAPreviewErasesItWithThePenItWasDrawnWith) {
  test::XorLedger ledger;  // outlives the board, whose cancel draws through it
  test::CommandBoard b;
  ledger.Attach(*b.box);
  StartMember(b);
  b.box->SunPo.SH = 20;
  b.Move(10, 10);
  b.Move(20, 15);
  b.box->FPencol = 3;  // a pen change between the preview and the click
  PressRelease(b, 20, 15);
  EXPECT_GT(ledger.Drawn(), 0);
  EXPECT_TRUE(ledger.Balanced());
  ASSERT_EQ(b.Elements().size(), 2u);
  EXPECT_EQ(b.Elements()[0].col, 3);
  // The placed figure is drawn in its own colours, no preview left over it; the next move shows
  // the new preview.
  b.Move(60, 15);
  EXPECT_FALSE(ledger.Balanced());
}

TEST(MemberPlacement, EscapeAfterAPreviewLeavesTheScreenBalanced) {
  for (Sbuttontype state : {dtBuzaikotei, dtBuzaikotei2}) {
    SCOPED_TRACE(state);
    test::XorLedger ledger;  // outlives the board, whose cancel draws through it
    test::CommandBoard b;
    ledger.Attach(*b.box);
    StartMember(b, state);
    b.box->SunPo.SH = 20;
    b.Move(10, 10);
    b.Move(20, 15);
    b.box->FPentyp = 3;
    b.box->FPencol = 4;
    b.box->All_Esc(false);
    EXPECT_GT(ledger.Drawn(), 0);
    EXPECT_TRUE(ledger.Balanced());
    EXPECT_FALSE(b.box->MyBuzai);
  }
}

// The continuous placement as the two-point reading hands it over: the end point in Kold, the
// start in Eold and the flag raised, then the placing state's release.
void PlaceAlong(test::CommandBoard& b, Tpointdbl from, Tpointdbl to) {
  TcadBox& box = *b.box;
  box.Eold = from;
  box.Kold = to;
  box.RenzokucopyHan = true;
  box.S_button = L;
  box.handlers().Release(box, box.FButonType, 0, to.x, to.y);
}

TEST(MemberPlacement, AlongALineOneFigurePerDivisionPointInOneUndoStep) {
  struct Case {
    const char* name;
    int32_t count;
    double thickness;
    bool turn;
    Tpointdbl to;
    std::vector<Tpointdbl> tips;
    double angle;
  };
  const Case cases[] = {
      {"count 1: no division point", 1, 0, false, {100, 0}, {}, 0},
      {"count 4", 4, 0, false, {100, 0}, {{25, 0}, {50, 0}, {75, 0}}, 0},
      {"count 2 with a thickness: two per point", 2, 4, false, {100, 0}, {{52, 0}, {48, 0}}, 0},
      {"turned with the line", 2, 0, true, {0, 100}, {{0, 50}}, 90},
      {"not turned without the switch", 2, 0, false, {0, 100}, {{0, 50}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::CommandBoard b;
    settings().drawing.DivisionThickness = c.thickness;
    int redraws = 0;
    b.box->handlers().RegisterLastingRedraw({nullptr, [&redraws](TcadBox&) { ++redraws; }});
    Tdrawinp& store = b.box->MyDraw1();
    b.box->AddLineEntity(store, -50, -50, -40, -50);
    const std::vector<std::string> before = test::Snapshot(store);
    StartMember(b);
    b.box->SunPo.Bun_typ = 1;
    b.box->SunPo.Bunkazu = c.count;
    b.box->SunPo.SenKaku_Han = c.turn;
    b.Move(10, 10);
    PlaceAlong(b, {0, 0}, c.to);
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(b.box->RenzokucopyHan);
    ASSERT_EQ(store.Fdata.size(), 1 + 2 * c.tips.size());
    std::vector<Tpointdbl> tips;
    for (size_t i = 1; i < store.Fdata.size(); i += 2) {
      tips.push_back({store.Fdata[i].x1, store.Fdata[i].y1});
      SCOPED_TRACE(i);
      ExpectArrowAt(store, i, store.Fdata[i].x1, store.Fdata[i].y1, c.angle, 3, false);
    }
    ASSERT_EQ(tips.size(), c.tips.size());
    for (size_t i = 0; i < tips.size(); ++i) {
      EXPECT_NEAR(tips[i].x, c.tips[i].x, 1e-9);
      EXPECT_NEAR(tips[i].y, c.tips[i].y, 1e-9);
    }
    if (!c.tips.empty()) {
      Undo2(*b.box);
      EXPECT_EQ(test::Snapshot(store), before);
    }
  }
}

TEST(MemberPlacement, TheFittingMarkTellsThePanelOfASinglePlacementOnly) {
  test::CommandBoard b;
  StartMember(b);
  b.box->SunPo.Buzaityp = 90;
  b.Click(20, 20);
  EXPECT_EQ(CountOf(b.Posted(), panel_note::kStepToTakeBack), 1);
  b.box->SunPo.Bun_typ = 1;
  b.box->SunPo.Bunkazu = 4;
  PlaceAlong(b, {0, 0}, {100, 0});
  EXPECT_EQ(CountOf(b.Posted(), panel_note::kStepToTakeBack), 1);
}

TEST(MemberPlacement, BatchDimensionsTakeTheSelectedLinesOnTheFirstMove) {
  struct Case {
    const char* name;
    bool selected;
  };
  for (const Case& c : {Case{"no line selected: nothing to dimension", false}, Case{"three lines selected", true}}) {
    SCOPED_TRACE(c.name);
    test::CommandBoard b;
    Tdrawinp& store = b.box->MyDraw1();
    for (double x : {0.0, 30.0, 100.0}) b.box->AddLineEntity(store, x, 0, x, 50);
    if (c.selected)
      for (Rdata& d : store.Fdata) d.flg = 1;
    const std::vector<std::string> before = test::Snapshot(store);
    b.Start(dtBuzaikotei);
    b.box->SunPo.Buzaityp = 113;
    b.box->SunP1 = {-10, 25};
    b.Move(50, 80);
    for (const Rdata& d : store.Fdata) EXPECT_EQ(d.flg, 0);  // taken and unselected
    const auto* g = b.box->MyBuzai.get<TBuzaidanmenobj>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->fugorensenData.size(), c.selected ? 3u : 0u);
    b.Click(50, 80);
    if (!c.selected) {
      EXPECT_EQ(store.Fdata.size(), 3u);
      continue;
    }
    // The dimension line with its extension lines and the two values 30 and 70.
    ASSERT_GT(store.Fdata.size(), 3u);
    QStringList values;
    for (const Rdata& d : store.Fdata)
      if (d.ztyp == DrMozi && d.s >= 0 && d.s < store.FStrList.size()) values << store.FStrList.at(d.s);
    values.sort();
    EXPECT_EQ(values, (QStringList{QStringLiteral("30"), QStringLiteral("70")}));
    Undo2(*b.box);
    for (Rdata& d : store.Fdata) d.flg = 1;  // the take cleared them; the undo leaves flags alone
    EXPECT_EQ(test::Snapshot(store), before);
  }
}

TEST(MemberPlacement, ReferenceKindsWaitForADrawing) {
  test::XorLedger ledger;  // outlives the board, whose cancel draws through it
  test::CommandBoard b;
  ledger.Attach(*b.box);
  b.Start(dtBuzaikotei);
  b.box->SunPo.Buzaityp = 114;
  b.Move(10, 10);
  EXPECT_TRUE(b.box->MyBuzai);
  EXPECT_EQ(ledger.Drawn(), 0);
  EXPECT_TRUE(b.box->Hint().isEmpty());
  b.Move(20, 10);
  EXPECT_FALSE(b.box->Hint().isEmpty());
}

TEST(FittingFigure, DrawsOnlyOnAFormsOwnCanvas) {
  for (bool scratch : {false, true}) {
    SCOPED_TRACE(scratch);
    test::CommandBoard b;
    b.box->AddLineEntity(b.box->MyDraw1(), 0, 0, 10, 10);
    const std::vector<std::string> before = test::Snapshot(b.box->MyDraw1());
    b.box->FigureScratch = scratch;
    b.box->Fpapa[b.box->FPapa_No()] = {420, 297};
    b.box->FGrupe_Scale()[3] = 2;
    b.box->SunPo.SH = 6;  // real length: 3 on the sheet
    b.box->SunPo.SB = 30;  // the head's angle rides in a size slot: 15 on the sheet
    b.box->SunPo.H_kakudo = 45;  // the fitting is drawn unturned whatever the panel holds
    EXPECT_EQ(BuzaiTategukei(*b.box, 110, 12), scratch);
    const Tdrawinp& store = b.box->MyDraw1();  // a fresh store when the drawing was emptied
    if (!scratch) {
      EXPECT_EQ(test::Snapshot(store), before);
      continue;
    }
    ExpectArrowAt(store, 0, 210, 148.5, 0, 3);
    EXPECT_FALSE(b.box->MyBuzai);  // a generator of its own, gone again
  }
}

// ---- Line symbols (dtSenkigo1) -----------------------------------------------------------------

// The symbol stands in as an arrowhead; the generator says how many lines it wants.
void StartSymbol(test::CommandBoard& b, uint8_t lines) {
  StartMember(b, dtSenkigo1);
  b.box->SunPo.SH = 20;
  const auto& styles = b.box->FMyMoziRetu();
  b.box->MyBuzai.emplace<TBuzaidanmenobj>(std::span<const Rmoziretu2>(styles.data(), styles.size()), 1.0)
      .Fsksiteikazu = lines;
}

TEST(LineSymbol, PlacedByTheLinesItWants) {
  struct Case {
    const char* name;
    uint8_t lines;
    bool placed;
  };
  const Case cases[] = {
      {"no line: placed at the click, no preview", 0, true},
      {"one line: picked, then placed", 1, true},
      {"two lines: shown but never placed", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::XorLedger ledger;  // outlives the board, whose cancel draws through it
    test::CommandBoard b;
    ledger.Attach(*b.box);
    Tdrawinp& store = b.box->MyDraw1();
    b.box->AddLineEntity(store, 0, 0, 100, 0);
    StartSymbol(b, c.lines);
    b.Move(30, 40);
    b.Move(35, 40);
    EXPECT_EQ(b.box->FB_Switch, on1);
    EXPECT_EQ(ledger.Drawn(), 0);
    if (c.lines > 0) {
      b.Click(50, 1);  // the line
      EXPECT_EQ(b.box->FB_Switch, on2);
      EXPECT_EQ(store.Fdata.size(), 1u);
      b.Move(30, 40);
      EXPECT_GT(ledger.Drawn(), 0);  // the preview against the line
    }
    b.Click(30, 40);
    if (!c.placed) {
      EXPECT_EQ(store.Fdata.size(), 1u);
      EXPECT_EQ(b.box->FB_Switch, on2);
      continue;
    }
    ExpectArrowAt(store, 1, 30, 40, 0, 20);
    EXPECT_EQ(b.box->FB_Switch, _off);
    Undo2(*b.box);
    EXPECT_EQ(store.Fdata.size(), 1u);
  }
}

TEST(LineSymbol, APickOffTheLinesStaysAtThePick) {
  test::CommandBoard b;
  b.box->AddLineEntity(b.box->MyDraw1(), 0, 0, 100, 0);
  StartSymbol(b, 1);
  b.Move(30, 40);
  b.Click(50, 60);
  EXPECT_EQ(b.box->FB_Switch, on1);
  EXPECT_EQ(b.Elements().size(), 1u);
}

TEST(LineSymbol, EscapeAfterAPreviewLeavesTheScreenBalanced) {
  test::XorLedger ledger;  // outlives the board, whose cancel draws through it
  test::CommandBoard b;
  ledger.Attach(*b.box);
  b.box->AddLineEntity(b.box->MyDraw1(), 0, 0, 100, 0);
  StartSymbol(b, 1);
  b.Move(30, 40);
  b.Click(50, 1);
  const int before = ledger.Drawn();
  b.Move(30, 40);
  b.Move(35, 45);
  b.box->FPencol = 2;
  b.box->All_Esc(false);
  EXPECT_GT(ledger.Drawn(), before);
  EXPECT_TRUE(ledger.Balanced());
}

// A line symbol of a file: its "INPUT" text is asked before the build and placed as answered; a
// file that cannot be read is said once.
TEST(LineSymbol, TheCommandAsksForTheInputsAndSaysAFailure) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("s.txt"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#t\n1\n99\n0 x\n0 0 0 0 1 0 0 0 0 \"INPUT\"$\n");
  }
  test::CommandBoard b;
  ScopedScriptedDialogs shown;
  shown->replies = {QStringLiteral("X")};
  // As the line-symbol panel and its picker set them.
  RFirstData18Rec& s = PlacingSettings(*b.box).RFirstData18;
  s.SenkiFileName = file;
  s.senki_ban = 1;
  b.Start(dtSenkigo1);
  b.box->SunPo.Buzaityp = 100;
  b.Move(30, 40);
  b.Move(35, 40);
  b.Click(30, 40);
  EXPECT_EQ(shown->shown, QStringList{QStringLiteral("INPUT")});
  ASSERT_FALSE(b.box->MyDraw1().FStrList.isEmpty());
  EXPECT_EQ(b.box->MyDraw1().FStrList.last(), QStringLiteral("X"));
  s.SenkiFileName = dir.filePath(QStringLiteral("gone.txt"));
  s.senki_henkou = true;
  for (int i = 0; i < 3; ++i) b.Move(31 + i, 40);
  ASSERT_EQ(shown->shown.size(), 2);
  EXPECT_TRUE(shown->shown[1].contains(QStringLiteral("gone.txt")));
}

// ---- The shape panel's range selection (dtTateguHani) ----------------------------------------

TEST(ShapeRange, SinglePicksToggleAndTellThePanelOnlyOfAChange) {
  test::RangeBoard b;
  Tdrawinp& store = b.box->MyDraw1();
  b.box->AddLineEntity(store, 0, 0, 100, 0);
  b.Start(dtTateguHani);
  struct Step {
    const char* name;
    double x, y;
    TShiftState shift;
    int flg, posts;
  };
  const Step steps[] = {
      {"right click on the line selects it", 50, 1, 16, 1, 1},
      {"right click on empty paper changes nothing", 50, 80, 16, 1, 1},
      {"Shift + right click deselects it", 50, 1, 17, 0, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    b.Click(s.x, s.y, s.shift);
    EXPECT_EQ(store.Fdata[0].flg, s.flg);
    EXPECT_EQ(CountOf(b.Posted(), panel_note::kRangeChanged), s.posts);
  }
}

TEST(ShapeRange, ARangeClosedLeftSelectsAndRightDeselects) {
  test::XorLedger ledger;  // outlives the board, whose cancel draws through it
  test::RangeBoard b;
  Tdrawinp& store = b.box->MyDraw1();
  b.box->AddLineEntity(store, 0, 0, 100, 0);
  b.box->AddLineEntity(store, 0, 60, 100, 60);
  b.Start(dtTateguHani);
  ledger.Attach(*b.box);
  b.Click(-10, -10);
  EXPECT_TRUE(b.box->S_Switch);
  b.Move(60, 30);
  b.Click(110, 10);
  EXPECT_FALSE(b.box->S_Switch);
  EXPECT_EQ(store.Fdata[0].flg, 1);
  EXPECT_EQ(store.Fdata[1].flg, 0);
  EXPECT_EQ(CountOf(b.Posted(), panel_note::kRangeChanged), 1);
  b.Click(-10, -10);
  b.Click(110, 10, 16);
  EXPECT_EQ(store.Fdata[0].flg, 0);
  EXPECT_EQ(CountOf(b.Posted(), panel_note::kRangeChanged), 2);
  EXPECT_GT(ledger.Drawn(), 0);
  EXPECT_TRUE(ledger.Balanced());  // every rubber band was taken off again
}

TEST(ShapeRange, EscapeInTheMiddleOfARangeTakesItsBandOff) {
  test::XorLedger ledger;  // outlives the board, whose cancel draws through it
  test::RangeBoard b;
  b.box->AddLineEntity(b.box->MyDraw1(), 0, 0, 100, 0);
  b.Start(dtTateguHani);
  ledger.Attach(*b.box);
  b.Click(-10, -10);
  b.Move(60, 30);
  b.Move(70, 40);
  ASSERT_GT(ledger.Drawn(), 0);
  b.box->All_Esc(true);  // the Esc key keeps the state, ready for the next range
  EXPECT_EQ(b.box->FButonType, dtTateguHani);
  EXPECT_FALSE(b.box->S_Switch);
  EXPECT_TRUE(ledger.Balanced());
  // The next range starts afresh and leaves nothing behind either.
  b.Click(-10, -10);
  b.Move(50, 20);
  b.Click(110, 10);
  EXPECT_TRUE(ledger.Balanced());
}

// ---- Fitting plans --------------------------------------------------------------------------

// A click places the aluminium sash as one undo step: its fitting lines in their own colours and
// marked for the envelope and the box erase, its envelope lines in the current pen; the box erase
// takes the envelope lines and leaves the fitting lines.
TEST(FittingPlanPlacement, ClickPlacesTheSashAsOneUndoStep) {
  for (const uint8_t envelope : {0, 1}) {
    SCOPED_TRACE(int(envelope));
    test::CommandBoard b;
    b.box->FPentyp = 1;
    RFirstData15Rec& r = PlacingSettings(*b.box).RFirstData15;
    r = RFirstData15Rec{};
    r.W = 200;
    r.Mikomi = 20;
    r.Waku_Hw = 10;
    r.Maisu = 1;
    r.H_color1 = 3;
    r.H_color2 = 6;
    r.Hsen_typ = envelope;
    PlacingSettings(*b.box).BasePointPosition = 4;
    const std::vector<std::string> before = test::Snapshot(b.box->MyDraw1());
    b.Start(dtBuzaikotei);
    b.box->SunPo.Buzaityp = 61;
    b.box->SunPo.H_kakudo = 0;
    b.Click(0, 0);
    const std::vector<Rdata>& all = b.Elements();
    ASSERT_EQ(all.size(), 22u + 2 * envelope);
    int sills = 0;
    for (size_t i = 0; i < 22; ++i) {
      EXPECT_EQ(all[i].sflg2, 0x9000);
      EXPECT_TRUE(all[i].col == 3 || all[i].col == 6);
      sills += all[i].col == 6;
    }
    EXPECT_EQ(sills, 2);
    // Centred on the click: the row spans -100..100 and 0 lies at half the depth.
    EXPECT_NEAR(all[21].x1, -100, 1e-9);
    EXPECT_NEAR(all[21].y1, -10, 1e-9);
    for (size_t i = 22; i < all.size(); ++i) {
      EXPECT_EQ(all[i].col, 5);
      EXPECT_EQ(all[i].lay, 7);
      EXPECT_EQ(all[i].sflg2, 0);
    }
    if (envelope) {
      EraseInsideDragBox(*b.box, 0, -150, -100, 150, 100, 0);
      ASSERT_EQ(b.Elements().size(), 22u);
      for (const Rdata& d : b.Elements()) EXPECT_EQ(d.sflg2, 0x9000);
      Undo2(*b.box);
      EXPECT_EQ(b.Elements().size(), 24u);
      continue;
    }
    Undo2(*b.box);
    EXPECT_EQ(test::Snapshot(b.box->MyDraw1()), before);
  }
}

// The envelope joins the plan's envelope line to a wall line it overlaps and leaves the fitting
// lines as they are.
TEST(FittingPlanPlacement, EnvelopeJoinsTheEnvelopeLineToTheWall) {
  test::CommandBoard b;
  b.box->FPentyp = 1;
  RFirstData15Rec& r = PlacingSettings(*b.box).RFirstData15;
  r = RFirstData15Rec{};
  r.W = 200;
  r.Mikomi = 20;
  r.Waku_Hw = 10;
  r.Hsen_typ = 1;
  PlacingSettings(*b.box).BasePointPosition = 4;
  b.Start(dtBuzaikotei);
  b.box->SunPo.Buzaityp = 61;
  b.Click(0, 0);
  ASSERT_EQ(b.Elements().size(), 24u);
  // The left envelope line runs from (-115, -10) up to (-115, 70); a wall line overlaps it.
  EXPECT_NEAR(b.Elements()[22].x1, -115, 1e-9);
  EXPECT_NEAR(b.Elements()[22].y2, 70, 1e-9);
  b.box->AddLineEntity(b.box->MyDraw1(), -115, 50, -115, 120);
  std::vector<Rdata> fitting(b.Elements().begin(), b.Elements().begin() + 22);
  EnvelopeInBox(*b.box, 0, -120, 40, -110, 60, 0);
  std::vector<Rdata> kept, others;
  for (const Rdata& d : b.Elements()) (d.sflg2 == 0x9000 ? kept : others).push_back(d);
  ASSERT_EQ(kept.size(), 22u);
  for (size_t i = 0; i < 22; ++i) EXPECT_EQ(std::memcmp(&kept[i], &fitting[i], sizeof(Rdata)), 0);
  int joined = 0;
  for (const Rdata& d : others)
    joined += std::fabs(d.x1 + 115) < 1e-9 && std::fabs(d.x2 + 115) < 1e-9 &&
              std::fabs(std::min(d.y1, d.y2) + 10) < 1e-9 && std::fabs(std::max(d.y1, d.y2) - 120) < 1e-9;
  EXPECT_EQ(joined, 1);
}

}  // namespace
}  // namespace kelvo
