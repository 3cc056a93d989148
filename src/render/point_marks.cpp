// The point marker: size bands by the display scale, colour codes by form, one device ellipse.
#include "render/point_marks.h"

#include <algorithm>

namespace kelvo {

// Turns the zoom into a pen width, brush and world radius, then picks the colour and draws one
// ellipse. Dividing the radius by F keeps the screen size fixed within a band: at F = 10 it is
// 0.09 in world units, 0.9 once zoomed.
void DrawPointMark(RenderContext& rc, double X1, double Y1, uint8_t color, PointMarkForm form) {
  const double F = rc.view.Fbairitu;
  const WorldBox b = rc.ViewBox();
  if (form != PointMarkForm::Redraw) {
    const double xlo = std::min(b.left_x, b.Right_x), xhi = std::max(b.left_x, b.Right_x);
    const double ylo = std::min(b.left_y, b.Right_y), yhi = std::max(b.left_y, b.Right_y);
    if (!(xlo <= X1 && X1 <= xhi && ylo <= Y1 && Y1 <= yhi)) return;
  }
  // Without FDothyouzi nothing is drawn at 0.6 or below, so the last band, pen width 1, is reached
  // only with it set.
  if (!rc.settings.FDothyouzi && !(F > 0.6)) return;
  DeviceContext& dc = rc.dc;
  double R;
  if (F > 30) {
    dc.pen.width = 1;
    // The fill copies the pen colour found on entry, as the marker's own is set later; DrawElement
    // therefore sets the pen first.
    dc.brush = GdiBrush{BrushStyle::Solid, dc.pen.color};
    R = 1.2 / F;
  } else {
    dc.brush.style = BrushStyle::Clear;
    if (F > 8) dc.pen.width = 4, R = 0.9 / F;
    else if (F > 2) dc.pen.width = 3, R = 0.7 / F;
    else if (F > 0.6) dc.pen.width = 2, R = 0.6 / F;
    else dc.pen.width = 1, R = 0.4 / F;
  }
  const DrawSettings& s = rc.settings;
  const bool convert = form == PointMarkForm::Tend || form == PointMarkForm::Gdi || form == PointMarkForm::TendD2D;
  auto conv = [&](uint32_t c) { return convert ? rc.XorColor(c) : c; };
  uint32_t c;
  // Gdi converts the pen colours but keeps this one as stored.
  if (color == kColorSelected) c = form == PointMarkForm::Gdi ? s.FSentakucol : conv(s.FSentakucol);
  else if (color == kColorBackground) c = s.Color;
  else if (color == kColorShownOnly || color == kColorShownOnly2) c = conv(s.FSentakucol3);
  else if (color == kColorRed && form == PointMarkForm::TendD2D) c = 0x000000FF;
  else c = conv(rc.pens.Pen_color[color]);
  dc.pen.color = c;
  dc.pen.style = PenStyle::Solid;
  dc.Ellipse(rc.X(X1 - R), rc.Y(Y1 - R), rc.X(X1 + R), rc.Y(Y1 + R));
  dc.pen.width = 1;
}

}  // namespace kelvo
