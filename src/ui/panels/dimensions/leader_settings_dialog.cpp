// The leader settings dialog: the fields of the leader record, the branch-line choice stored at
// once and the rest on "OK" after both numbers were checked.
#include "ui/panels/dimensions/leader_settings_dialog.h"

#include "platform/format.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace kelvo {
namespace {

// Fills the leader settings dialog from settings().RFirstData11 and writes the controls back to
// that record. Radios gives the buttons of a group their list positions 0, 1, 2 as ids, so a
// stored byte and a checked button convert into each other directly. The constructor shows the
// record before it connects any signal. After that a click in the branch-line group writes its own
// field, while Button1Click checks both number texts before it touches the record and then closes
// the dialog.
QButtonGroup* Radios(QWidget* parent, QVBoxLayout* into, const QString& title, const QStringList& items) {
  auto* box = new QGroupBox(title, parent);
  auto* lay = new QVBoxLayout(box);
  auto* group = new QButtonGroup(parent);
  for (int i = 0; i < items.size(); ++i) {
    auto* r = new QRadioButton(items[i], box);
    lay->addWidget(r);
    group->addButton(r, i);
  }
  into->addWidget(box);
  return group;
}

}  // namespace

TFsetei1::TFsetei1(std::span<const uint32_t> pens, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("引出し設定"));
  auto* outer = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  auto* page = new QWidget(tabs);
  tabs->addTab(page, QStringLiteral("設定"));
  outer->addWidget(tabs);
  auto* col = new QVBoxLayout(page);
  RadioGroup1 = Radios(page, col, QStringLiteral("文字揃え位置"),
                       {QStringLiteral("文字が引出線より左側のときは、文字は右揃えとする。"),
                        QStringLiteral("常に文字は左揃えとする。")});
  RadioGroup2 = Radios(page, col, QStringLiteral("枝線"),
                       {QStringLiteral("枝線は全文字列の中央先端まで描く。"), QStringLiteral("枝線は全文字列の下部に描く。"),
                        QStringLiteral("枝線は1本とし、文字列郡の中央に描く。")});
  auto* form = new QFormLayout;
  MColorBox1 = new TMColorBox(page);
  LineBox1 = new TLineBox(page);
  ComboCalc1 = new TComboCalc(page);
  ComboCalc2 = new TComboCalc(page);
  form->addRow(QStringLiteral("線色"), MColorBox1);
  form->addRow(QStringLiteral("線種"), LineBox1);
  auto* len = new QHBoxLayout;
  len->addWidget(ComboCalc1);
  len->addWidget(new QLabel(QStringLiteral("mm(図寸法)"), page));
  form->addRow(QStringLiteral("矢印長さ"), len);
  auto* ang = new QHBoxLayout;
  ang->addWidget(ComboCalc2);
  ang->addWidget(new QLabel(QStringLiteral("度"), page));
  form->addRow(QStringLiteral("矢印角度"), ang);
  col->addLayout(form);
  ErrorLabel = new QLabel(this);
  outer->addWidget(ErrorLabel);
  AddOkCancelRow(this, outer, Button1, Button2);

  // FormCreate: the controls show the record.
  const RFirstData11Rec& r = settings().RFirstData11;
  // button() gives null for a stored value that has no button, and the group then starts with
  // nothing checked.
  if (QAbstractButton* b = RadioGroup1->button(r.Hikidasi_Soroe)) b->setChecked(true);
  if (QAbstractButton* b = RadioGroup2->button(r.Hikidasi_Moichi)) b->setChecked(true);
  // The colours go in before the index is set, because an index needs its item to be there. The
  // record counts colours and line types from 1 and the boxes from 0: a stored 3 selects index 2.
  MColorBox1->irocopy(pens);
  MColorBox1->setCurrentIndex(r.Hikicol_no - 1);
  LineBox1->setCurrentIndex(r.Hikiline_no - 1);
  ComboCalc1->setEditText(FormatG(r.Hikiya_L));
  ComboCalc2->setEditText(FormatG(r.Hikiya_kaku));

  // The branch-line choice is kept at once, even when the dialog is then cancelled.
  connect(RadioGroup2, &QButtonGroup::idClicked, this,
          [](int id) { settings().RFirstData11.Hikidasi_Moichi = static_cast<uint8_t>(id); });
  connect(Button1, &QPushButton::clicked, this, &TFsetei1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFsetei1::Button1Click() {
  const std::optional<double> length = PlainNumber(ComboCalc1->currentText());
  const std::optional<double> angle = PlainNumber(ComboCalc2->currentText());
  // The length is tested first, so with two bad texts the message names the length, and the angle
  // is reported on the next try.
  if (!length || !angle) {
    ErrorLabel->setText(!length ? QStringLiteral("矢印長さが数値ではありません") : QStringLiteral("矢印角度が数値ではありません"));
    return;
  }
  RFirstData11Rec& r = settings().RFirstData11;
  // checkedId() is -1 when no button is checked. Without the lower bound of 0 the cast to a byte
  // would store 255.
  r.Hikidasi_Soroe = static_cast<uint8_t>(std::max(0, RadioGroup1->checkedId()));
  r.Hikidasi_Moichi = static_cast<uint8_t>(std::max(0, RadioGroup2->checkedId()));
  // Back to counting from 1: index 2 is stored as 3. A box without a selection has index -1 and
  // stores 0, which the constructor turns into -1 again.
  r.Hikicol_no = static_cast<uint8_t>(MColorBox1->currentIndex() + 1);
  r.Hikiline_no = static_cast<uint8_t>(LineBox1->currentIndex() + 1);
  r.Hikiya_L = *length;
  r.Hikiya_kaku = *angle;
  accept();
}

}  // namespace kelvo
