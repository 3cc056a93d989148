// The tidy panel: controls and rows of the seven modes, set-up with the hand-overs, the mode and
// sub-mode buttons, each mode's "実行", the value boxes and lists, notifications and the wheel.
#include "ui/panels/editing/tidy_panel.h"

#include "canvas/cad_box.h"
#include "canvas/commands/cleanup_commands.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "canvas/commands/text/text_frames.h"
#include "canvas/panel_notifications.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "platform/inifile.h"
#include "platform/numeric.h"
#include "settings/dialog_settings_file.h"
#include "settings/program_settings.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/editing/formula_selection_dialog.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_alignment_dialog.h"
#include "ui/panels/text/text_base_point_dialog.h"
#include "ui/panels/text/text_number_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

namespace kelvo {
namespace {

// Runs clean-up and batch conversions on the canvas from one row of controls, of which each mode
// shows its own part. A mode click stores the mode, swaps the visible controls and, except for the
// optimising mode, starts a range selection filtered to the kinds the mode works on. The canvas
// answers through CadMessage, which enables the mode's run button when the range changes and
// triggers it when the range is fixed. The seven modes share the one field TidySubMode, so a mode
// may find a number there that another mode left, and the mode clicks have to cope with that.
const QString kFormulaSection = QStringLiteral("siki_set");


QLabel* AddLabel(QWidget* parent, QHBoxLayout* row, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  row->addWidget(l);
  return l;
}

// Entries run from 0 to last inclusive, so last = 5 gives six entries. Index and shown number are
// therefore equal, and the list handlers store the index directly as the value.
QComboBox* AddList(QWidget* parent, QHBoxLayout* row, const QString& hint, int last) {
  auto* b = new QComboBox(parent);
  for (int i = 0; i <= last; ++i) b->addItem(QString::number(i));
  SetHint(b, hint);
  row->addWidget(b);
  return b;
}

QStringList Numbers(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* s : items) out.append(QString::fromLatin1(s));
  return out;
}

// The stored size of a box value in tenths of a millimetre (halves to even).
uint16_t Tenths(double v) { return static_cast<uint16_t>(std::clamp<int64_t>(Round(v), 0, 0xFFFF)); }

// Builds a selection filter from one kind bit and its detail bits. With lineKinds the ten colour
// and ten style bits are set and first and count are ignored; otherwise count bits from first on
// are set, so SakLMozi1 with 60 covers SakLMozi1 to SakLMozi1 + 59. The detail bits must stay
// consecutive for this arithmetic to hold.
TSyoukyoTyp FilterOf(bool lineKinds, size_t kind, size_t first, int count) {
  TSyoukyoTyp f;
  f.set(kind);
  if (lineKinds) {
    for (int i = 0; i < 10; ++i) f.set(SakLcol1 + static_cast<size_t>(i));
    for (int i = 0; i < 10; ++i) f.set(SakLStyle1 + static_cast<size_t>(i));
  } else {
    for (int i = 0; i < count; ++i) f.set(first + static_cast<size_t>(i));
  }
  return f;
}

}  // namespace

// Creates the controls of the seven modes once, side by side in a single row; BeginMode later
// decides which of them are visible. The sub-mode buttons of a mode share an exclusive group,
// which lets the run methods find the choice by asking which button is checked.
TFrame26::TFrame26(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  QButtonGroup* modes = ExclusiveGroup(this);
  SpeedButton1 = AddRowButton(this, row, QStringLiteral("重複削除"), QStringLiteral("|重複要素を削除し、線分を連結する。"), modes);
  SpeedButton2 = AddRowButton(this, row, QStringLiteral("最適化"), QStringLiteral("|データの並べ替え"), modes);
  SpeedButton4 = AddRowButton(this, row, QStringLiteral("整列"), QStringLiteral("|文字間の位置整列"), modes);
  SpeedButton9 = AddRowButton(this, row, QStringLiteral("回転"), QStringLiteral("|文字の回転"), modes);
  SpeedButton14 = AddRowButton(this, row, QStringLiteral("全半/文変"),
                      QStringLiteral("|文字を全角<-->半角へ一括変換、横字<-->縦字へ一括変換"), modes);
  SpeedButton21 = AddRowButton(this, row, QStringLiteral("任意ｻｲｽﾞ"), QStringLiteral("|任意ｻｲｽﾞ文字<-->基本文字に一括変換"), modes);
  SpeedButton30 = AddRowButton(this, row, QStringLiteral("・→○"), QStringLiteral("|点<-->円一括変換"), modes);
  SpeedButton1->setChecked(true);

  // "重複削除".
  QButtonGroup* kinds = ExclusiveGroup(this);
  SpeedButton35 = AddRowButton(this, row, QStringLiteral("線"), QStringLiteral("線連結重複整理"), kinds);
  SpeedButton36 = AddRowButton(this, row, QStringLiteral("点"), QStringLiteral("点整理"), kinds);
  SpeedButton37 = AddRowButton(this, row, QStringLiteral("円"), QStringLiteral("円整理"), kinds);
  SpeedButton38 = AddRowButton(this, row, QStringLiteral("文字"), QStringLiteral("文字整理"), kinds);
  SpeedButton35->setChecked(true);
  SpeedButton3 = AddRowButton(this, row, QStringLiteral("実行"), QString());
  // "最適化".
  QButtonGroup* order = ExclusiveGroup(this);
  SpeedButton41 = AddRowButton(this, row, QStringLiteral("要素順"), QStringLiteral("|線→円→点→文字の順に、データーを並べ替える。"), order);
  SpeedButton42 = AddRowButton(this, row, QStringLiteral("表示順"),
                      QStringLiteral("|非表示データ→表示のみデータ→表示データの順に並び替える。"), order);
  SpeedButton44 = AddRowButton(this, row, QStringLiteral("表示範囲"),
                      QStringLiteral("|キャンバス内に表示れている要素を、編集時の速度を優先にソートする。"), order);
  SpeedButton41->setChecked(true);
  SpeedButton8 = AddRowButton(this, row, QStringLiteral("実行"), QString());
  // "整列".
  SpeedButton7 = AddRowButton(this, row, QStringLiteral("設定"), QString());
  SpeedButton6 = AddRowButton(this, row, QStringLiteral("実行"), QString());
  // "回転".
  QButtonGroup* turns = ExclusiveGroup(this);
  SpeedButton11 = AddRowButton(this, row, QStringLiteral("  +90°"), QString(), turns);
  SpeedButton12 = AddRowButton(this, row, QStringLiteral("  +180°"), QString(), turns);
  SpeedButton13 = AddRowButton(this, row, QStringLiteral("  -90°"), QString(), turns);
  SpeedButton25 = AddRowButton(this, row, QStringLiteral("　All 0°"), QString(), turns);
  SpeedButton26 = AddRowButton(this, row, QStringLiteral("　All 90°"), QString(), turns);
  SpeedButton45 = AddRowButton(this, row, QStringLiteral("枠線"), QString(), turns);
  // Stays outside the rotation group because it opens the frame settings and is no choice of its
  // own; pressing it leaves the checked rotation as it is.
  SpeedButton46 = AddRowButton(this, row, QStringLiteral("▼"), QString());
  SpeedButton18 = AddRowButton(this, row, QStringLiteral("逆文字"), QStringLiteral("文字を逆から読めるように一括変換"), turns);
  SpeedButton12->setChecked(true);
  SpeedButton10 = AddRowButton(this, row, QStringLiteral("実行"), QString());
  // "全半/文変".
  QButtonGroup* conversions = ExclusiveGroup(this);
  SpeedButton16 = AddRowButton(this, row, QStringLiteral("全→半"), QStringLiteral("全角から半角に変換"), conversions);
  SpeedButton17 = AddRowButton(this, row, QStringLiteral("半→全"), QStringLiteral("半角から全角に変換"), conversions);
  SpeedButton19 = AddRowButton(this, row, QStringLiteral("横→縦"),
                      QStringLiteral("横文字を縦文字へ一括変換任意ｻｲｽﾞ文字へ一括変換"), conversions);
  SpeedButton20 = AddRowButton(this, row, QStringLiteral("縦→横"),
                      QStringLiteral("縦文字を横文字へ一括変換任意ｻｲｽﾞ文字へ一括変換"), conversions);
  SpeedButton39 = AddRowButton(this, row, QStringLiteral("空白削除"), QStringLiteral("文字列の先頭と最後の空白を一括削除"),
                      conversions);
  SpeedButton28 = AddRowButton(this, row, QStringLiteral("値変更"), QString(), conversions);
  SpeedButton29 = AddRowButton(this, row, QStringLiteral("▼"), QString());
  SpeedButton16->setChecked(true);
  Label9 = AddLabel(this, row, QStringLiteral("基準点"));
  ComboBox4 = new QComboBox(this);
  ComboBox4->addItems({QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")});
  row->addWidget(ComboBox4);
  SpeedButton40 = AddRowButton(this, row, QStringLiteral("個別"), QString());
  SpeedButton15 = AddRowButton(this, row, QStringLiteral("実行"), QString());
  // "任意ｻｲｽﾞ".
  QButtonGroup* sizes = ExclusiveGroup(this);
  SpeedButton23 = AddRowButton(this, row, QStringLiteral("任意→基本"), QStringLiteral("任意ｻｲｽﾞ文字から基本文字サイズへ一括変換"), sizes);
  SpeedButton24 = AddRowButton(this, row, QStringLiteral("基本→任意"), QStringLiteral("基本文字サイズから任意ｻｲｽﾞ文字へ一括変換"), sizes);
  SpeedButton27 = AddRowButton(this, row, QStringLiteral("任意フォント変"),
                      QStringLiteral("基本文字サイズ数値をそのまま任意文字サイズに一括変換"), sizes);
  SpeedButton24->setChecked(true);
  Label1 = AddLabel(this, row, QStringLiteral("WXH"));
  ComboBCalc1 = new TComboBCalc(this);
  ComboBCalc1->setStatusTip(QStringLiteral("文字サイズ幅ｘ高(単位mm*10)　　数値を0にすると文字ＮＯの設定サイズになる"));
  ComboBCalc1->setZerokyohi(true);
  ComboBCalc1->SetHistory(Numbers({"0,0", "20,20", "25,25", "30,30", "40,40", "50,50", "60,60", "70,70", "80,80", "90,90"}));
  row->addWidget(ComboBCalc1);
  Label2 = AddLabel(this, row, QStringLiteral("空"));
  ComboCalc1 = NewValueBox(this, QStringLiteral("文字間のあき(単位mm*10)　　　数値を0にすると文字ＮＯの設定サイズになる"),
                           Numbers({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}), QString());
  row->addWidget(ComboCalc1);
  Label3 = AddLabel(this, row, QStringLiteral("太"));
  ComboBox1 = AddList(this, row, QStringLiteral("|文字太さ　（0:文字ＮＯの設定値　　1～9：指定）"), 9);
  Label4 = AddLabel(this, row, QStringLiteral("斜"));
  ComboBox2 = AddList(this, row, QStringLiteral("|イタリック指定　（0:文字ＮＯの設定値　　1：指定）"), 1);
  Label5 = AddLabel(this, row, QStringLiteral("ﾌｫﾝﾄ"));
  ComboBox3 = AddList(this, row, QStringLiteral("|フォント指定（0::文字ＮＯの設定ﾌｫﾝﾄ　　1～5：基本設定の個別文字の番号）"), 5);
  SpeedButton22 = AddRowButton(this, row, QStringLiteral("実行"), QString());
  // "・→○".
  QButtonGroup* points = ExclusiveGroup(this);
  SpeedButton33 = AddRowButton(this, row, QStringLiteral("○→・"), QStringLiteral("円から点に変換"), points);
  SpeedButton32 = AddRowButton(this, row, QStringLiteral("・→○"),
                      QStringLiteral("点から円に変換。半径、扁平率の数値となる。半径が0の場合0.2に、扁平率が0の場合1となる。"),
                      points);
  SpeedButton34 = AddRowButton(this, row, QStringLiteral("○→○"),
                      QStringLiteral("|数値の半径に変更する。偏平の数値が0の場合は、選択円の扁平率のままとなる。半径がマイナスでもプラスの半径となる。半径が0の場合は0.2となる。"),
                      points);
  SpeedButton43 = AddRowButton(this, row, QStringLiteral("○→🔴"),
                      QStringLiteral("|半径の数値は、選択円の半径に加算する。偏平が0の場合は選択円の扁平率のままとなる."), points);
  SpeedButton33->setChecked(true);
  Label6 = AddLabel(this, row, QStringLiteral("半径"));
  ComboCalc2 = NewValueBox(this, QStringLiteral("点→円変換後の円半径　　図寸　"),
                           Numbers({"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1", "2", "3", "4", "5"}),
                           QString());
  ComboCalc2->setMainasu(true);
  ComboCalc2->setZerokyohi(true);
  row->addWidget(ComboCalc2);
  Label7 = AddLabel(this, row, QStringLiteral("扁平率"));
  ComboCalc3 = NewValueBox(this, QStringLiteral("|扁平率"), Numbers({"0", "1", "0.9", "0.8", "0.7", "0.6", "0.5"}), QString());
  ComboCalc3->setZerokyohi(true);
  row->addWidget(ComboCalc3);
  SpeedButton31 = AddRowButton(this, row, QStringLiteral("実行"), QString());
  row->addStretch(1);

  // These five run buttons work on a selection and wait for CadMessage to enable them. The run
  // buttons of the duplicates and of the optimising start enabled.
  for (QToolButton* b : {SpeedButton6, SpeedButton10, SpeedButton15, SpeedButton22, SpeedButton31}) b->setEnabled(false);
  // Follows the row from left to right, which is the order StepMode walks through. StepMode also
  // relies on SpeedButton1 being the first entry.
  SetModeOrder({SpeedButton1, SpeedButton2, SpeedButton4, SpeedButton9, SpeedButton14, SpeedButton21, SpeedButton30});

  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame26::DuplicatesClick);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame26::OptimiseClick);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame26::AlignClick);
  connect(SpeedButton9, &QToolButton::clicked, this, &TFrame26::RotateClick);
  connect(SpeedButton14, &QToolButton::clicked, this, &TFrame26::ConvertClick);
  connect(SpeedButton21, &QToolButton::clicked, this, &TFrame26::FreeSizeClick);
  connect(SpeedButton30, &QToolButton::clicked, this, &TFrame26::PointCircleClick);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame26::DuplicatesRun);
  connect(SpeedButton8, &QToolButton::clicked, this, &TFrame26::OptimiseRun);
  connect(SpeedButton6, &QToolButton::clicked, this, &TFrame26::AlignRun);
  connect(SpeedButton10, &QToolButton::clicked, this, &TFrame26::RotateRun);
  connect(SpeedButton15, &QToolButton::clicked, this, &TFrame26::ConvertRun);
  connect(SpeedButton22, &QToolButton::clicked, this, &TFrame26::FreeSizeRun);
  connect(SpeedButton31, &QToolButton::clicked, this, &TFrame26::PointCircleRun);
  connect(SpeedButton7, &QToolButton::clicked, this, &TFrame26::AlignSettings);
  connect(SpeedButton46, &QToolButton::clicked, this, &TFrame26::FrameSettings);
  connect(SpeedButton40, &QToolButton::clicked, this, &TFrame26::TextNumberSettings);
  connect(SpeedButton29, &QToolButton::clicked, this, &TFrame26::FormulaSettings);

  // The kinds of the duplicates.
  const auto kind = [this](QToolButton* b, Kinds k, uint8_t sub) {
    // The kind and the number are captured by value, since the click comes long after this
    // constructor has ended. The numbers do not follow the row: lines are 1 and points 0, and
    // DuplicatesClick maps them back, so both places must change together.
    connect(b, &QToolButton::clicked, this, [this, k, sub] {
      SelectKinds(k, true);
      settings().panelSettings.TidySubMode = sub;
    });
  };
  kind(SpeedButton35, Kinds::Lines, 1);
  kind(SpeedButton36, Kinds::Points, 0);
  kind(SpeedButton37, Kinds::Circles, 2);
  kind(SpeedButton38, Kinds::Texts, 3);
  // The rotations: "逆文字" keeps the sub-mode.
  const auto turn = [this](QToolButton* b, int sub) {
    connect(b, &QToolButton::clicked, this, [this, sub] {
      // A sub of -1 leaves the stored number at the last real rotation. RotateRun therefore
      // recognises "逆文字" by its checked button, and PressStoredMode brings back the earlier
      // rotation when the panel is opened again.
      if (sub >= 0) settings().panelSettings.TidySubMode = static_cast<uint8_t>(sub);
      SelectTextsKeepingHandOver();
    });
  };
  turn(SpeedButton11, 0);
  turn(SpeedButton12, 1);
  turn(SpeedButton13, 2);
  turn(SpeedButton25, 3);
  turn(SpeedButton26, 4);
  turn(SpeedButton45, 5);
  turn(SpeedButton18, -1);
  // The conversions only choose.
  const auto choose = [this](QToolButton* b, uint8_t sub) {
    // The selection is left untouched, so the conversion can be changed after the texts have been
    // picked. These numbers are not the command numbers: "値変更" is 4 here but 7 in ConvertRun, and
    // "空白削除" is 5 here but 8 there.
    connect(b, &QToolButton::clicked, this, [sub] { settings().panelSettings.TidySubMode = sub; });
  };
  choose(SpeedButton16, 0);
  choose(SpeedButton17, 1);
  choose(SpeedButton19, 2);
  choose(SpeedButton20, 3);
  choose(SpeedButton28, 4);
  choose(SpeedButton39, 5);
  connect(ComboBox4, &QComboBox::activated, this, [this](int) { ComboBox4Change(); });
  // The free-size kinds.
  connect(SpeedButton23, &QToolButton::clicked, this, [this] {
    ShowSizeBoxes(false, false);
    settings().panelSettings.TidySubMode = 0;
  });
  connect(SpeedButton24, &QToolButton::clicked, this, [this] {
    const RFirstData15Rec& f = settings().RFirstData15;
    // A stored value beyond the list shows entry 0, so a kfutosa of 12 appears as 0. Setting the
    // index in code sends no activated signal, so the stored 12 stays until the user picks an
    // entry.
    ComboBox1->setCurrentIndex(f.kfutosa <= 9 ? f.kfutosa : 0);
    ComboBox2->setCurrentIndex(f.kitalic <= 1 ? f.kitalic : 0);
    ComboBox3->setCurrentIndex(f.Kfont <= 5 ? f.Kfont : 0);
    ShowSizeBoxes(true, true);
    settings().panelSettings.TidySubMode = 1;
  });
  connect(SpeedButton27, &QToolButton::clicked, this, [this] {
    ShowSizeBoxes(false, true);
    settings().panelSettings.TidySubMode = 2;
  });
  // The point and circle conversions.
  const auto convert = [this](QToolButton* b, uint8_t sub) {
    connect(b, &QToolButton::clicked, this, [this, sub] {
      // The clicked signal comes after the button's check state has changed, so PointCircleKinds
      // already sees the new choice. Changing the conversion discards the selection, because
      // circles and points need different filters.
      settings().panelSettings.TidySubMode = sub;
      SelectKinds(PointCircleKinds(), true);
    });
  };
  convert(SpeedButton33, 1);
  convert(SpeedButton32, 0);
  convert(SpeedButton34, 2);
  convert(SpeedButton43, 3);

  // Value boxes and lists.
  const auto storeSize = [this] {
    // The width and height are taken together from the parsed pair. They are already in the stored
    // unit, so an entry of 30,40 is stored as 30 and 40 without scaling.
    RFirstData15Rec& f = settings().RFirstData15;
    f.Kmoziw = Tenths(ComboBCalc1->Anser_B);
    f.kmozih = Tenths(ComboBCalc1->Anser_H);
  };
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, storeSize);
  // A pair is stored on Enter and not on other keys, which keeps a half-typed pair out of the
  // settings. The spacing, radius and flattening boxes have a single number and store on each key
  // release instead.
  connect(ComboBCalc1, &TComboBCalc::OnKeyDown, this, [storeSize](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) storeSize();
  });
  const auto storeSpacing = [this] { settings().RFirstData15.kmoziaki = Tenths(ComboCalc1->Anser); };
  connect(ComboCalc1, &TComboCalc::OnClick, this, storeSpacing);
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [storeSpacing](int, Qt::KeyboardModifiers) { storeSpacing(); });
  // The radius goes to the canvas's SunPo, not to the program settings that hold the text sizes;
  // ShowValues reads it back from there. The lambda uses the member host, as the parameter host_
  // is gone once the constructor ends.
  const auto storeRadius = [this] { host.PanelCanvas().SunPo.tentoen_r = ComboCalc2->Anser; };
  connect(ComboCalc2, &TComboCalc::OnClick, this, storeRadius);
  connect(ComboCalc2, &TComboCalc::OnKeyUp, this, [storeRadius](int, Qt::KeyboardModifiers) { storeRadius(); });
  const auto storeFlattening = [this] { host.PanelCanvas().SunPo.tentoen_henpei = ComboCalc3->Anser; };
  connect(ComboCalc3, &TComboCalc::OnClick, this, storeFlattening);
  connect(ComboCalc3, &TComboCalc::OnKeyUp, this, [storeFlattening](int, Qt::KeyboardModifiers) { storeFlattening(); });
  // The activated signal comes from user choices, not from setCurrentIndex, so filling the lists
  // in code does not write the settings. The lower bound of 0 keeps an index of -1 from wrapping
  // to 255 in the cast.
  connect(ComboBox1, &QComboBox::activated, this,
          [](int i) { settings().RFirstData15.kfutosa = static_cast<uint8_t>(std::max(0, i)); });
  connect(ComboBox2, &QComboBox::activated, this,
          [](int i) { settings().RFirstData15.kitalic = static_cast<uint8_t>(std::max(0, i)); });
  connect(ComboBox3, &QComboBox::activated, this,
          [](int i) { settings().RFirstData15.Kfont = static_cast<uint8_t>(std::max(0, i)); });
  WireValueBox(ComboBCalc1);
  WireValueBox(ComboCalc1);
  WireValueBox(ComboCalc2);
  // The flattening box has no key handling of its own: Space, the page and arrow keys stay its.
  connect(ComboCalc3, &CalcComboBase::OnDblClick, this, [this] { OpenCalcKeypad(ComboCalc3, true); });

  // A tool button sends clicked for the left mouse button, so the right-button shortcuts of these
  // two have to be caught as raw events in eventFilter.
  SpeedButton4->installEventFilter(this);
  SpeedButton28->installEventFilter(this);
  ShowSizeBoxes(true, true);
}

QList<QComboBox*> TFrame26::StoredBoxes() const { return {ComboBCalc1, ComboCalc1, ComboCalc2}; }

QToolButton* TFrame26::ModeButton(uint8_t mode) const {
  switch (mode) {
    case kDuplicates: return SpeedButton1;
    case kAlign: return SpeedButton4;
    case kOptimise: return SpeedButton2;
    case kRotate: return SpeedButton9;
    case kConvert: return SpeedButton14;
    case kFreeSize: return SpeedButton21;
    case kPointCircle: return SpeedButton30;
    default: return nullptr;
  }
}

// Gives the "実行" button of a mode, or null for a number that is no mode. CadMessage depends on
// that null when DownMode finds no button down.
QToolButton* TFrame26::RunButton(uint8_t mode) const {
  switch (mode) {
    case kDuplicates: return SpeedButton3;
    case kAlign: return SpeedButton6;
    case kOptimise: return SpeedButton8;
    case kRotate: return SpeedButton10;
    case kConvert: return SpeedButton15;
    case kFreeSize: return SpeedButton22;
    case kPointCircle: return SpeedButton31;
    default: return nullptr;
  }
}

// Finds the active mode from the checked buttons instead of the stored entry. The loop needs the
// mode numbers from kDuplicates to kPointCircle to be consecutive and each to have a case in
// ModeButton, because the result is dereferenced without a check. The value 0xFF means that no
// mode is down.
uint8_t TFrame26::DownMode() const {
  for (uint8_t m = kDuplicates; m <= kPointCircle; ++m)
    if (ModeButton(m)->isChecked()) return m;
  return 0xFF;
}

// Stores the mode for the next opening of the panel and shows its controls while hiding the
// others. Selection and sub-mode are left to the caller. A number without a case hides the
// controls of the seven modes.
void TFrame26::BeginMode(uint8_t mode) {
  settings().panelState.set<uint8_t>(kModeEntry, mode);
  const QList<QWidget*> duplicates{SpeedButton35, SpeedButton36, SpeedButton37, SpeedButton38, SpeedButton3};
  const QList<QWidget*> optimise{SpeedButton41, SpeedButton42, SpeedButton44, SpeedButton8};
  const QList<QWidget*> align{SpeedButton7, SpeedButton6};
  const QList<QWidget*> rotate{SpeedButton11, SpeedButton12, SpeedButton13, SpeedButton25, SpeedButton26,
                               SpeedButton45, SpeedButton46, SpeedButton18, SpeedButton40, SpeedButton10};
  const QList<QWidget*> convert{SpeedButton16, SpeedButton17, SpeedButton19, SpeedButton20, SpeedButton39,
                                SpeedButton28, SpeedButton29, Label9, ComboBox4, SpeedButton40, SpeedButton15};
  const QList<QWidget*> freeSize{SpeedButton23, SpeedButton24, SpeedButton27, Label1, ComboBCalc1, Label2,
                                 ComboCalc1, Label3, ComboBox1, Label4, ComboBox2, Label5, ComboBox3, SpeedButton22};
  const QList<QWidget*> pointCircle{SpeedButton33, SpeedButton32, SpeedButton34, SpeedButton43,
                                    Label6, ComboCalc2, Label7, ComboCalc3, SpeedButton31};
  QList<QWidget*> shown;
  switch (mode) {
    case kDuplicates: shown = duplicates; break;
    case kOptimise: shown = optimise; break;
    case kAlign: shown = align; break;
    case kRotate: shown = rotate; break;
    case kConvert: shown = convert; break;
    case kFreeSize: shown = freeSize; break;
    case kPointCircle: shown = pointCircle; break;
    default: break;
  }
  // SpeedButton40 belongs to both the rotation and the conversion list and is visited twice.
  // Testing membership in shown gives the same answer both times, whereas hiding one list after
  // showing another would depend on their order.
  for (QWidget* w : duplicates + optimise + align + rotate + convert + freeSize + pointCircle)
    w->setVisible(shown.contains(w));
}

// Starts range selection for one kind of element. With cancel the switch keeps nothing of the
// running operation, without it everything is kept, which a selection handed over from another
// panel needs. The filter is assigned as a whole, so bits of the previous kind do not linger.
void TFrame26::SelectKinds(Kinds kinds, bool cancel) {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtHani, cancel ? Keep::Nothing : Keep::Everything);
  switch (kinds) {
    case Kinds::Lines: c.SunPo.SyoukyoTyp = FilterOf(true, SakSen, 0, 0); break;
    case Kinds::Points: c.SunPo.SyoukyoTyp = FilterOf(false, SakTen, SakLTen1, 10); break;
    case Kinds::Circles: c.SunPo.SyoukyoTyp = FilterOf(true, SakEn, 0, 0); break;
    case Kinds::Texts: c.SunPo.SyoukyoTyp = FilterOf(false, SakMozi, SakLMozi1, 60); break;
  }
}

// An entry of 0 means the panel was not opened by a hand-over, and the old selection may go. For
// the entries 1 and 2 it is kept, since the texts to work on were picked before the panel opened.
void TFrame26::SelectTextsKeepingHandOver() { SelectKinds(Kinds::Texts, host.TidyPanelEntry() == 0); }

// The kind follows what the conversion starts from, not what it produces. Three of the four
// conversions begin with circles; "・→○" begins with points and is the remaining case.
TFrame26::Kinds TFrame26::PointCircleKinds() const {
  return SpeedButton33->isChecked() || SpeedButton34->isChecked() || SpeedButton43->isChecked() ? Kinds::Circles
                                                                                                : Kinds::Points;
}

// Shows or hides the size pair with the spacing, and separately the weight, italic and font lists.
// It has to run after BeginMode, which makes the whole free-size row visible.
void TFrame26::ShowSizeBoxes(bool sizes, bool styles) {
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, ComboBCalc1, Label2, ComboCalc1}) w->setVisible(sizes);
  for (QWidget* w : std::initializer_list<QWidget*>{Label3, ComboBox1, Label4, ComboBox2, Label5, ComboBox3})
    w->setVisible(styles);
}

// Shows the wait cursor while op runs in the calling thread. Override cursors are stacked, so the
// set and the restore must stay paired or the wait cursor would remain.
void TFrame26::Busy(const std::function<void()>& op) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  op();
  QApplication::restoreOverrideCursor();
}

// ---- Set-up.

void TFrame26::SetUpState() {
  // No cancel here: a selection handed over from another panel survives.
  SelectKinds(Kinds::Lines, false);
}

// Reads each value from the place its box handler writes to: sizes and spacing from RFirstData15,
// radius and flattening from the canvas. A width of 30 and a height of 40 appear as "30,40". The
// weight, italic and font lists are filled by the click of SpeedButton24 instead.
void TFrame26::ShowValues() {
  const RFirstData15Rec& f = settings().RFirstData15;
  ComboBCalc1->setEditText(QStringLiteral("%1,%2").arg(f.Kmoziw).arg(f.kmozih));
  CommitPair(ComboBCalc1);
  CommitText(ComboCalc1, QString::number(f.kmoziaki));
  const RkoteiSun& sp = host.PanelCanvas().SunPo;
  CommitText(ComboCalc2, FormatG(sp.tentoen_r));
  CommitText(ComboCalc3, FormatG(sp.tentoen_henpei));
}

void TFrame26::PressStoredMode() {
  // Copied on purpose, because the mode clicks below can write TidySubMode. Later choices in this
  // method must rest on the number that was stored when the panel opened.
  const uint8_t sub = settings().panelSettings.TidySubMode;
  const auto rotationButton = [this, sub] {
    switch (sub) {
      case 0: return SpeedButton11;
      case 2: return SpeedButton13;
      case 3: return SpeedButton25;
      case 4: return SpeedButton26;
      case 5: return SpeedButton45;
      default: return SpeedButton12;
    }
  };
  const uint8_t entry = host.TidyPanelEntry();
  // A rotation handed over from another panel takes priority over the stored mode. The run button
  // is enabled at once because the selection already exists and the user need not pick anything
  // first.
  if (entry == 1) {
    PressModeButton(SpeedButton9);
    rotationButton()->setChecked(true);
    SpeedButton10->setEnabled(true);
    return;  // the formula settings are not read for a rotation
  }
  if (entry == 2) {
    PressModeButton(SpeedButton14);
    // The click above checked a button by the stored number, so the value change is selected
    // afterwards and 4 is stored to match. In the other order ConvertClick would override this
    // choice.
    SpeedButton28->setChecked(true);
    settings().panelSettings.TidySubMode = 4;
    SpeedButton15->setEnabled(true);
  } else {
    switch (settings().panelState.get<uint8_t>(kModeEntry)) {
      case kDuplicates: PressModeButton(SpeedButton1); break;
      case kAlign: PressModeButton(SpeedButton4); break;
      case kOptimise: PressModeButton(SpeedButton2); break;
      case kFreeSize: PressModeButton(SpeedButton21); break;
      case kRotate:
        PressModeButton(SpeedButton9);
        rotationButton()->setChecked(true);
        break;
      case kConvert: {
        PressModeButton(SpeedButton14);
        QToolButton* b = sub == 0 ? SpeedButton16 : sub == 2 ? SpeedButton19 : sub == 3 ? SpeedButton20
                       : sub == 4 ? SpeedButton28 : sub == 5 ? SpeedButton39 : SpeedButton17;
        // Needed beside the mode click, since ConvertClick leaves the checked button alone for a
        // number it does not know. Here such a number falls back to SpeedButton17.
        b->setChecked(true);
        break;
      }
      case kPointCircle: {
        // The conversion button first, so that the mode's click takes its sub-mode.
        QToolButton* b = sub == 0 ? SpeedButton32 : sub == 2 ? SpeedButton34 : sub == 3 ? SpeedButton43 : SpeedButton33;
        b->setChecked(true);
        PressModeButton(SpeedButton30);
        break;
      }
      default: break;
    }
  }
  ReadFormulaSettings();
}

QWidget* TFrame26::FirstBox() const { return ComboCalc2; }

void TFrame26::ReadFormulaSettings() {
  const MemIniFile ini(DialogSettingsFileName(host.ProgramFolder()));
  // Values outside their lists (a hand edit, another program's file) give the defaults.
  const auto read = [&](const char* key, int32_t def, int32_t last) {
    // The bound last is inclusive and the default replaces a bad value instead of clamping it: a
    // keta_su of 7 gives 2, not 3.
    const int32_t v = ini.ReadInteger(kFormulaSection, QString::fromLatin1(key), def);
    return v >= 0 && v <= last ? v : def;
  };
  ketano = read("keta_su", 2, 3);
  kiritype = read("marume_type", 0, 2);
  mkiten = read("kiten", 0, 2);
  Mozi_han = read("Mozi_han", 0, 7);
  keisansiki = ini.ReadString(kFormulaSection, QStringLiteral("siki"), QString());
  // Setting the index in code does not trigger ComboBox4Change, so reading the settings does not
  // write them back to the file.
  ComboBox4->setCurrentIndex(mkiten);
}

// ---- Modes.

void TFrame26::DuplicatesClick() {
  BeginMode(kDuplicates);
  // Pressing the kind button, not merely checking it, is what starts the selection and stores the
  // number again. A 4 or 5 left by another mode falls to the lines, whose click then stores 1.
  switch (settings().panelSettings.TidySubMode) {
    case 0: PressModeButton(SpeedButton36); break;
    case 2: PressModeButton(SpeedButton37); break;
    case 3: PressModeButton(SpeedButton38); break;
    default: PressModeButton(SpeedButton35); break;
  }
}

// Picks the operation by the checked kind button. Unlike the text modes it neither disables its
// run button nor starts a new selection afterwards.
void TFrame26::DuplicatesRun() {
  TcadBox& c = host.PanelCanvas();
  Busy([&] {
    if (SpeedButton35->isChecked()) SenSeiriRenketu(c);
    else if (SpeedButton36->isChecked()) TenSeiriRenketu(c);
    else if (SpeedButton37->isChecked()) EnSeiriRenketu(c);
    else if (SpeedButton38->isChecked()) {
      c.MyDraw1().Mozi_seiri();
      MoziSeiriRenketu(c);
    }
  });
}

void TFrame26::OptimiseClick() {
  BeginMode(kOptimise);
  TcadBox& c = host.PanelCanvas();
  // The reordering needs no selection, so the range command is ended here. For the same reason
  // CadMessage leaves this mode's run button alone when a range changes.
  c.SwitchCommand(dtNo);
}

void TFrame26::OptimiseRun() {
  TcadBox& c = host.PanelCanvas();
  Busy([&] {
    // The argument is false for "表示順" and true for "表示範囲", the remaining button of the group.
    if (SpeedButton41->isChecked()) SenSaitekika(c);
    else c.Data_sort(!SpeedButton42->isChecked());
  });
}

void TFrame26::AlignClick() {
  BeginMode(kAlign);
  SelectKinds(Kinds::Texts, true);
}

// The alignment must come before SelectKinds, which cancels the selection the alignment works on.
// The button then waits for the next range.
void TFrame26::AlignRun() {
  MoziSeiretuKei(host.PanelCanvas());
  SpeedButton6->setEnabled(false);
  SelectKinds(Kinds::Texts, true);
}

void TFrame26::AlignSettings() {
  TFmozise1 d(settings().command, this);
  const QRect frame = window()->frameGeometry();
  // Places the dialog a quarter of the window's width in from its left edge and 100 down. A window
  // at left 200 with width 1200 puts it at 500.
  d.move(frame.left() + frame.width() / 4, frame.top() + 100);
  dialogs().modal(d);
}

void TFrame26::RotateClick() {
  BeginMode(kRotate);
  // The buttons are only checked here, without a click, so their handlers do not start a selection
  // of their own; the call at the end does so once. Numbers without a case leave the checked
  // button as it is.
  switch (settings().panelSettings.TidySubMode) {
    case 0: SpeedButton11->setChecked(true); break;
    case 1: SpeedButton12->setChecked(true); break;
    case 2: SpeedButton13->setChecked(true); break;
    case 3: SpeedButton25->setChecked(true); break;
    case 4: SpeedButton26->setChecked(true); break;
    default: break;
  }
  SelectTextsKeepingHandOver();
}

// Decides by the checked button, because "逆文字" has no sub-mode number. The formula arguments are
// passed as zeros and an empty text, since no formula belongs to this conversion. The work is done
// before the command is switched for the next selection.
void TFrame26::RotateRun() {
  TcadBox& c = host.PanelCanvas();
  if (SpeedButton18->isChecked()) HankZenSeiri(c, 10, 0, 0, QString(), 0, 0);
  else if (SpeedButton45->isChecked()) Moziwakuwrite(c);
  else MoziKaitenSeiri(c);
  SpeedButton10->setEnabled(false);
  c.SwitchCommand(dtHani);
}

void TFrame26::FrameSettings() {
  RkoteiSun& sp = host.PanelCanvas().SunPo;
  TFMozi_set1 d(sp, host.ProgramFolderWritable(), host.SettingsFilePath(), this);
  d.comand_no = 1;
  d.SetFrameKind(sp.Mozi_Waku_syu);
  const QPoint P = QCursor::pos();
  // The size hint stands in for the width, which is not settled before the dialog is shown. The
  // right edge lands about 50 beyond the pointer: with the pointer at 800 and a hint of 300 the
  // left edge is 550.
  d.move(P.x() - d.sizeHint().width() + 50, P.y() + 22);
  dialogs().modal(d);
  const int kind = d.FrameKind();
  // A kind outside 0 to 7 keeps the former frame, which also keeps a negative result from being
  // cast to a large number.
  if (kind >= 0 && kind <= 7) sp.Mozi_Waku_syu = static_cast<uint8_t>(kind);
}

void TFrame26::TextNumberSettings() { RunMoSet2(this, host.PanelCanvas()); }

void TFrame26::ConvertClick() {
  BeginMode(kConvert);
  switch (settings().panelSettings.TidySubMode) {
    case 0: SpeedButton16->setChecked(true); break;
    case 1: SpeedButton17->setChecked(true); break;
    case 2: SpeedButton19->setChecked(true); break;
    case 3: SpeedButton20->setChecked(true); break;
    case 4: SpeedButton28->setChecked(true); break;
    case 5: SpeedButton39->setChecked(true); break;
    default: break;
  }
  SelectTextsKeepingHandOver();
}

// Translates the checked button into the command number. With no button checked kind stays -1 and
// the conversion is skipped, though a fresh selection still begins. The conversion precedes
// SelectKinds because that call drops the selected texts.
void TFrame26::ConvertRun() {
  int kind = -1;
  if (SpeedButton16->isChecked()) kind = 0;
  else if (SpeedButton17->isChecked()) kind = 1;
  else if (SpeedButton19->isChecked()) kind = 2;
  else if (SpeedButton20->isChecked()) kind = 3;
  else if (SpeedButton39->isChecked()) kind = 8;
  else if (SpeedButton28->isChecked()) kind = 7;
  if (kind >= 0)
    HankZenSeiri(host.PanelCanvas(), static_cast<uint8_t>(kind), ketano, kiritype, keisansiki, mkiten, Mozi_han);
  SelectKinds(Kinds::Texts, true);
  SpeedButton15->setEnabled(false);
}

void TFrame26::FormulaSettings() {
  SpeedButton28->setChecked(true);
  // Checking a button in code sends no click, so the number its handler would store is written
  // here.
  settings().panelSettings.TidySubMode = 4;
  TFtani2 d(DialogSettingsFileName(host.ProgramFolder()), host.ProgramFolderWritable(), this);
  const QRect frame = window()->frameGeometry();
  d.move(frame.left() + frame.width() / 4, frame.top() + 100);
  d.SetSettings(ketano, kiritype, mkiten, keisansiki, Mozi_han);
  dialogs().modal(d);
  if (d.ok_Han) {
    ketano = d.ketano;
    kiritype = d.kiritype;
    keisansiki = d.keisansiki;
    mkiten = d.mkiten;
    Mozi_han = d.mozi_han;
  } else {
    // Leaving without OK empties the formula alone; the digits, rounding, base point and Mozi_han
    // keep their former values.
    keisansiki.clear();
  }
  // The list has three entries, so a base point outside 0 to 2 is shown as entry 0 while mkiten
  // itself is not changed.
  ComboBox4->setCurrentIndex(mkiten >= 0 && mkiten <= 2 ? mkiten : 0);
}

// Takes the base point at once and writes just its own key to the file. Where the program folder
// is not writable the choice stays in mkiten and is lost when the settings are read again.
void TFrame26::ComboBox4Change() {
  mkiten = std::max(0, ComboBox4->currentIndex());
  if (host.ProgramFolderWritable()) {
    MemIniFile ini(DialogSettingsFileName(host.ProgramFolder()));
    ini.WriteInteger(kFormulaSection, QStringLiteral("kiten"), mkiten);
    ini.UpdateFile();
  }
  host.FocusCanvas();
}

void TFrame26::FreeSizeClick() {
  BeginMode(kFreeSize);
  switch (settings().panelSettings.TidySubMode) {
    case 0: SpeedButton23->setChecked(true); break;
    case 1: SpeedButton24->setChecked(true); break;
    case 2: SpeedButton27->setChecked(true); break;
    default: break;
  }
  SelectKinds(Kinds::Texts, true);
  // The checked button's handler has to run to narrow the boxes BeginMode has shown and to store
  // its own number. That also repairs a number from another mode: with a 4 the old button stays
  // checked and writes its 0, 1 or 2.
  for (QToolButton* b : {SpeedButton23, SpeedButton24, SpeedButton27})
    if (b->isChecked()) emit b->clicked(true);
  if (ComboBCalc1->isEnabled()) ComboBCalc1->setFocus();
}

void TFrame26::FreeSizeRun() {
  // The sub-modes 0, 1 and 2 become the command numbers 4, 5 and 6.
  const uint8_t kind = SpeedButton23->isChecked() ? 4 : SpeedButton24->isChecked() ? 5 : 6;
  HankZenSeiri(host.PanelCanvas(), kind, 0, 0, QString(), 0, 0);
  SpeedButton22->setEnabled(false);
  SelectKinds(Kinds::Texts, true);
}

void TFrame26::PointCircleClick() {
  BeginMode(kPointCircle);
  uint8_t& sub = settings().panelSettings.TidySubMode;
  // Here the button decides the number, the reverse of the other modes' clicks. A number left by
  // another mode is thus overwritten, and PressStoredMode has to check the right button before it
  // presses this mode.
  sub = SpeedButton32->isChecked() ? 0 : SpeedButton34->isChecked() ? 2 : SpeedButton43->isChecked() ? 3 : 1;
  SelectKinds(PointCircleKinds(), true);
  ComboCalc2->setFocus();
  // With the text selected, typing replaces the old radius.
  ComboCalc2->lineEdit()->selectAll();
}

// Passes the stored number instead of asking the buttons, which works because both the mode click
// and the conversion clicks keep the two in step. The new selection then starts with the same kind
// of element as before.
void TFrame26::PointCircleRun() {
  TcadBox& c = host.PanelCanvas();
  Busy([&] { tentoen_hen(c, settings().panelSettings.TidySubMode); });
  SelectKinds(PointCircleKinds(), true);
}

// ---- Notifications, wheel, pointer.

bool TFrame26::CadMessage(int code) {
  using namespace panel_note;
  const uint8_t mode = DownMode();
  QToolButton* run = RunButton(mode);
  switch (code) {
    case kRangeChanged:
      // Optimising is left out because its run button does not depend on a range. A null run
      // button, when no mode is down, is passed over as well.
      if (run && mode != kOptimise) run->setEnabled(true);
      return true;
    case kRangeFixed:
      // Runs also while the button is disabled.
      if (run) emit run->clicked(false);
      return true;
    default:
      return false;
  }
}

bool TFrame26::ListDroppedDown() const {
  for (const QComboBox* b : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
    if (b->view()->isVisible()) return true;
  return false;
}

void TFrame26::StepMode(int step) {
  // At the first mode a turn up does nothing; at the last a turn down clicks it again.
  if (step < 0 && SpeedButton1->isChecked()) return;
  StepModeOrder(step, WheelEnd::ClickAgain);
}

// Handles the right button's release on two buttons and consumes it. The alignment mode is pressed
// before its dialog opens, so that its row shows behind it; FormulaSettings checks SpeedButton28
// itself. Other events go on to the base class.
bool TFrame26::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    if (watched == SpeedButton4) {
      PressModeButton(SpeedButton4);
      AlignSettings();
      return true;
    }
    if (watched == SpeedButton28) {
      FormulaSettings();
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
