// The circle and point panels driven offscreen with real key and mouse events, the canvas's
// notifications handed to the panel as the main window hands them, and modal pickers answered.
#include "canvas/canvas_fixture.h"
#include "canvas/commands/drawing_commands.h"
#include "platform/format.h"
#include "platform/inifile.h"
#include "settings/canvas_settings.h"
#include "settings/combo_list_store.h"
#include "settings/main_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_picker.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/picture_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/curves/circle_panel.h"
#include "ui/panels/drawing/point_panel.h"
#include "support/recorded_operations.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kelvo {
namespace {

using namespace panel_note;

// The release-handler names of the six circle modes. Binding them is what makes the circle panel
// offer a mode, so a name that differs from the one the panel asks for leaves its button disabled.
constexpr const char* kCircleStates[] = {"dtEnFree_MouseUp", "dthanEn_MouseUp",   "dtEn3ten_MouseUp",
                                         "dtEnko_MouseUp",   "dtEnKotei_MouseUp", "dtEnkoKotei_MouseUp"};

// Canvas and panel host in one object: panels built on it get the canvas, the combo lists and the
// hand-overs from here, and what they ask of the main window is counted or listed for the tests to
// read. The settings are scoped to the board, so a test sets them after the board and before the
// panel, which reads them while it is set up.
struct PanelBoard : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ComboListStore store;
  int refreshed = 0;
  int canvasFocused = 0;
  uint8_t entry = 0;  // the main window's point-panel entry
  std::vector<int> handOvers;
  std::vector<std::string> operations;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override { ++refreshed; }
  void RunHandOverAction(int n) override { handOvers.push_back(n); }
  void FocusCanvas() override { ++canvasFocused; }
  uint8_t PointPanelEntry() const override { return entry; }
  // `bound`: the circle, point and arrow states stand bound, as they will be once their
  // handlers exist.
  // Unbound: a canvas without the drawing commands, whose circle and point states do nothing.
  explicit PanelBoard(bool bound = true) {
    store.DefaultComboLists();
    if (bound) RegisterDrawingCommands(*box);
    if (bound) {
      for (const char* name : kCircleStates) Bind(name);
      Bind("dttenk_MouseUp");
      Bind("dtYazirusikotei_MouseUp");
      Bind("dtHani_MouseUp");
    }
    RecordOperations(*box, operations, /*alsoUnbound=*/false);
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
  }
  void Bind(const char* name) { box->handlers().RegisterRelease(name, [](TcadBox&, TShiftState, double, double) {}); }
};

// sendEvent() delivers on the spot, so press and release have both been handled when this returns;
// some boxes act on the release. The events live on the stack, which sendEvent() allows and
// postEvent() would not.
void SendKey(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QApplication::sendEvent(target, &up);
}

// Goes to the line edit, the part of an editable combo box that receives real typing. Type() sets
// the text in one go instead, so handlers for single keys see just the Return.
void Key(QComboBox* box, int key, const QString& text = {}) { SendKey(box->lineEdit(), key, text); }

// Types a text and Enter, as the box receives them.
void Type(QComboBox* box, const QString& text) {
  box->setEditText(text);
  SendKey(box, Qt::Key_Return, QStringLiteral("\r"));
}

// On a release the button is already up, so the set of held buttons must be empty, while a press
// includes the button itself.
void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton b) {
  QMouseEvent e(type, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), b,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : b, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Click(QWidget* w, Qt::MouseButton b) {
  Mouse(w, QEvent::MouseButtonPress, b);
  Mouse(w, QEvent::MouseButtonRelease, b);
}

// Runs `act` on the base-point picker once it is shown modally.
void WhenPickerShown(std::function<void(TFkyubu1*)> act) {
  // A modal picker blocks its caller, so the answer has to be queued before the call that opens
  // the picker; the zero timer fires inside the picker's own event loop. `act` must close the
  // picker, or that call does not return. A failed ASSERT here leaves just the lambda.
  QTimer::singleShot(0, [act] {
    auto* picker = qobject_cast<TFkyubu1*>(QApplication::activeModalWidget());
    ASSERT_NE(picker, nullptr);
    act(picker);
  });
}

// A circle panel set up in a panel area, so that the wheel finds it under the pointer.
struct CirclePanel {
  TFrame12 panel;
  explicit CirclePanel(PanelBoard& b) : panel(b) {
    panel.resize(900, 40);
    panel.FrameResize();
  }
  TFrame12* operator->() { return &panel; }
  bool Wheel(int delta) { return panel.FrameMouseWheel(delta, panel.mapToGlobal(QPoint(5, 5))); }
};

// ---- TFrame12 --------------------------------------------------------------------------------

TEST(CirclePanel, BasePointRowsAndPickerButtonsConvertBothWays) {
  struct Case {
    int row, KitenNo;
  };
  // The pairs cover each number from 0 to 8 once on both sides. The table is not its own inverse:
  // row 0 gives 4, but row 4 gives 2, so mixing up the two functions is caught.
  const Case cases[] = {{0, 4}, {1, 3}, {2, 0}, {3, 1}, {4, 2}, {5, 5}, {6, 8}, {7, 7}, {8, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(KitenNoOfCircleRow(c.row), c.KitenNo) << c.row;
    EXPECT_EQ(CircleRowOfKitenNo(c.KitenNo), c.row) << c.row;
  }
}

TEST(CirclePanel, SetUpTakesTheRadiusFromItsListAndRepairsWhatItCannotUse) {
  struct Case {
    const char* list;  // the stored radius list
    double radius;
    const char* shown;
  };
  // The first entry, up to the "\r", becomes the radius after repair: a text that is no number
  // gives 500, 0 gives 1 and a negative number loses its sign. The box shows the repaired value,
  // not the stored text.
  const Case cases[] = {{"750\r100", 750, "750"}, {"abc\r100", 500, "500"}, {"0\r100", 1, "1"}, {"-300\r100", 300, "300"}};
  for (const Case& c : cases) {
    PanelBoard b;
    b.store.combo_data_write(QStringLiteral("en_com"), 1, {QString::fromLatin1(c.list), QStringLiteral("1"), QStringLiteral("0")});
    b.box->SunPo.En_henpei = 0.0001;  // almost zero: a circle again
    b.box->SunPo.Zikukaku = 10;
    CirclePanel p(b);
    EXPECT_DOUBLE_EQ(b.box->SunPo.En_r, c.radius) << c.list;
    EXPECT_DOUBLE_EQ(settings().drawingValues.Kado_R, c.radius);
    EXPECT_EQ(p->ComboBox1->currentText(), QString::fromLatin1(c.shown));
    EXPECT_DOUBLE_EQ(b.box->SunPo.En_henpei, 1);
    EXPECT_DOUBLE_EQ(b.box->SunPo.En_katamuki, 10);
    EXPECT_EQ(b.box->FButonType, dtEnFree);  // the remembered mode 0
  }
}

TEST(CirclePanel, TheFixedArcModeIsRememberedAndTheListsComeBack) {
  PanelBoard b;
  {
    CirclePanel p(b);
    p->RadioButton6->click();
    EXPECT_EQ(b.box->FButonType, dtEnkoKotei);
    EXPECT_FALSE(p->ComboEnBox1->isVisibleTo(&p.panel));
    Type(p->ComboBox1, QStringLiteral("1234"));
    // The lists are written while the panel is alive, because StoredLists() is asked of the panel
    // itself. The mode comes back without such a step.
    b.store.combo_data_write(p->PanelKey(), 1, p->StoredLists());
  }
  CirclePanel again(b);
  EXPECT_TRUE(again->RadioButton6->isChecked());
  EXPECT_EQ(b.box->FButonType, dtEnkoKotei);
  EXPECT_EQ(again->ComboBox1->currentText(), QStringLiteral("1234"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_r, 1234);
}

// The button scales the text, and the radius follows from it: diameter 1000 is radius 500; the
// left click makes 2000 and 1000, two right clicks make 500 and 250. Switching back to radius
// leaves the text 500, which then is the radius.
TEST(CirclePanel, DiameterHalvesAndTheDoublingButtonScalesTheText) {
  PanelBoard b;
  settings().panelState.bytes[2] = TFrame12::kFixedCircle;
  CirclePanel p(b);
  EXPECT_TRUE(p->ComboEnBox1->isVisibleTo(&p.panel));
  p->SpeedButton5->click();
  EXPECT_EQ(p->SpeedButton5->text(), QStringLiteral("直径"));
  Type(p->ComboBox1, QStringLiteral("1000"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_r, 500);
  Click(p->SpeedButton3, Qt::LeftButton);
  EXPECT_EQ(p->ComboBox1->currentText(), QStringLiteral("2000"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_r, 1000);
  Click(p->SpeedButton3, Qt::RightButton);
  Click(p->SpeedButton3, Qt::RightButton);
  EXPECT_EQ(p->ComboBox1->currentText(), QStringLiteral("500"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_r, 250);
  // Back to a radius: the same text is the radius itself.
  p->SpeedButton5->click();
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_r, 500);
  EXPECT_DOUBLE_EQ(settings().drawingValues.Kado_R, 500);
  // A zero radius is refused.
  Type(p->ComboBox1, QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_r, 1);
}

TEST(CirclePanel, AMeasuredLengthBecomesTheRadiusAndTheModeReturns) {
  struct Case {
    bool diameter;
    double radius;
  };
  for (const Case& c : {Case{false, 750}, Case{true, 375}}) {
    PanelBoard b;
    settings().panelState.bytes[2] = TFrame12::kFixedCircle;
    CirclePanel p(b);
    if (c.diameter) p->SpeedButton5->click();
    EXPECT_TRUE(p->SpeedButton2->isEnabled());
    // The length is borrowed from the line-drawing state, with RenSakuga_Typ at 18 for the time of
    // the measuring. The test writes W in the canvas's place, and kStepDone takes it over, puts
    // mode and type back and clears sokuteiHan. With a diameter the text is still 750 and the
    // radius 375.
    p->MeasureRadius();
    EXPECT_EQ(b.box->FButonType, dtDrafRen);
    EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 18);
    settings().RFirstData15.W = 750;
    EXPECT_TRUE(p->CadMessage(kStepDone));
    EXPECT_EQ(b.box->FButonType, dtEnKotei);
    EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 0);
    EXPECT_EQ(p->ComboBox1->currentText(), QStringLiteral("750"));
    EXPECT_DOUBLE_EQ(b.box->SunPo.En_r, c.radius);
    EXPECT_FALSE(p->sokuteiHan);
    // A later placement notification leaves the radius alone.
    settings().RFirstData15.W = 10;
    EXPECT_TRUE(p->CadMessage(kStepDone));
    EXPECT_DOUBLE_EQ(b.box->SunPo.En_r, c.radius);
  }
}

TEST(CirclePanel, TiltTurnsByQuarterTurnsAndFollowsTheAxisAngle) {
  struct Case {
    const char* typed;
    double turned;
  };
  // The button adds 90 and brings the result into the range from 0 up to 360: 300 + 90 = 390 gives
  // 30, -100 + 90 = -10 gives 350, and 270 + 90 = 360 gives 0.
  for (const Case& c : {Case{"300", 30}, Case{"-100", 350}, Case{"270", 0}, Case{"45", 135}}) {
    PanelBoard b;
    CirclePanel p(b);
    Type(p->ComboBox3, QString::fromLatin1(c.typed));
    p->SpeedButton4->click();
    EXPECT_DOUBLE_EQ(b.box->SunPo.En_katamuki, c.turned) << c.typed;
    EXPECT_EQ(p->ComboBox3->currentText(), FormatG(c.turned));
  }
  PanelBoard b;
  b.box->SunPo.Zikukaku = 10;
  CirclePanel p(b);
  Type(p->ComboBox3, QStringLiteral("30"));
  // A typed tilt is counted from the axis angle: 30 + 10 = 40.
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_katamuki, 40);
  // An angle read from a line is taken as it is.
  b.box->SunPo.H_kakudo = 30;
  EXPECT_TRUE(p->CadMessage(kValueRead));
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_katamuki, 30);
  EXPECT_EQ(p->ComboBox3->currentText(), QStringLiteral("30"));
  // A right click turns it over; the label clears it; the flattening label makes a circle.
  emit p->ComboBox3->customContextMenuRequested({});
  // Turning over changes the sign without wrapping to 330, and neither it nor the label adds the
  // axis angle, which is still 10.
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_katamuki, -30);
  EXPECT_EQ(p->ComboBox3->currentText(), QStringLiteral("-30"));
  Click(p->Label4, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_katamuki, 0);
  Type(p->ComboBox2, QStringLiteral("0.5"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_henpei, 0.5);
  Click(p->Label2, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_henpei, 1);
  EXPECT_EQ(p->ComboBox2->currentText(), QStringLiteral("1"));
}

TEST(CirclePanel, TypingAFlatteningAppliesItAtOnceAndZeroIsRefused) {
  PanelBoard b;
  CirclePanel p(b);
  QLineEdit* edit = p->ComboBox2->lineEdit();
  edit->clear();
  SendKey(edit, Qt::Key_2, QStringLiteral("2"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_henpei, 2);
  edit->clear();
  SendKey(edit, Qt::Key_0, QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_henpei, 1);
  // A text that is not a plain whole number yet (a fraction, an expression) waits for Enter.
  p->ComboBox2->setEditText(QStringLiteral("1/"));
  // The key completes "1/4", which is not a whole number, so the value stays at 1 until Return
  // works it out as 0.25.
  SendKey(edit, Qt::Key_4, QStringLiteral("4"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_henpei, 1);
  SendKey(p->ComboBox2, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_henpei, 0.25);
}

TEST(CirclePanel, ThePickerStartsOnTheRowsButtonAndKeepsTheRowWithoutAChoice) {
  PanelBoard b;
  settings().panelState.bytes[2] = TFrame12::kFixedCircle;
  CirclePanel p(b);
  // Row 5 maps to base point 5, so the same number can be expected in the box, the canvas and the
  // picker.
  p->ComboEnBox1->setCurrentIndex(5);
  EXPECT_EQ(b.box->SunPo.E_kiten, 5);
  // Written to the canvas without going through the box; the box showing 12 after the rejected
  // picker tells that the tilt is refreshed even when nothing is chosen.
  b.box->SunPo.En_katamuki = 12;
  WhenPickerShown([](TFkyubu1* picker) {
    EXPECT_EQ(picker->KitenNo, 5);
    EXPECT_TRUE(picker->Marked(5));
    picker->reject();
  });
  p->ComboEnBox1->QubuClick(p->ComboEnBox1);
  EXPECT_EQ(p->ComboEnBox1->currentIndex(), 5);
  EXPECT_EQ(b.box->SunPo.E_kiten, 5);
  EXPECT_EQ(p->ComboBox3->currentText(), QStringLiteral("12"));
  // In the free circle the right click on the canvas still chooses base point and tilt.
  p->PressMode(TFrame12::kFree);
  WhenPickerShown([](TFkyubu1* picker) {
    picker->KitenButtons[0]->click();  // top left
    picker->KakuButtons[0]->click();   // 90 degrees
    // The picker may have closed itself once both choices were made; the test accepts it just when
    // it has not.
    if (picker->isVisible()) picker->accept();
  });
  p->kiten_r_hen();
  // The top left button is base point 0, and 0 belongs to row 2; E_kiten holds the row, not the
  // base point number.
  EXPECT_EQ(p->ComboEnBox1->currentIndex(), 2);
  EXPECT_EQ(b.box->SunPo.E_kiten, 2);
  EXPECT_DOUBLE_EQ(b.box->SunPo.En_katamuki, 90);
  EXPECT_EQ(p->ComboBox3->currentText(), QStringLiteral("90"));
}

TEST(CirclePanel, SpaceWrapsTheModesAndTheWheelStepsFromADeltaOfThree) {
  PanelBoard b;
  settings().panelState.bytes[2] = TFrame12::kHalf;
  CirclePanel p(b);
  // Starting at the half circle, six steps go once round and end where they began. The wheel uses
  // the same order but stops at its ends, so the last entry of the list below, dtEnKotei, comes
  // twice.
  const Sbuttontype spaced[] = {dtEn3ten, dtEnko, dtEnkoKotei, dtEnFree, dtEnKotei, dthanEn};
  for (Sbuttontype want : spaced) {
    Key(p->ComboBox1, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(b.box->FButonType, want);
  }
  EXPECT_EQ(settings().panelState.bytes[2], TFrame12::kHalf);
  // A turn smaller than 3 either way is not taken and the handler returns false; -3 is enough for
  // one step.
  EXPECT_FALSE(p.Wheel(2));
  EXPECT_FALSE(p.Wheel(-2));
  EXPECT_EQ(b.box->FButonType, dthanEn);
  // At 半円 a turn toward it presses it again.
  b.box->SwitchCommand(dtNo, Keep::Everything);
  EXPECT_TRUE(p.Wheel(120));
  EXPECT_EQ(b.box->FButonType, dthanEn);
  const Sbuttontype wheeled[] = {dtEn3ten, dtEnko, dtEnkoKotei, dtEnFree, dtEnKotei, dtEnKotei};
  for (Sbuttontype want : wheeled) {
    EXPECT_TRUE(p.Wheel(-3));
    EXPECT_EQ(b.box->FButonType, want);
  }
  // Page keys hand the focus to the canvas; the arrow keys only from the tilt box.
  Key(p->ComboBox1, Qt::Key_PageDown);
  Key(p->ComboBox1, Qt::Key_Up);
  EXPECT_EQ(b.canvasFocused, 1);
  Key(p->ComboBox3, Qt::Key_Up);
  EXPECT_EQ(b.canvasFocused, 2);
}

TEST(CirclePanel, ModesWithoutHandlersAreOfferedDisabledAndSkipped) {
  PanelBoard b(false);
  b.Bind("dtEnKotei_MouseUp");
  b.Bind("dthanEn_MouseUp");
  CirclePanel p(b);
  EXPECT_FALSE(p->RadioButton1->isEnabled());
  EXPECT_TRUE(p->RadioButton5->isEnabled());
  // The remembered free circle gives way to the next mode that works.
  EXPECT_EQ(b.box->FButonType, dtEnKotei);
  // From the fixed circle, the next bound mode is the half circle; from there four unbound modes
  // are passed over to reach the fixed circle again.
  Key(p->ComboBox1, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(b.box->FButonType, dthanEn);
  Key(p->ComboBox1, Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(b.box->FButonType, dtEnKotei);
  EXPECT_TRUE(p->SpeedButton6->isEnabled());  // "通り符号": the fittings panel is built
  // With no circle state at all the remembered mode is still shown.
  PanelBoard none(false);
  settings().panelState.bytes[2] = TFrame12::kFixedCircle;
  CirclePanel q(none);
  EXPECT_TRUE(q->RadioButton5->isChecked());
  EXPECT_TRUE(q->ComboBox1->isVisibleTo(&q.panel));
}

// ---- TFrame17 --------------------------------------------------------------------------------

// The point panel with the point range and the pitch run standing built.
class BuiltPointPanel : public TFrame17 {
 public:
  using TFrame17::TFrame17;

 protected:
  // These overrides answer once the object is complete: a virtual call made inside TFrame17's own
  // constructor would still reach TFrame17's versions.
  bool PointRangeBuilt() const override { return true; }
  bool PitchRunBuilt() const override { return true; }
};

struct PointPanel {
  BuiltPointPanel panel;
  explicit PointPanel(PanelBoard& b) : panel(b) {
    panel.resize(1200, 40);
    panel.FrameResize();
  }
  TFrame17* operator->() { return &panel; }
  bool Wheel(int delta) { return panel.FrameMouseWheel(delta, panel.mapToGlobal(QPoint(5, 5))); }
};

// Packs the 96 bits into 12 bytes, lowest bit first, so that they can be compared with hex
// strings: bit 10 goes to byte 1 (10 / 8) as value 4 (1 << 2).
QByteArray FilterBytes(const TSyoukyoTyp& f) {
  QByteArray bytes(12, '\0');
  for (size_t i = 0; i < 96; ++i)
    if (f.test(i)) bytes[static_cast<int>(i / 8)] = static_cast<char>(bytes[static_cast<int>(i / 8)] | (1 << (i % 8)));
  return bytes;
}

TEST(PointPanel, EachTargetSelectsItsKindOfElement) {
  const QByteArray lines = QByteArray::fromHex("E4FFFF010000000000000000");
  const QByteArray circles = QByteArray::fromHex("E8FFFF010000000000000000");
  const QByteArray points = QByteArray::fromHex("02000000000000000000E07F");
  // Targets 0, 1 and 4 look for lines, 2 and 3 for circles and 5 for points.
  const QByteArray expected[] = {lines, lines, circles, circles, lines, points};
  for (uint8_t t = 0; t <= 5; ++t) EXPECT_EQ(FilterBytes(PointRangeFilter(t)).toHex(), expected[t].toHex()) << int(t);
}

TEST(PointPanel, TheEntryOfTheHandOversWinsOverTheRememberedMode) {
  struct Case {
    uint8_t entry, remembered;
    Sbuttontype state;
    uint8_t rememberedAfter;
  };
  // An entry of 0 means no hand-over, so the remembered mode decides. Entry 1 opens the point mode
  // and leaves the remembered 3 alone, entry 2 opens the arrow mode and overwrites it with 1.
  const Case cases[] = {{1, 3, dttenk, 3}, {2, 3, dtYazirusikotei, 1}, {0, 2, dtHani, 2}, {0, 3, dtDrafRen, 3}};
  for (const Case& c : cases) {
    PanelBoard b;
    b.entry = c.entry;
    settings().panelState.bytes[27] = c.remembered;
    PointPanel p(b);
    EXPECT_EQ(b.box->FButonType, c.state) << int(c.entry) << ' ' << int(c.remembered);
    EXPECT_EQ(settings().panelState.bytes[27], c.rememberedAfter);
  }
}

TEST(PointPanel, ArrowValuesGoToTheCanvasAndOutliveThePanel) {
  PanelBoard b;
  settings().drawing.ArrowKind = 2;
  settings().drawing.ArrowFlip = 1;
  b.box->Fyakakugoto = 1;
  {
    b.entry = 2;
    PointPanel p(b);
    EXPECT_EQ(p->ComboCalc1->currentText(), QStringLiteral("15"));
    EXPECT_EQ(p->ComboCalc2->currentText(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(b.box->SunPo.SB, 15);
    EXPECT_DOUBLE_EQ(b.box->SunPo.SH, 3);
    // The arrow kind is added to 110: kind 2 gives 112, and kind 1 further down 111.
    EXPECT_EQ(b.box->SunPo.Buzaityp, 112);
    EXPECT_TRUE(p->KindButtons[2]->isChecked());
    EXPECT_TRUE(p->SpeedButton6->isChecked());
    EXPECT_TRUE(p->SpeedButton16->isChecked());
    Type(p->ComboCalc1, QStringLiteral("30"));
    Type(p->ComboCalc2, QStringLiteral("2.5"));
    Type(p->ComboCalc3, QStringLiteral("1"));
    emit p->ComboCalc3->customContextMenuRequested({});
    EXPECT_DOUBLE_EQ(b.box->SunPo.Stw, -1);
    EXPECT_EQ(p->ComboCalc3->currentText(), QStringLiteral("-1"));
    p->KindButtons[1]->click();
    EXPECT_EQ(b.box->SunPo.Buzaityp, 111);
    p->SpeedButton6->click();
    p->SpeedButton16->click();
    EXPECT_EQ(b.box->Fyakakugoto, 0);
  }
  const DrawingSettingsRec& a = settings().drawing;
  EXPECT_DOUBLE_EQ(a.Yas_Kakudo, 30);
  EXPECT_DOUBLE_EQ(a.Yas_Nagasa, 2.5);
  EXPECT_DOUBLE_EQ(a.Yas_Modori, -1);
  EXPECT_EQ(a.ArrowKind, 1);
  EXPECT_EQ(a.ArrowFlip, 0);
  b.entry = 0;
  PointPanel again(b);
  EXPECT_EQ(b.box->FButonType, dtYazirusikotei);  // remembered from the arrow hand-over
  EXPECT_EQ(again->ComboCalc1->currentText(), QStringLiteral("30"));
  EXPECT_EQ(again->ComboCalc3->currentText(), QStringLiteral("-1"));
  again->SpeedButton7->click();
  EXPECT_DOUBLE_EQ(b.box->SunPo.Stw, 0);
  EXPECT_DOUBLE_EQ(settings().drawing.Yas_Modori, 0);
}

TEST(PointPanel, ArrowValuesGoThroughTheSettingsFileTheOthersStartAgain) {
  PanelBoard b;
  b.entry = 2;
  MemIniFile ini;
  {
    PointPanel p(b);
    Type(p->ComboCalc1, QStringLiteral("22.5"));
    Type(p->ComboCalc2, QStringLiteral("4"));
    Type(p->ComboCalc3, QStringLiteral("-0.5"));
    // A range count is set as the counterexample: the arrow values come back from the file, but
    // the count does not, and the box below shows 2 rather than 7.
    settings().drawing.TenHaniCount = 7;
    CanvasSettings canvas;
    MainWindowSettings window;
    SaveIniSettings(ini, canvas, window, settings());
  }
  EXPECT_EQ(ini.ReadString(QStringLiteral("YazirusiiSet"), QStringLiteral("Yas_Kakudo"), {}), QStringLiteral("22.5"));
  CanvasSettings canvas;
  MainWindowSettings window;
  ComboListStore combos;
  ProgramSettings loaded;
  LoadIniSettings(ini, false, canvas, window, combos, loaded);
  // Makes the loaded settings the ones that settings() returns, so the new panel is filled from
  // the file's values and not from those left by the first panel.
  ScopedSettings next(loaded);
  PointPanel again(b);
  EXPECT_EQ(again->ComboCalc1->currentText(), QStringLiteral("22.5"));
  EXPECT_EQ(again->ComboCalc2->currentText(), QStringLiteral("4"));
  EXPECT_EQ(again->ComboCalc3->currentText(), QStringLiteral("-0.5"));
  EXPECT_DOUBLE_EQ(b.box->SunPo.Stw, -0.5);
  EXPECT_EQ(again->ComboCalc4->currentText(), QStringLiteral("2"));
}

TEST(PointPanel, TargetsSetTheFilterAndThePointTargetTakesTheStockFigure) {
  PanelBoard b;
  settings().panelState.bytes[27] = TFrame17::kRange;
  PointPanel p(b);
  EXPECT_FALSE(p->ComboCalc4->isEnabled());
  p->TargetButtons[4]->click();  // line crossings
  EXPECT_EQ(settings().drawing.TenHaniMode, 4);
  // Target 4 takes the same filter as target 0: crossings are looked for among lines.
  EXPECT_EQ(b.box->SunPo.SyoukyoTyp, PointRangeFilter(0));
  p->TargetButtons[1]->click();
  EXPECT_TRUE(p->ComboCalc4->isEnabled());
  // Choosing the point target forces the figure to 2, switches SpeedButton13 off and brings up the
  // layer buttons with KakikomiLay at 1. Target 2 frees SpeedButton13 again, and figure 1 trades
  // the layer buttons for the radius box.
  p->TargetButtons[5]->click();
  EXPECT_EQ(b.box->SunPo.SyoukyoTyp, PointRangeFilter(5));
  EXPECT_EQ(settings().drawing.TenHaniFigure, 2);
  EXPECT_TRUE(p->SpeedButton19->isChecked());
  EXPECT_FALSE(p->SpeedButton13->isEnabled());
  EXPECT_TRUE(p->SpeedButton20->isVisibleTo(&p.panel));
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 1);
  p->SpeedButton21->click();
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 2);
  p->TargetButtons[2]->click();
  EXPECT_TRUE(p->SpeedButton13->isEnabled());
  p->SpeedButton14->click();
  EXPECT_EQ(settings().drawing.TenHaniFigure, 1);
  EXPECT_TRUE(p->ComboCalc5->isVisibleTo(&p.panel));
  EXPECT_FALSE(p->SpeedButton20->isVisibleTo(&p.panel));
}

TEST(PointPanel, CountAndRadiusRepairWhatTheyCannotUse) {
  PanelBoard b;
  settings().panelState.bytes[27] = TFrame17::kRange;
  // Target 1 is set before the panel opens because under target 0 the count box is disabled, and a
  // disabled widget does not act on the keys sent to it.
  settings().drawing.TenHaniMode = 1;
  PointPanel p(b);
  struct Count {
    const char* typed;
    const char* shown;
    int32_t stored;
  };
  // Two is the smallest count: 1 and 0 both become 2. Enter also works out an expression, so 3*4
  // gives 12.
  for (const Count& c : {Count{"1", "2", 2}, Count{"5", "5", 5}, Count{"0", "2", 2}, Count{"3*4", "12", 12}}) {
    Type(p->ComboCalc4, QString::fromLatin1(c.typed));
    EXPECT_EQ(p->ComboCalc4->currentText(), QString::fromLatin1(c.shown)) << c.typed;
    EXPECT_EQ(settings().drawing.TenHaniCount, c.stored) << c.typed;
  }
  // A key released over a text that is no whole number stores the fallback.
  p->ComboCalc4->setEditText(QStringLiteral("2.5"));
  // Shift changes no text, so its release makes the handler read what setEditText() put in.
  SendKey(p->ComboCalc4, Qt::Key_Shift);
  EXPECT_EQ(settings().drawing.TenHaniCount, 2);
  struct Radius {
    const char* text;
    double stored;
  };
  // Zero and a text that is no number have different substitutes, 1 and 0.6, and a negative radius
  // loses its sign.
  for (const Radius& r : {Radius{"0.8", 0.8}, Radius{"0", 1}, Radius{"x", 0.6}, Radius{"-2", 2}}) {
    p->ComboCalc5->setEditText(QString::fromLatin1(r.text));
    SendKey(p->ComboCalc5, Qt::Key_Shift);
    EXPECT_DOUBLE_EQ(settings().drawing.TenHaniRadius, r.stored) << r.text;
  }
}

TEST(PointPanel, ExecuteRunsAfterTheRangeAndGoesBackToSelecting) {
  PanelBoard b;
  settings().panelState.bytes[27] = TFrame17::kRange;
  PointPanel p(b);
  EXPECT_FALSE(p->SpeedButton9->isEnabled());
  EXPECT_TRUE(p->CadMessage(kRangeChanged));
  EXPECT_TRUE(p->SpeedButton9->isEnabled());
  // State and record are cleared so that both results below can come from kRangeFixed alone: the
  // operation run exactly once and the return to dtHani.
  b.box->SwitchCommand(dtNo, Keep::Everything);
  b.operations.clear();
  EXPECT_TRUE(p->CadMessage(kRangeFixed));
  EXPECT_EQ(std::count(b.operations.begin(), b.operations.end(), "Tenhaniziko"), 1);
  EXPECT_EQ(b.box->FButonType, dtHani);
  EXPECT_FALSE(p->SpeedButton9->isEnabled());
  EXPECT_EQ(b.refreshed, 1);
  EXPECT_FALSE(p->CadMessage(kValueRead));
}

TEST(PointPanel, ThePitchPairSwapsAndTheFigureKindShowsTheLayerButtons) {
  PanelBoard b;
  settings().panelState.bytes[27] = TFrame17::kPitch;
  // Just the height pitch is set; the width shown, 910, is the default. The text reads width
  // first, then height.
  settings().drawing.Ten_TakaPitch = 455;
  PointPanel p(b);
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 21);
  EXPECT_EQ(p->ComboBCalc1->currentText(), QStringLiteral("910,455"));
  emit p->ComboBCalc1->customContextMenuRequested({});
  EXPECT_EQ(p->ComboBCalc1->currentText(), QStringLiteral("455,910"));
  EXPECT_DOUBLE_EQ(settings().drawing.Ten_HabaPitch, 455);
  EXPECT_DOUBLE_EQ(settings().drawing.Ten_TakaPitch, 910);
  Type(p->ComboBCalc1, QStringLiteral("300,600"));
  EXPECT_DOUBLE_EQ(settings().drawing.Ten_HabaPitch, 300);
  EXPECT_DOUBLE_EQ(settings().drawing.Ten_TakaPitch, 600);
  p->CheckBox1->click();
  EXPECT_EQ(settings().drawing.Ten_Chidori, 1);
  // A layer number is put in first to show that choosing figure 2 here brings up the layer buttons
  // without touching the layer.
  b.box->SunPo.KakikomiLay = 7;
  p->SpeedButton24->click();
  EXPECT_EQ(settings().drawing.TenHaniFigure, 2);
  EXPECT_TRUE(p->SpeedButton20->isVisibleTo(&p.panel));
  EXPECT_EQ(b.box->SunPo.KakikomiLay, 7);
  EXPECT_TRUE(p->CadMessage(kStepDone));
  EXPECT_EQ(b.refreshed, 1);
  p->SpeedButton23->click();
  EXPECT_EQ(settings().drawing.TenHaniFigure, 0);
  EXPECT_FALSE(p->SpeedButton20->isVisibleTo(&p.panel));
}

TEST(PointPanel, SpaceWrapsAndTheWheelStepsBySign) {
  PanelBoard b;
  PointPanel p(b);
  EXPECT_EQ(b.box->FButonType, dttenk);
  const Sbuttontype spaced[] = {dtHani, dtDrafRen, dtYazirusikotei, dttenk};
  for (Sbuttontype want : spaced) {
    Key(p->ComboCalc1, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(b.box->FButonType, want);
  }
  // The sign decides and there is no dead zone: 0 counts as downward and 1 as upward. Both
  // directions stop at their last mode, which the cleared command shows being pressed again.
  const Sbuttontype down[] = {dtHani, dtDrafRen, dtYazirusikotei, dtYazirusikotei};
  for (Sbuttontype want : down) {
    b.box->SwitchCommand(dtNo, Keep::Everything);
    EXPECT_TRUE(p.Wheel(0));
    EXPECT_EQ(b.box->FButonType, want);
  }
  const Sbuttontype up[] = {dtDrafRen, dtHani, dttenk, dttenk};
  for (Sbuttontype want : up) {
    b.box->SwitchCommand(dtNo, Keep::Everything);
    EXPECT_TRUE(p.Wheel(1));
    EXPECT_EQ(b.box->FButonType, want);
  }
  Key(p->ComboCalc1, Qt::Key_Left);
  EXPECT_EQ(b.canvasFocused, 1);
}

// With the drawing commands bound, "点範囲" is offered: the canvas places figures at the points.
TEST(PointPanel, ThePointRangeIsOfferedOnceItsOperationIsBound) {
  PanelBoard b;
  // The plain TFrame17, not BuiltPointPanel, so the answer comes from the panel's own check.
  TFrame17 p(b);
  p.FrameResize();
  EXPECT_TRUE(p.SpeedButton8->isEnabled());
}

TEST(PointPanel, ModesWithoutTheirCanvasWorkAreOfferedDisabled) {
  PanelBoard b(false);
  TFrame17 p(b);
  p.FrameResize();
  // With no mode bound the panel still has one to show, so the point mode is checked and in force
  // although its button is disabled.
  for (QToolButton* m : {p.SpeedButton1, p.SpeedButton2, p.SpeedButton8, p.SpeedButton15}) EXPECT_FALSE(m->isEnabled());
  EXPECT_TRUE(p.SpeedButton1->isChecked());
  EXPECT_EQ(b.box->FButonType, dttenk);
}

}  // namespace
}  // namespace kelvo
