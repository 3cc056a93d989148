// TFrame2, the panel of the rectangle command: free or fixed size, the size, base point, set-back
// and angle of a fixed rectangle.
#pragma once

#include "canvas/cad_box.h"
#include "ui/panels/common/command_panel.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;
class TCombopiBox;

class TFrame2 : public CommandPanel {
  Q_OBJECT

 public:
  // The panel drives the host's canvas; its mode is kept in byte 1 of the panel mode memory.
  explicit TFrame2(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("sikaku_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  // The right click on the canvas in the fixed-size state: the base-point picker.
  void kiten_r_hen() override;
  // The mode buttons.
  void FreeSize();
  void FixedSize();
  // "測定": the size is taken from two clicks of the continuous drawing's box measurement.
  void Measure();
  // Space in a size box: the other mode.
  void SwitchMode();

  bool sokuteiHan = false;  // a measurement was started here and its second click is awaited

  QToolButton* ToolButton1;   // "任意寸法"
  QToolButton* ToolButton2;   // "固定寸法"
  QToolButton* SpeedButton4;  // "包絡"
  QToolButton* SpeedButton1;  // "平行"
  QToolButton* SpeedButton2;  // "鉛直"
  QToolButton* SpeedButton5;  // "傾き"
  QToolButton* SpeedButton9;  // "度"
  QToolButton* ToolButton7;   // "角度取得"
  QToolButton* SpeedButton7;  // "XYずれ"
  QToolButton* SpeedButton8;  // "測定"
  QToolButton* SpeedButton14;  // hand-over to the polygon panel
  QToolButton* SpeedButton10;  // hand-over to the member panel's timber section
  QToolButton* SpeedButton11;  // hand-over to the member panel's steel section
  QLabel* Label3;             // "基点"
  TComboBCalc* ComboBox1;     // fixed size B,D
  TComboBCalc* ComboBCalc1;   // free size B,D
  TComboBCalc* ComboBCalc2;   // free-size shifts from the start and the end
  QComboBox* ComboBox4;       // free-size count "多重" 1..15
  QToolButton* SpeedButton3;  // "自由": free size 0,0
  QToolButton* SpeedButton6;  // "距離": shifts 0,0
  TComboBCalc* ComboBCalc3;   // set-back
  TComboCalc* ComboBox2;      // angle
  TCombopiBox* ComboBox3;     // base point

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  // The wheel over the panel: towards the first mode free size, otherwise fixed size (the mode
  // that is down runs again).
  void StepMode(int step) override;
  // A click on the base-point label chooses the centre.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ShowAngle(double a);
  void StoreSize();
  void StoreFreeSize();
  void StoreShifts();
  // Shows the controls of one mode and hides the other's.
  void ShowMode(bool free);
  // The measured box, times the write group's scale, into the fixed size box.
  void TakeMeasuredSize();

  TcadBox& box_;
  uint8_t& modeMemory_;  // its byte of the panel mode memory
};

}  // namespace kelvo
