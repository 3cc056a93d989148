// The figure generator's steel members (kinds 0..11) through Keisan with the settings of the
// member panel and form: sections, mirroring, plans and elevations, member names, base points
// and the turn about the base point.
#include "calc_objects/figures/figure_generator.h"
#include "support/figure_input.h"
#include "geometry/point_angle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;

// 61 styles, 2.5 mm wide, 3 mm high with 0.5 mm spacing; style 0 is 5 mm wide.
std::array<Rmoziretu2, 61> Styles() {
  std::array<Rmoziretu2, 61> s{};
  for (Rmoziretu2& r : s) {
    r.Haba = 25;
    r.takasa = 30;
    r.Pitch = 5;
  }
  s[0].Haba = 50;
  return s;
}

// The six dimensions in paper mm.
struct Dims {
  double H = 0, B = 0, tw = 0, tf = 0, r = 0, r2 = 0;
};

// What the member panel and the steel form hand to the placing command.
struct MemberSetup {
  uint8_t position = 2;
  double zureX = 0, zureY = 0;
  uint8_t nameOnly = 0;
  uint8_t style = 1;
  bool flip = false;
  uint8_t narabi = 0;
  int32_t boxR = 3;
};

void Apply(FigureSettings& set, const MemberSetup& s) {
  set.BasePointPosition = s.position;
  set.Buzai_zure_x = s.zureX;
  set.Buzai_zure_y = s.zureY;
  set.BuzaiMei_han = s.nameOnly;
  set.BuzaiMei_MoziNo = s.style;
  set.Buzai_hanten = s.flip;
  set.C_narabi = s.narabi;
  set.Box_R = s.boxR;
}

// The canvas's move: syokika, then Keisan at (x, y).
void Compute(TBuzaidanmenobj& g, FigureSettings& set, uint8_t kind, uint8_t view, const Dims& m, double x = 0,
             double y = 0, double angle = 0, uint8_t series = 0, double scale = 1) {
  const auto styles = Styles();
  g.syokika(styles, scale);
  test::ComputeAsPlaced(g, set, kind, view, series, x, y, m.H, m.B, m.tw, m.tf, m.r, m.r2, angle);
}

// An expected element: a line (ends) or an arc (centre, radius, start and end angle).
struct Want {
  bool arc = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double radius = 0, start = 0, end = 0;
  uint8_t typ = 0;
};
Want L(double x1, double y1, double x2, double y2, uint8_t typ = 0) { return {false, x1, y1, x2, y2, 0, 0, 0, typ}; }
Want A(double cx, double cy, double radius, double start, double end) {
  return {true, cx, cy, 0, 0, radius, start, end, 0};
}

// Compares the output in order, with (dx, dy) added to every expected point and `tilt` the arcs' tilt.
void ExpectFigure(const TRdata& got, const std::vector<Want>& want, double dx = 0, double dy = 0, double tilt = 0) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("element " + std::to_string(i + 1));
    const Rdata& d = got[i];
    const Want& w = want[i];
    EXPECT_EQ(d.col, 0);
    EXPECT_EQ(d.lay, 0);
    if (w.arc) {
      ASSERT_EQ(d.ztyp, Dren);
      EXPECT_EQ(d.typ, 0);
      EXPECT_NEAR(d.ex1, w.x1 + dx, kTol);
      EXPECT_NEAR(d.ey1, w.y1 + dy, kTol);
      EXPECT_NEAR(d.r, w.radius, kTol);
      EXPECT_DOUBLE_EQ(d.kaisikaku, w.start);
      EXPECT_DOUBLE_EQ(d.syurokaku, w.end);
      EXPECT_DOUBLE_EQ(d.katamuki, tilt);
      EXPECT_EQ(d.henpei, 1);
    } else {
      ASSERT_EQ(d.ztyp, DrSen);
      EXPECT_EQ(d.typ, w.typ);
      EXPECT_NEAR(d.x1, w.x1 + dx, kTol);
      EXPECT_NEAR(d.y1, w.y1 + dy, kTol);
      EXPECT_NEAR(d.x2, w.x2 + dx, kTol);
      EXPECT_NEAR(d.y2, w.y2 + dy, kTol);
    }
  }
}

double Wrap(double a) { return a >= 360 ? a - 360 : a < 0 ? a + 360 : a; }

// The left-right mirror image about x = B/2 as the member panel's "反転" asks for it.
std::vector<Want> Mirrored(std::vector<Want> v, double B) {
  for (Want& w : v) {
    w.x1 = B - w.x1;
    w.x2 = B - w.x2;
    if (w.arc) {
      const double s = w.start;
      w.start = Wrap(180 - w.end);
      w.end = Wrap(180 - s);
    }
  }
  return v;
}

// ---- Section outlines, each kind's table, and the mirror where it applies ------------------------

std::vector<Want> HOutline(const Dims& m) {
  const auto [H, B, tw, tf, r, r2] = m;
  const double xl = (B - tw) / 2, xr = (B + tw) / 2;
  if (r < 0.0001) {
    return {L(0, 0, 0, tf),         L(0, tf, xl, tf),          L(xl, tf, xl, H - tf),  L(xl, H - tf, 0, H - tf),
            L(0, H - tf, 0, H),     L(0, H, B, H),             L(B, H, B, H - tf),     L(B, H - tf, xr, H - tf),
            L(xr, H - tf, xr, tf),  L(xr, tf, B, tf),          L(B, tf, B, 0),         L(B, 0, 0, 0)};
  }
  return {L(0, 0, 0, tf),
          L(0, tf, xl - r, tf),
          L(xl, tf + r, xl, H - tf - r),
          L(xl - r, H - tf, 0, H - tf),
          L(0, H - tf, 0, H),
          L(0, H, B, H),
          L(B, H, B, H - tf),
          L(B, H - tf, xr + r, H - tf),
          L(xr, H - tf - r, xr, tf + r),
          L(xr + r, tf, B, tf),
          L(B, tf, B, 0),
          L(B, 0, 0, 0),
          A(xl - r, tf + r, r, 270, 359.999999),
          A(xl - r, H - tf - r, r, 0, 90),
          A(xr + r, tf + r, r, 180, 270),
          A(xr + r, H - tf - r, r, 90, 180)};
}

std::vector<Want> LippedLines(const Dims& m) {
  const auto [H, B, tw, tf, r, r2] = m;
  return {L(0, 2 * r, 0, H - 2 * r),          L(tf, 2 * r, tf, H - 2 * r),
          L(B, 2 * r, B, tw),                 L(B - tf, 2 * r, B - tf, tw),
          L(B, H - 2 * r, B, H - tw),         L(B - tf, H - 2 * r, B - tf, H - tw),
          L(2 * r, 0, B - 2 * r, 0),          L(2 * r, tf, B - 2 * r, tf),
          L(2 * r, H, B - 2 * r, H),          L(2 * r, H - tf, B - 2 * r, H - tf),
          L(B - tf, tw, B, tw),               L(B - tf, H - tw, B, H - tw)};
}

std::vector<Want> LippedArcs(const Dims& m) {
  const auto [H, B, tw, tf, r, r2] = m;
  if (r < 0.0001) return {};
  return {A(B - 2 * r, H - 2 * r, 2 * r, 0, 90), A(B - 2 * r, H - 2 * r, r, 0, 90),
          A(2 * r, 2 * r, 2 * r, 180, 270),       A(2 * r, 2 * r, r, 180, 270),
          A(2 * r, H - 2 * r, 2 * r, 90, 180),    A(2 * r, H - 2 * r, r, 90, 180),
          A(B - 2 * r, 2 * r, 2 * r, 270, 0),     A(B - 2 * r, 2 * r, r, 270, 0)};
}

std::vector<Want> LippedSingle(const Dims& m) {
  std::vector<Want> v = LippedLines(m);
  for (const Want& a : LippedArcs(m)) v.push_back(a);
  return v;
}

// The pairs: the first channel (mirrored back to back), the second reflected in x = B, then
// the first channel's bends and the same bends moved by B.
std::vector<Want> LippedPair(const Dims& m, bool backToBack) {
  std::vector<Want> first = LippedLines(m), bends = LippedArcs(m);
  if (backToBack) {
    first = Mirrored(first, m.B);
    bends = Mirrored(bends, m.B);
  }
  std::vector<Want> v = first;
  for (Want w : first) {
    w.x1 = 2 * m.B - w.x1;
    w.x2 = 2 * m.B - w.x2;
    v.push_back(w);
  }
  for (const Want& w : bends) v.push_back(w);
  for (Want w : bends) {
    w.x1 += m.B;
    v.push_back(w);
  }
  return v;
}

struct SectionCase {
  const char* name;
  uint8_t kind;
  uint8_t narabi;
  Dims dims;
  bool mirrors;
  std::function<std::vector<Want>(const Dims&)> outline;
};

const double kT5 = std::tan(5 * kDegToRad);

std::vector<SectionCase> SectionCases() {
  return {
      {"H with fillets", 0, 0, {2, 1, 0.1, 0.15, 0.05, 0.02}, false, HOutline},
      {"square tube, corner index 3", 1, 0, {2, 1.5, 0.1, 0.08, 0.06, 0}, false,
       [](const Dims& m) {
         const auto [H, B, tw, tf, r, r2] = m;
         const double k = 1.5, c = (k + 1) * r, kr = k * r;
         return std::vector<Want>{L(0, c, 0, H - c),           L(tf, c, tf, H - c),
                                  L(B, c, B, H - c),           L(B - tf, c, B - tf, H - c),
                                  L(c, 0, B - c, 0),           L(c, tf, B - c, tf),
                                  L(c, H, B - c, H),           L(c, H - tf, B - c, H - tf),
                                  A(B - c, H - c, c, 0, 90),   A(B - c, H - c, kr, 0, 90),
                                  A(c, c, c, 180, 270),        A(c, c, kr, 180, 270),
                                  A(c, H - c, c, 90, 180),     A(c, H - c, kr, 90, 180),
                                  A(B - c, c, c, 270, 360),    A(B - c, c, kr, 270, 360)};
       }},
      {"round pipe", 2, 0, {1.652, 0.05, 0.3, 0.2, 0.1, 0.1}, false,
       [](const Dims&) {
         return std::vector<Want>{A(0.826, 0.826, 0.826, 0, 0), A(0.826, 0.826, 0.776, 0, 0)};
       }},
      {"single lipped channel", 3, 0, {2, 1, 0.4, 0.046, 0.046, 0}, true, LippedSingle},
      {"lipped channels back to back", 3, 1, {2, 1, 0.4, 0.046, 0.046, 0}, false,
       [](const Dims& m) { return LippedPair(m, true); }},
      {"lipped channels face to face", 3, 2, {2, 1, 0.4, 0.046, 0.046, 0}, false,
       [](const Dims& m) { return LippedPair(m, false); }},
      {"angle", 4, 0, {1, 0.8, 0.1, 0.05, 0.03, 0}, true,
       [](const Dims& m) {
         const auto [H, B, tw, tf, r, r2] = m;
         return std::vector<Want>{L(0, 0, 0, H),          L(tw, tw + tf, tw, H - r), L(0, 0, B, 0),
                                  L(tw + tf, tw, B - r, tw), L(0, H, tw - r, H),     L(B, 0, B, tw - r),
                                  A(tw + tf, tw + tf, tf, 180, 270), A(tw - r, H - r, r, 0, 90),
                                  A(B - r, tw - r, r, 0, 90)};
       }},
      {"channel", 5, 0, {2, 1, 0.1, 0.15, 0.1, 0.05}, true,
       [](const Dims& m) {
         // A worked example: xm = 0.55, P1 = (0.95, H - 0.15 + 0.4 t5), P4 = (0.2, 0.15 + 0.35 t5).
         const double H = m.H;
         const double p1 = H - 0.15 + 0.4 * kT5, p2 = H - 0.15 - 0.35 * kT5;
         const double p3 = 0.15 - 0.4 * kT5, p4 = 0.15 + 0.35 * kT5;
         return std::vector<Want>{L(0, 0, 0, H),          L(0.1, p4 + 0.1, 0.1, H - p4 - 0.1),
                                  L(0, 0, 1, 0),          L(0.2, p4, 0.95, p3),
                                  L(0, H, 1, H),          L(0.2, p2, 0.95, p1),
                                  L(1, H, 1, p1 + 0.05),  L(1, 0, 1, p3 - 0.05),
                                  A(0.2, p4 + 0.1, 0.1, 180, 270), A(0.2, p2 - 0.1, 0.1, 90, 180),
                                  A(0.95, p3 - 0.05, 0.05, 0, 90), A(0.95, p1 + 0.05, 0.05, 270, 0)};
       }},
      {"cut T", 6, 0, {1, 1.2, 0.1, 0.12, 0.06, 0}, false,
       [](const Dims& m) {
         const auto [H, B, tw, tf, r, r2] = m;
         const double xl = (B - tw) / 2, xr = (B + tw) / 2;
         return std::vector<Want>{L(xl, 0, xl, H - tf - r),     L(xl - r, H - tf, 0, H - tf),
                                  L(0, H - tf, 0, H),           L(0, H, B, H),
                                  L(B, H, B, H - tf),           L(B, H - tf, xr + r, H - tf),
                                  L(xr, H - tf - r, xr, 0),     L(xl, 0, xr, 0),
                                  A(xl - r, H - tf - r, r, 0, 90), A(xr + r, H - tf - r, r, 90, 180)};
       }},
      {"I-beam", 7, 0, {2, 1, 0.1, 0.15, 0.08, 0.04}, false,
       [](const Dims& m) {
         const auto [H, B, tw, tf, r, r2] = m;
         const double xl = (B - tw) / 2, xr = (B + tw) / 2;
         return std::vector<Want>{L(0, 0, 0, tf - r2),              L(r2, tf, xl - r, tf),
                                  L(xl, tf + r, xl, H - tf - r),    L(xl - r, H - tf, r2, H - tf),
                                  L(0, H - tf + r2, 0, H),          L(0, H, B, H),
                                  L(B, H, B, H - tf + r2),          L(B - r2, H - tf, xr + r, H - tf),
                                  L(xr, H - tf - r, xr, tf + r),    L(xr + r, tf, B - r2, tf),
                                  L(B, tf - r2, B, 0),              L(B, 0, 0, 0),
                                  A(xl - r, tf + r, r, 270, 359.99999), A(xl - r, H - tf - r, r, 0, 90),
                                  A(xr + r, tf + r, r, 180, 270),   A(xr + r, H - tf - r, r, 90, 180),
                                  A(r2, tf - r2, r2, 90, 180),      A(B - r2, tf - r2, r2, 0, 90),
                                  A(r2, H - tf + r2, r2, 180, 270), A(B - r2, H - tf + r2, r2, 270, 360)};
       }},
      {"thick angle", 8, 0, {1.5, 1, 0.1, 0.14, 0.06, 0.03}, true,
       [](const Dims& m) {
         const auto [H, B, tw, tf, r, r2] = m;
         return std::vector<Want>{L(0, 0, 0, H),             L(tw, tf + r, tw, H),  L(0, 0, B, 0),
                                  L(tw + r, tf, B - r2, tf), L(0, H, tw, H),        L(B, 0, B, tf - r2),
                                  A(tw + r, tf + r, r, 180, 270), A(B - r2, tf - r2, r2, 0, 90)};
       }},
      {"light channel", 9, 0, {2, 1, 0.8, 0.046, 0.046, 0}, true,
       [](const Dims& m) {
         const auto [H, B, tw, tf, r, r2] = m;
         return std::vector<Want>{L(0, 2 * r, 0, H - 2 * r), L(tf, 2 * r, tf, H - 2 * r), L(2 * r, 0, tw, 0),
                                  L(2 * r, tf, tw, tf),      L(2 * r, H, B, H),           L(2 * r, H - tf, B, H - tf),
                                  L(tw, 0, tw, r),           L(B, H, B, H - r),
                                  A(2 * r, 2 * r, 2 * r, 180, 270), A(2 * r, 2 * r, r, 180, 270),
                                  A(2 * r, H - 2 * r, 2 * r, 90, 180), A(2 * r, H - 2 * r, r, 90, 180)};
       }},
      {"light channel without radius", 9, 0, {2, 1, 0.8, 0.046, 0, 0}, true,
       [](const Dims& m) {
         const auto [H, B, tw, tf, r, r2] = m;
         return std::vector<Want>{L(0, 0, 0, H),  L(tf, 0, tf, H),  L(0, 0, tw, 0),   L(0, tf, tw, tf),
                                  L(0, H, B, H),  L(0, H - tf, B, H - tf), L(tw, 0, tw, 0), L(B, H, B, H),
                                  A(0, 0, 0, 180, 270), A(0, 0, 0, 180, 270), A(0, H, 0, 90, 180), A(0, H, 0, 90, 180)};
       }},
      {"light angle", 10, 0, {1.2, 0.8, 0.05, 0.046, 0.046, 0}, true,
       [](const Dims& m) {
         const auto [H, B, tw, tf, r, r2] = m;
         return std::vector<Want>{L(0, 2 * r, 0, H), L(tf, 2 * r, tf, H), L(2 * r, 0, B, 0), L(2 * r, tf, B, tf),
                                  L(B, 0, B, tf),    L(0, H, tf, H),
                                  A(2 * r, 2 * r, 2 * r, 180, 270), A(2 * r, 2 * r, r, 180, 270)};
       }},
      {"light-gauge channel 65 x 45", 11, 0, {65, 45, 10, 5, 5, 0}, true,
       [](const Dims&) {
         // The web 5 inside the straight ends, joined at 45 degrees; lips 10 long returning 5 inwards.
         return std::vector<Want>{L(0, 0, 0, 10),   L(0, 65, 0, 55),  L(0, 10, 5, 15),  L(0, 55, 5, 50),
                                  L(5, 15, 5, 50),  L(0, 0, 45, 0),   L(0, 65, 45, 65), L(45, 0, 45, 10),
                                  L(45, 65, 45, 55), L(45, 10, 40, 15), L(45, 55, 40, 50)};
       }},
  };
}

TEST(SteelMembers, EachSectionFollowsItsOutlineAndMirrorsOnlyWhereItMay) {
  FigureSettings set;
  const auto styles = Styles();
  for (const SectionCase& c : SectionCases()) {
    SCOPED_TRACE(c.name);
    for (const bool flip : {false, true}) {
      SCOPED_TRACE(flip ? "mirrored" : "as drawn");
      MemberSetup s;
      s.flip = flip;
      s.narabi = c.narabi;
      Apply(set, s);
      TBuzaidanmenobj g(styles, 50);
      g.Out.BStrData = {QStringLiteral("kept")};
      // Position 2 without offsets puts the local origin on the base point.
      Compute(g, set, c.kind, 0, c.dims, 10, 20, 0, 0, 50);
      const std::vector<Want> want = c.outline(c.dims);
      ExpectFigure(g.Out.BuzaiData, flip && c.mirrors ? Mirrored(want, c.dims.B) : want, 10, 20);
      // A figure leaves the strings of an earlier name alone.
      EXPECT_EQ(g.Out.BStrData, QStringList{QStringLiteral("kept")});
    }
  }
}

TEST(SteelMembers, TheHExampleAtScale50AndItsCornersByRadius) {
  FigureSettings set;
  Apply(set, MemberSetup{});
  const auto styles = Styles();
  TBuzaidanmenobj g(styles, 50);
  // H-400x200x8x13, r = 16, at scale 50.
  Compute(g, set, 0, 0, {8, 4, 0.16, 0.26, 0.32, 0}, 100, 50, 0, 1, 50);
  ExpectFigure(g.Out.BuzaiData,
               {L(100, 50, 100, 50.26),        L(100, 50.26, 101.6, 50.26),   L(101.92, 50.58, 101.92, 57.42),
                L(101.6, 57.74, 100, 57.74),   L(100, 57.74, 100, 58),        L(100, 58, 104, 58),
                L(104, 58, 104, 57.74),        L(104, 57.74, 102.4, 57.74),   L(102.08, 57.42, 102.08, 50.58),
                L(102.4, 50.26, 104, 50.26),   L(104, 50.26, 104, 50),        L(104, 50, 100, 50),
                A(101.6, 50.58, 0.32, 270, 359.999999), A(101.6, 57.42, 0.32, 0, 90),
                A(102.4, 50.58, 0.32, 180, 270),        A(102.4, 57.42, 0.32, 90, 180)});
  // Below 0.0001 the corners are square; from 0.0001 on they are filleted.
  struct RadiusCase {
    double r;
    size_t elements;
  };
  for (const RadiusCase rc : {RadiusCase{0, 12}, {0.00009, 12}, {0.0001, 16}}) {
    SCOPED_TRACE(rc.r);
    const Dims m{8, 4, 0.16, 0.26, rc.r, 0};
    Compute(g, set, 0, 0, m, 0, 0, 0, 1, 50);
    ExpectFigure(g.Out.BuzaiData, HOutline(m));
    EXPECT_EQ(g.Out.BuzaiData.size(), rc.elements);
  }
  // Nothing is refused: a web wider than the flange crosses the outline.
  Compute(g, set, 0, 0, {2, 1, 1.4, 0.1, 0.05, 0}, 0, 0, 0, 1, 50);
  ExpectFigure(g.Out.BuzaiData, HOutline({2, 1, 1.4, 0.1, 0.05, 0}));
}

TEST(SteelMembers, SquareTubeCornersFollowTheCornerIndex) {
  FigureSettings set;
  const auto styles = Styles();
  // 100 x 100 x 2.3 at scale 50.
  const Dims m{2, 2, 0.046, 0.046, 0.046, 0};
  const std::vector<Want> square{L(0, 0, 0, 2),          L(0.046, 0.046, 0.046, 1.954), L(2, 0, 2, 2),
                                 L(1.954, 0.046, 1.954, 1.954), L(0, 0, 2, 0),   L(0.046, 0.046, 1.954, 0.046),
                                 L(0, 2, 2, 2),          L(0.046, 1.954, 1.954, 1.954)};
  // Index 2 (factor 1): outer corners of radius 0.092 about points 0.092 from the faces, inner ones 0.046.
  const std::vector<Want> round{
      L(0, 0.092, 0, 1.908),        L(0.046, 0.092, 0.046, 1.908), L(2, 0.092, 2, 1.908),
      L(1.954, 0.092, 1.954, 1.908), L(0.092, 0, 1.908, 0),        L(0.092, 0.046, 1.908, 0.046),
      L(0.092, 2, 1.908, 2),        L(0.092, 1.954, 1.908, 1.954),
      A(1.908, 1.908, 0.092, 0, 90), A(1.908, 1.908, 0.046, 0, 90), A(0.092, 0.092, 0.092, 180, 270),
      A(0.092, 0.092, 0.046, 180, 270), A(0.092, 1.908, 0.092, 90, 180), A(0.092, 1.908, 0.046, 90, 180),
      A(1.908, 0.092, 0.092, 270, 360), A(1.908, 0.092, 0.046, 270, 360)};
  struct IndexCase {
    int32_t index;
    const std::vector<Want>* want;
  };
  // An index from the settings file outside 0..8 gives square corners.
  for (const IndexCase ic : {IndexCase{2, &round}, {0, &square}, {9, &square}, {-1, &square}, {1000, &square}}) {
    SCOPED_TRACE(ic.index);
    MemberSetup s;
    s.boxR = ic.index;
    Apply(set, s);
    TBuzaidanmenobj g(styles, 50);
    Compute(g, set, 1, 0, m, 0, 0, 0, 0, 50);
    ExpectFigure(g.Out.BuzaiData, *ic.want);
  }
  // A rounded tube with a radius below 0.0001 keeps its shortened lines but draws no arcs.
  MemberSetup s;
  s.boxR = 2;
  Apply(set, s);
  TBuzaidanmenobj g(styles, 50);
  Compute(g, set, 1, 0, {2, 2, 0.046, 0.046, 0.00005, 0}, 0, 0, 0, 0, 50);
  ASSERT_EQ(g.Out.BuzaiData.size(), 8u);
  EXPECT_NEAR(g.Out.BuzaiData[0].y1, 0.0001, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[1].y1, 0.0001, kTol);
}

TEST(SteelMembers, RoundPipeSectionIgnoresTheOffsetsItsPlanDoesNot) {
  FigureSettings set;
  MemberSetup s;
  s.zureX = 5;
  s.zureY = 5;
  Apply(set, s);
  const auto styles = Styles();
  TBuzaidanmenobj g(styles, 100);
  // 165.2 x 5.0 at scale 100, position 2: the lower left tangent corner on the base point.
  const Dims m{1.652, 0.05, 0, 0, 0, 0};
  Compute(g, set, 2, 0, m, 10, 20, 0, 0, 100);
  ExpectFigure(g.Out.BuzaiData, {A(0.826, 0.826, 0.826, 0, 0), A(0.826, 0.826, 0.776, 0, 0)}, 10, 20);
  // The plan keeps the extent 10 by H and takes the offsets of 0.05 paper mm.
  Compute(g, set, 2, 1, m, 10, 20, 0, 0, 100);
  ExpectFigure(g.Out.BuzaiData, {L(0, 0, 10, 0), L(0, 1.652, 10, 1.652), L(0, 0.05, 10, 0.05, 2), L(0, 1.602, 10, 1.602, 2)},
               10.05, 20.05);
  EXPECT_DOUBLE_EQ(g.sh, 1.652);
  EXPECT_DOUBLE_EQ(g.sb, 10);
}

TEST(SteelMembers, LippedChannelExamples) {
  FigureSettings set;
  const auto styles = Styles();
  const Dims m{2, 1, 0.4, 0.046, 0.046, 0};
  {
    Apply(set, MemberSetup{});
    TBuzaidanmenobj g(styles, 50);
    Compute(g, set, 3, 0, m, 0, 0, 0, 0, 50);
    ASSERT_EQ(g.Out.BuzaiData.size(), 20u);
    // Flange faces from 0.092 to 0.908, lips up from 0.092 to 0.4 and down from 1.908 to 1.6.
    EXPECT_NEAR(g.Out.BuzaiData[6].x1, 0.092, kTol);
    EXPECT_NEAR(g.Out.BuzaiData[6].x2, 0.908, kTol);
    EXPECT_NEAR(g.Out.BuzaiData[2].y1, 0.092, kTol);
    EXPECT_NEAR(g.Out.BuzaiData[2].y2, 0.4, kTol);
    EXPECT_NEAR(g.Out.BuzaiData[4].y1, 1.908, kTol);
    EXPECT_NEAR(g.Out.BuzaiData[4].y2, 1.6, kTol);
    EXPECT_NEAR(g.Out.BuzaiData[12].ex1, 0.908, kTol);
    EXPECT_NEAR(g.Out.BuzaiData[12].r, 0.092, kTol);
    EXPECT_NEAR(g.Out.BuzaiData[13].r, 0.046, kTol);
    // Without a radius: twelve lines running on to the outer corner lines.
    Compute(g, set, 3, 0, {2, 1, 0.4, 0.046, 0, 0}, 0, 0, 0, 0, 50);
    ExpectFigure(g.Out.BuzaiData, LippedLines({2, 1, 0.4, 0.046, 0, 0}));
    EXPECT_EQ(g.Out.BuzaiData[0].y1, 0);
    EXPECT_EQ(g.Out.BuzaiData[6].x2, 1);
  }
  {
    // Face to face with position 4: the base point is the centre of the first channel.
    MemberSetup s;
    s.narabi = 2;
    s.position = 4;
    Apply(set, s);
    TBuzaidanmenobj g(styles, 50);
    Compute(g, set, 3, 0, m, 0, 0, 0, 0, 50);
    EXPECT_NEAR(g.Ki_x, -0.5, kTol);
    EXPECT_NEAR(g.Ki_y, -1, kTol);
    ExpectFigure(g.Out.BuzaiData, LippedPair(m, false), -0.5, -1);
    // The second channel's web: its outer face at x = 2B, its inner face at 2B - tf.
    EXPECT_NEAR(g.Out.BuzaiData[12].x1 + 0.5, 2, kTol);
    EXPECT_NEAR(g.Out.BuzaiData[13].x1 + 0.5, 2 - 0.046, kTol);
  }
  {
    // Back to back: the two webs' backs coincide at x = B; "反転" changes nothing.
    MemberSetup s;
    s.narabi = 1;
    s.flip = true;
    Apply(set, s);
    TBuzaidanmenobj g(styles, 50);
    Compute(g, set, 3, 0, m, 0, 0, 0, 0, 50);
    ASSERT_EQ(g.Out.BuzaiData.size(), 40u);
    for (const size_t i : {0u, 12u}) {
      EXPECT_NEAR(g.Out.BuzaiData[i].x1, 1, kTol);
      EXPECT_NEAR(g.Out.BuzaiData[i].x2, 1, kTol);
    }
  }
  {
    // An arrangement beyond 2 is the single channel.
    MemberSetup s;
    s.narabi = 7;
    Apply(set, s);
    TBuzaidanmenobj g(styles, 50);
    Compute(g, set, 3, 0, m, 0, 0, 0, 0, 50);
    ExpectFigure(g.Out.BuzaiData, LippedSingle(m));
  }
}

TEST(SteelMembers, AngleMirroredPutsTheUprightLegAtB) {
  FigureSettings set;
  MemberSetup s;
  s.flip = true;
  Apply(set, s);
  const auto styles = Styles();
  TBuzaidanmenobj g(styles, 1);
  Compute(g, set, 4, 0, {1, 0.8, 0.1, 0.05, 0.03, 0});
  ASSERT_EQ(g.Out.BuzaiData.size(), 9u);
  EXPECT_NEAR(g.Out.BuzaiData[0].x1, 0.8, kTol);  // back of the upright leg
  EXPECT_NEAR(g.Out.BuzaiData[2].x2, 0, kTol);    // the lying leg runs to x = 0
  EXPECT_EQ(g.Out.BuzaiData[6].kaisikaku, 270);   // the root fillet runs from 270 to 0
  EXPECT_EQ(g.Out.BuzaiData[6].syurokaku, 0);
}

TEST(SteelMembers, IBeamWithoutToeRadiusHasZeroArcsAndFullFlangeEnds) {
  FigureSettings set;
  Apply(set, MemberSetup{});
  const auto styles = Styles();
  TBuzaidanmenobj g(styles, 1);
  Compute(g, set, 7, 0, {2, 1, 0.1, 0.15, 0.08, 0});
  ASSERT_EQ(g.Out.BuzaiData.size(), 20u);
  for (size_t i = 16; i < 20; ++i) EXPECT_EQ(g.Out.BuzaiData[i].r, 0);
  EXPECT_NEAR(g.Out.BuzaiData[0].y2, 0.15, kTol);  // left end of the bottom flange: 0 to tf
  EXPECT_NEAR(g.Out.BuzaiData[4].y1, 1.85, kTol);  // left end of the top flange: H - tf to H
  // "反転" leaves the I-beam as it is.
  MemberSetup s;
  s.flip = true;
  Apply(set, s);
  TRdata plain = g.Out.BuzaiData;
  Compute(g, set, 7, 0, {2, 1, 0.1, 0.15, 0.08, 0});
  ASSERT_EQ(g.Out.BuzaiData.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(g.Out.BuzaiData[i].x1, plain[i].x1);
}

// ---- Plans and elevations ----------------------------------------------------------------------

struct ViewCase {
  uint8_t kind;
  uint8_t narabi;
  std::vector<std::pair<double, bool>> plan, elevation;  // local y, hidden
};

TEST(SteelMembers, PlansAndElevationsFollowTheViewTable) {
  FigureSettings set;
  const auto styles = Styles();
  // H 2, B 1, tw 0.1, tf 0.15, r 0.05.
  const Dims m{2, 1, 0.1, 0.15, 0.05, 0.02};
  const double xl = 0.45, xr = 0.55;
  const std::vector<ViewCase> cases{
      {0, 0, {{0, 0}, {1, 0}, {xl, 1}, {xr, 1}}, {{0, 0}, {2, 0}, {0.15, 0}, {1.85, 0}}},
      {1, 0, {{0, 0}, {1, 0}, {0.1, 1}, {0.9, 1}}, {{0, 0}, {2, 0}, {0.15, 1}, {1.85, 1}}},
      {2, 0, {{0, 0}, {2, 0}, {1, 1}, {1, 1}}, {{0, 0}, {2, 0}, {1, 1}, {1, 1}}},
      {3, 0, {{0, 0}, {1, 0}, {0.15, 1}, {0.85, 1}}, {{0, 0}, {2, 0}, {0.1, 0}, {1.9, 0}, {0.15, 1}, {1.85, 1}}},
      {3, 2, {{0, 0}, {1, 0}, {2, 0}, {0.15, 1}, {0.85, 1}, {1.15, 1}, {1.85, 1}}, {{0, 0}, {2, 0}, {0.15, 1}, {1.85, 1}}},
      {3, 1, {{0, 0}, {1, 0}, {2, 0}, {0.15, 1}, {0.85, 1}, {1.15, 1}, {1.85, 1}},
       {{0, 0}, {2, 0}, {0.1, 0}, {1.9, 0}, {0.15, 1}, {1.85, 1}}},
      {4, 0, {{0, 0}, {1, 0}, {0.9, 1}}, {{0, 0}, {2, 0}, {1.9, 0}}},
      {5, 0, {{0, 0}, {1, 0}, {0.9, 1}}, {{0, 0}, {2, 0}, {0.15, 0}, {1.85, 0}}},
      {6, 0, {{0, 0}, {1, 0}, {xl, 1}, {xr, 1}}, {{0, 0}, {2, 0}, {1.85, 0}}},
      {7, 0, {{0, 0}, {1, 0}, {xl, 1}, {xr, 1}}, {{0, 0}, {2, 0}, {0.15, 0}, {1.85, 0}}},
      {8, 0, {{0, 0}, {1, 0}, {0.9, 1}}, {{0, 0}, {2, 0}, {1.85, 0}}},
      {9, 0, {{0, 0}, {1, 0}, {0.85, 1}}, {{0, 0}, {2, 0}, {0.15, 0}, {1.85, 0}}},
      {10, 0, {{0, 0}, {1, 0}, {0.9, 1}}, {{0, 0}, {2, 0}, {1.85, 0}}},
      {11, 0, {{0, 0}, {1, 0}}, {{0, 0}, {2, 0}, {0.15, 0}, {1.85, 0}}},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " arrangement " + std::to_string(c.narabi));
    for (const uint8_t view : {1, 2}) {
      SCOPED_TRACE(view == 1 ? "plan" : "elevation");
      // Top right with offsets 25 real mm at scale 50 (0.5 paper mm), mirrored: views never are.
      MemberSetup s;
      s.position = 6;
      s.zureX = 25;
      s.zureY = 25;
      s.flip = true;
      s.narabi = c.narabi;
      Apply(set, s);
      TBuzaidanmenobj g(styles, 50);
      Compute(g, set, c.kind, view, m, 100, 100, 0, 0, 50);
      const auto& rows = view == 1 ? c.plan : c.elevation;
      std::vector<Want> want;
      for (const auto& [y, hidden] : rows) want.push_back(L(0, y, 10, y, hidden ? 2 : 0));
      // The extent: 10 long, B across in the plan (2B for a pair, H for the pipe), H in the elevation.
      const double across = view == 2 || c.kind == 2 ? 2 : c.kind == 3 && c.narabi != 0 ? 2 : 1;
      ExpectFigure(g.Out.BuzaiData, want, 100 - 10 - 0.5, 100 - across - 0.5);
      EXPECT_DOUBLE_EQ(g.sb, 10);
      EXPECT_DOUBLE_EQ(g.sh, across);
    }
  }
}

// ---- Member names ------------------------------------------------------------------------------

TEST(SteelMembers, MemberNamesOfEveryKindAndSeries) {
  FigureSettings set;
  const auto styles = Styles();
  struct NameCase {
    uint8_t kind, narabi, series;
    const char16_t* name;
  };
  const NameCase cases[] = {
      {0, 0, 0, u"Ｈ-400×200×8×13"},    {0, 0, 1, u"Ｈ-400×200×8×13"},  {0, 0, 2, u"Ｈ-400×200×8×13"},
      {0, 0, 3, u"Ｈ-400×200×8×13"},    {0, 0, 4, u"BＨ-400×200×8×13"}, {0, 0, 5, u"LＨ-400×200×8×13"},
      {0, 0, 6, u"Ｈ-400×200×8×13"},    {1, 0, 0, u"□-400×200×8"},     {2, 0, 0, u"○-400×200"},
      {3, 0, 0, u"Ｃ-400×200×8×13"},    {3, 1, 0, u"２Ｃ-400×200×8×13"}, {3, 2, 0, u"２Ｃ-400×200×8×13"},
      {4, 0, 0, u"Ｌ-400×200×8"},       {5, 0, 0, u"[-400×200×8×13"},   {6, 0, 0, u"CT-400×200×8×13"},
      {7, 0, 0, u"Ｉ-400×200×8×13"},    {8, 0, 0, u"Ｌ-400×200×8×13"},  {9, 0, 0, u"[ -400×200×8×13"},
      {10, 0, 0, u"Ｌ-400×200×8"},      {11, 0, 0, u"[ -400×200"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
    MemberSetup s;
    s.nameOnly = 1;
    s.narabi = c.narabi;
    Apply(set, s);
    TBuzaidanmenobj g(styles, 50);
    g.Out.BStrData = {QStringLiteral("earlier"), QStringLiteral("strings")};
    // The drawing type does not matter in name mode.
    Compute(g, set, c.kind, 1, {8, 4, 0.16, 0.26, 0.32, 0.1}, 0, 0, 0, c.series, 50);
    ASSERT_EQ(g.Out.BuzaiData.size(), 1u);
    EXPECT_EQ(g.Out.BuzaiData[0].ztyp, DrMozi);
    EXPECT_EQ(g.Out.BuzaiData[0].s, 0);
    EXPECT_EQ(g.Out.BStrData, QStringList{QString::fromUtf16(c.name)});
  }
  // A size divided by the scale on its way in prints as it was typed.
  MemberSetup s;
  s.nameOnly = 1;
  Apply(set, s);
  TBuzaidanmenobj g(styles, 50);
  Compute(g, set, 1, 0, {100.0 / 50, 100.0 / 50, 2.3 / 50, 2.3 / 50, 2.3 / 50, 0}, 0, 0, 0, 0, 50);
  EXPECT_EQ(g.Out.BStrData, QStringList{QString::fromUtf16(u"□-100×100×2.3")});
}

TEST(SteelMembers, MemberNameStandsWhereTheFigureWould) {
  FigureSettings set;
  const auto styles = Styles();
  const Dims m{8, 4, 0.16, 0.26, 0.32, 0};
  // "Ｈ-400×200×8×13": 4 full-width and 10 half-width characters in style 1.
  const double w = 4 * 2.5 + 10 * 1.25 + 4 * 0.5 + 9 * 0.25, h = 3;
  struct PlaceCase {
    uint8_t position;
    double cx, top;  // expected centre of the base line across, top of the box
  };
  // Offsets 5 real mm at scale 50: 0.1 paper mm.
  for (const PlaceCase pc : {PlaceCase{3, 100, 50 - 0.1}, {4, 100, 50 + h / 2}, {0, 100.1 + w / 2, 50 - 0.1},
                             {8, 100 - 0.1 - w / 2, 50.1 + h}}) {
    SCOPED_TRACE(int(pc.position));
    MemberSetup s;
    s.nameOnly = 1;
    s.position = pc.position;
    s.zureX = 5;
    s.zureY = 5;
    Apply(set, s);
    TBuzaidanmenobj g(styles, 50);
    Compute(g, set, 0, 0, m, 100, 50, 0, 1, 50);
    ASSERT_EQ(g.Out.BuzaiData.size(), 1u);
    const Rdata& d = g.Out.BuzaiData[0];
    EXPECT_EQ(d.no, 1);
    EXPECT_NEAR(d.mx2 - d.mx1, w, kTol);
    EXPECT_NEAR((d.mx1 + d.mx2) / 2, pc.cx, kTol);
    EXPECT_NEAR(d.my1 + h, pc.top, kTol);
  }
  // A style beyond the table reads style 0 (5 mm wide characters), never past the end.
  MemberSetup s;
  s.nameOnly = 1;
  s.style = 200;
  Apply(set, s);
  TBuzaidanmenobj g(styles, 50);
  Compute(g, set, 11, 0, m, 0, 0, 0, 0, 50);
  const Rdata& d = g.Out.BuzaiData[0];
  EXPECT_EQ(d.no, 0);
  // "[ -400×200": 1 full-width and 9 half-width characters.
  EXPECT_NEAR(d.mx2 - d.mx1, 1 * 5 + 9 * 2.5 + 1 * 0.5 + 8 * 0.25, kTol);
}

// ---- Base points -------------------------------------------------------------------------------

TEST(SteelMembers, BasePointPositionsOffsetsAndTheDrawingType) {
  FigureSettings set;
  const auto styles = Styles();
  const Dims m{4, 2, 0.1, 0.2, 0, 0};
  {
    // Position 0 with offsets 5 at scale 50: right of and below the base point, 0.1 away.
    MemberSetup s;
    s.position = 0;
    s.zureX = 5;
    s.zureY = 5;
    Apply(set, s);
    TBuzaidanmenobj g(styles, 50);
    Compute(g, set, 0, 0, m, 0, 0, 0, 0, 50);
    EXPECT_NEAR(g.Ki_x, 0.1, kTol);
    EXPECT_NEAR(g.Ki_y, -4.1, kTol);
    ExpectFigure(g.Out.BuzaiData, HOutline(m), 0.1, -4.1);
  }
  {
    // Every position with offsets: the middle ones are centred without an offset on their axis.
    const double dx = 0.1, dy = 0.2;
    const double ki[9][2] = {{dx, -4 - dy}, {dx, -2}, {dx, dy},         {-1, -4 - dy}, {-1, -2},
                             {-1, dy},      {-2 - dx, -4 - dy}, {-2 - dx, -2}, {-2 - dx, dy}};
    for (uint8_t p = 0; p < 9; ++p) {
      SCOPED_TRACE(int(p));
      MemberSetup s;
      s.position = p;
      s.zureX = 5;
      s.zureY = 10;
      Apply(set, s);
      TBuzaidanmenobj g(styles, 50);
      Compute(g, set, 4, 0, m, 0, 0, 0, 0, 50);
      EXPECT_NEAR(g.Ki_x, ki[p][0], kTol);
      EXPECT_NEAR(g.Ki_y, ki[p][1], kTol);
    }
  }
  {
    // Position 9 keeps the local origin of the previous compute.
    MemberSetup s;
    s.position = 5;
    Apply(set, s);
    TBuzaidanmenobj g(styles, 1);
    Compute(g, set, 0, 0, m);
    EXPECT_NEAR(g.Ki_x, -1, kTol);
    s.position = 9;
    Apply(set, s);
    Compute(g, set, 0, 0, {10, 6, 0.1, 0.2, 0, 0}, 3, 4);
    EXPECT_NEAR(g.Ki_x, -1, kTol);
    EXPECT_NEAR(g.Ki_y, 0, kTol);
    ExpectFigure(g.Out.BuzaiData, HOutline({10, 6, 0.1, 0.2, 0, 0}), 3 - 1, 4);
    s.nameOnly = 1;
    Apply(set, s);
    Compute(g, set, 0, 0, m, 3, 4);
    EXPECT_EQ(g.Out.BuzaiData[0].mx1, 3 - 1);  // anchor 0 at the kept origin
  }
  {
    // Drawing type 3 (or any but 1 and 2) is the section; 90 degrees turns it about the base point.
    Apply(set, MemberSetup{});
    TBuzaidanmenobj g(styles, 1);
    Compute(g, set, 0, 3, m, 0, 0, 90);
    ASSERT_EQ(g.Out.BuzaiData.size(), 12u);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Rdata& d : g.Out.BuzaiData) {
      minX = std::min({minX, d.x1, d.x2});
      maxX = std::max({maxX, d.x1, d.x2});
      minY = std::min({minY, d.y1, d.y2});
      maxY = std::max({maxY, d.y1, d.y2});
    }
    EXPECT_NEAR(minX, -4, kTol);
    EXPECT_NEAR(maxX, 0, kTol);
    EXPECT_NEAR(minY, 0, kTol);
    EXPECT_NEAR(maxY, 2, kTol);
  }
}

// ---- The turn about the base point -------------------------------------------------------------

TEST(SteelMembers, AFigureAtAnAngleIsTheFigureAtZeroTurnedAboutTheBasePoint) {
  FigureSettings set;
  const auto styles = Styles();
  std::mt19937 rng(106);
  std::uniform_real_distribution<double> size(0.05, 3), small(0, 0.2), angle(0, 360), coord(-200, 200),
      offset(-30, 30);
  struct KindCase {
    uint8_t kind, narabi;
  };
  const KindCase kinds[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {4, 0}, {5, 0},
                            {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}};
  for (int round = 0; round < 40; ++round) {
    for (const KindCase& k : kinds) {
      for (const uint8_t view : {0, 1, 2}) {
        SCOPED_TRACE("round " + std::to_string(round) + " kind " + std::to_string(k.kind) + " view " +
                     std::to_string(view));
        MemberSetup s;
        s.position = static_cast<uint8_t>(rng() % 9);
        s.zureX = offset(rng);
        s.zureY = offset(rng);
        s.flip = rng() % 2 == 0;
        s.narabi = k.narabi;
        s.boxR = static_cast<int32_t>(rng() % 9);
        Apply(set, s);
        const Dims m{size(rng), size(rng), small(rng), small(rng), small(rng), small(rng)};
        const double x = coord(rng), y = coord(rng), a = angle(rng);
        TBuzaidanmenobj g0(styles, 50), ga(styles, 50);
        Compute(g0, set, k.kind, view, m, x, y, 0, 0, 50);
        Compute(ga, set, k.kind, view, m, x, y, a, 0, 50);
        ASSERT_EQ(g0.Out.BuzaiData.size(), ga.Out.BuzaiData.size());
        ASSERT_FALSE(g0.Out.BuzaiData.empty());
        auto expectTurned = [&](double x0, double y0, double xa, double ya) {
          const double c = std::cos(a * kDegToRad), sn = std::sin(a * kDegToRad);
          EXPECT_NEAR(xa, x + (x0 - x) * c - (y0 - y) * sn, kTol);
          EXPECT_NEAR(ya, y + (x0 - x) * sn + (y0 - y) * c, kTol);
        };
        for (size_t i = 0; i < g0.Out.BuzaiData.size(); ++i) {
          const Rdata& d0 = g0.Out.BuzaiData[i];
          const Rdata& da = ga.Out.BuzaiData[i];
          ASSERT_EQ(d0.ztyp, da.ztyp);
          EXPECT_EQ(d0.typ, da.typ);
          if (d0.ztyp == Dren) {
            expectTurned(d0.ex1, d0.ey1, da.ex1, da.ey1);
            EXPECT_EQ(d0.r, da.r);
            EXPECT_EQ(d0.kaisikaku, da.kaisikaku);
            EXPECT_EQ(d0.syurokaku, da.syurokaku);
            EXPECT_EQ(d0.katamuki, 0);
            EXPECT_EQ(da.katamuki, a);
          } else {
            expectTurned(d0.x1, d0.y1, da.x1, da.y1);
            expectTurned(d0.x2, d0.y2, da.x2, da.y2);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelvo
