// The batch picker's list without a widget: the rows of a folder's batch files (name, comment
// from the file's REM lines, size, date), their order and the folder the picker starts in.
#pragma once

#include "ui/panels/files/file_list.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvo {

// The comment of a batch file from its lines: the first line after "@rem" and one more
// character, or the first line without its first four characters when it holds "rem", or the
// first later line holding "@rem" cut like the first; letter case ignored; trimmed.
QString BatchFileComment(const QStringList& lines);
// The size as the file lists show it (FileListSizeText), in eight places.
QString BatchListSizeText(int64_t bytes);
// The last-write date as the user's locale writes a short date.
QString BatchListDateText(const QDateTime& modified);

// The rows of the regular files of `folder` matching "*.bat" in any letter case. A file that
// cannot be read is listed with an empty comment.
std::vector<FileListRow> FillBatchList(const QString& folder);

// The order after filling: by `ColumnToSort`, descending unless `Column_sortHan` is set.
void SortBatchListAfterFill(std::vector<FileListRow>& rows, int ColumnToSort, bool Column_sortHan);
// A click on a column header: the column is taken, the rows sorted (descending while
// `Column_sortHan` is set), then the flag is inverted so that the next click reverses.
void ClickBatchListColumn(std::vector<FileListRow>& rows, int column, int& ColumnToSort, bool& Column_sortHan);

// The folder the picker opens: the remembered one, or the home folder when it is empty, the
// Windows drive root "c:\" or no folder.
QString BatchPickerStartFolder(const QString& BatFilePath);
// The chosen file with its folder.
QString BatchFullPath(const QString& folder, const QString& fileName);

}  // namespace kelvo
