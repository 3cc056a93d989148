// The attribute tests of the selection filter that every selection and erase command shares:
// pen colour and line type of lines and arcs, text style, text content and point colour.
#pragma once

#include "canvas/canvas_types.h"

#include <QString>

#include <cstdint>

namespace kelvo {

// Colour and line-type test of lines and arcs: a colour 1..10 must be allowed by its SakLcol
// member and a line type 1..9 by its SakLStyle member; other values pass.
bool PassesSelectFilter(const RkoteiSun& SunPo, uint8_t col, uint8_t typ);
// Text-style test: only styles 1..60 whose SakLMozi member is set pass.
bool PassesTextStyleFilter(const RkoteiSun& SunPo, uint8_t no);
// Text-content test against the list MoziRetu3 (entries separated by '"'; a last entry "#" makes
// it an exclusion list); true whenever SakMoziMei is clear or the list is empty.
bool PassesTextNameFilter(const RkoteiSun& SunPo, const QString& text);
// Point-colour test: only colours 1..10 whose SakLTen member is set pass.
bool PassesPointColorFilter(const RkoteiSun& SunPo, uint8_t col);

}  // namespace kelvo
