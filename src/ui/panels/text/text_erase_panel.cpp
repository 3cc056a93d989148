// The line and text erase panel: controls, set-up, the mode buttons and their canvas states, the
// middle cut's check boxes, the right-click rows, the wheel and the keys.
#include "ui/panels/text/text_erase_panel.h"

#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_number_dialog.h"

#include "canvas/cad_box.h"
#include "settings/program_settings.h"
#include "ui/controls/choice_popup.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/value_box.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace kelvo {
namespace {

constexpr int kModeEntry = 21;       // the panel's remembered mode, 0..6
constexpr int kNumbering = 5;        // "増減"
constexpr int kHiddenNumbering = 6;  // "差替増減"

// The canvas state of each mode.
constexpr std::array<Sbuttontype, 7> kStates{dtSenDel,      dtMoziDel,      dtRenKetuMozi, dtSennakanuki,
                                             dtSenkotensetu, dtnanbering, dtnanbering};
// The order of Space and the wheel: 線文字消, 線分中抜, 交点切断, 文字消･切断, 文字連結, 増減.
constexpr std::array<int, 6> kOrder{0, 3, 4, 1, 2, 5};

}  // namespace

TFrame6::TFrame6(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  SpeedButton1 = HintButton(this, QStringLiteral("線文字消"),
                            QStringLiteral("|線(文字)消　（左クリック：線部分消し　右クリック：線、文字消し）線分が文字より優先される。shift+右で文字優先。"),
                            true);
  SpeedButton5 = HintButton(this, QStringLiteral("線分中抜"),
                            QStringLiteral("左クリック-線クリック部分*線残し　右クリック-線クリック部分*線中抜き"), true);
  SpeedButton6 = HintButton(this, QStringLiteral("交点切断"), QStringLiteral("|線同士の交差位置で全ての線を切断"), true);
  SpeedButton2 = HintButton(this, QStringLiteral("文字消･切断"), QStringLiteral("|文字消　"), true);
  SpeedButton3 = HintButton(this, QStringLiteral("文字連結"), QStringLiteral("文字連結"), true);
  SpeedButton7 = HintButton(this, QStringLiteral("増減"),
                            QStringLiteral("|文字列の1文字をナンバリングする。[文字を左クリック-増 右クリック-減　shift+クリック=１文字削除]　"),
                            true);
  SpeedButton11 = HintButton(this, QStringLiteral("差替増減"), QString(), true);
  SpeedButton11->hide();
  auto* modes = new QButtonGroup(this);
  modes->setExclusive(true);
  for (QToolButton* b : {SpeedButton1, SpeedButton5, SpeedButton6, SpeedButton2, SpeedButton3, SpeedButton7}) {
    modes->addButton(b);
    row->addWidget(b);
  }
  modes->addButton(SpeedButton11);
  SpeedButton1->setChecked(true);

  SpeedButton4 = HintButton(this, QStringLiteral("消去線指定"), QString());
  row->addWidget(SpeedButton4);
  CheckBox1 = new QCheckBox(QStringLiteral("同一属性無視"), this);
  CheckBox2 = new QCheckBox(QStringLiteral("実線のみ対象"), this);
  CheckBox3 = new QCheckBox(QStringLiteral("同一属性のみ対象"), this);
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) {
    row->addWidget(c);
    c->hide();
    connect(c, &QCheckBox::clicked, this, &TFrame6::CheckBoxClick);
  }
  row->addStretch(1);
  // The value box sits below the visible strip: it only takes the keys.
  ComboCalc1 = new TComboCalc(this);
  ComboCalc1->setGeometry(0, 200, 60, 20);
  ComboCalc1->installEventFilter(this);
  if (ComboCalc1->lineEdit()) ComboCalc1->lineEdit()->installEventFilter(this);

  // A mode whose canvas state has no handler yet is offered disabled.
  TcadBox& c = host.PanelCanvas();
  const auto all = Modes();
  for (size_t i = 0; i < all.size(); ++i) {
    all[i]->setEnabled(c.handlers().Bound(kStates[i]));
    connect(all[i], &QToolButton::clicked, this, [this, i] { ModeClick(static_cast<int>(i)); });
  }
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame6::SpeedButton4Click);

  PickRow = [this](int rowSet) { return RunMigiMenu(this, rowSet); };
  // Once the hidden button holds the focus (after a Shift turn over the canvas), the next Shift
  // turns step the modes wherever the pointer is.
  qApp->installEventFilter(this);
}

std::array<QToolButton*, 7> TFrame6::Modes() const {
  return {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton11};
}

int TFrame6::CurrentMode() const {
  const auto all = Modes();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

void TFrame6::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  c.All_Esc(false);
  c.SunPo.SyoukyoTyp = DefaultEraseFilter();
  ShowRule(c.drawSettings.FNakaZokuMusi);
}

void TFrame6::ShowRule(uint8_t rule) {
  const QSignalBlocker b1(CheckBox1), b2(CheckBox2), b3(CheckBox3);
  CheckBox1->setChecked(rule == 1 || rule == 3);
  CheckBox2->setChecked(rule == 2 || rule == 3);
  CheckBox3->setChecked(rule == 4);
}

void TFrame6::PressStoredMode() {
  if (host.TextErasePanelEntry() == 1) {
    PressMode(kNumbering);
    return;
  }
  const uint8_t mode = settings().panelState.get<uint8_t>(kModeEntry);
  // A value no mode has (a damaged drawing file may carry one), or a mode that cannot run yet,
  // opens the first mode.
  if (mode <= kHiddenNumbering && Modes()[mode]->isEnabled()) PressMode(mode);
  else PressMode(0);
}

QWidget* TFrame6::FirstBox() const { return ComboCalc1; }

void TFrame6::PressMode(int mode) {
  const auto all = Modes();
  if (mode < 0 || mode >= static_cast<int>(all.size()) || !all[static_cast<size_t>(mode)]->isEnabled()) return;
  all[static_cast<size_t>(mode)]->setChecked(true);
  ModeClick(mode);
}

void TFrame6::ModeClick(int mode) {
  if (mode < 0 || mode > kHiddenNumbering) return;
  settings().panelState.set<uint8_t>(kModeEntry, static_cast<uint8_t>(mode));
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(kStates[static_cast<size_t>(mode)]);
  if (mode == 0) SpeedButton4->setText(QStringLiteral("消去線指定"));
  if (mode == 3) SpeedButton4->setText(QStringLiteral("切断対象線円指定"));
  if (mode == 2 || mode == 4) settings().command.set_ConstructionKind(8);
  SpeedButton4->setVisible(mode == 0 || mode == 3);
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) box->setVisible(mode == 3);
}

void TFrame6::CheckBoxClick() {
  const bool same = CheckBox1->isChecked(), solid = CheckBox2->isChecked();
  uint8_t rule = 0;
  if (same && solid) rule = 3;
  else if (same) rule = 1;
  else if (solid) rule = 2;
  else if (CheckBox3->isChecked()) rule = 4;
  host.PanelCanvas().drawSettings.FNakaZokuMusi = rule;
  ShowRule(rule);
}

void TFrame6::SpeedButton4Click() {
  TcadBox& c = host.PanelCanvas();
  RunSenSet2(this, c.SunPo.SyoukyoTyp, c.Pen_color());
  // A chosen line type replaces "solid lines only".
  uint8_t& rule = c.drawSettings.FNakaZokuMusi;
  if (rule == 2 || rule == 3) {
    rule = rule == 3 ? 1 : 0;
    ShowRule(rule);
  }
}

bool TFrame6::CadMessage(int code) {
  if (code != panel_note::kShiftWheel) return false;
  Button1->setFocus();
  return true;
}

void TFrame6::Button_Click(int rowSet) {
  const int row = PickRow ? PickRow(rowSet) : -1;
  if (rowSet == 4) {
    if (row == 0) PressMode(kNumbering);
    else if (row == 2) PressMode(0);
  } else if (rowSet == 5) {
    if (row == 0) PressMode(1);
    else if (row == 2) PressMode(2);
  }
}

void TFrame6::StepAlong(int step, bool wrap) {
  const int mode = CurrentMode();
  const auto at = std::find(kOrder.begin(), kOrder.end(), mode);
  if (at == kOrder.end()) return;
  const int n = static_cast<int>(kOrder.size());
  int i = static_cast<int>(at - kOrder.begin());
  // Modes without a handler are passed over; at either end without wrap the mode stays.
  for (int k = 1; k < n; ++k) {
    const int j = wrap ? ((i + k * step) % n + n) % n : i + k * step;
    if (j < 0 || j >= n) return;
    const int next = kOrder[static_cast<size_t>(j)];
    if (Modes()[static_cast<size_t>(next)]->isEnabled()) {
      PressMode(next);
      return;
    }
  }
}

bool TFrame6::Wheel(int WheelDelta, QPoint screenPos, Qt::KeyboardModifiers modifiers) {
  if (OverPanelArea(screenPos) || modifiers == Qt::ShiftModifier) {
    if (CurrentMode() == kHiddenNumbering) return false;
    StepAlong(WheelDelta > 0 ? -1 : 1, false);
    return true;
  }
  host.FocusCanvas();
  return true;
}

void TFrame6::wheelEvent(QWheelEvent* event) {
  const QPoint d = event->angleDelta();
  if (Wheel(d.y() != 0 ? d.y() : d.x(), event->globalPosition().toPoint(), event->modifiers())) event->accept();
  else event->ignore();
}

bool TFrame6::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    // Turns over other windows while the panel holds the focus; its own come through wheelEvent.
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    auto* e = static_cast<QWheelEvent*>(event);
    if (w && w != this && !isAncestorOf(w) && focus && (focus == this || isAncestorOf(focus)) &&
        e->modifiers() == Qt::ShiftModifier) {
      const QPoint d = e->angleDelta();
      return Wheel(d.y() != 0 ? d.y() : d.x(), e->globalPosition().toPoint(), e->modifiers());
    }
    return false;
  }
  if (event->type() == QEvent::KeyPress && (watched == ComboCalc1 || watched == ComboCalc1->lineEdit())) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (CanvasKey(key)) {
      host.FocusCanvas();
      return true;
    }
    if (key == Qt::Key_Space) {
      StepAlong(1, true);
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, event);
}

}  // namespace kelvo
