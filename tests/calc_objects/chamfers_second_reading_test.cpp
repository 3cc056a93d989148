// A second reading of the chamfers of two lines: set-back, face length, fillet and concave arcs,
// the L notch and the fillet by radius, compared with a plain model of their own on seeded random
// lines and sizes (from zero to larger than the lines, negative, radii that fit and that do not).
#include "corner_model.h"
#include "seeded_random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace kelvo {
namespace {

using namespace cref;
using test::SeededRandom;

Line MakeLine(P a, P b) {
  Line l;
  l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
  l.typ = 2, l.col = 3, l.glp = 4, l.lay = 5;
  return l;
}

// Both lines come by value, so renumbering the attributes of l1 leaves the caller's line as it
// was. The pick k0 belongs to l0 and k1 to l1, and h starts at 0.1 until a notch test sets its
// own.
Input TwoLines(Line l0, Line l1, P k0, P k1) {
  Input in;
  in.line[0] = in.line[1] = true;
  l1.typ = 6, l1.col = 7, l1.glp = 8, l1.lay = 9;
  in.l[0] = l0, in.l[1] = l1;
  in.ax1 = k0.x, in.ay1 = k0.y, in.ax2 = k1.x, in.ay2 = k1.y;
  in.h = 0.1;
  return in;
}

// Random corners: crossing inside, beyond, touching, axis-parallel, parallel and collinear.
Input RandomCorner(SeededRandom& r, int shape) {
  const P s{r.Uni(-50, 50), r.Uni(-50, 50)};
  const P d0 = Unit(r.Uni(0, 360));
  const P d1 = Unit(r.Uni(0, 360));
  // Both lines are laid through the same point s: shape 0 has s strictly inside, shape 1 has both
  // ends ahead of s so that a line must be extended back to reach it, and shape 2 ends exactly on
  // s. The remaining shapes take ends up to 40 to either side, so s may lie inside or beyond.
  auto side = [&](P d) {
    switch (shape) {
      case 0: return MakeLine(Move(s, d, -r.Uni(0.5, 30)), Move(s, d, r.Uni(0.5, 30)));
      case 1: return MakeLine(Move(s, d, r.Uni(0.5, 10)), Move(s, d, r.Uni(11, 40)));
      case 2: return MakeLine(Move(s, d, r.Uni(5, 40)), s);
      default: return MakeLine(Move(s, d, r.Uni(-40, 40)), Move(s, d, r.Uni(-40, 40)));
    }
  };
  // Shapes 4 to 6 replace these two lines below; shape 3 keeps them as drawn.
  Line l0 = side(d0), l1 = side(d1);
  if (shape == 4) {  // axis-parallel on integers
    const double cx = r.Int(-10, 10), cy = r.Int(-10, 10);
    l0 = MakeLine({cx + r.Int(-10, -1), cy}, {cx + r.Int(1, 10), cy});
    // The line starts above l0 and runs down; a lower offset of 0 ends it exactly on l0, a
    // touching corner without rounding.
    l1 = MakeLine({cx, cy + r.Int(1, 10)}, {cx, cy + r.Int(-10, 0)});
    // Both ends of l0 have the same y, so exchanging the x values is enough to reverse its
    // direction.
    if (r.Chance(0.5)) std::swap(l0.x1, l0.x2);
  } else if (shape == 5) {  // parallel
    l1 = l0;
    const P n{-(l0.y2 - l0.y1), l0.x2 - l0.x1};
    const double k = r.Uni(0.05, 1);
    l1.x1 += n.x * k, l1.y1 += n.y * k, l1.x2 += n.x * k, l1.y2 += n.y * k;
  } else if (shape == 6) {  // collinear on lattice points
    // Ends at origin plus a whole multiple of one whole-number step are exact in a double, so the
    // lines are collinear without rounding error. They may overlap, share an end or lie apart.
    const double ox = r.Int(-9, 9), oy = r.Int(-9, 9);
    const double dx = r.Int(1, 3), dy = r.Int(-3, 3);
    int k[4] = {r.Int(-9, 9), r.Int(-9, 9), r.Int(-9, 9), r.Int(-9, 9)};
    // Equal multiples would give a line of no length; moving the second one on by one keeps the
    // ends apart, since dx is at least 1.
    if (k[0] == k[1]) ++k[1];
    if (k[2] == k[3]) ++k[3];
    l0 = MakeLine({ox + dx * k[0], oy + dy * k[0]}, {ox + dx * k[1], oy + dy * k[1]});
    l1 = MakeLine({ox + dx * k[2], oy + dy * k[2]}, {ox + dx * k[3], oy + dy * k[3]});
  }
  // One pick in ten falls exactly on an end of the line. The others are spread from a fifth of the
  // length before the start to a fifth past the end, so a pick may lie outside the drawn line.
  auto pick = [&](const Line& l) {
    const double t = r.Chance(0.1) ? (r.Chance(0.5) ? 0.0 : 1.0) : r.Uni(-0.2, 1.2);
    return P{l.x1 + (l.x2 - l.x1) * t, l.y1 + (l.y2 - l.y1) * t};
  };
  Input in = TwoLines(l0, l1, pick(l0), pick(l1));
  in.order = 0;
  return in;
}

// About a tenth of the draws are zero, a tenth negative and a tenth from 40 to 200; the other
// seven tenths lie between 0.01 and 20, where a chamfer often fits.
double RandomSize(SeededRandom& r) {
  const double k = r.Uni(0, 1);
  if (k < 0.1) return 0;
  if (k < 0.2) return -r.Uni(0.1, 10);
  if (k < 0.3) return r.Uni(40, 200);  // larger than the lines
  return r.Uni(0.01, 20);
}

// The figures worked by hand, read off the model and the object alike: lines, chamfer line or
// notch, and arc (centre, radius, start and end) where the kind makes one.
TEST(ChamfersSecondReading, WorkedFigures) {
  const Input right = TwoLines(MakeLine({10, 0}, {0, 0}), MakeLine({0, 10}, {0, 0}), {5, 0}, {0, 5});
  // The second line is 10 long at 60 degrees, with its end rounded to four decimals; that is why
  // the figures on this corner allow 1e-3.
  const Input sixty = TwoLines(MakeLine({10, 0}, {0, 0}), MakeLine({5, 8.6603}, {0, 0}), {5, 0}, {2.5, 4.33015});
  Input notch = right;
  // The notch measures are divided by the scale: at 1:50, 150 gives 3 along the first line and 100
  // gives 2 for the first notch line, hence (3, 0) to (3, 2).
  notch.mentoriB = 150, notch.mentoriD = 100;
  struct Figure {
    const char* name;
    Input in;
    uint8_t type;
    double size, scale;
    std::array<double, 4> line0, extra;  // first line after the chamfer; chamfer line or first notch line
    std::array<double, 5> arc;           // x, y, r, start, end; r 0 for none
    double tol;
  };
  // On a right angle a set-back of 2 on both lines gives a face of 2 root 2, so the first two
  // figures must end in the same lines.
  const double root2 = std::sqrt(2.0);
  // At 60 degrees a set-back of 2 gives the fillet a radius of 2 tan 30 = 1.1547 and the centre
  // (2, 1.1547). The concave arc has the same radius, its centre mirrored in the chamfer line to
  // (1, 0.5774). The empty arrays compare as zeros: the fillet by radius must leave no chamfer
  // line, the notch no arc.
  const Figure figures[] = {
      {"set-back 2 (the arc is worked out all the same)", right, 0, 2, 1, {10, 0, 2, 0}, {2, 0, 0, 2}, {0, 0, 2, 0, 90}, 1e-12},
      {"face 2 root 2", right, 1, 2 * root2, 1, {10, 0, 2, 0}, {2, 0, 0, 2}, {0, 0, 2, 0, 90}, 1e-9},
      {"concave arc on the corner", right, 3, 2, 1, {10, 0, 2, 0}, {2, 0, 0, 2}, {0, 0, 2, 0, 90}, 1e-9},
      {"fillet on the far corner", right, 2, 2, 1, {10, 0, 2, 0}, {2, 0, 0, 2}, {2, 2, 2, 180, 270}, 1e-9},
      {"fillet by radius 2", right, 5, 2, 1, {10, 0, 2, 0}, {}, {2, 2, 2, 180, 270}, 1e-9},
      {"L notch 150 by 100 at 1:50", notch, 4, 0, 50, {10, 0, 3, 0}, {3, 0, 3, 2}, {}, 1e-12},
      {"concave arc at 60 degrees", sixty, 3, 2, 1, {10, 0, 2, 0}, {2, 0, 1, 1.7321}, {1, 0.5774, 1.1547, 330, 90}, 1e-3},
      {"fillet at 60 degrees", sixty, 2, 2, 1, {10, 0, 2, 0}, {2, 0, 1, 1.7321}, {2, 1.1547, 1.1547, 150, 270}, 1e-3},
  };
  // The model is held to the hand-worked figures too, because the comparisons further down would
  // miss a mistake that it shares with the object.
  for (const bool object : {false, true}) {
    for (const Figure& f : figures) {
      SCOPED_TRACE(std::string(object ? "object: " : "model: ") + f.name);
      const Output o = object ? RunObject(f.in, Op::Mentori, f.type, f.size, f.scale)
                              : RunModel(f.in, Op::Mentori, f.type, f.size, f.scale);
      ASSERT_EQ(o.kind, 1);
      const RSendata& l = o.sen[0];
      const std::array<double, 4> got0{l.x1, l.y1, l.x2, l.y2};
      // Index 2 holds the chamfer line, or for the notch its first line; for the arc kinds it is
      // the chord between the arc's ends.
      const RSendata& e = o.sen[2];
      const std::array<double, 4> gotExtra{e.x1, e.y1, e.x2, e.y2};
      const Renkodata& a = o.en[0];
      const std::array<double, 5> gotArc{a.x, a.y, a.r, a.kaisikaku, a.syurokaku};
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(got0[k], f.line0[k], f.tol);
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(gotExtra[k], f.extra[k], f.tol);
      for (int k = 0; k < 5; ++k) EXPECT_NEAR(gotArc[k], f.arc[k], f.tol);
    }
    // A radius larger than the kept parts: no fillet fits, so the corner is refused rather than
    // turned into a sweep of 270 degrees on the outer side.
    const Output o = object ? RunObject(right, Op::Mentori, 5, 12, 1) : RunModel(right, Op::Mentori, 5, 12, 1);
    EXPECT_EQ(o.kind, 10);
    // On refusal the first line still starts at its old x of 10, and no arc has been filled in.
    EXPECT_EQ(o.sen[0].x1, 10);
    EXPECT_EQ(o.en[0].r, 0);
  }
}

TEST(ChamfersSecondReading, StraightAndArcChamfersAgreeWithTheModel) {
  SeededRandom r(61071);
  Tally t;
  // Types 4 and 5 have tests of their own below. 6 and 200 lie outside the types 0 to 5, and the
  // table of edge cases expects 200 to give the set-back.
  const uint8_t kinds[] = {0, 1, 2, 3, 6, 200};
  for (int i = 0; i < 20000; ++i) {
    // The remainder by 7 goes through the shapes 0 to 6 in turn, so all of them get nearly the
    // same number of rounds.
    const Input in = RandomCorner(r, i % 7);
    t.Check(in, Op::Mentori, kinds[r.Int(0, 5)], RandomSize(r));
  }
  t.Expect();
}

TEST(ChamfersSecondReading, LNotchAgreesWithTheModel) {
  SeededRandom r(61072);
  Tally t;
  const double scales[] = {1, 50, 100, 0.5};
  const double boxes[] = {0, 1e-5, 0.05, 0.1, 0.5, 3};
  for (int i = 0; i < 20000; ++i) {
    Input in = RandomCorner(r, i % 7);
    const double scale = scales[r.Int(0, 3)];
    // Multiplying by the scale cancels the later division, so the notch keeps sizes comparable to
    // the lines at 1:100 as well as at 1:0.5.
    in.mentoriB = RandomSize(r) * scale;
    in.mentoriD = RandomSize(r) * scale;
    // The pick box runs from a single point to 3, large enough to take in the corner when a pick
    // lies near it.
    in.h = boxes[r.Int(0, 5)];
    t.Check(in, Op::Mentori, 4, r.Uni(0, 5), scale);
  }
  t.Expect();
}

TEST(ChamfersSecondReading, FilletByRadiusAgreesWithTheModel) {
  SeededRandom r(61073);
  Tally t;
  for (int i = 0; i < 20000; ++i) {
    const Input in = RandomCorner(r, i % 7);
    // The scale varies here as well, so the model and the object must also treat it alike for a
    // radius.
    t.Check(in, Op::Mentori, 5, RandomSize(r), r.Uni(1, 100));
  }
  t.Expect();
}

// In the table below, kind 1 stands for a corner that was made, 0 for collinear lines joined into
// one and 10 for a refusal.
struct ChamferCase {
  const char* name;
  Input in;
  uint8_t type;
  double size, scale;
  int kind;  // the result kind the case must give
};

// The corner is taken by value, so one base corner can serve several notch cases with different
// measures.
Input WithL(Input in, double b, double d, double h) {
  in.mentoriB = b, in.mentoriD = d, in.h = h;
  return in;
}

// The edges the chamfers meet; each must give the stated kind and agree with the model.
TEST(ChamfersSecondReading, EdgeCasesAgreeWithTheModel) {
  const Input right = TwoLines(MakeLine({10, 0}, {0, 0}), MakeLine({0, 10}, {0, 0}), {5, 0}, {0, 5});
  const Input rightSwapped = TwoLines(MakeLine({0, 10}, {0, 0}), MakeLine({10, 0}, {0, 0}), {0, 5}, {5, 0});
  const Input apart = TwoLines(MakeLine({10, 0}, {3, 0}), MakeLine({0, 10}, {0, 4}), {5, 0}, {0, 5});
  // The lines cross at the origin in their middles, so the picks alone decide which arms stay: the
  // left one and the upper one.
  const Input crossing = TwoLines(MakeLine({-10, 0}, {10, 0}), MakeLine({0, -10}, {0, 10}), {-5, 0}, {0, 5});
  const Input sixty = TwoLines(MakeLine({10, 0}, {0, 0}), MakeLine({5, 8.6603}, {0, 0}), {5, 0}, {2.5, 4.33015});
  const Input wide = TwoLines(MakeLine({10, 0}, {0, 0}), MakeLine({-5, 8.6603}, {0, 0}), {5, 0}, {-2.5, 4.33015});
  // The first pick (0, 1) lies off its line, and its foot is the corner itself, so it favours
  // neither the arm to 10 nor the one to -3.
  const Input footAtCorner = TwoLines(MakeLine({10, 0}, {-3, 0}), MakeLine({0, 10}, {0, 0}), {0, 1}, {0, 5});
  const Input collinear = TwoLines(MakeLine({0, 0}, {10, 0}), MakeLine({5, 0}, {20, 0}), {1, 0}, {15, 0});
  const Input parallel = TwoLines(MakeLine({0, 0}, {10, 0}), MakeLine({0, 5}, {10, 5}), {1, 0}, {1, 5});
  // The limits differ by type: a set-back of exactly the kept 10 is already refused, while a zero
  // set-back, face or radius still gives a sharp corner; a notch with B and D both zero is
  // refused. On the 120 degree corner a radius of 10 needs only 10 / tan 60 = 5.77 of either line,
  // so it fits.
  const ChamferCase cases[] = {
      {"set-back, right angle", right, 0, 2, 1, 1},
      {"face length 2 root 2 on a right angle", right, 1, 2 * std::sqrt(2.0), 1, 1},
      {"face length 3 on 60 degrees", sixty, 1, 3, 1, 1},
      {"concave arc centred on the corner", right, 3, 2, 1, 1},
      {"fillet on the far corner of the square", right, 2, 2, 1, 1},
      {"fillet and concave arc at 60 degrees", sixty, 2, 2, 1, 1},
      {"concave arc on a wide corner", wide, 3, 2, 1, 1},
      {"lines apart are extended first", apart, 0, 2, 1, 1},
      {"crossing lines keep the picked sides", crossing, 2, 2, 1, 1},
      {"foot of the pick at the corner", footAtCorner, 0, 1, 1, 1},
      {"collinear lines are joined", collinear, 0, 2, 1, 0},
      {"parallel lines", parallel, 3, 2, 1, 10},
      {"zero set-back: a sharp corner", right, 0, 0, 1, 1},
      {"zero face: a sharp corner", sixty, 1, 0, 1, 1},
      {"zero set-back for an arc: a sharp corner", right, 2, 0, 1, 1},
      {"negative set-back", right, 0, -2, 1, 10},
      {"set-back past a kept end", right, 3, 12, 1, 10},
      {"set-back of exactly a kept part", right, 0, 10, 1, 10},
      {"kind 200 runs as the set-back", right, 200, 2, 1, 1},
      {"L: worked example at scale 50", WithL(right, 150, 100, 0.1), 4, 0, 50, 1},
      {"L: B and D zero", WithL(right, 0, 0, 0.1), 4, 0, 1, 10},
      {"L: B beyond the kept part", WithL(right, 11, 2, 0.1), 4, 0, 1, 10},
      {"L: lines apart", WithL(apart, 2, 1, 0.1), 4, 0, 1, 1},
      {"L: crossing lines, pick box keeps the picked side", WithL(crossing, 2, 1, 0.1), 4, 0, 1, 1},
      {"L: box containing the corner keeps the start", WithL(TwoLines(MakeLine({-10, 0}, {10, 0}), MakeLine({0, -10}, {0, 10}), {0.05, 0}, {0, 5}), 2, 1, 0.1), 4, 0, 1, 1},
      {"L: box that is a point", WithL(crossing, 2, 1, 0), 4, 0, 1, 1},
      {"L: scale 0", WithL(right, 2, 1, 0.1), 4, 0, 0, 10},
      {"L: collinear", WithL(collinear, 2, 1, 0.1), 4, 0, 1, 0},
      {"radius: worked example", right, 5, 2, 1, 1},
      {"radius: picks in the other order", rightSwapped, 5, 2, 1, 1},
      {"radius 0: a sharp corner", right, 5, 0, 1, 1},
      {"radius larger than the first kept part", right, 5, 12, 1, 10},
      {"radius larger, picks in the other order", rightSwapped, 5, 12, 1, 10},
      {"radius on a wide corner, fitting", wide, 5, 8, 1, 1},
      {"radius on a wide corner, fitting though farther from U0 than S", wide, 5, 10, 1, 1},
      {"negative radius", right, 5, -2, 1, 10},
      {"radius on crossing lines", crossing, 5, 3, 1, 1},
      {"radius on collinear lines", collinear, 5, 3, 1, 0},
  };
  for (const ChamferCase& c : cases) {
    SCOPED_TRACE(c.name);
    const cref::Output got = cref::RunObject(c.in, Op::Mentori, c.type, c.size, c.scale);
    const cref::Output want = cref::RunModel(c.in, Op::Mentori, c.type, c.size, c.scale);
    // The kind is checked against the table as well, since agreement alone would also pass if both
    // sides gave the same wrong kind.
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(cref::Differ(got, want), "");
  }
}

}  // namespace
}  // namespace kelvo
