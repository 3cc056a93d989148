// Typed lines: dash periods and the solid remainder, dotted lines on both flavours, pitch
// doubling, preview types, clipping, the per-pixel chord walk (and its jumps against the pattern
// fed pixel by pixel), the print engine, the stop by both mouse buttons, patterns without length
// drawn solid, and far points kept on their side.
#include "render/line_types.h"

#include "render_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <limits>
#include <string>

namespace kelvo {
namespace {

using test::RenderWorld;
using Segs = std::vector<std::vector<int>>;

TEST(TypedLines, PeriodsAndTheSolidRemainder) {
  struct Case {
    const char* name;
    bool d2d;
    uint8_t typ;
    int length;  // device pixels along y = 10 from x = 0
    Segs expected;
  };
  const Case cases[] = {
      // Type 3 (8 on, 5 off) shorter than a period: solid on both flavours.
      {"type 3 short plain", false, 3, 12, {{0, 10, 12, 10}}},
      {"type 3 short smooth", true, 3, 12, {{0, 10, 12, 10}}},
      // Type 2 (2 on, 2 off) over 10.5 periods: ten dashes and a remainder to the end point.
      {"type 2 10.5 periods", false, 2, 42,
       {{0, 10, 2, 10}, {4, 10, 6, 10}, {8, 10, 10, 10}, {12, 10, 14, 10}, {16, 10, 18, 10},
        {20, 10, 22, 10}, {24, 10, 26, 10}, {28, 10, 30, 10}, {32, 10, 34, 10}, {36, 10, 38, 10}, {40, 10, 42, 10}}},
      // Type 9 (1 on, 3 off) shorter than a period: nothing plain, one dot smooth.
      {"type 9 short plain", false, 9, 3, {}},
      {"type 9 short smooth", true, 9, 3, {{0, 10, 1, 10}}},
      // Type 6: long 40, gap 3, short 2, gap 3.
      {"type 6 one period", false, 6, 50, {{0, 10, 40, 10}, {43, 10, 45, 10}, {48, 10, 50, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderWorld w;
    RenderContext rc = w.Context(c.d2d);
    DrawDashedLine(rc, 0, 10, c.length, 10, c.typ);
    EXPECT_EQ(w.Segments(), c.expected);
  }
}

TEST(TypedLines, DoublingAtSmallScalesAndPreviewTypes) {
  // Zoomed out with thinning: type 6 doubles only its long dash, type 9 triples its gap.
  RenderWorld w(0.5);
  w.settings.Ftensen_mabiki = true;
  RenderContext rc = w.Context();
  DrawDashedLine(rc, 0, 10, 190, 10, 6);
  EXPECT_EQ(rc.dash.ppitch_a1, 80);
  EXPECT_EQ(rc.dash.ppitch_b1, 2);
  EXPECT_EQ(rc.dash.paki, 3);
  DrawDashedLine(rc, 0, 10, 190, 10, 9);
  EXPECT_EQ(rc.dash.ppitch_a1, 1);
  EXPECT_EQ(rc.dash.paki, 9);
  // With the antialiased canvas chosen, plain-context previews double at any scale; the smooth
  // context only under the scale rule.
  RenderWorld z(1);
  z.settings.FDi2D_han = true;
  RenderContext plain = z.Context(false), smooth = z.Context(true);
  DrawDashedLine(plain, 0, 10, 100, 10, 3);
  EXPECT_EQ(plain.dash.ppitch_a1, 16);
  DrawDashedLine(smooth, 0, 10, 100, 10, 3);
  EXPECT_EQ(smooth.dash.ppitch_a1, 8);
  // Type 102 is the dotted pen on the plain context and a solid segment on the smooth one.
  z.log.clear();
  DrawDashedLine(plain, 0, 20, 100, 20, 102);
  ASSERT_EQ(z.Calls("LineTo").size(), 1u);
  EXPECT_EQ(z.Calls("LineTo")[0].pen.style, PenStyle::Dot);
  z.log.clear();
  z.dc.pen.style = PenStyle::Solid;
  DrawDashedLine(smooth, 0, 20, 100, 20, 102);
  ASSERT_EQ(z.Calls("LineTo").size(), 1u);
  EXPECT_EQ(z.Calls("LineTo")[0].pen.style, PenStyle::Solid);
  // Type 10 on the smooth context is one float line.
  z.log.clear();
  DrawDashedLine(smooth, 0, 20, 100, 20, 10);
  EXPECT_EQ(z.Calls("DrawLine").size(), 1u);
}

TEST(TypedLines, ClippedToTheViewWithThePatternStartingAtItsEdge) {
  RenderWorld w;  // world 0..100 x 0..50
  RenderContext rc = w.Context();
  SenTos(rc, 200, 10, 300, 10, 3);
  SenTos2(rc, -50, -10, -10, -40, 1);
  EXPECT_TRUE(w.log.empty());
  SenTos(rc, -50, 25, 50, 25, 3);  // enters at x = 0
  const Segs segs = w.Segments();
  ASSERT_FALSE(segs.empty());
  EXPECT_EQ(segs[0], (std::vector<int>{0, 50, 8, 50}));
  EXPECT_EQ(segs.back()[2], 100);
}

TEST(TypedLines, PatternsWithoutLengthAreDrawnSolid) {
  // A drawing file may carry zero pitches (the settings reader keeps its defaults instead).
  RenderWorld w;
  w.drawing.pens.Senpitch[2] = {0, 0, 0, 0};  // type 3
  w.drawing.pens.prSenpitch[3] = {0, 0, 0, 0};  // type 4
  RenderContext rc = w.Context();
  DrawDashedLine(rc, 0, 10, 100, 10, 3);
  EXPECT_EQ(w.Segments(), (Segs{{0, 10, 100, 10}}));
  w.log.clear();
  DrawDashedLinePrint(w.dc, w.drawing.pens, 23.6, 0, 10, 100, 10, 4);
  EXPECT_EQ(w.Segments(), (Segs{{0, 10, 100, 10}}));
}

TEST(TypedLines, BothButtonsStopALongDashedLine) {
  RenderWorld w(1, 2000, 100);
  w.keys.held = {InputKey::LButton, InputKey::RButton};
  RenderContext rc = w.Context();
  DrawDashedLine(rc, 0, 10, 1999, 10, 2);  // about 500 periods
  EXPECT_EQ(w.Segments().size(), 9u);      // the tenth period is not laid
  EXPECT_EQ(rc.dai_kaisu, 0);
  EXPECT_EQ(rc.sai_kaisu, 0);
}

TEST(TypedLines, ChordWalkVisitsEachPixelOnceInBothDirections) {
  RenderWorld w;
  RenderContext rc = w.Context();
  rc.dash = DashState{2, 0, 1000, 1000, 0, 0};  // one long dash: every pixel inside it
  StepLinePixels(rc, 10, 10, 17, 13);
  const int forward = rc.dash.Cnt;
  rc.dash.Cnt = 0;
  w.log.clear();
  StepLinePixels(rc, 17, 13, 10, 10);
  EXPECT_EQ(forward, 8);
  EXPECT_EQ(rc.dash.Cnt, 8);
  ASSERT_FALSE(w.Calls("MoveTo").empty());
  EXPECT_EQ(w.Calls("MoveTo")[0].args, (std::vector<double>{17, 13}));
  EXPECT_EQ(w.Calls("LineTo").back().args, (std::vector<double>{10, 10}));
}

TEST(TypedLines, ChordWalkMatchesThePatternFedPixelByPixel) {
  // The walk passes over the pixels where the pattern does nothing in jumps; feeding every pixel
  // of the chord to the pattern one at a time must give the same calls and the same count. The
  // pixels: one step along the longer axis each, a step across whenever the error term, starting
  // at the longer length and losing twice the shorter each step, falls below zero.
  auto walk = [](RenderContext& rc, int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1, dy = y2 - y1, adx = std::abs(dx), ady = std::abs(dy);
    const bool xMajor = adx > ady;
    const int major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    int64_t e = major;
    int px = x1, py = y1;
    StepDashPixel(rc, px, py, x1, y1, x2, y2);
    for (int i = 1; i <= major; ++i) {
      e -= 2 * int64_t(minor);
      const bool across = e < 0;
      if (across) e += 2 * int64_t(major);
      if (xMajor) px += sx, py += across ? sy : 0;
      else py += sy, px += across ? sx : 0;
      StepDashPixel(rc, px, py, x1, y1, x2, y2);
    }
  };
  uint32_t s = 3;
  auto next = [&](int n) {
    s = s * 1103515245u + 12345u;
    return int((s >> 8) % uint32_t(n));
  };
  for (int i = 0; i < 300; ++i) {
    const int typ = 2 + i % 8;
    const DashState start{typ, next(20), 2 + next(9), 1 + next(6), 1 + next(4), 0};
    const int x1 = next(190), y1 = next(95);
    int x2 = i % 9 == 0 ? x1 : next(190), y2 = i % 11 == 0 ? y1 : next(95);
    if (i % 3 == 0) {
      // Slopes of 1/4, 1/2 and 3/4, where the error term lands on zero exactly.
      int dx = 4 * (1 + next(40)), dy = dx * (1 + next(3)) / 4;
      if (i % 5 == 0) std::swap(dx, dy);  // steep
      x2 = x1 + (i % 2 ? dx : -dx), y2 = y1 + (i % 4 ? dy : -dy);
    }
    SCOPED_TRACE(std::to_string(typ) + ": " + std::to_string(x1) + "," + std::to_string(y1) + " to " +
                 std::to_string(x2) + "," + std::to_string(y2));
    RenderWorld jumped, single;
    RenderContext a = jumped.Context(), b = single.Context();
    a.dash = b.dash = start;
    StepLinePixels(a, x1, y1, x2, y2);
    walk(b, x1, y1, x2, y2);
    EXPECT_EQ(a.dash.Cnt, b.dash.Cnt);
    EXPECT_EQ(jumped.Segments(), single.Segments());
    ASSERT_EQ(jumped.log.size(), single.log.size());
    for (size_t k = 0; k < jumped.log.size(); ++k) {
      EXPECT_EQ(jumped.log[k].name, single.log[k].name);
      EXPECT_EQ(jumped.log[k].args, single.log[k].args);
    }
  }
}

TEST(TypedLines, PrintEngineCutsAtTheEndPoint) {
  RenderWorld w;
  // Type 4 in print: dash 8 mm, gap 0.8 mm; at 1 dot per mm one period is 8.8 dots.
  DrawDashedLinePrint(w.dc, w.drawing.pens, 1, 0, 0, 20, 0, 4);  // ends inside the third dash
  Segs s = w.Segments();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s.back(), (std::vector<int>{17, 0, 20, 0}));
  w.log.clear();
  DrawDashedLinePrint(w.dc, w.drawing.pens, 1, 0, 0, 17, 0, 4);  // ends inside the second gap
  s = w.Segments();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s.back()[2], 16);
  w.log.clear();
  DrawDashedLinePrint(w.dc, w.drawing.pens, 1, 0, 0, 50, 0, 9);
  EXPECT_TRUE(w.Segments().empty());
}

TEST(TypedLines, UnboundedLineSpansTheView) {
  RenderWorld w;
  RenderContext rc = w.Context();
  SenToss2dd(rc, 10, 20, 30, 20, 1, 3, 0x00FF00);
  ASSERT_EQ(w.Segments().size(), 1u);
  const std::vector<int> s = w.Segments()[0];
  EXPECT_EQ(std::min(s[0], s[2]), 0);
  EXPECT_EQ(std::max(s[0], s[2]), 200);
  EXPECT_EQ(w.Calls("LineTo")[0].pen.width, 3);
}

TEST(TypedLines, PointsFarBeyondTheViewStayOnTheirSide) {
  // A huge figure seen zoomed in: its far ends land on the last device column or row in their
  // own direction, never wrapped round to the other side of the view.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    double x, y;
    int X, Y;
  };
  const Case cases[] = {{1e300, 20, kMax, 60}, {-1e300, 20, kMin, 60}, {10, 1e300, 20, kMin}, {10, -1e300, 20, kMax}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    RenderWorld w;
    RenderContext rc = w.Context();
    SenTod(rc, 10, 20, c.x, c.y);
    ASSERT_EQ(w.Segments().size(), 1u);
    EXPECT_EQ(w.Segments()[0], (std::vector<int>{20, 60, c.X, c.Y}));
  }
}

}  // namespace
}  // namespace kelvo
