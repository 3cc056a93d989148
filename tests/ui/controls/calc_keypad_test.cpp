// The calculator keypad driven with mouse events, and its hand-over to the value boxes.
#include "ui/controls/calc_keypad.h"

#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"

#include "widget_events.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace kelvo {
namespace {

void Press(QWidget* key, Qt::MouseButton button = Qt::LeftButton) {
  test::Mouse(key, QEvent::MouseButtonPress, QPoint(5, 5), button);
}
void Release(QWidget* key, Qt::MouseButton button = Qt::LeftButton) {
  test::Mouse(key, QEvent::MouseButtonRelease, QPoint(5, 5), button);
}

TEST(CalcKeypad, KeysAppendOnPress) {
  TFcalc1 pad;
  pad.show();
  EXPECT_EQ(pad.width(), 339);
  EXPECT_EQ(pad.height(), 236);
  for (int tag : {1, 11, 13, 18, 2, 15, 3, 19, 16, 17, 10}) Press(pad.Keys[tag]);
  EXPECT_EQ(pad.Edit1->text(), QStringLiteral("1000*(2+3).,00"));
  // Any mouse button; the release adds nothing.
  Press(pad.Keys[9], Qt::RightButton);
  Release(pad.Keys[9], Qt::RightButton);
  EXPECT_EQ(pad.Edit1->text(), QStringLiteral("1000*(2+3).,009"));
  // At the end even when the caret was put elsewhere.
  pad.Edit1->setCursorPosition(0);
  Press(pad.Keys[12]);
  EXPECT_EQ(pad.Edit1->text(), QStringLiteral("1000*(2+3).,009/"));
  EXPECT_EQ(pad.Edit1->cursorPosition(), pad.Edit1->text().size());
  EXPECT_EQ(pad.Keys[14]->text(), QStringLiteral("-"));
}

TEST(CalcKeypad, EachPressOfADoubleClickAppends) {
  // The window system reports the second press of a quick double click as a double click: it is
  // a press all the same, so "1" clicked twice quickly gives "11".
  TFcalc1 pad;
  pad.show();
  Press(pad.Keys[1]);
  Release(pad.Keys[1]);
  test::Mouse(pad.Keys[1], QEvent::MouseButtonDblClick, QPoint(5, 5));
  Release(pad.Keys[1]);
  EXPECT_EQ(pad.Edit1->text(), QStringLiteral("11"));
}

TEST(CalcKeypad, ClearAndBackSpace) {
  TFcalc1 pad;
  pad.show();
  pad.BackButton->click();
  EXPECT_EQ(pad.Edit1->text(), QString());
  Press(pad.Keys[4]);
  Press(pad.Keys[5]);
  pad.BackButton->click();
  EXPECT_EQ(pad.Edit1->text(), QStringLiteral("4"));
  pad.ClearButton->click();
  EXPECT_EQ(pad.Edit1->text(), QString());
}

TEST(CalcKeypad, LeavingBeyondTheMarginActsAsOk) {
  TFcalc1 pad;
  pad.show();
  const QRect W = pad.frameGeometry();
  const int right = W.x() + W.width(), bottom = W.y() + W.height();
  for (QPoint inside : {QPoint(W.x() + 15, W.y() + 15), QPoint(right - 15, bottom - 15),
                        W.center()}) {
    pad.MouseLeft(inside);
    EXPECT_TRUE(pad.isVisible());
    EXPECT_FALSE(pad.ok_cancel);
  }
  pad.MouseLeft(QPoint(right - 14, W.center().y()));
  EXPECT_FALSE(pad.isVisible());
  EXPECT_TRUE(pad.ok_cancel);
  EXPECT_EQ(pad.result(), QDialog::Accepted);
}

TEST(CalcKeypad, CancelLeavesOkCancelClear) {
  TFcalc1 pad;
  pad.show();
  pad.Button2->click();
  EXPECT_FALSE(pad.ok_cancel);
  EXPECT_EQ(pad.result(), QDialog::Rejected);
}

// Runs `act` on the keypad once it is shown modally.
void WhenKeypadShown(std::function<void(TFcalc1*)> act) {
  QTimer::singleShot(0, [act] {
    auto* pad = qobject_cast<TFcalc1*>(QApplication::activeModalWidget());
    ASSERT_NE(pad, nullptr);
    act(pad);
  });
}

TEST(CalcKeypad, OkPutsTheTextIntoTheBoxWhichEvaluatesIt) {
  TComboCalc box;
  box.setWenter(true);
  box.show();
  WhenKeypadShown([](TFcalc1* pad) {
    for (int tag : {1, 2, 13, 3}) Press(pad->Keys[tag]);
    pad->Button1->click();
  });
  OpenCalcKeypad(&box);
  EXPECT_EQ(box.currentText(), QStringLiteral("36"));
  EXPECT_EQ(box.Anser, 36.0);
  EXPECT_TRUE(box.Wenter());
}

TEST(CalcKeypad, CancelKeepsTheBoxTextButStillEvaluatesIt) {
  TComboBCalc box;
  box.show();
  box.setEditText(QStringLiteral("2*5,3"));
  WhenKeypadShown([](TFcalc1* pad) {
    Press(pad->Keys[7]);
    pad->Button2->click();
  });
  OpenCalcKeypad(&box);
  EXPECT_EQ(box.currentText(), QStringLiteral("10,3"));
  EXPECT_EQ(box.Anser_B, 10.0);
}

}  // namespace
}  // namespace kelvo
