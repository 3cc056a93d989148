// Random comparison of the batch stretch, batch partial erase and arc partial erase objects with
// the independent model in second_reading_model.h.
#include "calc_objects/batch_line_edits.h"
#include "second_reading_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>

namespace kelvo {
namespace {

using ref::Pt;
using ref::Seg;
using ref::ArcElem;
using ref::LineElem;
using ref::Rng;
using ref::Str;

// Absolute tolerance for each coordinate of a line end. It is not used for arcs, whose angles are
// compared by SameAngle with a limit of its own.
constexpr double kTol = 1e-6;

bool Same(Pt p, double x, double y) { return std::fabs(p.x - x) <= kTol && std::fabs(p.y - y) <= kTol; }
// The ends are compared in order, so a result with the right ends but the opposite direction
// counts as a mismatch.
bool SameSeg(const Seg& s, const RLinedata& l) { return Same(s.a, l.x1, l.y1) && Same(s.b, l.x2, l.y2); }

// Converts to Seg first, so wanted and computed lines print in the same form in a failure report.
std::string Str(const RLinedata& l) { return Str(Seg{{l.x1, l.y1}, {l.x2, l.y2}}); }

// The 101 points of an arc base.
std::vector<Pt> ArcBasePoints(const ref::ArcBase& a) {
  // Equal angles fall into the second branch and give 360, the whole figure. An arc across 0 works
  // the same way: 300..60 gives 60 + 360 - 300 = 120.
  const double sweep = a.sy > a.ka ? a.sy - a.ka : std::fabs(a.sy + 360.0 - a.ka);
  std::vector<Pt> pts(101);
  // The loop includes both 0 and 100, so neighbouring points bound 100 chords and the last point
  // is the arc's own end. For 0..90 the step is 0.9 degrees. The second half axis is r * henpei,
  // which makes the points lie on an ellipse when henpei is not 1.
  for (int i = 0; i <= 100; ++i)
    EllipsePointAtParam(a.ka + i * sweep / 100.0, a.tilt, a.r, a.r * a.henpei, a.c.x, a.c.y, pts[i].x, pts[i].y);
  return pts;
}

// Even rounds use a line base and odd rounds an arc base. Each round builds one object, adds up to
// six lines, runs keisan once and compares every slot with the model. The generator starts from a
// constant, so a reported round can be run again.
TEST(BatchStretchSecondReading, RandomLinesAgainstLineAndArcBases) {
  Rng r(20261213);
  std::ostringstream bad;
  int mismatches = 0;
  for (int n = 0; n < 4000; ++n) {
    const bool arcBase = n % 2 == 1;
    // Drawn in arc rounds too, where it is no base at all but is still handed to ref::Fence below.
    Seg base{r.P(), r.P()};
    ref::ArcBase arc;
    Rdata baseElem;
    if (arcBase) {
      arc = ref::RandomArc(r, 5, 3, 15);
      baseElem = ArcElem(arc);
    } else {
      // Keeps the base from being nearly a point. A length under 1 means the x difference is under
      // 1 as well, so adding 3 leaves the base more than 2 long.
      if (ref::Dist(base.a, base.b) < 1) base.b.x += 3;
      baseElem = LineElem(base);
    }
    Pt s = r.P(), e = r.P();
    // Restricted to line bases because ref::Fence receives `base`, which in an arc round is a
    // random segment unrelated to the arc.
    if (!arcBase && r.I(0, 3) == 0) e = s;  // one pick point given twice
    Tcommand_a obj(baseElem, s.x, s.y, e.x, e.y);
    const Seg fence = ref::Fence(base, s, e);
    std::vector<Seg> lines;
    const int count = r.I(1, 6);
    for (int k = 0; k < count; ++k) {
      Seg l{r.P(), r.P()};
      if (!arcBase && r.I(0, 5) == 0) {  // parallel to the base
        const Pt o = r.P();
        // The base is at least 1 long here, so this line is at least 0.7 long and the length check
        // further down leaves its direction alone.
        l = {o, {o.x + (base.b.x - base.a.x) * 0.7, o.y + (base.b.y - base.a.y) * 0.7}};
      }
      // Puts the crossing exactly at the line's own end, the border between a line to be stretched
      // and one to be trimmed.
      if (!arcBase && r.I(0, 5) == 0) l.a = base.a;  // an end on the base
      if (arcBase && r.I(0, 3) == 0) {  // through a chord end of the base, or ending on the curve
        const std::vector<Pt> v = ArcBasePoints(arc);
        // Indexes 0 and 100 are the arc's two ends, so the line can also pass through a point
        // where only one chord ends.
        const Pt o = v[static_cast<size_t>(r.I(0, 100))];
        const double ang = r.U(0, 360);
        // Either 60 long with the chord end in its middle, or 30 long and starting on the chord
        // end.
        if (r.I(0, 1)) l = {{o.x - 30 * std::cos(ang), o.y - 30 * std::sin(ang)}, {o.x + 30 * std::cos(ang), o.y + 30 * std::sin(ang)}};
        else l = {o, {o.x + 30 * std::cos(ang), o.y + 30 * std::sin(ang)}};
      }
      // Avoids a line without a usable direction: if the ends are less than 0.5 apart, moving one
      // by 2 in y leaves them more than 1.5 apart. It has to come before the line is stored, so
      // that model and object receive the same ends.
      if (ref::Dist(l.a, l.b) < 0.5) l.b.y += 2;
      lines.push_back(l);
      obj.Add(1, 2, 3, 4, l.a.x, l.a.y, l.b.x, l.b.y);
    }
    // Computes the whole batch, so it runs after the last Add.
    obj.keisan();
    const std::vector<Pt> pts = arcBase ? ArcBasePoints(arc) : std::vector<Pt>{};
    for (int k = 0; k < count; ++k) {
      // The arc model works on the same 101 points the test lines were aimed at, so a line through
      // a chord end meets it there in the model too.
      const Seg want = arcBase ? ref::StretchToArc(pts, arc, fence, lines[k]) : ref::StretchToLine(base, fence, lines[k]);
      // Results are numbered from 1 in the order of Add; slot 0 holds no result.
      const RLinedata& got = obj.FSinsikuatoLine.at(k + 1);
      // The first and last of the four attributes given to Add must come back with the line.
      if (!SameSeg(want, got) || got.typ != 1 || got.lay != 4) {
        // The counter goes up for every mismatch, but only the first eight are described, which
        // keeps the message readable.
        if (++mismatches <= 8)
          bad << (arcBase ? "arc base c=(" + std::to_string(arc.c.x) + "," + std::to_string(arc.c.y) +
                                ") r=" + std::to_string(arc.r) + " henpei=" + std::to_string(arc.henpei) +
                                " " + std::to_string(arc.ka) + ".." + std::to_string(arc.sy) +
                                " tilt=" + std::to_string(arc.tilt)
                          : "line base " + Str(base))
              << " range " << Str(Seg{s, e}) << " line " << Str(lines[k]) << ": want " << Str(want)
              << " got " << Str(got) << "\n";
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << bad.str();
}

// One line can leave one piece, two or none, so results cannot be matched to lines by index. The
// model appends its pieces to a single list in the order of Add, and the object's list must agree
// in number, order and direction.
TEST(BatchPartialEraseSecondReading, RandomLinesBetweenTwoBaseLines) {
  Rng r(777);
  std::ostringstream bad;
  int mismatches = 0;
  for (int n = 0; n < 4000; ++n) {
    // Braced initialisers are evaluated left to right, so the order of the random draws is fixed.
    // As plain function arguments the draws could come in another order with another compiler.
    Seg b1{r.P(), r.P()}, b2{r.P(), r.P()};
    if (n % 3 == 0) {  // the usual case: two roughly parallel walls
      // The walls are 1 to 10 apart at the bottom, and each top end shifts by up to 2. With a gap
      // of 1 and shifts of +2 and -2 they even cross.
      const double x1 = r.C(), x2 = x1 + r.U(1, 10);
      b1 = {{x1, -20}, {x1 + r.U(-2, 2), 20}};
      b2 = {{x2, -20}, {x2 + r.U(-2, 2), 20}};
    }
    Pt s = r.P(), e = r.P();
    if (r.I(0, 3) == 0) e = s;
    Tcommand_b obj(b1.a.x, b1.a.y, b1.b.x, b1.b.y, b2.a.x, b2.a.y, b2.b.x, b2.b.y, s.x, s.y, e.x, e.y);
    // The first base line is the one the model uses together with the picks to form the fence.
    const Seg fence = ref::Fence(b1, s, e);
    std::vector<Seg> want;
    std::vector<Seg> lines;
    const int count = r.I(1, 5);
    for (int k = 0; k < count; ++k) {
      Seg l{r.P(), r.P()};
      // These two adjustments are independent, so one line may start on the first base and end on
      // the second. The outer pieces then have no length and must not appear.
      if (r.I(0, 5) == 0) l.a = b1.a;  // an end on a base line
      if (r.I(0, 5) == 0) l.b = b2.b;
      lines.push_back(l);
      obj.Add(5, 6, 7, 8, l.a.x, l.a.y, l.b.x, l.b.y);
      // Appends to `want`, which therefore collects the pieces of the whole batch and not of this
      // line alone.
      ref::EraseBetween(b1, b2, fence, l, want);
    }
    obj.keisan();
    // Here Fkazu is the number of pieces, stored in slots 1 to Fkazu. The count is compared first
    // so that the loop below asks only for slots that exist.
    bool ok = obj.Fkazu == static_cast<int32_t>(want.size());
    for (size_t k = 0; ok && k < want.size(); ++k) ok = SameSeg(want[k], obj.FSinsikuatoLine.at(k + 1));
    // The increment is reached only when the comparison failed, because && stops at a false left
    // side.
    if (!ok && ++mismatches <= 8) {
      bad << "bases " << Str(b1) << " " << Str(b2) << " range " << Str(Seg{s, e}) << " lines";
      for (const Seg& l : lines) bad << " " << Str(l);
      bad << ": want";
      for (const Seg& w : want) bad << " " << Str(w);
      bad << " got";
      for (int k = 1; k <= obj.Fkazu; ++k) bad << " " << Str(obj.FSinsikuatoLine.at(k));
      bad << "\n";
    }
  }
  EXPECT_EQ(mismatches, 0) << bad.str();
}

// fmod keeps the sign of its argument, so -30 stays -30 and is lifted to 330. A tiny negative
// angle can round to exactly 360 in the addition, which SameAngle allows for.
double Norm(double a) {
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360.0 : a;
}
// Compares directions on the circle: 359.9999999999 and 0 differ by almost 360 after Norm, and the
// second test accepts them. Consequently 0 and 360 count as equal.
bool SameAngle(double a, double b) {
  const double d = std::fabs(Norm(a) - Norm(b));
  return d <= 1e-9 || std::fabs(d - 360.0) <= 1e-9;
}

TEST(ArcPartialEraseSecondReading, RandomArcsAndPoints) {
  Rng r(4242);
  std::ostringstream bad;
  int mismatches = 0;
  for (int n = 0; n < 4000; ++n) {
    ref::ArcBase a = ref::RandomArc(r, 5, 3, 15);
    const int mode = r.I(0, 1);
    // The points lie 7 from the centre whatever the arc's radius is, so they are generally off the
    // curve and only their direction from the centre can decide the cut.
    auto pointAt = [&](double dir) {
      return Pt{a.c.x + 7 * std::cos(dir * ref::kDeg), a.c.y + 7 * std::sin(dir * ref::kDeg)};
    };
    // directions inside the arc mostly, now and then exactly at its ends
    auto dirIn = [&]() {
      // Equal ends give 360 here, so points for a whole figure are drawn from all round it.
      const double sweep = a.sy > a.ka ? a.sy - a.ka : a.sy + 360.0 - a.ka;
      const double along = r.I(0, 4) == 0 ? (r.I(0, 1) ? 0.0 : sweep) : r.U(0, sweep == 0 ? 360 : sweep);
      return a.ka + a.tilt + along;
    };
    const Pt p0 = pointAt(dirIn()), p1 = pointAt(dirIn());
    Tcommand_c obj(static_cast<uint8_t>(mode), p0.x, p0.y, p1.x, p1.y);
    obj.Add(1, 2, 3, 4, a.c.x, a.c.y, a.r, a.henpei, a.ka, a.sy, a.tilt);
    obj.keisan();
    // The model is given the conversion from a direction to a parameter angle as a function,
    // because on an ellipse the two differ. For a circle it can be the identity, as in the named
    // cases below.
    const auto want = ref::CutArc(a, mode, p0, p1, [&](double ang) { return EllipseParamAngle(ang, a.tilt, a.r, a.r * a.henpei); });
    // For arcs Fkazu is the last index and results start at slot 0, unlike the line erase. An arc
    // erased completely gives -1, which matches an empty list.
    bool ok = obj.Fkazu + 1 == static_cast<int32_t>(want.size());
    for (size_t k = 0; ok && k < want.size(); ++k) {
      const REendata& g = obj.FSinsikuatoEn.at(k);
      // Radius, tilt and flattening are compared exactly, since a cut changes only the two angles
      // and must pass these through untouched.
      ok = SameAngle(g.kaisikaku, want[k].ka) && SameAngle(g.syurokaku, want[k].sy) && g.r == a.r &&
           g.katamuki == a.tilt && g.henpei == a.henpei && g.lay == 4;
    }
    if (!ok && ++mismatches <= 8) {
      bad << "mode " << mode << " arc c=(" << a.c.x << "," << a.c.y << ") r=" << a.r << " henpei=" << a.henpei
          << " " << a.ka << ".." << a.sy << " tilt=" << a.tilt << " points " << Str(Seg{p0, p1}) << ": want";
      for (const auto& w : want) bad << " " << w.ka << ".." << w.sy;
      bad << " got";
      for (int k = 0; k <= obj.Fkazu; ++k)
        bad << " " << obj.FSinsikuatoEn.at(k).kaisikaku << ".." << obj.FSinsikuatoEn.at(k).syurokaku;
      bad << "\n";
    }
  }
  EXPECT_EQ(mismatches, 0) << bad.str();
}


// The named cases, each checked on the object and on the model alike.
TEST(BatchLineEditsSecondReading, NamedCasesAgreeWithTheModel) {
  // `range` with two equal ends stands for a single pick point. `circleBase` selects the circle of
  // radius 10 instead of the wall.
  struct StretchCase {
    const char* what;
    bool circleBase;
    Seg line, range;
    Seg want;
  };
  const Seg wall{{10, -5}, {10, 5}};
  const StretchCase cases[] = {
      {"stretched to the base", false, {{0, 0}, {5, 0}}, {{4, -1}, {4, 1}}, {{0, 0}, {10, 0}}},
      {"trimmed, far part kept", false, {{0, 0}, {15, 0}}, {{12, -1}, {12, 1}}, {{10, 0}, {15, 0}}},
      {"trimmed, near part kept", false, {{0, 0}, {15, 0}}, {{5, -1}, {5, 1}}, {{0, 0}, {10, 0}}},
      {"parallel line unchanged", false, {{0, 0}, {0, 7}}, {{-1, 3}, {1, 3}}, {{0, 0}, {0, 7}}},
      {"pick point right of the base", false, {{0, 0}, {15, 0}}, {{12, 3}, {12, 3}}, {{10, 0}, {15, 0}}},
      {"pick point left of the base", false, {{0, 0}, {15, 0}}, {{3, 3}, {3, 3}}, {{0, 0}, {10, 0}}},
      {"circle, outside range", true, {{0, -20}, {0, -15}}, {{-1, -17}, {1, -17}}, {{0, -20}, {0, -10}}},
      {"circle, inside range", true, {{0, -20}, {0, 20}}, {{-1, 0}, {1, 0}}, {{0, 10}, {0, -10}}},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.what);
    ref::ArcBase circle;
    circle.r = 10;
    // Circle crossings are expected at exactly 10 although the base is made of chords: the line x
    // = 0 meets it at 90 and 270 degrees, which are chord ends 25 and 75 at steps of 3.6 degrees.
    const Rdata base = c.circleBase ? ArcElem(circle) : LineElem(wall);
    Tcommand_a obj(base, c.range.a.x, c.range.a.y, c.range.b.x, c.range.b.y);
    obj.Add(1, 1, 0, 0, c.line.a.x, c.line.a.y, c.line.b.x, c.line.b.y);
    obj.keisan();
    EXPECT_TRUE(SameSeg(c.want, obj.FSinsikuatoLine.at(1))) << Str(obj.FSinsikuatoLine.at(1));
    // The wall is passed for the circle cases as well; their ranges have two distinct ends.
    const Seg fence = ref::Fence(wall, c.range.a, c.range.b);
    const Seg model = c.circleBase ? ref::StretchToArc(ArcBasePoints(circle), circle, fence, c.line)
                                   : ref::StretchToLine(wall, fence, c.line);
    EXPECT_TRUE(SameSeg(model, obj.FSinsikuatoLine.at(1))) << Str(model);
  }
}

// A line through a chord end of a circular base: the one crossing there is not counted twice, so
// the line still reaches the crossing at the chord end (not the circle's other crossing) or, when
// the range lies between the two crossings, keeps the part between them.
TEST(BatchLineEditsSecondReading, LineThroughAChordEndOfTheBase) {
  ref::ArcBase arc;
  arc.r = 10;
  arc.ka = 0;
  arc.sy = 90;  // chord ends every 0.9 degrees; the one at 45 degrees is point 50
  const std::vector<Pt> v = ArcBasePoints(arc);
  // About (7.07, 7.07), the point at 45 degrees.
  const Pt o = v[50];
  // a horizontal line through that chord end; the circle's other crossing (off the arc) lies
  // nearer the kept left end, and the range keeps that end
  const Seg line{{o.x - 27, o.y}, {o.x + 13, o.y}};
  // Counts the chords of the model that the line meets, to show that the set-up really produces
  // the double hit.
  int chordHits = 0;
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    Pt p;
    if (ref::LineSeg(line, Seg{v[i], v[i + 1]}, p)) ++chordHits;
  }
  // Without two hits the rest would pass without testing the duplicate crossing, so the test stops
  // here.
  ASSERT_EQ(chordHits, 2);  // both chords at that end are met
  // The fence stands at x = -14.93, between the line's left end at -19.93 and the circle's other
  // crossing at -7.07. A result ending at -7.07 would mean the whole circle was used instead of
  // the arc.
  Tcommand_a obj(ArcElem(arc), o.x - 22, o.y - 1, o.x - 22, o.y + 1);
  obj.Add(1, 1, 0, 0, line.a.x, line.a.y, line.b.x, line.b.y);
  obj.keisan();
  EXPECT_TRUE(SameSeg(Seg{line.a, o}, obj.FSinsikuatoLine.at(1))) << Str(obj.FSinsikuatoLine.at(1));
}

TEST(BatchLineEditsSecondReading, PartialEraseNamedCases) {
  // The fence is a short vertical line at fenceX. Between the bases, at 5, it keeps the middle
  // part; outside them, at 12, it keeps the outer parts, each running outward from its crossing.
  struct Case {
    const char* what;
    Seg line;
    double fenceX;
    std::vector<Seg> want;
  };
  const Case cases[] = {
      {"outer parts", {{-5, 0}, {15, 0}}, 12, {{{0, 0}, {-5, 0}}, {{10, 0}, {15, 0}}}},
      {"middle part", {{-5, 0}, {15, 0}}, 5, {{{0, 0}, {10, 0}}}},
      {"an end on a base line makes no empty piece", {{0, 0}, {15, 0}}, 12, {{{10, 0}, {15, 0}}}},
      {"misses a base line: unchanged", {{-5, 0}, {5, 0}}, 3, {{{-5, 0}, {5, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The bases are the vertical lines x = 0 and x = 10, each from y = -5 to 5.
    Tcommand_b obj(0, -5, 0, 5, 10, -5, 10, 5, c.fenceX, -1, c.fenceX, 1);
    obj.Add(1, 1, 0, 0, c.line.a.x, c.line.a.y, c.line.b.x, c.line.b.y);
    obj.keisan();
    ASSERT_EQ(obj.Fkazu, static_cast<int32_t>(c.want.size()));
    for (size_t k = 0; k < c.want.size(); ++k) EXPECT_TRUE(SameSeg(c.want[k], obj.FSinsikuatoLine.at(k + 1)));
  }
}

TEST(BatchLineEditsSecondReading, ArcPartialEraseNamedCases) {
  // Mode 0 erases counter-clockwise from the first point to the second; mode 1 erases the shorter
  // way between them. On 0..90 with points 30 and 60, mode 0 leaves 60..90 followed by 0..30, and
  // the order of the pieces is part of the expectation.
  struct Case {
    const char* what;
    int mode;
    double ka, sy, first, second;  // angles; the points lie on the circle of radius 10
    std::vector<ref::ArcOut> want;
  };
  const Case cases[] = {
      {"first 30, second 60 on 0..90", 0, 0, 90, 30, 60, {{60, 90}, {0, 30}}},
      {"first 60, second 30 on 0..90", 0, 0, 90, 60, 30, {{30, 60}}},
      {"whole circle, 0 then 90", 0, 0, 0, 0, 90, {{90, 0}}},
      {"arc across 0 degrees", 0, 300, 60, 330, 30, {{30, 60}, {300, 330}}},
      // a point at the arc's own end leaves no empty piece (an arc with equal ends is a whole figure)
      {"second point at the arc's end", 0, 0, 90, 30, 90, {{0, 30}}},
      {"both points at the ends: nothing left", 0, 0, 90, 0, 90, {}},
      // the cut at one point: the short gap between the two directions, whichever comes first
      {"gap on a whole circle, first point counter-clockwise", 1, 0, 0, 1, 359, {{1, 359}}},
      {"gap on a whole circle, first point clockwise", 1, 0, 0, 359, 1, {{1, 359}}},
      {"gap inside an arc, reversed points", 1, 0, 90, 46, 44, {{46, 90}, {0, 44}}},
      {"gap over the arc's end", 1, 0, 90, 89, 91, {{0, 89}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ref::ArcBase a;
    a.r = 10;
    a.ka = c.ka;
    a.sy = c.sy;
    const Pt p0{10 * std::cos(c.first * ref::kDeg), 10 * std::sin(c.first * ref::kDeg)};
    const Pt p1{10 * std::cos(c.second * ref::kDeg), 10 * std::sin(c.second * ref::kDeg)};
    Tcommand_c obj(static_cast<uint8_t>(c.mode), p0.x, p0.y, p1.x, p1.y);
    // Centre, radius, flattening, angles and tilt have to describe the same circle as the model's
    // `a` above.
    obj.Add(1, 1, 0, 0, 0, 0, 10, 1, c.ka, c.sy, 0);
    obj.keisan();
    const auto model = ref::CutArc(a, c.mode, p0, p1, [](double x) { return x; });
    // Both sizes are asserted before the loop, which indexes the object's results and the model's
    // by the same k.
    ASSERT_EQ(obj.Fkazu + 1, static_cast<int32_t>(c.want.size()));
    ASSERT_EQ(model.size(), c.want.size());
    for (size_t k = 0; k < c.want.size(); ++k) {
      EXPECT_TRUE(SameAngle(obj.FSinsikuatoEn.at(k).kaisikaku, c.want[k].ka)) << obj.FSinsikuatoEn.at(k).kaisikaku;
      EXPECT_TRUE(SameAngle(obj.FSinsikuatoEn.at(k).syurokaku, c.want[k].sy)) << obj.FSinsikuatoEn.at(k).syurokaku;
      EXPECT_TRUE(SameAngle(model[k].ka, c.want[k].ka) && SameAngle(model[k].sy, c.want[k].sy));
    }
  }
}

}  // namespace
}  // namespace kelvo
