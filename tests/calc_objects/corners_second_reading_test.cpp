// A second reading of the corners: two lines, a chain of offset lines, a line and a circle, arc
// or ellipse, and two arcs, each compared with a plain model of its own on seeded random inputs
// (crossings inside and outside, parallel, collinear, nearly parallel, touching, tangent, missing).
#include "corner_model.h"
#include "seeded_random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using namespace cref;
using test::SeededRandom;

P At(P a, P b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Line MakeLine(P a, P b, bool reversed = false) {
  Line l;
  if (reversed) std::swap(a, b);
  l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
  return l;
}

// A pick near the line at parameter t, a little off it.
P PickOn(SeededRandom& r, const Line& l, double t) {
  const P a{l.x1, l.y1}, b{l.x2, l.y2};
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const P p = At(a, b, t);
  if (len == 0 || r.Chance(0.3)) return p;
  const double off = r.Uni(-0.05, 0.05);
  return {p.x - (b.y - a.y) / len * off, p.y + (b.x - a.x) / len * off};
}

// Two lines in one of the shapes a corner meets: crossing inside, outside, touching at an end, in
// a T, parallel, collinear, nearly parallel, axis-parallel with exact crossings, or any two.
void LinePair(SeededRandom& r, int shape, Input& in) {
  in.line[0] = in.line[1] = true;
  const P s{r.Uni(-60, 60), r.Uni(-60, 60)};
  const P d0 = Unit(r.Uni(0, 360)), d1 = Unit(r.Uni(0, 360));
  auto span = [&](P d, double a, double b) { return MakeLine(Move(s, d, a), Move(s, d, b), r.Chance(0.5)); };
  switch (shape) {
    case 0:  // any two
      in.l[0] = MakeLine({r.Uni(-100, 100), r.Uni(-100, 100)}, {r.Uni(-100, 100), r.Uni(-100, 100)});
      in.l[1] = MakeLine({r.Uni(-100, 100), r.Uni(-100, 100)}, {r.Uni(-100, 100), r.Uni(-100, 100)});
      break;
    case 1:  // crossing inside both
      in.l[0] = span(d0, -r.Uni(1, 50), r.Uni(1, 50));
      in.l[1] = span(d1, -r.Uni(1, 50), r.Uni(1, 50));
      break;
    case 2: {  // crossing beyond both
      const double g0 = r.Chance(0.5) ? 1 : -1, g1 = r.Chance(0.5) ? 1 : -1;
      in.l[0] = span(d0, g0 * r.Uni(0.5, 10), g0 * r.Uni(12, 60));
      in.l[1] = span(d1, g1 * r.Uni(0.5, 10), g1 * r.Uni(12, 60));
      break;
    }
    case 3:  // both end at the crossing
      in.l[0] = span(d0, 0, r.Uni(1, 50) * (r.Chance(0.5) ? 1 : -1));
      in.l[1] = span(d1, 0, r.Uni(1, 50) * (r.Chance(0.5) ? 1 : -1));
      break;
    case 4:  // a T, or one crossing and one beyond
      in.l[0] = span(d0, -r.Uni(1, 50), r.Uni(1, 50));
      in.l[1] = r.Chance(0.5) ? span(d1, 0, r.Uni(1, 50)) : span(d1, r.Uni(0.5, 5), r.Uni(6, 50));
      break;
    case 5: {  // parallel at a distance
      in.l[0] = span(d0, -r.Uni(1, 50), r.Uni(1, 50));
      const P n{-d0.y * r.Uni(0.5, 20), d0.x * r.Uni(0.5, 20)};
      in.l[1] = MakeLine(Move(Move(s, n, 1), d0, r.Uni(-60, 0)), Move(Move(s, n, 1), d0, r.Uni(1, 60)),
                         r.Chance(0.5));
      break;
    }
    case 6: {  // collinear on lattice points, so that they lie exactly on one line
      const P o{static_cast<double>(r.Int(-20, 20)), static_cast<double>(r.Int(-20, 20))};
      P d{static_cast<double>(r.Int(-3, 3)), static_cast<double>(r.Int(-3, 3))};
      if (d.x == 0 && d.y == 0) d.x = 1;
      if (r.Chance(0.3)) d = r.Chance(0.5) ? P{1, 0} : P{0, 1};
      int k[4];
      for (int& v : k) v = r.Int(-10, 10);
      if (k[0] == k[1]) k[1] = k[0] + 1;
      if (k[2] == k[3]) k[3] = k[2] - 1;
      in.l[0] = MakeLine(Move(o, d, k[0]), Move(o, d, k[1]));
      in.l[1] = MakeLine(Move(o, d, k[2]), Move(o, d, k[3]));
      break;
    }
    case 7: {  // nearly parallel: the crossing lies far away
      const double a = r.Uni(0, 360), tiny = std::pow(10.0, r.Uni(-16, -8));
      const P e0 = Unit(a), e1 = Unit(a + tiny * 180 / kPi);
      in.l[0] = MakeLine(s, Move(s, e0, r.Uni(5, 60)));
      const P s1 = Move(s, {-e0.y, e0.x}, r.Uni(-5, 5));
      in.l[1] = MakeLine(s1, Move(s1, e1, r.Uni(5, 60)), r.Chance(0.5));
      break;
    }
    case 9: {  // along the x axis within a unit in the last place, as lines from files come
      const double y = r.Uni(-50, 50);
      const double y2 = r.Chance(0.5) ? std::nextafter(y, 1e9) : std::nextafter(y, -1e9);
      in.l[0] = MakeLine({r.Uni(1, 50), y}, {r.Uni(-50, -1), y2}, r.Chance(0.5));
      in.l[1] = MakeLine({r.Uni(-1, 1), y - r.Uni(1, 20)}, {r.Uni(-1, 1), y + r.Uni(1, 20)}, r.Chance(0.5));
      if (r.Chance(0.5)) std::swap(in.l[0], in.l[1]);
      break;
    }
    default: {  // axis-parallel on integers: the crossing is exact, picks may sit on it
      const double cx = r.Int(-20, 20), cy = r.Int(-20, 20);
      auto pick2 = [&]() {
        double a = r.Int(-15, 15), b = r.Int(-15, 15);
        if (a == b) b = a + 1;
        return std::pair<double, double>(a, b);
      };
      const auto [a0, b0] = pick2();
      const auto [a1, b1] = pick2();
      in.l[0] = MakeLine({cx + a0, cy}, {cx + b0, cy});
      in.l[1] = MakeLine({cx, cy + a1}, {cx, cy + b1});
      if (r.Chance(0.5)) std::swap(in.l[0], in.l[1]);
      break;
    }
  }
}

void Picks(SeededRandom& r, Input& in) {
  const P p0 = PickOn(r, in.l[0], r.Uni(-0.3, 1.3)), p1 = PickOn(r, in.l[1], r.Uni(-0.3, 1.3));
  in.ax1 = p0.x, in.ay1 = p0.y, in.ax2 = p1.x, in.ay2 = p1.y;
  in.h = r.Chance(0.5) ? 0.1 : r.Uni(0, 2);
  in.order = static_cast<uint8_t>(r.Int(0, 2));
  in.l[0].typ = 2, in.l[0].col = 3, in.l[0].glp = 4, in.l[0].lay = 5;
  in.l[1].typ = 6, in.l[1].col = 7, in.l[1].glp = 8, in.l[1].lay = 9;
}

// Picks lying exactly on the crossing or on an end point, where the direction rules meet 0.
void PicksOnCorners(SeededRandom& r, Input& in) {
  P s;
  if (!cref::LineCross({in.l[0].x1, in.l[0].y1}, {in.l[0].x2, in.l[0].y2}, {in.l[1].x1, in.l[1].y1},
                       {in.l[1].x2, in.l[1].y2}, s))
    return;
  const P c0[3] = {s, {in.l[0].x1, in.l[0].y1}, {in.l[0].x2, in.l[0].y2}};
  const P c1[3] = {s, {in.l[1].x1, in.l[1].y1}, {in.l[1].x2, in.l[1].y2}};
  const P p0 = c0[r.Int(0, 2)], p1 = c1[r.Int(0, 2)];
  if (r.Chance(0.5)) in.ax1 = p0.x, in.ay1 = p0.y;
  if (r.Chance(0.5)) in.ax2 = p1.x, in.ay2 = p1.y;
}

TEST(CornersSecondReading, TwoLinesAgreeWithTheModel) {
  SeededRandom r(61061);
  Tally t;
  for (int i = 0; i < 20000; ++i) {
    Input in;
    LinePair(r, i % 10, in);
    Picks(r, in);
    if (i % 5 == 0) PicksOnCorners(r, in);
    t.Check(in, Op::Sen);
  }
  t.Expect();
}

TEST(CornersSecondReading, OffsetChainAgreesWithTheModel) {
  SeededRandom r(61062);
  Tally t;
  const uint8_t flags[] = {0, 0, 2, 2, 1, 7};
  for (int i = 0; i < 12000; ++i) {
    Input in;
    LinePair(r, i % 10, in);
    Picks(r, in);
    if (i % 5 == 0) PicksOnCorners(r, in);
    in.l[0].flg = flags[r.Int(0, 5)];
    in.l[1].flg = flags[r.Int(0, 5)];
    in.order = r.Chance(0.8) ? 0 : 1;
    t.Check(in, Op::Fukusen);
  }
  // Whole chains: each newest line is an offset of a wandering polyline's next leg and takes the
  // previous result as its earlier line, flag and all.
  for (int chain = 0; chain < 200; ++chain) {
    P a{r.Uni(-50, 50), r.Uni(-50, 50)};
    double dir = r.Uni(0, 360);
    const double off = r.Uni(-3, 3);
    auto offsetLeg = [&](P from, P to) {
      const P d{to.x - from.x, to.y - from.y};
      const double len = std::hypot(d.x, d.y);
      const P n{-d.y / len * off, d.x / len * off};
      return MakeLine(Move(from, n, 1), Move(to, n, 1));
    };
    P b = Move(a, Unit(dir), r.Uni(5, 30));
    Line prev = offsetLeg(a, b);
    prev.flg = 0;
    for (int leg = 0; leg < 8; ++leg) {
      dir += r.Uni(-150, 150);
      const P c = Move(b, Unit(dir), r.Uni(5, 30));
      Input in;
      in.line[0] = in.line[1] = true;
      in.l[0] = prev;
      in.l[1] = offsetLeg(b, c);
      in.ax1 = b.x + r.Uni(-1, 1), in.ay1 = b.y + r.Uni(-1, 1);
      in.ax2 = c.x, in.ay2 = c.y;
      in.order = 0;
      t.Check(in, Op::Fukusen);
      const cref::Output o = cref::RunObject(in, Op::Fukusen);
      prev = in.l[1];
      prev.flg = 0;
      if (o.kind == 1) {
        const RSendata& s = o.sen[1];
        prev = MakeLine({s.x1, s.y1}, {s.x2, s.y2});
        prev.flg = s.flg;
      }
      b = c;
    }
  }
  t.Expect();
}

// A circle, arc or ellipse: mostly circles, some ellipses and some flattenings a hair from 1.
Curve MakeCurve(SeededRandom& r) {
  Curve c;
  c.x = r.Uni(-40, 40), c.y = r.Uni(-40, 40), c.r = r.Uni(1, 30);
  const double k = r.Uni(0, 1);
  c.henpei = k < 0.55 ? 1.0 : k < 0.85 ? (r.Chance(0.5) ? r.Uni(0.3, 0.95) : r.Uni(1.1, 2)) : 1 + r.Uni(-9e-4, 9e-4);
  const double t = r.Uni(0, 1);
  c.tilt = t < 0.4 ? 0 : t < 0.5 ? 30 : t < 0.55 ? 5e-5 : r.Uni(0, 360);
  c.kai = r.Uni(0, 360);
  const double w = r.Uni(0, 1);
  c.syu = w < 0.15 ? c.kai : w < 0.2 ? (c.kai < 180 ? c.kai + 360 : c.kai - 360) : r.Uni(0, 360);
  if (r.Chance(0.1)) c.kai = std::round(c.kai), c.syu = std::round(c.syu);
  c.typ = 3, c.col = 4, c.glp = 5, c.lay = 6;
  return c;
}

// The point of the curve in world direction phi seen from its centre.
P CurvePoint(const Curve& c, double phi) {
  return cref::EllipseAt({c.x, c.y}, c.r, c.r * c.henpei, c.tilt, phi);
}

TEST(CornersSecondReading, LineAndCurveAgreeWithTheModel) {
  SeededRandom r(61063);
  Tally t;
  for (int i = 0; i < 20000; ++i) {
    Input in;
    in.line[0] = in.curve[0] = true;
    Curve& c = in.c[0];
    c = MakeCurve(r);
    const P o{c.x, c.y};
    const double phi = r.Uni(0, 360);
    const P q = CurvePoint(c, phi);
    Line& l = in.l[0];
    switch (i % 7) {
      case 0:
      case 1: {  // through the curve at q, the segment reaching q or stopping short of it
        const P d = Unit(r.Uni(0, 360));
        const double a = r.Chance(0.7) ? -r.Uni(0.5, 40) : r.Uni(0.5, 5);
        l = MakeLine(Move(q, d, a), Move(q, d, a + r.Uni(1, 60)), r.Chance(0.5));
        break;
      }
      case 2: {  // tangent to a circle: horizontal or vertical at the radius
        c.henpei = 1.0;
        const double len = r.Uni(1, 40), off = r.Uni(-20, 20);
        const double top = c.y + (r.Chance(0.5) ? c.r : -c.r), side = c.x + (r.Chance(0.5) ? c.r : -c.r);
        l = r.Chance(0.5) ? MakeLine({c.x + off, top}, {c.x + off + len, top})
                          : MakeLine({side, c.y + off}, {side, c.y + off + len});
        break;
      }
      case 3: {  // missing: farther from the centre than the curve reaches
        const double far = c.r * std::max(1.0, c.henpei) + r.Uni(0.01, 10);
        const P n = Unit(phi), d{-n.y, n.x};
        const P m = Move(o, n, far);
        l = MakeLine(Move(m, d, -r.Uni(0, 30)), Move(m, d, r.Uni(0.1, 30)));
        break;
      }
      case 4:  // a short or zero-length line
        l = MakeLine(q, r.Chance(0.5) ? q : P{q.x + r.Uni(-1e-6, 1e-6), q.y + r.Uni(-1e-6, 1e-6)});
        break;
      case 5:  // along the x axis within a unit in the last place, towards the curve or away
        l = MakeLine({c.x - c.r - r.Uni(1, 30), q.y}, {c.x - c.r - r.Uni(0.1, 1), std::nextafter(q.y, r.Chance(0.5) ? 1e9 : -1e9)},
                     r.Chance(0.3));
        break;
      default:  // any line
        l = MakeLine({r.Uni(-80, 80), r.Uni(-80, 80)}, {r.Uni(-80, 80), r.Uni(-80, 80)});
        break;
    }
    l.typ = 2, l.col = 3, l.glp = 4, l.lay = 5;
    const P curvePick = r.Chance(0.8) ? CurvePoint(c, phi + r.Uni(-4, 4)) : P{r.Uni(-60, 60), r.Uni(-60, 60)};
    const P linePick = PickOn(r, l, r.Uni(-0.3, 1.3));
    if (r.Chance(0.85)) {
      in.order = 1, in.ax1 = curvePick.x, in.ay1 = curvePick.y, in.ax2 = linePick.x, in.ay2 = linePick.y;
    } else {
      in.order = 0, in.ax1 = linePick.x, in.ay1 = linePick.y, in.ax2 = curvePick.x, in.ay2 = curvePick.y;
    }
    in.h = 0.1;
    t.Check(in, Op::SenEn);
  }
  t.Expect();
}

TEST(CornersSecondReading, TwoCurvesAgreeWithTheModel) {
  SeededRandom r(61064);
  Tally t;
  for (int i = 0; i < 20000; ++i) {
    Input in;
    in.curve[0] = in.curve[1] = true;
    in.c[0] = MakeCurve(r);
    in.c[1] = MakeCurve(r);
    Curve &c0 = in.c[0], &c1 = in.c[1];
    switch (i % 6) {
      case 0:
      case 1: {  // crossing: the second centre within reach of the first
        const double d = r.Uni(std::fabs(c0.r - c1.r) + 1e-3, c0.r + c1.r - 1e-3);
        const P m = Move({c0.x, c0.y}, Unit(r.Uni(0, 360)), d);
        c1.x = m.x, c1.y = m.y;
        break;
      }
      case 2:  // tangent from outside, centres on one level
        c1.y = c0.y, c1.x = c0.x + (c0.r + c1.r) * (r.Chance(0.5) ? 1 : -1);
        break;
      case 3:  // concentric, or centres one above the other
        c1.x = c0.x;
        if (r.Chance(0.4)) c1.y = c0.y;
        break;
      case 4: {  // apart, or one inside the other
        const double d = r.Chance(0.5) ? c0.r + c1.r + r.Uni(0.1, 20) : std::fabs(c0.r - c1.r) * r.Uni(0, 0.9);
        const P m = Move({c0.x, c0.y}, Unit(r.Uni(0, 360)), d);
        c1.x = m.x, c1.y = m.y;
        break;
      }
      default:
        break;
    }
    const P k0 = r.Chance(0.1) ? P{c0.x, c0.y} : Move({c0.x, c0.y}, Unit(r.Uni(0, 360)), c0.r * r.Uni(0.8, 1.2));
    const P k1 = Move({c1.x, c1.y}, Unit(r.Uni(0, 360)), c1.r * r.Uni(0.8, 1.2));
    in.ax1 = k0.x, in.ay1 = k0.y, in.ax2 = k1.x, in.ay2 = k1.y;
    in.order = static_cast<uint8_t>(r.Int(0, 1));
    t.Check(in, Op::EnEn);
  }
  t.Expect();
}

Input TwoLinesIn(Line l0, Line l1, P k0, P k1, uint8_t flg0 = 0, uint8_t flg1 = 0) {
  Input in;
  in.line[0] = in.line[1] = true;
  in.l[0] = l0, in.l[1] = l1;
  in.l[0].typ = 2, in.l[0].col = 3, in.l[0].glp = 4, in.l[0].lay = 5, in.l[0].flg = flg0;
  in.l[1].typ = 6, in.l[1].col = 7, in.l[1].glp = 8, in.l[1].lay = 9, in.l[1].flg = flg1;
  in.ax1 = k0.x, in.ay1 = k0.y, in.ax2 = k1.x, in.ay2 = k1.y;
  in.h = 0.1;
  return in;
}

Curve Arc(P c, double r, double kai, double syu, double tilt = 0, double henpei = 1) {
  Curve a;
  a.x = c.x, a.y = c.y, a.r = r, a.kai = kai, a.syu = syu, a.tilt = tilt, a.henpei = henpei;
  a.typ = 3, a.col = 4, a.glp = 5, a.lay = 6;
  return a;
}

// The line picked at `linePick` and the curve at `curvePick`, loaded as the corner command does.
Input LineCurveIn(Line l, Curve c, P linePick, P curvePick) {
  Input in;
  in.line[0] = in.curve[0] = true;
  in.l[0] = l, in.c[0] = c;
  in.order = 1;
  in.ax1 = curvePick.x, in.ay1 = curvePick.y, in.ax2 = linePick.x, in.ay2 = linePick.y;
  return in;
}

Input TwoCurvesIn(Curve c0, Curve c1, P k0, P k1) {
  Input in;
  in.curve[0] = in.curve[1] = true;
  in.c[0] = c0, in.c[1] = c1;
  in.ax1 = k0.x, in.ay1 = k0.y, in.ax2 = k1.x, in.ay2 = k1.y;
  return in;
}

struct EdgeCase {
  const char* name;
  Input in;
  Op op;
  int kind;  // the result kind the case must give
};

// The cases the corners are known to meet at their edges; each must give the stated kind and
// agree with the model in every field.
TEST(CornersSecondReading, EdgeCasesAgreeWithTheModel) {
  const double tiny = 1e-8;
  const EdgeCase cases[] = {
      {"common end point: unchanged in shape", TwoLinesIn(MakeLine({10, 0}, {0, 0}), MakeLine({0, 0}, {0, 10}), {5, 0}, {0, 5}), Op::Sen, 1},
      {"pick on the stub beyond the crossing", TwoLinesIn(MakeLine({-2, 0}, {10, 0}), MakeLine({0, -10}, {0, 10}), {-1, 0}, {0, 5}), Op::Sen, 1},
      {"foot exactly at the crossing", TwoLinesIn(MakeLine({-10, 0}, {5, 0}), MakeLine({0, -10}, {0, 10}), {0, 3}, {0, 5}), Op::Sen, 1},
      {"directions on both sides of 0", TwoLinesIn(MakeLine({10, -tiny}, {-5, tiny / 2}), MakeLine({0, -10}, {0, 10}), {0, 1}, {0, 5}), Op::Sen, 1},
      {"collinear sharing a start, horizontal", TwoLinesIn(MakeLine({0, 0}, {10, 0}), MakeLine({0, 0}, {-5, 0}), {1, 0}, {-1, 0}), Op::Sen, 0},
      {"collinear sharing a start, at 45 degrees", TwoLinesIn(MakeLine({0, 0}, {10, 10}), MakeLine({0, 0}, {-5, -5}), {1, 1}, {-1, -1}), Op::Sen, 0},
      {"collinear end to end, at 30 degrees", TwoLinesIn(MakeLine({0, 0}, {8.660254037844387, 5}), MakeLine({-8.660254037844387, -5}, {0, 0}), {1, 0.5}, {-1, -0.5}), Op::Sen, 0},
      {"collinear, equally far pairs", TwoLinesIn(MakeLine({0, 0}, {10, 0}), MakeLine({10, 0}, {0, 0}), {1, 0}, {6, 0}), Op::Sen, 0},
      {"nearly parallel: cross product just above 1e-12", TwoLinesIn(MakeLine({0, 0}, {10, 0}), MakeLine({0, 1}, {10, 1 + 2e-13}), {5, 0}, {5, 1}), Op::Sen, 1},
      {"parallel within 1e-12", TwoLinesIn(MakeLine({0, 0}, {10, 0}), MakeLine({0, 1}, {10, 1 + 5e-14}), {5, 0}, {5, 1}), Op::Sen, 10},
      {"a line too short for a foot", TwoLinesIn(MakeLine({0, 0}, {1e-7, 2e-7}), MakeLine({5, -1e6}, {5, 1e6}), {0, 0}, {5, 1}), Op::Sen, 10},
      {"chain: flag 2 keeps the second end", TwoLinesIn(MakeLine({-10, 0}, {10, 0}), MakeLine({0, -10}, {0, 10}), {-5, 0}, {0, 5}, 2), Op::Fukusen, 1},
      {"chain: flag 5 acts as 0", TwoLinesIn(MakeLine({-10, 0}, {10, 0}), MakeLine({0, -10}, {0, 10}), {-5, 0}, {0, 5}, 5), Op::Fukusen, 1},
      {"chain: B0 under 0.4 beyond, foot on that side", TwoLinesIn(MakeLine({-10, 0}, {0.3, 0}), MakeLine({0, -10}, {0, 10}), {0.2, 0}, {0, 5}), Op::Fukusen, 1},
      {"chain: A0 under 0.4 beyond, foot on that side", TwoLinesIn(MakeLine({0.3, 0}, {-10, 0}), MakeLine({0, -10}, {0, 10}), {0.2, 0}, {0, 5}), Op::Fukusen, 1},
      {"chain: newest line at 45 degrees keeps the side of its reference point", TwoLinesIn(MakeLine({-10, 5}, {10, 5}), MakeLine({0, 0}, {10, 10}), {2, 3}, {2, 2}), Op::Fukusen, 1},
      {"chain: newest line at 225 degrees, reference on its end side", TwoLinesIn(MakeLine({-10, 5}, {10, 5}), MakeLine({10, 10}, {0, 0}), {2, 3}, {2, 2}), Op::Fukusen, 1},
      {"chain: newest line short of the crossing", TwoLinesIn(MakeLine({-10, 0}, {10, 0}), MakeLine({0, 3}, {0, 10}), {-5, 0}, {0, 5}), Op::Fukusen, 1},
      {"chain: collinear lines", TwoLinesIn(MakeLine({0, 0}, {10, 0}), MakeLine({12, 0}, {20, 0}), {5, 0}, {15, 0}), Op::Fukusen, 10},
      {"line and arc: worked example", LineCurveIn(MakeLine({0, 0}, {10, 0}), Arc({15, 0}, 3, 90, 170), {2, 0}, {12, 1}), Op::SenEn, 2},
      {"line through a circle, picked beyond the second crossing", LineCurveIn(MakeLine({0, 0}, {30, 0}), Arc({15, 0}, 3, 90, 170), {25, 0}, {12, 1}), Op::SenEn, 2},
      {"tangent line", LineCurveIn(MakeLine({0, 3}, {10, 3}), Arc({15, 0}, 3, 0, 170), {2, 3}, {15, 3}), Op::SenEn, 2},
      {"line passing the circle", LineCurveIn(MakeLine({0, 4}, {10, 4}), Arc({15, 0}, 3, 0, 170), {2, 4}, {15, 3}), Op::SenEn, 10},
      {"line of zero length", LineCurveIn(MakeLine({12, 0}, {12, 0}), Arc({15, 0}, 3, 0, 170), {12, 0}, {12, 0}), Op::SenEn, 10},
      {"whole circle: only the line moves", LineCurveIn(MakeLine({0, 0}, {10, 0}), Arc({15, 0}, 3, 40, 400), {2, 0}, {12, 1}), Op::SenEn, 0},
      {"pick at 10, crossing at 200: end", LineCurveIn(MakeLine({0, 0}, {-20, -7.2794}), Arc({0, 0}, 10, 300, 100), {-15, -5.4596}, {9.848, 1.736}), Op::SenEn, 2},
      {"pick at 350, crossing at 20: end", LineCurveIn(MakeLine({0, 0}, {20, 7.2794}), Arc({0, 0}, 10, 300, 10), {15, 5.4596}, {9.848, -1.736}), Op::SenEn, 2},
      {"pick at 100, crossing at 10: start", LineCurveIn(MakeLine({0, 0}, {20, 3.5265}), Arc({0, 0}, 10, 60, 200), {15, 2.645}, {-1.736, 9.848}), Op::SenEn, 2},
      {"circle tilted by 30", LineCurveIn(MakeLine({0, 0}, {-20, -7.2794}), Arc({0, 0}, 10, 270, 70, 30), {-15, -5.4596}, {9.848, 1.736}), Op::SenEn, 2},
      {"ellipse reached near the pick", LineCurveIn(MakeLine({-1, -20}, {-1, 20}), Arc({-10, 0}, 10, 300, 60, 0, 0.5), {-1, 8}, {-1, 2.2}), Op::SenEn, 2},
      {"ellipse picked far from the crossing", LineCurveIn(MakeLine({-1, -20}, {-1, 20}), Arc({-10, 0}, 10, 300, 60, 0, 0.5), {-1, 8}, {-10, 5}), Op::SenEn, 10},
      {"line stopping short of an ellipse", LineCurveIn(MakeLine({-1, 5}, {-1, 20}), Arc({-10, 0}, 10, 300, 60, 0, 0.5), {-1, 8}, {-1, 2.2}), Op::SenEn, 10},
      {"flattening within 0.001 of 1", LineCurveIn(MakeLine({0, 0}, {10, 0}), Arc({15, 0}, 3, 90, 170, 0, 1.0005), {2, 0}, {12, 1}), Op::SenEn, 2},
      {"crossings far out at x below -8900 still make the corner", LineCurveIn(MakeLine({-9000, 0}, {-8990, 0}), Arc({-9010, 0}, 3, 90, 170), {-8995, 0}, {-9012, 1}), Op::SenEn, 2},
      {"an ellipse crossed far out at x below -8900", LineCurveIn(MakeLine({-20001, -20}, {-20001, 20}), Arc({-20010, 0}, 10, 300, 60, 0, 0.5), {-20001, 8}, {-20001, 2.2}), Op::SenEn, 2},
      {"one crossing above -8900", LineCurveIn(MakeLine({-8910, 0}, {-8902, 0}), Arc({-8900, 0}, 3, 90, 270), {-8905, 0}, {-8902.5, 1}), Op::SenEn, 2},
      {"two arcs: worked example", TwoCurvesIn(Arc({0, 0}, 10, 0, 90), Arc({10, 0}, 10, 90, 180), {7.07, 7.07}, {2.93, 7.07}), Op::EnEn, 0},
      {"two arcs that do not meet", TwoCurvesIn(Arc({0, 0}, 1, 300, 60), Arc({10, 0}, 1, 120, 240), {0.9, 0.3}, {9.1, 0.3}), Op::EnEn, 10},
      {"tangent circles", TwoCurvesIn(Arc({0, 0}, 5, 300, 60), Arc({10, 0}, 5, 120, 240), {4.9, 0.3}, {5.1, 0.3}), Op::EnEn, 0},
      {"one arc whole", TwoCurvesIn(Arc({0, 0}, 10, 30, 30), Arc({10, 0}, 10, 90, 180), {7.07, 7.07}, {2.93, 7.07}), Op::EnEn, 0},
      {"same centre, same radius", TwoCurvesIn(Arc({0, 0}, 10, 0, 60), Arc({0, 0}, 10, 120, 200), {8, 5}, {-8, 5}), Op::EnEn, 0},
      {"same centre, other radius", TwoCurvesIn(Arc({0, 0}, 10, 0, 60), Arc({0, 0}, 5, 120, 200), {8, 5}, {-4, 3}), Op::EnEn, 10},
      {"centres one above the other", TwoCurvesIn(Arc({0, 0}, 10, 0, 180), Arc({0, 12}, 10, 180, 360), {9, 4}, {9, 8}), Op::EnEn, 0},
      {"pick at the centre of its arc", TwoCurvesIn(Arc({0, 0}, 10, 0, 90), Arc({10, 0}, 10, 90, 180), {0, 0}, {2.93, 7.07}), Op::EnEn, 0},
      {"ellipses are cut as circles", TwoCurvesIn(Arc({0, 0}, 10, 0, 90, 20, 0.5), Arc({10, 0}, 10, 90, 180, 0, 2), {7.07, 7.07}, {2.93, 7.07}), Op::EnEn, 0},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const cref::Output got = cref::RunObject(c.in, c.op), want = cref::RunModel(c.in, c.op);
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(cref::Differ(got, want), "");
  }
}

// The figures the corners are worked to by hand, read off the model and the object alike.
TEST(CornersSecondReading, WorkedFigures) {
  for (const bool object : {false, true}) {
    SCOPED_TRACE(object ? "object" : "model");
    auto run = [&](const Input& in, Op op) { return object ? cref::RunObject(in, op) : cref::RunModel(in, op); };
    // Line and arc: the line reaches to (12, 0) and the arc runs from 90 to 180.
    cref::Output o = run(LineCurveIn(MakeLine({0, 0}, {10, 0}), Arc({15, 0}, 3, 90, 170), {2, 0}, {12, 1}), Op::SenEn);
    EXPECT_NEAR(o.sen[0].x2, 12, 1e-12);
    EXPECT_NEAR(o.en[0].kaisikaku, 90, 1e-9);
    EXPECT_NEAR(o.en[0].syurokaku, 180, 1e-9);
    // Two arcs crossing at (5, 8.66): A from 0 to 60, B from 120 to 180.
    o = run(TwoCurvesIn(Arc({0, 0}, 10, 0, 90), Arc({10, 0}, 10, 90, 180), {7.07, 7.07}, {2.93, 7.07}), Op::EnEn);
    EXPECT_NEAR(o.en[0].syurokaku, 60, 1e-9);
    EXPECT_NEAR(o.en[0].kaisikaku, 0, 1e-9);
    EXPECT_NEAR(o.en[1].kaisikaku, 120, 1e-9);
    EXPECT_NEAR(o.en[1].syurokaku, 180, 1e-9);
    // The newest line of a chain at 45 degrees keeps the side where its reference point's foot
    // (2.5, 2.5) lies, from its start point to the corner, as at any other angle.
    o = run(TwoLinesIn(MakeLine({-10, 5}, {10, 5}), MakeLine({0, 0}, {10, 10}), {2, 3}, {2, 2}), Op::Fukusen);
    EXPECT_EQ(o.kind, 1);
    EXPECT_NEAR(o.sen[1].x1, 0, 1e-12);
    EXPECT_NEAR(o.sen[1].y2, 5, 1e-12);
    // A line along the x axis within a unit in the last place, picked on its start side: the
    // start side stays although the directions from the corner fall on both sides of 0.
    const Line flat = MakeLine({38.252677751732335, -38.651915317141146}, {-49.083663434474012, -38.651915317141132});
    o = run(TwoLinesIn(flat, MakeLine({-0.81272978924233663, -48.651915317141146}, {-0.87008095566305921, -28.651915317141146}),
                       {4.7776349389823274, -38.151915317141146}, {-0.87008095566305921, -28.651915317141146}),
            Op::Sen);
    EXPECT_EQ(o.kind, 1);
    EXPECT_EQ(o.sen[0].x1, 38.252677751732335);
    // The same line running into a circle beyond its second end is extended there, its first
    // end staying where it was.
    const Line flat2 = MakeLine({-27.294925872848932, 14.906949131558608}, {8.5841040660225048, 14.906949131558605});
    o = run(LineCurveIn(flat2, Arc({13.584104066022505, 14.577375377823476}, 3, 90, 270), {-9.3554109034132136, 15.206949131558606},
                        {10.584104066022505, 14.577375377823476}),
            Op::SenEn);
    EXPECT_EQ(o.kind, 2);
    EXPECT_EQ(o.sen[0].x1, -27.294925872848932);
    EXPECT_GT(o.sen[0].x2, 10);
    // A crossing at exactly the pick direction moves the start angle.
    o = run(LineCurveIn(MakeLine({0, 0}, {20, 0}), Arc({0, 0}, 10, 300, 100), {15, 0}, {12, 0}), Op::SenEn);
    EXPECT_NEAR(o.en[0].kaisikaku, 0, 1e-9);
    EXPECT_NEAR(o.en[0].syurokaku, 100, 1e-9);
  }
}

}  // namespace
}  // namespace kelvo
