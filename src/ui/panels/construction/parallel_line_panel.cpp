// The parallel-line panel: its three control sets, the mode buttons, the value boxes and the
// canvas's notifications of the offset commands.
#include "ui/panels/construction/parallel_line_panel.h"

#include "canvas/commands/offset_commands.h"
#include "platform/format.h"
#include "settings/program_settings.h"
#include "ui/controls/choice_popup.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/panel_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>

namespace kelvo {
namespace {

// A hint with a leading "|" goes to the status line only; others are also the tool tip.
QToolButton* Button(QWidget* parent, const QString& caption, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  SetHint(b, hint);
  return b;
}

// Shows a value in a box and commits it.
void Show(ValueComboBase* b, const QString& text) {
  b->setEditText(text);
  b->Atai_Set();
}

}  // namespace

// modeMemory_ refers to byte 4 of the stored panel state, so a mode method that assigns it has
// also remembered the mode. The constructor connects the controls and shows the offset set, but
// switches no canvas command.
TFrame4::TFrame4(PanelHost& host, QWidget* parent)
    : CommandPanel(host, parent), box_(host.PanelCanvas()), modeMemory_(settings().panelState.bytes[4]) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  SpeedButton2 = Button(this, QStringLiteral("複線"), QStringLiteral("|複線"));
  SpeedButton6 = Button(this, QStringLiteral("端指定"), QStringLiteral("|複線　　（端点指定）"));
  SpeedButton1 = Button(this, QStringLiteral("範囲"), QStringLiteral("|範囲選択した線分を複線化する"));
  SpeedButton15 = Button(this, QStringLiteral("2線化"), QStringLiteral("|範囲選択した線分を2線化する"));
  SpeedButton3 = Button(this, QStringLiteral("２線"), QStringLiteral("|２線"));
  SpeedButton3->setVisible(false);  // reached only through a stored mode
  for (QToolButton* b : {SpeedButton2, SpeedButton6, SpeedButton1, SpeedButton15, SpeedButton3}) {
    b->setCheckable(true);
    // Auto-exclusive buttons exclude one another within their parent. The other checkable buttons
    // of the panel do not set this flag, so pressing them does not lift the mode.
    b->setAutoExclusive(true);
  }
  SpeedButton2->setChecked(true);

  SpeedButton12 = Button(this, QStringLiteral("線指定"), QStringLiteral("|線色・線種指定"));
  SpeedButton14 = Button(this, QStringLiteral("連続"), QStringLiteral("|連続複線"));
  // Enabled by CadMessage once an offset step is done, and disabled again when the run has ended.
  SpeedButton14->setEnabled(false);
  Label1 = new QLabel(QStringLiteral(" 間隔 "), this);
  ComboCalc5 = new TComboCalc(this);
  SetHint(ComboCalc5, QStringLiteral("|複線間隔　（mm）"));
  ComboCalc5->setMinimumWidth(70);
  SpeedButton11 = Button(this, QStringLiteral("1/2"), QStringLiteral("|左クリック 1/2　右クリック 2倍"));
  SpeedButton10 = Button(this, QStringLiteral("1/3"), QStringLiteral("|左クリック 1/3　右クリック 3倍"));
  SpeedButton4 = Button(this, QStringLiteral("線間隔取得"), QStringLiteral("|2線間の間隔を取得する"));
  SpeedButton8 = Button(this, QStringLiteral("線本数"), QStringLiteral("|複線連続本数"));
  ComboCalc1 = new TComboCalc(this);
  ComboCalc1->setStatusTip(
      QStringLiteral("|複線連続本数　（0を指定すると、設定間隔で、ｸﾘｯｸ位置まで連続作図する。）"));
  SpeedButton22 = Button(this, QStringLiteral("実寸"), QStringLiteral("|実寸・図寸切替"));
  SpeedButton22->setCheckable(true);
  // ShowSet shows one of the three lists at a time. Label3, combobox2 and CheckBox1 belong to none
  // of them: they stay visible in all modes and are only enabled or disabled.
  offsetSet_ = {SpeedButton12, SpeedButton14, Label1, ComboCalc5, SpeedButton11, SpeedButton10,
                SpeedButton4,  SpeedButton8,  ComboCalc1, SpeedButton22};

  SpeedButton7 = Button(this, QStringLiteral("確定"), QStringLiteral("|範囲選択した線分を複線化する"));
  // Stays disabled until the canvas reports a changed range while RangeMode is active.
  SpeedButton7->setEnabled(false);
  SpeedButton13 = Button(this, QStringLiteral("線指定"), QStringLiteral("|線色・線種指定"));
  Label2 = new QLabel(QStringLiteral(" 間隔 "), this);
  Combocalc2 = new TCustomCombocalc(this);
  SetHint(Combocalc2, QStringLiteral("|複線間隔　（mm）"));
  ComboBox3 = new QComboBox(this);
  ComboBox3->addItems({QStringLiteral("片面"), QStringLiteral("両面")});
  ComboBox3->setStatusTip(QStringLiteral("片面-片面作図　　両面-両面作図"));
  rangeSet_ = {SpeedButton7, SpeedButton13, Label2, Combocalc2, ComboBox3};

  SpeedButton16 = Button(this, QStringLiteral("実行"), QStringLiteral("|2線化実行"));
  SpeedButton20 = Button(this, QStringLiteral("線指定"), QStringLiteral("|線色・線種指定"));
  SpeedButton17 = Button(this, QStringLiteral("間隔"), QStringLiteral("|2線間隔"));
  ComboCalc3 = new TComboCalc(this);
  SetHint(ComboCalc3, QStringLiteral("|複線間隔　（mm）"));
  SpeedButton18 = Button(this, QStringLiteral("交点包絡"), QStringLiteral("|交点包絡"));
  SpeedButton19 = Button(this, QStringLiteral("端部線付"), QStringLiteral("|端部線付"));
  SpeedButton18->setCheckable(true);
  SpeedButton19->setCheckable(true);
  // Starting state; PressStoredMode replaces it from the stored bits when the conversion was the
  // last mode.
  SpeedButton18->setChecked(true);
  SpeedButton21 = Button(this, QStringLiteral("出寸法"), QStringLiteral("|出寸法を0にする"));
  ComboCalc4 = new TComboCalc(this);
  SetHint(ComboCalc4, QStringLiteral("|交点のない位置の出寸法（mm）"));
  ComboCalc4->setMainasu(true);
  // Makes a right click emit customContextMenuRequested instead of opening a menu; the connection
  // below uses it to change the sign.
  ComboCalc4->setContextMenuPolicy(Qt::CustomContextMenu);
  conversionSet_ = {SpeedButton16, SpeedButton20, SpeedButton17, ComboCalc3, SpeedButton18, SpeedButton19,
                    SpeedButton21, ComboCalc4};

  Label3 = new QLabel(QStringLiteral("Ｗ線間隔"), this);
  combobox2 = new TComboBCalc(this);
  SetHint(combobox2, QStringLiteral("|Ｗ線間隔　中心からの距離（mm）"));
  CheckBox1 = new QCheckBox(QStringLiteral("15度毎"), this);
  SetHint(CheckBox1, QStringLiteral("|Ｗ線15度毎指定"));

  for (QWidget* w : {static_cast<QWidget*>(SpeedButton2), static_cast<QWidget*>(SpeedButton6),
                     static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(SpeedButton15),
                     static_cast<QWidget*>(SpeedButton3)})
    row->addWidget(w);
  for (const QList<QWidget*>* set : {&offsetSet_, &rangeSet_, &conversionSet_})
    for (QWidget* w : *set) row->addWidget(w);
  row->addWidget(Label3);
  row->addWidget(combobox2);
  row->addWidget(CheckBox1);
  row->addStretch(1);

  // What the canvas cannot do yet is offered disabled.
  SpeedButton4->setEnabled(box_.handlers().Bound(dtSenkankaku));
  // CadMessage enables it on a changed range, provided the canvas has the conversion.
  SpeedButton16->setEnabled(false);

  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame4::OffsetMode);
  connect(SpeedButton6, &QToolButton::clicked, this, &TFrame4::EndPointMode);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame4::RangeMode);
  connect(SpeedButton15, &QToolButton::clicked, this, &TFrame4::ToDoubleMode);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame4::DoubleLineMode);
  connect(SpeedButton14, &QToolButton::clicked, this, [this] { FukuSenRenzoku(box_); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { box_.dtcommand_Stock(dtSenkankaku); });
  // Switches between 0 and 1, and any other count goes to 0 first: 5 becomes 0, the next click
  // makes it 1. According to the box's hint, 0 means drawing on up to the clicked position.
  connect(SpeedButton8, &QToolButton::clicked, this, [this] {
    box_.SunPo.RenzokuSen = box_.SunPo.RenzokuSen != 0 ? 0 : 1;
    Show(ComboCalc1, QString::number(box_.SunPo.RenzokuSen));
  });
  // The caption names the unit in force, paper size when down and real size when up. The stored
  // flag and the canvas flag are written together so that they cannot drift apart.
  connect(SpeedButton22, &QToolButton::toggled, this, [this](bool down) {
    SpeedButton22->setText(down ? QStringLiteral("図寸") : QStringLiteral("実寸"));
    settings().drawingValues.OffsetPaperSize = down;
    box_.SunPo.fukusen_zusun = down;
  });
  // The three buttons sit in different control sets but edit the same line filter and pen colour.
  for (QToolButton* b : {SpeedButton12, SpeedButton13, SpeedButton20})
    connect(b, &QToolButton::clicked, this, [this] {
      RunSenSet2(this, box_.SunPo.SyoukyoTyp, box_.Pen_color());
    });
  // The command is switched first and the confirming operation runs after it. The test repeats the
  // condition under which CadMessage enables the button, so a canvas without the range offset is
  // never sent the operation.
  connect(SpeedButton7, &QToolButton::clicked, this, [this] {
    if (!RangeOffsetBuilt()) return;
    box_.SwitchCommand(dtFukusenHaniSen, Keep::Everything);
    box_.RunCommandOperation("FukusenHaniKakutei");
    settings().command.set_ConstructionKind(7);
  });
  connect(SpeedButton16, &QToolButton::clicked, this, [this] {
    if (!ConversionBuilt()) return;
    box_.RunCommandOperation("Wsenziko");
    this->host.RefreshWriteGroupContent();
    ToDoubleMode();
  });
  for (QToolButton* b : {SpeedButton18, SpeedButton19}) connect(b, &QToolButton::clicked, this, [this] { ApplyConversionMode(); });
  // The value is written to the box and to the settings explicitly, so it does not depend on the
  // box emitting a signal for a change made by code.
  connect(SpeedButton21, &QToolButton::clicked, this, [this] {
    ComboCalc4->Anser = 0;
    Show(ComboCalc4, QStringLiteral("0"));
    settings().drawing.ToDoubleOverhang = 0;
    FocusBox(ComboCalc3);
  });
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { box_.SunPo.kaku15_han = on ? 1 : 0; });
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    settings().drawing.RangeOffsetSides = static_cast<uint8_t>(std::max(0, i));
    FocusBox(Combocalc2);
  });

  // Value boxes.
  connect(ComboCalc5, &TComboCalc::OnClick, this, &TFrame4::StoreOffset);
  connect(ComboCalc5, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { StoreOffset(); });
  // The fraction is cut off, not rounded: 2.7 gives 2. The box's change signal is connected as
  // well as its key release, so a count set without typing is also stored.
  const auto storeCount = [this] { box_.SunPo.RenzokuSen = static_cast<int32_t>(std::trunc(ComboCalc1->Anser)); };
  connect(ComboCalc1, &TComboCalc::OnChange, this, storeCount);
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [storeCount](int, Qt::KeyboardModifiers) { storeCount(); });
  // Writes the same canvas distance and the same setting as StoreOffset, so a distance entered for
  // the range offset is the one the single offset shows next, and the other way round. Typed text
  // is taken on Enter here, while ComboCalc5 stores on every key release.
  const auto storeRange = [this] {
    box_.SunPo.FukuSun = Combocalc2->Anser;
    settings().drawingValues.OffsetDistance = Combocalc2->Anser;
  };
  connect(Combocalc2, &TCustomCombocalc::OnClick, this, storeRange);
  connect(Combocalc2, &TCustomCombocalc::OnKeyUp, this, [storeRange](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) storeRange();
  });
  // The two numbers of the pair box go to the canvas as the two gaps of the double line. The key
  // handler below also puts them into the settings, from which DoubleLineMode reloads them.
  const auto storePair = [this] {
    box_.SunPo.Wsen_Kan1 = combobox2->Anser_B;
    box_.SunPo.Wsen_kan2 = combobox2->Anser_H;
  };
  connect(combobox2, &TComboBCalc::OnClick, this, storePair);
  connect(combobox2, &TComboBCalc::OnKeyDown, this, [this, storePair](int, Qt::KeyboardModifiers) {
    storePair();
    settings().drawingValues.WLineGap1 = combobox2->Anser_B;
    settings().drawingValues.WLineGap2 = combobox2->Anser_H;
  });
  connect(ComboCalc3, &TComboCalc::OnClick, this, [this] { settings().drawing.ToDoubleGap = ComboCalc3->Anser; });
  connect(ComboCalc3, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) {
    settings().drawing.ToDoubleGap = ComboCalc3->Anser;
    if (ComboCalc4->lineEdit()) ComboCalc4->lineEdit()->selectAll();
  });
  const auto storeOverhang = [this] { settings().drawing.ToDoubleOverhang = ComboCalc4->Anser; };
  connect(ComboCalc4, &TComboCalc::OnClick, this, storeOverhang);
  connect(ComboCalc4, &TComboCalc::OnKeyUp, this, [storeOverhang](int, Qt::KeyboardModifiers) { storeOverhang(); });
  // A right click turns the overhang round: 50 becomes -50, and a second click makes it 50 again.
  // Box, value and setting are all updated, then the focus goes back to the gap box.
  connect(ComboCalc4, &QWidget::customContextMenuRequested, this, [this] {
    const double v = -ComboCalc4->Anser;
    ComboCalc4->Anser = v;
    Show(ComboCalc4, FormatG(v));
    settings().drawing.ToDoubleOverhang = v;
    FocusBox(ComboCalc3);
  });
  // These need the raw mouse release, because `clicked` does not report the right button that
  // stands for the multiples.
  for (QToolButton* b : {SpeedButton11, SpeedButton10}) b->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboCalc5, ComboCalc1, Combocalc2, ComboCalc3, ComboCalc4,
                                                    combobox2, ComboBox3, CheckBox1}) {
    w->installEventFilter(this);
    // Keys reach the edit field of a value box first.
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->installEventFilter(this);
  }
  // Sets visibility only; no mode is started yet. DoubleLineMode relies on this set being the
  // visible one when it is opened as the stored mode.
  ShowSet(Set::Offset);
}

// The pair box and ComboBox3 are not listed. Their values live in the settings as the two line
// gaps and RangeOffsetSides.
QList<QComboBox*> TFrame4::StoredBoxes() const { return {ComboCalc5, ComboCalc1, Combocalc2, ComboCalc3, ComboCalc4}; }

// Decides whether "確定" may be enabled and whether its click does anything.
bool TFrame4::RangeOffsetBuilt() const { return box_.handlers().Bound(dtFukusenHaniSen); }
// The double-line conversion runs as a command operation of the canvas.
bool TFrame4::ConversionBuilt() const { return box_.CommandOperationBound("Wsenziko"); }

QWidget* TFrame4::FirstBox() const { return ComboCalc5; }

// The line filter placed in SunPo here is the one the "線指定" buttons hand to their dialog.
void TFrame4::SetUpState() {
  box_.SunPo.SyoukyoTyp = OffsetLineFilter();
  box_.SwitchCommand(dtFukusen, Keep::Everything);
}

// The repeat count is not remembered: it starts at 1 each time. The distance and pair boxes are
// not filled here, because the mode methods load them from the settings on entry.
void TFrame4::ShowValues() {
  box_.SunPo.kaku15_han = 1;
  box_.SunPo.RenzokuSen = 1;
  Show(ComboCalc1, QStringLiteral("1"));
  Show(ComboCalc3, ShortestText(settings().drawing.ToDoubleGap));
  Show(ComboCalc4, ShortestText(settings().drawing.ToDoubleOverhang));
  const bool paper = settings().drawingValues.OffsetPaperSize;
  // setChecked emits `toggled` only when the state changes. The caption and the canvas flag are
  // therefore set explicitly as well, so they are right when the button already had that state.
  SpeedButton22->setChecked(paper);
  SpeedButton22->setText(paper ? QStringLiteral("図寸") : QStringLiteral("実寸"));
  box_.SunPo.fukusen_zusun = paper;
}

void TFrame4::PressStoredMode() {
  if (modeMemory_ == 4) {
    SpeedButton18->setChecked((settings().drawing.ToDoubleMode & 1) != 0);
    SpeedButton19->setChecked((settings().drawing.ToDoubleMode & 2) != 0);
  }
  PressMode(modeMemory_);
}

// The numbers do not follow the order on the row: 2 is the hidden double line, 3 the range and 4
// the conversion. setChecked does not emit `clicked`, so the mode method is called here. An
// unknown number changes nothing.
void TFrame4::PressMode(int mode) {
  switch (mode) {
    case 0: SpeedButton2->setChecked(true); OffsetMode(); break;
    case 1: SpeedButton6->setChecked(true); EndPointMode(); break;
    case 2: SpeedButton3->setChecked(true); DoubleLineMode(); break;
    case 3: SpeedButton1->setChecked(true); RangeMode(); break;
    case 4: SpeedButton15->setChecked(true); ToDoubleMode(); break;
    default: break;
  }
}

// The cycle of the Space key: 0, 1, 3, 4 and back to 0. Mode 2 is never entered this way; from it
// the cycle goes on at 0.
void TFrame4::NextMode() {
  switch (modeMemory_) {
    case 0: PressMode(1); break;
    case 1: PressMode(3); break;
    case 3: PressMode(4); break;
    default: PressMode(0); break;
  }
}

// Moves along the visible modes and stops at the ends: from mode 3, at position 2, a step of 1 or
// more gives mode 4. Mode 2 has no place in this order, so stepping is ignored there. A step at an
// end presses the same mode again.
void TFrame4::StepMode(int step) {
  static constexpr int kOrder[] = {0, 1, 3, 4};
  if (modeMemory_ == 2) return;
  int at = 0;
  for (int i = 0; i < 4; ++i)
    if (kOrder[i] == modeMemory_) at = i;
  PressMode(kOrder[std::clamp(at + step, 0, 3)]);
}

void TFrame4::ShowSet(Set s) {
  for (QWidget* w : offsetSet_) w->setVisible(s == Set::Offset);
  for (QWidget* w : rangeSet_) w->setVisible(s == Set::Range);
  for (QWidget* w : conversionSet_) w->setVisible(s == Set::Conversion);
}

void TFrame4::FocusBox(QComboBox* b) {
  if (b->lineEdit()) b->lineEdit()->selectAll();
  b->setFocus();
}

// Common to the single offset and the offset with a chosen end; the two differ in the remembered
// number and the canvas command. It also undoes what DoubleLineMode did to the enabled states, so
// each control disabled there must be enabled again here.
void TFrame4::LineOffsetMode(uint8_t mode, Sbuttontype state) {
  modeMemory_ = mode;
  ShowSet(Set::Offset);
  combobox2->setEnabled(false);
  Label3->setEnabled(false);
  ComboCalc5->setEnabled(true);
  Label1->setEnabled(true);
  CheckBox1->setEnabled(false);
  // Asked again instead of simply enabled, because the button may only be offered when the canvas
  // has a handler for it.
  SpeedButton4->setEnabled(box_.handlers().Bound(dtSenkankaku));
  ComboCalc1->setEnabled(true);
  box_.SwitchCommand(state);
  // Set after the command switch, from the stored distance, so the canvas and the box start from
  // the same number whatever the switch does to SunPo.
  box_.SunPo.FukuSun = settings().drawingValues.OffsetDistance;
  ComboCalc5->Anser = box_.SunPo.FukuSun;
  Show(ComboCalc5, ShortestText(box_.SunPo.FukuSun));
  FocusBox(ComboCalc5);
}

void TFrame4::OffsetMode() { LineOffsetMode(0, dtFukusen); }
void TFrame4::EndPointMode() { LineOffsetMode(1, dtFukuSenTanbu); }

// Begins with selecting a range. The offset itself runs when "確定" is pressed or the range is
// fixed, so the button stays disabled until CadMessage learns of a range.
void TFrame4::RangeMode() {
  modeMemory_ = 3;
  ShowSet(Set::Range);
  box_.SwitchCommand(dtHani);
  box_.SunPo.FukuSun = settings().drawingValues.OffsetDistance;
  Combocalc2->Anser = box_.SunPo.FukuSun;
  Combocalc2->setEditText(ShortestText(box_.SunPo.FukuSun));
  Combocalc2->Atai_Set();
  SpeedButton7->setEnabled(false);
  FocusBox(Combocalc2);
}

// Also called after a finished conversion, to get ready for the next range. ApplyConversionMode
// brings the stored bits and the overhang controls into line with the two option buttons.
void TFrame4::ToDoubleMode() {
  modeMemory_ = 4;
  ShowSet(Set::Conversion);
  box_.SwitchCommand(dtHani);
  SpeedButton16->setEnabled(false);
  ApplyConversionMode();
  FocusBox(ComboCalc3);
}

void TFrame4::DoubleLineMode() {
  modeMemory_ = 2;
  box_.SwitchCommand(dtwsen);
  const double g1 = settings().drawingValues.WLineGap1, g2 = settings().drawingValues.WLineGap2;
  // The pair box takes its two numbers as one text separated by a comma. The canvas gets the
  // stored numbers directly, so formatting does not affect them.
  combobox2->setEditText(FormatG(g1) + QLatin1Char(',') + FormatG(g2));
  combobox2->Atai_Set();
  box_.SunPo.Wsen_Kan1 = g1;
  box_.SunPo.Wsen_kan2 = g2;
  // The reverse of LineOffsetMode: the pair box and the 15-degree option become usable, and the
  // single distance, its measuring button and the repeat count are disabled. ShowSet is not
  // called, so the visible set stays as it is.
  combobox2->setEnabled(true);
  Label3->setEnabled(true);
  ComboCalc5->setEnabled(false);
  Label1->setEnabled(false);
  CheckBox1->setEnabled(true);
  SpeedButton4->setEnabled(false);
  ComboCalc1->setEnabled(false);
  FocusBox(combobox2);
}

void TFrame4::ApplyConversionMode() {
  const bool envelope = SpeedButton18->isChecked(), ends = SpeedButton19->isChecked();
  // Bit 0 stands for the joined intersections and bit 1 for the end lines, so both together give
  // 3. PressStoredMode decodes the same bits.
  settings().drawing.ToDoubleMode = static_cast<uint8_t>((envelope ? 1 : 0) | (ends ? 2 : 0));
  // The overhang can be edited only while no end lines are drawn; its value is kept while the box
  // is disabled.
  SpeedButton21->setEnabled(!ends);
  ComboCalc4->setEnabled(!ends);
}

// The canvas uses the distance in SunPo, and the modes reload it from the setting on entry, so
// both have to be written together.
void TFrame4::StoreOffset() {
  box_.SunPo.FukuSun = ComboCalc5->Anser;
  settings().drawingValues.OffsetDistance = ComboCalc5->Anser;
}

// Works on the current value, so repeated presses add up: 900 with a factor of 1/3 gives 300, then
// 100. StoreOffset comes last because it reads the value the box holds after the commit.
void TFrame4::ScaleOffset(double factor) {
  const double v = ComboCalc5->Anser * factor;
  ComboCalc5->Anser = v;
  Show(ComboCalc5, FormatG(v));
  StoreOffset();
}

bool TFrame4::CadMessage(int code) {
  const bool offset = modeMemory_ == 0 || modeMemory_ == 1;
  switch (code) {
    case panel_note::kStepDone:
      // Outside the two offset modes the note is declined with false, and the boxes are left
      // alone.
      if (!offset) return false;
      // Text that was typed but not yet committed becomes the value first, and only then is it
      // stored.
      ComboCalc5->Atai_Set();
      StoreOffset();
      SpeedButton14->setEnabled(true);
      FocusBox(ComboCalc5);
      return true;
    case panel_note::kValueRead:
      // The flow is reversed here: the canvas already holds the new distance, and the box and the
      // setting follow it. In the other modes the note is accepted without effect.
      if (offset) {
        ComboCalc5->Anser = box_.SunPo.FukuSun;
        Show(ComboCalc5, FormatG(box_.SunPo.FukuSun));
        settings().drawingValues.OffsetDistance = box_.SunPo.FukuSun;
        FocusBox(ComboCalc5);
      }
      return true;
    case panel_note::kRangeChanged:
      // The button of the active mode is enabled only if the canvas can carry out its action; a
      // range changed in another mode enables neither.
      if (modeMemory_ == 3) SpeedButton7->setEnabled(RangeOffsetBuilt());
      if (modeMemory_ == 4) SpeedButton16->setEnabled(ConversionBuilt());
      return true;
    case panel_note::kDoubleLineStarted:
      if (modeMemory_ == 2) FocusBox(combobox2);
      return true;
    case panel_note::kRightClickRead:
      // A right click on the canvas swaps the plain offset and the one with a chosen end; the
      // other modes ignore it.
      if (modeMemory_ == 0) PressMode(1);
      else if (modeMemory_ == 1) PressMode(0);
      return true;
    case panel_note::kRangeFixed:
      // Fixing the range acts like pressing the button, so the handlers connected in the
      // constructor do the work. The enabled test requires that a range was reported before.
      if (modeMemory_ == 3 && SpeedButton7->isEnabled()) SpeedButton7->click();
      if (modeMemory_ == 4 && SpeedButton16->isEnabled()) SpeedButton16->click();
      return true;
    case panel_note::kMirrorDone:
      // Enters the range mode afresh, whichever mode was active.
      PressMode(3);
      return true;
    case panel_note::kRunEnded:
      SpeedButton14->setEnabled(false);
      return true;
    default:
      return false;
  }
}

// Row 0 leads to the range offset and row 2 to the conversion; any other row changes nothing. The
// argument is not used.
void TFrame4::Button_Click(int) {
  const int row = RunMigiMenu(this, 3);
  if (row == 0) PressMode(3);
  else if (row == 2) PressMode(4);
}

bool TFrame4::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && (watched == SpeedButton11 || watched == SpeedButton10)) {
    const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
    const double n = watched == SpeedButton11 ? 2 : 3;
    // For SpeedButton10 the right button gives 3 and the left 1/3; for SpeedButton11 they give 2
    // and 1/2. A different button halves the distance with either of them.
    ScaleOffset(b == Qt::RightButton ? n : b == Qt::LeftButton ? 1 / n : 0.5);
  } else if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Returning true keeps the space out of the box's text.
    if (key == Qt::Key_Space) {
      NextMode();
      return true;
    }
    // In the pair box and its edit field the arrow keys are not handed to the canvas, so they
    // remain usable for moving within the two numbers. Page Up and Page Down still go to the
    // canvas from there.
    if (CanvasKey(key, watched != combobox2 && watched != combobox2->lineEdit())) {
      host.FocusCanvas();
      return true;
    }
  } else if (e->type() == QEvent::Enter) {
    // The cast takes in every combo box that is watched, including ComboBox3, which has no text to
    // select but still gets the focus. The check box is passed over.
    if (auto* b = qobject_cast<QComboBox*>(watched); b && b->isVisible()) FocusBox(b);
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
