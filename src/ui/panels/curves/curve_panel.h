// TFrame27, the panel of curves: continuous arcs, splines a and b, Bezier curves a and b, cloud
// marks (points collected and confirmed from the panel), sine curves and insulation patterns
// (between two points) and the hand-drawn look given to selected lines.
#pragma once

#include "canvas/canvas_types.h"
#include "ui/panels/common/command_panel.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace kelvo {

class TComboCalc;
class TcadBox;

// Whether the canvas runs at least one of the curve panel's modes (the action "曲線" is offered).
bool CurvePanelOffered(TcadBox& box);

class TFrame27 : public CommandPanel {
  Q_OBJECT

 public:
  static constexpr int kModeEntry = 18;  // byte of the remembered modes
  // The modes as the byte keeps them.
  enum Mode : uint8_t {
    kArcs = 0, kSplineA = 1, kBezierA = 2, kSine = 3, kCloud = 4, kHandDrawn = 5, kInsulation = 6, kBezierB = 7,
    kSplineB = 8,
  };

  explicit TFrame27(PanelHost& host, QWidget* parent = nullptr);

  bool CadMessage(int code) override;

  // "実行": the selected lines deformed with the active random setting.
  void Execute();

  // Modes.
  QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton24, *SpeedButton8, *SpeedButton23, *SpeedButton7,
      *SpeedButton12, *SpeedButton17, *SpeedButton13;
  QToolButton* SpeedButton3;   // "確定" of the continuous arcs
  QToolButton* SpeedButton4;   // "BACK" of the continuous arcs
  QToolButton* SpeedButton5;   // "確定" of the point-collecting curves
  QToolButton* SpeedButton6;   // "BACK" of the point-collecting curves
  QToolButton* SpeedButton21;  // "線"
  QToolButton* SpeedButton22;  // "円弧"
  QToolButton* SpeedButton10;  // "開曲線"
  QToolButton* SpeedButton11;  // "閉曲線"
  QToolButton* SpeedButton20;  // cloud mark of arcs (up) or lines (down)
  QToolButton* SpeedButton18;  // "毎"
  QToolButton* SpeedButton9;   // "角度取得"
  QToolButton* SpeedButton19;  // insulation sized by "円直径" (up) or "線長さ" (down)
  QToolButton* SpeedButton14;  // "実行"
  QToolButton* SpeedButton16;  // "線個別選択"
  QToolButton* SpeedButton15;  // "設定"
  QPushButton* OkButton;       // "OK"
  TComboCalc* ComboCalc1;      // division count
  TComboCalc *ComboCalc2, *ComboCalc3, *ComboCalc4;  // amplitude, cycle, divisions per cycle
  TComboCalc* ComboCalc5;      // angle step
  TComboCalc* ComboCalc6;      // angle
  TComboCalc *ComboCalc7, *ComboCalc8, *ComboCalc9;  // insulation width, arc diameter, gap
  QComboBox* ComboBox1;        // cloud ratio

 protected:
  void SetUpState() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  void StepMode(int step) override;

 private:
  void ShowLayout(char layout);
  void Begin(uint8_t mode, char layout, Sbuttontype state);
  void CollectingMode(uint8_t mode, char layout, uint8_t type);
  uint8_t SplineType() const;
  void ApplySine();
  void ApplyAngle();
  // An angle step of 0 becomes the list's "90".
  void StepAtLeastNinety();
  void FocusDivisions();
  QLabel *divisionLabel_, *amplitudeLabel_, *cycleLabel_, *perCycleLabel_, *angleLabel_, *widthLabel_, *gapLabel_,
      *ratioLabel_;
};

}  // namespace kelvo
