// The mirror and rotation picker: a small borderless pop-up with four scale pairs, four angles
// and the direction choice, opened by a right click while placing a copy or move.
#pragma once

#include "ui/controls/pointer_leave.h"

#include <array>

class QButtonGroup;
class QRadioButton;
class QToolButton;

namespace kelvo {

// The picker form. Presses do not close it; it closes when the pointer leaves it and the cursor
// is more than 5 pixels inside none of its edges. The last press wins.
class TFhanten1 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  explicit TFhanten1(QWidget* parent = nullptr);

  double keka_x = -100;       // chosen scale pair; -100: no pair chosen
  double keka_y = -100;
  double keka_kakudo = -100;  // chosen angle in degrees; -100: no angle chosen
  bool hyouzi = false;        // show the direction choice

  // Scale buttons "-1,1", "1,1", "-1,-1", "1,-1"; angle buttons "90", "-90", "180", "0".
  std::array<QToolButton*, 4> ScaleButtons{};
  std::array<QToolButton*, 4> AngleButtons{};
  // The direction choice "自", "X", "Y" (RadioGroup1).
  std::array<QRadioButton*, 3> RadioGroup1{};
  int RadioIndex() const;
  void SetRadioIndex(int i);

 protected:
  void showEvent(QShowEvent* e) override;
  void PointerLeft() override { done(QDialog::Accepted); }
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QButtonGroup* radios_ = nullptr;
  QWidget* radioBox_ = nullptr;
};

// Shows `picker` modally where a right click on the canvas opens it while placing: 78 pixels
// wide, its left edge a quarter of its width left of the cursor and its middle at the cursor.
void ShowPickerAtCursor(TFhanten1& picker);

}  // namespace kelvo
