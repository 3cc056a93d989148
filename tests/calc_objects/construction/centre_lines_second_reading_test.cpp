// A second reading of the centre lines (kind 6, with the line between two picks behind them), the
// circle division (kind 10) and the two sides from two points (kind 11): an independent plain
// model of each, compared element for element with the construction engine on thousands of
// random runs with fixed seeds, degenerate picks and settings included.
#include "calc_objects/calc_records.h"
#include "calc_objects/centre_line_geometry.h"
#include "calc_objects/construction/construction_engine.h"
#include "construction_model.h"
#include "calc_objects/construction_run.h"
#include "geometry/arc_ellipse.h"
#include "geometry/cursor_constraint.h"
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

using namespace reread;
using test::ConstructionRun;
using test::PointElement;

// One ratio field carries two meanings. Below 1 it is a share of the gap between the picks,
// negative values included; from 1 up it is a real length that is divided by the drawing scale, so
// 100 at scale 50 is 2 drawing units. The thickness is a real length too, and endLines matters
// only when a band is drawn.
struct CentreSettings {
  double ratio = 0.5, thickness = 0;
  bool all = false, endLines = false;
};

// pitchKnown stays false when a ratio run draws no line, and the caller then leaves W uncompared
// instead of comparing it with the 0 it starts from.
struct CentreResult {
  std::vector<Rdata> lines;
  double pitch = 0;  // W, the interval or the distance of the first pick from the first line
  bool pitchKnown = false;
};

// A line that yields no foot counts as distance 0, so W stays a plain number for degenerate lines.
double DistanceToLine(P a, P b, P p) {
  const std::optional<P> f = Foot(a, b, p);
  return f ? Len(Sub(p, *f)) : 0;
}

// Number of interval lines that fit between the picks. A pick on a line is first replaced by its
// foot on that line. The quotient is truncated and held to 1..100: a gap of 10 with steps of 2
// gives 5, a gap of 3 gives 1. The limits are tested on the double, so a huge quotient is never
// converted to int.
int IntervalCount(const Pick& p1, const Pick& p2, double step) {
  const P r1 = p1.hit.ztyp == DrSen ? FootOrPoint(End1(p1.hit), End2(p1.hit), p1.at) : p1.at;
  const P r2 = p2.hit.ztyp == DrSen ? FootOrPoint(End1(p2.hit), End2(p2.hit), p2.at) : p2.at;
  const double k = std::trunc(Len(Sub(r2, r1)) / step);
  return k <= 1 ? 1 : k >= 100 ? 100 : int(k);
}

// Kind 6 with two picks and the cursor e: the feet of the first pick and of the cursor on the
// first line, and W.
struct CentrePoints {
  // When the centre line has no foot for the cursor, the cursor point falls back to the first
  // point and the two coincide.
  P first, cursor;
  double pitch = 0;
};

// Places one line between the picks and projects the first pick and the cursor on it. In ratio
// mode W is the real distance from that line to the start of the first picked element: 5 drawing
// units at scale 100 make 500. In interval mode W is the interval as entered, with no scaling
// back.
CentrePoints ModelTwoPicks(const CentreSettings& s, double scale, const Pick& p1, const Pick& p2, P e) {
  Between g{p1, p2, {}, {}};
  CentrePoints out;
  if (s.ratio < 1)
    g.AtRatio(s.ratio);
  else
    g.AtDistance(s.ratio / scale);
  out.first = Foot(g.a, g.b, p1.at).value_or(P{});
  out.cursor = Foot(g.a, g.b, e).value_or(out.first);
  out.pitch = s.ratio < 1 ? DistanceToLine(out.first, out.cursor, End1(p1.hit)) * scale : s.ratio;
  return out;
}

// Kind 6 with three picks (p1, p2 between which the lines lie, p3 the start) and the cursor e.
// `cut`: the variant whose lines end on the start and end lines.
CentreResult ModelCentreLines(const CentreSettings& s, double scale, const Pick& p1, const Pick& p2, P p3, P e,
                              const Rdata* startLine = nullptr, const Rdata* endLine = nullptr) {
  // Each pass of the loop places one line between the picks, then emits a single line or a band
  // for it. The order of the output counts, because the result is compared element by element:
  // sides first, then end lines, one interval after another.
  CentreResult out;
  const double v = s.ratio, t = s.thickness / scale;
  const bool ratio = v < 1;
  double step;
  int n;
  if (ratio) {
    step = v;
    // The added 0.001 keeps the last line short of the second pick: 0.25 gives 1 / 0.251 = 3.98,
    // so 3 lines, and 0.5 gives 1.996, so 1. The test for negative values must come first, since
    // -0.001 would otherwise divide by zero.
    n = v < 0 || !s.all ? 1 : std::max(1, int(std::trunc(1 / (v + 0.001))));
  } else {
    step = v / scale;
    // Unlike the ratio count, this one may put the last line on the second pick, when the gap is a
    // whole number of steps.
    n = s.all ? IntervalCount(p1, p2, step) : 1;
    out.pitch = v, out.pitchKnown = true;
  }
  Between g{p1, p2, {}, {}};
  for (int i = 1; i <= n; ++i) {
    if (ratio)
      g.AtRatio(i * step);
    else
      g.AtDistance(i * step);
    // The feet of the third pick and of the cursor are the ends of an uncut line. They also give a
    // cut band its direction in ratio mode.
    const P ft3 = FootOrPoint(g.a, g.b, p3), fte = FootOrPoint(g.a, g.b, e);
    std::vector<Rdata> sides;
    if (startLine) {
      const std::optional<P> cs = Crossing(g.a, g.b, End1(*startLine), End2(*startLine));
      const std::optional<P> ce = Crossing(g.a, g.b, End1(*endLine), End2(*endLine));
      // The cut variant compares with exactly 0, while the uncut one below treats anything under
      // 1e-5 as a single line. A thickness of 1e-6 is therefore a band here. A line that misses
      // either picked line is left out.
      if (t == 0) {
        if (cs && ce) out.lines.push_back(Line(*cs, *ce));
        continue;
      }
      // The base segment of the band comes from the feet in ratio mode and from the crossings in
      // interval mode. The fallback to the origin never reaches the output in interval mode,
      // because the next line skips the interval when a crossing is missing.
      const P S = ratio ? ft3 : cs.value_or(P{}), F = ratio ? fte : ce.value_or(P{});
      if (!ratio && !(cs && ce)) continue;
      // Coinciding ends have no direction to offset from, and the division by the length further
      // down would be by zero.
      if (S.x == F.x && S.y == F.y) continue;
      const P d = Sub(F, S);
      // Ends closer than 1e-4 in both x and y get a zero offset, so both sides fall on the same
      // segment but are still emitted.
      const bool tiny = std::fabs(d.x) < 1e-4 && std::fabs(d.y) < 1e-4;
      // (d.y, -d.x) is the direction turned a quarter clockwise, scaled to half the thickness. For
      // a segment running right with thickness 0.1 it is (0, -0.05), so the first side lies below.
      const P right = tiny ? P{} : Mul(P{d.y, -d.x}, t / 2 / Len(d));
      bool ok = true;
      P ends[4];
      int k = 0;
      // Each side is cut afresh against both picked lines, so on a slanted end line the two sides
      // differ in length. The slots fill as 0 and 1 for the start and end of the right side, 2 and
      // 3 for those of the left.
      for (P off : {right, Mul(right, -1)}) {
        const P a = Add(S, off), b = Add(F, off);
        const std::optional<P> c1 = Crossing(a, b, End1(*startLine), End2(*startLine));
        const std::optional<P> c2 = Crossing(a, b, End1(*endLine), End2(*endLine));
        if (!c1 || !c2) ok = false;
        ends[k++] = c1.value_or(P{}), ends[k++] = c2.value_or(P{});
      }
      // One missing crossing drops the whole band of this interval, not only the side that failed.
      if (!ok) continue;
      out.lines.push_back(Line(ends[0], ends[1]));
      out.lines.push_back(Line(ends[2], ends[3]));
      // These join the two starts and the two ends, and so run along the picked start and end
      // lines.
      if (s.endLines) {
        out.lines.push_back(Line(ends[0], ends[2]));
        out.lines.push_back(Line(ends[1], ends[3]));
      }
      continue;
    }
    const P S = ft3, F = fte;
    // The threshold applies to the thickness after scaling: 5e-4 at scale 100 is 5e-6 and gives a
    // single line, at scale 1 it is a band. This test precedes the one for coinciding ends, so a
    // single line of no length is still emitted, while a band of no length is not.
    if (std::fabs(t) < 1e-5) {
      out.lines.push_back(Line(S, F));
      continue;
    }
    if (S.x == F.x && S.y == F.y) continue;
    const P d = Sub(F, S);
    const bool tiny = std::fabs(d.x) < 1e-4 && std::fabs(d.y) < 1e-4;
    const P right = tiny ? P{} : Mul(P{d.y, -d.x}, t / 2 / Len(d));
    const P aS = Add(S, right), aF = Add(F, right), bS = Sub(S, right), bF = Sub(F, right);
    out.lines.push_back(Line(aS, aF));
    out.lines.push_back(Line(bS, bF));
    if (s.endLines) {
      out.lines.push_back(Line(aS, bS));
      out.lines.push_back(Line(aF, bF));
    }
  }
  // W is measured to the first element emitted. With a band that is its right side, so W differs
  // from the distance to the centre line by half the thickness. The cut variant leaves W unset in
  // ratio mode.
  if (ratio && !startLine && !out.lines.empty()) {
    out.pitch = DistanceToLine(End1(out.lines[0]), End2(out.lines[0]), End1(p1.hit)) * scale;
    out.pitchKnown = true;
  }
  return out;
}

// Kind 10 for the figure, start point, pass point and cursor; nullopt: the computation changes
// nothing.
struct DivisionSettings {
  // Modes 0 and 2 divide by count, all others by pitch. Modes from 2 up draw lines from the
  // centre, those below give points.
  uint8_t mode = 0;
  uint16_t count = 2;
  double pitch = 100;
};

// Only the directions of the three points from the centre matter, not their distances. The start
// gives the first division, the pass point the sense of turning, and the cursor the end of the
// sweep. A result holds one element more than there are parts.
std::optional<std::vector<Rdata>> ModelDivision(const DivisionSettings& s, double scale, const Rdata& fig, P start,
                                                P pass, P e) {
  // A figure of no size has nothing to divide, by count or by pitch.
  if (fig.ztyp != Dren || !(fig.r > 0)) return std::nullopt;
  const P c = Centre(fig);
  // Directions by the shared rule, so that a pass point exactly 90 degrees on is read alike.
  const double a0 = AngleOfVector(c.x, c.y, start.x, start.y), a1 = AngleOfVector(c.x, c.y, pass.x, pass.y),
               ae = AngleOfVector(c.x, c.y, e.x, e.y);
  // A cursor on the start's direction, within 1e-4 degrees, means the full turn; otherwise the
  // sweep would be about 0.
  const bool whole = std::fabs(ae - a0) <= 1e-4;
  const double t = a1 - a0;
  // Counter-clockwise needs the pass point less than 90 degrees on from the start. The second half
  // handles the zero direction: start 350 and pass 10 give -340, plus 360 is 20. Exactly 90 turns
  // clockwise.
  const bool ccw = (t >= 0 && t < 90) || (t + 360 >= 0 && t + 360 < 90);
  // The sweep is taken in the direction of travel and brought into 0..360: clockwise from 0 to 270
  // is -270, hence 90.
  double sweep = ccw ? ae - a0 : a0 - ae;
  if (sweep < 0) sweep += 360;
  if (sweep >= 360) sweep -= 360;
  const bool byCount = s.mode == 0 || s.mode == 2;
  double delta;
  double n;
  if (byCount) {
    if (s.count == 0) return std::nullopt;
    n = s.count;
    // A full turn is always stepped counter-clockwise, whatever the pass point says.
    delta = whole ? 360.0 / n : (ccw ? sweep : -sweep) / n;
  } else {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // Division by count does not look at pitch or scale.
    if (!(s.pitch > 0) || !(scale > 0)) return std::nullopt;
    // The pitch in drawing units as a share of the circumference, in degrees. On an ellipse fig.r
    // alone sets the circumference. With r = 10 a pitch of 5.236 is a step of 30.
    const double st = (s.pitch / scale) / (2 * reread::kPi * fig.r) * 360;
    // Truncation leaves the remainder as a shorter last part with no division at the cursor: a
    // sweep of 100 in steps of 30 ends at 90.
    n = std::trunc((whole ? 360 : sweep) / st);
    delta = whole || ccw ? st : -st;
  }
  // The count is kept as a double until this limit is passed, since a very fine pitch could exceed
  // the range of int.
  if (n > kMaxDivisionParts) return std::nullopt;
  std::vector<Rdata> out;
  // Both ends are included, so a full turn by count ends with a second element on the start.
  for (int i = 0; i <= int(n); ++i) {
    double th = a0 + i * delta;
    // One correction each way is enough, because the steps together never exceed a full turn.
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


// One run serves all trials of a test, so Apply has to write all four settings each time or a
// value from the previous trial would remain.
struct CentreRun {
  ConstructionRun run{kCentreLines};
  DrawingSettingsRec& drawing() { return run.values.drawing; }
  void Apply(const CentreSettings& s) {
    drawing().CentreLineRatio = s.ratio;
    drawing().DivisionThickness = s.thickness;
    drawing().CentreAllLines = s.all;
    drawing().CentreEndLines = s.endLines;
  }
};

// The listed ratios fall on both sides of 1 and include -0.001, where the count formula would
// divide by zero. The thickness 5e-4 lands on either side of the single line threshold, depending
// on the scale.
CentreSettings RandomCentreSettings(Rand& r) {
  CentreSettings s;
  const double ratios[] = {0.5, 1.0 / 3, 0.25, 0.2, 0.1, 0.05, 0.7, -0.3, -0.0005, -0.001, 1, 2.5, 100, 250, 1000};
  s.ratio = r.Chance(0.2) ? r.U(-1, 1) : ratios[r.I(0, 14)];
  s.all = r.Chance(0.5);
  s.endLines = r.Chance(0.5);
  const double thick[] = {0, 0, 10, 5e-4, 100, 30};
  s.thickness = thick[r.I(0, 5)];
  return s;
}

// Every trial is checked at two stages: the feet and W after two picks, then the lines and W after
// the third.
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
    // A cursor equal to the third pick gives feet that coincide, which exercises the lines of no
    // length and the bands left out.
    const P e = r.Chance(0.03) ? p3 : r.Pt();
    c.run.First(p1.at.x, p1.at.y, p1.hit);
    TRenSunpoSenobj& eng = c.run.engine();
    AddPick(eng, p2);
    c.run.Move(p3.x, p3.y);
    if (s.ratio != 0) {
      // The third pick is not added yet, so p3 is still the cursor here and is passed to the model
      // as such.
      const CentrePoints two = ModelTwoPicks(s, c.run.scale, p1, p2, p3);
      EXPECT_TRUE(Near(eng.Center_x1, two.first.x) && Near(eng.Center_y1, two.first.y) &&
                  Near(eng.Center_x2, two.cursor.x) && Near(eng.Center_y2, two.cursor.y) &&
                  Near(eng.sen_pitch, two.pitch))
          << "trial " << trial << " two picks: (" << eng.Center_x1 << " " << eng.Center_y1 << ")-(" << eng.Center_x2
          << " " << eng.Center_y2 << ") W " << eng.sen_pitch << " against (" << two.first.x << " " << two.first.y
          << ")-(" << two.cursor.x << " " << two.cursor.y << ") W " << two.pitch;
    }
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
    c.run.scale = r.Chance(0.4) ? 1 : r.Chance(0.5) ? 50 : 100;
    c.Apply(s);
    const Pick p1 = RandomPick(r, nullptr);
    const Pick p2 = RandomPick(r, &p1);
    if (p1.element && p2.element && test::SameBytes(p1.hit, p2.hit)) continue;
    const P a = r.Pt(), b = r.Pt(), cc = r.Pt(), d = r.Pt();
    const Rdata startLine = LineElement(a.x, a.y, b.x, b.y), endLine = LineElement(cc.x, cc.y, d.x, d.y);
    // The third pick and the cursor are put on the segments they belong to, as they would be when
    // a line is picked there.
    const P p3 = Add(a, Mul(Sub(b, a), r.U(0, 1)));
    const P e = Add(cc, Mul(Sub(d, cc), r.U(0, 1)));
    c.run.First(p1.at.x, p1.at.y, p1.hit);
    TRenSunpoSenobj& eng = c.run.engine();
    AddPick(eng, p2);
    c.run.Move(p3.x, p3.y);
    // The role numbers say which line is handed over: 1 for the start line, before the third pick
    // is added, and 2 for the end line, after it.
    eng.Keisan2(p3.x, p3.y, 0, 0, 0, c.run.scale, startLine, 1, c.run.given());
    eng.Add(p3.x, p3.y, true, false, PointElement(p3.x, p3.y));
    eng.Keisan2(e.x, e.y, 0, 0, 0, c.run.scale, endLine, 2, c.run.given());
    if (s.ratio == 0) continue;
    // Handing over the two lines selects the cut variant of the model. Only the lines are compared
    // in this test.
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
  DrawingSettingsRec& drawing = run.values.drawing;
  for (int trial = 0; trial < 4000; ++trial) {
    DivisionSettings s;
    // Modes 4 to 9 are drawn now and then; the model treats them like mode 3, lines by pitch.
    s.mode = uint8_t(r.Chance(0.05) ? r.I(4, 9) : r.I(0, 3));
    const uint16_t counts[] = {1, 2, 3, 4, 5, 8, 10, 30, 0, 7};
    s.count = counts[r.I(0, 9)];
    const double pitches[] = {100, 250, 1000, 4000, 37.5, 0, -100, 500};
    // The fine pitch is kept rare because it asks for very many parts: on a radius of 150 at scale
    // 1 a full turn holds about 942,000.
    s.pitch = r.Chance(0.002) ? 1e-3 : pitches[r.I(0, 7)];
    const double scales[] = {1, 20, 50, 100, 0};
    // The scale 0 at the end of the list can be reached only in the 5 percent of trials that widen
    // the index range.
    run.scale = scales[r.I(0, r.Chance(0.05) ? 4 : 3)];
    drawing.CircleDivisionKind = s.mode;
    drawing.DivideCount = s.count;
    drawing.DividePitch = s.pitch;

    const P centre = r.Pt();
    const double rad = r.Chance(0.03) ? 0 : r.I(1, 60) * 2.5;
    // The last two angles are random although the model never reads them, so agreement also shows
    // that they have no influence on the division.
    Rdata fig = Circle(centre, rad, r.Chance(0.3) ? r.U(0.2, 1.5) : 1, r.Chance(0.3) ? r.U(-90, 90) : 0,
                       r.U(0, 360), r.U(0, 360));
    if (r.Chance(0.03)) fig = LineElement(centre.x, centre.y, centre.x + 10, centre.y);
    const double a0 = r.I(0, 71) * 5.0;
    // Exactly a0, exactly a quarter turn on and 89.999 degrees on are the places where the sense
    // of turning is decided. The cursor's a0 + 5e-5 below lies inside the tolerance for a full
    // turn.
    double a1 = r.Chance(0.1) ? a0 : r.Chance(0.1) ? a0 + 90 : r.U(0, 360);
    if (r.Chance(0.05)) a1 = a0 + 89.999;
    const double ae = r.Chance(0.15) ? a0 : r.Chance(0.05) ? a0 + 5e-5 : r.U(0, 360);
    const P start = CirclePoint(centre, 20, a0);
    // Equal angles reuse the start point itself. With the cursor at distance 20 in the same
    // direction all three then coincide, and the cursor on the last pick must change nothing.
    const P pass = a1 == a0 ? start : CirclePoint(centre, 25, a1);
    const P e = CirclePoint(centre, r.Chance(0.1) ? 20 : 40, ae);

    run.First(centre.x + rad, centre.y, fig);
    TRenSunpoSenobj& eng = run.engine();
    eng.SenData.assign(1, PointElement(-1, -1));  // a previous result that a void computation keeps
    eng.Add(start.x, start.y, true, false, PointElement(start.x, start.y));
    eng.Add(pass.x, pass.y, true, false, PointElement(pass.x, pass.y));
    run.Move(e.x, e.y);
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


// ---- two sides from two points ----

struct TwoSideSettings {
  // Option 0 takes two lengths, 1 two angles, 2 two slopes per 10, and 3 the perpendicular from
  // the cursor to the base, which ignores the values and hideFirst.
  uint8_t option = 0;
  double v1 = 0, v2 = 0;
  bool hideFirst = false;
};

// The apex over a-b with base angles alpha at a and beta at b (slopes per 10 when `slope`), left
// of a->b for positive angles, and its mirror in the base; nullopt when the sides do not meet.
std::optional<std::pair<P, P>> Apex(bool slope, P a, P b, double alpha, double beta) {
  // A slope of 10 per 10 is atan(1), 45 degrees.
  if (slope) alpha = std::atan(0.1 * alpha) * 180 / reread::kPi, beta = std::atan(0.1 * beta) * 180 / reread::kPi;
  if (alpha + beta >= 180) return std::nullopt;
  const double D = Dir(a, b);
  P r1, r2;
  // The points at distance 10 only fix the direction of each side; the crossing may lie farther
  // out. For a base from (0, 0) to (5, 0) with 45 and 45 the directions are 45 and 135, which meet
  // at (2.5, 2.5).
  PolarPoint(TRenSunpoSenobj::WrapAngle(D + alpha), 10, a.x, a.y, r1.x, r1.y);
  PolarPoint(TRenSunpoSenobj::WrapAngle(TRenSunpoSenobj::WrapAngle(D + 180) - beta), 10, b.x, b.y, r2.x, r2.y);
  const std::optional<P> apex = Crossing(a, r1, b, r2);
  if (!apex) return std::nullopt;
  const P f = FootOrPoint(a, b, *apex);
  return std::pair<P, P>{*apex, Sub(Mul(f, 2), *apex)};
}

// The nearer of two points, the second on a tie; distances equal but for rounding are a tie.
P Nearer(P x1, P x2, P e) {
  const double d1 = Len(Sub(x1, e)), d2 = Len(Sub(x2, e));
  // The margin grows with the distances, so rounding cannot decide a tie when the cursor lies on
  // the base.
  return d1 < d2 - 1e-9 * (1 + d1 + d2) ? x1 : x2;
}

// No value means that the previous result stands: the cursor is on a pick or the base is shorter
// than 1e-4. Where the settings give no apex, the sides run to the cursor instead.
std::optional<std::vector<Rdata>> ModelTwoSides(const TwoSideSettings& s, double scale, P p1, P p2, P e) {
  if (Len(Sub(e, p1)) < 1e-4 || Len(Sub(e, p2)) < 1e-4 || Len(Sub(p2, p1)) < 1e-4) return std::nullopt;
  double a = std::fabs(s.v1), b = std::fabs(s.v2);
  if (s.option == 0) a /= scale, b /= scale;
  P x = e;
  if (s.option == 0) {
    const double L = Len(Sub(p2, p1));
    if (a > 0 && b == 0) {
      // With one length given, the apex lies at that length from its own pick, toward the cursor:
      // 3 from (0, 0) with the cursor at (0, 10) gives (0, 3).
      const Tpointdbl q = ConstrainToAngleStep(p1.x, p1.y, e.x, e.y, 0, 1e-6, a);
      x = {q.x, q.y};
    } else if (a == 0 && b > 0) {
      const Tpointdbl q = ConstrainToAngleStep(p2.x, p2.y, e.x, e.y, 0, 1e-6, b);
      x = {q.x, q.y};
    } else if (a == 0 && b == 0) {
    } else if (L >= a + b || b > a + L || a > b + L) {
    } else {
      // Working from the left end lets a plain arctangent give the direction of the base. The
      // lengths are swapped along with the ends, so each stays with its own pick.
      const bool fromSecond = p2.x <= p1.x;
      const P base = fromSecond ? p2 : p1, other = fromSecond ? p1 : p2;
      const double r0 = fromSecond ? b : a, r1 = fromSecond ? a : b;
      const double dx = other.x == base.x ? 1e-7 : other.x - base.x;
      const double th = std::atan((other.y - base.y) / dx);
      // Distance from the base end to the foot of the apex. For 3, 4 and a base of 5 it is 2.5 +
      // (9 - 16) / 10 = 1.8, and the height is the root of 9 - 3.24, 2.4.
      const double d = L / 2 + (r0 * r0 - r1 * r1) / (2 * L);
      const double q = r0 * r0 - d * d;
      // The checks above leave only real triangles, so a negative q comes from rounding; taking
      // the root of its size avoids NaN.
      const double h = q >= 0 ? std::sqrt(q) : -std::sqrt(-q);
      const double c = std::cos(th), sn = std::sin(th);
      const P x1 = Add(base, P{d * c - h * sn, d * sn + h * c});
      const P x2 = Add(base, P{d * c + h * sn, d * sn - h * c});
      x = Nearer(x1, x2, e);
    }
  } else if (s.option == 1 || s.option == 2) {
    if (a != 0 && b != 0) {
      if (const std::optional<std::pair<P, P>> apex = Apex(s.option == 2, p1, p2, a, b))
        x = Nearer(apex->first, apex->second, e);
    }
  }
  std::vector<Rdata> out;
  if (s.option == 3) {
    out.push_back(Line(FootOrPoint(p1, p2, e), e));
    return out;
  }
  if (!s.hideFirst) out.push_back(Line(p1, x));
  out.push_back(Line(p2, x));
  return out;
}

TEST(TwoSidesSecondReading, RandomRunsAgreeWithTheModel) {
  Rand r(0x2513);
  ConstructionRun run{kTwoSides};
  DrawingSettingsRec& drawing = run.values.drawing;
  for (int trial = 0; trial < 3000; ++trial) {
    TwoSideSettings s;
    s.option = uint8_t(r.I(0, 3));
    const double values[] = {0, 3, 4, 5, 45, 100, 80, 10, -30, 1, 250, 1000, 179};
    s.v1 = r.Chance(0.3) ? r.U(-200, 200) : values[r.I(0, 12)];
    s.v2 = r.Chance(0.3) ? r.U(-200, 200) : values[r.I(0, 12)];
    s.hideFirst = r.Chance(0.3);
    drawing.TwoSideOption = s.option, drawing.TwoSideValue1 = s.v1, drawing.TwoSideValue2 = s.v2;
    drawing.TwoSideHideFirst = s.hideFirst;
    const double scales[] = {1, 1, 50, 100};
    run.scale = scales[r.I(0, 3)];

    const P p1 = r.Pt();
    P p2 = r.Pt(r.Chance(0.5) ? 10 : 100);
    if (r.Chance(0.2)) p2 = Add(p1, P{0, r.I(-10, 10) * 1.0});  // a vertical base, or none
    if (r.Chance(0.1)) p2.y = p1.y;
    if (r.Chance(0.05)) p2 = p1;
    // An earlier cursor position gives the engine a result to keep, in case the final cursor falls
    // on a pick.
    const P before = r.Pt();
    P e = r.Chance(0.05) ? p1 : r.Chance(0.05) ? p2 : r.Pt();
    if (r.Chance(0.05)) e = Mul(Add(p1, p2), 0.5);  // on the base between the two
    run.First(p1.x, p1.y, PointElement(p1.x, p1.y));
    TRenSunpoSenobj& eng = run.engine();
    eng.Add(p2.x, p2.y, true, false, PointElement(p2.x, p2.y));
    run.Move(before.x, before.y);
    std::optional<std::vector<Rdata>> want = ModelTwoSides(s, run.scale, p1, p2, before);
    run.Move(e.x, e.y);
    // The expectation is replaced only when the second position computes something, which mirrors
    // the engine keeping its last result.
    if (std::optional<std::vector<Rdata>> next = ModelTwoSides(s, run.scale, p1, p2, e)) want = next;
    const std::vector<Rdata> none;
    const std::string diff = Difference(eng.SenData, want ? *want : none);
    EXPECT_TRUE(diff.empty()) << "trial " << trial << " option " << int(s.option) << " values " << s.v1 << ", "
                              << s.v2 << " scale " << run.scale << ": " << diff;
  }
}

}  // namespace
}  // namespace kelvo
