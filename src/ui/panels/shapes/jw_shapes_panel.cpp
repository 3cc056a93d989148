// The JW shapes panel: the shape row's handlers, loading a chosen shape into the copy buffer,
// the mirror cycle, the scale presets, keys and wheel; the fittings rows of "JW建具".
#include "ui/panels/shapes/jw_shapes_panel.h"

#include "calc_objects/figures/figure_kinds.h"
#include "canvas/cad_box.h"
#include "canvas/commands/command_support.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/figures/figure_placing_commands.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "canvas/panel_notifications.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/canvas_settings.h"
#include "settings/program_settings.h"
#include "shapes/shape_loader.h"
#include "ui/controls/base_point_combo.h"
#include "ui/controls/base_point_picker.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/editing/continuous_copy_dialog.h"
#include "ui/panels/settings/edit_settings_dialog.h"
#include "ui/panels/fittings/fittings_picker.h"
#include "ui/panels/shapes/jw_shape_picker.h"
#include "ui/panels/shapes/shape_row.h"
#include "ui/panels/editing/mirror_rotation_picker.h"
#include "ui/panels/drawing/offset_input_dialog.h"
#include "ui/panels/common/panel_values.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace kelvo {
namespace {

// Gives the form the pair box's history uses: 800 and 1900 become "800,1900".
QString PairText(double x, double y) { return Format(QStringLiteral("%g,%g"), {x, y}); }

// Member kind of a Jw_cad fitting from a definition file.
constexpr uint8_t kFittingKind = FigureCode(FigureKind::DefinitionFitting);
// The continuous-drawing kinds that measure a width (plan and section) and a width and height.
constexpr uint8_t kMeasureWidth = 18;
constexpr uint8_t kMeasureWidthHeight = 17;

// The layout goes back through the reference because the controls are made later with the panel as
// parent. Adding them to this layout moves them under the row widget, so hiding the row hides them
// too.
QWidget* NewRow(QWidget* parent, QHBoxLayout*& layout) {
  auto* w = new QWidget(parent);
  layout = new QHBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  return w;
}

// The item numbers are fixed by MirrorItem and MirrorChosen, which take 1 as left-right and 2 as
// up-down.
QComboBox* MirrorList(QWidget* parent) {
  auto* b = new QComboBox(parent);
  b->addItems({QStringLiteral("--------"), QStringLiteral("左右反転"), QStringLiteral("上下反転")});
  return b;
}

// The mirror list's item of the mirror factors: "左右反転" for (−1, 1), "上下反転" for (1, −1),
// "--------" for the others.
int MirrorItem(int32_t bx, int32_t by) {
  // Both factors at −1 have no item of their own and show as "--------".
  if (bx == -1 && by == 1) return 1;
  if (bx == 1 && by == -1) return 2;
  return 0;
}

// Raises the definition fitting's rebuild flag: the next compute builds it again.
void RebuildFitting(TcadBox& c) {
  SetPlacingMarks(c, [](RFirstData5Rec& f) { f.TaFileHen = true; });
}

}  // namespace

// Builds all three rows at once, since the handlers of one row also read and fill boxes of the
// others. The event filters are installed at the end, because Qt calls the filter installed last
// first.
TFrame19::TFrame19(PanelHost& host_, QWidget* parent) : ShapeRowPanel(host_, parent) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->setSpacing(2);
  QHBoxLayout* row = nullptr;
  QHBoxLayout* planRow = nullptr;
  QHBoxLayout* elevationRow = nullptr;
  ShapeRow = NewRow(this, row);
  PlanRow = NewRow(this, planRow);
  ElevationRow = NewRow(this, elevationRow);
  const auto button = [this](const char16_t* caption, const char16_t* hint) {
    return HintButton(this, QString::fromUtf16(caption), QString::fromUtf16(hint));
  };
  SpeedButton9 = button(u"JW図形", u"|ＪＷ＿ＣＡＤ図形");
  SpeedButton3 = button(u"JW建具", u"|ＪＷ＿ＣＡＤ建具");
  QList<QWidget*> placingRow;
  // MakeShapeRow makes the controls and lists them in placingRow; they get their place in the row
  // only further down, once the mode buttons stand. The members below are just names for the same
  // widgets.
  const ShapeRowWidgets placed = MakeShapeRow(
      {QStringLiteral("|ＪＷＣＡＤ図形選択"),
       QStringLiteral("｜図形角度（度）  //0.3(三寸勾配)  30度20分10秒は、30@@20@10と入力"),
       {"0", "30", "45", "60", "90", "180", "270", "-30", "-45", "-60", "-90"}, QStringLiteral("|表示レイヤに図形書込"),
       QStringLiteral("|図形の元のレイヤに図形書込"),
       QStringLiteral("|選択図形一時保管　（ﾌｧｲﾙｺﾏﾝﾄﾞのｽﾄｯｸﾃﾞ-ﾀ-読込で読込可能）")},
      [this](int tag) { N1001Click(tag); }, placingRow);
  SpeedButton1 = placed.select;
  SpeedButton4 = placed.angleFromLine;
  SpeedButton2 = placed.angleStep;
  ComboCalc1 = placed.angle;
  SpeedButton18 = placed.turn90;
  SpeedButton20 = placed.divisionSettings;
  SpeedButton21 = placed.scalePresets;
  ComboBCalc1 = placed.scale;
  SpeedButton22 = placed.upright;
  SpeedButton5 = placed.writeLayer;
  SpeedButton6 = placed.ownLayers;
  ComboBox3 = placed.backLines;
  SpeedButton19 = placed.stock;
  PopupMenu10 = placed.presetMenu;

  // The plan/section row.
  const QString angleHint = QStringLiteral("|建具角度（度）  //0.3(三寸勾配)  30度20分10秒は、30@@20@10と入力");
  SpeedButton10 = button(u"選択", u"|JW_CAD建具選択");
  SpeedButton11 = button(u"角度取得", u"|線から角度取得");
  ComboCalc6 = NewValueBox(this, angleHint, {"0", "30", "45", "90", "180", "270", "-30", "-45", "-60", "-90"}, QString());
  SpeedButton16 = button(u"度", u"");
  ComboCalc2 = NewValueBox(this, QString(), {"36", "40", "50", "60", "70", "80", "85", "90", "95", "100", "105", "110",
                                              "115", "120", "125", "130"}, QString());
  ComboCalc3 = NewValueBox(this, QString(), {"25", "35", "40", "45", "50", "60", "70", "80", "90", "100", "105", "110",
                                              "115", "120", "125", "130"}, QString());
  ComboCalc4 = NewValueBox(this, QString(), {"800", "900", "1000", "1200", "1500", "1700", "1800", "1900", "2000"}, QString());
  ComboCalc4->setWenter(true);
  ComboCalc5 = NewValueBox(this, QString(), {}, QString());
  SpeedButton14 = button(u"基点内", u"|基準点選択");
  CombopiBox1 = new TCombopiBox(this);
  SetHint(CombopiBox1, QStringLiteral("|基準点位置"));
  // Item 4 is the middle of the nine positions (row 1, column 1 when counted by threes from 0) and
  // serves as the fallback wherever a position lies outside 0 to 8.
  CombopiBox1->setCurrentIndex(4);
  SpeedButton12 = button(u"測定", u"|任意寸法測定");
  ComboBox1 = MirrorList(this);
  SpeedButton23 = button(u"ｽﾄｯｸ", u"");
  const auto caption = [this](const QString& t) { return new QLabel(t, this); };
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton10, SpeedButton11, ComboCalc6, SpeedButton16,
                                                    caption(QStringLiteral("見込")), ComboCalc2,
                                                    caption(QStringLiteral("枠幅")), ComboCalc3,
                                                    caption(QStringLiteral("内法")), ComboCalc4,
                                                    caption(QStringLiteral("芯ずれ")), ComboCalc5, SpeedButton14,
                                                    CombopiBox1, SpeedButton12, ComboBox1, SpeedButton23})
    planRow->addWidget(w);
  // The elevation row.
  SpeedButton7 = button(u"選択", u"|JW_CAD建具選択");
  SpeedButton8 = button(u"角度取得", u"|線から角度取得");
  ComboCalc7 = NewValueBox(this, angleHint, {"0", "90", "180", "270", "30", "45", "60", "-30", "-45", "-60", "-90"},
                           QStringLiteral("0"));
  ComboCalc7->setMainasu(true);
  SpeedButton17 = button(u"度", u"");
  ComboBCalc2 = new TComboBCalc(this);
  SetHint(ComboBCalc2, QStringLiteral("|ﾀﾃｘﾖｺ寸法　（mm)"));
  ComboBCalc2->SetHistory({"1000,1000", "1500,1000", "800,1900", "1800,1800", "1800,1900"});
  ComboBCalc2->setEditText(QStringLiteral("0,0"));
  ComboBCalc2->setWenter(true);
  ComboBCalc2->setZerokyohi(true);
  SpeedButton15 = button(u"基点内", u"|基準点選択");
  CombopiBox2 = new TCombopiBox(this);
  SetHint(CombopiBox2, QStringLiteral("|基準点位置"));
  CombopiBox2->setCurrentIndex(4);
  SpeedButton13 = button(u"測定", u"|任意寸法測定");
  ComboBox2 = MirrorList(this);
  SpeedButton24 = button(u"ｽﾄｯｸ", u"");
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton7, SpeedButton8, ComboCalc7, SpeedButton17,
                                                    caption(QStringLiteral("WXH")), ComboBCalc2, SpeedButton15,
                                                    CombopiBox2, SpeedButton13, ComboBox2, SpeedButton24})
    elevationRow->addWidget(w);

  auto* modes = ExclusiveGroup(this);
  for (QToolButton* b : {SpeedButton9, SpeedButton3}) {
    b->setCheckable(true);
    modes->addButton(b);
  }
  // Checking a button by code sends no clicked signal, so SpeedButton9Click does not run yet; the
  // mode is entered through PressStoredMode.
  SpeedButton9->setChecked(true);
  outer->addWidget(SpeedButton9);
  outer->addWidget(SpeedButton3);
  for (QWidget* w : placingRow) row->addWidget(w);
  // Only one row is shown at a time; the others are hidden.
  for (QWidget* r : {ShapeRow, PlanRow, ElevationRow}) outer->addWidget(r);
  outer->addStretch(1);
  PlanRow->hide();
  ElevationRow->hide();

  TcadBox& c = host.PanelCanvas();
  // The bound handlers are asked once, here, so the canvas must have them before the panel is
  // built. PressStoredMode, SpaceKey and the right press later rely on the enabled state of
  // SpeedButton3.
  SpeedButton4->setEnabled(c.handlers().Bound(dtkakudo));
  SpeedButton1->setEnabled(c.handlers().Bound(dtCopyZukei));
  SpeedButton3->setEnabled(c.handlers().Bound(dtBuzaikotei));
  for (QToolButton* b : {SpeedButton11, SpeedButton8}) b->setEnabled(c.handlers().Bound(dtkakudo));
  for (QToolButton* b : {SpeedButton12, SpeedButton13}) b->setEnabled(c.handlers().Bound(dtDrafRen));
  SetModeOrder({SpeedButton9, SpeedButton3});

  connect(SpeedButton9, &QToolButton::clicked, this, &TFrame19::SpeedButton9Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame19::SpeedButton1Click);
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { host.PanelCanvas().dtcommand_Stock(dtkakudo); });
  // placed is constant, so a copy takes the panel's two callbacks; they have to be in it before
  // WireShapeRow is called.
  ShapeRowWidgets wired = placed;
  wired.applyScale = [this] { ApplyScaleBox(); };
  wired.scaleContext = [this] { ComboBCalc1ContextPopup(); };
  WireShapeRow(wired);
  // These two buttons also answer the right mouse button, which the clicked signal does not
  // report; eventFilter handles them.
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton2, SpeedButton20}) w->installEventFilter(this);

  // ---- The fittings rows
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame19::SpeedButton3Click);
  // The plan and elevation rows have their own buttons but share the handlers, which work on the
  // fitting and not on the button pressed.
  for (QToolButton* b : {SpeedButton10, SpeedButton7}) connect(b, &QToolButton::clicked, this, &TFrame19::SpeedButton10Click);
  for (QToolButton* b : {SpeedButton11, SpeedButton8}) connect(b, &QToolButton::clicked, this, &TFrame19::SpeedButton11Click);
  connect(SpeedButton16, &QToolButton::clicked, this, [this] { TurnFittingAngle(ComboCalc6); });
  connect(SpeedButton17, &QToolButton::clicked, this, [this] { TurnFittingAngle(ComboCalc7); });
  for (TComboCalc* b : {ComboCalc6, ComboCalc7}) {
    // A list choice applies the angle at once, while a typed one waits for the release of Enter.
    connect(b, &TComboCalc::OnClick, this, [this, b] { FittingAngleApply(b); });
    connect(b, &TComboCalc::OnKeyUp, this, [this, b](int key, Qt::KeyboardModifiers) {
      if (IsEnterKey(key)) FittingAngleApply(b);
    });
  }
  for (TComboCalc* b : {ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5}) {
    connect(b, &TComboCalc::OnClick, this, &TFrame19::ComboCalc4Click);
    connect(b, &TComboCalc::OnKeyUp, this, [this](int key, Qt::KeyboardModifiers) {
      if (IsEnterKey(key)) ComboCalc4Click();
    });
  }
  connect(ComboBCalc2, &TComboBCalc::OnClick, this, &TFrame19::ComboBCalc2Click);
  // Unlike the single boxes, the pair box applies on the press of Enter, and eventFilter leaves it
  // out of the keys that also take the scale pair.
  connect(ComboBCalc2, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) ComboBCalc2Click();
  });
  // activated reports the user's choices only, so setCurrentIndex in ShowValues or MirrorChosen
  // does not come back here.
  for (QComboBox* b : {ComboBox1, ComboBox2}) connect(b, qOverload<int>(&QComboBox::activated), this, &TFrame19::MirrorChosen);
  connect(CombopiBox1, qOverload<int>(&QComboBox::activated), this, &TFrame19::CombopiBox1Change);
  connect(CombopiBox2, qOverload<int>(&QComboBox::activated), this, &TFrame19::CombopiBox2Change);
  connect(CombopiBox1, &TCombopiBox::QubuClick, this, [this](QObject*) { BasePointPicker(CombopiBox1); });
  connect(CombopiBox2, &TCombopiBox::QubuClick, this, [this](QObject*) { BasePointPicker(CombopiBox2); });
  // A second connection to the same signal runs after the first one, so the focus moves to the
  // size box once the new base point has been applied.
  connect(CombopiBox1, qOverload<int>(&QComboBox::activated), this, [this] {
    if (!ComboCalc4->hasFocus()) ComboCalc4->setFocus();
  });
  connect(CombopiBox2, qOverload<int>(&QComboBox::activated), this, [this] {
    if (!ComboBCalc2->hasFocus()) ComboBCalc2->setFocus();
  });
  for (QToolButton* b : {SpeedButton14, SpeedButton15}) connect(b, &QToolButton::clicked, this, &TFrame19::SpeedButton14Click);
  connect(SpeedButton12, &QToolButton::clicked, this, [this] { MeasureSize(false); });
  connect(SpeedButton13, &QToolButton::clicked, this, [this] { MeasureSize(true); });
  for (QToolButton* b : {SpeedButton23, SpeedButton24})
    connect(b, &QToolButton::clicked, this, [this] { Clip_buzai_Copy(host.PanelCanvas()); });
  const auto enabled = [](QWidget* w) { return [w] { return w->isEnabled(); }; };
  for (TComboCalc* b : {ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5, ComboCalc6, ComboCalc7})
    WireValueBox(b, {enabled(b), nullptr, b == ComboCalc4});
  WireValueBox(ComboBCalc2, {enabled(ComboBCalc2), nullptr, true});
  // Space and Enter of the fittings boxes are the panel's own (installed after the shared
  // handling, so it sees the keys first).
  for (QComboBox* w : std::initializer_list<QComboBox*>{ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5, ComboCalc6,
                                                        ComboCalc7, ComboBCalc2, ComboBox1, ComboBox2, CombopiBox1,
                                                        CombopiBox2}) {
    // In an editable box the keys go to the inner line edit, so the filter has to sit on both.
    // Lists that are not editable have no line edit, hence the test.
    w->installEventFilter(this);
    if (w->lineEdit()) w->lineEdit()->installEventFilter(this);
  }
  // A right press on a mode button: that mode, then its "選択".
  for (QToolButton* b : {SpeedButton9, SpeedButton3}) b->installEventFilter(this);
}

QList<QComboBox*> TFrame19::StoredBoxes() const {
  return {ComboBCalc1, ComboBCalc2, ComboCalc1, ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5, ComboCalc6, ComboCalc7};
}

// ---- Set-up and modes

void TFrame19::SetUpState() {
  TcadBox& c = host.PanelCanvas();
  RkoteiSun& s = c.SunPo;
  settings().panelSettings.CopyTextUpright = 0;
  s.zuzure_x = s.zuzure_y = 0;
  s.HeikoEncyoku = 0;
  s.KakikomiLay = 1;
  s.H_kakudo = 0;
  // Only 0 to 2 are taken over as items; a larger value shows item 0.
  ComboBox3->setCurrentIndex(c.FSenUrakesi <= 2 ? c.FSenUrakesi : 0);
  s.Bunkatu = settings().drawing.DivideCount;
  s.BunPitch = settings().drawing.DividePitch;
  // Only a stored 2 selects the shape's own layers; every other value means the display layer. The
  // checked button and KakikomiLay must agree, because LoadShape passes KakikomiLay on when it
  // scales the shape.
  const int32_t layer = settings().memoLayer.jwLayer_Hozi;
  s.KakikomiLay = layer == 2 ? 2 : 1;
  (layer == 2 ? SpeedButton6 : SpeedButton5)->setChecked(true);
}

void TFrame19::ShowValues() {
  // The placing command starts from the fitting the settings remember.
  HandOverRemembered(host.PanelCanvas(), &FigureSettings::RFirstData5, settings().RFirstData5);
  // Reads the placing command's settings, not the remembered ones, so it has to follow the
  // hand-over above.
  ShowFittingSizes();
  KitenTypHyozi();
  const RFirstData5Rec& f = settings().RFirstData5;
  // Tabx −1 with Taby 1 gives item 1. Both rows get the same item, as either may be shown next.
  const int item = MirrorItem(f.Tabx, f.Taby);
  ComboBox1->setCurrentIndex(item);
  ComboBox2->setCurrentIndex(item);
}

// The entry is 1 after SpeedButton3Click and 0 after SpeedButton9Click. A remembered fittings mode
// gives way to the shape mode when the canvas has no handler for fittings.
void TFrame19::PressStoredMode() {
  const bool fittings = settings().panelState.get<uint8_t>(kModeEntry) == 1 && SpeedButton3->isEnabled();
  PressModeButton(fittings ? SpeedButton3 : SpeedButton9);
}

QWidget* TFrame19::FirstBox() const { return ComboBCalc1; }

// Enters the shape mode with an idle canvas and angle 0. Clearing zusentakugo_han makes Space
// switch the mode again until the picker has been used.
void TFrame19::SpeedButton9Click() {
  ShowRow(ShapeRow);
  settings().panelState.set<uint8_t>(kModeEntry, 0);
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  KeepBackLineMode();
  c.SunPo.H_kakudo = 0;
  ComboBCalc1->setFocus();
  zusentakugo_han = false;
}

bool TFrame19::ListDroppedDown() const { return AnyListDroppedDown(this); }

void TFrame19::StepMode(int step) { StepModeOrder(step, WheelEnd::Nothing); }

void TFrame19::KeepBackLineMode() { kelvo::KeepBackLineMode(host.PanelCanvas(), ComboBox3); }

// ---- Choosing and loading a shape

void TFrame19::SpeedButton1Click() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  KeepBackLineMode();
  // Factors of 1 drop the scale and mirror left from the shape before, so the next one starts
  // unscaled and unmirrored.
  c.SunPo.b_x = 1;
  c.SunPo.b_y = 1;
  MainWindowSettings* w = host.WindowSettings();
  // A reference to where the folder is kept: the main window's settings, or the panel's own member
  // when there are none. The assignment after the picker closes writes through it, also when no
  // file was chosen.
  QString& remembered = w ? w->ZukeiFilePath : pickerFolder;
  QString folder = remembered;
  // A folder that was removed or never set is replaced by the home folder, so the picker starts in
  // a real place.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  QString chosen;
  {
    // The inner block ends the picker before the shape is loaded; the folder and the file name are
    // copied out first.
    Tz_view picker(c, this);
    picker.SetFolder(folder);
    dialogs().modal(picker);
    remembered = picker.Folder();
    chosen = picker.SelectFileName;
  }
  if (!chosen.isEmpty()) LoadShape(chosen);
  zusentakugo_han = true;
}

// Reads the file into a local loader and moves strings and records into the canvas's copy buffer,
// where they are fitted to the write group's scale before the copy command starts. When the file
// cannot be opened, the buffer is left as it was and the canvas goes idle.
bool TFrame19::LoadShape(const QString& fileName) {
  TcadBox& c = host.PanelCanvas();
  TjwZukeiData z;
  if (!OpenJwShape(z, fileName)) {
    c.SwitchCommand(dtNo);
    dialogs().message(ShapeOpenMessage(z, fileName), MsgKind::Error, MsgButtons::Ok);
    return false;
  }
  Tdrawinp& store = c.MyDraw1();
  // The texts' string indices name the loader's strings, which stand before the records come in.
  store.FDDStrList = z.JwkStrList2;
  const ShapePickerGrid& colour = settings().shapePicker;
  // The picker's colour setting is read here, at loading, so a change of it does not touch a shape
  // that is already in the buffer.
  const uint8_t pen = colour.ShapeColourMode == 1 ? colour.ShapeColourPen : 200;
  int32_t counter = 0;
  // d is a copy, so the conversion works on it without touching the loader's list. The counter
  // lives outside the loop and runs on over all records of the shape.
  for (Rdata d : z.LAll_Data) {
    Moziichisize_henkan(store, 1, 0, 1.0, counter, z.MyMoziRetu, d, c.FMyMoziRetu());
    store.Copydata_add(d, pen);
  }
  // Stored before the scaling below, which reads it as the scale the shape comes from.
  c.MaeGrupe_Scale = z.MaeGrupe_Scale;
  // From the shape's group scales to the write group's scale.
  store.ScaleCopydata_Hen(c.FWriteGrupe_No(), c.SunPo.KakikomiLay, c.MaeGrupe_Scale, c.FGrupe_Scale());
  c.Moziokosahen_copydata();
  // The switch comes last, when strings, records and scales all stand ready in the buffer.
  c.SwitchCommand(dtCopyZukei, Keep::Everything);
  return true;
}

// ---- Notifications

bool TFrame19::CadMessage(int code) {
  TcadBox& c = host.PanelCanvas();
  if (code == panel_note::kValueRead) {
    if (SpeedButton9->isChecked()) {
      CommitText(ComboCalc1, FormatG(c.SunPo.H_kakudo));
    } else if (FittingsMode()) {
      StartFitting();
      CommitText(ComboCalc6, FormatG(c.SunPo.H_kakudo));
      // Both angle boxes follow, since the plan and elevation rows share the one angle of the
      // canvas.
      CommitText(ComboCalc7, FormatG(c.SunPo.H_kakudo));
      RebuildFitting(c);
    }
    return true;
  }
  if (code != panel_note::kStepDone) return false;
  // A size measured for the fitting: the inner width, or the elevation's width and height.
  if (FittingsMode() && sokuteiHan) {
    // MeasureSize raises this flag; clearing it first makes each request take just one
    // measurement, and later finished steps pass by.
    sokuteiHan = false;
    settings().drawingValues.RenSakuga_Typ = 0;
    StartFitting();
    const RFirstData5Rec& f = settings().RFirstData5;
    // The frame width as the command holds it: a definition file may have fixed it.
    const double frame = PlacingSettings(c).RFirstData5.TaWakuHaba;
    const double scale = WriteScale(c);
    // The measured frame is multiplied by the write scale before it is compared with the frame
    // width or shown in the boxes.
    const RFirstData3Rec& m = settings().RFirstData3;
    double W = m.HWaku_B * scale, H = m.HWaku_H * scale;
    // With "基点外" the measured size includes the frame on both sides: 900 wide with a frame of 25
    // gives 900 − 2 × 25 = 850. With "基点内" it is taken as it is.
    if (!f.TaKitenTyp) {
      W -= 2 * frame;
      H -= 2 * frame;
    }
    // Only an elevation uses the height. Plan and section take the width alone, as the inner width
    // in ComboCalc4.
    if (f.Tate_Type == 2) {
      ComboBCalc2->setEditText(PairText(W, H));
      CommitPair(ComboBCalc2);
      if (f.TaKitenTyp) ComboBCalc2->setFocus();
    } else {
      CommitText(ComboCalc4, FormatG(W));
      ComboCalc4->setFocus();
    }
    // Both handlers run whatever the type is: one stores the four single sizes, the other the
    // pair, and the rebuild then sees a full set.
    ComboCalc4Click();
    ComboBCalc2Click();
    RebuildFitting(c);
  }
  return true;
}

// ---- Angle

void TFrame19::SpeedButton2MouseDown(bool left) {
  StepAngleByBox(ComboCalc1, host.PanelCanvas().SunPo.H_kakudo, left);
}

// ---- Scale and mirror

void TFrame19::ApplyScaleBox() {
  // The same two fields carry scale and mirror. SpeedButton1Click sets them to 1, and the mirror
  // cycle and the presets work on them too.
  RkoteiSun& s = host.PanelCanvas().SunPo;
  s.b_x = ComboBCalc1->Anser_B;
  s.b_y = ComboBCalc1->Anser_H;
}

// The cycle and N1001Click share _count, so a preset and a mirror step continue from the same
// position.
void TFrame19::ComboBCalc1ContextPopup() { MirrorCycleStep(ComboBCalc1, _count, host.PanelCanvas().SunPo); }

void TFrame19::N1001Click(int tag) { ApplyScalePreset(ComboBCalc1, tag, _count, host.PanelCanvas().SunPo); }

void TFrame19::kiten_r_hen2() {
  // Counterpart of kiten_r_hen, which acts in the fittings mode only; as the two mode buttons
  // exclude each other, at most one of them does something.
  if (!SpeedButton9->isChecked()) return;
  PickMirrorAndAngle(this, ComboCalc1, ComboBCalc1, host.PanelCanvas().SunPo);
}

// ---- Keys

TComboCalc* TFrame19::AngleBoxOf(QObject* box) const {
  // Compares the box and its inner line edit, since the filter may report either. Anything
  // unlisted gives ComboCalc1, also the mirror and base-point lists, which is why eventFilter
  // tests those by name.
  for (TComboCalc* b : {ComboCalc2, ComboCalc3, ComboCalc4, ComboCalc5, ComboCalc6})
    if (box == b || box == b->lineEdit()) return ComboCalc6;
  if (box == ComboCalc7 || box == ComboCalc7->lineEdit() || box == ComboBCalc2 || box == ComboBCalc2->lineEdit())
    return ComboCalc7;
  return ComboCalc1;
}

// Space has two meanings, chosen by zusentakugo_han: after a choice it steps the angle of the row
// the key came from, before it the mode. Entering a mode clears the flag, and the pickers set it.
void TFrame19::SpaceKey(QObject* box) {
  if (zusentakugo_han) {
    TComboCalc* angle = AngleBoxOf(box);
    StepRightAngle(angle, host.PanelCanvas().SunPo.H_kakudo);
    angle->Anser = host.PanelCanvas().SunPo.H_kakudo;
    return;
  }
  // Before a choice Space switches the mode.
  if (SpeedButton3->isEnabled()) PressModeButton(SpeedButton9->isChecked() ? SpeedButton3 : SpeedButton9);
}

bool TFrame19::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type t = e->type();
  if (t == QEvent::KeyPress) {
    const auto* ke = static_cast<QKeyEvent*>(e);
    // Space is swallowed for every filtered widget, so it neither gets into a number nor opens a
    // list.
    if (ke->key() == Qt::Key_Space) {
      SpaceKey(watched);
      return true;
    }
    // Enter in the fittings' single boxes, lists and base-point boxes takes the scale box's
    // pair too; the boxes apply their own values on the key's release.
    if (IsEnterKey(ke->key()) && AngleBoxOf(watched) != ComboCalc1 && watched != ComboBCalc2 &&
        watched != ComboBCalc2->lineEdit())
      ApplyScaleBox();
    // The test above misses these four lists, because AngleBoxOf answers ComboCalc1 for them.
    // Enter is not swallowed here, so the widget still gets it unless the next test takes the key.
    if (IsEnterKey(ke->key()) && (watched == ComboBox1 || watched == ComboBox2 || watched == CombopiBox1 ||
                                  watched == CombopiBox2))
      ApplyScaleBox();
    if ((watched == ComboBox1 || watched == ComboBox2 || watched == CombopiBox1 || watched == CombopiBox2) &&
        CanvasKey(ke->key())) {
      host.FocusCanvas();
      return true;
    }
    if (watched == ComboBox3) {
      if (IsEnterKey(ke->key())) ApplyScaleBox();
      if (CanvasKey(ke->key())) {
        host.FocusCanvas();
        return true;
      }
    }
  }
  // A left press is passed on and becomes an ordinary click. A right press is used up here, also
  // on a disabled button, where it does nothing.
  if (t == QEvent::MouseButtonPress && (watched == SpeedButton9 || watched == SpeedButton3)) {
    const auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() != Qt::RightButton) return false;
    auto* b = static_cast<QToolButton*>(watched);
    if (!b->isEnabled()) return true;
    // The mode has to be entered before its picker opens, because the mode's handler clears the
    // choice flag and makes the canvas idle; in the other order it would undo the choice.
    PressModeButton(b);
    if (b == SpeedButton9) SpeedButton1->click();
    else SpeedButton10->click();
    return true;
  }
  // Presses are always used up, so the angle is stepped on the press and no click follows. The
  // left and right buttons are told apart by the flag; others do nothing.
  if (t == QEvent::MouseButtonPress && watched == SpeedButton2) {
    const auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::LeftButton || me->button() == Qt::RightButton)
      SpeedButton2MouseDown(me->button() == Qt::LeftButton);
    return true;
  }
  // Only the right release opens the offset dialog; a left one goes on to the button and makes its
  // normal click. keka_x and keka_y carry the offset in and out.
  if (t == QEvent::MouseButtonRelease && watched == SpeedButton20) {
    const auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::RightButton) {
      RkoteiSun& s = host.PanelCanvas().SunPo;
      TFofset2 form(host.PanelCanvas(), this);
      form.move(x() + width() / 2 - 20, y() + 74);
      form.keka_x = s.zuzure_x;
      form.keka_y = s.zuzure_y;
      dialogs().modal(form);
      s.zuzure_x = form.keka_x;
      s.zuzure_y = form.keka_y;
      return true;
    }
  }
  return CommandPanel::eventFilter(watched, e);
}

// ---- The fittings mode

bool TFrame19::FittingsMode() const { return SpeedButton3->isChecked(); }

void TFrame19::ShowRow(QWidget* row) {
  for (QWidget* r : {ShapeRow, PlanRow, ElevationRow}) r->setVisible(r == row);
}

// The fixed command serves several member kinds, so the kind is set after each switch. Callers
// that must keep the angle save H_kakudo before this call and put it back after it.
void TFrame19::StartFitting() {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtBuzaikotei);
  c.SunPo.Buzaityp = kFittingKind;
}

// Takes the sizes from the placing command's settings, so values fixed there appear instead of the
// remembered ones.
void TFrame19::ShowFittingSizes() {
  const RFirstData5Rec& f = PlacingSettings(host.PanelCanvas()).RFirstData5;
  CommitText(ComboCalc4, FormatG(f.TaHeHaba));
  CommitText(ComboCalc2, FormatG(f.TaMikomi));
  CommitText(ComboCalc3, FormatG(f.TaWakuHaba));
  CommitText(ComboCalc5, FormatG(f.Tasinzure));
}

// Always begins with the plan row at angle 0; the type of the fitting is known to the panel once
// one is chosen, and SpeedButton10Click then shows the row that fits.
void TFrame19::SpeedButton3Click() {
  ShowRow(PlanRow);
  settings().panelState.set<uint8_t>(kModeEntry, 1);
  StartFitting();
  TcadBox& c = host.PanelCanvas();
  c.SunPo.H_kakudo = 0;
  CommitText(ComboCalc6, QStringLiteral("0"));
  ShowFittingSizes();
  ComboCalc4->setFocus();
  zusentakugo_han = false;
  // The canvas waits until a fitting is chosen or a value entered.
  c.SwitchCommand(dtNo);
}

// Picks a definition, tries to build it, and only then hands it to the placing command and shows
// the row of its type. A cancelled picker or a failed build leaves the earlier file name and
// number in place and the canvas idle.
void TFrame19::SpeedButton10Click() {
  TcadBox& c = host.PanelCanvas();
  ShapeRow->hide();
  MainWindowSettings* w = host.WindowSettings();
  QString& remembered = w ? w->JwTateguFilePath : fittingsFolder;
  QString folder = remembered;
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  c.SwitchCommand(dtNo);
  QString chosen;
  int number = 0;
  {
    TFtataiew1 picker(c, this);
    picker.SetFolder(folder);
    dialogs().modal(picker);
    remembered = picker.Folder();
    chosen = picker.SelectFileName;
    number = picker.Sentaku_No;
  }
  if (chosen.isEmpty()) return;
  // A reference into the placing settings, so the reads further down see what SetPlacingMarks has
  // changed there in between.
  const RFirstData5Rec& f = PlacingSettings(c).RFirstData5;
  // The number is kept in one byte starting at 1: 0 becomes 1 and 300 becomes 255.
  const auto chosenNumber = static_cast<uint8_t>(std::clamp(number, 1, 255));
  // A definition that cannot be built is said at once; the canvas stays in dtNo.
  {
    // The trial uses the chosen file and number with the sizes now in force. Its result is thrown
    // away; only success or the reason for failing counts.
    TjwZukeiData z;
    if (!z.Tateguzukeiopen(chosen, chosenNumber, f)) {
      dialogs().message(z.OpenError, MsgKind::Error, MsgButtons::Ok);
      return;
    }
  }
  SetPlacingMarks(c, [&chosen, chosenNumber](RFirstData5Rec& r) {
    r.TaFileName = chosen;
    r.Taichi_ban = chosenNumber;
  });
  RkoteiSun& s = c.SunPo;
  // The remembered position is copied to the command and also picks the item shown; one above 8
  // shows the middle, item 4.
  const uint8_t position = settings().command.BasePointPosition;
  PlacingSettings(c).BasePointPosition = position;
  // Type 2 is an elevation with width and height, type 1 a section placed at 90 degrees, and the
  // rest a plan at 0 degrees.
  switch (f.Tate_Type) {
    case 2:
      ShowRow(ElevationRow);
      // Setting the item by code does not send activated, so CombopiBox2Change does not run at
      // this point.
      CombopiBox2->setCurrentIndex(position <= 8 ? position : 4);
      s.H_kakudo = 0;
      CommitText(ComboCalc6, QStringLiteral("0"));
      SetPlacingMarks(c, [](RFirstData5Rec& r) { r.TaWakuHaba = 35; });
      ComboBCalc2->setEditText(PairText(f.TaHaba, f.TaTakasa));
      CommitPair(ComboBCalc2);
      break;
    case 1:
      ShowRow(PlanRow);
      s.H_kakudo = 90;
      CommitText(ComboCalc6, QStringLiteral("90"));
      CommitText(ComboCalc4, FormatG(f.TaHeHaba));
      CommitText(ComboCalc2, FormatG(f.TaMikomi));
      CommitText(ComboCalc3, FormatG(f.TaWakuHaba));
      // A section turns the item into another position number, so the base point is stored by the
      // change handler instead of copying the remembered position into the list.
      CombopiBox1Change();
      break;
    default:
      ShowRow(PlanRow);
      CombopiBox1->setCurrentIndex(position <= 8 ? position : 4);
      s.H_kakudo = 0;
      CommitText(ComboCalc6, QStringLiteral("0"));
      CommitText(ComboCalc4, FormatG(f.TaHeHaba));
      CommitText(ComboCalc2, FormatG(f.TaMikomi));
      CommitText(ComboCalc3, FormatG(f.TaWakuHaba));
      break;
  }
  // Saved around StartFitting, which switches the command, so that the 0 or 90 chosen above is the
  // angle the fitting starts with.
  const double angle = s.H_kakudo;
  StartFitting();
  c.SunPo.H_kakudo = angle;
  RebuildFitting(c);
  zusentakugo_han = true;
}

void TFrame19::SpeedButton11Click() {
  // The fitting command has to be the running one before the angle request is stacked on it. The
  // angle that was read arrives in CadMessage as kValueRead.
  StartFitting();
  host.PanelCanvas().dtcommand_Stock(dtkakudo);
}

// Counts on from the canvas's angle, not from the text of the box, so 30 on the canvas gives 120
// even if something else was typed. Anser is set as well, because FittingAngleApply reads that.
void TFrame19::TurnFittingAngle(TComboCalc* box) {
  const double a = WrapAngle360Once(host.PanelCanvas().SunPo.H_kakudo + 90);
  CommitText(box, FormatG(a));
  box->Anser = a;
  FittingAngleApply(box);
}

// The angle is set after the command has started, so the switch cannot replace it, and the rebuild
// flag comes last.
void TFrame19::FittingAngleApply(TComboCalc* box) {
  StartFitting();
  host.PanelCanvas().SunPo.H_kakudo = box->Anser;
  RebuildFitting(host.PanelCanvas());
}

// Stores all four sizes whichever box was changed, and raises the rebuild flag in the same step.
// The angle is carried over the start of the command.
void TFrame19::ComboCalc4Click() {
  TcadBox& c = host.PanelCanvas();
  const double angle = c.SunPo.H_kakudo;
  StartFitting();
  c.SunPo.H_kakudo = angle;
  SetPlacingMarks(c, [this](RFirstData5Rec& f) {
    f.TaMikomi = ComboCalc2->Anser;
    f.TaHeHaba = ComboCalc4->Anser;
    f.TaWakuHaba = ComboCalc3->Anser;
    f.Tasinzure = ComboCalc5->Anser;
    f.TaFileHen = true;
  });
}

// The elevation's counterpart of ComboCalc4Click: it stores width and height only and leaves the
// four plan sizes alone.
void TFrame19::ComboBCalc2Click() {
  TcadBox& c = host.PanelCanvas();
  const double angle = c.SunPo.H_kakudo;
  StartFitting();
  c.SunPo.H_kakudo = angle;
  SetPlacingMarks(c, [this](RFirstData5Rec& f) {
    f.TaHaba = ComboBCalc2->Anser_B;
    f.TaTakasa = ComboBCalc2->Anser_H;
    f.TaFileHen = true;
  });
}

void TFrame19::MirrorChosen(int item) {
  // An empty list selection arrives as −1 and changes nothing.
  if (item < 0 || item > 2) return;
  ComboBox1->setCurrentIndex(item);
  ComboBox2->setCurrentIndex(item);
  SetPlacingMarks(host.PanelCanvas(), [item](RFirstData5Rec& f) {
    // The reverse of MirrorItem: item 0 gives (1, 1), item 1 gives (−1, 1) and item 2 gives (1,
    // −1), so the two factors are never both −1 from here.
    f.Tabx = item == 1 ? -1 : 1;
    f.Taby = item == 2 ? -1 : 1;
    f.TaFileHen = true;
  });
}

// Turns the three by three grid by a quarter, matching the section's 90 degrees: items 0, 1, 2
// become 6, 3, 0, items 3, 4, 5 become 7, 4, 1, and items 6, 7, 8 become 8, 5, 2. The middle stays
// where it is.
int TFrame19::DanmenKitenNo(int item) {
  if (item < 0 || item > 8) return 3;
  const int r = item / 3, c = item % 3;
  return 3 * (2 - c) + r;
}

void TFrame19::CombopiBox1Change() {
  TcadBox& c = host.PanelCanvas();
  RebuildFitting(c);
  const RFirstData5Rec& f = settings().RFirstData5;
  const int item = CombopiBox1->currentIndex();
  if (item >= 0 && item <= 8) {
    // A plan stores the item as it is and a section the turned number. For an elevation nothing is
    // stored here, as CombopiBox2 sets its base point.
    if (f.Tate_Type == 0) SetPlacingBasePoint(c, static_cast<uint8_t>(item));
    else if (f.Tate_Type == 1) SetPlacingBasePoint(c, static_cast<uint8_t>(DanmenKitenNo(item)));
  }
  // Starts the fitting command again with the sizes of the boxes, so a new base point takes effect
  // without another entry.
  ComboCalc4Click();
}

void TFrame19::CombopiBox2Change() {
  TcadBox& c = host.PanelCanvas();
  const double angle = c.SunPo.H_kakudo;
  StartFitting();
  c.SunPo.H_kakudo = angle;
  RebuildFitting(c);
  const int item = CombopiBox2->currentIndex();
  // An elevation is not turned, so the item number is the position itself.
  if (item >= 0 && item <= 8) SetPlacingBasePoint(c, static_cast<uint8_t>(item));
}

// Idles the canvas while the picker is open, then applies the position and the angle together. The
// focus goes to the size box of the row first.
void TFrame19::BasePointPicker(TCombopiBox* box) {
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtNo);
  (box == CombopiBox2 ? static_cast<QWidget*>(ComboBCalc2) : ComboCalc4)->setFocus();
  const KitenChoice choice = RunKitenPicker(this, box->currentIndex(), true);
  box->setCurrentIndex(choice.KitenNo >= 0 && choice.KitenNo <= 8 ? choice.KitenNo : 4);
  // −100 stands for no angle chosen; the canvas then keeps its own.
  if (choice.keka_kakudo != -100) c.SunPo.H_kakudo = choice.keka_kakudo;
  const double angle = c.SunPo.H_kakudo;
  // setCurrentIndex sends no activated signal, so the change handler is called by hand. It
  // restarts the command, and the angle is therefore set once more below.
  if (box == CombopiBox2) CombopiBox2Change();
  else CombopiBox1Change();
  c.SunPo.H_kakudo = angle;
  for (TComboCalc* b : {ComboCalc6, ComboCalc7}) {
    CommitText(b, FormatG(angle));
    b->Anser = angle;
  }
}

void TFrame19::kiten_r_hen() {
  if (!FittingsMode()) return;
  // The type of the fitting decides the box: the elevation has its own, and plan and section share
  // CombopiBox1.
  BasePointPicker(settings().RFirstData5.Tate_Type == 2 ? CombopiBox2 : CombopiBox1);
}

void TFrame19::SpeedButton14Click() {
  SetPlacingMarks(host.PanelCanvas(), [](RFirstData5Rec& f) { f.TaKitenTyp = !f.TaKitenTyp; });
  // Shows the new side and also raises the rebuild flag, so the toggle needs no rebuild of its
  // own.
  KitenTypHyozi();
}

// The captions of both rows come from the same flag. When it is off, CadMessage takes twice the
// frame width from a measured size.
void TFrame19::KitenTypHyozi() {
  const QString side = settings().RFirstData5.TaKitenTyp ? QStringLiteral("基点内") : QStringLiteral("基点外");
  SpeedButton14->setText(side);
  SpeedButton15->setText(side);
  RebuildFitting(host.PanelCanvas());
}

// Borrows the continuous drawing to measure: the type tells it whether to take a width or a width
// and height. CadMessage sets the type back to 0 and restarts the fitting when the step is done.
void TFrame19::MeasureSize(bool elevation) {
  host.PanelCanvas().SwitchCommand(dtDrafRen);
  settings().drawingValues.RenSakuga_Typ = elevation ? kMeasureWidthHeight : kMeasureWidth;
  sokuteiHan = true;
}

}  // namespace kelvo
