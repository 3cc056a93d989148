// TsunpoSet, the dimension settings dialog ("寸法設定"): text style and pens, gaps, arrows,
// number format, units, angle format, cumulative dimensions and the radius/diameter prefix.
#pragma once

#include "settings/dimension_settings.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvo {

class TcadBox;
class TSaEdit;

class TsunpoSet : public QDialog {
  Q_OBJECT

 public:
  // Shows the dimension settings in force; `writable` and `settingsFile` are the program
  // folder's write permission and the main settings file that the save button writes.
  TsunpoSet(TcadBox& canvas, bool writable, const QString& settingsFile, QWidget* parent = nullptr);

  QComboBox* ComboBox1;   // "文字NO": text styles 1..50
  QComboBox* ComboBox2;   // "線色NO": pen of dimension lines
  QComboBox* ComboBox3;   // "点・矢印色NO": pen of points and arrows
  TSaEdit* SaEdit1;       // "寸法線からの空き"
  TSaEdit* SaEdit2;       // "引出し線の出"
  TSaEdit* SaEdit3;       // "矢印長"
  TSaEdit* SaEdit4;       // "矢印角度"
  TSaEdit* SaEdit5;       // "測定点から引出し線先端までの離れ"
  QComboBox* ComboBox4;   // "寸法値ｶﾝﾏ表示"
  QComboBox* ComboBox5;   // "寸法値小数点表示"
  QComboBox* ComboBox6;   // "寸法線端部処理"
  QComboBox* ComboBox7;   // "寸法値単位"
  QComboBox* ComboBox11;  // "寸法値小数点桁数"
  QComboBox* ComboBox9;   // "角度表示種類"
  QComboBox* ComboBox10;  // "角度小数点桁数"
  QComboBox* ComboBox8;   // "寸法値の処理"
  QComboBox* ComboBox12;  // "累寸の処理"
  QComboBox* ComboBox13;  // "半径・直径追加文字処理"
  QCheckBox* CheckBox1;   // "累寸寸法"
  QLineEdit* Edit1;       // "半径・直径用追加文字"
  QLabel* Shape1;         // colour of the line pen (square)
  QLabel* Shape2;         // colour of the point pen (circle)
  QLabel* ErrorLabel;     // why "OK" refused
  QPushButton* Button1;   // "OK"
  QPushButton* Button2;   // "ｷｬﾝｾﾙ"
  QPushButton* Button3;   // "上記設定を新規起動時の設定にする"

  // "OK": every box is checked first; when all are numbers every control goes into its field
  // (the three numbers mirrored into the canvas) and the dialog closes; otherwise nothing is
  // written, the dialog stays open and says which box is wrong.
  void Button1Click();
  // "上記設定を新規起動時の設定にする": the controls into section "SunpoSet" of the settings
  // file when the program folder is writable; the records stay as they are.
  void Button3Click();

 protected:
  // Enter moves to the next control, Shift+Enter to the previous one.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The controls as the records would hold them; a box that is no number gives nothing for it.
  DimensionStartupValues Values(std::optional<double> boxes[5]) const;
  void ColourSwatches();

  TcadBox& canvas_;
  bool writable_;
  QString settingsFile_;
};

// Creates the dialog at the main window's left + a quarter of its width, top + 80, runs it
// modally through the program's dialogs (so tests answer it) and frees it.
void OpenDimensionSettings(QWidget* owner, TcadBox& canvas, bool writable, const QString& settingsFile);

}  // namespace kelvo
