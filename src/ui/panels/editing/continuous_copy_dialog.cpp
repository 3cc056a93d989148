// The continuous-copy settings dialog: its controls, the pitch and count boxes and "OK".
#include "ui/panels/editing/continuous_copy_dialog.h"

#include "canvas/canvas_types.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace kelvo {

// Both the settings record and the pitch are held by reference and written back, so the caller's
// objects must outlive the dialog.
TFset1::TFset1(RkoteiSun& sunpo, double& pitch, QWidget* parent)
    : PointerLeaveDialog(parent, QMargins(15, 15, 15, 15)), sunpo_(sunpo), aidPitch_(pitch) {
  setWindowTitle(QStringLiteral("連続複写設定(開始点：右３時ドラッグ　終了点：左クリックで図形連続配置)"));
  auto* grid = new QGridLayout(this);
  Label1 = new QLabel(QStringLiteral("間隔"), this);
  ComboCalc1 = new TComboCalc(this);
  ComboCalc1->setMinimumWidth(90);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(ComboCalc1, 0, 1);
  auto* rules = new QButtonGroup(this);
  auto* ruleRow = new QHBoxLayout;
  // The position in this list is the button's id and the value kept in Bunika_izyo, so reordering
  // the captions would change the meaning of stored settings.
  const char16_t* ruleCaptions[4] = {u"間隔以下", u"間隔以上", u"開始割", u"中央割"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf16(ruleCaptions[i]));
    b->setCheckable(true);
    rules->addButton(b, i);
    ruleRow->addWidget(b);
    RuleButtons[i] = b;
  }
  // Stays down when the stored rule is above 3, as the check further down then presses nothing.
  RuleButtons[3]->setChecked(true);
  grid->addLayout(ruleRow, 0, 2);
  auto* kinds = new QButtonGroup(this);
  SpeedButton5 = HintButton(this, QStringLiteral("間隔指定"), {}, true);
  SpeedButton6 = HintButton(this, QStringLiteral("分割数指定"), {}, true);
  kinds->addButton(SpeedButton5);
  kinds->addButton(SpeedButton6);
  SpeedButton5->setChecked(true);
  grid->addWidget(SpeedButton5, 1, 0);
  grid->addWidget(SpeedButton6, 1, 1);
  Label2 = new QLabel(QStringLiteral("分割数"), this);
  ComboCalc2 = new TComboCalc(this);
  ComboCalc2->setSeisu(true);
  QStringList counts;
  for (int n = 2; n <= 15; ++n) counts.append(QString::number(n));
  ComboCalc2->SetHistory(counts);
  ComboCalc2->setMaxVisibleItems(15);
  ComboCalc2->setEditText(QStringLiteral("2"));
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(Label2);
  countRow->addWidget(ComboCalc2);
  grid->addLayout(countRow, 1, 2);
  CheckBox1 = new QCheckBox(QStringLiteral("2点間角度で回転させる"), this);
  grid->addWidget(CheckBox1, 2, 0, 1, 3);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  grid->addLayout(buttons, 3, 0, 1, 3);

  // What the dialog opens on.
  pitch_ = aidPitch_;
  ComboCalc1->setEditText(ShortestText(pitch_));
  // TakePitch reads Anser, not the text, so the number is set here as well.
  ComboCalc1->Anser = pitch_;
  if (sunpo_.Bunika_izyo <= 3) RuleButtons[sunpo_.Bunika_izyo]->setChecked(true);
  // CountValue falls back on the stored count, so a zero is replaced before the box is filled. The
  // 3 goes straight into the caller's record.
  if (sunpo_.Bunkazu == 0) sunpo_.Bunkazu = 3;
  ComboCalc2->setEditText(QString::number(sunpo_.Bunkazu));
  (sunpo_.Bun_typ == 1 ? SpeedButton6 : SpeedButton5)->setChecked(true);
  CheckBox1->setChecked(sunpo_.SenKaku_Han);

  // Connected only now, so that filling the boxes changes nothing.
  connect(ComboCalc1, &TComboCalc::OnClick, this, [this] { TakePitch(); });
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) {
    TakePitch();
    ByPitch();
  });
  // A changed text selects division by pitch but does not take the number; that happens on OnClick
  // and OnKeyUp.
  connect(ComboCalc1, &QComboBox::editTextChanged, this, &TFset1::ByPitch);
  connect(ComboCalc1, &TComboCalc::OnDblClick, this, [this] { OpenCalcKeypad(ComboCalc1, true); });
  // The four rules belong to division by pitch, so choosing one also leaves division by count.
  for (QToolButton* b : RuleButtons) connect(b, &QToolButton::clicked, this, &TFset1::ByPitch);
  connect(SpeedButton5, &QToolButton::clicked, this, &TFset1::SpeedButton5Click);
  connect(SpeedButton6, &QToolButton::clicked, this, &TFset1::SpeedButton6Click);
  // The counterpart of ByPitch: editing the count selects division by count and stores the number
  // at once.
  connect(ComboCalc2, &QComboBox::editTextChanged, this, [this] {
    SpeedButton6->setChecked(true);
    SpeedButton6Click();
  });
  connect(Button1, &QPushButton::clicked, this, &TFset1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// setChecked emits no clicked signal, so the button's handler is called directly to set Bun_typ
// too.
void TFset1::ByPitch() {
  SpeedButton5->setChecked(true);
  SpeedButton5Click();
}

// The pitch waits in pitch_ until "OK"; cancelling leaves BunPitch and the caller's pitch as they
// were.
void TFset1::TakePitch() { pitch_ = ComboCalc1->Anser; }

// The upper limit is the largest value a uint16_t holds, which keeps the callers' casts exact: "8"
// gives 8, while "70000", "0" or an empty text gives the stored count.
int TFset1::CountValue() const {
  // A count that is not a whole number from 1 on leaves the stored count as it was.
  const std::optional<int> n = WholeNumber(ComboCalc2->currentText());
  return n && *n >= 1 && *n <= 0xFFFF ? *n : sunpo_.Bunkazu;
}

// The kind of division goes into the caller's record on the click itself, which is why
// Button1Click does not write it.
void TFset1::SpeedButton5Click() { sunpo_.Bun_typ = 0; }

void TFset1::SpeedButton6Click() {
  sunpo_.Bun_typ = 1;
  sunpo_.Bunkazu = static_cast<uint16_t>(CountValue());
}

// Copies the remaining choices, then closes. The loop index is the rule's stored value, the pitch
// goes both to the record and to the caller's own variable, and the count is read from its box
// even when division by pitch is selected.
void TFset1::Button1Click() {
  for (int i = 0; i < 4; ++i)
    if (RuleButtons[i]->isChecked()) sunpo_.Bunika_izyo = static_cast<uint8_t>(i);
  sunpo_.BunPitch = pitch_;
  aidPitch_ = pitch_;
  sunpo_.Bunkazu = static_cast<uint16_t>(CountValue());
  sunpo_.SenKaku_Han = CheckBox1->isChecked();
  accept();
}

}  // namespace kelvo
