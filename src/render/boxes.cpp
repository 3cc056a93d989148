// Rectangles and rotated boxes of typed lines, and the print-range frame.
#include "render/boxes.h"

#include "geometry/point_angle.h"
#include "geometry/segment_range.h"
#include "render/line_types.h"
#include "platform/angle_units.h"

#include <cmath>

namespace kelvo {

namespace {

// The two inner corners K1, K2 of the box with diagonal P1-P2 and sides turned by kakudo; false
// for a degenerate diagonal.
bool DiagonalCorners(double x1, double y1, double x2, double y2, double kakudo, double& k1x, double& k1y,
                     double& k2x, double& k2y) {
  // Both corners come from crossing two turned side directions, one through each end of the
  // diagonal, so P1 and P2 themselves stay put whatever the angle.
  double rx, ry, sx, sy;
  RotateAbout(kakudo, x1, y1, x2, y1, rx, ry);  // (x2 - x1, 0) turned, from P1
  RotateAbout(kakudo, x2, y2, x2, y1, sx, sy);  // (0, y1 - y2) turned, from P2
  // A failure here leaves k2x and k2y unwritten, so callers must test the result before using
  // either corner.
  if (!LineLineIntersection(x1, y1, rx, ry, x2, y2, sx, sy, k1x, k1y)) return false;
  RotateAbout(kakudo, x2, y2, x1, y2, rx, ry);  // (x1 - x2, 0) turned, from P2
  RotateAbout(kakudo, x1, y1, x1, y2, sx, sy);  // (0, y2 - y1) turned, from P1
  return LineLineIntersection(x2, y2, rx, ry, x1, y1, sx, sy, k2x, k2y);
}

void DiagonalBox(RenderContext& rc, double x1, double y1, double x2, double y2, double k1x, double k1y, double k2x,
                 double k2y, double ox, double oy, uint8_t typ) {
  // The outline runs as two paths from P1 to P2, one over K1 and one over K2. The offset moves all
  // corners alike, so one set of corners serves every sheet.
  SenTos(rc, x1 + ox, y1 + oy, k1x + ox, k1y + oy, typ);
  SenTos(rc, k1x + ox, k1y + oy, x2 + ox, y2 + oy, typ);
  SenTos(rc, x1 + ox, y1 + oy, k2x + ox, k2y + oy, typ);
  SenTos(rc, k2x + ox, k2y + oy, x2 + ox, y2 + oy, typ);
}

}  // namespace

void Rectangled(RenderContext& rc, double X1, double Y1, double X2, double Y2) {
  if (RectangleMeetsBox(rc.ViewBox(), X1, Y1, X2, Y2)) Rectangled2(rc, X1, Y1, X2, Y2);
}

void Rectangled2(RenderContext& rc, double X1, double Y1, double X2, double Y2) {
  rc.dc.Rectangle(rc.X(X1), rc.Y(Y1), rc.X(X2), rc.Y(Y2));
}

void BoxSenTos3(RenderContext& rc, double x1, double y1, double x2, double y2, uint8_t typ) {
  // Only coinciding corners are refused. With y1 equal to y2 the box still goes through all four
  // calls, two of them along the same line.
  if (PointDistance(x1, y1, x2, y2) == 0) return;
  SenTos(rc, x1, y1, x2, y1, typ);
  SenTos(rc, x1, y1, x1, y2, typ);
  SenTos(rc, x1, y2, x2, y2, typ);
  SenTos(rc, x2, y1, x2, y2, typ);
}

void BoxSenTod(RenderContext& rc, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ) {
  const double w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
  // Past this test at least one extent exceeds 0.001, so the cases below separate a flat box from
  // a full one.
  if (w <= 0.001 && h <= 0.001) return;
  double bx, by, cx, cy, dx, dy;
  RotateAbout(kakudo, x1, y1, x2, y1, bx, by);
  RotateAbout(kakudo, x1, y1, x2, y2, cx, cy);
  RotateAbout(kakudo, x1, y1, x1, y2, dx, dy);
  // A flat box becomes a single turned side, since its opposite sides would lie practically on top
  // of each other.
  if (w > 0.001 && h < 0.001) return SenTos2(rc, x1, y1, bx, by, typ);
  if (w < 0.001 && h > 0.001) return SenTos2(rc, x1, y1, dx, dy, typ);
  SenTos2(rc, x1, y1, bx, by, typ);
  SenTos2(rc, dx, dy, cx, cy, typ);
  SenTos2(rc, x1, y1, dx, dy, typ);
  SenTos2(rc, bx, by, cx, cy, typ);
}

void BoxSenTod2(RenderContext& rc, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ) {
  if (PointDistance(x1, y1, x2, y2) == 0) return;
  double k1x, k1y, k2x, k2y;
  // Unlike BoxSenTod, which turns P2 about P1, this keeps both given points as corners and derives
  // the other two.
  if (!DiagonalCorners(x1, y1, x2, y2, kakudo, k1x, k1y, k2x, k2y)) return;
  DiagonalBox(rc, x1, y1, x2, y2, k1x, k1y, k2x, k2y, 0, 0, typ);
}

void PrintFrameSize(double Print_width, double Print_Height, double FPrintbairitu, bool FPrintKaiten, double& W,
                    double& H) {
  W = Print_width / FPrintbairitu;
  H = Print_Height / FPrintbairitu;
  // The exchange follows the scaling: a 200 by 280 page at scale 0.5 gives 400 by 560, or 560 by
  // 400 when turned.
  if (FPrintKaiten) std::swap(W, H);
}

void PrintFrameCorners(uint8_t P_kiten, double W, double H, double kakudo, double& x1, double& y1, double& x2,
                       double& y2) {
  // Offsets of the near and far corner from the anchor as multiples of W and H.
  struct AnchorRow {
    double nx, ny, fx, fy;
  };
  // In each row the far factors are the near ones plus 1, so the corners span exactly one W and
  // one H. Anchor 4 on (100, 100) with W 400, H 200 and no turn gives (-100, 0) and (300, 200).
  static constexpr AnchorRow kAnchors[9] = {
      {0, -1, 1, 0},       {0, -0.5, 1, 0.5},       {0, 0, 1, 1},
      {-0.5, -1, 0.5, 0},  {-0.5, -0.5, 0.5, 0.5},  {-0.5, 0, 0.5, 1},
      {-1, -1, 0, 0},      {-1, -0.5, 0, 0.5},      {-1, 0, 0, 1},
  };
  if (P_kiten > 8) return;
  const AnchorRow& r = kAnchors[P_kiten];
  const double a = WrapAngle360Once(kakudo) * kPi / 180;
  const double c = std::cos(a), s = std::sin(a);
  // The anchor is copied because the first place call overwrites x1 and y1, which the second still
  // needs as its origin.
  const double ax = x1, ay = y1;
  const auto place = [&](double dx, double dy, double& x, double& y) {
    // With anchor 2 at (0, 0), W 400, H 200 and a quarter turn, the far corner lands at about
    // (-200, 400).
    x = ax + dx * c - dy * s;
    y = ay + dx * s + dy * c;
  };
  place(r.nx * W, r.ny * H, x1, y1);
  place(r.fx * W, r.fy * H, x2, y2);
}

std::vector<std::pair<double, double>> PrintFrameSheets(double x1, double y1, double x2, double y2, double kakudo,
                                                       const PrintFrameLayout& layout) {
  std::vector<std::pair<double, double>> sheets;
  if (PointDistance(x1, y1, x2, y2) == 0) return sheets;
  // K1 and K2 start at zero and are filled by the next call; the gaps follow once the sides are
  // known to cross.
  PrintSheetFrame f{x1, y1, 0, 0, 0, 0, x2, y2};
  if (!DiagonalCorners(x1, y1, x2, y2, kakudo, f.k1x, f.k1y, f.k2x, f.k2y)) return sheets;
  sheets.emplace_back(0, 0);
  // Turning about the origin yields plain vectors, which PrintSheetOffset can add to the sides.
  RotateAbout(kakudo, 0, 0, layout.paki_x, 0, f.g1x, f.g1y);
  RotateAbout(kakudo, 0, 0, 0, layout.paki_y, f.g2x, f.g2y);
  RotateAbout(kakudo, 0, 0, layout.paki_x, layout.paki_y, f.g3x, f.g3y);
  double ox, oy;
  switch (layout.print_htyp) {
    case 1:
    case 2:
      // Layout 1 adds part 2 alone, layout 2 adds parts 2, 3 and 4.
      for (int part = 2; part <= (layout.print_htyp == 1 ? 2 : 4); ++part) {
        PrintSheetOffset(f, part, ox, oy);
        sheets.emplace_back(ox, oy);
      }
      break;
    case 3:
      // The first sheet is already listed, so tile (0, 0) is skipped: a 2 by 2 grid adds (0, 1),
      // (1, 0) and (1, 1) as (i, j).
      for (int i = 0; i < layout.pr_mai_x; ++i)
        for (int j = 0; j < layout.pr_mai_y; ++j)
          if (i != 0 || j != 0) {
            PrintTileOffset(std::fabs(x1 - x2), std::fabs(y1 - y2), layout.paki_x, layout.paki_y, i, j, ox, oy);
            sheets.emplace_back(ox, oy);
          }
      break;
    default:
      break;
  }
  return sheets;
}

void BoxSenTod3(RenderContext& rc, double x1, double y1, double x2, double y2, double kakudo, uint8_t typ,
                int printyo, const PrintFrameLayout& layout) {
  double k1x, k1y, k2x, k2y;
  // K1 and K2 are needed here for drawing, although PrintFrameSheets works them out again for its
  // offsets.
  if (PointDistance(x1, y1, x2, y2) == 0 || !DiagonalCorners(x1, y1, x2, y2, kakudo, k1x, k1y, k2x, k2y)) return;
  if (printyo != 1) return DiagonalBox(rc, x1, y1, x2, y2, k1x, k1y, k2x, k2y, 0, 0, typ);
  for (const auto& [ox, oy] : PrintFrameSheets(x1, y1, x2, y2, kakudo, layout))
    DiagonalBox(rc, x1, y1, x2, y2, k1x, k1y, k2x, k2y, ox, oy, typ);
}

void PrintSheetOffset(const PrintSheetFrame& f, int part, double& ox, double& oy) {
  switch (part) {
    // K1 minus the near corner is the turned width. An unturned 400 by 200 sheet with gaps of 10
    // gives (410, 0) for part 2, (0, 210) for part 3 and (410, 210) for part 4.
    case 2: ox = f.k1x - f.x1 + f.g1x, oy = f.k1y - f.y1 + f.g1y; return;
    case 3: ox = f.k2x - f.x1 + f.g2x, oy = f.k2y - f.y1 + f.g2y; return;
    case 4: ox = f.x2 - f.x1 + f.g3x, oy = f.y2 - f.y1 + f.g3y; return;
    default: ox = 0, oy = 0; return;
  }
}

void PrintTileOffset(double w, double h, int32_t paki_x, int32_t paki_y, int i, int j, double& ox, double& oy) {
  // For the same sheet and gaps, i = 1 and j = 2 give (410, -420); rows go down here, while parts
  // 3 and 4 above go up.
  ox = i * (w + paki_x);
  oy = -j * (h + paki_y);
}

}  // namespace kelvo
