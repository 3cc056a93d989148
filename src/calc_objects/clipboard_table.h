// Clipboard text as a ruled table: the lines and cells of a range copied from a spreadsheet laid
// out as cell texts and ruling lines in paper millimetres, with the settings of section [Clip_set].
#pragma once

#include "evaluators/calculator_helpers.h"
#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

namespace kelvo {

class MemIniFile;

// The table settings as the import dialog holds them. Choices are item indexes; the number boxes
// are kept as their texts, since a text that is no number has rules of its own.
struct ClipTableSettings {
  int Mkiten = 1;        // alignment of text cells: 0 "左", 1 "中", 2 "右"
  int Skiten = 2;        // alignment of number cells
  int Senout = 0;        // ruling lines: 0 all, 1 horizontal and outline, 2 vertical and outline, 3 outline, 4 none
  QString L_aki = QStringLiteral("2");  // gap left of a cell's text (paper mm)
  QString R_aki = QStringLiteral("2");  // gap right of it
  int GaiSen_typ = 0, GaiSen_col = 1;      // outline: line type and pen colour, minus 1
  int Sen_Lay = 0;                         // layer of the ruling lines
  int YokoSen_typ = 0, YokoSen_col = 0;    // inner horizontal lines
  int TateSen_typ = 0, TateSen_col = 5;    // inner vertical lines
  int Mozi_NO = 2;                         // text style of the cells, minus 1
  int Mozi_Lay = 0;                        // layer of the cell texts
  QString Mozi_kan = QStringLiteral("6");  // row pitch (paper mm)
  QString Mozi_pt = QStringLiteral("15");  // least column width (paper mm)
  bool M_KeiHan = true;   // a unit column ("㎡", "m...") gets no vertical line on its left
  bool M_cyouHan = true;  // long cells do not widen their column
  QString M_Maxl = QStringLiteral("11");   // length (UTF-16 units) from which a cell is long
};

// Item counts of the dialog's lists; a stored index outside its list takes the key's default.
inline constexpr int kClipLineTypes = 9, kClipPens = 10, kClipLayers = 16, kClipStyles = 50, kClipAligns = 3,
                     kClipLineOutputs = 5;

// [Clip_set] of the main settings file, keys missing or out of range taking their defaults.
ClipTableSettings ReadClipSettings(const MemIniFile& ini);
// Writes every key in table order; a number box whose text is no number writes the key's
// fallback (0 for the gaps, 6 for the pitches, 11 for the long-cell length).
void WriteClipSettings(MemIniFile& ini, const ClipTableSettings& s);

// What the import takes from the canvas when it starts.
struct ClipImportContext {
  double scale = 1;                        // scale of the write group
  std::span<const Rmoziretu2> styles;      // the drawing's text styles 0..60
  uint8_t penColour = 1, penType = 1;      // the current pen
  uint8_t textStyle = 1;                   // the current text style
  uint8_t writeGroup = 0, writeLayer = 0;  // the write position
  const Rmoziretu2& Style(int no) const;   // style `no`, or an empty style outside the list
};

// The elements an import produced: records in paper mm relative to the point that follows the
// cursor, texts referring to `strings` by index. A non-empty `error` means the import failed and
// nothing is to be handed over.
struct ClipImportResult {
  std::vector<Rdata> records;
  QStringList strings;
  QString error;
  bool rowPitchReset = false;  // the row pitch box is to show "6"
  bool minWidthReset = false;  // the least width box is to show "6"
  CalcNotices notices;         // the formula evaluator's notes on the fields read, for the dialog to show
};

// The clipboard text cut at line feeds: empty pieces dropped, carriage returns kept.
QStringList ClipboardLines(const QString& text);

// The pieces of `text` cut at every `delimiter`, the rest after the last one the last piece (so a
// final delimiter adds no empty piece); table cells are cut at tabs.
QStringList CutPieces(const QString& text, QChar delimiter);
inline QStringList TableCells(const QString& line) { return CutPieces(line, QChar(u'\t')); }

// A cell's number as the table reads it: half-width forms, every "," removed; nullopt for no number.
std::optional<double> CellNumber(const QString& text);

// The base point code of an alignment item: "左" 8, "中" 6, "右" 3.
int AlignToBasePoint(int item);

// The text record of `text` in style `style` at base point (x, y) with `code` and `angle` (start
// and end point by the character width rule); `extra` > 0 lifts the text by that much above a
// bottom base point. The string goes to `strings`.
Rdata PlaceText(const QString& text, const ClipImportContext& ctx, int style, int code, double angle, double x,
                double y, QStringList& strings, double extra = 0);

// The ruled table of `lines` with `settings` (BuildTable).
ClipImportResult BuildTable(const QStringList& lines, const ClipTableSettings& settings,
                            const ClipImportContext& ctx);

}  // namespace kelvo
