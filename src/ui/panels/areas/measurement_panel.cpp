// The measurement panel and its settings dialog: controls, set-up, the six modes, the display
// of each pick, the result output, the clipboard lists, the origin box, the wheel and the keys.
#include "ui/panels/areas/measurement_panel.h"

#include "calc_objects/areas/measurement_lists.h"
#include "canvas/commands/areas/measurement_commands.h"
#include "platform/gui/dialogs.h"
#include "platform/format.h"
#include "platform/gui/clipboard.h"
#include "settings/program_settings.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_style_items.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// Turns button presses, wheel steps, keys and notifications into measuring commands on the canvas
// and shows the running result. A mode handler remembers its number, switches the canvas command
// and then, for dtSokuteiMen, sets SokuteiType. Results come back through CadMessage, which reads
// the total as text from SunPo.MoziRetu_a and subtracts maedata to get the step since the previous
// pick. SunPo is shared with the canvas and with the dialog TFtani1, so units chosen there appear
// in the next label the panel builds.
constexpr int kModeEntry = 17;
// The last position in Modes(), so it also serves as the upper bound for a valid mode. The wheel
// and the Space key leave it out of their cycle.
constexpr int kOriginMode = 5;
// Same order as the unit lists in TFtani1, whose positions are stored in TaniStyle. Reordering one
// without the other would label results with the wrong unit.
const char* const kLengthUnits[3] = {"m", "cm", "mm"};
const char* const kAreaUnits[3] = {"m2", "cm2", "mm2"};

QToolButton* Button(QWidget* parent, QHBoxLayout* row, const QString& caption, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  SetHint(b, hint);
  row->addWidget(b);
  return b;
}

// The point (1.5, 2) becomes "1.5000 ,2.0000".
QString OriginText(Tpointdbl p) { return Format(QStringLiteral("%.4f ,%.4f"), {p.x, p.y}); }

// A display unit index; out of range counts as 0, the default.
size_t UnitIndex(uint8_t v) { return v <= 2 ? v : 0; }

}  // namespace

// modeMemory_ is a reference into the panel state bytes, not a copy, so Remember writes straight
// into the settings. The values shown in the controls are filled in later by ShowValues.
TFrame13::TFrame13(PanelHost& host_, QWidget* parent)
    : CommandPanel(host_, parent), box_(host_.PanelCanvas()), modeMemory_(settings().panelState.bytes[kModeEntry]) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  SpeedButton1 = Button(this, row, QStringLiteral("距離"), QStringLiteral("|距離測定"));
  SpeedButton3 = Button(this, row, QStringLiteral("面積"), QStringLiteral("|面積測定"));
  SpeedButton2 = Button(this, row, QStringLiteral("図芯"), QStringLiteral("|図芯測定　（１点目からの距離出力）"));
  SpeedButton9 = Button(this, row, QStringLiteral("角度"), QStringLiteral("|角度測定 　（度）"));
  SpeedButton10 = Button(this, row, QStringLiteral("座標"), QStringLiteral("|座標測定"));
  SpeedButton12 = Button(this, row, QStringLiteral("原点取得"), QString());
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  // The group is exclusive, so Mode finds at most one button down. Modes() reads the six button
  // pointers and may therefore be called only after all of them are created.
  for (QToolButton* b : Modes()) {
    b->setCheckable(true);
    group->addButton(b);
  }
  SpeedButton1->setChecked(true);
  SpeedButton7 = Button(this, row, QStringLiteral("同"), QStringLiteral("|距離と面積同時出力"));
  SpeedButton7->setCheckable(true);
  SpeedButton5 = Button(this, row, QStringLiteral("C"), QStringLiteral("クリア"));
  SpeedButton8 = Button(this, row, QStringLiteral("BK"), QStringLiteral("|一つ前に戻る"));
  SpeedButton6 = Button(this, row, QStringLiteral("結果出力"), QStringLiteral("|結果出力"));
  // There is nothing to take back or output yet; the first kValueRead notification enables both.
  SpeedButton8->setEnabled(false);
  SpeedButton6->setEnabled(false);
  Edit1 = new QLineEdit(this);
  Edit1->setReadOnly(true);
  Edit1->setMinimumWidth(220);
  row->addWidget(Edit1);
  SpeedButton11 = Button(this, row, QStringLiteral("設定"), QStringLiteral("|設定"));
  SpeedButton13 = Button(this, row, QStringLiteral("距離ｺﾋﾟｰ"), QString());
  SpeedButton4 = Button(this, row, QStringLiteral("座標ｺﾋﾟ-"),
                        QStringLiteral("|座標値を保持　多角形ｺﾏﾝﾄﾞ->座標->入力で座標を読込める　(ｸﾘｯﾌﾟﾎﾞｰﾄﾞにも座標値をｺﾋﾟｰする)"));
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->setEditText(QStringLiteral("0,0"));
  SetHint(ComboBCalc1, QStringLiteral("|原点座標X,Y 単位(mm)"));
  ComboBCalc1->setMinimumWidth(120);
  row->addWidget(ComboBCalc1);
  Label1 = new QLabel(QStringLiteral("字NO"), this);
  row->addWidget(Label1);
  ComboBox1 = new QComboBox(this);
  for (int n = 1; n <= 10; ++n) ComboBox1->addItem(QString::number(n));
  SetHint(ComboBox1, QStringLiteral("|出力文字ＮＯ"));
  ComboBox1->view()->setMinimumWidth(240);
  row->addWidget(ComboBox1);
  row->addStretch(1);

  // A mode whose measuring state has no handlers in this canvas is offered disabled.
  const HandlerTable& h = box_.handlers();
  for (QToolButton* b : {SpeedButton1, SpeedButton3, SpeedButton2, SpeedButton10}) b->setEnabled(h.Bound(dtSokuteiMen));
  SpeedButton9->setEnabled(h.Bound(dtKakudoSokutei));
  SpeedButton12->setEnabled(h.Bound(dtTenza));

  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame13::SpeedButton1Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame13::SpeedButton3Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame13::SpeedButton2Click);
  connect(SpeedButton9, &QToolButton::clicked, this, &TFrame13::SpeedButton9Click);
  connect(SpeedButton10, &QToolButton::clicked, this, &TFrame13::SpeedButton10Click);
  connect(SpeedButton12, &QToolButton::clicked, this, &TFrame13::SpeedButton12Click);
  connect(SpeedButton7, &QToolButton::clicked, this, &TFrame13::SpeedButton7Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TFrame13::SpeedButton5Click);
  connect(SpeedButton8, &QToolButton::clicked, this, &TFrame13::SpeedButton8Click);
  connect(SpeedButton6, &QToolButton::clicked, this, &TFrame13::SpeedButton6Click);
  connect(SpeedButton11, &QToolButton::clicked, this, &TFrame13::SpeedButton11Click);
  connect(SpeedButton13, &QToolButton::clicked, this, &TFrame13::SpeedButton13Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame13::SpeedButton4Click);
  // List position 0 is text style 1. A cleared list reports -1, which also ends up as style 1, so
  // code that refills the list has to block this signal.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          [this](int i) { box_.FMozi_No = static_cast<uint8_t>(std::max(0, i) + 1); });
  connect(ComboBCalc1, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) StoreOrigin();
  });
  // Arrow keys store the origin on release, when the box has already handled the press, while
  // Enter stores it on the press.
  connect(ComboBCalc1, &TComboBCalc::OnKeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) StoreOrigin();
  });
  connect(ComboBCalc1, &TComboBCalc::OnDblClick, this, [this] { OpenCalcKeypad(ComboBCalc1); });
  SpeedButton4->installEventFilter(this);
  // Key presses in an editable combo box arrive at its inner line edit, so the filter goes on
  // both. A combo box that is not editable has no line edit, hence the null test.
  for (QComboBox* b : std::initializer_list<QComboBox*>{ComboBCalc1, ComboBox1}) {
    b->installEventFilter(this);
    if (b->lineEdit()) b->lineEdit()->installEventFilter(this);
  }
}

// The position here is the mode number kept in the settings and used by PressMode, so the order
// must not change. It does not follow the button names: area is SpeedButton3 at 1, centroid is
// SpeedButton2 at 2.
std::array<QToolButton*, 6> TFrame13::Modes() const {
  return {SpeedButton1, SpeedButton3, SpeedButton2, SpeedButton9, SpeedButton10, SpeedButton12};
}

int TFrame13::Mode() const {
  const auto modes = Modes();
  for (int i = 0; i < 6; ++i)
    if (modes[static_cast<size_t>(i)]->isChecked()) return i;
  return -1;
}

// Ends whatever command the canvas was running and zeroes two SunPo fields, so values left in them
// earlier do not carry over into measuring.
void TFrame13::SetUpState() {
  box_.SwitchCommand(dtNo);
  box_.SunPo.H_kakudo = 0;
  box_.SunPo.HeikoEncyoku = 0;
}

void TFrame13::ShowValues() {
  // Without the blocker, clear() would report position -1 and the connected handler would set
  // FMozi_No to 1 before it is read below.
  const QSignalBlocker quiet(ComboBox1);
  ComboBox1->clear();
  ComboBox1->addItems(TextStyleItems(box_.FMyMoziRetu(), 60, QStringLiteral("%-2d   W=%1.1f  H=%1.1f  間隔=%1.1f mm")));
  const int sel = box_.FMozi_No - 1;
  // FMozi_No counts from 1 and the list from 0, so style 3 selects position 2. A number beyond the
  // list shows the first entry, but FMozi_No keeps its value because the signal is blocked.
  ComboBox1->setCurrentIndex(sel >= 0 && sel < ComboBox1->count() ? sel : 0);
  SpeedButton7->setChecked(host.MeasureBothSwitch());
  const QString origin = OriginText(box_.SunPo.Skiten_za);
  ComboBCalc1->insertItem(0, origin);
  ComboBCalc1->setCurrentIndex(0);
  // StoreOrigin reads these two numbers and not the text, so they have to be set along with the
  // entry. Otherwise the next Enter in the box could store an older origin.
  ComboBCalc1->Anser_B = box_.SunPo.Skiten_za.x;
  ComboBCalc1->Anser_H = box_.SunPo.Skiten_za.y;
}

void TFrame13::PressStoredMode() {
  // A remembered mode out of range (the mode bytes of old drawing files) starts in distance.
  PressMode(modeMemory_ <= kOriginMode ? modeMemory_ : 0);
}

QWidget* TFrame13::FirstBox() const { return ComboBCalc1; }

void TFrame13::PressMode(int mode) {
  const auto modes = Modes();
  if (mode < 0 || mode > kOriginMode) return;
  // setChecked does not emit clicked, so the handler has to be called as well. The button goes
  // down first because OutlineMode, through UnitLabel, reads which button is checked.
  modes[static_cast<size_t>(mode)]->setChecked(true);
  switch (mode) {
    case 0: SpeedButton1Click(); break;
    case 1: SpeedButton3Click(); break;
    case 2: SpeedButton2Click(); break;
    case 3: SpeedButton9Click(); break;
    case 4: SpeedButton10Click(); break;
    default: SpeedButton12Click(); break;
  }
}

void TFrame13::Remember(int mode) { modeMemory_ = static_cast<uint8_t>(mode); }

// On in modes 0, 1, 2 and 4, off for the angle and the origin pick. The right-button copy in
// eventFilter obeys the same state.
void TFrame13::EnableCopies(bool on) {
  SpeedButton4->setEnabled(on);
  SpeedButton13->setEnabled(on);
}

void TFrame13::ClearDisplay() { Edit1->clear(); }

// TaniStyle holds the length unit at 0, the area unit at 1 and the coordinate unit at 2, which the
// centroid uses. Distance and area give an empty label while "同" is down; CadMessage then appends
// the area unit itself.
QString TFrame13::UnitLabel() const {
  const bool both = SpeedButton7->isChecked();
  const auto& s = box_.SunPo;
  if (SpeedButton1->isChecked() && !both) return QString::fromLatin1(kLengthUnits[UnitIndex(s.TaniStyle[0])]);
  if (SpeedButton3->isChecked() && !both) return QString::fromLatin1(kAreaUnits[UnitIndex(s.TaniStyle[1])]);
  if (SpeedButton2->isChecked()) return QString::fromLatin1(kLengthUnits[UnitIndex(s.TaniStyle[2])]);
  return {};
}

QString TFrame13::AreaUnit() const { return QString::fromLatin1(kAreaUnits[UnitIndex(box_.SunPo.TaniStyle[1])]); }

void TFrame13::OutlineMode(int mode) {
  // Must be read before Remember, which overwrites the same byte.
  const int previous = modeMemory_;
  Remember(mode);
  maedata = 0;
  // Between distance, area and centroid the measurement is kept, so one outline can be read in all
  // three ways; this also holds when returning from the origin pick. Coming from angle or
  // coordinates nothing is kept, so there is also nothing to take back or output.
  const bool fromAngles = previous == 3 || previous == 4;
  box_.SwitchCommand(dtSokuteiMen, fromAngles ? Keep::Nothing : Keep::Everything);
  if (fromAngles) {
    SpeedButton8->setEnabled(false);
    SpeedButton6->setEnabled(false);
  }
  RkoteiSun& s = box_.SunPo;
  // Cleared before the operation below, so a text found afterwards is the new reading. In distance
  // and area an empty text leaves the display as it is; in centroid it empties the display.
  s.MoziRetu_a.clear();
  const bool both = SpeedButton7->isChecked();
  // The types used are 0 distance, 1 area, 2 centroid, 3 coordinates, and 4 or 5 for distance or
  // area with "同" down. Area with "同" pressed thus gives 5.
  if (mode == 0) s.SokuteiType = both ? 4 : 0;
  else if (mode == 1) s.SokuteiType = both ? 5 : 1;
  else s.SokuteiType = 2;
  box_.RunCommandOperation("SokuteiTaniHenkan");
  if (mode == 0 && !s.MoziRetu_a.isEmpty())
    Edit1->setText(Format(QStringLiteral("L=%g ΣL=%s %s"), {0.0, s.MoziRetu_a, UnitLabel()}));
  else if (mode == 1 && !s.MoziRetu_a.isEmpty())
    Edit1->setText(Format(QStringLiteral("A=%g ΣA=%s"), {0.0, s.MoziRetu_a}));
  else if (mode == 2)
    Edit1->setText(s.MoziRetu_a);
  EnableCopies(true);
}

void TFrame13::SpeedButton1Click() { OutlineMode(0); }
void TFrame13::SpeedButton3Click() { OutlineMode(1); }
void TFrame13::SpeedButton2Click() { OutlineMode(2); }

// The angle has a canvas command of its own, so the previous reading and its display are dropped.
// The remembered 3 later makes OutlineMode start without the old points.
void TFrame13::SpeedButton9Click() {
  Remember(3);
  box_.SwitchCommand(dtKakudoSokutei);
  box_.SunPo.MoziRetu_a.clear();
  ClearDisplay();
  SpeedButton6->setEnabled(false);
  SpeedButton8->setEnabled(false);
  EnableCopies(false);
}

// Coordinates run under the same canvas command as the outline modes; only SokuteiType 3 tells
// them apart.
void TFrame13::SpeedButton10Click() {
  Remember(4);
  box_.SwitchCommand(dtSokuteiMen);
  box_.SunPo.MoziRetu_a.clear();
  box_.SunPo.SokuteiType = 3;
  ClearDisplay();
  SpeedButton8->setEnabled(false);
  SpeedButton6->setEnabled(false);
  EnableCopies(true);
}

// The reading, the display and maedata stay untouched here. The picked point comes back through
// kPointPicked in CadMessage.
void TFrame13::SpeedButton12Click() {
  Remember(kOriginMode);
  box_.SwitchCommand(dtTenza);
  EnableCopies(false);
}

// The switch is kept in the host so that ShowValues can restore it. The type is changed without
// restarting the command, and only for distance and area; in the other modes just the switch and
// maedata change.
void TFrame13::SpeedButton7Click() {
  const bool both = SpeedButton7->isChecked();
  host.MeasureBothSwitch() = both;
  maedata = 0;
  if (SpeedButton1->isChecked()) box_.SunPo.SokuteiType = both ? 4 : 0;
  else if (SpeedButton3->isChecked()) box_.SunPo.SokuteiType = both ? 5 : 1;
}

void TFrame13::SpeedButton5Click() {
  maedata = 0;
  const int mode = Mode();
  // In the origin pick there is no reading to clear, so only maedata is reset.
  if (mode < 0 || mode == kOriginMode) return;
  box_.SwitchCommand(mode == 3 ? dtKakudoSokutei : dtSokuteiMen);
  box_.SunPo.MoziRetu_a.clear();
  // The coordinate type is set again after the command switch, in the same order as in
  // SpeedButton10Click.
  if (mode == 4) box_.SunPo.SokuteiType = 3;
  ClearDisplay();
}

void TFrame13::SpeedButton8Click() {
  box_.RunCommandOperation("SokuteiMenBack");
  maedata = 0;
}

void TFrame13::SpeedButton6Click() {
  const int mode = Mode();
  // Centroid and coordinates are written out at once by an operation, which runs before the
  // measurement is restarted. The other modes go on to the command dtSokuteiKeka, and the reading
  // in MoziRetu_a is left standing for it.
  if (mode == 2 || mode == 4) {
    box_.RunCommandOperation(mode == 2 ? "SokuteizusinKakutei" : "Sokuteiza_hozon");
    box_.SwitchCommand(dtSokuteiMen);
    box_.SunPo.MoziRetu_a.clear();
    ClearDisplay();
  } else {
    box_.SwitchCommand(dtSokuteiKeka);
  }
  SpeedButton8->setEnabled(false);
  // kValueRead switches undo off while a measurement is running; with the result output it becomes
  // available again.
  host.EnableUndoAction(true);
  maedata = 0;
}

void TFrame13::SpeedButton11Click() {
  TFtani1 dialog(box_, this);
  // Places the dialog a quarter of the window's width from its left edge: a window at x = 100 that
  // is 1200 wide gives x = 400.
  if (QWidget* main = window()) dialog.move(main->x() + main->width() / 4, main->y() + 100);
  dialogs().modal(dialog);
}

// The host receives the lines exactly as they were built; only the clipboard text is converted.
void TFrame13::CopyLines(const QStringList& lines, bool commasToTabs) {
  host.MeasuredPointList() = lines;
  clipboard().setText(MeasureClipboardText(lines, commasToTabs));
}

void TFrame13::SpeedButton13Click() {
  QStringList lines;
  SokuteiMenzatoru(box_, lines, true);
  CopyLines(lines, false);
}

void TFrame13::SpeedButton4Click() {
  QStringList lines;
  SokuteiMenzatoru(box_, lines, false);
  CopyLines(lines, true);
}

// Leaving a prompt without a text, or typing something that is not a number, does not stop the
// copy: the depth falls back to kFlatListZ and the numbering starts at 1.
void TFrame13::SpeedButton4RightUp() {
  double z = kFlatListZ;
  if (const auto t = dialogs().prompt(QStringLiteral("Z座標(奥行入力)"), QStringLiteral("Z座標(m)999は2D座標出力"),
                                      QStringLiteral("999")))
    z = PlainNumber(*t).value_or(kFlatListZ);
  int number = 1;
  if (const auto t = dialogs().prompt(QStringLiteral("座標番号"), QStringLiteral("座標番号"), QStringLiteral("1")))
    number = WholeNumber(*t).value_or(1);
  QStringList lines;
  SokuteiMenzatoru2(box_, lines, 0, z, number);
  CopyLines(lines, true);
}

void TFrame13::StoreOrigin() {
  box_.SunPo.Skiten_za = {ComboBCalc1->Anser_B, ComboBCalc1->Anser_H};
}

bool TFrame13::CadMessage(int code) {
  RkoteiSun& s = box_.SunPo;
  switch (code) {
    case panel_note::kValueRead: {
      // The reading is text. One that does not parse as a finite number counts as 0 for the step,
      // while the display still shows the text itself.
      double total = 0;
      if (!TryStrToFloat(s.MoziRetu_a, total) || !std::isfinite(total)) total = 0;
      // With 8 shown before and a new total of 12.5, the step is 4.5 and maedata becomes 12.5
      // further down. Taking back a point can make the step negative.
      double step = total - maedata;
      // Keeps the rounding remainder of the subtraction, such as 0.00003, from showing up as a
      // step.
      if (std::fabs(step) < 0.0001) step = 0;
      const bool both = SpeedButton7->isChecked();
      const bool distance = SpeedButton1->isChecked(), area = SpeedButton3->isChecked();
      const QString unit = UnitLabel();
      if (distance && !both)
        Edit1->setText(Format(QStringLiteral(" L=%g%s ΣL=%s%s"), {step, unit, s.MoziRetu_a, unit}));
      else if (area && !both)
        Edit1->setText(Format(QStringLiteral(" A=%g%s ΣA=%s%s"), {step, unit, s.MoziRetu_a, unit}));
      else if (distance || area)
        Edit1->setText(s.MoziRetu_a + AreaUnit());
      else
        Edit1->setText(s.MoziRetu_a);
      // Only distance and area have a running total. Centroid, angle and coordinate readings must
      // not overwrite it.
      if (distance || area) maedata = std::fabs(total) < 0.001 ? 0 : total;
      host.EnableUndoAction(false);
      SpeedButton6->setEnabled(true);
      SpeedButton8->setEnabled(true);
      return true;
    }
    case panel_note::kRangeFixed:
      SpeedButton6Click();
      return true;
    case panel_note::kPointGiven: {
      // A fresh measurement in the same mode.
      for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton9, SpeedButton10})
        if (b->isChecked()) {
          b == SpeedButton1   ? SpeedButton1Click()
          : b == SpeedButton2 ? SpeedButton2Click()
          : b == SpeedButton3 ? SpeedButton3Click()
          : b == SpeedButton9 ? SpeedButton9Click()
                              : SpeedButton10Click();
          break;
        }
      // OutlineMode switches these off only when it comes from angle or coordinates, so they are
      // switched off here for every mode.
      SpeedButton6->setEnabled(false);
      SpeedButton8->setEnabled(false);
      return true;
    }
    case panel_note::kBackToSelection:
      SpeedButton5Click();
      return true;
    case panel_note::kPointPicked:
      // The canvas point is already in Skiten_za. Both numbers and the text are updated so that a
      // later StoreOrigin writes back the same point; no new entry is added to the list.
      ComboBCalc1->Anser_B = s.Skiten_za.x;
      ComboBCalc1->Anser_H = s.Skiten_za.y;
      ComboBCalc1->setEditText(OriginText(s.Skiten_za));
      return true;
    default:
      return false;
  }
}

bool TFrame13::ListDroppedDown() const { return ComboBox1->view()->isVisible(); }

void TFrame13::StepMode(int step) {
  const int mode = Mode();
  if (mode < 0 || mode == kOriginMode) return;
  // At either end the mode there runs again.
  PressMode(std::clamp(mode + step, 0, 4));
}

bool TFrame13::eventFilter(QObject* watched, QEvent* e) {
  if (watched == SpeedButton4 && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    // An event filter sees the mouse release even when the button is disabled, so the state has to
    // be tested here.
    if (SpeedButton4->isEnabled()) SpeedButton4RightUp();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    // From here on the inner line edit counts as the combo box itself, so one comparison covers
    // both.
    if (ComboBCalc1->lineEdit() && watched == ComboBCalc1->lineEdit()) watched = ComboBCalc1;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (watched == ComboBCalc1) {
      if (key == Qt::Key_Space) {
        const int mode = Mode();
        // Space goes round the five measuring modes, so (4 + 1) % 5 leads back to distance,
        // whereas the wheel stops at the ends. The key is swallowed even during the origin pick,
        // so no space gets into the origin text.
        if (mode >= 0 && mode < kOriginMode) PressMode((mode + 1) % 5);
        return true;
      }
      if (CanvasKey(key, false)) {
        host.FocusCanvas();
        return true;
      }
    } else if (watched == ComboBox1 && CanvasKey(key)) {
      host.FocusCanvas();
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, e);
}

// ---- TFtani1 ----

TFtani1::TFtani1(TcadBox& canvas, QWidget* parent) : QDialog(parent), canvas_(canvas) {
  setWindowTitle(QStringLiteral("測定設定"));
  auto* outer = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("距離、面積、座標(図芯)"), this);
  auto* grid = new QGridLayout(group);
  const QStringList units{QStringLiteral("m"), QStringLiteral("cm"), QStringLiteral("mm")};
  // The stored position runs against the number of decimals: 0 means five decimals, 3 means two
  // and 5 means none.
  const QStringList digits{"0.00000", "0.0000", "0.000", "0.00", "0.0", "0"};
  // Each label and its list take two grid columns, so c = 1 puts the label in column 2 and the
  // list in column 3.
  const auto list = [&](int r, int c, const QString& label, const QStringList& items) {
    auto* b = new QComboBox(group);
    b->addItems(items);
    grid->addWidget(new QLabel(label, group), r, c * 2);
    grid->addWidget(b, r, c * 2 + 1);
    return b;
  };
  ComboBox3 = list(0, 0, QStringLiteral("距離単位"), units);
  ComboBox4 = list(0, 1, QStringLiteral("距離桁数"), digits);
  ComboBox6 = list(1, 0, QStringLiteral("座標単位"), units);
  ComboBox7 = list(1, 1, QStringLiteral("座標桁数"), digits);
  ComboBox1 = list(2, 0, QStringLiteral("面積単位"), {QStringLiteral("㎡"), QStringLiteral("c㎡"), QStringLiteral("m㎡")});
  ComboBox2 = list(2, 1, QStringLiteral("面積桁数"), digits);
  outer->addWidget(group);
  auto* rounding = new QHBoxLayout;
  rounding->addWidget(new QLabel(QStringLiteral("数値丸め処理"), this));
  ComboBox5 = new QComboBox(this);
  // Here position 0 rounds down and 1 rounds up, the reverse of the formula result dialog, so the
  // two stored numbers are not interchangeable.
  ComboBox5->addItems({QStringLiteral("切り捨て"), QStringLiteral("切り上げ"), QStringLiteral("四捨五入")});
  rounding->addWidget(ComboBox5);
  outer->addLayout(rounding);
  auto* origin = new QGroupBox(QStringLiteral("座標ｺﾋﾟｰ基準点設定"), this);
  auto* radios = new QVBoxLayout(origin);
  const char* const kOrigins[3] = {"開始ﾎﾟｲﾝﾄ座標を原点とする。", "用紙左下座標を原点とする。",
                                   "画面から取得した座標を原点とする。"};
  for (size_t i = 0; i < 3; ++i) {
    RadioGroup1[i] = new QRadioButton(QString::fromUtf8(kOrigins[i]), origin);
    radios->addWidget(RadioGroup1[i]);
  }
  outer->addWidget(origin);
  outer->addWidget(new QLabel(QStringLiteral("座標ｺﾋﾟｰの桁数は座標桁数の設定値になります。"), this));
  outer->addWidget(new QLabel(QStringLiteral("（単位はｍ固定）"), this));
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  ok->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);

  const RkoteiSun& s = canvas.SunPo;
  const auto pick = [](QComboBox* b, int i) { b->setCurrentIndex(i >= 0 && i < b->count() ? i : 0); };
  // The box numbers do not follow the array: index 0 is distance, 1 area, 2 coordinates.
  // Button1Click has to use the same pairing.
  pick(ComboBox3, s.TaniStyle[0]);
  pick(ComboBox4, s.Tanikazu[0]);
  pick(ComboBox6, s.TaniStyle[2]);
  pick(ComboBox7, s.Tanikazu[2]);
  pick(ComboBox1, s.TaniStyle[1]);
  pick(ComboBox2, s.Tanikazu[1]);
  pick(ComboBox5, s.TaniMarume);
  // A stored value above 2 selects the middle choice, the lower left corner of the sheet, and also
  // keeps the array access in range.
  RadioGroup1[s.Skiten_typ <= 2 ? s.Skiten_typ : 1]->setChecked(true);
  connect(ok, &QPushButton::clicked, this, &TFtani1::Button1Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFtani1::Button1Click() {
  RkoteiSun& s = canvas_.SunPo;
  const auto index = [](const QComboBox* b) { return static_cast<uint8_t>(std::max(0, b->currentIndex())); };
  s.TaniStyle[0] = index(ComboBox3);
  s.Tanikazu[0] = index(ComboBox4);
  s.TaniStyle[2] = index(ComboBox6);
  s.Tanikazu[2] = index(ComboBox7);
  s.TaniStyle[1] = index(ComboBox1);
  s.Tanikazu[1] = index(ComboBox2);
  s.TaniMarume = index(ComboBox5);
  // The radio buttons share a parent and exclude each other, so one of them is checked, and its
  // position is the stored value.
  for (uint8_t i = 0; i < 3; ++i)
    if (RadioGroup1[i]->isChecked()) s.Skiten_typ = i;
  accept();
}

}  // namespace kelvo
