// TFrame9, the panel of centre lines and divisions: centre lines between two lines at a ratio,
// division between two lines by a count or a pitch (with the pitch measured from two points),
// and division of a circle.
#pragma once

#include "canvas/cad_box.h"
#include "ui/panels/common/command_panel.h"

#include <functional>

class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboCalc;

class TFrame9 : public CommandPanel {
  Q_OBJECT

 public:
  // Its mode is kept in byte 12 of the panel mode memory; its values in the drawing aids.
  explicit TFrame9(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("cyubun_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  // The right click on the canvas: the row list "線数分割" / "取消" / "数値分割" / "2点間中心線".
  void Button_Click(int rowSet) override;
  // "2点間中心線": the centre line between two picked lines or points (dtSencyusin).
  void TwoPickCentreLine();
  // The row the pop-up answers; tests replace it.
  std::function<int()> PickRow;

  // The modes 0 "中心線", 1 "線数分割", 2 "数値分割", 3 "円分割". Each first validates the texts
  // it converts; a text that is no number changes nothing and returns false.
  bool CentreLineMode();
  bool CountMode();
  bool PitchMode();
  bool CircleMode();
  bool PressMode(int mode);
  int Mode() const { return modeMemory_; }
  // "間隔測定": the pitch is measured by two points of the continuous drawing's measuring kind.
  void MeasurePitch();
  // The ratio presets "1/2", "1/3", "1/4" released with a mouse button.
  void RatioPreset(int denominator, Qt::MouseButton button);

  QToolButton *SpeedButton5, *SpeedButton2, *SpeedButton3, *SpeedButton12;  // modes
  QLabel *Label1, *Label6, *Label7, *Label4, *Label3, *Label2, *Label9, *Label10;
  TComboCalc* ComboCalc3;  // ratio
  TComboCalc* ComboCalc5;  // thickness (centre lines, pitch)
  TComboCalc* ComboCalc1;  // count
  TComboCalc* ComboCalc6;  // thickness (count)
  QComboBox* ComboBox1;    // convergence
  TComboCalc* ComboCalc2;  // pitch
  TComboCalc* ComboCalc7;  // circle count
  TComboCalc* ComboCalc8;  // circle spacing
  QToolButton *SpeedButton15, *SpeedButton16, *SpeedButton17;  // "1/2", "1/3", "1/4"
  QToolButton *SpeedButton18, *SpeedButton19;  // "全数", "端線"
  QToolButton *SpeedButton4, *SpeedButton6, *SpeedButton7, *SpeedButton8;  // pitch layouts
  QToolButton* SpeedButton11;  // "間隔測定"
  QToolButton *SpeedButton20, *SpeedButton21;  // "点", "線"
  QToolButton *SpeedButton13, *SpeedButton14;  // "分割", "間隔"

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ShowModeSet(int mode);
  int CheckedMode() const;
  int NextEnabled(int from, int step, bool wrap) const;
  void CircleToggle(QToolButton* b);
  void FocusBox(QComboBox* b);

  TcadBox& box_;
  uint8_t& modeMemory_;
  std::array<QList<QWidget*>, 4> sets_;
};

}  // namespace kelvo
