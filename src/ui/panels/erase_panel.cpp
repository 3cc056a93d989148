// The range erase panel: its controls, set-up, mode buttons, erase and notifications.
#include "ui/panels/erase_panel.h"

#include "canvas/cad_box.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/undo.h"
#include "settings/program_settings.h"
#include "ui/controls/value_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace kelvo {
namespace {

// Builds the range erase strip and turns its clicks, its keys and the canvas's notification codes
// into calls on the host's canvas. A finished range or the select-all button enables SpeedButton4;
// its click, or one of three further codes, runs SpeedButton4Click, which erases, makes the canvas
// ready for another range and refreshes the drawing. The kind boxes write directly into the
// canvas's SunPo.SyoukyoTyp, which SetUpState fills first. The chosen mode is kept in the
// settings, so PressStoredMode can read it back.
constexpr int kModeEntry = 22;  // the panel's remembered mode: 0 inside, 1 outside, 2 cut, 3 polygon

constexpr int kRangeFinished = 1130;
constexpr int kRightClickRead = 1134;
constexpr int kConfirm = 1135;
constexpr int kPointGiven = 1136;
constexpr int kPolygonStep = 1143;

// Appends to the row, so the order of the calls in the constructor is the order on the strip.
QToolButton* Button(QWidget* parent, QHBoxLayout* row, const QString& caption, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  b->setToolTip(hint);
  row->addWidget(b);
  return b;
}

}  // namespace

TFrame11::TFrame11(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  SpeedButton1 = Button(this, row, QStringLiteral("範囲内"), QStringLiteral("範囲内消去"));
  SpeedButton3 = Button(this, row, QStringLiteral("範囲外"), QStringLiteral("範囲外消去"));
  SpeedButton2 = Button(this, row, QStringLiteral("切取り"), QStringLiteral("範囲内切取消去"));
  SpeedButton6 = Button(this, row, QStringLiteral("多角形"), QStringLiteral("多角形範囲選択"));
  auto* modes = new QButtonGroup(this);
  modes->setExclusive(true);
  for (QToolButton* b : Modes()) {
    b->setCheckable(true);
    modes->addButton(b);
  }
  // Set before any signal is connected, so no handler runs while the panel is still being built.
  SpeedButton1->setChecked(true);
  SpeedButton8 = Button(this, row, QStringLiteral("Bk"), QStringLiteral("多角形範囲用Backﾎﾞﾀﾝ"));
  SpeedButton4 = Button(this, row, QStringLiteral("実行"), QStringLiteral("選択範囲消去実行"));
  SpeedButton15 = Button(this, row, QStringLiteral("前範"), QStringLiteral("前範囲選択"));
  SpeedButton9 = Button(this, row, QStringLiteral("文字個別"),
                        QStringLiteral("左クリック-文字NO個別選択　右クリック-入力した選択文字列を削除"));
  SpeedButton5 = Button(this, row, QStringLiteral("部分"), QStringLiteral("DOWN->範囲にかかった図形選択"));
  SpeedButton5->setCheckable(true);
  SpeedButton16 = Button(this, row, QStringLiteral("線個別"), QStringLiteral("線色・線種個別選択"));
  SpeedButton7 = Button(this, row, QStringLiteral("全選択"), QStringLiteral("線点円文字全て選択"));
  SpeedButton12 = Button(this, row, QStringLiteral("全解除"), QStringLiteral("線点円文字全て解除"));
  const QString kindHint = QStringLiteral("線点円文字選択・解除");
  auto check = [&](const QString& caption) {
    auto* c = new QCheckBox(caption, this);
    c->setChecked(true);
    c->setToolTip(kindHint);
    // The filter gives these boxes their right-button action and lets the cursor keys leave them
    // for the canvas.
    c->installEventFilter(this);
    row->addWidget(c);
    return c;
  };
  CheckBox1 = check(QStringLiteral("／"));
  CheckBox2 = check(QStringLiteral("・"));
  CheckBox4 = check(QStringLiteral("〇"));
  CheckBox3 = check(QStringLiteral("abc"));
  row->addStretch(1);
  // The value box sits below the visible strip: it only takes the keys.
  ComboCalc1 = new TComboCalc(this);
  // It is not added to the row, so the layout never moves it back into view.
  ComboCalc1->setGeometry(0, 200, 60, 20);
  ComboCalc1->installEventFilter(this);

  SpeedButton8->setEnabled(false);
  SpeedButton4->setEnabled(false);
  // The outside, cut-out and polygon ranges, the previous range and the text-number and line
  // filters need canvas states and dialogs this program does not have yet.
  for (QToolButton* b : {SpeedButton3, SpeedButton2, SpeedButton6, SpeedButton15, SpeedButton9,
                         SpeedButton16})
    b->setEnabled(false);

  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame11::SpeedButton1Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame11::SpeedButton4Click);
  connect(SpeedButton7, &QToolButton::clicked, this, &TFrame11::SpeedButton7Click);
  connect(SpeedButton12, &QToolButton::clicked, this, &TFrame11::SpeedButton12Click);
  connect(SpeedButton5, &QToolButton::toggled, this,
          [this](bool down) { host.PanelCanvas().Fbubunhan = down; });
  // The clicked signal comes from the user only; code that calls setChecked on a kind box must
  // call KindClicked itself to keep the filter in step.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { KindClicked(CheckBox1, SakSen); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { KindClicked(CheckBox2, SakTen); });
  connect(CheckBox4, &QCheckBox::clicked, this, [this] { KindClicked(CheckBox4, SakEn); });
  connect(CheckBox3, &QCheckBox::clicked, this, [this] { KindClicked(CheckBox3, SakMozi); });
}

// The order is that of the remembered mode numbers 0 to 3 and of the strip, not of the button
// names. PressMode steps through these indexes.
std::array<QToolButton*, 4> TFrame11::Modes() const {
  return {SpeedButton1, SpeedButton3, SpeedButton2, SpeedButton6};
}

void TFrame11::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  c.FButonType = dtHani;
  TSyoukyoTyp filter;
  // Starts with all members on, which agrees with the four kind boxes as the constructor checks
  // them. The two members reset next are restrictions, and SakMoziMei returns only when MoziRetu3
  // holds more than blanks.
  filter.set();
  filter.reset(SakNanameSen);
  filter.reset(SakMoziMei);
  if (!c.SunPo.MoziRetu3.trimmed().isEmpty()) filter.set(SakMoziMei);
  c.SunPo.SyoukyoTyp = filter;
}

void TFrame11::PressStoredMode() {
  // A stored 0 and a stored 1 both end in SpeedButton1Click, which writes 0, so the 1 stored for a
  // handed-over selection lasts only until that call.
  PanelStateRec& modes = settings().panelState;
  // A handed-over selection opens in the range mode, which keeps it.
  if (host.ErasePanelKeepsSelection()) modes.set<uint8_t>(kModeEntry, 1);
  // Only the inside range is built; a remembered outside range opens as inside too.
  if (modes.get<uint8_t>(kModeEntry) < 2) {
    // setChecked sends no clicked signal, so the handler has to be called as well.
    SpeedButton1->setChecked(true);
    SpeedButton1Click();
  }
}

QWidget* TFrame11::FirstBox() const { return ComboCalc1; }

void TFrame11::SpeedButton1Click() {
  TcadBox& c = host.PanelCanvas();
  settings().panelState.set<uint8_t>(kModeEntry, 0);
  SpeedButton4->setEnabled(false);
  // All_Esc is skipped while the host hands over a selection. The button type is set after it, so
  // dtHani stands whatever All_Esc leaves behind.
  if (!host.ErasePanelKeepsSelection()) c.All_Esc(false);
  c.FButonType = dtHani;
  c.FcursorHan = 3;
  SpeedButton5->setEnabled(true);
  SpeedButton8->setEnabled(false);
}

// Reached from the button and, through CadMessage, from three notification codes; the codes call
// it whether or not the button is enabled.
void TFrame11::SpeedButton4Click() {
  TcadBox& c = host.PanelCanvas();
  // Disabled before erasing: a new range or the select-all button has to enable it again.
  SpeedButton4->setEnabled(false);
  Sakuzyo(c, true, true, true);
  // In the inside mode the canvas returns to dtHani, so the next range can be given without
  // pressing the mode again.
  if (SpeedButton1->isChecked()) {
    c.All_Esc(false);
    c.FButonType = dtHani;
  }
  host.RefreshDrawingContent();
}

void TFrame11::SpeedButton7Click() {
  HaniGai(host.PanelCanvas(), 0, 0, 0, 0, 0);
  // No range notification is waited for after a select-all, so the erase button is enabled here.
  SpeedButton4->setEnabled(true);
}

void TFrame11::SpeedButton12Click() {
  ALLCancel(host.PanelCanvas());
  SpeedButton4->setEnabled(false);
}

void TFrame11::KindClicked(QCheckBox* box, int member) {
  host.PanelCanvas().SunPo.SyoukyoTyp.set(member, box->isChecked());
}

// True means the code was used here; false leaves it to the caller. SpeedButton8 is enabled by a
// polygon step and disabled again once the range is finished.
bool TFrame11::CadMessage(int code) {
  switch (code) {
    case kRangeFinished:
      SpeedButton4->setEnabled(true);
      SpeedButton8->setEnabled(false);
      return true;
    case kRightClickRead: case kConfirm: case kPointGiven:
      SpeedButton4Click();
      return true;
    case kPolygonStep:
      SpeedButton8->setEnabled(true);
      return true;
    default:
      return false;
  }
}

void TFrame11::PressMode(int step, bool wrap) {
  // Steps over the modes that can run. Without wrap-around the end mode is pressed again.
  const auto modes = Modes();
  int at = 0;
  for (int i = 0; i < 4; ++i)
    if (modes[i]->isChecked()) at = i;
  int next = at;
  // Four steps bring a wrapped search back to its start. With only mode 0 enabled and step 1, it
  // passes 1, 2 and 3 and ends at 0, which is pressed again.
  for (int k = 1; k <= 4; ++k) {
    // The remainder of a negative number is negative in C++, hence the added 4: from mode 0 with
    // step -1, -1 % 4 is -1, and -1 + 4 gives 3.
    const int i = wrap ? ((at + k * step) % 4 + 4) % 4 : at + k * step;
    if (i < 0 || i >= 4) break;
    if (modes[i]->isEnabled()) {
      next = i;
      break;
    }
  }
  modes[next]->setChecked(true);
  // click() sends the clicked signal that setChecked does not, so a connected handler runs even if
  // the mode was already pressed.
  modes[next]->click();
}

bool TFrame11::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    // A right-button release on a kind box keeps that kind only.
    auto* box = qobject_cast<QCheckBox*>(watched);
    if (box && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      const std::array<std::pair<QCheckBox*, int>, 4> kinds{
          {{CheckBox1, SakSen}, {CheckBox2, SakTen}, {CheckBox4, SakEn}, {CheckBox3, SakMozi}}};
      for (const auto& [b, member] : kinds) {
        // All four boxes and their filter members are written together. A right click on CheckBox2
        // sets SakTen and clears SakSen, SakEn and SakMozi.
        b->setChecked(b == box);
        KindClicked(b, member);
      }
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Left ||
        key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
      // Only the focus moves; the key press that caused it is used up here.
      host.FocusCanvas();
      return true;
    }
    // Limited to the value box, so Space on a focused kind box is not taken as a mode step.
    if (watched == ComboCalc1 && key == Qt::Key_Space) {
      PressMode(1, true);  // Space steps the mode with wrap-around
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, event);
}

}  // namespace kelvo
