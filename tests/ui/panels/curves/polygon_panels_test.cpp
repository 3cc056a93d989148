// The tangent and polygon panels and the coordinate form driven offscreen with real key and mouse
// events, the canvas's notifications handed to the panel as the main window hands them.
#include "canvas/canvas_fixture.h"
#include "canvas/commands/drawing_commands.h"
#include "platform/charset.h"
#include "platform/gui/dialogs.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/main/test_elements.h"
#include "ui/panels/drawing/coordinate_table_form.h"
#include "ui/panels/curves/polygon_panel.h"
#include "ui/panels/curves/tangent_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using namespace panel_note;

// Checks what two command panels and a coordinate table form do to the canvas command, its drawing
// parameters and the stored settings. Board is at once the canvas fixture and the host a panel is
// built on, so a test makes the Board first and the panel after it, and the panel is destroyed
// before its host. A click on the canvas leaves its notifications in ports, and the panel learns
// of them when Deliver passes them on. The records behind settings() outlive a panel, which is how
// a reopened one can be checked against what the previous one left.
struct Board : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ComboListStore store;
  // The answer of PolygonPanelEntry. At 0 the polygon panel goes by its stored mode; at 1 it opens
  // in its second mode, whatever was stored.
  uint8_t polygonEntry = 0;
  int canvasFocused = 0;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override {}
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  uint8_t PolygonPanelEntry() const override { return polygonEntry; }
  Board() {
    store.DefaultComboLists();
    RegisterDrawingCommands(*box);
    // The view has to be fixed before the first click, because Click goes from drawing coordinates
    // to pixels through the canvas.
    box->mm = 4.0;
    box->Fbairitu = 0.25;
    box->left_x = -300;
    box->left_y = -200;
    box->FGrupe_Scale().fill(100.0);
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
  }
  // The pointer is moved to the spot before the button goes down, in the order a real mouse gives.
  // Pixels are whole numbers, so the spot hit is just near (x, y). The angle tests can still ask
  // for 1e-9, since the angle has to come from the line that was hit and not from the click.
  void Click(double x, double y) {
    const int px = box->WorldToPixelX(x), py = box->WorldToPixelY(y);
    box->MouseMove(0, px, py);
    box->MouseDown(mbLeft, 8, px, py);
    box->MouseUp(mbLeft, 0, px, py);
  }
  // Deferred work runs first, as it may post messages of its own, and again at the end for what
  // the panel deferred while handling them. The list is moved out and emptied before the loop, so
  // a message posted by CadMessage can't disturb the loop; it stays in ports for the next Deliver.
  void Deliver(CommandPanel& panel) {
    ports.RunDeferred();
    auto posted = std::move(ports.posted);
    ports.posted.clear();
    for (const auto& p : posted) panel.CadMessage(p.second);
    ports.RunDeferred();
  }
};

// Sends press and release, because some boxes act on the release. sendEvent runs the handlers
// before it returns, so the result can be checked on the next line, and it leaves the two events
// on the stack to their owner.
void SendKey(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QApplication::sendEvent(target, &up);
}

// Setting the text applies nothing by itself; the Return that follows makes the panel take the
// value.
void Type(QComboBox* box, const QString& text) {
  box->setEditText(text);
  SendKey(box, Qt::Key_Return, QStringLiteral("\r"));
}

// No release follows, so this suits handlers that act on the press, as the radius label's does.
void Press(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), b, b, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Goes straight to the given widget. For a combo box the tests pass its line edit, which is the
// part a user would right-click.
void ContextMenu(QWidget* w) {
  QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), w->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(w, &e);
}

// A panel set up in its area, so that the wheel finds it under the pointer.
template <class P>
struct Opened {
  P panel;
  explicit Opened(Board& b) : panel(b) {
    panel.resize(1200, 40);
    // Qt holds back the resize event of a widget that is not shown, so the panel's resize handler
    // is called by hand.
    panel.FrameResize();
  }
  P* operator->() { return &panel; }
  // A positive delta turns towards the first mode, a negative one towards the last. The result
  // tells whether the panel took the turn as its own.
  bool Wheel(int delta) { return panel.FrameMouseWheel(delta, panel.mapToGlobal(QPoint(5, 5))); }
};

// A line from the origin in direction `deg`, 100 long.
void AddLineAt(Board& b, double deg) {
  // Degrees to radians: direction 300 ends the line at about (50, -86.6).
  const double r = deg * M_PI / 180;
  b.box->MyDraw1().data_add(test::Line(0, 0, 100 * std::cos(r), 100 * std::sin(r)));
}

// ---- TFrame24 -----------------------------------------------------------------------------------

TEST(TangentPanel, FirstOpeningAndReopeningStartTheKindsFromTheirDefaults) {
  // Both panels share this Board and with it the settings, so the second one opens on what the
  // first one left.
  Board b;
  {
    Opened<TFrame24> p(b);
    EXPECT_TRUE(p->SpeedButton1->isChecked());
    EXPECT_TRUE(p->SpeedButton3->isChecked());
    EXPECT_EQ(b.box->FButonType, dtSeSenTenEn);
    EXPECT_EQ(b.box->SunPo.EnSets_r, 0);
    EXPECT_EQ(b.box->SunPo.H_kakudo, 0);
    EXPECT_FALSE(p->ComboCalc2->isEnabled());
    p->SpeedButton2->click();
    // This kind shuts the radius box, which gives the reopened panel below something to undo.
    p->SpeedButton8->click();
    EXPECT_EQ(b.box->FButonType, dtEnSeSen3tenN);
    EXPECT_FALSE(p->ComboCalc1->isEnabled());
  }
  // The mode survives the closing but the kind within it does not: SpeedButton2 is down again,
  // while its row is back at SpeedButton6 instead of the SpeedButton8 pressed before. The radius
  // box is open again with it.
  Opened<TFrame24> again(b);
  EXPECT_TRUE(again->SpeedButton2->isChecked());
  EXPECT_TRUE(again->SpeedButton6->isChecked());
  EXPECT_EQ(b.box->FButonType, dtEnSeSen3sen);
  EXPECT_TRUE(again->ComboCalc1->isEnabled());
}

// A parallel pick takes the line's direction as it is. A perpendicular one is 90 degrees further,
// kept below 360: 300 + 90 = 390 gives 30, and 0 + 90 gives 90.
TEST(TangentPanel, AnglesTakenFromLinesOfDirection300And0) {
  struct Case {
    double direction;
    bool parallel;
    double angle;
  };
  const Case cases[] = {{300, false, 30}, {300, true, 300}, {0, false, 90}, {0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction << (c.parallel ? " parallel" : " perpendicular"));
    // A new Board for each case keeps the line of the last case from being picked again.
    Board b;
    AddLineAt(b, c.direction);
    Opened<TFrame24> p(b);
    // The angle kind is chosen first; the button after it starts the pick, which puts the canvas
    // in dtkakudo until a line is hit.
    p->SpeedButton9->click();
    (c.parallel ? p->SpeedButton10 : p->SpeedButton11)->click();
    EXPECT_EQ(b.box->FButonType, dtkakudo);
    const double r = c.direction * M_PI / 180;
    // Ten units out lies on the line, whose length is 100, and well away from both ends.
    b.Click(10 * std::cos(r), 10 * std::sin(r));
    b.Deliver(p.panel);
    // Handling the message also ends the pick and brings back the command that uses the angle.
    EXPECT_EQ(b.box->FButonType, dtSesenKakuSitei);
    EXPECT_NEAR(b.box->SunPo.H_kakudo, c.angle, 1e-9);
    // The text is held to the same tolerance, so the box may not show a visibly rounded angle.
    EXPECT_NEAR(p->ComboCalc2->currentText().toDouble(), c.angle, 1e-9);
  }
}

// Within one opening each mode remembers its own kind, unlike after a reopening: SpeedButton5 is
// still in force after a visit to the other mode, and so is SpeedButton7 there. Space works from
// either combo box.
TEST(TangentPanel, SpaceSwitchesTheModesAndKeepsEachRowsKind) {
  Board b;
  Opened<TFrame24> p(b);
  p->SpeedButton5->click();
  SendKey(p->ComboCalc2->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p->SpeedButton2->isChecked());
  p->SpeedButton7->click();
  SendKey(p->ComboCalc2->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  EXPECT_EQ(b.box->FButonType, dtSesentenSitei);
  SendKey(p->ComboCalc1->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(b.box->FButonType, dtEnSeSen3ten);
  // A negative angle is taken as its absolute value.
  p->SpeedButton1->click();
  p->SpeedButton9->click();
  Type(p->ComboCalc2, QStringLiteral("-30"));
  EXPECT_EQ(b.box->SunPo.H_kakudo, 30);
}

TEST(TangentPanel, TheRadiusLabelAppliesItsZeroOnlyThroughTheBoxsFocus) {
  Board b;
  Opened<TFrame24> p(b);
  p.panel.show();
  // hasFocus is true just in the active window, so the panel has to be shown and activated before
  // the focus can decide anything.
  QApplication::setActiveWindow(&p.panel);
  // The mode is changed first because its starting kind leaves the radius box enabled, and a
  // disabled box can't take the focus.
  p->SpeedButton2->click();
  Type(p->ComboCalc1, QStringLiteral("2000"));
  EXPECT_EQ(b.box->SunPo.EnSets_r, 2000);
  // The radius box holds the focus: it shows 0 but the radius waits for its next release.
  p->ComboCalc1->setFocus();
  ASSERT_TRUE(p->ComboCalc1->hasFocus());
  Press(p->Label1);
  EXPECT_EQ(p->ComboCalc1->currentText(), QStringLiteral("0"));
  EXPECT_EQ(b.box->SunPo.EnSets_r, 2000);
  // Shift types no character, so the text stays "0" and it is the key event alone that makes the
  // box apply it.
  SendKey(p->ComboCalc1, Qt::Key_Shift);  // to the box, its line edit's focus proxy, as a user's keys go
  EXPECT_EQ(b.box->SunPo.EnSets_r, 0);
  // Another control holds the focus: the radius becomes 0 at once.
  Type(p->ComboCalc1, QStringLiteral("2000"));
  p->SpeedButton7->setFocus();
  Press(p->Label1);
  EXPECT_EQ(b.box->SunPo.EnSets_r, 0);
}

// Turns of less than 3 either way are refused and reported as not handled. From 3 on the size no
// longer matters, and one call moves by one mode at most.
TEST(TangentPanel, TheWheelStepsFromADeltaOfThreeAndRunsTheEndModeAgain) {
  Board b;
  Opened<TFrame24> p(b);
  EXPECT_FALSE(p.Wheel(2));
  EXPECT_FALSE(p.Wheel(-2));
  // Clearing the command makes the second run visible; otherwise dtSeSenTenEn would still be there
  // from the opening.
  b.box->SwitchCommand(dtNo, Keep::Everything);
  EXPECT_TRUE(p.Wheel(3));  // at the first mode: runs again
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  EXPECT_EQ(b.box->FButonType, dtSeSenTenEn);
  EXPECT_TRUE(p.Wheel(-3));
  EXPECT_TRUE(p->SpeedButton2->isChecked());
  // The same check at the other end: SpeedButton2 is the last mode, so a further turn down starts
  // its command again.
  b.box->SwitchCommand(dtNo, Keep::Everything);
  EXPECT_TRUE(p.Wheel(-120));
  EXPECT_EQ(b.box->FButonType, dtEnSeSen3sen);
}

// ---- TFrame25 -----------------------------------------------------------------------------------

TEST(PolygonPanel, FirstOpeningAndTheHandOver) {
  Board b;
  {
    Opened<TFrame25> p(b);
    EXPECT_TRUE(p->SpeedButton1->isChecked());
    EXPECT_TRUE(p->SpeedButton9->isChecked());
    EXPECT_EQ(b.box->FButonType, dttakakukeiFree);
    EXPECT_EQ(b.box->SunPo.TakakuType, 0);
    // With nothing typed yet the panel starts from three corners and a size of 100.
    EXPECT_EQ(b.box->SunPo.Bunkatu, 3);
    EXPECT_EQ(b.box->SunPo.En_r, 100);
    EXPECT_EQ(p->ComboCalc1->currentText(), QStringLiteral("3"));
    p->SpeedButton7->click();
    p->SpeedButton10->click();
    EXPECT_EQ(b.box->SunPo.TakakuType, 5);
    // SpeedButton9 and SpeedButton10 exclude each other, so pressing one lifts the other.
    EXPECT_FALSE(p->SpeedButton9->isChecked());
  }
  // Byte 8 carries this panel's mode from one opening to the next.
  EXPECT_EQ(settings().panelState.bytes[8], TFrame25::kAround);
  // The hand-over has to win over the mode just stored: the panel opens at SpeedButton2, although
  // byte 8 says kAround.
  b.polygonEntry = 1;
  Opened<TFrame25> handed(b);
  EXPECT_TRUE(handed->SpeedButton2->isChecked());
  EXPECT_EQ(b.box->FButonType, dttakakukeikotei);
  EXPECT_EQ(b.box->SunPo.TakakuType, 1);
}

// Fewer than three corners are raised to 3 and the box is rewritten. Other entries keep their text
// while the count is cut to a whole number with a small allowance upwards: 3.98 still gives 3, but
// 3.995 already gives 4.
TEST(PolygonPanel, CornerCountsApplyOnEnterOrClickOnly) {
  struct Case {
    const char* typed;
    int corners;
    const char* shown;
  };
  const Case cases[] = {{"2", 3, "3"}, {"3.98", 3, "3.98"}, {"3.995", 4, "3.995"}, {"6", 6, "6"}};
  for (const Case& c : cases) {
    Board b;
    Opened<TFrame25> p(b);
    Type(p->ComboCalc1, QString::fromLatin1(c.typed));
    EXPECT_EQ(b.box->SunPo.Bunkatu, c.corners) << c.typed;
    // The count goes to the stored options as well as to the canvas, and both have to agree.
    EXPECT_EQ(settings().drawingOptions.PolygonCorners, c.corners);
    EXPECT_EQ(p->ComboCalc1->currentText(), QString::fromLatin1(c.shown));
    // Another key's release leaves the count alone.
    p->ComboCalc1->setEditText(QStringLiteral("8"));
    SendKey(p->ComboCalc1->lineEdit(), Qt::Key_8, QStringLiteral("8"));
    EXPECT_EQ(b.box->SunPo.Bunkatu, c.corners);
  }
}

// Each right click on the tilt box reverses the sign, so two of them restore the value. On the
// two-side box the same gesture exchanges the two numbers instead.
TEST(PolygonPanel, TiltMenuTurnsAndThePairSwaps) {
  Board b;
  Opened<TFrame25> p(b);
  Type(p->ComboCalc2, QStringLiteral("30"));
  ContextMenu(p->ComboCalc2->lineEdit());
  EXPECT_EQ(b.box->SunPo.H_kakudo, -30);
  EXPECT_EQ(p->ComboCalc2->currentText(), QStringLiteral("-30"));
  ContextMenu(p->ComboCalc2->lineEdit());
  EXPECT_EQ(b.box->SunPo.H_kakudo, 30);
  EXPECT_EQ(settings().drawingOptions.PolygonTilt, 30);

  struct Turn {
    const char* from;
    double to;
  };
  // The button adds 90 and then corrects by one full turn at most. 300 + 90 = 390 becomes 30, and
  // -100 + 90 = -10 becomes 350. -500 + 90 = -410 becomes -50, which stays negative because 360 is
  // added just once.
  for (const Turn& t : {Turn{"300", 30}, Turn{"-100", 350}, Turn{"-500", -50}}) {
    Type(p->ComboCalc2, QString::fromLatin1(t.from));
    p->SpeedButton17->click();
    EXPECT_EQ(b.box->SunPo.H_kakudo, t.to) << t.from;
    EXPECT_EQ(settings().drawingOptions.PolygonTilt, t.to);
    EXPECT_EQ(p->ComboCalc2->currentText(), QString::number(t.to));
  }

  p->SpeedButton12->click();
  EXPECT_EQ(b.box->FButonType, dtRenSunpoCyusin);
  EXPECT_EQ(settings().command.ConstructionKind(), 11);
  // One text fills two settings, the part before the comma going to TwoSideValue1 and the part
  // after it to TwoSideValue2.
  Type(p->ComboBCalc1, QStringLiteral("3,5"));
  EXPECT_EQ(settings().drawing.TwoSideValue1, 3);
  ContextMenu(p->ComboBCalc1->lineEdit());
  EXPECT_EQ(p->ComboBCalc1->currentText(), QStringLiteral("5,3"));
  EXPECT_EQ(settings().drawing.TwoSideValue1, 5);
  EXPECT_EQ(settings().drawing.TwoSideValue2, 3);
  // This option works without typed sides, so the pair box is hidden until SpeedButton14 asks for
  // it again.
  p->SpeedButton18->click();
  EXPECT_FALSE(p->ComboBCalc1->isVisibleTo(&p.panel));
  EXPECT_EQ(settings().drawing.TwoSideOption, 3);
  p->SpeedButton14->click();
  EXPECT_TRUE(p->ComboBCalc1->isVisibleTo(&p.panel));
}

// A tilt read from a line reaches the canvas but is not stored, so PolygonTilt is still 0. A typed
// tilt is stored, as the tilt menu test shows. The angles follow the same rule as in the tangent
// panel.
TEST(PolygonPanel, AnglesTakenFromLinesLeaveTheStoredTilt) {
  struct Case {
    double direction;
    bool parallel;
    double tilt;
  };
  for (const Case& c : {Case{300, false, 30}, Case{300, true, 300}, Case{0, false, 90}, Case{0, true, 0}}) {
    Board b;
    AddLineAt(b, c.direction);
    Opened<TFrame25> p(b);
    (c.parallel ? p->SpeedButton3 : p->SpeedButton4)->click();
    const double r = c.direction * M_PI / 180;
    b.Click(10 * std::cos(r), 10 * std::sin(r));
    b.Deliver(p.panel);
    // The pick is over once its message is handled, and the polygon command is running again.
    EXPECT_EQ(b.box->FButonType, dttakakukeiFree);
    EXPECT_NEAR(b.box->SunPo.H_kakudo, c.tilt, 1e-9) << c.direction;
    EXPECT_EQ(settings().drawingOptions.PolygonTilt, 0);
  }
}

// The wheel stops at both ends of the mode row, whereas Space goes round: from SpeedButton12 to
// SpeedButton8, the last, and from there back to SpeedButton1.
TEST(PolygonPanel, WheelAndSpace) {
  Board b;
  Opened<TFrame25> p(b);
  b.box->SwitchCommand(dtNo, Keep::Everything);
  EXPECT_TRUE(p.Wheel(1));  // any turn up at "内接" runs it again
  EXPECT_EQ(b.box->FButonType, dttakakukeiFree);
  p->SpeedButton8->click();
  EXPECT_TRUE(p.Wheel(-1));  // at "座標" a turn down does nothing, yet is handled
  EXPECT_TRUE(p->SpeedButton8->isChecked());
  EXPECT_TRUE(p.Wheel(1));
  EXPECT_TRUE(p->SpeedButton12->isChecked());
  SendKey(p->ComboCalc2->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p->SpeedButton8->isChecked());
  SendKey(p->ComboCalc2->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(p->SpeedButton1->isChecked());
  // With no mode down the wheel is not the panel's.
  settings().panelState.bytes[8] = 9;
  Opened<TFrame25> none(b);
  // An exclusive group won't let its checked button be released, so the exclusivity goes first;
  // after that the panel can be left with no mode at all.
  none->SpeedButton1->group()->setExclusive(false);
  none->SpeedButton1->setChecked(false);
  EXPECT_FALSE(none.Wheel(-120));
}

TEST(PolygonPanel, AMeasuredLengthBecomesTheSize) {
  Board b;
  // The mode is read when the panel opens, so it has to be stored before the panel is built.
  settings().panelState.bytes[8] = TFrame25::kSized;
  Opened<TFrame25> p(b);
  ASSERT_TRUE(p->SpeedButton16->isVisibleTo(&p.panel));
  p->SpeedButton16->click();
  EXPECT_EQ(b.box->FButonType, dtDrafRen);
  // RenSakuga_Typ is set for as long as the length is being measured and goes back to 0 when the
  // measured value has been taken.
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 18);
  // The length is written where the measuring command would leave it, and the message is then
  // given by hand, so no drawing is needed.
  settings().RFirstData15.W = 2500;
  EXPECT_TRUE(p->CadMessage(kStepDone));
  EXPECT_EQ(p->ComboCalc3->currentText(), QStringLiteral("2500"));
  EXPECT_EQ(b.box->SunPo.En_r, 2500);
  EXPECT_EQ(settings().drawingOptions.PolygonSize, 2500);
  // The interrupted polygon command returns with the new size, still in the mode that asked for
  // it.
  EXPECT_EQ(b.box->FButonType, dttakakukeikotei);
  EXPECT_TRUE(p->SpeedButton2->isChecked());
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 0);
  // A step of the two-side construction is no measurement: the mode stays.
  p->SpeedButton12->click();
  EXPECT_FALSE(p->CadMessage(kStepDone));
  EXPECT_TRUE(p->SpeedButton12->isChecked());
  EXPECT_EQ(b.box->FButonType, dtRenSunpoCyusin);
}

// ---- TZahyoinp ----------------------------------------------------------------------------------

struct FormBoard : Board {
  // Takes over the dialogs that the code opens: onModal plays the user in a modal one, files
  // answers the file choosers, and shown collects the messages.
  ScopedScriptedDialogs dialogs;
};

// Points start at row 1, and column 0 is left alone because it holds the row numbers. Rows beyond
// those given keep their contents, so a short list changes just the top of the table.
void Fill(TZahyoinp& f, std::initializer_list<std::pair<const char*, const char*>> rows) {
  int r = 1;
  for (const auto& [x, y] : rows) {
    f.CtrlGrid1->SetCells(1, r, QString::fromUtf8(x));
    f.CtrlGrid1->SetCells(2, r, QString::fromUtf8(y));
    ++r;
  }
}

TEST(CoordinateForm, TheTableGoesToTheCopyBufferAndThePointsAreKept) {
  FormBoard b;
  b.box->FMozi_No = 3;
  b.box->FMyMoziRetu()[3].takasa = 30;
  TFrame25 panel(b);
  // Runs while OpenCoordinateForm waits for the form. The cast holds because this is the one
  // dialog opened here, and the result set by Button1 is handed back as the form's answer.
  b.dialogs->onModal = [](QDialog& d) {
    auto& f = static_cast<TZahyoinp&>(d);
    Fill(f, {{"1", "1"}, {"5", "1"}, {"5", "4"}, {"1", "4"}});
    f.SpeedButton2->click();
    f.Button1->click();
    return int(d.result());
  };
  panel.OpenCoordinateForm();
  EXPECT_EQ(b.box->FButonType, dtCopyZukei);
  const Tdrawinp& store = b.box->MyDraw1();
  EXPECT_TRUE(store.FDDStrList.contains(QStringLiteral("-12.000000")));
  EXPECT_TRUE(store.FDDStrList.contains(QStringLiteral("1.500000")));
  EXPECT_FALSE(store.FCopydata.empty());
  // The points are kept by the host as "x,y" texts, so they outlive the form and can fill the next
  // one.
  EXPECT_EQ(b.MeasuredPointList(), (QStringList{"1,1", "5,1", "5,4", "1,4"}));
  EXPECT_EQ(panel.zu_keka, 1);
  EXPECT_EQ(panel.enkei, 0.5);

  // Cancel after editing: the kept list stays and comes back at the next opening.
  b.dialogs->onModal = [](QDialog& d) {
    auto& f = static_cast<TZahyoinp&>(d);
    EXPECT_EQ(f.CtrlGrid1->Cells(1, 4), QStringLiteral("1"));
    EXPECT_TRUE(f.SpeedButton2->isChecked());
    Fill(f, {{"9", "9"}});
    f.Button2->click();
    return int(d.result());
  };
  panel.OpenCoordinateForm();
  EXPECT_EQ(b.box->FButonType, dtNo);
  // The 9,9 typed before the cancel is gone; the list still starts with the first point of the
  // accepted table.
  EXPECT_EQ(b.MeasuredPointList().first(), QStringLiteral("1,1"));
}

// The list offers 50 styles, so style 55 has no entry and the index is -1. KMozi_No holds the
// number apart from the list, and OK must not replace it by something derived from that -1.
TEST(CoordinateForm, OnePointOutputsNothingAndAStyleBeyondTheListStays) {
  FormBoard b;
  b.box->FMozi_No = 55;
  // One point makes no side. The form is still accepted, but it draws nothing and empties the kept
  // list.
  b.MeasuredPointList() = {QStringLiteral("1,1")};
  TZahyoinp f(b);
  EXPECT_EQ(f.ComboBox3->count(), 50);
  EXPECT_EQ(f.ComboBox3->currentIndex(), -1);
  EXPECT_EQ(f.KMozi_No, 55);
  f.Button1Click();
  EXPECT_TRUE(f.handan);
  EXPECT_TRUE(b.MeasuredPointList().isEmpty());
  EXPECT_EQ(b.box->FMozi_No, 55);
  EXPECT_EQ(b.box->FButonType, dtNo);
}

// Row 2 has an X and no Y, so it counts as a point and its empty cell fails the conversion. The
// error must come before anything is stored or the form closes: the kept list stays empty and the
// result stays 0.
TEST(CoordinateForm, AFigureThatCannotReadACellStaysOpen) {
  FormBoard b;
  TZahyoinp f(b);
  Fill(f, {{"1", "1"}, {"5", ""}});
  f.Button1Click();
  // value(0) gives an empty string if no message was shown, so the test then fails without reading
  // past the list.
  EXPECT_EQ(b.dialogs->shown.value(0), QStringLiteral("'' is not a valid floating point value"));
  EXPECT_TRUE(b.MeasuredPointList().isEmpty());
  EXPECT_NE(b.box->FButonType, dtCopyZukei);
  EXPECT_EQ(f.result(), 0);
}

// Enter goes from X to Y in the same row, then to X of the next row: (1,7), (2,7), (1,8). After Y
// of row 200, the last one, it returns to (1,1).
TEST(CoordinateForm, EnterWalksTheCellsAndRow200WrapsToRow1) {
  FormBoard b;
  TZahyoinp f(b);
  f.CtrlGrid1->SetCurrentCell(1, 7);
  SendKey(f.CtrlGrid1, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(f.CtrlGrid1->Col(), 2);
  EXPECT_EQ(f.CtrlGrid1->Row(), 7);
  SendKey(f.CtrlGrid1, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(f.CtrlGrid1->Col(), 1);
  EXPECT_EQ(f.CtrlGrid1->Row(), 8);
  f.CtrlGrid1->SetCurrentCell(2, 200);
  SendKey(f.CtrlGrid1, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(f.CtrlGrid1->Col(), 1);
  EXPECT_EQ(f.CtrlGrid1->Row(), 1);
  EXPECT_EQ(f.CtrlGrid1->Cells(0, 200), QStringLiteral("200  "));
}

TEST(CoordinateForm, FilesReadFullWidthAndStopAtTheLastRow) {
  FormBoard b;
  QTemporaryDir dir;
  const QString small = dir.filePath(QStringLiteral("a.txt")), big = dir.filePath(QStringLiteral("b.txt"));
  QFile fs(small);
  ASSERT_TRUE(fs.open(QIODevice::WriteOnly));
  // The first line has full-width digits and an ideographic space between the values, the second
  // plain ASCII. Both have to end up as ordinary numbers in the cells.
  fs.write(ToCp932(QStringLiteral("１２．５\u3000３\r\n4 5\r\n")));
  fs.close();
  QByteArray many;
  // 203 lines for a table of 200 rows leave 3 over, the number the message has to name.
  for (int i = 1; i <= 203; ++i) many += QByteArray::number(i) + " 0\r\n";
  QFile fb(big);
  ASSERT_TRUE(fb.open(QIODevice::WriteOnly));
  fb.write(many);
  fb.close();

  TZahyoinp f(b);
  b.dialogs->files = {small};
  f.Open1Click();
  EXPECT_EQ(f.CtrlGrid1->Cells(1, 1), QStringLiteral("12.5"));
  EXPECT_EQ(f.CtrlGrid1->Cells(2, 1), QStringLiteral("3"));
  EXPECT_EQ(f.CtrlGrid1->Cells(1, 2), QStringLiteral("4"));
  // A file that fits must not bring up the message about remaining rows.
  EXPECT_TRUE(b.dialogs->shown.filter(QStringLiteral("行")).isEmpty());
  b.dialogs->files = {big};
  f.Open1Click();
  EXPECT_EQ(f.CtrlGrid1->Cells(1, 200), QStringLiteral("200"));
  EXPECT_EQ(b.dialogs->shown.filter(QStringLiteral("残りの3行")).size(), 1);
  // Saving writes the rows up to the first empty X, in CP932 with CR LF.
  const QString saved = dir.filePath(QStringLiteral("c.txt"));
  // Without emptying the table, rows 3 to 200 of the big file would follow the two new ones and be
  // saved with them.
  f.New1Click();
  Fill(f, {{"1.5", "２"}, {"3", "4"}});
  b.dialogs->files = {saved};
  f.Save1Click();
  QFile fc(saved);
  ASSERT_TRUE(fc.open(QIODevice::ReadOnly));
  // Saving writes a cell as it stands: the full-width 2 is still full-width in the file, although
  // reading would have narrowed it.
  EXPECT_EQ(fc.readAll(), ToCp932(QStringLiteral("1.5 ２\r\n3 4\r\n")));
}

}  // namespace
}  // namespace kelvo
