// Small world-coordinate shapes on the device context: the ellipse inscribed in a box, pie and
// rounded rectangle, flood fill, the transfer of a bitmap with a raster operation, the repaint
// region around a segment.
#pragma once

#include "render/render_context.h"

#include <QImage>
#include <QRegion>

#include <cstdint>

namespace kelvo {

// The device ellipse in the box of the two world corners with the current pen and brush, when
// the box touches the view (Ellipsed; Ellipsed2d on the antialiased context).
void Ellipsed(RenderContext& rc, double X1, double Y1, double X2, double Y2);
// The same ellipse without the view test (Chordd, Chordd2d).
void Chordd(RenderContext& rc, double X1, double Y1, double X2, double Y2);
// The device pie and rounded rectangle of converted world points (every pair converted as a point).
void Pie(RenderContext& rc, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4);
void RoundRect(RenderContext& rc, double X1, double Y1, double X2, double Y2, double X3, double Y3);
// Flood fill from the device point of (X, Y) with the current brush: up to the border colour
// (surface false) or over the area of that colour (surface true).
void FloodFill(RenderContext& rc, double X, double Y, uint32_t color, bool surface);

// Copies the whole bitmap stretched into the device rectangle: mode 1 stretched drawing, mode 2
// the picture ANDed with the canvas (white leaves it, dark darkens it), other modes a plain copy.
void StretchBitmapDib(DeviceContext& dc, const QRect& rect, const QImage& bitmap, uint8_t mode);

// The device region to repaint after the segment was removed or changed: a band of 4 screen
// millimetres about its visible part (one-sided with 1 mm margins along the axes). Empty when
// nothing of the segment can be seen.
QRegion SenRegion(const RenderContext& rc, double X1, double Y1, double X2, double Y2);

}  // namespace kelvo
