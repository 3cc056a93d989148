// The formula selection dialog: its controls, the stored list in the dialog settings file, the
// list files and the double click that closes it as OK.
#include "ui/panels/editing/formula_selection_dialog.h"

#include "calc_objects/replacement_list.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// Lets the user choose a formula with digits, rounding and base point, or a string operation in
// its place, and hands the choice over in public fields. The constructor reads just the stored
// list; the caller gives the other values through SetSettings before the modal run. Button1Click
// copies the controls into the fields, writes the settings file and accepts, and a double click on
// a stored formula ends in the same call. mozi_han is one more than the index of ComboBox5, so
// that 0 can stand for the formula, and the methods that set it must keep that shift.
const QString kSet = QStringLiteral("siki_set");
const QString kList = QStringLiteral("siki_list");
const QString kFileFilter = QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ　　[.txt] (*.txt)");

QComboBox* DropDown(QWidget* parent, const QStringList& items) {
  auto* b = new QComboBox(parent);
  b->addItems(items);
  b->setCurrentIndex(0);
  return b;
}

// An index handed in, kept inside its list.
int Within(int32_t index, const QComboBox* box) { return index >= 0 && index < box->count() ? index : 0; }

}  // namespace

TFtani2::TFtani2(const QString& settingsFile, bool writable, QWidget* parent)
    : QDialog(parent), settingsFile_(settingsFile), writable_(writable) {
  setWindowTitle(QStringLiteral("計算式選択"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("計算式"), this), 0, 0);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(true);
  ComboBox1->addItems({QStringLiteral("a*0.3025    # ㎡→坪"), QStringLiteral("a/0.3025    # 坪→㎡"),
                       QStringLiteral("a*0.3025*2     # ㎡→帖"), QStringLiteral("a/(0.3025*2)       # 帖→㎡"),
                       QStringLiteral("a*9.80665      # kgf→N"), QStringLiteral("a*1.01972/10  # N→kgf"),
                       QStringLiteral("a*9.80665*0.01  # kgf/c㎡→N/m㎡"),
                       QStringLiteral("a*1.01972*10    # N/m㎡→kgf/c㎡"),
                       QStringLiteral("（a）   #文字列の間に挿入*文字列として変換にチェック")});
  // Adding items to an empty combo box makes the first one current and puts it into the edit line.
  // The line is cleared so that the dialog opens without a formula unless SetSettings gives one.
  ComboBox1->setEditText(QString());
  ComboBox1->setMinimumWidth(260);
  grid->addWidget(ComboBox1, 0, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("ａ：変換元数値を示す　 *x/-+( ) 使用可能"), this), 1, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("#以降はｺﾒﾝﾄ文"), this), 1, 3);

  grid->addWidget(new QLabel(QStringLiteral("数値桁数"), this), 2, 0);
  ComboBox2 = DropDown(this, {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000")});
  grid->addWidget(ComboBox2, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("丸め処理"), this), 3, 0);
  ComboBox3 = DropDown(this, {QStringLiteral("切り捨て"), QStringLiteral("切り上げ"), QStringLiteral("四捨五入")});
  grid->addWidget(ComboBox3, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("基準点"), this), 4, 0);
  ComboBox4 = DropDown(this, {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")});
  grid->addWidget(ComboBox4, 4, 1);
  CheckBox1 = new QCheckBox(QStringLiteral("文字の入替とする  *選択項目"), this);
  grid->addWidget(CheckBox1, 5, 0, 1, 2);
  ComboBox5 = DropDown(this, {QStringLiteral("文字列入れ替え"), QStringLiteral("文字列の最後に追加"),
                              QStringLiteral("文字列の最初に挿入"), QStringLiteral("文字列の間に挿入"),
                              QStringLiteral("カンマを挿入"), QStringLiteral("カンマを削除"),
                              QStringLiteral("小数点以下を削除")});
  // No operation is shown until the box is ticked; CheckBox1Click then selects index 0.
  ComboBox5->setCurrentIndex(-1);
  grid->addWidget(ComboBox5, 6, 0, 1, 2);

  grid->addWidget(new QLabel(QStringLiteral("登録データー"), this), 2, 2);
  ListBox1 = new QListWidget(this);
  grid->addWidget(ListBox1, 3, 2, 4, 2);
  auto* listButtons = new QHBoxLayout;
  Button3 = new QPushButton(QStringLiteral("追加"), this);
  Button4 = new QPushButton(QStringLiteral("消去"), this);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setText(QStringLiteral("開"));
  SpeedButton1->setToolTip(QStringLiteral("ファイルを開く"));
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setText(QStringLiteral("保"));
  SpeedButton2->setToolTip(QStringLiteral("ファイル保存"));
  Button5 = new QPushButton(QStringLiteral("登録"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{Button3, Button4, SpeedButton1, SpeedButton2, Button5})
    listButtons->addWidget(w);
  grid->addLayout(listButtons, 7, 2, 1, 2);
  auto* closeButtons = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  closeButtons->addStretch(1);
  closeButtons->addWidget(Button1);
  closeButtons->addWidget(Button2);
  grid->addLayout(closeButtons, 8, 0, 1, 4);
  // No line is selected yet; the first click in the list enables the button.
  Button4->setEnabled(false);

  connect(CheckBox1, &QCheckBox::clicked, this, &TFtani2::CheckBox1Click);
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  // A double click arrives as a click, the double click and a last release. The click puts the
  // formula into the edit line and clears dbl_han, the double click sets it, and eventFilter
  // closes the dialog on the release.
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { dbl_han = true; });
  // In a scroll area the viewport gets the mouse events, not the list widget itself, so the filter
  // has to sit there.
  ListBox1->viewport()->installEventFilter(this);
  connect(Button3, &QPushButton::clicked, this, &TFtani2::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TFtani2::Button4Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFtani2::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFtani2::SpeedButton2Click);
  connect(Button5, &QPushButton::clicked, this, &TFtani2::Button5Click);
  connect(Button1, &QPushButton::clicked, this, &TFtani2::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  // The stored formulas: "Total" lines, a missing key giving an empty line.
  const MemIniFile ini(settingsFile_);
  // A missing count reads as 0, and with 0 or a negative count the loop does not run and the list
  // stays empty.
  const int total = ini.ReadInteger(kList, QStringLiteral("Total"), 0);
  for (int i = 0; i < total; ++i) {
    const QString key = QStringLiteral("data%1").arg(i);
    // The file is outside input: past 10000 lines a missing key ends the list, so a huge count
    // cannot fill it with empty lines without end.
    if (i >= 10000 && !ini.ValueExists(kList, key)) break;
    ListBox1->addItem(ini.ReadString(kList, key, QString()));
  }
  CheckBox1->setChecked(false);
  // setChecked sends no clicked signal, so the handler is called directly to disable ComboBox5 and
  // set mozi_han to 0.
  CheckBox1Click();
}

// An index outside its list becomes 0. CheckBox1Click has to run before the operation is chosen,
// because it puts ComboBox5 back to index 0. With mozi 3 the index is 2 and mozi_han ends as 3;
// with mozi 9 the index 8 lies past the seven entries, so it becomes 0 and mozi_han ends as 1.
void TFtani2::SetSettings(int32_t digits, int32_t rounding, int32_t basePoint, const QString& formula, int32_t mozi) {
  ComboBox2->setCurrentIndex(Within(digits, ComboBox2));
  ComboBox3->setCurrentIndex(Within(rounding, ComboBox3));
  ComboBox4->setCurrentIndex(Within(basePoint, ComboBox4));
  ComboBox1->setEditText(formula);
  CheckBox1->setChecked(mozi != 0);
  CheckBox1Click();
  if (mozi != 0) {
    ComboBox5->setCurrentIndex(Within(mozi - 1, ComboBox5));
    mozi_han = 1 + ComboBox5->currentIndex();
  }
}

// Ticking starts at the first operation again. Unticking leaves the index of the disabled list
// alone; the 0 in mozi_han is what selects the formula.
void TFtani2::CheckBox1Click() {
  const bool on = CheckBox1->isChecked();
  ComboBox5->setEnabled(on);
  if (on) ComboBox5->setCurrentIndex(0);
  mozi_han = on ? 1 : 0;
}

void TFtani2::ListBox1Click() {
  dbl_han = false;
  Button4->setEnabled(true);
  if (const QListWidgetItem* item = ListBox1->currentItem()) ComboBox1->setEditText(item->text());
}

// The text is added as typed, with its comment, and an empty or repeated one is accepted too. The
// settings file changes on "登録" or OK, not here.
void TFtani2::Button3Click() { ListBox1->addItem(ComboBox1->currentText()); }

void TFtani2::Button4Click() {
  const int row = ListBox1->currentRow();
  // takeItem passes the item to the caller, so it has to be deleted here. The row is -1 when no
  // line is current.
  if (row >= 0) delete ListBox1->takeItem(row);
}

void TFtani2::SpeedButton1Click() {
  const std::optional<QString> path =
      dialogs().fileName(false, QStringLiteral("ファイルを開く"), kFileFilter, QString());
  // A cancelled dialog ends here, before the list is touched.
  if (!path) return;
  ListBox1->clear();
  QStringList lines;
  QString reason;
  if (!LoadReplacementList(*path, lines, reason)) {
    ShowMessage(reason);
    return;
  }
  ListBox1->addItems(lines);
}

void TFtani2::SpeedButton2Click() {
  std::optional<QString> path = dialogs().fileName(true, QStringLiteral("ファイル保存"), kFileFilter, QString());
  if (!path) return;
  // A name without an extension gets one: "list" becomes "list.txt", while "list.dat" stays as it
  // is.
  if (QFileInfo(*path).suffix().isEmpty()) *path += QStringLiteral(".txt");
  QStringList lines;
  for (int i = 0; i < ListBox1->count(); ++i) lines.append(ListBox1->item(i)->text());
  QString reason;
  if (!SaveReplacementList(*path, lines, reason)) ShowMessage(reason);
}

// Writes the controls as they stand, except for mozi_han, which comes from the field. The values
// are collected in the ini object first, and UpdateFile at the end brings them to the file.
void TFtani2::WriteSettingsFile() {
  if (!writable_) return;
  MemIniFile ini(settingsFile_);
  ini.WriteInteger(kSet, QStringLiteral("keta_su"), ComboBox2->currentIndex());
  ini.WriteInteger(kSet, QStringLiteral("marume_type"), ComboBox3->currentIndex());
  ini.WriteInteger(kSet, QStringLiteral("kiten"), ComboBox4->currentIndex());
  ini.WriteInteger(kSet, QStringLiteral("Mozi_han"), mozi_han);
  ini.WriteString(kSet, QStringLiteral("siki"), ComboBox1->currentText());
  // The old list goes whole, so no key of a longer earlier list survives.
  ini.EraseSection(kList);
  // For three lines this gives Total 3 and the keys data0 to data2, which is the form the
  // constructor reads.
  ini.WriteInteger(kList, QStringLiteral("Total"), ListBox1->count());
  for (int i = 0; i < ListBox1->count(); ++i)
    ini.WriteString(kList, QStringLiteral("data%1").arg(i), ListBox1->item(i)->text());
  // A file that exists but could not be read is not overwritten (the object refuses).
  ini.UpdateFile();
}

void TFtani2::Button5Click() { WriteSettingsFile(); }

// Choosing an entry in ComboBox5 has no handler of its own, so the choice is read here. The fields
// must be filled before WriteSettingsFile, which stores mozi_han from the field.
void TFtani2::Button1Click() {
  ketano = ComboBox2->currentIndex();
  kiritype = ComboBox3->currentIndex();
  mkiten = ComboBox4->currentIndex();
  keisansiki = ComboBox1->currentText();
  // Unticked gives 0; ticked at index 4 gives 5. Without a current entry the earlier value stays.
  if (!CheckBox1->isChecked()) mozi_han = 0;
  else if (ComboBox5->currentIndex() >= 0) mozi_han = 1 + ComboBox5->currentIndex();
  ok_Han = true;
  WriteSettingsFile();
  accept();
}

bool TFtani2::eventFilter(QObject* watched, QEvent* e) {
  // The release that ends a double click on a stored formula closes the dialog as OK.
  if (watched == ListBox1->viewport() && e->type() == QEvent::MouseButtonRelease && dbl_han) {
    // Cleared before closing, so one double click gives one OK. A double click on the empty part
    // of the list sends no itemDoubleClicked; the flag stays false and the dialog stays open.
    dbl_han = false;
    Button1Click();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
