// The file dialog's list rows, their comments and their order.
#include "ui/panels/files/file_list.h"

#include "platform/format.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kelvo {

int FileDialogTypeIndex(int stored) { return stored >= 0 && stored < kDrawingFileTypes ? stored : 0; }

const FileDialogType& FileDialogTypeAt(int index) {
  return kFileDialogTypes[index >= 0 && index < static_cast<int>(kFileDialogTypes.size()) ? static_cast<size_t>(index) : 0];
}

QString NameWithTypeExtension(const QString& name, int typeIndex) {
  const QString ext = QString::fromUtf8(FileDialogTypeAt(typeIndex).extension);
  return name.endsWith(ext, Qt::CaseInsensitive) ? name : name + ext;
}

int TypedSaveType(const QString& name) {
  for (int i = 0; i < kDrawingFileTypes; ++i)
    if (name.endsWith(QString::fromUtf8(FileDialogTypeAt(i).extension), Qt::CaseInsensitive)) return i;
  return -1;
}

int FileDialogTypeOf(const QString& fileName) { return std::max(0, TypedSaveType(fileName)); }

const QString& FileListRow::Column(int column) const {
  switch (column) {
    case 1: return comment;
    case 2: return size;
    case 3: return date;
    default: return caption;
  }
}

QString FileListSizeText(int64_t bytes, int width) {
  // An empty file holds nothing: it shows 0KB, not the kilobyte the count gives a file's last part.
  const int64_t kb = bytes <= 0 ? 0 : bytes / 1024 + 1;
  return Format(QStringLiteral("%*d%s"), {int64_t{width}, kb, QStringLiteral("KB")});
}

QString FileListDateText(const QDateTime& modified) {
  return modified.toString(QStringLiteral("yyyy/MM/dd hh:mm"));
}

std::vector<FileListRow> FillFileList(const QString& folder, int typeIndex, int sizeWidth) {
  const FileDialogType& type = FileDialogTypeAt(typeIndex);
  std::vector<FileListRow> rows;
  if (folder.isEmpty()) return rows;
  const QDir dir(folder);
  // Without QDir::CaseSensitive the pattern ignores letter case, as file names did where these
  // files come from.
  const QFileInfoList entries =
      dir.entryInfoList({QString::fromUtf8(type.pattern)}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QFileInfo& info : entries) {
    if (!info.isFile()) continue;
    FileListRow row;
    row.caption = info.fileName();
    row.comment = Trim(ReadListComment(info.filePath(), type.listType));
    row.size = FileListSizeText(info.size(), sizeWidth);
    row.date = FileListDateText(info.lastModified());
    rows.push_back(std::move(row));
  }
  return rows;
}

void SortFileList(std::vector<FileListRow>& rows, int column, bool descending) {
  std::stable_sort(rows.begin(), rows.end(), [&](const FileListRow& a, const FileListRow& b) {
    const int c = QString::compare(a.Column(column), b.Column(column), Qt::CaseInsensitive);
    return descending ? c > 0 : c < 0;
  });
}

void ClickFileListColumn(int column, int& ColumnToSort, bool& Column_sortHan) {
  Column_sortHan = !Column_sortHan;
  ColumnToSort = column;
}

QString FileNameEditText(const QString& caption) {
  const qsizetype dot = caption.indexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : caption.left(dot);
}

}  // namespace kelvo
