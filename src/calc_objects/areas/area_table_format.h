// The number and text rules every area table shares (site area by triangles and by coordinates,
// floor area): rounding by the user's rounding mode, fixed-point texts with '.', reading a shown
// text back as a number, the estimated width of a text and its placement at one of nine base
// positions.
#pragma once

#include "geometry/geometry_records.h"
#include "store/element_record.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kelvo {

// The rounding modes of the area tables (the setting kiri_age).
inline constexpr uint8_t kRoundDown = 0;     // truncate
inline constexpr uint8_t kRoundUp = 1;       // round up
inline constexpr uint8_t kRoundNearest = 2;  // halves to even; any other value rounds this way too

// x rounded to `digits` decimals (digits >= 0) by `mode`, applied to the magnitude so that a
// negative value moves exactly as its positive twin and keeps its sign. With p = 10^digits:
// truncation adds 0.1 of the last digit before cutting (only when digits > 0), rounding up adds
// 0.99 of it, and rounding is to the nearest with halves to even. A value whose scaled magnitude
// has no fraction left (2^52 or more), or that is not finite, comes back as it is.
double RoundByMode(int32_t digits, double x, uint8_t mode);

// The decimals a length is shown with for the stored setting Sikichi_hyouziketa: the setting,
// at most 3. Areas are shown with two more.
int32_t ShownLengthDecimals(uint8_t lengthDigits);

// A length: rounded to `lengthDigits` decimals by `mode`, shown with ShownLengthDecimals.
QString FormatRoundedLength(double x, uint8_t lengthDigits, uint8_t mode);
// A paper length as a real length text: times the scale, in metres when `unit` is 1.
QString FormatPaperLength(double paper, double scale, uint8_t unit, uint8_t lengthDigits, uint8_t mode);
// An area: rounded to lengthDigits + 2 decimals by `mode`, shown with two decimals more than a
// length.
QString FormatRoundedArea(double x, uint8_t lengthDigits, uint8_t mode);
// x rounded to `digits` decimals by `mode`, written with `shownDecimals` decimals and read back:
// the number a reader of the written text sees.
double RoundAsShown(double x, int32_t digits, int32_t shownDecimals, uint8_t mode);

// A shown text read as a number ('.' as separator, whatever the locale); 0 for a text that is no
// number.
double ShownNumber(const QString& text);

// A text style number the tables may use: 0..60 as it is, anything else the default style 1.
uint8_t TableTextStyle(int32_t styleNumber);

// Estimated width of `text` in `style` (paper mm), counted over UTF-16 units: a double-width unit
// or a high surrogate takes Haba/10, any other unit (a low surrogate too) Haba/20; every unit but
// the last adds the spacing Pitch/10 or Pitch/20 the same way.
double EstimatedTextWidth(const QString& text, const Rmoziretu2& style);
// Height of a text of the style (paper mm).
inline double StyleTextHeight(const Rmoziretu2& style) { return style.takasa / 10.0; }

// The base line of a placed text.
struct PlacedText {
  double x1 = 0, y1 = 0;  // start
  double x2 = 0, y2 = 0;  // end
};

// Places `text` of `style` at angle `angle` so that its base position `alignment` lies on (x, y):
// 0 bottom left, 1 bottom centre, 2 bottom right, 3 middle right, 4 top right, 5 top centre,
// 6 centre, 7 top left, 8 middle left (any other value counts as 0).
PlacedText PlaceText(const QString& text, const Rmoziretu2& style, double angle, double x, double y,
                     int32_t alignment);
// The same for a text already measured: width `w` and height `h` (paper mm). A positive `extra`
// puts the base point that far below the text's base line instead of the code's height share.
PlacedText PlaceTextOfWidth(double w, double h, double angle, double x, double y, int32_t alignment,
                            double extra = 0);

// The reading angle of a text along P->Q: the direction in degrees brought into [0, 180), so
// that every construction text reads upright.
double UprightTextAngle(double px, double py, double qx, double qy);

// The base line of the texts of table row `row` (from 0, rows of height `rowHeight` growing
// downward from y 0), so that a text of height `textHeight` sits in the middle of its row.
double TableRowBaseline(int32_t row, double rowHeight, double textHeight);

// The group, layer and style a table's elements take.
struct TableElementStyle {
  const Rmoziretu2& style;
  uint8_t styleNumber;
  uint8_t group;
  uint8_t layer;
};

// Appends `text` to `strings` and a horizontal text element (line type 1, pen 1) indexing it to
// `data`, its base position `alignment` on (x, y); its extent is measured on `measuredAs` when
// that is not empty.
void AppendTableText(std::vector<Rdata>& data, QStringList& strings, const TableElementStyle& s,
                     const QString& text, int32_t alignment, double x, double y,
                     const QString& measuredAs = QString());
// Appends a table line (line type 1, pen `pen`).
void AppendTableLine(std::vector<Rdata>& data, const TableElementStyle& s, uint8_t pen, double x1,
                     double y1, double x2, double y2);

}  // namespace kelvo
