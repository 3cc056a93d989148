// The text alignment settings dialog: its two groups that exclude each other, the equal spacing
// and the order in which OK stores the fields.
#include "ui/panels/text/text_alignment_dialog.h"

#include "platform/gui/dialogs.h"
#include "settings/shared_records.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// Each button's id is its position in `captions`, so checkedId() can be stored as TextAlignKind
// and button(kind) finds the item again.
QButtonGroup* AddItems(QGroupBox* box, const QStringList& captions) {
  auto* group = new QButtonGroup(box);
  auto* column = new QVBoxLayout(box);
  for (int i = 0; i < captions.size(); ++i) {
    auto* b = new QRadioButton(captions[i], box);
    group->addButton(b, i);
    column->addWidget(b);
  }
  return group;
}

}  // namespace

// Builds the controls, then shows the settings held in `cs`, which stay untouched until OK. The
// group handlers are called by hand here because idClicked answers to clicks, not to setChecked().
TFmozise1::TFmozise1(CommandSettingsRec& cs, QWidget* parent) : QDialog(parent), cs_(cs) {
  setWindowTitle(QStringLiteral("位置設定"));
  auto* outer = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  GroupBox1 = new QGroupBox(QStringLiteral("水平（文字角度0°）"), this);
  RadioGroup1 = AddItems(GroupBox1, {QStringLiteral("変更なし"), QStringLiteral("左寄せ"), QStringLiteral("中央"),
                                     QStringLiteral("右寄せ"), QStringLiteral("小数点")});
  GroupBox2 = new QGroupBox(QStringLiteral("鉛直（文字角度90°）"), this);
  RadioGroup2 = AddItems(GroupBox2, {QStringLiteral("変更なし"), QStringLiteral("下寄せ"), QStringLiteral("中央"),
                                     QStringLiteral("上寄せ"), QStringLiteral("小数点")});
  groups->addWidget(GroupBox1);
  groups->addWidget(GroupBox2);
  outer->addLayout(groups);

  auto* spacing = new QGroupBox(QStringLiteral("均等配置"), this);
  auto* row = new QHBoxLayout(spacing);
  RadioButton1 = new QRadioButton(QStringLiteral("水平"), spacing);
  RadioButton2 = new QRadioButton(QStringLiteral("鉛直"), spacing);
  row->addWidget(RadioButton1);
  row->addWidget(RadioButton2);
  row->addWidget(new QLabel(QStringLiteral("文字ﾋﾟｯﾁ"), spacing));
  ComboCalc1 = NewValueBox(spacing, QString(),
                           {QStringLiteral("3"), QStringLiteral("3.5"), QStringLiteral("4"), QStringLiteral("4.5"),
                            QStringLiteral("5"), QStringLiteral("5.5"), QStringLiteral("6"), QStringLiteral("6.5"),
                            QStringLiteral("7"), QStringLiteral("7.5"), QStringLiteral("8"), QStringLiteral("0"),
                            QStringLiteral("-0.5"), QStringLiteral("-1"), QStringLiteral("-1.5"), QStringLiteral("-2"),
                            QStringLiteral("-2.5"), QStringLiteral("-3")},
                           QStringLiteral("4.5"));
  ComboCalc1->setMainasu(true);
  row->addWidget(ComboCalc1);
  SpeedButton1 = new QToolButton(spacing);
  SpeedButton1->setText(QStringLiteral("均等配置取消し"));
  row->addWidget(SpeedButton1);
  outer->addWidget(spacing);

  // Sets Button1 and Button2, so it has to come before the connections that use them.
  AddOkCancelRow(this, outer, Button1, Button2);

  connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int) { RadioGroup1Click(); });
  connect(RadioGroup2, &QButtonGroup::idClicked, this, [this](int) { RadioGroup2Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, &TFmozise1::SpeedButton1Click);
  connect(Button1, &QPushButton::clicked, this, &TFmozise1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  ComboCalc1->installEventFilter(this);

  // The settings in force.
  ComboCalc1->setEditText(ShortestText(cs_.TextPitch));
  ComboCalc1->Anser = cs_.TextPitch;
  // The groups have items 0 to 4. A stored kind beyond that, such as 7, falls back to 0, since
  // button(7) would be null.
  const int kind = cs_.TextAlignKind <= 4 ? cs_.TextAlignKind : 0;
  // For axis 1 or 2 just the group of that axis gets a checked item; the other one's checkedId()
  // stays -1, which the handlers and OK test for. Axis 1 with kind 2 checks "中央" in the first
  // group and disables the second.
  switch (cs_.TextAlignAxis) {
    case 0:
      RadioGroup1->button(0)->setChecked(true);
      RadioGroup2->button(0)->setChecked(true);
      RadioGroup1Click();
      RadioGroup2Click();
      break;
    case 1:
      RadioGroup1->button(kind)->setChecked(true);
      RadioGroup1Click();
      break;
    case 2:
      RadioGroup2->button(kind)->setChecked(true);
      RadioGroup2Click();
      break;
    // For an unknown axis neither group has a checked item, and OK then leaves axis and kind as
    // they were unless an item is clicked.
    default: break;
  }
  // Comes after the handlers because they check one of these two buttons themselves and would
  // override the stored pitch axis.
  if (cs_.TextPitchAxis == 0) RadioButton1->setChecked(true);
  else RadioButton2->setChecked(true);
}

// An item other than "変更なし" locks the vertical group and the vertical spacing, so that both axes
// cannot be aligned at once. "変更なし" releases them. Either way the spacing goes to horizontal.
void TFmozise1::RadioGroup1Click() {
  const int item = RadioGroup1->checkedId();
  if (item < 0) return;
  const bool aligned = item != 0;
  GroupBox2->setEnabled(!aligned);
  RadioButton1->setChecked(true);
  RadioButton1->setEnabled(true);
  RadioButton2->setEnabled(!aligned);
}

// The mirror of RadioGroup1Click: an alignment here locks the horizontal group and moves the
// spacing to vertical. "変更なし" releases both and puts the spacing back to horizontal.
void TFmozise1::RadioGroup2Click() {
  const int item = RadioGroup2->checkedId();
  if (item < 0) return;
  const bool aligned = item != 0;
  GroupBox1->setEnabled(!aligned);
  if (aligned) RadioButton2->setChecked(true);
  else RadioButton1->setChecked(true);
  RadioButton1->setEnabled(!aligned);
  RadioButton2->setEnabled(true);
}

// Changes the box alone; the settings follow with OK, where a pitch of 0 turns the spacing off.
void TFmozise1::SpeedButton1Click() {
  ComboCalc1->setEditText(QStringLiteral("0"));
  ComboCalc1->Anser = 0;
}

void TFmozise1::Button1Click() {
  const std::optional<double> pitch = PlainNumber(ComboCalc1->currentText());
  if (!pitch) {
    ShowMessage(QStringLiteral("'%1' は有効な数値ではありません。").arg(ComboCalc1->currentText()));
    return;
  }
  const int item1 = RadioGroup1->checkedId(), item2 = RadioGroup2->checkedId();
  // An alignment in one group disables the other, so the enabled group with a checked item
  // decides. "上寄せ" in the second group gives axis 2 and kind 3; "変更なし" gives axis 0 and kind 0.
  if (GroupBox1->isEnabled() && item1 >= 0) {
    cs_.TextAlignAxis = item1 != 0 ? 1 : 0;
    cs_.TextAlignKind = static_cast<uint8_t>(item1);
  } else if (GroupBox2->isEnabled() && item2 >= 0) {
    cs_.TextAlignAxis = item2 != 0 ? 2 : 0;
    cs_.TextAlignKind = static_cast<uint8_t>(item2);
  }
  cs_.TextPitch = *pitch;
  // Zero alone means no equal spacing; a negative pitch such as -0.5 still turns it on.
  cs_.TextPitchOn = *pitch != 0 ? 1 : 0;
  cs_.TextPitchAxis = RadioButton1->isChecked() ? 0 : 1;
  accept();
}

bool TFmozise1::eventFilter(QObject* watched, QEvent* e) {
  // QEvent::Enter is the pointer moving onto the box, not the Enter key. The text is selected so
  // that typing replaces it at once.
  if (watched == ComboCalc1 && e->type() == QEvent::Enter) {
    ComboCalc1->setFocus();
    ComboCalc1->lineEdit()->selectAll();
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
