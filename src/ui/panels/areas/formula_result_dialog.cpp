// The formula result settings dialog: three lists over the program's formula settings.
#include "ui/panels/areas/formula_result_dialog.h"

#include "settings/program_settings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kelvo {

namespace {

// Puts three formula settings into drop-down lists and writes the chosen positions back on OK. The
// constructor reads the settings record once to preselect the lists, and Button1Click stores all
// three positions together, so cancelling leaves the record as it was. What is stored is the
// position in a list, not its text, so the order of the items is part of the settings format. Han
// tells the caller afterwards whether OK closed the dialog.
QComboBox* List(QWidget* parent, const QStringList& items, int index) {
  auto* c = new QComboBox(parent);
  c->addItems(items);
  // A hand-edited settings file may hold an index the list lacks: it shows the first item.
  c->setCurrentIndex(index < items.size() ? index : 0);
  return c;
}

}  // namespace

TFsusiki1::TFsusiki1(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("数式計算結果設定"));
  const RFirstData22Rec& r = settings().RFirstData22;
  ComboBox1 = List(this,
                   {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000"),
                    QStringLiteral("0.0000")},
                   r.susiki_tanni);
  ComboBox2 = List(this, {QStringLiteral("切り上げ"), QStringLiteral("切り捨て")}, r.susiki_Marume);
  ComboBox3 = List(this, {QStringLiteral("Ｘ軸平行配置"), QStringLiteral("自由配置")}, r.susiki_haichi);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("出力桁数"), this), 0, 0);
  g->addWidget(ComboBox1, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("丸め処理"), this), 1, 0);
  g->addWidget(ComboBox2, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("配置処理"), this), 2, 0);
  g->addWidget(ComboBox3, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("文字NOは計算式と同じNOになります。"), this), 3, 0, 1, 2);
  g->addWidget(Button1, 4, 0);
  g->addWidget(Button2, 4, 1);
  // Only Button1Click sets this to true, so it stays false after a cancel.
  Han = false;
  connect(Button1, &QPushButton::clicked, this, &TFsusiki1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFsusiki1::Button1Click() {
  RFirstData22Rec& r = settings().RFirstData22;
  // currentIndex is -1 when nothing is selected, and the cast would turn that into 255; the lower
  // bound stores 0 instead. Choosing "0.00" stores 2.
  r.susiki_tanni = static_cast<uint8_t>(std::max(0, ComboBox1->currentIndex()));
  r.susiki_Marume = static_cast<uint8_t>(std::max(0, ComboBox2->currentIndex()));
  r.susiki_haichi = static_cast<uint8_t>(std::max(0, ComboBox3->currentIndex()));
  Han = true;
  accept();
}

}  // namespace kelvo
