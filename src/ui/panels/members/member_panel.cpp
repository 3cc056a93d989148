// The member panel: modes and their layouts, the section forms, the member angle, base point,
// offset and flip, measurements and the canvas's notifications.
#include "ui/panels/members/member_panel.h"

#include "calc_objects/figures/figure_kinds.h"
#include "canvas/cad_box.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "canvas/panel_notifications.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/base_point_picker.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/editing/continuous_copy_dialog.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/members/stair_plan_form.h"
#include "ui/panels/members/steel_section_form.h"
#include "ui/panels/members/timber_section_form.h"
#include "ui/panels/members/steel_connection_dialog.h"
#include "ui/panels/members/steel_splice_form.h"
#include "ui/panels/members/rc_frame_form.h"
#include "ui/panels/members/rc_member_form.h"
#include "ui/panels/calculators/calculator_forms.h"
#include "ui/panels/fittings/fitting_mark_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>
#include <utility>

namespace kelvo {
namespace {

// Hands the RC member and its list settings, as the settings hold them, to the placing command of
// `c`: at the panel's opening and after a measured list frame, which the measuring command keeps
// in the settings.
void HandOverRcValues(TcadBox& c) { HandOverRcSettings(PlacingSettings(c)); }

// Hands the member values the panel and its section forms remember (the offset, the mirroring,
// the name output, the channels' arrangement, the tube's corner, the timber section and the RC
// member) to the placing command of `c` at the panel's opening; afterwards the panel and its
// forms set them as the user changes them.
void HandOverMemberValues(TcadBox& c) {
  // `p` is a reference, so each assignment lands directly in the record the placing command works
  // with. Most values come from the drawing settings, the timber section has its own settings
  // record, and the RC member goes through HandOverRcValues.
  FigureSettings& p = PlacingSettings(c);
  const DrawingSettingsRec& d = settings().drawing;
  p.Buzai_zure_x = d.Buzai_zure_x;
  p.Buzai_zure_y = d.Buzai_zure_y;
  p.BuzaiMei_han = d.BuzaiMei_han;
  p.BuzaiMei_MoziNo = d.BuzaiMei_MoziNo;
  p.Buzai_hanten = d.Buzai_hanten;
  p.C_narabi = d.C_narabi;
  p.Box_R = d.Box_R;
  p.timber = settings().timber;
  HandOverRcValues(c);
}

// Sets the member offset (real mm) for the placing command of `c` and in the settings.
void SetOffset(TcadBox& c, double x, double y) {
  // The chained assignment gives the settings and the placing record the same number. ShowValues
  // rebuilds the box text from the settings, so writing just one side would let the box and the
  // placed figure disagree after the next opening.
  PlacingSettings(c).Buzai_zure_x = settings().drawing.Buzai_zure_x = x;
  PlacingSettings(c).Buzai_zure_y = settings().drawing.Buzai_zure_y = y;
}

constexpr uint8_t kMeasureKind = 16;  // the continuous drawing's measuring rectangle
// SpeedButton24Click goes from a plain hook to its mirrored partner by adding 2 to the kind code
// itself, and back by subtracting 2. The codes of each pair therefore have to stay two apart, and
// the array must keep the plain kinds first.
constexpr uint8_t kHookKinds[4] = {FigureCode(FigureKind::Hook180), FigureCode(FigureKind::Hook90),
                                    FigureCode(FigureKind::Hook180Mirrored), FigureCode(FigureKind::Hook90Mirrored)};

// Which of the layouts 0..6 show a control in the row: bit n for layout n.
constexpr unsigned Rows(std::initializer_list<int> layouts) {
  // Rows({0, 2, 6}) gives 1 + 4 + 64 = 69. LayoutForMode shifts this right by the layout number:
  // 69 >> 2 is 17, odd, so layout 2 shows the control; 69 >> 3 is 8, even, so layout 3 hides it.
  unsigned m = 0;
  for (int l : layouts) m |= 1u << l;
  return m;
}

// The layout of each mode (by mode number).
constexpr int kLayoutOfMode[8] = {0, 2, 6, 3, 1, 6, 4, 5};

}  // namespace

// Builds the controls first, then puts them in the row and connects them last. No mode is entered
// here: the canvas is prepared by SetUpState and the first mode is chosen by PressStoredMode.
TFrame28::TFrame28(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  const auto button = [this](const char16_t* caption, const char16_t* hint, bool toggle = false) {
    return HintButton(this, QString::fromUtf16(caption), QString::fromUtf16(hint), toggle);
  };
  auto* modes = ExclusiveGroup(this);
  SpeedButton1 = AddRowButton(this, row, QStringLiteral("鉄"), QStringLiteral("鉄骨断面"), modes);
  SpeedButton7 = AddRowButton(this, row, QStringLiteral("RC"), QStringLiteral("ＲＣ断面"), modes);
  SpeedButton2 = AddRowButton(this, row, QStringLiteral("階平"), QStringLiteral("階段平面"), modes);
  SpeedButton9 = AddRowButton(this, row, QStringLiteral("木"), QStringLiteral("木断面"), modes);
  SpeedButton11 = AddRowButton(this, row, QStringLiteral("ﾗ-ﾒﾝ"), QStringLiteral("RCﾗ-ﾒﾝ図作成"), modes);
  SpeedButton18 = AddRowButton(this, row, QStringLiteral("ﾌｯｸ"), QStringLiteral("鉄筋ﾌｯｸ作成"), modes);
  SpeedButton19 = AddRowButton(this, row, QStringLiteral("仕口"), QStringLiteral("鉄骨仕口作成"), modes);
  SpeedButton20 = AddRowButton(this, row, QStringLiteral("継手"), QStringLiteral("鉄骨継手作成"), modes);
  // The index in this list is the mode number: it is passed to ModeClick, selects the entry of
  // kLayoutOfMode and is what PressStoredMode reads back from the panel state. Reordering the list
  // would change the meaning of stored values.
  ModeButtons = {SpeedButton1, SpeedButton7, SpeedButton2, SpeedButton9,
                 SpeedButton11, SpeedButton18, SpeedButton19, SpeedButton20};
  // setChecked does not emit clicked, so this gives the exclusive group a pressed button without
  // running ModeClick.
  SpeedButton1->setChecked(true);
  for (auto& b : bevels_) {
    b = new QFrame(this);
    b->setFrameShape(QFrame::VLine);
  }
  row->addWidget(bevels_[0]);

  SpeedButton3 = button(u"作成", u"図形形状選択");
  SpeedButton12 = button(u"作成", u"図形作成");
  SpeedButton21 = button(u"作成", u"図形作成");
  SpeedButton5 = button(u"平行取得", u"指示線角度取得");
  SpeedButton4 = button(u"鉛直取得", u"指示線垂直角度取得");
  SpeedButton6 = button(u"角度毎", u"");
  const QStringList angles{"0", "15", "30", "45", "60", "90", "-15", "-30", "-45", "-60"};
  const QString angleHint = QStringLiteral("部材角度（度）  //0.3(三寸勾配)  30度20分10秒は、30@@20@10と入力");
  ComboCalc1 = NewValueBox(this, angleHint, angles, QStringLiteral("0"));
  ComboCalc1->setMainasu(true);
  SpeedButton10 = button(u"度", u"");
  Label1 = new QLabel(QStringLiteral("角度"), this);
  Label1->setVisible(false);
  Label2 = new QLabel(QStringLiteral("基点"), this);
  CombopiBox1 = new TCombopiBox(this);
  SetHint(CombopiBox1, QStringLiteral("部材基準点"));
  ComboBCalc1 = new TComboBCalc(this);
  SetHint(ComboBCalc1, QStringLiteral("外周の基準点からのずれ（mm）"));
  ComboBCalc1->SetHistory({"50,50", "70,70", "75,75", "100,100", "-50,-50", "-60,-60", "-70,-70", "-75,-75"});
  ComboBCalc1->setEditText(QStringLiteral("0,0"));
  SpeedButton22 = button(u"XYずれ", u"ずれ数値クリア");
  SpeedButton24 = button(u"反転", u"", true);
  SpeedButton25 = button(u"ｽﾄｯｸ", u"");
  SpeedButton26 = button(u"割", u"分割数設定");
  SpeedButton8 = button(u"枠測定", u"枠寸法測定");
  SpeedButton23 = button(u"測定", u"");
  SpeedButton14 = button(u"角度取得", u"指示線角度取得");
  ComboCalc2 = NewValueBox(this, angleHint, angles, QStringLiteral("0"));
  ComboCalc2->setMainasu(true);
  SpeedButton15 = button(u"度", u"");
  SpeedButton13 = button(u"ｽﾊﾟﾝ・成測定", u"内法ｽﾊﾞﾝ、成の読み取り");
  auto* layers = ExclusiveGroup(this);
  SpeedButton16 = button(u"書込ﾚｲﾔ", u"", true);
  SpeedButton17 = button(u"設定ﾚｲﾔ", u"", true);
  layers->addButton(SpeedButton16);
  layers->addButton(SpeedButton17);
  SpeedButton17->setChecked(true);

  // This list fixes the order from left to right; the order of creation above does not. The
  // controls of all layouts share the one row, and LayoutForMode shows the subset a mode needs. A
  // control left out of both this list and the explicit addWidget calls would have no place in the
  // row.
  rowControls_ = {SpeedButton3, SpeedButton5, SpeedButton4, SpeedButton6, ComboCalc1, SpeedButton10, Label2,
                  CombopiBox1, bevels_[1], ComboBCalc1, SpeedButton22, SpeedButton23, SpeedButton8, SpeedButton24,
                  SpeedButton25, SpeedButton26, bevels_[2], SpeedButton12, SpeedButton21, SpeedButton14, ComboCalc2,
                  SpeedButton15, SpeedButton13, SpeedButton16, SpeedButton17};
  for (QWidget* w : rowControls_) row->addWidget(w);
  row->addWidget(Label1);
  row->addStretch(1);

  // The frame row's "作成" serves the frame and connection modes; ModeClick enables it for them.
  SpeedButton12->setEnabled(false);
  // The span and depth measurement belongs to the frame mode: ModeClick turns it on there and off
  // again for the connection and splice modes.
  SpeedButton13->setEnabled(false);
  const HandlerTable& h = host.PanelCanvas().handlers();
  // Reading an angle from a line needs a canvas handler for dtkakudo. SpeedButton14 gets its state
  // here once, while SetAngleControls repeats the test for the other two whenever it switches
  // them.
  for (QToolButton* b : {SpeedButton5, SpeedButton4, SpeedButton14}) b->setEnabled(h.Bound(dtkakudo));
  // The stepping order is independent of the mode numbers: here the stair plan comes last,
  // although it has index 2 in ModeButtons.
  SetModeOrder({SpeedButton1, SpeedButton7, SpeedButton9, SpeedButton11, SpeedButton18, SpeedButton19, SpeedButton20,
                SpeedButton2});

  // `m` is captured by value, so each button keeps its own mode number after the loop has moved
  // on. The event filter adds the right button press, which clicked does not report.
  for (uint8_t m = 0; m < 8; ++m) {
    connect(ModeButtons[m], &QToolButton::clicked, this, [this, m] { ModeClick(m); });
    ModeButtons[m]->installEventFilter(this);
  }
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame28::SpeedButton3Click);
  connect(SpeedButton12, &QToolButton::clicked, this, &TFrame28::SpeedButton12Click);
  connect(SpeedButton21, &QToolButton::clicked, this, &TFrame28::SpeedButton21Click);
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { TakeLineAngle(true); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { TakeLineAngle(false); });
  // The frame row's angle is read without switching to the placing command first, unlike
  // TakeLineAngle. CadMessage puts the result into ComboCalc2.
  connect(SpeedButton14, &QToolButton::clicked, this, [this] { host.PanelCanvas().dtcommand_Stock(dtkakudo); });
  SpeedButton6->installEventFilter(this);
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { TurnAngle(ComboCalc1); });
  connect(SpeedButton15, &QToolButton::clicked, this, [this] { TurnAngle(ComboCalc2); });
  Label2->installEventFilter(this);
  // QComboBox emits activated for a choice by the user and not for setCurrentIndex. Code that sets
  // the index itself, such as RunBasePointPicker and the click on Label2, therefore has to call
  // CombopiBox1Change afterwards.
  connect(CombopiBox1, &QComboBox::activated, this, [this] {
    CombopiBox1Change();
    FocusIfVisible(ComboBCalc1);
  });
  connect(CombopiBox1, &TCombopiBox::QubuClick, this, [this](QObject*) { CombopiBox1QubuClick(); });
  connect(SpeedButton22, &QToolButton::clicked, this, [this] {
    CommitText(ComboBCalc1, QStringLiteral("0,0"));
    SetOffset(host.PanelCanvas(), 0, 0);
  });
  connect(SpeedButton24, &QToolButton::clicked, this, &TFrame28::SpeedButton24Click);
  connect(SpeedButton25, &QToolButton::clicked, this, [this] { Clip_buzai_Copy(host.PanelCanvas()); });
  connect(SpeedButton26, &QToolButton::clicked, this, [this] {
    TFset1 form(host.PanelCanvas().SunPo, settings().drawing.DividePitch, this);
    const QPoint at = QCursor::pos();
    form.move(at.x() - 170, at.y() - 20);
    dialogs().modal(form);
  });
  for (QToolButton* b : {SpeedButton8, SpeedButton23, SpeedButton13}) connect(b, &QToolButton::clicked, this, &TFrame28::Measure);

  // The angle boxes: a key release or a choice applies the evaluated value.
  for (TComboCalc* box : {ComboCalc1, ComboCalc2}) {
    // `box` is captured by value because the handler outlives the loop step. The canvas takes the
    // evaluated number in Anser, not the text, so an expression in the box counts with its result.
    const auto apply = [this, box] { host.PanelCanvas().SunPo.H_kakudo = box->Anser; };
    connect(box, &TComboCalc::OnClick, this, apply);
    connect(box, &TComboCalc::OnKeyUp, this, apply);
    // The second function turns the sign of the angle. It starts from the canvas's angle and not
    // from the box, so 30 becomes -30 even if the box shows something else, and ShowAngleText then
    // brings both into line.
    WireValueBox(box, {[box] { return box->isVisible(); }, [this, box] {
                         TcadBox& c = host.PanelCanvas();
                         ShowAngleText(box, -c.SunPo.H_kakudo);
                         box->lineEdit()->selectAll();
                         FocusIfVisible(box);
                       }, false});
  }
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, &TFrame28::StoreOffset);
  // A pair typed as two plain numbers is the offset at once: the next click places the figure as
  // the box shows. An expression waits for Enter.
  connect(ComboBCalc1, &TComboBCalc::OnChange, this, &TFrame28::StoreOffset);
  connect(ComboBCalc1, &TComboBCalc::OnKeyDown, this, [this](int key) {
    if (IsEnterKey(key)) StoreOffset();
  });
  // The second function exchanges the two offsets: "50,70" becomes "70,50". StoreOffset must
  // follow the swap, since it reads Anser_B and Anser_H to set the offset used for placing.
  WireValueBox(ComboBCalc1, {[this] { return ComboBCalc1->isVisible(); }, [this] {
                               std::swap(ComboBCalc1->Anser_B, ComboBCalc1->Anser_H);
                               CommitText(ComboBCalc1, Format(QStringLiteral("%g,%g"),
                                                              {ComboBCalc1->Anser_B, ComboBCalc1->Anser_H}));
                               StoreOffset();
                               ComboBCalc1->lineEdit()->selectAll();
                             }, true});
  // Space after a figure was chosen turns the angle; installed after the frame's own handling so
  // that it is asked first.
  for (QWidget* w : std::initializer_list<QWidget*>{ComboCalc1, ComboCalc1->lineEdit(), ComboCalc2,
                                                    ComboCalc2->lineEdit(), ComboBCalc1, ComboBCalc1->lineEdit(),
                                                    CombopiBox1})
    if (w) w->installEventFilter(this);
}

QList<QComboBox*> TFrame28::StoredBoxes() const { return {ComboBCalc1, ComboCalc1, ComboCalc2}; }

void TFrame28::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  // The running command is ended before the shared values are reset, so the panel starts with no
  // command, angle 0 and layer value 2. That value goes with SpeedButton17, the layer button the
  // constructor checks.
  c.SwitchCommand(dtNo);
  c.SunPo.H_kakudo = 0;
  c.SunPo.KakikomiLay = 2;
  // The combo has positions 0 to 8; for a larger stored value the index -1 leaves it with no
  // selection.
  const uint8_t k = settings().command.BasePointPosition;
  CombopiBox1->setCurrentIndex(k <= 8 ? k : -1);
  PlacingSettings(c).BasePointPosition = k;
  HandOverMemberValues(c);
}

// The text is written as "x,y" from the settings, for example "50,-70" for 50 and -70.
void TFrame28::ShowValues() {
  const DrawingSettingsRec& d = settings().drawing;
  CommitText(ComboBCalc1, Format(QStringLiteral("%g,%g"), {d.Buzai_zure_x, d.Buzai_zure_y}));
}

void TFrame28::PressStoredMode() {
  // The host can ask for a certain entry: 1 opens the timber mode and 2 the steel mode, ahead of
  // the stored mode. For these entries ModeClick also opens the section form, and the early return
  // keeps zusentakugo_han as that left it, so that Space turns the angle.
  const uint8_t entry = host.MemberPanelEntry();
  if (entry == 1) {
    PressModeButton(SpeedButton9);
    return;
  }
  if (entry == 2) {
    SpeedButton24->setChecked(settings().drawing.Buzai_hanten);
    PressModeButton(SpeedButton1);
    return;
  }
  // The stored byte is tested against the number of mode buttons before it is used as an index; a
  // value of 8 or more presses nothing.
  const uint8_t mode = settings().panelState.get<uint8_t>(kModeEntry);
  // The flip button is set from the settings before the mode is pressed. setChecked emits no
  // clicked signal, so SpeedButton24Click does not run and nothing is written back.
  if (mode == kSteel) SpeedButton24->setChecked(settings().drawing.Buzai_hanten);
  if (mode < 8) PressModeButton(ModeButtons[mode]);
  ComboBCalc1->setFocus();
  zusentakugo_han = false;
}

void TFrame28::StepMode(int step) { StepModeOrder(step, WheelEnd::ClickAgain); }

// Decides the visibility of the row from one table, in which each control carries the bit mask of
// the layouts that show it. A new control needs an entry here as well as a place in the row, or it
// stays visible in every mode. Whether a control is enabled is left to ModeClick and its helpers.
void TFrame28::LayoutForMode(int layout) {
  // The row of each control: which layouts show it.
  const unsigned section = Rows({0, 2, 3, 6});
  const QList<std::pair<QWidget*, unsigned>> table{
      {SpeedButton3, section}, {SpeedButton5, section},  {SpeedButton4, section},   {SpeedButton6, section},
      {ComboCalc1, section},   {SpeedButton10, section}, {Label2, section},         {CombopiBox1, section},
      {ComboBCalc1, section},  {SpeedButton25, section}, {SpeedButton22, Rows({0, 2, 6})},
      {SpeedButton23, Rows({3})}, {SpeedButton8, Rows({2})},   {SpeedButton24, Rows({6})},   {SpeedButton26, Rows({0, 2, 3})},
      {SpeedButton12, Rows({1, 4})}, {SpeedButton21, Rows({5})}, {SpeedButton14, Rows({1, 4, 5})}, {ComboCalc2, Rows({1, 4, 5})},
      {SpeedButton15, Rows({1, 4, 5})}, {SpeedButton13, Rows({1, 4, 5})}, {SpeedButton16, Rows({1, 4, 5})},
      {SpeedButton17, Rows({1, 4, 5})}, {bevels_[2], Rows({2, 4, 5})}, {bevels_[0], Rows({0, 2, 3, 6})},
      {bevels_[1], Rows({0, 2, 3, 6})}};
  // The range test stands before the shift, because shifting by a negative count is undefined; a
  // layout outside 0 to 6 hides every control in the table. `&` binds tighter than `&&`, so the
  // last operand is the single bit of the layout.
  for (const auto& [w, rows] : table) w->setVisible(layout >= 0 && layout <= 6 && (rows >> layout) & 1u);
  Label1->setVisible(false);
}

void TFrame28::SetAngleControls(bool on) {
  const HandlerTable& h = host.PanelCanvas().handlers();
  // The two buttons that read a line need both the request and a bound handler. The typed angle
  // and its turning buttons work without the handler and follow `on` alone.
  SpeedButton4->setEnabled(on && h.Bound(dtkakudo));
  SpeedButton5->setEnabled(on && h.Bound(dtkakudo));
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton6, ComboCalc1, SpeedButton10}) w->setEnabled(on);
}

void TFrame28::SetBasePointControls(bool on) {
  CombopiBox1->setEnabled(on);
  Label2->setEnabled(on);
}

void TFrame28::FocusIfVisible(QWidget* w) {
  // The focus is moved only to a control the current layout shows and the mode has enabled, so
  // callers can name a box without checking the mode first.
  if (w->isVisible() && w->isEnabled()) w->setFocus();
}

// Enters a mode: the running command and the flags of the previous mode are cleared, the row is
// laid out, and then the case enables its controls, sets the focus and stores the mode. The layout
// has to come before the focus calls, as FocusIfVisible ignores a hidden box.
void TFrame28::ModeClick(uint8_t mode) {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  zusentakugo_han = false;
  sokuteiHan = false;  // a measurement of the previous mode is cancelled with it
  const uint8_t entry = host.MemberPanelEntry();
  auto remember = [](uint8_t m) { settings().panelState.set<uint8_t>(kModeEntry, m); };
  LayoutForMode(kLayoutOfMode[mode]);
  // Only the section modes with a form here offer their "作成".
  SpeedButton3->setEnabled(mode == kSteel || mode == kStair || mode == kTimber || mode == kRc || mode == kHook);
  SpeedButton12->setEnabled(mode == kJoint || mode == kFrame);
  switch (mode) {
    case kSteel:
      // The angle controls are switched on again explicitly because SpeedButton3Click turns them
      // off for the kinds 30 to 32, and that state would otherwise carry over from the RC mode.
      SetAngleControls(true);
      SetBasePointControls(true);
      FocusIfVisible(ComboBCalc1);
      // When the host opened the panel for this mode, the form comes up at once and the mode is
      // not stored, so the user's own last mode is kept for the next ordinary opening.
      if (entry == 2) SpeedButton3Click();
      else remember(kSteel);
      break;
    case kRc:
      // RC sections start at angle 0. The canvas value, the box's evaluated value and its text are
      // separate and have to be reset together.
      c.SunPo.H_kakudo = 0;
      ComboCalc1->Anser = 0;
      ComboCalc1->setEditText(QStringLiteral("0"));
      remember(kRc);
      SetBasePointControls(true);
      FocusIfVisible(ComboBCalc1);
      break;
    case kStair:
      remember(kStair);
      SetBasePointControls(true);
      SetAngleControls(true);
      FocusIfVisible(ComboBCalc1);
      break;
    case kTimber:
      SetBasePointControls(true);
      SetAngleControls(true);
      // The timber measurement stays off until the section form is opened; OpenSectionForm enables
      // it. This line must come before SpeedButton3Click below, or it would undo that.
      SpeedButton23->setEnabled(false);
      FocusIfVisible(ComboBCalc1);
      if (entry == 1) SpeedButton3Click();
      else remember(kTimber);
      break;
    case kFrame:
      remember(kFrame);
      SpeedButton13->setEnabled(true);
      FocusIfVisible(ComboCalc2);
      break;
    case kHook:
      remember(kHook);
      SetBasePointControls(false);
      SetAngleControls(true);
      FocusIfVisible(ComboBCalc1);
      break;
    case kJoint:
      SpeedButton13->setEnabled(false);
      remember(kJoint);
      FocusIfVisible(ComboCalc2);
      break;
    case kSplice:
      remember(kSplice);
      SpeedButton13->setEnabled(false);
      FocusIfVisible(ComboCalc2);
      break;
    default: break;
  }
}

QPoint TFrame28::FormPosition() const {
  // Places a form a quarter of the window's width in and 100 pixels down: a window at left 200,
  // top 40 and 1600 wide gives (600, 140).
  const QRect frame = window()->frameGeometry();
  return {frame.left() + frame.width() / 4, frame.top() + 100};
}

// Runs the section form of a mode as a modal dialog and returns whether the user chose a figure.
// The forms live on the stack, so the answer is read before they go out of scope. A mode without a
// section form returns false, which SpeedButton3Click treats like a form left without a choice.
bool TFrame28::OpenSectionForm(uint8_t mode) {
  TcadBox& c = host.PanelCanvas();
  const QString ini = DialogSettingsFileName(host.ProgramFolder());
  const bool writable = host.ProgramFolderWritable();
  switch (mode) {
    case kSteel: {
      TFbuzai1 form(c.SunPo, PlacingSettings(c), c.FMyMoziRetu(), ini, writable, this);
      form.move(FormPosition());
      dialogs().modal(form);
      return form.Sentaku_Han;
    }
    case kStair: {
      TFwsen2 form(c.SunPo, this);
      form.move(FormPosition());
      dialogs().modal(form);
      return form.Sentaku_Han;
    }
    case kTimber: {
      SpeedButton23->setEnabled(true);
      TFbuzai3 form(c.SunPo, PlacingSettings(c), c.Pen_color(), ini, writable, this);
      form.move(FormPosition());
      dialogs().modal(form);
      return form.Sentaku_Han;
    }
    case kRc: {
      TFRcbuzai1 form(c.SunPo, PlacingSettings(c), c.Pen_color(), c.FMyMoziRetu(), ini, writable, this);
      form.move(FormPosition());
      dialogs().modal(form);
      return form.Sentaku_Han;
    }
    case kHook: {
      TFmtategu3 form(c, host.SettingsFilePath(), writable, this);
      form.ShowPages({TFmtategu3::kHookPage});
      form.move(CalculatorFormPosition(window()->frameGeometry(), ToolStripWidth(this), 130));
      dialogs().modal(form);
      return form.OK_Han;
    }
    default:
      return false;
  }
}

// Opens the form of the pressed mode and, after a choice, starts the placing command. If the form
// reports no choice the method returns early, and the canvas stays at dtNo with the controls
// unchanged.
void TFrame28::SpeedButton3Click() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  zusentakugo_han = true;
  bool anyDown = false;
  for (uint8_t mode : {kSteel, kStair, kTimber, kRc, kHook}) {
    // The mode buttons form an exclusive group, so at most one of these can be down and the loop
    // ends at the first match.
    if (!ModeButtons[mode]->isChecked()) continue;
    anyDown = true;
    if (!OpenSectionForm(mode)) return;
    break;
  }
  if (anyDown) {
    // The chosen kind decides the row: for 30 to 32 the angle controls go off and the frame
    // measurement is offered, for 91 both stay as they are, and for other kinds the angle is
    // available and the frame measurement hidden. This overrides what LayoutForMode showed.
    const uint8_t kind = c.SunPo.Buzaityp;
    if (kind >= 30 && kind <= 32) {
      SetAngleControls(false);
      SpeedButton8->setVisible(true);
    } else if (kind != 91) {
      SetAngleControls(true);
      SpeedButton8->setVisible(false);
    }
  }
  c.SwitchCommand(dtBuzaikotei2);
}

void TFrame28::OpenFrameForm(const std::optional<std::pair<double, double>>& measured) {
  TcadBox& c = host.PanelCanvas();
  TFKozoz1 form(c, DialogSettingsFileName(host.ProgramFolder()), host.ProgramFolderWritable(), this);
  const QRect frame = window()->frameGeometry();
  form.move(frame.left() + frame.width() / 6, frame.top() + 76);
  if (measured) {
    const auto [w, h] = *measured;
    // The page decides which side is the length. On page 1 a measured 6000 by 500 gives span 6000
    // and depth 500. On the other page the height is the length: 600 by 3000 gives span 3000 and
    // depth 600. The fields are filled before the dialog runs, so the user can still change them.
    if (form.PageControl1->currentIndex() == 1) {
      form.GSpn->setEditText(FormatG(w));
      form.GSei->setEditText(FormatG(h));
    } else {
      form.Cspn->setEditText(FormatG(h));
      form.Csei->setEditText(FormatG(w));
    }
  }
  dialogs().modal(form);
  // The diagram keeps its own layers unless "書込ﾚｲﾔ" puts it on the write layer.
  c.SunPo.KakikomiLay = SpeedButton16->isChecked() ? 1 : 2;
}

void TFrame28::SpeedButton12Click() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  c.SunPo.HeikoEncyoku = 0;
  if (SpeedButton19->isChecked())
    OpenSteelConnectionDialog(c, DialogSettingsFileName(host.ProgramFolder()), host.ProgramFolderWritable(), this);
  else if (SpeedButton11->isChecked())
    OpenFrameForm(std::nullopt);
  // OpenFrameForm has already set the layer, because CadMessage also calls it after a measurement
  // without coming through here. The connection dialog relies on this call for it.
  FormClosed();
}

void TFrame28::SpeedButton21Click() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  c.SunPo.HeikoEncyoku = 0;
  OpenSteelSpliceForm(c, DialogSettingsFileName(host.ProgramFolder()), host.ProgramFolderWritable(), this);
  FormClosed();
}

void TFrame28::FormClosed() {
  // The forms placed their figure with the elements' own layers; the layer button decides.
  host.PanelCanvas().SunPo.KakikomiLay = SpeedButton16->isChecked() ? 1 : 2;
  // From here on the Space key turns the angle instead of stepping to the next mode, until
  // ModeClick clears the flag.
  zusentakugo_han = true;
}

// Only starts the reading; the angle arrives later through CadMessage, which looks at Hei_Encyoku
// to decide whether to add 90 degrees. The flag is therefore set before the angle command is
// stocked on top of the placing command.
void TFrame28::TakeLineAngle(bool parallel) {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtBuzaikotei2);
  Hei_Encyoku = parallel;
  c.dtcommand_Stock(dtkakudo);
}

// Keeps the three copies of the angle equal: the canvas's value used for placing, the box's
// evaluated value and its text.
void TFrame28::ShowAngleText(TComboCalc* box, double a) {
  host.PanelCanvas().SunPo.H_kakudo = a;
  box->Anser = a;
  CommitText(box, FormatG(a));
}

void TFrame28::TurnAngle(TComboCalc* box) {
  TcadBox& c = host.PanelCanvas();
  // The turn starts from the canvas's angle, not from the box, so it also counts steps made by
  // StepAngle, which leave the box alone. An angle of 30 becomes 120.
  const double a = WrapAngle360Once(c.SunPo.H_kakudo + 90);
  box->setEditText(FormatG(a));
  box->Anser = a;
  c.SunPo.H_kakudo = a;
}

// Uses the number in the box as a step and changes just the canvas's angle. With 15 in the box and
// an angle of 30, adding gives 45 and then 60, while the box goes on showing 15. Text that is not
// a plain number brings a message and leaves the angle as it was.
void TFrame28::StepAngle(bool add) {
  const std::optional<double> step = PlainNumber(ComboCalc1->currentText());
  if (!step) {
    dialogs().message(QStringLiteral("角度が数値ではありません。"), MsgKind::Error);
    return;
  }
  double& a = host.PanelCanvas().SunPo.H_kakudo;
  a = add ? a + *step : a - *step;
}

// Goes through 0, 90, 180, 270 and back to 0, starting from the box's value. Any other angle, such
// as 45, falls through to 0 and enters the cycle there.
void TFrame28::CycleAngle(TComboCalc* box) {
  const double v = box->Anser;
  double next = 0;
  if (v == 0) next = 90;
  else if (v == 90) next = 180;
  else if (v == 180) next = 270;
  box->setEditText(FormatG(next));
  box->Anser = next;
  host.PanelCanvas().SunPo.H_kakudo = next;
}

void TFrame28::StoreOffset() { SetOffset(host.PanelCanvas(), ComboBCalc1->Anser_B, ComboBCalc1->Anser_H); }

// The flip means different things by mode: for steel it is a stored flag, for hooks it changes the
// figure kind itself, and in the other modes nothing happens. The tests on the current kind keep a
// hook from being shifted twice and leave kinds outside kHookKinds untouched.
void TFrame28::SpeedButton24Click() {
  const bool down = SpeedButton24->isChecked();
  if (SpeedButton1->isChecked()) {
    PlacingSettings(host.PanelCanvas()).Buzai_hanten = settings().drawing.Buzai_hanten = down;
  } else if (SpeedButton18->isChecked()) {
    uint8_t& kind = host.PanelCanvas().SunPo.Buzaityp;
    if (down && (kind == kHookKinds[0] || kind == kHookKinds[1])) kind = uint8_t(kind + 2);
    else if (!down && (kind == kHookKinds[2] || kind == kHookKinds[3])) kind = uint8_t(kind - 2);
  }
}

void TFrame28::CombopiBox1Change() {
  host.PanelCanvas().SwitchCommand(dtBuzaikotei2);
  const int k = CombopiBox1->currentIndex();
  // With no selection the index is -1, which would turn into 255 as uint8_t, so only 0 to 8 are
  // passed on.
  if (k >= 0 && k <= 8) SetPlacingBasePoint(host.PanelCanvas(), uint8_t(k));
}

void TFrame28::RunBasePointPicker() {
  host.PanelCanvas().All_Esc(false);
  host.FocusCanvas();
  const KitenChoice choice = RunKitenPicker(this, CombopiBox1->currentIndex(), true);
  // A result outside 0 to 8 falls back to index 4, the same position a click on Label2 selects.
  CombopiBox1->setCurrentIndex(choice.KitenNo >= 0 && choice.KitenNo <= 8 ? choice.KitenNo : 4);
  // The value -100 stands for no angle from the picker and leaves the current one in force.
  if (choice.keka_kakudo != -100) ShowAngleText(ComboCalc1, choice.keka_kakudo);
  CombopiBox1Change();
  FocusIfVisible(ComboBCalc1);
}

void TFrame28::CombopiBox1QubuClick() { RunBasePointPicker(); }

void TFrame28::kiten_r_hen() {
  // The layouts of these three modes do not show the base point box, so the request is ignored
  // there.
  if (SpeedButton20->isChecked() || SpeedButton11->isChecked() || SpeedButton19->isChecked()) return;
  RunBasePointPicker();
}

// Starts the measuring rectangle for the RC, timber and frame rows. The result comes back through
// CadMessage as a finished step; for timber and frame, sokuteiHan tells that step from one that
// merely placed a figure.
void TFrame28::Measure() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtDrafRen);
  settings().drawingValues.RenSakuga_Typ = kMeasureKind;
  sokuteiHan = true;
}

void TFrame28::TimberMeasured() {
  TcadBox& c = host.PanelCanvas();
  const double s = WriteScale(c);
  c.SwitchCommand(dtBuzaikotei2);
  const RFirstData3Rec& m = settings().RFirstData3;
  // The measured frame is multiplied by the write scale: with a scale of 50, 2.1 by 2.4 becomes
  // 105 by 120. The result goes to the timber record and, below, to the canvas's SB and SH, so the
  // next placed section has the measured size.
  const double b = m.HWaku_B * s, h = m.HWaku_H * s;
  SetPlacingRecord(c, &FigureSettings::timber, &ProgramSettings::timber, [b, h](TimberSectionSettingsRec& t) {
    t.Moku_B = b;
    t.Moku_H = h;
  });
  c.SunPo.SB = b;
  c.SunPo.SH = h;
}

// Receives the results of commands started from this panel: an angle that was read, or a finished
// step. Both codes return true even when no branch applies; other codes return false.
bool TFrame28::CadMessage(int code) {
  TcadBox& c = host.PanelCanvas();
  if (code == panel_note::kValueRead) {
    // RC sections do not take over an angle read from a line: all three copies go back to 0.
    if (SpeedButton7->isChecked()) {
      c.SunPo.H_kakudo = 0;
      ComboCalc1->Anser = 0;
      CommitText(ComboCalc1, QStringLiteral("0"));
    } else if (SpeedButton11->isChecked() || SpeedButton19->isChecked() || SpeedButton20->isChecked()) {
      ComboCalc2->Anser = c.SunPo.H_kakudo;
      CommitText(ComboCalc2, FormatG(c.SunPo.H_kakudo));
      ComboCalc2->lineEdit()->selectAll();
    } else {
      // The canvas holds the direction of the line itself. After SpeedButton4 a quarter turn is
      // added, so a line at 30 gives 120; after SpeedButton5 it is taken as read.
      if (!Hei_Encyoku) c.SunPo.H_kakudo = WrapAngle360Once(c.SunPo.H_kakudo + 90);
      ComboCalc1->Anser = c.SunPo.H_kakudo;
      CommitText(ComboCalc1, FormatG(c.SunPo.H_kakudo));
      ComboCalc1->lineEdit()->selectAll();
    }
    return true;
  }
  if (code == panel_note::kStepDone) {
    if (SpeedButton7->isChecked()) {
      // The measured values must reach the placing command before it is started again, or it would
      // go on with the previous ones.
      HandOverRcValues(c);
      c.SwitchCommand(dtBuzaikotei2);
    } else if (SpeedButton9->isChecked() && sokuteiHan) {
      sokuteiHan = false;
      // The drawing kind goes back to 0, so that a later continuous drawing does not start as the
      // measuring rectangle.
      settings().drawingValues.RenSakuga_Typ = 0;
      TimberMeasured();
    } else if (SpeedButton11->isChecked() && sokuteiHan) {
      // Only the end of the span and depth measurement opens the form: the click that places a
      // diagram reports a step too.
      sokuteiHan = false;
      settings().drawingValues.RenSakuga_Typ = 0;
      const double s = WriteScale(c);
      const RFirstData3Rec& m = settings().RFirstData3;
      c.SwitchCommand(dtNo);
      OpenFrameForm(std::pair{m.HWaku_B * s, m.HWaku_H * s});
    }
    return true;
  }
  return false;
}

bool TFrame28::eventFilter(QObject* watched, QEvent* e) {
  // Right button on a mode button: the mode, then its "作成".
  for (QToolButton* b : ModeButtons) {
    if (watched != b || e->type() != QEvent::MouseButtonPress) continue;
    // Other mouse buttons are passed on unhandled, so a left press reaches the button and leads to
    // the normal clicked signal.
    if (static_cast<QMouseEvent*>(e)->button() != Qt::RightButton) return false;
    PressModeButton(b);
    // The mode has to be pressed first: QToolButton ignores click() while disabled, and ModeClick
    // is what enables the matching button for the new mode.
    if (b == SpeedButton11 || b == SpeedButton19) SpeedButton12->click();
    else if (b == SpeedButton20) SpeedButton21->click();
    else SpeedButton3->click();
    return true;
  }
  if (watched == SpeedButton6 && e->type() == QEvent::MouseButtonPress) {
    if (!SpeedButton6->isEnabled()) return false;
    // This button has no clicked handler; the step is made on the press. The left button adds and
    // lets the event through so the button still reacts, while the right one subtracts and
    // consumes it.
    StepAngle(static_cast<QMouseEvent*>(e)->button() != Qt::RightButton);
    return static_cast<QMouseEvent*>(e)->button() == Qt::RightButton;
  }
  if (watched == Label2 && e->type() == QEvent::MouseButtonPress) {
    if (!Label2->isEnabled()) return false;
    CombopiBox1->setCurrentIndex(4);
    CombopiBox1Change();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    // Space acts on the box of the visible row: ComboCalc2 when the key came from that box or its
    // editor, ComboCalc1 for the other watched controls.
    const bool frameRow = watched == ComboCalc2 || watched == ComboCalc2->lineEdit();
    if (k->key() == Qt::Key_Space) {
      if (zusentakugo_han) CycleAngle(frameRow ? ComboCalc2 : ComboCalc1);
      else CycleModeOrder();
      return true;
    }
    // Keys meant for the canvas would otherwise change the selection in the combo, so they are
    // consumed here and the focus moves to the canvas.
    if (watched == CombopiBox1 && CanvasKey(k->key())) {
      host.FocusCanvas();
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
