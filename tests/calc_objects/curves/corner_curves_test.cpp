// Corners of a line with a circle, arc or ellipse and of two circles or arcs: worked cases,
// the start-or-end rule, refused pairs and the crossing identity over random circles.
#include "calc_objects/corner.h"

#include "calc_objects/calc_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvo {
namespace {

using test::CirclePoint;

// The brace order matters, because the cases fill this struct by position: the line, its pick, the
// curve, its pick. A pick chooses which part of an element survives, so it affects the result as
// much as the geometry does.
struct LineArc {
  RSendata line;
  double lpx, lpy;  // pick on the line
  Renkodata arc;
  double apx, apy;  // pick on the curve
};

// The corner command's order: slot 0 holds a curve, so the order flag is 1 and (ax, ay) is the
// pick on the curve.
Ttremingobj LoadedLineArc(const LineArc& in) {
  // The curve's pick goes in first although the line is loaded first below. The picks follow the
  // selection order given by the flag, not the order of the input calls.
  Ttremingobj o(in.apx, in.apy, in.lpx, in.lpy, 0.1, 1);
  // The line's attributes are 1 to 4 and the curve's 5 to 8, all different, so a value copied from
  // the wrong element shows up in the colour and layer checks. The last argument is the slot; line
  // and curve each use slot 0 of their own array.
  o.Seninput(in.line.x1, in.line.y1, in.line.x2, in.line.y2, 1, 2, 3, 4, 0);
  const Renkodata& a = in.arc;
  o.Eninput(a.x, a.y, a.r, a.henpei, a.kaisikaku, a.syurokaku, a.katamuki, 5, 6, 7, 8, 0);
  return o;
}

// `line`, `start` and `end` are the expected results. For refused pairs they repeat the input, so
// those cases also check that nothing was altered.
struct SenEnCase {
  const char* name;
  LineArc in;
  uint8_t kind;
  RSendata line;
  double start, end;
};

TEST(CornerOfLineAndCurve, WorkedCases) {
  const Renkodata arc{15, 0, 3, 1, 90, 170, 0};
  const SenEnCase cases[] = {
      {"line short of the arc is extended", {{0, 0, 10, 0}, 2, 0, arc, 12, 1}, 2,
       {0, 0, 12, 0}, 90, 180},
      {"line through the circle is cut at the crossing nearer its pick",
       {{0, 0, 20, 0}, 2, 0, arc, 12, 1}, 2, {0, 0, 12, 0}, 90, 180},
      {"picked beyond the second crossing keeps the picked end",
       {{0, 0, 20, 0}, 19, 0, arc, 17.9, 1}, 2, {18, 0, 20, 0}, 0, 170},
      {"tangent line meets at the touching point", {{0, 3, 10, 3}, 2, 3, arc, 14, 2.9}, 2,
       {0, 3, 15, 3}, 90, 170},
      {"line passing above: no corner", {{0, 5, 10, 5}, 2, 5, arc, 12, 1}, 10, {0, 5, 10, 5}, 90,
       170},
      {"line passing below: no corner", {{0, -5, 10, -5}, 2, -5, arc, 12, 1}, 10,
       {0, -5, 10, -5}, 90, 170},
      {"line without length: no corner", {{1, 1, 1, 1}, 1, 1, arc, 12, 1}, 10, {1, 1, 1, 1}, 90,
       170},
      {"line too short for a foot: no corner", {{0, 0, 1e-7, 2e-7}, 0, 0, arc, 12, 1}, 10,
       {0, 0, 1e-7, 2e-7}, 90, 170},
      {"crossing just under 360 seen from the first end, foot on that end: the second end moves",
       {{0, 0, 10, -1e-6}, 0, 0, arc, 12, 1}, 2, {0, 0, 12, -1.2e-6}, 90,
       180 + std::atan(4e-7) * 57.29577951308232},
      {"foot on the first end of an oblique line: the second end moves",
       {{0, 0, 8, 6}, 0, 0, {16, 12, 5, 1, 90, 170, 0}, 11.5, 12}, 2, {0, 0, 12, 9}, 90,
       180 + std::atan(0.75) * 57.29577951308232},
      {"arc cut down to nothing: no corner",
       {{0, 0, 10, 0}, 2, 0, {15, 0, 3, 1, 90, 180, 0}, 12.180922137642275, -1.026060429977006},
       10, {0, 0, 10, 0}, 90, 180},
      {"whole circle: only the line changes", {{0, 0, 10, 0}, 2, 0, {15, 0, 3, 1, 0, 360, 0}, 12,
       1}, 0, {0, 0, 12, 0}, 0, 360},
  };
  for (const SenEnCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ttremingobj o = LoadedLineArc(c.in);
    o.KeisanSenEn();
    // Kind 2 goes with a moved arc angle, 10 with a refused pair, and 0 with the whole circle,
    // where the line is still extended but the arc keeps its angles.
    EXPECT_EQ(o.FKekaTyp, c.kind);
    const RSendata& l = o.FKekasendata[0];
    EXPECT_NEAR(l.x1, c.line.x1, 1e-9);
    EXPECT_NEAR(l.y1, c.line.y1, 1e-9);
    EXPECT_NEAR(l.x2, c.line.x2, 1e-9);
    EXPECT_NEAR(l.y2, c.line.y2, 1e-9);
    EXPECT_NEAR(o.FKekaendata[0].kaisikaku, c.start, 1e-9);
    EXPECT_NEAR(o.FKekaendata[0].syurokaku, c.end, 1e-9);
    // Colour 6 is the curve's second attribute and layer 4 the line's last one. They are checked
    // for refused pairs too, so the result slots must be filled in every case.
    EXPECT_EQ(o.FKekaendata[0].col, 6);
    EXPECT_EQ(l.lay, 4);
  }
}

// The choice is not simply the shorter way round. From pick 10 to crossing 200 is 190 degrees
// counter-clockwise and still gives the end, while 100 to 10, which is 270 degrees, gives the
// start. A crossing exactly at the pick's direction (77 and 77) gives the start.
TEST(CornerOfLineAndCurve, CrossingBecomesStartOrEnd) {
  const struct {
    double pick, crossing, tilt;
    bool end;
  } cases[] = {
      {10, 200, 0, true},  {10, 300, 0, false}, {350, 20, 0, true},
      {100, 10, 0, false}, {77, 77, 0, false},  {10, 200, 30, true},
      {100, 10, 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pick " << c.pick << " crossing " << c.crossing << " tilt "
                                    << c.tilt);
    // A radial line from outside, picked outside the circle, reaching in to the crossing.
    double x1, y1, x2, y2, fx, fy, px, py;
    // All three line points lie on one ray from the centre: the ends at distances 20 and 15, the
    // pick at 18. The second end stops 5 short of the circle of radius 10, so it is the one that
    // has to move, inwards to the crossing.
    CirclePoint(0, 0, 20, c.crossing, x1, y1);
    CirclePoint(0, 0, 15, c.crossing, x2, y2);
    CirclePoint(0, 0, 18, c.crossing, fx, fy);
    CirclePoint(0, 0, 10, c.pick, px, py);
    // The sweep 123.4..234.5 is the same in every case and need not contain the pick, so the
    // result depends on the directions of pick and crossing. The uneven values make the untouched
    // angle easy to recognise.
    Ttremingobj o = LoadedLineArc({{x1, y1, x2, y2}, fx, fy, {0, 0, 10, 1, 123.4, 234.5, c.tilt},
                                   px, py});
    o.KeisanSenEn();
    ASSERT_EQ(o.FKekaTyp, kKekaArcMoved);
    // Stored angles are measured from the tilted axis, so the tilt comes off the direction.
    // Crossing 10 with tilt 30 gives -20, which wraps to 340.
    double want = c.crossing - c.tilt;
    if (want < 0) want += 360;
    const Renkodata& a = o.FKekaendata[0];
    EXPECT_NEAR(c.end ? a.syurokaku : a.kaisikaku, want, 1e-9);
    // The angle that was not replaced must be carried over bit for bit, hence the exact
    // comparison.
    EXPECT_EQ(c.end ? a.kaisikaku : a.syurokaku, c.end ? 123.4 : 234.5);
    EXPECT_NEAR(o.FKekasendata[0].x2, 10 * std::cos(c.crossing * 0.017453292519943295), 1e-9);
  }
}

TEST(CornerOfLineAndCurve, EllipseIsSearchedNearTheCurvePick) {
  // With radius 10 and flattening 0.5 the half-axes are 10 and 5, so the lowest point is (0, -5).
  // That is where the vertical line crosses, and its direction of 270 lies inside the sweep
  // 180..300.
  const Renkodata ellipse{0, 0, 10, 0.5, 180, 300, 0};
  // The line reaches into the ellipse from below, the pick lies at the crossing's direction.
  Ttremingobj hit = LoadedLineArc({{0, -20, 0, -2}, 0, -15, ellipse, 0, -5});
  hit.KeisanSenEn();
  ASSERT_EQ(hit.FKekaTyp, kKekaArcMoved);
  EXPECT_EQ(hit.FKekasendata[0].x2, 0);
  // The tolerance is much wider than in the circle cases because the crossing is found by a
  // search.
  EXPECT_NEAR(hit.FKekasendata[0].y2, -5, 1e-3);
  EXPECT_NEAR(hit.FKekaendata[0].kaisikaku, 270, 1e-6);  // parametric angle of straight down
  EXPECT_EQ(hit.FKekaendata[0].syurokaku, 300);

  // A line that stops short of the ellipse, or a pick far from the crossing: nothing changes.
  for (const LineArc& in : {LineArc{{0, -20, 0, -10}, 0, -15, ellipse, 0, -5},
                            LineArc{{0, -20, 0, -2}, 0, -15, ellipse, 10, 0}}) {
    Ttremingobj o = LoadedLineArc(in);
    o.KeisanSenEn();
    // Unlike with a circle, a line ending at y = -10 is not extended to the ellipse at y = -5. In
    // the second case the line does cross, but the pick at (10, 0) is a quarter turn away from the
    // crossing.
    EXPECT_EQ(o.FKekaTyp, kKekaNoCorner);
    EXPECT_EQ(o.FKekasendata[0], o.sendata[0]);
    EXPECT_EQ(o.FKekaendata[0], o.endata[0]);
  }
}

TEST(CornerOfLineAndCurve, NearlyCircularUsesTheCircleCrossingNearerTheCurvePick) {
  // Flattening 1.0005: the circle of radius r is crossed at (12, 0) and (18, 0); the curve
  // pick lies near (18, 0), so that one is used although the line's pick is nearer (12, 0).
  Ttremingobj o = LoadedLineArc({{0, 0, 10, 0}, 2, 0, {15, 0, 3, 1.0005, 90, 300, 0}, 18, 0.5});
  o.KeisanSenEn();
  ASSERT_EQ(o.FKekaTyp, kKekaArcMoved);
  // Reaching 18 means the line, which ends at x = 10, was extended past the nearer crossing at x =
  // 12.
  EXPECT_NEAR(o.FKekasendata[0].x2, 18, 1e-9);
}

// Each pick must stay paired with its slot: the first pick belongs to `a` in slot 0, the second to
// `b` in slot 1.
Ttremingobj LoadedArcs(const Renkodata& a, double pax, double pay, const Renkodata& b,
                       double pbx, double pby) {
  Ttremingobj o(pax, pay, pbx, pby, 0.1, 1);
  o.Eninput(a.x, a.y, a.r, a.henpei, a.kaisikaku, a.syurokaku, a.katamuki, 1, 2, 3, 4, 0);
  o.Eninput(b.x, b.y, b.r, b.henpei, b.kaisikaku, b.syurokaku, b.katamuki, 5, 6, 7, 8, 1);
  return o;
}

struct EnEnCase {
  const char* name;
  Renkodata a;
  double pax, pay;
  Renkodata b;
  double pbx, pby;
  uint8_t kind;
  double a0, a1, b0, b1;  // resulting start and end angles
};

// In the first case the circles cross at (5, 8.66), seen at 60 degrees from the first centre and
// 120 from the second. The picks lie at 45 and 135, so 60 becomes the first arc's end and 120 the
// second one's start. For the tilted ellipse the same 60 is stored as 60 - 30 = 30.
TEST(CornerOfTwoCurves, WorkedCases) {
  const EnEnCase cases[] = {
      {"two arcs crossing", {0, 0, 10, 1, 0, 90, 0}, 7.07, 7.07, {10, 0, 10, 1, 90, 180, 0}, 2.93,
       7.07, 0, 0, 60, 120, 180},
      {"tangent circles meet at the point of contact", {0, 0, 5, 1, 300, 60, 0}, 4.9, 0.5,
       {10, 0, 5, 1, 120, 240, 0}, 5.1, 0.5, 0, 0, 60, 120, 180},
      {"the second crossing nearer both picks", {0, 0, 10, 1, 270, 30, 0}, 7.07, -7.07,
       {10, 0, 10, 1, 150, 270, 0}, 2.93, -7.07, 0, 300, 30, 150, 240},
      {"the second crossing nearer one pick only", {0, 0, 10, 1, 270, 30, 0}, 7.07, -7.07,
       {10, 0, 10, 1, 90, 270, 0}, 2.93, 7.07, 0, 60, 30, 120, 270},
      {"ellipse cut as a circle, tilt subtracted", {0, 0, 10, 0.5, 300, 60, 30}, 7.07, 7.07,
       {10, 0, 10, 1, 90, 180, 0}, 2.93, 7.07, 0, 300, 30, 120, 180},
      {"centres one above the other", {0, 0, 10, 1, 0, 90, 0}, 8, 5.5,
       {0, 10, 10, 1, 300, 350, 0}, 8, 6, 0, 30, 90, 330, 350},
      {"a pick at the centre has direction 0", {0, 0, 10, 1, 30, 200, 0}, 0, 0,
       {10, 0, 10, 1, 90, 180, 0}, 2.93, 7.07, 0, 30, 60, 120, 180},
      {"same centre and radius: cut straight above the centre", {0, 0, 10, 1, 0, 90, 0}, 7.07,
       7.07, {0, 0, 10, 1, 120, 300, 0}, -9.397, -3.42, 0, 0, 90, 90, 300},
      {"an arc cut down to nothing: no corner", {0, 0, 10, 1, 60, 90, 0}, 7.07, 7.07,
       {10, 0, 10, 1, 90, 180, 0}, 2.93, 7.07, 10, 60, 90, 90, 180},
      {"circles apart: no corner", {0, 0, 1, 1, 300, 60, 0}, 0.9, 0.3, {10, 0, 1, 1, 120, 240, 0},
       9.1, 0.3, 10, 300, 60, 120, 240},
      {"one inside the other: no corner", {0, 0, 10, 1, 0, 90, 0}, 7, 7, {1, 1, 2, 1, 0, 90, 0},
       2, 2, 10, 0, 90, 0, 90},
      {"concentric, different radii: no corner", {0, 0, 10, 1, 0, 90, 0}, 7, 7,
       {0, 0, 5, 1, 0, 90, 0}, 3, 3, 10, 0, 90, 0, 90},
      {"whole circle in a slot: nothing changes", {0, 0, 10, 1, 0, 0, 0}, 7.07, 7.07,
       {10, 0, 10, 1, 90, 180, 0}, 2.93, 7.07, 0, 0, 0, 90, 180},
  };
  for (const EnEnCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ttremingobj o = LoadedArcs(c.a, c.pax, c.pay, c.b, c.pbx, c.pby);
    o.KeisanEnEn();
    // Kind 0 alone does not prove that an angle moved: the whole circle case has it too, with all
    // four angles unchanged.
    EXPECT_EQ(o.FKekaTyp, c.kind);
    EXPECT_NEAR(o.FKekaendata[0].kaisikaku, c.a0, 1e-6);
    EXPECT_NEAR(o.FKekaendata[0].syurokaku, c.a1, 1e-6);
    EXPECT_NEAR(o.FKekaendata[1].kaisikaku, c.b0, 1e-6);
    EXPECT_NEAR(o.FKekaendata[1].syurokaku, c.b1, 1e-6);
    EXPECT_EQ(o.FKekaendata[0].r, c.a.r);
    // The crossing is computed as for a circle, but the flattening must survive in the result.
    EXPECT_EQ(o.FKekaendata[0].henpei, c.a.henpei);
    EXPECT_EQ(o.FKekaendata[1].col, 6);
  }
}

TEST(CornerOfTwoCurves, CrossingBecomesStartOrEndAcrossZero) {
  const struct {
    double pick, crossing;
    bool end;
  } cases[] = {{300, 10, true}, {200, 10, false}, {10, 200, true}, {50, 50, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pick " << c.pick << " crossing " << c.crossing);
    // The second circle touches the first at the crossing from outside.
    double px, py, cx, cy;
    CirclePoint(0, 0, 10, c.pick, px, py);
    CirclePoint(0, 0, 20, c.crossing, cx, cy);
    // The second pick is that circle's own centre, which counts as direction 0. Only the first
    // arc's result is examined here.
    Ttremingobj o = LoadedArcs({0, 0, 10, 1, 123.4, 234.5, 0}, px, py,
                               {cx, cy, 10, 1, 11.1, 22.2, 0}, cx, cy);
    o.KeisanEnEn();
    ASSERT_NE(o.FKekaTyp, kKekaNoCorner);
    const Renkodata& a = o.FKekaendata[0];
    // Where circles just touch, a rounding error in the centre distance grows to about its square
    // root in the angle, so a tight tolerance would fail.
    EXPECT_NEAR(c.end ? a.syurokaku : a.kaisikaku, c.crossing, 1e-6);
  }
}

// Random arcs of circles centred in -100..100 with random start and end angles, random pick
// points on them and random coordinates, for the identity checks.
struct RandomArcs {
  std::mt19937 rng;
  std::uniform_real_distribution<double> coord{-100, 100}, radius, ang{0, 360};
  RandomArcs(uint32_t seed, double rMin, double rMax) : rng(seed), radius(rMin, rMax) {}
  double Coord() { return coord(rng); }
  // Braces evaluate their items from left to right, so a seed gives the same arcs on every run;
  // plain function arguments would not guarantee that. The start may exceed the end, which gives
  // arcs running through 0.
  Renkodata Arc() { return {coord(rng), coord(rng), radius(rng), 1, ang(rng), ang(rng), 0}; }
  // The direction is drawn from the full turn, so a pick may lie off the arc's sweep.
  void PointOn(const Renkodata& c, double& x, double& y) { CirclePoint(c.x, c.y, c.r, ang(rng), x, y); }
};

TEST(CornerIdentities, CurveCornerPointLiesOnBothCircles) {
  RandomArcs gen(99, 1, 80);
  int made = 0;
  for (int trial = 0; trial < 500; ++trial) {
    const Renkodata a = gen.Arc();
    const Renkodata b = gen.Arc();
    double pax, pay, pbx, pby;
    gen.PointOn(a, pax, pay);
    gen.PointOn(b, pbx, pby);
    Ttremingobj o = LoadedArcs(a, pax, pay, b, pbx, pby);
    o.KeisanEnEn();
    const double dist = std::hypot(b.x - a.x, b.y - a.y);
    // Touching counts as meeting, from outside and from inside alike.
    const bool meet = dist <= a.r + b.r && dist >= std::fabs(a.r - b.r);
    if (!meet) {
      ASSERT_EQ(o.FKekaTyp, kKekaNoCorner);
      ASSERT_EQ(o.FKekaendata[0], o.endata[0]);
      ASSERT_EQ(o.FKekaendata[1], o.endata[1]);
      continue;
    }
    if (o.FKekaTyp == kKekaNoCorner) continue;  // an arc cut to nothing
    ++made;
    // The moved angle of each arc points at one common point that lies on both circles.
    auto moved = [](const Renkodata& in, const Renkodata& out) {
      return out.kaisikaku != in.kaisikaku ? out.kaisikaku : out.syurokaku;
    };
    double x0, y0, x1, y1;
    CirclePoint(a.x, a.y, a.r, moved(o.endata[0], o.FKekaendata[0]), x0, y0);
    CirclePoint(b.x, b.y, b.r, moved(o.endata[1], o.FKekaendata[1]), x1, y1);
    ASSERT_NEAR(x0, x1, 1e-6);
    ASSERT_NEAR(y0, y1, 1e-6);
  }
  // Refused pairs are skipped above, so without this count the test could pass without checking a
  // single corner.
  EXPECT_GT(made, 50);
}

TEST(CornerIdentities, LineAndCircleCornerLiesOnBoth) {
  RandomArcs gen(7, 5, 60);
  int made = 0;
  for (int trial = 0; trial < 500; ++trial) {
    const Renkodata c = gen.Arc();
    const RSendata l{gen.Coord(), gen.Coord(), gen.Coord(), gen.Coord()};
    // Staying within 0.1 to 0.9 keeps the pick away from both ends of the line.
    const double t = std::uniform_real_distribution<double>(0.1, 0.9)(gen.rng);
    double apx, apy;
    gen.PointOn(c, apx, apy);
    Ttremingobj o = LoadedLineArc(
        {l, l.x1 + t * (l.x2 - l.x1), l.y1 + t * (l.y2 - l.y1), c, apx, apy});
    o.KeisanSenEn();
    if (o.FKekaTyp != kKekaArcMoved) continue;
    ++made;
    const RSendata& r = o.FKekasendata[0];
    // The moved end of the line is the corner: on the circle and on the line.
    const bool firstMoved = r.x1 != l.x1 || r.y1 != l.y1;
    const double cx = firstMoved ? r.x1 : r.x2, cy = firstMoved ? r.y1 : r.y2;
    ASSERT_NEAR(std::hypot(cx - c.x, cy - c.y), c.r, 1e-9 * 100);
    // The distance is taken to the input line `l`, since the result line has the corner as its own
    // end and would pass trivially.
    ASSERT_LT(test::DistanceToLine(l, cx, cy), 1e-9 * 100);
  }
  EXPECT_GT(made, 50);
}

}  // namespace
}  // namespace kelvo
