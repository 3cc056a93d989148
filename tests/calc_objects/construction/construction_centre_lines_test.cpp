// The construction engine's centre lines (kind 6), circle division (kind 10) and two sides
// (kind 11), driven as the canvas drives them, with the settings the panels write.
#include "calc_objects/construction/construction_engine.h"

#include "calc_objects/calc_records.h"
#include "calc_objects/construction_run.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvo {
namespace {

using test::EllipseElement;
using test::ConstructionRun;
using test::PointElement;

Rdata Line(double x1, double y1, double x2, double y2) { return test::LineElement(x1, y1, x2, y2); }

void Add(ConstructionRun& r, double x, double y, const Rdata& hit) {
  // The engine is created at the first pick, with the run's styles, so settings can be written
  // before anything is picked.
  if (!r.e) r.e.emplace(r.styles);
  // The fourth argument is true for a hit on an element and false for a plain point.
  r.engine().Add(x, y, true, hit.ztyp != DrTen, hit);
}
void AddPoint(ConstructionRun& r, double x, double y) { Add(r, x, y, PointElement(x, y)); }

// Type and colour must be 0 as well, so a result that took over attributes from a picked element
// would fail here.
void ExpectLine(const Rdata& d, double x1, double y1, double x2, double y2) {
  EXPECT_EQ(d.ztyp, DrSen);
  EXPECT_EQ(d.typ, 0);
  EXPECT_EQ(d.col, 0);
  EXPECT_NEAR(d.x1, x1, 1e-9);
  EXPECT_NEAR(d.y1, y1, 1e-9);
  EXPECT_NEAR(d.x2, x2, 1e-9);
  EXPECT_NEAR(d.y2, y2, 1e-9);
}

// ---- Kind 6 ----

// Two walls 10 apart picked as the canvas does; the third pick at (20, 3).
struct Walls {
  ConstructionRun r{kCentreLines};
  DrawingSettingsRec& d() { return r.values.drawing; }
  // Both walls are horizontal and picked at x = 50, so an expected line is fully described by its
  // y, measured from the first wall at y = 0.
  void PickWalls(double gap = 10) {
    Add(r, 50, 0, Line(0, 0, 100, 0));
    Add(r, 50, gap, Line(0, gap, 100, gap));
  }
  // The cursor is moved to the place before the point is added, so the engine computes once with
  // two picks before it gets the third.
  void PickStart() {
    r.Move(20, 3);
    AddPoint(r, 20, 3);
  }
  // The reference is to the engine's own list, so a later move changes what the caller holds.
  const std::vector<Rdata>& At(double x, double y) {
    r.Move(x, y);
    return r.engine().SenData;
  }
};

TEST(CentreLines, RatioCounts) {
  const struct {
    const char* name;
    double ratio;
    bool all;
    std::vector<double> ys;
  } cases[] = {
      {"0.5", 0.5, true, {5}},
      {"1/3 all", 1.0 / 3, true, {10.0 / 3, 20.0 / 3}},
      {"1/3 first only", 1.0 / 3, false, {10.0 / 3}},
      {"0.25 all", 0.25, true, {2.5, 5, 7.5}},
      {"negative: one line beyond the first pick", -0.2, true, {-2}},
      {"just below 0: one line, not a flood", -0.0005, true, {-0.005}},
      {"-0.001 would divide by zero", -0.001, true, {-0.01}},
  };
  // With the walls 10 apart the ratio times 10 is the y of the first line. The counts stop short
  // of the second wall: 0.25 gives 2.5, 5 and 7.5 but not 10. A negative ratio gives one line on
  // the far side of the first wall, -0.2 at y = -2, even with all lines asked for.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Walls w;
    w.d().CentreLineRatio = c.ratio;
    w.d().CentreAllLines = c.all;
    w.PickWalls();
    w.PickStart();
    const std::vector<Rdata>& out = w.At(80, 7);
    ASSERT_EQ(out.size(), c.ys.size());
    // The ends are the feet of the third pick at x = 20 and of the cursor at x = 80.
    for (size_t i = 0; i < out.size(); ++i) ExpectLine(out[i], 20, c.ys[i], 80, c.ys[i]);
    // K_j is the index of the last element, not the number of elements.
    EXPECT_EQ(w.r.engine().K_j, static_cast<int32_t>(out.size()) - 1);
  }
}

TEST(CentreLines, RatioZeroComputesNothing) {
  Walls w;
  w.d().CentreLineRatio = 0;
  w.PickWalls();
  w.PickStart();
  EXPECT_TRUE(w.At(80, 7).empty());
}

TEST(CentreLines, IntervalAtScale) {
  const struct {
    const char* name;
    double gap;
    bool all;
    std::vector<double> ys;
  } cases[] = {
      {"interval 100 at scale 50: steps of 2", 10, true, {2, 4, 6, 8, 10}},
      {"first only", 10, false, {2}},
      {"a gap narrower than two steps: one line", 3, true, {2}},
  };
  // An interval of 100 at scale 50 is 2 drawing units. Five steps fill the gap of 10, so the last
  // line lies on the second wall; a gap of 3 holds 1.5 steps, which truncates to one line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Walls w;
    w.r.scale = 50;
    w.d().CentreLineRatio = 100;
    w.d().CentreAllLines = c.all;
    w.PickWalls(c.gap);
    w.PickStart();
    const std::vector<Rdata>& out = w.At(80, 7);
    ASSERT_EQ(out.size(), c.ys.size());
    for (size_t i = 0; i < out.size(); ++i) ExpectLine(out[i], 20, c.ys[i], 80, c.ys[i]);
    // Compared exactly, since the interval should come through without being scaled down and up
    // again.
    EXPECT_EQ(w.r.engine().sen_pitch, 100) << "W shows the interval as entered";
  }
}

TEST(CentreLines, ValueWIsTheRealDistanceInRatioMode) {
  Walls w;
  w.r.scale = 100;
  // No ratio is set here, so the record's initial value is at work. It puts the centre line
  // halfway, at y = 5, which is a real distance of 500 at scale 100.
  w.PickWalls();
  w.r.Move(30, 8);
  EXPECT_NEAR(w.r.engine().sen_pitch, 500, 1e-9) << "two picks: the first wall's start from the centre line";
  // The first pick at (50, 0) and the cursor at (30, 8) are both projected on the centre line at y
  // = 5.
  EXPECT_NEAR(w.r.engine().Center_x1, 50, 1e-12);
  EXPECT_NEAR(w.r.engine().Center_y1, 5, 1e-12);
  EXPECT_NEAR(w.r.engine().Center_x2, 30, 1e-12);
  EXPECT_TRUE(w.r.engine().SenData.empty());
  // The ratio changes between the picks, and the next computation must use the new one: a quarter
  // of 10 is 2.5, which makes 250 at scale 100.
  w.d().CentreLineRatio = 0.25;
  AddPoint(w.r, 20, 3);
  w.r.Move(80, 7);
  EXPECT_NEAR(w.r.engine().sen_pitch, 250, 1e-9) << "three picks: from the first line drawn";
}

TEST(CentreLines, Bands) {
  const struct {
    const char* name;
    bool endLines;
    double cursor[2];
    std::vector<std::array<double, 4>> lines;
  } cases[] = {
      {"two sides 0.1 apart", false, {80, 7}, {{20, 4.95, 80, 4.95}, {20, 5.05, 80, 5.05}}},
      {"with end lines", true, {80, 7},
       {{20, 4.95, 80, 4.95}, {20, 5.05, 80, 5.05}, {20, 4.95, 20, 5.05}, {80, 4.95, 80, 5.05}}},
      {"ends closer than 1e-4: both sides on the segment", false, {20.00005, 7},
       {{20, 5, 20.00005, 5}, {20, 5, 20.00005, 5}}},
      {"ends that coincide: no band", true, {20, 8}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Walls w;
    w.r.scale = 100;
    // A thickness of 10 at scale 100 is 0.1, half to each side of y = 5. The side to the right of
    // the direction from start to cursor comes first, here the lower one at 4.95. End lines follow
    // the sides, the one at the start before the one at the cursor.
    w.d().DivisionThickness = 10;
    w.d().CentreEndLines = c.endLines;
    w.PickWalls();
    w.PickStart();
    const std::vector<Rdata>& out = w.At(c.cursor[0], c.cursor[1]);
    // The cursor at x = 20 has the same foot as the start. Without a direction there is no band,
    // and no end lines either, although they are switched on.
    ASSERT_EQ(out.size(), c.lines.size());
    for (size_t i = 0; i < out.size(); ++i) ExpectLine(out[i], c.lines[i][0], c.lines[i][1], c.lines[i][2], c.lines[i][3]);
  }
}

TEST(CentreLines, CutAtStartAndEndLines) {
  // The vertical line at x = 10 differs from the third pick's x = 20, so the expected ends show
  // whether the cut or the foot was used.
  const Rdata start = Line(10, -50, 10, 50);
  const struct {
    const char* name;
    double thickness;
    bool endLines;
    bool startOnLine;
    Rdata end;
    std::vector<std::array<double, 4>> lines;
  } cases[] = {
      {"single line", 0, false, true, Line(90, -50, 90, 50), {{10, 5, 90, 5}}},
      // Below the other generator's 1e-5, but not 0: still a band.
      {"a hair of thickness is a band", 1e-6, false, true, Line(90, -50, 90, 50),
       {{10, 5 - 5e-7, 90, 5 - 5e-7}, {10, 5 + 5e-7, 90, 5 + 5e-7}}},
      {"band on a slanted end line", 2, true, true, Line(80, 0, 90, 10),
       {{10, 4, 84, 4}, {10, 6, 86, 6}, {10, 4, 10, 6}, {84, 4, 86, 6}}},
      {"end line parallel to the centre line: left out", 0, false, true, Line(0, 20, 100, 20), {}},
      {"band with a parallel end line: left out", 2, false, true, Line(0, 20, 100, 20), {}},
      {"start not on a line: the feet", 0, false, false, Line(90, -50, 90, 50), {{20, 5, 60, 5}}},
  };
  // The slanted end line from (80, 0) to (90, 10) meets y = 4 at x = 84 and y = 6 at x = 86, so
  // the two sides of the band end at different places.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Walls w;
    w.d().DivisionThickness = c.thickness;
    w.d().CentreEndLines = c.endLines;
    w.PickWalls();
    TRenSunpoSenobj& e = w.r.engine();
    if (c.startOnLine) {
      // The start line has to be handed over before the third pick is added; that sets
      // senzyou_han. The end line follows with role 2 once the pick is in.
      e.Keisan2(20, 3, 0, 0, 0, 1, start, 1, w.r.given());
      EXPECT_TRUE(e.senzyou_han);
      EXPECT_TRUE(e.SenData.empty()) << "the start line alone computes nothing";
    } else {
      w.r.Move(20, 3);
    }
    AddPoint(w.r, 20, 3);
    // When the third pick was not on a line, the end line is ignored: the result runs between the
    // feet at x = 20 and x = 60, not to x = 90.
    e.Keisan2(60, 7, 0, 0, 0, 1, c.end, 2, w.r.given());
    ASSERT_EQ(e.SenData.size(), c.lines.size());
    for (size_t i = 0; i < e.SenData.size(); ++i)
      ExpectLine(e.SenData[i], c.lines[i][0], c.lines[i][1], c.lines[i][2], c.lines[i][3]);
  }
}

TEST(CentreLines, CutLinesAtIntervals) {
  Walls w;
  w.r.scale = 50;
  w.d().CentreLineRatio = 100;
  w.d().CentreAllLines = true;
  // A gap of 6 with steps of 2 gives lines at 2, 4 and 6. All of them run from x = 10 to x = 90,
  // the picked lines, not between the feet at 20 and 60.
  w.PickWalls(6);
  TRenSunpoSenobj& e = w.r.engine();
  e.Keisan2(20, 3, 0, 0, 0, 50, Line(10, -50, 10, 50), 1, w.r.given());
  AddPoint(w.r, 20, 3);
  e.Keisan2(60, 7, 0, 0, 0, 50, Line(90, -50, 90, 50), 2, w.r.given());
  ASSERT_EQ(e.SenData.size(), 3u);
  for (size_t i = 0; i < 3; ++i) ExpectLine(e.SenData[i], 10, 2.0 * (i + 1), 90, 2.0 * (i + 1));
  // A fourth pick: nothing more is computed.
  AddPoint(w.r, 60, 7);
  // The new end line at x = 95 would move the ends if it were used, so an end still at 90 shows
  // that nothing was computed.
  e.Keisan2(60, 9, 0, 0, 0, 50, Line(95, -50, 95, 50), 2, w.r.given());
  EXPECT_EQ(e.SenData.size(), 3u);
  EXPECT_NEAR(e.SenData[0].x2, 90, 1e-12);
}

TEST(CentreLines, OnePickClearsAndBetweenAPointAndACircle) {
  Walls w;
  // The engine is created by hand because the old results are planted before the first pick, which
  // would otherwise create it.
  w.r.e.emplace(w.r.styles);
  w.r.engine().SenData.assign(2, Line(0, 0, 1, 1));
  w.r.engine().StrData = QStringList{"x"};
  AddPoint(w.r, 0, 20);
  w.r.Move(5, 5);
  EXPECT_TRUE(w.r.engine().SenData.empty());
  EXPECT_TRUE(w.r.engine().StrData.isEmpty());
  // -1 is the index of the last element of an empty list.
  EXPECT_EQ(w.r.engine().K_j, -1);
  // The circle of radius 5 is picked at its top, (0, 5), and the point lies at (0, 20). Halfway
  // between 5 and 20 is y = 12.5, where the line is expected.
  Add(w.r, 0, 5, EllipseElement(0, 0, 5));
  w.r.Move(-10, 12);
  AddPoint(w.r, -10, 12);
  const std::vector<Rdata>& out = w.At(10, 13);
  ASSERT_EQ(out.size(), 1u);
  ExpectLine(out[0], -10, 12.5, 10, 12.5);
}

// ---- Kind 10 ----

struct Division {
  ConstructionRun r{kCircleDivision};
  DrawingSettingsRec& d() { return r.values.drawing; }
  // The figure, the start point in direction a0 and the pass point in direction a1.
  // The point at `length` from the centre in direction a, exact on the axes.
  static Tpointdbl Around(const Rdata& figure, double a, double length) {
    // Exact values on the axes matter for the quarter turn: a pass point a hair below 90 degrees
    // would turn the division the other way.
    const Tpointdbl v = RotateExact(a, length, 0);
    return {figure.ex1 + v.x, figure.ey1 + v.y};
  }
  // The figure is picked on its rim, then the start and the pass point are added at distance 20
  // from its centre. The order is fixed, since the engine tells the picks apart by their sequence.
  void Pick(const Rdata& figure, double a0, double a1) {
    Add(r, figure.ex1 + figure.r, figure.ey1, figure);
    const Tpointdbl p0 = Around(figure, a0, 20), p1 = Around(figure, a1, 20);
    AddPoint(r, p0.x, p0.y);
    AddPoint(r, p1.x, p1.y);
  }
  // The cursor lies at distance 30, the picks at 20, so it never falls on the pass point even when
  // both have the same direction. The ellipse of radius 0 only carries the centre.
  const std::vector<Rdata>& To(double ae, double cx = 0, double cy = 0) {
    const Tpointdbl e = Around(EllipseElement(cx, cy, 0), ae, 30);
    r.Move(e.x, e.y);
    return r.engine().SenData;
  }
};

// The order is checked along with the positions, so a division in the wrong sense fails even when
// it hits the same points.
void ExpectPointsAt(const std::vector<Rdata>& out, const std::vector<double>& angles, double r) {
  ASSERT_EQ(out.size(), angles.size());
  for (size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i].ztyp, DrTen);
    EXPECT_NEAR(out[i].tx1, r * std::cos(angles[i] * M_PI / 180), 1e-9);
    EXPECT_NEAR(out[i].ty1, r * std::sin(angles[i] * M_PI / 180), 1e-9);
  }
}

TEST(CircleDivision, SpanAndDirection) {
  const struct {
    const char* name;
    uint8_t mode;
    uint16_t count;
    double pitch, a0, a1, ae;
    std::vector<double> angles;
  } cases[] = {
      {"whole figure by count: the ninth on the first", 0, 8, 0, 0, 90, 0, {0, 45, 90, 135, 180, 225, 270, 315, 360}},
      {"pass point within a quarter turn: counter-clockwise", 0, 3, 0, 0, 30, 90, {0, 30, 60, 90}},
      {"pass point a quarter turn on: clockwise", 0, 3, 0, 0, 90, 90, {0, 270, 180, 90}},
      {"pass point on the start's direction: counter-clockwise", 0, 2, 0, 0, 0, 90, {0, 45, 90}},
      {"pass point just short of the start: clockwise", 0, 2, 0, 0, 350, 270, {0, 315, 270}},
      {"counter-clockwise across the zero direction", 0, 2, 0, 350, 10, 30, {350, 10, 30}},
      // On r = 10 a pitch of 2 pi 10 x 30 / 360 is a step of 30 degrees.
      {"by pitch: the last part shorter", 1, 0, 2 * M_PI * 10 * 30 / 360, 0, 10, 100, {0, 30, 60, 90}},
      {"by pitch, a sweep shorter than the pitch: the start only", 1, 0, 100, 0, 10, 40, {0}},
      {"by pitch, whole figure", 1, 0, 2 * M_PI * 10 * 28.8 / 360, 0, 10, 0,
       {0, 28.8, 57.6, 86.4, 115.2, 144, 172.8, 201.6, 230.4, 259.2, 288, 316.8, 345.6}},
  };
  // A pass point exactly a quarter turn on means clockwise: from 0 down to 90 is a sweep of 270,
  // in three parts 0, 270, 180, 90. By pitch, 100 on a radius of 10 is a step of about 573
  // degrees, more than the sweep of 40, so only the start remains. The step of 28.8 fits 12.5
  // times into a full turn, which gives 13 points and a shorter last part.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Division v;
    v.d().CircleDivisionKind = c.mode;
    v.d().DivideCount = c.count;
    v.d().DividePitch = c.pitch;
    v.Pick(EllipseElement(0, 0, 10), c.a0, c.a1);
    ExpectPointsAt(v.To(c.ae), c.angles, 10);
  }
}

TEST(CircleDivision, PitchAtScaleAndLines) {
  Division v;
  v.r.scale = 100;
  v.d().CircleDivisionKind = 3;
  // The real pitch is 100 times the arc of 45 degrees on radius 10. The sweep of 100 degrees holds
  // two such steps, hence three lines from the centre at 0, 45 and 90.
  v.d().DividePitch = 100 * 2 * M_PI * 10 * 45 / 360;
  v.Pick(EllipseElement(5, 5, 10), 0, 10);
  const std::vector<Rdata>& out = v.To(100, 5, 5);
  ASSERT_EQ(out.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const double a = 45.0 * i * M_PI / 180;
    ExpectLine(out[i], 5, 5, 5 + 10 * std::cos(a), 5 + 10 * std::sin(a));
  }
}

TEST(CircleDivision, EllipseStepsAreEqualDirections) {
  Division v;
  v.d().DivideCount = 4;
  // The sweep of 120 degrees in 4 parts gives steps of 30. They are equal as directions from the
  // centre, not as arc lengths on the ellipse.
  v.Pick(EllipseElement(0, 0, 10, 0.5, 30), 0, 10);
  const std::vector<Rdata>& out = v.To(120);
  ASSERT_EQ(out.size(), 5u);
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  for (size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    const double x = out[i].tx1, y = out[i].ty1;
    EXPECT_NEAR(std::atan2(y, x) * 180 / M_PI, 30.0 * i, 1e-9) << "seen from the centre";
    // The point is turned back by the tilt of 30 degrees into the ellipse's own axes, where the
    // half axes are 10 and 5, so the squares are divided by 100 and 25.
    const double u = x * c + y * s, w = -x * s + y * c;
    EXPECT_NEAR(u * u / 100 + w * w / 25, 1, 1e-9) << "on the ellipse";
  }
}

TEST(CircleDivision, UndefinedInputChangesNothing) {
  const struct {
    const char* name;
    uint8_t mode;
    uint16_t count;
    double pitch, scale, radius;
  } cases[] = {
      {"count 0", 0, 0, 100, 1, 10},
      {"pitch 0", 1, 2, 0, 1, 10},
      {"negative pitch", 1, 2, -5, 1, 10},
      {"scale 0", 1, 2, 100, 0, 10},
      {"radius 0", 0, 2, 100, 1, 0},
      {"a pitch too fine for any drawing", 1, 2, 1e-9, 1, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Division v;
    v.r.scale = c.scale;
    v.d().CircleDivisionKind = c.mode;
    v.d().DivideCount = c.count;
    v.d().DividePitch = c.pitch;
    v.Pick(EllipseElement(0, 0, c.radius), 0, 10);
    // The earlier result is planted after the picks, so what is tested is the cursor move alone.
    // With the pitch of 1e-9 the quarter sweep would hold about 1.6e10 parts, more than an int can
    // count.
    v.r.engine().SenData.assign(1, Line(1, 2, 3, 4));
    ASSERT_EQ(v.To(90).size(), 1u);
    EXPECT_EQ(v.r.engine().SenData[0].x1, 1);
  }
  // A first pick that is not a figure, and the cursor on the last pick, change nothing either.
  Division v;
  Add(v.r, 0, 0, Line(0, 0, 10, 0));
  AddPoint(v.r, 10, 0);
  AddPoint(v.r, 0, 10);
  EXPECT_TRUE(v.To(90).empty());
  Division w;
  w.Pick(EllipseElement(0, 0, 10), 0, 10);
  w.To(90);
  // The initial count of two parts gives three points. The move back to the pass point must leave
  // all three in place.
  ASSERT_EQ(w.r.engine().SenData.size(), 3u);
  const Tpointdbl pass = Division::Around(EllipseElement(0, 0, 10), 10, 20);
  w.r.Move(pass.x, pass.y);
  EXPECT_EQ(w.r.engine().SenData.size(), 3u);
}

// ---- Kind 11 ----

struct Sides {
  ConstructionRun r{kTwoSides};
  DrawingSettingsRec& d() { return r.values.drawing; }
  void Set(uint8_t option, double v1, double v2, bool hide = false) {
    d().TwoSideOption = option;
    d().TwoSideValue1 = v1;
    d().TwoSideValue2 = v2;
    d().TwoSideHideFirst = hide;
  }
  // Picks and moves alternate, so the engine is also asked to compute with one pick before the
  // base exists. The default base runs from (0, 0) to (5, 0), the hypotenuse of the 3-4-5 cases.
  const std::vector<Rdata>& At(double x, double y, double x1 = 0, double y1 = 0, double x2 = 5, double y2 = 0) {
    AddPoint(r, x1, y1);
    r.Move(x, y);
    AddPoint(r, x2, y2);
    r.Move(x, y);
    return r.engine().SenData;
  }
};

TEST(TwoSides, Apex) {
  const struct {
    const char* name;
    uint8_t option;
    double v1, v2, scale, cursor[2], apex[2];
  } cases[] = {
      {"3-4-5 above", 0, 3, 4, 1, {2, 5}, {1.8, 2.4}},
      {"3-4-5 flips across the base", 0, 3, 4, 1, {2, -5}, {1.8, -2.4}},
      {"real lengths at scale 100", 0, 300, 400, 100, {2, 5}, {1.8, 2.4}},
      {"negative values count as their size", 0, -3, -4, 1, {2, 5}, {1.8, 2.4}},
      {"equal distances: the second crossing", 0, 3, 4, 1, {1.8, 0}, {1.8, -2.4}},
      {"no triangle: the cursor", 0, 1, 1, 1, {2, 5}, {2, 5}},
      {"one distance: toward the cursor", 0, 3, 0, 1, {0, 10}, {0, 3}},
      {"the other distance only", 0, 0, 4, 1, {5, -10}, {5, -4}},
      {"no values: the cursor", 0, 0, 0, 1, {2, 5}, {2, 5}},
      {"angles 45 and 45", 1, 45, 45, 1, {2, 5}, {2.5, 2.5}},
      {"angles 45 and 45 below", 1, 45, 45, 1, {2, -5}, {2.5, -2.5}},
      {"angles, equal distances: the mirror", 1, 45, 45, 1, {1, 0}, {2.5, -2.5}},
      {"angles 100 and 80: the cursor", 1, 100, 80, 1, {2, 5}, {2, 5}},
      {"an angle of 0: the cursor", 1, 45, 0, 1, {2, 5}, {2, 5}},
      {"angles ignore the scale", 1, 45, 45, 100, {2, 5}, {2.5, 2.5}},
      {"slopes 10 and 10 per 10", 2, 10, 10, 1, {2, 5}, {2.5, 2.5}},
  };
  // For sides 3 and 4 the foot of the apex is at 2.5 + (9 - 16) / 10 = 1.8 and its height 2.4. The
  // cursor chooses between the apex and its mirror in the base; on the base itself, as at (1.8,
  // 0), the second one below is taken. Sides 1 and 1 cannot span 5, and angles 100 and 80 give
  // parallel sides, so both end at the cursor.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sides s;
    s.r.scale = c.scale;
    s.Set(c.option, c.v1, c.v2);
    const std::vector<Rdata>& out = s.At(c.cursor[0], c.cursor[1]);
    ASSERT_EQ(out.size(), 2u);
    ExpectLine(out[0], 0, 0, c.apex[0], c.apex[1]);
    ExpectLine(out[1], 5, 0, c.apex[0], c.apex[1]);
    EXPECT_EQ(s.r.engine().K_j, 1);
  }
}

TEST(TwoSides, ApexAtTheOriginIsAnApex) {
  Sides s;
  s.Set(1, 45, 45);
  // The base is placed so that 45 and 45 meet exactly at (0, 0). A result there must not be
  // mistaken for no apex, which would send the sides to the cursor at (0, 3).
  const std::vector<Rdata>& out = s.At(0, 3, -5, -5, 5, -5);
  ASSERT_EQ(out.size(), 2u);
  ExpectLine(out[0], -5, -5, 0, 0);
  ExpectLine(out[1], 5, -5, 0, 0);
}

TEST(TwoSides, PerpendicularAndHiddenFirstSide) {
  Sides s;
  // Hiding the first side is switched on here, yet the perpendicular is still drawn, as it is the
  // only line of this option.
  s.Set(3, 0, 0, true);
  const std::vector<Rdata>& perpendicular = s.At(2, 5);
  ASSERT_EQ(perpendicular.size(), 1u);
  ExpectLine(perpendicular[0], 2, 0, 2, 5);
  Sides h;
  h.Set(0, 3, 4, true);
  const std::vector<Rdata>& second = h.At(2, 5);
  ASSERT_EQ(second.size(), 1u);
  // The remaining line starts at the second pick, (5, 0), and the apex is the same as with both
  // sides shown.
  ExpectLine(second[0], 5, 0, 1.8, 2.4);
}

TEST(TwoSides, KeepsTheResultWithoutABaseOrAtAPick) {
  Sides s;
  s.Set(0, 3, 4);
  s.At(2, 5);
  ASSERT_EQ(s.r.engine().SenData.size(), 2u);
  s.r.Move(5, 0.00005);
  ASSERT_EQ(s.r.engine().SenData.size(), 2u);
  EXPECT_NEAR(s.r.engine().SenData[0].y2, 2.4, 1e-12) << "the cursor on a pick keeps the result";
  AddPoint(s.r, 2, 5);
  // A cursor below the base would flip the apex to y = -2.4 if the engine still computed, so 2.4
  // shows that the third pick stopped it.
  s.r.Move(2, -5);
  EXPECT_NEAR(s.r.engine().SenData[0].y2, 2.4, 1e-12) << "three picks compute nothing";
  Sides z;
  z.Set(0, 3, 4);
  // The base here is 0.00005 long and no earlier result exists, so the list stays empty.
  EXPECT_TRUE(z.At(2, 5, 1, 1, 1, 1.00005).empty()) << "a base shorter than 1e-4";
}

}  // namespace
}  // namespace kelvo
