// The stock and shape read settings dialog: the option code split into its controls and composed
// again, the text scale, and the code registered for the next start.
#include "ui/panels/settings/stock_read_settings_dialog.h"

#include "canvas/cad_box.h"
#include "platform/gui/dialogs.h"
#include "settings/settings_register.h"
#include "ui/controls/line_pickers.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace kelvo {

namespace {

// The digit at `i` of the code's decimal text; 1 when there is none.
int Digit(const QString& code, int i) {
  // Positions count from the left, so 213401 gives 2 at position 0 and 3 at position 2. A position
  // past the end, or a minus sign, gives 1, which the callers turn into the first radio item by
  // subtracting one.
  return i < code.size() && code[i].isDigit() ? code[i].digitValue() : 1;
}

}  // namespace

// codes_ holds references, so this copy still writes straight into the opener's values, which must
// outlive the dialog. The controls only get their caption order here; their values come from
// FormActivate when the dialog is shown. Qzzu_han is therefore set between construction and
// showing.
TFstock1::TFstock1(TcadBox& box, StockCodes codes, const QString& settingsFile, bool writable, QWidget* parent)
    : QDialog(parent), codes_(codes), settingsFile_(settingsFile), writable_(writable) {
  setWindowTitle(QStringLiteral("ストックデーター読込み時の設定"));
  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* g2 = new QGroupBox(QStringLiteral("線・円・点"), this);
  // The item order is part of the code's format: FormActivate and ComposedCode convert between
  // digit and item number by one, so moving a caption changes what stored codes mean.
  RadioGroup2 = NewRadioGroup(this, g2, {QStringLiteral("属性のまま"), QStringLiteral("線色を変更"), QStringLiteral("線種を変更"),
                                  QStringLiteral("線色・線種を変更")});
  auto* g1 = new QGroupBox(QStringLiteral("文字処理"), this);
  RadioGroup1 = NewRadioGroup(this, g1,
                       {QStringLiteral("文字サイズを優先"), QStringLiteral("文字NOを優先"), QStringLiteral("任意文字に変更")});
  RadioGroup8Box = new QGroupBox(QStringLiteral("文字倍率"), this);
  RadioGroup8 = NewRadioGroup(this, RadioGroup8Box,
                       {QStringLiteral("1.0 "), QStringLiteral("0.7  (A2→A3)"), QStringLiteral("0.5  (A2→A4)"),
                        QStringLiteral("1.41 (A3→A2)"), QStringLiteral("2.0  (A4→A2)")});
  top->addWidget(g2);
  top->addWidget(g1);
  top->addWidget(RadioGroup8Box);
  outer->addLayout(top);

  auto* pens = new QGridLayout;
  MColorBox1 = new TMColorBox(this);
  MColorBox1->irocopy(box.Pen_color());
  LineBox1 = new TLineBox(this);
  pens->addWidget(new QLabel(QStringLiteral("変更線色"), this), 0, 0);
  pens->addWidget(MColorBox1, 0, 1);
  pens->addWidget(new QLabel(QStringLiteral("変更線種"), this), 1, 0);
  pens->addWidget(LineBox1, 1, 1);
  outer->addLayout(pens);
  CheckBox1 = new QCheckBox(QStringLiteral("スケールを無視する。"), this);
  outer->addWidget(CheckBox1);

  auto* buttons = new QHBoxLayout;
  Button3 = new QPushButton(QStringLiteral("上記設定を新規立上り設定に登録"), this);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  buttons->addWidget(Button3);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  outer->addLayout(buttons);

  // idClicked comes only from the user's clicks, not from a checked state set by code, which is
  // why FormActivate sets the enabled state of the scale box itself.
  connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int) { RadioGroup1Click(); });
  connect(Button1, &QPushButton::clicked, this, &TFstock1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFstock1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TFstock1::Button3Click);
}

void TFstock1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void TFstock1::FormActivate() {
  int32_t code = codes_.Stock_set;
  if (Qzzu_han) {
    setWindowTitle(QStringLiteral("図形読込み時の設定"));
    CheckBox1->setVisible(false);
    code = codes_.qzzukei_set;
  }
  SStock_set = code;
  // The decimal text is read by position. For 213401 the line item is 1, the text item 0, the
  // colour index 3, the line type index 4, and the closing "01" checks CheckBox1.
  const QString digits = QString::number(code);
  CheckRadio(RadioGroup2, Digit(digits, 0) - 1);
  CheckRadio(RadioGroup1, Digit(digits, 1) - 1);
  const int colour = Digit(digits, 2), type = Digit(digits, 3);
  // An index the list does not have falls back to item 0, so a code from elsewhere cannot select
  // past the end.
  MColorBox1->setCurrentIndex(colour < MColorBox1->count() ? colour : 0);
  LineBox1->setCurrentIndex(type < LineBox1->count() ? type : 0);
  bool ok = false;
  // A code shorter than five digits leaves this text empty; the conversion then fails and the box
  // stays unchecked.
  const int last = digits.mid(4, 2).toInt(&ok);
  if (!Qzzu_han) CheckBox1->setChecked(ok && last != 0);
  RadioGroup8Box->setEnabled(RadioGroup1->checkedId() == 0 && !Qzzu_han);
  // s refers to the opener's scale, so replacing an unlisted value by 1.0 takes effect at showing,
  // before OK. The tolerance is 0.001: 1.4142 differs from 1.41 by 0.0042, so it becomes 1.0 with
  // item 0.
  double& s = codes_.Stock_Mozi_bai;
  int item = 0;
  if (std::fabs(s) <= 0.001) s = 1.0;
  else if (std::fabs(s - 2) < 0.001) item = 4;
  else if (std::fabs(s - 0.7) < 0.001) item = 1;
  else if (std::fabs(s - 0.5) < 0.001) item = 2;
  else if (std::fabs(s - 1.41) < 0.001) item = 3;
  else s = 1.0;
  CheckRadio(RadioGroup8, item);
}

void TFstock1::RadioGroup1Click() { RadioGroup8Box->setEnabled(RadioGroup1->checkedId() == 0); }

// Reverses the split in FormActivate: items 1 and 0, colour 3, type 4 and a checked box make
// "213401". In shape mode the last digit is 0 whatever the hidden box holds.
int32_t TFstock1::ComposedCode() const {
  const int scale = !Qzzu_han && CheckBox1->isChecked() ? 1 : 0;
  // "%d%d%d%d0%d"
  const QString text = QString::number(RadioGroup2->checkedId() + 1) + QString::number(RadioGroup1->checkedId() + 1) +
                       QString::number(MColorBox1->currentIndex()) + QString::number(LineBox1->currentIndex()) +
                       QLatin1Char('0') + QString::number(scale);
  return text.toInt();
}

void TFstock1::Button1Click() {
  SStock_set = ComposedCode();
  (Qzzu_han ? codes_.qzzukei_set : codes_.Stock_set) = SStock_set;
  // The scale belongs to "文字サイズを優先" alone; with another text item the opener keeps the scale it
  // had.
  if (RadioGroup1->checkedId() == 0) {
    const int item = RadioGroup8->checkedId();
    codes_.Stock_Mozi_bai = kTextScales[item >= 0 && item < 5 ? item : 0];
  }
  accept();
}

void TFstock1::Button2Click() { reject(); }

// Registers the code of the current mode under that mode's own key and leaves the dialog open.
// Neither the code in force nor the text scale is stored here; both wait for OK.
void TFstock1::Button3Click() {
  if (!writable_) return;
  SStock_set = ComposedCode();
  const int32_t code = SStock_set;
  const QString key = Qzzu_han ? QStringLiteral("Qzzukei_set") : QStringLiteral("Stock_set");
  const QString error = RegisterInSettingsFile(writable_, settingsFile_, [&](MemIniFile& ini) {
    // The empty string returned after the write reports no error of its own; only a text that
    // comes back from the registration is shown.
    ini.WriteInteger(QStringLiteral("dmenu"), key, code);
    return QString();
  });
  if (!error.isEmpty()) dialogs().message(error, MsgKind::Error);
}

}  // namespace kelvo
