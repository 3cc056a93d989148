// The file list of continuous print and batch conversion without widgets: the run list the main
// window works through, the target names of a conversion, and the rows of the replacement list.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kelvo {

// One entry of the main window's file list `FRenf`.
struct Frenf_data {
  bool han = true;      // to be processed
  QString ren_fneme;    // source file (the name shown, for a print run)
  QString ren_flfname;  // target file (the full path, for a print run)
};

// One file of the dialog's chosen list: the name shown and its full path.
struct ChosenFile {
  QString name;
  QString path;
};

// The name a conversion writes: `source` with the part after the last "." of its file name
// replaced by `extension` (".jwc"), or `extension` appended when the name has no dot; `changed`
// when the new name differs from the old (letter case counts).
struct TargetNameResult {
  QString name;
  bool changed = false;
};
TargetNameResult TargetName(const QString& source, const QString& extension);

// `FRenf` for a print run: each file's name and full path, all to be processed.
std::vector<Frenf_data> PrintRunList(const QList<ChosenFile>& chosen);
// `FRenf` for a conversion to `extension`: the source's full path, processed when its target name
// differs, the target name then.
std::vector<Frenf_data> ConversionRunList(const QList<ChosenFile>& chosen, const QString& extension);
// `FRenf` for a text replacement: every file in place.
std::vector<Frenf_data> ReplacementRunList(const QList<ChosenFile>& chosen);
// The chosen list an earlier `FRenf` gives back (name, full path).
QList<ChosenFile> ChosenFromRunList(const std::vector<Frenf_data>& FRenf);

// Moves chosen entry `from` by a drag onto entry `to`: downward it lands right after the target,
// upward right before it. A drop on itself or on no entry moves nothing (false).
bool MoveChosenEntry(QList<ChosenFile>& chosen, int from, int to);

// The conversion buttons the list type (0 native, 1 JWW, 2 JWC) allows: no conversion to the
// list's own format; "文字列変換" only for native files with a replacement.
struct ConversionButtons {
  bool jwc = true, kdv = true, jww = true;
};
ConversionButtons ConversionButtonsFor(int type);
bool ReplacementButtonOn(int type, bool hasReplacement);

// The replacement grid's data rows: "変換前", "変換後", "基準点".
inline constexpr int kReplacementRowCount = 20;
struct ReplacementRow {
  QString before, after, anchor;
};
using ReplacementGridRows = std::array<ReplacementRow, kReplacementRowCount>;

// The text of row `r`'s number cell: "%2d".
QString ReplacementRowNumber(int r);
// Whether any row's "変換後" cell holds text.
bool HasReplacement(const ReplacementGridRows& rows);
// One replacement line per row whose "変換前" cell holds text, in row order.
QStringList ReplacementLines(const ReplacementGridRows& rows);
// The numbers (from 1) of the rows that would be written whose texts hold a double quote: the
// line format ends each text with one, so such a row would come back cut into the wrong cells.
QList<int> RowsWithQuotes(const ReplacementGridRows& rows);
// The message that names those rows.
QString QuoteRowsMessage(const QList<int>& rowNumbers);
// Fills rows from the lines of a replacement file, from row 1: lines that are no replacement line
// are skipped, lines past the 20th row are ignored, rows after the last line read keep their
// contents. Returns the number of rows filled.
int ReadReplacementRows(const QStringList& lines, ReplacementGridRows& rows);

// A row of four cells (number, before, after, base point) as comma text and back, for the
// main window's `MyFhenmozi`.
QString RowCommaText(const QStringList& cells);
QStringList CommaTextCells(const QString& text);

}  // namespace kelvo
