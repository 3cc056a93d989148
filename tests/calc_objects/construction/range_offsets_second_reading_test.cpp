// A second reading of the range offset lines (construction kind 7) and of the crossing cut of the
// double-line conversion: a plain model of each, written from the behaviour the commands promise,
// compared with the built routines on random selections with many touching, parallel, collinear
// and tiny lines.
#include "calc_objects/construction/construction_engine.h"
#include "calc_objects/double_line_crossings.h"
#include "calc_objects/construction_run.h"
#include "geometry/arc_ellipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace kelvo {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct P2 { double x = 0, y = 0; };
struct S2 { P2 a, b; };

double Dist(P2 p, P2 q) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The segment crossing: both parameters in [0, 1], parallels (|cross| <= 1e-12) never.
bool SegCross(S2 p, S2 q, P2* at = nullptr) {
  const double cross = (p.b.x - p.a.x) * (q.b.y - q.a.y) - (p.b.y - p.a.y) * (q.b.x - q.a.x);
  if (std::fabs(cross) <= 1e-12) return false;
  const double t = ((p.a.y - q.a.y) * (q.b.x - q.a.x) - (p.a.x - q.a.x) * (q.b.y - q.a.y)) / cross;
  const double s = ((p.a.y - q.a.y) * (p.b.x - p.a.x) - (p.a.x - q.a.x) * (p.b.y - p.a.y)) / cross;
  if (t < 0 || t > 1 || s < 0 || s > 1) return false;
  if (at) *at = {p.a.x + (p.b.x - p.a.x) * t, p.a.y + (p.b.y - p.a.y) * t};
  return true;
}

// The unbounded lines' crossing.
bool LineCross(S2 p, S2 q, P2& at) {
  const double cross = (p.b.x - p.a.x) * (q.b.y - q.a.y) - (p.b.y - p.a.y) * (q.b.x - q.a.x);
  if (std::fabs(cross) <= 1e-12) return false;
  const double t = ((p.a.y - q.a.y) * (q.b.x - q.a.x) - (p.a.x - q.a.x) * (q.b.y - q.a.y)) / cross;
  at = {p.a.x + (p.b.x - p.a.x) * t, p.a.y + (p.b.y - p.a.y) * t};
  return true;
}

// ---- model of the range offset lines ----

struct Input {
  bool line = true;
  S2 s;                                                            // a line
  double cx = 0, cy = 0, r = 0, henpei = 1, ka = 0, sy = 0, tilt = 0;  // a circle or arc
};

// Points along a circle or arc by direction from its centre, n chords; a whole figure from 0.
std::vector<P2> ModelChordPoints(int n, double cx, double cy, double r, double henpei, double start, double end,
                                 double tilt) {
  const double sweep = end >= start ? end - start : end + 360 - start;
  std::vector<P2> pts(n + 1);
  for (int k = 0; k <= n; ++k) {
    const double a = sweep == 0 ? k * 360.0 / n : start + k * sweep / n;
    EllipsePointAtAngle(a, tilt, r, r * henpei, cx, cy, pts[k].x, pts[k].y);
  }
  return pts;
}

// The segment moved by d to its right (a copy when both coordinate differences are below 1e-4).
S2 MovedRight(S2 s, double d) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  if (std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001) return s;
  const double len = std::sqrt(dx * dx + dy * dy);
  const double ox = d * dy / len, oy = -d * dx / len;
  return {{s.a.x + ox, s.a.y + oy}, {s.b.x + ox, s.b.y + oy}};
}

bool ModelInside(const std::vector<Input>& in, S2 seg) {
  const P2 m{(seg.a.x + seg.b.x) / 2, (seg.a.y + seg.b.y) / 2};
  const S2 h{m, {m.x + 50000, m.y}}, v{m, {m.x, m.y + 50000}};
  int nh = 0, nv = 0;
  for (const Input& e : in) {
    if (e.line) {
      nh += SegCross(h, e.s);
      nv += SegCross(v, e.s);
      continue;
    }
    const std::vector<P2> pts = ModelChordPoints(5, e.cx, e.cy, e.r, e.henpei, e.ka, e.sy, e.tilt);
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
      nh += SegCross(h, {pts[k], pts[k + 1]});
      nv += SegCross(v, {pts[k], pts[k + 1]});
    }
  }
  if (nh % 2 == 1) return true;
  return nv % 2 == 1;
}

std::vector<S2> ModelRangeOffsets(std::vector<Input> given, P2 cur, double distance, int sides, double scale) {
  std::vector<Input> in;
  for (const Input& e : given)
    if (!e.line || Dist(e.s.a, e.s.b) >= 0.0001) in.push_back(e);  // too short a line is refused
  std::vector<size_t> lines;
  for (size_t i = 0; i < in.size(); ++i)
    if (in[i].line) lines.push_back(i);
  if (lines.empty()) return {};
  const double c = distance / scale;

  // centre and reach
  double maxX = in[lines[0]].s.a.x, maxY = in[lines[0]].s.a.y, sx = 0, sy = 0;
  for (size_t i : lines) {
    const S2& s = in[i].s;
    maxX = std::max({maxX, s.a.x, s.b.x});
    maxY = std::max({maxY, s.a.y, s.b.y});
    sx += (s.a.x + s.b.x) / 2;
    sy += (s.a.y + s.b.y) / 2;
  }
  const P2 g{sx / in.size(), sy / in.size()};
  const double d = Dist(cur, g);
  double a = std::atan2(cur.y - g.y, cur.x - g.x) * 180 / kPi;
  if (a < 0) a += 360;
  double reach;
  if (a >= 337.5 || a < 22.5 || (a >= 157.5 && a < 202.5))
    reach = std::fabs(maxX - g.x);
  else if ((a >= 67.5 && a < 112.5) || (a >= 247.5 && a < 292.5))
    reach = std::fabs(maxY - g.y);
  else
    reach = Dist(g, {maxX, maxY}) / 1.42;
  const bool inside = reach > d;

  struct Entry { S2 s; bool keep; };
  std::vector<Entry> work;  // R then L of every line
  for (size_t i : lines) {
    const S2& s = in[i].s;
    const S2 r = MovedRight(s, c), l = MovedRight(s, -c);
    const bool side = ModelInside(in, MovedRight(s, 0.1 / scale));
    const bool keepR = sides == 1 || (inside == side);
    const bool keepL = sides == 1 || !keepR;
    work.push_back({r, keepR});
    work.push_back({l, keepL});
  }

  auto extended = [](S2 s) {
    const double len = Dist(s.a, s.b);
    const double ux = (s.b.x - s.a.x) / len * 0.02, uy = (s.b.y - s.a.y) / len * 0.02;
    return S2{{s.a.x - ux, s.a.y - uy}, {s.b.x + ux, s.b.y + uy}};
  };
  auto at = [](P2 p, P2 x) { return std::fabs(p.x - x.x) < 0.02 && std::fabs(p.y - x.y) < 0.02; };
  // the two offsets' ends that belong to the lines' ends at the joint meet at their crossing
  auto join = [&](size_t ei, bool endI, size_t ej, bool endJ) {
    S2& u = work[ei].s;
    S2& w = work[ej].s;
    P2 x;
    if (!LineCross(u, w, x)) return;
    (endI ? u.b : u.a) = x;
    (endJ ? w.b : w.a) = x;
  };
  for (size_t li = 0; li < lines.size(); ++li) {
    for (size_t lj = lines.size() - 1; lj > li; --lj) {
      const S2 si = in[lines[li]].s, sj = in[lines[lj]].s;
      P2 x;
      if (!SegCross(extended(si), extended(sj), &x)) continue;
      const size_t Ri = 2 * li, Li = 2 * li + 1, Rj = 2 * lj, Lj = 2 * lj + 1;
      if (at(si.a, x) && at(sj.a, x)) {
        join(Li, false, Rj, false), join(Ri, false, Lj, false);
      } else if (at(si.a, x) && at(sj.b, x)) {
        join(Li, false, Lj, true), join(Ri, false, Rj, true);
      } else if (at(si.b, x) && at(sj.a, x)) {
        join(Li, true, Lj, false), join(Ri, true, Rj, false);
      } else if (at(si.b, x) && at(sj.b, x)) {
        join(Li, true, Rj, true), join(Ri, true, Lj, true);
      }
    }
  }
  std::vector<S2> out;
  for (const Entry& e : work)
    if (e.keep) out.push_back(e.s);
  return out;
}

// ---- model of the crossing cut ----

struct Flagged { S2 s; uint16_t f2 = 0, f10 = 0; };

std::vector<S2> ModelCut(const std::vector<Flagged>& lines) {
  std::vector<S2> out;
  for (size_t j = 0; j < lines.size(); ++j) {
    const S2 l = lines[j].s;
    struct Cut { P2 p; double dist; };
    std::vector<Cut> cuts;
    for (size_t k = lines.size(); k-- > 0;) {
      if (k == j) continue;
      P2 x;
      if (!SegCross(l, lines[k].s, &x)) continue;
      // an unflagged end stands for a crossing on it: the end point is a cut point already
      if (lines[j].f2 == 0 && Dist(x, l.a) <= 1e-9) continue;
      if (lines[j].f10 == 0 && Dist(x, l.b) <= 1e-9) continue;
      cuts.push_back({x, Dist(l.a, x)});
    }
    if (lines[j].f2 == 0) cuts.push_back({l.a, 0});
    if (lines[j].f10 == 0) cuts.push_back({l.b, Dist(l.a, l.b)});
    for (size_t h = 0; h + 1 < cuts.size(); ++h) {
      size_t cand = h;
      for (size_t q = h + 1; q < cuts.size(); ++q)
        if (cuts[cand].dist > cuts[q].dist) cand = q;
      std::swap(cuts[h], cuts[cand]);
    }
    for (size_t h = 0; h + 1 < cuts.size(); h += 2) out.push_back({cuts[h].p, cuts[h + 1].p});
  }
  return out;
}

// ---- random inputs ----

struct Gen {
  std::mt19937_64 rng;
  explicit Gen(uint64_t seed) : rng(seed) {}
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }
  // Grid points make shared ends, collinear overlaps, T-junctions and parallels common.
  P2 GridPoint(int n, double step) { return {Int(0, n) * step, Int(0, n) * step}; }
};

Rdata LineOf(S2 s) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = s.a.x, d.y1 = s.a.y, d.x2 = s.b.x, d.y2 = s.b.y;
  d.col = 5, d.glp = 3, d.typ = 2;  // input attributes never reach the result
  return d;
}

Rdata ElementOf(const Input& e) {
  if (e.line) return LineOf(e.s);
  Rdata d = test::EllipseElement(e.cx, e.cy, e.r, e.henpei, e.tilt);
  d.kaisikaku = e.ka;
  d.syurokaku = e.sy;
  return d;
}

// A random selection: closed polygons, loose grid lines, near-touching ends, tiny lines, circles.
std::vector<Input> RandomSelection(Gen& g, int round) {
  std::vector<Input> in;
  const double off = round % 3 == 0 ? 0 : g.Real(-3000, 3000);
  auto add = [&](S2 s) {
    if (g.Chance(0.4)) std::swap(s.a, s.b);
    s.a.x += off, s.b.x += off, s.a.y += off, s.b.y += off;
    Input e;
    e.s = s;
    in.push_back(e);
  };
  const int style = round % 5;
  if (style == 0 || style == 1) {  // a polygon, possibly with loose extra lines
    const int n = g.Int(3, 7);
    std::vector<P2> poly;
    for (int k = 0; k < n; ++k) {
      const double ang = 2 * kPi * k / n + g.Real(-0.3, 0.3);
      const double rad = style == 0 ? g.Real(30, 100) : std::round(g.Real(3, 10)) * 10;
      poly.push_back({std::round(rad * std::cos(ang)), std::round(rad * std::sin(ang))});
    }
    for (int k = 0; k < n; ++k) add({poly[k], poly[(k + 1) % n]});
  }
  if (style == 2 || style == 1) {  // grid lines: shared ends, collinear and T
    const int n = g.Int(1, 8);
    for (int k = 0; k < n; ++k) add({g.GridPoint(4, 25), g.GridPoint(4, 25)});
  }
  if (style == 3) {  // ends that nearly touch: within or beyond the joint's reach
    const double gaps[] = {0, 0.01, 0.015, 0.019, 0.021, 0.05, -0.01};
    const P2 corner{g.Int(-2, 2) * 50.0, g.Int(-2, 2) * 50.0};
    const double gap = gaps[g.Int(0, 6)];
    add({{corner.x - 100, corner.y}, corner});
    add({{corner.x + gap, corner.y + (g.Chance(0.5) ? gap : 0)}, {corner.x + gap, corner.y + 100}});
    if (g.Chance(0.5)) add({{corner.x, corner.y + 100}, {corner.x - 100, corner.y + 100}});
    if (g.Chance(0.3)) add({{corner.x - 50, corner.y}, {corner.x + 60, corner.y}});  // overlap
    if (g.Chance(0.3)) add({{corner.x - 100, corner.y}, {corner.x - 200, corner.y}});  // continuing
    if (g.Chance(0.3)) add({corner, {corner.x + g.Real(0.001, 0.03), corner.y - g.Real(0.001, 0.03)}});  // both ends at the joint
    if (g.Chance(0.3)) add({{corner.x - 50, corner.y - 50}, {corner.x - 50, corner.y + 50}});  // a crossing in the middle
  }
  if (style == 4) {  // random real lines
    const int n = g.Int(0, 6);
    for (int k = 0; k < n; ++k) add({{g.Real(-100, 100), g.Real(-100, 100)}, {g.Real(-100, 100), g.Real(-100, 100)}});
  }
  if (g.Chance(0.15)) add({{5, 5}, {5.00009, 5.00009}});  // shorter than 1e-4 per axis, not in length
  if (g.Chance(0.05)) add({{7, 7}, {7.00003, 7}});        // refused at input
  if (g.Chance(0.25)) {                                   // a circle, arc or ellipse among the lines
    Input e;
    e.line = false;
    e.cx = g.Real(-60, 60) + off, e.cy = g.Real(-60, 60) + off, e.r = g.Real(5, 80);
    e.henpei = g.Chance(0.5) ? 1 : g.Real(0.3, 1.5);
    e.tilt = g.Chance(0.5) ? 0 : g.Real(0, 360);
    if (g.Chance(0.5)) e.ka = g.Real(0, 360), e.sy = g.Real(0, 360);
    in.insert(in.begin() + g.Int(0, static_cast<int>(in.size())), e);
  }
  // shuffle so that lines meet in every input order
  if (g.Chance(0.5)) std::shuffle(in.begin(), in.end(), g.rng);
  return in;
}

TEST(RangeOffsetsSecondReading, RandomSelectionsGiveTheModelsOffsets) {
  Gen g(0x7a11e);
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::vector<Input> in = RandomSelection(g, round);
    const double distances[] = {10, 5, 0, -7, 0.5, 1000};
    const double distance = distances[g.Int(0, 5)];
    const int sides = g.Chance(0.25) ? 1 : 0;
    const double scales[] = {1, 1, 50, 0.5};
    const double scale = scales[g.Int(0, 3)];
    test::ConstructionRun run(kRangeOffsets);
    run.values.drawingValues.OffsetDistance = distance;
    run.values.drawing.RangeOffsetSides = static_cast<uint8_t>(sides);
    run.scale = scale;
    run.e.emplace(run.styles);
    for (const Input& e : in) run.e->FukusenHaniAdd(0, 0, ElementOf(e));
    for (int m = 0; m < 3; ++m) {
      double ox = 0;
      for (const Input& e : in) ox = e.line ? e.s.a.x : e.cx;
      // grid cursors meet the figure's centre and the reach's ties
      const P2 cur = g.Chance(0.3) ? P2{ox + g.Int(-6, 6) * 25.0, ox + g.Int(-6, 6) * 25.0}
                                   : P2{ox + g.Real(-150, 150), ox + g.Real(-150, 150)};
      SCOPED_TRACE(testing::Message() << "round " << round << " cursor " << cur.x << ", " << cur.y);
      run.Move(cur.x, cur.y);
      const std::vector<S2> want = ModelRangeOffsets(in, cur, distance, sides, scale);
      const std::vector<Rdata>& got = run.e->SenData;
      ASSERT_EQ(got.size(), want.size());
      for (size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        const double tol = 1e-9 * (1 + std::fabs(want[k].a.x) + std::fabs(want[k].a.y));
        EXPECT_NEAR(got[k].x1, want[k].a.x, tol);
        EXPECT_NEAR(got[k].y1, want[k].a.y, tol);
        EXPECT_NEAR(got[k].x2, want[k].b.x, tol);
        EXPECT_NEAR(got[k].y2, want[k].b.y, tol);
        Rdata bare = got[k];
        bare.x1 = bare.y1 = bare.x2 = bare.y2 = 0;
        Rdata zero;
        zero.ztyp = DrSen;
        EXPECT_TRUE(test::SameBytes(bare, zero)) << "only the kind and the coordinates are set";
      }
      EXPECT_TRUE(run.e->StrData.isEmpty());
      if (::testing::Test::HasFailure()) return;
      compared += !want.empty();
    }
  }
  EXPECT_GT(compared, 5000);
}

TEST(RangeOffsetsSecondReading, ChordPointsMatchTheModel) {
  Gen g(0xc40d);
  for (int round = 0; round < 2000; ++round) {
    const int n = g.Int(1, 9);
    const double cx = g.Real(-500, 500), cy = g.Real(-500, 500), r = g.Real(0.5, 200);
    const double henpei = g.Chance(0.4) ? 1 : g.Chance(0.2) ? 1.0005 : g.Real(0.2, 2);
    const double tilt = g.Chance(0.5) ? 0 : g.Real(-30, 390);
    double ka = g.Chance(0.3) ? 0 : g.Int(0, 3) * 90.0 + (g.Chance(0.5) ? 0 : g.Real(0, 90));
    double sy = g.Chance(0.3) ? ka : g.Chance(0.3) ? g.Int(0, 3) * 90.0 : g.Real(0, 360);
    std::vector<Tpointdbl> got;
    TRenSunpoSenobj::ArcChordPoints(got, n, cx, cy, r, henpei, ka, sy, tilt);
    const std::vector<P2> want = ModelChordPoints(n, cx, cy, r, henpei, ka, sy, tilt);
    ASSERT_EQ(got.size(), want.size()) << round;
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(got[k].x, want[k].x) << round << " point " << k;
      EXPECT_EQ(got[k].y, want[k].y) << round << " point " << k;
    }
    if (::testing::Test::HasFailure()) return;
  }
}

// Random parallels of the double-line conversion: grid lines (shared ends, T, collinear and
// zero-length lines), real lines, and pairs of parallels that cross each other; flags of 0, 1
// or 20000 on their ends. Cut pieces compare bit for bit.
TEST(CrossingCutSecondReading, RandomParallelsGiveTheModelsPieces) {
  Gen g(0xd0b1e);
  for (int round = 0; round < 4000; ++round) {
    std::vector<Flagged> lines;
    const int style = round % 4;
    const int n = g.Int(0, style == 3 ? 4 : 9);
    auto flag = [&] { return static_cast<uint16_t>(g.Chance(0.6) ? 0 : g.Chance(0.5) ? 1 : 20000); };
    for (int k = 0; k < n; ++k) {
      Flagged f;
      if (style == 0 || style == 2) {
        f.s = {g.GridPoint(style == 0 ? 4 : 8, 10), g.GridPoint(style == 0 ? 4 : 8, 10)};
      } else if (style == 1) {
        f.s = {{g.Real(-50, 50), g.Real(-50, 50)}, {g.Real(-50, 50), g.Real(-50, 50)}};
      } else {  // a double line: two parallels of one wall
        const P2 a = g.GridPoint(6, 10), b = g.GridPoint(6, 10);
        const double len = Dist(a, b);
        const double w = len > 0 ? 2.5 / len : 0;
        const double ox = (b.y - a.y) * w, oy = -(b.x - a.x) * w;
        const uint16_t f2 = flag(), f10 = flag();
        lines.push_back({{{a.x + ox, a.y + oy}, {b.x + ox, b.y + oy}}, f2, f10});
        f.s = {{a.x - ox, a.y - oy}, {b.x - ox, b.y - oy}};
        f.f2 = f2, f.f10 = f10;
        lines.push_back(f);
        continue;
      }
      f.f2 = flag(), f.f10 = flag();
      lines.push_back(f);
    }
    std::vector<Rdata> in, extra;
    for (const Flagged& f : lines) {
      Rdata d = LineOf(f.s);
      d.sflg2 = f.f2;
      d.sflg10 = f.f10;
      d.sflg1 = 7, d.z1 = 3;  // not read
      in.push_back(d);
    }
    const int ne = g.Int(0, 3);
    for (int k = 0; k < ne; ++k) {
      Rdata d = LineOf({g.GridPoint(4, 10), g.GridPoint(4, 10)});
      d.sflg2 = 9;
      extra.push_back(d);
    }
    const uint8_t mode = static_cast<uint8_t>(g.Int(0, 3));
    std::vector<Rdata> got(2, LineOf({}));  // replaced, not appended to
    CutAtCrossings(got, in, extra, mode);
    std::vector<Rdata> want;
    for (const S2& s : ModelCut(lines)) {
      Rdata d;
      d.ztyp = DrSen;
      d.x1 = s.a.x, d.y1 = s.a.y, d.x2 = s.b.x, d.y2 = s.b.y;
      want.push_back(d);
    }
    if (mode == 3) want.insert(want.end(), extra.begin(), extra.end());
    ASSERT_EQ(got.size(), want.size()) << "round " << round;
    for (size_t k = 0; k < want.size(); ++k)
      EXPECT_TRUE(test::SameBytes(got[k], want[k]))
          << "round " << round << " record " << k << ": got " << got[k].x1 << "," << got[k].y1 << " "
          << got[k].x2 << "," << got[k].y2 << " want " << want[k].x1 << "," << want[k].y1 << " " << want[k].x2
          << "," << want[k].y2;
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace kelvo
