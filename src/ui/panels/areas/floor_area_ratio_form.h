// TFmenseki ("建ぺい率・容積率の計算"): the permitted coverage and floor-area ratios of a site of up
// to four parts, the building's areas with their exclusions, and the OK/NG judgements. Its grids
// are kept row by row in section "YousekiData".
#pragma once

#include "ui/panels/calculators/calculator_forms.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvo {

class TCtrlGrid;

class TFmenseki : public QDialog {
  Q_OBJECT

 public:
  TFmenseki(const CalculatorSettingsFile& settingsFile, QWidget* parent = nullptr);

  double Sgokei = 0;        // total site area of the last calculation
  TCtrlGrid* StringGrid1;   // the site: area, district, floor-area ratio, coverage by part
  TCtrlGrid* StringGrid2;   // the building's areas: applied part, the rest, total
  QComboBox* ComboBox1;     // the districts, the cell control of the "用途地域" row
  QLineEdit* Edit1;         // "敷地面積の合計"
  QLineEdit* Edit2;         // permitted floor-area ratio of the site
  QLineEdit* Edit3;         // permitted coverage of the site
  QLineEdit* Edit5;         // "容積対象延べ面積"
  QLineEdit* Edit4;         // actual coverage
  QLineEdit* Edit6;         // actual floor-area ratio
  QLabel* Label13;          // coverage judgement
  QLabel* Label14;          // floor-area ratio judgement
  QPushButton* Button3;     // "クリア"
  QPushButton* Button1;     // "計算"
  QPushButton* Button2;     // "閉じる"

  void LoadSettings();
  void SaveSettings();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void StringGrid1Click();
  void SikichiKei();
  void MensekiKei();
  void Hantei();

 private:
  void WriteRowTitles();

  CalculatorSettingsFile settingsFile_;
};

}  // namespace kelvo
