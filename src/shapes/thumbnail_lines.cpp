// Thumbnail lines and points: clipping to the visible box, the pixel dash patterns of the line
// types and the point dots.
#include "shapes/thumbnail_renderer.h"

#include "geometry/segment_range.h"
#include "platform/gui/gdi.h"
#include "platform/numeric.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Whole values go straight to ThumbPixel; the overload for doubles truncates first, so both end in
// the same conversion.
int Px(int64_t v) { return ThumbPixel(v); }
int Px(double v) { return ThumbPixel(Trunc(v)); }

// First dash, gap, second dash and third dash of a line type, in pixels; none for solid types.
struct Dashes {
  int first = 0, gap = 0, second = 0, third = 0;
};
// Returns false and leaves d alone for a type without a pattern, which the caller takes as a solid
// line.
bool DashesOf(int type, Dashes& d) {
  switch (type) {
    case 2: d = {4, 3, 0, 0}; return true;
    case 3: d = {8, 5, 0, 0}; return true;
    case 4: d = {16, 3, 0, 0}; return true;
    case 5: d = {16, 3, 2, 0}; return true;
    case 6: d = {40, 3, 2, 0}; return true;
    case 7: d = {16, 3, 2, 2}; return true;
    case 8: d = {40, 3, 2, 2}; return true;
    case 9: d = {1, 3, 0, 0}; return true;
    case 10: d = {1, 4, 0, 0}; return true;
    default: return false;
  }
}

}  // namespace

// Clips in world coordinates before converting to pixels, so the dash pattern starts at the edge
// of the view and its length is bounded by the visible part.
void TZukeiDraw::DrawTypedLineGdi(int lineType, DeviceContext& dc, double x1, double y1, double x2, double y2) const {
  double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  if (!ClipSegmentToRect(x1, y1, x2, y2, Left_x, Left_y, Right_x, Right_y, cx1, cy1, cx2, cy2)) return;
  DrawDashedLineGdi(static_cast<double>(WorldToCellX(cx1)), static_cast<double>(WorldToCellY(cy1)),
                    static_cast<double>(WorldToCellX(cx2)), static_cast<double>(WorldToCellY(cy2)), lineType, dc);
}

void TZukeiDraw::DrawDashedLineGdi(double x1, double y1, double x2, double y2, int lineType, DeviceContext& dc) const {
  dc.MoveTo(Px(x1), Px(y1));
  dc.pen.style = PenStyle::Solid;
  const double dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  if (dx <= 0.001 && dy <= 0.001) return;
  const double L = std::sqrt(dx * dx + dy * dy);
  if (L < 1) return;
  Dashes d;
  if (!DashesOf(lineType, d)) {
    dc.LineTo(Px(x2), Px(y2));
    return;
  }
  // dx and dy are absolute, so the signs are put back here: from (0, 0) to (-30, 40) the unit step
  // is (-0.6, 0.8).
  const double ux = (x1 <= x2 ? 1 : -1) * dx / L, uy = (y1 <= y2 ? 1 : -1) * dy / L;
  double px = x1, py = y1, s = 0;
  for (int cycle = 0; cycle < 100000; ++cycle) {
    for (int dash : {d.first, d.second, d.third}) {
      if (dash <= 0) continue;
      s += dash;
      // A dash that would overshoot is cut at the end point, while a line that runs out within a
      // gap just stops. Type 2 over 10 pixels draws 0 to 4, then 7 to 10.
      if (s > L) {
        dc.LineTo(Px(x2), Px(y2));
        return;
      }
      // The position stays fractional and is converted only for drawing, so rounding does not add
      // up along the line.
      px += dash * ux, py += dash * uy;
      dc.LineTo(Px(px), Px(py));
      s += d.gap;
      if (s > L) return;
      px += d.gap * ux, py += d.gap * uy;
      dc.MoveTo(Px(px), Px(py));
    }
  }
}

void TZukeiDraw::DrawPointMarkGdi(int pen, DeviceContext& dc, double x, double y) const {
  if (bairitu <= 0.25) return;
  // The pen number is held within the table, so one out of range takes the nearest valid colour.
  const uint32_t colour = drawing_.pens.Pen_color[static_cast<size_t>(std::clamp(pen, 0, kPens - 1))];
  dc.pen.style = PenStyle::Solid;
  dc.pen.width = 1;
  dc.pen.color = colour;
  dc.brush.style = BrushStyle::Solid;
  dc.brush.color = colour;
  // Dividing by the scale keeps the dot the same size on the screen: at scale 2, k is 0.3 and 0.3
  // * 2 is again 0.6.
  const double k = 0.6 / bairitu;
  DrawEllipseBoxGdi(dc, x - k, y - k, x + k, y + k);
}

void TZukeiDraw::DrawEllipseBoxGdi(DeviceContext& dc, double x1, double y1, double x2, double y2) const {
  dc.Ellipse(Px(WorldToCellX(x1)), Px(WorldToCellY(y1)), Px(WorldToCellX(x2)), Px(WorldToCellY(y2)));
}

}  // namespace kelvo
