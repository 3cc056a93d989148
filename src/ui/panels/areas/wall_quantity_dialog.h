// TFkaberyo, the wall quantity settings dialog ("壁量設定"): pen multipliers, unit and decimals,
// result text style and multiplier labels, and the quarter-strip options.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

namespace kelvo {

class TLineBox;
class TSaEdit;
class TcadBox;

class TFkaberyo : public QDialog {
  Q_OBJECT

 public:
  // Shows the wall settings of the program and the text style of `canvas`.
  explicit TFkaberyo(TcadBox& canvas, QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  QWidget* TabSheet1;                // "壁倍率"
  QWidget* TabSheet2;                // "単位・文字"
  QWidget* TabSheet3;                // "存在壁量"
  std::array<QFrame*, 6> Shape{};    // Shape1..Shape6: swatches of pens 1..6
  std::array<TSaEdit*, 6> SaEdit{};  // SaEdit1..SaEdit6: multipliers of pens 1..6
  QComboBox* ComboBox1;              // "単位": " m", "cm"
  QComboBox* ComboBox2;              // "桁数": " 0.000", " 0.00", " 0.0"
  QComboBox* ComboBox3;              // "出力文字番号": text styles 1..60
  QCheckBox* CheckBox1;              // "存在壁量を計算する"
  QCheckBox* CheckBox2;              // "Ｙ方向左右を入れ替える"
  QCheckBox* CheckBox3;              // "壁倍率は出力しない"
  QLabel* Label16;                   // above LineBox1: its strips
  QLabel* Label17;                   // above LineBox2
  TLineBox* LineBox1;                // line type of the upper (X) strip
  TLineBox* LineBox2;                // line type of the lower (X) strip
  QPushButton* Button1;              // "OK"
  QPushButton* Button2;              // "ｷｬﾝｾﾙ"

  // "OK": every multiplier text is checked first; a text that is no number is named and nothing
  // changes (the form stays open). Otherwise every field and the canvas's text style are stored.
  void Button1Click();
  // "ｷｬﾝｾﾙ": closes without storing anything.
  void Button2Click();
  // Either line box changed (`sender` is the one that did): line type 1 and equal types refused.
  void LineBox1Change(TLineBox* sender);
  // The strip labels of the two line boxes, by the swap of the Y sides.
  void CheckBox2Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void FormCreate();
  TcadBox& canvas_;
};

}  // namespace kelvo
