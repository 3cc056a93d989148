// The wall quantity settings dialog: the form filled from the settings, the line-type refusals,
// the strip labels and "OK", which stores nothing unless every multiplier text is a number.
#include "ui/panels/areas/wall_quantity_dialog.h"

#include "canvas/cad_box.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/line_pickers.h"
#include "ui/controls/numeric_edit.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_style_items.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace kelvo {
namespace {

// Edits the wall quantity settings on three pages: a multiplier for each of pens 1 to 6, the unit
// and text choices, and the line types of the quarter strips. FormCreate fills the controls from
// the settings and the canvas, and Button1Click writes them back to both. Line types are checked
// as soon as a picker changes, the multiplier texts only on OK. Pens, line types and text styles
// count from 1 while lists and arrays count from 0, so both directions shift by one.
constexpr uint8_t kUpperFallback = 2;  // a refused line type 1 in the upper box
constexpr uint8_t kLowerFallback = 5;  // in the lower box

// The low byte is red and the third byte blue, so 0x00FF8000 gives red 0, green 128 and blue 255.
QColor PenColour(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

TFkaberyo::TFkaberyo(TcadBox& canvas, QWidget* parent) : QDialog(parent), canvas_(canvas) {
  setWindowTitle(QStringLiteral("壁量設定"));
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1);

  TabSheet1 = new QWidget(PageControl1);
  PageControl1->addTab(TabSheet1, QStringLiteral("壁倍率"));
  auto* grid = new QGridLayout(TabSheet1);
  grid->addWidget(new QLabel(QStringLiteral("倍率"), TabSheet1), 0, 2);  // Label2
  for (int n = 0; n < 6; ++n) {
    // 0xFF11 is the full-width digit one, so n = 0 labels pen １. Row 0 holds the heading, which is
    // why pen n + 1 sits in row n + 1.
    grid->addWidget(new QLabel(QStringLiteral("ﾍﾟﾝＮｏ.%1").arg(QChar(0xFF11 + n)), TabSheet1), n + 1, 0);
    Shape[n] = new QFrame(TabSheet1);
    Shape[n]->setFixedSize(24, 14);
    Shape[n]->setFrameShape(QFrame::Box);
    // The pen colour is set as the palette's window colour, which a frame paints only when it
    // fills its own background.
    Shape[n]->setAutoFillBackground(true);
    grid->addWidget(Shape[n], n + 1, 1);
    SaEdit[n] = new TSaEdit(TabSheet1);
    SaEdit[n]->setNumberOnly(true);
    SaEdit[n]->setDotEnabled(true);
    SaEdit[n]->setLimitEnabled(true);
    SaEdit[n]->setLimitInteger(8);
    SaEdit[n]->setMaxLength(9);
    SaEdit[n]->setEnterFocusMove(true);
    grid->addWidget(SaEdit[n], n + 1, 2);
  }
  grid->addWidget(new QLabel(QStringLiteral("*ペンNO.7以上は使用しないでください。"), TabSheet1), 7, 0, 1, 3);

  TabSheet2 = new QWidget(PageControl1);
  PageControl1->addTab(TabSheet2, QStringLiteral("単位・文字"));
  auto* units = new QGridLayout(TabSheet2);
  ComboBox1 = new QComboBox(TabSheet2);
  ComboBox1->addItems({QStringLiteral(" m"), QStringLiteral("cm")});
  ComboBox2 = new QComboBox(TabSheet2);
  ComboBox2->addItems({QStringLiteral(" 0.000"), QStringLiteral(" 0.00"), QStringLiteral(" 0.0")});
  ComboBox3 = new QComboBox(TabSheet2);
  CheckBox3 = new QCheckBox(QStringLiteral("壁倍率は出力しない"), TabSheet2);
  units->addWidget(new QLabel(QStringLiteral("単位"), TabSheet2), 0, 0);
  units->addWidget(ComboBox1, 0, 1);
  units->addWidget(new QLabel(QStringLiteral("桁数"), TabSheet2), 1, 0);
  units->addWidget(ComboBox2, 1, 1);
  units->addWidget(new QLabel(QStringLiteral("出力文字番号"), TabSheet2), 2, 0);
  units->addWidget(ComboBox3, 2, 1);
  units->addWidget(CheckBox3, 3, 0, 1, 2);

  TabSheet3 = new QWidget(PageControl1);
  PageControl1->addTab(TabSheet3, QStringLiteral("存在壁量"));
  auto* strips = new QVBoxLayout(TabSheet3);
  CheckBox1 = new QCheckBox(QStringLiteral("存在壁量を計算する"), TabSheet3);
  strips->addWidget(CheckBox1);
  strips->addWidget(new QLabel(QStringLiteral("*存在壁量を計算するに選択すると斜め部材は無視されます。"), TabSheet3));
  strips->addWidget(new QLabel(QStringLiteral("*1/4部分以外は線種ＮＯ.1で配置してください。"), TabSheet3));
  auto* group = new QGroupBox(QStringLiteral("1/4部分配置線種"), TabSheet3);
  auto* groupRows = new QVBoxLayout(group);
  Label16 = new QLabel(group);
  LineBox1 = new TLineBox(group);
  Label17 = new QLabel(group);
  LineBox2 = new TLineBox(group);
  CheckBox2 = new QCheckBox(QStringLiteral("Ｙ方向左右を入れ替える"), group);
  for (QWidget* w : std::initializer_list<QWidget*>{Label16, LineBox1, Label17, LineBox2, CheckBox2})
    groupRows->addWidget(w);
  strips->addWidget(group);

  auto* buttons = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  // Enter moves between the controls; only a click confirms.
  for (QPushButton* b : {Button1, Button2}) b->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  outer->addLayout(buttons);

  // Runs before the connections below. Otherwise, setting the first line box while the second
  // still has its initial position could bring up a refusal message during loading.
  FormCreate();

  connect(Button1, &QPushButton::clicked, this, &TFkaberyo::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFkaberyo::Button2Click);
  connect(LineBox1, &TLineBox::OnChange, this, [this] { LineBox1Change(LineBox1); });
  connect(LineBox2, &TLineBox::OnChange, this, [this] { LineBox1Change(LineBox2); });
  connect(CheckBox2, &QCheckBox::clicked, this, &TFkaberyo::CheckBox2Click);
  // Entering the strip page shows the labels of the current swap.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    if (PageControl1->widget(page) == TabSheet3) CheckBox2Click();
  });
}

void TFkaberyo::FormCreate() {
  for (int n = 0; n < 6; ++n) {
    QPalette pal = Shape[n]->palette();
    // The colour table is indexed by pen number, so the first swatch takes entry 1.
    pal.setColor(QPalette::Window, PenColour(canvas_.Pen_color()[n + 1]));
    Shape[n]->setPalette(pal);
  }
  ComboBox3->addItems(TextStyleItems(canvas_.FMyMoziRetu(), 60, QStringLiteral("No%-4d  W=%1.1f  H=%1.1f  間隔=%1.1f mm")));
  const CommandSettingsRec& c = settings().command;
  for (int n = 0; n < 6; ++n) SaEdit[n]->setText(FormatF(c.WallMultiplier(n + 1), 1, 2));
  ComboBox1->setCurrentIndex(c.WallUnit());
  ComboBox2->setCurrentIndex(c.WallDigits());
  // Line type 2 is list position 1; Button1Click adds the one back.
  LineBox1->setCurrentIndex(c.QuarterTypeUpper() - 1);
  LineBox2->setCurrentIndex(c.QuarterTypeLower() - 1);
  ComboBox3->setCurrentIndex(canvas_.FMozi_No - 1);
  CheckBox1->setChecked(c.ExistingWall() != 0);
  CheckBox2->setChecked(c.SwapYSides);
  CheckBox3->setChecked(settings().drawingOptions.NoMultiplierText);
  // setChecked does not emit clicked, so the strip labels are brought in line with the loaded swap
  // by a direct call.
  CheckBox2Click();
}

void TFkaberyo::Button1Click() {
  // The numbers are collected here first. If the fourth text is refused, the three before it have
  // not reached the settings either.
  std::array<double, 6> multipliers{};
  for (int n = 0; n < 6; ++n) {
    double v = 0;
    if (!TryStrToFloat(SaEdit[n]->text(), v)) {
      dialogs().message(QStringLiteral("ﾍﾟﾝＮｏ.%1 の倍率 '%2' は数値ではありません。")
                            .arg(QChar(0xFF11 + n))
                            .arg(SaEdit[n]->text()),
                        MsgKind::Error);
      // The field may be on a page that is not showing, so its page is brought up before it gets
      // the focus; the dialog stays open for a correction.
      PageControl1->setCurrentWidget(TabSheet1);
      SaEdit[n]->setFocus();
      return;
    }
    multipliers[n] = v;
  }
  CommandSettingsRec& c = settings().command;
  c.set_WallUnit(static_cast<uint8_t>(std::max(0, ComboBox1->currentIndex())));
  c.set_WallDigits(static_cast<uint8_t>(std::max(0, ComboBox2->currentIndex())));
  for (int n = 0; n < 6; ++n) c.set_WallMultiplier(n + 1, multipliers[n]);
  c.set_ExistingWall(CheckBox1->isChecked() ? 1 : 0);
  c.SwapYSides = CheckBox2->isChecked();
  c.set_QuarterTypeUpper(static_cast<uint8_t>(LineBox1->currentIndex() + 1));
  c.set_QuarterTypeLower(static_cast<uint8_t>(LineBox2->currentIndex() + 1));
  // Left always takes the upper type and right the lower one, whatever CheckBox2 says. The
  // exchange of the Y sides is recorded only in SwapYSides, so swapping the types here as well
  // would apply it twice for a reader that honours the flag.
  c.set_QuarterTypeLeft(c.QuarterTypeUpper());
  c.set_QuarterTypeRight(c.QuarterTypeLower());
  settings().drawingOptions.NoMultiplierText = CheckBox3->isChecked();
  // The text style belongs to the canvas, not to the settings record. With nothing selected, -1 is
  // raised to 0 and style 1 is stored.
  canvas_.FMozi_No = static_cast<uint8_t>(std::max(0, ComboBox3->currentIndex()) + 1);
  accept();
}

void TFkaberyo::Button2Click() { reject(); }

// Serves both line boxes; sender tells which one gets its fallback when type 1 is refused. The
// fallbacks are line type numbers, so the lower one, 5, is list position 4.
void TFkaberyo::LineBox1Change(TLineBox* sender) {
  if (LineBox1->currentIndex() == 0 || LineBox2->currentIndex() == 0) {
    dialogs().message(QStringLiteral("線種NO.1以外を指定してください。"), MsgKind::Question, MsgButtons::Ok);
    if (sender == LineBox1) LineBox1->setCurrentIndex(kUpperFallback - 1);
    else LineBox2->setCurrentIndex(kLowerFallback - 1);
  }
  // Tested after the fallback, which may itself collide: with the lower box on type 2, choosing
  // type 1 above gives 2 there, and the lower box moves on to 3. The lower box is the one that
  // moves, even when the upper one was changed.
  if (LineBox1->currentIndex() == LineBox2->currentIndex()) {
    dialogs().message(QStringLiteral("同じ線種は指定できません！"), MsgKind::Question, MsgButtons::Ok);
    // One type on; after type 9 comes type 2, since type 1 is no strip type.
    const int next = LineBox2->currentIndex() + 1;
    LineBox2->setCurrentIndex(next > 8 ? 1 : next);
  }
}

// Only the Y direction halves of the labels change sides; the upper and lower X parts stay.
// Nothing is stored until OK.
void TFkaberyo::CheckBox2Click() {
  if (CheckBox2->isChecked()) {
    Label16->setText(QStringLiteral("Ｘ方向側端部分（上）　　Ｙ方向側端部分（右）"));
    Label17->setText(QStringLiteral("Ｘ方向側端部分（下）　　Ｙ方向側端部分（左）"));
  } else {
    Label16->setText(QStringLiteral("Ｘ方向側端部分（上）　　Ｙ方向側端部分（左）"));
    Label17->setText(QStringLiteral("Ｘ方向側端部分（下）　　Ｙ方向側端部分（右）"));
  }
}

void TFkaberyo::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Shift alone steps back, anything else forward.
    focusNextPrevChild(e->modifiers() != Qt::ShiftModifier);
    // The key must not reach QDialog, whose own handling of Enter looks for a default button to
    // press.
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace kelvo
