// The device context: XOR drawing restores pixels exactly, pen patterns, figure edges, arcs,
// clipping, direct lines against the pixel-by-pixel drawer, and Japanese text (rotated and
// vertical).
#include "platform/gui/gdi.h"

#include <QFontInfo>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// A background where every pixel differs from its neighbours, so that a change shows anywhere.
QImage Noise(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  uint32_t s = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1103515245u + 12345u;
      img.setPixel(x, y, 0xFF000000u | (s >> 8));
    }
  return img;
}

// A small repeatable generator: Next(n) gives 0..n-1.
struct Lcg {
  uint32_t s;
  int Next(int n) {
    s = s * 1103515245u + 12345u;
    return int((s >> 8) % uint32_t(n));
  }
};

QImage White(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(0xFFFFFFFFu);
  return img;
}

int CountDiff(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Box of the pixels that differ from white.
QRect Painted(const QImage& img) {
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) r |= QRect(x, y, 1, 1);
  return r;
}

struct FigureCase {
  const char* name;
  bool closed;
  std::function<void(DeviceContext&)> draw;
};

const FigureCase kFigures[] = {
    {"line", false, [](DeviceContext& dc) { dc.MoveTo(3, 4); dc.LineTo(90, 61); }},
    {"polyline", false, [](DeviceContext& dc) { dc.Polyline({{5, 5}, {60, 5}, {60, 50}, {5, 50}, {40, 20}}); }},
    {"polygon", true, [](DeviceContext& dc) { dc.Polygon({{10, 10}, {80, 15}, {20, 60}, {70, 55}}); }},
    {"ellipse", true, [](DeviceContext& dc) { dc.Ellipse(7, 9, 88, 58); }},
    {"rectangle", true, [](DeviceContext& dc) { dc.Rectangle(12, 8, 70, 50); }},
    {"roundrect", true, [](DeviceContext& dc) { dc.RoundRect(12, 8, 70, 50, 16, 12); }},
    {"arc", false, [](DeviceContext& dc) { dc.Arc(10, 10, 80, 60, 80, 10, 10, 60); }},
    {"pie", true, [](DeviceContext& dc) { dc.Pie(10, 10, 80, 60, 80, 35, 45, 60); }},
    {"chord", true, [](DeviceContext& dc) { dc.Chord(10, 10, 80, 60, 10, 10, 80, 35); }},
    {"float line", false, [](DeviceContext& dc) { dc.DrawLine({2.3, 60.7}, {95.2, 3.9}); }},
};

TEST(DeviceContext, FiguresDrawnTwiceInXorLeaveEveryPixelAsItWas) {
  for (PenMode mode : {PenMode::Xor, PenMode::NotXor})
    for (PenStyle style : {PenStyle::Solid, PenStyle::Dash, PenStyle::Clear})
      for (int width : {1, 4})
        for (BrushStyle brush : {BrushStyle::Solid, BrushStyle::Clear, BrushStyle::DiagCross})
          for (const FigureCase& f : kFigures) {
            SCOPED_TRACE(std::string(f.name) + " mode " + std::to_string(int(mode)) + " style " +
                         std::to_string(int(style)) + " width " + std::to_string(width) + " brush " +
                         std::to_string(int(brush)));
            const QImage before = Noise(100, 70);
            QImage img = before;
            DeviceContext dc(&img);
            dc.antialiased = true;  // must not matter under a raster operation
            dc.pen = {style, mode, width, 0x00C0C0C0};
            dc.brush = {brush, 0x00305070};
            f.draw(dc);
            if (style != PenStyle::Clear || (f.closed && brush != BrushStyle::Clear)) {
              EXPECT_GT(CountDiff(before, img), 0) << "the figure drew nothing";
            }
            f.draw(dc);
            EXPECT_EQ(CountDiff(before, img), 0);
          }
}

TEST(DeviceContext, XorChangesEachPixelOfAFilledFigureOnce) {
  // Fill and outline overlap along the edge; a pixel changed twice would fall back to the background.
  const QImage before = Noise(60, 40);
  QImage img = before;
  DeviceContext dc(&img);
  dc.pen = {PenStyle::Solid, PenMode::Xor, 1, 0x00FF8040};
  dc.brush = {BrushStyle::Solid, 0x00FF8040};
  dc.Rectangle(10, 5, 30, 25);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool inside = x >= 10 && x < 30 && y >= 5 && y < 25;
      const QRgb expected = inside ? before.pixel(x, y) ^ 0x004080FF : before.pixel(x, y);
      ASSERT_EQ(img.pixel(x, y), expected) << x << "," << y;
    }
  // The corner of a polyline is one pixel of one figure: it changes once, not twice.
  img = before;
  dc.Polyline({{5, 30}, {20, 30}, {20, 38}});
  EXPECT_EQ(img.pixel(20, 30), before.pixel(20, 30) ^ 0x004080FF);
  EXPECT_EQ(img.pixel(12, 30), before.pixel(12, 30) ^ 0x004080FF);
  // NOT-XOR gives the complement of the XOR result.
  img = before;
  dc.pen.mode = PenMode::NotXor;
  dc.Rectangle(10, 5, 30, 25);
  EXPECT_EQ(img.pixel(15, 15), 0xFF000000 | (~(before.pixel(15, 15) ^ 0x004080FF) & 0xFFFFFF));
}

TEST(DeviceContext, BrokenPensHaveTheirGapsWhereThePatternSays) {
  struct Case {
    PenStyle style;
    int width;
    BrushStyle brush;
    const char* row;  // x = 0 .. 59 along y = 5; 'b' marks the brush colour
  };
  const Case cases[] = {
      {PenStyle::Dash, 1, BrushStyle::Clear,
       "##################......##################......############"},
      {PenStyle::Dot, 1, BrushStyle::Clear,
       "###...###...###...###...###...###...###...###...###...###..."},
      {PenStyle::DashDot, 1, BrushStyle::Clear,
       "#########......###......#########......###......#########..."},
      {PenStyle::DashDotDot, 1, BrushStyle::Clear,
       "#########...###...###...#########...###...###...#########..."},
      // A solid brush shows in the gaps; a wide pen is always solid.
      {PenStyle::Dash, 1, BrushStyle::Solid,
       "##################bbbbbb##################bbbbbb############"},
      {PenStyle::Dash, 3, BrushStyle::Clear,
       "############################################################"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    QImage img = White(70, 12);
    DeviceContext dc(&img);
    dc.pen = {c.style, PenMode::Copy, c.width, 0x000000FF};
    dc.brush = {c.brush, 0x0000FF00};
    dc.MoveTo(0, 5);
    dc.LineTo(60, 5);
    std::string row;
    for (int x = 0; x < 60; ++x) {
      const uint32_t p = dc.Pixel(x, 5);
      row += p == 0x000000FF ? '#' : p == 0x0000FF00 ? 'b' : '.';
    }
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(dc.Pixel(60, 5), c.width > 1 ? 0x000000FFu : 0x00FFFFFFu) << "end pixel";
    EXPECT_EQ(dc.PenPos(), QPoint(60, 5));
  }
}

TEST(DeviceContext, FigureEdgesFollowTheBoxConvention) {
  QImage img = White(40, 30);
  DeviceContext dc(&img);
  dc.brush.style = BrushStyle::Clear;
  dc.Rectangle(10, 5, 20, 15);  // the right and bottom edges lie outside
  EXPECT_EQ(Painted(img), QRect(QPoint(10, 5), QPoint(19, 14)));
  img = White(40, 30);
  dc.Ellipse(10, 5, 21, 16);
  EXPECT_EQ(Painted(img), QRect(QPoint(10, 5), QPoint(20, 15)));
  // Colours are 0x00BBGGRR.
  dc.pen.color = 0x000000FF;
  dc.MoveTo(0, 0);
  dc.LineTo(5, 0);
  EXPECT_EQ(QColor(img.pixel(2, 0)), QColor(Qt::red));
  dc.SetPixel(30, 20, 0x00FF0000);
  EXPECT_EQ(QColor(img.pixel(30, 20)), QColor(Qt::blue));
  EXPECT_EQ(dc.Pixel(30, 20), 0x00FF0000u);
  EXPECT_EQ(dc.Pixel(-1, 0), 0xFFFFFFFFu);
}

TEST(DeviceContext, ArcsRunCounterClockwiseBetweenTheRays) {
  // From the ray to the east to the ray to the north: the upper right quarter only.
  QImage img = White(50, 50);
  DeviceContext dc(&img);
  dc.Arc(0, 0, 41, 41, 45, 20, 20, -5);
  const QRect box = Painted(img);
  EXPECT_GE(box.left(), 19);
  EXPECT_LE(box.bottom(), 21);
  EXPECT_EQ(box.right(), 40);
  EXPECT_EQ(box.top(), 0);
  // The other way round gives the other three quarters.
  img = White(50, 50);
  dc.Arc(0, 0, 41, 41, 20, -5, 45, 20);
  EXPECT_EQ(Painted(img), QRect(QPoint(0, 0), QPoint(40, 40)));
  EXPECT_EQ(img.pixel(35, 6) & 0xFFFFFF, 0xFFFFFFu);  // on the circle in the upper right: left out
  // Equal rays give the whole ellipse, pixel for pixel.
  QImage whole = White(50, 50), arc = White(50, 50);
  DeviceContext wholeDc(&whole), arcDc(&arc);
  wholeDc.brush.style = BrushStyle::Clear;
  wholeDc.Ellipse(3, 4, 45, 40);
  arcDc.Arc(3, 4, 45, 40, 60, 22, 60, 22);
  EXPECT_EQ(CountDiff(whole, arc), 0);
  // On a flat ellipse the ends lie on the rays (45 degrees up right, 45 degrees up left).
  img = White(110, 50);
  dc.Arc(0, 0, 101, 41, 100, -30, 0, -30);
  const QRect flat = Painted(img);
  EXPECT_NEAR(flat.left(), 50 - 20 / std::sqrt(1 + 0.16) * 1.0, 3);  // x of the ray's meeting point
  EXPECT_NEAR(flat.right(), 50 + 20 / std::sqrt(1 + 0.16), 3);
}

TEST(DeviceContext, ClippingKeepsPixelsOutsideUntouched) {
  const QRect clip(20, 10, 30, 25);
  for (PenMode mode : {PenMode::Copy, PenMode::Xor}) {
    const QImage before = Noise(80, 50);
    QImage img = before;
    DeviceContext dc(&img);
    dc.SetClipRect(clip);
    dc.pen = {PenStyle::Solid, mode, 3, 0x00FFFFFF};
    dc.brush = {BrushStyle::Solid, 0x00123456};
    dc.Ellipse(0, 0, 80, 50);
    dc.MoveTo(0, 0);
    dc.LineTo(79, 49);
    dc.font.height = -30;
    dc.TextOut(0, 5, "図面図面");
    dc.FillRect(QRect(0, 0, 80, 50));
    dc.SetPixel(5, 5, 0);
    int inside = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 80; ++x) {
        if (clip.contains(x, y)) inside += img.pixel(x, y) != before.pixel(x, y);
        else ASSERT_EQ(img.pixel(x, y), before.pixel(x, y)) << x << "," << y;
      }
    EXPECT_GT(inside, 0);
    dc.ClearClip();
    dc.SetPixel(5, 5, 0);
    EXPECT_EQ(dc.Pixel(5, 5), 0u);
  }
}

// A line whose end points' box, widened by half its pen's width and two pixels, misses the clip is
// not drawn at all: that box must hold every pixel a line paints, for every pen, raster operation
// and flavour. Each line is drawn alone on a clear image, and a line beside a clip leaves the
// clipped image as it was.
TEST(DeviceContext, ALinePaintsOnlyWithinItsBoxWidenedByHalfItsPen) {
  Lcg random{77};
  for (const bool smooth : {false, true})
    for (const PenMode mode : {PenMode::Copy, PenMode::Xor, PenMode::NotXor})
      for (const PenStyle style : {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot})
        for (int width = 0; width <= 9; ++width) {
          SCOPED_TRACE(std::to_string(smooth) + " mode " + std::to_string(int(mode)) + " style " +
                       std::to_string(int(style)) + " width " + std::to_string(width));
          for (int k = 0; k < 6; ++k) {
            const QPoint from(20 + random.Next(40), 20 + random.Next(40));
            const QPoint to = k == 0 ? from : QPoint(20 + random.Next(40), 20 + random.Next(40));
            const QImage before = White(80, 80);
            QImage img = before;
            {
              DeviceContext dc(&img);
              dc.antialiased = smooth;
              dc.pen = {style, mode, width, 0x00000000u};
              dc.MoveTo(from.x(), from.y());
              dc.LineTo(to.x(), to.y());
            }
            const int margin = std::max(1, width) / 2 + 2;
            const QRect reach = QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin);
            for (int y = 0; y < 80; ++y)
              for (int x = 0; x < 80; ++x)
                if (!reach.contains(x, y)) {
                  ASSERT_EQ(img.pixel(x, y), before.pixel(x, y)) << x << "," << y;
                }
            // Clipped to the pixels just beyond that box, the line changes nothing.
            QImage clipped = before;
            {
              DeviceContext dc(&clipped);
              dc.antialiased = smooth;
              dc.pen = {style, mode, width, 0x00000000u};
              dc.SetClipRect(QRect(reach.right() + 1, 0, 80, 80));
              dc.MoveTo(from.x(), from.y());
              dc.LineTo(to.x(), to.y());
            }
            EXPECT_EQ(CountDiff(clipped, before), 0);
          }
        }
}

// A clip set inside a batch right after a turned text (whose turn the painter still holds) is
// the clip's rectangle of device pixels, not that rectangle turned.
TEST(DeviceContext, AClipSetAfterATurnedTextIsInDevicePixels) {
  const QRect clip(20, 10, 30, 25);
  for (const bool smooth : {false, true}) {
    QImage img = White(80, 50);
    DeviceContext dc(&img);
    dc.antialiased = smooth;
    dc.BeginDraw();
    dc.font.height = -12;
    dc.SetTransform(QTransform(0, -1, 1, 0, 60, 45));
    dc.TextOut(0, 0, "図");
    dc.ResetTransform();
    const QImage before = dc.Image()->copy();
    dc.SetClipRect(clip);
    dc.brush = {BrushStyle::Solid, 0x00123456};
    dc.FillRect(QRect(0, 0, 80, 50));
    dc.EndDraw();
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 80; ++x) {
        if (clip.contains(x, y)) ASSERT_EQ(img.pixel(x, y), 0xFF563412u) << x << "," << y;
        else ASSERT_EQ(img.pixel(x, y), before.pixel(x, y)) << x << "," << y;
      }
  }
}

TEST(DeviceContext, FiguresFarBeyondTheImageDrawTheirVisiblePart) {
  // Zoomed-in drawings hand over device coordinates near the ends of the integer range.
  for (int big : {100000, 2000000000})
    for (PenMode mode : {PenMode::Copy, PenMode::Xor}) {
      SCOPED_TRACE(big);
      QImage img = White(100, 100);
      DeviceContext dc(&img);
      dc.pen = {PenStyle::Solid, mode, 1, 0x000000FF};
      dc.brush = {BrushStyle::Solid, 0x0000FF00};
      dc.MoveTo(-big, -big);
      dc.LineTo(big, big);
      EXPECT_EQ(Painted(img), QRect(0, 0, 100, 100));  // the diagonal
      img.fill(0xFFFFFFFF);
      dc.Rectangle(-big, -big, big, 50);
      EXPECT_EQ(Painted(img), QRect(0, 0, 100, 50));
      img.fill(0xFFFFFFFF);
      dc.Arc(-big, -big, big, 50, -big, 0, big, 0);  // the lower half: its bottom runs along y = 49
      const QRect arc = Painted(img);
      EXPECT_EQ(arc.width(), 100);
      EXPECT_EQ(arc.height(), 1);
      EXPECT_NEAR(arc.top(), 49, 1);  // a pixel of rounding at a radius of 2e9 pixels
    }
}

TEST(DeviceContext, RememberedFiguresMatchFiguresPaintedAfresh) {
  // Many small figures of each shape at many places (each shape recurs, some cross the image's
  // edge or the clip), in a batch and without one, against the same figures painted one by one.
  struct Pen {
    PenStyle style;
    int width;
    BrushStyle brush;
  };
  const Pen pens[] = {{PenStyle::Solid, 2, BrushStyle::Clear}, {PenStyle::Solid, 3, BrushStyle::Solid},
                      {PenStyle::Solid, 4, BrushStyle::Clear}, {PenStyle::Solid, 1, BrushStyle::Solid},
                      {PenStyle::Dot, 1, BrushStyle::Clear},   {PenStyle::Dash, 1, BrushStyle::Solid},
                      {PenStyle::Clear, 1, BrushStyle::Solid}};
  auto draw = [&](DeviceContext& dc, const Pen& pen, PenMode mode) {
    Lcg random{99};
    auto next = [&](int n) { return random.Next(n); };
    dc.pen = {pen.style, mode, pen.width, 0x00203040};
    dc.brush = {pen.brush, 0x00C08020};
    for (int i = 0; i < 400; ++i) {
      const int x = next(220) - 10, y = next(140) - 10, a = next(9) * 3, b = next(7) * 4;
      dc.pen.color = 0x00203040 + uint32_t(i);
      if (i % 3 == 0) {
        dc.MoveTo(x, y);
        dc.LineTo(x + a - 12, y + b - 12);
      } else if (i % 3 == 1) {
        dc.Ellipse(x, y, x + a + 1, y + b + 1);
      } else {
        dc.Rectangle(x + a + 1, y, x, y + b + 1);  // corners in either order
      }
    }
  };
  // Under XOR a second pass would erase the first, so one pass is compared: its shapes recur.
  for (PenMode mode : {PenMode::Copy, PenMode::Xor})
    for (const Pen& pen : pens)
      for (bool clip : {false, true})
        for (bool batch : {false, true}) {
          SCOPED_TRACE(std::to_string(int(pen.style)) + " width " + std::to_string(pen.width) + " brush " +
                       std::to_string(int(pen.brush)) + (clip ? " clipped" : "") + (batch ? " batch" : "") +
                       (mode == PenMode::Xor ? " xor" : ""));
          QImage fresh = Noise(200, 120), remembered = fresh;
          for (QImage* img : {&fresh, &remembered}) {
            DeviceContext dc(img);
            dc.cacheFigures = img == &remembered;
            if (clip) dc.SetClipRect(QRect(30, 20, 120, 70));
            if (batch) dc.BeginDraw();
            draw(dc, pen, mode);
            if (mode == PenMode::Copy) draw(dc, pen, mode);  // the second time every shape is known
            dc.EndDraw();
          }
          EXPECT_EQ(CountDiff(fresh, remembered), 0);
        }
}

TEST(DeviceContext, RememberedFiguresMatchFiguresPaintedAfreshPastTheTablesBounds) {
  // More distinct shapes than the table holds (dotted lines at every slope), and wide ones of more
  // pixels than it holds: it is emptied and filled again, and shapes met before and after an
  // emptying are set at once; every pixel is the one painted afresh.
  struct Case {
    PenStyle style;
    int width, reach, figures;
  };
  for (const Case& c : {Case{PenStyle::Dot, 1, 110, 40000}, Case{PenStyle::Solid, 5, 120, 12000}}) {
    SCOPED_TRACE("width " + std::to_string(c.width));
    QImage fresh = Noise(300, 300), remembered = fresh;
    for (QImage* img : {&fresh, &remembered}) {
      DeviceContext dc(img);
      dc.cacheFigures = img == &remembered;
      dc.BeginDraw();
      Lcg random{7};
      for (int i = 0; i < c.figures; ++i) {
        dc.pen = {c.style, PenMode::Copy, c.width, 0x00102030u * uint32_t(1 + i % 7)};
        // Half the figures are new dashes, half repeat one of a few dozen.
        const int dx = i % 2 ? random.Next(2 * c.reach + 1) - c.reach : i % 37 - 18;
        const int dy = i % 2 ? random.Next(2 * c.reach + 1) - c.reach : i % 23 - 11;
        const int x = 140 + random.Next(20), y = 140 + random.Next(20);
        dc.MoveTo(x - dx / 2, y - dy / 2);
        dc.LineTo(x - dx / 2 + dx, y - dy / 2 + dy);
      }
      dc.EndDraw();
    }
    EXPECT_EQ(CountDiff(fresh, remembered), 0);
  }
}

TEST(DeviceContext, RememberedTextsMatchTextsPaintedAfresh) {
  // Texts of several faces, sizes (on both sides of the size up to which the painter keeps glyph
  // images), widths, weights and slants, one character or several, in many colours, some running
  // over the image's or the clip's edge, mixed with texts that are never remembered (turned,
  // vertical, on a solid background, antialiased) and with figures, in a batch or not: set from
  // remembered pixels they leave the pixels of texts painted every time.
  const QString texts[] = {QStringLiteral("平"), QStringLiteral("W"),   QStringLiteral("g"), QStringLiteral("階段 UP"),
                           QStringLiteral(" "),  QStringLiteral("（"), QStringLiteral("ｶ"), QStringLiteral("fj")};
  const QString faces[] = {QStringLiteral("IPAGothic"), QStringLiteral("IPAMincho"), QStringLiteral("IPAPGothic")};
  for (bool clip : {false, true})
    for (bool batch : {false, true}) {
      SCOPED_TRACE(std::string(clip ? "clipped" : "whole image") + (batch ? " batch" : ""));
      QImage fresh = Noise(260, 180), remembered = fresh;
      for (QImage* img : {&fresh, &remembered}) {
        DeviceContext dc(img);
        dc.cacheGlyphs = img == &remembered;
        if (clip) dc.SetClipRect(QRect(40, 30, 150, 110));
        if (batch) dc.BeginDraw();
        Lcg random{56};
        auto next = [&](int n) { return random.Next(n); };
        dc.brush.style = BrushStyle::Clear;
        for (int i = 0; i < 600; ++i) {
          // A few fonts recur, so that most texts are set from their remembered pixels.
          const int f = next(6);
          dc.font.face = faces[f % 3];
          dc.font.height = f < 3 ? -(10 + 3 * f) : -(70 + 4 * f);
          dc.font.width = f == 2 ? 7 : 0;
          dc.font.weight = f == 4 ? 700 : 400;
          dc.font.italic = f == 5;
          dc.font.escapement = 0;
          dc.font.color = 0x00102030u * uint32_t(1 + next(7));
          dc.antialiased = false;
          dc.brush.style = BrushStyle::Clear;
          switch (next(12)) {
            case 0: dc.font.escapement = 300; break;
            case 1: dc.font.face = QStringLiteral("@") + dc.font.face; break;
            case 2: dc.brush = {BrushStyle::Solid, 0x00E0F0F0}; break;
            case 3: dc.antialiased = true; break;
            case 4:
              dc.pen = {PenStyle::Solid, PenMode::Copy, 2, 0x000000FF};
              dc.MoveTo(next(260), next(180));
              dc.LineTo(next(260), next(180));
              continue;
            default: break;
          }
          dc.TextOut(next(300) - 40, next(220) - 40, texts[next(8)]);
        }
        dc.EndDraw();
      }
      EXPECT_EQ(CountDiff(fresh, remembered), 0);
    }
}

TEST(DeviceContext, HeldAntialiasedLinesMatchLinesDrawnAtOnce) {
  // Runs of antialiased lines in a few colours (some of no length, some crossing the image's
  // edge) between everything that must see them drawn first: XOR lines and figures, pixel reads
  // and writes, wide and broken pens, text, clip and transform changes and the smooth flavour
  // switched off and on. Held and drawn together they leave the pixels of lines drawn one by one.
  // In runs of three colours, and in a new colour at every line among more colours than the
  // context keeps painter pens for.
  for (const int colours : {3, 23})
  for (bool clip : {false, true}) {
    SCOPED_TRACE(clip ? "clipped" : "whole image");
    SCOPED_TRACE(colours);
    QImage held = Noise(64, 40), once = held;
    std::vector<uint32_t> readHeld, readOnce;
    for (QImage* img : {&held, &once}) {
      DeviceContext dc(img);
      dc.holdLines = img == &held;
      std::vector<uint32_t>& read = img == &held ? readHeld : readOnce;
      if (clip) dc.SetClipRect(QRect(8, 5, 44, 28));
      dc.BeginDraw();
      Lcg random{2024};
      auto next = [&](int n) { return random.Next(n); };
      for (int i = 0; i < 1500; ++i) {
        dc.antialiased = true;
        dc.pen = {PenStyle::Solid, PenMode::Copy, 1,
                  0x00203040u * uint32_t(1 + (colours == 3 ? i / 40 % 3 : i * 7 % colours))};
        const int x = next(76) - 6, y = next(52) - 6;
        const int k = next(40);
        if (k < 28) {
          dc.MoveTo(x, y);
          dc.LineTo(k == 0 ? x : x + next(31) - 15, k == 1 ? y : y + next(31) - 15);
          continue;
        }
        switch (k) {
          case 28: dc.pen.mode = PenMode::Xor; dc.MoveTo(x, y); dc.LineTo(next(64), next(40)); break;
          case 29: dc.pen.mode = PenMode::Xor; dc.Ellipse(x, y, x + 9, y + 6); break;
          case 30: read.push_back(dc.Pixel(x, y)); break;
          case 31: dc.SetPixel(x, y, 0x0000FF00u); break;
          case 32: dc.pen.width = 2; dc.MoveTo(x, y); dc.LineTo(x + 12, y - 5); break;
          case 33: dc.pen.style = PenStyle::Dash; dc.MoveTo(x, y); dc.LineTo(x - 30, y + 9); break;
          case 34: dc.font.color = 0x00000080u; dc.TextOut(x, y, QStringLiteral("A1")); break;
          case 35: dc.SetTransform(QTransform::fromTranslate(next(3), 0)); break;
          case 36: dc.ResetTransform(); break;
          case 37: clip ? dc.SetClipRect(QRect(next(16), next(12), 40, 24)) : dc.ClearClip(); break;
          case 38: dc.antialiased = false; dc.MoveTo(x, y); dc.LineTo(x + 9, y + 14); break;
          default: dc.Polyline({QPoint(x, y), QPoint(x + 6, y + 3), QPoint(x + 2, y + 11)}); break;
        }
      }
      dc.EndDraw();
    }
    EXPECT_EQ(CountDiff(held, once), 0);
    EXPECT_EQ(readHeld, readOnce);
  }
}

TEST(DeviceContext, KeptRowsHoldThePixelsOfEverythingDrawn) {
  // A context that keeps only some rows leaves out the lines and figures that cannot reach them:
  // those rows come out as on a context that draws everything. Random antialiased lines (short,
  // long, of no length, level and upright ones beside the kept rows), wide and broken lines,
  // polylines, ellipses, rectangles, arcs, XOR figures and text, under no transform, a shift by
  // whole and by fractional pixels, and a turn (which keeps everything).
  struct Case {
    int first, last;
    QTransform transform;
  };
  const Case cases[] = {{0, 0, QTransform()},
                        {17, 17, QTransform()},
                        {10, 25, QTransform()},
                        {39, 39, QTransform()},
                        {12, 20, QTransform::fromTranslate(3, -2)},
                        {12, 20, QTransform::fromTranslate(0.5, 0.25)},
                        {12, 20, QTransform().rotate(20)}};
  bool leftOut = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rows " << c.first << ".." << c.last);
    QImage kept = Noise(64, 40), all = kept;
    for (QImage* img : {&kept, &all}) {
      DeviceContext dc(img);
      dc.antialiased = true;
      dc.SetTransform(c.transform);
      if (img == &kept) dc.KeepRows(c.first, c.last);
      dc.BeginDraw();
      Lcg random{77};
      auto next = [&](int n) { return random.Next(n); };
      for (int i = 0; i < 1200; ++i) {
        dc.pen = {PenStyle::Solid, PenMode::Copy, 1, 0x00306090u * uint32_t(1 + i % 5)};
        dc.brush.style = BrushStyle::Clear;
        const int x = next(76) - 6, y = next(52) - 6;
        // Rows just beside the kept ones, where a figure's reach ends.
        const int edge = (next(2) ? c.first - 1 - next(4) : c.last + 1 + next(4));
        switch (next(16)) {
          case 0: dc.MoveTo(x, edge); dc.LineTo(x + next(40) - 20, edge); break;
          case 1: dc.MoveTo(x, edge); dc.LineTo(x + next(3) - 1, edge - 8 + 16 * next(2)); break;
          case 2: dc.MoveTo(x, y); dc.LineTo(x, y); break;
          case 3: dc.MoveTo(x, y); dc.LineTo(next(64), next(40)); break;
          case 4: dc.pen.width = 2 + next(2); dc.MoveTo(x, edge); dc.LineTo(x + 12, edge); break;
          case 5: dc.pen.style = PenStyle::Dot; dc.MoveTo(x, y); dc.LineTo(x + 20, edge); break;
          case 6: dc.Polyline({QPoint(x, edge), QPoint(x + 6, edge), QPoint(x + 9, y)}); break;
          case 7: dc.Ellipse(x, edge - 9, x + 14, edge); break;
          case 8: dc.Ellipse(x, edge + 1, x + 9, edge + 8); break;
          case 9:
            dc.brush = {BrushStyle::Solid, 0x00805020u};
            dc.Rectangle(x, edge, x + 7, edge + 3);
            break;
          case 10: dc.Arc(x, edge - 6, x + 12, edge + 6, x + 12, edge, x, edge); break;
          case 11: dc.pen.mode = PenMode::Xor; dc.MoveTo(x, edge); dc.LineTo(x + 15, edge); break;
          case 12:
            dc.pen.mode = PenMode::Xor;
            dc.brush = {BrushStyle::Solid, 0x00102030u};
            dc.Ellipse(x, edge - 4, x + 8, edge);
            break;
          case 13: dc.font.color = 0x00000080u; dc.TextOut(x, edge, QStringLiteral("A1")); break;
          default: dc.MoveTo(x, y); dc.LineTo(x + next(31) - 15, y + next(31) - 15); break;
        }
      }
      dc.EndDraw();
    }
    for (int y = std::max(c.first, 0); y <= std::min(c.last, 39); ++y)
      for (int x = 0; x < 64; ++x) ASSERT_EQ(kept.pixel(x, y), all.pixel(x, y)) << x << ", " << y;
    leftOut = leftOut || CountDiff(kept, all) > 0;
  }
  EXPECT_TRUE(leftOut) << "nothing was left out";
}

TEST(DeviceContext, LinesOnTheImageMatchThePixelByPixelDrawer) {
  // A one-pixel solid line wholly on the image in copy or XOR mode is written without a test per
  // pixel; under NOT-XOR with the colour inverted the same line takes the drawer that tests every
  // pixel, and changes each pixel just as XOR with the colour itself does.
  Lcg random{7};
  auto next = [&](int n) { return random.Next(n); };
  constexpr int W = 72, H = 48;
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "single");
    // Copy mode, one line at a time on black, against the tested drawer's XOR on black.
    for (int i = 0; i < 400; ++i) {
      const int x1 = next(W), y1 = next(H);
      const int x2 = i % 5 == 0 ? x1 : next(W), y2 = i % 7 == 0 ? y1 : next(H);
      const uint32_t colour = 0x00102030u + uint32_t(i) * 0x010305u;
      QImage fast(W, H, QImage::Format_RGB32), tested(W, H, QImage::Format_RGB32);
      fast.fill(0xFF000000u), tested.fill(0xFF000000u);
      DeviceContext a(&fast), b(&tested);
      if (batch) a.BeginDraw(), b.BeginDraw();
      a.pen = {PenStyle::Solid, PenMode::Copy, 1, colour};
      b.pen = {PenStyle::Solid, PenMode::NotXor, 1, ~colour & 0x00FFFFFFu};
      a.MoveTo(x1, y1), b.MoveTo(x1, y1);
      a.LineTo(x2, y2), b.LineTo(x2, y2);
      a.EndDraw(), b.EndDraw();
      ASSERT_EQ(CountDiff(fast, tested), 0) << x1 << "," << y1 << " to " << x2 << "," << y2;
    }
    // XOR mode, many crossing lines on noise.
    QImage fast = Noise(W, H), tested = fast;
    DeviceContext a(&fast), b(&tested);
    if (batch) a.BeginDraw(), b.BeginDraw();
    for (int i = 0; i < 400; ++i) {
      const uint32_t colour = 0x00405060u + uint32_t(i) * 0x030507u;
      a.pen = {PenStyle::Solid, PenMode::Xor, 1, colour & 0x00FFFFFFu};
      b.pen = {PenStyle::Solid, PenMode::NotXor, 1, ~colour & 0x00FFFFFFu};
      const int x1 = next(W), y1 = next(H), x2 = next(W), y2 = next(H);
      a.MoveTo(x1, y1), b.MoveTo(x1, y1);
      a.LineTo(x2, y2), b.LineTo(x2, y2);
    }
    a.EndDraw(), b.EndDraw();
    EXPECT_EQ(CountDiff(fast, tested), 0);
  }
}

TEST(DeviceContext, StepsToNeighbouringPixelsInABatchMatchSingleCalls) {
  // In a batch, a copy-mode line to a neighbouring pixel (or to the same one) sets its start pixel
  // without the line drawer; single calls, which take the drawer, are the model. Runs of such
  // steps as the dash engines make them, with longer lines between, from and to the image's edges
  // and beyond them, with and without a clip, in several colours.
  Lcg random{23};
  auto next = [&](int n) { return random.Next(n); };
  constexpr int W = 40, H = 30;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    const bool clip = round % 2 == 1;
    const QRect clipRect(3 + round, 2, 25, 20 + round);
    QImage single = Noise(W, H), batch = single;
    DeviceContext a(&single), b(&batch);
    if (clip) a.SetClipRect(clipRect), b.SetClipRect(clipRect);
    b.BeginDraw();
    for (int i = 0; i < 3000; ++i) {
      if (i % 50 == 0) {
        const uint32_t colour = 0x00123456u * uint32_t(i / 50 + 1) & 0x00FFFFFFu;
        a.pen = b.pen = {PenStyle::Solid, PenMode::Copy, 1, colour};
      }
      if (i % 17 == 0) {
        const int x = next(W + 4) - 2, y = next(H + 4) - 2;
        a.MoveTo(x, y), b.MoveTo(x, y);
      }
      const QPoint p = a.PenPos();
      ASSERT_EQ(p, b.PenPos());
      const int reach = i % 11 == 0 ? 9 : 1;
      const int x = p.x() + next(2 * reach + 1) - reach, y = p.y() + next(2 * reach + 1) - reach;
      a.LineTo(x, y), b.LineTo(x, y);
    }
    b.EndDraw();
    EXPECT_EQ(CountDiff(single, batch), 0);
  }
}

TEST(DeviceContext, ABatchMixingModesAndReadsMatchesSingleCalls) {
  // XOR pixels of a batch are applied later; copy lines, painted figures, clips and reads in
  // between must see them in order (or commute with them), exactly as calls made one at a time do.
  Lcg random{11};
  auto next = [&](int n) { return random.Next(n); };
  auto draw = [&](DeviceContext& dc, std::vector<uint32_t>& reads) {
    random.s = 11;
    for (int i = 0; i < 300; ++i) {
      const int x = next(90), y = next(60), k = next(6);
      const PenMode mode = k == 1 ? PenMode::Copy : k == 3 ? PenMode::NotXor : PenMode::Xor;
      dc.pen = {PenStyle::Solid, mode, k == 4 ? 2 : 1, 0x00102030u * uint32_t(i % 7 + 1)};
      dc.brush = {k == 5 ? BrushStyle::Solid : BrushStyle::Clear, 0x00C08020};
      if (k != 2 && k != 5) {
        dc.MoveTo(x, y);
        dc.LineTo(x + next(30) - 15, y + next(30) - 15);
      } else {
        dc.Ellipse(x, y, x + next(12) + 2, y + next(12) + 2);
      }
      // Reads after every third figure only, so that painted XOR figures (those crossing the
      // image's edge) also meet XOR pixels still pending in the batch.
      if (i % 3 == 2) reads.push_back(dc.Pixel(next(100), next(70)));
      if (i % 50 == 49) dc.SetClipRect(QRect(next(20), next(20), 60, 40));
      if (i % 50 == 24) dc.ClearClip();
    }
  };
  QImage single = Noise(100, 70), batch = single;
  std::vector<uint32_t> singleReads, batchReads;
  {
    DeviceContext dc(&single);
    draw(dc, singleReads);
  }
  {
    DeviceContext dc(&batch);
    dc.BeginDraw();
    draw(dc, batchReads);
    dc.EndDraw();
  }
  EXPECT_EQ(CountDiff(single, batch), 0);
  EXPECT_EQ(singleReads, batchReads);
}

TEST(DeviceContext, JapaneseTextPaintsGlyphsInsideItsCell) {
  QImage img = White(200, 60);
  DeviceContext dc(&img);
  dc.brush.style = BrushStyle::Clear;
  dc.font.face = "ＭＳ ゴシック";
  dc.font.height = -32;
  const QString text = "日本語";
  dc.TextOut(10, 12, text);
  const QSize extent = dc.TextExtent(text);
  EXPECT_EQ(extent.width(), 96);  // three full-width characters of one em each
  const QRect painted = Painted(img);
  ASSERT_FALSE(painted.isEmpty());
  EXPECT_TRUE(QRect(QPoint(10, 12), extent).contains(painted)) << painted.x() << "," << painted.y();
  EXPECT_GT(painted.width(), 80);
  int dark = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) dark += (img.pixel(x, y) & 0xFFFFFF) == 0;
  EXPECT_GT(dark, 200);  // glyph strokes, not a placeholder box outline

  // A solid brush fills the cell behind the text.
  img = White(200, 60);
  dc.brush = {BrushStyle::Solid, 0x0000FFFF};
  dc.TextOut(10, 12, text);
  EXPECT_EQ(dc.Pixel(11, 13), 0x0000FFFFu);
  EXPECT_EQ(dc.Pixel(9, 13), 0x00FFFFFFu);
}

TEST(DeviceContext, FontHeightAndWidthSetTheCell) {
  QImage img = White(10, 10);
  DeviceContext dc(&img);
  dc.font.face = "ＭＳ ゴシック";
  dc.font.height = 40;  // cell height
  EXPECT_NEAR(dc.TextExtent("あ").height(), 40, 1);
  dc.font.height = -40;  // em height: the cell is taller
  EXPECT_GT(dc.TextExtent("あ").height(), 41);
  EXPECT_NEAR(dc.TextExtent("あい").width(), 80, 1);
  dc.font.width = 10;  // average (half-width) character width
  EXPECT_NEAR(dc.TextExtent("あい").width(), 40, 2);
  EXPECT_NEAR(dc.TextExtent("12").width(), 20, 2);
}

// The stroke of "一" is wide and flat when the character stands upright.
bool LooksHorizontal(const QRect& r) { return r.width() > 3 * r.height(); }
bool LooksVertical(const QRect& r) { return r.height() > 3 * r.width(); }

TEST(DeviceContext, RotatedAndVerticalText) {
  QImage img = White(120, 120);
  DeviceContext dc(&img);
  dc.brush.style = BrushStyle::Clear;
  dc.font.height = -30;
  dc.font.face = "ＭＳ ゴシック";

  // Escapement 900: the baseline runs up the page from the reference point.
  dc.font.escapement = 900;
  dc.TextOut(20, 100, "一二");
  QRect r = Painted(img);
  EXPECT_GE(r.left(), 20);
  EXPECT_LE(r.bottom(), 100);
  EXPECT_GT(r.height(), 40);

  // A horizontal face turned down the page lays the characters on their side...
  img = White(120, 120);
  dc.font.escapement = 2700;
  dc.TextOut(60, 10, "一");
  EXPECT_TRUE(LooksVertical(Painted(img)));

  // ...the vertical face stands them upright, one em apart down the page, left of the point.
  img = White(120, 120);
  dc.font.face = "@ＭＳ ゴシック";
  dc.TextOut(60, 10, "一");
  r = Painted(img);
  EXPECT_TRUE(LooksHorizontal(r)) << r.width() << "x" << r.height();
  EXPECT_LE(r.right(), 60);
  EXPECT_GE(r.top(), 10);
  img = White(120, 120);
  dc.TextOut(60, 10, "一一一");
  r = Painted(img);
  EXPECT_GT(r.height(), 60);  // two em steps and the stroke
  EXPECT_LT(r.height(), 90);
  EXPECT_EQ(dc.TextExtent("一一一").width(), 90);
}

TEST(DeviceContext, PathsRecordFiguresInsteadOfDrawing) {
  QImage img = White(120, 80);
  DeviceContext dc(&img);
  std::vector<QPoint> points;
  std::vector<uint8_t> types;
  EXPECT_EQ(dc.GetPath(&points, &types), -1);  // no path yet
  dc.BeginPath();
  dc.MoveTo(10, 10);
  dc.LineTo(50, 10);
  dc.LineTo(50, 40);
  dc.CloseFigure();
  dc.MoveTo(60, 60);
  dc.PolyBezierTo({{70, 40}, {90, 40}, {100, 60}});
  dc.Rectangle(5, 50, 15, 70);
  EXPECT_EQ(dc.GetPath(nullptr, nullptr), -1);  // still open
  dc.EndPath();
  ASSERT_EQ(dc.GetPath(&points, &types), 11);
  EXPECT_EQ(points, std::vector<QPoint>({{10, 10}, {50, 10}, {50, 40}, {60, 60}, {70, 40}, {90, 40}, {100, 60},
                                         {5, 50}, {14, 50}, {14, 69}, {5, 69}}));
  EXPECT_EQ(types, std::vector<uint8_t>({PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO, PT_BEZIERTO,
                                         PT_BEZIERTO, PT_BEZIERTO, PT_MOVETO, PT_LINETO, PT_LINETO,
                                         PT_LINETO | PT_CLOSEFIGURE}));
  EXPECT_EQ(Painted(img), QRect());  // nothing was drawn

  // Flattening leaves lines only, along the curve from its start to its end.
  ASSERT_TRUE(dc.FlattenPath());
  const int n = dc.GetPath(&points, &types);
  ASSERT_GT(n, 11);
  for (int i = 0; i < n; ++i) EXPECT_TRUE((types[i] & ~PT_CLOSEFIGURE) != PT_BEZIERTO) << i;
  const auto start = std::find(points.begin(), points.end(), QPoint(60, 60));
  ASSERT_NE(start, points.end());
  EXPECT_EQ(types[start - points.begin()], PT_MOVETO);
  EXPECT_NE(std::find(start, points.end(), QPoint(100, 60)), points.end());

  // Drawing uses the path up.
  dc.pen.width = 1;
  EXPECT_TRUE(dc.StrokePath());
  EXPECT_EQ(dc.Pixel(30, 10), 0u);
  EXPECT_EQ(dc.GetPath(nullptr, nullptr), -1);
  EXPECT_FALSE(dc.FillPath());
}

TEST(DeviceContext, TextPathsHoldTheGlyphOutlines) {
  QImage img = White(200, 80);
  DeviceContext dc(&img);
  dc.font.height = -40;
  dc.font.escapement = 0;
  const QString text = "図形";
  const QRect cell(QPoint(20, 10), dc.TextExtent(text));
  dc.BeginPath();
  dc.TextOut(20, 10, text);
  dc.EndPath();
  ASSERT_TRUE(dc.FlattenPath());
  std::vector<QPoint> points;
  std::vector<uint8_t> types;
  const int n = dc.GetPath(&points, &types);
  ASSERT_GT(n, 20);
  int closedFigures = 0;
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(points[i])) << points[i].x() << "," << points[i].y();
    closedFigures += (types[i] & PT_CLOSEFIGURE) != 0;
  }
  EXPECT_GT(closedFigures, 4);  // the strokes of two characters
  EXPECT_EQ(Painted(img), QRect());
  dc.brush = {BrushStyle::Solid, 0};
  ASSERT_TRUE(dc.FillPath());
  const QRect painted = Painted(img);
  EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(painted));
  EXPECT_GT(painted.width(), 60);
}

TEST(DeviceContext, PolygonRegionsByWindingOrAlternateRule) {
  // A five-pointed star: its centre is inside by winding and outside by the alternate rule.
  const std::vector<QPoint> star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  const QRegion winding = CreatePolygonRgn(star, true);
  const QRegion alternate = CreatePolygonRgn(star, false);
  EXPECT_TRUE(PtInRegion(winding, 50, 50));
  EXPECT_FALSE(PtInRegion(alternate, 50, 50));
  EXPECT_TRUE(PtInRegion(alternate, 50, 15));
  EXPECT_FALSE(PtInRegion(winding, 5, 80));
}

TEST(DeviceContext, RecordingLogsCallsWithTheirArgumentsAndState) {
  QImage img = White(40, 30);
  DeviceContext dc(&img);
  std::vector<GdiCall> log;
  dc.StartRecording(&log, false);
  dc.pen.color = 0x000000FF;
  dc.MoveTo(1, 2);
  dc.LineTo(30, 20);
  dc.font.height = -9;
  dc.TextOut(5, 6, QStringLiteral("字"));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].name, QStringLiteral("LineTo"));
  EXPECT_EQ(log[1].args, (std::vector<double>{30, 20}));
  EXPECT_EQ(log[1].pen.color, 0x000000FFu);
  EXPECT_EQ(log[2].text, QStringLiteral("字"));
  EXPECT_EQ(log[2].font.height, -9);
  EXPECT_EQ(dc.PenPos(), QPoint(30, 20));
  EXPECT_EQ(Painted(img), QRect()) << "a log without drawing leaves the image alone";
  dc.StopRecording();
  // Inside a batch the figures land in the image as outside one.
  dc.BeginDraw();
  dc.MoveTo(0, 5);
  dc.LineTo(10, 5);
  dc.Ellipse(20, 10, 30, 20);
  dc.EndDraw();
  EXPECT_EQ(dc.Pixel(9, 5), 0x000000FFu);
  EXPECT_EQ(dc.Pixel(10, 5), 0x00FFFFFFu);
  EXPECT_NE(Painted(img), QRect());
}

TEST(DeviceContext, FloodFillUpToABorderOrOverAColour) {
  QImage img = White(30, 30);
  DeviceContext dc(&img);
  dc.brush = {BrushStyle::Clear, 0};
  dc.pen.color = 0x00000000;
  dc.Rectangle(5, 5, 20, 20);
  dc.brush = {BrushStyle::Solid, 0x0000FF00};
  dc.FloodFill(10, 10, 0x00000000, false);  // up to the black border
  EXPECT_EQ(dc.Pixel(10, 10), 0x0000FF00u);
  EXPECT_EQ(dc.Pixel(5, 10), 0x00000000u);
  EXPECT_EQ(dc.Pixel(25, 25), 0x00FFFFFFu);
  dc.brush.color = 0x00FF0000;
  dc.FloodFill(25, 25, 0x00FFFFFF, true);  // the white area outside
  EXPECT_EQ(dc.Pixel(25, 25), 0x00FF0000u);
  EXPECT_EQ(dc.Pixel(10, 10), 0x0000FF00u);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// A vector page gathers characters set one by one into runs of glyphs: each glyph stands where
// the character set alone stands, in its colour and font, and the runs keep their place among the
// other calls (a fill or a line after a character covers it, a character after them lies over
// them). Characters the face lacks and texts of several characters are drawn as texts. The vector
// page is painted into an image with the painter's own aliased text, against the raster context.
TEST(DeviceContext, GlyphRunsOfAVectorPageSetEachCharacterWhereItStandsAlone) {
  const QString texts[] = {QStringLiteral("平"), QStringLiteral("W"), QStringLiteral("g"), QStringLiteral("（"),
                           QStringLiteral("ｶ"), QStringLiteral("\U00020BB7"), QStringLiteral("fj"),
                           QStringLiteral("\u0E01")};  // 𠮷, and a Thai letter no IPA face has
  const QString faces[] = {QStringLiteral("IPAGothic"), QStringLiteral("IPAMincho")};
  QImage raster = White(320, 220), vector = raster;
  QPainter painter(&vector);
  painter.setRenderHints(QPainter::RenderHints());
  for (QImage* img : {&raster, &vector}) {
    std::unique_ptr<DeviceContext> dc =
        img == &raster ? std::make_unique<DeviceContext>(img) : std::make_unique<DeviceContext>(&painter, img->size());
    Lcg random{91};
    auto next = [&](int n) { return random.Next(n); };
    QPoint last(100, 100);  // where the last text stands: fills and lines often cross it
    for (int i = 0; i < 400; ++i) {
      const int f = next(4);
      dc->font.face = faces[f % 2];
      dc->font.height = -(14 + 6 * f);
      dc->font.width = f == 3 ? 9 : 0;
      dc->font.color = 0x00203040u * uint32_t(next(5));
      dc->brush.style = BrushStyle::Clear;
      switch (next(10)) {
        case 0:
          dc->brush = {BrushStyle::Solid, 0x00FFFFFFu * uint32_t(next(2))};
          dc->FillRect(QRect(last.x() + next(20), last.y() + next(20), 4 + next(12), 4 + next(12)));
          continue;
        case 1:
          dc->pen = {PenStyle::Solid, PenMode::Copy, 2, 0x000000FF};
          dc->MoveTo(last.x() - 10, last.y() + next(20));
          dc->LineTo(last.x() + 30, dc->PenPos().y() + next(9) - 4);
          continue;
        default:
          break;
      }
      last = QPoint(next(340) - 20, next(240) - 20);
      dc->TextOut(last.x(), last.y(), texts[next(8)]);
    }
    dc->EndDraw();
  }
  painter.end();
  EXPECT_EQ(CountDiff(raster, vector), 0);

}

// The vector page holds strokes of several pens (and a run of glyphs) at once while they cannot
// touch one pixel; wherever they may, the earlier ones are drawn first. The model draws every call
// at once (EndDraw between them) but for runs of strokes of one pen, which the page has always
// drawn as one figure; any overlap painted out of order shows.
TEST(DeviceContext, HeldStrokesOfAVectorPageKeepTheOrderOfEveryOverlap) {
  const QString texts[] = {QStringLiteral("平"), QStringLiteral("W"), QStringLiteral("g"), QStringLiteral("AB")};
  QImage held = White(400, 300), atOnce = held;
  for (QImage* img : {&held, &atOnce}) {
    QPainter painter(img);
    painter.setRenderHints(QPainter::RenderHints());
    DeviceContext dc(&painter, img->size());
    Lcg random{7};
    auto next = [&](int n) { return random.Next(n); };
    QPoint near(200, 150);  // where the last figures stand: the next often cross them
    int64_t lastPen = -1;
    for (int i = 0; i < 1500; ++i) {
      const int k = next(12);
      dc.pen = {k == 11 ? PenStyle::Dash : PenStyle::Solid, next(8) == 0 ? PenMode::Xor : PenMode::Copy, 2 + next(2),
                0x00402010u * uint32_t(next(4))};
      dc.brush.style = BrushStyle::Clear;
      if (next(3) == 0) near = QPoint(next(440) - 20, next(340) - 20);
      const int x = near.x() + next(60) - 30, y = near.y() + next(60) - 30;
      // The model draws each run of strokes of one pen together, every other call alone.
      const uint32_t ink = dc.pen.mode == PenMode::Xor ? dc.pen.color ^ 0x00FFFFFFu : dc.pen.color;
      const int64_t pen = k <= 7 || k == 11 ? int64_t(ink) << 8 | dc.pen.width << 1 | (k == 11) : -1;
      if (img == &atOnce && (pen < 0 || pen != lastPen)) dc.EndDraw();
      lastPen = pen;
      switch (k) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 11:
          dc.MoveTo(x, y);
          dc.LineTo(x + next(120) - 60, y + next(120) - 60);
          break;
        case 4:
        case 5:
          dc.Polyline({{x, y}, {x + next(40) - 20, y + 1}, {x + next(40), y + next(40) - 20}, {x - 30, y + 35}});
          break;
        case 6:
          dc.Arc(x - 20, y - 15, x + 20 + next(30), y + 15, x + 30, y - next(30), x - 30, y + next(30));
          break;
        case 7:
          dc.PolyBezierF({QPointF(x, y), QPointF(x + 20.5, y - 30), QPointF(x + 40, y + 30.25), QPointF(x + 60, y)});
          break;
        case 8:
        case 9:
          dc.font.face = QStringLiteral("IPAGothic");
          dc.font.height = -(12 + next(20));
          dc.font.color = 0x00104080u * uint32_t(next(3));
          dc.TextOut(x, y, texts[next(4)]);
          break;
        default:
          dc.brush = {BrushStyle::Solid, 0x00FFFFFFu * uint32_t(next(2))};
          dc.FillRect(QRect(x, y, 4 + next(20), 4 + next(20)));
          break;
      }
      if (img == &atOnce && pen < 0) dc.EndDraw();
    }
    dc.EndDraw();
  }
  EXPECT_EQ(CountDiff(held, atOnce), 0);
}

}  // namespace
}  // namespace kelvo
