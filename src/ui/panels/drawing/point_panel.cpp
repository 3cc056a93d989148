// The point panel: its four modes, the arrow values, the point-range targets and figures, the
// pitch pair of points between two points, and the reactions to the canvas's notifications.
#include "ui/panels/drawing/point_panel.h"

#include "calc_objects/continuous/continuous_drawing.h"
#include "calc_objects/figures/figure_kinds.h"
#include "canvas/commands/continuous/continuous_commands.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "platform/format.h"
#include "settings/program_settings.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// Points at a pitch between two points are a figure of the continuous drawing.
constexpr uint8_t kPitchKind = 21;
// Arrow kinds are the generated figures 110..112.
constexpr uint8_t kArrowFigure = FigureCode(FigureKind::ArrowOpen);
// The fallbacks of texts that are no numbers.
constexpr int32_t kFallbackCount = 2;
constexpr double kFallbackRadius = 0.6;

// The Space order: 点, 点範囲, 2点間, 矢印→; the wheel runs the same order without wrapping.
constexpr std::array<int, 4> kStepOrder{TFrame17::kPoint, TFrame17::kRange, TFrame17::kPitch, TFrame17::kArrow};

// The result is a reference into the settings, so an assignment through Aids() changes the stored
// value directly.
DrawingSettingsRec& Aids() { return settings().drawing; }

QToolButton* Toggle(QWidget* parent, const QString& caption, const QString& hint, bool statusOnly = true) {
  QToolButton* b = PanelButton(parent, caption, hint, statusOnly);
  b->setCheckable(true);
  return b;
}

// One group of buttons of which exactly one is down (the panel's buttons share one parent, so
// each group needs its own).
void Exclusive(QWidget* owner, std::initializer_list<QToolButton*> group) {
  // Checking one button of the group releases the others, which is why the panel calls
  // setChecked(true) and does not release the old button itself. The group belongs to the owner
  // widget and is deleted with it.
  auto* g = new QButtonGroup(owner);
  g->setExclusive(true);
  for (QToolButton* b : group) g->addButton(b);
}

QString Pair(double a, double b) { return FormatG(a) + QLatin1Char(',') + FormatG(b); }

// Gives the place of a mode in the Space order, for example 0 for kPoint and 3 for kArrow, or -1
// for a number that is not in it. Mode numbers and places in the order are separate things and
// must not be mixed.
int OrderIndex(int mode) {
  const auto at = std::find(kStepOrder.begin(), kStepOrder.end(), mode);
  return at == kStepOrder.end() ? -1 : static_cast<int>(at - kStepOrder.begin());
}

}  // namespace

// Builds the selection filter for a point-range target: targets 2 and 3 take circles and arcs,
// target 5 takes points, and the rest, 0, 1 and 4, take lines. The kind bit goes with the bits of
// its ten colours and ten line types, or for points with the ten point bits.
TSyoukyoTyp PointRangeFilter(uint8_t target) {
  TSyoukyoTyp f;
  const auto colourAndType = [&f] {
    for (int n = 1; n <= 10; ++n) {
      f.set(static_cast<size_t>(syoukyo::SakLcol(n)));
      f.set(static_cast<size_t>(syoukyo::SakLStyle(n)));
    }
  };
  constexpr size_t kSakTen = 1, kSakSen = 2, kSakEn = 3;
  if (target == 2 || target == 3) {
    f.set(kSakEn);
    colourAndType();
  } else if (target == 5) {
    f.set(kSakTen);
    for (int n = 1; n <= 10; ++n) f.set(static_cast<size_t>(syoukyo::SakLTen(n)));
  } else {
    f.set(kSakSen);
    colourAndType();
  }
  return f;
}

// modeMemory_ is bound to a byte of the settings, so assigning to it stores the mode. The controls
// of each mode are collected in sets_, indexed by mode number, and ShowModeSet later shows one set
// and hides the others.
TFrame17::TFrame17(PanelHost& host, QWidget* parent)
    : CommandPanel(host, parent), box_(host.PanelCanvas()), modeMemory_(settings().panelState.bytes[27]) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  const QString twoPointHint = QStringLiteral("{左ｸﾘｯｸ=線または円弧指示/右ｸﾘｯｸ=2点間指示");
  SpeedButton1 = Toggle(this, QStringLiteral("点"), QStringLiteral("点配置"));
  SpeedButton2 = Toggle(this, QStringLiteral("矢印→"), twoPointHint, false);
  SpeedButton8 = Toggle(this, QStringLiteral("点範囲"), QStringLiteral("{範囲で線分に点配置"), false);
  SpeedButton15 = Toggle(this, QStringLiteral("2点間"), twoPointHint, false);
  Exclusive(this, {SpeedButton1, SpeedButton2, SpeedButton8, SpeedButton15});
  SpeedButton1->setChecked(true);
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton8, SpeedButton15}) row->addWidget(b);

  // Arrows.
  // The kinds are told apart by their numbers.
  for (size_t t = 0; t < KindButtons.size(); ++t) KindButtons[t] = Toggle(this, QString::number(t + 1), {});
  Exclusive(this, {KindButtons[0], KindButtons[1], KindButtons[2]});
  KindButtons[0]->setChecked(true);
  Label1 = new QLabel(QStringLiteral("矢印角度"), this);
  ComboCalc1 = NewValueBox(this, QStringLiteral("角度（度）"),
                        {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "60"}, QStringLiteral("0"));
  ComboCalc1->setMaxVisibleItems(16);
  Label2 = new QLabel(QStringLiteral("矢印長"), this);
  QStringList lengths;
  for (int i = 1; i <= 15; ++i) lengths << QString::number(i);
  ComboCalc2 = NewValueBox(this, QStringLiteral("矢印長（図寸）"), lengths, QStringLiteral("0"));
  SpeedButton7 = PanelButton(this, QStringLiteral("空き"), {});
  SpeedButton7->setAutoRaise(true);
  ComboCalc3 = NewValueBox(this, QStringLiteral("基準点からの戻り距離（図寸）"),
                        {"0", "0.2", "0.5", "1", "2", "3", "4", "5", "-1", "-2", "-3", "-4", "-5"}, QStringLiteral("0"));
  ComboCalc3->setMainasu(true);
  SpeedButton6 = Toggle(this, QStringLiteral("反転"), QStringLiteral("矢印反転"));
  SpeedButton16 = Toggle(this, QStringLiteral("15度毎"), QStringLiteral("15度毎"));
  sets_[kArrow] = {KindButtons[0], KindButtons[1], KindButtons[2], Label1, ComboCalc1, Label2, ComboCalc2,
                   SpeedButton7, ComboCalc3, SpeedButton6, SpeedButton16};

  // Points at computed places of a selection.
  SpeedButton9 = PanelButton(this, QStringLiteral("実行"), {});
  // The button waits for a selection: CadMessage enables it on kRangeChanged and Execute disables
  // it again after the run.
  SpeedButton9->setEnabled(false);
  SpeedButton10 = PanelButton(this, QStringLiteral("線指定"), QStringLiteral("線個別指定"));
  const char* const targetCaptions[] = {"線端点", "線分割", "円中心", "円端点", "線交点", "点"};
  const char* const targetHints[] = {"指定線分端点に図形を描く", "指定線分に分割位置に図形を描く",
                                     "指定円中心に図形を描く",   "円弧端部に図形を描く",
                                     "指定線分交点に分割位置に図形を描く", "点座標に図形を描く"};
  for (size_t t = 0; t < TargetButtons.size(); ++t)
    TargetButtons[t] = Toggle(this, QString::fromUtf8(targetCaptions[t]), QString::fromUtf8(targetHints[t]));
  Exclusive(this, {TargetButtons[0], TargetButtons[1], TargetButtons[2], TargetButtons[3], TargetButtons[4],
                   TargetButtons[5]});
  TargetButtons[0]->setChecked(true);
  Label3 = new QLabel(QStringLiteral("分割数"), this);
  ComboCalc4 = NewValueBox(this, QStringLiteral("分割数"), {"2", "3", "4", "5", "6", "7", "8", "9", "10"},
                        QStringLiteral("2"));
  ComboCalc4->setZerokyohi(true);
  SpeedButton13 = Toggle(this, QStringLiteral("点"), {});
  SpeedButton14 = Toggle(this, QStringLiteral("円"), {});
  SpeedButton19 = Toggle(this, QStringLiteral("図形"), QStringLiteral("ｽﾄｯｸﾃﾞｰﾀｰを配置する"), false);
  Exclusive(this, {SpeedButton13, SpeedButton14, SpeedButton19});
  SpeedButton13->setChecked(true);
  Label4 = new QLabel(QStringLiteral("半径"), this);
  ComboCalc5 = NewValueBox(this, QStringLiteral("半径（図寸法）"),
                        {"0.2", "0.4", "0.6", "0.8", "1", "1.2", "1.4", "1.6", "2", "3"}, QStringLiteral("2"));
  ComboCalc5->setZerokyohi(true);
  SpeedButton20 = Toggle(this, QStringLiteral("書込ﾚｲﾔ"), QStringLiteral("書込みﾚｲﾔに図形を配置する"), false);
  SpeedButton21 = Toggle(this, QStringLiteral("元ﾚｲﾔ"), QStringLiteral("元ﾚｲﾔに図形を配置する"), false);
  Exclusive(this, {SpeedButton20, SpeedButton21});
  SpeedButton20->setChecked(true);
  // The two layer buttons serve both the range and the pitch row, so they are left out of sets_
  // and are shown, hidden and moved by PlaceLayerButtons.
  SpeedButton20->setVisible(false);
  SpeedButton21->setVisible(false);
  sets_[kRange] = {SpeedButton9, SpeedButton10};
  for (QToolButton* b : TargetButtons) sets_[kRange] << b;
  sets_[kRange] << Label3 << ComboCalc4 << SpeedButton13 << SpeedButton14 << SpeedButton19 << Label4 << ComboCalc5;

  // Points at a pitch between two points.
  Label5 = new QLabel(QStringLiteral("幅ﾋﾟｯﾁ X 高ﾋﾟｯﾁ"), this);
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->SetHistory({QStringLiteral("910,910"), QStringLiteral("455,455"), QStringLiteral("1820,1820")});
  ComboBCalc1->setEditText(QStringLiteral("910,910"));
  ComboBCalc1->setZerokyohi(true);
  ComboBCalc1->setWenter(true);
  ComboBCalc1->setMinimumWidth(90);
  Label6 = new QLabel(QStringLiteral("mm"), this);
  SpeedButton23 = Toggle(this, QStringLiteral("点"), {});
  SpeedButton24 = Toggle(this, QStringLiteral("図形"), QStringLiteral("ｽﾄｯｸﾃﾞｰﾀｰを配置する"), false);
  Exclusive(this, {SpeedButton23, SpeedButton24});
  SpeedButton23->setChecked(true);
  CheckBox1 = new QCheckBox(QStringLiteral("千鳥"), this);
  sets_[kPitch] = {Label5, ComboBCalc1, Label6, SpeedButton23, SpeedButton24, CheckBox1};

  // All sets share one row; hidden widgets take no room in a box layout, so the visible set closes
  // up behind the mode buttons.
  for (const auto& set : sets_)
    for (QWidget* w : set) row->addWidget(w);
  row->addWidget(SpeedButton20);
  row->addWidget(SpeedButton21);
  row->addStretch(1);

  // The mode buttons are connected by clicked, which setChecked does not emit, so PressMode can
  // check its button without calling itself again.
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { PressMode(kPoint); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { PressMode(kArrow); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { PressMode(kRange); });
  connect(SpeedButton15, &QToolButton::clicked, this, [this] { PressMode(kPitch); });
  for (size_t t = 0; t < KindButtons.size(); ++t)
    connect(KindButtons[t], &QToolButton::clicked, this, [this, t] { SetArrowKind(static_cast<int>(t)); });
  // toggled also fires when ArrowMode calls setChecked with a changed state; the handler then
  // writes back the value the button was just set from.
  connect(SpeedButton6, &QToolButton::toggled, this, [this](bool down) {
    Aids().ArrowFlip = down ? 1 : 0;
    HandOverPanelOptions(box_);
  });
  connect(SpeedButton16, &QToolButton::toggled, this, [this](bool down) { box_.Fyakakugoto = down ? 1 : 0; });
  // The back distance lives in the canvas, the settings and the box, and all three are set to 0
  // together.
  connect(SpeedButton7, &QToolButton::clicked, this, [this] {
    box_.SunPo.Stw = 0;
    Aids().Yas_Modori = 0;
    ShowBack(0);
  });
  connect(SpeedButton9, &QToolButton::clicked, this, &TFrame17::Execute);
  // The filter given to this dialog is replaced by the target's default the next time SetTarget
  // runs.
  connect(SpeedButton10, &QToolButton::clicked, this, [this] {
    RunSenSet2(this, box_.SunPo.SyoukyoTyp, box_.Pen_color());
  });
  for (size_t t = 0; t < TargetButtons.size(); ++t)
    connect(TargetButtons[t], &QToolButton::clicked, this, [this, t] { SetTarget(static_cast<int>(t)); });
  connect(SpeedButton13, &QToolButton::clicked, this, [this] { SetRangeFigure(0); });
  connect(SpeedButton14, &QToolButton::clicked, this, [this] { SetRangeFigure(1); });
  connect(SpeedButton19, &QToolButton::clicked, this, [this] { SetRangeFigure(2); });
  connect(SpeedButton20, &QToolButton::clicked, this, [this] { box_.SunPo.KakikomiLay = 1; });
  connect(SpeedButton21, &QToolButton::clicked, this, [this] { box_.SunPo.KakikomiLay = 2; });
  // This row shares TenHaniFigure with the range row: 0 is the point and 2 the stock figure. The
  // circle, 1, has no button here.
  connect(SpeedButton23, &QToolButton::clicked, this, [this] {
    Aids().TenHaniFigure = 0;
    PlaceLayerButtons(SpeedButton24, false);
  });
  connect(SpeedButton24, &QToolButton::clicked, this, [this] {
    PlaceLayerButtons(SpeedButton24, true);
    Aids().TenHaniFigure = 2;
  });
  connect(CheckBox1, &QCheckBox::toggled, this, [](bool on) { Aids().Ten_Chidori = on ? 1 : 0; });

  // Arrow boxes: a click and every key release store the value and hand it to the canvas.
  const auto bind = [this](TComboCalc* b, double DrawingSettingsRec::*stored, double RkoteiSun::*canvas) {
    // One assignment puts the box's number into both the settings and the canvas, so the two
    // agree. The lambda copies the box and member pointers, since it outlives this constructor.
    const auto store = [this, b, stored, canvas] { Aids().*stored = box_.SunPo.*canvas = b->Anser; };
    connect(b, &TComboCalc::OnClick, this, store);
    connect(b, &TComboCalc::OnKeyUp, this, [store](int, Qt::KeyboardModifiers) { store(); });
  };
  bind(ComboCalc1, &DrawingSettingsRec::Yas_Kakudo, &RkoteiSun::SB);
  bind(ComboCalc2, &DrawingSettingsRec::Yas_Nagasa, &RkoteiSun::SH);
  bind(ComboCalc3, &DrawingSettingsRec::Yas_Modori, &RkoteiSun::Stw);
  ComboCalc3->setContextMenuPolicy(Qt::CustomContextMenu);
  // A right click reverses the sign in both stored copies, so 2 becomes -2, and then shows the
  // canvas's value.
  connect(ComboCalc3, &QWidget::customContextMenuRequested, this, [this] {
    box_.SunPo.Stw = -box_.SunPo.Stw;
    Aids().Yas_Modori = -Aids().Yas_Modori;
    ShowBack(box_.SunPo.Stw);
  });
  connect(ComboCalc4, &TComboCalc::OnClick, this, &TFrame17::StoreCount);
  connect(ComboCalc4, &TComboCalc::OnKeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    StoreCount();
    // The stored count is already held at 2 or more by StoreCount, but the text is corrected only
    // on Enter. Otherwise typing "12" would be disturbed after the "1".
    if (IsEnterKey(key) && WholeNumber(ComboCalc4->currentText()).value_or(kFallbackCount) < 2)
      CommitText(ComboCalc4, QStringLiteral("2"));
  });
  connect(ComboCalc5, &TComboCalc::OnClick, this, &TFrame17::StoreRadius);
  connect(ComboCalc5, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { StoreRadius(); });
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, &TFrame17::StorePitch);
  // The pair is stored on Enter, not on each key as the arrow values are, so a half-typed pair
  // does not reach the settings.
  connect(ComboBCalc1, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) StorePitch();
  });
  ComboBCalc1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ComboBCalc1, &QWidget::customContextMenuRequested, this, [this] {
    // The swap is made in the settings and the box is rewritten from them: 910,455 becomes
    // 455,910. The commit then brings the box's own two numbers into line with the new text.
    std::swap(Aids().Ten_HabaPitch, Aids().Ten_TakaPitch);
    ComboBCalc1->setEditText(Pair(Aids().Ten_HabaPitch, Aids().Ten_TakaPitch));
    CommitPair(ComboBCalc1);
    ComboBCalc1->lineEdit()->selectAll();
  });
  // Double click: the calculator, then Enter without the repeated-Enter scaling.
  for (TComboCalc* b : {ComboCalc1, ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5})
    connect(b, &TComboCalc::OnDblClick, this, [b] { OpenCalcKeypad(b, true); });
  connect(ComboBCalc1, &TComboBCalc::OnDblClick, this, [this] { OpenCalcKeypad(ComboBCalc1, true); });

  // Both the combo box and its line edit are watched: typed keys go to the line edit, while the
  // focus on pointer entry in eventFilter acts on the combo box.
  for (QComboBox* c : std::initializer_list<QComboBox*>{ComboCalc1, ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5,
                                                        ComboBCalc1}) {
    c->installEventFilter(this);
    c->lineEdit()->installEventFilter(this);
  }
  // This sets visibility alone; no canvas command is started until PressMode runs.
  ShowModeSet(kPoint);
}

QList<QComboBox*> TFrame17::StoredBoxes() const {
  return {ComboBCalc1, ComboCalc1, ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5};
}

// The name must match the one Execute runs, as this answer decides whether the range mode can be
// chosen.
bool TFrame17::PointRangeBuilt() const { return box_.CommandOperationBound("Tenhaniziko"); }
// Asks about the same kind number that PitchMode hands to the continuous drawing.
bool TFrame17::PitchRunBuilt() const { return FigureKindBuilt(kPitchKind); }

// Returns null for a number that is no mode; PressMode relies on this to refuse it.
QToolButton* TFrame17::ModeButton(int mode) const {
  switch (mode) {
    case kPoint: return SpeedButton1;
    case kArrow: return SpeedButton2;
    case kRange: return SpeedButton8;
    case kPitch: return SpeedButton15;
    default: return nullptr;
  }
}

// Each number from kPoint to kPitch must have a button, because the result of ModeButton is used
// here without a test. The result is -1 when none is down.
int TFrame17::CheckedMode() const {
  for (int m = kPoint; m <= kPitch; ++m)
    if (ModeButton(m)->isChecked()) return m;
  return -1;
}

void TFrame17::SetUpState() {
  // A mode whose canvas work is not built yet is offered disabled.
  SpeedButton1->setEnabled(box_.handlers().Bound(dttenk));
  SpeedButton2->setEnabled(box_.handlers().Bound(dtYazirusikotei));
  // The range and pitch modes need two things each: a handler for their canvas command and the
  // operation that does the drawing.
  SpeedButton8->setEnabled(box_.handlers().Bound(dtHani) && PointRangeBuilt());
  SpeedButton15->setEnabled(box_.handlers().Bound(dtDrafRen) && PitchRunBuilt());
}

// Fills the boxes from the settings, with the exception of the pitch pair, which PitchMode loads
// when its row is opened.
void TFrame17::ShowValues() {
  const DrawingSettingsRec& a = Aids();
  CommitText(ComboCalc1, ShortestText(a.Yas_Kakudo));
  CommitText(ComboCalc2, ShortestText(a.Yas_Nagasa));
  CommitText(ComboCalc3, ShortestText(a.Yas_Modori));
  CommitText(ComboCalc5, ShortestText(a.TenHaniRadius));
  CommitText(ComboCalc4, QString::number(a.TenHaniCount));
  CheckBox1->setChecked(a.Ten_Chidori != 0);
}

void TFrame17::PressStoredMode() {
  const uint8_t entry = host.PointPanelEntry();
  // Entry 1 forces the point mode and entry 2 the arrow mode; any other entry takes the remembered
  // mode.
  int mode = entry == 1 ? int{kPoint} : entry == 2 ? int{kArrow} : int{modeMemory_};
  // The remembered byte can hold a number beyond the last mode; the panel then stays as it is.
  if (mode > kPitch) return;
  // A mode the canvas cannot run yet gives way to the next one it can; with none, the chosen
  // mode is still shown.
  if (!ModeButton(mode)->isEnabled()) {
    const int i = OrderIndex(mode);
    // The search starts after the chosen mode and wraps, so k from 1 to 3 covers the other three
    // modes. From the range mode at place 1 it tries places 2, 3 and 0: pitch, arrow, point.
    for (size_t k = 1; k < kStepOrder.size(); ++k) {
      const int m = kStepOrder[(static_cast<size_t>(i) + k) % kStepOrder.size()];
      if (ModeButton(m)->isEnabled()) {
        mode = m;
        break;
      }
    }
  }
  PressMode(mode);
}

QWidget* TFrame17::FirstBox() const { return ComboCalc1; }

// The step is expected to be 1 or -1 and must not be 0, or the search could stand still on a
// disabled mode. From place 1 with step 1 and place 2 disabled, k goes on to 3 and the arrow mode
// is pressed.
void TFrame17::StepMode(int step) {
  const int checked = CheckedMode();
  if (checked < 0) return;
  int i = OrderIndex(checked);
  // At the end of the order the end mode is pressed again; disabled modes are passed over.
  for (int k = i + step; k >= 0 && k < static_cast<int>(kStepOrder.size()); k += step) {
    if (ModeButton(kStepOrder[static_cast<size_t>(k)])->isEnabled()) {
      i = k;
      break;
    }
  }
  PressMode(kStepOrder[static_cast<size_t>(i)]);
}

void TFrame17::ShowModeSet(int mode) {
  for (int m = kPoint; m <= kPitch; ++m)
    for (QWidget* w : sets_[static_cast<size_t>(m)]) w->setVisible(m == mode);
  // The layer buttons are in no set, so they are hidden here for the point and arrow modes. The
  // range and pitch modes settle them afterwards in their own functions.
  if (mode != kRange && mode != kPitch) PlaceLayerButtons(nullptr, false);
}

// The common way into a mode for clicks, Space, stepping and the stored mode. ShowModeSet has to
// come before the mode's function: it shows the whole set, and RangeMode then hides the radius box
// again unless the circle is chosen.
void TFrame17::PressMode(int mode) {
  QToolButton* b = ModeButton(mode);
  if (!b) return;
  b->setChecked(true);
  box_.All_Esc(false);
  ShowModeSet(mode);
  switch (mode) {
    case kPoint: PointMode(); break;
    case kArrow: ArrowMode(); break;
    case kRange: RangeMode(); break;
    case kPitch: PitchMode(); break;
    default: break;
  }
}

void TFrame17::PointMode() {
  box_.SwitchCommand(dttenk);
  // A panel opened with entry 1 leaves the remembered mode alone, so the forced point mode does
  // not replace the user's last choice.
  if (host.PointPanelEntry() != 1) modeMemory_ = kPoint;
}

// Copies the stored arrow values to the canvas and to the boxes. Each box gets its number in Anser
// as well as its text, because the store handlers read Anser.
void TFrame17::ArrowMode() {
  const DrawingSettingsRec& a = Aids();
  RkoteiSun& s = box_.SunPo;
  HandOverPanelOptions(box_);
  box_.SwitchCommand(dtYazirusikotei);
  s.SH = a.Yas_Nagasa;
  s.SB = a.Yas_Kakudo;
  s.Stw = a.Yas_Modori;
  s.H_kakudo = 0;
  // If this changes the button, its toggled handler writes the same state back to the canvas,
  // which does no harm to the value.
  SpeedButton16->setChecked(box_.Fyakakugoto == 1);
  ComboCalc1->Anser = a.Yas_Kakudo;
  ComboCalc1->setEditText(ShortestText(a.Yas_Kakudo));
  ComboCalc2->Anser = a.Yas_Nagasa;
  ComboCalc2->setEditText(ShortestText(a.Yas_Nagasa));
  ComboCalc3->Anser = a.Yas_Modori;
  ComboCalc3->setEditText(ShortestText(a.Yas_Modori));
  SpeedButton6->setChecked(a.ArrowFlip != 0);
  ComboCalc3->setFocus();
  // A stored kind above 2 falls back to 0, which also keeps the index within the three buttons.
  // Kind 2 gives figure 112.
  const int kind = a.ArrowKind <= 2 ? a.ArrowKind : 0;
  KindButtons[static_cast<size_t>(kind)]->setChecked(true);
  s.Buzaityp = static_cast<uint8_t>(kArrowFigure + kind);
  if (host.PointPanelEntry() != 1) modeMemory_ = kArrow;
}

void TFrame17::RangeMode() {
  modeMemory_ = kRange;
  // A stored target above 5 falls back to 0, so the index stays within the six target buttons.
  const uint8_t target = Aids().TenHaniMode <= 5 ? Aids().TenHaniMode : 0;
  TargetButtons[target]->setChecked(true);
  SetTarget(target);
  ComboCalc4->Anser = Aids().TenHaniCount;
  ComboCalc4->setEditText(QString::number(Aids().TenHaniCount));
  // The figure is read after SetTarget on purpose. With target 5 and the point button down,
  // SetTarget changes the stored figure to 2, and a value read earlier would put the old one back.
  const uint8_t figure = Aids().TenHaniFigure <= 2 ? Aids().TenHaniFigure : 0;
  SetRangeFigure(figure);
}

// Starts the continuous drawing with the pitch figure as its type and loads the stored pair into
// the box, both as text and as numbers.
void TFrame17::PitchMode() {
  modeMemory_ = kPitch;
  box_.SwitchCommand(dtDrafRen);
  settings().drawingValues.RenSakuga_Typ = kPitchKind;
  box_.SunPo.H_kakudo = 0;
  ComboBCalc1->setEditText(Pair(Aids().Ten_HabaPitch, Aids().Ten_TakaPitch));
  ComboBCalc1->Anser_B = Aids().Ten_HabaPitch;
  ComboBCalc1->Anser_H = Aids().Ten_TakaPitch;
  ComboBCalc1->setFocus();
  // A stored figure of 1, the circle of the range row, has no counterpart here and is turned into
  // 0, the point.
  if (Aids().TenHaniFigure == 2) {
    SpeedButton24->setChecked(true);
    PlaceLayerButtons(SpeedButton24, true);
  } else {
    SpeedButton23->setChecked(true);
    Aids().TenHaniFigure = 0;
    PlaceLayerButtons(SpeedButton24, false);
  }
}

// Stores the target, starts the range command and gives the canvas the matching filter. The
// division box is usable for target 1 alone and takes the focus there.
void TFrame17::SetTarget(int target) {
  if (target < 0 || target > 5) return;
  TargetButtons[static_cast<size_t>(target)]->setChecked(true);
  Aids().TenHaniMode = static_cast<uint8_t>(target);
  box_.SwitchCommand(dtHani);
  box_.SunPo.SyoukyoTyp = PointRangeFilter(static_cast<uint8_t>(target));
  const bool divisions = target == 1;
  Label3->setEnabled(divisions);
  ComboCalc4->setEnabled(divisions);
  if (divisions) ComboCalc4->setFocus();
  // Takes back the disabling that an earlier target 5 may have left.
  SpeedButton13->setEnabled(true);
  if (target == 5) {
    // Existing points get no point on top: a point figure becomes the stock figure.
    if (SpeedButton13->isChecked()) SetRangeFigure(2);
    SpeedButton13->setEnabled(false);
  }
}

// Kind 0 is a point, 1 a circle and 2 the stock figure. The radius box appears for the circle and
// the layer buttons for the stock figure.
void TFrame17::SetRangeFigure(int kind) {
  if (kind < 0 || kind > 2) return;
  QToolButton* const buttons[] = {SpeedButton13, SpeedButton14, SpeedButton19};
  buttons[kind]->setChecked(true);
  Aids().TenHaniFigure = static_cast<uint8_t>(kind);
  Label4->setVisible(kind == 1);
  ComboCalc5->setVisible(kind == 1);
  if (kind == 1) ComboCalc5->setFocus();
  PlaceLayerButtons(SpeedButton19, kind == 2);
  // The canvas is given the layer choice that the buttons show: 1 for the writing layer, 2 for the
  // original layer.
  if (kind == 2) box_.SunPo.KakikomiLay = SpeedButton20->isChecked() ? 1 : 2;
}

// The layer buttons stand to the right of the "図形" button of the row that shows them.
void TFrame17::PlaceLayerButtons(QToolButton* after, bool show) {
  if (show && after) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Both buttons are taken out before the index is read, since removing them could shift it.
    // With the "図形" button then at 20, they go in at 21 and 22. The cast holds because the
    // constructor installs a QHBoxLayout.
    row->removeWidget(SpeedButton20);
    row->removeWidget(SpeedButton21);
    const int at = row->indexOf(after) + 1;
    row->insertWidget(at, SpeedButton20);
    row->insertWidget(at + 1, SpeedButton21);
  }
  SpeedButton20->setVisible(show);
  SpeedButton21->setVisible(show);
}

// Runs the operation on the selection, then starts the range command anew for the next one. The
// button stays disabled until the canvas reports another change of range.
void TFrame17::Execute() {
  box_.RunCommandOperation("Tenhaniziko");
  box_.SwitchCommand(dtHani);
  SpeedButton9->setEnabled(false);
  host.RefreshWriteGroupContent();
}

// Reads the text rather than Anser: "7" stores 7, while "1" and text that is no whole number both
// store 2.
void TFrame17::StoreCount() {
  const int32_t n = WholeNumber(ComboCalc4->currentText()).value_or(kFallbackCount);
  Aids().TenHaniCount = std::max(n, 2);
}

// Text that is no number stores 0.6, and "0" stores 1.
void TFrame17::StoreRadius() {
  // The box holds no negatives; a radius of 0 is refused.
  double r = std::fabs(PlainNumber(ComboCalc5->currentText()).value_or(kFallbackRadius));
  if (r == 0) r = 1;
  Aids().TenHaniRadius = r;
}

// Takes the numbers the box has committed, not its current text.
void TFrame17::StorePitch() {
  Aids().Ten_HabaPitch = ComboBCalc1->Anser_B;
  Aids().Ten_TakaPitch = ComboBCalc1->Anser_H;
}

// Changes the box alone; the callers have already set the canvas and the settings.
void TFrame17::ShowBack(double v) {
  ComboCalc3->Anser = v;
  CommitText(ComboCalc3, FormatG(v));
  ComboCalc3->lineEdit()->selectAll();
  ComboCalc3->setFocus();
}

// Besides the figure, 110 for kind 0 up to 112 for kind 2, the stored length and angle are handed
// to the canvas again. An index outside the three buttons is ignored.
void TFrame17::SetArrowKind(int kind) {
  if (kind < 0 || kind > 2) return;
  KindButtons[static_cast<size_t>(kind)]->setChecked(true);
  box_.SunPo.Buzaityp = static_cast<uint8_t>(kArrowFigure + kind);
  box_.SunPo.SH = Aids().Yas_Nagasa;
  box_.SunPo.SB = Aids().Yas_Kakudo;
  Aids().ArrowKind = static_cast<uint8_t>(kind);
}

bool TFrame17::CadMessage(int code) {
  switch (code) {
    case panel_note::kRangeChanged:
      SpeedButton9->setEnabled(true);
      return true;
    case panel_note::kRangeFixed:
      // The message counts as handled in the other modes too, but nothing is run there.
      if (CheckedMode() == kRange) Execute();
      return true;
    case panel_note::kStepDone:
      // The last argument is 1 when the stock figure is to be placed and 0 for points.
      DrafRen_Zikou(box_, false, Aids().TenHaniFigure == 2 ? 1 : 0);
      host.RefreshWriteGroupContent();
      return true;
    // Returning false tells the caller that this panel did not handle the code.
    default:
      return false;
  }
}

bool TFrame17::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Space) {
      const int checked = CheckedMode();
      if (checked >= 0) {
        const int i = OrderIndex(checked);
        const int n = static_cast<int>(kStepOrder.size());
        // The round includes the current mode as its last step, so with no other mode enabled the
        // current one is pressed again. From the arrow mode at place 3, (3 + 1) % 4 gives 0, the
        // point mode.
        for (int k = 1; k <= n; ++k) {
          const int m = kStepOrder[static_cast<size_t>((i + k) % n)];
          if (ModeButton(m)->isEnabled() || m == checked) {
            PressMode(m);
            break;
          }
        }
      }
      // Space is consumed in any case, so it does not get into the text of a value box.
      return true;
    }
    // The key moves the focus to the canvas and is used up by that; the box does not see it.
    if (CanvasKey(key)) {
      host.FocusCanvas();
      return true;
    }
  } else if (e->type() == QEvent::Enter) {
    // Pointing at a box is enough to type in it. A disabled box, such as the division count for
    // targets other than 1, is passed over, and the event still goes on to the base class.
    if (auto* c = qobject_cast<QComboBox*>(watched); c && c->isEnabled()) c->setFocus();
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
