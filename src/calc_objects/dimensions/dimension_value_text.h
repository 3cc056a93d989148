// Dimension value texts and their placement: the length and angle formats of the dimension
// settings, the width of a text in a text style and the anchor placement of a text's start point.
// Shared by the construction engine and the linear dimension objects.
#pragma once

#include "geometry/geometry_records.h"
#include "settings/shared_records.h"
#include "store/element_record.h"

#include <QString>

#include <cstdint>

namespace kelvo {

// The half-width katakana semi-voiced mark (U+FF9F) that dimension angles carry as degree sign.
inline constexpr char16_t kDimensionDegreeMark = u'\uFF9F';

// A length (real mm) as its dimension value: unit (Tani 1 cm, 2 m, other mm), decimals
// (none unless SyosuTen; then SyosuKeta 0, 1, 2, anything else 3) and thousands separators
// (Kanma not 0), with '.' as decimal point and ',' between thousands whatever the locale.
QString DimensionLengthText(double value, const DimensionSettingsRec& d);

// The value text of a linear dimension: `realLength` (mm) in the unit Tani, with SyosuKeta
// 0 -> 2 decimals, 1, 2, 3, 4 or more -> 4, none at all when SyosuTen is 0, separators by Kanma.
// With SyosuKeta 0 and SyosuTen 1 trailing "0"s and then one "." are cut ("1,200.00" -> "1,200").
// Not DimensionLengthText: the linear dimensions and batch corrections keep their own table.
QString LinearDimensionValueText(double realLength, const DimensionSettingsRec& d);

// An angle (degrees) as its dimension value: decimal degrees (Kakuketa decimals, at most 4,
// separators by Kanma) or, with KakuHyouZi not 0, degrees, minutes and whole seconds; both end
// in the degree mark, the second form continuing with minutes, "'", seconds and '"'.
QString DimensionAngleText(double value, const DimensionSettingsRec& d);

// The width of a text in paper mm: a full-width character (a surrogate pair is one) counts
// Haba x 0.1, any other Haba x 0.05, and every character but the last adds the spacing Pitch
// by its own class.
double DimensionTextWidth(const QString& text, const Rmoziretu2& style);

// The offset (f along, h across the baseline) of a text box's anchor point from its start, for a
// box `w` wide and `g` high: 0 bottom left, 1 bottom centre, 2 bottom right, 3 middle right,
// 4 top right, 5 top centre, 6 middle centre, 7 top left, 8 middle left, others as 0.
void TextAnchorOffset(uint8_t anchor, double w, double g, double& f, double& h);

// Moves the start point (x, y) of a text at `angle` so that its anchor lands on (x, y):
// 0 bottom left, 1 bottom centre, 2 bottom right, 3 middle right, 4 top right, 5 top centre,
// 6 middle centre, 7 top left, 8 middle left, others as 0. With flag 0 the text stands instead
// the gap Ataiaki above the point (the dimension value placement). (x2, y2) receives the end
// of the baseline. An empty text changes nothing and leaves (x2, y2) unwritten.
void PlaceTextAtAnchor(double& x, double& y, double& x2, double& y2, double angle, const QString& text,
                       uint8_t anchor, const Rmoziretu2& style, uint8_t flag, const DimensionSettingsRec& d);

// A text element at (x, y) before it is anchored: pen 1, line type 1, group and layer 0, the angle,
// the string index and the style, its baseline a point at (x, y).
void StartTextElement(Rdata& element, double x, double y, double angle, int32_t index, uint8_t style);

// A value text whose angle falls in (90, 270] degrees would be read upside down: it is turned by
// 180 degrees about its own centre, so that it covers the same place and reads upright. The text
// is the baseline (x1, y1)-(x2, y2) at `angle` with the height `height` above it. True when turned.
bool TurnValueTextUpright(double& x1, double& y1, double& x2, double& y2, double& angle, double height);

}  // namespace kelvo
