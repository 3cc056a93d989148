// The edit settings dialog: reading the canvas's choices, the colour buttons and writing back on
// OK; the line type is written as soon as it is picked.
#include "ui/panels/settings/edit_settings_dialog.h"

#include "canvas/cad_box.h"
#include "ui/controls/line_pickers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace kelvo {
namespace {

// A framed choice of "実線のみ" and "全ての線", button ids 0 and 1.
QButtonGroup* SolidOrAll(QWidget* page, const QString& caption, QRect at, bool all) {
  auto* frame = new QGroupBox(caption, page);
  frame->setGeometry(at);
  auto* group = new QButtonGroup(frame);
  const QString items[2] = {QStringLiteral("実線のみ"), QStringLiteral("全ての線")};
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(items[i], frame);
    r->setGeometry(12, 22 + i * 22, at.width() - 20, 20);
    group->addButton(r, i);
  }
  group->button(all ? 1 : 0)->setChecked(true);
  return group;
}

}  // namespace

TFHensyu1::TFHensyu1(TcadBox& box, QWidget* parent) : QDialog(parent), box_(box) {
  setWindowTitle(QStringLiteral("設定"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* tabs = new QTabWidget(this);
  auto* page = new QWidget(tabs);
  tabs->addTab(page, QStringLiteral("包絡･裏線･図形ﾊｯﾁ"));

  // The left column is as wide as its check box's caption needs in the font in use (at least 160
  // pixels): the caption is read whole, and the colour group and the dialog move over with it.
  CheckBox1 = new QCheckBox(QStringLiteral("線両端がｴﾘｱ内に入る場合削除する"), page);
  const int left = std::max(160, CheckBox1->sizeHint().width());
  CheckBox1->setGeometry(8, 176, left, std::max(40, CheckBox1->sizeHint().height()));
  CheckBox1->setChecked(box.SunPo.UrakesiRyoutan);
  const int extra = left - 160;
  setFixedSize(430 + extra, 330);
  tabs->setGeometry(6, 6, 418 + extra, 280);

  RadioGroup1 = SolidOrAll(page, QStringLiteral("包絡"), QRect(8, 8, left, 76), box.FHorakuHan);
  RadioGroup2 = SolidOrAll(page, QStringLiteral("包絡消去・裏線消･図形ﾊｯﾁ"), QRect(8, 92, left, 76),
                           box.FHorakuHanDel);

  auto* group = new QGroupBox(QStringLiteral("裏線消線種類・図形ﾊｯﾁ設定"), page);
  group->setGeometry(176 + extra, 8, 228, 236);
  (new QLabel(QStringLiteral("線色"), group))->setGeometry(10, 20, 60, 16);
  const auto& pens = box.Pen_color();
  for (int n = 1; n <= 10; ++n) {
    auto* b = new TMSpeedButton(group);
    b->setCheckable(true);
    b->setPstyle(0);  // a solid line sample in the pen's screen colour
    b->setSenWidth(2);
    b->setBackcolor(box.drawSettings.Color);
    b->setSencolor(pens[static_cast<size_t>(n)]);
    b->setGeometry(10, 38 + (n - 1) * 19, 70, 17);
    b->setChecked(box.FSenUrakesicol.test(static_cast<size_t>(n)));
    b->installEventFilter(this);
    MSpeedButton[static_cast<size_t>(n - 1)] = b;
  }
  SpeedButton1 = new QPushButton(QStringLiteral("全て選択"), group);
  SpeedButton1->setGeometry(92, 38, 120, 24);
  SpeedButton2 = new QPushButton(QStringLiteral("全て解除"), group);
  SpeedButton2->setGeometry(92, 66, 120, 24);
  for (QPushButton* b : {SpeedButton1, SpeedButton2}) b->setAutoDefault(false);
  (new QLabel(QStringLiteral("線種"), group))->setGeometry(92, 100, 60, 16);
  LineBox1 = new TLineBox(group);
  LineBox1->setGeometry(92, 118, 120, 22);
  LineBox1->setCurrentIndex(std::clamp(box.SunPo.UrakesiSenTyp - 1, 0, 8));

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(250 + extra, 294, 80, 28);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Button2->setGeometry(338 + extra, 294, 80, 28);
  Button2->setAutoDefault(false);

  connect(SpeedButton1, &QPushButton::clicked, this, [this] {
    for (TMSpeedButton* b : MSpeedButton) b->setChecked(true);
  });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] {
    for (TMSpeedButton* b : MSpeedButton) b->setChecked(false);
  });
  // The line type is taken at once: it stays even when the dialog is then cancelled.
  connect(LineBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int row) {
    if (row >= 0 && row <= 8) box_.SunPo.UrakesiSenTyp = static_cast<uint8_t>(row + 1);
  });
  connect(Button1, &QPushButton::clicked, this, &TFHensyu1::Ok);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFHensyu1::Ok() {
  box_.FHorakuHan = RadioGroup1->checkedId() == 1;
  box_.FHorakuHanDel = RadioGroup2->checkedId() == 1;
  box_.SunPo.UrakesiRyoutan = CheckBox1->isChecked();
  // Colours 1..10 only; any other member of the set stays as it was.
  for (int n = 1; n <= 10; ++n)
    box_.FSenUrakesicol.set(static_cast<size_t>(n), MSpeedButton[static_cast<size_t>(n - 1)]->isChecked());
  accept();
}

bool TFHensyu1::eventFilter(QObject* watched, QEvent* e) {
  // A right-button release on a colour button keeps that colour only.
  if (e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    for (TMSpeedButton* b : MSpeedButton) {
      if (b != watched) continue;
      for (TMSpeedButton* other : MSpeedButton) other->setChecked(false);
      b->setChecked(true);
      break;
    }
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace kelvo
