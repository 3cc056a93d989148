// TFsusiki1, the formula result settings ("数式計算結果設定"): decimals, rounding direction and
// placement of the results the totals' "数式" writes.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace kelvo {

class TFsusiki1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFsusiki1(QWidget* parent = nullptr);

  bool Han = false;        // confirmed with OK
  QComboBox* ComboBox1;    // "出力桁数": "0" .. "0.0000"
  QComboBox* ComboBox2;    // "丸め処理": "切り上げ", "切り捨て"
  QComboBox* ComboBox3;    // "配置処理": "Ｘ軸平行配置", "自由配置"
  QPushButton* Button1;    // "OK": the three choices into the settings
  QPushButton* Button2;    // "ｷｬﾝｾﾙ": nothing changes

  void Button1Click();
};

}  // namespace kelvo
