// TFtexttou1, the registered-strings dialog: tabs of ready-made strings to compose an output
// string from, with numbering, a text-format code, editing of the strings and their text-file
// import and export; and TFmlist1, the pick list of the lines of the last bulk text input.
#pragma once

#include "ui/panels/text/registered_strings.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QTabBar;
class QToolButton;

namespace kelvo {

class OverwriteTyping;
class TCombopiBox;
struct RkoteiSun;

class TFtexttou1 : public QDialog {
  Q_OBJECT

 public:
  // The strings of `path`; `lastTab` is the tab last confirmed with OK (kept by the caller for
  // the program run); the file is written only when `writable`.
  TFtexttou1(const QString& path, int& lastTab, bool writable, QWidget* parent = nullptr);

  // Shows the base-point box, set from and storing into `sunPo.M_kiten`.
  void ShowBasePoint(RkoteiSun& sunPo);

  // Out: the output string, whether the dialog was confirmed, and how the opener combines it
  // (0 replace, 1 before its text, 2 after it).
  QString FStrkeka;
  bool FHan = false;
  uint8_t FMtype = 0;
  bool kakikae_han = false;  // strings were added, replaced, deleted or moved
  bool File_open = false;    // a text file was imported

  QTabBar* TabControl1;
  QListWidget* ListBox1;
  QLineEdit* Edit1;                // the output string
  QToolButton* SpeedButton1;       // "開く"
  QToolButton* SpeedButton8;       // "保存"
  QToolButton* SpeedButton4;       // "増"
  QToolButton* SpeedButton5;       // "減"
  QToolButton* SpeedButton6;       // "前"
  QToolButton* SpeedButton7;       // "後"
  QToolButton* SpeedButton2;       // "挿入"
  QToolButton* SpeedButton9;       // "上書き"
  QToolButton* SpeedButton10;      // "前追加"
  QToolButton* SpeedButton11;      // "後追加"
  QToolButton* SpeedButton13;      // "Ｃ"
  QToolButton* SpeedButton12;      // ".."
  QToolButton* SpeedButton14;      // "任意文字記号追加"
  QComboBox* ComboBCalc1;          // "W,H"
  QComboBox* ComboCalc1;           // spacing
  QComboBox* ComboBox1;            // weight
  QComboBox* ComboBox2;            // italic
  QComboBox* ComboBox3;            // font number
  TCombopiBox* CombopiBox1;        // base point (shown on request)
  QMenu* PopupMenu1;               // the list's menu
  QAction* AddItem;                // "出力文字列を追加"
  QAction* ReplaceItem;            // "選択文字列を出力文字列に変更"
  QAction* DeleteItem;             // "選択文字列を削除"

  // The strings as they stand in the dialog.
  const RegisteredStrings& Strings() const { return tabs_; }

  // A click and a double click on list row `row`.
  void ListClick(int row);
  void ListDoubleClick(int row);
  // The list menu's items and the state that enables them.
  void UpdateMenu();
  void AddOutput();
  void ReplaceSelected();
  void DeleteSelected();
  // Moves the string at `from` to list position `to`.
  void MoveString(int from, int to);
  // Numbering one step.
  void Step(bool up);
  // "任意文字記号追加".
  void AppendFormatCode();
  // "開く" and "保存" with the file chosen through the platform's dialogs.
  void Import();
  void Export();
  // OK (and the confirming double click), Cancel.
  void Confirm();
  void Cancel();

 private:
  void FillTabs();
  void FillList();
  StringTab* CurrentTab();
  void SaveIfChanged();

  QString path_;
  int& lastTab_;
  bool writable_;
  bool loadFailed_ = false;  // the file could not be read: it is never written over
  RegisteredStrings tabs_;
  RkoteiSun* sunPo_ = nullptr;
  OverwriteTyping* overwrite_;
};

// TFmlist1, the pick list of the lines of the last bulk text input.
class TFmlist1 : public QDialog {
  Q_OBJECT

 public:
  // `lines` is the bulk-input list (the main window's), `history` the text panel's input history.
  TFmlist1(QStringList& lines, const QStringList& history, QWidget* parent = nullptr);

  QListWidget* ListBox1;
  QToolButton* SpeedButton1;  // "文字入力文字列を挿入"
  QPushButton* Button1;       // "確定"
  QPushButton* Button2;       // "ｷｬﾝｾﾙ"
  bool _Han = false;          // a double click happened on the list
  QString Chosen;             // the line confirmed, empty when cancelled

  // "文字入力文字列を挿入".
  void InsertHistory();
  // "確定".
  void ConfirmLine();

 private:
  QStringList& lines_;
  const QStringList& history_;
};

}  // namespace kelvo
