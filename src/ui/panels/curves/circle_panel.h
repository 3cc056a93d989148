// TFrame12, the panel of circles and arcs: free, half, three-point and free-arc modes, and circles
// and arcs of a typed radius (or diameter) with flattening, tilt and base point.
#pragma once

#include "canvas/cad_box.h"
#include "ui/panels/common/command_panel.h"

#include <array>

class QLabel;
class QToolButton;

namespace kelvo {

class TComboCalc;
class TComboEnBox;

// The circle base point: row of the base-point box (0 centre, then counter-clockwise from the top
// centre) to the picker's button number (columns from the top left), and back.
int KitenNoOfCircleRow(int row);
int CircleRowOfKitenNo(int KitenNo);

class TFrame12 : public CommandPanel {
  Q_OBJECT

 public:
  // The modes, numbered as the panel mode memory keeps them (entry 2).
  enum Mode { kFree = 0, kHalf = 1, kThreePoint = 2, kFreeArc = 3, kFixedCircle = 4, kFixedArc = 5 };

  // The panel drives the host's canvas; its mode is kept in byte 2 of the panel mode memory.
  explicit TFrame12(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("en_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;
  // The right click on the canvas (any mode): the base-point picker, which may also set the tilt.
  void kiten_r_hen() override;

  // Presses the button of `mode` and runs its handler (also for a mode offered disabled).
  void PressMode(int mode);
  // The pressed mode, -1 when none is pressed.
  int CheckedMode() const;
  // "測定": the radius is measured by two points of the continuous drawing's measuring kind.
  void MeasureRadius();
  // "Ｘ2" released with `button`: the left one doubles the radius text, the right one halves it.
  void ScaleRadius(Qt::MouseButton button);

  double hankei_bai = 1.0;  // factor from the radius box to the radius: 0.5 while it holds a diameter

  QToolButton *RadioButton1, *RadioButton3, *RadioButton4, *RadioButton2, *RadioButton5, *RadioButton6;
  QToolButton* SpeedButton5;  // "半径" / "直径"
  TComboCalc* ComboBox1;      // radius
  QToolButton* SpeedButton3;  // "Ｘ2"
  QToolButton* SpeedButton2;  // "測定"
  QLabel* Label2;             // "扁平"
  TComboCalc* ComboBox2;      // flattening
  QToolButton* SpeedButton1;  // "角度取得"
  QLabel* Label4;             // "傾き"
  TComboCalc* ComboBox3;      // tilt
  QToolButton* SpeedButton4;  // "度"
  TComboEnBox* ComboEnBox1;   // base point
  QToolButton* SpeedButton6;  // hand-over to the grid-line marks

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QToolButton* ModeButton(int mode) const;
  int NextEnabled(int from, int step, bool wrap) const;
  void ShowFor(int mode);
  void ApplyRadius();
  void ApplyFlattening();
  void ApplyTilt();
  void ShowTilt(double v);
  void TurnTilt();
  void BasePointPicker(bool focusFirst);
  void FocusRadius();

  TcadBox& box_;
  uint8_t& modeMemory_;
};

}  // namespace kelvo
