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

class TFShasira1 : public SteelMemberForm {
 public:
  // Reads "SMahasirakei" of the settings file; every close writes it back when writable.
  explicit TFShasira1(const CalculatorSettingsFile& settingsFile, QWidget* parent = nullptr);

  QLineEdit* Edit4 = nullptr;  // N
  QLineEdit* Edit5 = nullptr;  // Lkx
  QLineEdit* Edit6 = nullptr;  // Lky
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton *BitBtn3 = nullptr, *Button1 = nullptr;  // 閉じる, ｸﾘｱ

  void BitBtn1Click();     // 計算
  void ComboBox1Change();  // grade: also disables 断面ＵＰ
  void Button2Click();     // limits dialog
  void ComboBox2Change();
  void BitBtn3Click();  // 閉じる
  void Button1Click();  // ｸﾘｱ

  void SetupGrid();
  SteelFormFields StoredFields() override;
  void ShowInputs() override;

 protected:
  void done(int r) override;

 private:
  void PaintBox1Paint(DeviceContext& dc);
};

}  // namespace kelvo
