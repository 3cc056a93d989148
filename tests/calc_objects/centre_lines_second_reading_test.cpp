// A second reading of the centre lines (kind 6, with the line between two picks behind them) and
// of the circle division (kind 10): an independent plain model of both, compared element for
// element with the construction engine on thousands of random runs, degenerate picks included.
#include "calc_objects/calc_records.h"
#include "calc_objects/centre_line_geometry.h"
#include "calc_objects/construction_engine.h"
#include "construction_run.h"
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using test::ConstructionRun;
using test::LineElement;
using test::PointElement;

constexpr double kPi = 3.14159265358979323846;

// ---- the model ----

struct P {
  // The zero defaults matter: P{} is the origin, and ModelCentreLines uses it as a placeholder for
  // a crossing that does not exist. Such placeholders are dropped before a line is made from them.
  double x = 0, y = 0;
};

P Add(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P Sub(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P Mul(P a, double k) { return {a.x * k, a.y * k}; }
double Len(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// Direction from p to q in degrees, [0, 360).
double Dir(P p, P q) {
  // atan2 gives -180 to 180, so negative results are moved up a turn: straight down is -90 and
  // becomes 270. Coinciding points give 0, and the degenerate picks rely on that default
  // direction.
  double a = std::atan2(q.y - p.y, q.x - p.x) * 180 / kPi;
  if (a < 0) a += 360;
  return a;
}

P Unit(double deg) { return {std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)}; }

// Foot of p on the unbounded line a-b: exact for vertical and horizontal lines, else projected
// from the end with the smaller x; nothing for an oblique line too short to have a direction.
std::optional<P> Foot(P a, P b, P p) {
  // The vertical test comes first, so a line whose two ends coincide counts as vertical: with both
  // ends at (2, 3) the foot of (5, 7) is (2, 7). Only oblique lines reach the length test below.
  if (std::fabs(a.x - b.x) <= 1e-16) return P{a.x, p.y};
  if (std::fabs(a.y - b.y) <= 1e-16) return P{p.x, a.y};
  const P o = a.x <= b.x ? a : b, e = a.x <= b.x ? b : a;
  const P oe = Sub(e, o);
  const double l2 = oe.x * oe.x + oe.y * oe.y;
  if (l2 <= 1e-12) return std::nullopt;
  // Fraction of the way from o to e, not clamped to 0..1, so the foot may lie beyond either end.
  // For o (0, 0), e (4, 4) and p (4, 0) it is 16 / 32 = 0.5 and the foot is (2, 2).
  const double t = ((p.x - o.x) * oe.x + (p.y - o.y) * oe.y) / l2;
  return Add(o, Mul(oe, t));
}

// The feet that the line between two picks needs fall back to the point itself.
P FootOrPoint(P a, P b, P p) { return Foot(a, b, p).value_or(p); }

// The point at distance rho from c in direction a (wrapped once); direction 0 is exact.
P CirclePoint(P c, double rho, double a) {
  // One wrap is enough for directions from -360 up to just under 720. Callers pass a result of
  // Dir, a random angle below 360, or a start angle plus at most 90.
  if (a >= 360) a -= 360;
  if (a < 0) a += 360;
  if (std::fabs(a) < 1e-6) return {c.x + rho, c.y};
  return Add(c, Mul(Unit(a), rho));
}

// A perpendicular to direction b that needs no wrap: 120 turns back to 30, while 30 turns forward
// to 120 rather than to -60. Which of the two senses comes out does not change the unbounded line.
double Across(double b) { return b - 90 >= 0 ? b - 90 : b + 90; }

// Crossing of the two unbounded lines, so the result may lie outside both segments. The
// determinant is not divided by the lengths; at 1e-12 or below the lines count as parallel and
// there is no crossing.
std::optional<P> Crossing(P a1, P a2, P b1, P b2) {
  const double d = (a2.x - a1.x) * (b2.y - b1.y) - (a2.y - a1.y) * (b2.x - b1.x);
  if (std::fabs(d) <= 1e-12) return std::nullopt;
  const double t = ((a1.y - b1.y) * (b2.x - b1.x) - (a1.x - b1.x) * (b2.y - b1.y)) / d;
  return Add(a1, Mul(Sub(a2, a1), t));
}

// For a free point `element` is false, though `hit` still holds a point record. The choice of
// construction therefore goes by the flag, and only then by the type of the record.
struct Pick {
  P at;
  Rdata hit;
  bool element = false;
};

// Flattened circles pass this test too. The centre line model reads only their centre and r, so an
// ellipse is treated there as the full circle of radius r.
bool IsCircle(const Rdata& d) { return d.ztyp == Dren; }
P Centre(const Rdata& d) { return {d.ex1, d.ey1}; }
P End1(const Rdata& d) { return {d.x1, d.y1}; }
P End2(const Rdata& d) { return {d.x2, d.y2}; }

// The line between the two picks: base point and direction point, or a whole offset line.
struct Between {
  Pick p1, p2;
  P a, b;  // the computed line

  // Case number by which picks are elements: 1 both, 2 only the second, 3 only the first, 4
  // neither. AtRatio and AtDistance handle 4 in their default branch.
  int Ban() const {
    if (p1.element && p2.element) return 1;
    if (!p1.element && p2.element) return 2;
    if (p1.element && !p2.element) return 3;
    return 4;
  }
  void Set(P base, double c) {
    // The 100 only gives the line a direction point. The results are feet and crossings on the
    // unbounded line a-b, so a and b themselves never become ends of a drawn line.
    a = base;
    b = Add(base, Mul(Unit(c), 100));
  }

  // Puts the line at fraction h of the gap between the picks, across it. `place` starts at s and
  // moves towards t: for s (0, 0), t (10, 0) and h 0.25 the base is (2.5, 0) and the line is
  // vertical.
  void AtRatio(double h) {
    const Rdata &e1 = p1.hit, &e2 = p2.hit;
    const P P1 = p1.at, P2 = p2.at;
    auto place = [&](P s, P t, double c) { Set(Sub(s, Mul(Sub(s, t), h)), c); };
    switch (Ban()) {
      case 1:
        if (IsCircle(e1) && IsCircle(e2)) {
          // The gap runs between the points of the circles that face each other, not between the
          // centres. Radius 10 at (0, 0) and radius 20 at (100, 0) give (10, 0) and (80, 0), so h
          // 0.5 falls at x 45. Concentric circles have direction 0 both ways.
          const P s = CirclePoint(Centre(e1), e1.r, Dir(Centre(e1), Centre(e2)));
          const P t = CirclePoint(Centre(e2), e2.r, Dir(Centre(e2), Centre(e1)));
          place(s, t, Across(Dir(s, t)));
        } else if (e1.ztyp == DrSen && IsCircle(e2)) {
          const P s = FootOrPoint(End1(e1), End2(e1), Centre(e2));
          const P t = CirclePoint(Centre(e2), e2.r, Dir(Centre(e2), s));
          place(s, t, Across(Dir(t, s)));
        } else if (IsCircle(e1) && e2.ztyp == DrSen) {
          const P f = FootOrPoint(End1(e2), End2(e2), Centre(e1));
          const P s = CirclePoint(Centre(e1), e1.r, Dir(Centre(e1), f));
          place(s, f, Across(Dir(s, f)));
        } else {
          TwoLines(h);
        }
        return;
      case 2:
        if (IsCircle(e2)) {
          const P t = CirclePoint(Centre(e2), e2.r, Dir(Centre(e2), P1));
          place(P1, t, Across(Dir(P1, t)));
        } else {
          const P t = FootOrPoint(End1(e2), End2(e2), P1);
          // The sum may pass 360, which Unit accepts. When the pick lies exactly on the line, foot
          // and pick coincide, the direction is 0 and the result is vertical whatever the slope of
          // the line.
          place(P1, t, Dir(P1, t) + 90);
        }
        return;
      case 3:
        if (IsCircle(e1)) {
          const P s = CirclePoint(Centre(e1), e1.r, Dir(Centre(e1), P2));
          place(s, P2, Across(Dir(P2, s)));
        } else {
          const P f = FootOrPoint(End1(e1), End2(e1), P2);
          // Here the fraction counts from the second pick towards the line, unlike the circle
          // branch, which counts from the first pick. With P2 at (0, 10) and the line on the x
          // axis, h 0.25 gives y 7.5.
          place(P2, f, Dir(P2, f) + 90);
        }
        return;
      default:
        place(P1, P2, Across(Dir(P1, P2)));
    }
  }

  void TwoLines(double h) {
    const P A1 = End1(p1.hit), A2 = End2(p1.hit), B1 = End1(p2.hit), B2 = End2(p2.hit);
    const double D = (A2.x - A1.x) * (B2.y - B1.y) - (A2.y - A1.y) * (B2.x - B1.x);
    // The determinant grows with both lengths, so this limit is not a pure angle: very short lines
    // can count as parallel although they are oblique. It is also far coarser than the limit in
    // Crossing.
    if (std::fabs(D) > 0.001) {
      const P F1 = FootOrPoint(A1, A2, p1.at), F2 = FootOrPoint(B1, B2, p2.at);
      const double t = ((A1.y - B1.y) * (B2.x - B1.x) - (A1.x - B1.x) * (B2.y - B1.y)) / D;
      const P I = Add(A1, Mul(Sub(A2, A1), t));
      // Crossing lines are divided by angle about their crossing I, between the directions to the
      // two feet. The picks thus decide which of the sectors is divided. Going the short way round
      // matters across 0: aa 350 and bb 20 give d 330, and h 0.5 yields 350 + 15 = 365, the
      // bisector at 5 degrees.
      const double aa = Dir(I, F1), bb = Dir(I, F2), d = aa - bb;
      double phi;
      if (std::fabs(d) > 180)
        phi = d >= 0 ? aa - (d - 360) * h : aa - (d + 360) * h;
      else
        phi = aa - d * h;
      Set(I, phi);
      return;
    }
    // Parallel, and collinear lines too: measured from the first line's start.
    const P F = FootOrPoint(B1, B2, A1);
    // The base moves from the first line's start towards its foot on the second line and keeps the
    // first line's direction. For collinear lines the foot is the start itself, so every h gives
    // the first line again.
    Set(Sub(A1, Mul(Sub(A1, F), h)), Dir(A1, A2));
  }

  // The parallel of the segment at distance k on the side of x (the left one when x is on it).
  void OffsetToward(P s, P e, P x, double k) {
    const P d = Sub(e, s);
    // The normal is divided by this length, so the segment must have one. RandomPick guarantees it
    // by replacing the second end of a line that is too short.
    const double l = Len(d);
    const P left{-d.y / l, d.x / l};
    // Cross product of the segment with the vector to x, positive when x lies to the left. For (0,
    // 0)-(10, 0) and x (3, 4) it is 40, so the left normal (0, 1) is taken.
    const double side = d.x * (x.y - s.y) - d.y * (x.x - s.x);
    const P n = side >= 0 ? left : Mul(left, -1);
    a = Add(s, Mul(n, k));
    b = Add(e, Mul(n, k));
  }

  // Puts the line at distance k from the first pick, on the side of the second. The gap is no
  // upper limit, so a large k carries the line past the second pick.
  void AtDistance(double k) {
    const Rdata &e1 = p1.hit, &e2 = p2.hit;
    const P P1 = p1.at, P2 = p2.at;
    switch (Ban()) {
      case 1:
        if (IsCircle(e1) && IsCircle(e2)) {
          const double d = Dir(Centre(e1), Centre(e2));
          const P s = CirclePoint(Centre(e1), e1.r, d);
          const P t = CirclePoint(Centre(e2), e2.r, Dir(Centre(e2), Centre(e1)));
          // The distance counts outwards from the circumference: radius 10 at the origin, a second
          // centre on the positive x axis and k 5 give a vertical line through (15, 0).
          Set(CirclePoint(Centre(e1), e1.r + k, d), Across(Dir(s, t)));
        } else if (e1.ztyp == DrSen && IsCircle(e2)) {
          OffsetToward(End1(e1), End2(e1), Centre(e2), k);
        } else if (IsCircle(e1) && e2.ztyp == DrSen) {
          const P f = FootOrPoint(End1(e2), End2(e2), Centre(e1));
          const double d = Dir(Centre(e1), f);
          Set(CirclePoint(Centre(e1), e1.r + k, d), Across(Dir(CirclePoint(Centre(e1), e1.r, d), f)));
        } else {
          // Two lines always give a parallel of the first, even when they cross. Only the start of
          // the second line is consulted, and only to choose the side.
          OffsetToward(End1(e1), End2(e1), End1(e2), k);
        }
        return;
      case 2:
        if (IsCircle(e2)) {
          const P t = CirclePoint(Centre(e2), e2.r, Dir(Centre(e2), P1));
          // The base moves towards the centre, while the direction is taken to the nearest point
          // of the circumference. For a pick inside the circle these are opposite ways, but the
          // perpendicular through the base is the same line.
          Set(CirclePoint(P1, k, Dir(P1, Centre(e2))), Across(Dir(P1, t)));
        } else {
          const P f = FootOrPoint(End1(e2), End2(e2), P1);
          Set(CirclePoint(P1, k, Dir(P1, f)), Dir(P1, f) + 90);
        }
        return;
      case 3:
        if (IsCircle(e1)) {
          const double d = Dir(Centre(e1), P2);
          Set(CirclePoint(Centre(e1), e1.r + k, d), Across(Dir(CirclePoint(Centre(e1), e1.r, d), P2)));
        } else {
          OffsetToward(End1(e1), End2(e1), P2, k);
        }
        return;
      default:
        Set(CirclePoint(P1, k, Dir(P1, P2)), Across(Dir(P1, P2)));
    }
  }
};

// Sets the type and the ends and leaves all other fields at their defaults. Difference compares
// those fields byte by byte, so an extra value set here would show up as a mismatch.
Rdata Line(P s, P f) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = s.x, d.y1 = s.y, d.x2 = f.x, d.y2 = f.y;
  return d;
}

struct CentreSettings {
  // A ratio below 1 is a fraction of the gap, negative ones lying before its start; from 1 upwards
  // it is an interval. Interval and thickness are divided by the scale before use: 250 at scale 50
  // is 5 units.
  double ratio = 0.5, thickness = 0;
  bool all = false, endLines = false;
};

struct CentreResult {
  std::vector<Rdata> lines;
  double pitch = 0;  // W, the interval or the distance of the first pick from the first line
  bool pitchKnown = false;
};

double DistanceToLine(P a, P b, P p) {
  const std::optional<P> f = Foot(a, b, p);
  return f ? Len(Sub(p, *f)) : 0;
}

int IntervalCount(const Pick& p1, const Pick& p2, double step) {
  const P r1 = p1.hit.ztyp == DrSen ? FootOrPoint(End1(p1.hit), End2(p1.hit), p1.at) : p1.at;
  const P r2 = p2.hit.ztyp == DrSen ? FootOrPoint(End1(p2.hit), End2(p2.hit), p2.at) : p2.at;
  // The gap runs between the feet for picked lines and between the picks themselves otherwise. A
  // gap of 10 with step 3 gives 3 lines, with step 20 it gives 0 and is raised to 1. The clamp to
  // 100 happens on the double, before the conversion to int.
  const double k = std::trunc(Len(Sub(r2, r1)) / step);
  return k <= 1 ? 1 : k >= 100 ? 100 : int(k);
}

// Kind 6 with three picks (p1, p2 between which the lines lie, p3 the start) and the cursor e.
// `cut`: the variant whose lines end on the start and end lines.
CentreResult ModelCentreLines(const CentreSettings& s, double scale, const Pick& p1, const Pick& p2, P p3, P e,
                              const Rdata* startLine = nullptr, const Rdata* endLine = nullptr) {
  CentreResult out;
  const double v = s.ratio, t = s.thickness / scale;
  const bool ratio = v < 1;
  double step;
  int n;
  if (ratio) {
    step = v;
    // The added 0.001 keeps a line from falling on the second pick when the ratio divides the gap
    // evenly: 0.25 gives 1 / 0.251 = 3.98, so 3 lines, and 0.5 gives 1. Ratios close to 1 would
    // give 0, hence the lower limit.
    n = v < 0 || !s.all ? 1 : std::max(1, int(std::trunc(1 / (v + 0.001))));
  } else {
    step = v / scale;
    n = s.all ? IntervalCount(p1, p2, step) : 1;
    out.pitch = v, out.pitchKnown = true;
  }
  Between g{p1, p2, {}, {}};
  for (int i = 1; i <= n; ++i) {
    if (ratio)
      g.AtRatio(i * step);
    else
      g.AtDistance(i * step);
    // The start point and the cursor only set the extent along the line; their distance from it
    // has no influence.
    const P ft3 = FootOrPoint(g.a, g.b, p3), fte = FootOrPoint(g.a, g.b, e);
    std::vector<Rdata> sides;
    if (startLine) {
      const std::optional<P> cs = Crossing(g.a, g.b, End1(*startLine), End2(*startLine));
      const std::optional<P> ce = Crossing(g.a, g.b, End1(*endLine), End2(*endLine));
      // Only a thickness of exactly 0 gives a single line here, whereas the variant without cut
      // lines below already does so under 1e-5. Without both crossings nothing is drawn.
      if (t == 0) {
        if (cs && ce) out.lines.push_back(Line(*cs, *ce));
        continue;
      }
      // With a ratio the edges are built on the feet and then cut; with an interval they are built
      // on the crossings. The origin standing in for a missing crossing is discarded by the next
      // line.
      const P S = ratio ? ft3 : cs.value_or(P{}), F = ratio ? fte : ce.value_or(P{});
      if (!ratio && !(cs && ce)) continue;
      if (S.x == F.x && S.y == F.y) continue;
      const P d = Sub(F, S);
      // Below 1e-4 in both coordinates the direction is not used and the offset is zero, so the
      // two edges coincide. Ends that are exactly equal have already been skipped.
      const bool tiny = std::fabs(d.x) < 1e-4 && std::fabs(d.y) < 1e-4;
      const P right = tiny ? P{} : Mul(P{d.y, -d.x}, t / 2 / Len(d));
      bool ok = true;
      P ends[4];
      int k = 0;
      // The right edge comes first, so `ends` holds right start, right end, left start, left end.
      // The end lines then join 0 with 2 and 1 with 3. If one of the four cuts fails, the whole
      // pair is dropped.
      for (P off : {right, Mul(right, -1)}) {
        const P a = Add(S, off), b = Add(F, off);
        const std::optional<P> c1 = Crossing(a, b, End1(*startLine), End2(*startLine));
        const std::optional<P> c2 = Crossing(a, b, End1(*endLine), End2(*endLine));
        if (!c1 || !c2) ok = false;
        ends[k++] = c1.value_or(P{}), ends[k++] = c2.value_or(P{});
      }
      if (!ok) continue;
      out.lines.push_back(Line(ends[0], ends[1]));
      out.lines.push_back(Line(ends[2], ends[3]));
      if (s.endLines) {
        out.lines.push_back(Line(ends[0], ends[2]));
        out.lines.push_back(Line(ends[1], ends[3]));
      }
      continue;
    }
    const P S = ft3, F = fte;
    if (std::fabs(t) < 1e-5) {
      out.lines.push_back(Line(S, F));
      continue;
    }
    if (S.x == F.x && S.y == F.y) continue;
    const P d = Sub(F, S);
    const bool tiny = std::fabs(d.x) < 1e-4 && std::fabs(d.y) < 1e-4;
    // (dy, -dx) points to the right of the run from S to F, and each edge gets half the thickness:
    // d (10, 0) with t 2 gives (0, -1).
    const P right = tiny ? P{} : Mul(P{d.y, -d.x}, t / 2 / Len(d));
    const P aS = Add(S, right), aF = Add(F, right), bS = Sub(S, right), bF = Sub(F, right);
    out.lines.push_back(Line(aS, aF));
    out.lines.push_back(Line(bS, bF));
    if (s.endLines) {
      // The order edges, start line, end line is part of the expected result, since Difference
      // compares by index.
      out.lines.push_back(Line(aS, bS));
      out.lines.push_back(Line(aF, bF));
    }
  }
  if (ratio && !startLine && !out.lines.empty()) {
    // lines[0] is the right edge when there is a thickness, so the distance is measured to that
    // edge and not to the middle of the pair. Multiplying by the scale undoes the division made
    // for the drawing.
    out.pitch = DistanceToLine(End1(out.lines[0]), End2(out.lines[0]), End1(p1.hit)) * scale;
    out.pitchKnown = true;
  }
  return out;
}

// Kind 10 for the figure, start point, pass point and cursor; nullopt: the computation changes
// nothing.
struct DivisionSettings {
  // Modes 0 and 2 divide by count, all others by pitch. Modes 0 and 1 give points, and from 2
  // upwards lines from the centre, so 4 to 9 act like 3.
  uint8_t mode = 0;
  uint16_t count = 2;
  double pitch = 100;
};

std::optional<std::vector<Rdata>> ModelDivision(const DivisionSettings& s, double scale, const Rdata& fig, P start,
                                                P pass, P e) {
  // A figure of no size has nothing to divide, by count or by pitch.
  if (fig.ztyp != Dren || !(fig.r > 0)) return std::nullopt;
  const P c = Centre(fig);
  // Directions by the shared rule, so that a pass point exactly 90 degrees on is read alike.
  const double a0 = AngleOfVector(c.x, c.y, start.x, start.y), a1 = AngleOfVector(c.x, c.y, pass.x, pass.y),
               ae = AngleOfVector(c.x, c.y, e.x, e.y);
  // A cursor in the start direction means the full circle rather than an empty arc.
  const bool whole = std::fabs(ae - a0) <= 1e-4;
  const double t = a1 - a0;
  // The pass point only chooses the sense: less than 90 degrees ahead of the start is
  // counterclockwise, anything else clockwise, exactly 90 included. The second half handles the
  // step over 0: start 350 and pass 20 give -330 + 360 = 30.
  const bool ccw = (t >= 0 && t < 90) || (t + 360 >= 0 && t + 360 < 90);
  double sweep = ccw ? ae - a0 : a0 - ae;
  if (sweep < 0) sweep += 360;
  if (sweep >= 360) sweep -= 360;
  const bool byCount = s.mode == 0 || s.mode == 2;
  double delta;
  double n;
  if (byCount) {
    if (s.count == 0) return std::nullopt;
    n = s.count;
    delta = whole ? 360.0 / n : (ccw ? sweep : -sweep) / n;
  } else {
    if (!(s.pitch > 0) || !(scale > 0)) return std::nullopt;
    // Degrees covered by one pitch along the circumference. Pitch 100 at scale 1 on radius 50 is
    // 100 / 314.16 * 360 = 114.6 degrees, so a full circle holds 3 whole parts and a remainder. A
    // flattened figure is measured by r as well.
    const double st = (s.pitch / scale) / (2 * kPi * fig.r) * 360;
    n = std::trunc((whole ? 360 : sweep) / st);
    delta = whole || ccw ? st : -st;
  }
  // Checked while n is still a double, before the loop converts it to int; a tiny pitch can make n
  // very large.
  if (n > kMaxDivisionParts) return std::nullopt;
  std::vector<Rdata> out;
  // Both ends are included, so n parts give n + 1 elements. On a full circle divided by count the
  // last falls on the first: count 4 from 0 gives 0, 90, 180, 270 and 0 again.
  for (int i = 0; i <= int(n); ++i) {
    double th = a0 + i * delta;
    if (th >= 360) th -= 360;
    if (th < 0) th += 360;
    P q;
    EllipsePointAtAngle(th, fig.katamuki, fig.r, fig.r * fig.henpei, c.x, c.y, q.x, q.y);
    Rdata d;
    if (s.mode >= 2) {
      d = Line(c, q);
    } else {
      d.ztyp = DrTen;
      d.tx1 = q.x, d.ty1 = q.y;
    }
    out.push_back(d);
  }
  return out;
}

// ---- the comparison ----

// Coordinates agree within 1e-7, relative beyond 1 (the runs keep figures within a few hundred
// units); every other byte of the records agrees exactly.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-7 * std::max(1.0, std::fabs(a)); }

std::string Describe(const Rdata& d) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "ztyp %d (%.9g %.9g)-(%.9g %.9g)", int(d.ztyp), d.x1, d.y1, d.x2, d.y2);
  return buf;
}

// An empty string means agreement. Elements are compared in order, and the first mismatch ends the
// search.
std::string Difference(const std::vector<Rdata>& got, const std::vector<Rdata>& want) {
  if (got.size() != want.size())
    return "count " + std::to_string(got.size()) + " against " + std::to_string(want.size()) +
           (want.empty() ? std::string() : ", first wanted " + Describe(want[0])) +
           (got.empty() ? std::string() : ", first got " + Describe(got[0]));
  for (size_t i = 0; i < got.size(); ++i) {
    Rdata g = got[i], w = want[i];
    if (!Near(g.x1, w.x1) || !Near(g.y1, w.y1) || (g.ztyp == DrSen && (!Near(g.x2, w.x2) || !Near(g.y2, w.y2))))
      return "element " + std::to_string(i) + ": " + Describe(g) + " against " + Describe(w);
    // The coordinates may differ in their last bits, so the wanted ones are copied over before the
    // byte comparison; otherwise it would reject results that Near has just accepted.
    g.x1 = w.x1, g.y1 = w.y1, g.x2 = w.x2, g.y2 = w.y2;
    if (!test::SameBytes(g, w)) return "element " + std::to_string(i) + ": fields other than the ends";
  }
  return {};
}

struct Rand {
  // The seed fixes this generator's sequence, but the standard leaves the algorithms of the
  // distributions open. A trial number from a failure message may therefore be another case with a
  // different standard library.
  std::mt19937_64 g;
  explicit Rand(uint64_t seed) : g(seed) {}
  double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); }
  int I(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
  bool Chance(double p) { return U(0, 1) < p; }
  // Eighths are exact in binary, so equal coordinates, axis-parallel lines and repeated points
  // occur exactly rather than nearly.
  P Pt(double span = 100) { return {std::round(U(-span, span) * 8) / 8, std::round(U(-span, span) * 8) / 8}; }
};

Rdata Circle(P c, double r, double henpei = 1, double tilt = 0, double a0 = 0, double a1 = 0) {
  Rdata d;
  d.ztyp = Dren;
  // The model never reads the two arc angles. Random values in them check that the engine takes an
  // arc for its whole circle as well.
  d.ex1 = c.x, d.ey1 = c.y, d.r = r, d.henpei = henpei, d.katamuki = tilt, d.kaisikaku = a0, d.syurokaku = a1;
  return d;
}

// A random pick: a free point, a line (sometimes axis-parallel, sometimes parallel to or the same
// as `other`) or a circle (sometimes concentric with `other`), picked at a point near it.
Pick RandomPick(Rand& r, const Pick* other) {
  Pick p;
  // Out of ten values, 0 to 2 give a free point, 3 to 6 a line and 7 to 9 a circle.
  const int kind = r.I(0, 9);
  p.at = r.Pt();
  if (kind <= 2) {
    p.hit = PointElement(p.at.x, p.at.y);
    return p;
  }
  p.element = true;
  if (kind <= 6) {
    P a = r.Pt(), b = r.Pt();
    if (r.Chance(0.15)) b.y = a.y;
    if (r.Chance(0.15)) b.x = a.x;
    if (other && other->hit.ztyp == DrSen && r.Chance(0.3)) {
      const P d = Sub(End2(other->hit), End1(other->hit));
      // The factor -0.5 gives a parallel that runs the other way at half the length, so sense and
      // length differ while the determinant stays near 0.
      b = Add(a, Mul(d, r.Chance(0.5) ? 1 : -0.5));
    }
    if (other && other->hit.ztyp == DrSen && r.Chance(0.1)) a = End1(other->hit), b = End2(other->hit);
    if (std::fabs(a.x - b.x) + std::fabs(a.y - b.y) < 1) b = Add(a, P{3, 4});
    p.hit = LineElement(a.x, a.y, b.x, b.y);
    // The pick may lie up to a fifth of the length beyond an end and up to 1 unit off in x and y,
    // so the feet have to be computed and cannot be replaced by the pick.
    const double u = r.U(-0.2, 1.2);
    p.at = Add(Add(a, Mul(Sub(b, a), u)), P{r.U(-1, 1), r.U(-1, 1)});
    return p;
  }
  P c = r.Pt();
  if (other && other->hit.ztyp == Dren && r.Chance(0.2)) c = Centre(other->hit);
  const double rad = r.I(1, 40) * 2.5;
  p.hit = Circle(c, rad, r.Chance(0.3) ? 0.5 : 1, r.Chance(0.3) ? 30 : 0, r.U(0, 360), r.U(0, 360));
  p.at = CirclePoint(c, rad, r.U(0, 360));
  return p;
}

void AddPick(TRenSunpoSenobj& e, const Pick& p) { e.Add(p.at.x, p.at.y, true, p.element, p.hit); }

struct CentreRun {
  ConstructionRun run{kCentreLines};
  DrawingSettingsRec& drawing() { return run.scoped.get().drawing; }
  void Apply(const CentreSettings& s) {
    drawing().CentreLineRatio = s.ratio;
    drawing().DivisionThickness = s.thickness;
    drawing().CentreAllLines = s.all;
    drawing().CentreEndLines = s.endLines;
  }
};

CentreSettings RandomCentreSettings(Rand& r) {
  CentreSettings s;
  // The list covers both meanings of the ratio and their borders: values just below 0, the value
  // 1, where intervals begin, and 1000, which can exceed the gap.
  const double ratios[] = {0.5, 1.0 / 3, 0.25, 0.2, 0.1, 0.05, 0.7, -0.3, -0.0005, -0.001, 1, 2.5, 100, 250, 1000};
  s.ratio = r.Chance(0.2) ? r.U(-1, 1) : ratios[r.I(0, 14)];
  s.all = r.Chance(0.5);
  s.endLines = r.Chance(0.5);
  // At scale 100 a thickness of 5e-4 becomes 5e-6, under the single-line limit of 1e-5, while at
  // scale 1 it still gives two edges.
  const double thick[] = {0, 0, 10, 5e-4, 100, 30};
  s.thickness = thick[r.I(0, 5)];
  return s;
}

TEST(CentreLinesSecondReading, RandomRunsAgreeWithTheModel) {
  Rand r(0x6c1e);
  CentreRun c;
  for (int trial = 0; trial < 3000; ++trial) {
    const CentreSettings s = RandomCentreSettings(r);
    const double scales[] = {1, 50, 100};
    c.run.scale = scales[r.I(0, 2)];
    c.Apply(s);
    const Pick p1 = RandomPick(r, nullptr);
    Pick p2 = RandomPick(r, &p1);
    if (r.Chance(0.05) && !p1.element) p2 = p1;  // coinciding free points
    if (p1.element && p2.element && p1.hit.ztyp == p2.hit.ztyp && p1.hit.ztyp == DrSen &&
        test::SameBytes(p1.hit, p2.hit))
      continue;  // the engine's canvas ignores the first element picked again
    const P p3 = r.Chance(0.1) ? p1.at : r.Pt();
    // A cursor on the start point makes both feet equal: without thickness a line of no length is
    // expected, with thickness nothing.
    const P e = r.Chance(0.03) ? p3 : r.Pt();
    // The order of calls follows the construction: first pick, second pick, start point, then the
    // cursor. One run serves all trials, so First also has to start anew after the previous trial.
    c.run.First(p1.at.x, p1.at.y, p1.hit);
    TRenSunpoSenobj& eng = c.run.engine();
    AddPick(eng, p2);
    c.run.Move(p3.x, p3.y);
    eng.Add(p3.x, p3.y, true, false, PointElement(p3.x, p3.y));
    c.run.Move(e.x, e.y);
    const CentreResult want = ModelCentreLines(s, c.run.scale, p1, p2, p3, e);
    // Kind 6 computes also with the cursor on the last pick: the lines are then points.
    if (s.ratio == 0) {
      EXPECT_TRUE(eng.SenData.empty()) << "trial " << trial;
      continue;
    }
    const std::string diff = Difference(eng.SenData, want.lines);
    EXPECT_TRUE(diff.empty()) << "trial " << trial << " ratio " << s.ratio << " all " << s.all << " thickness "
                              << s.thickness << " scale " << c.run.scale << " picks " << int(p1.hit.ztyp) << "/"
                              << p1.element << " " << int(p2.hit.ztyp) << "/" << p2.element << ": " << diff;
    if (want.pitchKnown) {
      EXPECT_TRUE(Near(eng.sen_pitch, want.pitch)) << "trial " << trial << " W " << eng.sen_pitch << " against "
                                                   << want.pitch;
    }
  }
}

TEST(CentreLinesSecondReading, LinesCutAtTwoPickedLinesAgreeWithTheModel) {
  Rand r(0x6c2f);
  CentreRun c;
  for (int trial = 0; trial < 1500; ++trial) {
    const CentreSettings s = RandomCentreSettings(r);
    c.run.scale = r.Chance(0.5) ? 1 : 50;
    c.Apply(s);
    const Pick p1 = RandomPick(r, nullptr);
    const Pick p2 = RandomPick(r, &p1);
    // Here identical circles are left out too, not only identical lines.
    if (p1.element && p2.element && test::SameBytes(p1.hit, p2.hit)) continue;
    const P a = r.Pt(), b = r.Pt(), cc = r.Pt(), d = r.Pt();
    const Rdata startLine = LineElement(a.x, a.y, b.x, b.y), endLine = LineElement(cc.x, cc.y, d.x, d.y);
    // The start point lies on the start line and the cursor on the end line, as they would after
    // picking those lines.
    const P p3 = Add(a, Mul(Sub(b, a), r.U(0, 1)));
    const P e = Add(cc, Mul(Sub(d, cc), r.U(0, 1)));
    c.run.First(p1.at.x, p1.at.y, p1.hit);
    TRenSunpoSenobj& eng = c.run.engine();
    AddPick(eng, p2);
    c.run.Move(p3.x, p3.y);
    // The last argument tells the two calls apart: 1 hands over the start line, 2 the end line.
    // The start point is added between them, and the lines are read only after the second call.
    eng.Keisan2(p3.x, p3.y, 0, 0, 0, c.run.scale, startLine, 1);
    eng.Add(p3.x, p3.y, true, false, PointElement(p3.x, p3.y));
    eng.Keisan2(e.x, e.y, 0, 0, 0, c.run.scale, endLine, 2);
    if (s.ratio == 0) continue;
    const CentreResult want = ModelCentreLines(s, c.run.scale, p1, p2, p3, e, &startLine, &endLine);
    const std::string diff = Difference(eng.SenData, want.lines);
    EXPECT_TRUE(diff.empty()) << "trial " << trial << " ratio " << s.ratio << " all " << s.all << " thickness "
                              << s.thickness << ": " << diff;
  }
}

// ---- circle division ----

TEST(CircleDivisionSecondReading, RandomRunsAgreeWithTheModel) {
  Rand r(0xd1f0);
  ConstructionRun run{kCircleDivision};
  DrawingSettingsRec& drawing = run.scoped.get().drawing;
  for (int trial = 0; trial < 4000; ++trial) {
    DivisionSettings s;
    // Modes above 3 are mixed in rarely, to check that they are read as division by pitch with
    // lines from the centre.
    s.mode = uint8_t(r.Chance(0.05) ? r.I(4, 9) : r.I(0, 3));
    const uint16_t counts[] = {1, 2, 3, 4, 5, 8, 10, 30, 0, 7};
    s.count = counts[r.I(0, 9)];
    // The pitches 0 and -100 are void for the modes that use a pitch, and so is the scale 0 below;
    // the count modes ignore both.
    const double pitches[] = {100, 250, 1000, 4000, 37.5, 0, -100, 2.5};
    s.pitch = r.Chance(0.01) ? 1e-3 : pitches[r.I(0, 7)];
    const double scales[] = {1, 20, 50, 100, 0};
    run.scale = scales[r.I(0, r.Chance(0.05) ? 4 : 3)];
    drawing.CircleDivisionKind = s.mode;
    drawing.DivideCount = s.count;
    drawing.DividePitch = s.pitch;

    const P centre = r.Pt();
    const double rad = r.Chance(0.03) ? 0 : r.I(1, 60) * 2.5;
    Rdata fig = Circle(centre, rad, r.Chance(0.3) ? r.U(0.2, 1.5) : 1, r.Chance(0.3) ? r.U(-90, 90) : 0,
                       r.U(0, 360), r.U(0, 360));
    if (r.Chance(0.03)) fig = LineElement(centre.x, centre.y, centre.x + 10, centre.y);
    const double a0 = r.I(0, 71) * 5.0;
    // The pass point is placed on the borders of the 90 degree rule on purpose: on the start
    // itself, exactly 90 on, and in the next line at 89.999. The sum may pass 360, which
    // CirclePoint wraps.
    double a1 = r.Chance(0.1) ? a0 : r.Chance(0.1) ? a0 + 90 : r.U(0, 360);
    if (r.Chance(0.05)) a1 = a0 + 89.999;
    // The offset 5e-5 lies within the 1e-4 that still counts as the start direction, so it should
    // give a full circle.
    const double ae = r.Chance(0.15) ? a0 : r.Chance(0.05) ? a0 + 5e-5 : r.U(0, 360);
    const P start = CirclePoint(centre, 20, a0);
    const P pass = a1 == a0 ? start : CirclePoint(centre, 25, a1);
    const P e = CirclePoint(centre, r.Chance(0.1) ? 20 : 40, ae);

    run.First(centre.x + rad, centre.y, fig);
    TRenSunpoSenobj& eng = run.engine();
    eng.SenData.assign(1, PointElement(-1, -1));  // a previous result that a void computation keeps
    eng.Add(start.x, start.y, true, false, PointElement(start.x, start.y));
    eng.Add(pass.x, pass.y, true, false, PointElement(pass.x, pass.y));
    run.Move(e.x, e.y);
    // Unlike kind 6, this kind does not compute with the cursor on the last pick, so the earlier
    // result has to remain.
    const bool onPick = Len(Sub(e, pass)) < 1e-4;
    const std::optional<std::vector<Rdata>> want =
        onPick ? std::nullopt : ModelDivision(s, run.scale, fig, start, pass, e);
    const std::vector<Rdata> kept(1, PointElement(-1, -1));
    const std::string diff = Difference(eng.SenData, want ? *want : kept);
    EXPECT_TRUE(diff.empty()) << "trial " << trial << " mode " << int(s.mode) << " count " << s.count << " pitch "
                              << s.pitch << " scale " << run.scale << " r " << rad << " a0 " << a0 << " a1 " << a1
                              << " ae " << ae << ": " << diff;
  }
}

}  // namespace
}  // namespace kelvo
