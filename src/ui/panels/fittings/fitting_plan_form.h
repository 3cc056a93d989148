// The fitting plan form "建具平面作成": the kind of window or door and the settings the plan
// figures read, with a 1:12 preview; OK puts the chosen plan on the main canvas's cursor with them.
#pragma once

#include "calc_objects/figures/figure_kinds.h"
#include "ui/panels/fittings/fitting_preview_form.h"

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;
class TMColorBox;

// The plan kind of entry `index` of the kind list (61 + index).
inline uint8_t PlanKindOfEntry(int index) {
  return static_cast<uint8_t>(FigureCode(FigureKind::PlanSlidingAluminium) + index);
}

class TFmtategu5 : public FittingPreviewForm {
  Q_OBJECT

 public:
  // Edits the remembered window and door values; opens on the main canvas's plan kind.
  explicit TFmtategu5(TcadBox& mainCanvas, QWidget* parent = nullptr);

  QComboBox* ComboBox1 = nullptr;   // "種類": the seventeen plan kinds
  TComboCalc* ComboCalc1 = nullptr;  // "建具巾"
  TComboCalc* ComboCalc2 = nullptr;  // "見込"
  TComboCalc* ComboCalc3 = nullptr;  // "枠巾"
  TComboCalc* ComboCalc4 = nullptr;  // "方立巾"
  TComboCalc* ComboCalc6 = nullptr;  // opening position of a double door
  TComboBCalc* ComboBCalc1 = nullptr;  // "額WH"
  QCheckBox* CheckBox1 = nullptr;   // width of all units
  QCheckBox* CheckBox2 = nullptr;   // "額付"
  QCheckBox* CheckBox4 = nullptr;   // width includes frame or casing
  QButtonGroup* RadioGroup1 = nullptr;  // "枚数" 1..7
  QButtonGroup* RadioGroup2 = nullptr;  // "建具反転"
  QButtonGroup* RadioGroup3 = nullptr;  // "開き"
  std::array<QToolButton*, 5> SpeedButtons{};  // envelope type "なし", "1".."4"
  TMColorBox* MColorBox1 = nullptr;  // "建具色"
  TMColorBox* MColorBox2 = nullptr;  // "下枠色"
  QComboBox* ComboBox4 = nullptr;    // "作画ﾚｲﾔ"
  QPushButton* Button1 = nullptr;    // "OK"
  QPushButton* Button2 = nullptr;    // "ｷｬﾝｾﾙ"

  // Redraws the preview with the selected kind.
  void DrawPreview();

 protected:
  uint8_t SelectedKind() const override;

 private:
  void FormCreate();
  void ComboBox1Change();
};

}  // namespace kelvo
