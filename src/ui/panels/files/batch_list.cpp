// The batch picker's rows, their comments and order, and its start folder.
#include "ui/panels/files/batch_list.h"

#include "files/external_batch.h"
#include "platform/file_read.h"
#include "platform/format.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace kelvo {

namespace {

// Enough of a batch file for its comment line.
constexpr int64_t kBatchCommentHeadBytes = 256 * 1024;

// Skips the four characters of "@rem" and one separator: "@rem Draw" at 0 is cut at 5 and gives
// "Draw". A line that ends right after "@rem" gives an empty text, because mid accepts a start
// beyond the end.
QString AfterAtRem(const QString& line, qsizetype at) { return line.mid(at + 5); }

}  // namespace

QString BatchFileComment(const QStringList& lines) {
  if (lines.isEmpty()) return QString();
  const QString& first = lines.first();
  // Tested before plain "rem", which such a line also contains; the fixed cut below would ignore
  // where "@rem" stands.
  const qsizetype at = first.indexOf(QLatin1String("@rem"), 0, Qt::CaseInsensitive);
  if (at >= 0) return Trim(AfterAtRem(first, at));
  if (first.contains(QLatin1String("rem"), Qt::CaseInsensitive)) return Trim(first.mid(4));
  // Later lines count only with "@rem". They are not searched when the first line matched, even if
  // its comment was empty.
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype later = lines[i].indexOf(QLatin1String("@rem"), 0, Qt::CaseInsensitive);
    if (later >= 0) return Trim(AfterAtRem(lines[i], later));
  }
  return QString();
}

QString BatchListSizeText(int64_t bytes) { return FileListSizeText(bytes, 8); }

QString BatchListDateText(const QDateTime& modified) {
  return QLocale::system().toString(modified.date(), QLocale::ShortFormat);
}

std::vector<FileListRow> FillBatchList(const QString& folder) {
  std::vector<FileListRow> rows;
  // An empty path would make QDir stand for the working directory and list that instead.
  if (folder.isEmpty()) return rows;
  const QDir dir(folder);
  if (!dir.exists()) return rows;
  // The name filter ignores letter case: "X.BAT" and "y.Bat" are batch files too.
  const QFileInfoList entries =
      dir.entryInfoList({QStringLiteral("*.bat")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
  for (const QFileInfo& info : entries) {
    // QDir::System also lets in sockets, pipes and broken links on Unix; this drops them before
    // anything is opened.
    if (!info.isFile()) continue;
    FileListRow row;
    row.caption = info.fileName();
    QByteArray head;
    QString reason;
    if (ReadRegularFileHead(info.filePath(), kBatchCommentHeadBytes, head, reason)) {
      row.comment = BatchFileComment(DecodeBatchLines(head));
    }
    row.size = BatchListSizeText(info.size());
    row.date = BatchListDateText(info.lastModified());
    rows.push_back(std::move(row));
  }
  return rows;
}

void SortBatchListAfterFill(std::vector<FileListRow>& rows, int ColumnToSort, bool Column_sortHan) {
  // A header click inverts the flag after sorting, so the flag already describes the next click.
  // Negating it repeats the order on screen: a click with false sorts ascending and leaves true,
  // and a refill then sorts ascending again.
  SortFileList(rows, ColumnToSort, !Column_sortHan);
}

void ClickBatchListColumn(std::vector<FileListRow>& rows, int column, int& ColumnToSort, bool& Column_sortHan) {
  ColumnToSort = column;
  SortFileList(rows, ColumnToSort, Column_sortHan);
  Column_sortHan = !Column_sortHan;
}

QString BatchPickerStartFolder(const QString& BatFilePath) {
  const QString path = Trim(BatFilePath);
  // The length test also keeps path[1] within the string; "c:" and "c:\" both match.
  const bool driveRoot = path.size() <= 3 && path.size() >= 2 && path[1] == QLatin1Char(':');
  if (path.isEmpty() || driveRoot || !QFileInfo(path).isDir()) return QDir::homePath();
  return QDir(path).absolutePath();
}

QString BatchFullPath(const QString& folder, const QString& fileName) {
  // The root folder already ends in a slash, so "/" and "a.bat" give "/a.bat" without doubling it.
  return folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
}

}  // namespace kelvo
