// The main window in a real X server with a window manager: F2 is the right click at the pointer
// and no menu item claims it, and the coordinate form says what "図形出力" will place when it is
// pressed.
#include "ui/main/main_window.h"

#include "canvas/cad_box.h"
#include "ui/controls/control_grid.h"
#include "ui/main/test_elements.h"
#include "ui/panels/drawing/coordinate_table_form.h"
#include "window/real_input.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

constexpr uint32_t kXkF2 = 0xffbf;

class KeysAndFormsWindowTest : public test::MainWindowTest {
 protected:
  Tpointdbl WorldAt(double fx, double fy) {
    const QPoint p = At(fx, fy);
    Tpointdbl d;
    canvas().PixelToWorld(p.x(), p.y(), d);
    return d;
  }
};

// The menu items and the keys they show.
void CollectMenuItems(QMenu* menu, QList<QAction*>& out) {
  for (QAction* a : menu->actions()) {
    if (a->menu()) CollectMenuItems(a->menu(), out);
    else if (!a->isSeparator()) out << a;
  }
}

TEST_F(KeysAndFormsWindowTest, F2ReadsAPointInTheLineCommandAndNoMenuItemShowsIt) {
  QList<QAction*> items;
  for (QAction* top : w->menuBar()->actions())
    if (top->menu()) CollectMenuItems(top->menu(), items);
  bool settingsItem = false;
  for (QAction* a : items) {
    const QString shown = a->shortcut().toString();
    EXPECT_NE(shown, QStringLiteral("F2")) << a->text().toStdString() << " shows F2";
    EXPECT_NE(shown, QStringLiteral("F1")) << a->text().toStdString() << " shows F1";
    if (a->text() == QStringLiteral("基本設定")) settingsItem = true;
  }
  EXPECT_TRUE(settingsItem);

  // A line, then "／": F2 with the pointer beside its end reads the end as the new line's start.
  const Tpointdbl a = WorldAt(0.3, 0.4), b = WorldAt(0.6, 0.4);
  canvas().MyDraw1().data_add(test::Line(a.x, a.y, b.x, b.y));
  canvas().MyDraw1().Dcls();
  canvas().Drawit(false, false);
  test::SettleEvents();
  int forms = 0;
  shown->onModal = [&](QDialog&) {
    ++forms;
    return int(QDialog::Rejected);
  };
  w->ActionExecute(8);  // "／"
  test::SettleEvents();
  input->MoveTo(At(0.3, 0.4) + QPoint(3, 2));
  input->Key(kXkF2);
  input->Click(At(0.45, 0.7));
  input->MoveTo(At(0.7, 0.8));
  EXPECT_EQ(forms, 0) << "F2 opened a form";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_EQ(w->DrawingElementCount(), 2);
  const Rdata& made = canvas().MyDraw1().Fdata[1];
  EXPECT_DOUBLE_EQ(made.x1, a.x);
  EXPECT_DOUBLE_EQ(made.y1, a.y);
}

TEST_F(KeysAndFormsWindowTest, TheCoordinateFormSaysWhatItsFigureWillBeWhenItsButtonIsPressed) {
  // "△", "座標", "入力": the points of a 4 x 3 m plot typed, "図形出力" pressed.
  QString saidOnPress;
  bool placed = false;
  shown->onModal = test::ShowFormAndAct<TZahyoinp>([&](TZahyoinp& form) {
    const char* const cells[][2] = {{"1", "1"}, {"5", "1"}, {"5", "4"}, {"1", "4"}};
    for (int r = 0; r < 4; ++r) {
      form.CtrlGrid1->SetCells(1, r + 1, QString::fromLatin1(cells[r][0]));
      form.CtrlGrid1->SetCells(2, r + 1, QString::fromLatin1(cells[r][1]));
    }
    {
      test::RealInput on(*form.SpeedButton1);
      on.Click(form.SpeedButton1->rect().center());
    }
    saidOnPress = form.OutputState->isVisible() ? form.OutputState->text() : QString();
    test::RealInput on(*form.Button1);
    on.Click(form.Button1->rect().center());
  }, placed);
  w->ActionExecute(35);  // "△"
  test::SettleEvents();
  test::PressPanelButton(*w, QStringLiteral("座標"));
  test::PressPanelButton(*w, QStringLiteral("入力"));
  ASSERT_TRUE(placed);
  EXPECT_TRUE(saidOnPress.contains(QStringLiteral("4点の外形"))) << saidOnPress.toStdString();
  EXPECT_TRUE(saidOnPress.contains(QStringLiteral("OK"))) << saidOnPress.toStdString();
  // After OK the figure follows the pointer and a click places it.
  EXPECT_EQ(canvas().FButonType, dtCopyZukei);
  input->MoveTo(At(0.4, 0.4));
  input->Click(At(0.5, 0.5));
  EXPECT_GT(w->DrawingElementCount(), 0);
}

}  // namespace
}  // namespace kelvo
