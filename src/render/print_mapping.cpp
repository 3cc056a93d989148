// The world-to-printer mapping and the print frame's boxes.
#include "render/print_mapping.h"

#include "geometry/point_angle.h"
#include "platform/numeric.h"
#include "platform/angle_units.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

// Gives the boxes that elements are tested against, in the print frame's own axes. FrameBox turns
// the stored corners back through this method, while PageBox inverts the pixel mapping and needs
// no frame angle. Both pivot on the near corner.
void PrintMapping::TurnIntoFrame(double x, double y, double& fx, double& fy) const {
  const double a = WrapAngle360Once(-pri_kakudo) * kPi / 180;
  const double c = std::cos(a), sn = std::sin(a);
  const double dx = x - Pleft_x, dy = y - Pleft_y;
  fx = Pleft_x + dx * c - dy * sn;
  fy = Pleft_y + dx * sn + dy * c;
}

WorldBox PrintMapping::FrameBox() const {
  if (pri_kakudo == 0) {
    return {std::min(Pleft_x, PRight_x), std::min(Pleft_y, PRight_y), std::max(Pleft_x, PRight_x),
            std::max(Pleft_y, PRight_y)};
  }
  const double xs[3] = {PRight_x, PRight_x, Pleft_x}, ys[3] = {Pleft_y, PRight_y, PRight_y};
  // The pivot maps to itself, so it seeds the box unturned. The far corner is stored already
  // turned, so turning it back gives the frame's true opposite corner.
  WorldBox b{Pleft_x, Pleft_y, Pleft_x, Pleft_y};
  for (int i = 0; i < 3; ++i) {
    double x, y;
    TurnIntoFrame(xs[i], ys[i], x, y);
    b.left_x = std::min(b.left_x, x), b.Right_x = std::max(b.Right_x, x);
    b.left_y = std::min(b.left_y, y), b.Right_y = std::max(b.Right_y, y);
  }
  return b;
}

WorldBox PrintMapping::PageBox() const {
  const double s = FPrintbairitu;
  // A zero, negative or NaN scale or density cannot be divided by, so the box shrinks to the near
  // corner.
  if (!(s > 0) || !(Pmm_x > 0) || !(Pmm_y > 0)) return {Pleft_x, Pleft_y, Pleft_x, Pleft_y};
  // The page's pixel rectangle taken back through the mapping.
  const double right = Print_width * Pmm_x, bottom = Print_HeightPixel;
  const double x0 = Pleft_x, x1 = Pleft_x + right / (Pmm_x * s);
  const double y0 = Pleft_y + (Print_HeightPixel - bottom) / (Pmm_y * s), y1 = Pleft_y + Print_HeightPixel / (Pmm_y * s);
  if (!FPrintKaiten) return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  // Undo the quarter turn: x' = Pleft_x - dy + W / s, y' = Pleft_y + dx.
  const double w = Print_width / s;
  // With w = 400 and a page 300 high in world units, dx runs 0 to 300 and dy 400 down to 0, hence
  // the min and max below.
  const double dx0 = y0 - Pleft_y, dx1 = y1 - Pleft_y;
  const double dy0 = Pleft_x + w - x0, dy1 = Pleft_x + w - x1;
  return {Pleft_x + std::min(dx0, dx1), Pleft_y + std::min(dy0, dy1), Pleft_x + std::max(dx0, dx1),
          Pleft_y + std::max(dy0, dy1)};
}

}  // namespace kelvo
