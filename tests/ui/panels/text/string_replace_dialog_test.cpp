// The string replacement dialog driven by key and mouse events: its results on "変換", on
// "ｷｬﾝｾﾙ" and on Esc, the check boxes, Enter moving the focus, and the modal opening.
#include "platform/gui/dialogs.h"
#include "ui/panels/text/string_replace_dialog.h"

#include "ui/controls/widget_events.h"
#include "support/qstring_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::Click;
using test::KeyClick;
using test::TypeText;

void ClickCentre(QWidget* w) { Click(w, w->rect().center()); }
// A check box is clicked on its box, at the left end of its row.
void ClickBox(QWidget* w) { Click(w, QPoint(8, w->height() / 2)); }

TEST(StringReplaceDialog, ReplaceGivesTheStringsAndRulesCancelClearsTwoRules) {
  {
    TFHenkan1 d;
    EXPECT_FALSE(d.CheckBox1->isChecked());
    EXPECT_TRUE(d.CheckBox2->isChecked());
    EXPECT_FALSE(d.CheckBox3->isChecked());
    d.show();
    TypeText(d.Edit1, QStringLiteral("ab"));
    TypeText(d.Edit2, QStringLiteral("X"));
    ClickBox(d.CheckBox1);
    ClickBox(d.CheckBox3);
    ClickCentre(d.Button1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.Henkan_Suru);
    EXPECT_EQ(d.MaeStr, QStringLiteral("ab"));
    EXPECT_EQ(d.AtoStr, QStringLiteral("X"));
    EXPECT_TRUE(d.OMozikubetu_Suru);
    EXPECT_TRUE(d.ZenHankubetu_Suru);
    EXPECT_TRUE(d.TocyuMozi_Sinai);
  }
  {
    // Width not told apart: the string before comes back in full width.
    TFHenkan1 d;
    d.show();
    d.Edit1->setText(QStringLiteral("a1"));
    d.Edit2->setText(QStringLiteral("b"));
    ClickBox(d.CheckBox2);
    EXPECT_FALSE(d.ZenHankubetu_Suru);
    ClickCentre(d.Button1);
    EXPECT_EQ(d.MaeStr, QStringLiteral("ａ１"));
    EXPECT_EQ(d.AtoStr, QStringLiteral("b"));
    EXPECT_FALSE(d.Rules().widthSensitive);
  }
  // "ｷｬﾝｾﾙ" and Esc: no replacement, the case and whole-text rules cleared, the texts kept.
  for (const bool byEsc : {false, true}) {
    TFHenkan1 d;
    d.show();
    d.Edit1->setText(QStringLiteral("p"));
    d.Edit2->setText(QStringLiteral("q"));
    ClickBox(d.CheckBox1);
    ClickBox(d.CheckBox2);
    ClickBox(d.CheckBox3);
    if (byEsc) KeyClick(&d, Qt::Key_Escape);
    else ClickCentre(d.Button2);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.Henkan_Suru);
    EXPECT_FALSE(d.OMozikubetu_Suru);
    EXPECT_FALSE(d.TocyuMozi_Sinai);
    EXPECT_FALSE(d.ZenHankubetu_Suru);  // kept as clicked
    EXPECT_EQ(d.MaeStr, QStringLiteral("p"));
    EXPECT_EQ(d.AtoStr, QStringLiteral("q"));
  }
}

TEST(StringReplaceDialog, EnterMovesTheFocusAndNeverPressesAButton) {
  TFHenkan1 d;
  d.show();
  QApplication::setActiveWindow(&d);
  d.Edit1->setFocus();
  KeyClick(d.Edit1, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), d.Edit2);
  KeyClick(d.Edit2, Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), d.Edit1);
  EXPECT_FALSE(d.Henkan_Suru);
}

TEST(StringReplaceDialog, OpenedModallyWithThePresetStringsAndPlacedByTheMainWindow) {
  QWidget main;
  main.setGeometry(100, 50, 800, 600);
  ScopedScriptedDialogs scripted;
  QPoint placed;
  QString shownBefore;
  scripted->onModal = [&](QDialog& form) {
    auto& d = dynamic_cast<TFHenkan1&>(form);
    placed = d.pos();
    shownBefore = d.Edit1->text();
    d.Edit1->setText(QStringLiteral("ｶﾞ"));
    d.CheckBox2->click();
    d.Button1->click();
    return d.result();
  };
  const StringReplaceAnswer a = AskStringReplace(&main, QStringLiteral("old"), QStringLiteral("new"));
  EXPECT_EQ(shownBefore, QStringLiteral("old"));
  EXPECT_EQ(placed, QPoint(main.x() + 200, main.y() + 80));
  EXPECT_TRUE(a.Henkan_Suru);
  EXPECT_EQ(a.MaeStr, QStringLiteral("ガ"));
  EXPECT_EQ(a.AtoStr, QStringLiteral("new"));
  EXPECT_FALSE(a.rules.widthSensitive);
}

}  // namespace
}  // namespace kelvo
