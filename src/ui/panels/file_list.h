// The file dialog's list without a widget: the table of drawing file types, the rows of a folder
// (name, comment, size, date) and their order by column.
#pragma once

#include "files/drawing_file_comments.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// One entry of the type box.
struct FileDialogType {
  const char* caption;    // the type box's item
  const char* pattern;    // kakucyo_Si: the search pattern ("*.kdv")
  const char* extension;  // kakucyoSi_Bubun: the extension with its dot (".kdv")
  bool commentEmptied;    // choosing the type empties the comment edit
  bool commentEnabled;    // the comment edit (and its label) can be used
};
inline constexpr std::array<FileDialogType, 4> kFileDialogTypes{{
    {"kdv (Kelvoﾌｧｲﾙ）", "*.kdv", ".kdv", false, true},
    {"jww ", "*.jww", ".jww", true, true},
    {"ｊwc ", "*.jwc", ".jwc", false, true},
    {"dxf ", "*.dxf", ".dxf", true, false},
}};

// The type index a remembered byte gives: a value outside 0..3 gives 0.
int FileDialogTypeIndex(int stored);
// The type a file name's extension chooses: ".jwc" 2, ".dxf" 3, ".jww" 1, any other 0.
int FileDialogTypeOf(const QString& fileName);

// One row of the list: the caption and its three sub-items.
struct FileListRow {
  QString caption;  // the file name without its folder
  QString comment;  // without leading and trailing blanks and control characters
  QString size;     // "%10d%s" of (bytes div 1024) + 1 and "KB"
  QString date;     // the last-modified date and time without its seconds
  // The text of column `column` (0 the caption, 1..3 the sub-items).
  const QString& Column(int column) const;
};

// The size text of a file of `bytes` bytes: the blank padding makes text order numeric order.
QString FileListSizeText(int64_t bytes);
// The date text of a last-modified time: "yyyy/MM/dd hh:mm".
QString FileListDateText(const QDateTime& modified);

// The rows of the regular files in `folder` whose name matches the type's pattern (letter case
// ignored), each with its comment; entries that are not regular files are left out and a file
// that cannot be read gets an empty comment.
std::vector<FileListRow> FillFileList(const QString& folder, int typeIndex);

// Orders rows by column `column` as case-insensitive text, descending when `descending`.
void SortFileList(std::vector<FileListRow>& rows, int column, bool descending);

// A click on the header of `column`: the direction flips (on any column) and the column is taken.
void ClickFileListColumn(int column, int& ColumnToSort, bool& Column_sortHan);

// The file-name edit for a selected caption: the text before its first "." (empty without one).
QString FileNameEditText(const QString& caption);

}  // namespace kelvo
