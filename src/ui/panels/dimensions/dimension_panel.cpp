// The dimension panel: controls, set-up, the eleven modes, the angle and spacing boxes, the
// toggles and batch options, the settings dialog, the notifications, the reversal list, the
// wheel and the keys.
#include "ui/panels/dimensions/dimension_panel.h"

#include "calc_objects/figures/figure_kinds.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "canvas/commands/offset_commands.h"
#include "geometry/point_angle.h"
#include "platform/gui/dialogs.h"
#include "platform/format.h"
#include "settings/program_settings.h"
#include "ui/controls/calc_keypad.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/controls/value_box.h"
#include "ui/controls/wrap_layout.h"
#include "ui/panels/dimensions/dimension_settings_dialog.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/text/text_style_items.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvo {
namespace {

// Index into settings().panelState.bytes. ModeClick keeps the last mode in modeMemory_ and
// PressStoredMode starts from it.
constexpr int kModeEntry = 3;
// Mode number of "一括", the tenth button. ModeClick picks this mode's state from the "●点" toggle,
// so several branches below single it out.
constexpr int kBatch = 9;
// Member kinds written to SunPo.Buzaityp, one for spacing given by lines and one for spacing given
// by points. They must match the state dtiikatusunpo or dtiikatusunpoten in force when the batch
// is confirmed.
constexpr uint8_t kBatchByLines = FigureCode(FigureKind::BatchDimensions),
                  kBatchByPoints = FigureCode(FigureKind::BatchDimensionsPoints);
constexpr int kGridMarksHandOver = 87;  // the fittings panel in grid-line mark mode
constexpr int kSettingsAction = 5;      // "基本設定"

TComboCalc* ValueBox(QWidget* parent, const QString& hint, const QStringList& items, int width = 56) {
  auto* b = new TComboCalc(parent);
  SetHint(b, hint);
  b->SetHistory(items);
  b->setMinimumWidth(width);
  return b;
}

// Builds the items by repeated addition, both ends included. Steps(3, 10, 0.5) gives 3, 3.5 and so
// on up to 10, fifteen items. The 1e-9 margin keeps the end value when rounding in the sum lands a
// hair above it. The step must be positive, or the loop would not end.
QStringList Steps(double from, double to, double step) {
  QStringList items;
  for (double v = from; v <= to + 1e-9; v += step) items.append(FormatG(v));
  return items;
}

// Widens the offset command's line filter with text: SakMozi and the 60 flags that follow one
// another from SakLMozi1. The loop relies on those enumerators being consecutive. Mode 10 needs it
// because both dimension lines and their values are selected there, while mode 2 goes back to the
// plain line filter.
TSyoukyoTyp TextAndLineFilter() {
  TSyoukyoTyp f = OffsetLineFilter();
  f.set(SakMozi);
  for (int i = 0; i < 60; ++i) f.set(static_cast<size_t>(SakLMozi1 + i));
  return f;
}

// The state of each mode (the batch mode's depends on "●点").
constexpr Sbuttontype kModeState[11] = {dtsunposen,     dtsunposen,    dtHanisunpo,   dtSunpochi,
                                        dtRenSunpokaku, dtRenSunpo,    dtRenSunpoKei, dtRenSunpoKei,
                                        dtSunpochiHen,  dtiikatusunpo, dtHanisunpo};

// The wheel's orders: towards the last mode and towards the first.
constexpr int kForward[] = {4, 5, 6, 7, 3, 0, 1, 2, 8, 10};
// Unlike the forward order this one holds all eleven modes, so the batch mode 9 can be reached by
// the wheel in this direction, between 8 and 2.
constexpr int kBackward[] = {10, 8, 9, 2, 1, 0, 3, 7, 6, 5, 4};

}  // namespace

// Builds the controls of every mode at once, sorts them into three groups that ShowModeControls
// shows or hides, and wires them. No command is started here: the settings reach the controls in
// ShowValues, and the first mode is entered by PressStoredMode.
TFrame14::TFrame14(PanelHost& host_, QWidget* parent)
    : CommandPanel(host_, parent), box_(host_.PanelCanvas()), modeMemory_(settings().panelState.bytes[kModeEntry]) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->setSpacing(2);
  // Each row stands at its controls' height, the panel area growing to hold both, and wraps where
  // the window is too narrow for it.
  auto* modesRow = new WrapLayout;
  auto* optionsRow = new WrapLayout;
  for (WrapLayout* row : {modesRow, optionsRow}) row->setSpacing(2);
  outer->addLayout(modesRow);
  outer->addLayout(optionsRow);

  // A button's position here is its mode number. The same number indexes kModeState and
  // ModeButtons, selects the case in ModeClick and is what modeMemory_ remembers, so a reordering
  // has to be made in all of them and would change what a remembered number means.
  const std::array<std::pair<const char*, const char*>, 11> modes{{
      {"平行", "|平行寸法"},
      {"鉛直", "|鉛直寸法"},
      {"範囲", "|範囲選択した全線分に寸法を描く"},
      {"値", "|寸法値　線分を左クリックすれば線分の長さ　2点間を右クリックすれば2点間の寸法値となる。"},
      {"角度", "|角度寸法"},
      {"円周", "|円周寸法"},
      {"直径", "|直径寸法"},
      {"半径", "|半径寸法"},
      {"値変", "|寸法値を個別修正　[寸法値を指定した後　寸法線左クリック　または　線端点1点目右クリック、2点目右クリック]"},
      {"一括", "|一括寸法　[選択-開始点左クリック終了点左クリック　選択解除-開始点左クリック終了点右クリック　要素右クリックで選択及び解除]"},
      {"範囲変", "|範囲選択した寸法値を修正する。右クリックは個別選択。　（寸法線と寸法値を選択する）"},
  }};
  auto* group = new QButtonGroup(this);
  // Exclusive, so checking one mode releases the previous one; Mode() depends on this to find a
  // single checked button.
  group->setExclusive(true);
  const HandlerTable& h = box_.handlers();
  for (size_t i = 0; i < modes.size(); ++i) {
    QToolButton* b = HintButton(this, QString::fromUtf8(modes[i].first), QString::fromUtf8(modes[i].second), true);
    ModeButtons[i] = b;
    group->addButton(b);
    modesRow->addWidget(b);
    // A mode whose state has no handlers yet is offered disabled.
    b->setEnabled(h.Bound(kModeState[i]));
    // Qt emits clicked for a user's press but not for setChecked, which is why PressMode calls
    // ModeClick itself.
    connect(b, &QToolButton::clicked, this, [this, i] { ModeClick(static_cast<int>(i)); });
  }
  ModeButtons[0]->setChecked(true);

  SpeedButton19 = HintButton(this, QStringLiteral(","), QStringLiteral("カンマ表示/非表示"), true);
  SpeedButton20 = HintButton(this, QStringLiteral(".0"), QStringLiteral("小数点以下表示/非表示"), true);
  SpeedButton27 = HintButton(this, QStringLiteral("No取得"), QStringLiteral("|キャンバス上の文字からNO取得する。"));
  SpeedButton27->setEnabled(h.Bound(dtMoziyomu2));

  // Linear modes.
  SpeedButton7 = HintButton(this, QStringLiteral("設定"), QStringLiteral("|寸法設定"));
  SpeedButton17 = HintButton(this, QStringLiteral("累寸"), QStringLiteral("|累計寸法"), true);
  SpeedButton18 = HintButton(this, QStringLiteral("引伸"), QStringLiteral("|引出し線先端を測定点まで作図"), true);
  SpeedButton3 = HintButton(this, QStringLiteral("平行取得"), QStringLiteral("|線指示->平行角度取得　（右ｸﾘｯｸ反転角度）"));
  SpeedButton8 = HintButton(this, QStringLiteral("鉛直取得"), QStringLiteral("|線指示->鉛直角度取得　（右ｸﾘｯｸ反転角度）"));
  SpeedButton3->setEnabled(h.Bound(dtkakudo));
  SpeedButton8->setEnabled(h.Bound(dtkakudo));
  Label1 = new QLabel(QStringLiteral("角度"), this);
  ComboCalc1 = ValueBox(this, QStringLiteral("|寸法線角（度）  //0.3(三寸勾配)  30度20分10秒は、30@@20@10と入力"),
                   {"15", "30", "45", "60", "0", "90", "-30", "-45", "-60", "-90"}, 70);
  ComboCalc1->setMainasu(true);
  Label2 = new QLabel(QStringLiteral("No"), this);
  SetHint(Label2, QStringLiteral("|文字サイズ変更"));
  ComboBox3 = new QComboBox(this);
  ComboBox3->setToolTip(QStringLiteral("寸法文字NO"));
  const QStringList gaps{"0", "4", "4.5", "5", "5.5", "6", "6.5", "7", "7.5", "14", "21", "28"};
  Label3 = new QLabel(QStringLiteral("間隔①"), this);
  ComboCalc3 = ValueBox(this,
                   QStringLiteral("引き出し間隔寸法①（図寸） - 開始点左ｸﾘｯｸ、終了点右ｸﾘｯｸの時①の間隔になる　ただし終了点付近に読取り点が有ればその点が優先"),
                   gaps);
  Label4 = new QLabel(QStringLiteral("②"), this);
  // The numbering crosses over: this box, labelled ②, feeds senkankaku and Su_kankaku, while
  // ComboCalc3, labelled ①, feeds senkankaku1 and Su_kankaku1.
  ComboCalc2 = ValueBox(this,
                   QStringLiteral("引き出し間隔寸法②（図寸） - 開始点右ｸﾘｯｸ、終了点右ｸﾘｯｸの時②の間隔になる　ただし終了点付近に読取り点が有ればその点が優先"),
                   gaps);
  CheckBox1 = new QCheckBox(QStringLiteral("仮寸法"), this);
  CheckBox1->setStatusTip(QStringLiteral("寸法結果を確認したい場合にチェックェックします。データーは保存しません。"));
  SpeedButton26 = HintButton(this, QStringLiteral("通り符号"), QStringLiteral("|連続通り符号に移行する"));

  // Value modes.
  SpeedButton12 = HintButton(this, QStringLiteral("設定"), QStringLiteral("|寸法設定"));
  Label5 = new QLabel(QStringLiteral("値NO"), this);
  SetHint(Label5, QStringLiteral("|値のサイズを変更する"));
  ComboBox1 = new QComboBox(this);
  ComboBox1->setToolTip(QStringLiteral("値のサイズNO"));
  ComboBox2 = new QComboBox(this);
  ComboBox2->addItems({QStringLiteral("値のみ"), QStringLiteral("値、寸法線")});
  SpeedButton35 = HintButton(this, QStringLiteral("確定"), QStringLiteral("範囲を修正する"));
  SpeedButton35->setEnabled(false);
  SpeedButton36 = HintButton(this, QStringLiteral("値反転"), QStringLiteral("値を反転する。"), true);

  // Batch mode.
  SpeedButton28 = HintButton(this, QStringLiteral("設定"), QStringLiteral("|寸法の設定"));
  SpeedButton22 = HintButton(this, QStringLiteral("確定"), QStringLiteral("範囲を確定する"));
  SpeedButton23 = HintButton(this, QStringLiteral("対象線"), QStringLiteral("選択対象線を個別に指定する。"));
  SpeedButton24 = HintButton(this, QStringLiteral("値反転"), QStringLiteral("値を反転する。"), true);
  SpeedButton25 = HintButton(this, QStringLiteral("再選択"), QStringLiteral("再選択する"));
  SpeedButton29 = HintButton(this, QStringLiteral("基点1"), QStringLiteral("基点位置を変更する"), true);
  SpeedButton30 = HintButton(this, QStringLiteral("--線"), QStringLiteral("寸法間隔を線で指定する方法か、点で指定する方法の選択"), true);
  SpeedButton31 = HintButton(this, QStringLiteral("全長+"), QStringLiteral("ON-全長を表示する。"), true);
  SpeedButton32 = HintButton(this, QStringLiteral("線反転"), QStringLiteral("引き出し線を反転する。"), true);
  Label6 = new QLabel(QStringLiteral("基点空"), this);
  Label6->setToolTip(QStringLiteral("クリックすると基点空寸法を0にする"));
  ComboCalc4 = ValueBox(this, QStringLiteral("基点からのオフセット値（図寸）"), Steps(0, 12, 1));
  Label7 = new QLabel(QStringLiteral("引出長"), this);
  Label7->setToolTip(QStringLiteral("クリックすると引出長さが0となる。"));
  ComboCalc5 = ValueBox(this, QStringLiteral("引き出し線の長さ（図寸）"), Steps(0, 22, 1));
  ComboCalc6 = ValueBox(this, QStringLiteral("全長の聞き出し線の長さ（図寸）"), Steps(3, 10, 0.5));
  SpeedButton34 = HintButton(this, QStringLiteral("→↑"), QStringLiteral("寸法開始位置を反転する。累寸用"), true);

  // The groups decide visibility by mode. A control added to the panel but to none of them stays
  // visible in every mode unless ShowModeControls names it, as it does for SpeedButton26 and
  // SpeedButton27; the comma and decimal toggles are left visible on purpose of this rule.
  linear_ = {SpeedButton7, SpeedButton17, SpeedButton18, SpeedButton3, SpeedButton8, Label1, ComboCalc1, Label2,
             ComboBox3,    Label3,        ComboCalc3,    Label4,       ComboCalc2,   CheckBox1};
  value_ = {SpeedButton12, Label5, ComboBox1, ComboBox2, SpeedButton35, SpeedButton36};
  batch_ = {SpeedButton28, SpeedButton22, SpeedButton23, SpeedButton24, SpeedButton25, SpeedButton29, SpeedButton30,
            SpeedButton31, SpeedButton32, Label6,        ComboCalc4,    Label7,        ComboCalc5,    ComboCalc6,
            SpeedButton34};
  for (QWidget* w : linear_) optionsRow->addWidget(w);
  for (QWidget* w : value_) optionsRow->addWidget(w);
  for (QWidget* w : batch_) optionsRow->addWidget(w);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton26, SpeedButton19, SpeedButton20, SpeedButton27})
    optionsRow->addWidget(w);
  // The rows spell out number, width, height and gap of a style, so the drop-down list gets its
  // own minimum width, independent of the narrow closed box.
  for (QComboBox* b : {ComboBox3, ComboBox1}) b->view()->setMinimumWidth(200);

  // Angle box.
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) AngleEnter();
  });
  connect(ComboCalc1, &TComboCalc::OnChange, this, &TFrame14::AngleChange);
  connect(ComboCalc1, &TComboCalc::OnSelect, this, &TFrame14::AngleChosen);
  connect(ComboCalc2, &TComboCalc::OnKeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    // Enter in spacing box ② also goes through AngleEnter, which takes the angle from ComboCalc1
    // and not from this box.
    if (IsEnterKey(key)) AngleEnter();
  });
  // Spacing boxes: every key release and a chosen item.
  const auto spacing2 = [this] {
    // Both copies are written together: the settings keep the spacing for the next time ShowValues
    // runs, and SunPo carries it for the current command.
    settings().drawing.senkankaku = ComboCalc2->Anser;
    box_.SunPo.Su_kankaku = ComboCalc2->Anser;
  };
  const auto spacing1 = [this] {
    settings().drawing.senkankaku1 = ComboCalc3->Anser;
    box_.SunPo.Su_kankaku1 = ComboCalc3->Anser;
  };
  connect(ComboCalc2, &TComboCalc::OnKeyUp, this, spacing2);
  connect(ComboCalc2, &TComboCalc::OnSelect, this, spacing2);
  connect(ComboCalc3, &TComboCalc::OnKeyUp, this, spacing1);
  connect(ComboCalc3, &TComboCalc::OnSelect, this, spacing1);
  // Batch boxes: a click or a key release.
  for (TComboCalc* b : {ComboCalc4, ComboCalc5, ComboCalc6}) {
    connect(b, &TComboCalc::OnClick, this, &TFrame14::StoreBatchBoxes);
    connect(b, &TComboCalc::OnKeyUp, this, &TFrame14::StoreBatchBoxes);
  }
  for (TComboCalc* b : {ComboCalc1, ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5, ComboCalc6})
    connect(b, &TComboCalc::OnDblClick, this, [b] { OpenCalcKeypad(b); });

  // Text-style lists.
  connect(ComboBox3, &QComboBox::activated, this, [this] { StyleChosen(ComboBox3, true); });
  connect(ComboBox1, &QComboBox::activated, this, [this] { StyleChosen(ComboBox1, false); });
  connect(SpeedButton27, &QToolButton::clicked, this, [this] { box_.dtcommand_Stock(dtMoziyomu2); });
  // The lower bound matters because an index of -1 would turn into 255 in the uint8_t.
  connect(ComboBox2, &QComboBox::activated, this,
          [](int i) { settings().command.set_AtaiSen(static_cast<uint8_t>(std::max(0, i))); });

  // Angle reads.
  connect(SpeedButton3, &QToolButton::clicked, this, [this] {
    // The flag has to be set before the read starts, since the kValueRead branch of CadMessage
    // looks at it to decide whether the angle is kept or turned by 90 degrees.
    Hei_Encyoku = true;
    box_.dtcommand_Stock(dtkakudo);
  });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] {
    Hei_Encyoku = false;
    box_.dtcommand_Stock(dtkakudo);
  });

  // Toggles.
  connect(SpeedButton19, &QToolButton::clicked, this, [this] { settings().dimension.set_Kanma(SpeedButton19->isChecked() ? 1 : 0); });
  connect(SpeedButton20, &QToolButton::clicked, this, [this] { settings().dimension.set_SyosuTen(SpeedButton20->isChecked() ? 1 : 0); });
  connect(SpeedButton18, &QToolButton::clicked, this, [this] { settings().drawing.HikinobiHan = SpeedButton18->isChecked() ? 1 : 0; });
  // The value modes and the batch mode have a button each for one shared setting. The pressed one
  // writes AtaiHanten, then SyncToggles brings the other into line.
  for (QToolButton* b : {SpeedButton36, SpeedButton24})
    connect(b, &QToolButton::clicked, this, [this, b] {
      settings().batchDimension.AtaiHanten = b->isChecked() ? 1 : 0;
      SyncToggles();
    });
  connect(SpeedButton32, &QToolButton::clicked, this, [this] { settings().batchDimension.SenHanten = SpeedButton32->isChecked() ? 1 : 0; });
  connect(SpeedButton31, &QToolButton::clicked, this, &TFrame14::SpeedButton31Click);
  connect(SpeedButton29, &QToolButton::clicked, this, [this] {
    settings().batchDimension.Kiten2Han = SpeedButton29->isChecked() ? 1 : 0;
    SyncToggles();
  });
  connect(SpeedButton34, &QToolButton::clicked, this, [this] {
    settings().RFirstData5.Fugo_muki = SpeedButton34->isChecked() ? 1 : 0;
    SyncToggles();
  });
  connect(SpeedButton17, &QToolButton::clicked, this, &TFrame14::SpeedButton17Click);
  connect(SpeedButton30, &QToolButton::clicked, this, &TFrame14::SpeedButton30Click);
  connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) { box_.SunPo.damy = on; });
  // The batch dimensions compute with the options as each toggle leaves them (connected after the
  // toggles' own handlers, which run first).
  for (QToolButton* b : {SpeedButton19, SpeedButton20, SpeedButton36, SpeedButton24, SpeedButton32, SpeedButton31,
                         SpeedButton29, SpeedButton34, SpeedButton17, SpeedButton30})
    connect(b, &QToolButton::clicked, this, [this] { HandOverPanelOptions(box_); });

  // Buttons.
  for (QToolButton* b : {SpeedButton7, SpeedButton12, SpeedButton28})
    connect(b, &QToolButton::clicked, this, &TFrame14::OpenSettings);
  connect(SpeedButton22, &QToolButton::clicked, this, &TFrame14::SpeedButton22Click);
  connect(SpeedButton35, &QToolButton::clicked, this, &TFrame14::SpeedButton35Click);
  // Choosing again simply re-enters the batch mode through ModeClick, which switches the command
  // afresh.
  connect(SpeedButton25, &QToolButton::clicked, this, [this] { PressMode(kBatch); });
  connect(SpeedButton23, &QToolButton::clicked, this, [this] {
    RunSenSet2(this, box_.SunPo.SyoukyoTyp, box_.Pen_color());
  });
  connect(SpeedButton26, &QToolButton::clicked, this, [this] { host.RunHandOverAction(kGridMarksHandOver); });

  for (QWidget* w : std::initializer_list<QWidget*>{ComboCalc1, ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5,
                                                    ComboCalc6, ComboBox3, ComboBox1, ComboBox2, Label2, Label5,
                                                    Label6, Label7}) {
    // An editable combo box hands its keys and clicks to the inner line edit, so the filter is set
    // on both. The eventFilter method then maps the line edit back to its box.
    w->installEventFilter(this);
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->installEventFilter(this);
  }
  // Matches the button checked above, so the controls agree with the mode before any command has
  // been entered.
  ShowModeControls(0);
}

QList<QComboBox*> TFrame14::StoredBoxes() const { return {ComboCalc1, ComboCalc2, ComboCalc3}; }

// Gives the working record its starting selection filter and the text, pen and point numbers from
// the dimension settings. Modes 2 and 10 replace the filter later in ModeClick.
void TFrame14::SetUpState() {
  box_.SunPo.SyoukyoTyp = TextAndLineFilter();
  const DimensionSettingsRec& d = settings().dimension;
  box_.SunPo.Spo_strNo = d.strNo();
  box_.SunPo.Spo_SenNo = d.PenNo();
  box_.SunPo.Spo_TenNo = d.TenNo();
}

// Copies the settings into the controls and the working record. Setting a control from code does
// not run its click handler, so whatever those handlers would do, such as enabling a dependent
// box, is repeated here by hand.
void TFrame14::ShowValues() {
  ProgramSettings& g = settings();
  RkoteiSun& s = box_.SunPo;
  // The angle box shows its first item, committed.
  if (ComboCalc1->count() > 0) ComboCalc1->setEditText(ComboCalc1->itemText(0));
  // Atai_Set evaluates the text into Anser, which is what the next line reads. Setting the text
  // alone would not be enough, which is also why the boxes below get both their text and their
  // Anser.
  ComboCalc1->Atai_Set();
  s.H_kakudo = ComboCalc1->Anser;
  ComboCalc2->setEditText(FormatG(g.drawing.senkankaku));
  ComboCalc2->Anser = g.drawing.senkankaku;
  ComboCalc3->setEditText(FormatG(g.drawing.senkankaku1));
  ComboCalc3->Anser = g.drawing.senkankaku1;
  s.Su_kankaku = g.drawing.senkankaku;
  s.Su_kankaku1 = g.drawing.senkankaku1;
  s.Ebunkatu_Typ = 0;

  const BatchDimensionRec& bd = g.batchDimension;
  SpeedButton17->setChecked(g.drawing.RuisunHan != 0);
  SpeedButton18->setChecked(g.drawing.HikinobiHan != 0);
  // The list has two rows, so a stored value above 1 is shown as row 1.
  ComboBox2->setCurrentIndex(std::min<int>(g.command.AtaiSen(), 1));
  ComboCalc4->setEditText(FormatG(bd.KitenAki));
  ComboCalc4->Anser = bd.KitenAki;
  ComboCalc5->setEditText(FormatG(bd.HikidasiL));
  ComboCalc5->Anser = bd.HikidasiL;
  ComboCalc6->setEditText(FormatG(bd.ZentyoHikidasiL));
  ComboCalc6->Anser = bd.ZentyoHikidasiL;
  SpeedButton30->setChecked(bd.TenSiteiHan != 0);
  SpeedButton36->setChecked(bd.AtaiHanten != 0);
  SpeedButton24->setChecked(bd.AtaiHanten != 0);
  SpeedButton32->setChecked(bd.SenHanten != 0);
  SpeedButton31->setChecked(bd.ZentyoHan != 0);
  SpeedButton29->setChecked(bd.Kiten2Han != 0);
  ComboCalc6->setEnabled(SpeedButton31->isChecked());
  // Cumulative dimensions and the overall length exclude each other: with RuisunHan on, the
  // direction toggle is offered and the overall length with its box is locked. With it off, the
  // direction is cleared in the settings too, so no stale reversal remains behind a disabled
  // button.
  if (g.drawing.RuisunHan != 0) {
    SpeedButton34->setEnabled(true);
    SpeedButton34->setChecked(g.RFirstData5.Fugo_muki == 1);
    SpeedButton31->setEnabled(false);
    ComboCalc6->setEnabled(false);
  } else {
    SpeedButton34->setEnabled(false);
    SpeedButton34->setChecked(false);
    g.RFirstData5.Fugo_muki = 0;
    SpeedButton31->setEnabled(true);
    ComboCalc6->setEnabled(SpeedButton31->isChecked());
  }
  // Has to come after the toggles are set, because it derives the button captions from their
  // checked state.
  SyncToggles();

  const QStringList styles =
      TextStyleItems(box_.FMyMoziRetu(), 50, QStringLiteral("%-4dW=%1.1f  H=%1.1f  間隔=%1.1f mm"));
  for (QComboBox* b : {ComboBox3, ComboBox1}) {
    // Clearing and refilling would otherwise emit index changes for rows that are only passing
    // through.
    const QSignalBlocker quiet(b);
    b->clear();
    b->addItems(styles);
    // Style numbers start at 1 and rows at 0: style 7 selects row 6. A stored 0 falls to row 0 and
    // anything above 50 to row 49.
    b->setCurrentIndex(std::clamp(g.dimension.strNo() - 1, 0, 49));
  }
  SpeedButton19->setChecked(g.dimension.Kanma() != 0);
  SpeedButton20->setChecked(g.dimension.SyosuTen() != 0);
  HandOverPanelOptions(box_);
}

void TFrame14::PressStoredMode() {
  // A remembered byte outside 0 to 10, for example 255, falls back to the parallel mode.
  const int mode = modeMemory_ <= 10 ? modeMemory_ : 0;
  PressMode(mode);
  // ModeClick sets Buzaityp to the by-lines kind; this call follows the "●点" toggle and sets state
  // and kind as a matching pair.
  if (mode == kBatch) SpeedButton30Click();
}

QWidget* TFrame14::FirstBox() const { return ComboCalc1; }

void TFrame14::resizeEvent(QResizeEvent* e) {
  CommandPanel::resizeEvent(e);
  // ModeClick clears SunPo.damy for modes 4, 5 and batch without touching the check box, so the
  // box is read back from the record here. Because setChecked does not emit clicked, nothing is
  // written back.
  CheckBox1->setChecked(box_.SunPo.damy);
}

int TFrame14::Mode() const {
  for (int i = 0; i < 11; ++i)
    if (ModeButtons[static_cast<size_t>(i)]->isChecked()) return i;
  // Reached when no button is checked; StepMode tests for it before it looks the mode up.
  return -1;
}

// Enters a mode from code as if its button had been clicked. Numbers outside 0 to 10 are ignored.
void TFrame14::PressMode(int mode) {
  if (mode < 0 || mode > 10) return;
  ModeButtons[static_cast<size_t>(mode)]->setChecked(true);
  ModeClick(mode);
}

// Puts one angle into the record, the box text and, through Atai_Set, the box's Anser, so that the
// three agree. The text is left selected so that typing replaces it. Callers that want the angle
// remembered write SunpoSenKakudo themselves.
void TFrame14::ShowAngle(double a) {
  box_.SunPo.H_kakudo = a;
  ComboCalc1->setEditText(FormatG(a));
  ComboCalc1->Atai_Set();
  ComboCalc1->lineEdit()->selectAll();
}

void TFrame14::ShowModeControls(int mode) {
  const bool linear = mode == 0 || mode == 1;
  for (QWidget* w : linear_) w->setVisible(linear);
  // Shows the whole value group for modes 2 to 8 and 10; the lines below then narrow it, so they
  // have to come after. In mode 3, for example, the value list ComboBox2 stays, while
  // SpeedButton35 and SpeedButton36 are hidden again.
  for (QWidget* w : value_) w->setVisible(mode >= 2 && mode != kBatch);
  for (QWidget* w : batch_) w->setVisible(mode == kBatch);
  ComboBox2->setVisible(mode == 3);
  SpeedButton35->setVisible(mode == 2 || mode == 10);
  SpeedButton36->setVisible(mode == 2 || mode == 10);
  SpeedButton26->setVisible(linear || mode == kBatch);
  SpeedButton27->setVisible(mode != kBatch);
}

// Central entry of a mode: remembers it, switches the canvas command, adjusts the record and
// settings the command works with, and finally shows the fitting controls. Several modes share a
// state, so it is the adjustments that tell them apart: 0 and 1 by angle, 2 and 10 by filter, 6
// and 7 by construction kind.
void TFrame14::ModeClick(int mode) {
  if (mode < 0 || mode > 10) return;
  modeMemory_ = static_cast<uint8_t>(mode);
  ProgramSettings& g = settings();
  RkoteiSun& s = box_.SunPo;
  // The end setting selects between paired construction kinds: 3 or 2 for angles, 1 or 0 for arcs.
  // OpenSettings therefore enters modes 4 to 8 again after the dialog.
  const bool arrows = g.dimension.Tanbustori() != 0;
  // The switch comes before the cases, so that what a mode sets in the record is written after the
  // new state is in force.
  box_.SwitchCommand(kModeState[mode]);
  switch (mode) {
    case 0:
      g.drawing.SunpoSenKakudo = 0;
      ShowAngle(0);
      break;
    case 1:
      box_.FcursorHan = box_.FRing_han == 1 ? 49 : 51;
      ShowAngle(90);
      break;
    case 2: s.SyoukyoTyp = OffsetLineFilter(); break;
    case 4:
      s.damy = false;
      g.command.set_ConstructionKind(arrows ? 3 : 2);
      break;
    case 5:
      s.damy = false;
      g.command.set_ConstructionKind(arrows ? 1 : 0);
      break;
    case 6: g.command.set_ConstructionKind(4); break;
    case 7: g.command.set_ConstructionKind(5); break;
    case 8: ComboCalc1->setFocus(); break;
    case kBatch:
      // The table has already switched to the by-lines state; this second switch applies the "●点"
      // toggle and asks for everything to be kept.
      box_.SwitchCommand(SpeedButton30->isChecked() ? dtiikatusunpoten : dtiikatusunpo, Keep::Everything);
      s.damy = false;
      s.Buzaityp = kBatchByLines;
      break;
    case 10: s.SyoukyoTyp = TextAndLineFilter(); break;
    default: break;
  }
  ShowModeControls(mode);
}

// Commits the typed angle: returns to the dimension line command, remembers the angle and rewrites
// the box in its formatted form with the text selected.
void TFrame14::AngleEnter() {
  box_.SwitchCommand(dtsunposen);
  const double a = ComboCalc1->Anser;
  settings().drawing.SunpoSenKakudo = a;
  ShowAngle(a);
}

// Follows the angle while it is being edited. Unlike AngleEnter it leaves the text alone, since
// ShowAngle would reformat and select it in the middle of typing.
void TFrame14::AngleChange() {
  box_.SwitchCommand(dtsunposen);
  box_.SunPo.H_kakudo = ComboCalc1->Anser;
  settings().drawing.SunpoSenKakudo = ComboCalc1->Anser;
}

void TFrame14::AngleChosen() {
  box_.SunPo.H_kakudo = ComboCalc1->Anser;
  settings().drawing.SunpoSenKakudo = ComboCalc1->Anser;
}

void TFrame14::AngleRightClick() {
  // Mirrors the angle: 30 becomes -30, and a second right click brings 30 back. The value comes
  // from the record, not from the text in the box.
  const double a = -box_.SunPo.H_kakudo;
  settings().drawing.SunpoSenKakudo = a;
  ShowAngle(a);
  ComboCalc1->setFocus();
}

// Takes the chosen row as the new style number, row 0 being style 1, and keeps both style lists on
// the same row. With restyle set, as for the list of the linear modes, the running command is also
// told and the focus goes to the canvas.
void TFrame14::StyleChosen(QComboBox* chosen, bool restyle) {
  const int index = std::max(0, chosen->currentIndex());
  settings().dimension.set_strNo(static_cast<uint8_t>(index + 1));
  HandOverPanelOptions(box_);
  // Must be set before "SunpoMoziHenko" runs, so that the operation finds the new number in the
  // record.
  box_.SunPo.Spo_strNo = static_cast<uint8_t>(index + 1);
  if (restyle) {
    box_.RunCommandOperation("SunpoMoziHenko");
    host.FocusCanvas();
  }
  QComboBox* other = chosen == ComboBox3 ? ComboBox1 : ComboBox3;
  // The other list is only following, so its index change is kept silent.
  const QSignalBlocker quiet(other);
  other->setCurrentIndex(index);
}

// Stores the three batch boxes together, whichever one was touched. An overall extension below
// kMinOverallExtension is raised to it, in the settings and in the box, so that the display and
// the value used stay equal.
void TFrame14::StoreBatchBoxes() {
  BatchDimensionRec& bd = settings().batchDimension;
  bd.KitenAki = ComboCalc4->Anser;
  bd.HikidasiL = ComboCalc5->Anser;
  bd.ZentyoHikidasiL = ComboCalc6->Anser;
  if (bd.ZentyoHikidasiL < kMinOverallExtension) {
    bd.ZentyoHikidasiL = kMinOverallExtension;
    ComboCalc6->Anser = kMinOverallExtension;
    ComboCalc6->setEditText(FormatG(kMinOverallExtension));
  }
  HandOverPanelOptions(box_);
}

// Brings the two value-reversal buttons to the stored setting and derives three captions from the
// checked state of their buttons. Call it after the setting and the checks have been changed, not
// before.
void TFrame14::SyncToggles() {
  const BatchDimensionRec& bd = settings().batchDimension;
  SpeedButton36->setChecked(bd.AtaiHanten != 0);
  SpeedButton24->setChecked(bd.AtaiHanten != 0);
  SpeedButton29->setText(SpeedButton29->isChecked() ? QStringLiteral("基点2") : QStringLiteral("基点1"));
  SpeedButton30->setText(SpeedButton30->isChecked() ? QStringLiteral("●点") : QStringLiteral("--線"));
  SpeedButton34->setText(SpeedButton34->isChecked() ? QStringLiteral("←↓") : QStringLiteral("→↑"));
}

// Applies the state of SpeedButton17, so a caller has to set that button first. Switching on
// unchecks and locks the overall length; switching off unlocks it but does not check it again, so
// its length box stays disabled until SpeedButton31 is pressed.
void TFrame14::ApplyRuisun() {
  ProgramSettings& g = settings();
  const bool on = SpeedButton17->isChecked();
  g.drawing.RuisunHan = on ? 1 : 0;
  SpeedButton34->setEnabled(on);
  SpeedButton31->setEnabled(!on);
  if (on) {
    SpeedButton31->setChecked(false);
    g.batchDimension.ZentyoHan = 0;
    ComboCalc6->setEnabled(false);
  } else {
    ComboCalc6->setEnabled(SpeedButton31->isChecked());
  }
  // The direction goes back to its default whichever way the toggle went, and also when
  // OpenSettings calls this method.
  g.RFirstData5.Fugo_muki = 0;
  SpeedButton34->setChecked(false);
  SyncToggles();
}

void TFrame14::SpeedButton17Click() { ApplyRuisun(); }

void TFrame14::SpeedButton31Click() {
  const bool on = SpeedButton31->isChecked();
  settings().batchDimension.ZentyoHan = on ? 1 : 0;
  // The overall extension length has a use only while the overall length is drawn, so its box
  // follows the toggle.
  ComboCalc6->setEnabled(on);
}

// Changes between spacing by lines and by points. State and member kind are set as a pair, the
// kind after the switch. PressStoredMode uses it as well, to apply the stored toggle when the
// panel opens in batch mode.
void TFrame14::SpeedButton30Click() {
  const bool points = SpeedButton30->isChecked();
  settings().batchDimension.TenSiteiHan = points ? 1 : 0;
  SyncToggles();
  box_.SwitchCommand(points ? dtiikatusunpoten : dtiikatusunpo);
  box_.SunPo.Buzaityp = points ? kBatchByPoints : kBatchByLines;
}

void TFrame14::SpeedButton22Click() {
  // The kind is taken from the active state, and this has to happen before the switch below
  // replaces that state. In a state other than these two, Buzaityp stays as it is.
  if (box_.FButonType == dtiikatusunpo) box_.SunPo.Buzaityp = kBatchByLines;
  else if (box_.FButonType == dtiikatusunpoten) box_.SunPo.Buzaityp = kBatchByPoints;
  HandOverPanelOptions(box_);
  box_.SwitchCommand(dtBuzaikotei, Keep::Everything);
  // One confirmation per range: the button comes back when CadMessage receives kRangeFixed.
  SpeedButton22->setEnabled(false);
}

void TFrame14::SpeedButton35Click() {
  const int mode = Mode();
  if (mode == 10) {
    // The hook is tested before it is called, since calling an empty one would fail. A true result
    // means that some place had no dimension line selected, and the user is told.
    const bool missing = box_.aids.RevalueDimensionRange && box_.aids.RevalueDimensionRange(box_);
    if (missing)
      dialogs().message(QStringLiteral("寸法線が選択されていない箇所が有ります"), MsgKind::Warning, MsgButtons::Ok);
  } else if (mode == 2) {
    box_.RunCommandOperation("hanisen_ikkatusunpou");
  }
}

// Runs the dialog and then brings the panel back in line with settings that may have changed.
// Modes 0 and 1 return to their basic angle, 0 or 90, so an angle typed before is dropped.
void TFrame14::OpenSettings() {
  OpenDimensionSettings(this, box_, host.ProgramFolderWritable(), host.SettingsFilePath());
  const int mode = Mode();
  if (mode == 0) ShowAngle(0);
  else if (mode == 1) ShowAngle(90);
  else if (mode >= 4 && mode <= 8) ModeClick(mode);  // the construction kind follows the end setting
  const ProgramSettings& g = settings();
  SpeedButton19->setChecked(g.dimension.Kanma() != 0);
  SpeedButton20->setChecked(g.dimension.SyosuTen() != 0);
  // ApplyRuisun reads this button, so it has to show the new setting first.
  SpeedButton17->setChecked(g.drawing.RuisunHan != 0);
  ApplyRuisun();
  // Last, so that the batch dimensions compute with the options as ApplyRuisun has left them.
  HandOverPanelOptions(box_);
}

// Takes the canvas's notifications and returns true for the codes handled here, false for others.
bool TFrame14::CadMessage(int code) {
  RkoteiSun& s = box_.SunPo;
  switch (code) {
    case panel_note::kStepDone:
    case panel_note::kSequenceCommitted:
      return true;
    case panel_note::kValueRead: {
      // Goes back from the angle read to the dimension line command. The angle is fetched from the
      // record after this switch, so the record has to survive it, hence Keep::Everything.
      box_.SwitchCommand(dtsunposen, Keep::Everything);
      double a = s.H_kakudo;
      // For a perpendicular read the angle is turned: a line at 30 degrees gives 120, while the
      // parallel read keeps 30.
      if (!Hei_Encyoku) a = NormalizeAngle(a + 90);
      ShowAngle(a);
      settings().drawing.SunpoSenKakudo = a;
      return true;
    }
    case panel_note::kRangeChanged:
      SpeedButton35->setEnabled(true);
      return true;
    case panel_note::kRangeFixed: {
      const int mode = Mode();
      // The two range modes go straight on to their own operation, without waiting for the button.
      if (mode == 10 || mode == 2) SpeedButton35Click();
      // The batch dimensions are placed by the member placement, offered once it is bound.
      else SpeedButton22->setEnabled(box_.handlers().Bound(dtBuzaikotei));
      return true;
    }
    case panel_note::kModeSwitched:
      SpeedButton22Click();
      return true;
    case panel_note::kTextRead: {
      // A style outside the lists (0, or above 50) leaves them as they were.
      const int style = s.MozizokuHenNo;
      if (style >= 1 && style <= ComboBox3->count()) {
        const QSignalBlocker quiet(ComboBox3);
        ComboBox3->setCurrentIndex(style - 1);
      }
      // Called with restyle off, because the operation is run by the next line and the focus need
      // not move to the canvas here.
      StyleChosen(ComboBox3, false);
      box_.RunCommandOperation("SunpoMoziHenko");
      const int mode = Mode();
      // Modes 8 and 10 are entered again so that the work there can go on with the style just
      // read; from the other modes the panel goes to the parallel mode.
      PressMode(mode == 10 ? 10 : mode == 8 ? 8 : 0);
      return true;
    }
    default:
      return false;
  }
}

// Offers the three batch reversals as a small check list at the pointer. There is no cancel path:
// however the list is closed, its rows are taken over.
void TFrame14::sen_hanten() {
  Tsunpoi1 list(this);
  const QPoint P = QCursor::pos();
  // Places the list so that the pointer is already inside it. At 110 by 66, a pointer at (500,
  // 400) puts the corner at (464, 373).
  list.move(P.x() - list.width() / 3, P.y() - list.height() / 2 + 6);
  list.SetChecked(0, SpeedButton24->isChecked());
  list.SetChecked(1, SpeedButton32->isChecked());
  list.SetChecked(2, SpeedButton31->isChecked());
  dialogs().modal(list);
  // The three buttons take the rows and their handlers run in this order.
  SpeedButton24->setChecked(list.Checked(0));
  settings().batchDimension.AtaiHanten = list.Checked(0) ? 1 : 0;
  // Carries the new value reversal over to SpeedButton36, which shares the setting.
  SyncToggles();
  SpeedButton32->setChecked(list.Checked(1));
  settings().batchDimension.SenHanten = list.Checked(1) ? 1 : 0;
  SpeedButton31->setChecked(list.Checked(2));
  // Called by hand because setChecked does not emit clicked; it stores the setting and enables or
  // disables the length box.
  SpeedButton31Click();
  HandOverPanelOptions(box_);
}

bool TFrame14::ListDroppedDown() const {
  for (const QComboBox* b : std::initializer_list<const QComboBox*>{ComboBox3, ComboBox1, ComboCalc1, ComboCalc2,
                                                                    ComboCalc3, ComboCalc4, ComboCalc5, ComboCalc6})
    if (b->view()->isVisible()) return true;
  return false;
}

// Moves one place along the wheel orders. Forward, 3 leads to 0 and 8 leads to 10, passing over
// the batch mode; backward, 10 leads to 8 and then to 9. At either end the current mode is entered
// again.
void TFrame14::StepMode(int step) {
  const int mode = Mode();
  if (mode < 0) return;
  if (step > 0) {
    // These two have to be caught before the search: 9 is not in kForward and 10 is its last
    // entry, so taking the next element would read past the array. A mode added to the panel needs
    // a place in both orders for the same reason.
    if (mode == 10 || mode == kBatch) {
      ModeClick(mode);
      return;
    }
    const int* at = std::find(std::begin(kForward), std::end(kForward), mode);
    PressMode(*(at + 1));
  } else {
    const int* at = std::find(std::begin(kBackward), std::end(kBackward), mode);
    // Mode 4 ends this order and has no successor, so it is pressed again.
    PressMode(at + 1 < std::end(kBackward) ? *(at + 1) : mode);
  }
}

bool TFrame14::eventFilter(QObject* watched, QEvent* e) {
  // An edit field stands for its box.
  for (QComboBox* b : std::initializer_list<QComboBox*>{ComboCalc1, ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5,
                                                        ComboCalc6})
    if (b->lineEdit() && watched == b->lineEdit()) watched = b;
  const bool batchBox = watched == ComboCalc4 || watched == ComboCalc5 || watched == ComboCalc6;
  switch (e->type()) {
    case QEvent::ContextMenu:
      if (watched == ComboCalc1) {
        AngleRightClick();
        // Consumed, so that the line edit's own context menu does not open over the reversed
        // angle.
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) break;
      // The labels in front of the style lists act as buttons that open the basic settings.
      if (watched == Label2 || watched == Label5) {
        host.RunHandOverAction(kSettingsAction);
        return true;
      }
      if (watched == Label6 || watched == Label7) {
        TComboCalc* b = watched == Label6 ? ComboCalc4 : ComboCalc5;
        b->setEditText(QStringLiteral("0"));
        // Setting the text does not evaluate it, so Anser and the stored value are zeroed as well.
        // The other two batch values are left untouched, unlike in StoreBatchBoxes.
        b->Anser = 0;
        (watched == Label6 ? settings().batchDimension.KitenAki : settings().batchDimension.HikidasiL) = 0;
        HandOverPanelOptions(box_);
        b->lineEdit()->selectAll();
        return true;
      }
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(e)->key();
      const bool inBox = watched == ComboCalc1 || watched == ComboCalc2 || watched == ComboCalc3 ||
                         watched == ComboBox3 || watched == ComboBox1 || watched == ComboBox2 || batchBox;
      // Keys on the watched labels are left to the base class.
      if (!inBox) break;
      // Space walks through parallel, vertical and batch and back to parallel. In other modes it
      // changes nothing, but it is still consumed, so no space enters a box.
      if (key == Qt::Key_Space) {
        const int mode = Mode();
        if (mode == 0) PressMode(1);
        else if (mode == 1) PressMode(kBatch);
        else if (mode == kBatch) PressMode(0);
        return true;
      }
      if (IsEnterKey(key) && (watched == ComboBox3 || watched == ComboBox1 || watched == ComboBox2)) {
        AngleEnter();
        return true;
      }
      // Tested after Space and Enter, which therefore keep their meaning above. The batch boxes
      // are excepted and keep these keys for themselves.
      if (!batchBox && CanvasKey(key)) {
        host.FocusCanvas();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return CommandPanel::eventFilter(watched, e);
}

// ---- Tsunpoi1 ----

Tsunpoi1::Tsunpoi1(QWidget* parent) : PointerLeaveDialog(parent, QMargins()) {
  // A Qt popup closes when the user clicks outside it, which ends the modal call in sen_hanten.
  setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  CheckListBox1 = new QListWidget(this);
  // The row order is fixed by sen_hanten, which addresses the rows by number: 0 value reversal, 1
  // line reversal, 2 overall length.
  for (const char* row : {"文字反転", "線反転", "全長+"}) {
    auto* item = new QListWidgetItem(QString::fromUtf8(row), CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  lay->addWidget(CheckListBox1);
  resize(110, 66);
}

// The row must be 0 to 2; outside the list item() returns null, and it is used here without a
// test.
bool Tsunpoi1::Checked(int row) const { return CheckListBox1->item(row)->checkState() == Qt::Checked; }

void Tsunpoi1::SetChecked(int row, bool on) { CheckListBox1->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }

}  // namespace kelvo
