// The construction engine's kind 7: offset lines of a range selection, their side, their joints
// and the side test with its chord points.
#include "calc_objects/construction/construction_engine.h"

#include "calc_objects/construction_run.h"
#include "calc_objects/line_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvo {
namespace {

using test::EllipseElement;
using test::ConstructionRun;

using Seg = TpointDblDbl;

Rdata LineElement(const Seg& s) {
  Rdata d = test::LineRecord(s);
  d.col = 3;  // input fields never reach the offsets
  d.glp = 4;
  return d;
}

Seg Reversed(const Seg& s) { return {s.x2, s.y2, s.x1, s.y1}; }

// A range run: the inputs handed in as the canvas does, then one computation at the cursor.
struct RangeRun : ConstructionRun {
  RangeRun(double distance, bool bothSides, double runScale = 1) : ConstructionRun(kRangeOffsets) {
    values.drawingValues.OffsetDistance = distance;
    values.drawing.RangeOffsetSides = bothSides ? 1 : 0;
    scale = runScale;
    e.emplace(styles);
  }
  void Input(const Rdata& d) { e->FukusenHaniAdd(0, 0, d); }
  void Lines(const std::vector<Seg>& lines) {
    for (const Seg& s : lines) Input(LineElement(s));
  }
  const std::vector<Rdata>& At(double x, double y) {
    Move(x, y);
    return e->SenData;
  }
};

// The square's sides, counter-clockwise from (x0, y0), edge a.
std::vector<Seg> Square(double x0, double y0, double a) {
  return {{x0, y0, x0 + a, y0}, {x0 + a, y0, x0 + a, y0 + a}, {x0 + a, y0 + a, x0, y0 + a}, {x0, y0 + a, x0, y0}};
}

TEST(RangeOffsetLines, TheSquareOffsetsInsideOrOutsideWhicheverWayItsLinesRun) {
  struct Case {
    const char* name;
    double x0, distance, cursorX, cursorY;
    double inner0, innerA;  // the expected square
  };
  const Case cases[] = {
      {"cursor inside", 0, 10, 50, 50, 10, 80},
      {"cursor outside", 0, 10, 50, 200, -10, 120},
      {"negative distance, cursor inside", 0, -10, 50, 50, -10, 120},
      {"negative distance, cursor outside", 0, -10, 50, 200, 10, 80},
      // Wholly below and left of -1000: the reach is measured from the figure's own lines.
      {"far from the origin, inside", -5000, 10, -4950, -4950, -4990, 80},
      {"far from the origin, outside", -5000, 10, -4950, -4800, -5010, 120},
  };
  for (const Case& c : cases) {
    for (int reversed = 0; reversed < 16; ++reversed) {
      SCOPED_TRACE(testing::Message() << c.name << ", reversed mask " << reversed);
      std::vector<Seg> in = Square(c.x0, c.x0, 100);
      std::vector<Seg> want = Square(c.inner0, c.inner0, c.innerA);
      for (size_t k = 0; k < 4; ++k)
        if (reversed & (1 << k)) in[k] = Reversed(in[k]), want[k] = Reversed(want[k]);
      RangeRun r(c.distance, false);
      r.Lines(in);
      test::ExpectBareLines(r.At(c.cursorX, c.cursorY), want);
      EXPECT_TRUE(r.engine().StrData.isEmpty());
    }
  }
}

TEST(RangeOffsetLines, BothSidesGiveRightThenLeftOfEveryLine) {
  RangeRun r(10, true);
  r.Lines(Square(0, 0, 100));
  const std::vector<Seg> outer = Square(-10, -10, 120), inner = Square(10, 10, 80);
  test::ExpectBareLines(r.At(50, 50), {outer[0], inner[0], outer[1], inner[1], outer[2], inner[2], outer[3], inner[3]});
}

TEST(RangeOffsetLines, ZeroDistanceAndTinyLinesGiveCopies) {
  {
    RangeRun r(0, true);
    r.Lines(Square(0, 0, 100));
    const std::vector<Seg> s = Square(0, 0, 100);
    test::ExpectBareLines(r.At(50, 50), {s[0], s[0], s[1], s[1], s[2], s[2], s[3], s[3]});
  }
  const Seg tiny{0, 0, 0.00009, 0.00009};
  for (bool both : {false, true}) {
    RangeRun r(10, both);
    r.Lines({tiny});
    test::ExpectBareLines(r.At(50, 50), both ? std::vector<Seg>{tiny, tiny} : std::vector<Seg>{tiny});
  }
}

TEST(RangeOffsetLines, OnlyEndsMeetingWithinReachAreJoined) {
  struct Case {
    const char* name;
    std::vector<Seg> lines;
    std::vector<Seg> want;  // both sides: R and L of each line
  };
  const Case cases[] = {
      {"continuing lines", {{0, 0, 100, 0}, {100, 0, 200, 0}},
       {{0, -10, 100, -10}, {0, 10, 100, 10}, {100, -10, 200, -10}, {100, 10, 200, 10}}},
      {"overlapping lines", {{0, 0, 100, 0}, {50, 0, 150, 0}},
       {{0, -10, 100, -10}, {0, 10, 100, 10}, {50, -10, 150, -10}, {50, 10, 150, 10}}},
      {"T-junction", {{0, 0, 100, 0}, {50, 0, 50, 100}},
       {{0, -10, 100, -10}, {0, 10, 100, 10}, {60, 0, 60, 100}, {40, 0, 40, 100}}},
      {"crossing in the middles", {{0, 0, 100, 0}, {50, -50, 50, 50}},
       {{0, -10, 100, -10}, {0, 10, 100, 10}, {60, -50, 60, 50}, {40, -50, 40, 50}}},
      {"gap 0.01: joined", {{0, 0, 100, 0}, {100.01, 0, 100.01, 100}},
       {{0, -10, 110.01, -10}, {0, 10, 90.01, 10}, {110.01, -10, 110.01, 100}, {90.01, 10, 90.01, 100}}},
      {"gap 0.05: apart", {{0, 0, 100, 0}, {100.05, 0, 100.05, 100}},
       {{0, -10, 100, -10}, {0, 10, 100, 10}, {110.05, 0, 110.05, 100}, {90.05, 0, 90.05, 100}}},
      {"start at start", {{0, 0, 100, 0}, {0, 0, 0, 100}},
       {{-10, -10, 100, -10}, {10, 10, 100, 10}, {10, 10, 10, 100}, {-10, -10, -10, 100}}},
      {"end at end", {{0, 0, 100, 0}, {100, 100, 100, 0}},
       {{0, -10, 110, -10}, {0, 10, 90, 10}, {90, 100, 90, 10}, {110, 100, 110, -10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RangeRun r(10, true);
    r.Lines(c.lines);
    test::ExpectBareLines(r.At(50, 500), c.want);
  }
}

TEST(RangeOffsetLines, TheLastJointDecidesAnEndSharedByThreeLines) {
  // Three lines leave the origin. Line 1 is joined with line 3 first (the later lines are taken
  // from the last down), then with line 2; line 3 is joined with line 1, then with line 2.
  RangeRun r(10, true);
  r.Lines({{0, 0, 100, 0}, {0, 0, 0, 100}, {0, 0, -100, 100}});
  const std::vector<Rdata>& got = r.At(50, 500);
  ASSERT_EQ(got.size(), 6u);
  const double s = 10 * std::sqrt(2.0);
  const struct {
    size_t entry;
    double x, y;
  } starts[] = {{0, -10, -10}, {1, 10, 10}, {2, 10, -(10 + s)}, {3, -10, 10 + s}, {4, -10, 10 + s}, {5, 10, -(10 + s)}};
  for (const auto& e : starts) {
    SCOPED_TRACE(e.entry);
    EXPECT_NEAR(got[e.entry].x1, e.x, 1e-9);
    EXPECT_NEAR(got[e.entry].y1, e.y, 1e-9);
  }
}

TEST(RangeOffsetLines, SelectionsWithoutLinesGiveNothing) {
  {
    RangeRun r(10, false);
    EXPECT_TRUE(r.At(5, 5).empty());
  }
  RangeRun r(10, true);
  r.Input(EllipseElement(0, 0, 50));
  r.Input(EllipseElement(200, 0, 50));
  EXPECT_TRUE(r.At(5, 5).empty());
  EXPECT_TRUE(r.engine().StrData.isEmpty());
}

TEST(RangeOffsetLines, TheSingleLineFollowsTheCursorAndScale) {
  struct Case {
    double x, y, scale;
    Seg want;
  };
  const Case cases[] = {
      {50, 30, 1, {0, 10, 100, 10}},   {50, -30, 1, {0, 10, 100, 10}},   {80, 5, 1, {0, -10, 100, -10}},
      {80, -5, 1, {0, -10, 100, -10}}, {50, 30, 50, {0, 0.2, 100, 0.2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    RangeRun r(10, false, c.scale);
    r.Lines({{0, 0, 100, 0}});
    test::ExpectBareLines(r.At(c.x, c.y), {c.want});
  }
}

TEST(RangeOffsetLines, CirclesCountInTheCentreAndTheSideTest) {
  // Alone, the line (0,0)-(100,0) has its centre at (50, 0) and the cursor (0, 5) lies outside;
  // with a circle about (50, 0) the centre drops to (25, 0) and the cursor lies inside. The
  // right side of the line is inside either way (the upward ray crosses the line alone, the
  // rightward ray one chord of the circle).
  {
    RangeRun r(10, false);
    r.Lines({{0, 0, 100, 0}});
    test::ExpectBareLines(r.At(0, 5), {{0, 10, 100, 10}});
    EXPECT_FALSE(r.engine().PointInsideInputs(40, 0.1, 60, 0.1));
  }
  RangeRun r(10, false);
  r.Lines({{0, 0, 100, 0}});
  r.Input(EllipseElement(50, 0, 30));
  test::ExpectBareLines(r.At(0, 5), {{0, -10, 100, -10}});
  EXPECT_TRUE(r.engine().PointInsideInputs(40, 0.1, 60, 0.1));
  EXPECT_FALSE(r.engine().PointInsideInputs(140, 0.1, 160, 0.1));
}

TEST(RangeOffsetLines, ChordPointsStartAtZeroOnlyForWholeFigures) {
  std::vector<Tpointdbl> p;
  TRenSunpoSenobj::ArcChordPoints(p, 5, 0, 0, 10, 1, 90, 90, 0);
  ASSERT_EQ(p.size(), 6u);
  for (int k = 0; k <= 5; ++k) {
    EXPECT_NEAR(p[k].x, 10 * std::cos(k * 72 * M_PI / 180), 1e-9);
    EXPECT_NEAR(p[k].y, 10 * std::sin(k * 72 * M_PI / 180), 1e-9);
  }
  // An arc over 0 degrees: from 270 to 90 runs through 0.
  TRenSunpoSenobj::ArcChordPoints(p, 2, 1, 2, 10, 1, 270, 90, 0);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NEAR(p[0].x, 1, 1e-9);
  EXPECT_NEAR(p[0].y, -8, 1e-9);
  EXPECT_NEAR(p[1].x, 11, 1e-9);
  EXPECT_NEAR(p[1].y, 2, 1e-9);
  EXPECT_NEAR(p[2].x, 1, 1e-9);
  EXPECT_NEAR(p[2].y, 12, 1e-9);
  // A flattened, tilted figure: the points lie in the directions asked, on the ellipse.
  TRenSunpoSenobj::ArcChordPoints(p, 4, 0, 0, 10, 0.5, 0, 90, 30);
  for (int k = 0; k <= 4; ++k) {
    const double a = k * 22.5 * M_PI / 180;
    EXPECT_NEAR(p[k].x * std::sin(a) - p[k].y * std::cos(a), 0, 1e-9) << k;
    EXPECT_GT(p[k].x * std::cos(a) + p[k].y * std::sin(a), 4.9) << k;
  }
}

}  // namespace
}  // namespace kelvo
