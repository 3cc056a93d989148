// The trim, extend and corner panel: controls, set-up, mode buttons, batch execution, the
// right-click rows, the wheel and the keys.
#include "ui/panels/editing/trim_panel.h"

#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_number_dialog.h"

#include "canvas/cad_box.h"
#include "settings/program_settings.h"
#include "ui/controls/choice_popup.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/value_box.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace kelvo {
namespace {

// Runs four line-editing modes of the canvas from one row of exclusive buttons. A click, the
// stored mode, the wheel, the space key or a picked right-click row ends in that mode's click
// handler, which goes through EnterMode to store the mode number and switch the canvas command,
// then shows the controls that fit. The angle and the right-click choice live in the canvas (SunPo
// and FSinsikuTyp), so a handler that moves a list from code has to keep those fields in step
// itself.
constexpr int kModeEntry = 11;  // the panel's remembered mode: 0 T, 1 L, 2 batch stretch, 3 batch erase

// A button whose hint shows on the status line only.
QToolButton* Button(QWidget* parent, QHBoxLayout* row, const QString& caption, const QString& hint) {
  QToolButton* b = PanelButton(parent, caption, hint);
  row->addWidget(b);
  return b;
}

}  // namespace

TFrame7::TFrame7(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  SpeedButton1 = Button(this, row, QStringLiteral("Ｔ 線伸縮"), QStringLiteral("線伸縮処理"));
  SpeedButton2 = Button(this, row, QStringLiteral("Ｌ ｺ-ﾅ-"),
                        QStringLiteral("線コ－ナ－処理 （SHIFT+左クリックで線分切断）"));
  SpeedButton3 = Button(this, row, QStringLiteral("一括線伸縮"), QStringLiteral("線一括伸縮処理"));
  SpeedButton4 = Button(this, row, QStringLiteral("一括線部分消"), QStringLiteral("線一括部分消し処理"));
  auto* modes = new QButtonGroup(this);
  modes->setExclusive(true);
  // Modes() reads the four button members, so all four must be created before this loop.
  for (QToolButton* b : Modes()) {
    b->setCheckable(true);
    modes->addButton(b);
  }
  // setChecked() does not emit clicked, so this only shows the first button as down; no mode is
  // entered and nothing is stored yet.
  SpeedButton1->setChecked(true);
  SpeedButton5 = Button(this, row, QStringLiteral("実行"), QStringLiteral("一括実行"));
  SpeedButton6 = Button(this, row, QStringLiteral("対象線指定"), QString());
  Label1 = new QLabel(QStringLiteral("開始右ｸﾘｯｸ処理"), this);
  row->addWidget(Label1);
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems({QStringLiteral("線端点移動"), QStringLiteral("線切断")});
  row->addWidget(ComboBox1);
  SpeedButton7 = Button(this, row, QStringLiteral("自由"), QStringLiteral("角度指定解除"));
  SpeedButton8 = Button(this, row, QStringLiteral("＋"), QStringLiteral("角度指定解除"));
  ComboBox2 = new QComboBox(this);
  ComboBox2->addItems({QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("5"), QStringLiteral("10"),
                       QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60")});
  ComboBox2->setCurrentIndex(0);
  ComboBox2->setStatusTip(QStringLiteral("角度指定"));
  row->addWidget(ComboBox2);
  row->addStretch(1);
  // The value box sits below the visible strip: it only takes the keys.
  ComboCalc1 = new TComboCalc(this);
  ComboCalc1->setGeometry(0, 200, 60, 20);
  // In an editable box the key events go to its line edit, so the filter is installed on both;
  // eventFilter maps the line edit back to its box.
  for (QComboBox* w : std::initializer_list<QComboBox*>{ComboBox1, ComboBox2, ComboCalc1}) {
    w->installEventFilter(this);
    if (w->lineEdit()) w->lineEdit()->installEventFilter(this);
  }
  SpeedButton5->hide();

  // Held as a replaceable function; Button_Click treats an empty one as no row picked.
  PickRow = [this] { return RunMigiMenu(this, 0); };

  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame7::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame7::SpeedButton2Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame7::SpeedButton3Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame7::SpeedButton4Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TFrame7::SpeedButton5Click);
  connect(SpeedButton6, &QToolButton::clicked, this, [this] {
    TcadBox& c = host.PanelCanvas();
    RunSenSet2(this, c.SunPo.SyoukyoTyp, c.Pen_color());
  });
  connect(SpeedButton7, &QToolButton::clicked, this, &TFrame7::SpeedButton7Click);
  connect(SpeedButton8, &QToolButton::clicked, this, &TFrame7::SpeedButton8Click);
  // activated fires for a user's choice only, so setCurrentIndex() calls elsewhere in the panel do
  // not run these two handlers.
  connect(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
  connect(ComboBox2, &QComboBox::activated, this, [this](int) { ComboBox2Change(); });
}

std::array<QToolButton*, 4> TFrame7::Modes() const { return {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}; }

void TFrame7::SetUpState() {
  // Puts the line filter back to its default; "対象線指定" later hands this same canvas field to its
  // dialog.
  host.PanelCanvas().SunPo.SyoukyoTyp = DefaultEraseFilter();
}

// Only mode 0 has an angle list to restore. A stored number above 3 presses nothing.
void TFrame7::PressStoredMode() {
  const uint8_t mode = settings().panelState.get<uint8_t>(kModeEntry);
  if (mode == 0) {
    PressMode(0);
    // The list shows the stored step; the stored angle itself stays as it is.
    const int index = host.PanelCanvas().SunPo.tanido_index;
    // An index past the end of the list is ignored, leaving the current row.
    if (index < ComboBox2->count()) ComboBox2->setCurrentIndex(index);
  } else if (mode <= 3) {
    PressMode(mode);
  }
}

QWidget* TFrame7::FirstBox() const { return ComboCalc1; }

// The one place where the mode is remembered; the number must match the button's position in
// Modes(), because PressStoredMode passes it back to PressMode.
void TFrame7::EnterMode(int mode, Sbuttontype state) {
  settings().panelState.set<uint8_t>(kModeEntry, static_cast<uint8_t>(mode));
  host.PanelCanvas().SwitchCommand(state);
}

void TFrame7::ShowStretchControls(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, ComboBox1, SpeedButton7, SpeedButton8, ComboBox2})
    w->setVisible(shown);
}

// The angle controls are usable only with the first row, "線端点移動"; with "線切断" they stay visible but
// greyed.
void TFrame7::EnableAngleControls() {
  const bool on = ComboBox1->currentIndex() == 0;
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton7, SpeedButton8, ComboBox2}) w->setEnabled(on);
}

void TFrame7::SpeedButton1Click() {
  EnterMode(0, dtSenSinsyuku);
  TcadBox& c = host.PanelCanvas();
  SpeedButton5->hide();
  ShowStretchControls(true);
  // Any value other than 1 shows the first row. The change from code does not reach
  // ComboBox1Change, hence the explicit EnableAngleControls below.
  ComboBox1->setCurrentIndex(c.FSinsikuTyp == 1 ? 1 : 0);
  EnableAngleControls();
}

void TFrame7::SpeedButton2Click() {
  EnterMode(1, dttreming);
  SpeedButton5->hide();
  ShowStretchControls(false);
}

void TFrame7::SpeedButton3Click() {
  EnterMode(2, dtiikatusin);
  SpeedButton5->show();
  ShowStretchControls(false);
}

void TFrame7::SpeedButton4Click() {
  EnterMode(3, dtiikatuBubun);
  SpeedButton5->show();
  ShowStretchControls(false);
}

void TFrame7::SpeedButton5Click() {
  TcadBox& c = host.PanelCanvas();
  // The batch executions are the canvas's named operations (bound by the batch commands).
  if (c.FButonType == dtiikatusin) c.RunCommandOperation("iikatusinexe");
  else if (c.FButonType == dtiikatuBubun) c.RunCommandOperation("iikatuBubunexe");
}

void TFrame7::ComboBox1Change() {
  // With no row selected the index is -1; without the clamp the cast would store 255.
  host.PanelCanvas().FSinsikuTyp = static_cast<uint8_t>(std::max(0, ComboBox1->currentIndex()));
  EnableAngleControls();
}

// Stores the angle from the row's text and the row number separately: choosing "5" gives
// tanido_kaku 5.0 and tanido_index 2. Text that is no number gives 0.0.
void TFrame7::ComboBox2Change() {
  TcadBox& c = host.PanelCanvas();
  bool ok = false;
  const double a = ComboBox2->currentText().toDouble(&ok);
  c.SunPo.tanido_kaku = ok ? a : 0.0;
  c.SunPo.tanido_index = static_cast<uint8_t>(std::max(0, ComboBox2->currentIndex()));
}

void TFrame7::SpeedButton7Click() {
  TcadBox& c = host.PanelCanvas();
  // Row 0 must remain "0" in the list, as row 1 must remain "90" for SpeedButton8Click; both
  // handlers write the index and angle as constants.
  ComboBox2->setCurrentIndex(0);
  c.SunPo.tanido_index = 0;
  c.SunPo.tanido_kaku = 0.0;
}

void TFrame7::SpeedButton8Click() {
  TcadBox& c = host.PanelCanvas();
  ComboBox2->setCurrentIndex(1);
  c.SunPo.tanido_index = 1;
  c.SunPo.tanido_kaku = 90.0;
}

// Row 0 starts batch stretch and row 2 batch partial erase; other rows, and -1 for none, leave the
// mode alone.
void TFrame7::Button_Click(int) {
  const int row = PickRow ? PickRow() : -1;
  if (row == 0) PressMode(2);
  else if (row == 2) PressMode(3);
}

// Checks the button and then calls its handler directly, since setChecked() emits no clicked. The
// exclusive group releases the previous button. An index outside 0 to 3 is ignored.
void TFrame7::PressMode(int i) {
  const auto modes = Modes();
  if (i < 0 || i >= static_cast<int>(modes.size())) return;
  modes[static_cast<size_t>(i)]->setChecked(true);
  switch (i) {
    case 0: SpeedButton1Click(); break;
    case 1: SpeedButton2Click(); break;
    case 2: SpeedButton3Click(); break;
    default: SpeedButton4Click(); break;
  }
}

void TFrame7::StepMode(int step) {
  // The wheel stops at either end: the mode there stays and the turn is still taken.
  const auto modes = Modes();
  for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
    if (!modes[static_cast<size_t>(i)]->isChecked()) continue;
    // From mode 3 a step of 1 gives 4, which is out of range, so nothing is pressed.
    const int next = i + step;
    if (next >= 0 && next < static_cast<int>(modes.size())) PressMode(next);
    return;
  }
}

bool TFrame7::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // A box's typing field stands for its box.
    for (QComboBox* b : std::initializer_list<QComboBox*>{ComboBox1, ComboBox2, ComboCalc1})
      if (b->lineEdit() && watched == b->lineEdit()) watched = b;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool inList = watched == ComboBox1 || watched == ComboBox2;
    // These keys move the focus to the canvas and are consumed here, so the lists do not act on
    // them.
    if ((inList && CanvasKey(key)) ||
        (watched == ComboCalc1 && (key == Qt::Key_PageUp || key == Qt::Key_PageDown))) {
      host.FocusCanvas();
      return true;
    }
    if (watched == ComboCalc1 && key == Qt::Key_Space) {
      const auto modes = Modes();
      for (int i = 0; i < static_cast<int>(modes.size()); ++i)
        if (modes[static_cast<size_t>(i)]->isChecked()) {
          // Unlike the wheel, the space key wraps round: from mode 3, (3 + 1) % 4 gives mode 0.
          PressMode((i + 1) % static_cast<int>(modes.size()));
          break;
        }
      // Consumed even if no button is down, so a space is never typed into the value box.
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, event);
}

}  // namespace kelvo
