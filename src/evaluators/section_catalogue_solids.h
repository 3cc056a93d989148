// The solid sections of free size in the section catalogue: the rectangle and the circle, their
// section properties and the weight per metre of a concrete and of a timber member, as the
// catalogue's listing lines.
#pragma once

#include <QString>
#include <QStringList>

namespace kelvo {

// Size codes of the catalogue's free-size rectangle ("■任意サイズ") and circle ("●任意サイズ").
inline constexpr int kSolidRectangleCode = 700;
inline constexpr int kSolidCircleCode = 701;

// The headings of the free-size input row: "H(mm)", "B(mm)" and three empty columns.
QStringList SolidRectangleTitles();
// "直径D(mm)" and four empty columns.
QStringList SolidCircleTitles();

// The listing of a solid rectangle of depth H and width B, given as the input cells' texts in mm
// (read with '.'; a text that is no number reads 0). A size of 0 gives every property and weight
// 0 with the sizes shown. Eleven lines; lines 3 and 4 are the concrete and timber weights.
QStringList CalcRectangle(const QString& hCell, const QString& bCell);
// The listing of a solid circle of diameter D (mm), laid out like the rectangle's.
QStringList CalcCircle(const QString& dCell);

}  // namespace kelvo
