// The key settings dialog: two grids whose cells are drop-down lists of command labels.
#include "ui/main/key_settings_dialog.h"

#include "ui/main/main_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// The labels a cell offers: the commands of the range and a final blank for none.
QStringList Labels(int first, int last) {
  QStringList l;
  for (const KeyCommand& c : KeyCommands())
    if (c.number >= first && c.number <= last) l.append(QString::fromUtf16(c.label));
  // The blank has to stay last, because SetCell falls back to the last entry.
  l.append(QStringLiteral(" "));
  return l;
}

// The first entry of `columns` and of `widths` stands for the row header, not for a cell column.
// Widths {30, 117, 125} give a header of 30 and two columns of 117 and 125; the first title is not
// shown.
QTableWidget* MakeGrid(QWidget* parent, const QStringList& columns, const QStringList& rows,
                       const QList<int>& widths) {
  auto* g = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(columns.size()) - 1, parent);
  g->setHorizontalHeaderLabels(columns.mid(1));
  g->setVerticalHeaderLabels(rows);
  g->setCornerButtonEnabled(false);
  g->verticalHeader()->setDefaultSectionSize(22);
  g->verticalHeader()->setFixedWidth(widths[0]);
  for (int c = 1; c < widths.size(); ++c) g->setColumnWidth(c - 1, widths[c]);
  return g;
}

// An empty label is looked up as the single blank that Labels appends. A label the list does not
// offer also ends on that blank, so the next Grid() reads the cell as having no command.
void SetCell(QComboBox* box, const QString& label) {
  const int i = box->findText(label.trimmed().isEmpty() ? QStringLiteral(" ") : label);
  box->setCurrentIndex(i >= 0 ? i : box->count() - 1);
}

// The reverse of SetCell: the blank entry comes back as an empty string, so a KeyGrid read from
// the cells does not carry the list's placeholder.
QString CellText(const QComboBox* box) {
  const QString t = box->currentText();
  return t.trimmed().isEmpty() ? QString() : t;
}

}  // namespace

TFkey1::TFkey1(TFKelvo1& window) : QDialog(&window), window_(window) {
  setWindowTitle(QStringLiteral("ｷ-設定"));
  setObjectName(QStringLiteral("TFkey1"));
  resize(481, 375);

  QStringList letters;
  for (int i = 0; i < 26; ++i) letters.append(QStringLiteral(" %1 ").arg(QChar(u'A' + i)));
  CtrlGrid1 = MakeGrid(this, {QStringLiteral("①"), QStringLiteral("---"), QStringLiteral("Ctrl+")},
                       letters, {30, 117, 125});
  CtrlGrid1->setMinimumWidth(30 + 117 + 125 + 24);
  QStringList fkeys;
  for (int i = 1; i <= 12; ++i) fkeys.append(QStringLiteral("F%1").arg(i));
  fkeys.append(QStringLiteral("space"));
  CtrlGrid2 = MakeGrid(this, {QStringLiteral(" ②"), QStringLiteral("----")}, fkeys, {40, 127});

  // Both ends of each range are included. A command numbered 50 to 59 would be offered by neither
  // grid.
  const QStringList letterLabels = Labels(1, 49), functionLabels = Labels(60, 76);
  for (int r = 0; r < 26; ++r)
    for (int c = 0; c < 2; ++c) {
      auto* box = new QComboBox(CtrlGrid1);
      box->addItems(letterLabels);
      CtrlGrid1->setCellWidget(r, c, box);
    }
  // Row r stands for F(r+1), so row 2 is F3, and the last row, 12, is the space key.
  for (int r = 0; r < 13; ++r) {
    if (r < 2) {
      // The pointer's clicks: shown, never edited.
      auto* item = new QTableWidgetItem(r == 0 ? kLeftClickLabel : kRightClickLabel);
      item->setFlags(Qt::ItemIsEnabled);
      CtrlGrid2->setItem(r, 0, item);
      continue;
    }
    auto* box = new QComboBox(CtrlGrid2);
    box->addItems(functionLabels);
    CtrlGrid2->setCellWidget(r, 0, box);
  }

  auto* defaults = new QPushButton(QStringLiteral("ﾃﾞﾌｫﾙﾄ値"), this);
  auto* clear1 = new QPushButton(QStringLiteral("①全てｸﾘｱ"), this);
  auto* clear2 = new QPushButton(QStringLiteral("②全てｸﾘｱ"), this);
  auto* ok = new QPushButton(QStringLiteral("OK(初期設定登録）"), this);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  ok->setObjectName(QStringLiteral("Button4"));
  connect(defaults, &QPushButton::clicked, this, &TFkey1::Button1Click);
  connect(clear1, &QPushButton::clicked, this, &TFkey1::Button2Click);
  connect(clear2, &QPushButton::clicked, this, &TFkey1::Button3Click);
  connect(ok, &QPushButton::clicked, this, &TFkey1::Button4Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc presses it too

  auto* right = new QVBoxLayout;
  right->addWidget(CtrlGrid2, 1);
  right->addWidget(new QLabel(QStringLiteral("※F1･F2 - ﾏｳｽの左･右ｸﾘｯｸを割り当て(変更不可)"), this));
  for (QPushButton* b : {defaults, clear1, clear2, ok, cancel}) right->addWidget(b);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(CtrlGrid1, 3);
  layout->addLayout(right, 2);

  // Comes last because SetGrid works through the drop-down boxes, which must already sit in their
  // cells.
  SetGrid(GridFromActions(window_.ActionKeyList()));
}

// Gives null for a cell without a box, as in the first two rows of CtrlGrid2. Callers must leave
// those rows out, since SetCell and CellText use the pointer unchecked.
QComboBox* TFkey1::CellBox(QTableWidget* grid, int row, int column) const {
  return qobject_cast<QComboBox*>(grid->cellWidget(row, column));
}

// Reads the choices as they stand in the boxes, including ones not yet confirmed. The two click
// entries have no box and are filled in from their constants.
KeyGrid TFkey1::Grid() const {
  KeyGrid g;
  for (int r = 0; r < 26; ++r) {
    g.plain[r] = CellText(CellBox(CtrlGrid1, r, 0));
    g.ctrl[r] = CellText(CellBox(CtrlGrid1, r, 1));
  }
  g.fkeys[0] = kLeftClickLabel;
  g.fkeys[1] = kRightClickLabel;
  for (int r = 2; r < 13; ++r) g.fkeys[r] = CellText(CellBox(CtrlGrid2, r, 0));
  return g;
}

// Entries 0 and 1 of g.fkeys are ignored, because their rows are fixed.
void TFkey1::SetGrid(const KeyGrid& g) {
  for (int r = 0; r < 26; ++r) {
    SetCell(CellBox(CtrlGrid1, r, 0), g.plain[r]);
    SetCell(CellBox(CtrlGrid1, r, 1), g.ctrl[r]);
  }
  for (int r = 2; r < 13; ++r) SetCell(CellBox(CtrlGrid2, r, 0), g.fkeys[r]);
}

// Changes the boxes only; the window's keys stay as they are until Button4Click.
void TFkey1::Button1Click() { SetGrid(DefaultKeyGrid()); }

// Goes through the whole grid so that the function keys keep what is chosen on screen while the
// letters are emptied.
void TFkey1::Button2Click() {
  KeyGrid g = Grid();
  g.ClearLetters();
  SetGrid(g);
}

// The counterpart for the function keys. The rows of F1 and F2 keep their text whatever the
// cleared grid holds, as SetGrid does not write them.
void TFkey1::Button3Click() {
  KeyGrid g = Grid();
  g.ClearFunctions();
  SetGrid(g);
}

// The one place where the choices reach the window. Cancelling therefore needs no restoring: the
// dialog has changed nothing but its own boxes.
void TFkey1::Button4Click() {
  window_.AssignKeysFromGrid(Grid());
  accept();
}

}  // namespace kelvo
