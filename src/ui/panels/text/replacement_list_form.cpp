// The replacement list form: the grid of entries, their registration as "&H&" lines, the rows
// kept for the next opening, and the list files.
#include "ui/panels/text/replacement_list_form.h"

#include "calc_objects/replacement_list.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/input_stand_ins.h"
#include "ui/controls/comma_text.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/common/command_panel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// The one filter for both the open and the save dialog.
const QString kFilter = QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ　　[*.txt]|*.txt");

}  // namespace

// The menu actions are wired straight to the methods below. Two lists of the host outlive the
// form: ReplacementRows, the grid as last registered, which refills the cells here, and
// BulkTextLines, the registered entries.
TFhyoukei2::TFhyoukei2(PanelHost& host_, QWidget* parent) : QDialog(parent), host(host_) {
  setWindowTitle(QStringLiteral("変換文字列入力       (基準点    空白 or 0-左　1-中　2-右)"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  MainMenu1 = new QMenuBar(this);
  outer->setMenuBar(MainMenu1);
  QMenu* file = MainMenu1->addMenu(QStringLiteral("ファイル(&F)"));
  Open1 = file->addAction(QStringLiteral("開く(&O)..."), this, &TFhyoukei2::OpenList);
  Save1 = file->addAction(QStringLiteral("上書き保存(&S)"), this, &TFhyoukei2::SaveList);
  SaveAs1 = file->addAction(QStringLiteral("名前をつけて保存(&A)..."), this, &TFhyoukei2::SaveListAs);
  ClearTable1 = file->addAction(QStringLiteral("表ﾃﾞ-ﾀ-初期化(&D)."), this, &TFhyoukei2::ClearTable);
  // Empties the registered entries and leaves the grid and the remembered rows alone; ClearTable
  // does the reverse.
  ClearList1 = file->addAction(QStringLiteral("登録変換文字初期化(&N)."), this, [this] { host.BulkTextLines().clear(); });
  file->addSeparator();
  // Leaving this way registers nothing, so what was typed since the last Register is not put into
  // the host's rows.
  Exit1 = file->addAction(QStringLiteral("終了(&X)"), this, &QDialog::reject);
  Register1 = MainMenu1->addAction(QStringLiteral("変換文字登録(&z)"));
  connect(Register1, &QAction::triggered, this, &TFhyoukei2::Register);
  Exit2 = MainMenu1->addAction(QStringLiteral("終了(&E)"));
  connect(Exit2, &QAction::triggered, this, &QDialog::reject);
  Go1 = MainMenu1->addAction(QStringLiteral("登録し変換コマンドに移行(&C)"));
  connect(Go1, &QAction::triggered, this, &TFhyoukei2::RegisterAndGo);

  CtrlGrid1 = new TCtrlGrid(this);
  CtrlGrid1->SetColCount(4);
  // One row more than there are entries, because row 0 holds the titles. That is why the entry
  // loops run from 1 to kRows inclusive.
  CtrlGrid1->SetRowCount(kRows + 1);
  CtrlGrid1->SetFixedRows(1);
  CtrlGrid1->SetFixedCols(1);
  CtrlGrid1->SetColTitles({QStringLiteral("No"), QStringLiteral("変換前文字列"), QStringLiteral("変換後文字列"),
                           QStringLiteral("基準点")});
  const int widths[] = {30, 224, 256, 68};
  for (int c = 0; c < 4; ++c) CtrlGrid1->setColumnWidth(c, widths[c]);
  CtrlGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  outer->addWidget(CtrlGrid1, 1);
  resize(620, 420);

  ComboBox1 = new QComboBox(CtrlGrid1);
  ComboBox1->addItems({QStringLiteral("0　"), QStringLiteral("1"), QStringLiteral("2")});
  ComboBox1->hide();
  // The base point list joins the grid at the first press on a cell; until then it stays hidden.
  connect(CtrlGrid1, &QTableWidget::cellPressed, this, [this] { AttachBaseList(); });
  connect(ComboBox1, &QComboBox::activated, this, [this] { CtrlGrid1->setFocus(); });

  const QStringList& rows = host.ReplacementRows();
  for (int r = 1; r <= kRows; ++r) {
    // With nothing remembered, the rows are blank and column 0 gets its numbers, padded to two
    // places (" 1", "10", "120"). Otherwise the numbers come back with the remembered rows, as
    // column 0 is stored too.
    if (rows.isEmpty()) {
      CtrlGrid1->SetCells(0, r, QStringLiteral("%1").arg(r, 2));
      continue;
    }
    // Remembered rows count from 0 and grid rows from 1, so grid row 1 takes rows[0].
    if (r - 1 >= rows.size()) continue;
    const QStringList cells = CommaItems(rows[r - 1]);
    for (int c = 0; c < 4 && c < cells.size(); ++c) CtrlGrid1->SetCells(c, r, cells[c]);
  }
}

TFhyoukei2::~TFhyoukei2() { CloseInputMethod(); }

// Runs on each cell press, but the flag lets the combo box be added to column 3 just once.
void TFhyoukei2::AttachBaseList() {
  if (listAttached_) return;
  listAttached_ = true;
  CtrlGrid1->Ctrls().Add(3, -1, ComboBox1);
}

// Lines that do not parse take no row and are not counted. With 123 valid entries, rows 1 to 120
// are filled and 3 is returned.
int TFhyoukei2::FillRows(const QStringList& lines) {
  int row = 1, left = 0;
  for (const QString& line : lines) {
    ReplacementEntry e;
    // The fields as written, each trimmed; the anchor stays as text.
    const QString t = Trim(line);
    // The parsed entry itself is not used; the call serves as the test of whether the line is an
    // entry.
    if (!ParseReplacementEntry(t, e)) continue;
    if (row > kRows) {
      ++left;
      continue;
    }
    // Drops the three characters of "&H&" and cuts the rest at the quotation marks: &H&ABC"DEF"1
    // fills the columns with ABC, DEF and 1. A missing field blanks its cell.
    const QStringList fields = t.mid(3).split(u'"');
    for (int c = 0; c < 3; ++c) CtrlGrid1->SetCells(c + 1, row, c < fields.size() ? Trim(fields[c]) : QString());
    ++row;
  }
  return left;
}

// Works from the cells as they stand now, so a list can be saved without being registered first.
QStringList TFhyoukei2::ListLines() const {
  QStringList lines;
  for (int r = 1; r <= kRows; ++r)
    if (!CtrlGrid1->Cells(1, r).isEmpty())
      lines.append(FormatReplacementEntry(CtrlGrid1->Cells(1, r), CtrlGrid1->Cells(2, r), CtrlGrid1->Cells(3, r)));
  return lines;
}

void TFhyoukei2::OpenList() {
  const std::optional<QString> path = dialogs().fileName(false, QString(), kFilter, HozonName);
  if (!path || path->isEmpty()) return;
  QStringList lines;
  QString reason;
  if (!LoadReplacementList(*path, lines, reason)) {
    ShowMessage(reason);
    return;
  }
  // Set after the load has succeeded, so a file that fails to load does not become the target of
  // SaveList.
  HozonName = *path;
  if (const int left = FillRows(lines); left > 0)
    ShowMessage(QStringLiteral("変換文字列は%1行までです。残りの%2行は読み込みませんでした。").arg(kRows).arg(left));
}

void TFhyoukei2::WriteList(const QString& path) {
  QString reason;
  if (!SaveReplacementList(path, ListLines(), reason)) ShowMessage(reason);
}

void TFhyoukei2::SaveList() {
  if (HozonName.isEmpty()) {
    SaveListAs();
    return;
  }
  WriteList(HozonName);
}

void TFhyoukei2::SaveListAs() {
  const QString initial = HozonName.isEmpty() ? QStringLiteral("無題.txt") : HozonName;
  std::optional<QString> path = dialogs().fileName(true, QString(), kFilter, initial);
  if (!path || path->isEmpty()) return;
  // A name without an extension gets one: "list" becomes "list.txt", while "list.dat" stays as
  // typed.
  if (QFileInfo(*path).suffix().isEmpty()) *path += QStringLiteral(".txt");
  WriteList(*path);
  HozonName = *path;
}

void TFhyoukei2::ClearTable() {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= 3; ++c) CtrlGrid1->SetCells(c, r, QString());
  // Without this the next opening would bring the cleared rows back. Column 0 is kept in the loop
  // above, so the numbers stay visible.
  host.ReplacementRows().clear();
}

// Stores the grid twice: all 120 rows, blank ones included, replace the remembered rows so that
// each keeps its position, while the entries are appended to those already registered. The form
// stays open.
void TFhyoukei2::Register() {
  CtrlGrid1->ControlHide();
  QStringList& rows = host.ReplacementRows();
  QStringList& list = host.BulkTextLines();
  rows.clear();
  for (int r = 1; r <= kRows; ++r) {
    QStringList cells;
    for (int c = 0; c < 4; ++c) cells.append(CtrlGrid1->Cells(c, r));
    // The row is remembered as typed, before an empty base point becomes "0".
    rows.append(CommaText(cells));
    if (Trim(cells[1]).isEmpty()) continue;
    if (Trim(cells[3]).isEmpty()) CtrlGrid1->SetCells(3, r, QStringLiteral("0"));
    // The base point is read from the grid again because cells[3] still holds the text from before
    // "0" was filled in.
    list.append(FormatReplacementEntry(cells[1], cells[2], CtrlGrid1->Cells(3, r)));
  }
}

void TFhyoukei2::RegisterAndGo() {
  Register();
  // Set before the dialog ends, so that the opener finds it when accept() returns control.
  ikou = true;
  accept();
}

}  // namespace kelvo
