// The parallel-line panel, the centre-line and division panel and the leader settings dialog
// driven offscreen with real mouse and key events, the canvas's notifications handed to the panel
// as the main window hands them.
#include "canvas/canvas_fixture.h"
#include "ui/panels/common/panel_delivery.h"
#include "canvas/commands/drawing_commands.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/construction/centre_line_panel.h"
#include "ui/panels/dimensions/leader_settings_dialog.h"
#include "canvas/selection/undo.h"
#include "ui/panels/construction/parallel_line_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace panel_note;

// Canvas fixture and panel host in one object, so a panel built on it drives the same canvas that
// the test clicks on and inspects. A test fills settings() and the drawing first, builds the
// panel, calls FrameResize, and then presses buttons, types or clicks on the canvas. The checks
// compare three places that have to agree: the text in the panel's box, the working values in
// box->SunPo and the stored values in settings(). Canvas notifications reach the panel when the
// test calls Deliver or passes a code to CadMessage itself.
struct PanelBoard : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ComboListStore store;
  int canvasFocused = 0;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  PanelBoard() {
    store.DefaultComboLists();
    RegisterDrawingCommands(*box);
    box->mm = 4.0;
    box->Fbairitu = 0.25;
    // The view covers 640 x 480 world units around the origin, which leaves the lines and clicks
    // of these tests, at coordinates from 0 to 100, well inside it.
    box->left_x = -300;
    box->left_y = -200;
    box->Right_x = 340;
    box->Right_y = 280;
    // With the scale at 1 a typed distance equals the distance on the sheet; the thickness test
    // sets 2 to tell the two apart.
    box->FGrupe_Scale().fill(1.0);
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
  }
  // Takes world coordinates and sends move, press and release at the matching pixel. The shift
  // state also picks the button: below 16 is the left one (the default 8), 16 and above the right
  // one. The release carries shift 0, so the button has to be passed separately.
  void Click(double x, double y, TShiftState shift = 8) {
    const int px = box->WorldToPixelX(x), py = box->WorldToPixelY(y);
    box->MouseMove(0, px, py);
    box->MouseDown(shift >= 16 ? mbRight : mbLeft, shift, px, py);
    box->MouseUp(shift >= 16 ? mbRight : mbLeft, 0, px, py);
  }
  // Appends the record straight to the drawing data without running a command, so a test can count
  // records from a known start.
  void Line(double x1, double y1, double x2, double y2) {
    Rdata d;
    d.ztyp = DrSen;
    d.typ = d.col = 1;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    box->MyDraw1().data_add(d);
  }
  // The posted queue is emptied by the call, so the result holds the codes posted since the
  // previous delivery.
  std::vector<int> Deliver(CommandPanel& panel) { return test::DeliverPosted(ports, panel); }
};

// Sends a real press and release pair, because QAbstractButton::click() cannot express the right
// button, and some preset buttons here are tested with it.
void Release(QWidget* w, Qt::MouseButton b) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), b, b, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), b, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

// Keys go to the line edit when the box is editable, otherwise to the box; Type below sends its
// Enter to the box itself.
void Key(QComboBox* box, int key, const QString& text = {}) {
  QWidget* target = box->lineEdit() ? static_cast<QWidget*>(box->lineEdit()) : box;
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QApplication::sendEvent(target, &up);
}

// Types a text and Enter, as the box receives them.
void Type(QComboBox* box, const QString& text) {
  // Setting the text sends no key event, so the value is entered by the Return that follows.
  box->setEditText(text);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(box, &down);
  QApplication::sendEvent(box, &up);
}

// ---- TFrame4 ---------------------------------------------------------------------------------

TEST(ParallelLinePanel, OpensOnOffsetsWithTheStoredDistanceAndScalesIt) {
  PanelBoard b;
  TFrame4 panel(b);
  panel.FrameResize();
  EXPECT_EQ(panel.Mode(), 0);
  EXPECT_EQ(b.box->FButonType, dtFukusen);
  EXPECT_EQ(panel.ComboCalc5->currentText(), QStringLiteral("1000"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.FukuSun, 1000);
  EXPECT_EQ(b.box->SunPo.RenzokuSen, 1);
  // The box goes from 1000 to 500 and then to 1500. The last value is checked in the box, on the
  // canvas and in the settings, since a preset has to reach all three.
  Release(panel.SpeedButton11, Qt::LeftButton);
  EXPECT_EQ(panel.ComboCalc5->currentText(), QStringLiteral("500"));
  Release(panel.SpeedButton10, Qt::RightButton);
  EXPECT_EQ(panel.ComboCalc5->currentText(), QStringLiteral("1500"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.FukuSun, 1500);
  EXPECT_DOUBLE_EQ(settings().drawingValues.OffsetDistance, 1500);
  // "線本数" twice returns to one line.
  panel.SpeedButton8->click();
  EXPECT_EQ(b.box->SunPo.RenzokuSen, 0);
  EXPECT_EQ(panel.ComboCalc1->currentText(), QStringLiteral("0"));
  panel.SpeedButton8->click();
  EXPECT_EQ(panel.ComboCalc1->currentText(), QStringLiteral("1"));
  // Paper size.
  panel.SpeedButton22->click();
  EXPECT_TRUE(b.box->SunPo.fukusen_zusun);
  EXPECT_EQ(panel.SpeedButton22->text(), QStringLiteral("図寸"));
}

TEST(ParallelLinePanel, SpaceStepsTheModesAndPageKeysGoToTheCanvas) {
  PanelBoard b;
  TFrame4 panel(b);
  panel.FrameResize();
  Key(panel.ComboCalc5, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(panel.Mode(), 1);
  EXPECT_EQ(b.box->FButonType, dtFukuSenTanbu);
  panel.PressMode(4);
  EXPECT_EQ(b.box->FButonType, dtHani);
  // Space from mode 4 comes back to mode 0, so 4 is the last mode of the cycle.
  Key(panel.ComboCalc3, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(panel.Mode(), 0);
  Key(panel.ComboCalc5, Qt::Key_PageDown);
  // An exact count: the two Space presses before it must not have moved the focus to the canvas.
  EXPECT_EQ(b.canvasFocused, 1);
  // The end lines switch the overhang off.
  panel.PressMode(4);
  // The button is a toggle: down stores mode 3 and disables the overhang box, up stores mode 1 and
  // enables it again.
  panel.SpeedButton19->click();
  EXPECT_FALSE(panel.ComboCalc4->isEnabled());
  EXPECT_EQ(settings().drawing.ToDoubleMode, 3);
  panel.SpeedButton19->click();
  EXPECT_TRUE(panel.ComboCalc4->isEnabled());
  EXPECT_EQ(settings().drawing.ToDoubleMode, 1);
}

// "2線化": after a range selection "実行" turns the selected lines into double lines (one undo
// step) and the panel selects again.
TEST(ParallelLinePanel, TheConversionRunsOnTheSelection) {
  PanelBoard b;
  b.box->MyDraw1().FRead_Check.fill(2);
  settings().drawing.ToDoubleGap = 10;
  b.Line(0, 0, 100, 0);
  b.Line(100, 0, 100, 60);
  // The lines are marked as selected by hand, with no selection made on the canvas, which is why
  // the test must send kRangeChanged itself further down.
  for (Rdata& d : b.box->MyDraw1().Fdata) d.flg = 1;
  TFrame4 panel(b);
  panel.FrameResize();
  panel.PressMode(4);
  // The lines already carry their flags here, yet the button stays disabled: the panel goes by the
  // notification, not by the drawing data.
  EXPECT_FALSE(panel.SpeedButton16->isEnabled());
  EXPECT_TRUE(panel.CadMessage(kRangeChanged));
  ASSERT_TRUE(panel.SpeedButton16->isEnabled());
  panel.SpeedButton16->click();
  EXPECT_GE(b.box->MyDraw1().Fdata.size(), 6u);
  EXPECT_EQ(b.box->FButonType, dtHani);
  Undo2(*b.box);
  EXPECT_EQ(b.box->MyDraw1().Fdata.size(), 2u);
}

TEST(ParallelLinePanel, AStoredDoubleLineModeOpensTheDoubleLineState) {
  PanelBoard b;
  // Stored values have to be in place before the panel is built, as it picks its opening mode and
  // box texts from them. The two gaps 75 and 25 show as one text, "75,25".
  settings().panelState.bytes[4] = 2;
  settings().drawingValues.WLineGap1 = 75;
  settings().drawingValues.WLineGap2 = 25;
  TFrame4 panel(b);
  panel.FrameResize();
  EXPECT_EQ(b.box->FButonType, dtwsen);
  EXPECT_EQ(panel.combobox2->currentText(), QStringLiteral("75,25"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.Wsen_Kan1, 75);
  EXPECT_TRUE(panel.CheckBox1->isEnabled());
  EXPECT_FALSE(panel.ComboCalc5->isEnabled());
}

TEST(ParallelLinePanel, NotificationsOfTheOffsetCommandsAndTheRepeat) {
  PanelBoard b;
  b.Line(0, 0, 100, 0);
  TFrame4 panel(b);
  panel.FrameResize();
  Type(panel.ComboCalc5, QStringLiteral("10"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.FukuSun, 10);
  // Right clicks offset by the typed distance: the first picks the line at y 0, the second gives
  // the side. The repeat button becomes available once the second click has reported kStepDone.
  b.Click(50, 0, 16);
  EXPECT_EQ(b.Deliver(panel), std::vector<int>{kRunEnded});
  EXPECT_FALSE(panel.SpeedButton14->isEnabled());
  b.Click(50, 20, 16);
  EXPECT_EQ(b.Deliver(panel), std::vector<int>{kStepDone});
  EXPECT_TRUE(panel.SpeedButton14->isEnabled());
  panel.SpeedButton14->click();
  ASSERT_EQ(b.box->MyDraw1().Fdata.size(), 3u);
  // The typed distance is 10, so the first copy lies at 10 and the repeat adds another 10 from
  // there, giving 20.
  EXPECT_DOUBLE_EQ(b.box->MyDraw1().Fdata[2].y1, 20);
  // A measured distance shows in the box.
  b.Click(50, 0);
  // Left clicks measure instead: from the line at y 0 to the click at y 7 is 7, which replaces the
  // typed 10 in the box and in the settings.
  b.Click(50, 7);
  EXPECT_EQ(b.Deliver(panel), (std::vector<int>{kRunEnded, kValueRead}));
  EXPECT_EQ(panel.ComboCalc5->currentText(), QStringLiteral("7"));
  EXPECT_DOUBLE_EQ(settings().drawingValues.OffsetDistance, 7);
  // kRightClickRead swaps the two offset modes.
  EXPECT_TRUE(panel.CadMessage(kRightClickRead));
  EXPECT_EQ(panel.Mode(), 1);
}

// ---- TFrame9 ---------------------------------------------------------------------------------

struct DivisionBoard : PanelBoard {
  // The construction state stands bound as the drawing commands bind it, or is unbound again.
  explicit DivisionBoard(bool construction = true) {
    // Registering an empty handler takes the binding away. It works because the base constructor
    // has already registered the drawing commands, and it must happen before a panel is built on
    // the board.
    if (!construction) b().handlers().RegisterRelease("dtRenSunpoCyusin_MouseUp", {});
  }
  TcadBox& b() { return *box; }
};

// The modes are 0 centre line, 1 division by count, 2 division by pitch and 3 circle division.
// Modes 0 and 3 are told apart by the stored construction kind as well, 6 and 10.
TEST(CentreLinePanel, StartValuesAndTheModesTheyDrive) {
  DivisionBoard b;
  TFrame9 panel(b);
  panel.FrameResize();
  EXPECT_EQ(panel.Mode(), 0);
  EXPECT_EQ(panel.ComboCalc3->currentText(), QStringLiteral("0.5"));
  EXPECT_EQ(panel.ComboCalc1->currentText(), QStringLiteral("2"));
  EXPECT_EQ(panel.ComboCalc2->currentText(), QStringLiteral("100"));
  EXPECT_EQ(panel.ComboBox1->currentText(), QStringLiteral("1"));
  EXPECT_EQ(panel.ComboCalc5->currentText(), QStringLiteral("0"));
  EXPECT_EQ(b.box->FButonType, dtRenSunpoCyusin);
  EXPECT_EQ(settings().command.ConstructionKind(), 6);
  // Space steps, wrapping at the end.
  Key(panel.ComboCalc3, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(b.box->FButonType, dtsenbunkatu);
  panel.PressMode(3);
  EXPECT_EQ(settings().command.ConstructionKind(), 10);
  EXPECT_EQ(b.box->SunPo.Ebunkatu_Typ, 1);
  Key(panel.ComboCalc7, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(panel.Mode(), 0);
}

TEST(CentreLinePanel, ThePopUpsFourthRowStartsTheCentreLineBetweenTwoPicks) {
  DivisionBoard b;
  TFrame9 panel(b);
  panel.FrameResize();
  // One panel runs through all the rows, so the order matters: row 1 is tried right after row 3
  // and is expected to stay in the centre-line state that row 3 started.
  const struct {
    int row;
    Sbuttontype state;
  } cases[] = {{3, dtSencyusin}, {1, dtSencyusin}, {0, dtsenbunkatu}, {3, dtSencyusin}, {2, dtsenbunkatupitch}};
  for (const auto& c : cases) {
    // PickRow answers the pop-up in place of a user. The lambda refers to the loop's current case,
    // so it is set anew in each round.
    panel.PickRow = [&] { return c.row; };
    panel.Button_Click(2);
    EXPECT_EQ(b.box->FButonType, c.state) << c.row;
  }
}

TEST(CentreLinePanel, CountsPitchesZeroAndPresets) {
  DivisionBoard b;
  TFrame9 panel(b);
  panel.FrameResize();
  panel.PressMode(1);
  struct Case {
    const char* text;
    int32_t count;
  };
  // The count is neither rounded nor cut in the usual way: 4.85 gives 4 where rounding would give
  // 5, and 4.95 gives 5 where cutting would give 4. A count of 0 is raised to 1.
  for (const Case& c : {Case{"4.95", 5}, Case{"4.85", 4}, Case{"0", 1}}) {
    Type(panel.ComboCalc1, QString::fromLatin1(c.text));
    EXPECT_EQ(b.box->SunPo.Bunkatu, c.count) << c.text;
    EXPECT_EQ(settings().drawing.DivideCount, c.count);
  }
  // Zero is a valid thickness and is kept, while a pitch of 0 is replaced by 1 below.
  Type(panel.ComboCalc6, QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(settings().drawing.DivisionThickness, 0);
  panel.PressMode(2);
  Type(panel.ComboCalc2, QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.BunPitch, 1);
  panel.PressMode(0);
  Release(panel.SpeedButton15, Qt::RightButton);
  EXPECT_EQ(panel.ComboCalc3->currentText(), QStringLiteral("2"));
  EXPECT_FALSE(panel.SpeedButton18->isChecked());
  Release(panel.SpeedButton16, Qt::LeftButton);
  // The ratio is shown with enough digits to read back as the same double as 1.0 / 3.
  EXPECT_EQ(panel.ComboCalc3->currentText(), QStringLiteral("0.3333333333333333"));
  EXPECT_DOUBLE_EQ(settings().drawing.CentreLineRatio, 1.0 / 3);
}

TEST(CentreLinePanel, TheCountAndPitchOutliveThePanel) {
  DivisionBoard b;
  {
    TFrame9 panel(b);
    panel.FrameResize();
    panel.PressMode(2);
    // The inner block destroys the first panel before the second one is built, so the typed pitch
    // and the mode can come back only through what outlives the panel.
    Type(panel.ComboCalc2, QStringLiteral("275"));
  }
  TFrame9 again(b);
  again.FrameResize();
  EXPECT_EQ(again.Mode(), 2);
  EXPECT_EQ(again.ComboCalc2->currentText(), QStringLiteral("275"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.BunPitch, 275);
}

TEST(CentreLinePanel, CircleTogglesConvergenceLabelAndAllLines) {
  DivisionBoard b;
  // Kind 3 opens with buttons 21 and 14 down. Clicking 20 takes away 2 and clicking 13 takes away
  // 1, so the value runs 3, 1, 0 like two independent flags.
  settings().drawing.CircleDivisionKind = 3;
  TFrame9 panel(b);
  panel.FrameResize();
  panel.SpeedButton18->click();
  EXPECT_TRUE(settings().drawing.CentreAllLines);
  panel.PressMode(3);
  EXPECT_TRUE(panel.SpeedButton21->isChecked());
  EXPECT_TRUE(panel.SpeedButton14->isChecked());
  EXPECT_TRUE(panel.ComboCalc8->isEnabled());
  EXPECT_FALSE(panel.ComboCalc7->isEnabled());
  panel.SpeedButton20->click();
  EXPECT_EQ(settings().drawing.CircleDivisionKind, 1);
  panel.SpeedButton13->click();
  EXPECT_EQ(settings().drawing.CircleDivisionKind, 0);
  EXPECT_TRUE(panel.SpeedButton18->isChecked());  // "全数" is its own toggle
  panel.PressMode(1);
  panel.ComboBox1->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so the test
  // emits it.
  emit panel.ComboBox1->activated(2);
  EXPECT_DOUBLE_EQ(b.box->SunPo.SyusokuHiritu, 0.9);
  Release(panel.Label3, Qt::LeftButton);
  EXPECT_EQ(panel.ComboBox1->currentText(), QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.SyusokuHiritu, 1);
}

TEST(CentreLinePanel, ATextThatIsNoNumberChangesNothing) {
  DivisionBoard b;
  TFrame9 panel(b);
  panel.FrameResize();
  // PressMode is stricter than Enter: a typed 4.85 is accepted as 4 in the test above, but a 2.5
  // left in the box makes the mode change fail.
  panel.ComboCalc1->setEditText(QStringLiteral("2.5"));
  // A value the panel would not write by itself, so that an overwrite during the refused change
  // would show.
  b.box->SunPo.Bunkatu = 7;
  EXPECT_FALSE(panel.PressMode(1));
  EXPECT_EQ(panel.Mode(), 0);
  EXPECT_EQ(b.box->FButonType, dtRenSunpoCyusin);
  EXPECT_EQ(b.box->SunPo.Bunkatu, 7);
  panel.ComboCalc8->setEditText(QStringLiteral("abc"));
  EXPECT_FALSE(panel.PressMode(3));
  EXPECT_EQ(settings().command.ConstructionKind(), 6);
}

TEST(CentreLinePanel, MeasuredPitchAndADivisionClickedOnTheCanvas) {
  DivisionBoard b;
  TFrame9 panel(b);
  panel.FrameResize();
  panel.PressMode(2);
  // Stands for the result of a measurement; the test does not draw one, it sets the value and
  // reports kStepDone.
  settings().RFirstData15.W = 1234.5;
  panel.MeasurePitch();
  EXPECT_EQ(b.box->FButonType, dtDrafRen);
  EXPECT_TRUE(panel.CadMessage(kStepDone));
  EXPECT_EQ(b.box->FButonType, dtsenbunkatupitch);
  EXPECT_EQ(panel.ComboCalc2->currentText(), QStringLiteral("1234.5"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.BunPitch, 1234.5);
  // The measured pitch reaches the box and the canvas, but the stored pitch keeps its 100, unlike
  // a typed one.
  EXPECT_DOUBLE_EQ(settings().drawing.DividePitch, 100);
  // By count through the canvas.
  panel.PressMode(1);
  Type(panel.ComboCalc1, QStringLiteral("4"));
  b.Line(0, 0, 100, 0);
  b.Line(0, 100, 100, 100);
  b.Click(10, 0);
  b.Click(10, 100);
  // Four parts need three division lines, which with the two boundary lines makes 5 records.
  EXPECT_EQ(b.box->MyDraw1().Fdata.size(), 5u);
  EXPECT_TRUE(b.Deliver(panel).empty());
}

// The thickness typed in the panel reaches the division lines drawn on the canvas: each line is
// doubled, half the thickness (real length, here at the write group's scale 2) to each side. By
// count the clear spaces between the doubled lines come out equal (17.5 each); by pitch the
// lines stay on the pitch.
TEST(CentreLinePanel, ATypedThicknessDoublesTheDivisionLines) {
  struct Case {
    int mode;                  // 1 by count, 2 by pitch
    const char* thickness;
    std::vector<double> ys;    // heights of the committed division lines
  };
  // Thickness 20 at scale 2 is 10 on the sheet, 5 to each side. By count, three doubled lines take
  // 30 of the 100 and leave 70 for four spaces of 17.5, so the first pair lies at 17.5 and 27.5
  // and the next starts at 45. By pitch, the centres stay at 25, 50 and 75, giving 20 and 30, 45
  // and 55, 70 and 80. Thickness 0 leaves single lines.
  const Case cases[] = {
      {1, "20", {17.5, 27.5, 45, 55, 72.5, 82.5}},
      {2, "20", {20, 30, 45, 55, 70, 80}},
      {1, "0", {25, 50, 75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " thickness " << c.thickness);
    DivisionBoard b;
    b.box->FGrupe_Scale().fill(2.0);
    TFrame9 panel(b);
    panel.FrameResize();
    panel.PressMode(c.mode);
    if (c.mode == 1) {
      Type(panel.ComboCalc1, QStringLiteral("4"));
      // By count and by pitch have separate thickness boxes, ComboCalc6 here and ComboCalc5 below.
      Type(panel.ComboCalc6, QString::fromLatin1(c.thickness));
    } else {
      Type(panel.ComboCalc2, QStringLiteral("50"));  // 25 on the sheet: four parts of 100
      Type(panel.ComboCalc5, QString::fromLatin1(c.thickness));
    }
    b.Line(0, 0, 100, 0);
    b.Line(0, 100, 100, 100);
    b.Click(10, 0);
    b.Click(10, 100);
    const auto& data = b.box->MyDraw1().Fdata;
    // Has to stop the test on a mismatch, as the last loop indexes the expected heights by the
    // number of lines found.
    ASSERT_EQ(data.size(), 2 + c.ys.size());
    std::vector<double> ys;
    for (size_t i = 2; i < data.size(); ++i) {
      EXPECT_DOUBLE_EQ(data[i].y1, data[i].y2);
      ys.push_back(data[i].y1);
    }
    // Sorted because the expectation covers where the lines lie, not the order in which they were
    // added.
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], c.ys[i], 1e-9) << i;
  }
}

TEST(CentreLinePanel, WithoutTheConstructionStateItOpensOnTheDivisionByCount) {
  // With mode 0's command unbound its button is disabled, and the panel opens on mode 1 instead.
  DivisionBoard b(false);
  TFrame9 panel(b);
  panel.FrameResize();
  EXPECT_FALSE(panel.SpeedButton5->isEnabled());
  EXPECT_EQ(panel.Mode(), 1);
  EXPECT_EQ(b.box->FButonType, dtsenbunkatu);
}

// ---- TFsetei1 --------------------------------------------------------------------------------

TEST(LeaderSettings, BranchLineStaysOnCancelAndOkChecksBothNumbers) {
  ScopedSettings scoped;
  const std::array<uint32_t, 11> pens{};
  {
    TFsetei1 d(pens);
    EXPECT_EQ(d.ComboCalc1->currentText(), QStringLiteral("2"));
    EXPECT_EQ(d.ComboCalc2->currentText(), QStringLiteral("15"));
    // The branch line choice is stored at the click and survives the cancel button, while the
    // typed 5 is dropped and the length stays 2.
    d.RadioGroup2->button(2)->click();
    d.ComboCalc1->setEditText(QStringLiteral("5"));
    d.Button2->click();
    EXPECT_EQ(settings().RFirstData11.Hikidasi_Moichi, 2);
    EXPECT_DOUBLE_EQ(settings().RFirstData11.Hikiya_L, 2);
  }
  TFsetei1 d(pens);
  d.RadioGroup1->button(1)->click();
  d.ComboCalc1->setEditText(QStringLiteral("3"));
  // Both numbers are checked before anything is stored: the bad second text also holds back the
  // valid 3 and the radio choice, and the dialog stays unaccepted with an error shown.
  d.ComboCalc2->setEditText(QStringLiteral("x"));
  d.Button1->click();
  EXPECT_EQ(settings().RFirstData11.Hikidasi_Soroe, 0);
  EXPECT_DOUBLE_EQ(settings().RFirstData11.Hikiya_L, 2);
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_FALSE(d.ErrorLabel->text().isEmpty());
  // The same dialog goes on with just the bad text corrected, so the 3 and the radio choice made
  // earlier are stored now.
  d.ComboCalc2->setEditText(QStringLiteral("30"));
  d.LineBox1->setCurrentIndex(2);
  d.Button1->click();
  EXPECT_EQ(settings().RFirstData11.Hikidasi_Soroe, 1);
  EXPECT_DOUBLE_EQ(settings().RFirstData11.Hikiya_L, 3);
  EXPECT_DOUBLE_EQ(settings().RFirstData11.Hikiya_kaku, 30);
  // The list index is zero-based and the stored line number one-based, so index 2 is stored as 3.
  EXPECT_EQ(settings().RFirstData11.Hikiline_no, 3);
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace kelvo
