// Where copy-buffer records land: the preparation by mode and base point, the mirror rule, the
// placement of each kind, the guards, and mode 0 against an independently built affine map.
#include "geometry/point_angle.h"
#include "store/copy_placement.h"

#include "store_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace kelvo {
namespace {

using test::Arc;
using test::Line;
using test::Point;
using test::Text;

constexpr double kTol = 1e-9;

CopyPlacement Prepared(const CopyPlacementParams& p, double axis = 0, Tpointdbl dstart = {},
                       PlacementBase base = PlacementBase::Dstart) {
  auto pl = CopyPlacement::Prepare(p, axis, dstart, base);
  EXPECT_TRUE(pl.has_value());
  return pl.value_or(CopyPlacement{});
}

// ---- Translation by mode -------------------------------------------------------------------------

struct ModeCase {
  const char* name;
  int32_t mode;
  double axis;
  double moveX, moveY;  // where the buffer's base point (0, 0) goes
};

TEST(CopyPlacement, ModesKeepTheOffsetAlongTheAxis) {
  const ModeCase cases[] = {
      {"free", 0, 0, 10, 5},
      {"along X, axis 0", 1, 0, 10, 0},
      {"along Y, axis 0", 2, 0, 0, 5},
      {"along X, axis 90", 1, 90, 0, 5},
      {"along Y, axis 90", 2, 90, 10, 0},
      {"along X, axis 45", 1, 45, 7.5, 7.5},
      {"mode 7 acts as free", 7, 30, 10, 5},
      {"mode -1 acts as free", -1, 30, 10, 5},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CopyPlacementParams p;
    p.mode = c.mode;
    p.dx = 10, p.dy = 5, p.cx = 10, p.cy = 5;
    const CopyPlacement pl = Prepared(p, c.axis);
    Rdata line = Line(0, 0, 10, 0);
    ASSERT_TRUE(pl.PlaceLine(line));
    // cos 90 is not 0 in double: the projections leave residues of about 1e-16.
    EXPECT_NEAR(line.x1, c.moveX, kTol);
    EXPECT_NEAR(line.y1, c.moveY, kTol);
    EXPECT_NEAR(line.x2, c.moveX + 10, kTol);
    EXPECT_NEAR(line.y2, c.moveY, kTol);
  }
}

TEST(CopyPlacement, BaseFromDstartOrFromTheCursor) {
  // Cursor (110, 105), offset (100, 100), theta 90: drawn from the cursor the base is (10, 5)
  // and a line (0,0)-(10,0) goes to (115,95)-(115,105) whatever Dstart holds.
  CopyPlacementParams p;
  p.dx = 100, p.dy = 100, p.cx = 110, p.cy = 105, p.kakudo = 90;
  const Tpointdbl dstart{-40, 70};
  const CopyPlacement fromCursor = Prepared(p, 0, dstart, PlacementBase::Cursor);
  Rdata a = Line(0, 0, 10, 0);
  fromCursor.PlaceLine(a);
  EXPECT_NEAR(a.x1, 115, kTol);
  EXPECT_NEAR(a.y1, 95, kTol);
  EXPECT_NEAR(a.x2, 115, kTol);
  EXPECT_NEAR(a.y2, 105, kTol);
  p.kakudo = 0;
  Rdata b = Line(0, 0, 10, 0);
  Prepared(p, 0, dstart, PlacementBase::Cursor).PlaceLine(b);
  EXPECT_NEAR(b.x1, 100, kTol);
  EXPECT_NEAR(b.y1, 100, kTol);
  // With the base from Dstart and unit factors the translation is the offset itself, and the
  // rotation centre still comes from the cursor less the offset.
  p.kakudo = 90;
  const CopyPlacement fromDstart = Prepared(p, 0, dstart, PlacementBase::Dstart);
  EXPECT_NEAR(fromDstart.Tx, 100, kTol);
  EXPECT_NEAR(fromDstart.Ty, 100, kTol);
  EXPECT_NEAR(fromDstart.Cx, 10, kTol);
  EXPECT_NEAR(fromDstart.Cy, 5, kTol);
  // A scale makes the two differ: A = B - B * s is taken from the chosen base.
  p.sx = 2, p.sy = 2;
  EXPECT_NEAR(Prepared(p, 0, dstart, PlacementBase::Dstart).Tx, 100 + 40, kTol);
  EXPECT_NEAR(Prepared(p, 0, dstart, PlacementBase::Cursor).Tx, 100 - 10, kTol);
}

TEST(CopyPlacement, GuardsRefuseNoPointOffsetsAndZeroFactors) {
  const CopyPlacementParams noPoint{0, -90000, -90000, 0, 0, 0, 1, 1};
  EXPECT_FALSE(CopyPlacement::Prepare(noPoint, 0, {}, PlacementBase::Dstart));
  CopyPlacementParams onlyOne = noPoint;
  onlyOne.dy = 5;
  EXPECT_TRUE(CopyPlacement::Prepare(onlyOne, 0, {}, PlacementBase::Dstart));
  // The commands' own no-point displacement, and one that is not a number (it would place every
  // element at NaN).
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (auto [dx, dy] : {std::pair{kNoDisplacement, kNoDisplacement}, std::pair{nan, nan}}) {
    const CopyPlacementParams p{0, dx, dy, 0, 0, 0, 1, 1};
    EXPECT_FALSE(CopyPlacement::Prepare(p, 0, {}, PlacementBase::Dstart));
  }
  for (auto [sx, sy] : {std::pair{0.0, 1.0}, std::pair{1.0, 0.0}, std::pair{-0.0, 1.0}}) {
    const CopyPlacementParams p{0, 1, 1, 1, 1, 0, sx, sy};
    EXPECT_FALSE(CopyPlacement::Prepare(p, 0, {}, PlacementBase::Cursor));
  }
}

// ---- Angles: one-step wrap and the mirror rule -----------------------------------------------------

TEST(CopyPlacement, AngleWrapIsOneStepAndTheMirrorRuleUsesTheGivenAngle) {
  struct Case {
    double theta, sx, sy, axis, expected;
  } cases[] = {
      {360, 1, 1, 0, 0},        {725, 1, 1, 0, 365},    {-30, 1, 1, 0, 330},   {-400, 1, 1, 0, -40},
      {0, -1, 1, 30, 60},       {0, 1, -1, 0, 0},       {350, -1, -1, 20, 30},  // 2*20 + 350 = 390 -> 30
      {725, 1, -1, 0, 365},     // the mirror rule starts from 725, not from 365
  };
  for (const Case& c : cases) {
    const CopyPlacementParams p{0, 0, 0, 0, 0, c.theta, c.sx, c.sy};
    EXPECT_DOUBLE_EQ(Prepared(p, c.axis).theta, c.expected) << c.theta << " " << c.sx << " " << c.sy;
  }
}

TEST(CopyPlacement, MirrorsReflectAboutTheAxisThroughTheBase) {
  // sx = 1, sy = -1, axis 0: about the horizontal line through the base point (5, 5).
  CopyPlacementParams p{0, 0, 0, 5, 5, 0, 1, -1};
  Rdata line = Line(5, 5, 15, 8);
  Prepared(p, 0, {5, 5}).PlaceLine(line);
  EXPECT_NEAR(line.x2, 15, kTol);
  EXPECT_NEAR(line.y2, 2, kTol);
  // sx = -1, axis 30: the rotation used is 60, a reflection about the line at 120 degrees.
  p = {0, 0, 0, 0, 0, 0, -1, 1};
  const CopyPlacement pl = Prepared(p, 30);
  EXPECT_DOUBLE_EQ(pl.theta, 60);
  Rdata q = Point(std::cos(120 * kDegToRad), std::sin(120 * kDegToRad));
  pl.PlacePoint(q);  // a point on the mirror line stays
  EXPECT_NEAR(q.tx1, std::cos(120 * kDegToRad), kTol);
  EXPECT_NEAR(q.ty1, std::sin(120 * kDegToRad), kTol);
}

// ---- Lines ---------------------------------------------------------------------------------------

TEST(CopyPlacement, LinesByPflg) {
  CopyPlacementParams p{0, 10, 5, 10, 5, 0, 2, 2};
  const CopyPlacement still = Prepared(p);
  for (uint8_t pflg : {0, 3}) {
    Rdata l = Line(1, 1, 3, 1);
    l.Pflg = pflg;
    ASSERT_TRUE(still.PlaceLine(l));
    EXPECT_NEAR(l.x1, 12, kTol);
    EXPECT_NEAR(l.y1, 7, kTol);
    EXPECT_NEAR(l.x2, 16, kTol);
  }
  for (uint8_t pflg : {1, 2}) {  // the first end neither scaled nor moved
    Rdata l = Line(1, 1, 3, 1);
    l.Pflg = pflg;
    ASSERT_TRUE(still.PlaceLine(l));
    EXPECT_DOUBLE_EQ(l.x1, 1);
    EXPECT_DOUBLE_EQ(l.y1, 1);
    EXPECT_NEAR(l.x2, 16, kTol);
    EXPECT_NEAR(l.y2, 7, kTol);
  }
  for (uint8_t pflg : {4, 9, 255}) {
    Rdata l = Line(1, 1, 3, 1);
    l.Pflg = pflg;
    EXPECT_FALSE(still.PlaceLine(l));
    EXPECT_DOUBLE_EQ(l.x1, 1);
  }
  // Under a rotation the held first end turns about C.
  p = {0, 0, 0, 0, 0, 90, 1, 1};
  Rdata l = Line(1, 0, 3, 0);
  l.Pflg = 1;
  Prepared(p).PlaceLine(l);
  EXPECT_NEAR(l.x1, 0, kTol);
  EXPECT_NEAR(l.y1, 1, kTol);
}

// ---- Texts ---------------------------------------------------------------------------------------

TEST(CopyPlacement, TextsKeepTheirBoxAndReadForward) {
  struct Case {
    const char* name;
    double sx, sy;
    double x1, y1, x2, y2, angle;
  } cases[] = {
      {"unscaled", 1, 1, 1, 2, 11, 2, 0},
      {"scaled: position only", 3, 2, 3, 4, 13, 4, 0},
      {"mirrored in x: exchanged, reads forward", -1, 1, -11, 2, -1, 2, 0},
      {"mirrored in y", 1, -1, 11, -2, 1, -2, 180},
      {"both: through the origin, first order again", -1, -1, -1, -2, -11, -2, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CopyPlacementParams p{0, 0, 0, 0, 0, 0, c.sx, c.sy};
    Rdata t = Text(1, 2, 11, 2, 0);
    Prepared(p).PlaceText(t);
    EXPECT_NEAR(t.mx1, c.x1, kTol);
    EXPECT_NEAR(t.my1, c.y1, kTol);
    EXPECT_NEAR(t.mx2, c.x2, kTol);
    EXPECT_NEAR(t.my2, c.y2, kTol);
    EXPECT_NEAR(NormalizeAngle(t.kakudo), c.angle, kTol);
    EXPECT_NEAR(PointDistance(t.mx1, t.my1, t.mx2, t.my2), 10, kTol);
  }
  // The angle is kakudo + theta, not wrapped.
  Rdata t = Text(0, 0, 10, 0, 0);
  t.kakudo = 300;
  Prepared({0, 0, 0, 0, 0, 100, 1, 1}).PlaceText(t);
  EXPECT_DOUBLE_EQ(t.kakudo, 400);
}

// ---- Arcs ----------------------------------------------------------------------------------------

TEST(CopyPlacement, ArcsScaleAlongTheirRadiusAndMirrorTheirAngles) {
  struct Case {
    const char* name;
    double sx, sy, tilt, start, end;
    double r, henpei, s, e, katamuki;
  } cases[] = {
      {"tilt 0, sx 2", 2, 1, 0, 0, 0, 20, 0.25, 0, 0, 0},
      // The radius runs along y at tilt 90: it follows sy (the doubled circle is mended).
      {"tilt 90, sx 2", 2, 1, 90, 0, 0, 10, 1.0, 0, 0, 90},
      {"tilt 270, sy 3", 1, 3, 270, 0, 0, 30, 0.5 / 3, 0, 0, 270},
      {"mirrored in x", -1, 1, 0, 0, 90, 10, 0.5, 90, 180, 0},
      {"mirrored in y", 1, -1, 0, 0, 90, 10, 0.5, 270, 0, 0},
      {"mirrored in x, tilt 30", -1, 1, 30, 10, 50, 10, 0.5, 130, 170, 330},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CopyPlacementParams p{0, 0, 0, 0, 0, 0, c.sx, c.sy};
    Rdata a = Arc(0, 0, 10, c.start, c.end, 0.5, c.tilt);
    Prepared(p).PlaceArc(a);
    EXPECT_NEAR(a.r, c.r, kTol);
    EXPECT_NEAR(a.henpei, c.henpei, kTol);
    EXPECT_NEAR(a.kaisikaku, c.s, 1e-7);
    EXPECT_NEAR(std::fmod(a.syurokaku, 360), c.e, 1e-7);
    EXPECT_NEAR(a.katamuki, c.katamuki, kTol);
  }
  // Rotation turns the tilt only; the centre follows the map.
  Rdata a = Arc(10, 0, 5, 10, 50);
  Prepared({0, 0, 0, 0, 0, 90, 1, 1}).PlaceArc(a);
  EXPECT_NEAR(a.ex1, 0, kTol);
  EXPECT_NEAR(a.ey1, 10, kTol);
  EXPECT_DOUBLE_EQ(a.kaisikaku, 10);
  EXPECT_DOUBLE_EQ(a.katamuki, 90);
}

// ---- Mode 0 against an affine matrix ------------------------------------------------------------

TEST(CopyPlacement, ModeZeroMatchesAnIndependentAffineMap) {
  std::mt19937_64 rng(20261213);
  std::uniform_real_distribution<double> coord(-500, 500), angle(-360, 720), factor(0.1, 4);
  std::bernoulli_distribution flip(0.3);
  for (int i = 0; i < 2000; ++i) {
    const double bx = coord(rng), by = coord(rng), dx = coord(rng), dy = coord(rng);
    const double theta = angle(rng), axis = angle(rng) / 3;
    const double sx = factor(rng) * (flip(rng) ? -1 : 1), sy = factor(rng) * (flip(rng) ? -1 : 1);
    const bool cursorBase = i % 2 == 1;
    // The usual caller values: cursor = base + offset.
    const CopyPlacementParams p{0, dx, dy, bx + dx, by + dy, theta, sx, sy};
    const CopyPlacement pl =
        Prepared(p, axis, {bx, by}, cursorBase ? PlacementBase::Cursor : PlacementBase::Dstart);
    // Independent: P -> K + R(phi) * S * (P - B), phi by the mirror rule.
    const double phi = (sx < 0 || sy < 0 ? 2 * axis + theta : theta) * M_PI / 180;
    const double c = std::cos(phi), s = std::sin(phi);
    const double m00 = c * sx, m01 = -s * sy, m10 = s * sx, m11 = c * sy;
    const double kx = bx + dx, ky = by + dy;
    const double px = coord(rng), py = coord(rng);
    const double ex = kx + m00 * (px - bx) + m01 * (py - by), ey = ky + m10 * (px - bx) + m11 * (py - by);
    Rdata q = Point(px, py);
    pl.PlacePoint(q);
    const double scale = 1 + std::fabs(px) + std::fabs(py) + std::fabs(bx) + std::fabs(by);
    ASSERT_NEAR(q.tx1, ex, 1e-9 * scale * 8) << i;
    ASSERT_NEAR(q.ty1, ey, 1e-9 * scale * 8) << i;
  }
}

// ---- A still placement -----------------------------------------------------------------------------

TEST(CopyPlacement, OnlyACommitOfNoOffsetTurnOrScaleIsStill) {
  struct StillCase {
    const char* name;
    double x0, kx, kakudo, b_x, b_y;
    bool still;
  };
  const StillCase cases[] = {
      {"nothing", 0, 0, 0, 1, 1, true},     {"an offset", 5, 5, 0, 1, 1, false},
      {"a turn", 0, 0, 30, 1, 1, false},    {"a full turn", 0, 0, 360, 1, 1, false},
      {"a scale", 0, 0, 0, 2, 1, false},    {"a mirror", 0, 0, 0, 1, -1, false},
  };
  for (const StillCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<CopyPlacement> pl = CommitPlacement(c.x0, 0, 0, c.kx, 0, c.kakudo, 0, c.b_x, c.b_y, false);
    ASSERT_TRUE(pl.has_value());
    EXPECT_EQ(pl->Still(), c.still);
  }
}

// A commit by a still placement gives every record the bytes the placement's arithmetic gives,
// whatever its coordinates hold: signed zeros, the smallest and largest values, infinities, NaNs.
TEST(CopyPlacement, AStillCommitGivesTheBytesOfThePlacedRecord) {
  const std::optional<CopyPlacement> pl = CommitPlacement(0, 0, 0, 0, 0, 0, 0, 1, 1, false);
  ASSERT_TRUE(pl && pl->Still());
  CommittedForm placed{*pl, true, 1, 2, 9, 0, true, 7, 3, false, false};
  CommittedForm still = placed;
  still.still = true;
  using Field = double& (*)(Rdata&);
  struct KindCase {
    const char* name;
    Rdata record;
    std::vector<Field> fields;
  };
  Rdata partial = Line(1, 2, 3, 4);
  partial.Pflg = 2;
  Rdata marked = Line(1, 2, 3, 4);
  marked.Pflg = 6;
  const std::vector<Field> lineEnds = {[](Rdata& d) -> double& { return d.x1; }, [](Rdata& d) -> double& { return d.y1; },
                                       [](Rdata& d) -> double& { return d.x2; }, [](Rdata& d) -> double& { return d.y2; }};
  const KindCase kinds[] = {
      {"line", Line(1, 2, 3, 4), lineEnds},
      {"line with one end taken", partial, lineEnds},
      {"line with a working mark", marked, lineEnds},
      {"arc",
       Arc(5, 6, 2, 10, 200, 0.5, 30),
       {[](Rdata& d) -> double& { return d.ex1; }, [](Rdata& d) -> double& { return d.ey1; },
        [](Rdata& d) -> double& { return d.r; }, [](Rdata& d) -> double& { return d.henpei; },
        [](Rdata& d) -> double& { return d.katamuki; }}},
      {"point", Point(7, 8), {[](Rdata& d) -> double& { return d.tx1; }, [](Rdata& d) -> double& { return d.ty1; }}},
      {"text",
       Text(1, 2, 30, 2, 0),
       {[](Rdata& d) -> double& { return d.mx1; }, [](Rdata& d) -> double& { return d.my2; },
        [](Rdata& d) -> double& { return d.kakudo; }}},
  };
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = std::numeric_limits<double>::denorm_min(), huge = std::numeric_limits<double>::max();
  const double values[] = {0.0, -0.0, 1.5, -2.25, 360, tiny, -tiny, huge, -huge, inf, -inf, nan, -nan};
  for (const KindCase& k : kinds) {
    for (size_t f = 0; f < k.fields.size(); ++f)
      for (const double v : values) {
        SCOPED_TRACE(testing::Message() << k.name << " field " << f << " = " << v);
        Rdata a = k.record;
        k.fields[f](a) = v;
        Rdata b = a;
        EXPECT_EQ(placed.Make(a), still.Make(b));
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
      }
  }
}

}  // namespace
}  // namespace kelvo
