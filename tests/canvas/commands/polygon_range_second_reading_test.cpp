// A second, independent model of the polygon range's inside test and test segments, compared
// with the command's own routines on random polygons full of degenerate cases.
#include "canvas/commands/polygon_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "support/first_differences.h"

namespace kelvo {
namespace {

using test::Listed;

// ---- The model -------------------------------------------------------------------------------

struct P2 {
  double x, y;
};

// Segments A-B and C-D meet when they are not parallel and both parameters lie in [0, 1].
bool ModelSegmentsMeet(P2 a, P2 b, P2 c, P2 d) {
  const double rx = b.x - a.x, ry = b.y - a.y;
  const double sx = d.x - c.x, sy = d.y - c.y;
  const double den = rx * sy - ry * sx;
  // The cross product of the two directions. Parallel pairs, overlapping ones included, and
  // zero-length segments give about 0 and count as not meeting, which also keeps a zero out of the
  // divisions below. A horizontal ray therefore does not count a horizontal side.
  if (std::fabs(den) <= 1e-12) return false;
  const double qx = c.x - a.x, qy = c.y - a.y;
  // Solves a + t * r = c + u * s. For the ray from (50, 50) and the side (100, 0)-(100, 100), den
  // is 500000 * 100 = 5e7, t is 5000 / 5e7 = 0.0001 and u is 2.5e7 / 5e7 = 0.5, so they meet.
  const double t = (qx * sy - qy * sx) / den;
  const double u = (qx * ry - qy * rx) / den;
  // Both ends of both segments are included, so a line through a shared corner meets both sides
  // joined there. Excluding one end would change the corner cases listed further down.
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

// Sends a ray 500000 to the right from each end of the segment and counts the sides it meets; an
// odd count puts that end inside. Whole mode needs both ends inside, partial mode also accepts a
// segment that meets a side itself. Sides are read from 1 to last, so edges must hold last + 1
// entries, and the polygon must be small against the ray's length.
bool ModelSegmentInPolygon(const TRRdata& edges, int32_t last, bool partial, double x1, double y1, double x2,
                           double y2) {
  int k = 0, j = 0, c = 0;
  const P2 p1{x1, y1}, p2{x2, y2};
  for (int32_t i = 1; i <= last; ++i) {
    const Rdata& e = edges[static_cast<size_t>(i)];
    if (e.ztyp != DrSen) continue;
    const P2 u{e.x1, e.y1}, v{e.x2, e.y2};
    // A corner on the ray is counted once for each slanted side ending there. From (50, 50) in the
    // triangle with its apex at (100, 50) that makes 2, an even count, so the point is reported as
    // outside.
    if (ModelSegmentsMeet(p1, {x1 + 500000, y1}, u, v)) ++k;
    if (ModelSegmentsMeet(p2, {x2 + 500000, y2}, u, v)) ++j;
    if (ModelSegmentsMeet(p1, p2, u, v)) ++c;
  }
  // The segment (10, 10)-(150, 10) against the square of 100 gives k = 1, j = 0 and c = 1: refused
  // as a whole, taken in partial mode. A zero-length segment leaves c at 0, so its rays decide in
  // both modes.
  const bool ends = (k % 2 == 1) && (j % 2 == 1);
  return partial ? (c > 0 || ends) : ends;
}

// Takes the smallest and largest corner coordinates of sides 1 to last. With last at 0 the bounds
// keep their default values.
PolygonBounds ModelBounds(const TRRdata& edges, int32_t last) {
  PolygonBounds b;
  bool first = true;
  for (int32_t i = 1; i <= last; ++i) {
    const Rdata& e = edges[static_cast<size_t>(i)];
    for (const P2 p : {P2{e.x1, e.y1}, P2{e.x2, e.y2}}) {
      // The first corner seeds all four bounds; starting from fixed zeros would stretch the box of
      // a polygon that does not reach the origin.
      if (first) {
        b = {p.x, p.y, p.x, p.y};
        first = false;
      } else {
        b.minx = std::min(b.minx, p.x);
        b.miny = std::min(b.miny, p.y);
        b.maxx = std::max(b.maxx, p.x);
        b.maxy = std::max(b.maxy, p.y);
      }
    }
  }
  return b;
}

TpointDblDbl Seg(double a, double b, double c, double d) { return {a, b, c, d}; }

// The diagonal of the square around the circle of radius r. Flattening, tilt and the start and end
// angles play no part.
TpointDblDbl ModelDiagonal(const Rdata& d) { return Seg(d.ex1 - d.r, d.ey1 - d.r, d.ex1 + d.r, d.ey1 + d.r); }

// Joins the arc's start and end points. The tilt is added to both angles, in degrees, while henpei
// is left out, so the points lie on the full circle: centre (50, 50), radius 10, 0 to 90 tilted by
// 90 gives (50, 60)-(40, 50).
TpointDblDbl ModelChord(const Rdata& d) {
  const double rad = M_PI / 180.0;
  const double a = (d.kaisikaku + d.katamuki) * rad, b = (d.syurokaku + d.katamuki) * rad;
  return Seg(d.ex1 + d.r * std::cos(a), d.ey1 + d.r * std::sin(a), d.ex1 + d.r * std::cos(b),
             d.ey1 + d.r * std::sin(b));
}

// Builds the two segments that stand for an element in the selecting pass. Straight kinds and
// points use the same segment twice; arcs get two that depend on how nearly they close and on the
// mode.
PolygonTestSegments ModelSelectSegments(const Rdata& d, bool partial) {
  PolygonTestSegments s;
  switch (d.ztyp) {
    case DrSen:
    case DrBox:
      s.first = s.second = Seg(d.x1, d.y1, d.x2, d.y2);
      s.any = true;
      return s;
    case DrMozi:
      s.first = s.second = Seg(d.mx1, d.my1, d.mx2, d.my2);
      s.any = true;
      return s;
    case DrTen:
      s.first = s.second = Seg(d.tx1, d.ty1, d.tx1, d.ty1);
      s.any = true;
      return s;
    case Dren: {
      const double gap = std::fabs(d.kaisikaku - d.syurokaku);
      // The first segment has a tighter limit for a whole circle than the second. With the angles
      // 0.0005 apart in partial mode, the first goes to the far point while the second is still
      // treated as whole.
      if (gap <= 1e-5 || !partial)
        s.first = ModelDiagonal(d);
      else
        s.first = Seg(-10000, -10000, -10000, -10000);
      if (gap <= 0.001) {
        if (d.henpei == 1) {
          s.second = ModelDiagonal(d);
        } else {
          const double k = d.katamuki;
          // Tilts within 10 degrees of 90 or 270, bounds included, swap the half width and half
          // height; other tilts do not turn the box at all. With r 10 and henpei 0.5, tilt 80
          // gives 5 by 10 and tilt 45 gives 10 by 5.
          const bool upright = (k >= 80 && k <= 100) || (k >= 260 && k <= 280);
          const double hx = upright ? d.r * d.henpei : d.r, hy = upright ? d.r : d.r * d.henpei;
          s.second = Seg(d.ex1 - hx, d.ey1 - hy, d.ex1 + hx, d.ey1 + hy);
        }
      } else {
        s.second = ModelChord(d);
      }
      s.any = true;
      return s;
    }
    default:
      // Other kinds leave any as it was constructed, and the comparison then ignores both segments
      // when any is false.
      return s;
  }
}

// The deselecting pass has no partial mode and no flattened box: a whole ellipse gets the plain
// diagonal twice, and the first segment of an arc is the diagonal however open the arc is. Kinds
// other than arcs and points are read from x1 to y2.
PolygonTestSegments ModelDeselectSegments(const Rdata& d) {
  PolygonTestSegments s;
  s.any = true;
  if (d.ztyp == Dren) {
    s.first = ModelDiagonal(d);
    s.second = std::fabs(d.kaisikaku - d.syurokaku) > 0.001 ? ModelChord(d) : ModelDiagonal(d);
  } else if (d.ztyp == DrTen) {
    s.first = s.second = Seg(d.tx1, d.ty1, d.tx1, d.ty1);
  } else {
    s.first = s.second = Seg(d.x1, d.y1, d.x2, d.y2);
  }
  return s;
}

// ---- Inputs ----------------------------------------------------------------------------------

Rdata Line(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
  return d;
}

// The closed polygon's sides 1..n from the vertices (entry 0 is no side).
TRRdata Sides(const std::vector<P2>& v) {
  TRRdata e(v.size() + 1);
  for (size_t i = 0; i < v.size(); ++i) {
    // The modulo closes the polygon: with four vertices, i = 3 joins v[3] back to v[0] and becomes
    // side 4.
    const P2 a = v[i], b = v[(i + 1) % v.size()];
    e[i + 1] = Line(a.x, a.y, b.x, b.y);
  }
  return e;
}

// Builds the text of a failed comparison. The stream prints six significant digits, so vertices of
// the off-grid polygons appear rounded; repeat the run with the same seed to get the exact values.
std::string Describe(const std::vector<P2>& v, double x1, double y1, double x2, double y2, bool partial) {
  std::ostringstream o;
  o << "polygon";
  for (const P2 p : v) o << " (" << p.x << "," << p.y << ")";
  o << " segment (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") partial " << partial;
  return o.str();
}

// Allows for rounding in the sine and cosine terms. A NaN on either side fails the comparison and
// so shows up as a difference.
bool Near(const TpointDblDbl& a, const TpointDblDbl& b) {
  const double tol = 1e-9;
  return std::fabs(a.x1 - b.x1) <= tol && std::fabs(a.y1 - b.y1) <= tol && std::fabs(a.x2 - b.x2) <= tol &&
         std::fabs(a.y2 - b.y2) <= tol;
}

// ---- Fixed cases -----------------------------------------------------------------------------

struct FixedCase {
  const char* name;
  std::vector<P2> polygon;
  TpointDblDbl segment;
  bool partial;
  // The answer set by hand, required of the model as well as of the command.
  bool inside;
};

// Comparing both routines with a fixed answer shows up an error that they have in common, which
// the random comparison cannot do.
TEST(PolygonRangeSecondReading, FixedCasesAgreeWithTheModelAndTheExpectation) {
  const std::vector<P2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const std::vector<P2> triangle{{0, 0}, {100, 50}, {0, 100}};
  // The touched corner shows what partial mode adds: the segment passes through (0, 0) and meets
  // two sides, while its ends count 2 and 0 crossings and are both outside.
  const std::vector<FixedCase> cases{
      {"line inside the square", square, {10, 10, 90, 90}, false, true},
      {"line out of the square, whole", square, {10, 10, 150, 10}, false, false},
      {"line out of the square, partial", square, {10, 10, 150, 10}, true, true},
      {"ray through the triangle's apex counts both sides", triangle, {50, 50, 50, 50}, false, false},
      {"on the bottom side: the ray meets the corner of the right side", square, {50, 0, 50, 0}, false, true},
      {"segment on a side: its rays meet the corner", square, {20, 0, 80, 0}, true, true},
      {"zero length inside", square, {30, 40, 30, 40}, false, true},
      {"zero length inside, partial", square, {30, 40, 30, 40}, true, true},
      {"corner touched from outside, partial", square, {-10, 10, 10, -10}, true, true},
      {"wholly outside, partial", square, {200, 200, 300, 300}, true, false},
  };
  for (const FixedCase& c : cases) {
    const TRRdata e = Sides(c.polygon);
    const int32_t last = static_cast<int32_t>(c.polygon.size());
    const TpointDblDbl s = c.segment;
    EXPECT_EQ(ModelSegmentInPolygon(e, last, c.partial, s.x1, s.y1, s.x2, s.y2), c.inside) << c.name;
    EXPECT_EQ(SegmentInPolygon(e, last, c.partial, s.x1, s.y1, s.x2, s.y2), c.inside) << c.name;
  }
}

TEST(PolygonRangeSecondReading, SidesThatAreNotLinesAreNotCounted) {
  TRRdata e = Sides({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  e[2].ztyp = Dren;  // the right side no longer counts: a ray from inside meets nothing
  EXPECT_FALSE(ModelSegmentInPolygon(e, 4, false, 50, 50, 50, 50));
  EXPECT_FALSE(SegmentInPolygon(e, 4, false, 50, 50, 50, 50));
}

// ---- Random comparison -----------------------------------------------------------------------

std::vector<P2> RandomPolygon(std::mt19937& rng, bool onGrid) {
  std::uniform_int_distribution<int> count(3, 7);
  std::uniform_int_distribution<int> grid(0, 12);
  std::uniform_real_distribution<double> real(-5.0, 25.0);
  std::vector<P2> v(static_cast<size_t>(count(rng)));
  // Even coordinates from 0 to 24 make repeated vertices, parallel sides and corners level with
  // each other common, and keep them exact. Vertices are joined in the order drawn, so sides may
  // cross.
  for (P2& p : v) p = onGrid ? P2{grid(rng) * 2.0, grid(rng) * 2.0} : P2{real(rng), real(rng)};
  return v;
}

TEST(PolygonRangeSecondReading, InsideTestMatchesTheModelOnRandomPolygons) {
  // A fixed seed repeats the same sequence on every run with the same standard library. Adding or
  // removing a draw shifts all the cases after it.
  std::mt19937 rng(20261214);
  // Reaches 2 beyond the polygon grid on either side, and odd values fall between its lines.
  std::uniform_int_distribution<int> grid(-2, 26);
  std::uniform_int_distribution<int> pick(0, 9);
  std::vector<std::string> differences;
  for (int n = 0; n < 4000; ++n) {
    // Three polygons in four lie on the grid, where the degenerate cases are; the fourth has
    // arbitrary real vertices.
    const bool onGrid = n % 4 != 3;
    const std::vector<P2> v = RandomPolygon(rng, onGrid);
    const TRRdata e = Sides(v);
    const int32_t last = static_cast<int32_t>(v.size());
    for (int s = 0; s < 6; ++s) {
      double x1, y1, x2, y2;
      const int kind = pick(rng);
      if (kind == 0) {  // a vertex and another vertex: corners hit, sides followed
        // Both draws may give the same vertex, which makes a zero-length segment lying on a
        // corner.
        const P2 a = v[static_cast<size_t>(rng() % v.size())], b = v[static_cast<size_t>(rng() % v.size())];
        x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
      } else if (kind == 1) {  // zero length
        x1 = x2 = grid(rng);
        y1 = y2 = grid(rng);
      } else if (kind == 2) {  // level with a vertex, so the ray passes through it
        const P2 a = v[static_cast<size_t>(rng() % v.size())];
        // Starts from 26 to the left of the vertex up to 2 to its right, so the vertex is mostly,
        // but not always, ahead of the ray.
        x1 = a.x - grid(rng), y1 = a.y, x2 = grid(rng), y2 = a.y;
      } else {
        x1 = grid(rng), y1 = grid(rng), x2 = grid(rng), y2 = grid(rng);
      }
      for (const bool partial : {false, true}) {
        const bool want = ModelSegmentInPolygon(e, last, partial, x1, y1, x2, y2);
        const bool got = SegmentInPolygon(e, last, partial, x1, y1, x2, y2);
        if (want != got) differences.push_back(Describe(v, x1, y1, x2, y2, partial) + " expected " +
                                               std::to_string(want) + " got " + std::to_string(got));
      }
    }
    const PolygonBounds mb = ModelBounds(e, last), gb = PolygonRangeBounds(e, last);
    // The bounds are picked from stored coordinates without arithmetic, so they are compared
    // exactly.
    if (mb.minx != gb.minx || mb.miny != gb.miny || mb.maxx != gb.maxx || mb.maxy != gb.maxy)
      differences.push_back(Describe(v, 0, 0, 0, 0, false) + " bounds differ");
  }
  EXPECT_TRUE(differences.empty()) << differences.size() << " differences:" << Listed(differences);
}

Rdata RandomElement(std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 6);
  std::uniform_real_distribution<double> coord(-50, 50);
  std::uniform_int_distribution<int> angle(0, 7);
  Rdata d;
  // Kinds without a branch of their own below get random x1 to y2.
  d.ztyp = static_cast<ZuDrawType>(kind(rng));
  if (d.ztyp == Dren) {
    d.ex1 = coord(rng);
    d.ey1 = coord(rng);
    // The added 1 keeps the radius away from zero.
    d.r = 1 + std::fabs(coord(rng));
    // The index from angle runs from 0 to 7 and also serves the tilts, so both tables must keep
    // eight entries.
    const double angles[] = {0, 30, 90, 180, 270, 360, 45.5, 315};
    d.kaisikaku = angles[angle(rng)];
    const int shape = static_cast<int>(rng() % 5);
    // whole, nearly whole (between the two limits), just whole, arc
    d.syurokaku = shape == 0 ? d.kaisikaku : shape == 1 ? d.kaisikaku + 0.0005
                 : shape == 2 ? d.kaisikaku + 0.000001 : angles[angle(rng)];
    // Holds the four inclusive bounds of the upright test and 101, just past one of them.
    const double tilts[] = {0, 80, 90, 100, 260, 280, 45, 101};
    d.katamuki = tilts[angle(rng)];
    d.henpei = rng() % 2 ? 1.0 : 0.5;
  } else if (d.ztyp == DrTen) {
    d.tx1 = coord(rng);
    d.ty1 = coord(rng);
  } else {
    d.x1 = coord(rng);
    d.y1 = coord(rng);
    d.x2 = coord(rng);
    d.y2 = coord(rng);
  }
  return d;
}

TEST(PolygonRangeSecondReading, TestSegmentsMatchTheModel) {
  std::mt19937 rng(7);
  std::vector<std::string> differences;
  for (int n = 0; n < 3000; ++n) {
    const Rdata d = RandomElement(rng);
    for (const bool partial : {false, true}) {
      const PolygonTestSegments want = ModelSelectSegments(d, partial), got = PolygonSelectSegments(d, partial);
      // When neither side has a test segment, the segments carry no meaning and are not compared.
      if (want.any != got.any || (want.any && (!Near(want.first, got.first) || !Near(want.second, got.second)))) {
        std::ostringstream o;
        o << "select kind " << int(d.ztyp) << " partial " << partial << " ks " << d.kaisikaku << " ke "
          << d.syurokaku << " tilt " << d.katamuki << " henpei " << d.henpei << ": expected any " << want.any
          << " first (" << want.first.x1 << "," << want.first.y1 << ")-(" << want.first.x2 << ","
          << want.first.y2 << ") second (" << want.second.x1 << "," << want.second.y1 << ")-("
          << want.second.x2 << "," << want.second.y2 << "), got any " << got.any << " first (" << got.first.x1
          << "," << got.first.y1 << ")-(" << got.first.x2 << "," << got.first.y2 << ") second ("
          << got.second.x1 << "," << got.second.y1 << ")-(" << got.second.x2 << "," << got.second.y2 << ")";
        differences.push_back(o.str());
      }
    }
    // The deselect pass only ever admits lines, points, texts and arcs.
    if (d.ztyp == DrSen || d.ztyp == DrTen || d.ztyp == DrMozi || d.ztyp == Dren) {
      const PolygonTestSegments want = ModelDeselectSegments(d), got = PolygonDeselectSegments(d);
      // The model sets any for each kind admitted here, so the segments are compared
      // unconditionally.
      if (want.any != got.any || !Near(want.first, got.first) || !Near(want.second, got.second)) {
        std::ostringstream o;
        o << "deselect kind " << int(d.ztyp) << " ks " << d.kaisikaku << " ke " << d.syurokaku << " henpei "
          << d.henpei << ": expected first (" << want.first.x1 << "," << want.first.y1 << ")-("
          << want.first.x2 << "," << want.first.y2 << ") second (" << want.second.x1 << ","
          << want.second.y1 << ")-(" << want.second.x2 << "," << want.second.y2 << "), got first ("
          << got.first.x1 << "," << got.first.y1 << ")-(" << got.first.x2 << "," << got.first.y2
          << ") second (" << got.second.x1 << "," << got.second.y1 << ")-(" << got.second.x2 << ","
          << got.second.y2 << ")";
        differences.push_back(o.str());
      }
    }
  }
  EXPECT_TRUE(differences.empty()) << differences.size() << " differences:" << Listed(differences);
}

}  // namespace
}  // namespace kelvo
