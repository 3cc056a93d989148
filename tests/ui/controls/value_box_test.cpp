// The single-value boxes driven with key events: Enter, key filter, history, change and list.
#include "ui/controls/value_box.h"

#include "platform/gui/dialogs.h"
#include "widget_events.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>

namespace kelvo {
namespace {

using test::Enter;
using test::KeyClick;
using test::TypeText;

class ComboCalcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box.show();
    box.activateWindow();
    box.setFocus();
  }
  // Puts a text into the box as a panel would, without typing.
  void Place(const QString& t) { box.setEditText(t); }
  TComboCalc box;
};

TEST_F(ComboCalcTest, KeysReachTheBox) {
  QApplication::setActiveWindow(&box);
  box.setFocus();
  ASSERT_TRUE(box.hasFocus());
  // The edit field hands its focus to the box, so the box sees every key first.
  EXPECT_EQ(QApplication::focusWidget(), &box);
  EXPECT_EQ(box.lineEdit()->focusProxy(), &box);
}

TEST_F(ComboCalcTest, EnterEvaluatesFormatsAndSelects) {
  TypeText(&box, QStringLiteral("10/4"));
  EXPECT_EQ(box.currentText(), QStringLiteral("10/4"));
  Enter(&box);
  EXPECT_EQ(box.currentText(), QStringLiteral("2.5"));
  EXPECT_EQ(box.Anser, 2.5);
  EXPECT_EQ(box.lineEdit()->selectedText(), QStringLiteral("2.5"));
  EXPECT_EQ(box.History(), QStringList{"2.5"});
  // The next typed character replaces the whole text.
  TypeText(&box, QStringLiteral("7"));
  EXPECT_EQ(box.currentText(), QStringLiteral("7"));
}

TEST_F(ComboCalcTest, EmptyTextAndZeroRefusal) {
  Place(QString());
  Enter(&box);
  EXPECT_EQ(box.currentText(), QStringLiteral("0"));
  EXPECT_EQ(box.History(), QStringList{"0"});
  box.setZerokyohi(true);
  Place(QString());
  Enter(&box);
  EXPECT_EQ(box.currentText(), QStringLiteral("1"));
  EXPECT_EQ(box.Anser, 1.0);
}

TEST_F(ComboCalcTest, MinusSwitch) {
  TypeText(&box, QStringLiteral("-5"));
  Enter(&box);
  EXPECT_EQ(box.currentText(), QStringLiteral("5"));
  EXPECT_EQ(box.Anser, 5.0);
  box.setMainasu(true);
  TypeText(&box, QStringLiteral("-5"));
  Enter(&box);
  EXPECT_EQ(box.currentText(), QStringLiteral("-5"));
  EXPECT_EQ(box.Anser, -5.0);
}

TEST_F(ComboCalcTest, IntegerModeFormatsAndFilters) {
  box.setSeisu(true);
  const struct {
    const char* placed;
    const char* shown;
    double Anser;
  } cases[] = {{"2.6", "3", 3}, {"0.5", "0.50", 0.5}, {"0.9991", "1", 1}, {"0.0001", "0.00", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placed);
    Place(QString::fromUtf8(c.placed));
    Enter(&box);
    EXPECT_EQ(box.currentText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(box.Anser, c.Anser);
  }
  box.setZerokyohi(true);
  Place(QStringLiteral("0.0001"));
  Enter(&box);
  EXPECT_EQ(box.currentText(), QStringLiteral("1"));
  EXPECT_EQ(box.Anser, 1.0);

  // Only "-" and digits are typed; Backspace is refused, Delete works.
  Place(QString());
  TypeText(&box, QStringLiteral("1.2a-3+"));
  EXPECT_EQ(box.currentText(), QStringLiteral("12-3"));
  KeyClick(&box, Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(box.currentText(), QStringLiteral("12-3"));
  box.lineEdit()->setCursorPosition(0);
  KeyClick(&box, Qt::Key_Delete);
  EXPECT_EQ(box.currentText(), QStringLiteral("2-3"));
}

// A malformed number is refused on Enter with a message; the box keeps the text as typed and
// the history takes nothing. Well-formed texts of every form still evaluate.
TEST_F(ComboCalcTest, AMalformedNumberIsRefusedAndKept) {
  ScopedScriptedDialogs shown;
  box.setSeisu(false);
  Place(QStringLiteral("4"));
  Enter(&box);
  ASSERT_EQ(box.Anser, 4.0);
  for (const char* bad : {"0.000.2", "(1+2", "2*(3]", ".", "5@", "1.2.3+4"}) {
    SCOPED_TRACE(bad);
    shown->shown.clear();
    Place(QString());
    TypeText(&box, QString::fromLatin1(bad));
    const QString typed = box.currentText();
    Enter(&box);
    EXPECT_EQ(shown->shown.size(), 1);
    EXPECT_EQ(box.currentText(), typed);
    EXPECT_EQ(box.History(), QStringList{"4"});
  }
  for (const auto& [good, value] : {std::pair{"0.2", 0.2}, std::pair{"(1+2)*3", 9.0}, std::pair{"-5", 5.0},
                                    std::pair{"30@@30", 30.5}, std::pair{"//1", 45.0}}) {
    SCOPED_TRACE(good);
    shown->shown.clear();
    Place(QString::fromLatin1(good));
    Enter(&box);
    EXPECT_TRUE(shown->shown.isEmpty());
    EXPECT_DOUBLE_EQ(box.Anser, value);
  }
}

TEST_F(ComboCalcTest, ExpressionModeFilter) {
  TypeText(&box, QStringLiteral("(1+2)*3/4-5.6@7a,x =9"));
  EXPECT_EQ(box.currentText(), QStringLiteral("(1+2)*3/4-5.6@79"));
  KeyClick(&box, Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(box.currentText(), QStringLiteral("(1+2)*3/4-5.6@7"));
}

TEST_F(ComboCalcTest, RepeatedEnterScalesAndOtherKeysResetTheCount) {
  box.setWenter(true);
  TypeText(&box, QStringLiteral("5"));
  QStringList shown;
  for (int i = 0; i < 4; ++i) {
    Enter(&box);
    shown << box.currentText();
  }
  EXPECT_EQ(shown, (QStringList{"5", "5000", "5", "5000"}));
  // Releasing Shift in between starts the count again: the next Enter leaves the value.
  test::KeyUp(&box, Qt::Key_Shift);
  EXPECT_EQ(box.EnterKai, 0);
  Enter(&box);
  EXPECT_EQ(box.currentText(), QStringLiteral("5000"));
  Enter(&box);
  EXPECT_EQ(box.currentText(), QStringLiteral("5000000"));
}

TEST_F(ComboCalcTest, HistoryKeepsAtMostFifteen) {
  for (int i = 1; i <= 16; ++i) {
    Place(QString::number(i));
    Enter(&box);
  }
  ASSERT_EQ(box.count(), 15);
  EXPECT_EQ(box.itemText(0), QStringLiteral("16"));
  EXPECT_EQ(box.itemText(14), QStringLiteral("2"));
  Place(QStringLiteral("9"));
  Enter(&box);
  EXPECT_EQ(box.count(), 15);
  EXPECT_EQ(box.itemText(0), QStringLiteral("9"));
  EXPECT_EQ(box.History().count(QStringLiteral("9")), 1);

  QStringList twenty;
  for (int i = 0; i < 20; ++i) twenty << QString::number(100 + i);
  box.SetHistory(twenty);
  Place(QStringLiteral("7"));
  box.Atai_Set();
  EXPECT_EQ(box.count(), 20);
  EXPECT_EQ(box.Anser, 7.0);
}

TEST_F(ComboCalcTest, ChangeFiresOnlyForPlainNumbers) {
  int changes = 0;
  QObject::connect(&box, &TComboCalc::OnChange, [&] { ++changes; });
  box.Anser = 42;
  TypeText(&box, QStringLiteral("12.5"));
  EXPECT_EQ(changes, 2);  // "1" and "12"; "12." and "12.5" hold a point
  EXPECT_EQ(box.Anser, 12.0);
  Place(QString());
  changes = 0;
  TypeText(&box, QStringLiteral("125"));
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(box.Anser, 125.0);
  box.setZerokyohi(true);
  Place(QString());
  TypeText(&box, QStringLiteral("0"));
  EXPECT_EQ(box.Anser, 1.0);
  EXPECT_EQ(box.currentText(), QStringLiteral("0"));
}

TEST_F(ComboCalcTest, KeyUpEventFollowsTheBoxOwnEnterHandling) {
  double seen = -1;
  QObject::connect(&box, &TComboCalc::OnKeyUp, [&](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) seen = box.Anser;
  });
  TypeText(&box, QStringLiteral("6*7"));
  Enter(&box);
  EXPECT_EQ(seen, 42.0);
}

TEST_F(ComboCalcTest, ChoosingFromTheListMovesTheItemToTop) {
  box.SetHistory({"10", "20", "30"});
  int clicks = 0, selects = 0;
  QObject::connect(&box, &TComboCalc::OnClick, [&] { ++clicks; });
  QObject::connect(&box, &TComboCalc::OnSelect, [&] { ++selects; });
  box.setCurrentIndex(2);
  emit box.activated(2);
  EXPECT_EQ(box.History(), (QStringList{"30", "10", "20"}));
  EXPECT_EQ(box.currentIndex(), 0);
  EXPECT_EQ(box.currentText(), QStringLiteral("30"));
  EXPECT_EQ(box.Anser, 30.0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(selects, 1);
}

TEST_F(ComboCalcTest, EnteringTheBoxEvaluatesItsText) {
  TComboCalc other;
  other.setEditText(QStringLiteral("2*-4"));
  other.setMainasu(true);
  other.show();
  other.activateWindow();
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(&other, &in);
  EXPECT_EQ(other.currentText(), QStringLiteral("-4"));
  EXPECT_EQ(other.Anser, -4.0);
  EXPECT_EQ(other.lineEdit()->maxLength(), 250);
}

TEST_F(ComboCalcTest, EnterCommitsOnItsReleaseOnly) {
  TypeText(&box, QStringLiteral("2*3"));
  test::KeyDown(&box, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(box.currentText(), QStringLiteral("2*3"));
  EXPECT_EQ(box.count(), 0);
  test::KeyUp(&box, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(box.currentText(), QStringLiteral("6"));
  // The keypad's Enter: key-up only.
  box.setEditText(QStringLiteral("1+1"));
  test::KeyUp(&box, Qt::Key_Enter, QStringLiteral("\r"));
  EXPECT_EQ(box.Anser, 2.0);
}

// A number typed is the number taken, whatever longer items of the history begin with it.
TEST_F(ComboCalcTest, TypedNumberIsNotCompletedFromTheHistory) {
  for (const char* typed : {"10", "100", "1"}) {
    SCOPED_TRACE(typed);
    box.SetHistory({"1000", "500", "100"});
    box.setEditText(QStringLiteral("1000"));
    box.lineEdit()->selectAll();
    TypeText(&box, QString::fromLatin1(typed));
    EXPECT_EQ(box.currentText(), QString::fromLatin1(typed));
    Enter(&box);
    EXPECT_EQ(box.currentText(), QString::fromLatin1(typed));
    EXPECT_EQ(box.Anser, QString::fromLatin1(typed).toDouble());
  }
}

// A typed text left without Enter is taken as Enter takes it when the box loses the focus or a
// button is pressed; a text the box holds untouched, or a panel put there, is not.
TEST_F(ComboCalcTest, ATypedTextIsTakenWhenTheBoxIsLeft) {
  QPushButton ok(QStringLiteral("OK"));  // a button that takes no focus, as tool buttons do
  ok.setFocusPolicy(Qt::NoFocus);
  box.setWenter(true);
  box.setEditText(QStringLiteral("1800"));
  int enters = 0;
  double heard = 0;
  QObject::connect(&box, &TComboCalc::OnKeyUp, [&](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) ++enters, heard = box.Anser;
  });
  const auto leave = [&] {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&box, &out);
  };
  leave();
  EXPECT_EQ(enters, 0);  // nothing typed

  box.lineEdit()->selectAll();
  TypeText(&box, QStringLiteral("1690"));
  leave();
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(heard, 1690.0);
  EXPECT_EQ(box.History().value(0), QStringLiteral("1690"));
  leave();
  EXPECT_EQ(enters, 1);  // taken once
  // Back in the box, Enter shows the value unscaled: leaving was no first Enter.
  box.setFocus();
  Enter(&box);
  EXPECT_EQ(box.Anser, 1690.0);

  QApplication::setActiveWindow(&box);
  box.setFocus();
  box.lineEdit()->selectAll();
  TypeText(&box, QStringLiteral("900*2"));
  ASSERT_TRUE(box.hasFocus());
  test::Mouse(&ok, QEvent::MouseButtonPress, QPoint(3, 3));
  EXPECT_EQ(heard, 1800.0);
  EXPECT_EQ(box.currentText(), QStringLiteral("1800"));
  test::Mouse(&ok, QEvent::MouseButtonRelease, QPoint(3, 3));

  const int before = enters;
  box.lineEdit()->selectAll();
  TypeText(&box, QStringLiteral("5"));
  box.setEditText(QStringLiteral("70"));  // the panel's text replaces the typed one
  leave();
  EXPECT_EQ(enters, before);
}

TEST_F(ComboCalcTest, DoubleClickIsReportedForTheKeypad) {
  int dbl = 0;
  QObject::connect(&box, &TComboCalc::OnDblClick, [&] { ++dbl; });
  test::Mouse(box.lineEdit(), QEvent::MouseButtonDblClick, QPoint(5, 5));
  EXPECT_EQ(dbl, 1);
}

TEST(CustomCombocalc, SignedOperandsAndGeneralFormat) {
  TCustomCombocalc box;
  box.show();
  box.setFocus();
  TypeText(&box, QStringLiteral("3*-2@"));
  EXPECT_EQ(box.currentText(), QStringLiteral("3*-2"));
  Enter(&box);
  EXPECT_EQ(box.currentText(), QStringLiteral("6"));
  EXPECT_EQ(box.Anser, 6.0);
  box.setEditText(QStringLiteral("2-5"));
  Enter(&box);
  EXPECT_EQ(box.currentText(), QStringLiteral("-3"));
  EXPECT_EQ(box.Anser, -3.0);
  EXPECT_EQ(box.History(), (QStringList{"-3", "6"}));
}

}  // namespace
}  // namespace kelvo
