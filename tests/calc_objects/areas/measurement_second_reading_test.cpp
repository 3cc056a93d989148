// The outline measurement (length, area, centroid, arc sides) and the angle measurement against
// an independent model: seeded random outlines fed vertex by vertex with arcs, step-backs and
// clears, every field compared after every step; seeded angle walks with the carried direction;
// and the awkward rows by hand.
#include "calc_objects/dimensions/angle_measure.h"
#include "calc_objects/areas/area_measure.h"
#include "measurement_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

namespace mm = measurement_model;

Rdata ArcElement(const mm::Arc& a) {
  Rdata d;
  d.ztyp = a.isArc ? Dren : DrSen;
  d.ex1 = a.cx, d.ey1 = a.cy, d.r = a.r, d.henpei = a.flattening;
  d.kaisikaku = a.start, d.syurokaku = a.end, d.katamuki = a.tilt;
  if (!a.isArc) d.x1 = a.cx, d.y1 = a.cy, d.x2 = a.cx + a.r, d.y2 = a.cy;
  return d;
}

// Agreement within 1e-9 of the larger of the values and of `size`, the magnitude the value is
// made from (the sums an area or centroid comes out of can cancel far below their terms).
bool Near(double a, double b, double size) {
  if (a == b) return true;
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  const double m = std::max({std::fabs(a), std::fabs(b), size});
  return std::fabs(a - b) <= 1e-9 * m;
}

// Every field of the program's measurement against the model's; empty when they agree.
std::string Differences(const TSokuteiMenobj& p, const mm::Outline& m) {
  std::ostringstream out;
  out.precision(17);
  double coord = 0;
  for (int i = 0; i < m.count; ++i)
    coord = std::max({coord, std::fabs(m.vertices[i].x * m.scale), std::fabs(m.vertices[i].y * m.scale)});
  const double len = std::max(coord, m.length);
  const double area = coord * coord * std::max(1, m.count);
  const double moment = area * coord;
  auto num = [&](const char* name, double a, double b, double size) {
    if (!Near(a, b, size)) out << name << ": program " << a << " model " << b << "\n";
  };
  if (p.Fichi != m.count) out << "Fichi: program " << p.Fichi << " model " << m.count << "\n";
  if (p.Entocyu != m.arcPending) out << "Entocyu differs\n";
  num("FMenSeki", p.FMenSeki, m.area, area);
  num("FNagasa", p.FNagasa, m.length, len);
  num("mae_nagasa", p.mae_nagasa, m.previousLength, len);
  num("FBuMenSeki", p.FBuMenSeki, m.sideA, area);
  num("Fbugx", p.Fbugx, m.sideGx, moment);
  num("Fbugy", p.Fbugy, m.sideGy, moment);
  num("FTgx", p.FTgx, m.sumGx, moment);
  num("FTgy", p.FTgy, m.sumGy, moment);
  num("FGentenx", p.FGentenx, m.originX, coord);
  num("FGenteny", p.FGenteny, m.originY, coord);
  num("Fxc", p.Fxc, m.xc, coord);
  num("Fyc", p.Fyc, m.yc, coord);
  num("Fxc2", p.Fxc2, m.xc2, coord);
  num("Fyc2", p.Fyc2, m.yc2, coord);
  num("Fxd", p.Fxd, m.xd, coord);
  num("Fyd", p.Fyd, m.yd, coord);
  num("FScale", p.FScale, m.scale, 0);
  num("En_tocyukaku", p.En_tocyukaku, m.pickAngle, 360);
  if (p.Entocyu || m.arcPending || m.arc.isArc) {
    num("ENDdata.kaisikaku", p.ENDdata.kaisikaku, m.arc.start, 360);
    num("ENDdata.syurokaku", p.ENDdata.syurokaku, m.arc.end, 360);
    num("ENDdata.r", p.ENDdata.r, m.arc.r, 0);
  }
  const size_t n = std::min(p.FMyMenData.size(), m.vertices.size());
  if (p.FMyMenData.size() != m.vertices.size())
    out << "vertex list: program " << p.FMyMenData.size() << " model " << m.vertices.size() << "\n";
  for (size_t i = 0; i < n; ++i) {
    const RHachiData& a = p.FMyMenData[i];
    const mm::Vertex& b = m.vertices[i];
    double world = std::max(std::fabs(b.x), std::fabs(b.y));
    if (!Near(a.x, b.x, world) || !Near(a.y, b.y, world) || a.tunagi != b.joined || a.Entunagi != b.onArc ||
        !Near(a.L, b.sideLength, len / 100) || !Near(a.total_L, b.totalLength, len / 100)) {
      out << "vertex " << i << ": program (" << a.x << ", " << a.y << ", " << a.tunagi << a.Entunagi << ", " << a.L
          << ", " << a.total_L << ") model (" << b.x << ", " << b.y << ", " << b.joined << b.onArc << ", "
          << b.sideLength << ", " << b.totalLength << ")\n";
      break;
    }
  }
  return out.str();
}

// Both sides of the comparison, fed the same steps.
struct Pair {
  TSokuteiMenobj program;
  mm::Outline model;
  void Add(double x, double y, double s) {
    const mm::Outline before = model;
    program.Add(x, y, s), model.add(x, y, s);
    // A whole-figure side whose order hung on rounding: the other order is as faithful.
    if (before.arcPending && model.lastOrderAmbiguous && !Diff().empty()) {
      mm::Outline other = before;
      other.orderOverride = model.lastForward ? 0 : 1;
      other.add(x, y, s);
      if (Differences(program, other).empty()) model = other, ++otherOrders;
    }
  }
  int otherOrders = 0;
  void EnAdd(double x, double y, const mm::Arc& a) { program.EnAdd(x, y, ArcElement(a)), model.addArcPick(x, y, a); }
  void Back() { program.Back(), model.back(); }
  void Clear() { program.Clear(), model.clear(); }
  std::string Diff() const { return Differences(program, model); }
};

// ---- seeded outlines ----

struct Gen {
  std::mt19937_64 rng;
  explicit Gen(uint64_t seed) : rng(seed) {}
  double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
  bool Chance(double p) { return U(0, 1) < p; }
  // A direction that is now and then exactly a quarter turn or an ulp off one.
  double Direction() {
    switch (I(0, 5)) {
      case 0: return 90.0 * I(0, 3);
      case 1: return std::nextafter(90.0 * I(0, 3), I(0, 1) ? 400.0 : -1.0);
      default: return U(0, 360);
    }
  }
};

// The size class of one outline: ordinary sheets, huge sites, tiny details.
double Magnitude(Gen& g) {
  switch (g.I(0, 4)) {
    case 0: return 1e6 * g.U(1, 1000);
    case 1: return 1e-4 * g.U(1, 10);
    default: return g.U(1, 2000);
  }
}

TEST(MeasurementSecondReading, SeededOutlinesAgreeFieldByFieldAfterEveryStep) {
  int steps = 0, arcs = 0, backs = 0, otherTotal = 0;
  for (uint64_t seed = 1; seed <= 2500; ++seed) {
    Gen g(seed);
    Pair p;
    const double size = Magnitude(g);
    const double ox = g.Chance(0.3) ? g.U(-1, 1) * size * 50 : 0, oy = g.Chance(0.3) ? g.U(-1, 1) * size * 50 : 0;
    double scale = g.Chance(0.5) ? 1.0 : (g.Chance(0.5) ? 1000.0 : g.U(0.001, 500));
    const int n = g.I(1, 24);
    auto point = [&] {
      // Now and then on a line with the previous two, or a hair from the previous vertex.
      const auto& v = p.model.vertices;
      const int c = p.model.count;
      if (c >= 2 && g.Chance(0.1)) {
        const double t = g.U(-2, 3);
        return std::pair{v[c - 2].x + t * (v[c - 1].x - v[c - 2].x), v[c - 2].y + t * (v[c - 1].y - v[c - 2].y)};
      }
      if (c >= 1 && g.Chance(0.05)) return std::pair{v[c - 1].x + size * 1e-12, v[c - 1].y};
      return std::pair{ox + g.U(-1, 1) * size, oy + g.U(-1, 1) * size};
    };
    for (int k = 0; k < n; ++k) {
      const int what = p.model.count == 0 ? 0 : g.I(0, 9);
      if (what <= 5) {
        auto [x, y] = point();
        p.Add(x, y, scale);
      } else if (what <= 7) {
        // An arc side: the element through the previous vertex (now and then not quite), the pick
        // between the ends on either side, the far end on the figure.
        mm::Arc a;
        a.isArc = !g.Chance(0.05);
        const auto& last = p.model.vertices[p.model.count - 1];
        a.r = size * g.U(0.05, 1);
        a.flattening = g.Chance(0.5) ? 1.0 : g.U(0.2, 3);
        a.tilt = g.Chance(0.5) ? 0.0 : g.U(0, 360);
        const double a1 = g.Direction();
        const mm::Pt on = mm::ellipsePointInDirection(a1, a.tilt, a.r, a.r * a.flattening, 0, 0);
        a.cx = last.x - on.x, a.cy = last.y - on.y;
        if (g.Chance(0.1)) a.cx += size * 1e-3;
        a.start = g.U(0, 360);
        a.end = g.Chance(0.2) ? a.start : g.U(0, 360);
        const double a2 = g.Chance(0.1) ? a1 : g.Direction();
        double t;
        switch (g.I(0, 6)) {
          case 0: t = a1; break;  // the pick on an end: the element's own angles
          case 1: t = a2; break;
          default: t = g.U(0, 360);
        }
        const mm::Pt pick = mm::ellipsePointInDirection(t, a.tilt, a.r, a.r * a.flattening, a.cx, a.cy);
        const mm::Pt far = mm::ellipsePointInDirection(a2, a.tilt, a.r, a.r * a.flattening, a.cx, a.cy);
        p.EnAdd(pick.x, pick.y, a);
        if (g.Chance(0.1)) p.EnAdd(pick.x, pick.y, a);  // a second pick replaces the first
        ASSERT_EQ(p.Diff(), "") << "seed " << seed << " step " << k << " (arc pick)";
        if (g.Chance(0.2)) scale = g.U(0.01, 100);
        p.Add(far.x, far.y, scale);
        ++arcs;
        ASSERT_EQ(p.Diff(), "") << "seed " << seed << " step " << k << " arc centre " << a.cx << "," << a.cy << " r "
                                << a.r << " flattening " << a.flattening << " tilt " << a.tilt << " angles " << a.start
                                << ".." << a.end << " near " << a1 << " far " << a2 << " pick " << t << " side "
                                << p.model.arc.start << ".." << p.model.arc.end;
      } else if (what == 8) {
        p.Back();
        ++backs;
      } else {
        if (g.Chance(0.3)) p.Clear();
        else p.Back(), ++backs;
      }
      ++steps;
      ASSERT_EQ(p.Diff(), "") << "seed " << seed << " step " << k << " of kind " << what;
    }
    otherTotal += p.otherOrders;
  }
  EXPECT_GT(steps, 25000);
  EXPECT_GT(arcs, 4000);
  EXPECT_GT(backs, 3000);
  // Whole-figure sides whose order hung on rounding are rare; many would mean a real difference.
  EXPECT_LT(otherTotal, 20);
}

// ---- awkward rows ----

struct Step {
  enum Kind { Add, Arc, Back, Clear } kind;
  double x = 0, y = 0, scale = 1;
  mm::Arc arc{};
  double px = 0, py = 0;  // the pick on the arc
};

mm::Arc Circle(double cx, double cy, double r, double s = 0, double e = 0, double f = 1, double tilt = 0) {
  return mm::Arc{true, cx, cy, r, f, s, e, tilt};
}

Step A(double x, double y, double s = 1) { return {Step::Add, x, y, s}; }
Step ArcTo(const mm::Arc& a, double px, double py, double x, double y, double s = 1) {
  return {Step::Arc, x, y, s, a, px, py};
}
Step BackStep() { return {Step::Back}; }
Step ClearStep() { return {Step::Clear}; }

TEST(MeasurementSecondReading, AwkwardOutlinesAgreeWithTheModelAndTheirOwnGeometry) {
  struct Row {
    const char* name;
    std::vector<Step> steps;
    int count;                    // -1: not checked
    double area, length, cx, cy;  // NaN: not checked against a worked value
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double s2 = std::sqrt(2.0) / 2;
  const Row rows[] = {
      {"unit square clockwise", {A(0, 0), A(0, 1), A(1, 1), A(1, 0)}, 4, 1, 3, 0.5, 0.5},
      {"unit square counter-clockwise", {A(0, 0), A(1, 0), A(1, 1), A(0, 1)}, 4, -1, 3, 0.5, 0.5},
      {"triangle at scale 1000", {A(0, 0, 1000), A(4, 0, 1000), A(0, 3, 1000)}, 3, -6e6, 9000, 4000.0 / 3, 1000},
      {"one vertex", {A(5, 5)}, 1, 0, 0, nan, nan},
      // No net area, no centroid: it shows at the first vertex rather than at an earlier outline's.
      {"two vertices have no area", {A(0, 0), A(3, 4)}, 2, 0, 5, 0, 0},
      {"back to a line", {A(1, 1), A(4, 1), A(4, 5), BackStep()}, 2, 0, 3, 1, 1},
      {"back to nothing", {A(0, 0), A(1, 0), A(1, 1), BackStep(), BackStep(), BackStep()}, 0, 0, 0, nan, nan},
      {"back on an empty outline", {BackStep(), A(2, 2)}, 1, 0, 0, nan, nan},
      {"clear and start again", {A(0, 0), A(0, 1), A(1, 1), ClearStep(), A(0, 0), A(2, 0), A(2, 2)}, 3, -2, 4, 4.0 / 3,
       2.0 / 3},
      // Half a unit circle below the diameter from (1, 0) to (-1, 0), the pick at the bottom.
      {"semicircle counter-clockwise through the bottom",
       {A(1, 0), ArcTo(Circle(0, 0, 1), 0, -1, -1, 0)}, 202, nan, nan, 0, nan},
      {"semicircle the other way through the top", {A(1, 0), ArcTo(Circle(0, 0, 1), 0, 1, -1, 0)}, 202, nan, nan, 0, nan},
      {"whole circle from the vertex back to it", {A(1, 0), ArcTo(Circle(0, 0, 1), 0, 1, 1, 0)}, 202, nan, nan, 0, 0},
      {"pick on the near end takes the element's angles",
       {A(1, 0), ArcTo(Circle(0, 0, 1, 90, 180), 1, 0, -1, 0)}, 202, nan, nan, nan, nan},
      {"far end a hair past the near end",
       {A(1, 0), ArcTo(Circle(0, 0, 1), 0, 1, std::cos(1e-9), std::sin(1e-9))}, 202, nan, nan, nan, nan},
      {"far end a hair before the near end", {A(1, 0), ArcTo(Circle(0, 0, 1), 0, 1, 1, -1e-12)}, 202, nan, nan, nan, nan},
      {"pick exactly at 0 with the ends reversed",
       {A(0, 1), ArcTo(Circle(0, 0, 1), 1, 0, s2, -s2)}, 202, nan, nan, nan, nan},
      {"tilted ellipse quarter", {A(0, 0), A(2, 0), ArcTo(Circle(0, 0, 2, 0, 0, 0.5, 30), 1.2, 1.2, 0, 1)}, 203, nan, nan,
       nan, nan},
      // Back takes one arc side: the first stays with the near end of the second.
      {"two arc sides in a row, then back",
       {A(1, 0), ArcTo(Circle(0, 0, 1), s2, s2, 0, 1), ArcTo(Circle(0, 0, 1), -s2, s2, -1, 0), BackStep()}, 202, nan,
       nan, nan, nan},
      {"arc then a straight vertex then back", {A(1, 0), ArcTo(Circle(0, 0, 1), s2, s2, 0, 1), A(0, 0), BackStep()}, 202,
       nan, nan, nan, nan},
      {"huge site", {A(1e5, 1e5, 1000), A(1e5, 1e5 + 5, 1000), A(1e5 + 5, 1e5 + 5, 1000), A(1e5 + 5, 1e5, 1000)}, 4,
       25e6, 15000, 1e8 + 2500, 1e8 + 2500},
      {"tiny detail", {A(0, 0, 1e-3), A(0, 1e-6, 1e-3), A(1e-6, 1e-6, 1e-3), A(1e-6, 0, 1e-3)}, 4, 1e-18, 3e-9, 5e-10,
       5e-10},
      {"a line picked as an arc is a straight vertex",
       {A(0, 0), Step{Step::Arc, 3, 4, 1, mm::Arc{false, 0, 0, 1}, 0.5, 0.5}}, 2, 0, 5, nan, nan},
      {"collinear outline", {A(0, 0), A(1, 1), A(2, 2), A(3, 3)}, 4, 0, 3 * std::sqrt(2.0), 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Pair p;
    for (const Step& s : r.steps) {
      switch (s.kind) {
        case Step::Add: p.Add(s.x, s.y, s.scale); break;
        case Step::Arc:
          p.EnAdd(s.px, s.py, s.arc);
          p.Add(s.x, s.y, s.scale);
          break;
        case Step::Back: p.Back(); break;
        case Step::Clear: p.Clear(); break;
      }
      ASSERT_EQ(p.Diff(), "");
    }
    if (r.count >= 0) {
      EXPECT_EQ(p.program.Fichi, r.count);
    }
    auto worked = [](double got, double want) {
      if (!std::isnan(want)) {
        EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::fabs(want)));
      }
    };
    worked(p.program.FMenSeki, r.area);
    worked(p.program.FNagasa, r.length);
    worked(p.program.Fxc2, r.cx);
    worked(p.program.Fyc2, r.cy);
  }
}

// The model's own geometry: arc sides approximate the true figure, so areas and centroids of
// circles and half ellipses land on their closed forms within the 200-segment chord error.
TEST(MeasurementSecondReading, ArcSidesApproachTheClosedForms) {
  const double pi = 3.14159265358979323846;
  struct Row {
    const char* name;
    mm::Arc arc;
    double nearX, nearY, pickX, pickY, farX, farY;
    double area, cy;  // clockwise-positive area of the closed side, centroid height
    double length;    // the side's length
  };
  // Half the perimeter of the ellipse with semi-axes 10 and 5 (Ramanujan's closed form).
  const double halfEllipse = pi * (3 * 15 - std::sqrt(35.0 * 25.0)) / 2;
  const Row rows[] = {
      {"lower half circle", Circle(0, 0, 10), 10, 0, 0, -10, -10, 0, -50 * pi, -40 / (3 * pi), 10 * pi},
      {"upper half circle", Circle(0, 0, 10), 10, 0, 0, 10, -10, 0, -50 * pi, 40 / (3 * pi), 10 * pi},
      {"whole circle", Circle(3, 4, 2), 5, 4, 3, 6, 5, 4, -4 * pi, 4, 4 * pi},
      {"upper half ellipse", Circle(0, 0, 10, 0, 0, 0.5), 10, 0, 0, 5, -10, 0, -25 * pi, 20 / (3 * pi), halfEllipse},
      {"left half of an upright ellipse", Circle(0, 0, 10, 0, 0, 0.5, 90), 0, 10, -5, 0, 0, -10, -25 * pi, 0,
       halfEllipse},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Pair p;
    p.Add(r.nearX, r.nearY, 1);
    p.EnAdd(r.pickX, r.pickY, r.arc);
    p.Add(r.farX, r.farY, 1);
    ASSERT_EQ(p.Diff(), "");
    // Counter-clockwise around the closed side gives a negative area.
    EXPECT_NEAR(-std::fabs(p.model.area), r.area, 1e-3 * std::fabs(r.area));
    EXPECT_NEAR(p.model.yc2, r.cy, 1e-3 * r.arc.r);
    EXPECT_NEAR(p.model.length, r.length, 1e-4 * r.length);
  }
}

// ---- the angle ----

std::string AngleDifferences(const TKakuSokuteiobj& p, const mm::AngleResult& m, bool incoming) {
  std::ostringstream out;
  out.precision(17);
  if (p.FHan != m.counterClockwise) out << "FHan: program " << p.FHan << " model " << m.counterClockwise << "\n";
  if (!Near(p.FKakudokeka, m.angle, 1e-7))
    out << "angle: program " << p.FKakudokeka << " model " << m.angle << " (incoming " << incoming << ")\n";
  const Rdata& e = p.FEnData;
  if (e.ztyp != Dren || e.henpei != 1.0 || e.katamuki != 0 || e.typ != 1 || e.col != 1 || e.glp != 1 || e.lay != 1)
    out << "arc kind, flattening, tilt or attributes\n";
  if (e.ex1 != m.cx || e.ey1 != m.cy) out << "arc centre\n";
  if (!Near(e.r, m.r, 0)) out << "arc radius: program " << e.r << " model " << m.r << "\n";
  if (!Near(e.kaisikaku, m.start, 1e-7) || !Near(e.syurokaku, m.end, 1e-7))
    out << "arc angles: program " << e.kaisikaku << ".." << e.syurokaku << " model " << m.start << ".." << m.end << "\n";
  return out.str();
}

TEST(AngleSecondReading, SeededWalksCarryingTheDirectionAgree) {
  int calls = 0, switches = 0;
  for (uint64_t seed = 1; seed <= 1500; ++seed) {
    Gen g(seed);
    const double size = Magnitude(g);
    const double ox = g.U(-1, 1) * size * 10, oy = g.U(-1, 1) * size * 10;
    const double a1 = g.Direction();
    const double rs = g.Chance(0.05) ? 0.0 : size * g.U(0.01, 1);
    const double rad = 3.14159265358979323846 / 180;
    const double sx = ox + rs * std::cos(a1 * rad), sy = oy + rs * std::sin(a1 * rad);
    bool han = true;  // a new measurement starts counter-clockwise
    double dir = a1 + g.U(-10, 10);
    for (int k = 0; k < 20; ++k) {
      // The cursor wanders around the start ray, now and then onto it, a quarter turn away or
      // across the seam.
      switch (g.I(0, 6)) {
        case 0: dir = a1; break;
        case 1: dir = a1 + 90.0 * g.I(-3, 3); break;
        case 2: dir = a1 + (g.I(0, 1) ? 4.0 : -4.0) + g.U(-1e-9, 1e-9); break;
        default: dir += g.U(-6, 6);
      }
      const double re = g.Chance(0.03) ? 0.0 : size * g.U(0.01, 2);
      double ex = ox + re * std::cos(dir * rad), ey = oy + re * std::sin(dir * rad);
      if (g.Chance(0.05)) ey = oy + (g.I(0, 1) ? 1 : -1) * std::numeric_limits<double>::denorm_min();
      TKakuSokuteiobj prog;
      prog.Keisan(ox, oy, sx, sy, ex, ey, han);
      mm::AngleResult model = mm::measureAngle(ox, oy, sx, sy, ex, ey, han);
      if (model.counterClockwise != han) ++switches;
      ASSERT_EQ(AngleDifferences(prog, model, han), "") << "seed " << seed << " call " << k;
      han = prog.FHan;
      ++calls;
    }
  }
  EXPECT_GT(calls, 25000);
  EXPECT_GT(switches, 1000);
}

TEST(AngleSecondReading, AwkwardAnglesAgreeWithTheModel) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double r = 3.14159265358979323846 / 180;
  struct Row {
    const char* name;
    double x1, y1, x2, y2, x3, y3;
    bool han;
    double angle;
  };
  const Row rows[] = {
      {"quarter counter-clockwise", 0, 0, 10, 0, 0, 10, true, 90},
      {"quarter measured clockwise", 0, 0, 10, 0, 0, 10, false, -270},
      {"start on the origin", 0, 0, 0, 0, 0, 10, true, 90},
      {"end on the origin", 5, 5, 15, 5, 5, 5, true, 0},
      {"end on the start ray", 0, 0, 10, 0, 20, 0, true, 0},
      {"a hair below the start ray", 0, 0, 10, 0, 20, -1e-300, true, 360},
      {"a hair above the start ray", 0, 0, 10, 0, 20, tiny, false, -0.0},
      {"start a hair below the axis", 0, 0, 10, -tiny, 0, 10, true, 90},
      {"1 to 359", 0, 0, std::cos(r), std::sin(r), std::cos(359 * r), std::sin(359 * r), false, -2},
      {"359 to 1", 0, 0, std::cos(359 * r), std::sin(359 * r), std::cos(r), std::sin(r), true, 2},
      {"half turn", 0, 0, 10, 0, -10, 0, true, 180},
      {"half turn clockwise", 0, 0, 10, 0, -10, 0, false, -180},
      {"far away", 1e9, 1e9, 1e9 + 1, 1e9, 1e9, 1e9 + 1, true, 90},
      {"tiny", 0, 0, 1e-9, 0, 0, -1e-9, true, 270},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TKakuSokuteiobj prog;
    prog.Keisan(row.x1, row.y1, row.x2, row.y2, row.x3, row.y3, row.han);
    const mm::AngleResult model = mm::measureAngle(row.x1, row.y1, row.x2, row.y2, row.x3, row.y3, row.han);
    EXPECT_EQ(AngleDifferences(prog, model, row.han), "");
    EXPECT_NEAR(prog.FKakudokeka, row.angle, 1e-9);
  }
}

}  // namespace
}  // namespace kelvo
