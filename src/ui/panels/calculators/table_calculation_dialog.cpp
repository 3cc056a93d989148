// The table calculation dialog: the grid read from and written to the column list, the operators
// and their truncation, the grid's Enter moves and the output settings.
#include "ui/panels/calculators/table_calculation_dialog.h"

#include "platform/charset.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/control_grid.h"
#include "ui/controls/numeric_edit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// Runs a small two-column calculation sheet and passes it to the caller as a flat list of strings.
// FormCreate unpacks columns_ into the grid; SpeedButton3Click computes the subtotals and the
// total from the grid, the operator in Sikiichi and the decimals in ketaSu; SpeedButton1Click
// repeats that calculation and, only if it succeeds, packs the grid back into columns_ and stores
// the output settings. Cancelling goes through reject, which clears Han and leaves columns_ as it
// was. Enter is caught in two places, the cell editor and the grid itself, and both lead to
// MoveOnEnter.
constexpr int kColA = 1, kColB = 2, kColSum = 3;
// Ends a block of the column list, and also serves as its header line when the whole table is to
// be written.
const QString kEnd = QStringLiteral("/");

QToolButton* Button(QWidget* parent, QHBoxLayout* bar, const QString& caption, bool checkable = false) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  b->setCheckable(checkable);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->addWidget(b);
  return b;
}

TSaEdit* PitchBox(QWidget* parent) {
  auto* e = new TSaEdit(parent);
  e->setNumberOnly(true);
  e->setDotEnabled(true);
  e->setLimitEnabled(true);
  e->setLimitInteger(8);
  e->setMaxLength(9);
  e->setAlignment(Qt::AlignCenter);
  e->setEnterFocusMove(true);
  return e;
}

// Data cells right-aligned; an Enter in a cell's editor commits it and moves the current cell,
// as an Enter on the grid does.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(TFhyou1* dialog, QObject* parent) : QStyledItemDelegate(parent), dialog_(dialog) {}
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The base call fills the option from the model, alignment included, so the override has to
    // follow it.
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignTop;
  }
  bool eventFilter(QObject* editor, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* w = static_cast<QWidget*>(editor);
        // The text must reach the model before the editor closes, and the editor must be closed
        // before the current cell moves. NoHint keeps the view from making a move of its own on
        // top of MoveOnEnter.
        emit commitData(w);
        emit closeEditor(w, QAbstractItemDelegate::NoHint);
        dialog_->MoveOnEnter();
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(editor, e);
  }

 private:
  TFhyou1* dialog_;
};

}  // namespace

double TFhyou1::Truncate(int k, double x) {
  if (k <= 0) return std::trunc(x);
  const double p = std::pow(10.0, k);
  // Covers NaN, infinity and a product too large for a double: x goes back uncut, since scaling it
  // would destroy the value.
  if (!std::isfinite(x * p)) return x;
  // With k = 4, 1.2345 * 10000 may land just under 12345; the added 0.01 lifts it over, so the cut
  // gives 1.2345 and not 1.2344. With k = 2, 1.239 becomes 123.91, then 123, then 1.23.
  return std::trunc(x * p + 0.01) / p;
}

bool TFhyou1::CellNumber(const QString& text, double& v) {
  // An empty cell counts as 0 and succeeds, so callers that treat blanks differently must test the
  // text themselves.
  v = 0;
  if (text.isEmpty()) return true;
  QString s = ToHalfWidthForm(text);
  const qsizetype comma = s.indexOf(QLatin1Char(','));
  // One comma is dropped, so "1,234" is parsed as "1234".
  if (comma >= 0) s.remove(comma, 1);
  return TryStrToFloat(s, v) && std::isfinite(v);
}

// columns_ is a reference to the caller's list, which must outlive the dialog.
TFhyou1::TFhyou1(QStringList& columns, QWidget* parent) : QDialog(parent), columns_(columns) {
  setWindowTitle(QStringLiteral("表計算"));
  setAttribute(Qt::WA_InputMethodEnabled, false);
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  outer->addLayout(bar);
  SpeedButton1 = Button(this, bar, QStringLiteral("OK"));
  SpeedButton3 = Button(this, bar, QStringLiteral("計算"));
  auto* ops = new QButtonGroup(this);
  ops->setExclusive(true);
  SpeedButton4 = Button(this, bar, QStringLiteral("＋"), true);
  SpeedButton5 = Button(this, bar, QStringLiteral("×"), true);
  SpeedButton6 = Button(this, bar, QStringLiteral("÷"), true);
  SpeedButton7 = Button(this, bar, QStringLiteral("－"), true);
  for (QToolButton* b : {SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7}) ops->addButton(b);
  // Matches the initial Sikiichi of 0; setChecked does not emit clicked, so OperatorClick does not
  // run for it.
  SpeedButton5->setChecked(true);
  SpeedButton8 = Button(this, bar, QStringLiteral("結果のみ出力"), true);
  SpeedButton9 = Button(this, bar, QStringLiteral(" ｸﾘｱ"));
  SpeedButton10 = Button(this, bar, QStringLiteral("ｷｬﾝｾﾙ"));
  bar->addStretch(1);

  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1);
  auto* page1 = new QWidget(PageControl1);
  PageControl1->addTab(page1, QStringLiteral("表計算"));
  auto* l1 = new QVBoxLayout(page1);
  CtrlGrid1 = new TCtrlGrid(page1);
  CtrlGrid1->SetColCount(4);
  CtrlGrid1->SetRowCount(kRows + 1);
  CtrlGrid1->SetFixedCols(1);
  CtrlGrid1->SetFixedRows(1);
  CtrlGrid1->SetColTitles({QStringLiteral(" "), QStringLiteral("Ａ　　　"), QStringLiteral("Ｂ　　　"),
                           QStringLiteral("小計　　")});
  const int widths[] = {30, 94, 97, 110};
  for (int c = 0; c < 4; ++c) CtrlGrid1->setColumnWidth(c, widths[c]);
  CtrlGrid1->setItemDelegate(new CellDelegate(this, CtrlGrid1));
  CtrlGrid1->setMinimumSize(360, 300);
  // Catches Enter while no cell editor is open; CellDelegate handles it inside an editor.
  CtrlGrid1->installEventFilter(this);
  l1->addWidget(CtrlGrid1);
  auto* total = new QHBoxLayout;
  total->addStretch(1);
  total->addWidget(new QLabel(QStringLiteral("合計"), page1));
  Edit1 = new QLineEdit(QStringLiteral("0"), page1);
  Edit1->setReadOnly(true);
  Edit1->setAlignment(Qt::AlignRight);
  total->addWidget(Edit1);
  l1->addLayout(total);

  auto* page2 = new QWidget(PageControl1);
  PageControl1->addTab(page2, QStringLiteral("出力設定"));
  auto* l2 = new QGridLayout(page2);
  ComboBox1 = new QComboBox(page2);
  ComboBox1->addItems({QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000"),
                       QStringLiteral("0.0000"), QStringLiteral("0.00000")});
  SaEdit1 = PitchBox(page2);
  SaEdit2 = PitchBox(page2);
  auto* resetBar = new QHBoxLayout;
  SpeedButton2 = Button(page2, resetBar, QStringLiteral("初期値に戻す"));
  l2->addWidget(new QLabel(QStringLiteral("計算出力桁数"), page2), 0, 0);
  l2->addWidget(ComboBox1, 0, 1);
  l2->addWidget(new QLabel(QStringLiteral("Ｘ方向文字間隔"), page2), 1, 0);
  l2->addWidget(SaEdit1, 1, 1);
  l2->addWidget(new QLabel(QStringLiteral("Ｙ方向文字間隔"), page2), 2, 0);
  l2->addWidget(SaEdit2, 2, 1);
  l2->addLayout(resetBar, 3, 1);
  l2->setRowStretch(4, 1);

  connect(SpeedButton1, &QToolButton::clicked, this, &TFhyou1::SpeedButton1Click);
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  for (QToolButton* b : {SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7})
    connect(b, &QToolButton::clicked, this, &TFhyou1::OperatorClick);
  connect(SpeedButton9, &QToolButton::clicked, this, &TFhyou1::SpeedButton9Click);
  connect(SpeedButton10, &QToolButton::clicked, this, &TFhyou1::SpeedButton10Click);
  // Resets only the two pitches, to the same values SpeedButton1Click falls back on; the decimals
  // stay as chosen.
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    SaEdit1->setText(QStringLiteral("17"));
    SaEdit2->setText(QStringLiteral("5"));
  });
  // A combo box without a selection reports -1, which is taken as 0 decimals.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) { ketaSu = std::max(0, i); });
  // The subtotal column is computed, never typed.
  connect(CtrlGrid1, &QTableWidget::currentCellChanged, this,
          [this](int, int col, int, int) { CtrlGrid1->SetGoEditing(col != kColSum); });
  // Needs the widgets and the connections above: selecting the first cell at its end goes through
  // the currentCellChanged handler.
  FormCreate();
}

void TFhyou1::FormCreate() {
  Han = true;
  TextOutputSettingsRec& out = settings().textOutput;
  // The stored digit count is capped at 5, the last entry of ComboBox1.
  ketaSu = std::min<int>(out.TableDigits, 5);
  ComboBox1->setCurrentIndex(ketaSu);
  QStringList rows;
  rows << QStringLiteral(" ");
  for (int r = 1; r <= kRows; ++r) rows << QStringLiteral("%1 ").arg(r);
  CtrlGrid1->SetRowTitles(rows);

  if (!columns_.isEmpty()) {
    int col = kColA, row = 1;
    bool cut = false;
    // Starts at 1 to skip the header line. In "/", "2", "3", "/", "4", "5", "/", "8", "15", "/",
    // "合計", "23", "/" the items 2 and 3 go to A, 4 and 5 to B, 8 and 15 to 小計; the next "/" makes
    // col 4 and ends the loop before the total block.
    for (qsizetype i = 1; i < columns_.size() && col <= kColSum; ++i) {
      if (columns_[i] == kEnd) {
        ++col;
        row = 1;
        continue;
      }
      // The grid has 60 rows: the rest of a longer block is left out, and the user told so.
      if (row > kRows) {
        cut = true;
        // Goes on scanning instead of stopping, so that the block's "/" is still found and the
        // next column is read.
        continue;
      }
      CtrlGrid1->SetCells(col, row++, columns_[i]);
    }
    if (cut)
      dialogs().message(QStringLiteral("%1行を超えるデータは読み込みませんでした。").arg(kRows), MsgKind::Warning,
                        MsgButtons::Ok);
  }
  SpeedButton8->setChecked(out.TableResultOnly == 1);
  SaEdit1->setText(FormatF(out.TableXPitch, 3));
  SaEdit2->setText(FormatF(out.TableYPitch, 3));
  CtrlGrid1->SetCurrentCell(kColA, 1);
}

void TFhyou1::OperatorClick() {
  // Only records the operator; the subtotals on screen stay until the next calculation.
  if (SpeedButton5->isChecked()) Sikiichi = 0;
  else if (SpeedButton6->isChecked()) Sikiichi = 1;
  else if (SpeedButton4->isChecked()) Sikiichi = 2;
  else if (SpeedButton7->isChecked()) Sikiichi = 3;
}

bool TFhyou1::SpeedButton3Click() {
  CtrlGrid1->ControlHide();
  // Old subtotals go first, so a skipped row, or a run stopped by a bad cell, does not show
  // results of an earlier run.
  for (int r = 1; r <= kRows; ++r) CtrlGrid1->SetCells(kColSum, r, QString());
  const int k = ketaSu;
  double sum = 0;
  for (int r = 1; r <= kRows; ++r) {
    const QString a = CtrlGrid1->Cells(kColA, r), b = CtrlGrid1->Cells(kColB, r);
    if (a.isEmpty() && b.isEmpty()) continue;
    // A division without a divisor leaves the subtotal blank, while a typed 0 in B gives a
    // subtotal of 0 below.
    if (Sikiichi == 1 && b.isEmpty()) continue;
    double A = 0, B = 0;
    for (const auto& [text, v] : {std::pair{&a, &A}, std::pair{&b, &B}}) {
      if (CellNumber(*text, *v)) continue;
      dialogs().message(QStringLiteral("'%1' は有効な浮動小数点数ではありません").arg(*text), MsgKind::Error,
                        MsgButtons::Ok);
      // Subtotals of the rows above the bad cell are already in the grid at this point.
      return false;
    }
    double v = 0;
    switch (Sikiichi) {
      case 1: v = B == 0 ? 0 : Truncate(k, A / B); break;
      case 2: v = Truncate(k, A + B); break;
      case 3:
        v = Truncate(k, A - B);
        if (v < 0) v -= 0.00001;
        break;
      default: v = Truncate(k, A * B); break;
    }
    CtrlGrid1->SetCells(kColSum, r, FormatG(v));
    // Adds the cut subtotals, not the exact results, so the total agrees with the column: three
    // rows of 10 ÷ 3 at two decimals give 3.33 each and 9.99 in all.
    sum += Truncate(k, v);
  }
  Edit1->setText(FormatG(Truncate(k, sum)));
  SpeedButton1->setEnabled(true);
  return true;
}

void TFhyou1::SpeedButton1Click() {
  // Recalculates because cells, operator or decimals may have changed since the last run.
  if (!SpeedButton3Click()) return;
  TextOutputSettingsRec& out = settings().textOutput;
  const bool resultOnly = SpeedButton8->isChecked();
  out.TableResultOnly = resultOnly ? 1 : 0;
  QStringList list{resultOnly ? QStringLiteral("//") : kEnd};
  int rows = 0;
  // Counts up to the first row with both A and B empty: with rows 1, 2 and 4 filled, rows is 2 and
  // row 4 is not written. A row with just one of them filled still counts.
  while (rows < kRows && !(CtrlGrid1->Cells(kColA, rows + 1).isEmpty() && CtrlGrid1->Cells(kColB, rows + 1).isEmpty()))
    ++rows;
  for (const int c : {kColA, kColB, kColSum}) {
    for (int r = 1; r <= rows; ++r) {
      const QString s = CtrlGrid1->Cells(c, r);
      // Blanks go out as "0", so the three blocks have equal length and items at the same position
      // belong to the same row.
      list << (s.isEmpty() ? QStringLiteral("0") : s);
    }
    list << kEnd;
  }
  // The total row the dialog shows under the grid goes out with the columns, as a fourth block:
  // the total of the rows written (the dialog's total when no empty row cuts them short).
  double total = 0;
  for (int r = 1; r <= rows; ++r) {
    double v = 0;
    // Reads the subtotals back from the grid, so the written total is built from the texts that
    // are written.
    if (CellNumber(CtrlGrid1->Cells(kColSum, r), v)) total += Truncate(ketaSu, v);
  }
  list << QStringLiteral("合計") << FormatG(Truncate(ketaSu, total)) << kEnd;
  columns_ = list;
  // A pitch text that is no number falls back to 17 and 5.
  out.TableXPitch = StrToFloatDef(SaEdit1->text(), 17.0);
  out.TableYPitch = StrToFloatDef(SaEdit2->text(), 5.0);
  out.TableDigits = static_cast<uint8_t>(ketaSu);
  accept();
}

void TFhyou1::SpeedButton9Click() {
  CtrlGrid1->ControlHide();
  // Clears the grid only; the operator, the output settings and the caller's list stay as they
  // are.
  for (int r = 1; r <= kRows; ++r)
    for (const int c : {kColA, kColB, kColSum}) CtrlGrid1->SetCells(c, r, QString());
}

void TFhyou1::SpeedButton10Click() { reject(); }

void TFhyou1::reject() {
  // Tells the caller not to write the table; accept leaves Han true.
  Han = false;
  QDialog::reject();
}

void TFhyou1::MoveOnEnter() {
  const int col = CtrlGrid1->Col(), row = CtrlGrid1->Row();
  if (col == kColA) {
    CtrlGrid1->SetCurrentCell(kColB, row);
    return;
  }
  // From B in row 5 the move goes to A in row 6, and from row 60 back to A in row 1.
  CtrlGrid1->SetCurrentCell(kColA, row >= kRows ? 1 : row + 1);
}

bool TFhyou1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == CtrlGrid1 && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // With an editor open the key is left to CellDelegate; otherwise one Enter could move the cell
    // twice.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !CtrlGrid1->ShownControl()) {
      MoveOnEnter();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
