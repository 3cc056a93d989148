// The replacement list form (TFhyoukei2, "変換文字列入力"): up to 120 rows of searched text,
// replacement and base point, registered as the "&H&" lines that "文字変換" applies, and read from
// and written to list files.
#pragma once

#include "ui/controls/comma_text.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QMenuBar;

namespace kelvo {

class PanelHost;
class TCtrlGrid;

class TFhyoukei2 : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRows = 120;  // entry rows 1..120 below the titles

  explicit TFhyoukei2(PanelHost& host, QWidget* parent = nullptr);
  ~TFhyoukei2() override;

  QString HozonName;  // the list's file, empty until one is opened or saved
  bool ikou = false;  // left with "登録し変換コマンドに移行(&C)"

  TCtrlGrid* CtrlGrid1 = nullptr;  // "No", "変換前文字列", "変換後文字列", "基準点"
  QComboBox* ComboBox1 = nullptr;  // the base point list of column 3
  QMenuBar* MainMenu1 = nullptr;
  QAction* Open1 = nullptr;        // "開く(&O)..."
  QAction* Save1 = nullptr;        // "上書き保存(&S)"
  QAction* SaveAs1 = nullptr;      // "名前をつけて保存(&A)..."
  QAction* ClearTable1 = nullptr;  // "表ﾃﾞ-ﾀ-初期化(&D)."
  QAction* ClearList1 = nullptr;   // "登録変換文字初期化(&N)."
  QAction* Exit1 = nullptr;        // "終了(&X)"
  QAction* Register1 = nullptr;    // "変換文字登録(&z)"
  QAction* Exit2 = nullptr;        // "終了(&E)"
  QAction* Go1 = nullptr;          // "登録し変換コマンドに移行(&C)"

  // The menu's work.
  void OpenList();
  void SaveList();
  void SaveListAs();
  void ClearTable();
  void Register();
  void RegisterAndGo();

  // Fills rows from 1 on with the entries of `lines` (at most 120); returns how many entries
  // found no row.
  int FillRows(const QStringList& lines);
  // The "&H&" lines of the rows whose searched text is not empty.
  QStringList ListLines() const;

 private:
  void WriteList(const QString& path);
  void AttachBaseList();

  PanelHost& host;
  bool listAttached_ = false;
};

}  // namespace kelvo
