// TFrame13, the measurement panel: distance, area, centroid, angle and coordinate measuring and
// the origin pick, the running display with the step since the previous pick, the result put
// into the drawing, the point lists copied to the clipboard, and the settings dialog TFtani1.
#pragma once

#include "canvas/cad_box.h"
#include "ui/panels/common/command_panel.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace kelvo {

class TComboBCalc;

class TFrame13 : public CommandPanel {
  Q_OBJECT

 public:
  // Its mode is kept in byte 17 of the panel mode memory: 0 distance, 1 area, 2 centroid,
  // 3 angle, 4 coordinates, 5 origin pick.
  explicit TFrame13(PanelHost& host, QWidget* parent = nullptr);

  bool CadMessage(int code) override;

  // The mode buttons and the other buttons.
  void SpeedButton1Click();   // "距離"
  void SpeedButton3Click();   // "面積"
  void SpeedButton2Click();   // "図芯"
  void SpeedButton9Click();   // "角度"
  void SpeedButton10Click();  // "座標"
  void SpeedButton12Click();  // "原点取得"
  void SpeedButton7Click();   // "同"
  void SpeedButton5Click();   // "C"
  void SpeedButton8Click();   // "BK"
  void SpeedButton6Click();   // "結果出力"
  void SpeedButton11Click();  // "設定"
  void SpeedButton13Click();  // "距離ｺﾋﾟｰ"
  void SpeedButton4Click();   // "座標ｺﾋﾟ-"
  void SpeedButton4RightUp(); // "座標ｺﾋﾟ-" released with the right button: the numbered list
  // Presses mode 0..5: its button down, then its handler.
  void PressMode(int mode);
  // The mode whose button is down, -1 none.
  int Mode() const;

  QToolButton* SpeedButton1;   // "距離"
  QToolButton* SpeedButton3;   // "面積"
  QToolButton* SpeedButton2;   // "図芯"
  QToolButton* SpeedButton9;   // "角度"
  QToolButton* SpeedButton10;  // "座標"
  QToolButton* SpeedButton12;  // "原点取得"
  QToolButton* SpeedButton7;   // "同"
  QToolButton* SpeedButton5;   // "C"
  QToolButton* SpeedButton8;   // "BK"
  QToolButton* SpeedButton6;   // "結果出力"
  QToolButton* SpeedButton11;  // "設定"
  QToolButton* SpeedButton13;  // "距離ｺﾋﾟｰ"
  QToolButton* SpeedButton4;   // "座標ｺﾋﾟ-"
  TComboBCalc* ComboBCalc1;    // origin "x,y" (mm)
  QLabel* Label1;              // "字NO"
  QComboBox* ComboBox1;        // text style of written results
  QLineEdit* Edit1;            // the result display

  double maedata = 0;  // running total shown at the previous notification, for the step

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
  std::array<QToolButton*, 6> Modes() const;
  // Before a mode's steps: its number remembered.
  void Remember(int mode);
  // Modes 0..2: the running measurement kept, shown in the new reading.
  void OutlineMode(int mode);
  void EnableCopies(bool on);
  // The unit label of the display.
  QString UnitLabel() const;
  QString AreaUnit() const;
  void ClearDisplay();
  void CopyLines(const QStringList& lines, bool commasToTabs);
  void StoreOrigin();

  TcadBox& box_;
  uint8_t& modeMemory_;
};

// TFtani1, the measurement settings dialog ("測定設定"): units, decimals, rounding and the
// origin of the coordinate copy. "OK" writes every choice into the canvas; "ｷｬﾝｾﾙ" nothing.
class TFtani1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFtani1(TcadBox& canvas, QWidget* parent = nullptr);

  QComboBox* ComboBox3;  // "距離単位"
  QComboBox* ComboBox4;  // "距離桁数"
  QComboBox* ComboBox6;  // "座標単位"
  QComboBox* ComboBox7;  // "座標桁数"
  QComboBox* ComboBox1;  // "面積単位"
  QComboBox* ComboBox2;  // "面積桁数"
  QComboBox* ComboBox5;  // "数値丸め処理"
  std::array<QRadioButton*, 3> RadioGroup1{};  // "座標ｺﾋﾟｰ基準点設定"

  void Button1Click();  // "OK"

 private:
  TcadBox& canvas_;
};

}  // namespace kelvo
