// The parametric input area: reading a script's input lines into the grid, editing them, the
// registered strings, and writing the values back into the script text.
#include "ui/panels/shapes/parametric_input_grid.h"

#include "geometry/serial_label.h"
#include "platform/gui/dialogs.h"
#include "shapes/script_interpreter.h"
#include "ui/controls/control_grid.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/text/registered_strings.h"
#include "ui/panels/text/registered_strings_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// Counts the columns of the enum below, so the two change together with the titles set in the
// constructor. The name and kind columns are hidden but hold what is needed to rebuild a script
// line.
constexpr int kColumns = 7;
enum Column { kPrompt = 0, kValue = 1, kMinus = 2, kPlus = 3, kRefer = 4, kName = 5, kKind = 6 };

// Matches "input" in any letter case, anywhere in the line, and also wants a '%', the sign that
// starts a variable name.
bool IsInputLine(const QString& line) {
  const QString low = line.toLower();
  return low.contains(QLatin1String("input")) && low.contains(u'%');
}

// Builds the whole statement anew: prompt 幅, name %W and value 30 give input"幅"%W=30, or
// input"幅"%W="30" when the kind is "1". The four texts go through one arg() call, so a '%' inside
// a name or prompt is not taken for a placeholder.
QString InputLine(const ParametricInput& r, const QString& value) {
  if (r.kind.trimmed() == QLatin1String("1"))
    return QStringLiteral("%1\"%2\"%3=\"%4\"").arg(QStringLiteral("input"), r.prompt, r.name, value);
  return QStringLiteral("%1\"%2\"%3=%4").arg(QStringLiteral("input"), r.prompt, r.name, value);
}

}  // namespace

// The interpreter yields a flat list in which an entry starting with '%' opens a group of four:
// name, value, prompt, kind. Entries outside a group are skipped.
std::vector<ParametricInput> ScriptInputs(const QStringList& lines, double scale,
                                          std::span<const Rmoziretu2> styles) {
  TParamezobj script(scale, styles);
  script.assign(lines);
  script.inputdata_yomu();
  const QStringList& data = script.inputdata();
  std::vector<ParametricInput> rows;
  const qsizetype n = data.size();
  // A group cut short at the end of the list gets empty strings for its missing parts.
  const auto at = [&](qsizetype i) { return i < n ? data[i] : QString(); };
  // Stopping at n - 1 means a name standing alone as the last entry makes no row.
  for (qsizetype k = 0; k < n - 1;) {
    if (!data[k].startsWith(u'%')) {
      ++k;
      continue;
    }
    rows.push_back({at(k), at(k + 1), at(k + 2), at(k + 3)});
    k += 4;
  }
  return rows;
}

// A first line "#box" gives "box"; an empty script, or a first line without '#', gives an empty
// description.
QString ScriptDescription(const QStringList& lines) {
  if (lines.isEmpty() || !lines.front().contains(u'#')) return {};
  return lines.front().mid(1);
}

// Pairs by position, not by name: the first input line takes the first row, and so on, so the rows
// must keep the script's order. Input lines beyond the last row stay as they are, and surplus rows
// are ignored.
QStringList WriteInputsBack(const QStringList& lines, const std::vector<ParametricInput>& rows) {
  QStringList out = lines;
  size_t r = 0;
  for (QString& line : out) {
    if (r >= rows.size()) break;
    if (!IsInputLine(line)) continue;
    line = InputLine(rows[r], rows[r].value);
    ++r;
  }
  return out;
}

// Steps only the script's first input and rewrites only the first input line. With no inputs, both
// text and _str are left untouched.
void Memo_kakikae_GaibuNanbaling(QStringList& text, bool Lbuton, QString& _str, double scale,
                                 std::span<const Rmoziretu2> styles) {
  const std::vector<ParametricInput> rows = ScriptInputs(text, scale, styles);
  if (rows.empty()) return;
  QString stepped;
  StepLastChar(rows.front().value, Lbuton, stepped);
  for (QString& line : text) {
    if (!IsInputLine(line)) continue;
    line = InputLine(rows.front(), stepped);
    break;
  }
  // An empty result still leaves a caption to show.
  _str = stepped.isEmpty() ? QStringLiteral("増減") : stepped;
}

// ---- The widget

ParametricInputGrid::ParametricInputGrid(PanelHost* host, QWidget* parent) : QWidget(parent), host_(host) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  Panel3 = new QLabel(this);
  Panel3->setAutoFillBackground(true);
  Panel3->setStyleSheet(QStringLiteral("background: white"));
  CtrlGrid1 = new TCtrlGrid(this);
  CtrlGrid1->SetColCount(kColumns);
  CtrlGrid1->SetRowCount(2);
  CtrlGrid1->SetFixedCols(1);
  CtrlGrid1->SetFixedRows(1);
  CtrlGrid1->SetColTitles({QStringLiteral("説明文　　　　　"), QStringLiteral("入力"), QStringLiteral("減"),
                           QStringLiteral("増"), QStringLiteral("文字"), QStringLiteral("変数名"),
                           QStringLiteral("数値0文字1")});
  CtrlGrid1->SetRowTitles({QStringLiteral("説明文　　　　　"), QStringLiteral(" ")});
  CtrlGrid1->setColumnWidth(kMinus, 30);
  CtrlGrid1->setColumnWidth(kPlus, 30);
  CtrlGrid1->setColumnWidth(kRefer, 36);
  CtrlGrid1->setColumnHidden(kName, true);
  CtrlGrid1->setColumnHidden(kKind, true);
  Button1 = new QPushButton(QStringLiteral("＋"), this);
  Button2 = new QPushButton(QStringLiteral("－"), this);
  Button3 = new QPushButton(QStringLiteral("参照"), this);
  for (QPushButton* b : {Button1, Button2, Button3}) b->hide();
  CtrlGrid1->Ctrls().Add(kMinus, -1, Button2);
  CtrlGrid1->Ctrls().Add(kPlus, -1, Button1);
  CtrlGrid1->Ctrls().Add(kRefer, -1, Button3);
  outer->addWidget(Panel3);
  outer->addWidget(CtrlGrid1, 1);
  CtrlGrid1->hide();

  connect(Button1, &QPushButton::clicked, this, [this] { StepValue(true); });
  connect(Button2, &QPushButton::clicked, this, [this] { StepValue(false); });
  connect(Button3, &QPushButton::clicked, this, &ParametricInputGrid::Refer);
  // The header row, and the -1 reported when no cell is current, leave sRow1 on the last value
  // row.
  connect(CtrlGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (row >= 1) sRow1 = row;
    // Only the values are typed; the prompts and the hidden name and kind are not.
    CtrlGrid1->SetGoEditing(col != kName && col != kKind);
  });
  // Pressing a prompt opens the registered strings for its row; sRow1 is set first because Refer()
  // writes its result there.
  connect(CtrlGrid1, &QTableWidget::cellPressed, this, [this](int row, int col) {
    if (row < 1 || col != kPrompt) return;
    sRow1 = row;
    Refer();
  });
  // Lets eventFilter() see the grid's key presses before the grid handles them.
  CtrlGrid1->installEventFilter(this);
}

bool ParametricInputGrid::eventFilter(QObject* watched, QEvent* e) {
  if (watched == CtrlGrid1 && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !CtrlGrid1->ShownControl()) {
      // Enter walks down the values, from the last row back to the first.
      const int rows = CtrlGrid1->RowCount();
      // With three rows, header included, Enter on row 2 finds 3 >= 3 and goes to row 1, passing
      // over the header.
      const int next = CtrlGrid1->Row() + 1 >= rows ? 1 : CtrlGrid1->Row() + 1;
      if (rows > 1) CtrlGrid1->SetCurrentCell(kValue, next);
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

// The description is shown even when the script has no inputs; then the grid is hidden and false
// is returned.
bool ParametricInputGrid::LoadScript(const QStringList& lines, double scale, std::span<const Rmoziretu2> styles) {
  Panel3->setText(ScriptDescription(lines));
  const std::vector<ParametricInput> rows = ScriptInputs(lines, scale, styles);
  if (rows.empty()) {
    CtrlGrid1->hide();
    return false;
  }
  // One row more than the inputs, as row 0 holds the titles; input i sits in row i + 1.
  CtrlGrid1->SetRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    CtrlGrid1->SetCells(kPrompt, r, rows[i].prompt);
    CtrlGrid1->SetCells(kValue, r, rows[i].value);
    CtrlGrid1->SetCells(kName, r, rows[i].name);
    CtrlGrid1->SetCells(kKind, r, rows[i].kind);
    // item() is Qt's own call and takes the row first, while SetCells() takes the column first.
    if (QTableWidgetItem* it = CtrlGrid1->item(r, kPrompt)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (QTableWidgetItem* it = CtrlGrid1->item(r, kValue)) it->setTextAlignment(Qt::AlignCenter);
  }
  sRow1 = 1;
  CtrlGrid1->show();
  return true;
}

void ParametricInputGrid::ClearInput() {
  CtrlGrid1->ControlHide();
  CtrlGrid1->hide();
  CtrlGrid1->SetRowCount(2);
  Panel3->clear();
}

// Reads the grid's own hidden flag, not its visibility, so the answer holds even while the
// surrounding window is not shown.
bool ParametricInputGrid::HasInputs() const { return !CtrlGrid1->isHidden(); }

// Returns every row under the header in grid order, which WriteInputsBack() relies on. It does not
// check HasInputs(): after ClearInput() one row is still returned.
std::vector<ParametricInput> ParametricInputGrid::Rows() const {
  CtrlGrid1->ControlHide();
  std::vector<ParametricInput> rows;
  for (int r = 1; r < CtrlGrid1->RowCount(); ++r)
    rows.push_back({CtrlGrid1->Cells(kName, r), CtrlGrid1->Cells(kValue, r), CtrlGrid1->Cells(kPrompt, r),
                    CtrlGrid1->Cells(kKind, r)});
  return rows;
}

void ParametricInputGrid::SetColumnWidths(int prompt, int value) {
  // A narrow window still leaves room for a prompt and a value.
  CtrlGrid1->setColumnWidth(kPrompt, std::max(prompt, 120));
  CtrlGrid1->setColumnWidth(kValue, std::max(value, 120));
}

void ParametricInputGrid::StepValue(bool up) {
  // ClearInput() shrinks the grid without resetting sRow1, so the row may lie past the end.
  if (sRow1 < 1 || sRow1 >= CtrlGrid1->RowCount()) return;
  QString stepped;
  StepLastChar(CtrlGrid1->Cells(kValue, sRow1), up, stepped);
  CtrlGrid1->SetCells(kValue, sRow1, stepped);
}

void ParametricInputGrid::Refer() {
  QString path;
  int fallbackTab = 0;
  // Without a host the tab refers to a local that outlives the modal call, the path stays empty
  // and writable stays false.
  int& tab = host_ ? host_->RegisteredStringsTab() : fallbackTab;
  bool writable = false;
  if (host_ && !host_->ProgramFolder().isEmpty()) {
    path = host_->ProgramFolder() + RegisteredStringsFileName();
    writable = host_->ProgramFolderWritable();
  }
  TFtexttou1 d(path, tab, writable, this);
  if (placeRefer) placeRefer(d);
  dialogs().modal(d);
  // A dialog left without a choice, or with an empty string, changes no value.
  if (!d.FHan || d.FStrkeka.isEmpty()) return;
  ApplyReferText(d.FStrkeka, d.FMtype);
}

// Text with ".." is a list that fills the values from row 1 down, whatever sRow1 and mtype are;
// other text goes to row sRow1 alone.
void ParametricInputGrid::ApplyReferText(const QString& text, uint8_t mtype) {
  CtrlGrid1->ControlHide();
  if (text.contains(QLatin1String(".."))) {
    QString list = text;
    list.replace(QLatin1String(".."), QLatin1String(";"));
    // With two value rows, "10..20..30" puts 10 in row 1 and 20 in row 2 and drops 30. A ';'
    // already in such a list separates too, and an empty piece clears its row.
    const QStringList pieces = list.split(u';');
    for (int k = 0; k < pieces.size() && k + 1 < CtrlGrid1->RowCount(); ++k) CtrlGrid1->SetCells(kValue, k + 1, pieces[k]);
    return;
  }
  if (sRow1 < 1 || sRow1 >= CtrlGrid1->RowCount()) return;
  const QString old = CtrlGrid1->Cells(kValue, sRow1);
  // With "A" chosen and "5" in the cell, mtype 1 gives "A5", 2 gives "5A" and any other value
  // gives "A".
  CtrlGrid1->SetCells(kValue, sRow1, mtype == 1 ? text + old : mtype == 2 ? old + text : text);
}

}  // namespace kelvo
