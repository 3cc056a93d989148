// The trim, extend and corner panel: stretch one line, corner two elements, and the batch stretch
// and batch partial erase of many lines against base lines, with the right-click choice of the
// stretch and its angle step.
#pragma once

#include "canvas/canvas_types.h"
#include "ui/panels/common/command_panel.h"

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QToolButton;

namespace kelvo {

class TComboCalc;

class TFrame7 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame7(PanelHost& host, QWidget* parent = nullptr);

  QToolButton* SpeedButton1 = nullptr;  // "Ｔ 線伸縮": stretch one line
  QToolButton* SpeedButton2 = nullptr;  // "Ｌ ｺ-ﾅ-": corner of two elements
  QToolButton* SpeedButton3 = nullptr;  // "一括線伸縮": batch stretch
  QToolButton* SpeedButton4 = nullptr;  // "一括線部分消": batch partial erase
  QToolButton* SpeedButton5 = nullptr;  // "実行": runs the batch operation
  QToolButton* SpeedButton6 = nullptr;  // "対象線指定": line colour and type filter
  QLabel* Label1 = nullptr;             // "開始右ｸﾘｯｸ処理"
  QComboBox* ComboBox1 = nullptr;       // right click on a line: move its end, or cut it
  QToolButton* SpeedButton7 = nullptr;  // "自由": no angle step
  QToolButton* SpeedButton8 = nullptr;  // "＋": angle step 90
  QComboBox* ComboBox2 = nullptr;       // angle step of an end-point move
  TComboCalc* ComboCalc1 = nullptr;     // holds the keyboard focus only

  // The row picker of the right click; returns the chosen row (-1 none). Tests replace it.
  std::function<int()> PickRow;

  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void ComboBox1Change();
  void ComboBox2Change();
  void SpeedButton7Click();
  void SpeedButton8Click();
  // The right-click callback the main window calls when no command step used the click.
  void Button_Click(int rowSet) override;

 protected:
  void SetUpState() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  WheelStep WheelRule() const override { return WheelStep::Threshold3; }
  void StepMode(int step) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QToolButton*, 4> Modes() const;
  // Presses mode i and runs its handler.
  void PressMode(int i);
  // A mode starts: its number remembered and the canvas switched to its state.
  void EnterMode(int mode, Sbuttontype state);
  void ShowStretchControls(bool shown);
  void EnableAngleControls();
};

}  // namespace kelvo
