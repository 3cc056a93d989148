// Corners of two lines and corners in a chain of offset lines: which side of each line stays,
// joins of collinear lines, refused pairs and the crossing identity over random lines.
#include "calc_objects/corner.h"

#include "calc_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo {
namespace {

using test::ExpectLine;

// Runs Ttremingobj on pairs of lines and compares the kept lines, the removed pieces and the kind
// code with hand-worked values or with geometric identities. A helper fills slots 0 and 1, one
// compute call follows, and the public result fields are then read. Every table row and random
// trial builds its own object, so nothing carries over between them. The last test does carry a
// result on: the newest line and its flg from one object become the earlier line of the next.
struct TwoLines {
  RSendata l0, l1;
  double p0x, p0y, p1x, p1y;
};

// The attributes 2 to 5 on slot 0 and 6 to 9 on slot 1 are all different, so a value read back
// tells both its field and the slot it came from.
Ttremingobj Loaded(const TwoLines& t) {
  Ttremingobj o(t.p0x, t.p0y, t.p1x, t.p1y, 0.1, 0);
  o.Seninput(t.l0.x1, t.l0.y1, t.l0.x2, t.l0.y2, 2, 3, 4, 5, 0);
  o.Seninput(t.l1.x1, t.l1.y1, t.l1.x2, t.l1.y2, 6, 7, 8, 9, 1);
  return o;
}

// Expected lines of a corner are written kept end first and corner second, for the removed pieces
// too. Swapping the two ends makes a row fail even though the figure is the same.
struct SenCase {
  const char* name;
  TwoLines in;
  // 1 is a corner, 0 a collinear pair joined into slot 0, 10 a refusal that hands the inputs back.
  uint8_t kind;
  RSendata r0, r1, del0, del1;
};

TEST(CornerOfTwoLines, KeepsThePickedSides) {
  // In the first row the pick (5, 0) lies on the (10, 0) side of the crossing (0, 0), so that side
  // stays and (-10, 0) to (0, 0) is removed. In the direction 0 row the pick (0, 3) has its foot
  // on the crossing itself; direction 0 matches the end (5, 0), so the part of length 5 stays
  // although the other has 10. Collinear rows take the two ends lying farthest apart: 0, 10, 20
  // and 15 give 0 to 20 in slot 0, while slot 1 keeps its input.
  const SenCase cases[] = {
      {"crossing inside both",
       {{-10, 0, 10, 0}, {0, -10, 0, 10}, 5, 0, 0, -5},
       1, {10, 0, 0, 0}, {0, -10, 0, 0}, {-10, 0, 0, 0}, {0, 10, 0, 0}},
      {"T: the stem is unchanged in shape",
       {{-10, 0, 10, 0}, {0, 0, 0, 10}, -5, 0, 0, 5},
       1, {-10, 0, 0, 0}, {0, 10, 0, 0}, {10, 0, 0, 0}, {0, 0, 0, 0}},
      {"common end point",
       {{10, 0, 0, 0}, {0, 10, 0, 0}, 5, 0, 0, 5},
       1, {10, 0, 0, 0}, {0, 10, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"lines that do not reach are extended",
       {{2, 0, 10, 0}, {0, 3, 0, 10}, 5, 0, 0, 5},
       1, {10, 0, 0, 0}, {0, 10, 0, 0}, {2, 0, 0, 0}, {0, 3, 0, 0}},
      {"pick on the short stub keeps the stub",
       {{-2, 0, 10, 0}, {0, -10, 0, 10}, -1, 0, 0, 5},
       1, {-2, 0, 0, 0}, {0, 10, 0, 0}, {10, 0, 0, 0}, {0, -10, 0, 0}},
      {"foot at the crossing has direction 0",
       {{-10, 0, 5, 0}, {0, -10, 0, 10}, 0, 3, 0, 5},
       1, {5, 0, 0, 0}, {0, 10, 0, 0}, {-10, 0, 0, 0}, {0, -10, 0, 0}},
      {"collinear, overlapping",
       {{0, 0, 10, 0}, {5, 0, 20, 0}, 1, 0, 6, 0},
       0, {0, 0, 20, 0}, {5, 0, 20, 0}, {}, {}},
      {"collinear with a gap",
       {{0, 0, 10, 0}, {20, 0, 15, 0}, 1, 0, 16, 0},
       0, {0, 0, 20, 0}, {20, 0, 15, 0}, {}, {}},
      {"collinear, one containing the other",
       {{0, 0, 20, 0}, {5, 0, 10, 0}, 1, 0, 6, 0},
       0, {0, 0, 20, 0}, {5, 0, 10, 0}, {}, {}},
      {"collinear, equally far pairs: the first of the order wins",
       {{0, 0, 10, 0}, {10, 0, 0, 0}, 1, 0, 6, 0},
       0, {0, 0, 10, 0}, {10, 0, 0, 0}, {}, {}},
      {"collinear from a shared start, horizontal",
       {{0, 0, 10, 0}, {0, 0, -5, 0}, 1, 0, -1, 0},
       0, {10, 0, -5, 0}, {0, 0, -5, 0}, {}, {}},
      {"the same pair turned by 45 degrees is joined as well",
       {{0, 0, 10, 10}, {0, 0, -5, -5}, 1, 1, -1, -1},
       0, {10, 10, -5, -5}, {0, 0, -5, -5}, {}, {}},
      {"parallel",
       {{0, 0, 10, 0}, {0, 5, 10, 5}, 1, 0, 1, 5},
       10, {0, 0, 10, 0}, {0, 5, 10, 5}, {}, {}},
      {"a line too short for a foot: no corner",
       {{0, 0, 1e-7, 2e-7}, {5, -1e6, 5, 1e6}, 0, 0, 5, 1},
       10, {0, 0, 1e-7, 2e-7}, {5, -1e6, 5, 1e6}, {}, {}},
      {"a kept part without length: no corner",
       {{0, 0, -10, 0}, {0, -10, 0, 10}, 5, 1, 0, 5},
       10, {0, 0, -10, 0}, {0, -10, 0, 10}, {}, {}},
  };
  for (const SenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ttremingobj o = Loaded(c.in);
    o.KeisanSen();
    EXPECT_EQ(o.FKekaTyp, c.kind);
    ExpectLine(o.FKekasendata[0], c.r0);
    ExpectLine(o.FKekasendata[1], c.r1);
    ExpectLine(o.Delsendata[0], c.del0);
    ExpectLine(o.Delsendata[1], c.del1);
    // Attributes: the results keep their inputs', the removed pieces carry none.
    EXPECT_EQ(o.FKekasendata[0].typ, 2);
    EXPECT_EQ(o.FKekasendata[1].lay, 9);
    EXPECT_EQ(o.Delsendata[0].typ, 0);
  }
}

TEST(CornerOfTwoLines, NearlyParallelLinesMeetFarAway) {
  // The cross product of the two directions is 2e-12, just above the 1e-12 below which lines count
  // as parallel. The line rises 2e-12 per unit from y = 1, so it meets y = 0 near x = -5e11.
  Ttremingobj o = Loaded({{0, 0, 1, 0}, {0, 1, 1, 1 + 2e-12}, 0.5, 0, 0.5, 1});
  o.KeisanSen();
  ASSERT_EQ(o.FKekaTyp, kKekaCorner);
  EXPECT_LT(o.FKekasendata[0].x2, -1e11);
  EXPECT_EQ(o.FKekasendata[0].x1, 1);  // extended from its far end
  EXPECT_EQ(o.FKekasendata[1].x1, 1);
}

// Slots 7 and 200 must be dropped, not wrapped or clamped onto a valid slot, so both inputs and
// the third result line stay at their defaults.
TEST(CornerOfTwoLines, SlotsBeyondOneAreIgnored) {
  Ttremingobj o(0, 0, 0, 0, 0.1, 0);
  o.Seninput(1, 2, 3, 4, 1, 1, 1, 1, 7);
  o.Eninput(1, 2, 3, 1, 0, 0, 0, 1, 1, 1, 1, 200);
  EXPECT_EQ(o.sendata[0], RSendata{});
  EXPECT_EQ(o.sendata[1], RSendata{});
  EXPECT_EQ(o.FKekasendata[2], RSendata{});
}

TEST(CornerIdentities, CornerPointLiesOnBothLines) {
  std::mt19937 rng(4242);
  std::uniform_real_distribution<double> coord(-1000, 1000);
  int made = 0;
  for (int trial = 0; trial < 500; ++trial) {
    const RSendata l0{coord(rng), coord(rng), coord(rng), coord(rng)};
    const RSendata l1{coord(rng), coord(rng), coord(rng), coord(rng)};
    // Keeping the fraction within 0.05 to 0.95 puts each pick strictly inside its line, away from
    // both ends.
    const double t0 = std::uniform_real_distribution<double>(0.05, 0.95)(rng);
    const double t1 = std::uniform_real_distribution<double>(0.05, 0.95)(rng);
    TwoLines in{l0, l1, l0.x1 + t0 * (l0.x2 - l0.x1), l0.y1 + t0 * (l0.y2 - l0.y1),
                l1.x1 + t1 * (l1.x2 - l1.x1), l1.y1 + t1 * (l1.y2 - l1.y1)};
    Ttremingobj o = Loaded(in);
    o.KeisanSen();
    // Refused pairs are skipped here; the count after the loop stops the test from passing when
    // too many are refused.
    if (o.FKekaTyp != kKekaCorner) continue;
    ++made;
    const RSendata& r0 = o.FKekasendata[0];
    const RSendata& r1 = o.FKekasendata[1];
    // Compared exactly, since both results must end in the same point and not in two nearly equal
    // ones.
    ASSERT_EQ(r0.x2, r1.x2);
    ASSERT_EQ(r0.y2, r1.y2);
    // The tolerance grows with the corner's coordinates, because nearly parallel lines can meet
    // far outside the drawn range: a corner at (1000, 500) allows about 1.5e-6.
    const double scale = 1e-9 * (1 + std::fabs(r0.x2) + std::fabs(r0.y2));
    ASSERT_LT(test::DistanceToLine(l0, r0.x2, r0.y2), scale);
    ASSERT_LT(test::DistanceToLine(l1, r1.x2, r1.y2), scale);
    // Each kept end is an end of its input line.
    ASSERT_TRUE((r0.x1 == l0.x1 && r0.y1 == l0.y1) || (r0.x1 == l0.x2 && r0.y1 == l0.y2));
    ASSERT_TRUE((r1.x1 == l1.x1 && r1.y1 == l1.y1) || (r1.x1 == l1.x2 && r1.y1 == l1.y2));
  }
  EXPECT_GT(made, 400);
}

// The offset command's call: created with its order flag 0, so that the reference point also
// serves for the newest line.
Ttremingobj Chain(const RSendata& l0, const RSendata& l1, double rx, double ry, uint8_t flag) {
  // The point (999, 999) would pick other sides if it were used for the newest line: in the second
  // row it would keep (0, 10) instead of (0, -10).
  Ttremingobj o(rx, ry, 999, 999, 0.1, 0);
  o.FukuSeninput(l0.x1, l0.y1, l0.x2, l0.y2, 2, 3, 4, 5, 0, flag);
  o.FukuSeninput(l1.x1, l1.y1, l1.x2, l1.y2, 6, 7, 8, 9, 1, flag);
  return o;
}

struct ChainCase {
  const char* name;
  RSendata l0, l1;
  double rx, ry;
  // Given to both slots. With 2 the earlier line already starts at a corner, so its second end
  // stays wherever the reference point lies, and r0 runs from the new corner to that end.
  uint8_t flag;
  uint8_t kind;
  RSendata r0, r1;
};

TEST(CornerInOffsetChain, CutsTheEarlierAndEndsTheNewestAtTheCorner) {
  // In the first short end row the end 0.3 lies less than 0.4 beyond the corner and the foot 0.2
  // is on that stub, yet the long start side stays. With the line reversed the stub is the start,
  // and it stays.
  const ChainCase cases[] = {
      {"free lines, reference on the end sides", {-10, 0, 10, 0}, {0, -10, 0, 10}, 5, 1, 0, 1,
       {10, 0, 0, 0}, {0, 10, 0, 0}},
      {"free lines, reference on the start sides", {-10, 0, 10, 0}, {0, -10, 0, 10}, -5, -1, 0,
       1, {-10, 0, 0, 0}, {0, -10, 0, 0}},
      {"earlier line with flag 2 runs to its second end", {-10, 0, 10, 0}, {0, -10, 0, 10}, -5,
       -1, 2, 1, {0, 0, 10, 0}, {0, -10, 0, 0}},
      {"flag 1 acts as 0", {-10, 0, 10, 0}, {0, -10, 0, 10}, -5, -1, 1, 1, {-10, 0, 0, 0},
       {0, -10, 0, 0}},
      {"short end beyond the corner, foot on it: start side stays", {-10, 0, 0.3, 0},
       {0, -10, 0, 10}, 0.2, 1, 0, 1, {-10, 0, 0, 0}, {0, 10, 0, 0}},
      {"short start beyond the corner, foot on it: it stays", {0.3, 0, -10, 0}, {0, -10, 0, 10},
       0.2, 1, 0, 1, {0.3, 0, 0, 0}, {0, 10, 0, 0}},
      {"newest line short of the corner is extended", {-10, 0, 10, 0}, {0, 2, 0, 10}, 5, 1, 0, 1,
       {10, 0, 0, 0}, {0, 10, 0, 0}},
      {"newest line at 45 degrees keeps the side of its reference point", {-10, 0, 10, 0},
       {-5, -5, 5, 5}, -1, -1, 0, 1, {-10, 0, 0, 0}, {-5, -5, 0, 0}},
      {"newest line at 225 degrees likewise", {-10, 0, 10, 0}, {5, 5, -5, -5}, -1, -1, 0, 1,
       {-10, 0, 0, 0}, {-5, -5, 0, 0}},
      {"parallel lines come back with their chain flags", {0, 0, 10, 0}, {0, 5, 10, 5}, 1, 1, 2,
       10, {0, 0, 10, 0}, {0, 5, 10, 5}},
      {"collinear", {0, 0, 10, 0}, {5, 0, 20, 0}, 1, 1, 0, 10, {0, 0, 20, 0}, {5, 0, 20, 0}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ttremingobj o = Chain(c.l0, c.l1, c.rx, c.ry, c.flag);
    o.KeisanFukusen();
    EXPECT_EQ(o.FKekaTyp, c.kind);
    ExpectLine(o.FKekasendata[0], c.r0);
    ExpectLine(o.FKekasendata[1], c.r1);
    // Without a corner the flags come back as given. A collinear pair is still joined in slot 0,
    // but reports 10 here where the plain corner reports 0.
    if (c.kind != kKekaCorner) {
      EXPECT_EQ(o.FKekasendata[0].flg, c.flag);
      EXPECT_EQ(o.FKekasendata[1].flg, c.flag);
      continue;
    }
    EXPECT_EQ(o.FKekasendata[0].flg, 0);
    // Flag 2 marks the newest line as already cut at one end, which the next call in the chain
    // relies on.
    EXPECT_EQ(o.FKekasendata[1].flg, 2);
    // Unlike in the plain corner, removed pieces take typ and col from their own line, while glp
    // and flg stay 0.
    EXPECT_EQ(o.Delsendata[0].typ, 2);
    EXPECT_EQ(o.Delsendata[0].col, 3);
    EXPECT_EQ(o.Delsendata[0].glp, 0);
    EXPECT_EQ(o.Delsendata[1].col, 7);
    EXPECT_EQ(o.Delsendata[1].flg, 0);
  }
}

TEST(CornerInOffsetChain, ThreeLinesFormAClosedPath) {
  // A square path drawn as three offset lines: each corner feeds the next.
  Ttremingobj first = Chain({0, 0, 10, 0}, {9, -1, 9, 8}, 5, 0.5, 0);
  first.KeisanFukusen();
  ASSERT_EQ(first.FKekaTyp, kKekaCorner);
  const RSendata newest = first.FKekasendata[1];
  ExpectLine(newest, {9, 8, 9, 0});
  // The newest line ends at its corner (9, 0), so passing it on with flag 2 keeps that end and
  // cuts the other at (9, 7).
  Ttremingobj second = Chain(newest, {10, 7, -1, 7}, 9, 4, newest.flg);
  second.KeisanFukusen();
  ASSERT_EQ(second.FKekaTyp, kKekaCorner);
  ExpectLine(second.FKekasendata[0], {9, 7, 9, 0});  // between the two corners
  // The foot of (9, 4) on this line is the corner itself and favours neither side, so just the
  // corner end is checked.
  EXPECT_EQ(second.FKekasendata[1].x2, 9);
  EXPECT_EQ(second.FKekasendata[1].y2, 7);
}

}  // namespace
}  // namespace kelvo
