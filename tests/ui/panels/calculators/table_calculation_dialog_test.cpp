// The table calculation dialog and the formula result settings with real events: the operators
// and their truncation, the rows OK writes, the list read at creation, the grid's Enter moves
// and the settings that come back; Cancel of the formula settings changing nothing.
#include "ui/panels/calculators/table_calculation_dialog.h"

#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/widget_events.h"
#include "ui/panels/areas/formula_result_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Checks the table calculation dialog by clicking its real buttons and reading back its grid,
// total field, settings and list. The fixture supplies that list as `columns`, empty at the start
// of each test; a dialog reads it when built and rewrites it when OK succeeds, so a test can chain
// two dialogs over one list. Cells are addressed as column, then row, with A in column 1, B in 2
// and the subtotal in 3. Messages raised on the way are counted in `scripted->shown`. The last
// test drives the formula result dialog against the live settings record.
struct TableDialog : ::testing::Test {
  ScopedSettings scoped;
  ScopedScriptedDialogs scripted;
  QStringList columns;

  // Fills rows from 1: each pair is A and B ("" for an empty cell).
  static void Rows(TFhyou1& d, const QList<QPair<QString, QString>>& rows) {
    int r = 1;
    for (const auto& [a, b] : rows) {
      d.CtrlGrid1->SetCells(1, r, a);
      // The increment sits in the second write, so both cells of a pair land in the same row.
      d.CtrlGrid1->SetCells(2, r++, b);
    }
  }
  static void Press(QToolButton* b) { test::Click(b, QPoint(3, 3)); }
  // The list index is itself the number of decimals kept: k = 2 cuts at the hundredths.
  static void Digits(TFhyou1& d, int k) { d.ComboBox1->setCurrentIndex(k); }
};

TEST_F(TableDialog, OperatorsAndDecimals) {
  // Results are cut, not rounded: 1.5 + 2.25 = 3.75 at one decimal gives 3.7. Dividing by zero
  // gives 0 without a message. At no decimals 1 - 3.5 = -2.5 becomes -2, is lowered to -2.00001 in
  // the row, and is cut back to -2 in the total.
  const struct {
    const char16_t* a;
    const char16_t* b;
    int op;  // 0 ×, 1 ÷, 2 ＋, 3 －
    int k;
    // An empty string marks a case that must fail: no subtotal and exactly one message.
    const char* sub;
    const char* total;
  } cases[] = {
      {u"１,２３４", u"2", 0, 0, "2468", "2468"},   {u"1", u"3", 1, 5, "0.33333", "0.33333"},
      {u"1", u"3", 1, 0, "0", "0"},                 {u"1.2345", u"1", 0, 4, "1.2345", "1.2345"},
      {u"1.23456", u"1", 0, 4, "1.2345", "1.2345"}, {u"1", u"0", 1, 2, "0", "0"},
      {u"1", u"3.5", 3, 0, "-2.00001", "-2"},       {u"1.5", u"2.25", 2, 1, "3.7", "3.7"},
      {u"1,000,000", u"1", 0, 0, "", "0"},  // only the first "," goes: no number
  };
  // Indexed by the operator code, so the order here must follow the numbering of `op`.
  QToolButton* TFhyou1::*ops[] = {&TFhyou1::SpeedButton5, &TFhyou1::SpeedButton6, &TFhyou1::SpeedButton4,
                                  &TFhyou1::SpeedButton7};
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.a).toStdString() + " " + std::to_string(c.op));
    TFhyou1 d(columns);
    Rows(d, {{QString::fromUtf16(c.a), QString::fromUtf16(c.b)}});
    Press(d.*ops[c.op]);
    EXPECT_EQ(d.Sikiichi, c.op);
    Digits(d, c.k);
    Press(d.SpeedButton3);
    EXPECT_EQ(d.CtrlGrid1->Cells(3, 1), QString::fromLatin1(c.sub));
    EXPECT_EQ(d.Edit1->text(), QString::fromLatin1(c.total));
    EXPECT_EQ(scripted->shown.size(), *c.sub ? 0 : 1);
    // The recorder lives through all the cases, so a message left in it would be counted again in
    // the next one.
    scripted->shown.clear();
  }
}

// Row 1 is 1 - 3.5 = -2.5 and row 2 is 10 - 2.25 = 7.75. The total becomes -2.48 + 7.75 = 5.27,
// not the 5.25 of the plain differences.
TEST_F(TableDialog, TheMinusRuleLowersNegativeRowsAndTheTotalAddsTheirTruncation) {
  TFhyou1 d(columns);
  Rows(d, {{"1", "3.5"}, {"10", "2.25"}});
  Press(d.SpeedButton7);
  Digits(d, 2);
  Press(d.SpeedButton3);
  // T(2, -2.5) = -2.49 (the hundredth is added before the cut towards zero), then 0.00001 less.
  EXPECT_EQ(d.CtrlGrid1->Cells(3, 1), QStringLiteral("-2.49001"));
  // A positive difference gets neither the added hundredth nor the 0.00001 taken off.
  EXPECT_EQ(d.CtrlGrid1->Cells(3, 2), QStringLiteral("7.75"));
  // The total adds T(2, -2.49001) = -2.48.
  EXPECT_EQ(d.Edit1->text(), QStringLiteral("5.27"));
}

// The gap in row 2 separates calculating from writing: row 3 still gets its subtotal, but the list
// and its total stop before the gap, so 6 goes out and not 26.
TEST_F(TableDialog, OkWritesTheRowsUpToTheFirstEmptyOne) {
  TFhyou1 d(columns);
  Rows(d, {{"2", "3"}, {"", ""}, {"4", "5"}});
  Press(d.SpeedButton3);
  EXPECT_EQ(d.CtrlGrid1->Cells(3, 3), QStringLiteral("20"));  // row 3 is computed
  Press(d.SpeedButton1);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(d.Han);
  // The total row the dialog shows goes out after the three columns.
  EXPECT_EQ(columns, (QStringList{"/", "2", "/", "3", "/", "6", "/", "合計", "6", "/"}));

  // Only B filled gives "0" for A; under ÷ a row with only A gets no subtotal and writes "0".
  TFhyou1 e(columns);
  // This dialog has loaded the list written above, so the empty A must overwrite the 2 read into
  // row 1.
  Rows(e, {{"", "4"}, {"9", ""}});
  Press(e.SpeedButton6);
  Press(e.SpeedButton8);
  // OK calculates by itself, as SpeedButton3 was not pressed here. The list then opens with "//"
  // for ÷ where × wrote "/".
  Press(e.SpeedButton1);
  EXPECT_EQ(columns, (QStringList{"//", "0", "9", "/", "4", "0", "/", "0", "0", "/", "合計", "0", "/"}));
  EXPECT_EQ(settings().textOutput.TableResultOnly, 1);
}

TEST_F(TableDialog, AFailedCalculationKeepsTheDialogOpenAndTheListUntouched) {
  columns = {"/", "1", "/", "2", "/", "2", "/"};
  TFhyou1 d(columns);
  Rows(d, {{"2", "3"}, {"x", "1"}});
  // A known total, so that a failed run that still stored one would show.
  d.Edit1->setText(QStringLiteral("0"));
  // Rows are worked through in order: row 1 keeps its new 2 × 3 = 6 when row 2 stops the run, and
  // neither the total nor the list is reached.
  Press(d.SpeedButton1);
  EXPECT_EQ(scripted->shown.size(), 1);
  EXPECT_TRUE(scripted->shown[0].contains(QStringLiteral("'x'")));
  EXPECT_EQ(d.CtrlGrid1->Cells(3, 1), QStringLiteral("6"));  // computed before the bad row
  EXPECT_EQ(d.Edit1->text(), QStringLiteral("0"));
  // Han is true after a successful OK as well, so it does not tell whether the list was written.
  EXPECT_TRUE(d.Han);
  EXPECT_EQ(columns, (QStringList{"/", "1", "/", "2", "/", "2", "/"}));
}

TEST_F(TableDialog, ReadsTheListAndReopensWithTheDigitsButTimesAgain) {
  settings().textOutput.TableXPitch = 20;
  settings().textOutput.TableYPitch = 6.5;
  {
    // Each "/" moves on to the next column: A gets 1 and 2, B gets 3, the subtotal gets 9. The 9
    // is shown as read, not recalculated from 1 and 3, and the list needs no closing "/".
    columns = {"//", "1", "2", "/", "3", "/", "9"};
    TFhyou1 d(columns);
    EXPECT_EQ(d.CtrlGrid1->Cells(1, 2), QStringLiteral("2"));
    EXPECT_EQ(d.CtrlGrid1->Cells(2, 1), QStringLiteral("3"));
    EXPECT_EQ(d.CtrlGrid1->Cells(2, 2), QString());
    EXPECT_EQ(d.CtrlGrid1->Cells(3, 1), QStringLiteral("9"));
    EXPECT_EQ(d.CtrlGrid1->Cells(0, 60), QStringLiteral("60 "));
    EXPECT_EQ(d.SaEdit1->text(), QStringLiteral("20.000"));
    EXPECT_EQ(d.SaEdit2->text(), QStringLiteral("6.500"));
    EXPECT_EQ(d.ComboBox1->currentIndex(), 5);
    Press(d.SpeedButton6);
    Digits(d, 2);
    // Text that is no number makes OK store 17.0 as the X pitch, without a message, instead of
    // keeping the earlier 20.
    d.SaEdit1->setText(QStringLiteral("abc"));
    Press(d.SpeedButton1);
  }
  EXPECT_EQ(settings().textOutput.TableXPitch, 17.0);
  EXPECT_EQ(settings().textOutput.TableYPitch, 6.5);
  // The list was written under ÷, yet the operator is not restored from its opening mark; only the
  // digits come back.
  TFhyou1 again(columns);
  EXPECT_EQ(again.ComboBox1->currentIndex(), 2);
  EXPECT_EQ(again.ketaSu, 2);
  EXPECT_EQ(again.Sikiichi, 0);
  EXPECT_TRUE(again.SpeedButton5->isChecked());
  EXPECT_TRUE(scripted->shown.isEmpty());
}

TEST_F(TableDialog, ABlockLongerThanTheGridIsCutAndSaidSo) {
  columns = {"/"};
  // One value more than the 60 rows: 61 is dropped instead of spilling into B, whose 7 still lands
  // in row 1. The message comes from building the dialog, as no button is pressed.
  for (int i = 1; i <= 61; ++i) columns << QString::number(i);
  columns << "/" << "7" << "/";
  TFhyou1 d(columns);
  EXPECT_EQ(d.CtrlGrid1->Cells(1, 60), QStringLiteral("60"));
  EXPECT_EQ(d.CtrlGrid1->Cells(2, 1), QStringLiteral("7"));
  EXPECT_EQ(scripted->shown.size(), 1);
}

TEST_F(TableDialog, CancelAndClear) {
  columns = {"/", "1", "/", "2", "/"};
  TFhyou1 d(columns);
  // Clearing empties the grid only; the list passed in stays as it was, so cancelling afterwards
  // loses nothing.
  Press(d.SpeedButton9);
  EXPECT_EQ(d.CtrlGrid1->Cells(1, 1), QString());
  Press(d.SpeedButton10);
  EXPECT_FALSE(d.Han);
  EXPECT_EQ(columns, (QStringList{"/", "1", "/", "2", "/"}));
}

TEST_F(TableDialog, EnterMovesFromAToBAndOnToTheNextRow) {
  TFhyou1 d(columns);
  d.show();
  TCtrlGrid* g = d.CtrlGrid1;
  // Enter in B or in the subtotal column leads to A of the next row, and the last row wraps: (2,
  // 60) goes to (1, 1).
  const struct {
    int col, row, wantCol, wantRow;
  } cases[] = {{1, 1, 2, 1}, {2, 1, 1, 2}, {3, 4, 1, 5}, {2, 60, 1, 1}};
  for (const auto& c : cases) {
    g->SetCurrentCell(c.col, c.row);
    test::Enter(g);
    EXPECT_EQ(g->Col(), c.wantCol) << c.col << "," << c.row;
    EXPECT_EQ(g->Row(), c.wantRow);
  }
  // Typing opens the cell's editor; Enter there stores the text and moves on.
  g->setFocus();
  g->SetCurrentCell(1, 3);
  test::KeyClick(g, Qt::Key_5, QStringLiteral("5"));
  // The editor is a child of the grid's viewport and has to receive the Enter itself. The assert
  // ends the test before a null editor could be used.
  auto* editor = g->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  test::Enter(editor);
  EXPECT_EQ(g->Cells(1, 3), QStringLiteral("5"));
  EXPECT_EQ(g->Col(), 2);
  EXPECT_EQ(g->Row(), 3);
  // The subtotal column is not typed into.
  g->SetCurrentCell(3, 3);
  EXPECT_FALSE(g->goEditing());
}

TEST(FormulaResultDialog, CancelChangesNothingAndOkStoresTheChoices) {
  ScopedSettings scoped;
  // A reference to the live record, so the checks below see whatever a dialog has stored.
  RFirstData22Rec& r = settings().RFirstData22;
  r.susiki_tanni = 2;
  r.susiki_Marume = 1;
  r.susiki_haichi = 0;
  {
    TFsusiki1 d;
    EXPECT_EQ(d.ComboBox2->itemText(0), QStringLiteral("切り上げ"));
    EXPECT_EQ(d.ComboBox1->currentIndex(), 2);
    d.ComboBox1->setCurrentIndex(4);
    d.ComboBox3->setCurrentIndex(1);
    test::Click(d.Button2, QPoint(3, 3));
    EXPECT_FALSE(d.Han);
  }
  EXPECT_EQ(r.susiki_tanni, 2);
  EXPECT_EQ(r.susiki_haichi, 0);
  // Each choice differs from the stored one (2 to 4, 1 to 0, 0 to 1), which shows that every box
  // reaches its own field.
  TFsusiki1 d;
  d.ComboBox1->setCurrentIndex(4);
  d.ComboBox2->setCurrentIndex(0);
  d.ComboBox3->setCurrentIndex(1);
  test::Click(d.Button1, QPoint(3, 3));
  EXPECT_TRUE(d.Han);
  EXPECT_EQ(r.susiki_tanni, 4);
  EXPECT_EQ(r.susiki_Marume, 0);
  EXPECT_EQ(r.susiki_haichi, 1);
}

}  // namespace
}  // namespace kelvo
