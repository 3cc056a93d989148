// The centre-line and division panel: modes, value boxes, ratio presets, circle toggles and the
// pitch measured by the continuous drawing.
#include "ui/panels/construction/centre_line_panel.h"

#include "calc_objects/continuous/continuous_drawing.h"
#include "platform/format.h"
#include "settings/program_settings.h"
#include "ui/controls/choice_popup.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace kelvo {
namespace {

// The measuring kind of the continuous drawing.
constexpr uint8_t kMeasureKind = 18;

// The hint goes to the status line alone, with no tool tip. `items` fills the box's history list,
// and `refusesZero` is passed on for the boxes where zero makes no sense as a ratio, count or
// pitch; the thickness boxes pass false because 0 is a normal thickness.
TComboCalc* ValueBox(QWidget* parent, const QString& hint, const QStringList& items, bool refusesZero) {
  auto* b = new TComboCalc(parent);
  b->setStatusTip(hint);
  b->SetHistory(items);
  b->setZerokyohi(refusesZero);
  b->setMinimumWidth(60);
  return b;
}

// The order matters: Atai_Set works on the text that is in the box, so the text has to be put
// there first. Callers read Anser afterwards.
void Show(TComboCalc* b, const QString& text) {
  b->setEditText(text);
  b->Atai_Set();
}

// A count from its box's value: the value plus 0.1, truncated.
int32_t CountOf(double v) { return static_cast<int32_t>(std::trunc(v + 0.1)); }

// Both ends are included: Range(2, 10) gives the nine texts "2" to "10". With `from` above `to`
// the list is empty.
QStringList Range(int from, int to) {
  QStringList l;
  for (int i = from; i <= to; ++i) l << QString::number(i);
  return l;
}

}  // namespace

// modeMemory_ is a reference into the stored panel state, so assigning it in a mode method changes
// the remembered mode at once; there is no separate save step. The constructor builds and connects
// the controls but runs no mode, so the canvas command is left alone here.
TFrame9::TFrame9(PanelHost& host, QWidget* parent)
    : CommandPanel(host, parent), box_(host.PanelCanvas()), modeMemory_(settings().panelState.bytes[12]) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  SpeedButton5 = PanelButton(this, QStringLiteral("中心線"), QStringLiteral("指定間の中心線を作図する。"));
  SpeedButton2 = PanelButton(this, QStringLiteral("線数分割"),
                        QStringLiteral("指定間を線分で分割する。2線目を右クリックすると1線目の線長で分割する。"));
  SpeedButton3 = PanelButton(this, QStringLiteral("数値分割"),
                        QStringLiteral("指定間を指定ピッチで分割する。2線目を右クリックすると1線目の線長で分割する。"));
  SpeedButton12 = PanelButton(this, QStringLiteral("円分割"), QStringLiteral("指定円を分割線または点で作図する。"));
  // The modes and the pitch layouts are two groups of their own: buttons exclusive by their
  // common parent alone would make every layout pressed lift the mode.
  auto* modeGroup = new QButtonGroup(this);
  for (QToolButton* b : {SpeedButton5, SpeedButton2, SpeedButton3, SpeedButton12}) {
    b->setCheckable(true);
    modeGroup->addButton(b);
    row->addWidget(b);
  }
  // setChecked does not emit `clicked`, so this shows a pressed button without starting the mode.
  SpeedButton5->setChecked(true);
  const QStringList thickness{"0", "5", "10", "12", "16", "19", "20", "22", "25", "30", "100", "200", "300"};
  Label1 = new QLabel(QStringLiteral("割合"), this);
  ComboCalc3 = ValueBox(this,
                   QStringLiteral("1以下入力では、開始選択線、終了選択線間の割合となる。(5分割は1/5と入力する) "
                                  "1以上で入力すると、mm単位の開始選択線から入力数値の間隔配置となる。"),
                   {"0.5", "0.25", "0.75", "0.2", "0.4", "0.6", "0.8"}, true);
  SpeedButton15 = PanelButton(this, QStringLiteral("1/2"), QStringLiteral("左クリック　間隔数値=1/2　　右クリック　間隔数値=2"), false);
  SpeedButton16 = PanelButton(this, QStringLiteral("1/3"), QStringLiteral("左クリック　間隔数値=1/3　　右クリック　間隔数値=2/3"), false);
  SpeedButton17 = PanelButton(this, QStringLiteral("1/4"), QStringLiteral("左クリック　間隔数値=1/4　　右クリック　間隔数値=3/4"), false);
  SpeedButton18 = PanelButton(this, QStringLiteral("全数"), QStringLiteral("選択線分間内に、全線分を作図する。"));
  SpeedButton19 = PanelButton(this, QStringLiteral("端線"), QStringLiteral("厚み寸法を設定している場合、端部の線を作図する。"));
  SpeedButton18->setCheckable(true);
  SpeedButton19->setCheckable(true);
  Label6 = new QLabel(QStringLiteral("厚み"), this);
  ComboCalc5 = ValueBox(this, QStringLiteral("厚み　(mm)"), thickness, false);
  Label4 = new QLabel(QStringLiteral("分割数"), this);
  ComboCalc1 = ValueBox(this, QStringLiteral("線間の分割数指定"), Range(2, 10), true);
  Label7 = new QLabel(QStringLiteral("厚み"), this);
  ComboCalc6 = ValueBox(this, QStringLiteral("分割線の厚み　(mm)"), thickness, false);
  Label3 = new QLabel(QStringLiteral("収束値"), this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems({"1", "0.95", "0.9", "0.85", "0.8", "0.75", "0.7", "0.65", "0.6"});
  ComboBox1->setStatusTip(QStringLiteral("線間の収束値指定"));
  Label2 = new QLabel(QStringLiteral("間隔"), this);
  ComboCalc2 = ValueBox(this, QStringLiteral("線間のピッチ寸法指定（単位ｍｍ）"), {"100", "150", "200", "250", "300", "125", "175"}, true);
  ComboCalc2->setWenter(true);
  SpeedButton4 = PanelButton(this, QStringLiteral("間隔以下"), QStringLiteral("線間のピッチ以下"));
  SpeedButton6 = PanelButton(this, QStringLiteral("間隔以上"), QStringLiteral("線間のピッチ以上"));
  SpeedButton7 = PanelButton(this, QStringLiteral("開始割"), QStringLiteral("開始線から割り付け"));
  SpeedButton8 = PanelButton(this, QStringLiteral("中央割"), QStringLiteral("中央から割り付け"));
  auto* layoutGroup = new QButtonGroup(this);
  for (QToolButton* b : {SpeedButton4, SpeedButton6, SpeedButton7, SpeedButton8}) {
    b->setCheckable(true);
    layoutGroup->addButton(b);
  }
  // A starting state only: PitchMode later presses the layout that SunPo.Bunika_izyo names.
  SpeedButton4->setChecked(true);
  SpeedButton11 = PanelButton(this, QStringLiteral("間隔測定"), QStringLiteral("点間隔取得"));
  SpeedButton20 = PanelButton(this, QStringLiteral("点"), QStringLiteral("円周を点分割"), false);
  SpeedButton21 = PanelButton(this, QStringLiteral("線"), QStringLiteral("円周分割点から円中心までの線分割"), false);
  SpeedButton13 = PanelButton(this, QStringLiteral("分割"), QStringLiteral("分割指定"));
  SpeedButton14 = PanelButton(this, QStringLiteral("間隔"), QStringLiteral("間隔指定"));
  // These four are in no button group. They form two pairs, point/line and count/spacing, and
  // CircleToggle keeps each pair consistent by hand.
  for (QToolButton* b : {SpeedButton20, SpeedButton21, SpeedButton13, SpeedButton14}) b->setCheckable(true);
  SpeedButton20->setChecked(true);
  SpeedButton13->setChecked(true);
  Label9 = new QLabel(QStringLiteral("分割数"), this);
  ComboCalc7 = ValueBox(this, QStringLiteral("分割数"), Range(2, 10) + QStringList{"20", "30"}, true);
  Label10 = new QLabel(QStringLiteral("間隔"), this);
  ComboCalc8 = ValueBox(this, QStringLiteral("間隔(mm)"),
                   {"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000", "2000", "3000", "4000"}, true);
  ComboCalc8->setWenter(true);

  // The index of a set is the mode number that ShowModeSet compares with, and the order within a
  // set is the order on the row. A control added to the panel has to go into one of these lists,
  // or it is neither laid out nor hidden with its mode.
  sets_[0] = {Label1, ComboCalc3, SpeedButton15, SpeedButton16, SpeedButton17, SpeedButton18, SpeedButton19, Label6,
              ComboCalc5};
  sets_[1] = {Label4, ComboCalc1, Label7, ComboCalc6, Label3, ComboBox1};
  sets_[2] = {Label2, ComboCalc2, SpeedButton4, SpeedButton6, SpeedButton7, SpeedButton8, SpeedButton11};
  sets_[3] = {SpeedButton20, SpeedButton21, SpeedButton13, SpeedButton14, Label9, ComboCalc7, Label10, ComboCalc8};
  for (const auto& set : sets_)
    for (QWidget* w : set) row->addWidget(w);
  row->addStretch(1);

  // Centre lines and circle divisions run in the construction state; until it is bound those
  // modes are offered disabled, as is the measuring of a pitch without its figure kind.
  const bool construction = box_.handlers().Bound(dtRenSunpoCyusin);
  SpeedButton5->setEnabled(construction);
  SpeedButton12->setEnabled(construction);
  SpeedButton11->setEnabled(FigureKindBuilt(kMeasureKind));

  connect(SpeedButton5, &QToolButton::clicked, this, [this] { CentreLineMode(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { CountMode(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { PitchMode(); });
  connect(SpeedButton12, &QToolButton::clicked, this, [this] { CircleMode(); });
  connect(SpeedButton11, &QToolButton::clicked, this, &TFrame9::MeasurePitch);
  // `toggled` also fires when code changes the state, so ShowValues and RatioPreset reach the
  // setting through this connection too, whereas `clicked` would report user clicks only.
  connect(SpeedButton18, &QToolButton::toggled, this, [](bool on) { settings().drawing.CentreAllLines = on; });
  connect(SpeedButton19, &QToolButton::toggled, this, [](bool on) { settings().drawing.CentreEndLines = on; });
  // The position in this array is the number stored as the layout: SpeedButton7 stores 2, for
  // example. PitchMode indexes an array in the same order to press the button again, so both must
  // be changed together.
  const std::array<QToolButton*, 4> layouts{SpeedButton4, SpeedButton6, SpeedButton7, SpeedButton8};
  for (size_t i = 0; i < layouts.size(); ++i)
    connect(layouts[i], &QToolButton::clicked, this, [this, i] { box_.SunPo.Bunika_izyo = static_cast<uint8_t>(i); });
  for (QToolButton* b : {SpeedButton20, SpeedButton21, SpeedButton13, SpeedButton14})
    connect(b, &QToolButton::clicked, this, [this, b] { CircleToggle(b); });

  // Value boxes: a click and every key release store the box's value.
  const auto bind = [this](TComboCalc* b, auto store) {
    connect(b, &TComboCalc::OnClick, this, [b, store] { store(b->Anser); });
    connect(b, &TComboCalc::OnKeyUp, this, [b, store](int, Qt::KeyboardModifiers) { store(b->Anser); });
  };
  bind(ComboCalc3, [](double v) { settings().drawing.CentreLineRatio = v; });
  // Both thickness boxes write the same setting. CentreLineMode and CountMode show it again on
  // entry, which is how a thickness typed in one mode appears in the other.
  bind(ComboCalc5, [](double v) { settings().drawing.DivisionThickness = v; });
  bind(ComboCalc6, [](double v) { settings().drawing.DivisionThickness = v; });
  // Shared by the line count and the circle count. The added 0.1 in CountOf absorbs small rounding
  // errors: 4.9999 becomes 5, while 4.5 stays 4. The canvas gets the full integer; the setting is
  // 16 bits wide, so it is clamped first, and 70000 is stored as 65535 instead of wrapping round.
  const auto count = [this](double v) {
    box_.SunPo.Bunkatu = CountOf(v);
    settings().drawing.DivideCount = static_cast<uint16_t>(std::clamp(CountOf(v), 0, 65535));
  };
  bind(ComboCalc1, count);
  bind(ComboCalc7, count);
  // The line pitch and the circle spacing are one value as well: either box overwrites the pitch
  // of the canvas and the stored one.
  const auto pitch = [this](double v) {
    box_.SunPo.BunPitch = v;
    settings().drawing.DividePitch = v;
  };
  bind(ComboCalc2, pitch);
  bind(ComboCalc8, pitch);
  // `activated` fires for a choice by the user, not for setCurrentIndex. Code that sets the index
  // itself therefore has to write the ratio on its own, as the Label3 branch of eventFilter does.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    box_.SunPo.SyusokuHiritu = PlainNumber(ComboBox1->itemText(i)).value_or(1);
    settings().drawing.ConvergenceIndex = static_cast<uint8_t>(std::max(0, i));
  });
  // The filter serves three purposes: mouse buttons on the presets and labels, keys in the boxes,
  // and the pointer entering a box. A control missing from this list gets none of them.
  for (QObject* o : std::initializer_list<QObject*>{SpeedButton15, SpeedButton16, SpeedButton17, Label6, Label7, Label3,
                                                    ComboCalc3, ComboCalc5, ComboCalc1, ComboCalc6, ComboBox1,
                                                    ComboCalc2, ComboCalc7, ComboCalc8}) {
    o->installEventFilter(this);
    // Keys reach the edit field of a value box first.
    if (auto* c = qobject_cast<QComboBox*>(o); c && c->lineEdit()) c->lineEdit()->installEventFilter(this);
  }
  // Changes visibility only. The mode itself starts when PressStoredMode or a click calls its
  // method.
  ShowModeSet(0);
}

// ComboBox1 is not listed; its choice is kept as ConvergenceIndex in the drawing settings.
QList<QComboBox*> TFrame9::StoredBoxes() const {
  return {ComboCalc1, ComboCalc2, ComboCalc3, ComboCalc5, ComboCalc6, ComboCalc7, ComboCalc8};
}

// Nothing to prepare, since the mode methods switch the canvas command themselves.
void TFrame9::SetUpState() {}

QWidget* TFrame9::FirstBox() const { return ComboCalc3; }

// CountMode, PitchMode and CircleMode read their numbers from the box texts and refuse texts that
// are no numbers, so the texts put here are what a mode pressed afterwards starts with. The ratio
// and thickness boxes are filled by the mode methods instead.
void TFrame9::ShowValues() {
  const DrawingSettingsRec& d = settings().drawing;
  Show(ComboCalc1, QString::number(d.DivideCount));
  Show(ComboCalc2, ShortestText(d.DividePitch));
  Show(ComboCalc7, QString::number(d.DivideCount));
  Show(ComboCalc8, ShortestText(d.DividePitch));
  // A stored index beyond the nine items falls back to item 0, the ratio "1". setCurrentIndex does
  // not emit `activated`, so the canvas ratio is not touched here; CountMode sets it from the
  // shown text.
  ComboBox1->setCurrentIndex(d.ConvergenceIndex < ComboBox1->count() ? d.ConvergenceIndex : 0);
  SpeedButton18->setChecked(d.CentreAllLines);
  SpeedButton19->setChecked(d.CentreEndLines);
  box_.SunPo.Bunkatu = d.DivideCount;
  box_.SunPo.BunPitch = d.DividePitch;
}

// A remembered value above 3 skips the enabled test, which would index past the array, and ends in
// the default case of PressMode, which does nothing.
void TFrame9::PressStoredMode() {
  // A stored mode the canvas cannot run yet opens the division by count.
  const std::array<QToolButton*, 4> modes{SpeedButton5, SpeedButton2, SpeedButton3, SpeedButton12};
  if (modeMemory_ < modes.size() && !modes[modeMemory_]->isEnabled()) PressMode(1);
  else PressMode(modeMemory_);
}

// Reads which button is down, not modeMemory_, which a mode method writes only after its texts
// were accepted. Returns -1 when no mode button is down.
int TFrame9::CheckedMode() const {
  const std::array<QToolButton*, 4> modes{SpeedButton5, SpeedButton2, SpeedButton3, SpeedButton12};
  for (size_t i = 0; i < modes.size(); ++i)
    if (modes[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

// The next enabled mode from `from` in the direction, wrapping or stopping at the ends.
int TFrame9::NextEnabled(int from, int step, bool wrap) const {
  // Skips disabled modes. With 0 and 3 disabled, stepping forward from 2 with wrap tries 3, then
  // 0, and returns 1.
  const std::array<QToolButton*, 4> modes{SpeedButton5, SpeedButton2, SpeedButton3, SpeedButton12};
  int m = from;
  for (int tries = 0; tries < 4; ++tries) {
    int n = m + step;
    // Adding 4 before the remainder keeps the index from going negative: from 0 with step -1 this
    // gives 3, not -1.
    if (wrap) n = (n + 4) % 4;
    else if (n < 0 || n > 3) return m == from ? from : m;
    if (modes[static_cast<size_t>(n)]->isEnabled()) return n;
    m = n;
  }
  // Reached with wrapping when four tries, which include `from` itself, found no enabled mode.
  return from;
}

// setChecked emits no `clicked`, so the mode method is called explicitly and runs once. The result
// is that of the mode method: false when it refused its texts, and also for a number outside 0 to
// 3.
bool TFrame9::PressMode(int mode) {
  switch (mode) {
    case 0: SpeedButton5->setChecked(true); return CentreLineMode();
    case 1: SpeedButton2->setChecked(true); return CountMode();
    case 2: SpeedButton3->setChecked(true); return PitchMode();
    case 3: SpeedButton12->setChecked(true); return CircleMode();
    default: return false;
  }
}

// Only the sign of `step` counts, so a step of 3 moves like a step of 1. At either end the current
// mode is returned and pressed again, which runs its method afresh. With no button down nothing
// happens.
void TFrame9::StepMode(int step) {
  const int checked = CheckedMode();
  if (checked < 0) return;
  PressMode(NextEnabled(checked, step > 0 ? 1 : -1, false));
}

void TFrame9::ShowModeSet(int mode) {
  for (int i = 0; i < 4; ++i)
    for (QWidget* w : sets_[static_cast<size_t>(i)]) w->setVisible(i == mode);
}

// Selecting the whole text lets the next typed number replace the old one. A combo box that is not
// editable has no line edit, hence the test.
void TFrame9::FocusBox(QComboBox* b) {
  if (b->lineEdit()) b->lineEdit()->selectAll();
  b->setFocus();
}

// Takes its ratio from the settings and converts no text, so unlike the other three modes it
// cannot refuse and returns true in every case.
bool TFrame9::CentreLineMode() {
  ShowModeSet(0);
  modeMemory_ = 0;
  ComboCalc3->setEditText(FormatG(settings().drawing.CentreLineRatio));
  // The value comes straight from the setting rather than from the formatted text, so no digits
  // are lost on the way through the box.
  ComboCalc3->Anser = settings().drawing.CentreLineRatio;
  FocusBox(ComboCalc3);
  Show(ComboCalc5, ShortestText(settings().drawing.DivisionThickness));
  // CircleMode uses this same canvas command. What tells the two apart is the construction kind, 6
  // here and 10 there, together with Ebunkatu_Typ, 0 here and 1 there, so both have to be set on
  // each entry.
  box_.SwitchCommand(dtRenSunpoCyusin);
  settings().command.set_ConstructionKind(6);
  box_.SunPo.Ebunkatu_Typ = 0;
  return true;
}

// Both texts are converted before anything is changed: on failure the visible set, the remembered
// mode and the canvas command stay as they were, and the user gets the message.
bool TFrame9::CountMode() {
  const std::optional<int> n = WholeNumber(ComboCalc1->currentText());
  const std::optional<double> ratio = PlainNumber(ComboBox1->currentText());
  if (!n || !ratio) {
    box_.Msg(QStringLiteral("分割数が整数ではありません"));
    return false;
  }
  ShowModeSet(1);
  modeMemory_ = 1;
  Show(ComboCalc6, ShortestText(settings().drawing.DivisionThickness));
  box_.SwitchCommand(dtsenbunkatu);
  // Written after the command switch, so these values stand whatever the switch itself does to
  // SunPo.
  box_.SunPo.Bunkatu = *n;
  box_.SunPo.SyusokuHiritu = *ratio;
  FocusBox(ComboCalc1);
  return true;
}

bool TFrame9::PitchMode() {
  const std::optional<double> p = PlainNumber(ComboCalc2->currentText());
  if (!p) {
    box_.Msg(QStringLiteral("間隔が数値ではありません"));
    return false;
  }
  ShowModeSet(2);
  modeMemory_ = 2;
  Show(ComboCalc5, ShortestText(settings().drawing.DivisionThickness));
  box_.SwitchCommand(dtsenbunkatupitch);
  box_.SunPo.BunPitch = *p;
  // The pitch comes from the text, so it is stored here even if the box has not signalled a
  // change.
  settings().drawing.DividePitch = *p;
  const std::array<QToolButton*, 4> layouts{SpeedButton4, SpeedButton6, SpeedButton7, SpeedButton8};
  // The bound test guards the index; a layout number above 3 leaves the pressed button as it is.
  // The group lifts the other layouts.
  if (box_.SunPo.Bunika_izyo < layouts.size()) layouts[box_.SunPo.Bunika_izyo]->setChecked(true);
  FocusBox(ComboCalc2);
  return true;
}

// Both texts must be readable although only one of them, count or spacing, is in use at a time,
// because both values are handed to the canvas below.
bool TFrame9::CircleMode() {
  const std::optional<int> n = WholeNumber(ComboCalc7->currentText());
  const std::optional<double> s = PlainNumber(ComboCalc8->currentText());
  if (!n || !s) {
    box_.Msg(QStringLiteral("分割数または間隔が数値ではありません"));
    return false;
  }
  ShowModeSet(3);
  modeMemory_ = 3;
  box_.SwitchCommand(dtRenSunpoCyusin);
  settings().command.set_ConstructionKind(10);
  box_.SunPo.Bunkatu = *n;
  // The circle has no convergence box, so a ratio left over from CountMode is replaced by 1.
  box_.SunPo.SyusokuHiritu = 1.0;
  box_.SunPo.BunPitch = *s;
  box_.SunPo.Ebunkatu_Typ = 1;
  // The kind packs two choices: 0 is points by count, 1 points by spacing, 2 lines by count, 3
  // lines by spacing. The second half picks the line button, and even numbers pick the count.
  // CircleToggle writes the same code.
  const uint8_t kind = settings().drawing.CircleDivisionKind;
  SpeedButton20->setChecked(kind == 0 || kind == 1);
  SpeedButton21->setChecked(kind == 2 || kind == 3);
  const bool byCount = kind == 0 || kind == 2;
  SpeedButton13->setChecked(byCount);
  SpeedButton14->setChecked(!byCount);
  ComboCalc7->setEnabled(byCount);
  ComboCalc8->setEnabled(!byCount);
  FocusBox(byCount ? ComboCalc7 : ComboCalc8);
  return true;
}

// Runs on `clicked`, when the button has already changed its state. Point and line are never both
// down, yet both may be up. Of count and spacing one stays down.
void TFrame9::CircleToggle(QToolButton* b) {
  uint8_t& kind = settings().drawing.CircleDivisionKind;
  if (b == SpeedButton20 || b == SpeedButton21) {
    QToolButton* other = b == SpeedButton20 ? SpeedButton21 : SpeedButton20;
    if (b->isChecked()) other->setChecked(false);
    const uint8_t base = b == SpeedButton20 ? 0 : 2;
    // Example: the line button with spacing down gives 2 + 1 = 3.
    kind = static_cast<uint8_t>(base + (SpeedButton14->isChecked() ? 1 : 0));
    return;
  }
  QToolButton* other = b == SpeedButton13 ? SpeedButton14 : SpeedButton13;
  // A click on the button that is already down has just lifted it; this puts it back.
  b->setChecked(true);
  other->setChecked(false);
  const bool byCount = b == SpeedButton13;
  // With neither point nor line down the stored kind keeps its old value, and only the boxes below
  // follow the choice.
  if (SpeedButton20->isChecked()) kind = byCount ? 0 : 1;
  else if (SpeedButton21->isChecked()) kind = byCount ? 2 : 3;
  ComboCalc7->setEnabled(byCount);
  ComboCalc8->setEnabled(!byCount);
  FocusBox(byCount ? ComboCalc7 : ComboCalc8);
}

// For denominator 3 the left button gives 1/3 and the right one 2/3; for 4 they give 0.25 and
// 0.75; for 2 they give 0.5 and 2. A different mouse button gives 0.5 whatever the denominator.
void TFrame9::RatioPreset(int denominator, Qt::MouseButton button) {
  double v = 0.5;
  if (button == Qt::LeftButton || button == Qt::RightButton) {
    const bool right = button == Qt::RightButton;
    switch (denominator) {
      case 2: v = right ? 2 : 0.5; break;
      case 3: v = right ? 2.0 / 3 : 1.0 / 3; break;
      default: v = right ? 0.75 : 0.25; break;
    }
  }
  // Only the 1/2 preset also lifts "全数"; the other two leave it alone.
  if (denominator == 2 && (button == Qt::LeftButton || button == Qt::RightButton)) {
    SpeedButton18->setChecked(false);
    settings().drawing.CentreAllLines = false;
  }
  ComboCalc3->Anser = v;
  Show(ComboCalc3, ShortestText(v));
  // Read back after the commit, so the setting matches what the box holds.
  settings().drawing.CentreLineRatio = ComboCalc3->Anser;
}

// Starts a detour that CadMessage ends: the canvas draws with the measuring kind until the step is
// done, then the kind is reset and the pitch division resumes.
void TFrame9::MeasurePitch() {
  box_.SwitchCommand(dtDrafRen);
  settings().drawingValues.RenSakuga_Typ = kMeasureKind;
}

// Takes up the measured pitch. It switches the command directly instead of calling PitchMode,
// which would first read the old text of the box. Every other code is declined with false.
bool TFrame9::CadMessage(int code) {
  if (code != panel_note::kStepDone) return false;
  settings().drawingValues.RenSakuga_Typ = 0;
  box_.SwitchCommand(dtsenbunkatupitch);
  const double m = settings().RFirstData15.W;  // the measured real length
  ComboCalc2->Anser = m;
  Show(ComboCalc2, ShortestText(m));
  box_.SunPo.BunPitch = m;
  return true;
}

// Row 1 is "取消" and, like any other unlisted result, does nothing. The row set passed by the
// caller is not used.
void TFrame9::Button_Click(int) {
  const int row = PickRow ? PickRow() : RunMigiMenu(this, 2);
  if (row == 0) PressMode(1);
  else if (row == 2) PressMode(2);
  else if (row == 3) TwoPickCentreLine();
}

// Not one of the four modes: the remembered mode, the pressed button and the visible controls all
// stay as they were.
void TFrame9::TwoPickCentreLine() {
  box_.SwitchCommand(dtSencyusin);
}

bool TFrame9::eventFilter(QObject* watched, QEvent* e) {
  // The presets listen to the release itself because a tool button emits `clicked` for the left
  // button only. The event still goes on to the base class below, so the button draws its press
  // normally.
  if (e->type() == QEvent::MouseButtonRelease) {
    const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
    if (watched == SpeedButton15) RatioPreset(2, b);
    else if (watched == SpeedButton16) RatioPreset(3, b);
    else if (watched == SpeedButton17) RatioPreset(4, b);
  } else if (e->type() == QEvent::MouseButtonPress) {
    // A press on a caption is a shortcut that resets its value: thickness to 0, convergence to 1.
    // The focus then returns to the number box of the mode.
    if (watched == Label6) {
      settings().drawing.DivisionThickness = 0;
      Show(ComboCalc5, QStringLiteral("0"));
      FocusBox(modeMemory_ == 0 ? ComboCalc3 : ComboCalc2);
    } else if (watched == Label7) {
      settings().drawing.DivisionThickness = 0;
      Show(ComboCalc6, QStringLiteral("0"));
      FocusBox(ComboCalc1);
    } else if (watched == Label3) {
      ComboBox1->setCurrentIndex(0);
      box_.SunPo.SyusokuHiritu = 1;
      settings().drawing.ConvergenceIndex = 0;
    }
  } else if (e->type() == QEvent::KeyPress) {
    // Handled keys return true and never reach the box, so Space moves to the next enabled mode,
    // from the last round to the first, instead of being typed.
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Space) {
      const int checked = CheckedMode();
      if (checked >= 0) PressMode(NextEnabled(checked, 1, true));
      return true;
    }
    if (CanvasKey(key)) {
      host.FocusCanvas();
      return true;
    }
  } else if (e->type() == QEvent::Enter) {
    // Moving the pointer onto a value box focuses it and selects its text. ComboBox1 is not a
    // TComboCalc and is left out.
    if (auto* b = qobject_cast<TComboCalc*>(watched); b && b->isVisible()) FocusBox(b);
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
