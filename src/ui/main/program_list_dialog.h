// TFprog1 "プログラム選択": the list of external programs (comment and full path) kept in
// section "EXEList" of the dialog settings file, with add, change, delete and run.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace kelvo {

class MemIniFile;

// The entries of section "EXEList" in stored order: "Total", then "No-0".. up to the first
// missing or empty entry.
QStringList LoadProgramList(const MemIniFile& ini);
// Writes "Total" and "No-0".."No-(n-1)"; keys of a former, longer list stay beyond "Total".
void SaveProgramList(MemIniFile& ini, const QStringList& entries);
// The comment and path parts of an entry ("comment|path" or "comment|path|1"); an entry
// without "|" has no path.
QString ProgramEntryComment(const QString& entry);
QString ProgramEntryPath(const QString& entry);

class TFprog1 : public QDialog {
  Q_OBJECT

 public:
  // `iniFile`: the dialog settings file the list is read from and saved to.
  explicit TFprog1(const QString& iniFile, QWidget* owner = nullptr);

  void ListBox1Click();     // the selected entry into the boxes
  void SpeedButton1Click(); // "参照"
  // "追加": the comment and path as a new entry; a path that is no executable regular file is
  // refused with a message.
  void Button1Click();
  void Button2Click();      // "変更"
  void Button3Click();      // "ﾌﾟﾛｸﾞﾗﾑを実行"
  void Button5Click();      // "削除"
  QStringList Entries() const;  // the list's items in order

  bool Dbl_osaeta = false;  // the list was double-clicked
  QString f_name;           // the program chosen to run
  bool ProHan = false;      // the dialog ended with a run request

  QListWidget* ListBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // full path (read-only)
  QLineEdit* Edit3 = nullptr;  // comment
  QToolButton* SpeedButton1 = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void SaveList();
  // Whether the path in the box is an executable program; says so when it is not.
  bool ProgramUsable();
  QString iniFile_;
};

}  // namespace kelvo
