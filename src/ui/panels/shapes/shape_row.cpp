// The shared handlers of the shape panels' placement row.
#include "ui/panels/shapes/shape_row.h"

#include "canvas/cad_box.h"
#include "canvas/commands/copy_buffer_stock.h"
#include "canvas/commands/text/text_batch_commands.h"
#include "settings/program_settings.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/common/command_panel.h"
#include "ui/panels/editing/continuous_copy_dialog.h"
#include "ui/panels/settings/edit_settings_dialog.h"
#include "ui/panels/editing/mirror_rotation_picker.h"
#include "ui/panels/common/panel_values.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace kelvo {

// The new angle goes through the box and is read back from its Anser, so the stored angle is the
// number the box holds and not a separately computed one.
void TurnAngleBy90(TComboCalc* angleBox, double& H_kakudo) {
  CommitText(angleBox, FormatG(NormalizeAngle(H_kakudo + 90)));
  H_kakudo = angleBox->Anser;
}

// The box holds the step here, not the angle, and its text is left alone. From 30 with a step of
// 15, left gives 45 and right gives 15. The result is not normalized, and text that is not a
// number leaves the angle as it was and returns false.
bool StepAngleByBox(const TComboCalc* angleBox, double& H_kakudo, bool left) {
  const std::optional<double> step = PlainNumber(angleBox->currentText());
  if (!step) {
    dialogs().message(QStringLiteral("'%1' は数値ではありません").arg(angleBox->currentText()), MsgKind::Error,
                      MsgButtons::Ok);
    return false;
  }
  H_kakudo += left ? *step : -*step;
  return true;
}

void NegateAngle(TComboCalc* angleBox, double& H_kakudo) {
  H_kakudo = -H_kakudo;
  CommitText(angleBox, FormatG(H_kakudo));
  // With the text selected and focused, the next typed value replaces it.
  angleBox->lineEdit()->selectAll();
  angleBox->setFocus();
}

// Steps from the box's number, not from H_kakudo: 0, 90, 180, 270 and back to 0. The comparisons
// are exact, so any other angle, such as 45 or -90, goes to 0.
void StepRightAngle(TComboCalc* angleBox, double& H_kakudo) {
  const double a = angleBox->Anser;
  const double next = a == 0 ? 90 : a == 90 ? 180 : a == 180 ? 270 : 0;
  CommitText(angleBox, FormatG(next));
  H_kakudo = next;
}

// Setting the text alone would not commit the pair, so CommitPair follows it. Scales 1.5 and -1
// are shown as "1.5,-1".
void ShowScalePair(TComboBCalc* scaleBox, double b_x, double b_y) {
  scaleBox->setEditText(Format(QStringLiteral("%g,%g"), {b_x, b_y}));
  CommitPair(scaleBox);
  scaleBox->lineEdit()->selectAll();
  scaleBox->setFocus();
}

// The caller keeps count between calls, and ApplyScalePreset puts the same counter back to 0.
void MirrorCycleStep(TComboBCalc* scaleBox, uint8_t& count, RkoteiSun& s) {
  StepScaleSigns(count, s.b_x, s.b_y);
  ShowScalePair(scaleBox, s.b_x, s.b_y);
}

// The tag is the scale in percent, so 150 is passed on as 1.5. The counter restarts because the
// preset replaces the signs that the mirror steps had reached.
void ApplyScalePreset(TComboBCalc* scaleBox, int tag, uint8_t& count, RkoteiSun& s) {
  PresetScalePair(tag / 100.0, s.b_x, s.b_y);
  count = 0;
  ShowScalePair(scaleBox, s.b_x, s.b_y);
}

// The picker's results carry their own "not chosen" values: keka_x below -90 keeps the present
// scales, and keka_kakudo of -100 keeps the present angle. Both boxes are rewritten and committed
// either way, so they show what s holds even when nothing was picked.
void PickMirrorAndAngle(QWidget* owner, TComboCalc* angleBox, TComboBCalc* scaleBox, RkoteiSun& s) {
  {
    TFhanten1 picker(owner);
    ShowPickerAtCursor(picker);
    if (picker.keka_x >= -90) {
      s.b_x = picker.keka_x;
      s.b_y = picker.keka_y;
    }
    scaleBox->setEditText(Format(QStringLiteral("%g,%g"), {s.b_x, s.b_y}));
    CommitPair(scaleBox);
    if (picker.keka_kakudo != -100) s.H_kakudo = picker.keka_kakudo;
    CommitText(angleBox, FormatG(s.H_kakudo));
  }
  // The inner block has ended, so the picker is already destroyed when the scale box takes the
  // focus.
  scaleBox->lineEdit()->selectAll();
  scaleBox->setFocus();
}

// A list without a current entry reports -1, which the cast would turn into 255; anything outside
// 0 to 2 is stored as 0.
void KeepBackLineMode(TcadBox& canvas, const QComboBox* list) {
  const int i = list->currentIndex();
  canvas.FSenUrakesi = static_cast<uint8_t>(i >= 0 && i <= 2 ? i : 0);
}

// Creates the widgets but connects none of the row's handlers; WireShapeRow does that. Between the
// two calls the panel has to fill in applyScale and scaleContext, which are not set here.
ShapeRowWidgets ShapeRowPanel::MakeShapeRow(const ShapeRowTexts& texts, const std::function<void(int)>& preset,
                                             QList<QWidget*>& row) {
  const auto button = [this](const QString& caption, const QString& hint) { return HintButton(this, caption, hint); };
  ShapeRowWidgets w;
  w.select = button(QStringLiteral("選択"), texts.selectHint);
  w.angleFromLine = button(QStringLiteral("角度取得"), QStringLiteral("|線から角度取得"));
  w.angleStep = button(QStringLiteral("角度毎"), QStringLiteral("|図形角度毎　「左ｸﾘｯｸ：反時計回り回転　/　右ｸﾘｯｸ：時計回りに回転」"));
  w.angle = NewValueBox(this, texts.angleHint, texts.angles, QStringLiteral("0"));
  w.angle->setMainasu(true);
  w.turn90 = button(QStringLiteral("度"), QString());
  w.divisionSettings = button(QStringLiteral("割"), QStringLiteral("分割設定"));
  w.scalePresets = button(QStringLiteral("倍率"), QString());
  w.scalePresets->setAutoRaise(true);
  w.scale = new TComboBCalc(this);
  SetHint(w.scale, QStringLiteral("|図形倍率変更"));
  w.scale->SetHistory({"1,1", "1.5,1.5", "2,2", "0.5,0.5", "-1,1", "1,-1", "-1,-1"});
  w.scale->setEditText(QStringLiteral("1,1"));
  w.scale->setZerokyohi(true);
  w.upright = button(QString(), QString());
  w.upright->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  w.writeLayer = button(QStringLiteral("書込ﾚｲﾔ"), texts.writeLayerHint);
  w.ownLayers = button(QStringLiteral("元ﾚｲﾔ"), texts.ownLayersHint);
  w.backLines = new QComboBox(this);
  // The entries' order is part of the stored value, because the index itself is written to
  // FSenUrakesi.
  w.backLines->addItems({QStringLiteral("----"), QStringLiteral("裏消"), QStringLiteral("ﾊｯﾁ")});
  w.stock = button(QStringLiteral("ｽﾄｯｸ"), texts.stockHint);
  w.presetMenu = NewScalePresetMenu(this, preset);
  auto* layers = ExclusiveGroup(this);
  for (QToolButton* b : {w.writeLayer, w.ownLayers}) {
    b->setCheckable(true);
    layers->addButton(b);
  }
  // Checking the button from code does not emit clicked, so KakikomiLay is not written by this
  // default.
  w.writeLayer->setChecked(true);
  row = {w.select,   w.angleFromLine, w.angleStep,  w.angle,      w.turn90,    w.divisionSettings, w.scalePresets,
         w.scale,    w.upright,       w.writeLayer, w.ownLayers, w.backLines, w.stock};
  return w;
}

// Call once for a row, as a second call would connect every handler again. The lambdas copy the
// widget pointers and callbacks out of w, so w need not outlive the call, but a callback replaced
// in it afterwards has no effect. The canvas is asked from host each time a handler runs.
void ShapeRowPanel::WireShapeRow(const ShapeRowWidgets& w) {
  QWidget* panel = this;
  QObject::connect(w.turn90, &QToolButton::clicked, panel,
                   [this, box = w.angle] { TurnAngleBy90(box, host.PanelCanvas().SunPo.H_kakudo); });
  // A list entry taken moves the focus on to the scale box.
  const auto focusScale = [box = w.scale] {
    if (!box->hasFocus()) box->setFocus();
  };
  QObject::connect(w.backLines, qOverload<int>(&QComboBox::activated), panel, focusScale);
  QObject::connect(w.angle, qOverload<int>(&QComboBox::activated), panel, focusScale);
  QObject::connect(w.divisionSettings, &QToolButton::clicked, panel, [this, panel] {
    TFset1 form(host.PanelCanvas().SunPo, settings().drawing.DividePitch, panel);
    form.move(panel->x() + panel->width() / 4, panel->y() + 80);
    dialogs().modal(form);
  });
  QObject::connect(w.scalePresets, &QToolButton::clicked, panel, [panel, menu = w.presetMenu] {
    // Opens 26 pixels left of the cursor but at a fixed height, 71 pixels below the window's top,
    // wherever on the button the click fell.
    menu->popup(QPoint(QCursor::pos().x() - 26, panel->window()->geometry().top() + 71));
  });
  QObject::connect(w.upright, &QToolButton::clicked, panel, [this] {
    uint8_t& upright = settings().panelSettings.CopyTextUpright;
    // The flag is flipped before the call below, so the texts are handled with the new setting
    // already stored.
    upright = upright ? 0 : 1;
    copydata_mozikaiten(host.PanelCanvas());
  });
  QObject::connect(w.writeLayer, &QToolButton::clicked, panel, [this] { host.PanelCanvas().SunPo.KakikomiLay = 1; });
  QObject::connect(w.ownLayers, &QToolButton::clicked, panel, [this] { host.PanelCanvas().SunPo.KakikomiLay = 2; });
  // Unlike activated above, currentIndexChanged also fires when code selects an entry, so the
  // canvas follows both. The -1 of an emptied list is skipped.
  QObject::connect(w.backLines, qOverload<int>(&QComboBox::currentIndexChanged), panel, [this](int i) {
    if (i >= 0) host.PanelCanvas().FSenUrakesi = static_cast<uint8_t>(i);
  });
  QObject::connect(w.stock, &QToolButton::clicked, panel, [this] { Clip_Copy(host.PanelCanvas()); });

  // The angle box applies on a click and on every key release.
  const auto angle = [this, box = w.angle] { host.PanelCanvas().SunPo.H_kakudo = box->Anser; };
  QObject::connect(w.angle, &TComboCalc::OnClick, panel, angle);
  QObject::connect(w.angle, &TComboCalc::OnKeyUp, panel, angle);
  // The scale box applies on a click (texts no longer kept upright) and on Enter.
  QObject::connect(w.scale, &TComboBCalc::OnClick, panel, [apply = w.applyScale] {
    apply();
    settings().panelSettings.CopyTextUpright = 0;
  });
  // Enter applies the pair but leaves CopyTextUpright alone, unlike the click.
  QObject::connect(w.scale, &TComboBCalc::OnKeyDown, panel, [apply = w.applyScale](int key, Qt::KeyboardModifiers) {
    if (IsEnterKey(key)) apply();
  });
  // Qt emits customContextMenuRequested only under this policy.
  w.backLines->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(w.backLines, &QWidget::customContextMenuRequested, panel, [this, panel] {
    TFHensyu1 form(host.PanelCanvas(), panel);
    const QPoint P = QCursor::pos();
    // Puts the form's right edge 60 pixels right of the cursor: at cursor x 500, a form 300 wide
    // starts at 260 and ends at 560.
    form.move(P.x() - form.width() + 60, P.y() + 15);
    dialogs().modal(form);
  });
  const auto enabled = [](QWidget* box) { return [box] { return box->isEnabled(); }; };
  // The angle box brings its own action, changing the sign of the angle, while the scale box below
  // uses the one supplied by the panel.
  WireValueBox(w.angle, {enabled(w.angle), [this, box = w.angle] { NegateAngle(box, host.PanelCanvas().SunPo.H_kakudo); },
                         false});
  WireValueBox(w.scale, {enabled(w.scale), w.scaleContext, false});
  // Installed after the shared handling, so the panel's filter sees the keys first.
  for (QComboBox* box : std::initializer_list<QComboBox*>{w.angle, w.scale}) {
    box->installEventFilter(this);
    // Events sent straight to the line edit, such as mouse clicks in the text, do not pass through
    // the combo box's filter, so it needs one of its own.
    if (box->lineEdit()) box->lineEdit()->installEventFilter(this);
  }
  // This list is not editable and has no line edit, so one filter is enough.
  w.backLines->installEventFilter(this);
}

}  // namespace kelvo
