// The clip of a line to the view cuts it at each side from that side's coordinate alone. Against the
// clip it replaced (kept here as the model: crossings through the side segments' parameters, inside
// by the parity of a ray of fixed length), on seeded random lines of every kind of placement, the
// drawn pixels are the same, except where the old clip was at fault or where a cut lies within
// rounding of a pixel edge; there the new cut's pixel is the one a cut worked out in extended
// precision gives.
#include "geometry/segment_range.h"
#include "render/line_types.h"

#include "render_fixture.h"

#include "support/seeded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <cstdint>
#include <map>
#include <string>

namespace kelvo {
namespace {

using test::RenderWorld;
using Seeded = test::Seeded64;

// ---- The clip as it was (the model) ----
bool OldCrossParams(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& t,
                    double& u) {
  const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  if (std::fabs(d) <= 1e-12) return false;
  t = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / d;
  u = ((y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1)) / d;
  return true;
}
bool OldInside01(double p) { return p >= 0.0 && p <= 1.0; }
bool OldSegmentIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                            double& x, double& y) {
  double t, u;
  if (!OldCrossParams(x1, y1, x2, y2, x3, y3, x4, y4, t, u) || !OldInside01(t) || !OldInside01(u)) return false;
  x = x1 + (x2 - x1) * t;
  y = y1 + (y2 - y1) * t;
  return true;
}
bool OldRayHits(double x, double y, const double s[4]) {
  double t, u;
  return OldCrossParams(x, y, x + 500000.0, y, s[0], s[1], s[2], s[3], t, u) && OldInside01(t) && OldInside01(u);
}
bool OldClip(double x1, double y1, double x2, double y2, double rx1, double ry1, double rx2, double ry2, double& cx1,
             double& cy1, double& cx2, double& cy2) {
  cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
  const double sides[4][4] = {{rx1, ry1, rx2, ry1}, {rx2, ry1, rx2, ry2}, {rx2, ry2, rx1, ry2}, {rx1, ry2, rx1, ry1}};
  int hits1 = 0, hits2 = 0, found = 0;
  double pa[2] = {0, 0}, pb[2] = {0, 0};
  for (const auto& s : sides) {
    if (OldRayHits(x1, y1, s)) ++hits1;
    if (OldRayHits(x2, y2, s)) ++hits2;
    double px, py;
    if (found < 2 && OldSegmentIntersection(x1, y1, x2, y2, s[0], s[1], s[2], s[3], px, py)) {
      double* p = found == 0 ? pa : pb;
      p[0] = px, p[1] = py;
      ++found;
    }
  }
  const bool in1 = hits1 % 2 == 1, in2 = hits2 % 2 == 1;
  if (in1 && in2) return true;
  if (in1) {
    if (found > 0) cx2 = pa[0], cy2 = pa[1];
    return true;
  }
  if (in2) {
    if (found > 0) cx1 = pa[0], cy1 = pa[1];
    return true;
  }
  if (found == 0) return false;
  if (found == 1) pb[0] = pa[0], pb[1] = pa[1];
  const double* a = hits1 > 0 ? pb : pa;
  const double* b = hits1 > 0 ? pa : pb;
  cx1 = a[0], cy1 = a[1], cx2 = b[0], cy2 = b[1];
  return true;
}

// ---- A second reading: the visible part in extended precision, as a parameter range ----
// The part of the segment inside the closed box, [t0, t1] on it; false when none.
bool PreciseRange(long double x1, long double y1, long double x2, long double y2, const ViewTransform& v,
                  long double& t0, long double& t1) {
  t0 = 0, t1 = 1;
  const auto limit = [&](long double p, long double q) {  // p t <= q
    if (p == 0) return q >= 0;
    const long double r = q / p;
    if (p < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    return true;
  };
  const long double dx = x2 - x1, dy = y2 - y1;
  if (!limit(-dx, x1 - (long double)v.left_x) || !limit(dx, (long double)v.Right_x - x1) ||
      !limit(-dy, y1 - (long double)v.left_y) || !limit(dy, (long double)v.Right_y - y1))
    return false;
  return t0 <= t1;
}

// How far, in pixels, a world value lies from the nearest pixel edge (extended precision).
long double EdgeDistance(long double at, long double from, long double k) {
  const long double u = k * (at - from);
  return std::fabs(u - std::nearbyint(u));
}

struct Line {
  double x1, y1, x2, y2;
};

// A view of w x h pixels at k pixels per world millimetre with its lower left corner at (L, B).
ViewTransform ViewAt(double L, double B, double zoom, int w, int h) {
  ViewTransform v;
  v.mm = 2, v.Fbairitu = zoom, v.width = w, v.height = h;
  v.left_x = L, v.left_y = B;
  v.Right_x = L + w / (2 * zoom), v.Right_y = B + h / (2 * zoom);
  return v;
}

// A coordinate of a random kind along one axis of the view [lo, hi] with k pixels a millimetre.
double Coordinate(Seeded& r, double lo, double hi, double k) {
  const double span = hi - lo;
  switch (r.Below(7)) {
    case 0: return lo;                                                   // on a side
    case 1: return hi;
    case 2: return lo + std::floor(r.Between(-20, span * k + 20)) / k;  // on a pixel edge
    case 3: return r.Below(2) ? lo - r.Between(0, 3 / k) : hi + r.Between(0, 3 / k);  // just beyond
    case 4: return r.Between(lo - 3 * span, hi + 3 * span);             // far beyond
    case 5: return r.Between(lo - 1e6, hi + 1e6);                       // beyond the old clip's ray
    default: return r.Between(lo, hi);
  }
}

Line RandomLine(Seeded& r, const ViewTransform& v) {
  const double k = v.mm * v.Fbairitu;
  Line l{Coordinate(r, v.left_x, v.Right_x, k), Coordinate(r, v.left_y, v.Right_y, k),
         Coordinate(r, v.left_x, v.Right_x, k), Coordinate(r, v.left_y, v.Right_y, k)};
  switch (r.Below(6)) {
    case 0: l.y2 = l.y1; break;  // level
    case 1: l.x2 = l.x1; break;  // upright
    case 2: {                    // through a corner of the view
      const double cx = r.Below(2) ? v.left_x : v.Right_x, cy = r.Below(2) ? v.left_y : v.Right_y;
      l.x2 = cx + (cx - l.x1), l.y2 = cy + (cy - l.y1);
      break;
    }
    default: break;
  }
  return l;
}

struct Ends {
  bool drawn = false;
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double o[4] = {0, 0, 0, 0};  // the cut in world coordinates
  bool operator==(const Ends& e) const {
    return drawn == e.drawn && X1 == e.X1 && Y1 == e.Y1 && X2 == e.X2 && Y2 == e.Y2;
  }
};

Ends DeviceEnds(const ViewTransform& v, bool ok, double x1, double y1, double x2, double y2) {
  if (!ok) return {};
  return {true, v.WorldToPixelX(x1), v.WorldToPixelY(y1), v.WorldToPixelX(x2), v.WorldToPixelY(y2), {x1, y1, x2, y2}};
}

// The pixels of one line drawn from its device ends, as the line drawer draws them.
QImage Pixels(const ViewTransform& v, const Ends& e, uint8_t typ) {
  RenderWorld w(1, v.width, v.height);
  w.view = v;
  RenderContext rc = w.Context();
  if (e.drawn) DrawDashedLine(rc, e.X1, e.Y1, e.X2, e.Y2, typ);
  return w.image;
}

// Why the new clip's pixels differ from the old one's, or "" when no reason is known.
std::string WhyDifferent(const ViewTransform& v, const Line& l, const Ends& was, const Ends& is) {
  const long double k = (long double)v.mm * v.Fbairitu;
  long double t0, t1;
  const bool seen = PreciseRange(l.x1, l.y1, l.x2, l.y2, v, t0, t1);
  // The old inside test's ray of 500000 mm took an end more than that left of the right side for
  // outside: it cut such a line at the side beyond the end, or left it out.
  const auto farLeft = [&](double x) { return v.Right_x - x > 250000; };
  if (farLeft(l.x1) || farLeft(l.x2) || v.Right_x - v.left_x > 250000) return "the old inside test's ray was too short";
  // The old clip left a visible line out, or kept one point of it: an end on a side (a crossing
  // found there first), or a line through two corners (both its first crossings at one corner).
  const long double visible = seen ? (t1 - t0) * std::hypot((long double)l.x2 - l.x1, (long double)l.y2 - l.y1) * k : 0;
  const long double kept = was.drawn ? std::hypot((long double)was.o[2] - was.o[0], (long double)was.o[3] - was.o[1]) * k : 0;
  const bool wasPoint = !was.drawn || (was.X1 == was.X2 && was.Y1 == was.Y2);
  if (is.drawn && (visible - kept >= 1 || (wasPoint && visible > kept))) return "the old clip dropped a visible part";
  // A line through a corner of the view meets two sides there: which of them the old clip's
  // rounding found decided the direction it drew the line in (and the cut's pixel there).
  for (const double cx : {v.left_x, v.Right_x})
    for (const double cy : {v.left_y, v.Right_y}) {
      const long double len = std::hypot((long double)l.x2 - l.x1, (long double)l.y2 - l.y1);
      const long double off = ((long double)l.x2 - l.x1) * (cy - (long double)l.y1) -
                              ((long double)l.y2 - l.y1) * (cx - (long double)l.x1);
      if (len > 0 && std::fabs(off) / len * k < 1e-6) return "a line through a corner of the view";
    }
  if (!seen) return "";
  // Each device end: equal, or a cut within rounding of a pixel edge, where the new end is the
  // extended-precision cut's pixel.
  const long double px[2] = {l.x1 + (l.x2 - (long double)l.x1) * t0, l.x1 + (l.x2 - (long double)l.x1) * t1};
  const long double py[2] = {l.y1 + (l.y2 - (long double)l.y1) * t0, l.y1 + (l.y2 - (long double)l.y1) * t1};
  // The ends in drawing order: the new clip keeps the old one's direction.
  const bool reversed = std::abs(is.X1 - v.WorldToPixelX(double(px[0]))) + std::abs(is.Y1 - v.WorldToPixelY(double(py[0]))) >
                        std::abs(is.X1 - v.WorldToPixelX(double(px[1]))) + std::abs(is.Y1 - v.WorldToPixelY(double(py[1])));
  const int order[2] = {reversed ? 1 : 0, reversed ? 0 : 1};
  const int wasXY[2][2] = {{was.X1, was.Y1}, {was.X2, was.Y2}}, isXY[2][2] = {{is.X1, is.Y1}, {is.X2, is.Y2}};
  for (int e = 0; e < 2; ++e) {
    const int i = order[e];
    for (int axis = 0; axis < 2; ++axis) {
      if (wasXY[e][axis] == isXY[e][axis]) continue;
      const long double at = axis == 0 ? px[i] : py[i], from = axis == 0 ? v.left_x : v.left_y;
      if (std::abs(wasXY[e][axis] - isXY[e][axis]) > 1 || EdgeDistance(at, from, k) > 1e-6) return "";
      // The new end is where the precise cut lies, or on the pixel edge itself.
      const long double u = k * (at - from);
      const long double precise = axis == 0 ? std::floor(u) : v.height - std::floor(u);
      const long double edge = axis == 0 ? std::nearbyint(u) : v.height - std::nearbyint(u);
      if (isXY[e][axis] != precise && isXY[e][axis] != edge && isXY[e][axis] != edge - 1 + 2 * (axis == 1)) return "";
    }
  }
  return "a cut within rounding of a pixel edge";
}

TEST(LineClip, CutsLeaveTheOldClipsPixelsWhereverTheOldWasSound) {
  struct Case {
    const char* name;
    double L, B, zoom;
  };
  const Case cases[] = {
      {"paper view near the origin", 0, 0, 1},
      {"odd place and zoom", -37.3125, 12.71, 0.37},
      {"zoomed in far from the origin", 123456.789, -98765.4321, 31},
      {"huge coordinates", 3.7e9, -2.1e9, 0.5},
      {"a view wider than the old ray", -4e5, -3e5, 0.0009},
  };
  std::map<std::string, int> reasons;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ViewTransform v = ViewAt(c.L, c.B, c.zoom, 160, 120);
    Seeded r(0x5eed0000u + uint64_t(&c - cases));
    for (int i = 0; i < 6000; ++i) {
      const Line l = RandomLine(r, v);
      const uint8_t typ = uint8_t(1 + r.Below(9));
      double o[4], n[4];
      const bool okOld = OldClip(l.x1, l.y1, l.x2, l.y2, v.left_x, v.left_y, v.Right_x, v.Right_y, o[0], o[1], o[2], o[3]);
      const bool okNew =
          ClipSegmentToRect(l.x1, l.y1, l.x2, l.y2, v.left_x, v.left_y, v.Right_x, v.Right_y, n[0], n[1], n[2], n[3]);
      const Ends was = DeviceEnds(v, okOld, o[0], o[1], o[2], o[3]), is = DeviceEnds(v, okNew, n[0], n[1], n[2], n[3]);
      // The second reading: the new cut's device ends are those of the part worked out in extended
      // precision, each within a pixel (a cut on a pixel edge rounds either way).
      long double t0, t1;
      const bool point = l.x1 == l.x2 && l.y1 == l.y2;  // nothing to draw, whatever the clip says
      if (point) {
      } else if (PreciseRange(l.x1, l.y1, l.x2, l.y2, v, t0, t1)) {
        ASSERT_TRUE(is.drawn || t1 - t0 < 1e-12L) << i;
        const auto X = [&](long double t) { return v.WorldToPixelX(double(l.x1 + (l.x2 - (long double)l.x1) * t)); };
        const auto Y = [&](long double t) { return v.WorldToPixelY(double(l.y1 + (l.y2 - (long double)l.y1) * t)); };
        const auto near = [](int a, int b, int c, int d) { return std::abs(a - c) <= 1 && std::abs(b - d) <= 1; };
        const bool same = near(is.X1, is.Y1, X(t0), Y(t0)) && near(is.X2, is.Y2, X(t1), Y(t1));
        const bool swapped = near(is.X1, is.Y1, X(t1), Y(t1)) && near(is.X2, is.Y2, X(t0), Y(t0));
        EXPECT_TRUE(same || swapped) << i;
      } else if (is.drawn) {
        // At most a pixel where the segment touches a side or a corner, within rounding.
        EXPECT_LE(std::abs(is.X1 - is.X2), 1) << i;
        EXPECT_LE(std::abs(is.Y1 - is.Y2), 1) << i;
      }
      if (was == is) continue;
      if (Pixels(v, was, typ) == Pixels(v, is, typ)) continue;  // off the image, or a dash gap
      const std::string why = WhyDifferent(v, l, was, is);
      ++reasons[why.empty() ? "unexplained" : why];
      EXPECT_FALSE(why.empty()) << std::setprecision(17) << "line " << l.x1 << ", " << l.y1 << " - " << l.x2 << ", "
                                << l.y2 << "; old ends " << was.X1 << "," << was.Y1 << " " << was.X2 << "," << was.Y2
                                << " (" << was.drawn << "); new " << is.X1 << "," << is.Y1 << " " << is.X2 << ","
                                << is.Y2 << " (" << is.drawn << ")";
    }
  }
  for (const auto& [why, count] : reasons) std::printf("pixels differ (%s): %d lines\n", why.c_str(), count);
}

// A cut at a side is the same point whatever the other sides are: the view's left and right move
// by random amounts while the bottom and top stay, and every cut on the bottom or the top stays
// bit for bit. The old clip moved such cuts (its crossing came through the side's length).
TEST(LineClip, ACutAtASideDependsOnThatSideAlone) {
  Seeded r(77);
  int oldMoved = 0;
  for (int i = 0; i < 3000; ++i) {
    const double B = r.Between(-500, 500), T = B + r.Between(10, 300);
    const double L = r.Between(-500, 500), R = L + r.Between(50, 900);
    const double shift = r.Between(-20, 20);
    // Across the bottom and the top, well inside the level range of both views.
    const Line l{r.Between(L + 25, R - 25), B - r.Between(0, 50), r.Between(L + 25, R - 25), T + r.Between(0, 50)};
    double a[4], b[4], oa[4], ob[4];
    ASSERT_TRUE(ClipSegmentToRect(l.x1, l.y1, l.x2, l.y2, L, B, R, T, a[0], a[1], a[2], a[3]));
    ASSERT_TRUE(ClipSegmentToRect(l.x1, l.y1, l.x2, l.y2, L + shift, B, R + shift, T, b[0], b[1], b[2], b[3]));
    for (int j = 0; j < 4; ++j) EXPECT_EQ(a[j], b[j]) << i << " " << j;
    EXPECT_EQ(a[1], B);
    EXPECT_EQ(a[3], T);
    OldClip(l.x1, l.y1, l.x2, l.y2, L, B, R, T, oa[0], oa[1], oa[2], oa[3]);
    OldClip(l.x1, l.y1, l.x2, l.y2, L + shift, B, R + shift, T, ob[0], ob[1], ob[2], ob[3]);
    oldMoved += oa[0] != ob[0] || oa[1] != ob[1] || oa[2] != ob[2] || oa[3] != ob[3];
  }
  EXPECT_GT(oldMoved, 0) << "the lines chosen never showed the old clip's dependence";
}

// The faults of the old clip that the new one mends, each as the user would see it.
TEST(LineClip, ALineFromASideOrThroughTwoCornersIsDrawn) {
  struct Case {
    const char* name;
    double s[4];
    double out[4];
  };
  const Case cases[] = {
      {"from the bottom side out through the right", {5, 0, 15, 5}, {5, 0, 10, 2.5}},
      {"from the right side out through the top", {10, 5, 5, 15}, {10, 5, 7.5, 10}},
      {"through two corners", {-5, 15, 15, -5}, {10, 0, 0, 10}},
      {"an end far left of a wide view", {-900000, 5, 5, 5}, {0, 5, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double o[4];
    const double R = c.s[0] < -1000 ? 1e6 : 10;
    ASSERT_TRUE(ClipSegmentToRect(c.s[0], c.s[1], c.s[2], c.s[3], 0, 0, R, 10, o[0], o[1], o[2], o[3]));
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(o[i], c.out[i]) << i;
  }
}

}  // namespace
}  // namespace kelvo
