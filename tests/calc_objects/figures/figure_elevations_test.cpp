// Fitting elevations (figure generator kinds 51 to 56): the shared frame (widths, outline by casing
// kind, reveal edges, mullions, opening symbols, rails, rotation) and the leaves of each kind.
#include "calc_objects/figures/figure_generator.h"
#include "support/figure_input.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;

struct Seg {
  double x1, y1, x2, y2;
  uint8_t typ = 0;
};

// A unit 1800 x 1900 at scale 1 with 40 mm rails and stiles, no reveal, casing, flashing, symbol
// or extras: its output starts with the four lines of the outline box.
RFirstData15Rec Plain() {
  RFirstData15Rec r;
  r.W = 1800;
  r.H = 1900;
  r.Maisu = 1;
  r.chiriHan = false;
  r.Gakukazu = 0;
  r.Mizukiri = 0;
  r.Hiraki = 0;
  r.KamachiHan = 1;
  r.Waku_uw = r.Waku_dw = r.Waku_Lw = r.Waku_cw = 40;
  r.NakaSanHan = false;
  r.Kankikomado = 0;
  r.GHatch = 0;
  r.Kaiichi = 0;
  return r;
}

// The elements of one compute, in local coordinates: the base point at the bottom left of the
// units lands on the cursor (100, 200), and the cursor is taken off again.
std::vector<Rdata> Build(uint8_t kind, const RFirstData15Rec& r, double angle = 0, double scale = 1,
                       uint8_t basePoint = 2) {
  FigureSettings set;
  set.RFirstData15 = r;
  set.BasePointPosition = basePoint;
  std::array<Rmoziretu2, 61> styles{};
  TBuzaidanmenobj g(styles, scale);
  g.Out.BStrData = {"kept"};
  test::ComputeAsPlaced(g, set, kind, 0, 0, 100, 200, 11, 22, 33, 44, 55, 66, angle);
  EXPECT_EQ(g.Out.BStrData, QStringList{"kept"});
  EXPECT_EQ(g.sh, 11);
  std::vector<Rdata> out = g.Out.BuzaiData;
  for (Rdata& d : out) {
    EXPECT_EQ(d.ztyp, DrSen);
    EXPECT_EQ(d.col, 0);
    EXPECT_EQ(d.lay, 0);
    d.x1 -= 100, d.x2 -= 100, d.y1 -= 200, d.y2 -= 200;
  }
  return out;
}

void ExpectLines(const std::vector<Rdata>& out, size_t from, const std::vector<Seg>& want) {
  ASSERT_GE(out.size(), from + want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "line " << from + i);
    const Rdata& d = out[from + i];
    EXPECT_NEAR(d.x1, want[i].x1, 1e-7);
    EXPECT_NEAR(d.y1, want[i].y1, 1e-7);
    EXPECT_NEAR(d.x2, want[i].x2, 1e-7);
    EXPECT_NEAR(d.y2, want[i].y2, 1e-7);
    EXPECT_EQ(d.typ, want[i].typ);
  }
}

void ExpectExactly(const std::vector<Rdata>& out, size_t from, const std::vector<Seg>& want) {
  EXPECT_EQ(out.size(), from + want.size());
  ExpectLines(out, from, want);
}

// ---- The common frame ---------------------------------------------------------------------------

TEST(Elevation, UnitsSideBySideWithAndWithoutTotalWidth) {
  RFirstData15Rec r = Plain();
  r.Maisu = 3;
  r.W = 900;
  r.HHoudatew = 70;
  r.KamachiHan = 0;
  const std::vector<Rdata> each = Build(51, r);
  // Outline over T = 2840; the meeting line of unit 0; then per later unit its meeting line and
  // the mullion faces before it.
  ExpectExactly(each, 0,
                {{0, 0, 2840, 0},
                 {0, 1900, 2840, 1900},
                 {0, 0, 0, 1900},
                 {2840, 0, 2840, 1900},
                 {430, 0, 430, 1900},
                 {1400, 0, 1400, 1900},
                 {900, 0, 900, 1900},
                 {970, 0, 970, 1900},
                 {2370, 0, 2370, 1900},
                 {1870, 0, 1870, 1900},
                 {1940, 0, 1940, 1900}});
  r.ZenW = true;
  r.W = 2840;
  ExpectExactly(Build(51, r), 0,
                {{0, 0, 2840, 0}, {0, 1900, 2840, 1900}, {0, 0, 0, 1900}, {2840, 0, 2840, 1900},
                 {430, 0, 430, 1900}, {1400, 0, 1400, 1900}, {900, 0, 900, 1900}, {970, 0, 970, 1900},
                 {2370, 0, 2370, 1900}, {1870, 0, 1870, 1900}, {1940, 0, 1940, 1900}});
  // The same at scale 1/50 in paper mm.
  const std::vector<Rdata> paper = Build(51, r, 0, 50);
  ASSERT_EQ(paper.size(), each.size());
  for (size_t i = 0; i < each.size(); ++i) EXPECT_NEAR(paper[i].x2, each[i].x2 / 50, kTol);
}

TEST(Elevation, RevealEdgesAndMullionsWithAReveal) {
  RFirstData15Rec r = Plain();
  r.Maisu = 2;
  r.W = 1000;
  r.HHoudatew = 70;
  r.chiriHan = true;
  r.chiri = 15;
  r.KamachiHan = 0;
  // The base point sits on the units alone: with the base point at the right (position 8) the
  // units end on the cursor, the reveal 15 beyond it.
  const std::vector<Rdata> out = Build(51, r, 0, 1, 8);
  ExpectExactly(out, 0,
                {{-2085, 0, 15, 0},         // reveal box: L = -c - 2070, R = T - c - 2070
                 {-2085, 1915, 15, 1915},
                 {-2085, 0, -2085, 1915},
                 {15, 0, 15, 1915},
                 {-2070, 0, -2070, 1900},   // frame edge of unit 0
                 {-1070, 0, -1070, 1900},
                 {-2070, 1900, -1070, 1900},
                 {-1590, 0, -1590, 1900},   // meeting line of unit 0
                 {-520, 0, -520, 1900},     // meeting line of unit 1
                 {-1055, 0, -1055, 1915},   // mullion faces, the reveal in from each side
                 {-1015, 0, -1015, 1915},
                 {-1000, 0, -1000, 1900},   // frame edge of unit 1
                 {0, 0, 0, 1900},
                 {-1000, 1900, 0, 1900}});
}

TEST(Elevation, OutlineByCasingKindWithAndWithoutFlashing) {
  // Unit 1000 x 1000, reveal 15, casing 25, flashing 45 or none: L = -15, R = 1015, Y = 1015.
  struct Case {
    uint8_t casing;
    double flashing;
    std::vector<Seg> lines;
  };
  const std::vector<Case> cases = {
      {0, 45, {{-15, -45, 1015, -45}, {-15, 1015, 1015, 1015}, {-15, -45, -15, 1015}, {1015, -45, 1015, 1015},
               {-15, 0, 1015, 0}}},
      {0, 0, {{-15, 0, 1015, 0}, {-15, 1015, 1015, 1015}, {-15, 0, -15, 1015}, {1015, 0, 1015, 1015}}},
      {1, 45, {{-15, -45, 1015, -45}, {-15, 1015, 1015, 1015}, {-15, -45, -15, 1015}, {1015, -45, 1015, 1015},
               {-40, 0, -40, 1015}, {1040, 0, 1040, 1015}, {-15, 0, 1015, 0}}},
      {1, 0, {{-15, 0, 1015, 0}, {-15, 1015, 1015, 1015}, {-15, 0, -15, 1015}, {1015, 0, 1015, 1015},
              {-40, 0, -40, 1015}, {1040, 0, 1040, 1015}}},
      {2, 45, {{-15, 0, -15, 1015}, {1015, 0, 1015, 1015}, {-15, 1015, 1015, 1015}, {-40, -45, 1040, -45},
               {-40, -45, -40, 1040}, {-40, 1040, 1040, 1040}, {1040, -45, 1040, 1040}, {-40, 0, 1040, 0}}},
      {2, 0, {{-15, 0, -15, 1015}, {1015, 0, 1015, 1015}, {-15, 1015, 1015, 1015}, {-40, 0, 1040, 0},
              {-40, 0, -40, 1040}, {-40, 1040, 1040, 1040}, {1040, 0, 1040, 1040}}},
      {3, 45, {{-15, -45, 1015, -45}, {-15, 1015, 1015, 1015}, {-15, -45, -15, 1015}, {1015, -45, 1015, 1015},
               {-40, -70, 1040, -70}, {-40, 1040, 1040, 1040}, {-40, -70, -40, 1040}, {1040, -70, 1040, 1040},
               {-15, 0, 1015, 0}}},
      {3, 0, {{-15, 0, 1015, 0}, {-15, 1015, 1015, 1015}, {-15, 0, -15, 1015}, {1015, 0, 1015, 1015},
              {-40, -25, 1040, -25}, {-40, 1040, 1040, 1040}, {-40, -25, -40, 1040}, {1040, -25, 1040, 1040}}},
      // A casing kind from a settings file beyond the list: the plain outline.
      {7, 0, {{-15, 0, 1015, 0}, {-15, 1015, 1015, 1015}, {-15, 0, -15, 1015}, {1015, 0, 1015, 1015}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "casing " << int(c.casing) << " flashing " << c.flashing);
    RFirstData15Rec r = Plain();
    r.W = r.H = 1000;
    r.chiriHan = true;
    r.chiri = 15;
    r.Gakuw = 25;
    r.Gakukazu = c.casing;
    r.Mizukiri = c.flashing;
    r.KamachiHan = 0;
    const std::vector<Rdata> out = Build(51, r);
    ExpectLines(out, 0, c.lines);
    // After the outline: the reveal edges of unit 0, then its meeting line.
    ExpectExactly(out, c.lines.size(), {{0, 0, 0, 1000}, {1000, 0, 1000, 1000}, {0, 1000, 1000, 1000},
                                        {480, 0, 480, 1000}});
  }
}

TEST(Elevation, RotationThresholdAndQuarterTurn) {
  RFirstData15Rec r = Plain();
  r.Hiraki = 1;
  const std::vector<Rdata> flat = Build(51, r);
  const std::vector<Rdata> tiny = Build(51, r, 0.00005);
  ASSERT_EQ(tiny.size(), flat.size());
  for (size_t i = 0; i < flat.size(); ++i) {
    EXPECT_EQ(tiny[i].x1, flat[i].x1);
    EXPECT_EQ(tiny[i].y2, flat[i].y2);
  }
  // A quarter turn about the base point (the cursor): (x, y) goes to (-y, x). The base point at
  // the bottom left keeps its place.
  const std::vector<Rdata> turned = Build(51, r, 90);
  ASSERT_EQ(turned.size(), flat.size());
  for (size_t i = 0; i < flat.size(); ++i) {
    EXPECT_NEAR(turned[i].x1, -flat[i].y1, kTol);
    EXPECT_NEAR(turned[i].y1, flat[i].x1, kTol);
    EXPECT_NEAR(turned[i].x2, -flat[i].y2, kTol);
    EXPECT_NEAR(turned[i].y2, flat[i].x2, kTol);
  }
  // Centred (position 4) at 30 degrees, the units' centre stays on the cursor.
  const std::vector<Rdata> centred = Build(51, r, 30, 1, 4);
  const Rdata& bottom = centred[0];
  const Rdata& top = centred[1];
  EXPECT_NEAR((bottom.x1 + top.x2) / 2, 0, 1e-7);
  EXPECT_NEAR((bottom.y1 + top.y2) / 2, 0, 1e-7);
}

TEST(Elevation, NoUnitsGiveTheOutlineAlone) {
  RFirstData15Rec r = Plain();
  r.Maisu = 0;
  r.chiriHan = true;
  r.Hiraki = 1;
  r.NakaSanHan = true;
  for (bool total : {false, true}) {
    r.ZenW = total;
    for (uint8_t kind = 51; kind <= 56; ++kind) {
      const std::vector<Rdata> out = Build(kind, r);
      EXPECT_EQ(out.size(), 4u) << int(kind);
      for (const Rdata& d : out) EXPECT_TRUE(std::isfinite(d.x1) && std::isfinite(d.x2));
    }
  }
}

// ---- Opening symbols ------------------------------------------------------------------------------

TEST(Elevation, OpeningSymbols) {
  // The unit (0, 0)-(1800, 1900): cx 900, cy 950. Stiles off, so the leaves are one line.
  struct Case {
    uint8_t kind, symbol;
    std::vector<Seg> lines;
  };
  const std::vector<Case> cases = {
      {51, 0, {}},
      {51, 1, {{720, 950, 1080, 950}, {720, 950, 810, 1010}, {1080, 950, 990, 890}}},
      {52, 1, {{750, 950, 1050, 950}, {750, 950, 830, 990}, {1050, 950, 970, 910}}},
      {53, 1, {{750, 950, 1050, 950}, {750, 950, 830, 990}, {1050, 950, 970, 910}}},
      {54, 1, {{720, 950, 1080, 950}, {720, 950, 810, 1010}, {1080, 950, 990, 890}}},
      {51, 2, {{0, 1900, 900, 0, 6}, {1800, 1900, 900, 0, 6}}},
      {51, 3, {{0, 1900, 1800, 950, 6}, {0, 0, 1800, 950, 6}}},
      {51, 4, {{0, 0, 1800, 1900, 6}}},
      {51, 5, {{0, 950, 900, 0, 6}, {1800, 950, 900, 0, 6}, {0, 950, 900, 1900, 6}, {1800, 950, 900, 1900, 6}}},
      {51, 6, {{0, 0, 900, 1900, 6}, {1800, 0, 900, 1900, 6}}},
      {51, 7, {{330, 950, 570, 950}, {330, 950, 420, 1010}, {1230, 950, 1470, 950}, {1470, 950, 1380, 1010}}},
      {51, 8, {{900, 770, 900, 1130}, {900, 770, 840, 860}, {900, 1130, 960, 1040}}},
      {51, 9, {}},
      {51, 200, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " symbol " << int(c.symbol));
    RFirstData15Rec r = Plain();
    r.KamachiHan = 0;
    r.Hiraki = c.symbol;
    std::vector<Rdata> out = Build(c.kind, r);
    // The outline (4) and the leaves come first; the symbol closes the unit.
    ASSERT_GE(out.size(), c.lines.size());
    ExpectLines(out, out.size() - c.lines.size(), c.lines);
    r.Hiraki = 0;
    EXPECT_EQ(Build(c.kind, r).size(), out.size() - c.lines.size());
  }
  // Sizes are real millimetres: at 1/20 the arrow is 18 paper mm long.
  RFirstData15Rec r = Plain();
  r.KamachiHan = 0;
  r.Hiraki = 1;
  const std::vector<Rdata> small = Build(51, r, 0, 20);
  ExpectLines(small, small.size() - 3, {{36, 47.5, 54, 47.5}, {36, 47.5, 40.5, 50.5}, {54, 47.5, 49.5, 44.5}});
}

// ---- Kind 51 ------------------------------------------------------------------------------------

TEST(Elevation, TwoPanelSlidingLeavesByStileChoice) {
  // Unit 1800 x 1900, 40 mm members: the meeting line at xm = 880.
  struct Case {
    uint8_t stiles;
    double side, bottom;
    std::vector<Seg> lines;
  };
  const std::vector<Case> cases = {
      {1, 40, 40, {{40, 40, 880, 40}, {40, 1860, 880, 1860}, {40, 40, 40, 1860}, {880, 0, 880, 1900},
                   {920, 40, 1760, 40}, {920, 1860, 1760, 1860}, {920, 40, 920, 1860}, {1760, 40, 1760, 1860}}},
      // Side stile as wide as the meeting stile: the left leaf's right edge is the meeting line.
      {2, 40, 40, {{40, 40, 880, 40}, {40, 1860, 880, 1860}, {40, 40, 40, 1860},
                   {920, 40, 1760, 40}, {920, 1860, 1760, 1860}, {920, 40, 920, 1860}, {1760, 40, 1760, 1860},
                   {880, 0, 880, 1900}}},
      {2, 50, 40, {{50, 40, 870, 40}, {50, 1860, 870, 1860}, {50, 40, 50, 1860}, {870, 40, 870, 1860},
                   {930, 40, 1750, 40}, {930, 1860, 1750, 1860}, {930, 40, 930, 1860}, {1750, 40, 1750, 1860},
                   {880, 0, 880, 1900}}},
      // No bottom rail: no bottom edges (and the glass reaches down to 0).
      {2, 40, 0, {{40, 1860, 880, 1860}, {40, 0, 40, 1860}, {920, 1860, 1760, 1860}, {920, 0, 920, 1860},
                  {1760, 0, 1760, 1860}, {880, 0, 880, 1900}}},
      {0, 40, 40, {{880, 0, 880, 1900}}},
      {3, 40, 40, {{880, 0, 880, 1900}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stiles " << int(c.stiles) << " side " << c.side << " bottom " << c.bottom);
    RFirstData15Rec r = Plain();
    r.KamachiHan = c.stiles;
    r.Waku_Lw = c.side;
    r.Waku_dw = c.bottom;
    ExpectExactly(Build(51, r), 4, c.lines);
  }
}

TEST(Elevation, TwoPanelSlidingRailAndVentPanels) {
  struct Case {
    uint8_t stiles, vent;
    std::vector<Seg> extras;
  };
  const std::vector<Case> cases = {
      {1, 0, {{40, 900, 880, 900}, {40, 940, 880, 940}, {920, 900, 1760, 900}, {920, 940, 1760, 940}}},
      {1, 1, {{40, 1710, 880, 1710}, {40, 1680, 880, 1680}, {450, 1860, 450, 1710},
              {40, 900, 880, 900}, {40, 940, 880, 940}, {920, 900, 1760, 900}, {920, 940, 1760, 940}}},
      {1, 2, {{920, 1710, 1760, 1710}, {920, 1680, 1760, 1680}, {1340, 1860, 1340, 1710},
              {40, 900, 880, 900}, {40, 940, 880, 940}, {920, 900, 1760, 900}, {920, 940, 1760, 940}}},
      // Without stiles the rail halves meet on the meeting line, still measured from the bottom rail.
      {0, 0, {{0, 900, 880, 900}, {0, 940, 880, 940}, {880, 900, 1800, 900}, {880, 940, 1800, 940}}},
      {0, 1, {{0, 1750, 880, 1750}, {0, 1720, 880, 1720}, {450, 1900, 450, 1750},
              {0, 900, 880, 900}, {0, 940, 880, 940}, {880, 900, 1800, 900}, {880, 940, 1800, 940}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stiles " << int(c.stiles) << " vent " << int(c.vent));
    RFirstData15Rec r = Plain();
    r.KamachiHan = c.stiles;
    r.NakaSanHan = true;
    r.Kankikomado = c.vent;
    const std::vector<Rdata> out = Build(51, r);
    ExpectLines(out, out.size() - c.extras.size(), c.extras);
    r.NakaSanHan = false;
    r.Kankikomado = 0;
    EXPECT_EQ(Build(51, r).size(), out.size() - c.extras.size());
  }
}

// ---- Kinds 52 to 56 -----------------------------------------------------------------------------

TEST(Elevation, SingleLeafLouvres) {
  RFirstData15Rec r = Plain();
  r.W = 800;
  r.H = 1500;
  r.GHatch = 1;
  std::vector<Rdata> out = Build(52, r);
  // The glass edges (the right one always), then 18 louvres 75 apart from the glass top (1460).
  ExpectLines(out, 4, {{40, 40, 760, 40}, {40, 1460, 760, 1460}, {40, 40, 40, 1460}, {760, 40, 760, 1460}});
  ASSERT_EQ(out.size(), 4u + 4 + 18);
  for (int j = 1; j <= 18; ++j) ExpectLines(out, 7 + j, {{40, 1460 - 75.0 * j, 760, 1460 - 75.0 * j}});
  // Every value but 0 draws stiles here.
  r.KamachiHan = 7;
  EXPECT_EQ(Build(52, r).size(), out.size());

  // Stiles off, gallery pitch: over the whole unit, the last line on the bottom edge.
  r.KamachiHan = 0;
  r.GHatch = 2;
  r.H = 1350;
  out = Build(52, r);
  ASSERT_EQ(out.size(), 4u + 30);
  ExpectLines(out, 4, {{0, 1305, 800, 1305}});
  ExpectLines(out, 33, {{0, 0, 800, 0}});
  // A height from a settings file that would need millions of lines: none.
  r.H = 1e9;
  EXPECT_EQ(Build(52, r).size(), 4u);
  // Other louvre values: none; the middle rail spans the whole leaf.
  r.H = 1500;
  r.GHatch = 3;
  r.KamachiHan = 1;
  r.NakaSanHan = true;
  out = Build(52, r);
  ExpectExactly(out, 8, {{40, 900, 760, 900}, {40, 940, 760, 940}});
}

TEST(Elevation, DoubleHingedSplitsAtTheOpeningPosition) {
  RFirstData15Rec r = Plain();
  r.Maisu = 2;
  r.W = 1600;
  r.H = 2000;
  r.HHoudatew = 70;
  r.Hiraki = 5;
  r.NakaSanHan = true;
  for (double position : {0.0, 600.0}) {
    SCOPED_TRACE(position);
    r.Kaiichi = position;
    const double q = position > 0 ? position : 800;
    const std::vector<Rdata> out = Build(53, r);
    size_t at = 4;
    for (int unit = 0; unit < 2; ++unit) {
      const double X = unit * 1670.0;
      ExpectLines(out, at, {{X + 40, 40, X + q - 40, 40}, {X + 40, 1960, X + q - 40, 1960}, {X + 40, 40, X + 40, 1960},
                            {X + q - 40, 40, X + q - 40, 1960}, {X + q + 40, 40, X + 1560, 40},
                            {X + q + 40, 1960, X + 1560, 1960}, {X + q + 40, 40, X + q + 40, 1960},
                            {X + 1560, 40, X + 1560, 1960}, {X + q, 0, X + q, 2000}});
      at += 9;
      if (unit > 0) at += 2;  // the mullion faces
      ExpectLines(out, at, {{X, 1000, X + q, 0, 6}, {X + 1600, 1000, X + q, 0, 6}, {X, 1000, X + q, 2000, 6},
                            {X + 1600, 1000, X + q, 2000, 6}});
      at += 4;
      ExpectLines(out, at, {{X + 40, 900, X + q - 40, 900}, {X + 40, 940, X + q - 40, 940},
                            {X + q + 40, 900, X + 1560, 900}, {X + q + 40, 940, X + 1560, 940}});
      at += 4;
    }
    EXPECT_EQ(out.size(), at);
  }
  // Without stiles: the split line alone.
  r.KamachiHan = 0;
  r.Maisu = 1;
  r.Hiraki = 0;
  r.NakaSanHan = false;
  r.Kaiichi = 600;
  ExpectExactly(Build(53, r), 4, {{600, 0, 600, 2000}});
}

TEST(Elevation, VerticalSliding) {
  RFirstData15Rec r = Plain();
  r.W = 1000;
  r.H = 1200;
  r.NakaSanHan = true;  // never drawn by this kind
  r.Kankikomado = 1;
  // ym = 580; the lower sash's top line runs across the whole unit.
  ExpectExactly(Build(54, r), 4,
                {{40, 40, 960, 40}, {0, 580, 1000, 580}, {40, 40, 40, 580}, {960, 40, 960, 580},
                 {40, 620, 960, 620}, {40, 1160, 960, 1160}, {40, 620, 40, 1160}, {960, 620, 960, 1160}});
  // Entered stiles with the top rail as deep as the meeting rail: no top edge on the lower sash.
  r.KamachiHan = 2;
  ExpectExactly(Build(54, r), 4,
                {{40, 40, 960, 40}, {40, 40, 40, 580}, {960, 40, 960, 580},
                 {40, 620, 960, 620}, {40, 1160, 960, 1160}, {40, 620, 40, 1160}, {960, 620, 960, 1160},
                 {0, 580, 1000, 580}});
  // A top rail deeper by less than 0.01 counts as equal.
  r.Waku_uw = 40.005;
  std::vector<Rdata> out = Build(54, r);
  EXPECT_EQ(out.size(), 4u + 8);
  r.Waku_uw = 50;
  out = Build(54, r);
  ExpectLines(out, 4, {{40, 40, 960, 40}, {40, 570, 960, 570}});
  // Other values take the branch without stiles.
  for (uint8_t k : {0, 3}) {
    r.KamachiHan = k;
    ExpectExactly(Build(54, r), 4, {{0, 580, 1000, 580}});
  }
}

TEST(Elevation, ThreePanelSliding) {
  RFirstData15Rec r = Plain();
  r.W = 1500;
  r.H = 1000;
  // x1m = 480, x2m = 980.
  ExpectExactly(Build(55, r), 4,
                {{40, 40, 480, 40}, {40, 960, 480, 960}, {40, 40, 40, 960}, {480, 0, 480, 1000},
                 {520, 40, 980, 40}, {520, 960, 980, 960}, {520, 40, 520, 960}, {980, 0, 980, 1000},
                 {1020, 40, 1460, 40}, {1020, 960, 1460, 960}, {1020, 40, 1020, 960}, {1460, 40, 1460, 960}});
  r.KamachiHan = 2;
  ExpectExactly(Build(55, r), 4,
                {{40, 40, 480, 40}, {40, 960, 480, 960}, {40, 40, 40, 960},
                 {520, 40, 980, 40}, {520, 960, 980, 960}, {520, 40, 520, 960},
                 {1020, 40, 1460, 40}, {1020, 960, 1460, 960}, {1020, 40, 1020, 960}, {1460, 40, 1460, 960},
                 {480, 0, 480, 1000}, {980, 0, 980, 1000}});
  r.KamachiHan = 5;
  r.NakaSanHan = true;
  r.NakaSanH = 400;
  r.NakaSanW = 20;
  // Meeting lines only; the rail (stile arguments, as the value is not 0) in three spans.
  ExpectExactly(Build(55, r), 4,
                {{480, 0, 480, 1000}, {980, 0, 980, 1000},
                 {40, 440, 480, 440}, {40, 460, 480, 460}, {520, 440, 980, 440}, {520, 460, 980, 460},
                 {1020, 440, 1460, 440}, {1020, 460, 1460, 460}});
}

TEST(Elevation, FourPanelSliding) {
  RFirstData15Rec r = Plain();
  r.W = 2000;
  r.H = 1000;
  // xl = 480, xc = 1000, xr = 1520.
  ExpectExactly(Build(56, r), 4,
                {{40, 40, 480, 40}, {40, 960, 480, 960}, {40, 40, 40, 960}, {480, 0, 480, 1000},
                 {520, 40, 960, 40}, {520, 960, 960, 960}, {520, 40, 520, 960}, {960, 40, 960, 960},
                 {1040, 40, 1480, 40}, {1040, 960, 1480, 960}, {1040, 40, 1040, 960}, {1480, 40, 1480, 960},
                 {1520, 40, 1960, 40}, {1520, 960, 1960, 960}, {1520, 0, 1520, 1000}, {1960, 40, 1960, 960},
                 {1000, 0, 1000, 1000}});
  r.KamachiHan = 2;
  const std::vector<Seg> inner = {{520, 40, 960, 40}, {520, 960, 960, 960}, {520, 40, 520, 960}, {960, 40, 960, 960},
                                  {1040, 40, 1480, 40}, {1040, 960, 1480, 960}, {1040, 40, 1040, 960},
                                  {1480, 40, 1480, 960}, {480, 0, 480, 1000}, {1000, 0, 1000, 1000},
                                  {1520, 0, 1520, 1000}};
  std::vector<Seg> all = {{40, 40, 480, 40}, {40, 960, 480, 960}, {40, 40, 40, 960}, {480, 40, 480, 960},
                          {1520, 40, 1960, 40}, {1520, 960, 1960, 960}, {1520, 40, 1520, 960}, {1960, 40, 1960, 960}};
  all.insert(all.end(), inner.begin(), inner.end());
  ExpectExactly(Build(56, r), 4, all);
  // Narrower side stiles: the fourth leaf starts on the right meeting line without a left edge,
  // like its middle rail.
  r.Waku_Lw = 30;
  r.NakaSanHan = true;
  const std::vector<Rdata> out = Build(56, r);
  ExpectLines(out, 4, {{30, 40, 480, 40}, {30, 960, 480, 960}, {30, 40, 30, 960}, {480, 40, 480, 960},
                       {1520, 40, 1970, 40}, {1520, 960, 1970, 960}, {1970, 40, 1970, 960}});
  ExpectLines(out, out.size() - 8,
              {{30, 900, 480, 900}, {30, 940, 480, 940}, {1520, 900, 1970, 900}, {1520, 940, 1970, 940},
               {510, 900, 970, 900}, {510, 940, 970, 940}, {1030, 900, 1490, 900}, {1030, 940, 1490, 940}});
  r.KamachiHan = 0;
  r.NakaSanHan = false;
  ExpectExactly(Build(56, r), 4, {{480, 0, 480, 1000}, {1000, 0, 1000, 1000}, {1520, 0, 1520, 1000}});
}

}  // namespace
}  // namespace kelvo
