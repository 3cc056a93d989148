// The crossing cut of the double-line conversion: cut points, flagged ends, pairing, end lines.
#include "calc_objects/double_line_crossings.h"

#include "construction_run.h"
#include "line_records.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

using Seg = TpointDblDbl;

// A parallel with its end flags (start, end).
Rdata Parallel(const Seg& s, uint16_t startFlag = 0, uint16_t endFlag = 0) {
  Rdata d = test::LineRecord(s);
  // Zero marks a free end, which is a cut point itself. Any other value leaves the end out, so the
  // line can only begin or stop there if a crossing falls on it.
  d.sflg2 = startFlag;
  d.sflg10 = endFlag;
  d.col = 5;  // input fields never reach the pieces
  d.glp = 3;
  d.sflg1 = 7;
  return d;
}

// Sets typ, lay and sflg11 on top of what Parallel sets, so the byte comparison in the mode test
// would show an end line whose fields were changed on the way.
Rdata EndLine(const Seg& s) {
  Rdata d = Parallel(s);
  d.typ = 2;
  d.lay = 9;
  d.sflg11 = 4;
  return d;
}

// Cut points are ordered from the line's start and paired first to second, third to fourth. A free
// line from 0 to 100 crossed at 40 and 60 has the cuts 0, 40, 60, 100 and keeps 0-40 and 60-100,
// which opens the gap. The crossing lines have flagged ends and one cut each, so they leave
// nothing.
TEST(DoubleLineCrossings, CutsEveryParallelAndKeepsEverySecondPiece) {
  const uint16_t kCorner = 1, kOnLine = 20000;
  struct Case {
    const char* name;
    std::vector<Rdata> lines;
    // Order and direction count: pieces follow the input lines, then run from each line's own
    // start, so a line drawn from 100 to 0 yields 100-60 before 40-0.
    std::vector<Seg> want;
  };
  const Case cases[] = {
      {"no lines", {}, {}},
      {"a free line is one piece", {Parallel({0, 0, 100, 0})}, {{0, 0, 100, 0}}},
      {"both ends flagged, no crossing", {Parallel({0, 0, 100, 0}, kCorner, kOnLine)}, {}},
      {"one end flagged, no crossing", {Parallel({0, 0, 100, 0}, 0, kCorner)}, {}},
      {"crossed by both parallels of a double line",
       {Parallel({0, 0, 100, 0}), Parallel({40, -50, 40, 50}, kCorner, kCorner),
        Parallel({60, -50, 60, 50}, kCorner, kCorner)},
       {{0, 0, 40, 0}, {60, 0, 100, 0}}},
      {"flagged end, one crossing",
       {Parallel({0, 0, 100, 0}, 0, kOnLine), Parallel({30, -50, 30, 50}, kCorner, kCorner)},
       {{0, 0, 30, 0}}},
      {"crossing at the other line's end",
       {Parallel({0, 0, 100, 0}, kCorner, 0), Parallel({50, 0, 50, 50}, kCorner, kCorner)},
       {{50, 0, 100, 0}}},
      {"crossing at a flagged end: the corner enters once",
       {Parallel({0, 0, 100, 0}, 0, kCorner), Parallel({100, 0, 100, 100}, kCorner, 0)},
       {{0, 0, 100, 0}, {100, 0, 100, 100}}},
      {"three crossings, both ends flagged",
       {Parallel({0, 0, 100, 0}, kCorner, kCorner), Parallel({20, -5, 20, 5}, kCorner, kCorner),
        Parallel({50, -5, 50, 5}, kCorner, kCorner), Parallel({80, -5, 80, 5}, kCorner, kCorner)},
       {{20, 0, 50, 0}}},
      {"overlapping lines do not cut each other",
       {Parallel({0, 0, 100, 0}), Parallel({50, 0, 150, 0})},
       {{0, 0, 100, 0}, {50, 0, 150, 0}}},
      {"a zero-length line", {Parallel({7, 7, 7, 7})}, {{7, 7, 7, 7}}},
      // A double line whose free start touches another parallel, then crosses a double line:
      // the touch is the start itself, so the crossing opens.
      {"free start on another parallel",
       {Parallel({0, 0, 100, 0}), Parallel({0, -50, 0, 50}, kCorner, kCorner),
        Parallel({40, -50, 40, 50}, kCorner, kCorner), Parallel({60, -50, 60, 50}, kCorner, kCorner)},
       {{0, 0, 40, 0}, {60, 0, 100, 0}}},
      {"free end on another parallel",
       {Parallel({100, 0, 0, 0}), Parallel({0, -50, 0, 50}, kCorner, kCorner),
        Parallel({40, -50, 40, 50}, kCorner, kCorner), Parallel({60, -50, 60, 50}, kCorner, kCorner)},
       {{100, 0, 60, 0}, {40, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Rdata> result{Parallel({1, 2, 3, 4})};  // replaced, not added to
    CutAtCrossings(result, c.lines, {}, 1);
    test::ExpectBareLines(result, c.want);
  }
}

TEST(DoubleLineCrossings, EndLinesFollowTheUncutPiecesInModeThreeOnly) {
  const std::vector<Rdata> extra{EndLine({0, -5, 0, 5}), EndLine({100, -5, 100, 5})};
  const std::vector<Rdata> lines{Parallel({0, 0, 100, 0})};
  for (uint8_t mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    std::vector<Rdata> result;
    CutAtCrossings(result, lines, extra, mode);
    // A fatal check, because the indexing below needs all three records.
    ASSERT_EQ(result.size(), mode == 3 ? 3u : 1u);
    if (mode == 3) {
      EXPECT_TRUE(test::SameBytes(result[1], extra[0]));
      EXPECT_TRUE(test::SameBytes(result[2], extra[1]));
    }
  }
  // With no parallels the end lines must still arrive, in their given order.
  std::vector<Rdata> result;
  CutAtCrossings(result, {}, extra, 3);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_TRUE(test::SameBytes(result[0], extra[0]));
}

// A second reading: every cut point in a plain selection sort, against the object on random
// parallels with random flags, many of them touching or meeting at ends.
std::vector<Rdata> PlainCut(const std::vector<Rdata>& lines) {
  std::vector<Rdata> out;
  for (size_t j = 0; j < lines.size(); ++j) {
    const Rdata& L = lines[j];
    struct P {
      double x, y, d;
    };
    std::vector<P> pts;
    // The sort below is not stable and results are compared exactly, so the order in which points
    // enter can decide which of two equally distant ones comes first.
    for (size_t k = lines.size(); k-- > 0;) {
      if (k == j) continue;
      const Rdata& M = lines[k];
      const double cross = (L.x2 - L.x1) * (M.y2 - M.y1) - (L.y2 - L.y1) * (M.x2 - M.x1);
      // Also skips overlapping and zero-length lines, whose cross product of 0 would be a divisor
      // below.
      if (std::fabs(cross) <= 1e-12) continue;
      // t is the position along L and s along M, both from 0 at the start to 1 at the end. For L
      // from (0,0) to (100,0) and M from (40,-50) to (40,50), cross is 10000, t is 0.4 and s is
      // 0.5.
      const double t = ((L.y1 - M.y1) * (M.x2 - M.x1) - (L.x1 - M.x1) * (M.y2 - M.y1)) / cross;
      const double s = ((L.y1 - M.y1) * (L.x2 - L.x1) - (L.x1 - M.x1) * (L.y2 - L.y1)) / cross;
      // The limits are inclusive, so a line that merely touches another with its end still cuts
      // it.
      if (t < 0 || t > 1 || s < 0 || s > 1) continue;
      const double x = L.x1 + (L.x2 - L.x1) * t, y = L.y1 + (L.y2 - L.y1) * t;
      // A free end is added once further down. Counting a touch there as well would shift the
      // pairing: 0, 0, 40, 60, 100 would keep 40-60, the very stretch to be opened.
      if (L.sflg2 == 0 && PointDistance(x, y, L.x1, L.y1) <= 1e-9) continue;
      if (L.sflg10 == 0 && PointDistance(x, y, L.x2, L.y2) <= 1e-9) continue;
      pts.push_back({x, y, PointDistance(L.x1, L.y1, x, y)});
    }
    if (L.sflg2 == 0) pts.push_back({L.x1, L.y1, 0});
    if (L.sflg10 == 0) pts.push_back({L.x2, L.y2, PointDistance(L.x1, L.y1, L.x2, L.y2)});
    // Writing h + 1 < size keeps the unsigned bound from wrapping when there are no points.
    for (size_t h = 0; h + 1 < pts.size(); ++h) {
      size_t best = h;
      for (size_t k = h + 1; k < pts.size(); ++k)
        if (pts[best].d > pts[k].d) best = k;
      std::swap(pts[h], pts[best]);
    }
    // An odd last point has no partner and is dropped: cuts at 20, 50 and 80 leave only 20-50.
    for (size_t h = 0; h + 1 < pts.size(); h += 2) out.push_back(Parallel({pts[h].x, pts[h].y, pts[h + 1].x, pts[h + 1].y}));
  }
  return out;
}

TEST(DoubleLineCrossings, AgreesWithAPlainReadingOnRandomParallels) {
  std::mt19937 rng(74);
  // The coarse grid of nine steps each way makes shared ends, touches, overlaps and zero-length
  // lines frequent.
  std::uniform_int_distribution<int> grid(0, 8);
  std::uniform_int_distribution<int> flag(0, 3);
  for (int round = 0; round < 200; ++round) {
    std::vector<Rdata> lines;
    const int n = 2 + round % 12;
    for (int i = 0; i < n; ++i)
      lines.push_back(Parallel({grid(rng) * 10.0, grid(rng) * 10.0, grid(rng) * 10.0, grid(rng) * 10.0},
                               flag(rng) == 0 ? 1 : 0, flag(rng) == 0 ? 20000 : 0));
    std::vector<Rdata> got;
    CutAtCrossings(got, lines, {}, 1);
    const std::vector<Rdata> want = PlainCut(lines);
    ASSERT_EQ(got.size(), want.size()) << round;
    for (size_t i = 0; i < got.size(); ++i) {
      // Equality is exact, without tolerance, so reordering the arithmetic in PlainCut can fail
      // this test through rounding alone.
      EXPECT_EQ(got[i].x1, want[i].x1) << round << " " << i;
      EXPECT_EQ(got[i].y1, want[i].y1) << round << " " << i;
      EXPECT_EQ(got[i].x2, want[i].x2) << round << " " << i;
      EXPECT_EQ(got[i].y2, want[i].y2) << round << " " << i;
    }
  }
}

}  // namespace
}  // namespace kelvo
