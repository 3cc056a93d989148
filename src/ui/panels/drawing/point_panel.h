// TFrame17, the panel of points and arrows: single points, arrows with kind, angle, length and
// back distance, figures at computed points of a selection, and points at a pitch between two points.
#pragma once

#include "canvas/cad_box.h"
#include "ui/panels/common/command_panel.h"

#include <array>

class QCheckBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;

// The selection filter of the point range for a target (0..5): circles and arcs for the centres
// and arc ends, points for the points, lines otherwise; each with every colour and line type (or
// every point colour).
TSyoukyoTyp PointRangeFilter(uint8_t target);

class TFrame17 : public CommandPanel {
  Q_OBJECT

 public:
  // The modes, numbered as the panel mode memory keeps them (entry 27).
  enum Mode { kPoint = 0, kArrow = 1, kRange = 2, kPitch = 3 };

  // The panel drives the host's canvas; its values live in the drawing aids of the settings.
  explicit TFrame17(PanelHost& host, QWidget* parent = nullptr);

  QString PanelKey() const override { return QStringLiteral("ten_com"); }
  QList<QComboBox*> StoredBoxes() const override;
  bool CadMessage(int code) override;

  // Presses the button of `mode` and runs its handler (also for a mode offered disabled).
  void PressMode(int mode);
  // The pressed mode, -1 when none is pressed.
  int CheckedMode() const;
  // The point-range targets 0..5 and figure kinds 0..2 ("点", "円", "図形").
  void SetTarget(int target);
  void SetRangeFigure(int kind);
  // "実行": the figures go to the computed points of the selection; back to range selection.
  void Execute();

  QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton8, *SpeedButton15;  // modes
  std::array<QToolButton*, 3> KindButtons{};  // SpeedButton3, 4, 5: arrow kinds 0..2
  QLabel* Label1;              // "矢印角度"
  TComboCalc* ComboCalc1;      // arrow angle
  QLabel* Label2;              // "矢印長"
  TComboCalc* ComboCalc2;      // arrow length
  QToolButton* SpeedButton7;   // "空き"
  TComboCalc* ComboCalc3;      // back distance
  QToolButton* SpeedButton6;   // "反転"
  QToolButton* SpeedButton16;  // "15度毎"
  QToolButton* SpeedButton9;   // "実行"
  QToolButton* SpeedButton10;  // "線指定"
  std::array<QToolButton*, 6> TargetButtons{};  // SpeedButton11, 12, 17, 18, 22, 26: targets 0..5
  QLabel* Label3;              // "分割数"
  TComboCalc* ComboCalc4;      // division count
  QToolButton *SpeedButton13, *SpeedButton14, *SpeedButton19;  // range figures "点", "円", "図形"
  QLabel* Label4;              // "半径"
  TComboCalc* ComboCalc5;      // circle radius
  QToolButton *SpeedButton20, *SpeedButton21;  // "書込ﾚｲﾔ", "元ﾚｲﾔ"
  QLabel* Label5;              // "幅ﾋﾟｯﾁ X 高ﾋﾟｯﾁ"
  TComboBCalc* ComboBCalc1;    // pitch pair
  QLabel* Label6;              // "mm"
  QToolButton *SpeedButton23, *SpeedButton24;  // pitch-run figures "点", "図形"
  QCheckBox* CheckBox1;        // "千鳥"

 protected:
  void SetUpState() override;
  void ShowValues() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  // Whether the canvas places figures at computed points (the operation "Tenhaniziko"), and
  // whether the continuous drawing draws points at a pitch; until then those modes wait.
  virtual bool PointRangeBuilt() const;
  virtual bool PitchRunBuilt() const;

 private:
  QToolButton* ModeButton(int mode) const;
  void ShowModeSet(int mode);
  void PointMode();
  void ArrowMode();
  void RangeMode();
  void PitchMode();
  void SetArrowKind(int kind);
  void PlaceLayerButtons(QToolButton* after, bool show);
  void StoreCount();
  void StoreRadius();
  void StorePitch();
  void ShowBack(double v);

  TcadBox& box_;
  uint8_t& modeMemory_;
  std::array<QList<QWidget*>, 4> sets_;
};

}  // namespace kelvo
