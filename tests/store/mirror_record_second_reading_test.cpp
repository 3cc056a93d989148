// A second, independent model of mirroring element records across a line, compared with the
// store's mirror on random records and axes (vertical, horizontal, oblique, two equal points).
#include "store/mirror_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "support/first_differences.h"

namespace kelvo {
namespace {

using test::Listed;

// An axis given by two points in either order. The points may coincide, in which case the model
// takes the vertical line through them.
struct Axis {
  double x1, y1, x2, y2;
};

// Drops a perpendicular from the point to the axis and steps the same distance beyond its foot
// (fx, fy). For the axis (0,0)-(10,10) and the point (4,0), t is 40/200 = 0.2, the foot is (2,2)
// and the image (0,4). x and y are taken by value, so a caller may pass the same variables as
// input and output.
void ModelReflect(const Axis& a, double x, double y, double& ox, double& oy) {
  double fx, fy;
  // Tested before the level case, so two equal points end here as a vertical axis and never reach
  // the division by l, which would be zero for them.
  if (std::fabs(a.x1 - a.x2) <= 1e-16) {
    fx = a.x1, fy = y;
  } else if (std::fabs(a.y1 - a.y2) <= 1e-16) {
    fx = x, fy = a.y1;
  } else {
    // The ends are ordered left to right so that an axis given either way round runs through the
    // same arithmetic and gives the same rounding.
    const bool firstLeft = a.x1 < a.x2;
    const double ax = firstLeft ? a.x1 : a.x2, ay = firstLeft ? a.y1 : a.y2;
    const double bx = firstLeft ? a.x2 : a.x1, by = firstLeft ? a.y2 : a.y1;
    const double l = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    const double t = ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / l;
    fx = ax + t * (bx - ax), fy = ay + t * (by - ay);
  }
  ox = fx - (x - fx);
  oy = y - 2 * (y - fy);
}

// Direction in degrees, from 0 up to a full turn: atan2 gives -90 for straight down, which becomes
// 270.
double ModelDirection(double fromx, double fromy, double tox, double toy) {
  double a = std::atan2(toy - fromy, tox - fromx) * 180.0 / M_PI;
  if (a < 0) a += 360;
  return a;
}

// The point on the plain circle at the given angle; henpei and katamuki play no part. The folded
// angle w serves just the test for zero, so 0 and 360 both give exactly (cx + r, cy) without the
// rounding of sin and cos.
void ModelCirclePoint(double cx, double cy, double r, double angle, double& x, double& y) {
  double w = angle;
  if (w >= 360)
    w -= 360;
  else if (w < 0)
    w += 360;
  if (std::fabs(w) <= 1e-6) {
    x = cx + r, y = cy;
    return;
  }
  x = cx + r * std::cos(angle * M_PI / 180.0);
  y = cy + r * std::sin(angle * M_PI / 180.0);
}

// False for the kinds that are not mirrored.
bool ModelMirror(const Axis& a, Rdata& c) {
  // The record is changed in place. Fields not assigned below, such as r, henpei, a point's two
  // angles and the attributes, must come through as they were, and a kind that is refused is left
  // untouched.
  switch (c.ztyp) {
    case DrSen:
      ModelReflect(a, c.x1, c.y1, c.x1, c.y1);
      ModelReflect(a, c.x2, c.y2, c.x2, c.y2);
      return true;
    case DrTen:
      ModelReflect(a, c.tx1, c.ty1, c.tx1, c.ty1);
      return true;
    case DrMozi: {
      double p1x, p1y, p2x, p2y;
      ModelReflect(a, c.mx1, c.my1, p1x, p1y);
      ModelReflect(a, c.mx2, c.my2, p2x, p2y);
      // The images change places: the new start is the image of the old end. Both are computed
      // into locals first, since writing one end straight away would lose the other's source.
      c.mx1 = p2x, c.my1 = p2y, c.mx2 = p1x, c.my2 = p1y;
      c.kakudo = ModelDirection(p2x, p2y, p1x, p1y);
      return true;
    }
    case Dren: {
      double sx, sy, ex, ey, cx, cy;
      // Both arc ends are taken from the old centre and angles, so this has to come before either
      // is overwritten.
      ModelCirclePoint(c.ex1, c.ey1, c.r, c.kaisikaku, sx, sy);
      ModelCirclePoint(c.ex1, c.ey1, c.r, c.syurokaku, ex, ey);
      ModelReflect(a, c.ex1, c.ey1, cx, cy);
      ModelReflect(a, sx, sy, sx, sy);
      ModelReflect(a, ex, ey, ex, ey);
      c.ex1 = cx, c.ey1 = cy;
      // A reflection reverses the sense of rotation, so the old end's image gives the new start
      // angle. An arc 0..90 across the level line through its centre becomes 270..0.
      c.kaisikaku = ModelDirection(cx, cy, ex, ey);
      c.syurokaku = ModelDirection(cx, cy, sx, sy);
      // The tilt changes sign and is folded once: 33.3 becomes 326.7, and 360 becomes 0.
      double k = -c.katamuki;
      if (k >= 360)
        k -= 360;
      else if (k < 0)
        k += 360;
      c.katamuki = k;
      return true;
    }
    default:
      return false;
  }
}

// The tolerance is absolute up to a magnitude of 1 and relative to the first argument above it:
// 1e-7 for 0.5, 1e-5 for 100.
bool Close(double a, double b) { return std::fabs(a - b) <= 1e-7 * std::max(1.0, std::fabs(a)); }
// Angles that name the same direction (0 and 360 alike).
bool SameAngle(double a, double b) {
  // The second test catches angles on either side of the full turn: 0 and 359.99999999 differ by
  // almost 360 yet count as the same.
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d <= 1e-7 || 360 - d <= 1e-7;
}

// Lists the fields in which the two records disagree; an empty string means they match. Angles
// that were recomputed or folded go through ang, because 0 and 360 are equally good answers there,
// and everything else through num.
std::string Differs(const Rdata& want, const Rdata& got) {
  std::ostringstream o;
  auto num = [&](const char* n, double w, double g) {
    if (!Close(w, g)) o << " " << n << " expected " << w << " got " << g;
  };
  auto ang = [&](const char* n, double w, double g) {
    if (!SameAngle(w, g)) o << " " << n << " expected " << w << " got " << g;
  };
  switch (want.ztyp) {
    case DrSen:
      num("x1", want.x1, got.x1), num("y1", want.y1, got.y1), num("x2", want.x2, got.x2), num("y2", want.y2, got.y2);
      break;
    case DrTen:
      num("tx1", want.tx1, got.tx1), num("ty1", want.ty1, got.ty1);
      num("tkakudo", want.tkakudo, got.tkakudo), num("yakakudo", want.yakakudo, got.yakakudo);
      break;
    case DrMozi:
      num("mx1", want.mx1, got.mx1), num("my1", want.my1, got.my1), num("mx2", want.mx2, got.mx2);
      num("my2", want.my2, got.my2), ang("kakudo", want.kakudo, got.kakudo);
      break;
    case Dren:
      num("ex1", want.ex1, got.ex1), num("ey1", want.ey1, got.ey1), num("r", want.r, got.r);
      num("henpei", want.henpei, got.henpei);
      ang("kaisikaku", want.kaisikaku, got.kaisikaku), ang("syurokaku", want.syurokaku, got.syurokaku);
      ang("katamuki", want.katamuki, got.katamuki);
      break;
    default:
      break;
  }
  // Mirroring must not touch the attributes, so they are compared exactly.
  if (want.typ != got.typ || want.col != got.col || want.glp != got.glp || want.lay != got.lay ||
      want.flg != got.flg)
    o << " attributes changed";
  return o.str();
}

// Results worked out by hand and compared with the store's mirror directly, without the model, so
// an error shared by both would still show here.
TEST(MirrorRecordSecondReading, NamedCases) {
  // A quarter arc about the vertical line through its centre becomes 90..180.
  Rdata arc;
  arc.ztyp = Dren;
  arc.ex1 = 5, arc.ey1 = 7, arc.r = 3, arc.kaisikaku = 0, arc.syurokaku = 90, arc.henpei = 1;
  Rdata got = arc;
  // With the axis x = 5 the start point (8,7) goes to (2,7), direction 180, while the end point
  // (5,10) lies on the axis and keeps direction 90.
  ASSERT_TRUE(MirrorRecord(MirrorAxisOf(5, 0, 5, 10), got));
  EXPECT_NEAR(got.kaisikaku, 90, 1e-9);
  EXPECT_NEAR(got.syurokaku, 180, 1e-9);
  // Two equal points mirror across the vertical line through them.
  Rdata line;
  line.ztyp = DrSen;
  line.x1 = 1, line.y1 = 2, line.x2 = 3, line.y2 = 4;
  got = line;
  ASSERT_TRUE(MirrorRecord(MirrorAxisOf(10, 10, 10, 10), got));
  // Across x = 10: 10 - (1 - 10) = 19, and for the other end 10 - (3 - 10) = 17.
  EXPECT_DOUBLE_EQ(got.x1, 19);
  EXPECT_DOUBLE_EQ(got.y1, 2);
  EXPECT_DOUBLE_EQ(got.x2, 17);
  // A level text across a vertical axis stays level and starts at its old end's image; across a
  // level axis it turns to 180.
  Rdata text;
  text.ztyp = DrMozi;
  text.mx1 = 0, text.my1 = 0, text.mx2 = 10, text.my2 = 0;
  got = text;
  ASSERT_TRUE(MirrorRecord(MirrorAxisOf(20, 0, 20, 5), got));
  EXPECT_DOUBLE_EQ(got.mx1, 30);
  EXPECT_DOUBLE_EQ(got.mx2, 40);
  EXPECT_TRUE(SameAngle(got.kakudo, 0));
  got = text;
  ASSERT_TRUE(MirrorRecord(MirrorAxisOf(0, 5, 9, 5), got));
  EXPECT_NEAR(got.kakudo, 180, 1e-9);
}

TEST(MirrorRecordSecondReading, MatchesTheModelOnRandomRecordsAndAxes) {
  std::mt19937 rng(31337);
  std::uniform_real_distribution<double> coord(-100, 100);
  std::uniform_int_distribution<int> grid(-10, 10);
  // Seven kinds are drawn but the model mirrors four, so the refusal of the others is compared
  // too.
  std::uniform_int_distribution<int> kind(0, 6);
  std::vector<std::string> differences;
  for (int n = 0; n < 5000; ++n) {
    Axis a{};
    // Three of five rounds take the special axes and two the oblique ones. The special axes use
    // whole numbers, so their equal coordinates are exactly equal.
    switch (n % 5) {
      case 0:  // vertical
        a.x1 = a.x2 = grid(rng), a.y1 = grid(rng), a.y2 = a.y1 + 1 + rng() % 5;
        break;
      case 1:  // level
        // The second point lies 1 to 5 to the left of the first, so level axes run right to left.
        a.y1 = a.y2 = grid(rng), a.x1 = grid(rng), a.x2 = a.x1 - 1 - rng() % 5;
        break;
      case 2:  // two equal points
        a.x1 = a.x2 = grid(rng), a.y1 = a.y2 = grid(rng);
        break;
      default:  // oblique, either end first
        // x2 starts at least 1 to the right of x1, which keeps these axes away from the vertical
        // case; the swap below then puts the right end first about half the time.
        a.x1 = coord(rng), a.y1 = coord(rng), a.x2 = a.x1 + 1 + std::fabs(coord(rng)),
        a.y2 = a.y1 + coord(rng) + 0.5;
        if (rng() % 2) std::swap(a.x1, a.x2), std::swap(a.y1, a.y2);
    }
    const bool axisParallel = n % 5 < 3;
    Rdata d;
    d.ztyp = static_cast<ZuDrawType>(kind(rng));
    d.typ = 3, d.col = 5, d.glp = 2, d.lay = 7, d.flg = static_cast<uint8_t>(rng() % 2);
    if (d.ztyp == Dren) {
      d.ex1 = coord(rng), d.ey1 = coord(rng), d.r = 1 + std::fabs(coord(rng));
      // Quarter turns, both names of the zero direction and a value just short of 360, where
      // folding and rounding matter most.
      const double angles[] = {0, 90, 180, 270, 360, 33.3, 200.5, 359.9999999};
      d.kaisikaku = angles[rng() % 8];
      // At least a third of the arcs start and end at the same angle.
      d.syurokaku = rng() % 3 == 0 ? d.kaisikaku : angles[rng() % 8];
      d.katamuki = angles[rng() % 8];
      // Ellipses only across vertical and level axes, where the mirror is exact either way.
      d.henpei = axisParallel && rng() % 2 ? 0.5 : 1.0;
    } else if (d.ztyp == DrTen) {
      d.tx1 = coord(rng), d.ty1 = coord(rng), d.tkakudo = 30, d.yakakudo = 12;
    } else {
      d.x1 = coord(rng), d.y1 = coord(rng), d.x2 = coord(rng), d.y2 = coord(rng);
      if (d.ztyp == DrMozi) d.kakudo = 17;
    }
    // Each side mirrors its own copy; d keeps the input for the message below.
    Rdata want = d, got = d;
    const bool wantDone = ModelMirror(a, want);
    const bool gotDone = MirrorRecord(MirrorAxisOf(a.x1, a.y1, a.x2, a.y2), got);
    std::string diff;
    if (wantDone != gotDone)
      diff = " mirrored expected " + std::to_string(wantDone) + " got " + std::to_string(gotDone);
    else if (wantDone)
      diff = Differs(want, got);
    if (!diff.empty()) {
      std::ostringstream o;
      o << "kind " << int(d.ztyp) << " axis (" << a.x1 << "," << a.y1 << ")-(" << a.x2 << "," << a.y2 << ")";
      if (d.ztyp == Dren)
        o << " arc ks " << d.kaisikaku << " ke " << d.syurokaku << " tilt " << d.katamuki << " henpei "
          << d.henpei;
      // Mismatches are collected rather than failing at once, so a single run reports on all 5000
      // records.
      differences.push_back(o.str() + ":" + diff);
    }
  }
  EXPECT_TRUE(differences.empty()) << differences.size() << " differences:" << Listed(differences);
}

}  // namespace
}  // namespace kelvo
