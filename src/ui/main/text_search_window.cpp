// The text position search window. While a text is picked on the canvas the canvas's
// notifications come to this window, so the open command panel's hook stays in place.
#include "ui/main/text_search_window.h"

#include "canvas/cad_box.h"
#include "platform/format.h"
#include "platform/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvo {
namespace {

const QString kSearchClass = QStringLiteral("TFkensa1");

}  // namespace

RJump ParseJumpLine(const QString& line) {
  const QStringList f = line.trimmed().split(QLatin1Char(','));
  double v[7];
  for (int i = 0; i < 7; ++i) {
    v[i] = 1.0;
    if (i < f.size() && !TryStrToFloat(f[i].trimmed(), v[i])) v[i] = 1.0;
  }
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

int TFkensa1::HalfWidth(int position) {
  switch (position) {
    case 1: return 55;
    case 2: return 70;
    case 3: return 85;
    case 4: return 110;
    default: return 40;
  }
}

TFkensa1::TFkensa1(TcadBox& canvas, const QString& windowClass, QWidget* parent)
    : QDialog(parent, Qt::Tool), canvas_(canvas), windowClass_(windowClass) {
  setWindowTitle(QStringLiteral("文字列位置検索"));
  setObjectName(QStringLiteral("TFkensa1"));
  setModal(false);
  // The picked text arrives as a notification to this window's class.
  RegisterMessageWindow(this, kSearchClass, [this](const WindowMessage& m) {
    if (m.code == panel_note::kTextRead) PickDone();
  });

  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(true);
  auto* pick = new QPushButton(QStringLiteral("文字列取得"), this);
  auto* search = new QPushButton(QStringLiteral("検索"), this);
  CheckBox1 = new QCheckBox(QStringLiteral("部分的に含む文字列も対象"), this);
  auto* quit = new QPushButton(QStringLiteral("終了"), this);
  Label2 = new QLabel(QStringLiteral("0"), this);
  TrackBar1 = new QSlider(Qt::Vertical, this);
  TrackBar1->setRange(0, 4);
  TrackBar1->setInvertedAppearance(true);  // position 0 at the top
  TrackBar1->setValue(2);
  CtrlGrid1 = new QTableWidget(1, 3, this);
  CtrlGrid1->horizontalHeader()->hide();
  CtrlGrid1->verticalHeader()->hide();
  CtrlGrid1->verticalHeader()->setDefaultSectionSize(20);
  CtrlGrid1->setColumnWidth(0, 25);
  CtrlGrid1->setColumnWidth(1, 40);
  CtrlGrid1->setColumnWidth(2, 20);
  CtrlGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CtrlGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CtrlGrid1->hide();

  connect(pick, &QPushButton::clicked, this, &TFkensa1::SpeedButton3Click);
  connect(search, &QPushButton::clicked, this, &TFkensa1::SpeedButton2Click);
  connect(quit, &QPushButton::clicked, this, &QDialog::close);
  connect(CtrlGrid1, &QTableWidget::cellClicked, this, &TFkensa1::CellClick);
  connect(TrackBar1, &QSlider::valueChanged, this, [this] {
    if (CtrlGrid1->isHidden()) return;
    // The same result, closer or wider.
    SpeedButton2Click();
    if (sRow1 >= 0 && sRow1 < static_cast<int>(Myjump.size())) MoveClick();
  });

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("検索文字列入力"), this), 0, 0, 1, 2);
  layout->addWidget(ComboBox1, 1, 0, 1, 2);
  layout->addWidget(pick, 2, 0);
  layout->addWidget(search, 2, 1);
  layout->addWidget(CheckBox1, 3, 0, 1, 2);
  auto* count = new QHBoxLayout;
  count->addWidget(new QLabel(QStringLiteral("総数"), this));
  count->addWidget(Label2);
  count->addStretch();
  count->addWidget(quit);
  layout->addLayout(count, 4, 0, 1, 2);
  auto* zoom = new QVBoxLayout;
  zoom->addWidget(new QLabel(QStringLiteral("拡大"), this));
  zoom->addWidget(TrackBar1, 1);
  zoom->addWidget(new QLabel(QStringLiteral("縮小"), this));
  layout->addLayout(zoom, 5, 0);
  layout->addWidget(CtrlGrid1, 5, 1);
}

TFkensa1::~TFkensa1() { RestoreNotifications(); }

void TFkensa1::SpeedButton2Click() {
  Myjump.clear();
  QStringList lines;
  canvas_.TextKensaku_input(ComboBox1->currentText(), lines, HalfWidth(TrackBar1->value()),
                            CheckBox1->isChecked() ? 1 : 0);
  CtrlGrid1->clearContents();
  if (lines.isEmpty()) {
    CtrlGrid1->hide();
    CtrlGrid1->setRowCount(1);
    Label2->setText(QStringLiteral("0"));
    return;
  }
  CtrlGrid1->setRowCount(static_cast<int>(lines.size()));
  for (int i = 0; i < lines.size(); ++i) {
    auto* number = new QTableWidgetItem(QString::number(i + 1));
    number->setTextAlignment(Qt::AlignCenter);
    CtrlGrid1->setItem(i, 0, number);
    CtrlGrid1->setItem(i, 2, new QTableWidgetItem);
    auto* move = new QPushButton(QStringLiteral("移動"), CtrlGrid1);
    connect(move, &QPushButton::clicked, this, [this, i] {
      CellClick(i, 1);
      MoveClick();
    });
    CtrlGrid1->setCellWidget(i, 1, move);
    Myjump.push_back(ParseJumpLine(lines[i]));
  }
  CtrlGrid1->show();
  Label2->setText(QString::number(lines.size()));
}

void TFkensa1::CellClick(int row, int column) {
  if (column == 2) return;
  if (QTableWidgetItem* old = CtrlGrid1->item(sRow1, 2)) old->setText(QString());
  sRow1 = row;
}

void TFkensa1::MoveClick() {
  if (sRow1 < 0 || sRow1 >= static_cast<int>(Myjump.size())) return;
  if (QTableWidgetItem* mark = CtrlGrid1->item(sRow1, 2)) {
    mark->setText(QStringLiteral("○"));
    mark->setTextAlignment(Qt::AlignCenter);
  }
  const RJump& j = Myjump[sRow1];
  canvas_.TextKensaku_output(j.kbairitu, j.kcenter_x, j.kcenter_y, j.kLeft_x, j.kLeft_y, j.kRight_x, j.kRight_y);
  if (parentWidget()) parentWidget()->activateWindow();
}

void TFkensa1::SpeedButton3Click() {
  picking_ = true;
  canvas_.Fmessage_name = kSearchClass;
  canvas_.dtcommand_Stock(dtMoziyomu);
}

void TFkensa1::PickDone() {
  ComboBox1->setEditText(canvas_.SunPo.MoziRetu2);
  CtrlGrid1->hide();
  RestoreNotifications();
}

void TFkensa1::RestoreNotifications() {
  if (!picking_) return;
  picking_ = false;
  if (canvas_.Fmessage_name == kSearchClass) canvas_.Fmessage_name = windowClass_;
}

}  // namespace kelvo
