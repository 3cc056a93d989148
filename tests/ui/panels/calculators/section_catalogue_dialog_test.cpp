// The section catalogue dialog driven by events: selection and its dispatch to the families,
// refused nodes, the copy choices, the free-size input with "計算" and "クリア", and the double
// click that adds the third section modulus.
#include "ui/panels/calculators/section_catalogue_dialog.h"

#include "evaluators/section_catalogue.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "ui/controls/control_grid.h"

#include "ui/controls/widget_events.h"
#include "support/qstring_print.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using test::Click;
using test::KeyClick;

struct Catalogue {
  ScopedScriptedDialogs dialogs;
  ScopedMemoryClipboard clip;
  TDansei1 d;
  Catalogue() { d.show(); }

  // Clicks the node: its parents are opened and it is scrolled into view first.
  void Pick(QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    d.TreeView1->scrollToItem(item);
    Click(d.TreeView1->viewport(), d.TreeView1->visualItemRect(item).center());
  }
  void Pick(int code) { Pick(d.ItemOfCode(code)); }
  QTreeWidgetItem* Node(const QString& caption) const {
    const QList<QTreeWidgetItem*> found = d.TreeView1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
  // Types `text` into cell `col` of the input row: a click on the cell, the first key opens its
  // editor, Enter ends it. An empty text leaves the cell as it is.
  void Type(int col, const QString& text) {
    TCtrlGrid* g = d.CtrlGrid1;
    Click(g->viewport(), g->visualItemRect(g->item(1, col)).center());
    if (text.isEmpty()) return;
    test::TypeText(g, text.left(1));
    // The cell's editor; those of cells typed before are hidden until they are deleted.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    test::TypeText(editor, text.mid(1));
    test::Enter(editor);
    // The item view commits an editor ended by Enter through a queued call.
    QCoreApplication::sendPostedEvents();
  }
  QStringList Inputs() const {
    QStringList l;
    for (int c = 0; c < 5; ++c) l << d.CtrlGrid1->Cells(c, 1);
    return l;
  }
  QStringList Titles() const {
    QStringList l;
    for (int c = 0; c < 5; ++c) l << d.CtrlGrid1->Cells(c, 0);
    return l;
  }
  QString Copied() { return clip->text().value_or(QStringLiteral("<none>")); }
  void Press(QAbstractButton* b) { Click(b, QPoint(5, 5)); }
};

TEST(SectionCatalogueDialog, OpensCollapsedWithNothingChosen) {
  Catalogue c;
  EXPECT_EQ(c.d.windowTitle(), QStringLiteral("断面性能"));
  EXPECT_EQ(c.d.TreeView1->topLevelItemCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(c.d.TreeView1->topLevelItem(i)->isExpanded());
  EXPECT_EQ(c.d.TreeView1->topLevelItem(0)->childCount(), 14);
  EXPECT_TRUE(c.d.TreeView1->selectedItems().isEmpty());
  EXPECT_TRUE(c.d.GroupBox1->isEnabled());
  EXPECT_EQ(c.d.gen_ichi, 0);
  EXPECT_EQ(c.d.RadioItems1->checkedId(), 0);
  QStringList items;
  for (QAbstractButton* b : c.d.RadioItems1->buttons()) items << b->text();
  EXPECT_EQ(items, (QStringList{"断面性能", "重量", "全て"}));
  // "計算" does nothing; "クリップコピー" copies an empty text.
  c.Press(c.d.Button3);
  EXPECT_TRUE(c.d.Memo1->toPlainText().isEmpty());
  EXPECT_TRUE(c.dialogs->shown.isEmpty());
  c.Press(c.d.Button2);
  EXPECT_EQ(c.Copied(), QString());
}

// Every leaf is answered by exactly its own family.
TEST(SectionCatalogueDialog, EveryLeafGoesToItsFamily) {
  Catalogue c;
  int leaves = 0;
  for (QTreeWidgetItemIterator it(c.d.TreeView1, QTreeWidgetItemIterator::NoChildren); *it; ++it) {
    const int code = (*it)->data(0, Qt::UserRole).toInt();
    if (code == 0) continue;
    ++leaves;
    SCOPED_TRACE(code);
    c.d.TreeView1->setCurrentItem(*it);
    std::optional<CatalogueFamily> want;
    for (CatalogueFamily f : kCatalogueDispatchOrder)
      if (FamilyAnswers(f, code)) want = f;
    EXPECT_EQ(c.d.answeredBy, want);
    EXPECT_EQ(c.d.gen_ichi, code);
  }
  EXPECT_EQ(leaves, 1068);
}

TEST(SectionCatalogueDialog, GroupsAndUnusedCodesAreRefused) {
  Catalogue c;
  c.Pick(3);
  const QString shown = c.d.Memo1->toPlainText();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("H-150×75×5×7\n")));
  for (const char* group : {"H形鋼", "細幅", "鋼管", "杭", "単位変換", "材料"}) {
    c.Pick(c.Node(QString::fromUtf8(group)));
    EXPECT_EQ(c.d.TreeView1->selectedItems().value(0), c.d.ItemOfCode(3)) << group;
    EXPECT_EQ(c.d.gen_ichi, 3);
    EXPECT_EQ(c.d.Memo1->toPlainText(), shown);
  }
  // A size code nobody answers: the grid is emptied and the input disabled, the memo stays.
  c.Pick(63);
  for (int code : {64, 96, 340, 498, 499, 1109, 1298}) {
    c.d.SelectCode(code);
    EXPECT_FALSE(c.d.answeredBy) << code;
    EXPECT_FALSE(c.d.GroupBox1->isEnabled());
    EXPECT_EQ(c.Titles(), QStringList(5, QString()));
  }
  EXPECT_TRUE(c.d.Memo1->toPlainText().startsWith(QStringLiteral("BH-0×0×0×0")));
}

TEST(SectionCatalogueDialog, CopyChoicesOfRolledH) {
  Catalogue c;
  c.Pick(3);
  c.Press(c.d.RadioItems1->button(1));
  c.Press(c.d.Button2);
  EXPECT_EQ(c.Copied(), QStringLiteral("H-150×75×5×7\r\n単位重量(kg/m)(N/m)  [Wg]:14.00     ;[Wn]:137.20    \r\n"));
  c.Press(c.d.RadioItems1->button(0));
  c.Press(c.d.Button2);
  const QStringList lines = c.d.MemoLines();
  EXPECT_EQ(c.Copied(), QStringList({lines[0], lines[5], lines[6], lines[7], lines[8], lines[9], lines[10], lines[11],
                                     lines[12]})
                                .join(QStringLiteral("\r\n")) +
                            QStringLiteral("\r\n"));
  c.Press(c.d.RadioItems1->button(2));
  c.Press(c.d.Button2);
  EXPECT_EQ(c.Copied().count(QStringLiteral("\r\n")), 11);
}

// The bolt families rename the first two copy choices; the next other selection names them back,
// the chosen one kept.
TEST(SectionCatalogueDialog, RadioCaptionsSetBackWithTheChoiceKept) {
  Catalogue c;
  const auto items = [&] {
    return QStringList{c.d.RadioItems1->button(0)->text(), c.d.RadioItems1->button(1)->text()};
  };
  c.Press(c.d.RadioItems1->button(1));
  c.Pick(1113);  // M24, rolled thread
  EXPECT_EQ(items(), (QStringList{"ABR490", "ABR400"}));
  EXPECT_EQ(c.d.clip_han, kCopyBoltABR);
  EXPECT_EQ(c.d.RadioItems1->checkedId(), 1);
  c.Press(c.d.Button2);
  EXPECT_TRUE(c.Copied().startsWith(QStringLiteral("M24 (ABR400)\r\n標準軸径(mm)             [d]:21.85\r\n")));
  EXPECT_EQ(c.Copied().count(QStringLiteral("\r\n")), 7);
  c.Pick(1125);  // M24, cut thread
  EXPECT_EQ(items(), (QStringList{"BM490", "ABM400"}));
  EXPECT_EQ(c.d.clip_han, kCopyBoltBM);
  c.Press(c.d.RadioItems1->button(0));
  c.Press(c.d.Button2);
  EXPECT_EQ(c.Copied().count(QStringLiteral("\r\n")), 8);
  EXPECT_TRUE(c.Copied().contains(QStringLiteral("[d]:24.00")));
  c.Pick(804);  // D10: line 3 for the first choice, line 1 for the second
  EXPECT_EQ(items(), (QStringList{"断面性能", "重量"}));
  EXPECT_EQ(c.d.clip_han, kCopyRebar);
  c.Press(c.d.Button2);
  EXPECT_EQ(c.Copied(), QStringLiteral("断面積(cm2)  [at]:0.71 \r\n"));
  c.Press(c.d.RadioItems1->button(1));
  c.Press(c.d.Button2);
  EXPECT_EQ(c.Copied(), QStringLiteral("単位重量(kg/m)(N/m) [Wg]:0.560　;[Wn]:5.488\r\n"));
  c.Pick(655);
  EXPECT_EQ(c.d.RadioItems1->button(0)->text(), QStringLiteral("断面性能"));
  EXPECT_EQ(c.d.RadioItems1->button(1)->text(), QStringLiteral("重量"));
  EXPECT_EQ(c.d.RadioItems1->checkedId(), 1);
  EXPECT_EQ(c.d.clip_han, kCopyDefault);
}

TEST(SectionCatalogueDialog, BuiltUpHComputedFromTheTypedSizes) {
  Catalogue c;
  c.Pick(c.Node(QStringLiteral("H任意サイズ")));
  EXPECT_EQ(c.d.gen_ichi, 63);
  EXPECT_TRUE(c.d.GroupBox1->isEnabled());
  EXPECT_EQ(c.Titles(), (QStringList{"H(mm)", "B(mm)", "tw(mm)", "tf(mm)", "r(mm)"}));
  EXPECT_EQ(c.d.MemoLines().value(0), QStringLiteral("BH-0×0×0×0"));
  // B left empty: nothing is written.
  c.Type(0, QStringLiteral("300"));
  c.Type(2, QStringLiteral("6"));
  c.Type(3, QStringLiteral("9"));
  c.Press(c.d.Button3);
  EXPECT_EQ(c.d.MemoLines().value(0), QStringLiteral("BH-0×0×0×0"));
  c.Type(1, QStringLiteral("150"));
  c.Type(4, QStringLiteral("0"));
  EXPECT_EQ(c.Inputs(), (QStringList{"300", "150", "6", "9", "0"}));
  c.Press(c.d.Button3);
  const QStringList l = c.d.MemoLines();
  ASSERT_EQ(l.size(), 13);
  EXPECT_EQ(l[0], QStringLiteral("BH-300×150×6×9"));
  EXPECT_EQ(l[3], QStringLiteral("単位重量(kg/m)(N/m)  [Wg]:34.48     ;[Wn]:337.88    "));
  EXPECT_EQ(l[5], QStringLiteral("断面積(cm2)          [A]:43.92     "));
  EXPECT_EQ(l[12], QStringLiteral("塑性断面係数(cm3)    [Zpx]:512      ;[Zpy]:104       "));
  // "クリア" empties the input row only.
  c.Press(c.d.Button4);
  EXPECT_EQ(c.Inputs(), QStringList(5, QString()));
  EXPECT_EQ(c.Titles(), (QStringList{"H(mm)", "B(mm)", "tw(mm)", "tf(mm)", "r(mm)"}));
  EXPECT_EQ(c.d.MemoLines(), l);
  // tw empty with r 10: the fillet goes and its cell is emptied.
  c.Type(0, QStringLiteral("300"));
  c.Type(1, QStringLiteral("150"));
  c.Type(3, QStringLiteral("9"));
  c.Type(4, QStringLiteral("10"));
  c.Press(c.d.Button3);
  EXPECT_EQ(c.d.CtrlGrid1->Cells(4, 1), QString());
  EXPECT_EQ(c.d.MemoLines().value(2), QStringLiteral("サイズ(mm)[H]:300 ;[B]:150 ;[tw]:0 ;[tf]:9 ;[r]:0"));
  // A size that cannot be computed: a message, and the listing stays.
  const QStringList before = c.d.MemoLines();
  c.Press(c.d.Button4);
  for (auto [col, text] : {std::pair{0, "300"}, {1, "-100"}, {2, "10"}, {3, "10"}}) c.Type(col, QString::fromUtf8(text));
  c.Press(c.d.Button3);
  EXPECT_EQ(c.dialogs->shown.size(), 1);
  EXPECT_EQ(c.d.MemoLines(), before);
  // A catalogue node afterwards empties the grid, titles included, and disables the input.
  c.Pick(3);
  EXPECT_EQ(c.Titles(), QStringList(5, QString()));
  EXPECT_EQ(c.Inputs(), QStringList(5, QString()));
  EXPECT_FALSE(c.d.GroupBox1->isEnabled());
}

TEST(SectionCatalogueDialog, RectangleAndCircle) {
  Catalogue c;
  c.Pick(700);
  EXPECT_TRUE(c.d.GroupBox1->isEnabled());
  EXPECT_EQ(c.Titles(), (QStringList{"H(mm)", "B(mm)", "", "", ""}));
  EXPECT_EQ(c.d.MemoLines().value(0), QStringLiteral("■-0×0"));
  c.Type(0, QStringLiteral("300"));
  c.Type(1, QStringLiteral("600"));
  c.Press(c.d.Button3);
  EXPECT_EQ(c.d.MemoLines().value(0), QStringLiteral("■-300×600"));
  EXPECT_EQ(c.d.MemoLines().value(4), QStringLiteral("木材単位重量(kN/m)          [Wn]:0.300*0.600* 6.0=1.080"));
  // "重量" takes the title and the concrete line; "断面性能" the timber line with the properties.
  c.Press(c.d.RadioItems1->button(1));
  c.Press(c.d.Button2);
  EXPECT_EQ(c.Copied(), c.d.MemoLines()[0] + QStringLiteral("\r\n") + c.d.MemoLines()[3] + QStringLiteral("\r\n"));
  c.Pick(701);
  EXPECT_EQ(c.Titles(), (QStringList{"直径D(mm)", "", "", "", ""}));
  c.Type(0, QStringLiteral("100"));
  c.Press(c.d.Button3);
  EXPECT_EQ(c.d.MemoLines().value(6), QStringLiteral("断面積(cm2)          [A]:78.540    "));
}

TEST(SectionCatalogueDialog, FreeSizeTubeAndRoundPipe) {
  Catalogue c;
  c.Pick(c.Node(QStringLiteral("□任意サイズ")));
  EXPECT_EQ(c.d.answeredBy, CatalogueFamily::RectPipe);
  EXPECT_TRUE(c.d.GroupBox1->isEnabled());
  EXPECT_EQ(c.Titles(), (QStringList{"H(mm)", "B(mm)", "t(mm)", "r(mm)", ""}));
  const QStringList zeros = c.d.MemoLines();
  EXPECT_EQ(zeros.value(0), QStringLiteral("□-0×0×0"));
  // An empty grid cannot be computed: a message, and the zero layout stays.
  c.Press(c.d.Button3);
  EXPECT_EQ(c.dialogs->shown.size(), 1);
  EXPECT_EQ(c.d.MemoLines(), zeros);
  for (auto [col, text] : {std::pair{0, "100"}, {1, "100"}, {2, "3.2"}, {3, "6.4"}}) c.Type(col, QString::fromUtf8(text));
  c.Press(c.d.Button3);
  EXPECT_EQ(c.d.MemoLines().value(0), QStringLiteral("□-100×100×3.2 "));
  EXPECT_EQ(c.d.MemoLines().value(5), QStringLiteral("断面積(cm2)          [A]:12.13     "));
  // "〇任意サイズ" takes its sizes but has nothing to compute.
  c.Pick(c.Node(QStringLiteral("〇任意サイズ")));
  EXPECT_EQ(c.d.answeredBy, CatalogueFamily::RoundPipe);
  EXPECT_EQ(c.Titles(), (QStringList{"D(mm)", "t(mm)", "", "", ""}));
  EXPECT_EQ(c.d.MemoLines().value(0), QStringLiteral("〇-0×0"));
  c.Type(0, QStringLiteral("100"));
  const QStringList before = c.d.MemoLines();
  c.Press(c.d.Button3);
  EXPECT_EQ(c.d.MemoLines(), before);
  EXPECT_EQ(c.dialogs->shown.size(), 1);
}

TEST(SectionCatalogueDialog, FreeSizePiles) {
  Catalogue c;
  c.Pick(1299);
  EXPECT_EQ(c.Titles(), (QStringList{"D(mm)", "T(mm)", "tb(mm)", "", ""}));
  EXPECT_TRUE(c.d.GroupBox1->isEnabled());
  for (auto [col, text] : {std::pair{0, "600"}, {1, "9"}, {2, "1"}}) c.Type(col, QString::fromUtf8(text));
  c.Press(c.d.Button3);
  const QStringList steel = c.d.MemoLines();
  c.Pick(1174);
  EXPECT_EQ(c.d.MemoLines(), steel);
  c.Pick(1300);
  EXPECT_EQ(c.Titles(), (QStringList{"D(mm)", "T(mm)", "Ap(mm2)", "rp(mm)", "n"}));
  EXPECT_EQ(c.d.MemoLines().value(0), QStringLiteral("PHC杭-種 外径(mm)[D]:0　;厚さ(mm)[T]:0"));
  for (auto [col, text] : {std::pair{0, "300"}, {1, "60"}, {2, "231"}, {3, "120"}}) c.Type(col, QString::fromUtf8(text));
  c.Press(c.d.Button3);  // n missing: nothing changes
  EXPECT_EQ(c.d.MemoLines().value(0), QStringLiteral("PHC杭-種 外径(mm)[D]:0　;厚さ(mm)[T]:0"));
  c.Type(4, QStringLiteral("5"));
  c.Press(c.d.Button3);
  EXPECT_EQ(c.d.MemoLines().value(0), QStringLiteral("PHC杭-種 外径(mm)[D]:300　;厚さ(mm)[T]:60"));
  EXPECT_EQ(c.d.MemoLines().value(12), QStringLiteral("換算断面係数(cm3)                  [Ze]:2363"));
  EXPECT_TRUE(c.dialogs->shown.isEmpty());
}

// A double click on the form's own surface adds [Ze] from the next rolled H on; one on a control
// does not.
TEST(SectionCatalogueDialog, DoubleClickOnTheSurfaceAddsZe) {
  Catalogue c;
  c.Pick(8);
  const QString before = c.d.MemoLines().value(7);
  EXPECT_FALSE(before.contains(QStringLiteral("[Ze]")));
  test::Mouse(c.d.Memo1->viewport(), QEvent::MouseButtonDblClick, QPoint(20, 20));
  EXPECT_FALSE(c.d.ze_view);
  test::Mouse(&c.d, QEvent::MouseButtonDblClick, QPoint(400, 6));
  EXPECT_TRUE(c.d.ze_view);
  EXPECT_EQ(c.d.MemoLines().value(7), before);  // nothing changes until the next selection
  c.Pick(3);
  EXPECT_EQ(c.d.MemoLines().value(7),
            QStringLiteral("断面係数(cm3)        [Zx]:88.8      ;[Zy]:13.2      ;[Ze]:0         "));
  c.Pick(8);
  EXPECT_TRUE(c.d.MemoLines().value(7).contains(QStringLiteral(";[Ze]:247       ")));
}

TEST(SectionCatalogueDialog, CloseButtonClosesTheDialog) {
  Catalogue c;
  EXPECT_TRUE(c.d.isVisible());
  c.Press(c.d.Button1);
  EXPECT_FALSE(c.d.isVisible());
}

}  // namespace
}  // namespace kelvo
