// Point markers: a small ring or dot whose size on the screen stays nearly constant while the
// view zooms, in the colour of a colour code.
#pragma once

#include "render/render_context.h"

#include <cstdint>

namespace kelvo {

// Colour codes of points (and of line previews): the selection colour, the background, the
// third selection colour; any other n is pen n's colour.
inline constexpr uint8_t kColorSelected = 100;
inline constexpr uint8_t kColorBackground = 200;
inline constexpr uint8_t kColorShownOnly = 20;
inline constexpr uint8_t kColorShownOnly2 = 220;
inline constexpr uint8_t kColorRed = 150;

// Which form draws the marker: Tend (colours through XorColor), DrawPointMarkGdi (the selection
// colour unconverted), DrawPointMarkD2D (no colour converted), Tend_d2d (code 150 red), and the
// full redraw's form (as DrawPointMarkD2D without the visibility test).
enum class PointMarkForm : uint8_t { Tend, Gdi, D2D, TendD2D, Redraw };

// Draws the marker of the world point. Leaves pen width 1, the marker's pen colour, a solid pen
// and the band's brush.
void DrawPointMark(RenderContext& rc, double X1, double Y1, uint8_t color, PointMarkForm form);

}  // namespace kelvo
