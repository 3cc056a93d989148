// The base-point picker: a small borderless form with the nine base points and, for objects
// that rotate, four rotation buttons; the choice is what was set when the pointer leaves it.
#pragma once

#include "ui/controls/pointer_leave.h"

#include <array>

class QButtonGroup;
class QFrame;
class QToolButton;

namespace kelvo {

// The base-point picker form. Closes when the pointer leaves it, unless the cursor is still more
// than 2 pixels inside.
class TFkyubu1 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  explicit TFkyubu1(QWidget* parent = nullptr);

  int KitenNo = 4;             // the base point 0..8, set by the caller
  double keka_kakudo = -100;   // the chosen rotation in degrees; -100: none chosen
  bool kaku_hyouzi = false;    // show the rotation buttons

  // Buttons by tag: base points 0..8, rotations 90, -90, 180, 0.
  std::array<QToolButton*, 9> KitenButtons{};
  std::array<QToolButton*, 4> KakuButtons{};

  // Whether the base-point button `k` shows the marker.
  bool Marked(int k) const;

 protected:
  void showEvent(QShowEvent* e) override;
  void PointerLeft() override { done(QDialog::Accepted); }
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FormActivate();
  void Mark(int k);  // marks button k alone (k outside 0..8: none)
  void SpeedButton1Click(int k);  // base point k chosen
  void KakuClick(int i);          // rotation button i chosen

  QButtonGroup* kitenGroup_ = nullptr;
  QButtonGroup* kakuGroup_ = nullptr;
  int marked_ = -1;
};

// The result of one showing of the base-point picker.
struct KitenChoice {
  int KitenNo;
  double keka_kakudo;  // -100 when no rotation was chosen
};

// Shows the base-point picker modally at the cursor, preset with `KitenNo`, with the rotation
// buttons when `kaku_hyouzi` is set, and returns the choice.
KitenChoice RunKitenPicker(QWidget* owner, int KitenNo, bool kaku_hyouzi);

}  // namespace kelvo
