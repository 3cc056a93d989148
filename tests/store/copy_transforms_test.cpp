// Committing the copy buffer: moves, scales about the base point, rotations, constrained
// displacements, mirrors, the guards and the undo step a commit writes.
#include "geometry/arc_ellipse.h"
#include "geometry/point_angle.h"
#include "store/element_store.h"

#include "store_test_support.h"

#include <cstring>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace kelvo {
namespace {

using test::Arc;
using test::Line;
using test::Point;
using test::Text;

// Default arguments of a plain copy: no constraint, keep group and layer, a copy of its own step.
struct Commit {
  double x0 = 0, y0 = 0;
  int32_t mode = 0;
  // kx and ky are where the base point lands, so the base itself is (kx - x0, ky - y0). A test
  // that displaces by x0 = 5 also sets kx = 5 to keep the base at the origin; changing one without
  // the other moves the centre of scaling and turning.
  double kx = 0, ky = 0, angle = 0, axis = 0, bx = 1, by = 1;
  uint8_t kakikomi = 0, glp = 0, lay = 0;
  bool copy = true;
  uint8_t flg = 0;
  bool clear = true, skipAux = false;
  void Run(Tdrawinp& st) const {
    st.Copy_Mainadd(x0, y0, mode, kx, ky, angle, axis, bx, by, kakikomi, glp, lay, copy, flg, clear, skipAux);
  }
  // The pen arguments sit between clear and skipAux in this call, so the two argument lists can't
  // be swapped by appending. They are parameters here, not fields, because Run has no use for
  // them.
  void Run2(Tdrawinp& st, bool pen = false, int32_t pencol = 0, int32_t pensyu = 0) const {
    st.Copy_Mainadd2(x0, y0, mode, kx, ky, angle, axis, bx, by, kakikomi, glp, lay, copy, flg, clear, pen, pencol,
                     pensyu, skipAux);
  }
};

// An independent affine map: translate by -B, scale, rotate, translate to K.
struct Affine {
  double m[2][3];
  static Affine Of(double bx, double by, double deg, double Bx, double By, double Kx, double Ky) {
    const double t = deg * M_PI / 180, c = std::cos(t), s = std::sin(t);
    Affine a;
    // The columns carry the factors and the rotation is applied after them, so a non-uniform scale
    // acts along the unturned x and y axes.
    a.m[0][0] = c * bx, a.m[0][1] = -s * by;
    a.m[1][0] = s * bx, a.m[1][1] = c * by;
    // The offset is solved from the condition that B lands on K. With factor 2, no turn and B = K
    // = (10, 10) it is 10 - 20 = -10 on both axes, which sends (11, 10) to (12, 10).
    a.m[0][2] = Kx - (a.m[0][0] * Bx + a.m[0][1] * By);
    a.m[1][2] = Ky - (a.m[1][0] * Bx + a.m[1][1] * By);
    return a;
  }
  void Apply(double x, double y, double& ox, double& oy) const {
    ox = m[0][0] * x + m[0][1] * y + m[0][2];
    oy = m[1][0] * x + m[1][1] * y + m[1][2];
  }
};

// The tolerance grows with the size of the values but doesn't fall below 1e-9: a scale of 3000
// allows 3e-6.
void ExpectNear(double a, double b, double scale = 1) { EXPECT_NEAR(a, b, 1e-9 * std::max(1.0, scale)); }

// Whether the coordinates are the wanted ones, each to within 4 ulps (as EXPECT_DOUBLE_EQ).
template <size_t N>
testing::AssertionResult CoordsAre(const std::array<double, N>& got, const std::array<double, N>& want) {
  for (size_t i = 0; i < N; ++i) {
    // Matches turns the matcher into a plain bool, so a mismatch is reported through the returned
    // result, with the whole set of coordinates, and the caller's EXPECT_TRUE shows its own line.
    if (!testing::Matches(testing::DoubleEq(want[i]))(got[i])) {
      auto fail = testing::AssertionFailure() << "coordinate " << i << " is " << got[i] << ", wanted " << want[i]
                                              << "; got";
      for (double v : got) fail << " " << v;
      return fail;
    }
  }
  return testing::AssertionSuccess();
}
testing::AssertionResult LineIs(const Rdata& d, double x1, double y1, double x2, double y2) {
  // N is spelled out because it can't be deduced from a braced list.
  return CoordsAre<4>({d.x1, d.y1, d.x2, d.y2}, {x1, y1, x2, y2});
}
testing::AssertionResult PointIs(const Rdata& d, double x, double y) { return CoordsAre<2>({d.tx1, d.ty1}, {x, y}); }

TEST(CopyMainadd, UnitCommitIsAnExactCopyAndTargetsGroupAndLayer) {
  // 0 keeps the record's own group 3 and layer 7, 1 replaces both with 9 and 11, and 2 replaces
  // the group but leaves layer 7.
  for (uint8_t kakikomi : {0, 1, 2}) {
    SCOPED_TRACE(kakikomi);
    Tdrawinp st;
    st.FDDStrList << "abc";
    st.FCopydata = {Line(1.25, 2.5, 3.75, -4, 3, 7), Text(1, 1, 5, 2, 0, 3, 7), Arc(2, 3, 4, 10, 80, 0.5, 20, 3, 7),
                    Point(-6, 7.5, 3, 7)};
    Commit c;
    c.kakikomi = kakikomi, c.glp = 9, c.lay = 11;
    c.Run(st);
    ASSERT_EQ(st.Fdata.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      Rdata want = st.FCopydata[i];
      if (kakikomi == 1) want.glp = 9, want.lay = 11;
      if (kakikomi == 2) want.glp = 9;
      Rdata got = st.Fdata[i];
      // The store starts without strings, so the one text string, "abc", ends up at index 0. Only
      // the expected record is adjusted; the stored one is compared as it is.
      if (want.ztyp == DrMozi) want.s = 0, want.kakudo = 0;
      // Comparing raw bytes also catches a change in a field that no assertion here names.
      EXPECT_EQ(0, std::memcmp(&want, &got, sizeof(Rdata))) << "record " << i;
    }
    EXPECT_EQ(st.FStrList, QStringList{"abc"});
    // Three of the four records count as sen: the line, the arc and the point. Texts have a
    // counter of their own, mozi.
    EXPECT_EQ(st.Kazu_Data[kakikomi ? 9 : 3][kakikomi == 1 ? 11 : 7].sen, 3);
  }
}

TEST(CopyMainadd, GuardsCommitNothingAndKeepTheJournal) {
  struct Case {
    // The displacement guard needs both coordinates at -90000; one alone is an ordinary move. A
    // factor of exactly 0 stops the commit, while 1e-9 still passes.
    double x0, y0, bx, by;
    bool commits;
  } cases[] = {
      {-90000, -90000, 1, 1, false}, {-90000, 0, 1, 1, true}, {0, -90000, 1, 1, true},
      {0, 0, 0, 1, false},           {0, 0, 1, 0, false},     {0, 0, 1e-9, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x0 << " " << k.y0 << " " << k.bx << " " << k.by);
    Tdrawinp st;
    st.data_add(Line(0, 0, 5, 5));  // a journal the guard must keep
    st.FCopydata = {Point(1, 1)};
    Commit c;
    c.x0 = k.x0, c.y0 = k.y0, c.bx = k.bx, c.by = k.by;
    c.Run(st);
    EXPECT_EQ(st.Fdata.size(), k.commits ? 2u : 1u);
    EXPECT_EQ(st.FDdata.size(), 1u);  // either the old step, or the commit's own
    if (!k.commits) {
      // The size is 1 in both outcomes, so the kind tells them apart: the kept entry is the line
      // added above, whereas a commit would have left one for the point.
      EXPECT_EQ(st.FDdata[0].ztyp, DrSen);
    }
  }
}

TEST(CopyMainadd, ConstraintModesMoveAlongOneAxis) {
  struct Case {
    // Mode 1 keeps the x part, mode 2 the y part, and mode 3 the larger of the two, with a tie
    // going to y: (30, 30) moves by (0, 30). The values 7 and -1 behave like 0 and move freely.
    int32_t mode;
    double dx, dy, wantX, wantY;
  } cases[] = {
      {1, 30, 40, 30, 0}, {2, 30, 40, 0, 40}, {3, 30, 40, 0, 40}, {3, 40, 30, 40, 0},
      {3, 30, 30, 0, 30}, {7, 30, 40, 30, 40}, {0, 30, 40, 30, 40}, {-1, 30, 40, 30, 40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << " D " << k.dx << "," << k.dy);
    Tdrawinp st;
    st.FCopydata = {Point(3, 4), Line(1, 2, 6, 9)};
    Commit c;
    // Adding 100 and 50 puts the base point away from the origin. With unit factors and no turn
    // its position must not show in the result.
    c.mode = k.mode, c.x0 = k.dx, c.y0 = k.dy, c.kx = 100 + k.dx, c.ky = 50 + k.dy;
    c.Run(st);
    ASSERT_EQ(st.Fdata.size(), 2u);
    EXPECT_TRUE(PointIs(st.Fdata[0], 3 + k.wantX, 4 + k.wantY));
    EXPECT_TRUE(LineIs(st.Fdata[1], 1 + k.wantX, 2 + k.wantY, 6 + k.wantX, 9 + k.wantY));
  }
}

TEST(CopyMainadd, AxisAngleConstrainsTheDisplacementAlongTurnedAxes) {
  // Axis 30 degrees: u along it, v across it. Modes 1 and 2 keep the part of D along u or v and
  // leave the scale correction whole, so the base point moves by that part alone; mode 3 turns
  // its zero-angle offset (scale correction included) onto the axis through the origin.
  const double c = std::cos(30 * M_PI / 180), s = std::sin(30 * M_PI / 180);
  struct Case {
    const char* what;
    int32_t mode;
    double dx, dy, bx, by, scale;
    double moveX, moveY;  // how far the base point moves
  } cases[] = {
      {"mode 1: along the axis", 1, 10, 0, 0, 0, 1, 10 * c * c, 10 * c * s},
      {"mode 2: across the axis", 2, 10, 0, 0, 0, 1, 10 * s * s, -10 * s * c},
      {"mode 3, larger x: as mode 1", 3, 10, 0, 0, 0, 1, 10 * c * c, 10 * c * s},
      {"mode 3, larger y: as mode 2", 3, 0, 10, 0, 0, 1, -10 * c * s, 10 * c * c},
      {"mode 1 scaled about (4, 2): the correction stays whole", 1, 10, 0, 4, 2, 2, 10 * c * c, 10 * c * s},
      // S = (-4, -2); the zero-angle offset (6, -2) is turned onto u; the base moves by that less S.
      {"mode 3 scaled about (4, 2)", 3, 10, 0, 4, 2, 2, (6 * c - 2 * s) * c + 4, (6 * c - 2 * s) * s + 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Tdrawinp st;
    // The record sits exactly on the base point, so scaling about that point doesn't shift it and
    // the difference measured below is the movement alone. In the last case that is about (7.634,
    // 4.098): 6c - 2s is 4.196, laid along the axis as (3.634, 2.098), plus (4, 2).
    st.FCopydata = {Point(k.bx, k.by)};
    Commit cm;
    cm.mode = k.mode, cm.axis = 30, cm.x0 = k.dx, cm.y0 = k.dy, cm.kx = k.bx + k.dx, cm.ky = k.by + k.dy;
    cm.bx = cm.by = k.scale;
    cm.Run(st);
    ASSERT_EQ(st.Fdata.size(), 1u);
    EXPECT_NEAR(st.Fdata[0].tx1 - k.bx, k.moveX, 1e-12);
    EXPECT_NEAR(st.Fdata[0].ty1 - k.by, k.moveY, 1e-12);
  }
}

TEST(CopyMainadd, ScalesAboutTheBasePoint) {
  Tdrawinp st;
  st.FCopydata = {Point(11, 10), Point(10, 10)};
  Commit c;
  // x0 and y0 stay 0, so the base point is (10, 10) itself. The first point's distance of 1
  // doubles to 2, and the second point, lying on the base, must not move.
  c.bx = c.by = 2, c.kx = 10, c.ky = 10;
  c.Run(st);
  EXPECT_TRUE(PointIs(st.Fdata[0], 12, 10));
  EXPECT_TRUE(PointIs(st.Fdata[1], 10, 10));
}

TEST(CopyMainadd, ModeZeroAgreesWithAnIndependentAffineMap) {
  // The fixed seed repeats the same sequence of draws, so a failing round can be run again.
  std::mt19937 rng(7);
  // Angles go beyond a full turn in both directions. Factors start at 0.1 because a zero factor
  // would make the commit do nothing; their signs are drawn separately below.
  std::uniform_real_distribution<double> pos(-500, 500), ang(-400, 400), fac(0.1, 3), u(0, 1);
  for (int round = 0; round < 40; ++round) {
    Tdrawinp st;
    for (int i = 0; i < 20; ++i) {
      st.FCopydata.push_back(Line(pos(rng), pos(rng), pos(rng), pos(rng)));
      st.FCopydata.push_back(Point(pos(rng), pos(rng)));
      st.FCopydata.push_back(Arc(pos(rng), pos(rng), 5));
    }
    const double x0 = pos(rng), y0 = pos(rng), kx = pos(rng), ky = pos(rng), a = ang(rng);
    const double bx = fac(rng) * (u(rng) < 0.3 ? -1 : 1), by = fac(rng) * (u(rng) < 0.3 ? -1 : 1);
    Commit c;
    c.x0 = x0, c.y0 = y0, c.kx = kx, c.ky = ky, c.angle = a, c.bx = bx, c.by = by;
    c.Run(st);
    ASSERT_EQ(st.Fdata.size(), st.FCopydata.size());
    // The base point goes in as K minus the displacement, the relation the commit arguments imply.
    const Affine m = Affine::Of(bx, by, a, kx - x0, ky - y0, kx, ky);
    for (size_t i = 0; i < st.Fdata.size(); ++i) {
      const Rdata& in = st.FCopydata[i];
      const Rdata& out = st.Fdata[i];
      double x, y;
      switch (in.ztyp) {
        case DrSen:
          m.Apply(in.x1, in.y1, x, y);
          ExpectNear(out.x1, x, 3000), ExpectNear(out.y1, y, 3000);
          m.Apply(in.x2, in.y2, x, y);
          ExpectNear(out.x2, x, 3000), ExpectNear(out.y2, y, 3000);
          break;
        case DrTen:
          m.Apply(in.tx1, in.ty1, x, y);
          ExpectNear(out.tx1, x, 3000), ExpectNear(out.ty1, y, 3000);
          break;
        default:
          // For arcs just the centre is compared: unequal factors turn a circle into an ellipse,
          // whose radius and angles this affine map doesn't give.
          m.Apply(in.ex1, in.ey1, x, y);
          ExpectNear(out.ex1, x, 3000), ExpectNear(out.ey1, y, 3000);
          break;
      }
    }
  }
}

TEST(CopyMainadd, QuarterTurnIsNotSnappedToExactValues) {
  Tdrawinp st;
  st.FCopydata = {Point(1000, 0)};
  Commit c;
  c.angle = 90;
  c.Run(st);
  // The cosine of 90 degrees computed in doubles is about 6e-17, which makes x about 6e-14 here.
  // The test pins that this residue is kept, so rounding it to 0 would fail even though the
  // position is nearly the same.
  EXPECT_NE(st.Fdata[0].tx1, 0.0);
  EXPECT_NEAR(st.Fdata[0].tx1, 0, 1e-12);
  EXPECT_DOUBLE_EQ(st.Fdata[0].ty1, 1000);
}

TEST(CopyMainadd, LineMarkersChooseWhichEndsFollow) {
  Tdrawinp st;
  Rdata partial = Line(0, 0, 10, 0);
  partial.Pflg = 2;
  Rdata fixed = Line(0, 0, 10, 0);
  fixed.Pflg = 5;
  st.FCopydata = {partial, fixed};
  Commit c;
  c.x0 = 3, c.y0 = 4, c.kx = 3, c.ky = 4;
  c.Run(st);
  EXPECT_TRUE(LineIs(st.Fdata[0], 0, 0, 13, 4));  // marker 2: only the second end follows
  EXPECT_TRUE(LineIs(st.Fdata[1], 0, 0, 10, 0));  // marker 5: neither does
  // The stored copies carry marker 0 whichever marker the buffer had, so the partial following is
  // used up by the commit.
  EXPECT_EQ(st.Fdata[0].Pflg, 0);
  EXPECT_EQ(st.Fdata[1].Pflg, 0);
}

TEST(CopyMainadd, AuxiliaryFilterAndForeignKinds) {
  Tdrawinp st;
  st.FDDStrList << "t";
  Rdata aux = Line(0, 0, 1, 1);
  aux.typ = 9;
  Rdata auxArc = Arc(0, 0, 1);
  auxArc.typ = 9;
  Rdata auxPoint = Point(1, 1);
  auxPoint.typ = 9;
  Rdata text = Text(0, 0, 1, 0, 0);
  text.typ = 9;
  Rdata tri = Line(0, 0, 1, 1);
  tri.ztyp = Drsankaku;
  Rdata box = Line(0, 0, 1, 1);
  box.ztyp = DrBox;
  st.FCopydata = {aux, auxArc, auxPoint, text, tri, box};
  Commit c;
  // Type 9 removes the line and the arc, but the point and the text with the same type stay. The
  // records turned into Drsankaku and DrBox are left out as well, so two of the six remain, in
  // buffer order.
  c.skipAux = true;
  c.Run(st);
  ASSERT_EQ(st.Fdata.size(), 2u);
  EXPECT_EQ(st.Fdata[0].ztyp, DrTen);
  EXPECT_EQ(st.Fdata[1].ztyp, DrMozi);
}

TEST(CopyMainadd, MirroredTextsStillReadForward) {
  struct Case {
    double bx, by, angle;
  } cases[] = {{-1, 1, 330}, {1, -1, 150}, {-1, -1, 210}};
  // The text is 10 long at 30 degrees, so its second point lies (8.66, 5) from the first.
  const double c30 = std::cos(M_PI / 6) * 10, s30 = 5;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.bx << " " << k.by);
    Tdrawinp st;
    st.FDDStrList << "t";
    Rdata t = Text(2, 3, 2 + c30, 3 + s30, 0);
    t.kakudo = 30;
    st.FCopydata = {t};
    Commit c;
    c.bx = k.bx, c.by = k.by;
    c.Run(st);
    const Rdata& o = st.Fdata[0];
    // With bx = -1 the direction (c, s) becomes (-c, s), which is 150 degrees; swapping the ends
    // turns it round to 330. With by = -1 the image points to 330 and the swap gives 150. Two
    // mirrors are a half turn without a swap: 30 + 180 = 210.
    EXPECT_NEAR(o.kakudo, k.angle, 1e-9);
    if (k.bx < 0 && k.by < 0) {
      EXPECT_NEAR(o.mx1, -2, 1e-12);
      EXPECT_NEAR(o.my1, -3, 1e-12);
    } else {
      // The new first point is the image of the old second point.
      EXPECT_NEAR(o.mx1, k.bx * (2 + c30), 1e-12);
      EXPECT_NEAR(o.my1, k.by * (3 + s30), 1e-12);
    }
  }
}

// The point of an ellipse at parametric angle t.
void EllipseAt(const Rdata& e, double t, double& x, double& y) {
  const double a = t * M_PI / 180, tilt = e.katamuki * M_PI / 180;
  // henpei is the second radius as a fraction of r. The point is built on the ellipse's own axes
  // first and then turned by the tilt and moved to the centre.
  const double lx = e.r * std::cos(a), ly = e.r * e.henpei * std::sin(a);
  x = e.ex1 + lx * std::cos(tilt) - ly * std::sin(tilt);
  y = e.ey1 + lx * std::sin(tilt) + ly * std::cos(tilt);
}

// Every point of `in` scaled by (bx, by) lies on `out` (distance of the implicit form).
void ExpectScaledEllipse(const Rdata& in, const Rdata& out, double bx, double by) {
  for (int i = 0; i < 36; ++i) {
    double x, y;
    EllipseAt(in, i * 10, x, y);
    x *= bx, y *= by;
    // Turning back by the tilt of the result brings the point onto that ellipse's own axes, where
    // the sum of squares is 1 on the curve. The check doesn't depend on which of the two radii is
    // stored as r.
    const double t = -out.katamuki * M_PI / 180;
    const double px = (x - out.ex1) * std::cos(t) - (y - out.ey1) * std::sin(t);
    const double py = (x - out.ex1) * std::sin(t) + (y - out.ey1) * std::cos(t);
    const double rr = out.r, rs = out.r * out.henpei;
    EXPECT_NEAR(px * px / (rr * rr) + py * py / (rs * rs), 1, 1e-9) << "point " << i;
  }
}

TEST(CopyMainadd, NonUniformScaleOfCirclesAndUprightEllipses) {
  struct Case {
    double r, flat, tilt, bx, by, wantR, wantFlat;
  } cases[] = {
      {10, 1, 0, 2, 1, 20, 0.5},
      // The radius of an ellipse turned upright runs along y: it follows the y factor.
      {10, 0.5, 90, 2, 1, 10, 1},
      {10, 0.5, 270, 1, 3, 30, 1.0 / 6},
      {10, 0.5, 180, 2, 1, 20, 0.25},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "tilt " << k.tilt);
    Tdrawinp st;
    st.FCopydata = {Arc(0, 0, k.r, 0, 0, k.flat, k.tilt)};
    Commit c;
    c.bx = k.bx, c.by = k.by;
    c.Run(st);
    const Rdata& o = st.Fdata[0];
    // At tilt 270 with factors (1, 3), r runs along y and grows from 10 to 30 while the other
    // radius, 5 along x, stays, so the ratio is 5/30. At tilt 180 with (2, 1), r grows to 20 and
    // the ratio falls to 5/20.
    EXPECT_DOUBLE_EQ(o.r, k.wantR);
    EXPECT_NEAR(o.henpei, k.wantFlat, 1e-15);
    ExpectScaledEllipse(st.FCopydata[0], o, k.bx, k.by);
  }
}

TEST(CopyMainadd, MirroredArcsKeepTheirEndPointsMirrored) {
  struct Case {
    // Mirroring reverses the sense of an arc, so start and end trade places. With bx = -1 the ends
    // at 0 and 90 go to 180 and 90, and the arc runs from 90 to 180; with by = -1 they go to 0 and
    // 270, giving 270 to 0.
    double bx, by, start, end;
  } cases[] = {{-1, 1, 90, 180}, {1, -1, 270, 0}};
  for (const Case& k : cases) {
    Tdrawinp st;
    st.FCopydata = {Arc(0, 0, 10, 0, 90)};
    Commit c;
    c.bx = k.bx, c.by = k.by;
    c.Run(st);
    const Rdata& o = st.Fdata[0];
    EXPECT_NEAR(o.kaisikaku, k.start, 1e-9);
    EXPECT_NEAR(o.syurokaku, k.end, 1e-9);
  }
  // Any arc and one mirror: the new start is the mirror of the old end and vice versa; two
  // mirrors make a half turn, which keeps start and end.
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> ang(0, 360), pos(-50, 50);
  for (int i = 0; i < 50; ++i) {
    const Rdata in = Arc(pos(rng), pos(rng), 7, ang(rng), ang(rng), 1, ang(rng));
    // Odd i mirrors x and multiples of 3 mirror y, so i = 3 does both. Values such as 2 and 4 do
    // neither and are skipped below.
    const double bx = i % 2 ? -1 : 1, by = i % 3 ? 1 : -1;
    if (bx > 0 && by > 0) continue;
    Tdrawinp st;
    st.FCopydata = {in};
    Commit c;
    c.bx = bx, c.by = by;
    c.Run(st);
    const Rdata& o = st.Fdata[0];
    // End points are compared instead of angles because the same arc can be written with different
    // splits between the tilt and the start and end angles.
    const TpointDblDbl before = ArcEndPoints(in.ex1, in.ey1, in.r, in.kaisikaku, in.syurokaku, in.katamuki, 1);
    const TpointDblDbl after = ArcEndPoints(o.ex1, o.ey1, o.r, o.kaisikaku, o.syurokaku, o.katamuki, 1);
    const bool swap = bx * by < 0;
    EXPECT_NEAR(after.x1, bx * (swap ? before.x2 : before.x1), 1e-9);
    EXPECT_NEAR(after.y1, by * (swap ? before.y2 : before.y1), 1e-9);
    EXPECT_NEAR(after.x2, bx * (swap ? before.x1 : before.x2), 1e-9);
    EXPECT_NEAR(after.y2, by * (swap ? before.y1 : before.y2), 1e-9);
  }
}

TEST(CopyMainadd, DegenerateGeometryCommits) {
  Tdrawinp st;
  st.FDDStrList << "t";
  // A text whose ends coincide has no direction and an arc of radius 0 has no end directions, so
  // their angles are expected to be 0. The third arc has a radius but equal start and end, and
  // these must stay equal after the mirror.
  st.FCopydata = {Text(1, 1, 1, 1, 0), Arc(0, 0, 0, 30, 60), Arc(0, 0, 5, 40, 40)};
  Commit c;
  c.bx = -1;
  c.Run(st);
  ASSERT_EQ(st.Fdata.size(), 3u);
  EXPECT_EQ(st.Fdata[0].kakudo, 0);
  EXPECT_EQ(st.Fdata[1].kaisikaku, 0);
  EXPECT_EQ(st.Fdata[1].syurokaku, 0);
  EXPECT_NEAR(st.Fdata[2].kaisikaku, st.Fdata[2].syurokaku, 1e-9);
}

TEST(CopyMainadd, CopyIsOneUndoStepAndMoveJoinsTheCallersStep) {
  Tdrawinp st;
  st.data_add(Line(0, 0, 9, 9));
  st.FDDStrList << "s";
  st.FCopydata = {Line(0, 0, 1, 1), Text(0, 0, 1, 0, 0)};
  Commit c;
  c.x0 = 5, c.kx = 5;
  c.Run(st);
  // The two entries are the copied line and text; the entry of the earlier data_add is gone, so
  // one undo takes back the copy and nothing before it.
  ASSERT_EQ(st.FDdata.size(), 2u);
  test::UndoWalk(st);
  EXPECT_EQ(st.Fdata.size(), 1u);
  EXPECT_EQ(st.Kazu_Data[0][0].mozi, 0);
  test::UndoWalk(st);  // redo
  EXPECT_EQ(st.Fdata.size(), 3u);

  // A move: the caller clears the journal and deletes the source, then commits.
  Tdrawinp mv;
  mv.data_add(Line(0, 0, 1, 1));
  mv.Dcls();
  // The source is copied into the buffer before it is deleted, since the deletion removes it from
  // Fdata.
  mv.FCopydata = {mv.Fdata[0]};
  mv.data_del(0);
  Commit m;
  // With copy false the commit adds to the journal as it stands, so the deletion above and the new
  // line undo together.
  m.copy = false, m.x0 = 5, m.kx = 5, m.flg = 1;
  m.Run(mv);
  ASSERT_EQ(mv.FDdata.size(), 2u);
  EXPECT_EQ(mv.FDdata[0].UndoTyp, BDcopy);
  EXPECT_EQ(mv.FDdata[1].UndoTyp, BDel);
  EXPECT_EQ(mv.Fdata[0].flg, 1);
  test::UndoWalk(mv);
  ASSERT_EQ(mv.Fdata.size(), 1u);
  // An end at x = 1 shows that the source is back; the moved line would have ended at 6.
  EXPECT_DOUBLE_EQ(mv.Fdata[0].x2, 1);
}

TEST(CopyMainadd, BadBufferOrTargetNeverLeavesHalfACommit) {
  Tdrawinp st;
  st.FCopydata = {Point(1, 1), Text(0, 0, 1, 0, 4)};  // the text names a string the buffer lacks
  Commit c;
  c.Run(st);
  // One of the two records is left out for its missing string while the other still commits.
  EXPECT_EQ(st.Fdata.size(), 1u);
  Commit bad;
  bad.kakikomi = 1, bad.glp = 16;
  bad.Run(st);
  // Group 16 as the target stops the whole commit, so even the sound point isn't added and the
  // count stays 1.
  EXPECT_EQ(st.Fdata.size(), 1u);
}

TEST(CopyMainadd2, NegativeFactorMirrorsAboutTheAxisAngle) {
  // b_y = -1 with axis 30: the mirror image about the line through the base point at 30 degrees.
  Tdrawinp st;
  st.FCopydata = {Point(10, 0), Point(3, 7)};
  Commit c;
  c.by = -1, c.axis = 30;
  c.Run2(st);
  for (size_t i = 0; i < 2; ++i) {
    const Rdata& in = st.FCopydata[i];
    // Reflecting about a line at 30 degrees uses twice that angle, so (10, 0) goes to (5, 8.66).
    const double t = 60 * M_PI / 180;
    const double wx = in.tx1 * std::cos(t) + in.ty1 * std::sin(t);
    const double wy = in.tx1 * std::sin(t) - in.ty1 * std::cos(t);
    EXPECT_NEAR(st.Fdata[i].tx1, wx, 1e-12);
    EXPECT_NEAR(st.Fdata[i].ty1, wy, 1e-12);
  }
  // Both factors positive: the axis angle does not turn the copies.
  Tdrawinp plain;
  plain.FCopydata = {Point(10, 0)};
  Commit p;
  p.axis = 30;
  p.Run2(plain);
  EXPECT_DOUBLE_EQ(plain.Fdata[0].tx1, 10);
  EXPECT_DOUBLE_EQ(plain.Fdata[0].ty1, 0);
}

TEST(CopyMainadd2, PenOptionTakesTheLowBytes) {
  Tdrawinp st;
  st.FDDStrList << "t";
  Rdata t = Text(0, 0, 1, 0, 0);
  t.col = 3;
  st.FCopydata = {Line(0, 0, 1, 1), Arc(0, 0, 1), Point(0, 0), t};
  Commit c;
  // 0x105 has the low byte 5, which becomes the colour; 260 is 0x104, so the type becomes 4. Lines
  // and arcs take the type, the point takes the colour but keeps type 0, and the text keeps its
  // colour 3.
  c.Run2(st, true, 0x105, 260);
  EXPECT_EQ(st.Fdata[0].typ, 4);
  EXPECT_EQ(st.Fdata[0].col, 5);
  EXPECT_EQ(st.Fdata[1].typ, 4);
  EXPECT_EQ(st.Fdata[2].col, 5);
  EXPECT_EQ(st.Fdata[2].typ, 0);
  EXPECT_EQ(st.Fdata[3].col, 3);
}

TEST(CopyHantenadd, MirrorsAcrossALine) {
  Tdrawinp st;
  st.data_add(Line(0, 0, 1, 1));  // the previous step
  st.FDDStrList << "t";
  st.FCopydata = {Point(7, 1), Line(6, 0, 8, 2), Text(6, 0, 9, 0, 0)};
  // The mirror line is x = 5, so x becomes 10 - x: the point goes from 7 to 3, and the text's ends
  // from 6 and 9 to 4 and 1. Storing the 1 first keeps the text running left to right at angle 0.
  st.Copy_Hantenadd(5, 0, 5, 10, 0);
  ASSERT_EQ(st.Fdata.size(), 4u);
  EXPECT_EQ(st.Fdata[1].tx1, 3);
  EXPECT_EQ(st.Fdata[1].ty1, 1);
  EXPECT_EQ(st.Fdata[2].x1, 4);  // the ends keep their order
  EXPECT_EQ(st.Fdata[2].x2, 2);
  EXPECT_EQ(st.Fdata[3].mx1, 1);  // the text's ends swap
  EXPECT_EQ(st.Fdata[3].mx2, 4);
  EXPECT_EQ(st.Fdata[3].kakudo, 0);
  EXPECT_EQ(st.FDdata.size(), 3u);  // the journal was cleared for the copy
  // With a last argument of 1 the journal isn't cleared, so three more entries join the first
  // three, and the copies carry flg 1. The same buffer serves again, as the first call leaves it
  // filled.
  st.Copy_Hantenadd(5, 0, 5, 10, 1);
  EXPECT_EQ(st.FDdata.size(), 6u);
  EXPECT_EQ(st.Fdata.back().flg, 1);
}

TEST(CopyHantenadd, ArcsAndEllipsesMirrorExactly) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> ang(0, 360), pos(-50, 50), flat(0.2, 2);
  for (int i = 0; i < 60; ++i) {
    const double lx1 = pos(rng), ly1 = pos(rng), lx2 = pos(rng), ly2 = pos(rng);
    // Odd rounds use circles and even ones ellipses with a ratio from 0.2 to 2, so r may be the
    // longer or the shorter radius.
    const Rdata in = Arc(pos(rng), pos(rng), 7, ang(rng), ang(rng), i % 2 ? 1 : flat(rng), ang(rng));
    Tdrawinp st;
    st.FCopydata = {in};
    st.Copy_Hantenadd(lx1, ly1, lx2, ly2, 0);
    const Rdata& o = st.Fdata[0];
    auto mirror = [&](double x, double y, double& mx, double& my) {
      // t locates the foot of the perpendicular on the mirror line, as a fraction of the way from
      // its first point to its second. The image lies as far beyond the foot, hence twice the foot
      // minus the point.
      const double dx = lx2 - lx1, dy = ly2 - ly1, t = ((x - lx1) * dx + (y - ly1) * dy) / (dx * dx + dy * dy);
      mx = 2 * (lx1 + t * dx) - x, my = 2 * (ly1 + t * dy) - y;
    };
    const TpointDblDbl b = ArcEndPoints(in.ex1, in.ey1, in.r, in.kaisikaku, in.syurokaku, in.katamuki, in.henpei);
    const TpointDblDbl a = ArcEndPoints(o.ex1, o.ey1, o.r, o.kaisikaku, o.syurokaku, o.katamuki, o.henpei);
    double x, y;
    // The start of the result is matched with the mirrored old end, because a reflection reverses
    // the arc's sense.
    mirror(b.x2, b.y2, x, y);
    EXPECT_NEAR(a.x1, x, 1e-8) << i;
    EXPECT_NEAR(a.y1, y, 1e-8) << i;
    mirror(b.x1, b.y1, x, y);
    EXPECT_NEAR(a.x2, x, 1e-8) << i;
    EXPECT_NEAR(a.y2, y, 1e-8) << i;
  }
}

TEST(CopyHantenadd, NoMirrorLineCommitsNothing) {
  Tdrawinp st;
  st.data_add(Line(0, 0, 1, 1));
  st.FCopydata = {Point(7, 1)};
  // The two points lie about 1.4e-7 apart, too close to give a mirror direction. The call must
  // return before it clears the journal, so the entry of data_add is still there.
  st.Copy_Hantenadd(1, 1, 1 + 1e-7, 1 + 1e-7, 0);
  EXPECT_EQ(st.Fdata.size(), 1u);
  EXPECT_EQ(st.FDdata.size(), 1u);
}

}  // namespace
}  // namespace kelvo
