// The read settings of element stocks and shape files "ストックデーター読込み時の設定": the
// six-digit option code that says how lines, points and texts are adapted on reading, and the
// text scale of stocks.
#pragma once

#include <QDialog>

#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;

namespace kelvo {

class TcadBox;
class TLineBox;
class TMColorBox;

// What the dialog edits of the main window.
struct StockCodes {
  int32_t& Stock_set;       // code of the clipboard stock
  int32_t& qzzukei_set;     // code of shape files
  double& Stock_Mozi_bai;   // text scale of the stock's texts
};

class TFstock1 : public QDialog {
  Q_OBJECT

 public:
  // `settingsFile`, `writable`: the main settings file and whether the program folder may be
  // written ("上記設定を新規立上り設定に登録" writes nothing otherwise).
  TFstock1(TcadBox& box, StockCodes codes, const QString& settingsFile, bool writable, QWidget* parent = nullptr);

  int32_t SStock_set = 0;  // the code being edited
  bool Qzzu_han = false;   // shape mode: edits the shape files' code (set before showing)

  QButtonGroup* RadioGroup2 = nullptr;  // "線・円・点"
  QButtonGroup* RadioGroup1 = nullptr;  // "文字処理"
  TMColorBox* MColorBox1 = nullptr;     // "変更線色"
  TLineBox* LineBox1 = nullptr;         // "変更線種"
  QCheckBox* CheckBox1 = nullptr;       // "スケールを無視する。"
  QGroupBox* RadioGroup8Box = nullptr;  // "文字倍率"
  QButtonGroup* RadioGroup8 = nullptr;
  QPushButton* Button1 = nullptr;  // "OK"
  QPushButton* Button2 = nullptr;  // "ｷｬﾝｾﾙ"
  QPushButton* Button3 = nullptr;  // "上記設定を新規立上り設定に登録"

  // Fills the controls from the code of the mode (every activation).
  void FormActivate();
  void RadioGroup1Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  // The code the controls make ("%d%d%d%d0%d").
  int32_t ComposedCode() const;

  // The factors of the "文字倍率" items.
  static constexpr double kTextScales[5] = {1.0, 0.7, 0.5, 1.41, 2.0};

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  StockCodes codes_;
  QString settingsFile_;
  bool writable_ = false;
};

}  // namespace kelvo
