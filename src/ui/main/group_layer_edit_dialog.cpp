// The bulk edit dialog of groups and layers: source, destination and operation buttons.
#include "ui/main/group_layer_edit_dialog.h"

#include "ui/controls/layer_bar.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

// Collects one operation, a source number and a destination number in public members and changes
// no drawing itself. Showing the dialog presses the operation named by hensyubtn, and each click
// then stores its number and decides whether OK is available. Every operation but erase needs a
// pressed destination that differs from the source, which DestinationCheck enforces. The caller
// reads Hantei and the numbers after the dialog has closed.
QString DigitCaption(int i) {
  if (i == 15) return QStringLiteral(" F ");
  return GroupLayerDigit(i);
}

}  // namespace

TFsetei3::TFsetei3(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ｸﾞﾙ-ﾌﾟﾚｲﾔ単位の編集"));
  auto* column = new QVBoxLayout(this);
  auto* rows = new QHBoxLayout;
  auto makeBar = [this](std::array<QToolButton*, 16>& buttons, bool exclusive) {
    auto* bar = new QWidget(this);
    auto* grid = new QGridLayout(bar);
    grid->setSpacing(1);
    auto* group = new QButtonGroup(bar);
    group->setExclusive(exclusive);
    for (int i = 0; i < 16; ++i) {
      auto* b = new QToolButton(bar);
      b->setText(DigitCaption(i));
      b->setCheckable(true);
      b->setFixedSize(26, 22);
      // The button's id is its number, and four go in a row: number 6 sits in row 1, column 2.
      group->addButton(b, i);
      grid->addWidget(b, i / 4, i % 4);
      buttons[i] = b;
    }
    return bar;
  };
  auto* left = new QVBoxLayout;
  Label1 = new QLabel(QStringLiteral("複写元"), this);
  left->addWidget(Label1);
  left->addWidget(makeBar(Sources, true));
  Label2 = new QLabel(QStringLiteral("→"), this);
  Label2->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  auto* right = new QVBoxLayout;
  Label3 = new QLabel(QStringLiteral("複写先"), this);
  right->addWidget(Label3);
  // The destinations exclude each other by hand: a disabled button must be released.
  right->addWidget(makeBar(Destinations, false));
  rows->addLayout(left);
  rows->addWidget(Label2);
  rows->addLayout(right);
  column->addLayout(rows);

  auto* ops = new QHBoxLayout;
  auto* opGroup = new QButtonGroup(this);
  const char* captions[4] = {"　複　写　", "移　動", "消  去", "入替"};
  for (int i = 0; i < 4; ++i) {
    Operations[i] = new QToolButton(this);
    Operations[i]->setText(QString::fromUtf8(captions[i]));
    Operations[i]->setCheckable(true);
    // A QButtonGroup is exclusive by default, so one operation at a time stays pressed.
    opGroup->addButton(Operations[i], i);
    ops->addWidget(Operations[i]);
    connect(Operations[i], &QToolButton::clicked, this, [this, i] { OperationClick(i); });
  }
  column->addLayout(ops);
  auto* buttons = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Button1->setEnabled(false);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  column->addLayout(buttons);

  Sources[0]->setChecked(true);
  for (int i = 0; i < 16; ++i) {
    connect(Sources[i], &QToolButton::clicked, this, [this, i] { SourceClick(i); });
    connect(Destinations[i], &QToolButton::clicked, this, [this, i] { DestinationClick(i); });
  }
  connect(Button1, &QPushButton::clicked, this, [this] {
    Hantei = true;
    accept();
  });
  connect(Button2, &QPushButton::clicked, this, [this] {
    Hantei = false;
    reject();
  });
}

void TFsetei3::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  PresetOperation();
}

void TFsetei3::PresetOperation() {
  // Only 1 to 3 are taken over; 0 and a value out of range such as 7 select copy.
  const int op = hensyubtn >= 1 && hensyubtn <= 3 ? hensyubtn : 0;
  Operations[op]->setChecked(true);
  // setChecked does not emit clicked, so the handler is called directly to set the labels and the
  // OK button.
  OperationClick(op);
}

void TFsetei3::DestinationCheck() {
  for (QToolButton* b : Destinations) b->setEnabled(true);
  // The mask keeps the index inside the array: 17 would give 1.
  QToolButton* same = Destinations[Motoindex & 15];
  same->setEnabled(false);
  same->setChecked(false);
  bool pressed = false;
  for (QToolButton* b : Destinations) pressed = pressed || b->isChecked();
  // If the new source was the pressed destination, nothing is pressed any more and OK goes off
  // until another destination is chosen.
  Button1->setEnabled(pressed);
}

void TFsetei3::OperationClick(int op) {
  Copy_Select = static_cast<uint8_t>(op);
  // Kept as the preselection too, so the next show starts with the operation chosen last.
  hensyubtn = static_cast<uint8_t>(op);
  const bool erase = op == 2;
  Label2->setEnabled(!erase);
  Label3->setEnabled(!erase);
  switch (op) {
    case 0: Label1->setText(QStringLiteral("複写元")); Label3->setText(QStringLiteral("複写先")); break;
    case 1: Label1->setText(QStringLiteral("移動元")); Label3->setText(QStringLiteral("移動先")); break;
    case 2: Label1->setText(QStringLiteral("消去NO")); Label3->setText(QStringLiteral("----")); break;
    default:
      Label1->setText(QStringLiteral("入替→"));
      Label3->setText(QStringLiteral("←入替"));
      Label2->setText(QStringLiteral("<>"));
      break;
  }
  if (erase) {
    // Erase needs only a source, so OK is available at once. The destinations are disabled but not
    // released, and a pressed one counts again when another operation is chosen.
    Button1->setEnabled(true);
    for (QToolButton* b : Destinations) b->setEnabled(false);
  } else {
    DestinationCheck();
  }
}

void TFsetei3::SourceClick(int tag) {
  Motoindex = tag;
  // Skipped for erase, because DestinationCheck would enable the destinations again.
  if (!Operations[2]->isChecked()) DestinationCheck();
}

void TFsetei3::DestinationClick(int tag) {
  // Presses the clicked button and releases the others. A second click on the same button
  // therefore leaves it pressed, and OK can be enabled without a check.
  for (int i = 0; i < 16; ++i) Destinations[i]->setChecked(i == tag);
  Atoindex = tag;
  Button1->setEnabled(true);
}

}  // namespace kelvo
