// The pair value box: an editable combo box holding "b,h", two arithmetic expressions, evaluated
// on Enter, with the arrow keys turning the first value into an axis displacement.
#pragma once

#include "ui/controls/value_box.h"

namespace kelvo {

// The pair value box: two values "b,h" in Anser_B and Anser_H.
class TComboBCalc : public CalcComboBase {
  Q_OBJECT

 public:
  explicit TComboBCalc(QWidget* parent = nullptr);

  void Atai_Set() override;  // commits the text: history, then the two values

  // Repeated Enter scales by 1000 and back.
  bool Wenter() const { return Wenter_; }
  void setWenter(bool v) { Wenter_ = v; }
  // A part of exactly 0 is refused and becomes 1.
  bool zerokyohi() const { return zerokyohi_; }
  void setZerokyohi(bool v) { zerokyohi_ = v; }

  double Anser_B = 0;  // the first value
  double Anser_H = 0;  // the second value

  // Whether a typed character reaches the edit field: "(" through "9".
  static bool AcceptsChar(QChar c);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void Click() override;
  void Select(int index) override;
  bool CommitAsEnter() override;
  // The edit text changed: a pair of two plain numbers "b,h" becomes the two values at once (a
  // part of 0 counts as 1 when zeros are refused) and OnChange fires; a part that is still an
  // expression, or a missing part, waits for Enter.
  void Change() override;

 private:
  void Atai_Bunkatu();
  void EnterKey();
  void ArrowKey(int key);

  QString SAnser_B;
  QString SAnser_H;
  double kekadatab = 0;
  double kekadatah = 0;
  bool Wenter_ = false;
  bool zerokyohi_ = false;
};

}  // namespace kelvo
