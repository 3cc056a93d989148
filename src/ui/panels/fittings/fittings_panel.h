// TFrame32, the fittings panel "建具": fitting plans, sections, elevations, marks, numbered grid
// marks and the finishing schedule, with the rotation angle, base point, measuring, mark texts
// and the forms of each mode.
#pragma once

#include "ui/panels/common/command_panel.h"

#include <array>

class QComboBox;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;
class TCombopiBox;

class TFrame32 : public CommandPanel {
  Q_OBJECT

 public:
  static constexpr int kModeEntry = 25;  // byte of the remembered modes
  // The modes as the byte keeps them (not the button order); above 5 is no mode.
  enum Mode : uint8_t { kPlan = 0, kSection = 1, kElevation = 2, kMarks = 3, kFinishing = 4, kGridMarks = 5 };
  // The hand-over bits of PanelHost::FittingsPanelEntry.
  static constexpr uint8_t kGridMarkHandOver = 1;  // opened for grid marks (fugo_iko)
  static constexpr uint8_t kMarkHandOver = 2;      // opened for marks (torifugo_iko)

  explicit TFrame32(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("qztategu_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  void kiten_r_hen() override;

  // The mode buttons by mode number.
  std::array<QToolButton*, 6> ModeButtons{};
  QToolButton* SpeedButton1;   // "平面"
  QToolButton* SpeedButton2;   // "断面" (hidden)
  QToolButton* SpeedButton3;   // "立面"
  QToolButton* SpeedButton13;  // "符号"
  QToolButton* SpeedButton21;  // "通符"
  QToolButton* SpeedButton15;  // "仕上"
  QToolButton* SpeedButton10;  // plan "作成"
  QToolButton* SpeedButton29;  // section "作成"
  QToolButton* SpeedButton4;   // elevation "作成"
  QToolButton* SpeedButton14;  // marks "作成"
  QToolButton* SpeedButton24;  // grid-mark "作成"
  QToolButton* SpeedButton16;  // finishing "作成"
  QToolButton* SpeedButton5;   // "角度取得"
  QToolButton* SpeedButton6;   // "角度毎"
  TComboCalc* ComboCalc1;      // the rotation angle
  QToolButton* SpeedButton7;   // "度"
  TComboCalc* ComboCalc2;      // the plan width
  TComboBCalc* ComboBCalc1;    // the elevation width and height
  QToolButton* SpeedButton8;   // "基点"
  TCombopiBox* CombopiBox1;    // base point 0..8
  QToolButton* SpeedButton9;   // "枠外"
  QToolButton* SpeedButton11;  // "枠内"
  QToolButton* SpeedButton12;  // "測定"
  QToolButton* SpeedButton31;  // "ｽﾄｯｸ"
  QToolButton* SpeedButton17;  // plan "反転"
  QToolButton* SpeedButton30;  // "ｵｰﾄ"
  QToolButton* SpeedButton18;  // text A
  QToolButton* SpeedButton19;  // text B
  QToolButton* SpeedButton20;  // text C
  QComboBox* ComboBox1;        // registered texts A
  QComboBox* ComboBox2;        // registered texts B
  QComboBox* ComboBox3;        // registered texts C
  QToolButton* SpeedButton22;  // "確定"
  QToolButton* SpeedButton26;  // "選択解除"
  QToolButton* SpeedButton23;  // "対象線指定"
  QToolButton* SpeedButton25;  // grid-mark start text (text A)
  QComboBox* ComboBox4;        // registered texts A for the start text
  QToolButton* SpeedButton27;  // grid-mark "反転"
  QToolButton* SpeedButton28;  // "線角度"
  QToolButton* SpeedButton32;  // order "→↑" / "←↓"

  // The mode that is down (kNoMode when none).
  static constexpr int kNoMode = -1;
  int CurrentMode() const;
  // Shows the row of `mode` and moves every other row's controls out of view.
  void ShowRow(int mode);
  void LoadMarkSettings();
  // The forms of the modes.
  void SpeedButton10Click();  // plan
  void SpeedButton4Click();   // elevation
  void SpeedButton14Click();  // marks
  void SpeedButton24Click();  // grid marks
  void SpeedButton29Click();  // section
  void SpeedButton16Click();  // finishing schedule
  void SpeedButton22Click();  // "確定"
  // "角度毎": the angle box's text added (left) or subtracted (right button).
  void StepAngle(bool add);
  void TurnAngle();           // "度"
  void CombopiBox1Change();   // base point changed
  void Measure();             // "測定"
  // Steps text A (0), B (1) or C (2) up or down.
  void StepText(int which, bool up);
  // Sets text A, B or C and the buttons showing it.
  void SetText(int which, const QString& text);
  // The direct input for registered list 0..3 (A, B, C, grid start text).
  void DirectInput(int list);

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  bool ListDroppedDown() const override;
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ModeClick(uint8_t mode);
  void ShowTexts();
  void ShowPlanFlip();
  void ShowAngleText(double a);
  void FocusWidthBox();
  void RunBasePointPicker();
  QPoint FormAt(int offset) const;
  QToolButton* MakeOfMode(uint8_t mode) const;

  QList<std::pair<QWidget*, unsigned>> rows_;  // each row control and the modes showing it
};

}  // namespace kelvo
