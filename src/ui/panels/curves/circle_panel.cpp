// The circle panel: mode buttons, the radius, flattening and tilt boxes, the base-point picker,
// the measured radius and the reactions to the canvas's notifications.
#include "ui/panels/curves/circle_panel.h"

#include "calc_objects/continuous/continuous_drawing.h"
#include "platform/format.h"
#include "settings/program_settings.h"
#include "ui/controls/base_point_picker.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/picture_pickers.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_catalogue.h"
#include "ui/panels/common/panel_values.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// The measuring kind of the continuous drawing.
constexpr uint8_t kMeasureKind = 18;
// The grid-line marks hand-over and the slot of the panel it opens.
constexpr int kGridMarksAction = 94;
constexpr int kGridMarksSlot = 31;
// Radius when the radius list starts with no number.
constexpr double kFallbackRadius = 500;

// Button of the picker for each row of the base-point box.
constexpr std::array<int, 9> kKitenOfRow{4, 3, 0, 1, 2, 5, 8, 7, 6};

// The Space and wheel order: 半円, ３点円, 円弧, 寸法円弧, 任意円, 寸法円.
constexpr std::array<int, 6> kStepOrder{TFrame12::kHalf,     TFrame12::kThreePoint, TFrame12::kFreeArc,
                                        TFrame12::kFixedArc, TFrame12::kFree,       TFrame12::kFixedCircle};

// Indexed by the mode number itself, as in kModeState[mode], and not by the position in
// kStepOrder. A reordered mode constant needs the same move here, or a button would start another
// mode's canvas state.
constexpr Sbuttontype kModeState[6] = {dtEnFree, dthanEn, dtEn3ten, dtEnko, dtEnKotei, dtEnkoKotei};

// Gives the position in kStepOrder, or -1 for a mode that is not in it. NextEnabled tests for the
// -1 before it steps.
int OrderIndex(int mode) {
  const auto at = std::find(kStepOrder.begin(), kStepOrder.end(), mode);
  return at == kStepOrder.end() ? -1 : static_cast<int>(at - kStepOrder.begin());
}

}  // namespace

// Row 1 gives button 3 and row 6 gives button 8. A row outside 0 to 8, such as the -1 of a box
// with nothing selected, gives button 4, the same as row 0.
int KitenNoOfCircleRow(int row) { return row >= 0 && row <= 8 ? kKitenOfRow[static_cast<size_t>(row)] : 4; }

// The inverse of KitenNoOfCircleRow, found by searching the same table, so the two cannot drift
// apart: button 8 is found at row 6. An unknown number falls back to row 0.
int CircleRowOfKitenNo(int KitenNo) {
  for (size_t row = 0; row < kKitenOfRow.size(); ++row)
    if (kKitenOfRow[row] == KitenNo) return static_cast<int>(row);
  return 0;
}

TFrame12::TFrame12(PanelHost& host, QWidget* parent)
    : CommandPanel(host, parent), box_(host.PanelCanvas()), modeMemory_(settings().panelState.bytes[2]) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  RadioButton1 = PanelButton(this, QStringLiteral("任意円"), QStringLiteral("任意円"));
  RadioButton3 = PanelButton(this, QStringLiteral("半円"), QStringLiteral("半円"));
  RadioButton4 = PanelButton(this, QStringLiteral("３点円"), QStringLiteral("３点円"));
  RadioButton2 = PanelButton(this, QStringLiteral("円弧"), QStringLiteral("円弧"));
  RadioButton2->setToolTip(QStringLiteral("任意"));
  RadioButton5 = PanelButton(this, QStringLiteral("寸法"), QStringLiteral("寸法円"));
  RadioButton6 = PanelButton(this, QStringLiteral("寸法"), QStringLiteral("寸法円弧"));
  for (int m = 0; m < 6; ++m) {
    QToolButton* b = ModeButton(m);
    b->setCheckable(true);
    // Checking one mode button releases the other five, which lets CheckedMode stop at the first
    // checked one. SpeedButton5 is checkable too but not auto-exclusive, so it stays outside this
    // group.
    b->setAutoExclusive(true);
    // A mode whose canvas state has no handler yet is offered disabled.
    b->setEnabled(box_.handlers().Bound(kModeState[m]));
  }
  for (QToolButton* b : {RadioButton1, RadioButton3, RadioButton4, RadioButton2, RadioButton5, RadioButton6})
    row->addWidget(b);
  RadioButton1->setChecked(true);
  SpeedButton5 = PanelButton(this, QStringLiteral("半径"), QString());
  SpeedButton5->setCheckable(true);
  ComboBox1 = NewValueBox(this, QStringLiteral("円半径指定"), {"0", "100", "1000", "500"}, QStringLiteral("1000"));
  ComboBox1->setZerokyohi(true);
  ComboBox1->setWenter(true);
  SpeedButton3 = PanelButton(this, QStringLiteral("Ｘ2"), QStringLiteral("左ｸﾘｯｸ-半径Ｘ2　　右ｸﾘｯｸ-半径÷2"));
  SpeedButton2 = PanelButton(this, QStringLiteral("測定"), QStringLiteral("半径測定"));
  SpeedButton2->setEnabled(FigureKindBuilt(kMeasureKind));
  Label2 = new QLabel(QStringLiteral("扁平"), this);
  ComboBox2 = NewValueBox(this, QStringLiteral("円扁平率"),
                       {"1", "0.8", "0.7", "0.6", "0.5", "0.4", "1.4", "1.5", "1.6", "1.7", "1.8"}, QStringLiteral("1"));
  ComboBox2->setZerokyohi(true);
  SpeedButton1 = PanelButton(this, QStringLiteral("角度取得"), QStringLiteral("線より角度取得"));
  SpeedButton1->setEnabled(box_.handlers().Bound(dtkakudo));
  Label4 = new QLabel(QStringLiteral("傾き"), this);
  ComboBox3 = NewValueBox(this, QStringLiteral("円角度指定"),
                       {"0", "15", "30", "45", "60", "90", "-15", "-30", "-45", "-60", "-90"}, QStringLiteral("0"));
  ComboBox3->setMainasu(true);
  SpeedButton4 = PanelButton(this, QStringLiteral("度"), QString());
  for (TComboCalc* b : {ComboBox1, ComboBox2, ComboBox3}) b->setMaxVisibleItems(16);
  ComboEnBox1 = new TComboEnBox(this);
  ComboEnBox1->setVisible(false);
  SpeedButton6 = PanelButton(this, QStringLiteral("通り符号"), QStringLiteral("通り符号に移行する。"));
  SpeedButton6->setEnabled(CommandPanelBuilt(kGridMarksSlot));
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton5, ComboBox1, SpeedButton3, SpeedButton2, Label2,
                                                    ComboBox2, SpeedButton1, Label4, ComboBox3, SpeedButton4,
                                                    ComboEnBox1, SpeedButton6})
    row->addWidget(w);
  row->addStretch(1);

  // Connected to clicked, which setChecked does not emit. PressMode can therefore check its own
  // button without calling itself again.
  for (int m = 0; m < 6; ++m) connect(ModeButton(m), &QToolButton::clicked, this, [this, m] { PressMode(m); });
  // The number in the box stays as it is and only its meaning changes: with 1000 in the box, the
  // button down gives a radius of 500 and the button up gives 1000.
  connect(SpeedButton5, &QToolButton::toggled, this, [this](bool down) {
    SpeedButton5->setText(down ? QStringLiteral("直径") : QStringLiteral("半径"));
    hankei_bai = down ? 0.5 : 1.0;
    ApplyRadius();
  });
  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame12::MeasureRadius);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { box_.dtcommand_Stock(dtkakudo); });
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame12::TurnTilt);
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { this->host.RunHandOverAction(kGridMarksAction); });
  // The index is -1 when nothing is selected, and the cast to uint8_t would turn that into 255, so
  // values outside the nine rows are not stored.
  connect(ComboEnBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (i >= 0 && i <= 8) box_.SunPo.E_kiten = static_cast<uint8_t>(i);
  });
  ComboEnBox1->QubuClick = [this](TComboEnBox*) { BasePointPicker(true); };

  // Value boxes: a click and every key release apply the value; the flattening also while typing.
  connect(ComboBox1, &TComboCalc::OnClick, this, &TFrame12::ApplyRadius);
  connect(ComboBox1, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { ApplyRadius(); });
  connect(ComboBox2, &TComboCalc::OnClick, this, &TFrame12::ApplyFlattening);
  connect(ComboBox2, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { ApplyFlattening(); });
  connect(ComboBox2, &TComboCalc::OnChange, this, &TFrame12::ApplyFlattening);
  connect(ComboBox3, &TComboCalc::OnClick, this, &TFrame12::ApplyTilt);
  connect(ComboBox3, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { ApplyTilt(); });
  ComboBox3->setContextMenuPolicy(Qt::CustomContextMenu);
  // The right click flips the sign of the tilt held in SunPo, not of the text in the box: a held
  // 30 becomes -30, is shown and is selected for overtyping.
  connect(ComboBox3, &QWidget::customContextMenuRequested, this, [this] {
    box_.SunPo.En_katamuki = -box_.SunPo.En_katamuki;
    ShowTilt(box_.SunPo.En_katamuki);
    ComboBox3->lineEdit()->selectAll();
    ComboBox3->setFocus();
  });
  // Double click: the calculator, then Enter (the radius box without its repeated-Enter scaling).
  for (TComboCalc* b : {ComboBox1, ComboBox2, ComboBox3})
    connect(b, &TComboCalc::OnDblClick, this, [b] { OpenCalcKeypad(b, true); });

  for (QObject* o : std::initializer_list<QObject*>{Label2, Label4, SpeedButton3, RadioButton1, ComboBox1, ComboBox2,
                                                    ComboBox3, ComboEnBox1}) {
    o->installEventFilter(this);
    // The line edit inside an editable combo box receives the typed keys itself, so it needs the
    // filter as well. Without it Space and the canvas keys would not be caught while typing.
    if (auto* c = qobject_cast<QComboBox*>(o); c && c->lineEdit()) c->lineEdit()->installEventFilter(this);
  }
  // Closing the list of the base-point, flattening or tilt box returns to the radius box.
  for (QComboBox* c : std::initializer_list<QComboBox*>{ComboEnBox1, ComboBox2, ComboBox3})
    c->view()->window()->installEventFilter(this);
}

QList<QComboBox*> TFrame12::StoredBoxes() const { return {ComboBox1, ComboBox2, ComboBox3}; }

// The loops over modes 0 to 5 use the result without a null check, so each of these numbers must
// have a button here. PressMode relies on the null for any other number.
QToolButton* TFrame12::ModeButton(int mode) const {
  switch (mode) {
    case kFree: return RadioButton1;
    case kHalf: return RadioButton3;
    case kThreePoint: return RadioButton4;
    case kFreeArc: return RadioButton2;
    case kFixedCircle: return RadioButton5;
    case kFixedArc: return RadioButton6;
    default: return nullptr;
  }
}

// Returns -1 when no button is checked. Callers test for a negative result before they step or
// press a mode.
int TFrame12::CheckedMode() const {
  for (int m = 0; m < 6; ++m)
    if (ModeButton(m)->isChecked()) return m;
  return -1;
}

// Puts the canvas into the fixed-circle state whatever mode is remembered. PressMode later
// replaces it with the state of the mode it presses.
void TFrame12::SetUpState() {
  for (TComboCalc* b : {ComboBox1, ComboBox2, ComboBox3}) b->setEnabled(true);
  box_.SwitchCommand(dtEnKotei, Keep::Everything);
}

// Brings the boxes and the drawing values into agreement. A list starting with "-250" gives radius
// 250, one starting with "0" gives 1, and an empty list or one starting with other text gives 500.
void TFrame12::ShowValues() {
  RkoteiSun& s = box_.SunPo;
  // The radius is the first item of the stored list; a list that starts with no number gives the
  // fallback radius, which the box then shows, so that box and radius agree.
  const std::optional<double> first = ComboBox1->count() > 0 ? PlainNumber(ComboBox1->itemText(0)) : std::nullopt;
  double r = first.value_or(kFallbackRadius);
  // The box holds no negatives and refuses zero.
  r = std::fabs(r);
  if (r == 0) r = 1;
  settings().drawingValues.Kado_R = r;
  s.En_r = r;
  ComboBox1->Anser = r;
  // When the first item already equals r, its stored spelling is kept. Otherwise the corrected
  // number is written, for example "1" for a stored "0".
  CommitText(ComboBox1, first && *first == r ? ComboBox1->itemText(0) : ShortestText(r));
  // Set again because committing the text can change Anser; this way the box ends with exactly r.
  ComboBox1->Anser = r;

  // A flattening this close to zero would collapse the circle, so 0.0004 becomes 1. The value is
  // then committed to the box and read back, which keeps the shown and the used number equal.
  if (std::fabs(s.En_henpei) < 0.001) s.En_henpei = 1;
  CommitText(ComboBox2, ShortestText(s.En_henpei));
  s.En_henpei = ComboBox2->Anser;

  // Text that is no number counts as 0. The axis angle is added to the boxed tilt: 30 in the box
  // with an axis angle of 15 gives 45.
  s.En_katamuki = PlainNumber(ComboBox3->currentText()).value_or(0) + s.Zikukaku;
  s.En_f_kaku = s.En_e_kaku = 0;
}

void TFrame12::PressStoredMode() {
  const int stored = modeMemory_;
  // The remembered byte can hold more than the six mode numbers. Such a value presses nothing and
  // leaves the canvas state as it is.
  if (stored > kFixedArc) return;
  // A remembered mode the canvas cannot run yet gives way to the next one it can.
  // With none it can run, the remembered mode is still shown (its buttons stay disabled).
  const int next = ModeButton(stored)->isEnabled() ? stored : NextEnabled(stored, 1, true);
  PressMode(next);
}

QWidget* TFrame12::FirstBox() const { return ComboBox1; }

// Walks kStepOrder from the given mode and returns the first mode whose button is enabled. It
// returns the starting mode when it is not in the order, when no other is enabled, or when the
// walk leaves the order without wrap.
int TFrame12::NextEnabled(int from, int step, bool wrap) const {
  const int n = static_cast<int>(kStepOrder.size());
  int i = OrderIndex(from);
  if (i < 0) return from;
  for (int tries = 0; tries < n; ++tries) {
    i += step;
    // Adding n before the remainder keeps a backward step from going negative: from position 0
    // with step -1, (-1 + 6) % 6 gives 5.
    if (wrap) i = (i + n) % n;
    else if (i < 0 || i >= n) return from;
    const int m = kStepOrder[static_cast<size_t>(i)];
    if (ModeButton(m)->isEnabled()) return m;
  }
  return from;
}

void TFrame12::StepMode(int step) {
  const int checked = CheckedMode();
  if (checked < 0) return;
  // At the end of the order the end mode is pressed again.
  PressMode(NextEnabled(checked, step, false));
}

// Half circle, three-point circle and free arc show none of these controls. The free circle shows
// the flattening and tilt controls, and the two fixed modes add the radius controls.
void TFrame12::ShowFor(int mode) {
  const bool fixed = mode == kFixedCircle || mode == kFixedArc;
  const bool shaped = fixed || mode == kFree;
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton5, ComboBox1, SpeedButton3, SpeedButton2})
    w->setVisible(fixed);
  for (QWidget* w : std::initializer_list<QWidget*>{Label2, ComboBox2, SpeedButton1, Label4, ComboBox3, SpeedButton4})
    w->setVisible(shaped);
  ComboEnBox1->setVisible(mode == kFixedCircle);
}

// The common path of clicks, Space, stepping, the remembered mode and the return from measuring.
// It checks the button, remembers the mode, switches the canvas and then writes the shape values,
// so those are what remains in SunPo.
void TFrame12::PressMode(int mode) {
  QToolButton* button = ModeButton(mode);
  if (!button) return;
  RkoteiSun& s = box_.SunPo;
  button->setChecked(true);
  modeMemory_ = static_cast<uint8_t>(mode);
  // Choosing a mode drops a measurement still waiting for its result; otherwise the next finished
  // step would be taken as a measured radius.
  sokuteiHan = false;
  if (mode == kFree) ComboBox2->setFocus();
  box_.SwitchCommand(kModeState[mode]);
  ShowFor(mode);
  switch (mode) {
    case kFree:
      s.En_henpei = ComboBox2->Anser;
      s.En_katamuki = ComboBox3->Anser + s.Zikukaku;
      break;
    case kHalf:
      // The boxes go back to their first list items, but the drawing values are set as constants,
      // because the first items of a list need not be 1 and 0.
      if (ComboBox2->count() > 0) CommitText(ComboBox2, ComboBox2->itemText(0));
      if (ComboBox3->count() > 0) CommitText(ComboBox3, ComboBox3->itemText(0));
      s.En_henpei = 1.0;
      s.En_katamuki = 0;
      break;
    // The boxes keep their numbers here although the drawing uses a plain circle. Returning to the
    // free circle picks those numbers up again.
    case kThreePoint:
    case kFreeArc:
      s.En_henpei = 1.0;
      s.En_katamuki = 0;
      break;
    case kFixedCircle:
      if (s.E_kiten <= 8) ComboEnBox1->setCurrentIndex(s.E_kiten);
      ApplyRadius();
      s.En_henpei = ComboBox2->Anser;
      s.En_katamuki = ComboBox3->Anser + s.Zikukaku;
      s.En_f_kaku = s.En_e_kaku = 0;
      // Comes after ShowFor, so the radius box is already shown when it takes the focus.
      FocusRadius();
      break;
    case kFixedArc:
      ApplyRadius();
      s.En_henpei = 1.0;
      s.En_katamuki = 0;
      break;
    default:
      break;
  }
}

// Writes the radius to both the settings and the canvas values, which must stay equal. It reads
// Anser, so text put into the box has to be committed first.
void TFrame12::ApplyRadius() {
  const double r = ComboBox1->Anser * hankei_bai;
  settings().drawingValues.Kado_R = r;
  box_.SunPo.En_r = r;
}

void TFrame12::ApplyFlattening() { box_.SunPo.En_henpei = ComboBox2->Anser; }

void TFrame12::ApplyTilt() { box_.SunPo.En_katamuki = ComboBox3->Anser + box_.SunPo.Zikukaku; }

// Changes the box alone and adds no axis angle. Callers set En_katamuki themselves.
void TFrame12::ShowTilt(double v) {
  ComboBox3->Anser = v;
  CommitText(ComboBox3, FormatG(v));
}

// Turns the held tilt by a quarter and corrects it by one full turn at most: 300 becomes 390 and
// then 30, while -120 becomes -30 and then 330.
void TFrame12::TurnTilt() {
  double a = box_.SunPo.En_katamuki + 90;
  if (a >= 360) a -= 360;
  else if (a < 0) a += 360;
  ShowTilt(a);
  // Read back from the box, so the drawing uses the same number the box holds after the text was
  // committed.
  box_.SunPo.En_katamuki = ComboBox3->Anser;
}

// Starts from the text in the box, so a number just typed counts. 1000 becomes 2000 with the left
// button and 500 with the right one; ApplyRadius then applies the radius or diameter factor.
void TFrame12::ScaleRadius(Qt::MouseButton button) {
  const double factor = button == Qt::RightButton ? 0.5 : 2.0;
  CommitText(ComboBox1, ShortestText(Siki_Keisan(ComboBox1->currentText()) * factor));
  ApplyRadius();
}

// The flag makes the next kStepDone note in CadMessage take the measured length as the radius. The
// checked mode button stays as it is, which is how CadMessage knows the mode to return to.
void TFrame12::MeasureRadius() {
  sokuteiHan = true;
  box_.SwitchCommand(dtDrafRen);
  settings().drawingValues.RenSakuga_Typ = kMeasureKind;
}

void TFrame12::FocusRadius() {
  ComboBox1->setFocus();
  ComboBox1->lineEdit()->selectAll();
}

void TFrame12::BasePointPicker(bool focusFirst) {
  if (focusFirst) ComboBox1->setFocus();
  // The picker counts by button and the box by row, so the number is translated on the way in and
  // again on the way out.
  const KitenChoice c = RunKitenPicker(this, KitenNoOfCircleRow(ComboEnBox1->currentIndex()), true);
  ComboEnBox1->setCurrentIndex(CircleRowOfKitenNo(c.KitenNo));
  // -100 stands for no angle chosen and leaves the held tilt alone. Any other result replaces it.
  if (c.keka_kakudo != -100) box_.SunPo.En_katamuki = c.keka_kakudo;
  ShowTilt(box_.SunPo.En_katamuki);
  // Stored directly as well, because currentIndexChanged is not emitted when the chosen row is the
  // one already shown.
  box_.SunPo.E_kiten = static_cast<uint8_t>(ComboEnBox1->currentIndex());
  if (!focusFirst) ComboBox1->setFocus();
}

void TFrame12::kiten_r_hen() { BasePointPicker(false); }

// Returns true for the two notes it handles and false for all others, so the caller can tell them
// apart.
bool TFrame12::CadMessage(int code) {
  switch (code) {
    case panel_note::kValueRead:
      // The angle just read, without the axis angle.
      box_.SunPo.En_katamuki = box_.SunPo.H_kakudo;
      ComboBox3->Anser = box_.SunPo.H_kakudo;
      CommitText(ComboBox3, ShortestText(box_.SunPo.H_kakudo));
      return true;
    case panel_note::kStepDone:
      if (sokuteiHan) {
        // Cleared before the result is used, so one measurement sets the radius once and later
        // finished steps just return the focus to the radius box.
        sokuteiHan = false;
        settings().drawingValues.RenSakuga_Typ = 0;
        const double m = settings().RFirstData15.W;  // the measured real length
        CommitText(ComboBox1, ShortestText(m));
        ComboBox1->Anser = m;
        ApplyRadius();
        // The typed-radius mode takes its state back.
        const int mode = CheckedMode();
        // Pressing the mode again moves the canvas from the measuring state back to the fixed
        // circle or fixed arc.
        if (mode == kFixedCircle || mode == kFixedArc) PressMode(mode);
      }
      FocusRadius();
      return true;
    default:
      return false;
  }
}

// Returning true ends the event here. The cases that break still pass it on to the base class, so
// the normal handling of clicks, focus and hiding goes on.
bool TFrame12::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      // A click on a caption resets its value: the flattening to 1, the tilt to 0 without the axis
      // angle.
      if (watched == Label2) {
        ComboBox2->setEditText(QStringLiteral("1"));
        ComboBox2->Anser = 1;
        box_.SunPo.En_henpei = 1.0;
      } else if (watched == Label4) {
        ShowTilt(0);
        box_.SunPo.En_katamuki = 0;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (watched == SpeedButton3) {
        const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
        if (b == Qt::LeftButton || b == Qt::RightButton) ScaleRadius(b);
        // The right button would not click the button; the left one does nothing more.
        if (b == Qt::RightButton) return true;
      }
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Space) {
        const int checked = CheckedMode();
        // Space wraps round, so the fixed circle is followed by the half circle, whereas StepMode
        // stops at the ends. The key is swallowed even with no mode checked, which keeps blanks
        // out of the boxes.
        if (checked >= 0) PressMode(NextEnabled(checked, 1, true));
        return true;
      }
      const bool tilt = watched == ComboBox3 || watched == ComboBox3->lineEdit();
      if (CanvasKey(key, tilt)) {
        host.FocusCanvas();
        return true;
      }
      break;
    }
    case QEvent::Enter:
      // Moving the pointer over a value box is enough to type in it. Over the free-circle button
      // the radius box takes the focus unless one of the three value boxes already has it.
      if (auto* b = qobject_cast<TComboCalc*>(watched); b && b->isEnabled()) b->setFocus();
      if (watched == RadioButton1 && ComboBox1->isEnabled() && !ComboBox1->hasFocus() && !ComboBox2->hasFocus() &&
          !ComboBox3->hasFocus())
        ComboBox1->setFocus();
      break;
    // The boxes themselves are filtered too and send Hide when ShowFor hides them. Comparing with
    // the windows of the lists keeps those events from moving the focus.
    case QEvent::Hide:
      // A list closed.
      if (watched == ComboEnBox1->view()->window() || watched == ComboBox2->view()->window() ||
          watched == ComboBox3->view()->window())
        ComboBox1->setFocus();
      break;
    default:
      break;
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
