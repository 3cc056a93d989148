// TFrame33, the calculator panel ("建電"): the planning checks ("建築法"), the structural
// calculators ("構造") and the eccentricity and load-centroid output from texts in the drawing
// ("偏心率"). It opens the calculator forms modally and drives the canvas only in "偏心率".
#pragma once

#include "ui/panels/common/command_panel.h"

class QComboBox;
class QFrame;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboCalc;

class TFrame33 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame33(PanelHost& host, QWidget* parent = nullptr);

  bool CadMessage(int code) override;

  QToolButton* SpeedButton1;   // group "建築法"
  QToolButton* SpeedButton2;   // group "構造"
  QToolButton* SpeedButton11;  // group "偏心率"
  QFrame* Bevel1;              // the line after the group buttons
  QToolButton* SpeedButton3;   // "採光必要巾"
  QToolButton* SpeedButton4;   // "容積率"
  QToolButton* SpeedButton5;   // "擁壁"
  QToolButton* SpeedButton6;   // "鉄骨小梁"
  QToolButton* SpeedButton7;   // "鉄骨間柱"
  QToolButton* SpeedButton8;   // "C M0 Q"
  QToolButton* SpeedButton13;  // "RC梁"
  QToolButton* SpeedButton14;  // "断面性能"
  QToolButton* SpeedButton12;  // "確定"
  QToolButton* SpeedButton10;  // toggle "偏心率"
  QToolButton* SpeedButton9;   // toggle "荷重重心"
  QLabel* Label1;              // "文字NO"
  QComboBox* ComboBox1;        // the text-style list, styles 1..50
  TComboCalc* ComboCalc1;      // out of sight; holds the panel's keyboard focus

  // Fills the text-style list.
  void Mozi_Okisa_Dai();
  // The group buttons.
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton11Click();
  // "採光必要巾" and "容積率".
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton6Click();  // 鉄骨小梁
  void SpeedButton7Click();  // 鉄骨間柱
  void SpeedButton8Click();
  void SpeedButton13Click();
  // "断面性能": the section catalogue.
  void SpeedButton14Click();
  // "確定": the eccentricity (or load centroid) of the selected texts written into the drawing.
  void SpeedButton12Click();

  // The group last chosen in this main window, 0 until one was.
  uint8_t RememberedGroup() const;

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  void StepMode(int step) override { StepModeOrder(step, WheelEnd::ClickAgain); }
  bool ListDroppedDown() const override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ShowGroup(uint8_t group);
  void RememberGroup(uint8_t group);
};

}  // namespace kelvo
