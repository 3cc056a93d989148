// The line and text erase panel: erasing lines and texts, cutting and joining texts, numbering
// inside texts, the middle cut of lines with its attribute rule, and cutting lines at crossings.
#pragma once

#include "ui/panels/common/command_panel.h"

#include <array>
#include <functional>

class QCheckBox;
class QToolButton;
class QWheelEvent;

namespace kelvo {

class TComboCalc;

class TFrame6 : public CommandPanel {
  Q_OBJECT

 public:
  explicit TFrame6(PanelHost& host, QWidget* parent = nullptr);

  // The mode buttons by mode index 0..6 (the index kept as the panel's remembered mode).
  QToolButton* SpeedButton1 = nullptr;   // 0 "線文字消": erase lines and texts
  QToolButton* SpeedButton2 = nullptr;   // 1 "文字消･切断": erase or cut texts
  QToolButton* SpeedButton3 = nullptr;   // 2 "文字連結": join texts
  QToolButton* SpeedButton5 = nullptr;   // 3 "線分中抜": middle cut of lines
  QToolButton* SpeedButton6 = nullptr;   // 4 "交点切断": cut lines at their crossings
  QToolButton* SpeedButton7 = nullptr;   // 5 "増減": numbering inside texts
  QToolButton* SpeedButton11 = nullptr;  // 6 "差替増減": numbering, never shown
  QToolButton* SpeedButton4 = nullptr;   // line colour and type filter ("消去線指定" / "切断対象線円指定")
  // The middle cut's attribute rule.
  QCheckBox* CheckBox1 = nullptr;  // "同一属性無視"
  QCheckBox* CheckBox2 = nullptr;  // "実線のみ対象"
  QCheckBox* CheckBox3 = nullptr;  // "同一属性のみ対象"
  TComboCalc* ComboCalc1 = nullptr;  // hidden value box: holds the keyboard focus only

  // The row picker of the right click for a row set; returns the chosen row (-1 none). Tests
  // replace it.
  std::function<int(int rowSet)> PickRow;

  // The mode buttons' click handlers, by mode index.
  void ModeClick(int mode);
  // Presses mode `mode` (button down, then its click); a mode whose canvas state has no handler
  // yet is left alone.
  void PressMode(int mode);
  // The mode whose button is down; -1 none.
  int CurrentMode() const;
  // A click on one of the three check boxes.
  void CheckBoxClick();
  // The filter button.
  void SpeedButton4Click();

  bool CadMessage(int code) override;
  void Button_Click(int rowSet) override;

  // The wheel at `screenPos` with `modifiers`; true when handled.
  bool Wheel(int WheelDelta, QPoint screenPos, Qt::KeyboardModifiers modifiers);

 protected:
  void SetUpState() override;
  void PressStoredMode() override;
  QWidget* FirstBox() const override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QToolButton*, 7> Modes() const;
  // The check boxes shown from the canvas's attribute rule.
  void ShowRule(uint8_t rule);
  // Steps along the mode order: +1 towards 増減, -1 towards 線文字消; `wrap` from the last to
  // the first.
  void StepAlong(int step, bool wrap);
};

}  // namespace kelvo
