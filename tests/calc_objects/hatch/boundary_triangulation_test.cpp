#include "calc_objects/hatch/boundary_triangulation.h"

#include "calc_objects/line_element.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvo {
namespace {

using test::LineElement;
using T = Tskoten_zyunbanobj;

const QString kNotCalculable = QString::fromUtf16(kShapeNotCalculableMessage);
const QString kUnconnected = QString::fromUtf16(kUnconnectedSegmentsMessage);

// The texts of the warnings the last Keisan_* returned (the object shows none itself).
QStringList Said(const T& o) {
  QStringList out;
  for (const CalcNotice& n : o.Notices) out << n.text;
  return out;
}

Rdata Mark(double x, double y, uint8_t col = 6) {
  Rdata d;
  d.ztyp = DrTen;
  d.col = col;
  d.tx1 = x, d.ty1 = y;
  return d;
}

// The closed outline through `p` as lines, in order.
std::vector<Rdata> Outline(const std::vector<std::pair<double, double>>& p) {
  std::vector<Rdata> out;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    out.push_back(LineElement(a.first, a.second, b.first, b.second));
  }
  return out;
}

T Filled(const std::vector<Rdata>& elements) {
  T o;
  for (const Rdata& d : elements) o.Add(d);
  return o;
}

double SignedArea(const std::vector<T::Rarray_za2>& v) {
  double a = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const T::Rarray_za2& p = v[i];
    const T::Rarray_za2& q = v[(i + 1) % v.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

double TriangleArea(const Rarray_heron& t) {
  return std::fabs((t.x2 - t.x1) * (t.y3 - t.y1) - (t.x3 - t.x1) * (t.y2 - t.y1)) / 2;
}

double TotalArea(const std::vector<Rarray_heron>& ts) {
  double s = 0;
  for (const Rarray_heron& t : ts) s += TriangleArea(t);
  return s;
}

// ---- the small functions ----

TEST(BoundarySmallFunctions, SamePointIsStrictlyWithinATenThousandth) {
  EXPECT_TRUE(T::SamePoint(1, 1, 1.00009, 0.99991));
  EXPECT_FALSE(T::SamePoint(1, 1, 1.0001 + 1e-12, 1));
  EXPECT_FALSE(T::SamePoint(0, 0, 0, 0.0002));
}

TEST(BoundarySmallFunctions, EarSegmentsCrossIncludesBothEndsAndRefusesParallels) {
  struct Case {
    double a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y;
    bool cross;
  };
  const Case cases[] = {
      {0, 0, 10, 10, 0, 10, 10, 0, true},    // an X
      {0, 0, 10, 0, 10, 0, 10, 5, true},     // touching at an end
      {0, 0, 10, 0, 5, 0, 5, -5, true},      // an end on the other
      {0, 0, 10, 0, 11, -1, 11, 1, false},   // beyond the end
      {0, 0, 10, 0, 0, 1, 10, 1, false},     // parallel
      {0, 0, 10, 0, 2, 0, 8, 0, false},      // overlapping on one line
  };
  for (const Case& c : cases) {
    double x = -1, y = -1;
    EXPECT_EQ(EarSegmentsCross(c.a1x, c.a1y, c.a2x, c.a2y, c.b1x, c.b1y, c.b2x, c.b2y, &x, &y), c.cross)
        << c.b1x << "," << c.b1y;
  }
  double x = 0, y = 0;
  ASSERT_TRUE(EarSegmentsCross(0, 0, 10, 10, 0, 10, 10, 0, &x, &y));
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 5);
}

TEST(BoundarySmallFunctions, FindNextSegmentNeverOffersTheFirstAndSkipsATakenStart) {
  // L[0] starts at the chain's end but is never a candidate.
  std::vector<Rarray_za> L{{5, 5, 0, 0}, {9, 9, 8, 8}, {1, 1, 5, 5}};
  EXPECT_EQ(T::FindNextSegment(L, 5, 5), 2);  // found by its end, turned round
  EXPECT_TRUE(L[2].del_han);
  EXPECT_DOUBLE_EQ(L[2].x1, 5);
  EXPECT_DOUBLE_EQ(L[2].x2, 1);
  // A taken segment whose start matches is passed over without its end being looked at: its
  // end matching too does not make it a candidate, and the search goes on.
  std::vector<Rarray_za> M{{0, 0, 1, 0}, {3, 3, 3, 3, true}, {4, 4, 3, 3}};
  EXPECT_EQ(T::FindNextSegment(M, 3, 3), 2);
  std::vector<Rarray_za> N{{0, 0, 1, 0}, {3, 3, 7, 7, true}};
  EXPECT_EQ(T::FindNextSegment(N, 3, 3), -1);
  EXPECT_EQ(T::FindNextSegment(N, 7, 7), -1);  // its end, but taken
}

TEST(BoundarySmallFunctions, NeedsReversalByTurnAndSetting) {
  const std::vector<T::Rarray_za2> ccw{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<T::Rarray_za2> cw{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  EXPECT_FALSE(T::NeedsReversal(ccw, 1));
  EXPECT_TRUE(T::NeedsReversal(cw, 1));
  EXPECT_TRUE(T::NeedsReversal(ccw, 0));
  EXPECT_FALSE(T::NeedsReversal(cw, 0));
  EXPECT_TRUE(T::NeedsReversal(ccw, 2));  // anything but 1 numbers clockwise
  // A flat chain (area 0) counts as counter-clockwise.
  const std::vector<T::Rarray_za2> flat{{0, 0}, {10, 0}};
  EXPECT_FALSE(T::NeedsReversal(flat, 1));
  EXPECT_TRUE(T::NeedsReversal(flat, 0));
}

TEST(BoundarySmallFunctions, TestEarResults) {
  const std::vector<Rarray_za> square{{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}};
  EXPECT_EQ(T::TestEar(square, 0, 0, 10, 0, 10, 10), 1);
  // A reflex corner of an L shape is no ear: the diagonal leaves the outline.
  const std::vector<Rarray_za> ell{{0, 0, 20, 0}, {20, 0, 20, 10}, {20, 10, 10, 10},
                                   {10, 10, 10, 20}, {10, 20, 0, 20}, {0, 20, 0, 0}};
  EXPECT_EQ(T::TestEar(ell, 20, 10, 10, 10, 10, 20), 0);
  // A straight angle gives 2 only within 0.0001 degrees of 180; above 160 otherwise 0.
  EXPECT_EQ(T::TestEar(square, 0, 0, 5, 0, 10, 0), 2);
  EXPECT_EQ(T::TestEar(square, 0, 0, 5, -0.5, 10, 0), 0);  // about 168.6 degrees
  int64_t tests = 0;
  T::TestEar(square, 0, 0, 10, 0, 10, 10, &tests);
  T::TestEar(square, 0, 0, 5, 0, 10, 0, &tests);  // decided by its angle: no crossing test
  EXPECT_EQ(tests, 12);
}

TEST(BoundarySmallFunctions, LongestSideFirstComparesStrictly) {
  struct Case {
    double p[6];
    double want[6];  // x1, y1, x2, y2, x3, y3
  };
  const Case cases[] = {
      {{0, 0, 10, 0, 5, 1}, {0, 0, 10, 0, 5, 1}},  // P1P2 longest: kept
      {{5, 1, 0, 0, 10, 0}, {0, 0, 10, 0, 5, 1}},  // P2P3 longest: (P2, P3, P1)
      {{0, 0, 5, 1, 10, 0}, {0, 0, 10, 0, 5, 1}},  // P3P1 longest: (P1, P3, P2)
      {{0, 0, 10, 0, 5, 8.660254037844386}, {0, 0, 5, 8.660254037844386, 10, 0}},  // equal sides
  };
  for (const Case& c : cases) {
    const Rarray_heron t = T::LongestSideFirst(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]);
    EXPECT_DOUBLE_EQ(t.x1, c.want[0]);
    EXPECT_DOUBLE_EQ(t.y1, c.want[1]);
    EXPECT_DOUBLE_EQ(t.x2, c.want[2]);
    EXPECT_DOUBLE_EQ(t.y2, c.want[3]);
    EXPECT_DOUBLE_EQ(t.x3, c.want[4]);
    EXPECT_DOUBLE_EQ(t.y3, c.want[5]);
    EXPECT_EQ(t.cx1, 0);
    EXPECT_EQ(t.cy1, 0);
  }
}

TEST(BoundarySmallFunctions, CompareByCentroidPutsEqualXTopFirst) {
  std::vector<Rarray_heron> ts(3);
  ts[0].cx1 = 5, ts[0].cy1 = 1;
  ts[1].cx1 = 5, ts[1].cy1 = 9;
  ts[2].cx1 = 2, ts[2].cy1 = 0;
  std::sort(ts.begin(), ts.end(), CompareByCentroid);
  EXPECT_EQ(ts[0].cx1, 2);
  EXPECT_EQ(ts[1].cy1, 9);
  EXPECT_EQ(ts[2].cy1, 1);
}

TEST(BoundarySmallFunctions, VerticesShareSegmentIgnoresFreeSlots) {
  Rarray_ten a, b;
  a.sen_no[0] = 1, a.sen_no[1] = 4;
  b.sen_no[0] = 3;
  EXPECT_FALSE(T::VerticesShareSegment(a, b));  // both have free (0) slots
  b.sen_no[1] = 4;
  EXPECT_TRUE(T::VerticesShareSegment(a, b));
}

// ---- ordering ----

TEST(BoundaryOrdering, FailuresReturnTheirMessageAndGiveNoVertices) {
  struct Case {
    const char* name;
    std::vector<Rdata> elements;
    const QString& message;
  };
  std::vector<Rdata> twoOutlines = Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  for (const Rdata& d : Outline({{50, 0}, {60, 0}, {60, 10}})) twoOutlines.push_back(d);
  // Open where the chain comes back to the first line, and open before that.
  std::vector<Rdata> gapAtClosure = Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  gapAtClosure.back().y2 = 0.5;
  std::vector<Rdata> gapEarlier = Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  gapEarlier[1].x1 = 10.5;
  const Case cases[] = {
      // One line: no continuation is searched, and the chain does not close.
      {"single line", {LineElement(0, 0, 10, 0)}, kUnconnected},
      {"no line", {Mark(1, 1)}, kNotCalculable},
      {"empty", {}, kNotCalculable},
      {"two outlines", twoOutlines, kNotCalculable},
      {"gap at closure", gapAtClosure, kUnconnected},
      {"gap earlier", gapEarlier, kNotCalculable},
  };
  for (const Case& c : cases) {
    ScopedScriptedDialogs dialogs;
    T o = Filled(c.elements);
    EXPECT_FALSE(o.Keisan_za(1)) << c.name;
    EXPECT_EQ(Said(o), QStringList{c.message}) << c.name;
    EXPECT_TRUE(dialogs->shown.isEmpty()) << c.name;
    EXPECT_TRUE(o.Fza.empty()) << c.name;
    EXPECT_TRUE(o.FSdata.empty()) << c.name;
    // The triangle method gives nothing either and keeps what it had.
    T h = Filled(c.elements);
    h.Fheron.resize(1);
    EXPECT_FALSE(h.Keisan_heron(1)) << c.name;
    EXPECT_EQ(Said(h), QStringList{c.message}) << c.name;
    EXPECT_EQ(h.Fheron.size(), 1u) << c.name;
  }
}

TEST(BoundaryOrdering, ASquareInAnyOrderAndDirectionTurnsAsSet) {
  const std::vector<std::pair<double, double>> corners{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<Rdata> lines = Outline(corners);
  std::vector<int> order{0, 1, 2, 3};
  int runs = 0;
  do {
    for (int flips = 0; flips < 16; flips += 5) {
      std::vector<Rdata> shuffled;
      for (size_t k = 0; k < 4; ++k) {
        Rdata d = lines[static_cast<size_t>(order[k])];
        if (flips & (1 << k)) {
          std::swap(d.x1, d.x2);
          std::swap(d.y1, d.y2);
        }
        shuffled.push_back(d);
      }
      for (uint8_t zatyp : {uint8_t{0}, uint8_t{1}}) {
        ScopedScriptedDialogs dialogs;
        T o = Filled(shuffled);
        ASSERT_TRUE(o.Keisan_za(zatyp));
        ASSERT_EQ(o.Fza.size(), 4u);
        EXPECT_TRUE(o.Notices.empty());
        EXPECT_TRUE(dialogs->shown.isEmpty());
        // Vertex 0 is the start of the first line; 1 numbers counter-clockwise, 0 clockwise.
        EXPECT_DOUBLE_EQ(o.Fza[0].x, shuffled[0].x1);
        EXPECT_DOUBLE_EQ(o.Fza[0].y, shuffled[0].y1);
        EXPECT_EQ(SignedArea(o.Fza) > 0, zatyp == 1);
        EXPECT_EQ(o.DFza2.size(), 4u);
        ++runs;
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(runs, 24 * 4 * 2);
}

TEST(BoundaryOrdering, TheColourSixMarkChoosesTheStartVertex) {
  struct Case {
    std::vector<Rdata> marks;
    double x, y;
  };
  const Case cases[] = {
      {{Mark(10, 10)}, 10, 10},
      {{Mark(10, 0), Mark(0, 10)}, 0, 10},   // the last mark wins
      {{Mark(10, 10, 5)}, 0, 0},             // another colour is no mark
      {{Mark(0, 0)}, 0, 0},                  // (0, 0) counts as no mark
      {{Mark(3, 3)}, 0, 0},                  // a mark on no vertex: vertex 0
  };
  for (const Case& c : cases) {
    std::vector<Rdata> e = c.marks;
    for (const Rdata& d : Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}})) e.push_back(d);
    T o = Filled(e);
    ASSERT_TRUE(o.Keisan_za(1));
    EXPECT_DOUBLE_EQ(o.Fza[0].x, c.x);
    EXPECT_DOUBLE_EQ(o.Fza[0].y, c.y);
    EXPECT_GT(SignedArea(o.Fza), 0);
  }
}

// ---- ear cutting ----

TEST(EarCutting, SquarePentagonAndRotatedCandidate) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> outline;
    size_t triangles;
    double area;
    bool bothTurns = true;
  };
  const Case cases[] = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 100},
      // The fifth vertex in the middle of a side, met as the middle of the first candidate,
      // is dropped without a triangle.
      {"collinear fifth", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 100, false},
      // The first candidate's angle (about 171 degrees) is above 160: rotated, cut later.
      {"flat first corner", {{0, 0}, {50, -4}, {100, 0}, {100, 100}, {0, 100}}, 3, 10200},
      {"L shape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 4, 300},
  };
  for (const Case& c : cases) {
    for (uint8_t zatyp : {uint8_t{1}, uint8_t{0}}) {
      if (zatyp == 0 && !c.bothTurns) continue;
      ScopedScriptedDialogs dialogs;
      T o = Filled(Outline(c.outline));
      ASSERT_TRUE(o.Keisan_heron(zatyp)) << c.name;
      EXPECT_EQ(o.Fheron.size(), c.triangles) << c.name;
      EXPECT_NEAR(TotalArea(o.Fheron), c.area, 1e-9) << c.name;
      for (const Rarray_heron& t : o.Fheron) {
        EXPECT_DOUBLE_EQ(t.cx1, (t.x1 + t.x2 + t.x3) / 3);
        EXPECT_DOUBLE_EQ(t.cy1, (t.y1 + t.y2 + t.y3) / 3);
      }
      EXPECT_TRUE(std::is_sorted(o.Fheron.begin(), o.Fheron.end(), CompareByCentroid)) << c.name;
    }
  }
}

// ---- drawn triangles ----

TEST(DrawnTriangles, MeshesAndLooseEnds) {
  // Two triangles sharing the diagonal of a square.
  std::vector<Rdata> square = Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  square.push_back(LineElement(0, 0, 10, 10));
  // A triangle with an interior point joined to its corners: three triangles, not four.
  std::vector<Rdata> fan = Outline({{0, 0}, {30, 0}, {15, 30}});
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {30, 0}, {15, 30}})
    fan.push_back(LineElement(15, 10, x, y));
  std::vector<Rdata> loose = square;
  loose.push_back(LineElement(10, 10, 20, 20));
  struct Case {
    const char* name;
    std::vector<Rdata> lines;
    bool ok;
    size_t triangles;
    double area;
  };
  const Case cases[] = {
      {"square", square, true, 2, 100},
      {"interior point", fan, true, 3, 450},
      {"loose end", loose, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Whichever vertex is taken first: the lines in both orders.
    for (bool reversed : {false, true}) {
      std::vector<Rdata> lines = c.lines;
      if (reversed) std::reverse(lines.begin(), lines.end());
      ScopedScriptedDialogs dialogs;
      T o = Filled(lines);
      EXPECT_EQ(o.Keisan_hanzi_heron(), c.ok) << c.name;
      EXPECT_TRUE(o.Fza.empty());
      if (!c.ok) {
        EXPECT_EQ(Said(o), QStringList{kUnconnected}) << c.name;
        EXPECT_TRUE(dialogs->shown.isEmpty()) << c.name;
        continue;
      }
      EXPECT_EQ(o.Fheron.size(), c.triangles) << c.name;
      EXPECT_NEAR(TotalArea(o.Fheron), c.area, 1e-9) << c.name;
      EXPECT_TRUE(std::is_sorted(o.Fheron.begin(), o.Fheron.end(), CompareByCentroid)) << c.name;
    }
  }
}

TEST(DrawnTriangles, EqualCentroidXIsOrderedTopFirst) {
  // Two triangles stacked one above the other, sharing the middle line.
  std::vector<Rdata> lines = Outline({{0, 0}, {10, 0}, {5, 5}});
  for (const Rdata& d : Outline({{0, 10}, {5, 5}, {10, 10}})) lines.push_back(d);
  lines.push_back(LineElement(0, 0, 0, 10));
  lines.push_back(LineElement(10, 0, 10, 10));
  ScopedScriptedDialogs dialogs;
  T o = Filled(lines);
  ASSERT_TRUE(o.Keisan_hanzi_heron());
  ASSERT_GE(o.Fheron.size(), 2u);
  for (size_t i = 1; i < o.Fheron.size(); ++i) {
    if (o.Fheron[i].cx1 == o.Fheron[i - 1].cx1) {
      EXPECT_GT(o.Fheron[i - 1].cy1, o.Fheron[i].cy1);
    }
  }
}

TEST(DrawnTriangles, MoreSegmentsAtOneVertexThanItKeepsAreDropped) {
  // 60 spokes from one centre: the centre keeps 51 of them; the outer ends are loose.
  std::vector<Rdata> lines;
  for (int i = 0; i < 60; ++i)
    lines.push_back(LineElement(0, 0, std::cos(i * 0.1) * 100, std::sin(i * 0.1) * 100));
  ScopedScriptedDialogs dialogs;
  T o = Filled(lines);
  EXPECT_FALSE(o.Keisan_hanzi_heron());
  EXPECT_EQ(Said(o), QStringList{kUnconnected});
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST(DrawnTriangles, ASelectionWithoutLinesEndsWithTheMessage) {
  ScopedScriptedDialogs dialogs;
  T o = Filled({Mark(1, 1)});
  EXPECT_FALSE(o.Keisan_hanzi_heron());
  EXPECT_TRUE(o.Fheron.empty());
  EXPECT_EQ(Said(o), QStringList{kNotCalculable});
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST(BoundaryObject, AddAndCls) {
  T o;
  o.Add(LineElement(0, 0, 1, 1));
  o.Add(Mark(1, 1));
  EXPECT_EQ(o.LastNo, 1);
  EXPECT_EQ(o.FSdata.size(), 2u);
  o.Fheron.resize(2);
  o.cls();
  EXPECT_EQ(o.LastNo, -1);
  EXPECT_TRUE(o.FSdata.empty() && o.Fheron.empty() && o.Fza.empty() && o.DFza2.empty());
}

}  // namespace
}  // namespace kelvo
