// TFsetei1, the leader settings dialog ("引出し設定"): arrow length and angle, pen colour, line
// type, text alignment and branch line of the leaders.
#pragma once

#include <QDialog>

#include <span>

class QRadioButton;
class QButtonGroup;
class QPushButton;
class QLabel;

namespace kelvo {

class TComboCalc;
class TLineBox;
class TMColorBox;

class TFsetei1 : public QDialog {
  Q_OBJECT

 public:
  // Shows the leader settings of the program; `pens` fills the colour box.
  explicit TFsetei1(std::span<const uint32_t> pens, QWidget* parent = nullptr);

  QButtonGroup* RadioGroup1;  // "文字揃え位置"
  QButtonGroup* RadioGroup2;  // "枝線"
  TMColorBox* MColorBox1;     // "線色"
  TLineBox* LineBox1;         // "線種"
  TComboCalc* ComboCalc1;     // "矢印長さ"
  TComboCalc* ComboCalc2;     // "矢印角度"
  QLabel* ErrorLabel;         // why "OK" refused the texts
  QPushButton* Button1;       // "OK"
  QPushButton* Button2;       // "ｷｬﾝｾﾙ"

  // "OK": every field stored when both texts are numbers; otherwise nothing is stored, the
  // dialog stays open and says which text is wrong.
  void Button1Click();
};

}  // namespace kelvo
