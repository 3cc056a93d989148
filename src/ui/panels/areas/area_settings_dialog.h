// TSokuset, the area settings dialog ("求積設定"): unit, decimals, rounding, symbols, text style,
// table height, coordinate direction, line types and pens of the site-area tables; the floor page
// holds only a note. OK stores the settings and saves them to the dialog settings file.
#pragma once

#include "drawing/drawing.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kelvo {

class TComboCalc;
class TLineBox;

class TSokuset : public QDialog {
  Q_OBJECT

 public:
  // `styles` fill the text style list; OK saves into `programFolder` only when `writable`.
  TSokuset(const TRRmoziretu2& styles, const QString& programFolder, bool writable, QWidget* parent = nullptr);

  // Shows page 0 ("敷地面積出力設定") or page 1 ("床面積出力設定") and hides the other.
  void ShowPage(int page);

  QComboBox* ComboBox1;     // "単位"
  QComboBox* ComboBox2;     // "小数点以下桁数"
  QComboBox* ComboBox7;     // "丸め処理"
  TComboCalc* ComboCalc1;   // "符号開始NO(数字)"
  QComboBox* ComboBox3;     // "出力文字NO"
  TComboCalc* ComboCalc2;   // "表の高さ(図寸)"
  QTabWidget* PageControl1;
  QWidget* TabSheet1;       // "敷地面積出力設定"
  QWidget* TabSheet2;       // "床面積出力設定"
  QLineEdit* Edit1;         // "座標面積用符号名称"
  QButtonGroup* RadioGroup2;  // "座標求積出力指定": 0 "数学座標", 1 "測量座標"
  QButtonGroup* RadioGroup1;  // "三斜求積の弦線出力（要素毎）": 0 "矢線のみ出力", 1 "弦矢共出力する"
  TLineBox* LineBox1;       // "三斜弦・ヘロン線種"
  TLineBox* LineBox2;       // "三斜矢線種"
  QComboBox* ComboBox4;     // "線色No"
  QComboBox* ComboBox5;     // "符号円線色No"
  QComboBox* ComboBox6;     // "表線色No"
  QCheckBox* CheckBox1;     // "表結果をクリップボードに出力する"
  QLabel* Label13;          // the floor page's note
  QPushButton* Button1;     // "OK"
  QPushButton* Button2;     // "ｷｬﾝｾﾙ"

  // Stores every field from the controls, saves when the program folder may be written, closes.
  void Button1Click();
  // Closes without storing.
  void Button2Click();

 private:
  void FormCreate(const TRRmoziretu2& styles);
  QString folder_;
  bool writable_;
};

}  // namespace kelvo
