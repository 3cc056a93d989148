// The text base-point and frame dialog: its three pages, the presets, OK (also on leaving it with
// the pointer) and the write of the values as start-up settings.
#include "ui/panels/text/text_base_point_dialog.h"

#include "canvas/canvas_types.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "settings/program_settings.h"
#include "ui/controls/value_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kelvo {
namespace {

// The pointer counts as gone left of or above the window, or within 5 pixels of its right or
// bottom edge or beyond.
const QMargins kLeaveMargins(0, 0, 5, 5);

// Offers 0 to 5 in steps of 0.5, eleven items in all; i = 3 gives 1.5.
TComboCalc* GapBox(QWidget* parent) {
  auto* b = new TComboCalc(parent);
  QStringList items;
  for (int i = 0; i <= 10; ++i) items.append(FormatG(i * 0.5));
  b->SetHistory(items);
  b->setMinimumWidth(70);
  return b;
}

// Text that is no number, or not a finite one, counts as 0. The callers therefore need no error
// path, and no infinity or NaN reaches the settings.
double BoxNumber(const TComboCalc* box) {
  double v = 0;
  if (!TryStrToFloat(box->currentText(), v) || !std::isfinite(v)) return 0;
  return v;
}

void Show(TComboCalc* box, double v) { box->setEditText(FormatG(v)); }

}  // namespace

// Sets the keys in `ini` and does not write the file itself; the caller follows with UpdateFile().
// The frame gaps go to section "MoziCol", the offsets and the decimals to "Strzureset".
void WriteTextBasePointSettings(MemIniFile& ini, const TextBasePointValues& v) {
  const QString s = QStringLiteral("Strzureset");
  ini.WriteFloat(s, QStringLiteral("a_left"), v.a_left);
  ini.WriteFloat(s, QStringLiteral("a_Ycenter"), v.a_Ycenter);
  ini.WriteFloat(s, QStringLiteral("a_right"), v.a_right);
  ini.WriteFloat(s, QStringLiteral("a_down"), v.a_down);
  ini.WriteFloat(s, QStringLiteral("a_Tcenter"), v.a_Tcenter);
  ini.WriteFloat(s, QStringLiteral("a_up"), v.a_up);
  ini.WriteFloat(QStringLiteral("MoziCol"), QStringLiteral("MoLR"), v.Mozi_LR);
  ini.WriteFloat(QStringLiteral("MoziCol"), QStringLiteral("MoDP"), v.Mozi_DP);
  ini.WriteInteger(s, QStringLiteral("atr_keta"), v.atr_keta);
}

// Builds the three pages, then fills them from two sources: the offsets, their switch and the
// decimals from the program settings, the frame gaps from `sunPo`. ApplyAndClose stores each value
// back where it came from.
TFMozi_set1::TFMozi_set1(RkoteiSun& sunPo, bool writable, const QString& settingsFile, QWidget* parent)
    : PointerLeaveDialog(parent, kLeaveMargins), sunPo_(sunPo), writable_(writable), settingsFile_(settingsFile) {
  setWindowTitle(QStringLiteral("文字基準点枠線設定"));
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1);

  // Page 1: the offsets from the nine base points.
  auto* page1 = new QWidget(PageControl1);
  auto* grid = new QGridLayout(page1);
  // Boxes 3, 4 and 5 are the vertical offsets from top to bottom, boxes 6, 7 and 8 the horizontal
  // ones from left to right. The loads and stores below depend on this mapping.
  ComboCalc3 = GapBox(page1);
  ComboCalc4 = GapBox(page1);
  ComboCalc5 = GapBox(page1);
  ComboCalc6 = GapBox(page1);
  ComboCalc7 = GapBox(page1);
  ComboCalc8 = GapBox(page1);
  grid->addWidget(new QLabel(QStringLiteral("上"), page1), 0, 0);
  grid->addWidget(ComboCalc3, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("中"), page1), 1, 0);
  grid->addWidget(ComboCalc4, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("下"), page1), 2, 0);
  grid->addWidget(ComboCalc5, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("左"), page1), 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("中"), page1), 3, 2);
  grid->addWidget(new QLabel(QStringLiteral("右"), page1), 3, 3);
  grid->addWidget(ComboCalc6, 4, 1);
  grid->addWidget(ComboCalc7, 4, 2);
  grid->addWidget(ComboCalc8, 4, 3);
  CheckBox1 = new QCheckBox(QStringLiteral("基点からの離れ寸法を使用する"), page1);
  grid->addWidget(CheckBox1, 5, 0, 1, 4);
  auto* presets = new QHBoxLayout;
  for (const double v : {0.5, 1.0, 1.5, 2.0, 2.5, 3.0}) {
    auto* b = new QPushButton(FormatG(v), page1);
    presets->addWidget(b);
    // `v` is captured by value because the loop variable is gone by the time of a click. The
    // button 1.5 sets left and bottom to -1.5, right and top to 1.5 and both middles to 0;
    // CheckBox1 is left as it is.
    connect(b, &QPushButton::clicked, this, [this, v] {
      Show(ComboCalc6, -v);
      Show(ComboCalc7, 0);
      Show(ComboCalc8, v);
      Show(ComboCalc5, -v);
      Show(ComboCalc4, 0);
      Show(ComboCalc3, v);
    });
  }
  grid->addLayout(presets, 6, 0, 1, 4);
  PageControl1->addTab(page1, QStringLiteral("文字基点設定"));

  // Page 2: the frame gaps and shape.
  auto* page2 = new QWidget(PageControl1);
  auto* col2 = new QGridLayout(page2);
  ComboCalc1 = GapBox(page2);
  ComboCalc2 = GapBox(page2);
  col2->addWidget(new QLabel(QStringLiteral("左右空き寸法"), page2), 0, 0);
  col2->addWidget(ComboCalc1, 0, 1);
  col2->addWidget(new QLabel(QStringLiteral("上下空き寸法"), page2), 1, 0);
  col2->addWidget(ComboCalc2, 1, 1);
  auto* shapes = new QGroupBox(QStringLiteral("枠形状"), page2);
  auto* shapeGrid = new QGridLayout(shapes);
  // The order matters: a shape's position here is the number that FrameKind returns and
  // SetFrameKind takes.
  const QStringList kinds{QStringLiteral("四角枠"), QStringLiteral("円枠"),   QStringLiteral("楕円枠"),
                          QStringLiteral("円弧+線枠"), QStringLiteral("下線"), QStringLiteral("取り消し線"),
                          QStringLiteral("三角←"), QStringLiteral("三角→")};
  for (int i = 0; i < 8; ++i) {
    RadioGroup1[i] = new QRadioButton(kinds[i], shapes);
    // Two shapes to a row: i = 5 lands in row 2, column 1.
    shapeGrid->addWidget(RadioGroup1[i], i / 2, i % 2);
  }
  // Starts the group with one shape checked. The buttons share a parent, so Qt keeps them
  // exclusive from here on.
  RadioGroup1[0]->setChecked(true);
  col2->addWidget(shapes, 2, 0, 1, 2);
  col2->addWidget(new QLabel(QStringLiteral("三角指定の場合は左右空き寸法で調整してください"), page2), 3, 0, 1, 2);
  PageControl1->addTab(page2, QStringLiteral("枠ｻｲｽﾞ設定"));

  // Page 3: the decimals of expression results.
  auto* page3 = new QWidget(PageControl1);
  auto* col3 = new QVBoxLayout(page3);
  col3->addWidget(new QLabel(QStringLiteral("計算結果小数点桁数"), page3));
  ComboBox1 = new QComboBox(page3);
  // The item's index is the stored number of decimals: "0.00" is index 2, and index 0 stands for
  // no setting.
  ComboBox1->addItems({QStringLiteral("指定無し"), QStringLiteral("0.0"), QStringLiteral("0.00"),
                       QStringLiteral("0.000"), QStringLiteral("0.0000")});
  col3->addWidget(ComboBox1);
  col3->addWidget(new QLabel(QStringLiteral("（桁数以下は切捨て）"), page3));
  col3->addStretch(1);
  PageControl1->addTab(page3, QStringLiteral("計算結果の丸め設定"));

  // "全てｸﾘｱ-" on the first two pages.
  for (QWidget* page : {page1, page2}) {
    auto* clear = new QPushButton(QStringLiteral("全てｸﾘｱ-"), page);
    if (page == page1) grid->addWidget(clear, 7, 0, 1, 4);
    else col2->addWidget(clear, 4, 0, 1, 2);
    // Either page's button zeroes the eight boxes of both pages, including those out of sight. The
    // check box, the frame shape and the decimals keep their state.
    connect(clear, &QPushButton::clicked, this, [this] {
      for (TComboCalc* b : {ComboCalc1, ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5, ComboCalc6, ComboCalc7, ComboCalc8})
        b->setEditText(QStringLiteral("0"));
    });
  }

  auto* buttons = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Button3 = new QPushButton(QStringLiteral("値登録"), this);
  for (QPushButton* b : {Button1, Button2, Button3}) {
    // Keeps Enter from pressing a button, as keyPressEvent uses that key to move the focus.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  outer->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &TFMozi_set1::ApplyAndClose);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button3, &QPushButton::clicked, this, &TFMozi_set1::StoreAsStartUp);

  // The values in force.
  const ProgramSettings& s = settings();
  Show(ComboCalc6, s.dimension.a_left());
  Show(ComboCalc7, s.dimension.a_Ycenter());
  Show(ComboCalc8, s.dimension.a_right());
  Show(ComboCalc5, s.dimension.a_down());
  Show(ComboCalc4, s.dimension.a_Tcenter());
  Show(ComboCalc3, s.dimension.a_up());
  Show(ComboCalc1, sunPo_.Mozi_LR);
  Show(ComboCalc2, sunPo_.Mozi_DP);
  CheckBox1->setChecked(s.MoziZureHan);
  // The list has five items, so a stored value above 4 is shown as "指定無し", and OK then stores 0.
  ComboBox1->setCurrentIndex(s.drawing.atr_keta <= 4 ? s.drawing.atr_keta : 0);
}

// The shape is not part of BoxValues, so neither OK nor "値登録" stores it; it has to be read through
// this method.
int TFMozi_set1::FrameKind() const {
  for (int i = 0; i < 8; ++i)
    if (RadioGroup1[i]->isChecked()) return i;
  return 0;
}

// A number outside 0 to 7 selects the first shape, "四角枠", so the array index stays in range.
void TFMozi_set1::SetFrameKind(int kind) { RadioGroup1[kind >= 0 && kind < 8 ? kind : 0]->setChecked(true); }

// The single reading of the controls, shared by ApplyAndClose and StoreAsStartUp, so that both see
// the same values and treat unreadable text alike, as 0.
TextBasePointValues TFMozi_set1::BoxValues() const {
  TextBasePointValues v;
  v.a_left = BoxNumber(ComboCalc6);
  v.a_Ycenter = BoxNumber(ComboCalc7);
  v.a_right = BoxNumber(ComboCalc8);
  v.a_down = BoxNumber(ComboCalc5);
  v.a_Tcenter = BoxNumber(ComboCalc4);
  v.a_up = BoxNumber(ComboCalc3);
  v.MoziZureHan = CheckBox1->isChecked();
  v.Mozi_LR = BoxNumber(ComboCalc1);
  v.Mozi_DP = BoxNumber(ComboCalc2);
  // currentIndex() is -1 when nothing is selected; that counts as 0, no setting.
  v.atr_keta = ComboBox1->currentIndex() < 0 ? 0 : ComboBox1->currentIndex();
  return v;
}

// Puts the values into the running program and closes, without touching the settings file. It
// refuses no input, because BoxValues has already turned bad text into 0. The offsets are narrowed
// to float, while the frame gaps are passed on as read.
void TFMozi_set1::ApplyAndClose() {
  const TextBasePointValues v = BoxValues();
  ProgramSettings& s = settings();
  s.dimension.set_a_left(static_cast<float>(v.a_left));
  s.dimension.set_a_Ycenter(static_cast<float>(v.a_Ycenter));
  s.dimension.set_a_right(static_cast<float>(v.a_right));
  s.dimension.set_a_down(static_cast<float>(v.a_down));
  s.dimension.set_a_Tcenter(static_cast<float>(v.a_Tcenter));
  s.dimension.set_a_up(static_cast<float>(v.a_up));
  s.MoziZureHan = v.MoziZureHan;
  sunPo_.Mozi_LR = v.Mozi_LR;
  sunPo_.Mozi_DP = v.Mozi_DP;
  // The decimals chosen here apply from now on, not only after the next start.
  s.drawing.atr_keta = static_cast<uint8_t>(v.atr_keta);
  accept();
}

// Saves what the boxes show now, whether or not it was applied with OK. It neither changes the
// running settings nor closes the dialog.
void TFMozi_set1::StoreAsStartUp() {
  // Without write permission the button does nothing and shows no message.
  if (!writable_) return;
  MemIniFile ini(settingsFile_);
  // A settings file that exists but cannot be read is never written over.
  if (ini.LoadFailed()) {
    dialogs().message(ini.ErrorString(), MsgKind::Error);
    return;
  }
  // The values go into the contents loaded above, and UpdateFile() then writes them out; a failed
  // write is reported and the dialog stays open.
  WriteTextBasePointSettings(ini, BoxValues());
  if (!ini.UpdateFile()) dialogs().message(ini.ErrorString(), MsgKind::Error);
}

// comand_no is read at show time, so it has to be set before the dialog is shown. With 1, just the
// frame page remains visible.
void TFMozi_set1::showEvent(QShowEvent* e) {
  PointerLeaveDialog::showEvent(e);
  if (comand_no == 1) {
    // Hiding a tab keeps its page and boxes, so OK still stores the offsets and decimals the
    // constructor filled in.
    PageControl1->setTabVisible(0, false);
    PageControl1->setTabVisible(2, false);
    PageControl1->setCurrentIndex(1);
  }
}

void TFMozi_set1::keyPressEvent(QKeyEvent* e) {
  // Enter moves on to the next control, Shift+Enter back.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextPrevChild(!(e->modifiers() & Qt::ShiftModifier));
    // Returning here keeps the key from QDialog, where Enter would press a default button.
    return;
  }
  PointerLeaveDialog::keyPressEvent(e);
}

}  // namespace kelvo
