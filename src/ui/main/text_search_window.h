// The text position search window "文字列位置検索": finds texts equal to or containing a search
// text, lists them and moves the canvas view onto the chosen one.
#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTableWidget;

namespace kelvo {

class TcadBox;

// One result's view: scale, centre and the visible box, paper millimetres.
struct RJump {
  double kbairitu = 1;
  double kcenter_x = 1, kcenter_y = 1;
  double kLeft_x = 1, kLeft_y = 1;
  double kRight_x = 1, kRight_y = 1;
};

// A result line "%g,%g,%g,%g,%g,%g,%g" read back: seven fields, each a number or 1.
RJump ParseJumpLine(const QString& line);

class TFkensa1 : public QDialog {
  Q_OBJECT

 public:
  // `canvas`: the canvas searched; `windowClass`: the class name its notifications normally go to.
  TFkensa1(TcadBox& canvas, const QString& windowClass, QWidget* parent = nullptr);
  ~TFkensa1() override;

  // The view's minimum half-width for a slider position: 40, 55, 70, 85, 110 mm.
  static int HalfWidth(int position);

  void SpeedButton2Click();  // "検索"
  void SpeedButton3Click();  // "文字列取得": pick a text on the canvas
  void MoveClick();          // "移動" of the selected row
  void CellClick(int row, int column);

  QComboBox* ComboBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QLabel* Label2 = nullptr;          // the result count
  QSlider* TrackBar1 = nullptr;      // 0 closest .. 4 widest
  QTableWidget* CtrlGrid1 = nullptr;
  std::vector<RJump> Myjump;
  int sRow1 = 0;

 private:
  // The canvas's pick of a text: `kTextRead` with the text in SunPo.MoziRetu2.
  void PickDone();
  void RestoreNotifications();

  TcadBox& canvas_;
  QString windowClass_;
  bool picking_ = false;
};

}  // namespace kelvo
