// The batch picker "外部変形ファイル選択": a folder tree beside the folder's batch files with their
// comment, size and date, sortable by every column; the external transform's panel opens it.
#pragma once

#include "ui/panels/files/file_list.h"

#include <QDialog>
#include <QString>

#include <vector>

class QFileSystemModel;
class QStatusBar;
class QToolButton;
class QTreeView;
class QTreeWidget;

namespace kelvo {

class TFgview : public QDialog {
  Q_OBJECT

 public:
  // Opens `BatFilePath` in the tree (the home folder when it is empty, the Windows "c:\" or no
  // folder) with the main window's sort column and direction.
  TFgview(const QString& BatFilePath, int SColumnToSort, bool SColumn_sortHan, QWidget* owner = nullptr);

  // Lists the shown folder's batch files again, in the current order.
  void FillList();
  // Shows `folder` in the tree and lists it.
  void ChooseFolder(const QString& folder);
  // "OK": confirms the selected file.
  void Confirm();
  // The folder the tree shows.
  const QString& Folder() const { return folder_; }
  // The rows as listed.
  const std::vector<FileListRow>& Rows() const { return rows_; }

  QString Filename;                 // the name of the selected file
  QString kakucyo_Si = QStringLiteral("*.bat");  // the file mask
  bool Dbl_osaeta = false;          // a double click happened in the list
  bool KakuteiHan = false;          // "OK" was chosen
  QString FullPathname;             // the chosen file with its folder
  QString BatFilePath;              // the folder to remember (set on "OK")
  int ColumnToSort = 0;             // sort column: 0 name, 1 comment, 2 size, 3 date
  bool Column_sortHan = false;      // sort direction flag

  QTreeView* ShellTreeView1 = nullptr;
  QTreeWidget* ListView1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // "OK"
  QToolButton* SpeedButton2 = nullptr;  // "ｷｬﾝｾﾙ"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRows();
  void SelectRow(int row);

  QFileSystemModel* treeModel_ = nullptr;
  QString folder_;
  std::vector<FileListRow> rows_;
};

}  // namespace kelvo
