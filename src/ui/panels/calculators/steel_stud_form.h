// The steel stud calculator TFShasira1 "鉄骨間柱の断面算定" with its limits dialog TFhasira2: a stud
// under lateral loads and an axial force, sized among rolled H-sections or square pipes.
#pragma once

#include "ui/panels/calculators/steel_beam_form.h"

namespace kelvo {

// "たわみ制限値の変更" of the stud: span ratio, largest deflection and largest slenderness.
class TFhasira2 : public SteelLimitsDialog {
 public:
  explicit TFhasira2(QWidget* parent = nullptr);
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;  // tw1, tw2, lamdaHandan
};

class TFShasira1 : public QDialog {
 public:
  // Reads "SMahasirakei" of the settings file; every close writes it back when writable.
  explicit TFShasira1(const CalculatorSettingsFile& settingsFile, QWidget* parent = nullptr);

  QLineEdit* Edit1 = nullptr;  // mark
  QLineEdit* Edit2 = nullptr;  // span (height)
  QLineEdit* Edit3 = nullptr;  // Lb
  QLineEdit* Edit4 = nullptr;  // N
  QLineEdit* Edit5 = nullptr;  // Lkx
  QLineEdit* Edit6 = nullptr;  // Lky
  TCtrlGrid* StringGrid1 = nullptr;
  QComboBox* ComboBox2 = nullptr;  // load types 1..7 and the blank item
  SteelLoadDiagram* PaintBox1 = nullptr;
  QLabel* Label10 = nullptr;  // stresses
  QLabel* Label7 = nullptr;   // results
  SteelRadioGroup* RadioGroup1 = nullptr;  // "部材形状選択"
  SteelRadioGroup* RadioGroup2 = nullptr;  // "荷重選択"
  QComboBox* ComboBox1 = nullptr;          // grade
  QPushButton* Button2 = nullptr;          // "たわみ制限値"
  QTabWidget* PageControl1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn5 = nullptr, *BitBtn3 = nullptr, *Button1 = nullptr, *Button3 = nullptr;

  DataCmq MyData;
  kozaiobj kozai{SteelMaterialUnit::SHKOUZAI};
  tetuobj tetu{SteelCheckVariant::SHTETUDAN};

  void BitBtn1Click();     // 計算
  void BitBtn5Click();     // 断面ＵＰ
  void ComboBox1Change();  // grade: also disables 断面ＵＰ
  void Button2Click();     // limits dialog
  void StringGrid1Enter();
  void ComboBox2Change();
  void RadioGroupClick();
  void BitBtn3Click();  // 閉じる
  void Button1Click();  // ｸﾘｱ
  void Button3Click();  // 結果ｺﾋﾟ^

  void SetupGrid();
  void LoadSettings();
  void SaveSettings();
  // What LoadSettings and SaveSettings keep, bound to this form's controls.
  SteelFormFields StoredFields();
  void ShowInputs();
  void WriteReportToMemo();

 protected:
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FillMaterial();
  void PaintBox1Paint(DeviceContext& dc);
  CalculatorSettingsFile settingsFile_;
};

}  // namespace kelvo
