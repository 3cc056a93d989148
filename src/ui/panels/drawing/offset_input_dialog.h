// The offset input dialog "オフセット値入力": an x,y pair in real millimetres, with presets of one
// dimension-value gap to the left or up; leaving it with the pointer acts as OK.
#pragma once

#include "ui/controls/pointer_leave.h"

class QPushButton;
class QToolButton;

namespace kelvo {

class TcadBox;
class TComboBCalc;

class TFofset2 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  // `box` gives the write group's scale for the gap presets.
  explicit TFofset2(TcadBox& box, QWidget* parent = nullptr);

  // The pair in and out: the caller sets them before showing the dialog and reads them back;
  // only OK (or leaving) changes them.
  double keka_x = 0;
  double keka_y = 0;

  TComboBCalc* ComboBCalc1 = nullptr;   // the pair box "x,y"
  QToolButton* SpeedButton1 = nullptr;  // "C": 0, 0
  QToolButton* SpeedButton2 = nullptr;  // "←": one gap to the left
  QToolButton* SpeedButton3 = nullptr;  // "↑": one gap up
  QPushButton* Button1 = nullptr;       // "OK"
  QPushButton* Button2 = nullptr;       // "ｷｬﾝｾﾙ"

 protected:
  void showEvent(QShowEvent* e) override;
  void PointerLeft() override { Ok(); }
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Ok();
  // Shows the pair (x, y) in the box, committed, the caret at the start and the text selected.
  void ShowPair(double x, double y);
  double Gap() const;  // the dimension-value gap in real millimetres

  TcadBox& box_;
};

}  // namespace kelvo
