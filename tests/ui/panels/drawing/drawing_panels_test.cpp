// The line and rectangle panels driving a canvas offscreen, with the canvas's notifications handed
// to the panel as the main window does, and the drawing values dialog's all-or-nothing write.
#include "canvas/canvas_fixture.h"
#include "canvas/commands/drawing_commands.h"
#include "settings/combo_list_store.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/controls/widget_events.h"
#include "ui/main/test_elements.h"
#include "ui/panels/settings/drawing_values_dialog.h"
#include "ui/panels/drawing/line_panel.h"
#include "ui/panels/drawing/rectangle_panel.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

struct PanelBoard : test::CanvasFixture, PanelHost {
  ScopedSettings scoped;
  ComboListStore store;
  int refreshed = 0;
  int canvasFocused = 0;
  TcadBox& PanelCanvas() override { return *box; }
  ComboListStore& ComboStore() override { return store; }
  void RefreshWriteGroupContent() override { ++refreshed; }
  void RunHandOverAction(int) override {}
  void FocusCanvas() override { ++canvasFocused; }
  PanelBoard() {
    store.DefaultComboLists();
    RegisterDrawingCommands(*box);
    box->mm = 4.0;
    box->Fbairitu = 0.25;
    box->left_x = -300;
    box->left_y = -200;
    box->FGrupe_Scale().fill(1.0);
    box->Fpmsg_on = true;
    box->Fmessage_name = QStringLiteral("TFKelvo1");
  }
  void Click(double x, double y) {
    const int px = box->WorldToPixelX(x), py = box->WorldToPixelY(y);
    box->MouseMove(0, px, py);
    box->MouseDown(mbLeft, 8, px, py);
    box->MouseUp(mbLeft, 0, px, py);
  }
  // Hands the posted notifications to the panel, as the main window's hook does.
  template <class Panel>
  void Deliver(Panel& panel) {
    ports.RunDeferred();
    auto posted = std::move(ports.posted);
    ports.posted.clear();
    for (const auto& p : posted) panel.CadMessage(p.second);
    ports.RunDeferred();
  }
};

TEST(LinePanel, OpensOnADrawnKindAndOffersEveryType) {
  PanelBoard b;
  settings().drawingValues.RenSakuga_Typ = 8;
  settings().drawingValues.LineTypeKeep = 8;
  TFrame3 panel(b);
  panel.FrameResize();
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 0);
  EXPECT_EQ(b.box->FButonType, dtDrafRen);
  EXPECT_EQ(panel.SpeedButton7->text(), QStringLiteral("単線"));
  for (QAction* a : panel.PopupMenu1->actions()) {
    const int kind = a->data().toInt();
    EXPECT_TRUE(a->isEnabled()) << kind;
  }
  // The right button on the type button toggles single and double line.
  emit panel.SpeedButton7->customContextMenuRequested({});
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 1);
  EXPECT_EQ(panel.SpeedButton7->text(), QStringLiteral("２線"));
}

TEST(LinePanel, SingleModeCommitsEachSegmentOnItsNotification) {
  PanelBoard b;
  TFrame3 panel(b);
  panel.FrameResize();
  EXPECT_EQ(b.box->SunPo.EnSets_r, 15);  // the remembered angle step
  panel.SpeedButton9->click();            // free direction
  b.Click(0, 0);
  b.Click(40, 30);
  b.Deliver(panel);
  ASSERT_EQ(b.box->MyDraw1().Fdata.size(), 1u);
  EXPECT_EQ(b.box->MyDraw1().Fdata[0].x2, 40);
  b.Click(100, 0);
  b.Click(100, 10);
  b.Deliver(panel);
  EXPECT_EQ(b.box->MyDraw1().Fdata.size(), 2u);
  EXPECT_EQ(b.refreshed, 2);
  // The stored lists came from the store: the length box holds its default lengths.
  EXPECT_EQ(panel.ComboCalc2->itemText(1), QStringLiteral("1000"));
}

TEST(LinePanel, ContinuousDoubleLineWaitsForConfirm) {
  PanelBoard b;
  settings().panelState.bytes[0] = 1;
  settings().drawingValues.RenSakuga_Typ = 1;
  TFrame3 panel(b);
  panel.FrameResize();
  EXPECT_TRUE(b.box->Ftanren_Han);
  EXPECT_EQ(settings().drawingValues.Tandoku_Han, 0);
  b.Click(0, 0);
  b.Click(100, 0);
  b.Click(100, 100);
  b.Deliver(panel);
  EXPECT_TRUE(b.box->MyDraw1().Fdata.empty());
  EXPECT_TRUE(panel.SpeedButton4->isEnabled());
  panel.SpeedButton4->click();
  b.Deliver(panel);
  EXPECT_EQ(b.box->MyDraw1().Fdata.size(), 4u);
  EXPECT_FALSE(panel.SpeedButton4->isEnabled());
  // Switching to single mode remembers it for the next opening.
  panel.SpeedButton8->click();
  EXPECT_EQ(settings().panelState.bytes[0], 0);
  EXPECT_FALSE(b.box->Ftanren_Han);
}

TEST(LinePanel, AngleReadTakesTheAngleOfAClickedLineIntoTheAngleBox) {
  PanelBoard b;
  TFrame3 panel(b);
  panel.FrameResize();
  ASSERT_TRUE(panel.SpeedButton5->isEnabled());
  b.box->MyDraw1().data_add(test::Line(0, 0, 0, 100));
  b.box->SunPo.Zikukaku = 10;
  panel.SpeedButton5->click();
  EXPECT_EQ(b.box->FButonType, dtkakudo);
  b.Click(0, 10);  // near the start: the line's own direction
  b.Deliver(panel);
  EXPECT_EQ(b.box->FButonType, dtDrafRen);
  EXPECT_NEAR(b.box->SunPo.H_kakudo, 80, 1e-9);  // the axis angle taken off
  // The box shows the angle relative to the axis angle, at the top of its list, with step 90.
  EXPECT_EQ(panel.ComboCalc1->currentText(), QStringLiteral("70"));
  EXPECT_EQ(panel.ComboCalc1->History().value(0), QStringLiteral("70"));
  EXPECT_EQ(b.box->SunPo.EnSets_r, 90);
  // Nothing under the cursor: the read waits on.
  panel.SpeedButton5->click();
  b.Click(-200, 150);
  b.Deliver(panel);
  EXPECT_EQ(b.box->FButonType, dtkakudo);
}

TEST(LinePanel, AngleReadIsOfferedExceptWhileAContinuousRunIsPending) {
  PanelBoard b;
  settings().panelState.bytes[0] = 1;
  TFrame3 panel(b);
  panel.FrameResize();
  EXPECT_TRUE(panel.SpeedButton5->isEnabled());
  b.Click(0, 0);
  b.Click(100, 0);
  b.Deliver(panel);
  EXPECT_FALSE(panel.SpeedButton5->isEnabled());
  panel.SpeedButton4->click();
  b.Deliver(panel);
  EXPECT_TRUE(panel.SpeedButton5->isEnabled());
}

TEST(LinePanel, AngleStepButtonsCycleAndSetTheStep) {
  PanelBoard b;
  TFrame3 panel(b);
  panel.FrameResize();
  panel.SpeedButton10->click();
  EXPECT_EQ(b.box->SunPo.EnSets_r, 90);
  const double cycle[] = {15, 45, 60, 15};
  for (double want : cycle) {
    panel.SpeedButton14->click();
    EXPECT_EQ(b.box->SunPo.EnSets_r, want);
  }
  panel.SpeedButton9->click();
  EXPECT_EQ(b.box->SunPo.EnSets_r, 0);
}

TEST(LinePanel, RightClicksNegateOrSwapAndTheSpacingGoesToTheEngine) {
  PanelBoard b;
  settings().drawingValues.RenSakuga_Typ = 1;
  settings().drawingValues.W1 = 10;
  settings().drawingValues.W2 = 30;
  TFrame3 panel(b);
  panel.FrameResize();
  emit panel.ComboBCalc1->customContextMenuRequested({});
  EXPECT_EQ(settings().drawingValues.W1, 30);
  EXPECT_EQ(settings().drawingValues.W2, 10);
  EXPECT_EQ(panel.ComboBCalc1->currentText(), QStringLiteral("30,10"));
  b.box->SunPo.H_kakudo = 30;
  emit panel.ComboCalc1->customContextMenuRequested({});
  EXPECT_EQ(b.box->SunPo.H_kakudo, -30);
}

TEST(RectanglePanel, OpensInFixedSizeAndTurnsByQuarterTurns) {
  PanelBoard b;
  settings().panelState.bytes[1] = 1;  // fixed size was the last mode
  TFrame2 panel(b);
  panel.FrameResize();
  // The envelope after placing is offered and sets the canvas option both ways.
  ASSERT_TRUE(panel.SpeedButton4->isEnabled());
  panel.SpeedButton4->click();
  EXPECT_EQ(b.box->FBoxHouraku, 1);
  panel.SpeedButton4->click();
  EXPECT_EQ(b.box->FBoxHouraku, 0);
  EXPECT_EQ(b.box->FButonType, dtBoxsunpo);
  EXPECT_EQ(b.box->SunPo.Box_bd.x, 100);
  EXPECT_EQ(b.box->SunPo.Box_bd.y, 100);
  for (double want : {90.0, 180.0, 270.0, 0.0}) {
    panel.SpeedButton9->click();
    EXPECT_EQ(b.box->SunPo.H_kakudo, want);
  }
  b.Click(0, 0);
  EXPECT_EQ(b.box->MyDraw1().Fdata.size(), 4u);
  panel.ComboBox1->setEditText(QStringLiteral("300,200"));
  emit panel.ComboBox1->customContextMenuRequested({});
  EXPECT_EQ(b.box->SunPo.Box_bd.x, 200);
  EXPECT_EQ(b.box->SunPo.Box_bd.y, 300);
}

// The value boxes' keys: Space in a size box is the other mode; Page Up and Down give the canvas
// the focus from every box, the arrows from every box but the size boxes, which step their list.
TEST(RectanglePanel, ValueBoxKeysSwitchTheModeOrHandTheFocusToTheCanvas) {
  PanelBoard b;
  settings().panelState.bytes[1] = 1;
  TFrame2 panel(b);
  panel.FrameResize();
  ASSERT_TRUE(panel.ToolButton1->isEnabled());
  ASSERT_TRUE(panel.ToolButton2->isChecked());
  test::KeyDown(panel.ComboBox1->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(panel.ToolButton1->isChecked());
  EXPECT_EQ(b.box->FButonType, dtDrafRenbox);
  test::KeyDown(panel.ComboBCalc1->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(panel.ToolButton2->isChecked());
  EXPECT_EQ(b.box->FButonType, dtBoxsunpo);
  // Space in the angle box is only a character.
  test::KeyDown(panel.ComboBox2->lineEdit(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_TRUE(panel.ToolButton2->isChecked());

  struct Row {
    QComboBox* box;
    int key;
    bool toCanvas;
  };
  const Row rows[] = {
      {panel.ComboBox1, Qt::Key_PageDown, true}, {panel.ComboBox1, Qt::Key_Down, false},
      {panel.ComboBCalc3, Qt::Key_Down, true},   {panel.ComboBCalc3, Qt::Key_PageUp, true},
      {panel.ComboBox2, Qt::Key_Up, true},       {panel.ComboBox3, Qt::Key_Right, true},
      {panel.ComboBCalc2, Qt::Key_Left, true},   {panel.ComboBox4, Qt::Key_PageDown, true},
      {panel.ComboBCalc1, Qt::Key_Up, false},
  };
  for (const Row& r : rows) {
    const int before = b.canvasFocused;
    QWidget* target = r.box->lineEdit() ? static_cast<QWidget*>(r.box->lineEdit()) : r.box;
    test::KeyDown(target, r.key);
    EXPECT_EQ(b.canvasFocused - before, r.toCanvas ? 1 : 0) << r.box->statusTip().toStdString() << " " << r.key;
  }
  // The arrow in the fixed size box stepped its list and took the size.
  EXPECT_EQ(b.box->SunPo.Box_bd.x, panel.ComboBox1->Anser_B);
}

// The wheel over the panel chooses the mode by its turn; a right click swaps the free size and
// the shifts; a double click opens the keypad, whose value the box then takes.
TEST(RectanglePanel, WheelRightClickAndKeypad) {
  PanelBoard b;
  settings().panelState.bytes[1] = 1;
  TFrame2 panel(b);
  panel.resize(600, 40);
  panel.FrameResize();
  const QPoint over = panel.mapToGlobal(QPoint(5, 5));
  EXPECT_TRUE(panel.FrameMouseWheel(120, over));
  EXPECT_EQ(b.box->FButonType, dtDrafRenbox);
  EXPECT_TRUE(panel.FrameMouseWheel(-120, over));
  EXPECT_EQ(b.box->FButonType, dtBoxsunpo);
  EXPECT_TRUE(panel.FrameMouseWheel(-120, over));  // fixed again: it runs again
  EXPECT_TRUE(panel.ToolButton2->isChecked());

  panel.ToolButton1->click();
  panel.ComboBCalc1->setEditText(QStringLiteral("600,200"));
  emit panel.ComboBCalc1->customContextMenuRequested({});
  EXPECT_EQ(settings().drawingValues.Box_B, 200);
  EXPECT_EQ(settings().drawingValues.Box_D, 600);
  panel.ComboBCalc2->setEditText(QStringLiteral("30,-10"));
  emit panel.ComboBCalc2->customContextMenuRequested({});
  EXPECT_EQ(settings().drawingValues.Zure_S, -10);
  EXPECT_EQ(settings().drawingValues.Zure_E, 30);

  panel.ToolButton2->click();
  for (int i = 0; i < 2; ++i) {
    QTimer::singleShot(0, [i] {
      auto* pad = qobject_cast<TFcalc1*>(QApplication::activeModalWidget());
      if (!pad) {
        ADD_FAILURE() << "no keypad";
        return;
      }
      pad->Edit1->setText(i == 0 ? QStringLiteral("400,250") : QStringLiteral("12+3"));
      pad->Button1->click();
    });
    if (i == 0) emit panel.ComboBox1->OnDblClick();
    else emit panel.ComboBox2->OnDblClick();
  }
  EXPECT_EQ(b.box->SunPo.Box_bd.x, 400);
  EXPECT_EQ(b.box->SunPo.Box_bd.y, 250);
  EXPECT_EQ(b.box->SunPo.H_kakudo, 15);
}

TEST(RectanglePanel, FreeSizeDrawsEachRectangleAtItsSecondClickAsItsOwnStep) {
  PanelBoard b;
  settings().panelState.bytes[1] = 0;
  b.box->FGrupe_Scale().fill(100.0);
  TFrame2 panel(b);
  panel.FrameResize();
  ASSERT_TRUE(panel.ToolButton1->isChecked());
  EXPECT_EQ(b.box->FButonType, dtDrafRenbox);
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 8);
  panel.ComboBCalc1->setEditText(QStringLiteral("1000,500"));
  emit panel.ComboBCalc1->OnClick();
  b.Click(0, 0);
  b.Click(30, 20);
  b.Deliver(panel);
  ASSERT_EQ(b.box->MyDraw1().Fdata.size(), 4u);
  EXPECT_EQ(b.box->MyDraw1().Fdata[0].x2, 10);
  EXPECT_EQ(b.box->MyDraw1().Fdata[1].y2, 5);
  b.Click(50, 50);
  b.Click(40, 40);
  b.Deliver(panel);
  EXPECT_EQ(b.box->MyDraw1().Fdata.size(), 8u);
  EXPECT_EQ(b.box->MyDraw1().FDdata.size(), 4u);  // the second rectangle is its own undo step
}

TEST(RectanglePanel, MeasureFillsTheSizeBoxFromTwoClicksAtTheWriteScale) {
  PanelBoard b;
  settings().panelState.bytes[1] = 1;
  b.box->FGrupe_Scale().fill(100.0);
  TFrame2 panel(b);
  panel.FrameResize();
  ASSERT_TRUE(panel.SpeedButton8->isEnabled());
  panel.SpeedButton8->click();
  EXPECT_EQ(b.box->FButonType, dtDrafRen);
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 16);
  b.Click(0, 0);
  b.Click(30, 20);
  b.Deliver(panel);
  EXPECT_FALSE(panel.sokuteiHan);
  EXPECT_EQ(b.box->FButonType, dtBoxsunpo);
  EXPECT_EQ(settings().drawingValues.RenSakuga_Typ, 0);
  EXPECT_EQ(panel.ComboBox1->currentText(), QStringLiteral("3000,2000"));
  EXPECT_EQ(b.box->SunPo.Box_bd.x, 3000);
  EXPECT_EQ(b.box->SunPo.Box_bd.y, 2000);
  EXPECT_TRUE(b.box->MyDraw1().Fdata.empty());  // a measurement draws nothing
  // The next click places a rectangle of the measured size.
  b.Click(0, 0);
  EXPECT_EQ(b.box->MyDraw1().Fdata.size(), 4u);
}

TEST(LinePanel, RoomKindsShowTheirBoxesAndAreDrawnOneAtATime) {
  PanelBoard b;
  TFrame3 panel(b);
  panel.FrameResize();
  panel.SpeedButton6->click();  // continuous
  settings().drawingValues.Tatami_Typ = 2;
  settings().drawingValues.RenSakuga_Typ = 19;
  panel.Wsen_type();
  EXPECT_FALSE(panel.SpeedButton6->isEnabled());
  EXPECT_FALSE(panel.ComboBox3->isHidden());
  EXPECT_EQ(panel.ComboBox3->currentText(), QStringLiteral("6帖"));
  b.Click(0, 0);
  b.Click(40, 30);
  b.Deliver(panel);
  EXPECT_EQ(b.box->MyDraw1().Fdata.size(), 15u);  // five joints and ten borders
  settings().drawingValues.RenSakuga_Typ = 20;
  panel.Wsen_type();
  EXPECT_TRUE(panel.ComboBox3->isHidden());
  EXPECT_FALSE(panel.ComboBCalc1->isHidden());
  // A section-list frame: its labels enter the drawing with their strings.
  settings().drawingValues.RenSakuga_Typ = 13;
  settings().drawingValues.Bun_Kazu = 2;
  panel.Wsen_type();
  EXPECT_TRUE(panel.SpeedButton6->isHidden());
  const size_t before = b.box->MyDraw1().Fdata.size();
  b.Click(100, 100);
  b.Click(200, 0);
  b.Deliver(panel);
  const auto& data = b.box->MyDraw1().Fdata;
  ASSERT_EQ(data.size(), before + 44);
  EXPECT_EQ(data.back().ztyp, DrMozi);
  EXPECT_EQ(b.box->MyDraw1().FStrList.at(data.back().s), QStringLiteral("断面図"));
}

TEST(LinePanel, SpaceInAValueBoxSwitchesSingleAndContinuous) {
  PanelBoard b;
  TFrame3 panel(b);
  panel.FrameResize();
  panel.SpeedButton8->click();  // single
  const auto space = [&](QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(w, &press);
  };
  space(panel.ComboCalc2->lineEdit());
  EXPECT_TRUE(b.box->Ftanren_Han);
  EXPECT_TRUE(panel.SpeedButton6->isChecked());
  EXPECT_FALSE(panel.ComboCalc2->currentText().contains(QLatin1Char(' ')));
  space(panel.ComboCalc1->lineEdit());
  EXPECT_FALSE(b.box->Ftanren_Han);
  // The tables allow no continuous mode: Space leaves single mode in force.
  settings().drawingValues.RenSakuga_Typ = 7;
  panel.Wsen_type();
  space(panel.ComboCalc6->lineEdit());
  EXPECT_FALSE(b.box->Ftanren_Han);
}

// The radius boxes show a typed corner radius whole, not its last digit after a clipped edge.
TEST(LinePanel, RadiusBoxesAreWideEnoughForTheirValues) {
  PanelBoard b;
  TFrame3 panel(b);
  panel.resize(1400, 40);
  panel.show();
  panel.FrameResize();
  panel.SpeedButton6->click();  // continuous: the corner radius box
  QApplication::processEvents();
  ASSERT_TRUE(panel.ComboCalc5->isVisible());
  QLineEdit* edit = panel.ComboCalc5->lineEdit();
  EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(QStringLiteral("10000")));
}

TEST(LinePanel, RectanglesAndTablesAreDrawnOneAtATimeWithTheirOwnBoxes) {
  PanelBoard b;
  TFrame3 panel(b);
  panel.FrameResize();
  panel.SpeedButton6->click();  // continuous
  settings().drawingValues.RenSakuga_Typ = 7;  // as the type menu chooses it
  panel.Wsen_type();
  EXPECT_FALSE(panel.SpeedButton6->isEnabled());
  EXPECT_FALSE(b.box->Ftanren_Han);
  EXPECT_FALSE(panel.ComboCalc6->isHidden());
  b.Click(0, 0);
  b.Click(40, -23);
  b.Deliver(panel);
  EXPECT_EQ(b.box->MyDraw1().Fdata.size(), 7u);  // four rows and three sides
  settings().drawingValues.RenSakuga_Typ = 0;
  panel.Wsen_type();
  EXPECT_TRUE(panel.SpeedButton6->isEnabled());
}

TEST(DrawingValuesDialog, AMalformedValueWritesNothingAndZerosTakeTheirDefaults) {
  PanelBoard b;
  DrawingValuesRec& v = settings().drawingValues;
  v.Hensin_L = 7;
  {
    TFwsen1 dialog(*b.box);
    dialog.SaEdit3->setText(QStringLiteral("12"));
    dialog.SaEdit4->setText(QStringLiteral("abc"));
    QString error;
    EXPECT_FALSE(dialog.Apply(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(v.Hensin_L, 7);  // nothing written
  }
  {
    TFwsen1 dialog(*b.box);
    dialog.SaEdit3->setText(QStringLiteral("12"));
    dialog.SaEdit4->setText(QStringLiteral("0"));
    dialog.SaEdit11->setText(QStringLiteral("0"));
    ASSERT_TRUE(dialog.Apply());
    EXPECT_EQ(v.Hensin_L, 12);
    EXPECT_EQ(v.Kai_Fumi, 30);
    EXPECT_EQ(settings().rcList.Rclistw, 36);
  }
  v.RenSakuga_Typ = 20;
  TFwsen1 dialog(*b.box);
  EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("タイル"));
}

}  // namespace
}  // namespace kelvo
