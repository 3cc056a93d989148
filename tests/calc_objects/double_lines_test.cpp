// TTenHaniobj's double-line conversion: offsets, end lines and protrusions, corner joints with
// and without the crossing envelope, and a second reading of the joint pass.
#include "calc_objects/double_line_joints.h"
#include "calc_objects/point_range.h"

#include "construction_run.h"
#include "line_records.h"
#include "geometry/point_angle.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

using Seg = TpointDblDbl;

Rdata Line(const Seg& s) {
  Rdata d = test::LineRecord(s);
  d.col = 3, d.glp = 2;
  return d;
}

// Runs the whole conversion on centre lines and returns what ends up in TenData. The offset
// distance is gap divided by scale: the "scale 50" case gives 100 / 50 = 2, so its lines stand at
// y = -2 and y = 2.
std::vector<Rdata> Convert(const std::vector<Seg>& lines, uint8_t mode, double gap = 1, double overhang = 0,
                           double scale = 1) {
  const DoubleLineSettings s{gap, overhang, mode};
  TTenHaniobj o;
  o.setScale(scale);
  for (const Seg& l : lines) o.Add(Line(l));
  o.KeiSan2(s);
  // Checked in every case: the conversion has to leave MyData empty. EXPECT rather than ASSERT
  // lets the result still be returned and compared.
  EXPECT_TRUE(o.MyData.empty());
  return o.TenData();
}

TEST(DoubleLines, ConversionByMode) {
  const Seg one{0, 0, 10, 0};
  // In L both lines start at the origin, in T the second line ends in the middle of the first, and
  // in X the two cross at their middles, so each takes a different branch of the joint pass.
  const std::vector<Seg> L{{0, 0, 10, 0}, {0, 0, 0, -10}};
  const std::vector<Seg> T{{-10, 0, 10, 0}, {0, -10, 0, 0}};
  const std::vector<Seg> X{{-10, 0, 10, 0}, {0, -10, 0, 10}};
  struct Case {
    const char* name;
    std::vector<Seg> lines;
    uint8_t mode;
    double gap, overhang, scale;
    std::vector<Seg> want;
  };
  // Modes 0 to 3 combine two choices: 1 adds the envelope and 2 the end lines, while mode 4 yields
  // nothing. With end lines, the offsets run out by the gap and not by the overhang: gap 1 and
  // overhang 0.5 give x from -1 to 11.
  const Case cases[] = {
      {"one line", {one}, 0, 1, 0, 1, {{0, -1, 10, -1}, {0, 1, 10, 1}}},
      {"one line, end lines", {one}, 2, 1, 0.5, 1,
       {{-1, -1, 11, -1}, {-1, -1, -1, 1}, {11, -1, 11, 1}, {-1, 1, 11, 1}}},
      {"one line, protrusion", {one}, 0, 1, 0.5, 1, {{-0.5, -1, 10.5, -1}, {-0.5, 1, 10.5, 1}}},
      {"one line, envelope", {one}, 1, 1, 0, 1, {{0, -1, 10, -1}, {0, 1, 10, 1}}},
      {"one line, envelope and protrusion", {one}, 1, 1, 0.5, 1, {{-0.5, -1, 10.5, -1}, {-0.5, 1, 10.5, 1}}},
      {"one line, envelope and end lines", {one}, 3, 1, 0, 1,
       {{-1, -1, 11, -1}, {-1, 1, 11, 1}, {-1, -1, -1, 1}, {11, -1, 11, 1}}},
      {"scale 50", {one}, 0, 100, 0, 50, {{0, -2, 10, -2}, {0, 2, 10, 2}}},
      {"tiny line", {{0, 0, 0.00005, 0.00005}}, 0, 1, 0, 1, {{0, 0, 0.00005, 0.00005}, {0, 0, 0.00005, 0.00005}}},
      {"crossing lines", X, 0, 1, 0, 1, {{-10, -1, 10, -1}, {-10, 1, 10, 1}, {1, -10, 1, 10}, {-1, -10, -1, 10}}},
      {"crossing lines, envelope", X, 1, 1, 0, 1,
       {{-10, -1, -1, -1}, {1, -1, 10, -1}, {-10, 1, -1, 1}, {1, 1, 10, 1},
        {1, -10, 1, -1}, {1, 1, 1, 10}, {-1, -10, -1, -1}, {-1, 1, -1, 10}}},
      {"L joint", L, 0, 1, 0, 1, {{-1, -1, 10, -1}, {-1, 1, 10, 1}, {-1, 1, -1, -10}, {1, 1, 1, -10}}},
      {"L joint, envelope", L, 1, 1, 0, 1, {{1, -1, 10, -1}, {-1, 1, 10, 1}, {-1, 1, -1, -10}, {1, -1, 1, -10}}},
      // Only the free ends are closed.
      {"L joint, end lines", L, 2, 1, 0, 1,
       {{-1, -1, 11, -1}, {11, -1, 11, 1}, {-1, 1, 11, 1}, {-1, 1, -1, -11}, {-1, -11, 1, -11}, {1, 1, 1, -11}}},
      {"T joint, envelope", T, 1, 1, 0, 1,
       {{-10, -1, -1, -1}, {1, -1, 10, -1}, {-10, 1, 10, 1}, {1, -10, 1, -1}, {-1, -10, -1, -1}}},
      // Lines continuing each other are never joined: both ends at (10, 0) are free.
      {"collinear lines, end lines", {{0, 0, 10, 0}, {10, 0, 20, 0}}, 2, 1, 0, 1,
       {{-1, -1, 11, -1}, {-1, -1, -1, 1}, {11, -1, 11, 1}, {-1, 1, 11, 1},
        {9, -1, 21, -1}, {9, -1, 9, 1}, {21, -1, 21, 1}, {9, 1, 21, 1}}},
      // The short stem of a start-start joint lies right of line 0, though line 0's right offset
      // does not reach it: the corner is built on the right.
      {"short line beside a joint", {{0, 0, 10, 0}, {0, 0, 0, -0.5}}, 0, 1, 0, 1,
       {{0, -1, 10, -1}, {-1, 1, 10, 1}, {-1, 1, -1, -0.5}, {1, 1, 1, -0.5}}},
      {"mode 4", {one}, 4, 1, 0, 1, {}},
      {"no lines", {}, 3, 1, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ExpectBareLines(Convert(c.lines, c.mode, c.gap, c.overhang, c.scale), c.want);
  }
}

// Line i has its right offset at offsets[2 * i] and its left one at offsets[2 * i + 1]. The checks
// and the second reading both index by this rule.
struct Joined {
  std::vector<Rdata> lines, offsets;
};

// The lines with their right and left offsets at d, as the conversion makes them.
Joined Start(const std::vector<Seg>& segs, double d) {
  Joined j;
  for (const Seg& s : segs) {
    j.lines.push_back(Line(s));
    const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    // A line shorter than 1e-4 in both x and y gets no shift, so both offsets lie on the line
    // itself. This also keeps a zero length out of the division below.
    const bool tiny = std::fabs(s.x2 - s.x1) < 1e-4 && std::fabs(s.y2 - s.y1) < 1e-4;
    // The right-hand normal is (dy, -dx) / length. For (0, 0) to (10, 0) with d = 1 it gives (0,
    // -1), so the right offset lies at y = -1.
    const double ox = tiny ? 0 : (s.y2 - s.y1) * d / len, oy = tiny ? 0 : -(s.x2 - s.x1) * d / len;
    j.offsets.push_back(Line({s.x1 + ox, s.y1 + oy, s.x2 + ox, s.y2 + oy}));
    j.offsets.push_back(Line({s.x1 - ox, s.y1 - oy, s.x2 - ox, s.y2 - oy}));
  }
  return j;
}

// Runs the joint pass alone, which changes both lists in place. The states and marks can then be
// read from the lines, and no end lines or protrusions alter the offsets.
Joined JoinOnly(const std::vector<Seg>& segs, bool envelope, double d = 1) {
  Joined j = Start(segs, d);
  double_lines::JoinCorners(j.lines, j.offsets, envelope);
  return j;
}

TEST(DoubleLines, JointStatesAndSideMarks) {
  struct Case {
    const char* name;
    std::vector<Seg> lines;
    // sflg2, sflg10, sflg1, sflg11 of each line
    std::vector<std::array<int, 4>> want;
  };
  // sflg2 and sflg1 are the state and mark of a line's start, sflg10 and sflg11 those of its end.
  // State 1 is a corner and 20000 an end that meets another line away from its ends. Mark 1 means
  // the right offset is the outer one at the corner, mark 2 the left.
  const Case cases[] = {
      {"start-start, right", {{0, 0, 10, 0}, {0, 0, 0, -10}}, {{1, 0, 2, 0}, {1, 0, 1, 0}}},
      {"start-start, left", {{0, 0, 10, 0}, {0, 0, 0, 10}}, {{1, 0, 1, 0}, {1, 0, 2, 0}}},
      {"end-start over a gap of 0.01", {{0, 0, 10, 0}, {10.01, 0, 10.01, -10}}, {{0, 1, 0, 2}, {1, 0, 2, 0}}},
      {"end-end", {{0, 0, 10, 0}, {10, 10, 10, 0}}, {{0, 1, 0, 1}, {0, 1, 0, 2}}},
      {"stem 0.01 beside a line", {{0, 0, 10, 0}, {5, -10, 5, 0.01}}, {{0, 0, 0, 0}, {0, 20000, 0, 0}}},
      {"T at i's start", {{5, 0, 5, 10}, {0, 0, 10, 0}}, {{20000, 0, 0, 0}, {0, 0, 0, 0}}},
      {"crossing in the middles", {{-10, 0, 10, 0}, {0, -10, 0, 10}}, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"collinear, touching", {{0, 0, 10, 0}, {10, 0, 20, 0}}, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"zero-length line", {{0, 0, 10, 0}, {0, 0, 0, 0}}, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
      // Line 0 joins line 2 first (later lines from the last down), then finds its state set
      // when it meets line 1: line 1 keeps state 0 but takes its mark. Lines 1 and 2 are
      // collinear and never meet.
      {"three lines in one point", {{0, 0, 10, 0}, {0, 0, 0, 10}, {0, 0, 0, -10}},
       {{1, 0, 2, 0}, {0, 0, 2, 0}, {1, 0, 1, 0}}},
      // A flat start-start joint: line 0's right offset would meet line 1 100 out, beyond its
      // reach; line 1 lies on the right.
      {"flat joint", {{0, 0, 10, 0}, {0, 0, 100, -1}}, {{1, 0, 2, 0}, {1, 0, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Joined j = JoinOnly(c.lines, false);
    for (size_t i = 0; i < c.want.size(); ++i) {
      SCOPED_TRACE(i);
      const Rdata& l = j.lines[i];
      EXPECT_EQ(l.sflg2, c.want[i][0]);
      EXPECT_EQ(l.sflg10, c.want[i][1]);
      EXPECT_EQ(l.sflg1, c.want[i][2]);
      EXPECT_EQ(l.sflg11, c.want[i][3]);
    }
  }
  // The flat joint's corner lies on the right: the outer offsets are line 0's left and line 1's
  // right, meeting left of the origin.
  const Joined flat = JoinOnly({{0, 0, 10, 0}, {0, 0, 100, -1}}, true);
  EXPECT_NEAR(flat.offsets[1].y1, 1, 1e-9);
  EXPECT_LT(flat.offsets[1].x1, -1);
  EXPECT_NEAR(flat.offsets[1].x1, flat.offsets[2].x1, 1e-9);
  EXPECT_NEAR(flat.offsets[1].y1, flat.offsets[2].y1, 1e-9);
}

// A second reading of the joint pass from its description, on random lines whose ends often
// meet: the side is found by the reach of i's right offset, and where that misses, by the turn.
Joined ReadJoints(const std::vector<Seg>& segs, bool envelope, double d) {
  Joined j = Start(segs, d);
  std::vector<Rdata>& L = j.lines;
  struct P {
    double x, y;
  };
  // Lengthens a segment by e at both ends. A zero-length one stays a point, only shifted, so meet
  // finds a zero denominator and it never joins anything.
  const auto grow = [](Seg s, double e) {
    const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    if (len == 0) return Seg{s.x1 + e, s.y1, s.x2 + e, s.y2};  // direction 0
    const double ux = (s.x2 - s.x1) / len, uy = (s.y2 - s.y1) / len;
    return Seg{s.x1 - ux * e, s.y1 - uy * e, s.x2 + ux * e, s.y2 + uy * e};
  };
  // Crosses the two endless lines: t is the position along a and u along b, from 0 at the start to
  // 1 at the end. Callers that need the crossing within a segment test the range themselves.
  // Parallel and collinear lines return false and leave t and u unset.
  const auto meet = [](const Seg& a, const Seg& b, double& t, double& u) {
    const double den = (a.x2 - a.x1) * (b.y2 - b.y1) - (a.y2 - a.y1) * (b.x2 - b.x1);
    if (std::fabs(den) <= 1e-12) return false;
    t = ((a.y1 - b.y1) * (b.x2 - b.x1) - (a.x1 - b.x1) * (b.y2 - b.y1)) / den;
    u = ((a.y1 - b.y1) * (a.x2 - a.x1) - (a.x1 - b.x1) * (a.y2 - a.y1)) / den;
    return true;
  };
  const auto seg = [](const Rdata& r) { return Seg{r.x1, r.y1, r.x2, r.y2}; };
  const auto setEnd = [](Rdata& r, bool start, P p) {
    if (start) r.x1 = p.x, r.y1 = p.y;
    else r.x2 = p.x, r.y2 = p.y;
  };
  const size_t n = segs.size();
  // The order of pairs is part of the result: states and marks depend on which joint comes first,
  // and the offsets are cut in place, so a later joint works on ends already moved.
  for (size_t i = 0; i < n; ++i)
    for (size_t k = n - 1; k > i; --k) {
      double t, u;
      // The original lines, not the offsets, decide whether a pair meets. Lengthening by 0.02
      // closes small gaps: a line ending at (10, 0) and one starting at (10.01, 0) cross at
      // (10.01, 0), within 0.02 of both ends.
      const Seg a = grow(segs[i], 0.02), b = grow(segs[k], 0.02);
      if (!meet(a, b, t, u) || t < 0 || t > 1 || u < 0 || u > 1) continue;
      const P X{a.x1 + t * (a.x2 - a.x1), a.y1 + t * (a.y2 - a.y1)};
      const auto at = [&X](double x, double y) { return std::fabs(x - X.x) < 0.02 && std::fabs(y - X.y) < 0.02; };
      const Seg &si = segs[i], &sk = segs[k];
      const bool is = at(si.x1, si.y1), ie = at(si.x2, si.y2), ks = at(sk.x1, sk.y1), ke = at(sk.x2, sk.y2);
      bool iStart, kStart;
      // Starts are asked before ends, so a line so short that both its ends lie near X joins by
      // its start.
      if (is && ks) iStart = true, kStart = true;
      else if (is && ke) iStart = true, kStart = false;
      else if (ie && ks) iStart = false, kStart = true;
      else if (ie && ke) iStart = false, kStart = false;
      else {
        // Only one line has an end here, so that end is marked and no offset moves. The 20000
        // replaces a state set earlier by a corner. A crossing with no end near it changes
        // nothing.
        if (is) L[i].sflg2 = 20000;
        else if (ie) L[i].sflg10 = 20000;
        else if (ks) L[k].sflg2 = 20000;
        else if (ke) L[k].sflg10 = 20000;
        continue;
      }
      uint16_t& stI = iStart ? L[i].sflg2 : L[i].sflg10;
      uint16_t& stK = kStart ? L[k].sflg2 : L[k].sflg10;
      // Only i's state is asked. If it is free, k's becomes 1 whatever it held; if it is taken,
      // k's stays as it is.
      if (stI == 0) stI = 1, stK = 1;
      // Side: i's right offset, fresh, lengthened by the reach, against k.
      const double reach = iStart && kStart ? 15 : 15 * d;
      // Built from the original line because the stored offset may already have been cut by an
      // earlier joint.
      const Seg r = grow(seg(Line({si.x1 + (si.y2 - si.y1) * d / std::hypot(si.x2 - si.x1, si.y2 - si.y1),
                                   si.y1 - (si.x2 - si.x1) * d / std::hypot(si.x2 - si.x1, si.y2 - si.y1),
                                   si.x2 + (si.y2 - si.y1) * d / std::hypot(si.x2 - si.x1, si.y2 - si.y1),
                                   si.y2 - (si.x2 - si.x1) * d / std::hypot(si.x2 - si.x1, si.y2 - si.y1)})),
                         reach);
      double rt, ru;
      bool right = meet(r, sk, rt, ru) && rt >= 0 && rt <= 1 && ru >= 0 && ru <= 1;
      if (!right) {
        // Takes k's direction leading away from the joint, so the sign of the cross product tells
        // the side. For the flat joint, 10 * -1 - 0 * 100 = -10, which is negative: right.
        const double kx = kStart ? sk.x2 - sk.x1 : sk.x1 - sk.x2, ky = kStart ? sk.y2 - sk.y1 : sk.y1 - sk.y2;
        right = (si.x2 - si.x1) * ky - (si.y2 - si.y1) * kx < 0;
      }
      // The table.
      int mi, mk, oi, ok;  // marks; outer offsets 0 right, 1 left
      // When two starts or two ends meet, the lines run in opposite senses through the corner, so
      // the outer offset is left of one and right of the other. When an end meets a start, it is
      // the same side for both. Each mark is the outer offset's index plus 1.
      if (iStart == kStart) mi = right ? 2 : 1, mk = right ? 1 : 2, oi = right ? 1 : 0, ok = right ? 0 : 1;
      else mi = mk = right ? 2 : 1, oi = ok = right ? 1 : 0;
      uint8_t& mI = iStart ? L[i].sflg1 : L[i].sflg11;
      uint8_t& mK = kStart ? L[k].sflg1 : L[k].sflg11;
      // The first joint at an end fixes its mark. A later one still cuts the offsets by its own
      // side.
      if (mI == 0) mI = uint8_t(mi);
      if (mK == 0) mK = uint8_t(mk);
      Rdata &Oi = j.offsets[2 * i + oi], &Ok = j.offsets[2 * k + ok];
      Rdata &Ii = j.offsets[2 * i + 1 - oi], &Ik = j.offsets[2 * k + 1 - ok];
      // No range test here, since the outer offsets usually have to grow to reach their corner. In
      // the L joint, y = 1 and x = -1 both get the end (-1, 1).
      if (meet(seg(Oi), seg(Ok), t, u)) {
        const P p{Oi.x1 + t * (Oi.x2 - Oi.x1), Oi.y1 + t * (Oi.y2 - Oi.y1)};
        setEnd(Oi, iStart, p);
        setEnd(Ok, kStart, p);
      }
      // With the envelope this pass leaves the inner offsets as they are.
      if (envelope) continue;
      if (meet(seg(Ii), seg(Ok), t, u) && u >= 0 && u <= 1)
        setEnd(Ii, iStart, P{Ii.x1 + t * (Ii.x2 - Ii.x1), Ii.y1 + t * (Ii.y2 - Ii.y1)});
      if (meet(seg(Ik), seg(Oi), t, u) && u >= 0 && u <= 1)
        setEnd(Ik, kStart, P{Ik.x1 + t * (Ik.x2 - Ik.x1), Ik.y1 + t * (Ik.y2 - Ik.y1)});
    }
  return j;
}

TEST(DoubleLines, JointPassAgreesWithASecondReading) {
  std::mt19937 rng(75);
  std::uniform_int_distribution<int> grid(0, 6);
  for (int round = 0; round < 300; ++round) {
    // Sizes run from 2 to 50 lines. No d is 1, so the scaled and the fixed reach always differ; d
    // is 0.5 or 2.5 without the envelope and 1.5 or 3.5 with it.
    const int n = 2 + round % 49;
    const bool envelope = round % 2 == 1;
    const double d = 0.5 + round % 4;
    std::vector<Seg> segs;
    // Ends fall on a 7 by 7 grid with a spacing of 10, so shared ends, collinear runs and
    // zero-length lines can occur. The braced list draws the four values from left to right.
    for (int i = 0; i < n; ++i) segs.push_back({grid(rng) * 10.0, grid(rng) * 10.0, grid(rng) * 10.0, grid(rng) * 10.0});
    const Joined got = JoinOnly(segs, envelope, d);
    const Joined want = ReadJoints(segs, envelope, d);
    for (size_t i = 0; i < segs.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "round " << round << " line " << i);
      EXPECT_EQ(got.lines[i].sflg1, want.lines[i].sflg1);
      EXPECT_EQ(got.lines[i].sflg2, want.lines[i].sflg2);
      EXPECT_EQ(got.lines[i].sflg10, want.lines[i].sflg10);
      EXPECT_EQ(got.lines[i].sflg11, want.lines[i].sflg11);
      // Flags must agree exactly, but coordinates get 1e-7, as the two computations may round
      // differently.
      for (size_t s : {2 * i, 2 * i + 1}) {
        EXPECT_NEAR(got.offsets[s].x1, want.offsets[s].x1, 1e-7);
        EXPECT_NEAR(got.offsets[s].y1, want.offsets[s].y1, 1e-7);
        EXPECT_NEAR(got.offsets[s].x2, want.offsets[s].x2, 1e-7);
        EXPECT_NEAR(got.offsets[s].y2, want.offsets[s].y2, 1e-7);
      }
    }
    // Stops after the first round that fails, so one disagreement does not bury the log under the
    // rounds that follow.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace kelvo
