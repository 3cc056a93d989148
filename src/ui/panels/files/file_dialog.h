// The program's own dialog for choosing a drawing file to open or a name to save under: a folder
// tree, the drawing files of the chosen type with their comments, sizes and dates, and a preview
// canvas that draws the clicked file.
#pragma once

#include "files/jwc_convert.h"
#include "ui/panels/files/file_list.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QWidget;

namespace kelvo {

class CanvasWidget;
class TcadBox;
class TLeiya;

class TShelview : public QDialog {
  Q_OBJECT

 public:
  // Starts in `SaveFilePath` (the user's home folder when it is empty or no folder), with the
  // file type remembered in the settings.
  explicit TShelview(const QString& SaveFilePath, QWidget* parent = nullptr);
  ~TShelview() override;

  // ---- What the caller sets before showing ---------------------------------------------------
  // Save mode (`_Han` true: caption "ﾌｧｲﾙ保存", the name and comment edits and the save buttons,
  // the comment edit showing JwFile_Koment, preview off) or open mode. The sort column starts at
  // 0 whatever is passed; the direction is kept.
  void Open_Save_Han(bool _Han, int _ColumnToSort, bool _Column_sortHan);
  // Save mode: proposes `_fname` (its name in the file-name edit, its type in the type box) and
  // lists the start folder.
  void FileName_Get(const QString& _fname);
  // Asked before an open replaces the main drawing; false keeps the dialog open.
  std::function<bool()> confirmDiscard;
  // Starts another instance of the program on a file ("新規に選択ファイルを開く").
  std::function<void(const QString& file)> openInNewInstance;
  // Gives the preview canvas the main canvas's look and the settings file's (before each preview).
  std::function<void(TcadBox& preview)> previewLook;
  uint8_t mainPaper = 2;  // the main canvas's paper number, which DXF previews take

  // ---- Results and state ---------------------------------------------------------------------
  bool Open_Save = false;   // save mode
  bool hantei = false;      // the user confirmed
  QString FileName;         // the confirmed file
  QString SaveFilePath;     // the listed folder; on confirmation the caller's new save folder
  QString JwFile_Koment;    // the drawing comment: shown in save mode, the comment edit's on save
  int ColumnToSort = 0;     // sort column (0 the name)
  bool Column_sortHan = false;  // sort direction (true descending)
  QString Fsname;           // full name of the list item last selected
  QString Fopname;          // full name of the file last previewed
  int typeIndex = 0;        // the chosen type (index into kFileDialogTypes)
  bool Dbl_osaeta = false;  // a double click in open mode: the next mouse-up in the list opens

  // The widgets, under their form names.
  QTreeView* ShellTreeView1 = nullptr;
  QTreeWidget* ListView1 = nullptr;
  CanvasWidget* cadBox2 = nullptr;
  QLabel* PreviewMessage = nullptr;  // on the preview: why the file clicked cannot be shown
  TLeiya* MyLay = nullptr;
  QLabel* Label1 = nullptr;
  QWidget* Panel2 = nullptr;
  QLineEdit* Edit1 = nullptr;  // file name without folder and extension
  QLineEdit* Edit2 = nullptr;  // comment
  QLabel* CommentLabel = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // "選択ファイル表示": preview on or off
  QToolBar* ToolBar1 = nullptr;         // open, cancel, refresh the tree
  QToolBar* ToolBar2 = nullptr;         // save, cancel, refresh the tree
  QMenu* PopupMenu1 = nullptr;

  // ---- Operations (the buttons, keys and menu items call these) --------------------------------
  void FillList();             // lists the folder's files of the chosen type, sorted
  void ChooseFolder(const QString& folder);  // a tree click: the folder is listed
  void ChooseType(int index);  // the type box
  void SelectRow(int row);     // selecting an item: name and comment edits, Fsname
  void Preview();              // a click in the list: the selected file drawn on cadBox2
  void OpenClick();            // "  開く  "
  void SaveClick();            // "  保存  "
  void CancelClick();          // "ｷｬﾝｾﾙ"
  void OpenInNewInstanceClick();  // "新規に選択ファイルを開く"
  void CopyToFolderClick();       // "別フォルダに保存"
  void DeleteClick();             // "削除"
  // The rows as listed, in list order.
  const std::vector<FileListRow>& rows() const { return rows_; }
  // Chooses the folder a file is copied to (empty: cancelled); the folder-browse dialog unless replaced.
  std::function<QString(const QString& start)> browseFolder;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildForm();
  void ShowRows();
  void SortRows();
  void ClearPreview();
  void ShowStartFolder(const QString& folder);
  // The type box and the comment edit show type `index` (the box's change event not raised).
  void ShowType(int index);
  // Keeps the chosen type for the next dialog, unless it is the backup.
  void RememberType();
  // The listed folder with a trailing separator.
  QString FolderWithSeparator() const;
  // True when `path` names a regular file directly inside the listed folder.
  bool IsListedFile(const QString& path) const;

  QFileSystemModel* treeModel_ = nullptr;
  std::vector<FileListRow> rows_;
  TjwData jwData2;  // the preview's own JWC component
  bool activated_ = false;
};

// Where the dialog starts: `folder` when it is an existing folder, else the user's home folder.
QString FileDialogStartFolder(const QString& folder);

}  // namespace kelvo
