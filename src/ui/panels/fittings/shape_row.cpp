// The shared handlers of the shape panels' placement row.
#include "ui/panels/fittings/shape_row.h"

#include "canvas/cad_box.h"
#include "geometry/point_angle.h"
#include "platform/format.h"
#include "platform/gui/dialogs.h"
#include "ui/controls/pair_value_box.h"
#include "ui/controls/value_box.h"
#include "ui/panels/mirror_rotation_picker.h"
#include "ui/panels/panel_values.h"

#include <QComboBox>
#include <QLineEdit>

namespace kelvo {

void TurnAngleBy90(TComboCalc* angleBox, double& H_kakudo) {
  CommitText(angleBox, FormatG(NormalizeAngle(H_kakudo + 90)));
  H_kakudo = angleBox->Anser;
}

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
  angleBox->lineEdit()->selectAll();
  angleBox->setFocus();
}

void StepRightAngle(TComboCalc* angleBox, double& H_kakudo) {
  const double a = angleBox->Anser;
  const double next = a == 0 ? 90 : a == 90 ? 180 : a == 180 ? 270 : 0;
  CommitText(angleBox, FormatG(next));
  H_kakudo = next;
}

void ShowScalePair(TComboBCalc* scaleBox, double b_x, double b_y) {
  scaleBox->setEditText(Format(QStringLiteral("%g,%g"), {b_x, b_y}));
  CommitPair(scaleBox);
  scaleBox->lineEdit()->selectAll();
  scaleBox->setFocus();
}

void MirrorCycleStep(TComboBCalc* scaleBox, uint8_t& count, RkoteiSun& s) {
  StepScaleSigns(count, s.b_x, s.b_y);
  ShowScalePair(scaleBox, s.b_x, s.b_y);
}

void ApplyScalePreset(TComboBCalc* scaleBox, int tag, uint8_t& count, RkoteiSun& s) {
  PresetScalePair(tag / 100.0, s.b_x, s.b_y);
  count = 0;
  ShowScalePair(scaleBox, s.b_x, s.b_y);
}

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
  scaleBox->lineEdit()->selectAll();
  scaleBox->setFocus();
}

void KeepBackLineMode(TcadBox& canvas, const QComboBox* list) {
  const int i = list->currentIndex();
  canvas.FSenUrakesi = static_cast<uint8_t>(i >= 0 && i <= 2 ? i : 0);
}

}  // namespace kelvo
