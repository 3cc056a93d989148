// The clipboard text import "クリップボード（テキスト）設定・罫線設定": run hidden, it reads the
// clipboard text (a drawing-command block or a table) into the canvas's copy buffer for placing;
// shown, it edits the table settings of [Clip_set].
#pragma once

#include "calc_objects/clipboard_table.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace kelvo {

class TcadBox;
class TComboCalc;
class TLineBox;
class TMColorBox;

class TFexel1 : public QDialog {
  Q_OBJECT

 public:
  // FormCreate: cancels the canvas's command and leaves it placing an empty copy buffer, then
  // loads [Clip_set] of `settingsFile` into the controls. `writable`: the program folder may be
  // written (the settings are stored only then).
  TFexel1(TcadBox& box, const QString& settingsFile, bool writable, QWidget* parent = nullptr);

  QButtonGroup* RadioGroup2 = nullptr;  // "文字列の場合の基点位置"
  QButtonGroup* RadioGroup3 = nullptr;  // "数値の場合の基点位置"
  QButtonGroup* RadioGroup1 = nullptr;  // "線の出力指定"
  TComboCalc* ComboCalc3 = nullptr;     // "左の空き"
  TComboCalc* ComboCalc4 = nullptr;     // "右の空き"
  TLineBox *LineBox1 = nullptr, *LineBox2 = nullptr, *LineBox3 = nullptr;        // outline, horizontal, vertical
  TMColorBox *MColorBox1 = nullptr, *MColorBox2 = nullptr, *MColorBox3 = nullptr;
  QComboBox* ComboBox2 = nullptr;       // "線ﾚｲﾔ番号"
  QComboBox* ComboBox1 = nullptr;       // "文字NO"
  QComboBox* ComboBox3 = nullptr;       // "文字ﾚｲﾔ番号"
  TComboCalc* ComboCalc1 = nullptr;     // "文字行間"
  TComboCalc* ComboCalc2 = nullptr;     // "文字間隔"
  QCheckBox* CheckBox1 = nullptr;       // unit columns without a left line
  QCheckBox* CheckBox2 = nullptr;       // long cells ignored for the column width
  TComboCalc* ComboCalc5 = nullptr;     // the long-cell length
  QPushButton* Button1 = nullptr;       // the import, outside the visible area
  QPushButton* Button3 = nullptr;       // "OK"
  QPushButton* Button2 = nullptr;       // "ｷｬﾝｾﾙ"

  // The import: the clipboard text as a command block or a table, handed to the canvas; the form
  // is closed. False when nothing was handed over (no text, or a reading that failed, which has
  // been reported).
  bool Button1Click();
  void Button3Click();  // OK: SaveSettings, close
  void Button2Click();  // cancel: close

  void LoadSettings();
  void SaveSettings();
  // The controls as settings, and back.
  ClipTableSettings Settings() const;
  void ShowSettings(const ClipTableSettings& s);
  // Hands `result` to the canvas: placing state, copy buffer, strings, texts measured again.
  void SendToCanvas(const ClipImportResult& result, uint8_t mode);

 private:
  ClipImportContext Context() const;
  TcadBox& box_;
  QString settingsFile_;
  bool writable_ = false;
};

}  // namespace kelvo
