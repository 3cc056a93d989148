// The coordinate table of the polygon panel's "座標入力" form as plain code over the grid's cell
// texts: the point file and the kept point list, and the two outputs (the outline figure and the
// area and centroid table by the coordinate method) as element records for the copy buffer.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvo {

// The grid's point rows.
inline constexpr int kCoordinateRows = 200;

// One grid row: the X and Y cells as typed.
struct CoordinateRow {
  QString x, y;
};

// ---- Point file: one point a line, X, one blank, Y, in CP932 with CR LF.
struct CoordinateFileRead {
  std::vector<CoordinateRow> rows;  // at most `capacity`
  int leftOut = 0;                  // usable lines past the last row
};
// Reads a file's bytes: each line mapped to half width and split at blanks (empty pieces skipped);
// a line of fewer than two pieces uses no row; reading stops at the first empty line.
CoordinateFileRead ParseCoordinateFile(const QByteArray& bytes, int capacity = kCoordinateRows);
// The rows up to, not including, the first with an empty X cell, as the file's bytes.
QByteArray FormatCoordinateFile(const std::vector<CoordinateRow>& rows);

// ---- The kept point list (`Myzahyostr`), one point a line "X,Y".
// The rows of the list, each line mapped to half width and stored back; a line that does not give
// two pieces leaves its row empty; the first empty line ends the list.
std::vector<CoordinateRow> RowsOfPointList(QStringList& list);
// The lines of the rows while the X cell is not empty.
QStringList PointListOfRows(const std::vector<CoordinateRow>& rows);

// ---- Outputs
struct CoordinateOutputOptions {
  uint8_t mark = 0;            // figure marks: 0 circles, 1 points, 2 none
  uint8_t unit = 0;            // 0 metres, 1 millimetres
  QString radiusText;          // mark circle radius (paper mm) as typed
  bool swap = false;           // "XY座標反転作図"
  double scale = 1;            // scale denominator of the write group
  uint8_t lineType = 1, linePen = 1;  // lines and points
  uint8_t circlePen = 1;       // mark circles (always solid)
  uint8_t textStyle = 1;       // the table's text style number
  Rmoziretu2 style;            // and that style
};

struct CoordinateOutput {
  std::vector<Rdata> data;     // the elements in the order built
  QStringList strings;         // the texts' strings (a text's `s` indexes them)
  QString error;               // the conversion error that stopped the figure; empty on success
};

// A coordinate as paper millimetres: v / scale x 1000 for metres, v / scale for millimetres.
double ToPaper(double v, uint8_t unit, double scale);
// Where a number starts so that its decimal point (its end when it has none) stands at `a`.
double PlaceAligned(const QString& text, double a, const Rmoziretu2& style);
// The closed outline through the points, the centroid cross and the marks.
CoordinateOutput OutputFigure(const std::vector<CoordinateRow>& rows, const CoordinateOutputOptions& o);
// The ruled area and centroid table, in paper millimetres at the origin.
CoordinateOutput OutputAreaTable(const std::vector<CoordinateRow>& rows, const CoordinateOutputOptions& o);

}  // namespace kelvo
