// The move and copy panel driven offscreen with real events: set-up by the action and the
// remembered modes, the three pages and the notifications that move between them, typed,
// rotated and repeated placements on a real canvas, the angle and scale controls, the keys and
// the wheel, the in-place move to the write layer, and its two dialogs' edge cases.
#include "canvas/canvas_fixture.h"
#include "ui/panels/common/panel_delivery.h"
#include "canvas/commands/drawing_commands.h"
#include "canvas/selection/range_handlers.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/editing/continuous_copy_dialog.h"
#include "ui/panels/editing/mirror_rotation_picker.h"
#include "ui/panels/editing/move_copy_panel.h"
#include "ui/panels/settings/edit_settings_dialog.h"
#include "ui/panels/drawing/offset_input_dialog.h"
#include "ui/panels/text/text_number_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace kelvo {
namespace {

using namespace panel_note;

// Copies, moves, turns and mirrors elements on a canvas through one panel, and checks the dialogs
// it opens. Board is both the canvas and the panel's host, with the settings and scripted dialog
// answers; Opened builds the panel on it and runs the set-up, so whatever the set-up reads must be
// written before Opened is declared. Press and Hover take drawing coordinates, and the codes the
// canvas posts wait until Deliver gives them to the panel, which then changes page. Tests that
// need just the controls skip the canvas with ToPlacing, and the two dialogs are also built on
// their own.
struct Board : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ScopedScriptedDialogs dialogs;
  ComboListStore store;
  // The host's answers to the panel: copies chooses between the copy and the move command, keeps
  // says whether a selection already made should stay. Both are set before the panel is opened.
  bool copies = true, keeps = false;
  int canvasFocused = 0, refreshed = 0;
  std::vector<int> actions;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RefreshDrawingContent() override { ++refreshed; }
  void RunHandOverAction(int n) override { actions.push_back(n); }
  void FocusCanvas() override { ++canvasFocused; }
  bool CopyPanelCopies() const override { return copies; }
  bool CopyPanelKeepsSelection() const override { return keeps; }
  Board() {
    store.DefaultComboLists();
    RegisterDrawingCommands(*box);
    RegisterRangeHandlers(box->handlers());
    box->mm = 4.0;
    box->Fbairitu = 0.25;
    // The view spans 640 by 480 units, from (-300,-200) to (340,280), so the points pressed in
    // these tests lie inside it.
    box->left_x = -300;
    box->left_y = -200;
    box->Right_x = 340;
    box->Right_y = 280;
    box->FGrupe_Scale().fill(1.0);
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
    box->MyDraw1().FRead_Check.fill(2);
  }
  Tdrawinp& Store() { return box->MyDraw1(); }
  void Line(double x1, double y1, double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = d.col = 1;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    Store().data_add(d);
  }
  // Moves the pointer to the point first and then presses and releases there. A shift value of 16
  // or more means the right button, and the default 8 the left. The point is turned into whole
  // pixels, so results that depend on a press are compared with a tolerance.
  void Press(double x, double y, TShiftState shift = 8) {
    const int px = box->WorldToPixelX(x), py = box->WorldToPixelY(y);
    box->MouseMove(0, px, py);
    box->MouseDown(shift >= 16 ? mbRight : mbLeft, shift, px, py);
    box->MouseUp(shift >= 16 ? mbRight : mbLeft, 0, px, py);
  }
  void Hover(double x, double y) { box->MouseMove(0, box->WorldToPixelX(x), box->WorldToPixelY(y)); }
  // Hands the posted notifications to the panel, as the main window's hook does.
  std::vector<int> Deliver(CommandPanel& panel) { return test::DeliverPosted(ports, panel); }
  // Returns a copy sorted by start point, so that a test can index the lines without relying on
  // their order in the store.
  std::vector<Rdata> LinesSorted() {
    std::vector<Rdata> out(Store().Fdata.begin(), Store().Fdata.end());
    std::sort(out.begin(), out.end(), [](const Rdata& a, const Rdata& b) {
      return std::tie(a.x1, a.y1) < std::tie(b.x1, b.y1);
    });
    return out;
  }
};

// A panel set up as the main window sets it up.
struct Opened {
  TFrame10 panel;
  // The panel takes the board as its host, so a test declares the board first and thereby lets it
  // outlive the panel.
  explicit Opened(Board& b) : panel(b) {
    panel.resize(1200, 30);
    panel.show();
    panel.FrameResize();
  }
};

// A button on a page not shown at the moment fails the assertion and is not clicked. The assertion
// ends this helper but not the calling test, which runs on.
void ClickButton(QToolButton* b, Qt::MouseButton button = Qt::LeftButton) {
  ASSERT_TRUE(b->isVisibleTo(b->window())) << b->text().toStdString();
  test::Click(b, b->rect().center(), button);
}

// Types into a value box and presses Enter.
void Type(QComboBox* box, const QString& text) {
  // The old text is selected and deleted first, so the typed text replaces it and is not added to
  // it.
  box->setFocus();
  box->lineEdit()->selectAll();
  box->lineEdit()->del();
  test::TypeText(box, text);
  test::Enter(box);
}

// Tells the page by a control that shows on it: 0 is the range page, 1 the placing page and 2 the
// base point page, with -1 when none of them shows. The work runs from 0 through 2 to 1, not in
// the order of the numbers.
int PageShown(const TFrame10& p) {
  if (p.SpeedButton1->isVisibleTo(&p)) return 0;
  if (p.SpeedButton9->isVisibleTo(&p)) return 1;
  return p.Label2->isVisibleTo(&p) ? 2 : -1;
}

TEST(MoveCopyPanel, OpensInTheRememberedModeOfItsOwnCommand) {
  struct Case {
    bool copy;
    uint8_t entry;
    Sbuttontype state;
    const char* pressed;
  };
  // The same number means different modes in the two commands: 1 is the cut-out when copying and
  // the parametric range when moving.
  const Case cases[] = {
      {true, 0, dtHaniCopy, "範囲内"},    {false, 0, dtHaniMove, "範囲内"},
      {true, 1, dtKiritoriHani, "切出し"}, {false, 1, dtHaniParamet, "ﾊﾟﾗﾒﾄﾘｯｸ"},
      {true, 2, dtHaniCopyGai, "範囲外"},  {false, 3, dthanipgm, "多角形"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    Board b;
    b.copies = c.copy;
    // The other command's entry holds another mode: each command keeps its own.
    settings().panelState.bytes[c.copy ? 13 : 14] = c.entry;
    settings().panelState.bytes[c.copy ? 14 : 13] = 2;
    Opened o(b);
    TFrame10& p = o.panel;
    EXPECT_EQ(b.box->FButonType, c.state);
    for (QToolButton* m : {p.SpeedButton1, p.SpeedButton7, p.SpeedButton20, p.SpeedButton3, p.SpeedButton15})
      EXPECT_EQ(m->isChecked(), m->text() == QString::fromUtf8(c.pressed)) << m->text().toStdString();
    EXPECT_EQ(p.SpeedButton3->isVisibleTo(&p), c.copy);
    EXPECT_EQ(p.SpeedButton20->isVisibleTo(&p), !c.copy);
    // The polygon mode is also written to entry 22, the one the erase panel opens from; the other
    // modes in the table leave 0 there, the outside range with its own number 2 among them.
    EXPECT_EQ(settings().panelState.bytes[22], c.entry == 3 ? 3 : 0);
    EXPECT_EQ(PageShown(p), 0);
  }
}

TEST(MoveCopyPanel, SetUpStartsFromWhatItsBoxesShow) {
  Board b;
  settings().memoLayer.CLayer_Hozi = 2;
  b.box->SunPo.MoziRetu3 = QStringLiteral(" 3 ");
  // Leftovers of an earlier command: 77, 33 and 5 are values the fresh boxes do not show, so each
  // one found again below would mean that the set-up skipped it.
  b.box->SunPo.Fm_x = 77;
  b.box->SunPo.H_kakudo = 33;
  b.box->SunPo.zuzure_x = 5;
  Opened o(b);
  const RkoteiSun& s = b.box->SunPo;
  EXPECT_EQ(o.panel.CombobBox1->currentText(), QStringLiteral("0,0"));
  EXPECT_EQ(s.Fm_x, 0);  // what the distance box shows, not a hidden pair
  EXPECT_EQ(s.Fm_y, 0);
  EXPECT_EQ(s.H_kakudo, 0);
  EXPECT_EQ(s.b_x, 1);
  EXPECT_EQ(s.zuzure_x, 0);
  EXPECT_EQ(o.panel.ComboBox4->currentText(), QStringLiteral("1,1"));
  EXPECT_EQ(s.KakikomiLay, 2);
  EXPECT_TRUE(o.panel.SpeedButton24->isChecked());
  EXPECT_TRUE(s.SyoukyoTyp.test(SakMoziMei));
  EXPECT_FALSE(s.SyoukyoTyp.test(SakNanameSen));
  // One more than the erase panel's 94, because the text condition set above turns SakMoziMei on.
  EXPECT_EQ(s.SyoukyoTyp.count(), 95u);
}

TEST(MoveCopyPanel, NotificationsMoveBetweenThePages) {
  Board b;
  Opened o(b);
  TFrame10& p = o.panel;
  EXPECT_FALSE(p.CadMessage(kTextSet));  // not this panel's
  EXPECT_FALSE(p.SpeedButton4->isEnabled());
  EXPECT_TRUE(p.CadMessage(kRangeChanged));
  EXPECT_TRUE(p.SpeedButton4->isEnabled());
  ClickButton(p.SpeedButton4);
  EXPECT_EQ(PageShown(p), 2);
  EXPECT_EQ(b.box->FButonType, dtCopyFree);
  // The order of the codes drives the pages: a changed range unlocks SpeedButton4, its press asks
  // for the base point, and the taken buffer leads on to placing.
  EXPECT_TRUE(p.CadMessage(kTakenIntoBuffer));
  EXPECT_EQ(PageShown(p), 1);
  EXPECT_EQ(p.btn_ichi, 1);
  b.box->SunPo.HeikoEncyoku = 2;
  EXPECT_TRUE(p.CadMessage(kModeSwitched));
  EXPECT_EQ(p.ComboBox3->currentIndex(), 2);
  EXPECT_TRUE(p.CadMessage(kStepToTakeBack));
  EXPECT_TRUE(p.SpeedButton16->isEnabled());
  // A gesture asks for the other step: back to the range, the displacement forgotten.
  b.box->SunPo.Fm_x = 300;
  EXPECT_TRUE(p.CadMessage(kBackToSelection));
  EXPECT_EQ(PageShown(p), 0);
  EXPECT_FALSE(p.SpeedButton16->isEnabled());
  EXPECT_FALSE(p.SpeedButton4->isEnabled());
  EXPECT_EQ(b.box->FButonType, dtHaniCopy);
  EXPECT_EQ(b.box->SunPo.Fm_x, 0);
  EXPECT_EQ(p.CombobBox1->currentText(), QStringLiteral("0,0"));
  // Going back leaves the list of the distance box with its one entry and does not add a second
  // "0,0".
  EXPECT_EQ(p.CombobBox1->count(), 1);
  // A confirm gesture and a base point given by a gesture.
  EXPECT_TRUE(p.CadMessage(kRangeFixed));
  EXPECT_EQ(PageShown(p), 2);
  EXPECT_TRUE(p.CadMessage(kPointGiven));
  EXPECT_EQ(PageShown(p), 1);
  EXPECT_EQ(b.box->FButonType, dtCopyFree);
  // The mirror ends on the range page, in the plain range state unless another range is down.
  ClickButton(p.SpeedButton6);
  EXPECT_EQ(b.box->FButonType, dtCopyHanten);
  EXPECT_TRUE(p.CadMessage(kMirrorDone));
  EXPECT_EQ(PageShown(p), 0);
  // After the mirror the state is dtHani, not the dtHaniCopy that the way back from placing gave
  // above.
  EXPECT_EQ(b.box->FButonType, dtHani);
  EXPECT_TRUE(p.CadMessage(kRightClickRead));  // a right click in the text read confirms the range
  EXPECT_EQ(PageShown(p), 2);
  for (int quiet : {kUnposted1128, kDoubleLineStarted}) EXPECT_TRUE(p.CadMessage(quiet));
}

TEST(MoveCopyPanel, CopiesAndMovesByTypedDisplacementAndRotation) {
  Board b;
  b.Line(0, 0, 20, 0);
  b.Line(0, 100, 20, 100);  // outside the range
  Opened o(b);
  TFrame10& p = o.panel;
  // A range around the first line, confirmed, and the base point at its start.
  b.Press(-10, -10);
  b.Press(30, 10);
  EXPECT_EQ(b.Deliver(p), std::vector<int>{kRangeChanged});
  ClickButton(p.SpeedButton4);
  // With the base point at the start of the line, the typed displacement is also the new start of
  // the copy, so it can be compared directly with x1 and y1.
  b.Press(0, 0);
  EXPECT_EQ(b.Deliver(p), std::vector<int>{kTakenIntoBuffer});
  EXPECT_EQ(PageShown(p), 1);
  b.Hover(5, 5);
  // The very pair the box showed places nothing.
  Type(p.CombobBox1, QStringLiteral("0,0"));
  EXPECT_EQ(b.Store().Fdata.size(), 2u);
  // Any other first pair is placed, even one a hidden set-up value would have swallowed.
  Type(p.CombobBox1, QStringLiteral("5000,2000"));
  ASSERT_EQ(b.Store().Fdata.size(), 3u);
  EXPECT_NEAR(b.Store().Fdata[2].x1, 5000, 1e-9);
  EXPECT_NEAR(b.Store().Fdata[2].y1, 2000, 1e-9);
  EXPECT_TRUE(p.SpeedButton8->isEnabled());
  // The same pair again places nothing; "連続" places one more step further.
  Type(p.CombobBox1, QStringLiteral("5000,2000"));
  EXPECT_EQ(b.Store().Fdata.size(), 3u);
  // The repeat adds the last displacement once more: 5000 and another 5000 give a start at 10000.
  ClickButton(p.SpeedButton8);
  ASSERT_EQ(b.Store().Fdata.size(), 4u);
  EXPECT_NEAR(b.Store().Fdata[3].x1, 10000, 1e-9);
  // A rotation of 90 degrees with a typed displacement.
  Type(p.combobox2, QStringLiteral("90"));
  EXPECT_EQ(b.box->SunPo.H_kakudo, 90);
  Type(p.CombobBox1, QStringLiteral("-300,0"));
  ASSERT_EQ(b.Store().Fdata.size(), 5u);
  const Rdata& r = b.Store().Fdata[4];
  EXPECT_NEAR(r.x1, -300, 1);
  // The line was 20 long along x; after the quarter turn both ends share one x and the length lies
  // along y. The absolute value leaves open which end is on top.
  EXPECT_NEAR(r.x2 - r.x1, 0, 1e-9);  // turned upright
  EXPECT_NEAR(std::fabs(r.y2 - r.y1), 20, 1e-9);
  // A placement by the mouse reports its displacement back into the box, to four decimals.
  b.Press(40, 30);
  b.Deliver(p);
  EXPECT_NEAR(b.box->SunPo.Fm_x, 40, 1);
  // Repeats the rounding expected of the box, so the text can be compared exactly although the
  // placed point depends on the pixel that was hit.
  const auto four = [](double v) { return FormatG(std::nearbyint(v * 1e4) / 1e4); };
  EXPECT_EQ(p.CombobBox1->currentText(), four(b.box->SunPo.Fm_x) + ',' + four(b.box->SunPo.Fm_y));
  EXPECT_EQ(b.Store().Fdata.size(), 6u);
}

TEST(MoveCopyPanel, MoveAndMirrorAboutALine) {
  Board b;
  b.copies = false;
  b.Line(0, 0, 20, 10);
  b.Line(100, -50, 100, 50);  // the mirror line, outside the range
  Opened o(b);
  TFrame10& p = o.panel;
  b.Press(-10, -10);
  b.Press(30, 20);
  b.Deliver(p);
  ClickButton(p.SpeedButton4);
  EXPECT_EQ(b.box->FButonType, dtIdoFree);
  b.Press(0, 0);
  b.Deliver(p);
  ClickButton(p.SpeedButton6);
  EXPECT_EQ(b.box->FButonType, dtIdoHanten);
  b.Press(100, 0);  // picks the mirror line
  const auto codes = b.Deliver(p);
  // The canvas may post other codes with this one, so the list is searched and not compared as a
  // whole.
  EXPECT_NE(std::find(codes.begin(), codes.end(), kMirrorDone), codes.end());
  EXPECT_EQ(PageShown(p), 0);
  // Still two elements: the move command replaces the line, where a copy would have made a third.
  ASSERT_EQ(b.Store().Fdata.size(), 2u);
  const auto lines = b.LinesSorted();
  EXPECT_NEAR(lines[0].x1, 100, 1e-9);  // the mirror line stays
  // Mirroring about x = 100 turns x into 200 - x, so 0 becomes 200 and 20 becomes 180. Taking the
  // smaller and the larger end keeps the check free of the line's direction.
  EXPECT_NEAR(std::min(lines[1].x1, lines[1].x2), 180, 1e-6);
  EXPECT_NEAR(std::max(lines[1].x1, lines[1].x2), 200, 1e-6);
}

// The panel on its placing page, as after a base point.
void ToPlacing(TFrame10& p) {
  // Sends the codes by hand in the order the panel expects. Nothing is selected on the canvas, so
  // this suits tests of the controls, not of placed elements.
  p.CadMessage(kRangeChanged);
  ClickButton(p.SpeedButton4);
  p.CadMessage(kPointGiven);
}

TEST(MoveCopyPanel, DegreeButtonWrapsOnceAndShiftSpaceStepsQuarterTurns) {
  struct Case {
    double from, degree, shiftSpace;
  };
  // The button adds 90 and wraps once into the range from 0 up to 360: 300 gives 390 and then 30,
  // -100 gives -10 and then 350, and 270 gives 0. Shift+Space goes from 0 to 90, 180 and 270, and
  // any other angle in the table, 270 included, falls back to 0.
  const Case cases[] = {{300, 30, 0}, {-100, 350, 0}, {270, 0, 0}, {45, 135, 0}, {180, 270, 270}, {90, 180, 180}, {0, 90, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Board b;
    Opened o(b);
    TFrame10& p = o.panel;
    ToPlacing(p);
    b.box->SunPo.H_kakudo = c.from;
    ClickButton(p.SpeedButton12);
    EXPECT_EQ(b.box->SunPo.H_kakudo, c.degree);
    EXPECT_EQ(p.combobox2->currentText(), QString::number(c.degree));
    // The button has just changed the angle, so it is put back before the key is tried.
    b.box->SunPo.H_kakudo = c.from;
    test::KeyClick(p.combobox2, Qt::Key_Space, QStringLiteral(" "), Qt::ShiftModifier);
    EXPECT_EQ(b.box->SunPo.H_kakudo, c.shiftSpace);
    EXPECT_EQ(p.combobox2->currentText(), QString::number(c.shiftSpace));
    EXPECT_EQ(p.ComboBox3->currentIndex(), 0);  // Shift+Space leaves the direction
  }
}

TEST(MoveCopyPanel, AngleReadsAfterXAxisParallelAddUp) {
  Board b;
  Opened o(b);
  TFrame10& p = o.panel;
  ToPlacing(p);
  ASSERT_TRUE(p.SpeedButton10->isEnabled());
  ClickButton(p.SpeedButton10);
  EXPECT_EQ(b.box->FButonType, dtkakudo);
  b.box->SwitchCommand(dtCopyFree, Keep::Everything);  // as the read hands back
  b.box->SunPo.H_kakudo = 30;
  p.CadMessage(kValueRead);
  // Reading 30 after SpeedButton10 turns against the line read: 0 less 30 is stored as 330.
  EXPECT_EQ(b.box->SunPo.H_kakudo, 330);
  EXPECT_EQ(p.combobox2->currentText(), QStringLiteral("0"));  // not rewritten
  ClickButton(p.SpeedButton19);
  b.box->SwitchCommand(dtCopyFree, Keep::Everything);
  b.box->SunPo.H_kakudo = 45;
  p.CadMessage(kValueRead);
  EXPECT_EQ(p.combobox2->currentText(), QStringLiteral("45"));
  // The second read adds to the first, 330 and 45, while the box shows just the 45 that was read.
  // From here the box and the stored angle differ on purpose, and the next steps rely on it.
  EXPECT_EQ(b.box->SunPo.H_kakudo, 375);  // no wrap
  // "角度毎": the box's number added with the left button, taken off with the right.
  ClickButton(p.SpeedButton5);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 420);
  ClickButton(p.SpeedButton5, Qt::RightButton);
  ClickButton(p.SpeedButton5, Qt::RightButton);
  // One left press made 375 into 420, and two right presses take off 45 each. The box keeps its
  // 45, since it is the step and not the total.
  EXPECT_EQ(b.box->SunPo.H_kakudo, 330);
  EXPECT_EQ(p.combobox2->currentText(), QStringLiteral("45"));
  // Right click on the angle box turns it over.
  emit p.combobox2->customContextMenuRequested({});
  // Turning over works on the stored total, 330, not on the 45 in the box, and the box then shows
  // that total.
  EXPECT_EQ(b.box->SunPo.H_kakudo, -330);
  EXPECT_EQ(p.combobox2->currentText(), QStringLiteral("-330"));
}

TEST(MoveCopyPanel, ScaleCycleAndPresetsKeepTheSigns) {
  Board b;
  Opened o(b);
  TFrame10& p = o.panel;
  ToPlacing(p);
  Type(p.ComboBox4, QStringLiteral("2,3"));
  EXPECT_EQ(b.box->SunPo.b_x, 2);
  EXPECT_EQ(b.box->SunPo.b_y, 3);
  // Each right click moves the minus sign on: first x, then y, then none, while the sizes 2 and 3
  // stay.
  for (const char* expected : {"-2,3", "2,-3", "2,3"}) {
    emit p.ComboBox4->customContextMenuRequested({});
    EXPECT_EQ(p.ComboBox4->currentText(), QString::fromLatin1(expected));
  }
  EXPECT_EQ(b.box->SunPo.b_x, 2);
  // A preset gives the size and the current signs stay: -1,1 with the preset 0.5 becomes -0.5,0.5.
  b.box->SunPo.b_x = -1;
  b.box->SunPo.b_y = 1;
  const auto actions = p.PopupMenu10->actions();
  // The blank in the search text keeps a longer number beginning with 0.5 from matching. The menu
  // is searched by text, so its order may change.
  auto half = std::find_if(actions.begin(), actions.end(), [](QAction* a) { return a->text().startsWith("0.5 "); });
  ASSERT_NE(half, actions.end());
  (*half)->trigger();
  EXPECT_EQ(b.box->SunPo.b_x, -0.5);
  EXPECT_EQ(b.box->SunPo.b_y, 0.5);
  EXPECT_EQ(p.ComboBox4->currentText(), QStringLiteral("-0.5,0.5"));
  EXPECT_EQ(p._count, 0);
}

TEST(MoveCopyPanel, SpaceWrapsTheRangeModesAndTheWheelStopsAtTheEnds) {
  Board b;
  Opened o(b);
  TFrame10& p = o.panel;
  // Looks through the four modes of the copy command; SpeedButton20 belongs to the move command
  // and is left out.
  const auto checked = [&] {
    for (QToolButton* m : {p.SpeedButton1, p.SpeedButton7, p.SpeedButton3, p.SpeedButton15})
      if (m->isChecked()) return m;
    return static_cast<QToolButton*>(nullptr);
  };
  for (QToolButton* next : {p.SpeedButton7, p.SpeedButton3, p.SpeedButton15, p.SpeedButton1}) {
    test::KeyClick(p.combobox2, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(checked(), next) << next->text().toStdString();
  }
  EXPECT_EQ(settings().panelState.bytes[13], 0);
  const QPoint inside = p.mapToGlobal(p.rect().center());
  // A delta as small as 2 is not taken as a turn and is reported as unused, whereas the erase
  // panel steps on a delta of 1.
  EXPECT_FALSE(p.FrameMouseWheel(2, inside));
  EXPECT_EQ(checked(), p.SpeedButton1);
  EXPECT_TRUE(p.FrameMouseWheel(-120, inside));
  EXPECT_EQ(checked(), p.SpeedButton7);
  EXPECT_TRUE(p.FrameMouseWheel(-120, inside));
  EXPECT_TRUE(p.FrameMouseWheel(-120, inside));
  // This is the fourth turn down on four modes: the third already reached the last one, so here
  // the mode stays, but the turn still counts as used.
  EXPECT_TRUE(p.FrameMouseWheel(-120, inside));
  EXPECT_EQ(checked(), p.SpeedButton15);
  EXPECT_EQ(b.box->FButonType, dtHanipgc);
  EXPECT_EQ(settings().panelState.bytes[22], 3);
  EXPECT_TRUE(p.FrameMouseWheel(120, inside));
  EXPECT_EQ(checked(), p.SpeedButton3);
  // Placing: the wheel is left alone and Space steps the direction.
  ToPlacing(p);
  // On the placing page the wheel reports the turn as unused, so that it cannot change the range
  // mode behind the page.
  EXPECT_FALSE(p.FrameMouseWheel(120, inside));
  EXPECT_EQ(checked(), p.SpeedButton3);
  test::KeyClick(p.CombobBox1, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(p.ComboBox3->currentIndex(), 1);
  EXPECT_EQ(b.box->SunPo.HeikoEncyoku, 1);
  // Page keys hand the focus to the canvas; the distance box keeps its arrows.
  const int before = b.canvasFocused;
  test::KeyClick(p.CombobBox1, Qt::Key_PageDown);
  test::KeyClick(p.CombobBox1, Qt::Key_Left);
  // Two keys were sent but the count rises by one: PageDown leaves the box, while Left stays for
  // moving within the pair. The angle box below gives Left away too.
  EXPECT_EQ(b.canvasFocused, before + 1);
  test::KeyClick(p.combobox2, Qt::Key_Left);
  EXPECT_EQ(b.canvasFocused, before + 2);
}

// Every cancel the panel makes clears the canvas's back-line mode; the list still shows "裏消",
// and the next copy must follow the list.
TEST(MoveCopyPanel, BackLineChoiceOutlivesThePanelsOwnCancels) {
  Board b;
  Opened o(b);
  TFrame10& p = o.panel;
  p.ComboBox5->setCurrentIndex(1);
  ASSERT_EQ(b.box->FSenUrakesi, 1);
  // SpeedButton9 sits on the placing page and would fail the visibility check of ClickButton, so
  // the last entry calls its handler directly.
  const std::pair<const char*, std::function<void()>> cancels[] = {
      {"範囲外", [&] { ClickButton(p.SpeedButton7); }},
      {"多角形", [&] { ClickButton(p.SpeedButton15); }},
      {"範囲内", [&] { ClickButton(p.SpeedButton1); }},
      {"再選択", [&] { p.SpeedButton9Click(); }},
  };
  for (const auto& [name, cancel] : cancels) {
    SCOPED_TRACE(name);
    // Set again in each round, so that one failing cancel does not make the following ones fail
    // too.
    b.box->FSenUrakesi = 1;
    cancel();
    EXPECT_EQ(b.box->FSenUrakesi, 1);
  }
  // A second choice shows that the value is taken from the list and is not always put back as 1.
  p.ComboBox5->setCurrentIndex(2);
  ClickButton(p.SpeedButton7);
  EXPECT_EQ(b.box->FSenUrakesi, 2);
}

TEST(MoveCopyPanel, HandedOverSelectionSurvivesAModeChange) {
  for (bool keeps : {false, true}) {
    Board b;
    b.keeps = keeps;
    b.Line(0, 0, 10, 0);
    // The element is marked as selected before the panel exists. Opening the panel must clear the
    // mark, unless the host answers that the selection is kept.
    b.Store().Fdata[0].flg = 1;
    b.box->SwitchCommand(dtHaniCopy, Keep::Everything);
    b.box->FHaniAka_Cyu = true;  // the highlight the other panel left
    Opened o(b);
    EXPECT_EQ(b.Store().Fdata[0].flg == 1, keeps);
  }
}

TEST(MoveCopyPanel, MoveToWriteLayerAsksAndKeepsTheShownDestination) {
  struct Case {
    bool layer;
    MsgAnswer answer;
  };
  for (const Case& c : {Case{true, MsgAnswer::Yes}, Case{false, MsgAnswer::Yes}, Case{true, MsgAnswer::No}}) {
    SCOPED_TRACE(c.layer);
    Board b;
    settings().memoLayer.CLayer_Hozi = 1;
    b.box->FWriteGrupe_No() = 3;
    b.box->FWriteReiya_No() = 5;
    b.Line(0, 0, 10, 0);
    Opened o(b);
    TFrame10& p = o.panel;
    QToolButton* button = c.layer ? p.SpeedButton37 : p.SpeedButton38;
    // Nothing happens before a range is finished.
    ClickButton(button);
    EXPECT_TRUE(b.dialogs->shown.isEmpty());
    b.Press(-5, -5);
    b.Press(15, 5);
    b.Deliver(p);
    // One answer is queued for the one question expected, and the count of dialogs below confirms
    // that no second one came up.
    b.dialogs->answers = {c.answer};
    ClickButton(button);
    ASSERT_EQ(b.dialogs->shown.size(), 1);
    const Rdata& d = b.Store().Fdata[0];
    if (c.answer == MsgAnswer::Yes) {
      EXPECT_EQ(d.glp, 3);
      // Both buttons write the group 3, but only the layer button also writes the layer 5; after
      // the group button the element stays on layer 0.
      EXPECT_EQ(d.lay, c.layer ? 5 : 0);
      EXPECT_EQ(b.refreshed, 1);
    } else {
      EXPECT_EQ(d.glp, 0);
    }
    // The destination buttons still say "書ﾚｲﾔ", and so does the canvas.
    EXPECT_TRUE(p.SpeedButton23->isChecked());
    EXPECT_EQ(b.box->SunPo.KakikomiLay, 1);
  }
}

TEST(MoveCopyPanel, HandOversNeedAFinishedRange) {
  Board b;
  Opened o(b);
  TFrame10& p = o.panel;
  ClickButton(p.SpeedButton33);
  ClickButton(p.SpeedButton34);
  ClickButton(p.SpeedButton35);
  ClickButton(p.SpeedButton36);
  // Without a range SpeedButton33 and SpeedButton36 still pass on 82 and 88, while SpeedButton34
  // and SpeedButton35 do nothing. After kRangeChanged those two pass on 83 and 84.
  EXPECT_EQ(b.actions, (std::vector<int>{82, 88}));
  p.CadMessage(kRangeChanged);
  ClickButton(p.SpeedButton34);
  ClickButton(p.SpeedButton35);
  EXPECT_EQ(b.actions, (std::vector<int>{82, 88, 83, 84}));
}

TEST(MoveCopyPanel, TextNumberButtonOpensTheFilterOrClearsIt) {
  Board b;
  b.box->SunPo.MoziRetu3 = QStringLiteral("A");
  Opened o(b);
  TFrame10& p = o.panel;
  EXPECT_TRUE(b.box->SunPo.SyoukyoTyp.test(SakMoziMei));
  int opened = 0;
  b.dialogs->onModal = [&](QDialog& d) {
    // A pointer cast gives null for any other dialog, so only the text number dialog raises the
    // count.
    opened += dynamic_cast<TFmo_set2*>(&d) != nullptr;
    return int(QDialog::Rejected);
  };
  ClickButton(p.SpeedButton28);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(b.box->SunPo.MoziRetu3, QStringLiteral("A"));
  ClickButton(p.SpeedButton28, Qt::RightButton);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(b.box->SunPo.MoziRetu3.isEmpty());
  EXPECT_FALSE(b.box->SunPo.SyoukyoTyp.test(SakMoziMei));
}

TEST(MoveCopyPanel, OffsetDialogKeepsTheShiftOnCancelAndEditSettingsOpens) {
  for (bool ok : {false, true}) {
    Board b;
    Opened o(b);
    TFrame10& p = o.panel;
    ToPlacing(p);
    b.box->SunPo.zuzure_x = 0;
    b.dialogs->onModal = [&](QDialog& d) {
      auto& f = dynamic_cast<TFofset2&>(d);
      Type(f.ComboBCalc1, QStringLiteral("30,40"));
      // The cancelled round returns before the dialog's button is pressed, so the 30,40 typed into
      // it must not reach the canvas.
      if (!ok) return int(QDialog::Rejected);
      f.Button1->click();
      return f.result();
    };
    ClickButton(p.SpeedButton17, Qt::RightButton);
    EXPECT_EQ(b.box->SunPo.zuzure_x, ok ? 30 : 0);
    EXPECT_EQ(b.box->SunPo.zuzure_y, ok ? 40 : 0);
  }
  Board b;
  Opened o(b);
  ToPlacing(o.panel);
  int opened = 0;
  b.dialogs->onModal = [&](QDialog& d) {
    opened += dynamic_cast<TFHensyu1*>(&d) != nullptr;
    return int(QDialog::Rejected);
  };
  emit o.panel.ComboBox5->customContextMenuRequested({});
  EXPECT_EQ(opened, 1);
}

TEST(MirrorRotationPicker, ChoicesAndTheFivePixelRule) {
  TFhanten1 f;
  f.setGeometry(100, 100, 78, 120);
  // -100 stands for no choice, both for the scale and for the angle.
  EXPECT_EQ(f.keka_x, -100);
  EXPECT_EQ(f.keka_kakudo, -100);
  test::Click(f.ScaleButtons[0], {2, 2}, Qt::RightButton);  // any button chooses
  EXPECT_EQ(f.keka_x, -1);
  EXPECT_EQ(f.keka_y, 1);
  EXPECT_EQ(f.keka_kakudo, -100);
  test::Click(f.AngleButtons[2], {2, 2});  // the last press wins
  EXPECT_EQ(f.keka_kakudo, 180);
  // Choosing an angle puts the scale back to no choice, so the caller finds at most one of the two
  // set.
  EXPECT_EQ(f.keka_x, -100);
  // The result is put back by hand, because otherwise an Accepted left by the presses above would
  // hide whether leaving the window closes it.
  f.setResult(QDialog::Rejected);
  f.MouseLeft({105, 150});  // 5 pixels inside the left edge: still open
  EXPECT_EQ(f.result(), QDialog::Rejected);
  // The left edge is at 100, so 105 is 5 pixels inside and keeps the dialog open, while 104 is 4
  // pixels inside and accepts it.
  f.MouseLeft({104, 150});
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST(MirrorRotationPicker, PanelAppliesTheChoiceOrKeepsItsValues) {
  struct Case {
    int scaleButton, angleButton, radio;
    const char* scale;
    const char* angle;
  };
  // A -1 means that no button of that row is pressed. The starting scale 2,3 and angle 15 differ
  // from what the pressed buttons give, so a kept value can be told from a chosen one; the
  // direction is taken over in each row.
  const Case cases[] = {
      {-1, -1, 2, "2,3", "15"},    // closed without a press: only the direction
      {3, -1, 1, "1,-1", "15"},
      {-1, 0, 0, "2,3", "90"},
  };
  for (const Case& c : cases) {
    Board b;
    Opened o(b);
    TFrame10& p = o.panel;
    ToPlacing(p);
    Type(p.ComboBox4, QStringLiteral("2,3"));
    Type(p.combobox2, QStringLiteral("15"));
    b.dialogs->onModal = [&](QDialog& d) {
      auto& f = dynamic_cast<TFhanten1&>(d);
      EXPECT_TRUE(f.hyouzi);
      EXPECT_EQ(f.width(), 78);
      if (c.scaleButton >= 0) test::Click(f.ScaleButtons[c.scaleButton], {2, 2});
      if (c.angleButton >= 0) test::Click(f.AngleButtons[c.angleButton], {2, 2});
      f.SetRadioIndex(c.radio);
      return int(QDialog::Accepted);
    };
    // Opens the picker, which runs the handler above in place of the user and then applies what it
    // finds in the dialog.
    p.kiten_r_hen();
    EXPECT_EQ(p.ComboBox4->currentText(), QString::fromLatin1(c.scale));
    EXPECT_EQ(p.combobox2->currentText(), QString::fromLatin1(c.angle));
    EXPECT_EQ(b.box->SunPo.H_kakudo, p.combobox2->currentText().toDouble());
    EXPECT_EQ(b.box->SunPo.HeikoEncyoku, c.radio);
    EXPECT_EQ(p.ComboBox3->currentIndex(), c.radio);
  }
}

TEST(ContinuousCopySettings, OpensOnTheParametersAndWritesOnOk) {
  RkoteiSun s;
  s.Bunika_izyo = 1;
  s.Bun_typ = 1;
  s.Bunkazu = 0;
  s.SenKaku_Han = true;
  double pitch = 455;
  TFset1 f(s, pitch);
  EXPECT_EQ(f.ComboCalc1->currentText(), QStringLiteral("455"));
  EXPECT_TRUE(f.RuleButtons[1]->isChecked());
  EXPECT_TRUE(f.SpeedButton6->isChecked());
  // The dialog replaces a division count of 0 with 3 as it opens, in the parameters as well as in
  // its box.
  EXPECT_EQ(s.Bunkazu, 3);
  EXPECT_EQ(f.ComboCalc2->currentText(), QStringLiteral("3"));
  EXPECT_EQ(s.Bun_typ, 1);  // opening changed nothing
  Type(f.ComboCalc1, QStringLiteral("910"));
  // Entering a pitch also switches from the division count to the pitch, which sets Bun_typ to 0
  // at once, before OK.
  EXPECT_TRUE(f.SpeedButton5->isChecked());
  EXPECT_EQ(s.Bun_typ, 0);
  test::Click(f.RuleButtons[2], {2, 2});
  f.Button1Click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(s.Bunika_izyo, 2);
  EXPECT_EQ(s.BunPitch, 910);
  // The pitch came in by reference, and OK writes it both there and into the parameters.
  EXPECT_EQ(pitch, 910);
  EXPECT_TRUE(s.SenKaku_Han);
}

TEST(ContinuousCopySettings, CancelKeepsWhatTheButtonsWroteAndLeavingActsAsOk) {
  RkoteiSun s;
  double pitch = 100;
  {
    TFset1 f(s, pitch);
    f.ComboCalc2->setEditText(QStringLiteral("7"));  // clicks "分割数指定"
    EXPECT_EQ(s.Bun_typ, 1);
    EXPECT_EQ(s.Bunkazu, 7);
    test::Click(f.Button2, {2, 2});
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(s.Bun_typ, 1);
    // Cancel undoes nothing: the division type and count are written as soon as they change. The
    // pitch alone waits for OK, so it is still 0.
    EXPECT_EQ(s.BunPitch, 0);
  }
  TFset1 f(s, pitch);
  f.setGeometry(200, 200, 300, 150);
  f.ComboCalc1->setEditText(QStringLiteral("250"));
  f.ComboCalc1->Anser = 250;
  emit f.ComboCalc1->OnClick();
  // A known starting result, so that Accepted further down can come only from the pointer leaving.
  f.setResult(QDialog::Rejected);
  f.MouseLeft({215, 250});  // 15 pixels inside: not yet
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(s.BunPitch, 0);
  // The edge is at 200, so 214 is 14 pixels inside and counts as leaving, where 215 did not. The
  // margin is wider than the picker's 5 pixels, and leaving writes the pitch just as OK does.
  f.MouseLeft({214, 250});
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(s.BunPitch, 250);
  EXPECT_EQ(pitch, 250);
}

}  // namespace
}  // namespace kelvo
