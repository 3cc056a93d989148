// The range erase panel: its controls, set-up, mode buttons, erase, filters and notifications.
#include "ui/panels/editing/erase_panel.h"

#include "canvas/cad_box.h"
#include "canvas/commands/cut_out_commands.h"
#include "canvas/commands/polygon_range.h"
#include "canvas/selection/previous_range.h"
#include "canvas/selection/range_selection.h"
#include "canvas/selection/undo.h"
#include "settings/program_settings.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_number_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

namespace kelvo {
namespace {

// Lets the user select elements by one of four range modes and erase them. A mode button goes
// through ModeClick, which remembers the mode, switches the canvas state and disables "実行"; the
// canvas answers through CadMessage, which enables "実行" once there is a range or runs the erase
// directly. The filters work on the canvas's SunPo.SyoukyoTyp in place. The order inside, outside,
// cut, polygon ties together the Mode values, kModeStates, Modes() and the remembered number, so a
// change to one must be made in the others.
constexpr int kModeEntry = 22;  // the panel's remembered mode: 0 inside, 1 outside, 2 cut, 3 polygon


// The canvas state of each mode.
constexpr Sbuttontype kModeStates[4] = {dtHani, dtHaniGai, dtKiritorisakuzyo, dtHanipg};

}  // namespace

// Checks the inside range for a start but sets no canvas state; that is left to SetUpState and
// PressStoredMode.
TFrame11::TFrame11(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  auto button = [&](const char* caption, const char* hint, bool statusOnly = true) {
    QToolButton* b = PanelButton(this, QString::fromUtf8(caption), QString::fromUtf8(hint), statusOnly);
    row->addWidget(b);
    return b;
  };
  SpeedButton1 = button("範囲内", "範囲内消去");
  SpeedButton3 = button("範囲外", "範囲外消去");
  SpeedButton2 = button("切取り", "範囲内切取消去", false);
  SpeedButton6 = button("多角形", "多角形範囲選択");
  auto* modes = new QButtonGroup(this);
  modes->setExclusive(true);
  for (QToolButton* b : Modes()) {
    b->setCheckable(true);
    modes->addButton(b);
  }
  SpeedButton1->setChecked(true);
  SpeedButton8 = button("Bk", "多角形範囲用Backﾎﾞﾀﾝ", false);
  SpeedButton4 = button("実行", "選択範囲消去実行");
  SpeedButton15 = button("前範", "前範囲選択");
  SpeedButton9 = button("文字個別", "左クリック-文字NO個別選択　右クリック-入力した選択文字列を削除");
  SpeedButton5 = button("部分", "DOWN->範囲にかかった図形選択");
  SpeedButton5->setCheckable(true);
  SpeedButton16 = button("線個別", "線色・線種個別選択");
  SpeedButton7 = button("全選択", "線点円文字全て選択");
  SpeedButton12 = button("全解除", "線点円文字全て解除");
  auto check = [&](const QString& caption) {
    auto* c = new QCheckBox(caption, this);
    c->setChecked(true);
    c->setStatusTip(QStringLiteral("線点円文字選択・解除"));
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
  ComboCalc1->setGeometry(0, 200, 60, 20);
  ComboCalc1->installEventFilter(this);

  // There is no vertex to take back and no selection to erase yet; CadMessage enables the two when
  // the canvas reports them.
  SpeedButton8->setEnabled(false);
  SpeedButton4->setEnabled(false);
  // A mode whose canvas state has no handlers cannot run.
  const HandlerTable& handlers = host.PanelCanvas().handlers();
  for (int m = 0; m < 4; ++m) Modes()[m]->setEnabled(handlers.Bound(kModeStates[m]));
  SpeedButton9->installEventFilter(this);

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { ModeClick(kInside); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { ModeClick(kOutside); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { ModeClick(kCutOut); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { ModeClick(kPolygon); });
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame11::SpeedButton4Click);
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { SupuLine_Back(host.PanelCanvas()); });
  connect(SpeedButton15, &QToolButton::clicked, this, [this] {
    Zen_HaniGet(host.PanelCanvas());
    SpeedButton4->setEnabled(true);
  });
  connect(SpeedButton16, &QToolButton::clicked, this, &TFrame11::OpenLineFilter);
  connect(SpeedButton7, &QToolButton::clicked, this, &TFrame11::SpeedButton7Click);
  connect(SpeedButton12, &QToolButton::clicked, this, &TFrame11::SpeedButton12Click);
  // Bound to toggled and not to clicked, so that a change made by code reaches Fbubunhan as well.
  connect(SpeedButton5, &QToolButton::toggled, this,
          [this](bool down) { host.PanelCanvas().Fbubunhan = down; });
  // KindBoxes() returns a temporary array, so the lambda copies k; a captured reference would
  // dangle once the loop is over.
  for (const KindBox& k : KindBoxes())
    connect(k.box, &QCheckBox::clicked, this, [this, k] { ApplyKindBox(host.PanelCanvas().SunPo.SyoukyoTyp, k); });
}

std::array<QToolButton*, 4> TFrame11::Modes() const {
  return {SpeedButton1, SpeedButton3, SpeedButton2, SpeedButton6};
}

TFrame11::Mode TFrame11::CurrentMode() const {
  const auto modes = Modes();
  for (int i = 0; i < 4; ++i)
    if (modes[i]->isChecked()) return static_cast<Mode>(i);
  return kInside;
}

void TFrame11::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  // Keep::Everything lets a selection handed over from another panel live through the opening.
  c.SwitchCommand(dtHani, Keep::Everything);
  c.SunPo.SyoukyoTyp = RangeSelectionFilter(c.SunPo.MoziRetu3);
}

// A remembered 0 or 1 presses the inside range, 2 the cut-out and 3 the polygon. A greater number
// presses nothing, and the state from SetUpState stays. ModeClick writes the pressed mode back, so
// a stored 1 becomes 0.
void TFrame11::PressStoredMode() {
  PanelStateRec& modes = settings().panelState;
  // A handed-over selection opens in the inside range, which keeps it.
  if (host.ErasePanelKeepsSelection()) modes.set<uint8_t>(kModeEntry, 1);
  // A remembered outside range opens as the inside range.
  const uint8_t stored = modes.get<uint8_t>(kModeEntry);
  if (stored < 2) Press(kInside);
  else if (stored == 2) Press(kCutOut);
  else if (stored == 3) Press(kPolygon);
}

void TFrame11::Press(Mode mode) {
  QToolButton* b = Modes()[mode];
  // A mode disabled at creation is passed over here, before the checked button or the remembered
  // mode changes.
  if (!b->isEnabled()) return;
  b->setChecked(true);
  // setChecked sends no clicked signal, so the handler is called directly.
  ModeClick(mode);
}

QWidget* TFrame11::FirstBox() const { return ComboCalc1; }

void TFrame11::ModeClick(Mode mode) {
  TcadBox& c = host.PanelCanvas();
  settings().panelState.set<uint8_t>(kModeEntry, static_cast<uint8_t>(mode));
  SpeedButton4->setEnabled(false);
  // The inside range keeps a handed-over selection; every other mode starts afresh.
  const bool keepSelection = mode == kInside && host.ErasePanelKeepsSelection();
  c.SwitchCommand(kModeStates[mode], keepSelection ? Keep::Everything : Keep::Nothing);
  if (mode != kOutside) c.FcursorHan = 3;
  // The polygon leaves the partial button as the mode before it did: enabled when coming from the
  // inside range, disabled when coming from the outside range or the cut-out.
  if (mode == kInside) SpeedButton5->setEnabled(true);
  else if (mode != kPolygon) SpeedButton5->setEnabled(false);
  SpeedButton8->setEnabled(false);
}

void TFrame11::SpeedButton4Click() {
  TcadBox& c = host.PanelCanvas();
  SpeedButton4->setEnabled(false);
  const Mode mode = CurrentMode();
  if (mode == kCutOut) {
    Kiritori_Sakuzyo(c);  // the cut-out range stays ready for the next one
  } else {
    Sakuzyo(c, true, true, true);
    // The inside range and the polygon enter their state again, ready for the next range; after an
    // outside erase no state is switched.
    if (mode == kInside || mode == kPolygon) {
      c.SwitchCommand(kModeStates[mode]);
    }
    if (mode == kPolygon) SpeedButton8->setEnabled(false);
  }
  host.RefreshDrawingContent();
}

void TFrame11::SpeedButton7Click() {
  HaniGai(host.PanelCanvas(), 0, 0, 0, 0, 0);
  SpeedButton4->setEnabled(true);
}

void TFrame11::SpeedButton12Click() {
  ALLCancel(host.PanelCanvas());
  SpeedButton4->setEnabled(false);
}

std::array<KindBox, 4> TFrame11::KindBoxes() const {
  // Here CheckBox4 stands for the circles and CheckBox3 for the texts, against their number order.
  // The move and copy panel pairs the two numbers the other way round.
  return {{{CheckBox1, SakSen}, {CheckBox2, SakTen}, {CheckBox4, SakEn}, {CheckBox3, SakMozi}}};
}

void TFrame11::OpenLineFilter() {
  TcadBox& c = host.PanelCanvas();
  RunSenSet2(this, c.SunPo.SyoukyoTyp, c.Pen_color());
}


// Returns true for the codes handled here and false for the rest. A changed range enables "実行" and
// ends the taking back of vertices; the three codes in the second case erase at once, without a
// press on "実行".
bool TFrame11::CadMessage(int code) {
  switch (code) {
    case panel_note::kRangeChanged:
      SpeedButton4->setEnabled(true);
      SpeedButton8->setEnabled(false);
      return true;
    case panel_note::kRightClickRead: case panel_note::kRangeFixed: case panel_note::kPointGiven:
      SpeedButton4Click();
      return true;
    case panel_note::kStepToTakeBack:
      SpeedButton8->setEnabled(true);
      return true;
    default:
      return false;
  }
}

void TFrame11::PressMode(int step, bool wrap) {
  // Steps over the modes that can run. Without wrap-around the end mode is pressed again.
  const auto modes = Modes();
  const int at = CurrentMode();
  int next = at;
  for (int k = 1; k <= 4; ++k) {
    // The second remainder brings a negative index back into 0..3: from 0 with step -1, -1 % 4 is
    // -1 and (-1 + 4) % 4 is 3. From 3 with step 1 it gives 0, and k = 4 arrives at the starting
    // mode again.
    const int i = wrap ? ((at + k * step) % 4 + 4) % 4 : at + k * step;
    if (i < 0 || i >= 4) break;
    if (modes[i]->isEnabled()) {
      next = i;
      break;
    }
  }
  modes[next]->setChecked(true);
  // click() runs the handler even for a button that is checked already, and the exclusive group
  // keeps it checked. On a disabled button it does nothing.
  modes[next]->click();
}

bool TFrame11::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    const bool right = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    // A right-button release on a kind box keeps that kind only.
    auto* box = qobject_cast<QCheckBox*>(watched);
    if (box && right) {
      KeepOnlyKind(host.PanelCanvas().SunPo.SyoukyoTyp, KindBoxes(), box);
      return true;
    }
    // The event is passed on afterwards, so the button still finishes its own press.
    if (watched == SpeedButton9) TextNumberButtonReleased(this, host.PanelCanvas(), right);
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (CanvasKey(key)) {
      // The key press is consumed and the focus moves to the canvas, which then gets the keys that
      // follow.
      host.FocusCanvas();
      return true;
    }
    if (watched == ComboCalc1 && key == Qt::Key_Space) {
      PressMode(1, true);  // Space steps the mode with wrap-around
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, event);
}

}  // namespace kelvo
