// The shape panel: its modes, the native placement from the picker, the save of a selection as a
// shape file, the placement row's handlers, keys, wheel and the canvas notifications.
#include "ui/panels/shapes/shape_panel.h"

#include "canvas/cad_box.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/free_copy_commands.h"
#include "canvas/commands/shape_save_commands.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "canvas/panel_notifications.h"
#include "canvas/selection/range_handlers.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/canvas_settings.h"
#include "settings/program_settings.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/editing/continuous_copy_dialog.h"
#include "ui/panels/settings/edit_settings_dialog.h"
#include "canvas/commands/figures/deformable_commands.h"
#include "ui/panels/shapes/native_shape_picker.h"
#include "ui/panels/shapes/parametric_output_dialog.h"
#include "ui/panels/shapes/parametric_placement.h"
#include "ui/panels/shapes/shape_row.h"
#include "ui/panels/drawing/offset_input_dialog.h"
#include "ui/panels/common/panel_values.h"
#include "ui/panels/settings/stock_read_settings_dialog.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace kelvo {

// Builds one row of controls shared by four modes and connects it to the canvas and to the
// parametric half. ShowMode decides which controls are in view, and handlers used by several modes
// branch on Mode(). Placing runs from SpeedButton9Click through a picker to PlaceNativeShape or
// into parametric_; angle, scale pair and offsets are kept in the canvas's SunPo. Saving follows a
// fixed order: a range on the canvas, SpeedButton10Click, the notification that the buffer is
// filled, then SpeedButton3Click or SpeedButton14Click. CadMessage enables the confirm and save
// buttons as the canvas reports those steps.
TFrame23::TFrame23(PanelHost& host_, QWidget* parent) : ShapeRowPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  const auto button = [this](const char16_t* caption, const char16_t* hint) {
    return HintButton(this, QString::fromUtf16(caption), QString::fromUtf16(hint));
  };
  SpeedButton2 = button(u"Qz図形", u"|Qz図形を開く");
  SpeedButton1 = button(u"作成", u"|Qz図形を作成");
  SpeedButton12 = button(u"変形図形", u"|変形図形を開く");
  SpeedButton13 = button(u"作成", u"|変形図形ﾃﾞｰﾀｰを作成　(選択図形をﾊﾟﾗﾒﾄﾘｯｸﾃｷｽﾄﾃﾞｰﾀｰに変換して保存またはｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ）");
  QList<QWidget*> placingRow;
  const ShapeRowWidgets placed = MakeShapeRow(
      {QStringLiteral("|図形選択"), QStringLiteral("|図形角度（度）  //0.3(三寸勾配)  30度20分10秒は、30@@20@10と入力"),
       {"0", "90", "180", "270", "15", "30", "45", "60", "-15", "-30", "-45", "-60", "-90"},
       QStringLiteral("|表示レイヤに図形書込み"), QStringLiteral("|図形の元のレイヤに図形書込み"),
       QStringLiteral("|選択図形一時保管　（ﾌｧｲﾙｺﾏﾝﾄﾞのｽﾄｯｸﾃﾞ-ﾀ-読込で読込）")},
      [this](int tag) { N1001Click(tag); }, placingRow);
  SpeedButton9 = placed.select;
  SpeedButton4 = placed.angleFromLine;
  SpeedButton7 = placed.angleStep;
  ComboCalc1 = placed.angle;
  SpeedButton8 = placed.turn90;
  SpeedButton18 = placed.divisionSettings;
  SpeedButton20 = placed.scalePresets;
  ComboBCalc1 = placed.scale;
  ComboBCalc1->setWenter(false);
  SpeedButton21 = placed.upright;
  SpeedButton5 = placed.writeLayer;
  SpeedButton6 = placed.ownLayers;
  ComboBox1 = placed.backLines;
  SpeedButton11 = placed.stock;
  PopupMenu10 = placed.presetMenu;
  SpeedButton17 = button(u"再入力", u"|左ｸﾘｯｸ-選択済み変形図形の数値・文字再入力　　右ｸﾘｯｸ-選択済み変形図形の再配置（数値・文字はそのまま）");
  SpeedButton22 = button(u"設定", u"|変形図形出力設定");
  SpeedButton10 = button(u"確定", u"|選択確定");
  SpeedButton3 = button(u"ﾌｧｲﾙ保存", u"|ﾌｧｲﾙ保存");
  SpeedButton16 = button(u"基点変更", u"");
  SpeedButton14 = button(u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞ", u"|ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ");
  SpeedButton15 = button(u"設定", u"|変形図形出力設定");
  SpeedButton19 = button(u"増減", u"先頭のinput文の文字をナンバリングする。左ｸﾘｯｸ-増　　右ｸﾘｯｸ-減");

  auto* modes = ExclusiveGroup(this);
  for (QToolButton* b : ModeButtons()) {
    b->setCheckable(true);
    modes->addButton(b);
  }
  placingRow.insert(1, SpeedButton17);  // "再入力" stands beside "選択"
  // All modes share this one layout, and the order of insertion is the order on screen from left
  // to right. Changing the mode hides and shows widgets but does not move them.
  for (QWidget* w : QList<QWidget*>{SpeedButton2, SpeedButton1, SpeedButton12, SpeedButton13} + placingRow +
                        QList<QWidget*>{SpeedButton22, SpeedButton10, SpeedButton3, SpeedButton16, SpeedButton14,
                                        SpeedButton15, SpeedButton19})
    row->addWidget(w);
  row->addStretch(1);

  // The controls common to both placing modes. SpeedButton17 is left out although it stands in
  // placingRow, since it belongs to mode 2 alone and is added there.
  const QList<QWidget*> placing{SpeedButton9, SpeedButton4, SpeedButton7,  ComboCalc1,  SpeedButton8,
                                SpeedButton18, SpeedButton20, ComboBCalc1, SpeedButton21, SpeedButton5,
                                SpeedButton6, ComboBox1,     SpeedButton11};
  modeControls_[0] = placing;
  modeControls_[0] << SpeedButton22;
  modeControls_[1] = {SpeedButton10, SpeedButton3, SpeedButton16};
  modeControls_[2] = placing;
  modeControls_[2] << SpeedButton17;
  modeControls_[3] = {SpeedButton10, SpeedButton3, SpeedButton16, SpeedButton14, SpeedButton15};
  SpeedButton19->hide();
  // These four need a selection first. SpeedButton10 is enabled by kRangeChanged, SpeedButton16 by
  // SpeedButton10Click, and the two output buttons by kTakenIntoBuffer.
  for (QToolButton* b : {SpeedButton10, SpeedButton3, SpeedButton16, SpeedButton14}) b->setEnabled(false);
  // "再入力" waits for a chosen parametric shape.
  SpeedButton17->setEnabled(false);
  // The callbacks capture this panel. That holds because the panel owns parametric_, which keeps
  // them, so they do not outlive the widgets they touch.
  ParametricPanelControls controls;
  controls.showAngle = [this](const QString& t) { CommitText(ComboCalc1, t); };
  controls.showScale = [this](const QString& t) {
    ComboBCalc1->setEditText(t);
    CommitPair(ComboBCalc1);
  };
  controls.pressLayerButton = [this](bool own) { PressModeButton(own ? SpeedButton6 : SpeedButton5); };
  controls.showBackLineEntry = [this](int entry) { ComboBox1->setCurrentIndex(entry); };
  controls.enableReentry = [this] { SpeedButton17->setEnabled(true); };
  // "増減" is in view with the placing controls of mode 2, usable once a shape is chosen.
  modeControls_[2] << SpeedButton19;
  SpeedButton19->setEnabled(false);
  controls.showStepButton = [this] { SpeedButton19->setEnabled(true); };
  controls.setStepCaption = [this](const QString& t) { SpeedButton19->setText(t); };
  parametric_ = std::make_unique<ParametricPlacement>(host, std::move(controls));
  TcadBox& c = host.PanelCanvas();
  // The button stays grey when the canvas has no handler bound for dtkakudo, as a click would then
  // have nothing to start.
  SpeedButton4->setEnabled(c.handlers().Bound(dtkakudo));
  SetModeOrder({SpeedButton2, SpeedButton1, SpeedButton12, SpeedButton13});

  connect(SpeedButton2, &QToolButton::clicked, this, &TFrame23::SpeedButton2Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame23::SpeedButton1Click);
  connect(SpeedButton12, &QToolButton::clicked, this, &TFrame23::SpeedButton12Click);
  connect(SpeedButton13, &QToolButton::clicked, this, &TFrame23::SpeedButton13Click);
  connect(SpeedButton9, &QToolButton::clicked, this, &TFrame23::SpeedButton9Click);
  connect(SpeedButton10, &QToolButton::clicked, this, &TFrame23::SpeedButton10Click);
  connect(SpeedButton16, &QToolButton::clicked, this, &TFrame23::SpeedButton16Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TFrame23::SpeedButton3Click);
  connect(SpeedButton22, &QToolButton::clicked, this, &TFrame23::SpeedButton22Click);
  connect(SpeedButton14, &QToolButton::clicked, this, &TFrame23::SpeedButton14Click);
  connect(SpeedButton15, &QToolButton::clicked, this, &TFrame23::SpeedButton15Click);
  // These two tell a left release from a right one, while clicked is emitted for the left button
  // alone. They are therefore handled in eventFilter and have no clicked connection.
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton17, SpeedButton19}) w->installEventFilter(this);
  connect(SpeedButton4, &QToolButton::clicked, this, [this] {
    TcadBox& c = host.PanelCanvas();
    // The angle command is stacked on top of a running placement, so a click outside dtCopyZukei
    // does nothing.
    if (c.FButonType == dtCopyZukei) c.dtcommand_Stock(dtkakudo);
  });
  // A copy of the row's widgets with the panel's own two callbacks filled in; the wiring needs
  // both, so they are set before WireShapeRow.
  ShapeRowWidgets wired = placed;
  wired.applyScale = [this] { ApplyScaleBox(); };
  wired.scaleContext = [this] { ComboBCalc1ContextPopup(); };
  WireShapeRow(wired);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton2, SpeedButton12, SpeedButton7, SpeedButton18})
    w->installEventFilter(this);
}

TFrame23::~TFrame23() = default;

// The position in this list is the mode number: Mode() returns it, PressStoredMode indexes with
// it, and modeControls_ is filled in the same order. A new order here would also change the
// meaning of the mode byte already stored in the settings.
QList<QToolButton*> TFrame23::ModeButtons() const { return {SpeedButton2, SpeedButton1, SpeedButton12, SpeedButton13}; }

QList<QComboBox*> TFrame23::StoredBoxes() const { return {ComboBCalc1, ComboCalc1}; }

int TFrame23::Mode() const {
  const QList<QToolButton*> b = ModeButtons();
  for (int i = 0; i < b.size(); ++i)
    if (b[i]->isChecked()) return i;
  return -1;
}

// ---- Set-up and modes

void TFrame23::SetUpState() {
  // Puts the placement values in SunPo back to neutral (scale 1 by 1, angle 0, no offset) and
  // takes the division count and pitch from the settings, so nothing from an earlier command
  // carries over into the next shape.
  TcadBox& c = host.PanelCanvas();
  RkoteiSun& s = c.SunPo;
  settings().panelSettings.CopyTextUpright = 0;
  // Every type is switched on first and two are then taken out, so a type added to the set later
  // is included unless it is reset here too.
  s.SyoukyoTyp.set();
  s.SyoukyoTyp.reset(SakNanameSen);
  s.SyoukyoTyp.reset(SakMoziMei);
  s.zuzure_x = s.zuzure_y = 0;
  s.b_x = s.b_y = 1;
  s.H_kakudo = 0;
  // Modes 0 to 2 match the entries of the list; a larger value, for example 3, shows entry 0.
  ComboBox1->setCurrentIndex(c.FSenUrakesi <= 2 ? c.FSenUrakesi : 0);
  s.Bunkatu = settings().drawing.DivideCount;
  s.BunPitch = settings().drawing.DividePitch;
  s.HeikoEncyoku = 0;
  // KakikomiLay and the pressed button have to agree: a stored QzLayer_Hozi of 2 gives 2 with
  // SpeedButton6, any other value gives 1 with SpeedButton5.
  const bool ownLayer = settings().memoLayer.QzLayer_Hozi == 2;
  s.KakikomiLay = ownLayer ? 2 : 1;
  PressModeButton(ownLayer ? SpeedButton6 : SpeedButton5);
}

void TFrame23::PressStoredMode() {
  // An entry that names a mode presses its button and opens the picker at once. A parametric entry
  // whose button is disabled falls through to the remembered mode instead.
  const uint8_t entry = host.ShapePanelEntry();
  zusentakugo_han = false;
  if (entry == kEntryNative || (entry == kEntryParametric && SpeedButton12->isEnabled())) {
    QToolButton* b = entry == kEntryNative ? SpeedButton2 : SpeedButton12;
    PressModeButton(b);
    SpeedButton9Click();
    return;
  }
  // The stored byte is checked before it is used as an index: 4 or more falls back to
  // SpeedButton2, and so does a remembered mode whose button is disabled.
  const uint8_t mode = settings().panelState.get<uint8_t>(kModeEntry);
  QToolButton* b = mode < kModes ? ModeButtons()[mode] : SpeedButton2;
  PressModeButton(b->isEnabled() ? b : SpeedButton2);
}

QWidget* TFrame23::FirstBox() const { return ComboBCalc1; }

void TFrame23::ShowMode(int mode) {
  settings().panelState.set<uint8_t>(kModeEntry, static_cast<uint8_t>(mode));
  // Hiding has to come before showing, because modes 0 and 2 share most of their controls. Going
  // from 0 to 2, the loop hides the shared ones as part of mode 0 and the next line brings them
  // back; the other way round they would stay hidden.
  for (int m = 0; m < kModes; ++m)
    if (m != mode)
      for (QWidget* w : modeControls_[m]) w->hide();
  for (QWidget* w : modeControls_[mode]) w->show();
  // The row is laid out at once: a picker opened next runs its own event loop, in which the
  // panel's pending re-layout would not come.
  layout()->activate();
}

void TFrame23::SpeedButton2Click() {
  ShowMode(0);
  ComboBCalc1->setFocus();
}

void TFrame23::SpeedButton1Click() {
  ShowMode(1);
  // A fresh range is about to be chosen, so the steps that depend on one are closed again until
  // the canvas reports it.
  for (QToolButton* b : {SpeedButton3, SpeedButton10, SpeedButton16}) b->setEnabled(false);
  host.PanelCanvas().SwitchCommand(dtTateguHani);
}

void TFrame23::SpeedButton12Click() {
  ShowMode(2);
  SpeedButton17->show();
}

void TFrame23::SpeedButton13Click() {
  ShowMode(3);
  // "ﾌｧｲﾙ保存", "確定" and "基点変更" keep the state they had.
  host.PanelCanvas().SwitchCommand(dtTateguHani);
}

void TFrame23::ModeButtonRightPress(QToolButton* b) {
  if (!b->isEnabled()) return;
  // The mode has to be pressed first, since SpeedButton9Click picks its picker by Mode().
  PressModeButton(b);
  SpeedButton9Click();
}

bool TFrame23::ListDroppedDown() const { return AnyListDroppedDown(this); }

void TFrame23::StepMode(int step) { StepModeOrder(step, WheelEnd::ClickAgain); }

// ---- Placing a native shape

QString TFrame23::ShapeFolder() {
  const MainWindowSettings* w = host.WindowSettings();
  const QString folder = w ? w->QzZukeiFilePath : pickerFolder;
  return folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::homePath() : folder;
}

void TFrame23::SpeedButton9Click() {
  if (Mode() == 2) {
    parametric_->SpeedButton9Click(this);
    // The parametric half keeps its own flags, and the panel's copies are brought up to date after
    // each call. zusentakugo_han is only raised here, so a picker closed without a choice does not
    // clear an earlier one.
    inputaru = parametric_->inputaru;
    if (parametric_->zusentakugo_han) zusentakugo_han = true;
    // Opened by "変形", the picker ran inside the panel's first resize: the row is laid out again
    // once the panel has its size, so that no button stays where the resize found it.
    QTimer::singleShot(0, this, [this] {
      if (layout()) {
        layout()->invalidate();
        layout()->activate();
      }
    });
    return;
  }
  if (Mode() != 0) return;
  TcadBox& c = host.PanelCanvas();
  c.SwitchCommand(dtTateguHani);
  KeepBackLineMode(c, ComboBox1);
  MainWindowSettings* w = host.WindowSettings();
  // A reference to wherever the folder is kept, so the assignment after the dialog writes straight
  // into the window's settings or, without a window, into pickerFolder.
  QString& remembered = w ? w->QzZukeiFilePath : pickerFolder;
  const QString folder = ShapeFolder();
  QString chosen;
  // A negative start value means no paper size was asked for; PlaceNativeShape then leaves the
  // scale pair at 1.
  double scale = -100;
  {
    // The inner block destroys the picker before placing starts, so what is needed from it is
    // copied out first. The folder is kept even when no file was chosen.
    TFXzuview1 picker(c, host, this);
    picker.SetFolder(folder);
    dialogs().modal(picker);
    remembered = picker.Folder();
    chosen = picker.SelectFileName;
    scale = picker.zukei_scale;
  }
  if (chosen.isEmpty()) return;
  PlaceNativeShape(chosen, scale);
  zusentakugo_han = true;
}

bool TFrame23::PlaceNativeShape(const QString& fileName, double zukei_scale) {
  TcadBox& c = host.PanelCanvas();
  // The file is read while no command is active; dtCopyZukei starts after the read has succeeded,
  // so a refused file leaves no placement running.
  c.SwitchCommand(dtNo);
  KeepBackLineMode(c, ComboBox1);
  RkoteiSun& s = c.SunPo;
  // A write group outside the table falls back to group 0, which keeps the index in range.
  const double writeScale = c.FGrupe_Scale()[c.FWriteGrupe_No() < kGroups ? c.FWriteGrupe_No() : 0];
  // Only a shape the picker asks to keep at its paper size is rescaled by the two scales.
  if (zukei_scale > 0 && std::fabs(writeScale - zukei_scale) > 0.1) s.b_x = s.b_y = writeScale / zukei_scale;
  else s.b_x = s.b_y = 1;
  s.HeikoEncyoku = 0;
  const ShapePickerGrid& colour = settings().shapePicker;
  if (!Qzzukei_Get(c, fileName, colour.ShapeColourMode, colour.ShapeColourPen, host.ShapeReadCode())) {
    // Clears what the read may have left behind, so that the caller gets false with no half-loaded
    // shape at the cursor.
    c.All_Esc(false);
    return false;
  }
  c.SwitchCommand(dtCopyZukei, Keep::Everything);
  return true;
}

void TFrame23::SpeedButton22Click() {
  TcadBox& c = host.PanelCanvas();
  TFstock1 form(c, {host.StockReadCode(), host.ShapeReadCode(), host.StockTextScale()}, host.SettingsFilePath(),
                host.ProgramFolderWritable(), this);
  form.Qzzu_han = true;
  const QRect w = window()->geometry();
  form.move(w.left() + w.width() / 5, w.top() + 80);
  dialogs().modal(form);
}

// ---- Saving a selection

void TFrame23::SpeedButton10Click() {
  TcadBox& c = host.PanelCanvas();
  // A range still open on the canvas goes with its band.
  if (c.S_Switch) {
    c.S_Switch = false;
    c.Paint_original(false);
  }
  c.FB_Switch = _off;
  c.S_button = none;
  c.P_Switch = true;
  // Only the parametric text can go to the clipboard: the native shape's prompt offers the file.
  c.SunPo.ZukeiClipHan = Mode() == 3;
  c.SwitchCommand(dtZukeiHozon, Keep::Everything);
  // The selection is fixed now, so confirming gives way to changing the base point. A later
  // kRangeChanged makes the button usable again.
  SpeedButton10->setEnabled(false);
  SpeedButton16->setEnabled(true);
  zusentakugo_han = true;
}

void TFrame23::SpeedButton16Click() {
  TcadBox& c = host.PanelCanvas();
  CopyKitenHenko(c);
  c.Msg(QStringLiteral("基点を指示"));
}

void TFrame23::SpeedButton3Click() {
  if (Mode() == 3) {
    const MainWindowSettings* w = host.WindowSettings();
    const QString folder = w ? w->ParaZukeiFilePath : parametric_->pickerFolder;
    const std::optional<QString> chosen =
        dialogs().fileName(true, QStringLiteral("ﾊﾟﾗﾒﾄﾘｯｸ図形ﾃﾞｰﾀｰ保存"), QStringLiteral("ﾊﾟﾗﾒﾄﾘｯｸ図形  (*.pz1)"),
                           QFileInfo(folder).isDir() ? folder : QString());
    if (!chosen || chosen->isEmpty()) return;
    QString file = *chosen;
    // The extension is added only to a name that has none: "door" becomes "door.pz1", while
    // "door.txt" and also "door.v2" stay as typed, because suffix() takes whatever follows the
    // last dot.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pz1");
    TcadBox& c = host.PanelCanvas();
    const HenkeiSettings set = w ? w->Henkeiset : HenkeiSettings{};
    // Nothing written (nothing selected, or the file refused): the selection stays for another try.
    if (!HenkeiZukeiHozon(c, file, true, set)) return;
    // Both outputs draw on the same selection, which Hani_Esc ends next, so both buttons wait for
    // the next kTakenIntoBuffer.
    SpeedButton14->setEnabled(false);
    SpeedButton3->setEnabled(false);
    Hani_Esc(c, false);
    return;
  }
  if (Mode() != 1) return;
  // The dialog starts in the picker's folder, where the saved shape is offered next.
  const std::optional<QString> chosen =
      dialogs().fileName(true, QStringLiteral("Qz図形保存"), QStringLiteral("図形ﾌｧｲﾙ(*.sk3)"), ShapeFolder());
  // A cancelled dialog and an empty name are treated alike: nothing is written and the buttons
  // keep their state.
  if (!chosen || chosen->isEmpty()) return;
  SpeedButton14->setEnabled(false);
  SpeedButton3->setEnabled(false);
  TcadBox& c = host.PanelCanvas();
  if (!ZukeiHozonziko(c, ShapeFileNameOf(*chosen), false)) {
    // Nothing was written: the selection and its base point stay for another try.
    SpeedButton3->setEnabled(true);
    return;
  }
  Hani_Esc(c, false);
}

void TFrame23::SpeedButton14Click() {
  TcadBox& c = host.PanelCanvas();
  const MainWindowSettings* w = host.WindowSettings();
  // The same writer as for the file, called with an empty name and false for the clipboard. When
  // it reports failure, the selection and both buttons stay as they are.
  if (!HenkeiZukeiHozon(c, QString(), false, w ? w->Henkeiset : HenkeiSettings{})) return;
  Hani_Esc(c, false);
  SpeedButton14->setEnabled(false);
  SpeedButton3->setEnabled(false);
}

void TFrame23::SpeedButton15Click() {
  MainWindowSettings* w = host.WindowSettings();
  // Stands in when there is no window. It is declared before the form and so outlives it, and both
  // arms of the conditional name existing objects, which avoids a temporary.
  HenkeiSettings fallback;
  TFPraset1 form(host.PanelCanvas(), w ? w->Henkeiset : fallback, host.SettingsFilePath(),
                 host.ProgramFolderWritable(), this);
  const QPoint P = QCursor::pos();
  // Sets the form's right edge 150 pixels right of the cursor: with the cursor at x 1000 and a
  // form 600 wide, the left edge lands at 550.
  form.move(P.x() - form.width() + 150, P.y() + 20);
  dialogs().modal(form);
}

// ---- Notifications

bool TFrame23::CadMessage(int code) {
  // Returns true for each code the panel knows, even when it has no effect in the current mode,
  // and false for the rest so that the caller can tell them apart.
  switch (code) {
    case panel_note::kRangeChanged: SpeedButton10->setEnabled(true); return true;
    case panel_note::kTakenIntoBuffer:
      SpeedButton3->setEnabled(true);
      SpeedButton14->setEnabled(true);
      return true;
    case panel_note::kValueRead:
      CommitText(ComboCalc1, ShortestText(host.PanelCanvas().SunPo.H_kakudo));
      // Selects the whole text, up to 250 characters, so the next key typed replaces the angle
      // just read. It has to follow CommitText, which sets that text.
      ComboCalc1->lineEdit()->setSelection(0, 250);
      ComboCalc1->setFocus();
      return true;
    // The parametric placements' notifications: the script runs again with the canvas's reads.
    case panel_note::kStepDone:
    case panel_note::kRangeFixed:
    case panel_note::kRunEnded:
      // Outside mode 2 these notifications are taken but dropped, since no parametric script is
      // being placed.
      if (Mode() == 2) parametric_->CadMessage(code);
      return true;
    default: return false;
  }
}

// ---- Angle and scale

void TFrame23::SpeedButton7MouseDown(bool left) { StepAngleByBox(ComboCalc1, host.PanelCanvas().SunPo.H_kakudo, left); }

void TFrame23::ApplyScaleBox() {
  // Copies the pair the box last evaluated, not its raw text, so an entry must have been committed
  // before it counts here.
  RkoteiSun& s = host.PanelCanvas().SunPo;
  s.b_x = ComboBCalc1->Anser_B;
  s.b_y = ComboBCalc1->Anser_H;
}

void TFrame23::ComboBCalc1ContextPopup() { MirrorCycleStep(ComboBCalc1, _count, host.PanelCanvas().SunPo); }

void TFrame23::N1001Click(int tag) { ApplyScalePreset(ComboBCalc1, tag, _count, host.PanelCanvas().SunPo); }

void TFrame23::kiten_r_hen() { PickMirrorAndAngle(this, ComboCalc1, ComboBCalc1, host.PanelCanvas().SunPo); }

// ---- Keys and buttons

void TFrame23::SpaceKey() {
  // Once a shape is chosen, Space turns it by a right angle; before that the key walks through the
  // mode buttons.
  if (zusentakugo_han) StepRightAngle(ComboCalc1, host.PanelCanvas().SunPo.H_kakudo);
  else CycleModeOrder();
}

bool TFrame23::eventFilter(QObject* watched, QEvent* e) {
  // Returning true swallows the event, so the widget does not act on it as well; whatever is not
  // handled here goes on to the base class at the end.
  const QEvent::Type t = e->type();
  if (t == QEvent::KeyPress) {
    const auto* ke = static_cast<QKeyEvent*>(e);
    if (ke->key() == Qt::Key_Space) {
      SpaceKey();
      return true;
    }
    if (watched == ComboBox1) {
      // Enter also applies the scale pair before the focus moves to the canvas, so the next
      // placement already uses it.
      if (IsEnterKey(ke->key())) ApplyScaleBox();
      if (CanvasKey(ke->key())) {
        host.FocusCanvas();
        return true;
      }
    }
  }
  if (t == QEvent::MouseButtonPress) {
    const auto* me = static_cast<QMouseEvent*>(e);
    if (watched == SpeedButton7) {
      if (me->button() == Qt::LeftButton || me->button() == Qt::RightButton)
        SpeedButton7MouseDown(me->button() == Qt::LeftButton);
      // Swallowed for every button, so SpeedButton7 does not enter its pressed state and the step
      // happens on the press.
      return true;
    }
    // A left press is not taken here and reaches the button, whose clicked signal then changes the
    // mode without opening a picker.
    if ((watched == SpeedButton2 || watched == SpeedButton12) && me->button() == Qt::RightButton) {
      ModeButtonRightPress(static_cast<QToolButton*>(watched));
      return true;
    }
  }
  if (t == QEvent::MouseButtonRelease && (watched == SpeedButton17 || watched == SpeedButton19)) {
    const auto* me = static_cast<QMouseEvent*>(e);
    auto* b = static_cast<QToolButton*>(watched);
    // A disabled button, or a release after dragging off it, starts nothing; the event is passed
    // on so that the button can end its pressed state by itself.
    if (!b->isEnabled() || !b->rect().contains(me->position().toPoint())) return false;
    const bool left = me->button() == Qt::LeftButton;
    // The release is swallowed below, so the button would not see it and would stay drawn as
    // pressed. It is raised before the call, which may open a dialog.
    b->setDown(false);
    if (watched == SpeedButton17) parametric_->SpeedButton17Release(left, this);
    else parametric_->SpeedButton19Release(left, this);
    inputaru = parametric_->inputaru;
    return true;
  }
  if (t == QEvent::MouseButtonRelease && watched == SpeedButton18) {
    const auto* me = static_cast<QMouseEvent*>(e);
    // The right button opens the offset form, filled with the current offsets and read back once
    // it closes. A left release falls through to the base class.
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

}  // namespace kelvo
