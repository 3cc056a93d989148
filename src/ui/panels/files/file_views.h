// The folder tree and the four-column file list that the file dialog and the batch picker share.
#pragma once

class QFileSystemModel;
class QString;
class QTreeView;
class QTreeWidget;
class QWidget;

namespace kelvo {

// A tree of the file system's folders from its root on `model` (created by the caller), only its
// name column shown: "ShellTreeView1".
QTreeView* MakeFolderTree(QWidget* parent, QFileSystemModel* model);
// Makes `folder` the tree's current folder (without its change signal), opened and in view (kept
// in view while the model is still reading the folders around it);
// nothing when the model does not know it.
void ShowFolderInTree(QTreeView* tree, QFileSystemModel* model, const QString& folder);
// The report list "ListView1": one selectable row per file, columns "ﾌｧｲﾙ名", "コメント",
// "サイズ" (right-aligned) and "更新日時" at their starting widths, headers clickable.
QTreeWidget* MakeFileListView(QWidget* parent);

}  // namespace kelvo
