// The print panel's small forms: progress box, file print dialog, frame type and count dialog.
#include "ui/panels/printing/print_dialogs.h"

#include "platform/gui/dialogs.h"
#include "platform/numeric.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo {

// Lays out three independent dialogs in code and ties their buttons to members; callers learn the
// outcome from public fields or the dialog result. The progress box only raises a flag that its
// run polls, so it stays open until the run closes it. The frame type form works on copies: the
// caller fills its fields, showing it puts them into the controls, and edits come back at
// different moments, the type on a click, the counts on a key, the gaps at OK. Since type and
// counts can change before OK, the fields count only when FHan is set.
Tprichk::Tprichk(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("印刷デ－タ－出力中....."));
  // CustomizeWindowHint drops the default title bar buttons, and only the title is asked for
  // again.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  // Shown modeless, it still takes every input of the program while the run lasts.
  setWindowModality(Qt::ApplicationModal);
  auto* column = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label2 = new QLabel(QStringLiteral("只今処理中です。しばらくお待ちください。"), this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setTextVisible(false);
  BitBtn1 = new QPushButton(QStringLiteral("中止"), this);
  // As the default button it also answers Enter, so that key asks the run to stop.
  BitBtn1->setDefault(true);
  column->addWidget(Label1);
  column->addWidget(Label2);
  column->addWidget(ProgressBar1);
  column->addWidget(BitBtn1, 0, Qt::AlignHCenter);
  connect(BitBtn1, &QPushButton::clicked, this, &Tprichk::BitBtn1Click);
}

TFprint1::TFprint1(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ﾌｧｲﾙ印刷出力"));
  auto* grid = new QGridLayout(this);
  ListBox1 = new QListWidget(this);
  ListBox2 = new QListWidget(this);
  Edit1 = new QLineEdit(this);
  Edit2 = new QLineEdit(this);
  Edit1->setReadOnly(true);
  Edit2->setReadOnly(true);
  grid->addWidget(new QLabel(QStringLiteral("元ﾌｧｲﾙ"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("重ね印刷ﾌｧｲﾙ"), this), 0, 2);
  grid->addWidget(ListBox1, 1, 0);
  auto* arrows = new QVBoxLayout;
  // The arrows between the lists have no action.
  for (const char16_t* a : {u"＞", u">>", u"＜", u"<<", u"＞"}) arrows->addWidget(new QPushButton(QString::fromUtf16(a), this));
  // The arrow layout is made without a parent; the grid takes ownership of it here.
  grid->addLayout(arrows, 1, 1);
  grid->addWidget(ListBox2, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("印刷ﾌｧｲﾙ"), this), 2, 0);
  grid->addWidget(Edit1, 2, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("参照ﾌｫﾙﾀﾞ"), this), 3, 0);
  grid->addWidget(Edit2, 3, 1, 1, 2);
  Button1 = new QPushButton(QStringLiteral("印刷"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Button3 = new QPushButton(QStringLiteral("ﾌｫﾙﾀﾞ変更"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Button3, Button1, Button2}) buttons->addWidget(b);
  grid->addLayout(buttons, 4, 0, 1, 3);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button3, &QPushButton::clicked, this, &TFprint1::Button3Click);
}

// The current folder is offered as the start; when none comes back, Edit2 keeps its text.
void TFprint1::Button3Click() {
  if (auto folder = dialogs().folderName(QStringLiteral("ﾌｫﾙﾀﾞを指定してください。"), Edit2->text()))
    Edit2->setText(*folder);
}

TFprintbun1::TFprintbun1(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("印刷範囲枠数の設定"));
  auto* column = new QVBoxLayout(this);
  auto* kinds = new QHBoxLayout;
  auto* group = new QButtonGroup(this);
  const char16_t* captions[4] = {u"１枚", u"2枚", u"4枚", u"枚数指定"};
  for (int tag = 0; tag < 4; ++tag) {
    RadioButton[tag] = new QRadioButton(QString::fromUtf16(captions[tag]), this);
    // The group id equals the Fh_typ value, so captions, array index and id must keep the same
    // order.
    group->addButton(RadioButton[tag], tag);
    kinds->addWidget(RadioButton[tag]);
  }
  // idClicked answers clicks but not setChecked, so FormActivate can select a button without
  // writing Fh_typ.
  connect(group, &QButtonGroup::idClicked, this, [this](int tag) { Fh_typ = tag; });
  column->addLayout(kinds);
  const QStringList gaps{"1", "5", "10", "15", "20", "25", "0", "-1", "-2", "-3", "-4"};
  const auto gapBox = [&] {
    auto* b = new TComboCalc(this);
    b->setMainasu(true);
    b->setZerokyohi(true);
    b->setSeisu(true);
    b->SetHistory(gaps);
    // Only a starting text: FormActivate replaces it with aki_x or aki_y when the dialog is shown.
    b->setEditText(QStringLiteral("5"));
    return b;
  };
  ComboCalc1 = gapBox();
  ComboCalc2 = gapBox();
  auto* gapRow = new QHBoxLayout;
  gapRow->addWidget(new QLabel(QStringLiteral("空き寸法 Ｘ"), this));
  gapRow->addWidget(ComboCalc1);
  gapRow->addWidget(new QLabel(QStringLiteral(" Ｙ"), this));
  gapRow->addWidget(ComboCalc2);
  gapRow->addWidget(new QLabel(QStringLiteral("(図寸法)"), this));
  column->addLayout(gapRow);
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->SetHistory({"1,1", "2,2", "2,3", "3,3", "3,4", "4,4", "4,5", ""});
  ComboBCalc1->setEditText(QStringLiteral("3,3"));
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel(QStringLiteral("横枚数、縦枚数"), this));
  countRow->addWidget(ComboBCalc1);
  column->addLayout(countRow);
  column->addWidget(new QLabel(QStringLiteral("枚数指定タイプは角度を指定しても無効となります。"), this));
  column->addWidget(new QLabel(QStringLiteral("用紙の番号は印刷順番を示します。"), this));
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  column->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &TFprintbun1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(ComboBCalc1, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) TakeCounts();
  });
  // Taken on release, when the box has already handled the press and its text may have changed.
  connect(ComboBCalc1, &TComboBCalc::OnKeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) TakeCounts();
  });
}

void TFprintbun1::showEvent(QShowEvent* e) {
  // Filling the controls here lets the caller set the fields at any time between construction and
  // showing.
  FormActivate();
  QDialog::showEvent(e);
}

void TFprintbun1::FormActivate() {
  // Cleared at each showing, so an OK from an earlier one cannot pass for this one's answer.
  FHan = false;
  // The range check guards the array index; a type outside 0..3 selects the first button.
  RadioButton[Fh_typ >= 0 && Fh_typ <= 3 ? Fh_typ : 0]->setChecked(true);
  ComboCalc1->setEditText(QString::number(aki_x));
  ComboCalc2->setEditText(QString::number(aki_y));
  ComboBCalc1->setEditText(QStringLiteral("%1,%2").arg(Fmaisu_x).arg(Fmaisu_y));
}

void TFprintbun1::TakeCounts() {
  // Must come before Anser_B and Anser_H are read, so that they match the text in the box.
  CommitPair(ComboBCalc1);
  // Counts far beyond any page count are held in the integer range; the panel limits them.
  const auto count = [](double v) {
    // NaN would pass through clamp, and converting it to an integer is undefined; it becomes 0,
    // which the panel raises to 1.
    if (!std::isfinite(v)) return int32_t{0};
    // The bound fits int32_t, whose maximum is 2147483647, so the cast below cannot overflow: 5e12
    // is held at 1000000000. A value of 2.5 rounds to 2, and 3.5 to 4.
    const double held = std::clamp(v, -1e9, 1e9);
    return static_cast<int32_t>(Round(held));
  };
  Fmaisu_x = count(ComboBCalc1->Anser_B);
  Fmaisu_y = count(ComboBCalc1->Anser_H);
}

// Both gaps are parsed before either field is written, so one bad text leaves aki_x and aki_y as
// they were and the dialog open for correction. Negative gaps are accepted.
void TFprintbun1::Button1Click() {
  const std::optional<int> x = WholeNumber(ComboCalc1->currentText());
  const std::optional<int> y = WholeNumber(ComboCalc2->currentText());
  if (!x || !y) {
    ShowMessage(QStringLiteral("空き寸法は整数で入力してください。"));
    return;
  }
  aki_x = *x;
  aki_y = *y;
  // Set before accept, which ends the modal showing; the caller tests FHan, not the dialog result.
  FHan = true;
  accept();
}

}  // namespace kelvo
