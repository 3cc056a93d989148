// The printer renderers of straight lines, rectangles and point markers.
#include "print/print_renderers.h"

#include "render/line_types.h"

namespace kelvo {

bool SenTodPrint(PrintPage& page, double x1, double y1, double x2, double y2, uint8_t _typ) {
  // The test runs on world coordinates, before any mapping, so a line that misses the frame costs
  // no device call.
  if (!SegmentMeetsBox(page.map.FrameBox(), x1, y1, x2, y2)) return false;
  const QPoint a = page.map.WorldToPrintPixel(x1, y1), b = page.map.WorldToPrintPixel(x2, y2);
  // Only the horizontal resolution Pmm_x is passed for the dash pitches, whatever the line's
  // direction.
  DrawDashedLinePrint(page.dc, page.drawing.pens, page.map.Pmm_x, a.x(), a.y(), b.x(), b.y(), _typ);
  return true;
}

// Returns nothing, so a caller cannot tell a skipped rectangle from a drawn one.
void RectangledPrint(PrintPage& page, double X1, double Y1, double X2, double Y2) {
  const PrintMapping& m = page.map;
  if (!RectangleMeetsBox(WorldBox{m.Pleft_x, m.Pleft_y, m.PRight_x, m.PRight_y}, X1, Y1, X2, Y2)) return;
  const QPoint a = m.WorldToPrintPixel(X1, Y1), b = m.WorldToPrintPixel(X2, Y2);
  page.dc.Rectangle(a.x(), a.y(), b.x(), b.y());
}

bool TendPrint(PrintPage& page, double X1, double Y1, uint32_t color, double pen_ban) {
  const PrintMapping& m = page.map;
  const WorldBox box = m.FrameBox();
  // The negated form also turns away a NaN coordinate, since every comparison with it is false.
  if (!(box.left_x <= X1 && X1 <= box.Right_x && box.left_y <= Y1 && Y1 <= box.Right_y)) return false;
  // Dividing by the print scale gives a world radius that the mapping scales back: 2 mm at scale
  // 0.5 becomes 4 world units.
  const double rho = pen_ban / m.FPrintbairitu;
  if (!RectangleMeetsBox(box, X1 - rho, Y1 - rho, X1 + rho, Y1 + rho)) return false;
  DeviceContext& dc = page.dc;
  // These settings stay on the page's context afterwards; the pen colour is not set, so the
  // outline keeps the caller's.
  dc.brush.style = BrushStyle::Solid;
  dc.brush.color = color;
  dc.pen.style = PenStyle::Solid;
  dc.pen.width = 1;
  // Opposite corners of the square around the point: (10, 20) with rho 4 gives (6, 24) and (14,
  // 16).
  const QPoint a = m.WorldToPrintPixel(X1 - rho, Y1 + rho), b = m.WorldToPrintPixel(X1 + rho, Y1 - rho);
  dc.Ellipse(a.x(), a.y(), b.x(), b.y());
  return true;
}

}  // namespace kelvo
