// The fitting elevation form "建具立面": six window and door elevations with casing, stiles,
// opening symbols, hatch, vent and transom, each written into the form's values at once and
// previewed at 1:12; OK puts the elevation on the main canvas's cursor with them.
#pragma once

#include "calc_objects/figures/figure_kinds.h"
#include "ui/panels/fittings/fitting_preview_form.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;

// The elevation kind of entry `index` of the kind list (51 + index).
inline uint8_t ElevationKindOfEntry(int index) {
  return static_cast<uint8_t>(FigureCode(FigureKind::ElevationSliding2) + index);
}

class TFmtategu4 : public FittingPreviewForm {
  Q_OBJECT

 public:
  // Edits the remembered window and door values; opens on the main canvas's elevation kind.
  explicit TFmtategu4(TcadBox& mainCanvas, QWidget* parent = nullptr);

  QComboBox* ComboBox1 = nullptr;      // "建具種類": the six elevations
  TComboBCalc* ComboBCalc1 = nullptr;  // "WXH"
  QCheckBox* CheckBox1 = nullptr;      // "Wの寸法は連数の合計巾とする"
  QButtonGroup* RadioGroup2 = nullptr;  // "額縁（枠）": none, 2, 3 or 4 sides
  QLabel* Label1 = nullptr;            // "額縁厚(mm)"
  TComboCalc* ComboCalc1 = nullptr;    // casing thickness
  QCheckBox* CheckBox4 = nullptr;      // "水切り作図"
  QCheckBox* CheckBox3 = nullptr;      // "チリ作図"
  QButtonGroup* RadioGroup1 = nullptr;  // "建具連数" 1..7
  QLabel* Label2 = nullptr;            // "方立W(mm)"
  TComboCalc* ComboCalc2 = nullptr;    // mullion width
  QButtonGroup* RadioGroup3 = nullptr;  // "框作図設定": none, standard, typed
  std::array<QLabel*, 3> StileLabels{};  // "上(mm)", "下(mm)", "左右(mm)"
  TComboCalc* ComboCalc3 = nullptr;    // top stile
  TComboCalc* ComboCalc4 = nullptr;    // bottom stile
  TComboCalc* ComboCalc5 = nullptr;    // left and right stiles
  // The opening-symbol buttons by the value they store (0..8).
  std::array<QToolButton*, 9> OpeningButtons{};
  QTabWidget* PageControl1 = nullptr;  // pages "小窓", "ﾊｯﾁ", "開位置"
  std::array<QToolButton*, 3> VentButtons{};   // "小窓無し", "左付", "右付"
  std::array<QToolButton*, 3> HatchButtons{};  // "ﾊｯﾁ無し", "ｼﾞｬﾛｼﾞ-風", "ｶﾞﾗﾘ風"
  TComboCalc* ComboCalc7 = nullptr;    // opening position from the left (0: the middle)
  QGroupBox* TransomGroup = nullptr;   // the transom group
  QToolButton* SpeedButton17 = nullptr;  // "中ｻﾝ無し"
  QToolButton* SpeedButton18 = nullptr;  // "中ｻﾝ作画"
  TComboCalc* ComboCalc8 = nullptr;    // transom height above the bottom
  TComboCalc* ComboCalc9 = nullptr;    // transom width
  QPushButton* Button3 = nullptr;      // "OK"
  QPushButton* Button2 = nullptr;      // "ｷｬﾝｾﾙ"

  void DrawPreview();
  // The transom group shows for every kind but "上下窓".
  void ShowTransomGroup();

 protected:
  uint8_t SelectedKind() const override;
  Sbuttontype PlacingState() const override { return dtBuzaikotei2; }

 private:
  void FormCreate();
  void ShowPages();
  void ComboBox1Change();
  void RadioGroup1Click();
  void RadioGroup2Click();
  void RadioGroup3Click();
  void StoreStiles();
};

}  // namespace kelvo
