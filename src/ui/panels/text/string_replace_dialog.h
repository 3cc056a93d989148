// TFHenkan1, the string replacement dialog: the string before, the string after and the three
// replacement rules. It changes nothing itself; its opener applies the replacement.
#pragma once

#include "text/string_replace.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kelvo {

class TFHenkan1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFHenkan1(QWidget* parent = nullptr);

  // Results, read by the opener after the dialog closed.
  QString MaeStr;                  // the string before (in full width when width is not told apart)
  QString AtoStr;                  // the string after
  bool Henkan_Suru = false;        // closed with "変換"
  bool OMozikubetu_Suru = false;   // "大文字と小文字を区別する"
  bool ZenHankubetu_Suru = true;   // "全角と半角を区別する"
  bool TocyuMozi_Sinai = false;    // "文字列内の部分的にある対象文字は変換しない。" (whole texts only)

  QLineEdit* Edit1;       // the string before; the opener may preset it
  QLineEdit* Edit2;       // the string after; the opener may preset it
  QCheckBox* CheckBox1;   // "大文字と小文字を区別する"
  QCheckBox* CheckBox2;   // "全角と半角を区別する"
  QCheckBox* CheckBox3;   // "文字列内の部分的にある対象文字は変換しない。"
  QPushButton* Button1;   // "変換"
  QPushButton* Button2;   // "ｷｬﾝｾﾙ"

  // The rules the dialog was closed with.
  StringReplaceRules Rules() const { return {OMozikubetu_Suru, ZenHankubetu_Suru, TocyuMozi_Sinai}; }
  // Places the dialog as its openers do: a quarter of the main window's width in from its left
  // edge and 80 pixels below its top.
  void PlaceBy(const QWidget* mainWindow);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void done(int r) override;

 private:
  void Replace();
  void Cancel();  // "ｷｬﾝｾﾙ"
};

// What the closed dialog gave its opener.
struct StringReplaceAnswer {
  QString MaeStr, AtoStr;
  bool Henkan_Suru = false;
  StringReplaceRules rules;
};
// Opens the dialog modally (through the platform dialogs) with the strings preset, placed by
// `mainWindow`, and returns its results.
StringReplaceAnswer AskStringReplace(QWidget* mainWindow, const QString& before, const QString& after);

}  // namespace kelvo
