// The registered-strings dialog and the bulk-input pick list.
#include "ui/panels/text/registered_strings_dialog.h"

#include "canvas/canvas_types.h"
#include "geometry/serial_label.h"
#include "platform/gui/dialogs.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/base_point_picker.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_input_edits.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// Both kinds of box start on their first item. An editable one also takes typed values that are
// not in `items`, so readers must use currentText rather than the index.
QComboBox* Choice(QWidget* parent, const QStringList& items, bool editable) {
  auto* c = new QComboBox(parent);
  c->setEditable(editable);
  c->addItems(items);
  c->setCurrentIndex(0);
  return c;
}

const QString kTextFilter = QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ　　[.txt] (*.txt)");

}  // namespace

// Builds all controls and connections first and reads the strings last, since FillTabs and
// FillList write into TabControl1 and ListBox1. From then on `tabs_` is the working copy: the edit
// methods change it and mark it through kakikae_han, and the file is written when Confirm runs.
TFtexttou1::TFtexttou1(const QString& path, int& lastTab, bool writable, QWidget* parent)
    : QDialog(parent), path_(path), lastTab_(lastTab), writable_(writable) {
  setWindowTitle(QStringLiteral("登録文字列選択　　ｴﾃﾞｨｯﾄ内でｸﾘｯｸすればｶｰｿﾙ(ｸﾘｯｸ)位置に新たに文字列を挿入できます。"));
  auto* outer = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  SpeedButton1 = HintButton(this, QStringLiteral("開く"), QStringLiteral("ファイを開く"));
  SpeedButton8 = HintButton(this, QStringLiteral("保存"), QStringLiteral("データをファイルに書出"));
  CombopiBox1 = new TCombopiBox(this);
  // Stays hidden until ShowBasePoint supplies the settings that the box edits.
  CombopiBox1->setVisible(false);
  top->addWidget(SpeedButton1);
  top->addWidget(SpeedButton8);
  top->addStretch(1);
  top->addWidget(CombopiBox1);
  outer->addLayout(top);

  TabControl1 = new QTabBar(this);
  TabControl1->setExpanding(false);
  outer->addWidget(TabControl1);
  ListBox1 = new QListWidget(this);
  // A drag reorders just the list's own rows; the rowsMoved handler below has to repeat the move
  // in the tab's strings, or the two would drift apart.
  ListBox1->setDragDropMode(QAbstractItemView::InternalMove);
  ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  outer->addWidget(ListBox1, 1);

  auto* editRow = new QHBoxLayout;
  Edit1 = new QLineEdit(this);
  Edit1->setContextMenuPolicy(Qt::CustomContextMenu);
  overwrite_ = new OverwriteTyping(Edit1);
  SpeedButton13 = HintButton(this, QStringLiteral("Ｃ"), QString());
  SpeedButton12 = HintButton(this, QStringLiteral(".."), QString());
  editRow->addWidget(Edit1, 1);
  editRow->addWidget(SpeedButton13);
  editRow->addWidget(SpeedButton12);
  outer->addLayout(editRow);

  auto* stepRow = new QHBoxLayout;
  SpeedButton4 = HintButton(this, QStringLiteral("増"), QString());
  SpeedButton5 = HintButton(this, QStringLiteral("減"), QString());
  SpeedButton6 = HintButton(this, QStringLiteral("前"), QString(), true);
  SpeedButton7 = HintButton(this, QStringLiteral("後"), QString(), true);
  // The group is exclusive and SpeedButton6 starts down, so one of the two is down at any time and
  // Step needs to test only SpeedButton6.
  auto* stepGroup = new QButtonGroup(this);
  stepGroup->addButton(SpeedButton6);
  stepGroup->addButton(SpeedButton7);
  SpeedButton6->setChecked(true);
  SpeedButton2 = HintButton(this, QStringLiteral("挿入"), QString(), true);
  SpeedButton9 = HintButton(this, QStringLiteral("上書き"), QString(), true);
  SpeedButton10 = HintButton(this, QStringLiteral("前追加"), QString(), true);
  SpeedButton11 = HintButton(this, QStringLiteral("後追加"), QString(), true);
  // Set before the toggled handlers are connected; with this button down Confirm reports FMtype 0.
  SpeedButton9->setChecked(true);
  for (QToolButton* b : {SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton2}) stepRow->addWidget(b);
  stepRow->addSpacing(12);
  stepRow->addWidget(new QLabel(QStringLiteral("終了後"), this));
  for (QToolButton* b : {SpeedButton9, SpeedButton10, SpeedButton11}) {
    stepRow->addWidget(b);
    // At most one of the three is down; all may be up.
    connect(b, &QToolButton::toggled, this, [this, b](bool down) {
      // Releasing the other buttons fires their toggled(false), which ends here, so the handlers
      // cannot chase each other. An exclusive QButtonGroup would not do, as it does not let the
      // user release the button that is down.
      if (!down) return;
      for (QToolButton* other : {SpeedButton9, SpeedButton10, SpeedButton11})
        if (other != b) other->setChecked(false);
    });
  }
  stepRow->addStretch(1);
  outer->addLayout(stepRow);

  auto* codeRow = new QHBoxLayout;
  SpeedButton14 = HintButton(this, QStringLiteral("任意文字記号追加"), QString());
  ComboBCalc1 = Choice(this, {"50,50", "70,70", "100,100", "150,150", "200,200"}, true);
  ComboCalc1 = Choice(this, {"0", "2", "3", "4", "5", "6", "7"}, true);
  ComboBox1 = Choice(this, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, false);
  ComboBox2 = Choice(this, {"0", "1"}, false);
  ComboBox3 = Choice(this, {"0", "1", "2", "3", "4", "5"}, false);
  codeRow->addWidget(SpeedButton14);
  const std::pair<const char*, QComboBox*> labelled[] = {
      {"W,H", ComboBCalc1}, {"空き", ComboCalc1}, {"太さ", ComboBox1}, {"斜め", ComboBox2}, {"ﾌｫﾝﾄNo", ComboBox3}};
  for (const auto& [label, box] : labelled) {
    codeRow->addWidget(new QLabel(QString::fromUtf8(label), this));
    codeRow->addWidget(box);
  }
  codeRow->addStretch(1);
  outer->addLayout(codeRow);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  // Push buttons in a QDialog are auto-default, so without these two calls Enter pressed in Edit1
  // would click one of them and close the dialog.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);

  PopupMenu1 = new QMenu(this);
  AddItem = PopupMenu1->addAction(QStringLiteral("出力文字列を追加"), this, &TFtexttou1::AddOutput);
  ReplaceItem = PopupMenu1->addAction(QStringLiteral("選択文字列を出力文字列に変更"), this, &TFtexttou1::ReplaceSelected);
  DeleteItem = PopupMenu1->addAction(QStringLiteral("選択文字列を削除"), this, &TFtexttou1::DeleteSelected);

  connect(ok, &QPushButton::clicked, this, &TFtexttou1::Confirm);
  connect(cancel, &QPushButton::clicked, this, &TFtexttou1::Cancel);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFtexttou1::Import);
  connect(SpeedButton8, &QToolButton::clicked, this, &TFtexttou1::Export);
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { Step(true); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { Step(false); });
  connect(SpeedButton13, &QToolButton::clicked, Edit1, &QLineEdit::clear);
  connect(SpeedButton12, &QToolButton::clicked, this, [this] {
    Edit1->setText(Edit1->text() + QStringLiteral(".."));
    Edit1->setCursorPosition(static_cast<int>(Edit1->text().size()));
  });
  connect(SpeedButton14, &QToolButton::clicked, this, &TFtexttou1::AppendFormatCode);
  // FillTabs blocks this signal while it rebuilds the tabs and calls FillList itself.
  connect(TabControl1, &QTabBar::currentChanged, this, [this] { FillList(); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ListClick(ListBox1->row(item)); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ListDoubleClick(ListBox1->row(item)); });
  connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // What the menu may do depends on the selection and on the text in Edit1, so it is worked out
    // anew at each opening.
    UpdateMenu();
    PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at));
  });
  // A drag within the list moves the string.
  connect(ListBox1->model(), &QAbstractItemModel::rowsMoved, this,
          [this](const QModelIndex&, int from, int, const QModelIndex&, int to) {
            // The model has already moved its row when this runs, so the handler changes the
            // strings alone and must not refill the list.
            StringTab* tab = CurrentTab();
            if (!tab || from < 0 || from >= tab->strings.size()) return;
            // Qt gives `to` as the row before which the item lands, counted while it is still in
            // its old place; QStringList::move wants the final index. Dragging row 1 below row 3
            // gives to = 4 and so move(1, 3); dragging row 3 above row 1 gives to = 1, used as it
            // is.
            tab->strings.move(from, to > from ? to - 1 : to);
            kakikae_han = true;
          });
  connect(Edit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu;
    FillTextBoxMenu(menu, Edit1, false, [] {}, {});
    menu.exec(Edit1->mapToGlobal(at));
  });
  connect(CombopiBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    // Without ShowBasePoint there is no target to write to, and index -1 means no choice. A valid
    // choice goes into the caller's settings at once, not at OK, so Cancel does not take it back.
    if (sunPo_ && i >= 0) sunPo_->M_kiten = TextKitenOfBoxIndex(i);
  });
  connect(CombopiBox1, &TCombopiBox::QubuClick, this, [this](QObject*) {
    const KitenChoice c = RunKitenPicker(this, CombopiBox1->currentIndex(), false);
    // Results outside 0..8 leave the box alone. A new index runs the handler above, which stores
    // the base point, so nothing more is written here.
    if (c.KitenNo >= 0 && c.KitenNo <= 8) CombopiBox1->setCurrentIndex(c.KitenNo);
  });

  // The strings: read in file order, held with their keys renumbered 1..count.
  QString reason;
  // A missing or empty file counts as success with no tabs: the dialog then opens empty and
  // CurrentTab gives null until an import brings tabs.
  if (!ReadRegisteredStrings(path_, tabs_, reason)) {
    // Keeps SaveIfChanged from replacing the unreadable file with whatever the dialog holds by
    // then, imported tabs included.
    loadFailed_ = true;
    dialogs().message(QStringLiteral("登録文字列ファイルを読めません: ") + reason, MsgKind::Error);
  }
  FillTabs();
  resize(620, 460);
}

// Keeps the address of `sunPo`, which therefore has to stay alive for as long as the user can
// change the box.
void TFtexttou1::ShowBasePoint(RkoteiSun& sunPo) {
  sunPo_ = &sunPo;
  CombopiBox1->setCurrentIndex(BoxIndexOfTextKiten(sunPo.M_kiten));
  CombopiBox1->setVisible(true);
}

void TFtexttou1::FillTabs() {
  // Removing and adding tabs shifts the current index; with signals on, each shift would refill
  // the list from a half-built bar. The list is filled once, at the end.
  const QSignalBlocker block(TabControl1);
  while (TabControl1->count() > 0) TabControl1->removeTab(0);
  for (const StringTab& t : tabs_) TabControl1->addTab(t.name);
  if (!tabs_.empty()) {
    // The remembered index may come from a set with more tabs. With three tabs, 2 selects the
    // third, while 3 or -1 falls back to the first.
    const int remembered = lastTab_ > 0 && lastTab_ < static_cast<int>(tabs_.size()) ? lastTab_ : 0;
    TabControl1->setCurrentIndex(remembered);
  }
  FillList();
}

// Shows the current tab's strings so that list row i is strings[i]. The edit methods use a row
// directly as a string index, so each of them has to change both sides alike.
void TFtexttou1::FillList() {
  const QSignalBlocker block(ListBox1->model());
  ListBox1->clear();
  if (const StringTab* tab = CurrentTab()) ListBox1->addItems(tab->strings);
}

// Relies on the tab bar having the order of `tabs_`. The pointer goes stale when `tabs_` is
// replaced, as Import does, so callers fetch it afresh instead of keeping it. Null when there are
// no tabs.
StringTab* TFtexttou1::CurrentTab() {
  const int i = TabControl1->currentIndex();
  return i >= 0 && i < static_cast<int>(tabs_.size()) ? &tabs_[static_cast<size_t>(i)] : nullptr;
}

void TFtexttou1::ListClick(int row) {
  if (row < 0 || row >= ListBox1->count()) return;
  ListBox1->setCurrentRow(row);
  const QString s = ListBox1->item(row)->text();
  Edit1->selectAll();
  // With "AB" in Edit1, a click on "CD" gives "CD", or "ABCD" while SpeedButton2 is down.
  if (Edit1->text().isEmpty() || !SpeedButton2->isChecked()) Edit1->setText(s);
  else Edit1->setText(Edit1->text() + s);
}

void TFtexttou1::ListDoubleClick(int row) {
  if (row < 0 || row >= ListBox1->count()) return;
  // The first click of the pair has already run ListClick, so Confirm takes the text which that
  // put into Edit1.
  Confirm();
}

void TFtexttou1::UpdateMenu() {
  const StringTab* tab = CurrentTab();
  const int row = ListBox1->currentRow();
  const bool selected = row >= 0 && ListBox1->currentItem() && ListBox1->currentItem()->isSelected();
  // Adding or replacing is pointless when the selected string already equals the text. `!selected`
  // is tested first because item(row) is null when no row is current.
  const bool differs = !selected || ListBox1->item(row)->text() != Edit1->text();
  const bool canWrite = tab && !Edit1->text().isEmpty() && differs;
  AddItem->setEnabled(canWrite);
  ReplaceItem->setEnabled(canWrite && selected);
  DeleteItem->setEnabled(tab && selected);
}

// Appends to the strings and the list together. Equal strings elsewhere in the tab are not looked
// for, so duplicates can arise.
void TFtexttou1::AddOutput() {
  StringTab* tab = CurrentTab();
  if (!tab || Edit1->text().isEmpty()) return;
  tab->strings.append(Edit1->text());
  ListBox1->addItem(Edit1->text());
  kakikae_han = true;
}

void TFtexttou1::ReplaceSelected() {
  StringTab* tab = CurrentTab();
  const int row = ListBox1->currentRow();
  // The row is checked against the strings rather than the list, as it indexes them next.
  if (!tab || row < 0 || row >= tab->strings.size() || Edit1->text().isEmpty()) return;
  tab->strings[row] = Edit1->text();
  ListBox1->item(row)->setText(Edit1->text());
  kakikae_han = true;
}

void TFtexttou1::DeleteSelected() {
  StringTab* tab = CurrentTab();
  const int row = ListBox1->currentRow();
  if (!tab || row < 0 || row >= tab->strings.size()) return;
  tab->strings.removeAt(row);
  const QSignalBlocker block(ListBox1->model());
  // takeItem detaches the item and passes its ownership to the caller, so it has to be deleted
  // here.
  delete ListBox1->takeItem(row);
  kakikae_han = true;
}

// Here `to` is the final index, unlike the destination row in the rowsMoved handler: moving 0 to 2
// in A, B, C gives B, C, A.
void TFtexttou1::MoveString(int from, int to) {
  StringTab* tab = CurrentTab();
  if (!tab || from < 0 || from >= tab->strings.size() || to < 0 || to >= tab->strings.size() || from == to) return;
  tab->strings.move(from, to);
  FillList();
  // Refilling the list dropped its current row, so the moved string is made current again
  // afterwards.
  ListBox1->setCurrentRow(to);
  kakikae_han = true;
}

void TFtexttou1::Step(bool up) {
  QString stepped;
  if (SpeedButton6->isChecked()) StepSerialText(Edit1->text(), up, stepped);
  else StepLastChar(Edit1->text(), up, stepped);
  Edit1->setText(stepped);
}

// Hands over the boxes' texts unparsed, so values typed into the two editable boxes reach
// WithFormatCode as they stand.
void TFtexttou1::AppendFormatCode() {
  Edit1->setText(WithFormatCode(Edit1->text(), ComboBCalc1->currentText(), ComboCalc1->currentText(),
                                ComboBox1->currentText(), ComboBox2->currentText(), ComboBox3->currentText()));
}

void TFtexttou1::Import() {
  const std::optional<QString> name =
      dialogs().fileName(false, QStringLiteral("開く"), kTextFilter, QStringLiteral("無題.txt"));
  if (!name) return;
  // Parsed into a separate set, which replaces the dialog's tabs as a whole once reading succeeds;
  // nothing is merged.
  RegisteredStrings read;
  QString reason;
  if (!ImportStringsText(*name, read, reason)) {
    // The strings in the dialog stay as they were.
    dialogs().message(QStringLiteral("ファイルを読めません: ") + reason, MsgKind::Error);
    return;
  }
  // Makes Confirm write the imported set to the registered-strings file even if no string is
  // edited afterwards.
  File_open = true;
  tabs_ = std::move(read);
  // The old index belonged to the replaced tabs; it is reset before FillTabs, which would
  // otherwise select by it.
  lastTab_ = 0;
  FillTabs();
}

// Writes the tabs as they stand in the dialog, unconfirmed edits included. It leaves kakikae_han
// and File_open set, so a later OK still saves the registered strings.
void TFtexttou1::Export() {
  const std::optional<QString> name =
      dialogs().fileName(true, QStringLiteral("保存"), kTextFilter, QStringLiteral("無題.txt"));
  if (!name) return;
  QString path = *name;
  if (!path.contains(u'.')) path += QStringLiteral(".txt");
  QString reason;
  if (!ExportStringsText(path, tabs_, reason))
    dialogs().message(QStringLiteral("ファイルに書き込めません: ") + reason, MsgKind::Error);
}

// Rewrites the whole file from `tabs_`. A failed write is reported but does not stop Confirm, so
// the chosen string still reaches the caller.
void TFtexttou1::SaveIfChanged() {
  // An unreadable file is never written over; an imported set is kept only when confirmed.
  if (!(kakikae_han || File_open) || !writable_ || loadFailed_) return;
  QString reason;
  if (!WriteRegisteredStrings(path_, tabs_, reason))
    dialogs().message(QStringLiteral("登録文字列ファイルに書き込めません: ") + reason, MsgKind::Error);
}

void TFtexttou1::Confirm() {
  FStrkeka = Edit1->text();
  FHan = true;
  // 1 for SpeedButton10, 2 for SpeedButton11, and 0 both for SpeedButton9 and when all three are
  // up.
  FMtype = SpeedButton10->isChecked() ? 1 : SpeedButton11->isChecked() ? 2 : 0;
  // Without tabs the index is -1, and the remembered tab is left as it was.
  if (TabControl1->currentIndex() >= 0) lastTab_ = TabControl1->currentIndex();
  SaveIfChanged();
  accept();
}

// Edits and imports live in `tabs_` alone until Confirm, so leaving without SaveIfChanged drops
// them.
void TFtexttou1::Cancel() {
  FHan = false;
  reject();
}

TFmlist1::TFmlist1(QStringList& lines, const QStringList& history, QWidget* parent)
    : QDialog(parent), lines_(lines), history_(history) {
  setWindowTitle(QStringLiteral("選択文字をダブルクリックしてください"));
  auto* outer = new QVBoxLayout(this);
  SpeedButton1 = HintButton(this, QStringLiteral("文字入力文字列を挿入"), QString());
  outer->addWidget(SpeedButton1);
  ListBox1 = new QListWidget(this);
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ListBox1->addItems(lines_);
  outer->addWidget(ListBox1, 1);
  auto* buttons = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("確定"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  // Enter confirms through this default button, but has no effect on it while it is disabled.
  Button1->setDefault(true);
  Button1->setEnabled(false);  // nothing to confirm before a line is clicked
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  outer->addLayout(buttons);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFmlist1::InsertHistory);
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { Button1->setEnabled(true); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
    // Set for a double click only, which tells it apart from a confirmation through Button1.
    _Han = true;
    ConfirmLine();
  });
  connect(Button1, &QPushButton::clicked, this, &TFmlist1::ConfirmLine);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  resize(420, 320);
}

// Each string goes to the very front, so the history ends up reversed: A, B put before X gives B,
// A, X. Strings already listed are skipped, so a second press adds nothing. `lines_` and the list
// are changed in step.
void TFmlist1::InsertHistory() {
  for (const QString& s : history_) {
    if (lines_.contains(s)) continue;
    lines_.prepend(s);
    ListBox1->insertItem(0, s);
  }
}

void TFmlist1::ConfirmLine() {
  QListWidgetItem* item = ListBox1->currentItem();
  // With no current line the dialog stays open and Chosen is left untouched.
  if (!item) return;
  Chosen = item->text();
  accept();
}

}  // namespace kelvo
