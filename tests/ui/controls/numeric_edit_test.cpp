// The numeric edit box driven with key and mouse events.
#include "ui/controls/numeric_edit.h"

#include "widget_events.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace kelvo {
namespace {

using test::KeyClick;
using test::TypeText;

// Two edit boxes in a shown form, the first in number mode with the focus. The second is there to
// receive the focus when Enter moves it on. Both are children of form, which deletes them.
class SaEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form);
    edit = new TSaEdit(&form);
    next = new TSaEdit(&form);
    layout->addWidget(edit);
    layout->addWidget(next);
    form.show();
    // A widget has the keyboard focus only while its window is active, so the form is activated
    // before setFocus.
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    edit->setNumberOnly(true);
  }
  QWidget form;
  TSaEdit* edit;
  TSaEdit* next;
};

// Minus and point are refused until they are enabled, so "1-2.3a4 " leaves 1234. Backspace arrives
// with a control character as its text and must still get through the filter.
TEST_F(SaEditTest, DefaultsAcceptOnlyDigits) {
  EXPECT_EQ(edit->LimitInteger(), 9);
  EXPECT_EQ(edit->LimitDecimal(), 3);
  TypeText(edit, QStringLiteral("1-2.3a4 "));
  EXPECT_EQ(edit->text(), QStringLiteral("1234"));
  KeyClick(edit, Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(edit->text(), QStringLiteral("123"));
}

// A minus sign only at the start and once; a point only at the end and once.
TEST_F(SaEditTest, SignAndPointPlaces) {
  struct Case {
    const char* what;
    bool minus, dot;
    const char* start;
    int cursor;
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {"second minus dropped", true, false, "", 0, "-1-2", "-12"},
      {"minus at the end dropped", true, false, "12", 2, "-", "12"},
      {"minus at the start taken", true, false, "12", 0, "-", "-12"},
      {"second point dropped", false, true, "", 0, "1.2.3", "1.23"},
      {"point before the end dropped", false, true, "123", 1, ".", "123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edit->setMinusEnabled(c.minus);
    edit->setDotEnabled(c.dot);
    edit->setText(QString::fromLatin1(c.start));
    // setText moves the caret to the end, so the caret is placed after it. The start text is set
    // directly and does not go through the key filter, which lets a case begin from any state.
    edit->setCursorPosition(c.cursor);
    TypeText(edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.expected));
  }
}

// The limits count digits on either side of the point separately, and the point itself does not
// count: the tenth digit is dropped, then ".12345" still adds the point and three decimals. A
// negative limit is ignored and the former one stays.
TEST_F(SaEditTest, DigitLimits) {
  edit->setLimitEnabled(true);
  edit->setDotEnabled(true);
  TypeText(edit, QStringLiteral("1234567890"));
  EXPECT_EQ(edit->text(), QStringLiteral("123456789"));
  TypeText(edit, QStringLiteral(".12345"));
  EXPECT_EQ(edit->text(), QStringLiteral("123456789.123"));
  edit->setLimitInteger(-1);  // ignored
  EXPECT_EQ(edit->LimitInteger(), 9);
  edit->setLimitInteger(2);
  edit->setText(QStringLiteral("12"));
  edit->setCursorPosition(0);
  TypeText(edit, QStringLiteral("3"));  // wherever the caret stands
  EXPECT_EQ(edit->text(), QStringLiteral("12"));
}

TEST_F(SaEditTest, WholeSelectionIsReplaced) {
  edit->setText(QStringLiteral("123"));
  edit->selectAll();
  TypeText(edit, QStringLiteral("4"));
  EXPECT_EQ(edit->text(), QStringLiteral("4"));

  // With room for no digit at all, the typed 4 is refused before the selection is removed;
  // otherwise the refused key would empty the field.
  edit->setLimitEnabled(true);
  edit->setLimitInteger(0);
  edit->setText(QStringLiteral("123"));
  edit->selectAll();
  TypeText(edit, QStringLiteral("4"));
  EXPECT_EQ(edit->text(), QStringLiteral("123"));
}

// Home and Left go to the end as well, so the caret cannot be led into the middle of the number by
// these keys.
TEST_F(SaEditTest, CaretKeysGoToTheEndAndDeleteDoesNothing) {
  edit->setText(QStringLiteral("12345"));
  for (int key : {Qt::Key_Home, Qt::Key_Left, Qt::Key_End, Qt::Key_Right}) {
    // Selecting two characters from position 1 leaves the caret at 3, so reaching 5 with no
    // selection is a real change for every key tried.
    edit->setSelection(1, 2);
    KeyClick(edit, key);
    EXPECT_EQ(edit->cursorPosition(), 5);
    EXPECT_FALSE(edit->hasSelectedText());
  }
  edit->setCursorPosition(0);
  KeyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(edit->text(), QStringLiteral("12345"));
}

// The click falls 3 pixels from the left edge, where a plain line edit would put the caret near
// the first digits.
TEST_F(SaEditTest, ClickPutsTheCaretAtTheEnd) {
  edit->setText(QStringLiteral("12345"));
  edit->setCursorPosition(0);
  test::Click(edit, QPoint(3, edit->height() / 2));
  EXPECT_EQ(edit->cursorPosition(), 5);
}

TEST_F(SaEditTest, CutTakesOnlyTheSelection) {
  edit->setText(QStringLiteral("12345"));
  // Start 1 and length 2 select "23", which leaves "145". The shortcuts are sent with their
  // control characters as text, so the filter must not take them for refused input.
  edit->setSelection(1, 2);
  KeyClick(edit, Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier);
  EXPECT_EQ(edit->text(), QStringLiteral("145"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("23"));

  edit->setSelection(0, 1);
  KeyClick(edit, Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1"));
  EXPECT_EQ(edit->text(), QStringLiteral("145"));

  KeyClick(edit, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("145"));

  // Pasting is refused like any character that is not part of a number.
  QGuiApplication::clipboard()->setText(QStringLiteral("x9"));
  // The caret stands at the end without a selection, so an accepted paste would show as an
  // addition. The text is refused as a whole: not even the 9 of "x9" is taken.
  edit->setCursorPosition(3);
  KeyClick(edit, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
  EXPECT_EQ(edit->text(), QStringLiteral("145"));
}

// Ctrl+A selects as it is pressed: a user who lets go of Ctrl before A and types at once
// replaces the number instead of appending to it.
TEST_F(SaEditTest, CtrlASelectsOnItsPressWhateverTheReleaseOrder) {
  edit->setText(QStringLiteral("0.5"));
  edit->setCursorPosition(3);
  // Press and release are sent apart: the selection must exist after the press alone, since A
  // comes up without Ctrl and then carries the plain text "a".
  test::KeyDown(edit, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("0.5"));
  test::KeyUp(edit, Qt::Key_Control, QString(), Qt::NoModifier);
  test::KeyUp(edit, Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
  TypeText(edit, QStringLiteral("2"));
  EXPECT_EQ(edit->text(), QStringLiteral("2"));
}

// Number mode turns off accepting drops and text mode turns it on again. The drag is entered
// before the drop, in the order of a real one.
TEST_F(SaEditTest, DroppedTextDoesNotPassTheFilter) {
  // Text dragged in from elsewhere would reach the field without passing the key filter.
  edit->setText(QStringLiteral("12"));
  QMimeData data;
  data.setText(QStringLiteral("x9"));
  const QPointF at(edit->width() / 2.0, edit->height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &drop);
  EXPECT_EQ(edit->text(), QStringLiteral("12"));
  EXPECT_FALSE(edit->acceptDrops());
  edit->setNumberOnly(false);
  EXPECT_TRUE(edit->acceptDrops());
}

TEST_F(SaEditTest, EnterMovesTheFocusWhenAsked) {
  edit->setEnterFocusMove(true);
  // Checked first, so that a form that never became active is not mistaken for a failure of the
  // Enter key.
  ASSERT_TRUE(edit->hasFocus());
  KeyClick(edit, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_TRUE(next->hasFocus());
}

// Escape has to pass from the edit box up to its parent, where QDialog rejects and hides itself.
// Both modes run with a fresh dialog, and the text must stay as it was.
TEST(SaEdit, EscapeStillCancelsTheDialogInNumberMode) {
  // Only the characters of a number are filtered: Escape is the dialog's, as it is in text mode.
  for (bool numberOnly : {false, true}) {
    SCOPED_TRACE(numberOnly);
    QDialog dialog;
    auto* edit = new TSaEdit(&dialog);
    edit->setNumberOnly(numberOnly);
    edit->setText(QStringLiteral("12"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    KeyClick(edit, Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
  }
}

// Without setNumberOnly the box is in text mode, so letters, signs and points are taken in the
// order typed.
TEST(SaEdit, TextModeTakesAnyCharacter) {
  TSaEdit edit;
  edit.show();
  TypeText(&edit, QStringLiteral("a-1.2x"));
  EXPECT_EQ(edit.text(), QStringLiteral("a-1.2x"));
  edit.setAlignmentMode(Qt::AlignRight);
  EXPECT_EQ(edit.Alignment(), Qt::AlignRight);
}

}  // namespace
}  // namespace kelvo
