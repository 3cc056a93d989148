// The calculator keypad: a small modal form opened from a value box at the mouse, on which the
// user builds a number or an expression; OK, or moving the pointer out, puts it into the box.
#pragma once

#include "ui/controls/pointer_leave.h"

#include <array>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace kelvo {

class TComboBCalc;
class TComboCalc;

// The calculator keypad form. Closes as if OK were pressed when the pointer leaves it by more
// than 15 pixels.
class TFcalc1 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  explicit TFcalc1(QWidget* parent = nullptr);

  // The text a key appends, by its tag 0..19.
  static QString KeyText(int tag);

  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;  // "OK"
  QPushButton* Button2 = nullptr;  // cancel
  QToolButton* ClearButton = nullptr;
  QToolButton* BackButton = nullptr;
  // The twenty keys by tag.
  std::array<QToolButton*, 20> Keys{};

  bool ok_cancel = false;  // closed by OK or by the pointer leaving

 protected:
  void showEvent(QShowEvent* e) override;
  void PointerLeft() override { Ok(); }
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void AppendKey(int tag);
  void Ok();
};

// Opens the keypad at the cursor for a value box; when it closes with OK its text goes into the
// box. Then the box evaluates its text by an Enter (key-up for a value box, key-down for a pair
// box), with the repeated-Enter scaling switched off when `wenterOff` is set.
void OpenCalcKeypad(TComboCalc* box, bool wenterOff = true);
void OpenCalcKeypad(TComboBCalc* box, bool wenterOff = true);

}  // namespace kelvo
