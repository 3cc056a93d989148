// The steel splice list: the 27-field list line, the record read from a grid's cells, the list
// file a user exports and imports, and the list kept in the dialog settings file.
#pragma once

#include "calc_objects/figures/steel_splice_figure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelvo {

class MemIniFile;

inline constexpr int kSpliceFields = 26;          // input rows of one splice
inline constexpr int kSpliceListLimit = 10000;    // lines a list holds at most (file or settings)
inline constexpr int64_t kSpliceFileLimit = 16 * 1024 * 1024;  // bytes of a list file read at most

// An empty cell as "0", any other text as it is.
QString CellOrZero(const QString& cell);
// The list line of a name and the texts of rows 1..26 (missing ones "0"): 27 fields joined by ","
// without quoting.
QString MakeListLine(const QString& name, const QStringList& cells);
// The fields of a list line split at every ",", blanks and empty fields kept; padded with empty
// fields to at least 27 (a short line reads as if its missing fields were empty).
QStringList SplitListLine(const QString& line);
// The record of the texts of rows 1..26: real numbers read with '.', bytes as whole numbers in
// 0..255; anything else (and a missing cell) counts 0. The name stays empty.
Rtugutedata ReadSpliceRecord(const QStringList& cells);

// The lines of a list file (UTF-8 first, then CP932), every line kept, at most kSpliceListLimit.
QStringList ParseSpliceListFile(const QByteArray& bytes);
// The list as a file: UTF-8 with a byte-order mark, one line each, CR LF ends.
QByteArray FormatSpliceListFile(const QStringList& lines);

// Section "tugite" of the dialog settings file: "Total" and "data0".."dataN".  A negative or
// missing total reads no line and a larger one at most kSpliceListLimit; a missing line is empty.
QStringList ReadSpliceListSection(const MemIniFile& ini);
// Erases the section and writes the total and the lines.
void WriteSpliceListSection(MemIniFile& ini, const QStringList& lines);

}  // namespace kelvo
