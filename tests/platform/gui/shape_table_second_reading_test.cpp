// A second reading of the table of remembered figure shapes: long random runs of lines, ellipses
// and rectangles over every pen style, width, brush and raster mode, on contexts that alternate
// (plain and antialiased, batched or not) and share the one table, with more distinct shapes than
// it holds and shapes met again before and after it is emptied, each run painted once with the
// table and once afresh: the pictures must agree pixel for pixel.
#include "platform/gui/gdi.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <random>
#include <string>

namespace kelvo {
namespace shape_table_reading {

QImage Speckled(int w, int h, uint32_t seed) {
  QImage img(w, h, QImage::Format_RGB32);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, 0xFF000000u | (rng() & 0x00FFFFFFu));
  return img;
}

int PixelsApart(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// One context's figures: `count` of them, each of a pen, brush and size drawn from the run's
// source, about half of them new shapes (sizes from the whole range a shape may take, up to and
// past its limit of 256 pixels) and the rest shapes met before.
struct FigureRun {
  uint32_t seed;
  int count;
  bool antialiased, batch, clip;
  PenMode mode;
};

void Paint(DeviceContext& dc, const FigureRun& r) {
  std::mt19937 rng(r.seed);
  const auto pick = [&](int k) { return int(rng() % uint32_t(k)); };
  static const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash,       PenStyle::Dot,
                                    PenStyle::DashDot, PenStyle::DashDotDot, PenStyle::Clear};
  static const BrushStyle brushes[] = {BrushStyle::Solid, BrushStyle::Clear, BrushStyle::Solid, BrushStyle::Cross};
  dc.antialiased = r.antialiased;
  if (r.clip) dc.SetClipRect(QRect(25, 15, 250, 200));
  if (r.batch) dc.BeginDraw();
  for (int i = 0; i < r.count; ++i) {
    const bool known = pick(2) == 0;  // one of a few dozen sizes, met many times
    const int style = known ? i % 3 : pick(6), width = known ? 1 + i % 2 : 1 + pick(6);
    dc.pen = {styles[style], r.mode, width, 0x00101010u * uint32_t(1 + pick(15))};
    dc.brush = {brushes[pick(4)], 0x00204060u + uint32_t(pick(64))};
    const int edge = pick(20) == 0 ? 254 + pick(5) : 180;
    const int a = known ? 2 + i % 13 : pick(edge) - edge / 3, b = known ? 3 + i % 11 : pick(edge) - edge / 3;
    const int x = 20 + pick(40), y = 20 + pick(40);
    switch (pick(3)) {
      case 0:
        dc.MoveTo(x, y);
        dc.LineTo(x + a, y + b);
        break;
      case 1:
        dc.Ellipse(x, y, x + a, y + b);
        break;
      default:
        dc.Rectangle(x + a, y + b, x, y);
        break;
    }
  }
  dc.EndDraw();
}

TEST(ShapeTableSecondReading, RandomRunsMatchFiguresPaintedAfresh) {
  // Enough new shapes over the runs that the table is emptied several times; each run follows
  // others of other contexts, so that a shape is often found that another kind of context put in.
  const FigureRun runs[] = {
      {1, 9000, false, false, false, PenMode::Copy}, {2, 6000, true, true, false, PenMode::Xor},
      {3, 9000, false, true, true, PenMode::Xor},    {4, 3000, true, false, false, PenMode::Copy},
      {5, 12000, false, true, false, PenMode::Copy}, {6, 6000, true, true, true, PenMode::Xor},
      {1, 9000, false, false, true, PenMode::Xor},   {7, 4000, false, false, false, PenMode::NotXor},
  };
  for (const FigureRun& r : runs) {
    SCOPED_TRACE("run seed " + std::to_string(r.seed) + (r.antialiased ? " antialiased" : "") + (r.batch ? " batch" : "") +
                 (r.clip ? " clipped" : "") + " mode " + std::to_string(int(r.mode)));
    QImage fresh = Speckled(320, 260, r.seed), remembered = fresh;
    for (QImage* img : {&fresh, &remembered}) {
      DeviceContext dc(img);
      dc.cacheFigures = img == &remembered;
      Paint(dc, r);
    }
    EXPECT_EQ(PixelsApart(fresh, remembered), 0);
  }
}

// Flat ellipses whose one-pixel outline the painter ends a pixel or two beyond their box, among
// other figures painted after them over the same place: set from the table, they leave the
// pixels painted afresh, and leave nothing behind for the figures that follow.
TEST(ShapeTableSecondReading, FlatEllipsesStrayingPastTheirBoxAsPaintedAfresh) {
  QImage fresh = Speckled(200, 120, 9), remembered = fresh;
  for (QImage* img : {&fresh, &remembered}) {
    DeviceContext dc(img);
    dc.cacheFigures = img == &remembered;
    for (int w = 38; w <= 48; ++w)
      for (int h = 2; h <= 12; ++h)
        for (const bool xorMode : {false, true}) {
          dc.pen = {PenStyle::Solid, xorMode ? PenMode::Xor : PenMode::Copy, 1, 0x00102030u * uint32_t(1 + h % 5)};
          dc.brush = {h % 3 == 0 ? BrushStyle::Solid : BrushStyle::Clear, 0x00405060u};
          const int x = 10 + (w * 7 + h * 3) % 120, y = 10 + (w + h * 5) % 90;
          dc.Ellipse(x + w, y, x, y + h);
          dc.Rectangle(x, y, x + h, y + w / 4);
          dc.MoveTo(x, y + h);
          dc.LineTo(x + w, y);
        }
    dc.EndDraw();
  }
  EXPECT_EQ(PixelsApart(fresh, remembered), 0);
}

}  // namespace shape_table_reading
}  // namespace kelvo
