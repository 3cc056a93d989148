// The external-program list dialog and its storage in the dialog settings file.
#include "ui/main/program_list_dialog.h"

#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "platform/process.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace kelvo {

namespace {

// Keeps a list of external programs and lets the user pick one to run. An entry is one string,
// comment first and path second, and the list box holds the working copy: add, change and delete
// alter the box and then call SaveList, which writes all its entries to the file. A click copies
// an entry into the edit boxes, from which change and run take their values. Running only leaves
// the path in f_name and sets ProHan before the dialog closes; no program is started here.
const QString kSection = QStringLiteral("EXEList");
// Entries are read up to this count whatever "Total" claims.
constexpr int32_t kMaxEntries = 10000;

}  // namespace

QStringList LoadProgramList(const MemIniFile& ini) {
  QStringList out;
  const int32_t total = std::min(ini.ReadInteger(kSection, QStringLiteral("Total"), 0), kMaxEntries);
  for (int32_t i = 0; i < total; ++i) {
    const QString entry = ini.ReadString(kSection, QStringLiteral("No-") + QString::number(i), QString());
    if (entry.isEmpty()) break;
    out << entry;
  }
  return out;
}

void SaveProgramList(MemIniFile& ini, const QStringList& entries) {
  // Total is what lets LoadProgramList ignore leftovers: after 3 entries are saved over 4, "No-3"
  // is still there but the loader stops after "No-2".
  ini.WriteInteger(kSection, QStringLiteral("Total"), static_cast<int32_t>(entries.size()));
  for (qsizetype i = 0; i < entries.size(); ++i)
    ini.WriteString(kSection, QStringLiteral("No-") + QString::number(i), entries[i]);
}

// An entry without "|" comes back whole as the comment. "A|/opt/a|1" gives "A" here and "/opt/a"
// from ProgramEntryPath.
QString ProgramEntryComment(const QString& entry) { return entry.section(QLatin1Char('|'), 0, 0); }

QString ProgramEntryPath(const QString& entry) {
  return entry.contains(QLatin1Char('|')) ? entry.section(QLatin1Char('|'), 1, 1) : QString();
}

TFprog1::TFprog1(const QString& iniFile, QWidget* owner) : QDialog(owner), iniFile_(iniFile) {
  setWindowTitle(QStringLiteral("プログラム選択"));
  auto* grid = new QGridLayout(this);
  ListBox1 = new QListWidget(this);
  // Sorting goes on before addItems, so the entries show in text order whatever their order in the
  // file, and SaveList later writes them in the order of the box.
  ListBox1->setSortingEnabled(true);
  ListBox1->setAttribute(Qt::WA_InputMethodEnabled, false);
  Edit1 = new QLineEdit(this);
  Edit1->setReadOnly(true);
  Edit1->setBackgroundRole(QPalette::Button);
  Edit3 = new QLineEdit(QStringLiteral("無題"), this);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setText(QStringLiteral("参照"));
  Button1 = new QPushButton(QStringLiteral("追加"), this);
  Button2 = new QPushButton(QStringLiteral("変更"), this);
  Button3 = new QPushButton(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑを実行"), this);
  Button4 = new QPushButton(QStringLiteral("閉じる"), this);
  Button5 = new QPushButton(QStringLiteral("削除"), this);
  // Add waits for a path chosen through SpeedButton1Click; the other three wait for a click on an
  // entry.
  for (QPushButton* b : {Button1, Button2, Button3, Button5}) b->setEnabled(false);
  grid->addWidget(ListBox1, 0, 0, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑ名(ﾌﾙﾊﾟｽ）"), this), 1, 0);
  grid->addWidget(Edit1, 1, 1, 1, 2);
  grid->addWidget(SpeedButton1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("ｺﾒﾝﾄ"), this), 2, 0);
  grid->addWidget(Edit3, 2, 1, 1, 3);
  grid->addWidget(Button1, 3, 0);
  grid->addWidget(Button2, 3, 1);
  grid->addWidget(Button5, 3, 2);
  grid->addWidget(Button3, 4, 0, 1, 2);
  grid->addWidget(Button4, 4, 2, 1, 2);

  const MemIniFile ini(iniFile_);
  ListBox1->addItems(LoadProgramList(ini));
  // Mouse events of an item view go to its viewport, so a filter on ListBox1 itself would miss the
  // double click.
  ListBox1->viewport()->installEventFilter(this);
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, &TFprog1::SpeedButton1Click);
  connect(Button1, &QPushButton::clicked, this, &TFprog1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFprog1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TFprog1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button5, &QPushButton::clicked, this, &TFprog1::Button5Click);
}

QStringList TFprog1::Entries() const {
  QStringList out;
  for (int i = 0; i < ListBox1->count(); ++i) out << ListBox1->item(i)->text();
  return out;
}

void TFprog1::SaveList() {
  MemIniFile ini(iniFile_);
  SaveProgramList(ini, Entries());
  if (!ini.UpdateFile()) dialogs().message(ini.ErrorString(), MsgKind::Error, MsgButtons::Ok);
}

void TFprog1::ListBox1Click() {
  const QListWidgetItem* item = ListBox1->currentItem();
  if (!item) return;
  Edit3->setText(ProgramEntryComment(item->text()));
  Edit1->setText(ProgramEntryPath(item->text()));
  for (QPushButton* b : {Button2, Button3, Button5}) b->setEnabled(true);
  Edit3->selectAll();
  Edit3->setFocus();
}

void TFprog1::SpeedButton1Click() {
  const std::optional<QString> chosen = dialogs().fileName(false, QStringLiteral("プログラム選択"),
                                                          QStringLiteral("実行ﾌﾟﾛｸﾞﾗﾑ (*)"), Edit1->text());
  if (!chosen || chosen->isEmpty()) return;
  Edit1->setText(*chosen);
  Button1->setEnabled(true);
  Edit3->selectAll();
  Edit3->setFocus();
}

bool TFprog1::ProgramUsable() {
  if (ExecutableProgram(Edit1->text())) return true;
  dialogs().message(QStringLiteral("実行できるプログラムではありません。\n") + Edit1->text(), MsgKind::Warning,
                    MsgButtons::Ok);
  return false;
}

void TFprog1::Button1Click() {
  if (!ProgramUsable()) return;
  // Button2Click may have turned sorting off; with it on again, addItem puts the new entry at its
  // sorted place instead of the end.
  ListBox1->setSortingEnabled(true);
  ListBox1->addItem(Edit3->text() + QLatin1Char('|') + Edit1->text());
  SaveList();
}

void TFprog1::Button2Click() {
  QListWidgetItem* item = ListBox1->currentItem();
  if (!item || !ProgramUsable()) return;
  // The changed entry keeps its place until the list is loaded (and sorted) again.
  ListBox1->setSortingEnabled(false);
  // The third field does not disturb ProgramEntryPath, which reads only the second.
  item->setText(Edit3->text() + QLatin1Char('|') + Edit1->text() + QLatin1Char('|') + QChar(u'1'));
  SaveList();
}

void TFprog1::Button3Click() {
  if (Edit1->text().isEmpty()) return;
  // The path comes from Edit1, not from the list, so a file picked with "参照" after an entry was
  // clicked is the one handed over.
  f_name = Edit1->text();
  ProHan = true;
  accept();
}

void TFprog1::Button5Click() {
  QListWidgetItem* item = ListBox1->currentItem();
  if (!item) return;
  // takeItem gives the item's ownership to the caller, so it has to be deleted here.
  delete ListBox1->takeItem(ListBox1->row(item));
  // A deletion is saved at once, so that closing the dialog does not bring the entry back.
  SaveList();
}

bool TFprog1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ListBox1->viewport()) {
    if (e->type() == QEvent::MouseButtonDblClick) {
      // A double click arrives as press, release, double click, release. The first release passes
      // through because the flag is still false; the run waits for the second.
      Dbl_osaeta = true;
    } else if (e->type() == QEvent::MouseButtonRelease && Dbl_osaeta) {
      // One release per double click: a run that leaves the dialog open must not repeat on
      // every later click.
      Dbl_osaeta = false;
      // Fills Edit1 from the current entry, since Button3Click reads the path there. An entry
      // without a path leaves Edit1 empty and the dialog open.
      ListBox1Click();
      Button3Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
