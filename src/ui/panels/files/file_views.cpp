// The folder tree and file list of the file dialogs.
#include "ui/panels/files/file_views.h"

#include <QDir>
#include <QEvent>
#include <QPersistentModelIndex>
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

namespace {

// Keeps a folder shown in its tree while the model is still reading: the model lists a folder's
// entries on a thread of its own and sorts them late, so rows keep arriving above the folder after
// it was scrolled into view and push it out of sight. Every read, sort and insertion scrolls to it
// again, as does the tree's first show (a hidden tree has no height to scroll in), until the user
// handles the tree or another folder is shown.
class FolderInView : public QObject {
 public:
  FolderInView(QTreeView* tree, QFileSystemModel* model) : QObject(tree), tree_(tree) {
    setObjectName(QStringLiteral("FolderInView"));
    const auto again = [this] { Follow(); };
    connect(model, &QFileSystemModel::directoryLoaded, this, again);
    connect(model, &QAbstractItemModel::layoutChanged, this, again);
    connect(model, &QAbstractItemModel::rowsInserted, this, again);
    tree->installEventFilter(this);
    tree->viewport()->installEventFilter(this);
  }

  void Show(const QModelIndex& index) {
    target_ = index;
    tree_->scrollTo(index);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
      case QEvent::Resize:
        if (watched == tree_->viewport()) Follow();
        break;
      case QEvent::MouseButtonPress:
      case QEvent::Wheel:
      case QEvent::KeyPress:
        target_ = QPersistentModelIndex();  // the user has the tree now
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Follow() {
    if (target_.isValid() && tree_->currentIndex() == target_) tree_->scrollTo(target_);
  }

  QTreeView* tree_;
  QPersistentModelIndex target_;
};

}  // namespace

void ShowFolderInTree(QTreeView* tree, QFileSystemModel* model, const QString& folder) {
  const QModelIndex index = model->index(folder);
  if (!index.isValid()) return;
  tree->selectionModel()->blockSignals(true);
  tree->setCurrentIndex(index);
  tree->selectionModel()->blockSignals(false);
  tree->expand(index);
  // The name is this class's alone, so the child found is one.
  auto* view = static_cast<FolderInView*>(
      tree->findChild<QObject*>(QStringLiteral("FolderInView"), Qt::FindDirectChildrenOnly));
  if (!view) view = new FolderInView(tree, model);
  view->Show(index);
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
