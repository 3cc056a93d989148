// TFsaiko1 ("採光必要巾の計算"): the distance from the site boundary a window needs for its
// daylighting correction factor, from the zoning district, the height H and either the factor
// itself or the room's floor and window areas. Its input is kept in section "HSaikou".
#pragma once

#include "ui/panels/calculators/calculator_forms.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvo {

class TComboCalc;

class TFsaiko1 : public QDialog {
  Q_OBJECT

 public:
  TFsaiko1(const CalculatorSettingsFile& settingsFile, QWidget* parent = nullptr);

  QComboBox* ComboBox1;       // "用途地域"
  QLineEdit* Edit6;           // formula of H
  QLineEdit* Edit5;           // H evaluated (read-only)
  QLineEdit* Edit1;           // formula of the room floor area
  QComboBox* ComboBox2;       // the ratio 1/n: "5", "7", "10", "20"
  QLineEdit* Edit3;           // floor area × 1/n (read-only)
  QLineEdit* Edit2;           // formula of the window area
  QLineEdit* Edit4;           // window area evaluated (read-only)
  QGroupBox* RadioGroup2;     // "緩和補正係数計算方法"
  QButtonGroup* RadioItems2;  // its items: 0 automatic, 1 "直接入力"
  TComboCalc* ComboCalc3;     // the correction factor
  QLabel* Label10;            // the result line
  QPushButton* Button4;       // "ｸﾘｱ"
  QPushButton* Button3;       // "計算"
  QPushButton* Button1;       // "閉じる"
  QPushButton* Button2;       // "ｷｬﾝｾﾙ" (hidden)

  void LoadSettings();
  void SaveSettings();
  void Button1Click();
  void Button3Click();
  void Button4Click();
  void RadioGroup2Click();
  // The width from H in Edit5 and the factor box, written to Label10.
  void SaikoHaba();

 private:
  CalculatorSettingsFile settingsFile_;
};

}  // namespace kelvo
