// The figure generator in the canvas's calling order (create, reference lines, syokika and Keisan
// per move): kind dispatch, texts and base points, reference lines, batch dimensions and arrows.
#include "calc_objects/figures/figure_generator.h"
#include "support/figure_input.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace kelvo {
namespace {

constexpr double kTol = 1e-6;

// The canvas's move: syokika with the styles and the scale, then Keisan at (x, y).
void Move(TBuzaidanmenobj& g, FigureSettings& set, uint8_t kind, double x, double y, double scale = 1, double H = 0,
          double B = 0, double tw = 0, double angle = 0) {
  const auto styles = test::FigureStyles();
  g.syokika(styles, scale);
  test::ComputeAsPlaced(g, set, kind, 0, 0, x, y, H, B, tw, 0, 0, 0, angle);
}

void ExpectLineAt(const Rdata& d, double x1, double y1, double x2, double y2, uint8_t col = 1) {
  EXPECT_EQ(d.ztyp, DrSen);
  EXPECT_NEAR(d.x1, x1, kTol);
  EXPECT_NEAR(d.y1, y1, kTol);
  EXPECT_NEAR(d.x2, x2, kTol);
  EXPECT_NEAR(d.y2, y2, kTol);
  EXPECT_EQ(d.col, col);
}

void ExpectPointAt(const Rdata& d, double x, double y) {
  EXPECT_EQ(d.ztyp, DrTen);
  EXPECT_NEAR(d.tx1, x, kTol);
  EXPECT_NEAR(d.ty1, y, kTol);
  EXPECT_EQ(d.typ, 0);
}

// A value text centred (anchor 1) on (x, y) at angle 0 with its string.
void ExpectValueAt(const TBuzaidanmenobj& g, const Rdata& d, const QString& text, double x, double y) {
  ASSERT_EQ(d.ztyp, DrMozi);
  ASSERT_GE(d.s, 0);
  ASSERT_LT(d.s, g.Out.BStrData.size());
  EXPECT_EQ(g.Out.BStrData.at(d.s), text);
  EXPECT_NEAR((d.mx1 + d.mx2) / 2, x, kTol);
  EXPECT_NEAR(d.my1, y, kTol);
  EXPECT_EQ(d.no, 3);
}

// ---- Dispatch and life cycle ------------------------------------------------------------------

TEST(FigureGenerator, CreateStartsEmptyAndCodesWithoutAKindFailAndShowNothing) {
  FigureSettings set;
  const auto styles = test::FigureStyles();
  TBuzaidanmenobj g(styles, 1);
  EXPECT_EQ(g.furenkazu, -1);
  EXPECT_EQ(g.MaesenkiBan, -1);
  EXPECT_EQ(g.SenkiData1.ztyp, Drno);
  EXPECT_EQ(g.SenkiData2.ztyp, Drno);
  // A batch dimension leaves texts; an arrow after it keeps them though no element refers to them.
  g.FurenAdd(test::SolidLine(0, 0, 0, 100));
  g.FurenAdd(test::SolidLine(1000, 0, 1000, 100));
  Move(g, set, 113, 500, 50);
  ASSERT_FALSE(g.Out.BStrData.empty());
  const QStringList texts = g.Out.BStrData;
  Move(g, set, 110, 100, 100, 1, 3, 15, 0);
  ASSERT_EQ(g.Out.BuzaiData.size(), 2u);
  EXPECT_EQ(g.Out.BStrData, texts);
  EXPECT_TRUE(g.Out.failure.isEmpty());
  // A code no kind has is a failure naming it, never the figure before it again.
  for (uint8_t kind : {12, 115, 23, 99, 255}) {
    SCOPED_TRACE(kind);
    g.Ki_x = 7;
    g.Ki_y = 8;
    g.px2 = 5;
    Move(g, set, kind, 300, 300, 1, 1, 2, 3, 45);
    EXPECT_TRUE(g.Out.BuzaiData.empty());
    EXPECT_TRUE(g.Out.BStrData.empty());
    EXPECT_TRUE(g.Out.failure.contains(QString::number(kind))) << g.Out.failure.toStdString();
    EXPECT_EQ(g.SiteiTyp, kind);
    EXPECT_EQ(g.px1, 300);
    EXPECT_EQ(g.sb, 2);
    EXPECT_EQ(g.katamuki, 45);
    EXPECT_EQ(g.Ki_x, 7);
    EXPECT_EQ(g.Ki_y, 8);
    EXPECT_EQ(g.px2, 5);
  }
  // The next known kind computes again and clears the failure.
  Move(g, set, 110, 100, 100, 1, 3, 15, 0);
  EXPECT_EQ(g.Out.BuzaiData.size(), 2u);
  EXPECT_TRUE(g.Out.failure.isEmpty());
}

TEST(FigureGenerator, KindTableIsInCodeOrderWithOneRowPerCodeAndAName) {
  const auto kinds = FigureKinds();
  ASSERT_FALSE(kinds.empty());
  for (size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds[i].name);
    if (i > 0) { EXPECT_LT(FigureCode(kinds[i - 1].kind), FigureCode(kinds[i].kind)); }
    EXPECT_EQ(FigureKindOf(FigureCode(kinds[i].kind)), &kinds[i]);
    EXPECT_NE(kinds[i].build, nullptr);
    EXPECT_GT(std::strlen(kinds[i].name), 0u);
  }
  for (int code = 0; code < 256; ++code) {
    const FigureKindRow* row = FigureKindOf(static_cast<uint8_t>(code));
    if (row) { EXPECT_EQ(FigureCode(row->kind), code); }
  }
  EXPECT_EQ(FigureKindOf(12), nullptr);
  EXPECT_EQ(FigureKindOf(115), nullptr);
}

TEST(FigureGenerator, BatchKindsNeedTwoReferenceLines) {
  FigureSettings set;
  const auto styles = test::FigureStyles();
  TBuzaidanmenobj g(styles, 1);
  Move(g, set, 110, 100, 100, 1, 3, 15, 0);
  const size_t arrow = g.Out.BuzaiData.size();
  g.FurenAdd(test::SolidLine(0, 0, 0, 100));
  for (uint8_t kind : {113, 114}) {
    Move(g, set, kind, 500, 50);
    EXPECT_EQ(g.Out.BuzaiData.size(), arrow);
    EXPECT_EQ(g.px1, 500);  // stored, not nudged: the kind did not run
  }
  g.FurenAdd(test::SolidLine(1000, 0, 1000, 100));
  Move(g, set, 113, 500, 50);
  EXPECT_GT(g.Out.BuzaiData.size(), arrow);
}

TEST(FigureGenerator, SyokikaRaisesTheFittingRebuildOnAnyScaleChange) {
  FigureSettings set;
  const auto styles = test::FigureStyles();
  TBuzaidanmenobj g(styles, 1);
  struct Case {
    double from, to;
    bool raised;
  };
  // 1/1 to 1/2 changes the size of a fitting drawn from its file just as 1/1 to 1/50 does.
  const Case cases[] = {{1, 1, false}, {1, 2, true}, {1, 1.5, true}, {50, 49.999, true}, {100, 100 + 1e-12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    g.Scale = c.from;
    set.RFirstData5.TaFileHen = false;
    g.syokika(styles, c.to);
    EXPECT_EQ(g.Scale, c.to);
    // The raise shows in the next compute's output, whatever its kind, and is not raised twice.
    EXPECT_EQ(g.Keisan(test::PlacingInput(set, 110, 0, 0, 0, 0, 3, 15, 0, 0, 0, 0, 0)).TaFileHen, c.raised);
    EXPECT_FALSE(g.Keisan(test::PlacingInput(set, 110, 0, 0, 0, 0, 3, 15, 0, 0, 0, 0, 0)).TaFileHen);
    EXPECT_FALSE(set.RFirstData5.TaFileHen);
  }
  // Keisan leaves the scale alone.
  test::ComputeAsPlaced(g, set, 110, 0, 0, 0, 0, 3, 15, 0, 0, 0, 0, 0);
  EXPECT_EQ(g.Scale, 100 + 1e-12);
}

TEST(FigureGenerator, StylesBeyondTheTableAreNeitherCopiedNorRead) {
  FigureSettings set;
  std::vector<Rmoziretu2> many(70);
  for (size_t i = 0; i < many.size(); ++i) many[i].Haba = static_cast<uint16_t>(10 + i);
  TBuzaidanmenobj g(many, 1);
  EXPECT_EQ(g.MoziRetu[60].Haba, 70);
  // A short array copies what it has and leaves the rest.
  std::vector<Rmoziretu2> few(2);
  few[0].Haba = 40;
  few[1].Haba = 99;
  g.syokika(few, 1);
  EXPECT_EQ(g.MoziRetu[1].Haba, 99);
  EXPECT_EQ(g.MoziRetu[2].Haba, 12);
  // A style number beyond 60 (from a settings file) measures with style 0.
  EXPECT_EQ(&g.Style(61), &g.MoziRetu[0]);
  EXPECT_EQ(&g.Style(255), &g.MoziRetu[0]);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  g.MeasureAndAnchorText(x1, y1, x2, y2, 0, QStringLiteral("a"), 0, 200);
  EXPECT_NEAR(x2, 2.0, kTol);
}

// ---- Texts ------------------------------------------------------------------------------------

TEST(FigureGeneratorText, AnchorsAtQuarterTurns) {
  FigureSettings set;
  const auto styles = test::FigureStyles();
  TBuzaidanmenobj g(styles, 1);
  // "あい": W = 2.5 + 0.5 + 2.5 = 5.5, H = 3. The anchor offsets (h, m) along and across.
  const double W = 5.5, H = 3;
  const double off[10][2] = {{0, 0}, {W / 2, 0}, {W, 0}, {W, H / 2}, {W, H},
                             {W / 2, H}, {W / 2, H / 2}, {0, H}, {0, H / 2}, {0, 0}};
  for (double angle : {0.0, 90.0, 180.0, 360.0}) {
    for (uint8_t a = 0; a <= 9; ++a) {
      SCOPED_TRACE(testing::Message() << "angle " << angle << " anchor " << int(a));
      double x1 = 100, y1 = 50, x2 = 0, y2 = 0;
      g.MeasureAndAnchorText(x1, y1, x2, y2, angle, QStringLiteral("あい"), a, 3);
      const double h = off[a][0], m = off[a][1];
      // The offset turned by the angle, taken off the position; the base line runs W onward.
      double sx = 100 - h, sy = 50 - m, ex = sx + W, ey = sy;
      if (angle == 90) sx = 100 + m, sy = 50 - h, ex = sx, ey = sy + W;
      if (angle == 180) sx = 100 + h, sy = 50 + m, ex = sx - W, ey = sy;
      EXPECT_NEAR(x1, sx, 1e-9);
      EXPECT_NEAR(y1, sy, 1e-9);
      EXPECT_NEAR(x2, ex, 1e-9);
      EXPECT_NEAR(y2, ey, 1e-9);
    }
  }
  // The worked example: anchor 6 at (100, 50).
  Rdata t;
  g.MakeText(t, QStringLiteral("あい"), 100, 50, 0, 4, 6, 3);
  EXPECT_EQ(t.ztyp, DrMozi);
  EXPECT_EQ(t.typ, 1);
  EXPECT_EQ(t.col, 1);
  EXPECT_EQ(t.s, 4);
  EXPECT_EQ(t.no, 3);
  EXPECT_EQ(t.kakudo, 0);
  EXPECT_NEAR(t.mx1, 97.25, 1e-12);
  EXPECT_NEAR(t.my1, 48.5, 1e-12);
  EXPECT_NEAR(t.mx2, 102.75, 1e-12);
  EXPECT_NEAR(t.my2, 48.5, 1e-12);
}

TEST(FigureGeneratorText, WidthsOfShortNegativeAndSurrogateTexts) {
  FigureSettings set;
  auto styles = test::FigureStyles();
  styles[4].Pitch = -5;
  TBuzaidanmenobj g(styles, 1);
  struct Case {
    QString text;
    uint8_t style;
    double width;
  };
  const Case cases[] = {
      {QStringLiteral("a"), 3, 1.25},                    // one character: no spacing
      {QStringLiteral("ab"), 3, 2.75},
      {QStringLiteral("ab"), 4, 2.25},                   // negative spacing narrows
      {QString::fromUtf8("\xF0\xA0\x80\x8B" "a"), 3, 4.25},  // a surrogate pair is one wide character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    g.MeasureAndAnchorText(x1, y1, x2, y2, 0, c.text, 0, c.style);
    EXPECT_NEAR(x2 - x1, c.width, 1e-12);
  }
  // An empty text: anchors 1 and 2 stay on the point, 3 and 4 move down by H/2 and H.
  const double down[] = {0, 0, 0, 1.5, 3};
  for (uint8_t a = 0; a <= 4; ++a) {
    double x1 = 10, y1 = 10, x2 = 0, y2 = 0;
    g.MeasureAndAnchorText(x1, y1, x2, y2, 0, QString(), a, 3);
    EXPECT_EQ(x1, 10);
    EXPECT_NEAR(y1, 10 - down[a], 1e-12);
    EXPECT_EQ(x2, x1);
    EXPECT_EQ(y2, y1);
  }
}

// ---- Base points ------------------------------------------------------------------------------

TEST(FigureGeneratorBasePoint, EveryPositionOfTheThreeRoutines) {
  FigureSettings set;
  const auto styles = test::FigureStyles();
  TBuzaidanmenobj g(styles, 1);
  // Width 100, height 40, margin 5; the fitting adds depth 40 and depth margin 3.
  const double plain[9][2] = {{5, -40}, {5, -20}, {5, 0}, {-50, -40}, {-50, -20},
                              {-50, 0}, {-105, -40}, {-105, -20}, {-105, 0}};
  const double fitting[9][2] = {{5, -46}, {5, -20}, {5, 3}, {-50, -46}, {-50, -20},
                                {-50, 3}, {-105, -46}, {-105, -20}, {-105, 3}};
  const double section[9][2] = {{0, -40}, {0, -20}, {0, 0}, {-50, -40}, {-50, -20},
                                {-50, 0}, {-100, -40}, {-100, -20}, {-100, 0}};
  g.sb = 100;
  g.sh = 40;
  for (uint8_t p = 0; p < 9; ++p) {
    SCOPED_TRACE(int(p));
    g.Set.BasePointPosition = p;
    g.katamuki = 0;
    g.PlaceBasePoint(100, 40, 5);
    EXPECT_NEAR(g.Ki_x, plain[p][0], 1e-12);
    EXPECT_NEAR(g.Ki_y, plain[p][1], 1e-12);
    g.PlaceSectionBasePoint();
    EXPECT_NEAR(g.Ki_x, section[p][0], 1e-12);
    EXPECT_NEAR(g.Ki_y, section[p][1], 1e-12);
    // The fitting turns by its mirror sign times the angle: -1 at 90 degrees is a turn by -90.
    g.katamuki = 90;
    g.PlaceFittingBasePoint(-1, 100, 40, 5, 3);
    EXPECT_NEAR(g.Ki_x, fitting[p][1], 1e-9);
    EXPECT_NEAR(g.Ki_y, -fitting[p][0], 1e-9);
    g.PlaceFittingBasePoint(1, 100, 40, 5, 3);
    EXPECT_NEAR(g.Ki_x, -fitting[p][1], 1e-9);
    EXPECT_NEAR(g.Ki_y, fitting[p][0], 1e-9);
  }
  // Centre, 100 by 40, at 90 degrees.
  g.Set.BasePointPosition = 4;
  g.katamuki = 90;
  g.PlaceBasePoint(100, 40, 0);
  EXPECT_NEAR(g.Ki_x, 20, 1e-9);
  EXPECT_NEAR(g.Ki_y, -50, 1e-9);
  // Position 9 keeps the previous origin in all three.
  g.Set.BasePointPosition = 9;
  g.PlaceBasePoint(1, 2, 3);
  g.PlaceFittingBasePoint(1, 1, 2, 3, 4);
  g.PlaceSectionBasePoint();
  EXPECT_NEAR(g.Ki_x, 20, 1e-9);
  EXPECT_NEAR(g.Ki_y, -50, 1e-9);
}

TEST(FigureGeneratorBasePoint, KeisanReadsThePositionFromTheSettings) {
  FigureSettings set;
  const auto styles = test::FigureStyles();
  TBuzaidanmenobj g(styles, 1);
  EXPECT_EQ(set.BasePointPosition, 4);  // the centre to start with
  set.BasePointPosition = 8;
  test::ComputeAsPlaced(g, set, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  g.PlaceBasePoint(10, 10, 0);
  EXPECT_EQ(g.Ki_x, -10);
  EXPECT_EQ(g.Ki_y, 0);
}

// ---- Reference lines --------------------------------------------------------------------------

TEST(FigureReferenceLines, FurenAddTakesLinesOnly) {
  FigureSettings set;
  const auto styles = test::FigureStyles();
  TBuzaidanmenobj g(styles, 1);
  Rdata other;
  for (ZuDrawType k : {DrMozi, Dren, DrTen, DrBox}) {
    other.ztyp = k;
    g.FurenAdd(other);
  }
  EXPECT_EQ(g.furenkazu, -1);
  EXPECT_TRUE(g.fugorensenData.empty());
  for (int i = 0; i < 3; ++i) {
    Rdata l = test::SolidLine(i, 0, i, 1);
    l.flg = 1;
    g.FurenAdd(l);
  }
  EXPECT_EQ(g.furenkazu, 2);
  ASSERT_EQ(g.fugorensenData.size(), 3u);
  for (const Rdata& d : g.fugorensenData) EXPECT_EQ(d.flg, 0);
  // zaAdd leaves the count alone; Furencls resets everything.
  const TBuzaidanmenobj::Rarray_za2 pts[] = {{0, 0, true}, {5, 0, true}};
  g.zaAdd(pts);
  EXPECT_EQ(g.furenkazu, 2);
  g.Out.BStrData << QStringLiteral("x");
  g.Out.BuzaiData.push_back(test::SolidLine(0, 0, 1, 1));
  g.Furencls();
  EXPECT_EQ(g.furenkazu, -1);
  EXPECT_TRUE(g.fugorensenData.empty());
  EXPECT_TRUE(g.Out.BuzaiData.empty());
  EXPECT_TRUE(g.Out.BStrData.empty());
}

TEST(FigureReferenceLines, ZaAddFromPickedPoints) {
  FigureSettings set;
  const auto styles = test::FigureStyles();
  TBuzaidanmenobj g(styles, 1);
  using P = TBuzaidanmenobj::Rarray_za2;
  g.FurenAdd(test::SolidLine(0, 0, 0, 1));
  const P one[] = {{0, 0, true}};
  g.zaAdd(one);
  EXPECT_EQ(g.fugorensenData.size(), 1u);  // fewer than two points change nothing
  const P none[] = {{0, 0, false}, {1, 0, false}};
  g.zaAdd(none);
  EXPECT_TRUE(g.fugorensenData.empty());
  // Down the y axis: direction 270, lines at 0 degrees, ordered from the first point upwards.
  const P down[] = {{0, 100, true}, {0, 50, false}, {0, 0, true}};
  g.zaAdd(down);
  ASSERT_EQ(g.fugorensenData.size(), 2u);
  ExpectLineAt(g.fugorensenData[0], 0, 0, 10, 0);
  ExpectLineAt(g.fugorensenData[1], 0, 100, 10, 100);
  EXPECT_EQ(g.fugorensenData[0].typ, 1);
  // The only marked point is the last: no point after it, direction 0, a line straight up.
  const P last[] = {{0, 0, false}, {3, 4, true}};
  g.zaAdd(last);
  ASSERT_EQ(g.fugorensenData.size(), 1u);
  ExpectLineAt(g.fugorensenData[0], 3, 4, 3, 14);
  // Every later marked point takes the first one's direction, not its own.
  const P bend[] = {{0, 0, true}, {10, 0, true}, {10, 10, true}};
  g.zaAdd(bend);
  ASSERT_EQ(g.fugorensenData.size(), 3u);
  for (const Rdata& d : g.fugorensenData) EXPECT_NEAR(d.x2, d.x1, 1e-12);
}

TEST(FigureReferenceLines, OrderByFootKeyWithSelectionSwaps) {
  FigureSettings set;
  const auto styles = test::FigureStyles();
  TBuzaidanmenobj g(styles, 1);
  g.Furennarabekae(0, 0);  // empty: nothing happens
  for (double x : {30.0, 10.0, 20.0}) g.FurenAdd(test::SolidLine(x, 0, x, 5));
  g.Furennarabekae(0, 0);
  EXPECT_EQ(g.fugorensenData[0].x1, 10);
  EXPECT_EQ(g.fugorensenData[1].x1, 20);
  EXPECT_EQ(g.fugorensenData[2].x1, 30);
  // Keys 5 (a), 5 (b), 1 (c): the swap puts c first and a last, so equal keys change order.
  g.Furencls();
  Rdata a = test::SolidLine(5, 0, 5, 9), b = test::SolidLine(5, 3, 5, 7), c = test::SolidLine(1, 0, 1, 1);
  a.sflg2 = 1, b.sflg2 = 2, c.sflg2 = 3;
  for (const Rdata& d : {a, b, c}) g.FurenAdd(d);
  g.Furennarabekae(0, 0);
  EXPECT_EQ(g.fugorensenData[0].sflg2, 3);
  EXPECT_EQ(g.fugorensenData[1].sflg2, 2);
  EXPECT_EQ(g.fugorensenData[2].sflg2, 1);
  // Horizontal lines by y; an oblique line by its foot; one too short for a foot by its first end.
  g.Furencls();
  g.FurenAdd(test::SolidLine(0, 50, 9, 50));         // key 0 + 50
  g.FurenAdd(test::SolidLine(0, 40, 10, 50));        // foot of (0, 0): (-20, 20), key 0
  g.FurenAdd(test::SolidLine(7, 7, 7 + 1e-7, 7 + 1e-7));  // key 14
  g.Furennarabekae(0, 0);
  EXPECT_EQ(g.fugorensenData[0].y1, 40);
  EXPECT_EQ(g.fugorensenData[1].x1, 7);
  EXPECT_EQ(g.fugorensenData[2].y1, 50);
}

// The first ordering as a plain selection with swaps, kept as the model of the order the
// numbered marks' lines take: `keys[i]` is line i's key, the result the lines' first indices.
std::vector<size_t> SelectionSwapOrder(std::vector<double> keys) {
  std::vector<size_t> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (size_t p = 0; p + 1 < keys.size(); ++p) {
    size_t m = p;
    for (size_t q = p + 1; q < keys.size(); ++q)
      if (keys[q] < keys[m]) m = q;
    if (m != p) {
      std::swap(order[p], order[m]);
      std::swap(keys[p], keys[m]);
    }
  }
  return order;
}

TEST(FigureReferenceLines, OrderMatchesSelectionSwapsOnRandomKeys) {
  FigureSettings set;
  const auto styles = test::FigureStyles();
  TBuzaidanmenobj g(styles, 1);
  std::mt19937 random(20261216);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Few distinct keys (many ties), a range of keys, and keys with no number among them; -0 and 0 tie.
  struct Draw {
    const char* name;
    int distinct;
    bool withNan;
  };
  for (const Draw& draw : {Draw{"two keys", 2, false}, Draw{"five keys", 5, false}, Draw{"wide", 1000, false},
                           Draw{"ties and no numbers", 4, true}, Draw{"wide and no numbers", 1000, true}}) {
    for (int round = 0; round < 40; ++round) {
      const size_t n = std::uniform_int_distribution<size_t>(0, 300)(random);
      std::vector<double> keys(n);
      g.Furencls();
      for (size_t i = 0; i < n; ++i) {
        const int v = std::uniform_int_distribution<int>(-draw.distinct / 2, draw.distinct / 2)(random);
        keys[i] = draw.withNan && random() % 7 == 0 ? nan : v == 0 && random() % 2 ? -0.0 : double(v);
        // A vertical line through x = key: its foot from (0, 0) is (key, 0).
        Rdata d = test::SolidLine(keys[i], 0, keys[i], 5);
        d.sflg2 = static_cast<uint16_t>(i);
        g.FurenAdd(d);
      }
      g.Furennarabekae(0, 0);
      const std::vector<size_t> expected = SelectionSwapOrder(keys);
      ASSERT_EQ(g.fugorensenData.size(), n);
      std::vector<size_t> got(n);
      for (size_t i = 0; i < n; ++i) got[i] = g.fugorensenData[i].sflg2;
      ASSERT_EQ(got, expected) << draw.name << ", round " << round << ", " << n << " lines";
    }
  }
}

// ---- Batch dimensions -------------------------------------------------------------------------

struct BatchBoard {
  FigureSettings set;
  std::array<Rmoziretu2, 61> styles = test::FigureStyles();
  TBuzaidanmenobj g{styles, 1};
  explicit BatchBoard(std::initializer_list<double> xs) {
    // The dimension settings as the settings file gives them by default.
    DimensionSettingsRec& d = set.dimension;
    d.set_strNo(3);
    d.set_PenNo(1);
    d.set_TenNo(1);
    d.set_Ataiaki(0.5f);
    d.set_AtaiDe(0);
    d.set_YaNagasa(1.5f);
    d.set_YaKakudo(15);
    d.set_Kanma(1);
    for (double x : xs) g.FurenAdd(test::SolidLine(x, 0, x, 1000));
  }
  FigureSettings& s() { return set; }
  const TRdata& Run(double x = 500, double y = 300) {
    Move(g, set, 113, x, y);
    return g.Out.BuzaiData;
  }
};

TEST(FigureBatchDimensions, ChainOfThreeLinesElementByElement) {
  BatchBoard b({0, 1000, 2500});
  const TRdata& o = b.Run();
  ASSERT_EQ(o.size(), 10u);
  EXPECT_NEAR(b.g.Ki_x, 0, 1e-12);
  EXPECT_NEAR(b.g.Ki_y, 18, 1e-12);
  EXPECT_NEAR(b.g.px1, 500 + 1e-7, 1e-12);  // the nudged pick point stays
  ExpectLineAt(o[0], 0, 318, 1000, 318);
  ExpectLineAt(o[1], 0, 318, 0, 306);
  ExpectPointAt(o[2], 0, 318);
  ExpectValueAt(b.g, o[3], QStringLiteral("1,000"), 500, 318.5);
  ExpectLineAt(o[4], 1000, 318, 2500, 318);
  ExpectLineAt(o[5], 1000, 318, 1000, 306);
  ExpectPointAt(o[6], 1000, 318);
  ExpectValueAt(b.g, o[7], QStringLiteral("1,500"), 1750, 318.5);
  ExpectLineAt(o[8], 2500, 318, 2500, 306);
  ExpectPointAt(o[9], 2500, 318);
  EXPECT_EQ(b.g.Out.BStrData.size(), 2);

  // Metres with decimals: trailing zeros go.
  b.s().dimension.set_Tani(2);
  b.s().dimension.set_SyosuTen(1);
  b.Run();
  EXPECT_EQ(b.g.Out.BStrData, (QStringList{QStringLiteral("1"), QStringLiteral("1.5")}));
  // The values show real lengths at the write group's scale.
  b.s().dimension.set_Tani(0);
  b.s().dimension.set_SyosuTen(0);
  b.g.syokika(b.styles, 50);
  test::ComputeAsPlaced(b.g, b.set, 113, 0, 0, 500, 300, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(b.g.Out.BStrData, (QStringList{QStringLiteral("50,000"), QStringLiteral("75,000")}));
}

TEST(FigureBatchDimensions, OverallDimensionWithOvershoot) {
  BatchBoard b({0, 1000, 2500});
  b.s().batch.ZentyoHan = 1;
  b.s().dimension.set_AtaiDe(2);
  const TRdata& o = b.Run();
  ASSERT_EQ(o.size(), 16u);
  ExpectLineAt(o[1], 0, 318, 0, 306);     // first point: no overshoot
  ExpectLineAt(o[5], 1000, 320, 1000, 306);
  ExpectLineAt(o[8], 2500, 318, 2500, 306);  // last point: no overshoot
  ExpectPointAt(o[9], 2500, 318);
  ExpectLineAt(o[10], 0, 318, 0, 326);
  ExpectLineAt(o[11], 2500, 318, 2500, 326);
  ExpectLineAt(o[12], 0, 324, 2500, 324);
  ExpectPointAt(o[13], 0, 324);
  ExpectPointAt(o[14], 2500, 324);
  ExpectValueAt(b.g, o[15], QStringLiteral("2,500"), 1250, 324.5);
}

TEST(FigureBatchDimensions, SidesAndFlips) {
  struct Case {
    const char* name;
    uint8_t senHanten, atai, kiten2;
    double kiY;           // the dimension line's offset
    double extFrom, extTo;  // the first extension line's ends (y)
    double textY, angle;    // the first value's base line and angle
  };
  // Ataiaki 0.5; base gap 6, extension 12; "値反転" puts the values below at 180 degrees.
  const Case cases[] = {
      {"plain", 0, 0, 0, 18, 318, 306, 318.5, 0},
      {"lines flipped", 1, 0, 0, -18, 282, 294, 282.5, 0},
      {"values flipped", 0, 1, 0, 18, 318, 306, 317.5, 180},
      {"base point 2", 0, 0, 1, -6, 294, 282, 294.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchBoard b({0, 1000, 2500});
    b.s().batch.SenHanten = c.senHanten;
    b.s().batch.AtaiHanten = c.atai;
    b.s().batch.Kiten2Han = c.kiten2;
    const TRdata& o = b.Run();
    ASSERT_EQ(o.size(), 10u);
    EXPECT_NEAR(b.g.Ki_y, c.kiY, 1e-9);
    ExpectLineAt(o[0], 0, 300 + c.kiY, 1000, 300 + c.kiY);
    ExpectLineAt(o[1], 0, c.extFrom, 0, c.extTo);
    ASSERT_EQ(o[3].ztyp, DrMozi);
    EXPECT_NEAR(o[3].my1, c.textY, 1e-6);
    EXPECT_NEAR(o[3].kakudo, c.angle, 1e-9);
    EXPECT_NEAR((o[3].mx1 + o[3].mx2) / 2, 500, 1e-6);
  }
}

TEST(FigureBatchDimensions, ArrowheadsAndTheirAbsence) {
  {
    BatchBoard b({0, 1000, 2500});
    b.s().dimension.set_Tanbustori(1);
    const TRdata& o = b.Run();
    // Each interval: line, extension line, four strokes, value; then the last extension line.
    ASSERT_EQ(o.size(), 2u * 7 + 1);
    const double l = 1.5, k = 15 * M_PI / 180;
    ExpectLineAt(o[2], 0, 318, l * std::cos(k), 318 + l * std::sin(k));
    ExpectLineAt(o[3], 0, 318, l * std::cos(k), 318 - l * std::sin(k));
    ExpectLineAt(o[4], 1000, 318, 1000 - l * std::cos(k), 318 + l * std::sin(k));
    ExpectLineAt(o[5], 1000, 318, 1000 - l * std::cos(k), 318 - l * std::sin(k));
    for (const Rdata& d : o) EXPECT_NE(d.ztyp, DrTen);
  }
  {
    // Arrows asked for but no length: every interval's first point gets a point, the last none.
    BatchBoard b({0, 1000, 2500});
    b.s().dimension.set_Tanbustori(1);
    b.s().dimension.set_YaNagasa(0);
    const TRdata& o = b.Run();
    ASSERT_EQ(o.size(), 9u);
    ExpectPointAt(o[2], 0, 318);
    ExpectPointAt(o[6], 1000, 318);
    EXPECT_EQ(o[8].ztyp, DrSen);
  }
}

TEST(FigureBatchDimensions, CumulativeInReverseOrder) {
  BatchBoard b({0, 1000, 2500});
  b.s().RuisunHan = 1;
  b.s().Fugo_muki = 1;
  const TRdata& o = b.Run();
  // From x 2500 leftward (180 degrees): the offset turns with the chain to below the points.
  ASSERT_EQ(o.size(), 13u);
  EXPECT_NEAR(b.g.Ki_y, -18, 1e-9);
  // One flip: values at 90 degrees, anchor 0, moved by 1.5 along and 0.5 across.
  ASSERT_EQ(o[0].ztyp, DrMozi);
  EXPECT_EQ(b.g.Out.BStrData.at(o[0].s), QStringLiteral("0"));
  EXPECT_EQ(o[0].kakudo, 90);
  EXPECT_NEAR(o[0].mx1, 2499.5, 1e-6);
  EXPECT_NEAR(o[0].my1, 283.5, 1e-6);
  ExpectPointAt(o[1], 2500, 282);
  ExpectLineAt(o[2], 2500, 282, 1000, 282);
  ExpectLineAt(o[3], 2500, 282, 2500, 294);
  // One arrowhead at the interval's end, pointing back along the chain.
  const double l = 1.5, k = 15 * M_PI / 180;
  ExpectLineAt(o[4], 1000, 282, 1000 + l * std::cos(k), 282 - l * std::sin(k));
  ExpectLineAt(o[5], 1000, 282, 1000 + l * std::cos(k), 282 + l * std::sin(k));
  EXPECT_EQ(b.g.Out.BStrData.at(o[6].s), QStringLiteral("1,500"));
  EXPECT_NEAR(o[6].mx1, 999.5, 1e-6);
  ExpectLineAt(o[7], 1000, 282, 0, 282);
  ExpectLineAt(o[8], 1000, 282, 1000, 294);
  EXPECT_EQ(b.g.Out.BStrData.at(o[11].s), QStringLiteral("2,500"));
  EXPECT_NEAR(o[11].mx1, -0.5, 1e-6);
  ExpectLineAt(o[12], 0, 282, 0, 294);
  // No arrow length: no arrowheads, whatever the end marks say.
  b.s().dimension.set_YaNagasa(0);
  b.s().dimension.set_Tanbustori(1);
  EXPECT_EQ(b.Run().size(), 9u);
}

TEST(FigureBatchDimensions, CumulativeForwardAnchorsRight) {
  BatchBoard b({0, 1000});
  b.s().RuisunHan = 1;
  b.s().batch.ZentyoHan = 1;  // no overall dimension and no overshoot here
  b.s().dimension.set_AtaiDe(2);
  const TRdata& o = b.Run();
  ASSERT_EQ(o.size(), 8u);
  // No flip: values at 90 degrees ending (anchor 2) 1.5 before the extension line.
  ASSERT_EQ(o[0].ztyp, DrMozi);
  EXPECT_EQ(o[0].kakudo, 90);
  EXPECT_NEAR(o[0].mx2, -0.5, 1e-6);
  EXPECT_NEAR(o[0].my2, 318 - 1.5, 1e-6);
  ExpectLineAt(o[3], 0, 318, 0, 306);
  ExpectLineAt(o[7], 1000, 318, 1000, 306);
}

TEST(FigureBatchDimensions, CrowdedValuesMoveOutwardOneInTwo) {
  BatchBoard b({100, 101, 102, 103, 104});
  const TRdata& o = b.Run(101.5, 0);
  std::vector<double> ys;
  for (const Rdata& d : o)
    if (d.ztyp == DrMozi) ys.push_back(d.my1);
  ASSERT_EQ(ys.size(), 4u);
  // 0.5 above the line, or 0.5 + 1.1 x 3 mm above it when moved.
  EXPECT_NEAR(ys[0], 18.5, 1e-6);
  EXPECT_NEAR(ys[1], 21.8, 1e-6);
  EXPECT_NEAR(ys[2], 18.5, 1e-6);  // follows a moved text: stays, overlapping or not
  EXPECT_NEAR(ys[3], 21.8, 1e-6);
}

TEST(FigureBatchDimensions, CrossingsThatAddNoPoint) {
  {
    // The same crossing twice, or a line along the chain: one point, no output.
    BatchBoard b({0, 0});
    EXPECT_TRUE(b.Run().empty());
    BatchBoard c({0});
    c.g.FurenAdd(test::SolidLine(-50, 300, 50, 300));
    EXPECT_TRUE(c.Run().empty());
    EXPECT_TRUE(c.g.Out.BStrData.empty());
  }
  {
    // Duplicates and parallels in between are passed over; the others still count.
    BatchBoard b({0, 0, 1000});
    b.g.FurenAdd(test::SolidLine(-50, 300, 50, 300));
    b.g.FurenAdd(test::SolidLine(2500, 0, 2500, 5));  // the crossing lies beyond the segment: it counts
    b.Run();
    EXPECT_EQ(b.g.Out.BStrData, (QStringList{QStringLiteral("1,000"), QStringLiteral("1,500")}));
  }
  {
    // A first crossing at (1000, 1000) is a point like any other.
    BatchBoard b({1000, 2000});
    b.Run(1500, 1000);
    EXPECT_EQ(b.g.Out.BStrData, QStringList{QStringLiteral("1,000")});
  }
  {
    // A first line too short to have a direction: no output.
    BatchBoard b({});
    b.g.FurenAdd(test::SolidLine(5, 5, 5 + 1e-7, 5 + 1e-7));
    b.g.FurenAdd(test::SolidLine(1000, 0, 1000, 1000));
    EXPECT_TRUE(b.Run().empty());
  }
}

TEST(FigureBatchDimensions, PickedPointsOfKind114) {
  BatchBoard b({});
  using P = TBuzaidanmenobj::Rarray_za2;
  const P pts[] = {{0, 0, true}, {1000, 0, true}, {2500, 0, true}};
  b.g.zaAdd(pts);
  b.g.syokika(b.styles, 1);
  test::ComputeAsPlaced(b.g, b.set, 114, 0, 0, 500, -300, 0, 0, 0, 0, 0, 0, 0);
  // The short lines stand upright at the points; the chain runs along y = -300 from x 0.
  EXPECT_EQ(b.g.Out.BStrData, (QStringList{QStringLiteral("1,000"), QStringLiteral("1,500")}));
  ExpectLineAt(b.g.Out.BuzaiData[0], 0, -282, 1000, -282);
}

// ---- Arrows -----------------------------------------------------------------------------------

struct ArrowCase {
  const char* name;
  uint8_t kind;
  double L, A, D, angle;
  uint8_t flip;
  std::vector<std::array<double, 4>> lines;
  double katamuki;  // the angle the figure leaves
};

TEST(FigureArrows, HeadsOffsetsAndTurns) {
  const double w = 97.10222, u = 99.22354, v = 100.77646;
  const ArrowCase cases[] = {
      {"open", 0, 3, 15, 0, 0, 0, {{100, 100, w, u}, {100, 100, w, v}}, 0},
      {"closed", 1, 3, 15, 0, 0, 0, {{100, 100, w, u}, {100, 100, w, v}, {w, u, w, v}}, 0},
      {"notched", 2, 3, 15, 0, 0, 0,
       {{100, 100, w, u}, {100, 100, w, v}, {w, u, 97.23913, 100}, {w, v, 97.23913, 100}}, 0},
      {"set back", 0, 3, 15, 2, 0, 0, {{98, 100, w - 2, u}, {98, 100, w - 2, v}}, 0},
      {"flipped", 0, 3, 15, 0, 0, 1, {{100, 100, 200 - w, 200 - u}, {100, 100, 200 - w, 200 - v}}, 180},
      {"full turn", 0, 3, 15, 0, 360, 0, {{100, 100, w, u}, {100, 100, w, v}}, 360},
      {"flipped from 180", 0, 3, 15, 0, 180, 1, {{100, 100, w, u}, {100, 100, w, v}}, 0},
      {"no spread", 0, 3, 0, 0, 0, 0, {{100, 100, 97, 100}, {100, 100, 97, 100}}, 0},
      {"spread forwards", 0, 3, 180, 0, 0, 0, {{100, 100, 103, 100}, {100, 100, 103, 100}}, 0},
      {"notched, no length", 2, 0, 15, 0, 0, 0, {{100, 100, 100, 100}, {100, 100, 100, 100}}, 0},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    FigureSettings set;
    set.ArrowFlip = c.flip;
    const auto styles = test::FigureStyles();
    TBuzaidanmenobj g(styles, 50);  // arrows are paper sizes: the scale plays no part
    g.Out.BStrData << QStringLiteral("kept");
    test::ComputeAsPlaced(g, set, 110 + c.kind, 0, 0, 100, 100, c.L, c.A, c.D, 0, 0, 0, c.angle);
    ASSERT_EQ(g.Out.BuzaiData.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      SCOPED_TRACE(i);
      const Rdata& d = g.Out.BuzaiData[i];
      EXPECT_NEAR(d.x1, c.lines[i][0], 1e-5);
      EXPECT_NEAR(d.y1, c.lines[i][1], 1e-5);
      EXPECT_NEAR(d.x2, c.lines[i][2], 1e-5);
      EXPECT_NEAR(d.y2, c.lines[i][3], 1e-5);
      EXPECT_EQ(d.col, 0);
      EXPECT_EQ(d.typ, 0);
    }
    EXPECT_EQ(g.katamuki, c.katamuki);
    EXPECT_EQ(g.Out.BStrData, QStringList{QStringLiteral("kept")});
  }
}

TEST(FigureArrows, TurnedByTheAngle) {
  FigureSettings set;
  const auto styles = test::FigureStyles();
  TBuzaidanmenobj g(styles, 1);
  test::ComputeAsPlaced(g, set, 110, 0, 0, 0, 0, 3, 15, 2, 0, 0, 0, 90);
  ASSERT_EQ(g.Out.BuzaiData.size(), 2u);
  // At 90 degrees the tip lies 2 below the base point and the strokes trail downwards.
  EXPECT_NEAR(g.Out.BuzaiData[0].x1, 0, 1e-9);
  EXPECT_NEAR(g.Out.BuzaiData[0].y1, -2, 1e-9);
  EXPECT_NEAR(g.Out.BuzaiData[0].y2, -2 - 3 * std::cos(15 * M_PI / 180), 1e-9);
  EXPECT_EQ(g.Ki_x, 0);
  EXPECT_EQ(g.Ki_y, 0);
}

}  // namespace
}  // namespace kelvo
