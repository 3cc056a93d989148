// The leader panel "引出" (TFrame30): leaders, two-point leaders and text along a circle with the
// leader defaults; the leader text itself is typed in the leader-text form beside it.
#pragma once

#include "canvas/canvas_types.h"
#include "ui/panels/common/command_panel.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboCalc;

class TFrame30 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame30(PanelHost& host, QWidget* parent = nullptr);

  static constexpr int kModeEntry = 24;  // the panel's byte: 0 two-point leader, 1 leader, 2 circle text

  double DHikidasi_kakudo = 0;            // the angle step put aside by the gesture toggle
  Sbuttontype Sentakubtn = dtRenSunpoCyusin2;  // the state the mode set, where "Get" returns

  // Mode buttons.
  QToolButton* SpeedButton2 = nullptr;  // leader
  QToolButton* SpeedButton1 = nullptr;  // two-point leader
  QToolButton* SpeedButton4 = nullptr;  // text on a circle
  // Leader mode.
  QToolButton* SpeedButton3 = nullptr;  // "設定"
  QLabel* Label1 = nullptr;             // "引出角度"
  TComboCalc* ComboCalc1 = nullptr;     // angle step
  QLabel* Label2 = nullptr;             // "度毎"
  QLabel* Label6 = nullptr;             // "線長①"
  TComboCalc* ComboCalc6 = nullptr;     // start-side line length
  QLabel* Label3 = nullptr;             // "線長②"
  TComboCalc* ComboCalc2 = nullptr;     // end-side line length
  QLabel* Label7 = nullptr;             // "向き"
  QComboBox* ComboBox5 = nullptr;       // end-side direction
  QComboBox* ComboBox4 = nullptr;       // start-side drawing type
  QLabel* Label4 = nullptr;             // "円半径"
  TComboCalc* ComboCalc3 = nullptr;     // start-side circle radius
  QLabel* Label9 = nullptr;             // "ﾊﾞﾙ-ﾝ半径": a click clears the balloon
  TComboCalc* ComboCalc5 = nullptr;     // balloon radius
  QToolButton* ToolButton7 = nullptr;   // "角度取得"
  TComboCalc* ComboCalc8 = nullptr;     // the working angle
  QToolButton* SpeedButton9 = nullptr;  // "度": 90 degrees on (not shown)
  // Two-point mode.
  QToolButton* SpeedButton10 = nullptr;  // "設定"
  QLabel* Label5 = nullptr;              // "引出線角度"
  TComboCalc* ComboCalc4 = nullptr;      // leader line angle
  QLabel* Label8 = nullptr;              // "度"
  QComboBox* ComboBox3 = nullptr;        // start-side drawing type
  QComboBox* ComboBox2 = nullptr;        // value text
  // Circle-text mode.
  QToolButton* SpeedButton5 = nullptr;  // outside, horizontal
  QToolButton* SpeedButton6 = nullptr;  // inside, horizontal
  QToolButton* SpeedButton7 = nullptr;  // outside, vertical
  QToolButton* SpeedButton8 = nullptr;  // inside, vertical
  QLabel* Label10 = nullptr;            // "離れ"
  TComboCalc* ComboCalc7 = nullptr;     // gap to the circle

  QString PanelKey() const override { return QStringLiteral("hikidasi_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  void BeforeClose() override;

  void SpeedButton2Click();  // leader
  void SpeedButton1Click();  // two-point leader
  void SpeedButton4Click();  // text on a circle
  void SettingsClick();      // "設定": the leader settings dialog
  void SpeedButton9Click();  // "度"

 protected:
  void SetUpState() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  bool ListDroppedDown() const override;
  void StepMode(int step) override { StepModeOrder(step, WheelEnd::ClickAgain); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowMode(int mode);
  void ShowCircleRadius();
  // The canvas command cancelled, the mode's state and construction kind set and kept.
  void Begin(Sbuttontype state, uint8_t kind);
};

// An angle brought into 0 <= a < 360 by one turn (the angles the panel shows are within one).
double WrapOnce(double a);

}  // namespace kelvo
