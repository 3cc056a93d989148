// The JW shapes panel: the shape row's handlers, loading a chosen shape into the copy buffer,
// the mirror cycle, the scale presets, keys and wheel.
#include "ui/panels/fittings/jw_shapes_panel.h"

#include "canvas/cad_box.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "canvas/panel_notifications.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "settings/canvas_settings.h"
#include "settings/program_settings.h"
#include "shapes/shape_loader.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/continuous_copy_dialog.h"
#include "ui/panels/edit_settings_dialog.h"
#include "ui/panels/fittings/jw_shape_picker.h"
#include "ui/panels/fittings/shape_row.h"
#include "ui/panels/mirror_rotation_picker.h"
#include "ui/panels/offset_input_dialog.h"
#include "ui/panels/panel_values.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

namespace kelvo {
namespace {

// Drives the JW shape row: a shape is chosen in the picker, loaded into the canvas's copy buffer
// and handed to the shape copy command. Angle, scale, offset and target layer live in the canvas's
// SunPo, which the boxes, buttons and keys of the row write to. SpeedButton1Click remembers the
// picker's folder and passes the chosen file to LoadShape, which fills the buffer before it starts
// the command. The flag zusentakugo_han decides what Space does: turn the shape once the picker
// has been used, or otherwise switch the mode.
TComboCalc* HiddenBox(QWidget* parent) {
  auto* b = new TComboCalc(parent);
  b->hide();
  return b;
}

}  // namespace

TFrame19::TFrame19(PanelHost& host_, QWidget* parent) : CommandPanel(host_, parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  const auto button = [this](const char16_t* caption, const char16_t* hint) {
    return HintButton(this, QString::fromUtf16(caption), QString::fromUtf16(hint));
  };
  SpeedButton9 = button(u"JW図形", u"|ＪＷ＿ＣＡＤ図形");
  SpeedButton3 = button(u"JW建具", u"|ＪＷ＿ＣＡＤ建具");
  SpeedButton1 = button(u"選択", u"|ＪＷＣＡＤ図形選択");
  SpeedButton4 = button(u"角度取得", u"|線から角度取得");
  SpeedButton2 = button(u"角度毎", u"|図形角度毎　「左ｸﾘｯｸ：反時計回り回転　/　右ｸﾘｯｸ：時計回りに回転」");
  ComboCalc1 = NewValueBox(this, QStringLiteral("｜図形角度（度）  //0.3(三寸勾配)  30度20分10秒は、30@@20@10と入力"),
                           {"0", "30", "45", "60", "90", "180", "270", "-30", "-45", "-60", "-90"}, QStringLiteral("0"));
  ComboCalc1->setMainasu(true);
  SpeedButton18 = button(u"度", u"");
  SpeedButton20 = button(u"割", u"分割設定");
  SpeedButton21 = button(u"倍率", u"");
  SpeedButton21->setAutoRaise(true);
  ComboBCalc1 = new TComboBCalc(this);
  SetHint(ComboBCalc1, QStringLiteral("|図形倍率変更"));
  ComboBCalc1->SetHistory({"1,1", "1.5,1.5", "2,2", "0.5,0.5", "-1,1", "1,-1", "-1,-1"});
  ComboBCalc1->setEditText(QStringLiteral("1,1"));
  ComboBCalc1->setZerokyohi(true);
  SpeedButton22 = button(u"", u"");
  SpeedButton22->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  SpeedButton5 = button(u"書込ﾚｲﾔ", u"|表示レイヤに図形書込");
  SpeedButton6 = button(u"元ﾚｲﾔ", u"|図形の元のレイヤに図形書込");
  ComboBox3 = new QComboBox(this);
  ComboBox3->addItems({QStringLiteral("----"), QStringLiteral("裏消"), QStringLiteral("ﾊｯﾁ")});
  SpeedButton19 = button(u"ｽﾄｯｸ", u"|選択図形一時保管　（ﾌｧｲﾙｺﾏﾝﾄﾞのｽﾄｯｸﾃﾞ-ﾀ-読込で読込可能）");
  PopupMenu10 = NewScalePresetMenu(this, [this](int tag) { N1001Click(tag); });
  // The hidden boxes take no place in the row, but StoredBoxes returns them together with the two
  // visible ones.
  ComboBCalc2 = new TComboBCalc(this);
  ComboBCalc2->hide();
  ComboCalc2 = HiddenBox(this);
  ComboCalc3 = HiddenBox(this);
  ComboCalc4 = HiddenBox(this);
  ComboCalc5 = HiddenBox(this);
  ComboCalc6 = HiddenBox(this);
  ComboCalc7 = HiddenBox(this);

  // Modes and target layers need a group each; in a shared group, choosing a layer would release
  // the mode button.
  auto* modes = ExclusiveGroup(this);
  for (QToolButton* b : {SpeedButton9, SpeedButton3}) {
    b->setCheckable(true);
    modes->addButton(b);
  }
  auto* layers = ExclusiveGroup(this);
  for (QToolButton* b : {SpeedButton5, SpeedButton6}) {
    b->setCheckable(true);
    layers->addButton(b);
  }
  SpeedButton9->setChecked(true);
  SpeedButton5->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton9, SpeedButton3, SpeedButton1, SpeedButton4,
                                                    SpeedButton2, ComboCalc1, SpeedButton18, SpeedButton20,
                                                    SpeedButton21, ComboBCalc1, SpeedButton22, SpeedButton5,
                                                    SpeedButton6, ComboBox3, SpeedButton19})
    row->addWidget(w);
  row->addStretch(1);

  // The fittings mode comes with its own rows; until then it is offered disabled.
  SpeedButton3->setEnabled(false);
  TcadBox& c = host.PanelCanvas();
  // Each button is usable only if the canvas has a handler for its command. This is asked once,
  // here, so the handlers must be bound before the panel is built.
  SpeedButton4->setEnabled(c.handlers().Bound(dtkakudo));
  SpeedButton1->setEnabled(c.handlers().Bound(dtCopyZukei));
  SetModeOrder({SpeedButton9, SpeedButton3});

  connect(SpeedButton9, &QToolButton::clicked, this, &TFrame19::SpeedButton9Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrame19::SpeedButton1Click);
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { host.PanelCanvas().dtcommand_Stock(dtkakudo); });
  connect(SpeedButton18, &QToolButton::clicked, this, &TFrame19::SpeedButton18Click);
  connect(SpeedButton20, &QToolButton::clicked, this, [this] {
    TFset1 form(host.PanelCanvas().SunPo, settings().drawing.DividePitch, this);
    form.move(x() + width() / 4, y() + 80);
    dialogs().modal(form);
  });
  connect(SpeedButton21, &QToolButton::clicked, this, [this] {
    const QWidget* w = window();
    // The menu opens at a fixed 71 pixels below the top of the window, not at the cursor's height;
    // only its horizontal place follows the cursor.
    PopupMenu10->popup(QPoint(QCursor::pos().x() - 26, w->geometry().top() + 71));
  });
  connect(SpeedButton22, &QToolButton::clicked, this, [this] {
    uint8_t& upright = settings().panelSettings.CopyTextUpright;
    // Any non-zero value becomes 0 and 0 becomes 1. The setting is switched before the texts in
    // the copy buffer are processed.
    upright = upright ? 0 : 1;
    copydata_mozikaiten(host.PanelCanvas());
  });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { host.PanelCanvas().SunPo.KakikomiLay = 1; });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { host.PanelCanvas().SunPo.KakikomiLay = 2; });
  // The index itself is the stored back-line mode, 0 to 2 in the order of the items. Clearing a
  // selection reports -1, which must not be cast to a byte, where it would become 255.
  connect(ComboBox3, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (i >= 0) host.PanelCanvas().FSenUrakesi = static_cast<uint8_t>(i);
  });
  connect(SpeedButton19, &QToolButton::clicked, this, [this] { Clip_Copy(host.PanelCanvas()); });

  // The angle box applies on a click and on every key release.
  const auto angle = [this] { host.PanelCanvas().SunPo.H_kakudo = ComboCalc1->Anser; };
  connect(ComboCalc1, &TComboCalc::OnClick, this, angle);
  connect(ComboCalc1, &TComboCalc::OnKeyUp, this, angle);
  // The scale box applies on a click (texts no longer kept upright) and on Enter.
  connect(ComboBCalc1, &TComboBCalc::OnClick, this, [this] {
    ApplyScaleBox();
    settings().panelSettings.CopyTextUpright = 0;
  });
  connect(ComboBCalc1, &TComboBCalc::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) ApplyScaleBox();
  });
  const auto enabled = [](QWidget* w) { return [w] { return w->isEnabled(); }; };
  WireValueBox(ComboCalc1,
               {enabled(ComboCalc1), [this] { NegateAngle(ComboCalc1, host.PanelCanvas().SunPo.H_kakudo); }, false});
  WireValueBox(ComboBCalc1, {enabled(ComboBCalc1), [this] { ComboBCalc1ContextPopup(); }, false});
  // Space of the shape row's boxes is the panel's own (installed after the shared handling, so
  // it sees the key first).
  for (QWidget* w : std::initializer_list<QWidget*>{ComboCalc1, ComboBCalc1}) {
    w->installEventFilter(this);
    if (auto* box = qobject_cast<QComboBox*>(w); box && box->lineEdit()) box->lineEdit()->installEventFilter(this);
  }
  ComboBox3->installEventFilter(this);
  ComboBox3->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ComboBox3, &QWidget::customContextMenuRequested, this, [this] {
    TFHensyu1 form(host.PanelCanvas(), this);
    const QPoint P = QCursor::pos();
    form.move(P.x() - form.width() + 60, P.y() + 15);
    dialogs().modal(form);
  });
  // The clicked signal of a tool button answers the left button only, so the right-button actions
  // of these two are picked up in eventFilter.
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton2, SpeedButton20}) w->installEventFilter(this);
  // Once an item has been picked from the list, the keyboard goes to the scale box. The activated
  // signal is not sent for changes made from code, so set-up does not move the focus.
  const auto focusScale = [this] {
    if (!ComboBCalc1->hasFocus()) ComboBCalc1->setFocus();
  };
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, focusScale);
  connect(ComboCalc1, qOverload<int>(&QComboBox::activated), this, focusScale);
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
  // The box has items 0 to 2 only, so a larger back-line value is shown as the first item.
  ComboBox3->setCurrentIndex(c.FSenUrakesi <= 2 ? c.FSenUrakesi : 0);
  s.Bunkatu = settings().drawing.DivideCount;
  s.BunPitch = settings().drawing.DividePitch;
  const int32_t layer = settings().memoLayer.jwLayer_Hozi;
  // Only a stored 2 means the shape's own layers; any other value writes to the current layer.
  // Value and button are both set because checking a button from code does not emit clicked.
  s.KakikomiLay = layer == 2 ? 2 : 1;
  (layer == 2 ? SpeedButton6 : SpeedButton5)->setChecked(true);
}

void TFrame19::PressStoredMode() {
  // A stored fittings mode opens the shape mode until the fittings mode is built.
  PressModeButton(SpeedButton9);
}

QWidget* TFrame19::FirstBox() const { return ComboBCalc1; }

// Entering the mode ends the running command, sets the angle to 0 and clears the chosen flag, so
// Space no longer turns a shape.
void TFrame19::SpeedButton9Click() {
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
  // Every choice begins at scale 1, so a factor or mirroring used for the previous shape is not
  // carried over in SunPo.
  c.SunPo.b_x = 1;
  c.SunPo.b_y = 1;
  MainWindowSettings* w = host.WindowSettings();
  // A reference, so the assignment after the dialog lands in the window's settings when there are
  // any and otherwise in the panel's own pickerFolder.
  QString& remembered = w ? w->ZukeiFilePath : pickerFolder;
  QString folder = remembered;
  // A remembered folder that has since been removed, or was never set, is replaced by the home
  // folder for this opening.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  QString chosen;
  {
    Tz_view picker(c, this);
    picker.SetFolder(folder);
    dialogs().modal(picker);
    remembered = picker.Folder();
    chosen = picker.SelectFileName;
  }
  if (!chosen.isEmpty()) LoadShape(chosen);
  // From here on Space turns the shape in SpaceKey; SpeedButton9Click clears the flag again.
  zusentakugo_han = true;
}

// Returns false after showing the reason when the file cannot be opened. The file is read into a
// local object first, so a failed load leaves the copy buffer as it was, though the running
// command is ended.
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
  // With a chosen colour the picker's pen is passed on, for example 3. Otherwise 200 is passed,
  // which lies outside the picker's pens 1 to 10 and so cannot be mistaken for one of them.
  const uint8_t pen = colour.ShapeColourMode == 1 ? colour.ShapeColourPen : 200;
  // Declared outside the loop because the text conversion carries it from one record to the next.
  int32_t counter = 0;
  // The record is taken by value: the conversion may change it before it is added, without
  // altering the loaded shape.
  for (Rdata d : z.LAll_Data) {
    Moziichisize_henkan(store, 1, 0, 1.0, counter, z.MyMoziRetu, d, c.FMyMoziRetu());
    store.Copydata_add(d, pen);
  }
  // Must be set before the rescaling below, which takes it as the scales to convert from. The
  // rescaling works on the buffer as a whole, so it comes after the last record has been added.
  c.MaeGrupe_Scale = z.MaeGrupe_Scale;
  // From the shape's group scales to the write group's scale.
  store.ScaleCopydata_Hen(c.FWriteGrupe_No(), c.SunPo.KakikomiLay, c.MaeGrupe_Scale, c.FGrupe_Scale());
  c.Moziokosahen_copydata();
  // The command is started last, when the buffer holds the complete, rescaled shape.
  c.ContinueIn(dtCopyZukei);
  return true;
}

// ---- Notifications

bool TFrame19::CadMessage(int code) {
  if (code == panel_note::kValueRead) {
    if (SpeedButton9->isChecked()) CommitText(ComboCalc1, FormatG(host.PanelCanvas().SunPo.H_kakudo));
    return true;
  }
  return code == panel_note::kStepDone;
}

// ---- Angle

void TFrame19::SpeedButton18Click() { TurnAngleBy90(ComboCalc1, host.PanelCanvas().SunPo.H_kakudo); }

// The button pressed gives the direction: as the hint says, left turns counterclockwise and right
// clockwise, by the angle in the box.
void TFrame19::SpeedButton2MouseDown(bool left) {
  StepAngleByBox(ComboCalc1, host.PanelCanvas().SunPo.H_kakudo, left);
}

// ---- Scale and mirror

void TFrame19::ApplyScaleBox() {
  RkoteiSun& s = host.PanelCanvas().SunPo;
  s.b_x = ComboBCalc1->Anser_B;
  s.b_y = ComboBCalc1->Anser_H;
}

// The right-click step through the mirror settings. _count keeps its place between calls and is
// handed to the scale presets as well, so both work on the same counter.
void TFrame19::ComboBCalc1ContextPopup() { MirrorCycleStep(ComboBCalc1, _count, host.PanelCanvas().SunPo); }

void TFrame19::N1001Click(int tag) { ApplyScalePreset(ComboBCalc1, tag, _count, host.PanelCanvas().SunPo); }

// Does nothing unless the shape mode is down, since the picker's result goes into this mode's
// angle and scale boxes.
void TFrame19::kiten_r_hen2() {
  if (!SpeedButton9->isChecked()) return;
  PickMirrorAndAngle(this, ComboCalc1, ComboBCalc1, host.PanelCanvas().SunPo);
}

// ---- Keys

void TFrame19::SpaceKey() {
  if (zusentakugo_han) {
    StepRightAngle(ComboCalc1, host.PanelCanvas().SunPo.H_kakudo);
    return;
  }
  // Before a choice Space switches the mode; the fittings mode is not built, so it stays.
  if (SpeedButton3->isEnabled()) PressModeButton(SpeedButton9->isChecked() ? SpeedButton3 : SpeedButton9);
}

bool TFrame19::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type t = e->type();
  // Space is tested before the single widgets, so it has the same effect in the boxes and on the
  // watched buttons. Returning true keeps it from the widget, which would otherwise type a blank
  // or open its list.
  if (t == QEvent::KeyPress) {
    const auto* ke = static_cast<QKeyEvent*>(e);
    if (ke->key() == Qt::Key_Space) {
      SpaceKey();
      return true;
    }
    if (watched == ComboBox3) {
      // Enter first takes over the scale; the same key may then also count as a canvas key and
      // move the focus there. Keys that do not count go on to the base class.
      if (IsEnterKey(ke->key())) ApplyScaleBox();
      if (CanvasKey(ke->key())) {
        host.FocusCanvas();
        return true;
      }
    }
  }
  if (t == QEvent::MouseButtonPress && watched == SpeedButton2) {
    const auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::LeftButton || me->button() == Qt::RightButton)
      SpeedButton2MouseDown(me->button() == Qt::LeftButton);
    // Every press is consumed, the middle button included, so the tool button does not go down and
    // sends no clicked signal.
    return true;
  }
  if (t == QEvent::MouseButtonRelease && watched == SpeedButton20) {
    const auto* me = static_cast<QMouseEvent*>(e);
    // Only the right button opens the offset dialog. A left release passes on to the button, whose
    // clicked signal opens the division dialog.
    if (me->button() == Qt::RightButton) {
      RkoteiSun& s = host.PanelCanvas().SunPo;
      TFofset2 form(host.PanelCanvas(), this);
      form.move(x() + width() / 2 - 20, y() + 74);
      // The offset travels through keka_x and keka_y: they are filled before the dialog runs, so
      // it starts from the current values, and are read back while the form still exists.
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
