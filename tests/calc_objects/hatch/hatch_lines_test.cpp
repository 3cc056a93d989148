// The hatch object: boundary building (loops, threaded arcs, range segments, steps back, the
// extent) and the five hatch kinds on a square, an island, an open boundary and the step limits,
// with the stop test, refused pitches and the joint clipping.
#include "calc_objects/hatch/hatch_lines.h"
#include "calc_objects/calc_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace kelvo {
namespace {

using test::CircleElement;
using test::ExpectLine;
using test::LineElement;

void Rectangle(THachiTenobj& h, double x1, double y1, double x2, double y2) {
  h.Add(x1, y1);
  h.Add(x2, y1);
  h.Add(x2, y2);
  h.Add(x1, y2);
  h.Add(x1, y1);
}

void ExpectLines(const RHSendata& got, const std::vector<RSendata>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectLine(got[i], want[i]);
    EXPECT_EQ(got[i].typ | got[i].col | got[i].glp | got[i].lay | got[i].flg, 0);
  }
}

// Horizontal lines across the square (0, 0)-(100, 100) at the given heights.
std::vector<RSendata> Across(std::initializer_list<double> ys) {
  std::vector<RSendata> v;
  for (double y : ys) v.push_back({0, y, 100, y});
  return v;
}

// ---- boundary ----

TEST(HatchBoundary, RectanglesCloseSevenLoopsAndNoMore) {
  THachiTenobj h;
  Rectangle(h, 0, 0, 10, 10);
  ASSERT_EQ(h.ichi(), 5);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(h.MyhachiData()[i].tunagi) << i;
  EXPECT_FALSE(h.MyhachiData()[4].tunagi);
  EXPECT_EQ(h.Senkire()[0], 5);
  for (int r = 1; r < 8; ++r) Rectangle(h, 20 * r, 0, 20 * r + 10, 10);
  ASSERT_EQ(h.ichi(), 40);
  EXPECT_FALSE(h.MyhachiData()[9].tunagi);
  EXPECT_EQ(h.Senkire()[1], 10);
  for (int r = 0; r < 7; ++r) EXPECT_FALSE(h.MyhachiData()[5 * r + 4].tunagi) << r;
  // The eighth loop never closes: its last vertex stays joined to whatever follows.
  EXPECT_TRUE(h.MyhachiData()[39].tunagi);
  EXPECT_EQ(h.Senkire()[6], 35);
  EXPECT_EQ(h.Senkire()[7], 0);
  for (const RHachiData& v : h.MyhachiData()) EXPECT_FALSE(v.Entunagi);
}

TEST(HatchBoundary, LoopClosesOnlyStrictlyWithinATenThousandth) {
  const struct {
    double dx;
    bool closes;
  } cases[] = {{0.00009, true}, {-0.00009, true}, {0.0001, false}, {0, true}};
  for (const auto& c : cases) {
    THachiTenobj h;
    h.Add(0, 0);
    h.Add(10, 0);
    h.Add(10, 10);
    h.Add(c.dx, 0);
    EXPECT_EQ(h.MyhachiData()[3].tunagi, !c.closes) << c.dx;
    EXPECT_EQ(h.Senkire()[0], c.closes ? 4 : 0) << c.dx;
  }
}

TEST(HatchBoundary, ThreadedQuarterArcsCounterClockwise) {
  THachiTenobj h;
  h.Add(10, 0);
  h.EnAdd(0, 10, CircleElement(0, 0, 10));
  EXPECT_TRUE(h.Entocyu());
  EXPECT_TRUE(h.Enkaisi());
  EXPECT_DOUBLE_EQ(h.ENDdata().kaisikaku, 90);
  ASSERT_EQ(h.ichi(), 52);
  for (int i = 0; i <= 50; ++i) {
    const RHachiData& v = h.MyhachiData()[1 + i];
    EXPECT_NEAR(v.x, 10 * std::cos(i * 1.8 * M_PI / 180), 1e-9) << i;
    EXPECT_NEAR(v.y, 10 * std::sin(i * 1.8 * M_PI / 180), 1e-9) << i;
    EXPECT_TRUE(v.tunagi && v.Entunagi) << i;
  }
  // Only the direction of the next point counts: the second quarter runs on to 180 degrees.
  h.Add(-5, 0);
  EXPECT_FALSE(h.Entocyu());
  ASSERT_EQ(h.ichi(), 103);
  ASSERT_EQ(h.MyhachiData().size(), 103u);
  for (int i = 0; i <= 50; ++i) {
    const RHachiData& v = h.MyhachiData()[52 + i];
    EXPECT_NEAR(v.x, 10 * std::cos((90 + i * 1.8) * M_PI / 180), 1e-9) << i;
    EXPECT_NEAR(v.y, 10 * std::sin((90 + i * 1.8) * M_PI / 180), 1e-9) << i;
    EXPECT_TRUE(v.Entunagi) << i;
  }
  EXPECT_NEAR(h.Ld_x(), -10, 1e-9);
  EXPECT_NEAR(h.Lu_y(), 10, 1e-9);
}

TEST(HatchBoundary, ThreadedArcTurnsClockwiseAndWholeWhenAligned) {
  THachiTenobj h;
  h.Add(10, 0);
  h.EnAdd(0, -10, CircleElement(0, 0, 10));
  EXPECT_FALSE(h.Enkaisi());
  EXPECT_DOUBLE_EQ(h.ENDdata().syurokaku, 270);
  ASSERT_EQ(h.ichi(), 52);
  for (int i = 0; i <= 50; ++i) {  // from 0 (360) down to 270
    const double a = (360 - i * 1.8) * M_PI / 180;
    EXPECT_NEAR(h.MyhachiData()[1 + i].x, 10 * std::cos(a), 1e-9) << i;
    EXPECT_NEAR(h.MyhachiData()[1 + i].y, 10 * std::sin(a), 1e-9) << i;
  }

  THachiTenobj w;
  w.Add(10, 0);
  w.EnAdd(20, 0, CircleElement(0, 0, 10));  // the same direction as the last vertex
  EXPECT_FALSE(w.Enkaisi());
  ASSERT_EQ(w.ichi(), 52);
  EXPECT_NEAR(w.Ld_x(), -10, 1e-9);
  EXPECT_NEAR(w.MyhachiData()[26].x, -10, 1e-9);
  EXPECT_NEAR(w.MyhachiData()[51].x, 10, 1e-9);
  EXPECT_NEAR(w.MyhachiData()[51].y, 0, 1e-9);

  // Directions exactly opposite also go clockwise.
  THachiTenobj o;
  o.Add(10, 0);
  o.EnAdd(-10, 0, CircleElement(0, 0, 10));
  EXPECT_FALSE(o.Enkaisi());
  EXPECT_NEAR(o.MyhachiData()[26].y, -10, 1e-9);
}

TEST(HatchBoundary, ArcEndingAtTheFirstVertexLeavesTheLoopOpen) {
  THachiTenobj h;
  h.Add(10, 0);
  h.EnAdd(0, 10, CircleElement(0, 0, 10));
  h.Add(20, 0);  // direction 0: the arc runs on round to (10, 0)
  ASSERT_EQ(h.ichi(), 103);
  EXPECT_NEAR(h.MyhachiData()[102].x, 10, 1e-9);
  EXPECT_NEAR(h.MyhachiData()[102].y, 0, 1e-9);
  for (const RHachiData& v : h.MyhachiData()) EXPECT_TRUE(v.tunagi);
  EXPECT_EQ(h.Senkire()[0], 0);
  h.Add(10, 0);
  EXPECT_TRUE(h.MyhachiData()[102].tunagi);
  EXPECT_FALSE(h.MyhachiData()[103].tunagi);
  EXPECT_EQ(h.Senkire()[0], 104);
}

TEST(HatchBoundary, EnAddNeedsACircleAndAVertex) {
  THachiTenobj h;
  h.EnAdd(0, 10, CircleElement(0, 0, 10));  // no vertex to start from
  EXPECT_FALSE(h.Entocyu());
  EXPECT_EQ(h.ichi(), 0);
  h.Add(10, 0);
  h.EnAdd(0, 10, LineElement(0, 0, 5, 5));
  EXPECT_FALSE(h.Entocyu());
  EXPECT_EQ(h.ichi(), 1);
}

TEST(HatchBoundary, BackStepsVerticesArcsAndRectangles) {
  THachiTenobj two;
  two.Add(0, 0);
  two.Add(10, 0);
  two.Back(0);
  EXPECT_EQ(two.ichi(), 0);
  EXPECT_EQ(two.MyhachiData().size(), 1u);
  two.Add(5, 5);  // writes over the vertex left behind
  EXPECT_EQ(two.ichi(), 1);
  EXPECT_EQ(two.MyhachiData()[0].x, 5);

  THachiTenobj arc;
  arc.Add(10, 0);
  arc.EnAdd(0, 10, CircleElement(0, 0, 10));
  arc.Add(-10, 0);
  arc.Back(0);  // both pieces at once
  EXPECT_EQ(arc.ichi(), 1);
  EXPECT_EQ(arc.MyhachiData().size(), 1u);

  // A step back over a pending arc ends it: the next point is a plain vertex.
  THachiTenobj pending;
  pending.Add(10, 0);
  pending.Add(10, 5);
  pending.EnAdd(0, 10, CircleElement(0, 0, 10));
  pending.Back(0);
  EXPECT_FALSE(pending.Entocyu());
  EXPECT_EQ(pending.ichi(), 2);
  pending.Add(20, 20);
  EXPECT_EQ(pending.ichi(), 3);
  EXPECT_FALSE(pending.MyhachiData()[2].Entunagi);

  // Clear ends it too: with no vertex left there is nothing for a second piece to start from.
  THachiTenobj cleared;
  cleared.Add(10, 0);
  cleared.EnAdd(0, 10, CircleElement(0, 0, 10));
  cleared.Clear();
  EXPECT_FALSE(cleared.Entocyu());
  cleared.Add(3, 4);
  EXPECT_EQ(cleared.ichi(), 1);
  EXPECT_FALSE(cleared.MyhachiData()[0].Entunagi);

  THachiTenobj rects;
  Rectangle(rects, 0, 0, 10, 10);
  Rectangle(rects, 20, 0, 30, 10);
  rects.Back(1);
  EXPECT_EQ(rects.ichi(), 5);
  EXPECT_EQ(rects.MyhachiData().size(), 5u);
  EXPECT_EQ(rects.Senkire()[1], 10);  // the loop table and the extent stay
  EXPECT_EQ(rects.R_x(), 30);
  rects.Add(1, 1);
  rects.Add(2, 2);
  rects.Add(3, 3);
  rects.Back(1);
  rects.Back(1);
  rects.Back(1);  // fewer than five vertices left: cleared
  EXPECT_EQ(rects.ichi(), 0);
  EXPECT_TRUE(rects.MyhachiData().empty());
}

TEST(HatchBoundary, RangeSegmentsFromLinesCirclesAndNothingElse) {
  THachiTenobj h;
  h.HaniAdd(CircleElement(5, 7, 3, 30, 30));
  ASSERT_EQ(h.ichi(), 120);
  ASSERT_EQ(h.MyData().size(), 120u);
  EXPECT_NEAR(h.MyData()[0].x1, 5 + 3 * std::cos(M_PI / 6), 1e-12);
  EXPECT_NEAR(h.MyData()[0].y1, 7 + 3 * std::sin(M_PI / 6), 1e-12);
  for (size_t i = 0; i + 1 < 120; ++i) {
    EXPECT_EQ(h.MyData()[i].x2, h.MyData()[i + 1].x1);
    EXPECT_EQ(h.MyData()[i].flg, 0);
  }
  EXPECT_EQ(h.R_x(), 8);  // the centre plus the radius, not the widest chord end
  EXPECT_NEAR(h.Ld_x(), 2, 1e-9);
  Rdata text;
  text.ztyp = DrMozi;
  h.HaniAdd(text);
  EXPECT_EQ(h.ichi(), 120);
  h.HaniAdd(LineElement(20, -1, 10, 30));
  EXPECT_EQ(h.ichi(), 121);
  EXPECT_EQ(h.R_x(), 20);
  EXPECT_EQ(h.Lu_y(), 30);
  EXPECT_EQ(h.Ld_y(), -1);
}

// A list of elements added at once gives the segments, the extent and the hatch lines of the same
// elements added one by one, also over segments a step back left behind.
// Bit for bit, so that coordinates that are not numbers compare too.
bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

void ExpectSameSegments(const RHSendata& got, const RHSendata& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    const RSendata &a = got[i], &b = want[i];
    ASSERT_TRUE(SameBits(a.x1, b.x1) && SameBits(a.y1, b.y1) && SameBits(a.x2, b.x2) && SameBits(a.y2, b.y2) &&
                a.typ == b.typ && a.col == b.col && a.glp == b.glp && a.lay == b.lay && a.flg == b.flg)
        << "segment " << i;
  }
}

// A long list is gathered in slices on the pool; the segments, their count and the extent are
// those of adding the elements one by one, coordinates that are not numbers included, whether or
// not an extent was set before.
TEST(HatchBoundary, RangeElementsAddedAsOneListAsOneByOne) {
  std::mt19937 rng(144);
  std::uniform_real_distribution<double> at(0, 100), angle(0, 360);
  const double bad[] = {std::nan(""), INFINITY, -INFINITY};
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    const bool longList = round >= 4, spoilt = round >= 6;
    std::vector<Rdata> elements;
    for (int i = 0; i < (longList ? 900 : 40); ++i) {
      const double kind = at(rng);
      if (kind < 50) {
        elements.push_back(LineElement(at(rng), at(rng), at(rng), at(rng)));
      } else if (kind < 90) {
        elements.push_back(CircleElement(at(rng), at(rng), 1 + at(rng) / 10, angle(rng), angle(rng)));
      } else {
        Rdata text;
        text.ztyp = DrMozi;
        elements.push_back(text);
      }
      if (spoilt && at(rng) < 3) {
        Rdata& d = elements.back();
        (at(rng) < 50 ? d.x1 : d.ey1) = bad[rng() % 3];
        if (at(rng) < 30) d.y2 = d.r = bad[rng() % 3];
      }
    }
    // Now and then a list whose first elements are not numbers, set before the rest.
    if (spoilt && round % 2 == 0) elements[2] = LineElement(bad[round % 3], 0, 1, bad[(round + 1) % 3]);
    const size_t before = round % 2 == 0 ? 2 : 0;  // elements added one by one to both first
    THachiTenobj one, all;
    for (THachiTenobj* h : {&one, &all}) {
      for (size_t i = 0; i < before; ++i) h->HaniAdd(elements[i]);
      h->setIchi(round % 4);  // a step back leaves segments beyond the count
    }
    for (size_t i = before; i < elements.size(); ++i) one.HaniAdd(elements[i]);
    all.HaniAdd(std::span<const Rdata>(elements).subspan(before));
    ASSERT_EQ(all.ichi(), one.ichi());
    ExpectSameSegments(all.MyData(), one.MyData());
    const double got[] = {all.Lu_x(), all.Lu_y(), all.Ld_x(), all.Ld_y(), all.R_x()};
    const double want[] = {one.Lu_x(), one.Lu_y(), one.Ld_x(), one.Ld_y(), one.R_x()};
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(SameBits(got[k], want[k])) << "extent " << k << ": " << got[k] << " " << want[k];
    for (int32_t kind = 0; kind < (longList ? 1 : 5); ++kind) {  // the brick over a long list takes long
      SCOPED_TRACE(kind);
      const double k = angle(rng);
      const HatchOutcome outcome = one.HaniSenKei(k, 2, 3, kind);
      ASSERT_EQ(all.HaniSenKei(k, 2, 3, kind), outcome);
      ExpectSameSegments(all.MySenData(), one.MySenData());
    }
  }
}

TEST(HatchBoundary, ClearKeepsTheExtentAndRangeSegments) {
  THachiTenobj range;
  range.HaniAdd(LineElement(-50, -50, -40, -40));
  range.Clear();
  EXPECT_EQ(range.MyData().size(), 1u);

  THachiTenobj h;
  Rectangle(h, 0, 0, 100, 100);
  h.kiten_set(3, 4);
  h.SenKei(0, 10, 0, 0);
  h.Clear();
  EXPECT_EQ(h.ichi(), 0);
  EXPECT_TRUE(h.MyhachiData().empty());
  EXPECT_TRUE(h.MySenData().empty());
  EXPECT_EQ(h.Fk_x(), 0);
  EXPECT_EQ(h.Fk_y(), 0);
  EXPECT_EQ(h.Senkire()[0], 5);
  h.Add(200, 200);
  h.Add(300, 300);
  EXPECT_EQ(h.Ld_x(), 0);
  EXPECT_EQ(h.Ld_y(), 0);
  EXPECT_EQ(h.R_x(), 300);
  EXPECT_EQ(h.Lu_y(), 300);
}

// ---- hatch kinds ----

THachiTenobj Square() {
  THachiTenobj h;
  Rectangle(h, 0, 0, 100, 100);
  return h;
}

TEST(HatchKinds, ParallelKindsOnTheSquare) {
  std::vector<RSendata> paired = Across({3, 13, 16, 26, 29, 39, 42, 52, 55, 65, 68, 78, 81, 91, 94, 0});
  std::vector<RSendata> triple = Across({10, 13, 16, 26, 29, 32, 42, 45, 48, 58, 61, 64, 74, 77, 80, 90, 93, 96, 0});
  const struct {
    int32_t kind;
    double p2;
    std::vector<RSendata> want;
  } cases[] = {
      {0, 3, Across({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100})},
      {1, 3, paired},
      {2, 3, triple},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    THachiTenobj h = Square();
    EXPECT_EQ(h.SenKei(0, 10, c.p2, c.kind), HatchOutcome::Done);
    ExpectLines(h.MySenData(), c.want);
  }
}

TEST(HatchKinds, CrossedLinesRunThroughTheShiftedFirstVertex) {
  THachiTenobj h = Square();
  EXPECT_EQ(h.SenKei(0, 10, 10, 3), HatchOutcome::Done);
  std::vector<RSendata> want = Across({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
  for (int k = 1; k <= 10; ++k) want.push_back({-0.01 + 10 * k, 0, -0.01 + 10 * k, 100});
  ExpectLines(h.MySenData(), want);
}

// The brick bond at K = 0 with p1 = 10, p2 = 20: rows y = 0..100; each band's joints alternate
// between x = 20..100 and x = 10..90. A joint on the left edge is dropped, one on the right edge
// kept whole; the bands just outside give zero-length pieces on the bottom and top edges.
TEST(HatchKinds, BrickBondOnTheSquare) {
  THachiTenobj h = Square();
  EXPECT_EQ(h.SenKei(0, 10, 20, 4), HatchOutcome::Done);
  std::vector<RSendata> want;
  const auto joints = [&](double first, double y1, double y2) {
    for (double x = first; x <= 100; x += 20) want.push_back({x, y1, x, y2});
  };
  want.push_back({0, 0, 100, 0});
  joints(20, 0, 10);
  joints(10, 0, 0);
  for (int n = 1; n <= 9; ++n) {
    want.push_back({0, 10.0 * n, 100, 10.0 * n});
    joints(n % 2 == 1 ? 10 : 20, 10 * n, 10 * n + 10);
  }
  want.push_back({0, 100, 100, 100});
  joints(20, 100, 100);
  ExpectLines(h.MySenData(), want);
}

TEST(HatchKinds, BrickJointsAtHalfATurn) {
  THachiTenobj h = Square();
  h.SenKei(180, 10, 20, 4);
  // Every band between two rows has its joints, shifted half a brick against K = 0.
  for (int band = 0; band < 10; ++band) {
    std::vector<double> xs;
    for (const RSendata& s : h.MySenData()) {
      const bool joint = std::fabs(s.x1 - s.x2) < 1e-6 && std::fabs(s.y1 - s.y2) > 1;
      if (joint && std::fabs(std::min(s.y1, s.y2) - 10 * band) < 1e-6 && s.x1 > 1 && s.x1 < 99) xs.push_back(s.x1);
    }
    std::sort(xs.begin(), xs.end());
    const double first = band % 2 == 0 ? 10 : 20;
    ASSERT_EQ(xs.size(), band % 2 == 0 ? 5u : 4u) << band;
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], first + 20 * i, 1e-6) << band;
  }
}

TEST(HatchKinds, AnIslandStaysEmpty) {
  THachiTenobj h = Square();
  Rectangle(h, 40, 40, 60, 60);
  h.SenKei(0, 10, 0, 0);
  std::vector<RSendata> want = Across({0, 10, 20, 30});
  for (double y : {40, 50, 60}) {
    want.push_back({0, y, 40, y});
    want.push_back({60, y, 100, y});
  }
  for (RSendata s : Across({70, 80, 90, 100})) want.push_back(s);
  ExpectLines(h.MySenData(), want);
}

TEST(HatchKinds, OpenRangeBoundaryDropsTheUnpairedCrossing) {
  THachiTenobj h;
  h.HaniAdd(LineElement(0, 0, 0, 100));
  h.HaniAdd(LineElement(50, 0, 50, 100));
  h.HaniAdd(LineElement(100, 0, 100, 100));
  h.HaniSenKei(360, 10, 0, 0);  // wrapped to 0
  std::vector<RSendata> want;
  for (int k = 0; k <= 10; ++k) want.push_back({0, 10.0 * k, 50, 10.0 * k});
  ExpectLines(h.MySenData(), want);
}

// A sweep gives up after its first empty step once past 200 steps (300 for range single lines):
// the left sweep starts at distance 0, the right one at one pitch.
TEST(HatchKinds, StepLimits) {
  const struct {
    bool range;
    double bottom;  // of a 10 high square; the lines run at y = 0, 1, 2, ... (left) and -1, -2, ...
    size_t lines;
  } cases[] = {
      {false, 199.5, 10}, {false, 200.5, 0}, {false, -209.5, 10}, {false, -210.5, 0},
      {true, 299.5, 10},  {true, 300.5, 0},  {true, -309.5, 10},  {true, -310.5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bottom);
    THachiTenobj h;
    if (c.range) {
      h.HaniAdd(LineElement(0, c.bottom, 10, c.bottom));
      h.HaniAdd(LineElement(10, c.bottom, 10, c.bottom + 10));
      h.HaniAdd(LineElement(10, c.bottom + 10, 0, c.bottom + 10));
      h.HaniAdd(LineElement(0, c.bottom + 10, 0, c.bottom));
      h.kiten_set(-5, 0);
      h.HaniSenKei(0, 1, 0, 0);
    } else {
      Rectangle(h, 0, c.bottom, 10, c.bottom + 10);
      h.kiten_set(-5, 0);
      h.SenKei(0, 1, 0, 0);
    }
    EXPECT_EQ(h.MySenData().size(), c.lines);
  }
  // A second region beyond an empty step past the limit is lost.
  THachiTenobj h;
  Rectangle(h, 0, 0.5, 10, 250.5);
  Rectangle(h, 0, 251.5, 10, 260.5);
  h.kiten_set(-5, 0);
  h.SenKei(0, 1, 0, 0);
  EXPECT_EQ(h.MySenData().size(), 250u);
}

TEST(HatchKinds, KindOutsideTheFiveKeepsTheLines) {
  THachiTenobj h = Square();
  h.SenKei(0, 10, 0, 0);
  const RHSendata before = h.MySenData();
  for (int32_t kind : {-1, 5}) {
    EXPECT_EQ(h.SenKei(45, 1, 1, kind), HatchOutcome::Done);
    EXPECT_EQ(h.HaniSenKei(45, 1, 1, kind), HatchOutcome::Done);
    EXPECT_EQ(h.MySenData(), before);
  }
}

TEST(HatchKinds, NoEdgesNoLines) {
  THachiTenobj h;
  h.Add(0, 0);
  for (int32_t kind = 0; kind <= 4; ++kind) {
    EXPECT_EQ(h.SenKei(0, 1, 1, kind), HatchOutcome::Done);
    EXPECT_TRUE(h.MySenData().empty());
    EXPECT_EQ(h.HaniSenKei(0, 1, 1, kind), HatchOutcome::Done);
    EXPECT_TRUE(h.MySenData().empty());
  }
}

TEST(HatchKinds, NonFiniteAngleDrawsNothing) {
  for (int32_t kind = 0; kind <= 4; ++kind) {
    THachiTenobj h = Square();
    EXPECT_EQ(h.SenKei(NAN, 10, 10, kind), HatchOutcome::Done);
    EXPECT_TRUE(h.MySenData().empty()) << kind;
    EXPECT_EQ(h.SenKei(INFINITY, 10, 10, kind), HatchOutcome::Done);
    EXPECT_TRUE(h.MySenData().empty()) << kind;
  }
}

// Vertices beyond the numbers (a damaged drawing) give what the finite edges give, and no fault.
TEST(HatchKinds, NonFiniteVerticesAreSurvived) {
  for (double bad : {double(NAN), double(INFINITY), -1e308}) {
    for (int32_t kind = 0; kind <= 4; ++kind) {
      THachiTenobj h = Square();
      h.Add(bad, 50);
      h.Add(50, bad);
      THachiTenobj r;
      r.HaniAdd(LineElement(0, 0, 100, 100));
      r.HaniAdd(LineElement(bad, 0, 100, bad));
      r.HaniAdd(LineElement(100, 100, 0, 100));
      EXPECT_EQ(h.SenKei(10, 10, 20, kind), HatchOutcome::Done);
      EXPECT_EQ(r.HaniSenKei(10, 10, 20, kind), HatchOutcome::Done);
    }
  }
}

// A zero, negative or non-finite pitch would repeat one line for ever (or divide by zero in the
// brick bond): it is refused with no lines at all.
TEST(HatchKinds, UnusablePitchesAreRefused) {
  const double inf = INFINITY, nan = NAN;
  const struct {
    int32_t kind;
    double p1, p2;
    bool refused;
  } cases[] = {
      {0, 0, 5, true},  {0, -1, 5, true}, {0, nan, 5, true}, {0, inf, 5, true}, {0, 5, 0, false},  {0, 5, nan, false},
      {1, 0, 0, true},  {1, 0, 3, false}, {1, 3, 0, false},  {1, 3, -1, true},  {1, nan, 3, true}, {2, 0, 0, true},
      {2, 0, 3, false}, {2, -3, 3, true}, {3, 5, 0, true},   {3, 0, 5, true},   {3, 5, inf, true}, {4, 5, 0, true},
      {4, 0, 5, true},  {4, 5, -5, true}, {4, nan, 5, true}, {4, 5, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.p1 << " " << c.p2);
    for (bool range : {false, true}) {
      THachiTenobj h;
      if (range) {
        h.HaniAdd(LineElement(0, 0, 100, 0));
        h.HaniAdd(LineElement(100, 0, 50, 100));
        h.HaniAdd(LineElement(50, 100, 0, 0));
        h.HaniSenKei(0, 10, 0, 0);
      } else {
        Rectangle(h, 0, 0, 100, 100);
        h.SenKei(0, 10, 0, 0);
      }
      ASSERT_FALSE(h.MySenData().empty());
      // Without the refusal a zero pitch would sweep for ever; the stop test bounds that.
      int64_t polls = 0;
      h.SetStopTest([&] { return ++polls > 1000000; });
      const HatchOutcome got = range ? h.HaniSenKei(30, c.p1, c.p2, c.kind) : h.SenKei(30, c.p1, c.p2, c.kind);
      EXPECT_EQ(got, c.refused ? HatchOutcome::PitchRefused : HatchOutcome::Done);
      EXPECT_EQ(h.MySenData().empty(), c.refused);
    }
  }
}

// Every kind on either boundary form polls the stop test once per edge it examines and returns
// at once with the lines of the steps it finished.
TEST(HatchKinds, EveryKindStopsWhenAsked) {
  for (bool range : {false, true}) {
    for (int32_t kind = 0; kind <= 4; ++kind) {
      SCOPED_TRACE(::testing::Message() << "range " << range << " kind " << kind);
      const auto build = [&] {
        THachiTenobj h;
        if (range) {
          h.HaniAdd(CircleElement(50, 50, 50));
        } else {
          Rectangle(h, 0, 0, 100, 100);
          Rectangle(h, 40, 40, 60, 60);
        }
        return h;
      };
      THachiTenobj full = build();
      if (range)
        full.HaniSenKei(20, 7, 5, kind);
      else
        full.SenKei(20, 7, 5, kind);
      const RHSendata all = full.MySenData();
      const int64_t limit = 20;
      int64_t polls = 0;
      THachiTenobj h = build();
      h.SetStopTest([&] { return ++polls > limit; });
      const HatchOutcome got = range ? h.HaniSenKei(20, 7, 5, kind) : h.SenKei(20, 7, 5, kind);
      EXPECT_EQ(got, HatchOutcome::Stopped);
      EXPECT_EQ(polls, limit + 1);
      ASSERT_LT(h.MySenData().size(), all.size());
      for (size_t i = 0; i < h.MySenData().size(); ++i) EXPECT_EQ(h.MySenData()[i], all[i]) << i;
    }
  }
}

// A joint whose lower end sees the slanted right edge within its 500-long ray and whose upper
// end does not is classified inside at one end only, yet crosses no edge: it is dropped, not
// drawn from the origin.
TEST(HatchKinds, JointCrossingNoEdgeIsDropped) {
  for (bool range : {false, true}) {
    THachiTenobj h;
    const double v[][2] = {{1000, 1000}, {1500, 1000}, {1600, 1100}, {1000, 1100}, {1000, 1000}};
    for (int i = 0; i < 5; ++i) {
      if (range && i > 0) h.HaniAdd(LineElement(v[i - 1][0], v[i - 1][1], v[i][0], v[i][1]));
      if (!range) h.Add(v[i][0], v[i][1]);
    }
    h.kiten_set(1000, 1002);
    if (range)
      h.HaniSenKei(0, 10, 10, 4);
    else
      h.SenKei(0, 10, 10, 4);
    ASSERT_FALSE(h.MySenData().empty());
    for (const RSendata& s : h.MySenData()) {
      EXPECT_GE(std::min(s.x1, s.x2), 999) << range;
      EXPECT_GE(std::min(s.y1, s.y2), 999) << range;
    }
  }
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST(OutlineFreeEnds, EndsThatMeetNoOtherEnd) {
  using test::CircleElement;
  using test::LineElement;
  struct Case {
    const char* name;
    std::vector<Rdata> outline;
    std::vector<Tpointdbl> free;
  };
  const Case cases[] = {
      {"a closed triangle", {LineElement(0, 0, 10, 0), LineElement(10, 0, 0, 10), LineElement(0, 10, 0, 0)}, {}},
      {"an L", {LineElement(0, 0, 10, 0), LineElement(10, 0, 10, 5)}, {{0, 0}, {10, 5}}},
      {"ends apart by less than the tolerance meet", {LineElement(0, 0, 10, 0), LineElement(10, 0.00005, 0, 0)}, {}},
      {"a half circle closed by its diameter", {CircleElement(0, 0, 5, 0, 180), LineElement(-5, 0, 5, 0)}, {}},
      {"a quarter arc alone", {CircleElement(0, 0, 5, 0, 90)}, {{5, 0}, {0, 5}}},
      {"a whole circle", {CircleElement(0, 0, 5)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Tpointdbl> got = OutlineFreeEnds(c.outline, 1e-4);
    ASSERT_EQ(got.size(), c.free.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.free[i].x, 1e-9);
      EXPECT_NEAR(got[i].y, c.free[i].y, 1e-9);
    }
  }
}

}  // namespace
}  // namespace kelvo
