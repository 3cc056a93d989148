// The polygon panel: the five modes, the corner, tilt, size and pair boxes, the angle taken from a
// line, the measured size and the coordinate form.
#include "ui/panels/curves/polygon_panel.h"

#include "calc_objects/continuous/continuous_drawing.h"
#include "canvas/cad_box.h"
#include "canvas/panel_notifications.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/drawing/coordinate_table_form.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QComboBox>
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

// Drives a row of buttons and boxes for drawing regular polygons and a two-side construction on
// the canvas. A mode click shows that mode's controls, switches the canvas command and then sets
// the command's details. The corner, size and tilt boxes write to the canvas's SunPo record for
// the current drawing and to the settings, from which SetUpState and ShowValues refill the panel;
// the two-side pair goes to the settings alone. Taking an angle and measuring a size finish after
// the click that began them, so the canvas reports back through CadMessage, which depends on
// Hei_Encyoku and sokuteiHan having been set beforehand.
constexpr uint8_t kMeasureKind = 18;      // the continuous drawing's measuring band
constexpr uint8_t kTwoSideConstruction = 11;

// Makes the buttons checkable before grouping them, since exclusivity in a QButtonGroup works on
// checked state. The group is a child of the given parent, so Qt deletes it along with the panel.
QButtonGroup* Group(QObject* parent, std::initializer_list<QToolButton*> buttons) {
  auto* g = new QButtonGroup(parent);
  g->setExclusive(true);
  for (QToolButton* b : buttons) {
    b->setCheckable(true);
    g->addButton(b);
  }
  return g;
}

// Both helpers return references into the live settings, so an assignment through them changes the
// settings at once. The polygon's corners, size and tilt sit in one record and the two-side values
// in another.
DrawingOptionsRec& Options() { return settings().drawingOptions; }
DrawingSettingsRec& TwoSide() { return settings().drawing; }

}  // namespace

TFrame25::TFrame25(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  const auto button = [this](const char16_t* caption, const char16_t* hint) {
    return HintButton(this, QString::fromUtf16(caption), QString::fromUtf16(hint));
  };
  SpeedButton1 = button(u"内接", u"|多角形-任意外接円ｺﾏﾝﾄﾞ");
  SpeedButton7 = button(u"外接", u"|多角形-任意内接円ｺﾏﾝﾄﾞ");
  SpeedButton2 = button(u"寸法", u"|多角形-寸法ｺﾏﾝﾄﾞ");
  SpeedButton12 = button(u"2辺", u"|2点間（２辺）");
  SpeedButton8 = button(u"座標", u"|多角形-座標値");
  SpeedButton9 = button(u"固定", u"|頂点の固定ﾞ");
  SpeedButton10 = button(u"自由", u"|点自由ﾞ");
  SpeedButton5 = button(u"半径", u"|多角形を外接半径指定");
  SpeedButton6 = button(u"辺", u"|多角形を辺寸法で指定");
  SpeedButton3 = button(u"平行取得", u"|線指示->水平角度取得　（右ｸﾘｯｸ反転角度）");
  SpeedButton4 = button(u"鉛直取得", u"|線指示->鉛直角度取得　（右ｸﾘｯｸ反転角度）");
  SpeedButton17 = button(u"度", u"|90度毎");
  SpeedButton16 = button(u"測定", u"|寸法測定");
  SpeedButton11 = button(u"入力", u"");
  SpeedButton13 = button(u"距離", u"|1点目からの距離、２点目からの距離(mm）　0、0入力で自由、片側寸法入力で片側入力寸法で作画　また交点がない場合は自由作画");
  SpeedButton14 = button(u"角度", u"|1点目からの角度、２点目からの角度(度）　0、0入力で自由、また交点がない場合は自由作画");
  SpeedButton15 = button(u"寸勾配", u"|1点目からの寸勾配、２点目からの寸勾配　0、0入力で自由、また交点がない場合は自由作画");
  SpeedButton18 = button(u"垂線", u"|1点目、２点目から垂線");
  SpeedButton19 = button(u"①線非表示", u"");
  SpeedButton19->setCheckable(true);
  Label1 = new QLabel(QStringLiteral("角数"), this);
  Label2 = new QLabel(QStringLiteral("傾き"), this);
  Label3 = new QLabel(QStringLiteral("寸法"), this);
  Label4 = new QLabel(QStringLiteral("１点目,２点目からの"), this);
  ComboCalc1 = NewValueBox(this, QStringLiteral("多角形の角数"), {"3", "4", "5", "6", "7", "8", "9", "10"}, QStringLiteral("3"));
  ComboCalc1->setMainasu(false);
  ComboCalc2 = NewValueBox(this, QStringLiteral("多角形底辺角度指示"),
                           {"0", "30", "45", "60", "90", "180", "270", "-15", "-30", "-45", "-60", "-90"}, QStringLiteral("0"));
  ComboCalc2->setMainasu(true);
  ComboCalc3 = NewValueBox(this, QStringLiteral("寸法指定"), {"100", "500", "1000", "2000", "3000"}, QStringLiteral("100"));
  ComboCalc3->setMainasu(false);
  ComboCalc3->setWenter(true);
  ComboCalc3->setZerokyohi(true);
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->setStatusTip(QStringLiteral("距離、角度、寸勾配入力"));
  ComboBCalc1->SetHistory({"0,0", "30,30", "45,45", "3.5,3.5", "4,4", "4.5,4.5", "5,5", "5.5,5.5"});
  ComboBCalc1->setEditText(QStringLiteral("0,0"));
  ComboBCalc1->setWenter(true);
  ComboBCalc1->setZerokyohi(false);

  // Each group holds one choice and they don't affect each other: the mode, radius or side, and
  // the two-side kind. SizedClick later reads the radius or side choice back from the buttons.
  Group(this, {SpeedButton1, SpeedButton7, SpeedButton2, SpeedButton12, SpeedButton8});
  Group(this, {SpeedButton5, SpeedButton6});
  Group(this, {SpeedButton13, SpeedButton14, SpeedButton15, SpeedButton18});
  // These two stay out of the exclusive groups because both may be up at once, which an exclusive
  // group would not allow. Their click handlers keep them from being down together.
  SpeedButton9->setCheckable(true);
  SpeedButton10->setCheckable(true);
  // The starting choices can't start a canvas command: setChecked does not emit clicked, and the
  // connections are made further down anyway.
  SpeedButton1->setChecked(true);
  SpeedButton5->setChecked(true);
  SpeedButton9->setChecked(true);
  SpeedButton13->setChecked(true);
  // The controls of all five modes share this one row. ShowModeControls hides those the current
  // mode doesn't use, and the layout closes the gaps, so this order is also the order on screen.
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton1, SpeedButton7, SpeedButton2, SpeedButton12, SpeedButton8, SpeedButton9, SpeedButton10, Label1,
           ComboCalc1, SpeedButton5, SpeedButton6, Label3, ComboCalc3, SpeedButton16, SpeedButton3, SpeedButton4,
           Label2, ComboCalc2, SpeedButton17, Label4, SpeedButton13, SpeedButton14, SpeedButton15, SpeedButton18,
           ComboBCalc1, SpeedButton19, SpeedButton11})
    row->addWidget(w);
  row->addStretch(1);

  // A mode whose canvas command is not built is offered disabled.
  const HandlerTable& h = host.PanelCanvas().handlers();
  SpeedButton1->setEnabled(h.Bound(dttakakukeiFree));
  SpeedButton7->setEnabled(h.Bound(dttakakukeiFree));
  SpeedButton2->setEnabled(h.Bound(dttakakukeikotei));
  SpeedButton12->setEnabled(h.Bound(dtRenSunpoCyusin));
  SpeedButton8->setEnabled(h.Bound(dtCopyZukei));
  // Measuring needs two things: the measuring figure kind and the continuous drawing command that
  // runs it. With either one lacking, the button stays disabled.
  SpeedButton16->setEnabled(FigureKindBuilt(kMeasureKind) && h.Bound(dtDrafRen));
  SpeedButton3->setEnabled(h.Bound(dtkakudo));
  SpeedButton4->setEnabled(h.Bound(dtkakudo));
  // This list is the order that StepMode walks through, and it matches the order of the mode
  // buttons in the row.
  SetModeOrder({SpeedButton1, SpeedButton7, SpeedButton2, SpeedButton12, SpeedButton8});

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { FreeModeClick(kInside); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { FreeModeClick(kAround); });
  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame25::SizedClick);
  connect(SpeedButton12, &QToolButton::clicked, this, &TFrame25::TwoSidesClick);
  connect(SpeedButton8, &QToolButton::clicked, this, &TFrame25::CoordinatesClick);
  // Radius is type 1 and side is type 2, the same numbers SizedClick picks from the checked
  // button. As in the other mode paths, the type is written after the command switch.
  const auto sized = [this](uint8_t type) {
    TcadBox& c = host.PanelCanvas();
    c.SwitchCommand(dttakakukeikotei);
    c.SunPo.TakakuType = type;
  };
  connect(SpeedButton5, &QToolButton::clicked, this, [sized] { sized(1); });
  connect(SpeedButton6, &QToolButton::clicked, this, [sized] { sized(2); });
  // "固定" and "自由": at most one down, both may be up.
  connect(SpeedButton9, &QToolButton::clicked, this, [this](bool down) {
    if (down) SpeedButton10->setChecked(false);
    FixedClick(false);
  });
  connect(SpeedButton10, &QToolButton::clicked, this, [this](bool down) {
    if (down) SpeedButton9->setChecked(false);
    FixedClick(true);
  });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { TakeAngle(true); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { TakeAngle(false); });
  connect(SpeedButton17, &QToolButton::clicked, this, &TFrame25::TurnTilt);
  connect(SpeedButton16, &QToolButton::clicked, this, &TFrame25::Measure);
  connect(SpeedButton11, &QToolButton::clicked, this, &TFrame25::OpenCoordinateForm);
  connect(SpeedButton13, &QToolButton::clicked, this, [this] { TwoSideKind(0); });
  connect(SpeedButton14, &QToolButton::clicked, this, [this] { TwoSideKind(1); });
  connect(SpeedButton15, &QToolButton::clicked, this, [this] { TwoSideKind(2); });
  connect(SpeedButton18, &QToolButton::clicked, this, [this] { TwoSideKind(3); });
  // Connected to toggled rather than clicked, so the setChecked in ShowValues also runs it when
  // the state changes. That only writes back the value just read.
  connect(SpeedButton19, &QToolButton::toggled, this, [](bool down) { TwoSide().TwoSideHideFirst = down; });

  // The corner count applies on a click and on the release of Enter only.
  connect(ComboCalc1, &TComboCalc::OnClick, this, &TFrame25::ApplyCorners);
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [this](int key) {
    if (IsEnterKey(key)) ApplyCorners();
  });
  // Runs on each key release, not just Enter, so the canvas follows the tilt while it is being
  // typed. The settings get the same value, and SetUpState copies it to the canvas the next time.
  const auto tilt = [this] {
    host.PanelCanvas().SunPo.H_kakudo = ComboCalc2->Anser;
    Options().PolygonTilt = ComboCalc2->Anser;
  };
  connect(ComboCalc2, &TComboCalc::OnClick, this, tilt);
  connect(ComboCalc2, &TComboCalc::OnKeyUp, this, tilt);
  const auto size = [this] {
    host.PanelCanvas().SunPo.En_r = ComboCalc3->Anser;
    Options().PolygonSize = ComboCalc3->Anser;
  };
  connect(ComboCalc3, &TComboCalc::OnClick, this, size);
  connect(ComboCalc3, &TComboCalc::OnKeyUp, this, size);
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, &TFrame25::ApplyPair);
  // Typed digits alone leave the stored pair as it was. It is stored by Enter, by a click in the
  // box, by the arrow keys on release, or by the swap callback below.
  connect(ComboBCalc1, &TComboBCalc::OnKeyDown, this, [this](int key) {
    if (IsEnterKey(key)) ApplyPair();
  });
  connect(ComboBCalc1, &TComboBCalc::OnKeyUp, this, [this](int key) {
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) ApplyPair();
  });

  // The boxes take the focus when the pointer enters them while they are shown.
  const auto shown = [](QWidget* w) { return [w] { return w->isVisible(); }; };
  BoxHandlers corners{shown(ComboCalc1), {}, true};
  // Has to run before the disconnect that follows, which removes the double-click connections from
  // this box to the panel. In the other order, the wiring would put the keypad back.
  WireValueBox(ComboCalc1, corners);
  // The corner box opens no keypad.
  disconnect(ComboCalc1, &CalcComboBase::OnDblClick, this, nullptr);
  // The callback flips the sign of the tilt on the canvas, so 45 becomes -45, then brings the
  // setting and the box into line. It starts from the canvas value, not from the text in the box.
  WireValueBox(ComboCalc2, {shown(ComboCalc2), [this] {
                              TcadBox& c = host.PanelCanvas();
                              c.SunPo.H_kakudo = -c.SunPo.H_kakudo;
                              Options().PolygonTilt = c.SunPo.H_kakudo;
                              ShowTilt(c.SunPo.H_kakudo);
                              ComboCalc2->lineEdit()->selectAll();
                              ComboCalc2->setFocus();
                            }, true});
  WireValueBox(ComboCalc3, {shown(ComboCalc3), {}, true});
  // The callback exchanges the two values, so 30,45 becomes 45,30. The text is rewritten from the
  // swapped numbers, and ApplyPair then stores them, because changing the box alone doesn't reach
  // the settings.
  WireValueBox(ComboBCalc1, {shown(ComboBCalc1), [this] {
                               std::swap(ComboBCalc1->Anser_B, ComboBCalc1->Anser_H);
                               CommitText(ComboBCalc1, Format(QStringLiteral("%g,%g"),
                                                              {ComboBCalc1->Anser_B, ComboBCalc1->Anser_H}));
                               ApplyPair();
                               ComboBCalc1->lineEdit()->selectAll();
                             }, true});
  // eventFilter gives these two extra mouse actions: a press on the tilt label zeroes the tilt,
  // and a right press on the coordinate button also opens its form.
  for (QWidget* w : std::initializer_list<QWidget*>{Label2, SpeedButton8}) w->installEventFilter(this);
}

QList<QComboBox*> TFrame25::StoredBoxes() const { return {ComboBCalc1, ComboCalc1, ComboCalc2, ComboCalc3}; }

// Cancels whatever the canvas was doing before loading the stored corner count, size and tilt.
// SunPo.H_kakudo is also written by the tangent panel, so the tilt has to be set afresh here.
void TFrame25::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  c.All_Esc(false);
  c.SunPo.Bunkatu = Options().PolygonCorners;
  c.SunPo.En_r = Options().PolygonSize;
  c.SunPo.H_kakudo = Options().PolygonTilt;
}

void TFrame25::ShowValues() {
  CommitText(ComboCalc1, QString::number(Options().PolygonCorners));
  CommitText(ComboCalc3, ShortestText(Options().PolygonSize));
  CommitText(ComboCalc2, ShortestText(Options().PolygonTilt));
  CommitText(ComboBCalc1, Format(QStringLiteral("%g,%g"), {TwoSide().TwoSideValue1, TwoSide().TwoSideValue2}));
  // The pair is set again from the stored numbers because %g keeps only six significant digits. A
  // stored 1234.567 shows as 1234.57, and without these lines a later ApplyPair could save the
  // shortened figure.
  ComboBCalc1->Anser_B = TwoSide().TwoSideValue1;
  ComboBCalc1->Anser_H = TwoSide().TwoSideValue2;
  SpeedButton19->setChecked(TwoSide().TwoSideHideFirst);
}

// An entry value of 1 from the host wins over the remembered mode and opens the fixed-size mode.
// Otherwise the remembered byte picks the button, and a value outside the enum presses nothing.
void TFrame25::PressStoredMode() {
  if (host.PolygonPanelEntry() == 1) {
    PressModeButton(SpeedButton2);
    return;
  }
  switch (settings().panelState.get<uint8_t>(kModeEntry)) {
    case kInside: PressModeButton(SpeedButton1); break;
    case kAround: PressModeButton(SpeedButton7); break;
    case kSized: PressModeButton(SpeedButton2); break;
    case kCoordinates: PressModeButton(SpeedButton8); break;
    case kTwoSides: PressModeButton(SpeedButton12); break;
    default: break;
  }
}

QWidget* TFrame25::FirstBox() const {
  // The hand-over leaves the focus where the fixed-size mode put it.
  return host.PolygonPanelEntry() == 1 ? nullptr : ComboCalc1;
}

// A turn up at "内接" runs it again; a turn down at "座標" does nothing, though it is handled.
void TFrame25::StepMode(int step) { StepModeOrder(step, step < 0 ? WheelEnd::ClickAgain : WheelEnd::Nothing); }

void TFrame25::ShowModeControls(uint8_t mode) {
  const QList<QWidget*> polygon{SpeedButton9, SpeedButton10, Label1, ComboCalc1, SpeedButton5, SpeedButton6,
                                Label3, ComboCalc3, SpeedButton3, SpeedButton4, Label2, ComboCalc2, SpeedButton17};
  const QList<QWidget*> twoSides{Label4, SpeedButton13, SpeedButton14, SpeedButton15, SpeedButton18, ComboBCalc1,
                                 SpeedButton19};
  // The inside, around and fixed-size modes share one set of controls. The mode handlers then
  // enable or disable the parts that differ, so a control can be visible but greyed.
  for (QWidget* w : polygon) w->setVisible(mode == kInside || mode == kAround || mode == kSized);
  for (QWidget* w : twoSides) w->setVisible(mode == kTwoSides);
  // The loop above has just shown the pair box with the rest, so it is hidden again here when the
  // perpendicular kind is down, as that kind takes no pair.
  if (mode == kTwoSides) ComboBCalc1->setVisible(!SpeedButton18->isChecked());
  SpeedButton16->setVisible(mode == kSized);
  SpeedButton11->setVisible(mode == kCoordinates);
}

// Serves both circle modes, which differ only in the polygon type. The size controls are disabled
// because here the size comes from the points picked on the canvas.
void TFrame25::FreeModeClick(uint8_t mode) {
  ShowModeControls(mode);
  sokuteiHan = false;
  BeginModeClick(kModeEntry, mode);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton9, SpeedButton10}) w->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton5, SpeedButton6, ComboCalc3, Label3}) w->setEnabled(false);
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dttakakukeiFree);
  // Sets the fixed type first: 0 inside, 3 around. It stands when both the fixed and free buttons
  // are up; otherwise FixedClick below sets the type again from the button that is down.
  c.SunPo.TakakuType = mode == kInside ? 0 : 3;
  if (SpeedButton9->isChecked()) FixedClick(false);
  else if (SpeedButton10->isChecked()) FixedClick(true);
  ComboCalc2->setFocus();
}

// Also called by CadMessage after a measurement, to put the polygon command back in place of the
// measuring one. The fixed and free buttons are disabled, since they only choose between types of
// the circle modes.
void TFrame25::SizedClick() {
  ShowModeControls(kSized);
  sokuteiHan = false;
  BeginModeClick(kModeEntry, kSized);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton5, SpeedButton6, ComboCalc3, Label3}) w->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton9, SpeedButton10}) w->setEnabled(false);
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dttakakukeikotei);
  if (SpeedButton5->isChecked()) c.SunPo.TakakuType = 1;
  else if (SpeedButton6->isChecked()) c.SunPo.TakakuType = 2;
  ComboCalc3->setFocus();
}

void TFrame25::TwoSidesClick() {
  ShowModeControls(kTwoSides);
  sokuteiHan = false;
  BeginModeClick(kModeEntry, kTwoSides);
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtRenSunpoCyusin);
  settings().command.set_ConstructionKind(kTwoSideConstruction);
  c.SunPo.Ebunkatu_Typ = 2;
  QToolButton* kinds[] = {SpeedButton13, SpeedButton14, SpeedButton15, SpeedButton18};
  // The stored option is used as an array index, so it is checked against 3 first. With a larger
  // number no button is pressed and the one already down stays down.
  const uint8_t kind = TwoSide().TwoSideOption;
  if (kind <= 3) PressModeButton(kinds[kind]);
}

void TFrame25::CoordinatesClick() {
  ShowModeControls(kCoordinates);
  sokuteiHan = false;
  BeginModeClick(kModeEntry, kCoordinates);
  // This mode draws nothing by itself, so the canvas is left without a command; the work starts
  // from the form that the input button opens.
  host.PanelCanvas().SwitchCommand(dtNo);
}

// Does nothing unless one of the two circle modes is down. The types are 0 for inside fixed, 3 for
// around fixed, 4 for inside free and 5 for around free.
void TFrame25::FixedClick(bool free) {
  const bool inside = SpeedButton1->isChecked();
  if (!inside && !SpeedButton7->isChecked()) return;
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dttakakukeiFree);
  c.SunPo.TakakuType = free ? (inside ? 4 : 5) : (inside ? 0 : 3);
}

// First puts the canvas on the polygon command that fits the mode, then stocks the angle command
// on top. Hei_Encyoku must be kept in a member because the line is picked later and CadMessage
// needs to know which button asked.
void TFrame25::TakeAngle(bool parallel) {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(SpeedButton2->isChecked() ? dttakakukeikotei : dttakakukeiFree);
  Hei_Encyoku = parallel;
  c.dtcommand_Stock(dtkakudo);
}

// Updates the box only. TurnTilt and the sign callback write the canvas value and the setting
// themselves.
void TFrame25::ShowTilt(double a) {
  ComboCalc2->setEditText(FormatG(a));
  ComboCalc2->Atai_Set();
}

// Adds a quarter turn and wraps the result into 0 up to but not including 360: 270 gives 360 and
// so 0, while -135 gives -45 and so 315. Anser is then set to the number itself, so it doesn't
// depend on the formatted text.
void TFrame25::TurnTilt() {
  TcadBox& c = host.PanelCanvas();
  double a = c.SunPo.H_kakudo + 90;
  if (a >= 360) a -= 360;
  else if (a < 0) a += 360;
  ShowTilt(a);
  ComboCalc2->Anser = a;
  c.SunPo.H_kakudo = a;
  Options().PolygonTilt = a;
}

// Lends the canvas to the continuous drawing command in its measuring kind. The flag tells
// CadMessage that the next finished step belongs to this measurement; clicking a mode clears it,
// so a measurement that was left doesn't overwrite the size.
void TFrame25::Measure() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtDrafRen);
  settings().drawingValues.RenSakuga_Typ = kMeasureKind;
  sokuteiHan = true;
}

// The kinds are 0 distance, 1 angle, 2 slope and 3 perpendicular, matching the button array in
// TwoSidesClick. A perpendicular needs no numbers, so the pair box disappears for it.
void TFrame25::TwoSideKind(uint8_t kind) {
  TwoSide().TwoSideOption = kind;
  ComboBCalc1->setVisible(kind != 3);
  if (kind != 3) ComboBCalc1->setFocus();
}

void TFrame25::ApplyCorners() {
  // The added 0.01 makes up for a value a hair under a whole number: 4.995 becomes 5.005 and gives
  // 5, while 5.5 still gives 5. Anything below 3 becomes 3, the fewest corners a polygon can have,
  // and the box is corrected to show it.
  int n = static_cast<int>(std::trunc(ComboCalc1->Anser + 0.01));
  if (n < 3) {
    ComboCalc1->setEditText(QStringLiteral("3"));
    n = 3;
  }
  host.PanelCanvas().SunPo.Bunkatu = n;
  Options().PolygonCorners = n;
}

void TFrame25::ApplyPair() {
  TwoSide().TwoSideValue1 = ComboBCalc1->Anser_B;
  TwoSide().TwoSideValue2 = ComboBCalc1->Anser_H;
}

void TFrame25::OpenCoordinateForm() {
  TZahyoinp form(host, this);
  form.ComboBox1->setCurrentIndex(tanbusyori);
  form.ComboBox2->setCurrentIndex(tani);
  // A radius of 0 means none has been set yet, so the form opens with 0.5. ComboCalc1 here is the
  // form's box, not the panel's corner box.
  CommitText(form.ComboCalc1, enkei != 0 ? ShortestText(enkei) : QStringLiteral("0.5"));
  form.MarkChanged();
  (zu_keka == 1 ? form.SpeedButton2 : form.SpeedButton1)->setChecked(true);
  form.SpeedButton3->setChecked(xy_hanten);
  const QRect frame = window()->frameGeometry();
  form.move(frame.left() + 150, frame.top() + 80);
  dialogs().modal(form);
  // On cancel the canvas is cleared and the members keep the choices of the last OK, which the
  // next opening shows again.
  if (!form.handan) {
    host.PanelCanvas().All_Esc(false);
    return;
  }
  tanbusyori = form.ComboBox1->currentIndex();
  double r = 0;
  // Text that is not a number gives a radius of 16. A typed 0 is kept as 0, so the next opening
  // shows 0.5 again.
  enkei = TryStrToFloat(form.ComboCalc1->currentText(), r) ? r : 16;
  tani = form.ComboBox2->currentIndex();
  zu_keka = form.SpeedButton1->isChecked() ? 0 : 1;
  xy_hanten = form.SpeedButton3->isChecked();
}

// Returns true for a message the panel has dealt with and false for one it leaves alone. The two
// codes answer TakeAngle and Measure.
bool TFrame25::CadMessage(int code) {
  TcadBox& c = host.PanelCanvas();
  switch (code) {
    case panel_note::kValueRead:
      if (SpeedButton1->isChecked()) c.SwitchCommand(dttakakukeiFree, Keep::Everything);
      else if (SpeedButton2->isChecked()) c.SwitchCommand(dttakakukeikotei, Keep::Everything);
      // The canvas has already put the line's angle in SunPo.H_kakudo, so a parallel request uses
      // it as it is. A perpendicular one adds 90: 300 gives 390 and so 30.
      if (!Hei_Encyoku) {
        double a = c.SunPo.H_kakudo + 90;
        if (a >= 360) a -= 360;
        else if (a < -360) a += 360;
        c.SunPo.H_kakudo = a;
      }
      ShowTilt(c.SunPo.H_kakudo);
      return true;
    case panel_note::kStepDone: {
      // Only the end of a measurement started here: the two-side construction posts the same
      // code for each of its picks, which must not turn the panel into the fixed-size mode.
      if (!sokuteiHan) return false;
      // Cleared before anything else, so a further step message is not taken as another
      // measurement. The drawing kind set by Measure is put back to 0 as well.
      sokuteiHan = false;
      settings().drawingValues.RenSakuga_Typ = 0;
      CommitText(ComboCalc3, ShortestText(settings().RFirstData15.W));
      // Reads the size back from the box, so the canvas, the setting and the displayed text all
      // agree. This relies on CommitText having updated Anser.
      c.SunPo.En_r = ComboCalc3->Anser;
      Options().PolygonSize = ComboCalc3->Anser;
      ComboCalc3->lineEdit()->selectAll();
      ComboCalc3->setFocus();
      SizedClick();
      return true;
    }
    default:
      return false;
  }
}

// The tilt label is only watched, and its press goes on to the base class. The right press on the
// coordinate button is consumed after the mode is selected and the form opened; the enabled test
// is needed because a filter sees mouse events before a disabled widget drops them.
bool TFrame25::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Label2 && e->type() == QEvent::MouseButtonPress) {
    CommitText(ComboCalc2, QStringLiteral("0"));
    host.PanelCanvas().SunPo.H_kakudo = 0;
    Options().PolygonTilt = 0;
  } else if (watched == SpeedButton8 && e->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(e)->button() == Qt::RightButton && SpeedButton8->isEnabled()) {
    PressModeButton(SpeedButton8);
    SpeedButton11->click();
    return true;
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
