// Random comparison of the middle cut and the cut at crossings with the independent model in
// second_reading_model.h.
#include "calc_objects/middle_cut.h"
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

// Absolute tolerance per coordinate, since the object and the model reach the same point by
// different arithmetic.
constexpr double kTol = 1e-6;

Seg SegOf(const Rdata& d) { return {{d.x1, d.y1}, {d.x2, d.y2}}; }
bool Same(Pt p, Pt q) { return std::fabs(p.x - q.x) <= kTol && std::fabs(p.y - q.y) <= kTol; }
// Ends are compared in order, so a piece returned in the reverse direction counts as a mismatch.
// The tests rely on this to check direction as well as place.
bool SameSeg(Seg a, Seg b) { return Same(a.a, b.a) && Same(a.b, b.b); }

std::string Describe(const std::vector<Seg>& v) {
  std::string s;
  for (const Seg& x : v) s += " " + Str(x);
  return s;
}

// Each round offers the same cutters in the same order to the object and to the model, then
// compares the resulting pieces by number, order, direction and attributes.
TEST(MiddleCutSecondReading, RandomLinesAndArcsAcrossThePickedLine) {
  Rng r(99);
  std::ostringstream bad;
  int mismatches = 0;
  for (int n = 0; n < 4000; ++n) {
    Seg line{r.P(), r.P()};
    // Moving one end by 5 leaves a line with an x extent above 4, because that extent was below 1
    // before. This keeps the picked line from being refused for lack of length and keeps the
    // divisor of the foot computation below away from zero.
    if (ref::Dist(line.a, line.b) < 1) line.b.x += 5;
    // The range runs past 0 and 1 so that some clicks have their foot beyond an end of the picked
    // line.
    const double t = r.U(-0.1, 1.1);
    const Pt click{line.a.x + t * (line.b.x - line.a.x) + r.U(-0.5, 0.5), line.a.y + t * (line.b.y - line.a.y) + r.U(-0.5, 0.5)};
    const int lr = r.I(0, 1);
    TSennakanukiobj obj(click.x, click.y, LineElem(line, 4, 5), static_cast<uint8_t>(lr));
    ref::MiddleCut model(click, line, lr);
    std::string offered;
    // Even rounds use lines alone; odd rounds mix arcs and lines.
    const bool arcs = n % 2 == 1;
    const int count = r.I(0, 5);
    for (int k = 0; k < count; ++k) {
      if (arcs && r.I(0, 1) == 0) {
        ref::ArcBase a = ref::RandomArc(r, 10, 2, 12);
        if (r.I(0, 4) == 0) {  // a circle centred on the picked line, turned so that it meets chord ends
          const double u = r.U(0, 1);
          a.c = {line.a.x + u * (line.b.x - line.a.x), line.a.y + u * (line.b.y - line.a.y)};
          // A ratio of 1 with both angles at 0 describes a full round circle, so it meets the
          // picked line's direction at 0 and 180 degrees of its own tilt.
          a.henpei = 1;
          a.ka = a.sy = 0;
          a.tilt = ref::Dir(line.a, line.b);
        }
        obj.Add(ArcElem(a));
        ref::Elem e;
        e.isArc = true;
        e.arc = a;
        model.Add(e);
        char b[200];
        // The values are written with nine digits so that a failing round can be rebuilt by hand
        // from the message.
        std::snprintf(b, sizeof b, " arc c=(%.9g,%.9g) r=%.9g henpei=%.9g %.9g..%.9g tilt=%.9g", a.c.x, a.c.y, a.r,
                      a.henpei, a.ka, a.sy, a.tilt);
        offered += b;
      } else {
        Seg s{r.P(), r.P()};
        // This and the next adjustment can both hit the same cutter. It then runs along the picked
        // line itself, which tests the parallel case.
        if (r.I(0, 6) == 0) s.a = line.a;  // through an end of the picked line
        if (r.I(0, 6) == 0) {  // through the foot of the click
          const double dx = line.b.x - line.a.x, dy = line.b.y - line.a.y;
          // Projects the click on the picked line as a fraction of its length. For a line from (0,
          // 0) to (10, 0) and a click at (3, 0.4), u is 30 / 100 = 0.3 and the foot is (3, 0).
          const double u = ((click.x - line.a.x) * dx + (click.y - line.a.y) * dy) / (dx * dx + dy * dy);
          s.b = {line.a.x + u * dx, line.a.y + u * dy};
        }
        obj.Add(LineElem(s));
        ref::Elem e;
        e.s = s;
        model.Add(e);
        offered += " line " + Str(s);
      }
    }
    // Both sides must agree on whether the line is accepted before their pieces are worth
    // comparing.
    ASSERT_EQ(obj.Hantei(), model.hantei);
    obj.KeiSan();
    const std::vector<Seg> want = model.KeiSan();
    bool ok = obj.NSenData().size() == want.size();
    // A differing count leaves ok false, so the loop is not entered and no index runs past the
    // shorter list.
    for (size_t k = 0; ok && k < want.size(); ++k) {
      const Rdata& g = obj.NSenData()[k];
      // The values 4 and 5 given to the picked line must come back on each piece as typ and col.
      ok = g.ztyp == DrSen && g.typ == 4 && g.col == 5 && g.lay == 3 && SameSeg(want[k], SegOf(g));
    }
    // The count goes up for each failing round, but details are kept for the first eight to hold
    // the message to a readable length.
    if (!ok && ++mismatches <= 8) {
      bad << "LR " << lr << " line " << Str(line) << " click (" << click.x << ", " << click.y << ") offered" << offered
          << ": want" << Describe(want) << " got";
      for (const Rdata& g : obj.NSenData()) bad << " " << Str(SegOf(g));
      bad << "\n";
    }
  }
  EXPECT_EQ(mismatches, 0) << bad.str();
}

// Compares the cut at crossings with the model on lines arranged to pass the click, run parallel,
// share a corner or have no length. The marks of the pieces are compared along with their ends.
TEST(CutAtCrossingsSecondReading, RandomLinesAroundTheClick) {
  Rng r(31337);
  std::ostringstream bad;
  int mismatches = 0;
  for (int n = 0; n < 3000; ++n) {
    const Pt click = r.P();
    // About one round in ten uses a tiny square, where a line may pass by the foot of the click
    // although it misses the square itself.
    const double h = r.I(0, 9) == 0 ? r.U(1e-6, 5e-5) : r.U(0.2, 3);
    TSennakanukiobj obj(click.x, click.y, Rdata{}, 3);
    obj.KoHani_a = h;
    std::vector<ref::Elem> list;
    // Up to 16 lines takes some rounds past 11 entries, where the search for partners stops
    // halfway down the list. With 15 entries it ends at index 15 - 1 halved, less 1, which is 6.
    const int count = r.I(1, 16);
    for (int k = 0; k < count; ++k) {
      Seg s{r.P(), r.P()};
      const int kind = r.I(0, 5);
      if (kind <= 2) {  // through the click
        // Multiples of 45 degrees bring in exact horizontals, verticals and diagonals, and make
        // several lines of the same direction likely.
        const double ang = r.I(0, 3) == 0 ? 45.0 * r.I(0, 3) : r.U(0, 180);
        const double l1 = r.U(0.5, 10), l2 = r.U(0.5, 10);
        // The two lengths are measured from the click in opposite directions, so it lies inside
        // the line, at least 0.5 from either end.
        s = {{click.x - l1 * std::cos(ang * ref::kDeg), click.y - l1 * std::sin(ang * ref::kDeg)},
             {click.x + l2 * std::cos(ang * ref::kDeg), click.y + l2 * std::sin(ang * ref::kDeg)}};
      } else if (kind == 3 && !list.empty()) {  // parallel to an earlier one
        const Seg& o = list[r.I(0, static_cast<int>(list.size()) - 1)].s;
        const Pt d{r.U(-1, 1), r.U(-1, 1)};
        // Moving both ends by the same amount keeps direction and length, so the pair has no
        // single crossing.
        s = {{o.a.x + d.x, o.a.y + d.y}, {o.b.x + d.x, o.b.y + d.y}};
      } else if (kind == 4) {
        s.b = s.a;  // zero length
      } else if (!list.empty() && r.I(0, 1) == 0) {  // a corner: starts where an earlier line starts
        s.a = list[r.I(0, static_cast<int>(list.size()) - 1)].s.a;
      }
      // This comes after the kinds above and overrides them: a line of zero length gets a real
      // length again when its start moves to the click.
      if (r.I(0, 7) == 0) s.a = click;  // an end at the click itself
      obj.KoAdd(LineElem(s));
      ref::Elem e;
      e.s = s;
      // The model's mark is worked out from the same click and half width that the object was
      // given, so the two must agree on which lines pass.
      e.flg = ref::PassFlag(click, h, s);
      list.push_back(e);
    }
    obj.kosetuKeiSan();
    const auto want = ref::CutAtCrossings(list);
    // The cut must also use up its input: MoKazu is the last index of the list, so -1 together
    // with an empty motoData means that no line is left over for a next run.
    bool ok = obj.NSenData().size() == want.size() && obj.MoKazu == -1 && obj.motoData.empty();
    for (size_t k = 0; ok && k < want.size(); ++k) {
      const Rdata& g = obj.NSenData()[k];
      ok = g.flg == want[k].flg && SameSeg(want[k].s, SegOf(g));
    }
    if (!ok && ++mismatches <= 8) {
      bad << "click (" << click.x << ", " << click.y << ") half " << h << " lines";
      for (const auto& e : list) bad << " " << Str(e.s) << "[" << int(e.flg) << "]";
      bad << ": want";
      for (const auto& w : want) bad << " " << Str(w.s) << "{" << int(w.flg) << "}";
      bad << " got";
      for (const Rdata& g : obj.NSenData()) bad << " " << Str(SegOf(g)) << "{" << int(g.flg) << "}";
      bad << "\n";
    }
  }
  EXPECT_EQ(mismatches, 0) << bad.str();
}


std::vector<Seg> Segs(const std::vector<Rdata>& v) {
  std::vector<Seg> out;
  for (const Rdata& d : v) out.push_back(SegOf(d));
  return out;
}

// Both the object and the model are held to pieces worked out by hand, which catches a mistake
// that the two share and the random comparison would miss.
TEST(MiddleCutSecondReading, NamedCases) {
  struct Case {
    const char* what;
    // 0 keeps the part around the click and 1 removes it. With crossings at 5 and 12 and the click
    // at 8, 0 leaves 5 to 12, while 1 leaves 5 to 0 and 12 to 20.
    int lr;
    std::vector<Seg> cutters;
    std::vector<Seg> want;
  };
  // the picked line runs from A (0, 0) to B (20, 0); the click is at x = 8
  const Case cases[] = {
      {"right click, crossings on both sides", 1, {{{5, -1}, {5, 1}}, {{12, -1}, {12, 1}}}, {{{5, 0}, {0, 0}}, {{12, 0}, {20, 0}}}},
      {"left click, crossings on both sides", 0, {{{5, -1}, {5, 1}}, {{12, -1}, {12, 1}}}, {{{5, 0}, {12, 0}}}},
      {"right click, no crossing", 1, {}, {}},
      {"left click, no crossing", 0, {}, {{{0, 0}, {20, 0}}}},
      {"right click, crossing toward B only", 1, {{{12, -1}, {12, 1}}}, {{{20, 0}, {12, 0}}}},
      {"right click, crossing at B itself", 1, {{{20, -1}, {20, 1}}}, {{{20, 0}, {0, 0}}}},
      {"nearest of several crossings", 0, {{{2, -1}, {2, 1}}, {{6, -1}, {6, 1}}, {{15, -1}, {15, 1}}, {{11, -1}, {11, 1}}}, {{{6, 0}, {11, 0}}}},
      {"a cutter through O counts toward A only", 0, {{{8, -1}, {8, 1}}}, {{{20, 0}, {8, 0}}}},
      // a crossing at A with another toward B: the empty piece at A is left out
      {"right click, crossing at A and toward B", 1, {{{0, -1}, {0, 1}}, {{12, -1}, {12, 1}}}, {{{12, 0}, {20, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The click is 0.5 off the line, so its foot O at (8, 0) is what divides the crossings into
    // those toward A and those toward B.
    TSennakanukiobj obj(8, 0.5, LineElem({{0, 0}, {20, 0}}), static_cast<uint8_t>(c.lr));
    ref::MiddleCut model({8, 0.5}, {{0, 0}, {20, 0}}, c.lr);
    for (const Seg& s : c.cutters) {
      obj.Add(LineElem(s));
      ref::Elem e;
      e.s = s;
      model.Add(e);
    }
    obj.KeiSan();
    const std::vector<Seg> got = Segs(obj.NSenData()), fromModel = model.KeiSan();
    // The counts are asserted first because the loop below indexes both results by the wanted
    // list.
    ASSERT_EQ(got.size(), c.want.size()) << Describe(got);
    ASSERT_EQ(fromModel.size(), c.want.size()) << Describe(fromModel);
    for (size_t k = 0; k < c.want.size(); ++k) {
      EXPECT_TRUE(SameSeg(got[k], c.want[k])) << Describe(got);
      EXPECT_TRUE(SameSeg(fromModel[k], c.want[k])) << Describe(fromModel);
    }
  }
}

// A circle that the first-end half enters and leaves cuts it at the crossing nearer O. A
// horizontal line through the centre passes exactly through two chord ends of the circle's
// polygon (at 0 and 180 degrees); each of those crossings must count once, not twice.
TEST(MiddleCutSecondReading, ACircleEnteredAndLeftCutsAtTheCrossingNearerO) {
  const double centreYs[] = {0.0, 0.1};  // through the chord ends, and clear of them
  for (const double cy : centreYs) {
    SCOPED_TRACE(cy);
    // With the click at x = 15 the whole circle lies toward A, so both of its crossings fall on
    // the same half and the nearer one has to be chosen.
    TSennakanukiobj obj(15, 0, LineElem({{0, 0}, {20, 0}}), 0);
    ref::MiddleCut model({15, 0}, {{0, 0}, {20, 0}}, 0);
    ref::Elem circle;
    circle.isArc = true;
    circle.arc.c = {5, cy};
    circle.arc.r = 3;
    obj.Add(ArcElem(circle.arc));
    model.Add(circle);
    obj.KeiSan();
    // The right-hand crossing of the circle with y = 0. It is 8 for a centre on the line and about
    // 7.99833 for a centre 0.1 above it.
    const double x = 5 + std::sqrt(9 - cy * cy);
    const std::vector<Seg> fromModel = model.KeiSan();
    ASSERT_EQ(fromModel.size(), 1u);
    EXPECT_TRUE(SameSeg(fromModel[0], {{20, 0}, {x, 0}})) << Describe(fromModel);
    ASSERT_EQ(obj.NSenData().size(), 1u);
    EXPECT_TRUE(SameSeg(SegOf(obj.NSenData()[0]), {{20, 0}, {x, 0}})) << Describe(Segs(obj.NSenData()));
  }
}

// Here too the object and the model are both checked against fixed pieces. A cut line gives the
// part from the crossing to its end first, then the part from its start to the crossing.
TEST(CutAtCrossingsSecondReading, NamedCases) {
  struct Case {
    const char* what;
    std::vector<Seg> lines;
    // Mark 2 stands on a line that was cut, even if one whole piece remains, and 0 on a line
    // returned untouched.
    std::vector<ref::CutPiece> want;
  };
  // A partner need not reach the line it cuts: the one from (3, -5) to (3, -4) stops short of y =
  // 0, yet its extension cuts the first line at (3, 0).
  const Case cases[] = {
      {"two lines crossing in the square",
       {{{-5, 0}, {5, 0}}, {{0, -5}, {0, 5}}},
       {{{{0, 0}, {5, 0}}, 2}, {{{-5, 0}, {0, 0}}, 2}, {{{0, 0}, {0, 5}}, 2}, {{{0, -5}, {0, 0}}, 2}}},
      {"only parallel partners", {{{-5, 0}, {5, 0}}, {{-5, 3}, {5, 3}}}, {{{{-5, 0}, {5, 0}}, 0}, {{{-5, 3}, {5, 3}}, 0}}},
      {"a line off the square is a partner only",
       {{{-5, 0}, {5, 0}}, {{3, -5}, {3, -4}}},
       {{{{3, 0}, {5, 0}}, 2}, {{{-5, 0}, {3, 0}}, 2}, {{{3, -5}, {3, -4}}, 0}}},
      {"three lines through one point",
       {{{-5, 0}, {5, 0}}, {{0, -5}, {0, 5}}, {{-5, -5}, {5, 5}}},
       {{{{0, 0}, {5, 0}}, 2}, {{{-5, 0}, {0, 0}}, 2}, {{{0, 0}, {0, 5}}, 2}, {{{0, -5}, {0, 0}}, 2},
        {{{0, 0}, {5, 5}}, 2}, {{{-5, -5}, {0, 0}}, 2}}},
      // a corner at the click: each line is cut at its own end, which leaves it whole (no empty piece)
      {"a corner at the click", {{{0, 0}, {5, 0}}, {{0, 0}, {0, 5}}}, {{{{0, 0}, {5, 0}}, 2}, {{{0, 0}, {0, 5}}, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With half width 1 the square spans -0.9 to 1.1 on both axes, so lines through the origin
    // pass it, while those at x = 3 or y = 3 do not.
    TSennakanukiobj obj(0.1, 0.1, Rdata{}, 3);
    obj.KoHani_a = 1;
    std::vector<ref::Elem> list;
    for (const Seg& s : c.lines) {
      obj.KoAdd(LineElem(s));
      ref::Elem e;
      e.s = s;
      e.flg = ref::PassFlag({0.1, 0.1}, 1, s);
      list.push_back(e);
    }
    obj.kosetuKeiSan();
    const auto model = ref::CutAtCrossings(list);
    ASSERT_EQ(obj.NSenData().size(), c.want.size()) << Describe(Segs(obj.NSenData()));
    ASSERT_EQ(model.size(), c.want.size());
    for (size_t k = 0; k < c.want.size(); ++k) {
      EXPECT_TRUE(SameSeg(SegOf(obj.NSenData()[k]), c.want[k].s)) << Describe(Segs(obj.NSenData()));
      // The mark is checked apart from the ends, since a line left whole and a line cut at its own
      // end have the same coordinates.
      EXPECT_EQ(obj.NSenData()[k].flg, c.want[k].flg);
      EXPECT_TRUE(SameSeg(model[k].s, c.want[k].s));
      EXPECT_EQ(model[k].flg, c.want[k].flg);
    }
  }
}

}  // namespace
}  // namespace kelvo
