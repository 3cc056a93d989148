// The world-to-printer mapping in both page orientations, the frame boxes, the part and tile
// selection of the passes, each against a second reading written here from the rules alone.
#include "print_fixture.h"

#include "platform/numeric.h"
#include "render/boxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

namespace kelvo {
namespace {

using test::PrintWorld;

PrintMapping Page(double pmm, double s, double w, double h, int hp) {
  PrintMapping m;
  m.PrintSet(pmm * 25.4, pmm * 25.4, w, h, s, hp);
  return m;
}

TEST(PrintMapping, CornersAndDroppedFractions) {
  struct Case {
    bool turned;
    double x, y;
    int px, py;
  };
  // One pixel per millimetre at scale 1, frame near corner (10, 20), page 200 x 100.
  const Case cases[] = {
      {false, 10, 20, 0, 100},      // the near corner: bottom left of the printable area
      {false, 12.9, 20, 2, 100},    // 2.9 pixels drop to 2
      {false, 9.5, 20, 0, 100},     // -0.5 drops toward zero, to 0, never to -1
      {false, 8.5, 20, -1, 100},    // -1.5 to -1
      {false, 10, 20.7, 0, 99},     // 99.3 to 99
      {false, 10, 19.5, 0, 100},    // 100.5 to 100
      {true, 10, 20, 200, 100},     // turned: the near corner is the bottom right corner
      {true, 11, 20, 200, 99},      // one millimetre along the frame's x: one pixel up the page
      {true, 10, 21, 199, 100},     // along its y: to the left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.turned << " " << c.x << "," << c.y);
    PrintMapping m = Page(1, 1, 200, 100, 100);
    m.Pleft_x = 10, m.Pleft_y = 20;
    m.FPrintKaiten = c.turned;
    EXPECT_EQ(m.WorldToPrintPixel(c.x, c.y), QPoint(c.px, c.py));
  }
}

TEST(PrintMapping, FarPointsSaturateInsteadOfOverflowing) {
  PrintMapping m = Page(23.6, 1, 200, 100, 2360);
  for (double v : {1e300, -1e300, 3e9, -3e9}) {
    const QPoint p = m.WorldToPrintPixel(v, v);
    EXPECT_EQ(std::abs(p.x()), kPrintPixelLimit);
    EXPECT_EQ(std::abs(p.y()), kPrintPixelLimit);
  }
  EXPECT_EQ(m.WorldToPrintPixel(std::nan(""), 0).x(), 0);
}

// The mapping read again from its rules: the turned page goes a quarter turn through the complex
// number cos(pi/2) + i sin(pi/2), then the page width moves it right.
QPoint SecondReading(const PrintMapping& m, double x, double y) {
  const double s = m.FPrintbairitu;
  if (m.FPrintKaiten) {
    const std::complex<double> turn(std::cos(M_PI / 2), std::sin(M_PI / 2));
    const std::complex<double> p = std::complex<double>(x - m.Pleft_x, y - m.Pleft_y) * turn;
    x = m.Pleft_x + p.real() + m.Print_width / s;
    y = m.Pleft_y + p.imag();
  }
  const double px = std::trunc(m.Pmm_x * s * (x - m.Pleft_x));
  const double py = std::trunc(m.Print_HeightPixel - m.Pmm_y * s * (y - m.Pleft_y));
  return QPoint(int(px), int(py));
}

TEST(PrintMapping, AgreesWithASecondReadingOnRandomPoints) {
  std::mt19937 rng(56);
  auto u = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  for (int i = 0; i < 20000; ++i) {
    PrintMapping m = Page(u(1, 48), u(0.05, 4), u(50, 900), u(50, 900), int(u(100, 20000)));
    m.Pleft_x = u(-5000, 5000), m.Pleft_y = u(-5000, 5000);
    m.FPrintKaiten = i % 2 == 1;
    const double x = m.Pleft_x + u(-2000, 2000), y = m.Pleft_y + u(-2000, 2000);
    ASSERT_EQ(m.WorldToPrintPixel(x, y), SecondReading(m, x, y)) << i;
  }
}

TEST(PrintMapping, PageBoxHoldsEveryPointThatLandsOnThePage) {
  std::mt19937 rng(7);
  auto u = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  for (bool turned : {false, true}) {
    PrintMapping m = Page(11.8, 0.5, 200, 100, 1181);
    m.Pleft_x = 30, m.Pleft_y = -40;
    m.FPrintKaiten = turned;
    const WorldBox b = m.PageBox();
    int landed = 0;
    for (int i = 0; i < 20000; ++i) {
      const double x = u(-600, 600), y = u(-600, 600);
      const QPoint p = m.WorldToPrintPixel(x, y);
      if (p.x() < 1 || p.y() < 1 || p.x() > 200 * 11.8 - 2 || p.y() > 1181 - 2) continue;
      ++landed;
      ASSERT_TRUE(b.left_x <= x && x <= b.Right_x && b.left_y <= y && y <= b.Right_y) << turned << " " << x << "," << y;
    }
    EXPECT_GT(landed, 500);
  }
}

TEST(PrintMapping, FrameBoxOfATurnedFrameHoldsTheWholeFrame) {
  PrintMapping m;
  m.Pleft_x = 100, m.Pleft_y = 50;
  m.PRight_x = 300, m.PRight_y = 150;
  EXPECT_EQ(m.FrameBox().Right_x, 300);
  // Turned by 90 degrees: the far corner of a 200 x 100 frame turned about the near corner.
  m.pri_kakudo = 90;
  m.PRight_x = 100 - 100, m.PRight_y = 50 + 200;
  const WorldBox b = m.FrameBox();
  EXPECT_NEAR(b.left_x, 100, 1e-9);
  EXPECT_NEAR(b.left_y, 50, 1e-9);
  EXPECT_NEAR(b.Right_x, 300, 1e-9);
  EXPECT_NEAR(b.Right_y, 150, 1e-9);
  // Turned by 30 degrees the box is larger than the frame but holds all of it.
  m.pri_kakudo = 30;
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  m.PRight_x = 100 + 200 * c - 100 * s, m.PRight_y = 50 + 200 * s + 100 * c;
  const WorldBox t = m.FrameBox();
  for (double fx : {100.0, 200.0, 300.0})
    for (double fy : {50.0, 100.0, 150.0}) {
      EXPECT_LE(t.left_x - 1e-9, fx);
      EXPECT_LE(fx, t.Right_x + 1e-9);
      EXPECT_LE(t.left_y - 1e-9, fy);
      EXPECT_LE(fy, t.Right_y + 1e-9);
    }
}

// The part selection read again: A and B from the near corner by W and H turned by the angle,
// exact within 0.001 degree of the quarter turns, the gaps turned by the angle wrapped once.
void Turn(double deg, double x, double y, double& rx, double& ry) {
  const double quarters[] = {0, 90, 180, 270, 360};
  for (double q : quarters)
    if (std::fabs(deg - q) <= 0.001) {
      const int k = int(q / 90) % 4;
      const double c[] = {1, 0, -1, 0}, s[] = {0, 1, 0, -1};
      rx = x * c[k] - y * s[k], ry = x * s[k] + y * c[k];
      return;
    }
  const double a = deg * M_PI / 180;
  rx = x * std::cos(a) - y * std::sin(a), ry = x * std::sin(a) + y * std::cos(a);
}

TEST(PrintParts, AgreeWithASecondReadingOnRandomFrames) {
  std::mt19937 rng(9);
  auto u = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const double angles[] = {0, 90, 180, 270, 360, 0.0005, 89.9995, 270.0009, 30, 123.4, -45, 359.9};
  for (int i = 0; i < 4000; ++i) {
    PrintMapping m = Page(u(1, 30), u(0.1, 3), u(50, 500), u(50, 500), 100);
    m.Pleft_x = u(-1000, 1000), m.Pleft_y = u(-1000, 1000);
    m.pri_kakudo = i % 3 == 0 ? angles[size_t(i) % std::size(angles)] : u(-360, 360);
    m.FPrintKaiten = i % 2 == 0;
    m.Fpaki_x = int(u(0, 20)), m.Fpaki_y = int(u(0, 20));
    double W = m.Print_width / m.FPrintbairitu, H = m.Print_Height / m.FPrintbairitu;
    if (m.FPrintKaiten) std::swap(W, H);
    double fx, fy;
    Turn(m.pri_kakudo, W, H, fx, fy);
    m.PRight_x = m.Pleft_x + fx, m.PRight_y = m.Pleft_y + fy;
    const double wrapped = m.pri_kakudo < 0 ? m.pri_kakudo + 360 : m.pri_kakudo >= 360 ? m.pri_kakudo - 360 : m.pri_kakudo;
    double ax, ay, bx, by, g1x, g1y, g2x, g2y, g3x, g3y;
    Turn(m.pri_kakudo, W, 0, ax, ay);
    Turn(m.pri_kakudo, 0, H, bx, by);
    Turn(wrapped, m.Fpaki_x, 0, g1x, g1y);
    Turn(wrapped, 0, m.Fpaki_y, g2x, g2y);
    Turn(wrapped, m.Fpaki_x, m.Fpaki_y, g3x, g3y);
    const double want[5][2] = {{m.Pleft_x, m.Pleft_y},
                               {m.Pleft_x, m.Pleft_y},
                               {m.Pleft_x + ax + g1x, m.Pleft_y + ay + g1y},
                               {m.Pleft_x + bx + g2x, m.Pleft_y + by + g2y},
                               {m.PRight_x + g3x, m.PRight_y + g3y}};
    for (uint8_t part = 0; part <= 4; ++part) {
      PrintMapping moved = m;
      SelectPrintPart(moved, part);
      ASSERT_NEAR(moved.Pleft_x, want[part][0], 1e-9) << i << " part " << int(part);
      ASSERT_NEAR(moved.Pleft_y, want[part][1], 1e-9) << i << " part " << int(part);
      ASSERT_NEAR(moved.PRight_x - moved.Pleft_x, m.PRight_x - m.Pleft_x, 1e-9);
      ASSERT_NEAR(moved.PRight_y - moved.Pleft_y, m.PRight_y - m.Pleft_y, 1e-9);
    }
    // Tiles move by the frame's own extent and the gap, along +x and down.
    const int ix = 1 + i % 4, iy = 1 + (i / 4) % 3;
    PrintMapping tile = m;
    SelectPrintTile(tile, ix, iy);
    ASSERT_NEAR(tile.Pleft_x, m.Pleft_x + (ix - 1) * (std::fabs(fx) + m.Fpaki_x), 1e-9);
    ASSERT_NEAR(tile.Pleft_y, m.Pleft_y - (iy - 1) * (std::fabs(fy) + m.Fpaki_y), 1e-9);
  }
}

TEST(PrintParts, PartThreeOfAFourSheetFrameWithGaps) {
  // 200 x 100 mm page at scale 1, gaps (5, 7), angle 0: part 3 begins H + 7 above.
  PrintWorld w;
  w.map.Fprint_htyp = 2, w.map.Fpaki_x = 5, w.map.Fpaki_y = 7;
  w.map.Pleft_x = 10, w.map.Pleft_y = 20, w.map.PRight_x = 210, w.map.PRight_y = 120;
  const PrintMapping before = w.map;
  PrintMapping moved = w.map;
  SelectPrintPart(moved, 3);
  EXPECT_EQ(moved.Pleft_x, 10);
  EXPECT_EQ(moved.Pleft_y, 20 + 100 + 7);
  // Printed: a point at that near corner lands on the bottom left pixel of the page, and the
  // pass's own copy moved while the caller's frame stays.
  w.Point(12, 129);
  w.drawing.pens.Pen_Tenkei[1] = 1.5f;
  PrintDrawit(w.drawing, w.map, w.dc, 3);
  EXPECT_NE(w.At(1, 97), 0xFFFFFFu);
  EXPECT_TRUE(before == w.map);
  // The screen frame draws its further sheets with the same offsets: sheet 3 of the unturned
  // frame lies at K2 - P1 + (0, 7).
  PrintSheetFrame f{10, 20, 210, 20, 10, 120, 210, 120, 5, 0, 0, 7, 5, 7};
  double ox, oy;
  PrintSheetOffset(f, 3, ox, oy);
  EXPECT_EQ(ox, 0);
  EXPECT_EQ(oy, 107);
}

}  // namespace
}  // namespace kelvo
