// The folder tree and file list of the file dialogs.
#include "ui/panels/files/file_views.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QTreeWidget>

namespace kelvo {

QTreeView* MakeFolderTree(QWidget* parent, QFileSystemModel* model) {
  model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
  model->setRootPath(QDir::rootPath());
  auto* tree = new QTreeView(parent);
  tree->setObjectName(QStringLiteral("ShellTreeView1"));
  tree->setModel(model);
  for (int c = 1; c < model->columnCount(); ++c) tree->hideColumn(c);
  tree->setHeaderHidden(true);
  return tree;
}

void ShowFolderInTree(QTreeView* tree, QFileSystemModel* model, const QString& folder) {
  const QModelIndex index = model->index(folder);
  if (!index.isValid()) return;
  tree->selectionModel()->blockSignals(true);
  tree->setCurrentIndex(index);
  tree->selectionModel()->blockSignals(false);
  tree->expand(index);
  tree->scrollTo(index);
}

QTreeWidget* MakeFileListView(QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(QStringLiteral("ListView1"));
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);  // a comment with line breaks keeps its row one line high
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setColumnCount(4);
  list->setHeaderLabels(
      {QStringLiteral("ﾌｧｲﾙ名"), QStringLiteral("コメント"), QStringLiteral("サイズ"), QStringLiteral("更新日時")});
  list->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  const int widths[4] = {134, 254, 80, 86};
  for (int c = 0; c < 4; ++c) list->setColumnWidth(c, widths[c]);
  list->header()->setSectionsClickable(true);
  return list;
}

}  // namespace kelvo
