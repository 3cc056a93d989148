// TFtani2 "計算式選択": the formula, digits, rounding and base point of the tidying panel's value
// change, or one of its string operations, with the stored formula list kept in the dialog
// settings file and in list files.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

namespace kelvo {

class TFtani2 : public QDialog {
  Q_OBJECT

 public:
  // Reads the stored formulas of `settingsFile` ("siki_list"); OK and "登録" write the file only
  // when `writable`.
  TFtani2(const QString& settingsFile, bool writable, QWidget* parent = nullptr);

  int32_t ketano = 0;     // digits: index of "0", "0.0", "0.00", "0.000"
  int32_t kiritype = 0;   // rounding: "切り捨て", "切り上げ", "四捨五入"
  int32_t mkiten = 0;     // base point: "左", "中", "右"
  QString keisansiki;     // the formula as typed, comment included
  int32_t mozi_han = 0;   // 0 the formula; 1..7 the string operation of ComboBox5 (its index + 1)
  bool ok_Han = false;    // closed with OK
  bool dbl_han = false;   // a double click on the list awaits its release

  QComboBox* ComboBox1 = nullptr;     // "計算式"
  QComboBox* ComboBox2 = nullptr;     // "数値桁数"
  QComboBox* ComboBox3 = nullptr;     // "丸め処理"
  QComboBox* ComboBox4 = nullptr;     // "基準点"
  QCheckBox* CheckBox1 = nullptr;     // "文字の入替とする  *選択項目"
  QComboBox* ComboBox5 = nullptr;     // the string operations
  QListWidget* ListBox1 = nullptr;    // "登録データー"
  QPushButton* Button3 = nullptr;     // "追加"
  QPushButton* Button4 = nullptr;     // "消去"
  QToolButton* SpeedButton1 = nullptr;  // open a list file
  QToolButton* SpeedButton2 = nullptr;  // save the list to a file
  QPushButton* Button5 = nullptr;     // "登録"
  QPushButton* Button1 = nullptr;     // "OK"
  QPushButton* Button2 = nullptr;     // "ｷｬﾝｾﾙ"

  // What the caller hands in before the modal run: the three list indices, the formula, and the
  // tick with its operation (`mozi` 0: not ticked, else ticked at operation mozi - 1).
  void SetSettings(int32_t digits, int32_t rounding, int32_t basePoint, const QString& formula, int32_t mozi);

  void CheckBox1Click();
  void ListBox1Click();
  void Button3Click();
  void Button4Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void Button5Click();
  void Button1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // "siki_set" and "siki_list" from the controls at this moment, when the folder is writable.
  void WriteSettingsFile();

  QString settingsFile_;
  bool writable_;
};

}  // namespace kelvo
