// The continuous-copy settings dialog: the pitch or the count of the copies placed along a
// dragged line, how the copies fit the line, and whether they turn with it.
#pragma once

#include "ui/controls/pointer_leave.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace kelvo {

struct RkoteiSun;
class TComboCalc;

// The settings dialog "連続複写設定". It edits the canvas parameters it is given and the pitch
// of the drawing aids; leaving it with the pointer (15 pixels out of every edge) acts as "OK".
class TFset1 : public PointerLeaveDialog {
  Q_OBJECT

 public:
  // `sunpo`: the canvas parameters (BunPitch, Bunika_izyo, Bun_typ, Bunkazu, SenKaku_Han);
  // `pitch`: the drawing aids' continuous-copy pitch, read at creation and written by "OK".
  TFset1(RkoteiSun& sunpo, double& pitch, QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;          // "間隔"
  TComboCalc* ComboCalc1 = nullptr;  // pitch (real length)
  // Fitting rules "間隔以下", "間隔以上", "開始割", "中央割" (0..3).
  std::array<QToolButton*, 4> RuleButtons{};
  QToolButton* SpeedButton5 = nullptr;  // "間隔指定": by pitch
  QToolButton* SpeedButton6 = nullptr;  // "分割数指定": by count
  QLabel* Label2 = nullptr;             // "分割数"
  TComboCalc* ComboCalc2 = nullptr;     // number of divisions
  QCheckBox* CheckBox1 = nullptr;       // "2点間角度で回転させる"
  QPushButton* Button1 = nullptr;       // "OK"
  QPushButton* Button2 = nullptr;       // "ｷｬﾝｾﾙ"

  void Button1Click();  // "OK"
  void SpeedButton5Click();
  void SpeedButton6Click();

 protected:
  void PointerLeft() override { Button1Click(); }

 private:
  void TakePitch();  // the pitch box's value becomes the pending pitch
  void ByPitch();    // "間隔指定" pressed, as its click does
  int CountValue() const;

  RkoteiSun& sunpo_;
  double& aidPitch_;
  double pitch_ = 0;
};

}  // namespace kelvo
