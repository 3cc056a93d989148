// The text-number filter dialog driven offscreen with key and mouse events: the style lines and
// checks read from the filter, OK writing exactly the changed styles, the text-content condition
// with its blank rule, Cancel, the group buttons, the list menu and the opener's placement.
#include "canvas/canvas_fixture.h"
#include "platform/gui/dialogs.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/text/text_number_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// A left click in the middle of `w`.
void Click(QWidget* w) { test::Click(w, w->rect().center()); }

// Makes row `row` of the style list current and toggles its check with Space, as a user does.
void ToggleRow(TFmo_set2& d, int row) {
  d.CheckListBox1->setCurrentRow(row);
  test::KeyClick(d.CheckListBox1, Qt::Key_Space, QStringLiteral(" "));
}

struct Styles {
  std::array<Rmoziretu2, 61> s{};
  Styles() {
    for (int i = 1; i <= 60; ++i) {
      s[static_cast<size_t>(i)].Haba = static_cast<uint16_t>(10 * i);
      s[static_cast<size_t>(i)].takasa = static_cast<uint16_t>(10 * i + 5);
      s[static_cast<size_t>(i)].Pitch = static_cast<int16_t>(i == 2 ? -5 : 0);
    }
  }
};

TEST(TextNumberDialog, ListsTheStylesAndChecksThemFromTheFilter) {
  Styles st;
  TSyoukyoTyp filter = DefaultEraseFilter();
  QString text = QStringLiteral("A”B");
  TFmo_set2 d(filter, text, st.s);
  ASSERT_EQ(d.CheckListBox1->count(), 61);
  EXPECT_EQ(d.CheckListBox1->item(0)->text(), QStringLiteral("文字サイズリスト"));
  EXPECT_FALSE(d.CheckListBox1->item(0)->flags() & Qt::ItemIsUserCheckable);
  EXPECT_EQ(d.CheckListBox1->item(1)->text(), QStringLiteral("No1    W=1.0  H=1.5  間隔=0.0mm"));
  EXPECT_EQ(d.CheckListBox1->item(2)->text(), QStringLiteral("No2    W=2.0  H=2.5  間隔=-0.5mm"));
  EXPECT_EQ(d.CheckListBox1->item(60)->text(), QStringLiteral("No60   W=60.0  H=60.5  間隔=0.0mm"));
  for (int i = 1; i <= 60; ++i) EXPECT_EQ(d.StyleChecked(i), i <= 50) << i;
  EXPECT_EQ(d.LabeledEdit1->text(), QStringLiteral("A”B"));
  // The text-name member follows the condition at once.
  EXPECT_TRUE(filter.test(SakMoziMei));
}

TEST(TextNumberDialog, OkTakesOutExactlyTheUncheckedStyle) {
  struct Case {
    int row;
    bool wasOn;
  };
  for (const Case c : {Case{8, true}, Case{60, false}, Case{1, true}}) {
    SCOPED_TRACE(c.row);
    Styles st;
    TSyoukyoTyp filter;
    filter.set();
    filter.reset(SakMoziMei);
    if (!c.wasOn) filter.reset(SakLMozi1 + c.row - 1);
    TSyoukyoTyp expected = filter;
    expected.flip(SakLMozi1 + c.row - 1);
    QString text;
    TFmo_set2 d(filter, text, st.s);
    d.show();
    ToggleRow(d, c.row);
    EXPECT_EQ(d.StyleChecked(c.row), !c.wasOn);
    Click(d.Button1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(filter, expected);
    EXPECT_TRUE(text.isEmpty());
  }
}

TEST(TextNumberDialog, TextConditionOnOkFollowsItsTrimmedText) {
  struct Case {
    QString before, typed, after;
    bool member;
  };
  const Case cases[] = {
      {QStringLiteral("old"), QStringLiteral("   "), QString(), false},  // blanks only clear it
      {QString(), QStringLiteral(" 壁 "), QStringLiteral(" 壁 "), true},  // kept untrimmed
      {QStringLiteral("x"), QString(), QString(), false},
      {QString(), QStringLiteral("A”B”#"), QStringLiteral("A”B”#"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    Styles st;
    TSyoukyoTyp filter = DefaultEraseFilter();
    QString text = c.before;
    TFmo_set2 d(filter, text, st.s);
    d.show();
    d.LabeledEdit1->clear();
    d.LabeledEdit1->setFocus();
    test::TypeText(d.LabeledEdit1, c.typed);
    EXPECT_EQ(d.LabeledEdit1->text(), c.typed);
    Click(d.Button1);
    EXPECT_EQ(text, c.after);
    EXPECT_EQ(filter.test(SakMoziMei), c.member);
  }
}

TEST(TextNumberDialog, CancelKeepsStylesAndTextButTheNameMemberFollowsTheText) {
  Styles st;
  TSyoukyoTyp filter = DefaultEraseFilter();
  QString text = QStringLiteral("A");
  TFmo_set2 d(filter, text, st.s);
  d.show();
  Click(d.Button4);  // 全て解除
  Click(d.Button5);  // クリア
  EXPECT_TRUE(d.LabeledEdit1->text().isEmpty());
  Click(d.Button2);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  TSyoukyoTyp expected = DefaultEraseFilter();
  expected.set(SakMoziMei);
  EXPECT_EQ(filter, expected);
  EXPECT_EQ(text, QStringLiteral("A"));
}

TEST(TextNumberDialog, GroupButtonsSetEveryStyleAndOkWritesThem) {
  Styles st;
  TSyoukyoTyp filter = DefaultEraseFilter();
  QString text;
  TFmo_set2 d(filter, text, st.s);
  d.show();
  Click(d.Button3);  // 全て選択
  for (int i = 1; i <= 60; ++i) EXPECT_TRUE(d.StyleChecked(i));
  EXPECT_NE(d.CheckListBox1->item(0)->checkState(), Qt::Checked);
  Click(d.Button1);
  for (int i = 1; i <= 60; ++i) EXPECT_TRUE(filter.test(SakLMozi1 + i - 1));
  EXPECT_FALSE(filter.test(SakNanameSen));  // members outside the dialog stay as they were
  TFmo_set2 d2(filter, text, st.s);
  d2.show();
  Click(d2.Button4);
  Click(d2.Button1);
  for (int i = 1; i <= 60; ++i) EXPECT_FALSE(filter.test(SakLMozi1 + i - 1));
  EXPECT_TRUE(filter.test(SakMozi));
}

TEST(TextNumberDialog, OnlyTheSelectedSizeNeedsASelectedLine) {
  Styles st;
  TSyoukyoTyp filter = DefaultEraseFilter();
  QString text;
  TFmo_set2 d(filter, text, st.s);
  d.show();
  ASSERT_EQ(d.PopupMenu1->actions().size(), 1);
  QAction* only = d.PopupMenu1->actions().first();
  EXPECT_EQ(only->text(), QStringLiteral("クリックしたサイズのみ選択"));
  ScopedScriptedDialogs msgs;
  only->trigger();
  EXPECT_EQ(msgs->shown, QStringList{QStringLiteral("先に文字NOを選択してください")});
  for (int i = 1; i <= 60; ++i) EXPECT_EQ(d.StyleChecked(i), i <= 50);
  // A click on a line selects it; the menu then keeps that style only.
  const QRect r = d.CheckListBox1->visualItemRect(d.CheckListBox1->item(7));
  test::Click(d.CheckListBox1->viewport(), QPoint(r.right() - 4, r.center().y()));
  EXPECT_EQ(d.CheckListBox1->currentRow(), 7);
  only->trigger();
  EXPECT_EQ(msgs->shown.size(), 1);
  for (int i = 1; i <= 60; ++i) EXPECT_EQ(d.StyleChecked(i), i == 7) << i;
  Click(d.Button1);
  for (int i = 1; i <= 60; ++i) EXPECT_EQ(filter.test(SakLMozi1 + i - 1), i == 7) << i;
}

TEST(TextNumberDialog, OpenerPlacesItBelowTheCursorAndEditsTheCanvasFilter) {
  test::CanvasFixture f;
  f.box->SunPo.SyoukyoTyp = DefaultEraseFilter();
  f.box->SunPo.MoziRetu3.clear();
  ScopedScriptedDialogs d;
  QPoint placed;
  int width = 0;
  d->onModal = [&](QDialog& form) {
    auto& dlg = static_cast<TFmo_set2&>(form);
    placed = dlg.pos();
    width = dlg.width();
    dlg.LabeledEdit1->setText(QStringLiteral("X1"));
    ToggleRow(dlg, 3);
    Click(dlg.Button1);
    return dlg.result();
  };
  const QPoint cursor = QCursor::pos();
  EXPECT_EQ(RunMoSet2(nullptr, *f.box), QDialog::Accepted);
  EXPECT_EQ(placed, QPoint(cursor.x() - width / 2, cursor.y() + 18));
  EXPECT_EQ(f.box->SunPo.MoziRetu3, QStringLiteral("X1"));
  EXPECT_TRUE(f.box->SunPo.SyoukyoTyp.test(SakMoziMei));
  EXPECT_FALSE(f.box->SunPo.SyoukyoTyp.test(SakLMozi1 + 2));
  EXPECT_TRUE(f.box->SunPo.SyoukyoTyp.test(SakLMozi1 + 3));
}

}  // namespace
}  // namespace kelvo
