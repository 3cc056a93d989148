// TFpri1 "ファイル連続印刷設定" / "ファイル一括変換": drawing files of one type picked from a folder
// into an ordered list for a continuous print or a batch conversion, and the replacement rows of
// the batch text replacement, read from and saved to a text file.
#pragma once

#include "ui/panels/files/file_list.h"
#include "ui/panels/files/file_run_list.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QAction;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeView;
class QTreeWidget;

namespace kelvo {

class TCtrlGrid;

// What the dialog shares with the main window: the file list, the replacement lines of a text
// replacement and the grid's rows kept between two openings.
struct FileRunShare {
  std::vector<Frenf_data>& FRenf;
  QStringList& MyMemostr;
  QStringList& MyFhenmozi;
};

class TFpri1 : public QDialog {
  Q_OBJECT

 public:
  // Starts in `SaveFilePath` (the home folder when it is no folder; the path itself is left as it
  // is) with the list type the file dialog remembers.
  TFpri1(const FileRunShare& share, const QString& SaveFilePath, QWidget* parent = nullptr);
  // Stores the 20 grid rows in `MyFhenmozi`.
  ~TFpri1() override;

  // The print panel's form: the conversion buttons hidden, only the file page shown.
  void SetPrintForm();
  // The file panel's form: "ファイル一括変換", OK and the keep button hidden, the conversion
  // buttons shown and enabled by the list type.
  void SetConversionForm();

  // Handlers.
  void ComboBox1Change();            // the list type
  void ShellTreeView10Change(const QString& folder);
  void ListView1Click();             // the folder list
  void ListView1ColumnClick(int column);
  void ListView2Click();             // the chosen list (and its popup's opening)
  // A drop on the chosen list from `source` (the folder list or the chosen list itself) on row
  // `targetRow` (-1: no entry).
  void ListView2DragDrop(QObject* source, int targetRow);
  void SpeedButton1Click();  // "△全て追加"
  void SpeedButton2Click();  // "▽全て削除"
  void N1Click();            // "追加"
  void N2Click();            // "削除"
  void SpeedButton3Click();  // "設定を保持して閉じる"
  void Button1Click();       // "OK"
  // "jwcに変換", "kdvに変換", "jwwに変換", "dxfに変換" with the target's extension.
  void ConvertClick(const QString& extension);
  void Button7Click();       // "文字列変換"
  void SpeedButton4Click();  // "開く"
  void SpeedButton5Click();  // "保存"
  void SpeedButton6Click();  // "クリア"
  void CtrlGrid1Click();     // the base-point editor on the first click
  void PageControl1Changing();

  // Fills the folder list from the tree's folder, sorted by the current column.
  void ListFiles();
  // The grid's rows and setting them.
  ReplacementGridRows GridRows() const;
  void SetGridRows(const ReplacementGridRows& rows);
  // The chosen list as shown.
  const QList<ChosenFile>& Chosen() const { return chosen_; }
  const std::vector<FileListRow>& Rows() const { return rows_; }
  const QString& Folder() const { return folder_; }

  QString kakucyo_Si;        // the search pattern ("*.kdv")
  QString kakucyoSi_Bubun;   // the extension (".kdv")
  QString FileName;          // the file last clicked in the folder list, with its folder
  QString HozonName;         // the replacement file last opened or saved
  int ColumnToSort = 0;      // 0 name, 1 comment, 2 size, 3 date
  bool Column_sortHan = false;  // descending
  bool wren_pri_han = false;    // start the continuous print
  bool f_han = false;           // run the conversion
  bool f_mohan = false;         // run the text replacement

  QComboBox* ComboBox1;        // the list type
  QTreeView* ShellTreeView10;  // folders
  QTreeWidget* ListView1;      // the folder's files
  QTreeWidget* ListView2;      // the chosen files
  QToolButton* SpeedButton1;   // "△全て追加"
  QToolButton* SpeedButton2;   // "▽全て削除"
  QPushButton* Button1;        // "OK"
  QPushButton* Button2;        // "キャンセル"
  QToolButton* SpeedButton3;   // "設定を保持して閉じる"
  QPushButton* Button3;        // "jwcに変換"
  QPushButton* Button4;        // "kdvに変換"
  QPushButton* Button5;        // "jwwに変換"
  QPushButton* Button6;        // "dxfに変換"
  QPushButton* Button7;        // "文字列変換"
  QTabWidget* PageControl1;    // "ファイル選択", "変換文字の設定"
  QToolButton* SpeedButton4;   // "開く"
  QToolButton* SpeedButton5;   // "保存"
  QToolButton* SpeedButton6;   // "クリア"
  TCtrlGrid* CtrlGrid1;        // "No", "変換前", "変換後", "基準点"
  QComboBox* ComboBox2;        // the base-point cell editor
  QMenu* PopupMenu1;           // "追加" on the folder list
  QMenu* PopupMenu2;           // "削除" on the chosen list
  QAction* N1;                 // "追加"
  QAction* N2;                 // "削除"
  QLabel* StatusPanel0;        // the folder path
  QLabel* StatusPanel1;        // the hint

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  class ChosenListView;
  void ShowRows();
  void ShowChosen();
  void AddChosen(const ChosenFile& f);
  void EnableOk(bool on);
  // The rows whose texts cannot be written as replacement lines named; true when there were none.
  bool RowsWritable();
  // The type's pattern and extension taken over.
  void TakeType(int type);

  FileRunShare share_;
  QFileSystemModel* treeModel_ = nullptr;
  QString folder_;
  std::vector<FileListRow> rows_;
  QList<ChosenFile> chosen_;
  int type_ = 0;
};

}  // namespace kelvo
