// The small dialogs that set the canvas's drawing aids: the axis angle "軸角設定", the offset of
// clicked points "オフセット入力" (a tool window), the grid "グリッド設定" and the ruler ticks of
// the cross-line cursor "目盛り設定".
#pragma once

#include "geometry/geometry_records.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kelvo {

class TcadBox;
class TComboBCalc;
class TComboCalc;
class TSaEdit;
struct RulerSettingsRec;

// The stored axis angle turned by `add` degrees, brought into [0, 360) by one step.
double TurnedAxisAngle(double stored, double add);
// The offset of the pair (x, y) for direction `dir`: 0 the pair, 1 right, 2 left, 3 up, 4 down,
// 5 up-left, 6 down-left, 7 down-right, 8 up-right.
Tpointdbl OffsetForDirection(int dir, double x, double y);

// The axis angle dialog.
class TFZikukaku1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFZikukaku1(TcadBox& canvas, QWidget* parent = nullptr);

  bool Ziku_Set = false;  // the dialog leaves an axis angle set
  TComboCalc* ComboCalc1 = nullptr;
  std::array<QToolButton*, 3> TurnButtons{};  // "90度回転", "180度回転", "270度回転"
  QPushButton* Button1 = nullptr;  // "確定"
  QPushButton* Button2 = nullptr;  // "解除"
  QPushButton* Button3 = nullptr;  // "線角度取得"

  void Turn(double add);
  void Button1Click();
  void Button2Click();
  void Button3Click();

 private:
  TcadBox& c_;
};

// The offset tool window.
class TFOfset1 : public QDialog {
  Q_OBJECT

 public:
  // `closed` receives the window's top left when it is destroyed.
  TFOfset1(TcadBox& canvas, std::function<void(QPoint)> closed, QWidget* parent = nullptr);
  ~TFOfset1() override;

  double _ofs_x = 0, _ofs_y = 0;  // last computed offset
  TComboBCalc* ComboofsetCalc1 = nullptr;
  QRadioButton* RadioJochu = nullptr;  // "常駐"
  QRadioButton* RadioCtrl = nullptr;   // "Ctrl"
  std::array<QToolButton*, 9> Directions{};  // "値", then the eight arrows

  // Recomputes the offset from the box and the pressed direction.
  void Recompute();
  // Right click on the box: the pair's values swap.
  void SwapPair();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  TcadBox& c_;
  std::function<void(QPoint)> closed_;
};

// The grid dialog.
class TFgrid1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFgrid1(TcadBox& canvas, QWidget* parent = nullptr);

  double _kakudo = 0;  // working grid angle
  TComboBCalc* ComboBCalc1 = nullptr;  // pitch "x,y"
  std::array<QToolButton*, 4> Divisors{};  // "1/1".."1/4"
  QRadioButton* HideButton = nullptr;  // " 非表示 "
  QRadioButton* ShowButton = nullptr;  // "表示"
  QRadioButton* RealSize = nullptr;    // "実寸法"
  QRadioButton* PaperSize = nullptr;   // "図寸法(S=1/1)"
  TSaEdit* SaEdit1 = nullptr;          // smallest spacing in dots
  TComboCalc* ComboCalc1 = nullptr;    // angle
  QLabel* AngleLabel = nullptr;        // "ｸﾞﾘｯﾄﾞ角度"
  QPushButton* BaseButton = nullptr;   // "基準点変更"
  QPushButton* AngleButton = nullptr;  // "角度取得"
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

  void AngleEnter();
  void OkClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void PairToCanvas();
  TcadBox& c_;
};

// The ruler tick dialog.
class TFmomori1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFmomori1(RulerSettingsRec& ruler, QWidget* parent = nullptr);

  TComboBCalc* ComboBCalc1 = nullptr;  // spacing "x,y"
  TComboCalc* ComboCalc1 = nullptr;    // every n-th tick tall
  TComboCalc* ComboCalc2 = nullptr;    // tall tick height
  TComboCalc* ComboCalc3 = nullptr;    // ordinary tick height
  QPushButton* OkButton = nullptr;

  void OkClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  RulerSettingsRec& r_;
};

}  // namespace kelvo
