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
  const char* caption;       // the type box's item
  const char* pattern;       // kakucyo_Si: the search pattern ("*.kdv")
  const char* extension;     // kakucyoSi_Bubun: the extension with its dot (".kdv")
  DrawingListType listType;  // how the list reads a file's comment
  bool commentEnabled;       // the comment edit (and its label) can be used
};
// The four drawing kinds, then the periodic backup, which is a native file: the open dialog offers
// it so that a drawing can be recovered, the save dialog offers only the first four.
inline constexpr std::array<FileDialogType, 5> kFileDialogTypes{{
    {"kdv (Kelvoﾌｧｲﾙ）", "*.kdv", ".kdv", DrawingListType::Native, true},
    {"jww ", "*.jww", ".jww", DrawingListType::Jww, true},
    {"ｊwc ", "*.jwc", ".jwc", DrawingListType::Jwc, true},
    {"dxf ", "*.dxf", ".dxf", DrawingListType::Dxf, false},
    {"kvb (ﾊﾞｯｸｱｯﾌﾟ)", "*.kvb", ".kvb", DrawingListType::Native, true},
}};
// The types the save dialog offers and the settings remember (the backup is neither).
inline constexpr int kDrawingFileTypes = 4;

// The type index a remembered byte gives: a value outside 0..3 gives 0.
int FileDialogTypeIndex(int stored);
// The type a file name's extension chooses: ".jwc" 2, ".dxf" 3, ".jww" 1, any other 0.
int FileDialogTypeOf(const QString& fileName);
// The entry of type `index`; an index outside the table gives the native type.
const FileDialogType& FileDialogTypeAt(int index);
// The name typed into the save dialog with the type's extension added, unless it already ends
// with that extension (in any letter case).
QString NameWithTypeExtension(const QString& name, int typeIndex);
// The type whose extension (in any letter case) a typed name ends with, among the types a save
// writes; -1 for none.
int TypedSaveType(const QString& name);

// One row of the list: the caption and its three sub-items.
struct FileListRow {
  QString caption;  // the file name without its folder
  QString comment;  // without leading and trailing blanks and control characters
  QString size;     // "%<width>d%s" of (bytes div 1024) + 1 and "KB"; 0 for an empty file
  QString date;     // the last-modified date and time without its seconds
  // The text of column `column` (0 the caption, 1..3 the sub-items).
  const QString& Column(int column) const;
};

// The size text of a file of `bytes` bytes, the number right-aligned in `width` places (ten in
// the file dialog, eight in the continuous print dialog): the padding makes text order numeric order.
QString FileListSizeText(int64_t bytes, int width = 10);
// The date text of a last-modified time: "yyyy/MM/dd hh:mm".
QString FileListDateText(const QDateTime& modified);

// The rows of the regular files in `folder` whose name matches the type's pattern (letter case
// ignored), each with its comment; entries that are not regular files are left out and a file
// that cannot be read gets an empty comment. Sizes are `sizeWidth` places wide.
std::vector<FileListRow> FillFileList(const QString& folder, int typeIndex, int sizeWidth = 10);

// Orders rows by column `column` as case-insensitive text, descending when `descending`.
void SortFileList(std::vector<FileListRow>& rows, int column, bool descending);

// A click on the header of `column`: the direction flips (on any column) and the column is taken.
void ClickFileListColumn(int column, int& ColumnToSort, bool& Column_sortHan);

// The file-name edit for a selected caption: the text before its first "." (empty without one).
QString FileNameEditText(const QString& caption);

}  // namespace kelvo
