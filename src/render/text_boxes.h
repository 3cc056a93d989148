// Text boxes: the band between a text's base line and the parallel line at its height, drawn as
// a middle stroke, a rectangle or an outline with a direction marker by the text's screen size;
// and the filled band behind a printed text.
#pragma once

#include "render/render_context.h"

#include <cstdint>

namespace kelvo {

// Draws the box of a text with base line (X1, Y1)-(X2, Y2), height r (world) and angle; yokotate
// 32 is vertical text (Sikakud; Sikakud2d on the antialiased context).
void Sikakud(RenderContext& rc, double X1, double Y1, double X2, double Y2, double r, double kakudo, int yokotate);

// Fills the band of the given width to the left of the device segment with the current brush and
// pen, as a closed polygon of truncated points.
void FillTextBand(DeviceContext& dc, double x1, double y1, double x2, double y2, double width);

}  // namespace kelvo
