// The area panel: controls, the layouts of the nine modes, set-up, the site, floor and wall
// quantity modes with their notifications, the symbol box and the text style list.
#include "ui/panels/areas/area_panel.h"

#include "canvas/cad_box.h"
#include "canvas/commands/areas/floor_area_commands.h"
#include "canvas/commands/areas/site_area_commands.h"
#include "calc_objects/areas/aggregation_engine.h"
#include "canvas/commands/text/text_collection_commands.h"
#include "canvas/commands/areas/wall_quantity_commands.h"
#include "canvas/handler_table.h"
#include "canvas/panel_notifications.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "ui/controls/value_box.h"
#include "ui/controls/line_filter_dialog.h"
#include "ui/panels/areas/area_settings_dialog.h"
#include "ui/panels/areas/formula_result_dialog.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/calculators/table_calculation_dialog.h"
#include "ui/panels/text/text_style_items.h"
#include "ui/panels/areas/wall_quantity_dialog.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace kelvo {
namespace {

// Turns button presses in one tool row into canvas commands for area, wall and totals work, and
// turns the canvas's notifications back into button states. A mode button runs BeginMode, which
// lays out the row, and then the canvas command is switched. The user's input comes back through
// CadMessage, which enables the output button. The output handler calculates and switches to
// dtcopyMenseki; the next kStepDone starts the mode again, except in the table mode. The current
// mode has no field of its own: it is read from the checked mode button. Other state is shared
// through the canvas's SunPo, the settings and the host's table columns.
constexpr int kStyles = 60;
constexpr int kStyleListWidth = 240;

// The range filter of texts of styles 1..styles.
TSyoukyoTyp TextFilter(int styles) {
  TSyoukyoTyp filter;
  filter.set(SakMozi);
  // Relies on the style members following SakLMozi1 without gaps: style n is SakLMozi1 + n - 1, so
  // TextFilter(50) sets offsets 0 to 49 and leaves styles 51 to 60 out.
  for (int i = 0; i < styles; ++i) filter.set(SakLMozi1 + i);
  return filter;
}

}  // namespace

// Builds the controls of all nine modes side by side; ShowModeControls later picks those a mode
// shows. Five exclusive groups hold one checked button each: mode, input method, figure, import
// column and totals kind. The handlers hang on clicked, which Qt does not emit for setChecked, so
// the initial checks here start no canvas command. Code that checks a button itself must therefore
// also call the handler or set the matching state.
TFrame22::TFrame22(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  QButtonGroup* modes = ExclusiveGroup(this);
  SpeedButton1 = AddRowButton(this, row, QStringLiteral("三斜"), QStringLiteral("|三斜面積計算"), modes);
  SpeedButton27 = AddRowButton(this, row, QStringLiteral("ﾍﾛﾝ"), QStringLiteral("|ヘロン面積計算"), modes);
  SpeedButton31 = AddRowButton(this, row, QStringLiteral("座標"), QStringLiteral("座標求積"), modes);
  SpeedButton2 = AddRowButton(this, row, QStringLiteral("□△面積"), QStringLiteral("|四角形、三角形、円の面積計算"), modes);
  SpeedButton10 = AddRowButton(this, row, QStringLiteral("壁量"), QStringLiteral("|壁量計算"), modes);
  SpeedButton19 = AddRowButton(this, row, QStringLiteral("集計"), QStringLiteral("|数値、線、円弧範囲合計計算"), modes);
  SpeedButton24 = AddRowButton(this, row, QStringLiteral("表計算"), QStringLiteral("|表計算"), modes);
  SpeedButton14 = AddRowButton(this, row, QStringLiteral("表取込"), QStringLiteral("|選択範囲数値を表に取組み計算"), modes);
  SpeedButton28 = AddRowButton(this, row, QStringLiteral("断面性能"),
                      QStringLiteral("断面性能計算　まず計算図形内を3角形で分割して3角形毎に頂点をﾌﾟﾛｯﾄ(右ｸﾘｯｸ)して下さい。"),
                      modes);
  SpeedButton1->setChecked(true);

  const QString output = QStringLiteral("|計算式、計算結果出力");
  const QString back = QStringLiteral("|最後の表示をひとつ前に戻します");
  const QString setting = QStringLiteral("|出力設定");
  // Site row.
  SpeedButton4 = AddRowButton(this, row, QStringLiteral("結果出力"), output);
  SpeedButton3 = AddRowButton(this, row, QStringLiteral("BACK"), back);
  SpeedButton6 = AddRowButton(this, row, QStringLiteral("設定"), setting);
  QButtonGroup* method = ExclusiveGroup(this);
  SpeedButton34 = AddRowButton(this, row, QStringLiteral("要素毎"), QStringLiteral("|全ての図形を個別入力。"), method);
  SpeedButton35 = AddRowButton(this, row, QStringLiteral("自動"),
                      QStringLiteral("|外周線分のみを作成し範囲選択すれば、自動で三角形に分解し、全三角形を計算する。（※重なった線分が有れば除外すること）"),
                      method);
  SpeedButton36 = AddRowButton(this, row, QStringLiteral("半自動"),
                      QStringLiteral("|三角形の図形を作成し範囲選択すれば、全三角形の面積を計算する。（※重なった線分が有れば除外すること）"),
                      method);
  SpeedButton34->setChecked(true);
  SpeedButton37 = AddRowButton(this, row, QStringLiteral("線個別"), QStringLiteral("|選択線の選択設定"));
  // Floor row.
  SpeedButton12 = AddRowButton(this, row, QStringLiteral("結果出力"), output);
  SpeedButton13 = AddRowButton(this, row, QStringLiteral("BACK"), back);
  QButtonGroup* figure = ExclusiveGroup(this);
  SpeedButton7 = AddRowButton(this, row, QStringLiteral("四角形"), QStringLiteral("|四角形の端部を4点指示"), figure);
  SpeedButton8 = AddRowButton(this, row, QStringLiteral("三角形"), QStringLiteral("|三角形の端部を3点指示"), figure);
  SpeedButton11 = AddRowButton(this, row, QStringLiteral("円･円弧"), QStringLiteral("|円または、円弧指示"), figure);
  SpeedButton7->setChecked(true);
  SpeedButton15 = AddRowButton(this, row, QStringLiteral("設定"), setting);
  // Wall row.
  SpeedButton9 = AddRowButton(this, row, QStringLiteral("壁量計算"), output);
  SpeedButton5 = AddRowButton(this, row, QStringLiteral("設定"), setting);
  // Import row.
  SpeedButton16 = AddRowButton(this, row, QStringLiteral("確定"), QStringLiteral("|表を開く"));
  QButtonGroup* column = ExclusiveGroup(this);
  SpeedButton17 = AddRowButton(this, row, QStringLiteral("1列目ﾃﾞ-ﾀ-"), QStringLiteral("|１列目数値ﾃﾞ-ﾀ-範囲選択"), column);
  SpeedButton18 = AddRowButton(this, row, QStringLiteral("2列目ﾃﾞ-ﾀ-"), QStringLiteral("|２列目数値ﾃﾞ-ﾀ-範囲選択"), column);
  SpeedButton17->setChecked(true);
  // Totals row.
  SpeedButton20 = AddRowButton(this, row, QStringLiteral("計算"), QStringLiteral("|計算結果出力"));
  QButtonGroup* totals = ExclusiveGroup(this);
  SpeedButton21 = AddRowButton(this, row, QStringLiteral("数値"), QStringLiteral("|選択数値の合計"), totals);
  SpeedButton22 = AddRowButton(this, row, QStringLiteral("線長"), QStringLiteral("|選択線長の合計"), totals);
  SpeedButton23 = AddRowButton(this, row, QStringLiteral("円周長"),
                      QStringLiteral("|選択円・円弧周長の合計　*楕円は選択しないでください。"), totals);
  SpeedButton30 = AddRowButton(this, row, QStringLiteral("線円長ﾘｽﾄ"),
                      QStringLiteral("|選択線・円・円弧周長を線色・線種別に集計　*楕円は計算不可。"), totals);
  SpeedButton32 = AddRowButton(this, row, QStringLiteral("数式"), QStringLiteral("|数式の計算"), totals);
  SpeedButton26 = AddRowButton(this, row, QStringLiteral("荷重重心"),
                               QStringLiteral("|配置文字（荷重数値）から重心座標計算  [座標は文字左下を読込む　点位置が重心位置]"),
                               totals);
  // Hidden here and again by ShowModeControls, yet still a member of the totals group, so kind 3
  // keeps a button for TotalsButton and SpeedButton20Click.
  SpeedButton26->setVisible(false);
  SpeedButton29 = AddRowButton(this, row, QStringLiteral("▼"), QStringLiteral("線長・円周長詳細設定集計線選択"));
  SpeedButton33 = AddRowButton(this, row, QStringLiteral("入力"), QStringLiteral("|表を開く"));

  Label1 = new QLabel(QStringLiteral("符号"), this);
  row->addWidget(Label1);
  ComboCalc1 = NewValueBox(this, QStringLiteral("符号開始NO"),
                           {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
                            QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("30")},
                           QStringLiteral("1"));
  ComboCalc1->setSeisu(true);
  ComboCalc1->setMainasu(false);
  ComboCalc1->setZerokyohi(true);
  row->addWidget(ComboCalc1);
  Label2 = new QLabel(QStringLiteral("字NO"), this);
  row->addWidget(Label2);
  ComboBox3 = new QComboBox(this);
  SetHint(ComboBox3, QStringLiteral("|出力文字NO"));
  // Widens only the popup, so the long style lines can be read there while the closed box stays
  // narrow in the row.
  ComboBox3->view()->setMinimumWidth(kStyleListWidth);
  row->addWidget(ComboBox3);
  row->addStretch(1);

  // The outputs wait for a range or a step; the site and floor modes are offered once their canvas
  // commands are bound.
  for (QToolButton* b : {SpeedButton4, SpeedButton3, SpeedButton12, SpeedButton13, SpeedButton9})
    b->setEnabled(false);
  const HandlerTable& commands = host.PanelCanvas().handlers();
  SpeedButton1->setEnabled(commands.Bound(dtSikichi));
  SpeedButton27->setEnabled(commands.Bound(dtSikichi2));
  SpeedButton28->setEnabled(commands.Bound(dtSikichi3));
  SpeedButton31->setEnabled(commands.Bound(dtSikichi4));
  SpeedButton2->setEnabled(commands.Bound(dtYuka));
  // Follows the left to right order in which the mode buttons were added to the row. A mode button
  // added or moved above needs the same change here to keep the two in step.
  SetModeOrder({SpeedButton1, SpeedButton27, SpeedButton31, SpeedButton2, SpeedButton10, SpeedButton19,
                SpeedButton24, SpeedButton14, SpeedButton28});

  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame22::SpeedButton1Click);
  connect(SpeedButton27, &QToolButton::clicked, this, &TFrame22::SpeedButton27Click);
  connect(SpeedButton31, &QToolButton::clicked, this, &TFrame22::SpeedButton31Click);
  connect(SpeedButton28, &QToolButton::clicked, this, &TFrame22::SpeedButton28Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame22::SpeedButton2Click);
  connect(SpeedButton34, &QToolButton::clicked, this, &TFrame22::SpeedButton34Click);
  connect(SpeedButton35, &QToolButton::clicked, this, &TFrame22::SpeedButton35Click);
  // Shares the handler of SpeedButton35. A checkable button changes its state before clicked is
  // emitted, so the handler can tell the two apart by asking whether SpeedButton36 is checked.
  connect(SpeedButton36, &QToolButton::clicked, this, &TFrame22::SpeedButton35Click);
  connect(SpeedButton37, &QToolButton::clicked, this, &TFrame22::SpeedButton37Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TFrame22::SpeedButton4Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame22::SpeedButton3Click);
  connect(SpeedButton6, &QToolButton::clicked, this, &TFrame22::SpeedButton6Click);
  connect(SpeedButton12, &QToolButton::clicked, this, &TFrame22::SpeedButton12Click);
  connect(SpeedButton13, &QToolButton::clicked, this, &TFrame22::SpeedButton13Click);
  connect(SpeedButton15, &QToolButton::clicked, this, &TFrame22::SpeedButton15Click);
  // The three figure buttons only set the kind of figure: 0 for four corner points, 1 for three, 2
  // for a circle or arc. The dtYuka command started by the mode goes on running.
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { host.PanelCanvas().SunPo.YukaMenType = 0; });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { host.PanelCanvas().SunPo.YukaMenType = 1; });
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { host.PanelCanvas().SunPo.YukaMenType = 2; });
  connect(SpeedButton10, &QToolButton::clicked, this, &TFrame22::SpeedButton10Click);
  connect(SpeedButton9, &QToolButton::clicked, this, &TFrame22::SpeedButton9Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TFrame22::SpeedButton5Click);
  connect(SpeedButton19, &QToolButton::clicked, this, &TFrame22::SpeedButton19Click);
  connect(SpeedButton20, &QToolButton::clicked, this, &TFrame22::SpeedButton20Click);
  // Kind 0 reaches SpeedButton21 through the default of TotalsButton, so the six kinds cover six
  // different buttons. The lambda copies k, since the loop variable is gone by the time a button
  // is clicked.
  for (uint8_t k = 0; k <= 5; ++k)
    connect(TotalsButton(k), &QToolButton::clicked, this, [this, k] { TotalsSubMode(k); });
  connect(SpeedButton29, &QToolButton::clicked, this, &TFrame22::SpeedButton29Click);
  connect(SpeedButton24, &QToolButton::clicked, this, &TFrame22::SpeedButton24Click);
  connect(SpeedButton33, &QToolButton::clicked, this, &TFrame22::SpeedButton33Click);
  connect(SpeedButton14, &QToolButton::clicked, this, &TFrame22::SpeedButton14Click);
  // SpeedButton17 has no click handler: it only marks that the first column is being selected.
  // Pressing SpeedButton18 ends that step and reads the range as column one.
  connect(SpeedButton18, &QToolButton::clicked, this, &TFrame22::SpeedButton18Click);
  connect(SpeedButton16, &QToolButton::clicked, this, &TFrame22::SpeedButton16Click);
  SpeedButton24->installEventFilter(this);
  connect(ComboCalc1, &TComboCalc::OnClick, this, &TFrame22::ComboCalc1Click);
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, [this](int, Qt::KeyboardModifiers) { ComboCalc1Click(); });
  WireValueBox(ComboCalc1);
  connect(ComboBox3, &QComboBox::activated, this, [this](int) { ComboBox3Change(); });
  Label1->installEventFilter(this);
  ComboBox3->installEventFilter(this);
}

QList<QComboBox*> TFrame22::StoredBoxes() const { return {ComboCalc1}; }

// Clearing the list also drops its current row, so a caller has to select the row again
// afterwards, as SetUpState does.
void TFrame22::FillTextStyleList() {
  ComboBox3->clear();
  ComboBox3->addItems(TextStyleItems(host.PanelCanvas().FMyMoziRetu(), kStyles,
                                     QStringLiteral("%-2d   W=%1.1f  H=%1.1f  間隔=%1.1f mm")));
}

// Shows the controls of one mode and hides the rest. The loop runs over the union of the row
// lists, so a control listed for several modes is set more than once, each time with the same
// answer. A control missing from every list is never touched here, which is why the mode buttons
// stay visible; a new mode control has to be added to a list to be hidden elsewhere. An unknown
// layout leaves the shown list empty and hides all of them.
void TFrame22::ShowModeControls(uint8_t layout) {
  const QList<QWidget*> site{SpeedButton4, SpeedButton3, SpeedButton6, SpeedButton34, SpeedButton35,
                             SpeedButton36, SpeedButton37, Label1, ComboCalc1};
  const QList<QWidget*> floor{SpeedButton12, SpeedButton13, SpeedButton7, SpeedButton8,
                              SpeedButton11, SpeedButton15, Label2, ComboBox3, Label1, ComboCalc1};
  const QList<QWidget*> wall{SpeedButton9, SpeedButton5, Label2, ComboBox3};
  const QList<QWidget*> totals{SpeedButton20, SpeedButton21, SpeedButton22, SpeedButton23, SpeedButton30,
                               SpeedButton32, SpeedButton29, Label2, ComboBox3};
  const QList<QWidget*> import{SpeedButton16, SpeedButton17, SpeedButton18, Label2, ComboBox3};
  QList<QWidget*> shown;
  switch (layout) {
    case kSansya: case kHeron: shown = site; break;
    case kCoordinate:
      shown = site;
      shown.removeOne(SpeedButton36);
      // The coordinate mode has no semi-automatic input. If that was the checked method, the
      // choice moves to automatic, because RunInputMethod reads the checked button next and must
      // not find a hidden one. The exclusive group unchecks SpeedButton36 by itself.
      if (SpeedButton36->isChecked()) SpeedButton35->setChecked(true);
      break;
    case kSection: shown = {SpeedButton4, SpeedButton3, Label2, ComboBox3}; break;
    case kFloor: shown = floor; break;
    case kWall: shown = wall; break;
    case kTotals: shown = totals; break;
    case kTable: shown = {SpeedButton33}; break;
    case kImport: shown = import; break;
    default: break;
  }
  for (QWidget* w : site + floor + wall + totals + import + QList<QWidget*>{SpeedButton33})
    w->setVisible(shown.contains(w));
  SpeedButton26->setVisible(false);
}

// Brings the input method and the text style list in line with the canvas. menseki_typ is the
// value the method handlers write: 1 automatic, 2 semi-automatic, anything else element by
// element. The checks made here run no handler, so no command starts until a mode is pressed.
void TFrame22::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  c.All_Esc(false);
  if (c.SunPo.menseki_typ == 1) SpeedButton35->setChecked(true);
  else if (c.SunPo.menseki_typ == 2) SpeedButton36->setChecked(true);
  else SpeedButton34->setChecked(true);
  FillTextStyleList();
  // Style numbers count from 1 and list rows from 0, so style 5 selects row 4. A number without a
  // row, such as 0, gives the current index -1, and the next line then falls back to row 2, which
  // is style 3. Setting the index in code does not emit activated, so ComboBox3Change does not
  // run.
  ComboBox3->setCurrentIndex(c.FMozi_No - 1);
  if (ComboBox3->currentIndex() < 0) ComboBox3->setCurrentIndex(2);
}

void TFrame22::ShowValues() {
  ComboCalc1->setEditText(QString::number(settings().command.AreaSymbolStart));
  ComboCalc1->Atai_Set();
}

QToolButton* TFrame22::ModeButton(uint8_t mode) const {
  switch (mode) {
    case kSansya: return SpeedButton1;
    case kFloor: return SpeedButton2;
    case kWall: return SpeedButton10;
    case kTotals: return SpeedButton19;
    case kTable: return SpeedButton24;
    case kImport: return SpeedButton14;
    case kHeron: return SpeedButton27;
    case kSection: return SpeedButton28;
    case kCoordinate: return SpeedButton31;
    default: return nullptr;
  }
}

// Finds the mode by asking the buttons, from 0 up to kCoordinate. The result of ModeButton is used
// without a null test, so each number in that span needs a case there, and a mode numbered above
// kCoordinate would not be found. With no button down the answer is 0xFF, which matches none of
// the modes CadMessage compares it with.
uint8_t TFrame22::DownMode() const {
  for (uint8_t m = 0; m <= kCoordinate; ++m)
    if (ModeButton(m)->isChecked()) return m;
  return 0xFF;
}

// Reopens the mode kept in the settings. A stored number without a button presses nothing. The
// fallback button is one the constructor leaves enabled whatever commands are bound.
void TFrame22::PressStoredMode() {
  const uint8_t mode = settings().panelState.get<uint8_t>(kModeEntry);
  QToolButton* b = ModeButton(mode);
  if (!b) return;
  // A mode this program does not offer yet opens the wall quantity.
  if (!b->isEnabled()) b = SpeedButton10;
  PressModeButton(b);
}

QWidget* TFrame22::FirstBox() const { return ComboCalc1; }

bool TFrame22::ListDroppedDown() const { return ComboBox3->view()->isVisible(); }

void TFrame22::StepMode(int step) { StepModeOrder(step, WheelEnd::ClickAgain); }

// The common start of a mode: layout, mode entry, then the state an earlier mode may have left
// behind. HeikoEncyoku may still be 1 from a formula output, and the undo action may still be
// disabled because CadMessage turns it off while an input is pending. Callers switch the canvas
// command after this, as each mode needs its own.
void TFrame22::BeginMode(uint8_t mode) {
  ShowModeControls(mode);
  BeginModeClick(kModeEntry, mode);
  host.PanelCanvas().SunPo.HeikoEncyoku = 0;
  host.EnableUndoAction(true);
}

void TFrame22::BeginSiteMode(uint8_t mode, Sbuttontype state) {
  BeginMode(mode);
  host.PanelCanvas().SwitchCommand(state, Keep::Everything);
  // Output and BACK have nothing to work on until the canvas reports kRangeChanged. The settings
  // button is enabled again because that same notification disables it, and the user may have left
  // a mode in the middle of an input.
  SpeedButton4->setEnabled(false);
  SpeedButton3->setEnabled(false);
  SpeedButton6->setEnabled(true);
  SpeedButton15->setEnabled(true);
}

// Applies the checked input method to the site mode just begun. For automatic and semi-automatic
// input the handler replaces the mode's own command with the range selection dtHani; otherwise
// SpeedButton34Click starts the mode's command again.
void TFrame22::RunInputMethod() {
  if (SpeedButton35->isChecked() || SpeedButton36->isChecked()) SpeedButton35Click();
  else SpeedButton34Click();
}

void TFrame22::SpeedButton1Click() {
  BeginSiteMode(kSansya, dtSikichi);
  RunInputMethod();
}

void TFrame22::SpeedButton27Click() {
  BeginSiteMode(kHeron, dtSikichi2);
  RunInputMethod();
}

void TFrame22::SpeedButton31Click() {
  BeginSiteMode(kCoordinate, dtSikichi4);
  RunInputMethod();
}

// The section mode has a layout without input method buttons, so it keeps the command it starts
// with and does not go through RunInputMethod.
void TFrame22::SpeedButton28Click() { BeginSiteMode(kSection, dtSikichi3); }

void TFrame22::SpeedButton2Click() {
  BeginMode(kFloor);
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtYuka, Keep::Everything);
  SpeedButton12->setEnabled(false);
  SpeedButton13->setEnabled(false);
  SpeedButton6->setEnabled(true);
  SpeedButton15->setEnabled(true);
  // Each start of the floor mode returns to the four-point figure. The button and YukaMenType are
  // set separately because checking the button in code does not run its click handler.
  SpeedButton7->setChecked(true);
  c.SunPo.YukaMenType = 0;
}

// Starts point by point input for whichever of the three modes with a method choice is down. It is
// both the click handler of the button and a step of RunInputMethod, so it repeats the mode entry
// and the HeikoEncyoku reset itself. In any other mode no command is started, but menseki_typ
// still becomes 0.
void TFrame22::SpeedButton34Click() {
  TcadBox& c = host.PanelCanvas();
  const auto start = [&](uint8_t mode, Sbuttontype state) {
    BeginModeClick(kModeEntry, mode);
    c.SunPo.HeikoEncyoku = 0;
    c.SwitchCommand(state);
  };
  if (SpeedButton1->isChecked()) start(kSansya, dtSikichi);
  else if (SpeedButton27->isChecked()) start(kHeron, dtSikichi2);
  else if (SpeedButton31->isChecked()) start(kCoordinate, dtSikichi4);
  c.SunPo.menseki_typ = 0;
}

// Serves both range methods: the canvas selects a range and the triangles are built only when
// SpeedButton4Click runs. The method is kept in menseki_typ as 2 when SpeedButton36 is checked and
// 1 otherwise, the values SetUpState reads back.
void TFrame22::SpeedButton35Click() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtHani);
  // Lines and points of every pen colour and line type.
  TSyoukyoTyp filter;
  filter.set(SakSen);
  filter.set(SakTen);
  for (int i = 0; i < 10; ++i) {
    filter.set(SakLcol1 + i);
    filter.set(SakLStyle1 + i);
    filter.set(SakLTen1 + i);
  }
  c.SunPo.SyoukyoTyp = filter;
  c.SunPo.menseki_typ = SpeedButton36->isChecked() ? 2 : 1;
}

void TFrame22::SpeedButton37Click() {
  TSen_Set2 dialog(host.PanelCanvas().SunPo.SyoukyoTyp, host.PanelCanvas().Pen_color(), this);
  const QPoint at = QCursor::pos();
  // The size must be settled before the move, since the position is worked out from the width. The
  // dialog is centred under the cursor: with the cursor at x 500 and a width of 200 its left edge
  // is at 400, and its top is 18 pixels below the cursor.
  dialog.adjustSize();
  dialog.move(at.x() - dialog.width() / 2, at.y() + 18);
  dialogs().modal(dialog);
}

// Takes back the button states CadMessage sets on kRangeChanged in a site mode: output and BACK
// off, settings and text style on. The undo action is not part of it; CadMessage enables that when
// the step is done.
void TFrame22::SiteRowIdle() {
  SpeedButton3->setEnabled(false);
  SpeedButton4->setEnabled(false);
  SpeedButton6->setEnabled(true);
  Label2->setEnabled(true);
  ComboBox3->setEnabled(true);
}

// Outputs the site result. For a range input the figures are first built from the selected lines,
// with a code that joins method and mode: automatic gives 3 for coordinates, 21 for Heron and 20
// otherwise; semi-automatic gives 11 for Heron and 10 otherwise. Element input skips this step.
// SikichiMen_Hozon has to come after the building and before the switch to dtcopyMenseki.
void TFrame22::SpeedButton4Click() {
  TcadBox& c = host.PanelCanvas();
  const uint8_t mode = DownMode();
  if (SpeedButton35->isChecked()) {
    sikichi_zayou_sakusei(c, mode == kCoordinate ? 3 : mode == kHeron ? 21 : 20);
  } else if (SpeedButton36->isChecked()) {
    sikichi_zayou_sakusei(c, mode == kHeron ? 11 : 10);
  }
  SikichiMen_Hozon(c);
  c.SwitchCommand(dtcopyMenseki, Keep::Everything);
  SiteRowIdle();
}

void TFrame22::SpeedButton3Click() { SikichiMen_Back(host.PanelCanvas()); }

// Opens the settings dialog on one page: 0 from the site row, 1 from the floor row. It is placed
// against the top-level window, not the panel: a frame at left 200 with width 1200 puts the dialog
// at x 500, and 100 pixels below the frame's top.
void TFrame22::OpenAreaSettings(int page) {
  TSokuset form(host.PanelCanvas().FMyMoziRetu(), host.ProgramFolder(), host.ProgramFolderWritable(), this);
  form.ShowPage(page);
  const QRect frame = window()->frameGeometry();
  form.move(frame.left() + frame.width() / 4, frame.top() + 100);
  dialogs().modal(form);
}

void TFrame22::SpeedButton6Click() { OpenAreaSettings(0); }

// Calculates first and then switches the command. Both buttons go off until the next figure;
// kStepDone brings dtYuka back and kRangeChanged enables them again.
void TFrame22::SpeedButton12Click() {
  TcadBox& c = host.PanelCanvas();
  YukaMen_Hozon(c);
  c.SwitchCommand(dtcopyMenseki, Keep::Everything);
  SpeedButton12->setEnabled(false);
  SpeedButton13->setEnabled(false);
}

void TFrame22::SpeedButton13Click() { YukaMen_Back(host.PanelCanvas()); }

void TFrame22::SpeedButton15Click() { OpenAreaSettings(1); }

void TFrame22::SpeedButton10Click() {
  BeginMode(kWall);
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtHani, Keep::Everything);
  // Wall lines: lines of pens 1..6 and line types 1..10.
  TSyoukyoTyp filter;
  filter.set(SakSen);
  for (int i = 0; i < 6; ++i) filter.set(SakLcol1 + i);
  for (int i = 0; i < 10; ++i) filter.set(SakLStyle1 + i);
  c.SunPo.SyoukyoTyp = filter;
  // Enabled by CadMessage once a range has been selected.
  SpeedButton9->setEnabled(false);
}

void TFrame22::SpeedButton9Click() {
  TcadBox& c = host.PanelCanvas();
  // The calculation runs first, as its result chooses the command: true goes on to dtcopyMenseki,
  // false returns to the range selection so that the user can select again.
  c.SwitchCommand(Kaberyou_Hozon(c, 0) ? dtcopyMenseki : dtHani, Keep::Everything);
}

void TFrame22::SpeedButton5Click() {
  TFkaberyo form(host.PanelCanvas(), this);
  const QRect frame = window()->frameGeometry();
  form.move(frame.left() + frame.width() / 4, frame.top() + 100);
  dialogs().modal(form);
}

// Maps a totals kind to its button and never gives null: 0 and every unknown number fall to
// SpeedButton21. The constructor and SpeedButton19Click use the result without a test.
QToolButton* TFrame22::TotalsButton(uint8_t kind) const {
  switch (kind) {
    case 1: return SpeedButton22;
    case 2: return SpeedButton23;
    case 3: return SpeedButton26;
    case 4: return SpeedButton30;
    case 5: return SpeedButton32;
    default: return SpeedButton21;
  }
}

void TFrame22::SpeedButton19Click() {
  BeginMode(kTotals);
  host.PanelCanvas().SwitchCommand(dtHani, Keep::Everything);
  SpeedButton20->setEnabled(false);
  const uint8_t kind = settings().drawingOptions.TotalsKind;
  TotalsButton(kind)->setChecked(true);
  // A stored kind above 5 is treated as 0. With 9 in the settings, TotalsButton checks
  // SpeedButton21 and TotalsSubMode(0) sets the matching number filter, then writes 0 back over
  // the 9.
  TotalsSubMode(kind <= 5 ? kind : 0);
}

// Narrows what the range selection accepts to what the chosen total can add up: lines, circles,
// both, or texts. Line filters take ten colours and nine line types; kinds 3 and 5 take text
// styles 1 to 50, and plain numbers take 1 to 60. The kind is stored at once, so the totals mode
// opens with it next time.
void TFrame22::TotalsSubMode(uint8_t kind) {
  TSyoukyoTyp filter;
  const auto lines = [&](bool line, bool circle) {
    if (line) filter.set(SakSen);
    if (circle) filter.set(SakEn);
    for (int i = 0; i < 10; ++i) filter.set(SakLcol1 + i);
    for (int i = 0; i < 9; ++i) filter.set(SakLStyle1 + i);
  };
  switch (kind) {
    case 1: lines(true, false); break;
    case 2: lines(false, true); break;
    case 3: case 5: filter = TextFilter(50); break;
    case 4: lines(true, true); break;
    default: filter = TextFilter(60); break;
  }
  host.PanelCanvas().SunPo.SyoukyoTyp = filter;
  settings().drawingOptions.TotalsKind = kind;
}

void TFrame22::SpeedButton20Click() {
  TcadBox& c = host.PanelCanvas();
  c.SunPo.HeikoEncyoku = 0;
  // The kind each sub-mode passes; none down sums numbers.
  uint8_t type = kAggNumberSum;
  const std::pair<QToolButton*, uint8_t> kinds[] = {{SpeedButton22, kAggLineLength}, {SpeedButton23, kAggCircumference},
                                                    {SpeedButton26, kAggLoadCentre}, {SpeedButton30, kAggLengthList},
                                                    {SpeedButton32, kAggFormulas}};
  for (const auto& [b, k] : kinds)
    if (b->isChecked()) type = k;
  // As with the wall quantity, the result of the calculation decides between dtcopyMenseki and a
  // new range selection.
  c.SwitchCommand(Kaberyou_Hozon(c, type) ? dtcopyMenseki : dtHani, Keep::Everything);
  // Formula results placed parallel to the X axis keep their heights.
  if (SpeedButton32->isChecked()) c.SunPo.HeikoEncyoku = settings().RFirstData22.susiki_haichi == 0 ? 1 : 0;
  SpeedButton20->setEnabled(false);
}

void TFrame22::SpeedButton29Click() {
  TFsusiki1 form(this);
  form.adjustSize();
  const QPoint p = QCursor::pos();
  // Places the dialog to the left of the cursor with its right edge 30 pixels past it: with the
  // cursor at x 800 and a width of 300, the left edge is at 530.
  form.move(p.x() - form.width() + 30, p.y() + 20);
  dialogs().modal(form);
  // Without a confirmation the totals kind stays as it was. Otherwise the formula kind is chosen,
  // and TotalsSubMode(5) is called directly because checking the button does not emit clicked.
  if (!form.Han) return;
  SpeedButton32->setChecked(true);
  TotalsSubMode(5);
}

void TFrame22::SpeedButton24Click() {
  BeginMode(kTable);
  host.PanelCanvas().SwitchCommand(dtcopyMenseki, Keep::Everything);
}

// Runs the table dialog on the host's columns and tells whether it was confirmed.
// SpeedButton33Click writes the table only on true, while SpeedButton16Click ignores the answer.
bool TFrame22::RunTableDialog() {
  TFhyou1 form(host.TableColumns(), this);
  const QRect frame = window()->frameGeometry();
  form.move(frame.left() + frame.width() / 4, frame.top() + 100);
  dialogs().modal(form);
  return form.Han;
}

void TFrame22::SpeedButton33Click() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtcopyMenseki);
  c.SunPo.HeikoEncyoku = 0;
  if (RunTableDialog()) KaberyouHyou_Hozon(c, kAggTableColumns, host.TableColumns());
}

// Starts the two-column import in its first step: select a range, press SpeedButton18 to take it
// as column one, select another, press SpeedButton16 to take it as column two and open the table.
// SpeedButton16 stays off until the first column has been read.
void TFrame22::SpeedButton14Click() {
  BeginMode(kImport);
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtHani, Keep::Everything);
  c.SunPo.SyoukyoTyp = TextFilter(50);
  SpeedButton16->setEnabled(false);
  SpeedButton17->setEnabled(true);
  SpeedButton17->setChecked(true);
  SpeedButton18->setEnabled(true);
}

// Reads the current selection as column one and starts a new selection for column two. The
// assignment discards the columns of an earlier table. The list opens with one "/" and is closed
// with two, the ending SpeedButton16Click expects. SpeedButton17 is disabled so that the first
// column cannot be chosen again halfway.
void TFrame22::SpeedButton18Click() {
  TcadBox& c = host.PanelCanvas();
  SpeedButton16->setEnabled(true);
  SpeedButton17->setEnabled(false);
  QStringList& list = host.TableColumns();
  TextOutputSettingsRec& out = settings().textOutput;
  list = QStringList{QStringLiteral("/")};
  HaniMozi_Torikomi(c, list, out.TableXPitch, out.TableYPitch, 0);
  list << QStringLiteral("/") << QStringLiteral("/");
  c.SwitchCommand(dtHani);
}

void TFrame22::SpeedButton16Click() {
  TcadBox& c = host.PanelCanvas();
  QStringList& list = host.TableColumns();
  TextOutputSettingsRec& out = settings().textOutput;
  // Drops the two closing "/" that SpeedButton18Click added and puts a single one between the
  // columns, so the list reads "/", column one, "/", column two, "/", "/". The empty test is
  // needed because removeLast must not be called on an empty list.
  for (int i = 0; i < 2 && !list.isEmpty(); ++i) list.removeLast();
  list << QStringLiteral("/");
  HaniMozi_Torikomi(c, list, out.TableXPitch, out.TableYPitch, 1);
  list << QStringLiteral("/") << QStringLiteral("/");
  c.SwitchCommand(dtcopyMenseki);
  // The imported columns are written whether or not the dialog was confirmed.
  RunTableDialog();
  KaberyouHyou_Hozon(c, kAggTableColumns, list);
  // Returns the buttons to the state SpeedButton14Click sets, ready for the first column of
  // another import.
  SpeedButton16->setEnabled(false);
  SpeedButton17->setEnabled(true);
  SpeedButton17->setChecked(true);
  SpeedButton18->setEnabled(true);
}

void TFrame22::ComboCalc1Click() {
  // A text that is no whole number keeps the previous number.
  const std::optional<int> n = WholeNumber(ComboCalc1->currentText());
  if (!n) return;
  // The number is kept in two places that must agree: SMen_Ban and AreaSymbolStart, the one
  // ShowValues reads to fill the box.
  settings().RFirstData22.SMen_Ban = *n;
  settings().command.AreaSymbolStart = *n;
}

void TFrame22::ComboBox3Change() {
  // Converts the row to a style number counted from 1: row 4 gives style 5. With no row selected
  // the index is -1, which is raised to 0 and gives style 1.
  host.PanelCanvas().FMozi_No = static_cast<uint8_t>(std::max(0, ComboBox3->currentIndex()) + 1);
}

// Takes the canvas's notifications and answers true when the panel has dealt with one, false to
// leave it. What a code does depends on the mode button that is down. kRangeChanged opens the
// output buttons, kRangeFixed runs the output, and kStepDone resets the row and starts the mode's
// input again. kStepDone counts as handled even in the table mode, where nothing is restarted.
bool TFrame22::CadMessage(int code) {
  using namespace panel_note;
  const uint8_t mode = DownMode();
  TcadBox& c = host.PanelCanvas();
  const bool site = mode == kSansya || mode == kHeron || mode == kCoordinate || mode == kSection;
  switch (code) {
    case kStepDone:
      if (mode == kTotals || mode == kImport) c.SwitchCommand(dtHani, Keep::Everything);
      if (mode == kWall) {
        SpeedButton9->setEnabled(false);
        host.EnableUndoAction(true);
        c.SwitchCommand(dtHani, Keep::Everything);
      } else if (site) {
        // A placed table: the same mode and input method start again.
        host.EnableUndoAction(true);
        SiteRowIdle();
        // The section mode ignores the input method buttons here too, just as when it is first
        // started.
        if (mode == kSection) c.SwitchCommand(dtSikichi3, Keep::Everything);
        else RunInputMethod();
      } else if (mode == kFloor) {
        host.EnableUndoAction(true);
        SpeedButton12->setEnabled(false);
        SpeedButton13->setEnabled(false);
        c.SwitchCommand(dtYuka, Keep::Everything);
      }
      return true;
    case kRangeChanged:
      if (mode == kWall) {
        host.EnableUndoAction(false);
        SpeedButton9->setEnabled(true);
      } else if (mode == kFloor) {
        host.EnableUndoAction(false);
        SpeedButton12->setEnabled(true);
        SpeedButton13->setEnabled(true);
      } else if (site) {
        // While an input is pending, undo, the settings and the text style are locked, leaving
        // output and BACK. SiteRowIdle releases the settings and the style; undo comes back with
        // kStepDone or with a new mode.
        host.EnableUndoAction(false);
        SpeedButton3->setEnabled(true);
        SpeedButton4->setEnabled(true);
        SpeedButton6->setEnabled(false);
        Label2->setEnabled(false);
        ComboBox3->setEnabled(false);
      } else if (mode == kTotals) {
        SpeedButton20->setEnabled(true);
      } else {
        return false;
      }
      return true;
    case kRangeFixed:
      // A confirmed input runs the output even while its button is disabled.
      if (mode == kWall) SpeedButton9Click();
      else if (site) SpeedButton4Click();
      else if (mode == kFloor) SpeedButton12Click();
      else if (mode == kTotals) SpeedButton20Click();
      else return false;
      return true;
    default:
      return false;
  }
}

// Catches what the buttons' own signals do not report: a right press on SpeedButton24, a click on
// the symbol label, which puts the start number in the box back to 1, and keys pressed in the
// style list.
bool TFrame22::eventFilter(QObject* watched, QEvent* e) {
  if (watched == SpeedButton24 && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    // A right press opens the table at once.
    SpeedButton24->setChecked(true);
    SpeedButton24Click();
    SpeedButton33Click();
    return true;
  }
  if (watched == Label1 && e->type() == QEvent::MouseButtonRelease) {
    ComboCalc1->setEditText(QStringLiteral("1"));
    ComboCalc1->Atai_Set();
  } else if (watched == ComboBox3 && e->type() == QEvent::KeyPress) {
    if (CanvasKey(static_cast<QKeyEvent*>(e)->key())) {
      // A key meant for the canvas moves the focus there and is swallowed, so the list does not
      // also use it to change the selected style.
      host.FocusCanvas();
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, e);
}

}  // namespace kelvo
