// TFrame24, the panel of tangent lines ("接線": point and circle, two circles, at a point, at an
// angle) and tangent circles ("接円": to three elements, through three points, inscribed).
#pragma once

#include "ui/panels/common/command_panel.h"

class QLabel;
class QToolButton;

namespace kelvo {

class TComboCalc;

class TFrame24 : public CommandPanel {
  Q_OBJECT

 public:
  static constexpr int kModeEntry = 16;  // byte of the remembered modes: 0 "接線", 1 "接円"

  explicit TFrame24(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("sesen_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;

  bool Hei_Encyoku = false;  // the last angle was taken parallel (true) or perpendicular

  QToolButton* SpeedButton1;   // "接線"
  QToolButton* SpeedButton2;   // "接円"
  QToolButton* SpeedButton3;   // "点＆円"
  QToolButton* SpeedButton4;   // "円＆円"
  QToolButton* SpeedButton5;   // "点指定"
  QToolButton* SpeedButton9;   // "角度指定"
  QToolButton* SpeedButton6;   // "3図形(円線点)"
  QToolButton* SpeedButton7;   // "3点(外接円）"
  QToolButton* SpeedButton8;   // "3点（内接円）"
  QToolButton* SpeedButton10;  // "平行取得"
  QToolButton* SpeedButton11;  // "鉛直取得"
  QLabel* Label1;              // "円半径"
  QLabel* Label2;              // "角度"
  TComboCalc* ComboCalc1;      // radius of the three-element circle (0 any)
  TComboCalc* ComboCalc2;      // angle of the angle tangent

 protected:
  void SetUpState() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ModeClick(bool circles);
  void LineKindClick(int state);
  void AngleKindClick();
  void CircleKindClick(int state);
  void TakeAngle(bool parallel);
};

}  // namespace kelvo
