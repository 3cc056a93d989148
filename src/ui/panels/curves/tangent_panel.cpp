// The tangent panel: its two modes with their kind rows, the radius and angle boxes and the angle
// taken from a line.
#include "ui/panels/curves/tangent_panel.h"

#include "canvas/cad_box.h"
#include "canvas/panel_notifications.h"
#include "settings/program_settings.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <initializer_list>
#include <vector>

namespace kelvo {
namespace {

// Drives the buttons and boxes for drawing tangent lines and tangent circles. A mode click shows
// that mode's row of kinds and runs the kind already chosen there, which switches the canvas
// command and enables the boxes it needs. The radius and angle boxes write straight to the
// canvas's SunPo record, which SetUpState starts at zero. An angle can also be taken from a line:
// TakeAngle records whether it should be parallel or perpendicular and stocks the reading command,
// and CadMessage finishes the job when the canvas reports the value.
QButtonGroup* Group(QObject* parent, std::initializer_list<QToolButton*> buttons) {
  auto* g = new QButtonGroup(parent);
  g->setExclusive(true);
  for (QToolButton* b : buttons) {
    b->setCheckable(true);
    g->addButton(b);
  }
  return g;
}

}  // namespace

TFrame24::TFrame24(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  SpeedButton1 = HintButton(this, QStringLiteral("接線"), QStringLiteral("|接線ｺﾏﾝﾄﾞ"));
  SpeedButton2 = HintButton(this, QStringLiteral("接円"), QStringLiteral("|接円ｺﾏﾝﾄﾞ"));
  SpeedButton3 = HintButton(this, QStringLiteral("点＆円"), QStringLiteral("|点と円の接線作画"));
  SpeedButton4 = HintButton(this, QStringLiteral("円＆円"), QStringLiteral("|円と円の接線作画"));
  SpeedButton5 = HintButton(this, QStringLiteral("点指定"), QStringLiteral("|指示点の位置の接線作画"));
  SpeedButton9 = HintButton(this, QStringLiteral("角度指定"), QStringLiteral("|指示角度の接線作画"));
  SpeedButton6 = HintButton(this, QStringLiteral("3図形(円線点)"), QStringLiteral("|線、円、任意点から接円作画"));
  SpeedButton7 = HintButton(this, QStringLiteral("3点(外接円）"), QStringLiteral("|3点から接円（外接円）作画"));
  SpeedButton8 = HintButton(this, QStringLiteral("3点（内接円）"), QStringLiteral("|3点から接円（内接円）作画"));
  SpeedButton10 = HintButton(this, QStringLiteral("平行取得"), QStringLiteral("|線指示->水平角度取得　（右ｸﾘｯｸ反転角度）"));
  SpeedButton11 = HintButton(this, QStringLiteral("鉛直取得"), QStringLiteral("|線指示->鉛直角度取得　（右ｸﾘｯｸ反転角度）"));
  Label1 = new QLabel(QStringLiteral("円半径"), this);
  Label2 = new QLabel(QStringLiteral("角度"), this);
  ComboCalc1 = NewValueBox(this, QStringLiteral("半径＝0　->任意半径接円　：　半径>0　->半径指定接円"),
                           {"0", "1000", "2000", "4000", "5000"}, QStringLiteral("0"));
  ComboCalc1->setWenter(true);
  ComboCalc1->setMainasu(false);
  ComboCalc2 = NewValueBox(this, QStringLiteral("接線角度指示"), {"0", "15", "30", "45", "60", "90"}, QStringLiteral("0"));
  ComboCalc2->setMainasu(false);
  for (TComboCalc* b : {ComboCalc1, ComboCalc2}) b->setFocusPolicy(Qt::ClickFocus);  // no tab stops

  // Separate groups for the mode, the line kinds and the circle kinds let each mode keep its own
  // chosen kind while the other is in use. ModeClick depends on this to find the kind to run
  // again.
  Group(this, {SpeedButton1, SpeedButton2});
  Group(this, {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton9});
  Group(this, {SpeedButton6, SpeedButton7, SpeedButton8});
  SpeedButton1->setChecked(true);
  SpeedButton3->setChecked(true);
  SpeedButton6->setChecked(true);
  // Both modes' controls share the row, and ModeClick shows one set at a time. The angle controls
  // sit next to the line kinds and the radius box next to the circle kinds.
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5,
                                                    SpeedButton9, SpeedButton10, SpeedButton11, Label2, ComboCalc2,
                                                    SpeedButton6, SpeedButton7, SpeedButton8, Label1, ComboCalc1})
    row->addWidget(w);
  row->addStretch(1);

  // A kind whose canvas command is not built is offered disabled; so is a mode with none.
  const HandlerTable& h = host.PanelCanvas().handlers();
  // Pairs each kind button with the canvas command it starts, the same commands its click handler
  // uses, so a button is enabled only when its command is bound.
  const std::pair<QToolButton*, Sbuttontype> kinds[] = {
      {SpeedButton3, dtSeSenTenEn}, {SpeedButton4, dtSeSenEnEn},   {SpeedButton5, dtSesentenSitei},
      {SpeedButton9, dtSesenKakuSitei}, {SpeedButton6, dtEnSeSen3sen}, {SpeedButton7, dtEnSeSen3ten},
      {SpeedButton8, dtEnSeSen3tenN}};
  for (const auto& [b, state] : kinds) b->setEnabled(h.Bound(state));
  SpeedButton1->setEnabled(SpeedButton3->isEnabled() || SpeedButton4->isEnabled() || SpeedButton5->isEnabled() ||
                           SpeedButton9->isEnabled());
  SpeedButton2->setEnabled(SpeedButton6->isEnabled() || SpeedButton7->isEnabled() || SpeedButton8->isEnabled());
  // Taking an angle needs both the command that reads a line and the tangent at a given angle that
  // uses the result.
  const bool angleRead = h.Bound(dtkakudo) && h.Bound(dtSesenKakuSitei);
  SpeedButton10->setEnabled(angleRead);
  SpeedButton11->setEnabled(angleRead);
  SetModeOrder({SpeedButton1, SpeedButton2});

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { ModeClick(false); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { ModeClick(true); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { LineKindClick(dtSeSenTenEn); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { LineKindClick(dtSeSenEnEn); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { LineKindClick(dtSesentenSitei); });
  connect(SpeedButton9, &QToolButton::clicked, this, &TFrame24::AngleKindClick);
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { CircleKindClick(dtEnSeSen3sen); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { CircleKindClick(dtEnSeSen3ten); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { CircleKindClick(dtEnSeSen3tenN); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { TakeAngle(true); });
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { TakeAngle(false); });

  // Radius and angle go only to the canvas, on a click or on each key release. Unlike the polygon
  // panel, nothing is written to the settings here.
  const auto radius = [this] { host.PanelCanvas().SunPo.EnSets_r = ComboCalc1->Anser; };
  const auto angle = [this] { host.PanelCanvas().SunPo.H_kakudo = ComboCalc2->Anser; };
  connect(ComboCalc1, &TComboCalc::OnClick, this, radius);
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, radius);
  connect(ComboCalc2, &TComboCalc::OnClick, this, angle);
  connect(ComboCalc2, &TComboCalc::OnKeyUp, this, angle);
  WireValueBox(ComboCalc1);
  WireValueBox(ComboCalc2);
  Label1->installEventFilter(this);
}

QList<QComboBox*> TFrame24::StoredBoxes() const { return {ComboCalc1, ComboCalc2}; }

// Cancels the canvas's current work and starts radius and angle at 0, not at remembered values.
// The reset matters for H_kakudo, since the polygon panel uses the same field for its tilt.
void TFrame24::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  c.All_Esc(false);
  c.SunPo.EnSets_r = 0;
  c.SunPo.H_kakudo = 0;
}

// Reads the byte that ModeClick stores: 0 for lines, 1 for circles. Another value presses nothing.
void TFrame24::PressStoredMode() {
  const uint8_t mode = settings().panelState.get<uint8_t>(kModeEntry);
  if (mode == 0) PressModeButton(SpeedButton1);
  else if (mode == 1) PressModeButton(SpeedButton2);
}

QWidget* TFrame24::FirstBox() const { return ComboCalc1; }

// Both ends of the order run their button again, whereas the polygon panel does nothing at its
// last mode.
void TFrame24::StepMode(int step) { StepModeOrder(step, WheelEnd::ClickAgain); }

// Stores the mode, swaps the visible controls and then starts the canvas command through the kind
// that is down in the new row. Without that last step the canvas would stay on the other mode's
// command.
void TFrame24::ModeClick(bool circles) {
  settings().panelState.set<uint8_t>(kModeEntry, circles ? 1 : 0);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton9,
                                                    SpeedButton10, SpeedButton11, Label2, ComboCalc2})
    w->setVisible(!circles);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton6, SpeedButton7, SpeedButton8, Label1, ComboCalc1})
    w->setVisible(circles);
  // A list that owns its buttons: an initializer list chosen by a conditional would outlive its
  // array.
  const std::vector<QToolButton*> row =
      circles ? std::vector<QToolButton*>{SpeedButton6, SpeedButton7, SpeedButton8}
              : std::vector<QToolButton*>{SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton9};
  for (QToolButton* b : row)
    if (b->isChecked()) {
      // The kind is already checked, so its signal is emitted by hand to run its handler again.
      // The group is exclusive, so one button at most is down and the loop can stop here.
      emit b->clicked(true);
      return;
    }
}

// Shared by the three line kinds that take no typed angle, so the angle box, its label and both
// angle-taking buttons are disabled. The command travels as an int and is cast back for the
// switch.
void TFrame24::LineKindClick(int state) {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(static_cast<Sbuttontype>(state));
  for (QWidget* w : std::initializer_list<QWidget*>{Label2, ComboCalc2, SpeedButton10, SpeedButton11}) w->setEnabled(false);
  ComboCalc1->setEnabled(true);
  ComboCalc1->setFocus();
}

// The one line kind that uses an angle, so it enables again what LineKindClick disabled. The two
// angle-taking buttons come back only if the canvas can read an angle from a line.
void TFrame24::AngleKindClick() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtSesenKakuSitei);
  Label2->setEnabled(true);
  ComboCalc2->setEnabled(true);
  ComboCalc2->setFocus();
  const bool angleRead = c.handlers().Bound(dtkakudo);
  SpeedButton10->setEnabled(angleRead);
  SpeedButton11->setEnabled(angleRead);
}

void TFrame24::CircleKindClick(int state) {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(static_cast<Sbuttontype>(state));
  // Only the circle touching three figures takes a radius from the box. Three points already fix
  // both the circumscribed and the inscribed circle, so for those kinds the radius controls are
  // disabled.
  const bool anyRadius = state == dtEnSeSen3sen;
  Label1->setEnabled(anyRadius);
  ComboCalc1->setEnabled(anyRadius);
  if (!anyRadius) {
    ComboCalc2->setEnabled(true);
    ComboCalc2->setFocus();
  }
}

// The canvas is put on the given-angle tangent before the reading command is stocked, so the angle
// goes to the command that needs it. Hei_Encyoku keeps the parallel or perpendicular choice until
// CadMessage gets the result.
void TFrame24::TakeAngle(bool parallel) {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtSesenKakuSitei);
  Hei_Encyoku = parallel;
  c.dtcommand_Stock(dtkakudo);
}

// Handles only the end of an angle reading and leaves other codes unhandled. The switch passes
// Keep::Everything because the angle just read is still needed from SunPo in the lines below.
bool TFrame24::CadMessage(int code) {
  if (code != panel_note::kValueRead) return false;
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtSesenKakuSitei, Keep::Everything);
  // A perpendicular request turns the line's angle by 90 and wraps it into one turn: 300 gives 390
  // and so 30, and -120 gives -30 and so 330. A parallel request keeps the angle as read.
  if (!Hei_Encyoku) {
    double a = c.SunPo.H_kakudo + 90;
    if (a >= 360) a -= 360;
    else if (a < 0) a += 360;
    c.SunPo.H_kakudo = a;
  }
  CommitText(ComboCalc2, ShortestText(c.SunPo.H_kakudo));
  return true;
}

// A press on the radius label is a shortcut for radius 0, which by the box's hint means a tangent
// circle of free radius. The event still goes on to the base class.
bool TFrame24::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Label1 && e->type() == QEvent::MouseButtonPress) {
    // The box applies the 0 when it takes the focus; holding it already, it keeps the radius
    // until its next click or key release.
    CommitText(ComboCalc1, QStringLiteral("0"));
    ComboCalc1->setFocus(Qt::MouseFocusReason);
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
