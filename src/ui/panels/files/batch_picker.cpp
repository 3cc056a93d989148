// The batch picker: folder tree, batch list and the choice of one file.
#include "ui/panels/files/batch_picker.h"

#include "ui/panels/files/batch_list.h"
#include "ui/panels/files/file_views.h"

#include <QEvent>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kelvo {

// Lets the user pick one batch file from a folder tree and a sortable list. ChooseFolder records
// the folder and FillList reads and sorts its rows into rows_, which ShowRows copies into the list
// widget. Selecting an item sets Filename by its position in rows_, so widget and vector must keep
// the same order. Confirm alone writes KakuteiHan, FullPathname and the new BatFilePath, so the
// opener can tell a choice from a cancel after the dialog closes. The constructor calls
// ChooseFolder last, because filling the list needs the widgets made before it.
TFgview::TFgview(const QString& BatFilePath_, int SColumnToSort, bool SColumn_sortHan, QWidget* owner)
    : QDialog(owner), BatFilePath(BatFilePath_), ColumnToSort(SColumnToSort), Column_sortHan(SColumn_sortHan) {
  setWindowTitle(QStringLiteral("外部変形ファイル選択"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setObjectName(QStringLiteral("Splitter1"));
  layout->addWidget(split, 1);

  treeModel_ = new QFileSystemModel(this);
  ShellTreeView1 = MakeFolderTree(split, treeModel_);
  connect(ShellTreeView1, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { ChooseFolder(treeModel_->filePath(index)); });

  ListView1 = MakeFileListView(split);
  connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) {
    ClickBatchListColumn(rows_, c, ColumnToSort, Column_sortHan);
    ShowRows();
  });
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
    QTreeWidgetItem* item = ListView1->currentItem();
    SelectRow(item && item->isSelected() ? ListView1->indexOfTopLevelItem(item) : -1);
  });
  ListView1->viewport()->installEventFilter(this);
  split->setStretchFactor(1, 1);

  StatusBar1 = new QStatusBar(this);
  auto* Panel1 = new QWidget(this);
  auto* buttons = new QHBoxLayout(Panel1);
  buttons->addStretch(1);
  SpeedButton1 = new QToolButton(Panel1);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("OK"));
  SpeedButton1->setEnabled(false);
  SpeedButton2 = new QToolButton(Panel1);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setText(QStringLiteral("ｷｬﾝｾﾙ"));
  buttons->addWidget(SpeedButton1);
  buttons->addWidget(SpeedButton2);
  layout->addWidget(Panel1);
  layout->addWidget(StatusBar1);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFgview::Confirm);
  connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::reject);

  ChooseFolder(BatchPickerStartFolder(BatFilePath));
}

void TFgview::ChooseFolder(const QString& folder) {
  folder_ = folder;
  // folder_ is set by now; the listing and Confirm both read it, not the tree's selection.
  ShowFolderInTree(ShellTreeView1, treeModel_, folder);
  FillList();
}

void TFgview::FillList() {
  rows_ = FillBatchList(folder_);
  SortBatchListAfterFill(rows_, ColumnToSort, Column_sortHan);
  ShowRows();
  // Widths are fitted only after a fill, so a header click, which goes straight to ShowRows,
  // leaves them alone.
  for (int c = 0; c < 4; ++c) ListView1->resizeColumnToContents(c);
}

void TFgview::ShowRows() {
  // clear() can report a selection change, which would run SelectRow while the list is being
  // rebuilt. With signals blocked, the file name and the OK button must be reset by hand below.
  ListView1->blockSignals(true);
  ListView1->clear();
  Filename.clear();
  SpeedButton1->setEnabled(false);
  for (const FileListRow& row : rows_) {
    auto* item = new QTreeWidgetItem(ListView1, {row.caption, row.comment, row.size, row.date});
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  ListView1->blockSignals(false);
  StatusBar1->showMessage(folder_);
}

void TFgview::SelectRow(int row) {
  // A row of -1 means no selection; it and any row past the end give an empty name, which disables
  // OK.
  Filename = row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].caption : QString();
  SpeedButton1->setEnabled(!Filename.isEmpty());
}

void TFgview::Confirm() {
  // A double click gets here without the OK button, so its disabled state is no protection against
  // an empty choice.
  if (Filename.isEmpty()) return;
  KakuteiHan = true;
  FullPathname = BatchFullPath(folder_, Filename);
  BatFilePath = folder_;
  accept();
}

bool TFgview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListView1->viewport()) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      // The double click is only noted here and still goes on to the list. Confirming waits for
      // the button's release, so the dialog does not close with the mouse button down.
      Dbl_osaeta = true;
    } else if (event->type() == QEvent::MouseButtonRelease && Dbl_osaeta) {
      Dbl_osaeta = false;
      Confirm();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kelvo
