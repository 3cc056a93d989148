// Fitting marks: the mark outline of the RC section engine (with an independent second reading of
// the polygon corners), the single mark of kind 90 and the numbered marks of kind 95.
#include "calc_objects/figures/figure_generator.h"
#include "support/figure_input.h"
#include "calc_objects/figures/rc_sections.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;

struct Seg {
  double x1, y1, x2, y2;
};

void ExpectLine(const Rdata& d, const Seg& s, double tol = kTol) {
  ASSERT_EQ(d.ztyp, DrSen);
  EXPECT_NEAR(d.x1, s.x1, tol);
  EXPECT_NEAR(d.y1, s.y1, tol);
  EXPECT_NEAR(d.x2, s.x2, tol);
  EXPECT_NEAR(d.y2, s.y2, tol);
  EXPECT_EQ(d.typ, 0);
  EXPECT_EQ(d.col, 0);
}

void ExpectEllipse(const Rdata& d, double cx, double cy, double r, double k, double tilt = 0) {
  ASSERT_EQ(d.ztyp, Dren);
  EXPECT_NEAR(d.ex1, cx, kTol);
  EXPECT_NEAR(d.ey1, cy, kTol);
  EXPECT_NEAR(d.r, r, kTol);
  EXPECT_NEAR(d.henpei, k, kTol);
  EXPECT_EQ(d.kaisikaku, 0);
  EXPECT_EQ(d.syurokaku, 0);
  EXPECT_NEAR(d.katamuki, tilt, kTol);
}

RFirstData5Rec MarkSet(uint8_t n, double W, double H, double L1 = 2, double L2 = 2) {
  RFirstData5Rec s;
  s.Fugo_Takaku = n;
  s.Fugo_Haba = W;
  s.Fugo_Takasa = H;
  s.Fugo_L1 = L1;
  s.Fugo_L2 = L2;
  return s;
}

std::vector<Rdata> Frame(uint8_t type, const RFirstData5Rec& s, double cx = 0, double cy = 0) {
  TRCDanmenobj o;
  o.create(50);
  o.MarkFrame(type, cx, cy, s);
  EXPECT_EQ(o.kazu, static_cast<int32_t>(o.RcData.size()) - 1);
  return o.RcData;
}

// ---- Mark outline -------------------------------------------------------------------------------

// Every output type against every outline: how many lines and which ellipse, in which order.
TEST(MarkFrame, EachTypeOnEachOutline) {
  struct Outline {
    uint8_t n;
    double W;
    size_t edges;  // 0 for the ellipse
  };
  const Outline outlines[] = {{0, 8, 0}, {0, 12, 0}, {3, 8, 3}, {4, 8, 4}, {6, 8, 6}, {9, 8, 4}};
  for (const Outline& o : outlines) {
    for (uint8_t type = 0; type <= 6; ++type) {
      SCOPED_TRACE(testing::Message() << "n " << int(o.n) << " W " << o.W << " type " << int(type));
      const std::vector<Rdata> d = Frame(type, MarkSet(o.n, o.W, 8), 3, 5);
      const size_t lines = type == 0 ? 1 : type == 2 ? 4 : type == 4 ? 2 : 0;
      if (type > 4) {
        EXPECT_TRUE(d.empty());
        continue;
      }
      if (type == 3) {
        // The bar with legs, never an outline.
        ASSERT_EQ(d.size(), 3u);
        const double q = o.W / 4;
        ExpectLine(d[0], {3 - q, 5, 3 + q, 5});
        ExpectLine(d[1], {3 - q, 5, 3 - q, 1});
        ExpectLine(d[2], {3 + q, 5, 3 + q, 1});
        continue;
      }
      if (o.n == 0) {
        ASSERT_EQ(d.size(), lines + 1);
        ExpectEllipse(d.back(), 3, 5, o.W / 2, 8 / o.W);
        for (size_t i = 0; i < lines; ++i) EXPECT_EQ(d[i].ztyp, DrSen);
      } else {
        ASSERT_EQ(d.size(), o.edges + lines);
        for (const Rdata& e : d) EXPECT_EQ(e.ztyp, DrSen);
        // The polygon comes first and is closed.
        EXPECT_NEAR(d[o.edges - 1].x2, d[0].x1, kTol);
        EXPECT_NEAR(d[o.edges - 1].y2, d[0].y1, kTol);
      }
    }
  }
}

TEST(MarkFrame, EllipseAndDividedCircle) {
  std::vector<Rdata> d = Frame(1, MarkSet(0, 12, 8));
  ASSERT_EQ(d.size(), 1u);
  ExpectEllipse(d[0], 0, 0, 6, 8.0 / 12);
  d = Frame(0, MarkSet(0, 8, 8));
  ASSERT_EQ(d.size(), 2u);
  ExpectLine(d[0], {-3.6, 0, 3.6, 0});
  ExpectEllipse(d[1], 0, 0, 4, 1);
  // Three bands on an ellipse: the two lines at a third of the half height.
  d = Frame(4, MarkSet(0, 12, 9));
  ASSERT_EQ(d.size(), 3u);
  ExpectLine(d[0], {-5.4, 1.5, 5.4, 1.5});
  ExpectLine(d[1], {-5.4, -1.5, 5.4, -1.5});
}

TEST(MarkFrame, PolygonsAreExactOnTheAxes) {
  // n = 9: a square turned 45 degrees, from the bottom corner round to the left one.
  std::vector<Rdata> d = Frame(1, MarkSet(9, 8, 8));
  ASSERT_EQ(d.size(), 4u);
  const Seg square[] = {{0, -4, 4, 0}, {4, 0, 0, 4}, {0, 4, -4, 0}, {-4, 0, 0, -4}};
  for (size_t i = 0; i < 4; ++i) ExpectLine(d[i], square[i], 0);
  // n = 3: corners at 210, 330 and 90 degrees; the top is exact.
  d = Frame(1, MarkSet(3, 8, 8));
  ASSERT_EQ(d.size(), 3u);
  const double c30 = 4 * std::cos(M_PI / 6);
  ExpectLine(d[0], {-c30, -2, c30, -2});
  ExpectLine(d[1], {c30, -2, 0, 4});
  EXPECT_EQ(d[1].x2, 0);
  EXPECT_EQ(d[1].y2, 4);
  // A negative height turns the triangle over: the corner points down.
  d = Frame(1, MarkSet(3, 8, -8));
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1].x2, 0);
  EXPECT_EQ(d[1].y2, -4);
  // The size follows the height, not the width.
  d = Frame(1, MarkSet(4, 30, 8));
  ExpectLine(d[0], {-4 * std::sqrt(0.5), -4 * std::sqrt(0.5), 4 * std::sqrt(0.5), -4 * std::sqrt(0.5)});
}

TEST(MarkFrame, DividingLinesOfPolygons) {
  struct Case {
    uint8_t n;
    double f, g;
  };
  const Case cases[] = {{3, 0.5193, 0.5193}, {4, 0.6363, 0.54}, {5, 0.7659, 0.72}, {6, 0.9, 0.78},
                        {7, 0.8316, 0.81},   {8, 0.8316, 0.81}, {9, 0.6363, 0.54}, {10, 1, 0.81}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.n));
    const size_t m = c.n == 9 ? 4 : c.n;
    std::vector<Rdata> d = Frame(0, MarkSet(c.n, 8, 10));
    ASSERT_EQ(d.size(), m + 1);
    ExpectLine(d[m], {-5 * c.f, 0, 5 * c.f, 0});
    d = Frame(4, MarkSet(c.n, 8, 12));
    ASSERT_EQ(d.size(), m + 2);
    ExpectLine(d[m], {-6 * c.g, 2, 6 * c.g, 2});
    ExpectLine(d[m + 1], {-6 * c.g, -2, 6 * c.g, -2});
  }
}

TEST(MarkFrame, TicksOnEllipsesAndPolygons) {
  // Positive lengths: across the outline, left, right, top, bottom; the bottom reaches l1 out.
  std::vector<Rdata> d = Frame(2, MarkSet(0, 8, 8, 2, 2));
  ASSERT_EQ(d.size(), 5u);
  ExpectLine(d[0], {-5, 0, -3, 0});
  ExpectLine(d[1], {3, 0, 5, 0});
  ExpectLine(d[2], {0, 3, 0, 5});
  ExpectLine(d[3], {0, -5, 0, -3});
  ExpectEllipse(d[4], 0, 0, 4, 1);
  d = Frame(2, MarkSet(0, 8, 8, 4, 1));
  ExpectLine(d[3], {0, -6, 0, -3.5});
  // One positive length is enough for the crossing form.
  d = Frame(2, MarkSet(0, 8, 8, -2, 1));
  ExpectLine(d[0], {-4.5, 0, -3.5, 0});
  // Both not positive: outside the outline.
  d = Frame(2, MarkSet(0, 8, 8, -3, -2));
  ASSERT_EQ(d.size(), 5u);
  ExpectLine(d[0], {-6, 0, -4, 0});
  ExpectLine(d[1], {4, 0, 6, 0});
  ExpectLine(d[2], {0, 4, 0, 6});
  ExpectLine(d[3], {0, -7, 0, -4});

  // On a polygon: always across, left, right, bottom, top at the table's distances.
  struct Case {
    uint8_t n;
    double a, c, dd;
  };
  const Case cases[] = {{3, 0.577, 0.5, 1}, {4, 0.707, 0.707, 0.707}, {5, 0.851, 0.809, 1}, {6, 1, 0.866, 0.866},
                        {7, 0.924, 0.901, 1}, {8, 0.924, 0.924, 0.924}, {9, 1, 1, 1},      {12, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.n));
    for (double L : {2.0, -2.0}) {
      const size_t m = c.n == 9 ? 4 : c.n;
      d = Frame(2, MarkSet(c.n, 8, 8, L, L));
      ASSERT_EQ(d.size(), m + 4);
      ExpectLine(d[m], {-4 * c.a - 1, 0, -4 * c.a + 1, 0});
      ExpectLine(d[m + 1], {4 * c.a - 1, 0, 4 * c.a + 1, 0});
      ExpectLine(d[m + 2], {0, -4 * c.c - 1, 0, -4 * c.c + 1});
      ExpectLine(d[m + 3], {0, 4 * c.dd - 1, 0, 4 * c.dd + 1});
    }
  }
}

TEST(MarkFrame, ZeroWidthAndUnofferedCornerCountsStaySound) {
  // No width: nothing at all, whatever the type.
  for (uint8_t type = 0; type <= 4; ++type) {
    for (uint8_t n : {0, 3}) EXPECT_TRUE(Frame(type, MarkSet(n, 0, 8)).empty());
  }
  // 1, 2 and above 9 corners: n corners and n edges, a closed polygon.
  for (uint8_t n : {1, 2, 10, 255}) {
    SCOPED_TRACE(int(n));
    const std::vector<Rdata> d = Frame(1, MarkSet(n, 8, 8));
    ASSERT_EQ(d.size(), n);
    EXPECT_NEAR(d.back().x2, d.front().x1, kTol);
    EXPECT_NEAR(d.back().y2, d.front().y1, kTol);
  }
  // A new call replaces the last result.
  TRCDanmenobj o;
  o.create(1);
  o.MarkFrame(1, 0, 0, MarkSet(6, 8, 8));
  o.MarkFrame(7, 0, 0, MarkSet(6, 8, 8));
  EXPECT_TRUE(o.RcData.empty());
  EXPECT_EQ(o.kazu, -1);
}

// Second reading: the corners of the regular polygon, from a direct statement of the rule (first
// corner half a step before straight down, then counter-clockwise, the turned square starting 45
// degrees on), compared on random sizes and centres.
TEST(MarkFrame, PolygonCornersAgreeWithAnIndependentReading) {
  std::mt19937 rng(1108);
  std::uniform_real_distribution<double> size(-40, 40), place(-500, 500);
  for (int round = 0; round < 300; ++round) {
    const uint8_t n = static_cast<uint8_t>(3 + round % 7);
    const double H = size(rng), cx = place(rng), cy = place(rng);
    const int corners = n == 9 ? 4 : n;
    const double offset = n == 9 ? M_PI / 4 : 0;
    std::vector<std::array<double, 2>> expected;
    for (int i = 0; i < corners; ++i) {
      const double angle = offset + 1.5 * M_PI - M_PI / corners + 2 * M_PI * i / corners;
      expected.push_back({cx + H / 2 * std::cos(angle), cy + H / 2 * std::sin(angle)});
    }
    const std::vector<Rdata> d = Frame(1, MarkSet(n, 10, H), cx, cy);
    ASSERT_EQ(d.size(), static_cast<size_t>(corners));
    for (int i = 0; i < corners; ++i) {
      SCOPED_TRACE(testing::Message() << "n " << int(n) << " H " << H << " corner " << i);
      const auto& a = expected[i];
      const auto& b = expected[(i + 1) % corners];
      ExpectLine(d[i], {a[0], a[1], b[0], b[1]}, 1e-9);
    }
  }
}

// ---- The single mark (kind 90) ------------------------------------------------------------------

void Compute(TBuzaidanmenobj& g, FigureSettings& set, uint8_t kind, double x, double y, double angle = 0) {
  const auto styles = test::FigureStyles();
  g.syokika(styles, 1);
  test::ComputeAsPlaced(g, set, kind, 0, 0, x, y, 0, 0, 0, 0, 0, 0, angle);
}

// The point of a text element's box that anchor `anchor` names (6 centre, 1 bottom centre), for
// boxes `height` high.
std::array<double, 2> AnchorOf(const Rdata& e, uint8_t anchor, double height = 3) {
  const double a = e.kakudo * M_PI / 180;
  const double up = anchor == 6 ? height / 2 : 0;
  return {(e.mx1 + e.mx2) / 2 - up * std::sin(a), (e.my1 + e.my2) / 2 + up * std::cos(a)};
}

struct Txt {
  const char* text;
  double x, y;
};

void ExpectTexts(const TBuzaidanmenobj& g, size_t from, const std::vector<Txt>& texts, uint8_t anchor,
                 double angle = 0) {
  ASSERT_EQ(g.Out.BuzaiData.size(), from + texts.size());
  ASSERT_EQ(g.Out.BStrData.size(), static_cast<qsizetype>(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i].text);
    const Rdata& e = g.Out.BuzaiData[from + i];
    ASSERT_EQ(e.ztyp, DrMozi);
    EXPECT_EQ(e.s, static_cast<int32_t>(i));
    EXPECT_EQ(g.Out.BStrData.at(e.s), QString::fromUtf8(texts[i].text));
    EXPECT_NEAR(e.kakudo, angle, kTol);
    const auto p = AnchorOf(e, anchor);
    EXPECT_NEAR(p[0], texts[i].x, 1e-9);
    EXPECT_NEAR(p[1], texts[i].y, 1e-9);
  }
}

TEST(MarkFigure, EachTypePlacesItsTexts) {
  struct Case {
    uint8_t type;
    size_t outline;
    std::vector<Txt> texts;
    uint8_t anchor;
  };
  // A 12 x 8 ellipse centred on (100, 50), texts "AW", "1", "X"; style 3 is 3 mm high.
  const std::vector<Case> cases = {
      {0, 2, {{"AW", 100, 52}, {"1", 100, 48}}, 6},
      {1, 1, {{"AW", 100, 50}}, 6},
      {2, 5, {{"AW", 100, 50}}, 6},
      {3, 3, {{"AW", 100, 53.6}, {"1", 100, 50.3}}, 1},
      {4, 3, {{"AW", 100, 50 + 8.0 / 3}, {"1", 100, 50}, {"X", 100, 50 - 8.0 / 3}}, 6},
      {5, 0, {{"AW", 100, 50}}, 6},
      {6, 0, {}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    FigureSettings set;
    RFirstData5Rec& s = set.RFirstData5;
    s = MarkSet(0, 12, 8);
    s.Fugo_Type = c.type;
    s.Fugo_a_str = "AW", s.Fugo_b_str = "1", s.Fugo_c_str = "X";
    s.Fugo_StrNo = 3;
    set.BasePointPosition = 4;
    TBuzaidanmenobj g(test::FigureStyles(), 1);
    Compute(g, set, 90, 100, 50);
    ASSERT_GE(g.Out.BuzaiData.size(), c.outline);
    for (size_t i = 0; i < c.outline; ++i) EXPECT_NE(g.Out.BuzaiData[i].ztyp, DrMozi);
    if (c.outline > 0 && c.type != 3) ExpectEllipse(g.Out.BuzaiData[c.outline - 1], 100, 50, 6, 8.0 / 12);
    ExpectTexts(g, c.outline, c.texts, c.anchor);
    for (size_t i = c.outline; i < g.Out.BuzaiData.size(); ++i) EXPECT_EQ(g.Out.BuzaiData[i].no, 3);
  }
}

TEST(MarkFigure, ConversionsAndSkippedTexts) {
  struct Case {
    uint8_t conversion;
    QString in, out;
  };
  const QString wide = QString::fromUtf16(u"\uFF21\uFF37\uFF11\uFF12");
  const Case cases[] = {{0, "AW12", "AW12"}, {1, "AW12", wide}, {2, wide, "AW12"}, {3, "AW12", "AW12"}};
  for (const Case& c : cases) {
    FigureSettings set;
    RFirstData5Rec& s = set.RFirstData5;
    s.Fugo_Type = 1;
    s.Fugo_a_str = c.in;
    s.Fugo_HenKanHan = c.conversion;
    TBuzaidanmenobj g(test::FigureStyles(), 1);
    Compute(g, set, 90, 0, 0);
    ASSERT_EQ(g.Out.BStrData.size(), 1);
    EXPECT_EQ(g.Out.BStrData.at(0), c.out);
    // The settings keep what the user typed.
    EXPECT_EQ(set.RFirstData5.Fugo_a_str, c.in);
  }
  // The whole of a long text is converted.
  const QString longText(3000, QLatin1Char('a'));
  EXPECT_EQ(TBuzaidanmenobj::MarkText(longText, 1), QString(3000, QChar(0xFF41)));

  // An empty A leaves B as the first text, with index 0.
  FigureSettings set;
  RFirstData5Rec& s = set.RFirstData5;
  s = MarkSet(0, 8, 8);
  s.Fugo_Type = 0;
  s.Fugo_b_str = "SD";
  set.BasePointPosition = 4;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  Compute(g, set, 90, 10, 20);
  ExpectTexts(g, 2, {{"SD", 10, 18}}, 6);
}

TEST(MarkFigure, TurnsAboutTheBoxCorner) {
  FigureSettings set;
  RFirstData5Rec& s = set.RFirstData5;
  s = MarkSet(0, 12, 8);
  s.Fugo_Type = 0;
  s.Fugo_a_str = "A";
  s.Fugo_b_str = "B";
  set.BasePointPosition = 4;
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  // Centred on the cursor at a quarter turn: the ellipse stays there, tilted; the dividing line
  // stands upright and the texts, turned, sit left and right of the centre.
  Compute(g, set, 90, 30, 40, 90);
  ASSERT_EQ(g.Out.BuzaiData.size(), 4u);
  ExpectLine(g.Out.BuzaiData[0], {30, 40 - 5.4, 30, 40 + 5.4});
  ExpectEllipse(g.Out.BuzaiData[1], 30, 40, 6, 8.0 / 12, 90);
  ExpectTexts(g, 2, {{"A", 28, 40}, {"B", 32, 40}}, 6, 90);
  // Angle 0: copied as built, the tilt stays 0.
  Compute(g, set, 90, 30, 40, 0);
  ExpectEllipse(g.Out.BuzaiData[1], 30, 40, 6, 8.0 / 12, 0);
  // Base point bottom left at 30 degrees: P is the cursor and the centre turns about it.
  set.BasePointPosition = 2;
  Compute(g, set, 90, 30, 40, 30);
  const double a = M_PI / 6;
  ExpectEllipse(g.Out.BuzaiData[1], 30 + 6 * std::cos(a) - 4 * std::sin(a), 40 + 6 * std::sin(a) + 4 * std::cos(a), 6,
                8.0 / 12, 30);
}

TEST(MarkFigure, ZeroWidthAndStylesBeyondTheTable) {
  FigureSettings set;
  RFirstData5Rec& s = set.RFirstData5;
  s = MarkSet(0, 0, 8);
  s.Fugo_Type = 1;
  s.Fugo_a_str = "A";
  TBuzaidanmenobj g(test::FigureStyles(), 1);
  Compute(g, set, 90, 0, 0);
  EXPECT_TRUE(g.Out.BuzaiData.empty());
  EXPECT_TRUE(g.Out.BStrData.empty());

  // Style 61 reads style 0 (5 mm high here) for the stacking of type 3, and the text takes it.
  s = MarkSet(0, 8, 8);
  s.Fugo_Type = 3;
  s.Fugo_a_str = "A";
  s.Fugo_StrNo = 61;
  set.BasePointPosition = 4;
  auto styles = test::FigureStyles();
  styles[0].takasa = 50;
  g.syokika(styles, 1);
  test::ComputeAsPlaced(g, set, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(g.Out.BuzaiData.size(), 4u);
  EXPECT_NEAR(g.Out.BuzaiData[3].my1, 6, kTol);
  EXPECT_EQ(g.Out.BuzaiData[3].no, 0);
}

// ---- Numbered marks (kind 95) -------------------------------------------------------------------

Rdata Line(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.flg = 1;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

struct Numbering {
  FigureSettings set;
  RFirstData5Rec& s = set.RFirstData5;
  TBuzaidanmenobj g{test::FigureStyles(), 1};
  explicit Numbering(const std::vector<Rdata>& lines, uint8_t n = 0, double W = 8, double H = 8) {
    s = MarkSet(n, W, H);
    s.Fugo_Type = 1;
    s.Fugo_a_str = "A";
    set.BasePointPosition = 4;
    g.Furencls();
    for (const Rdata& l : lines) g.FurenAdd(l);
  }
  // The marks' centres (from the ellipses) and their labels, in output order.
  struct Mark {
    double x, y;
    QString label;
  };
  std::vector<Mark> Marks() const {
    std::vector<Mark> m;
    for (const Rdata& e : g.Out.BuzaiData) {
      if (e.ztyp == Dren) m.push_back({e.ex1, e.ey1, QString()});
      if (e.ztyp == DrMozi && !m.empty()) m.back().label = g.Out.BStrData.at(e.s);
    }
    return m;
  }
};

void ExpectMarks(const Numbering& t, const std::vector<Numbering::Mark>& want) {
  const auto got = t.Marks();
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
    EXPECT_EQ(got[i].label, want[i].label);
  }
}

TEST(NumberMarks, LabelsRunAlongTheLinesOrAgainstThem) {
  Numbering t({Line(40, 0, 40, 100), Line(0, 0, 0, 100), Line(20, 0, 20, 100)});
  Compute(t.g, t.set, 95, 10, 50);
  ExpectMarks(t, {{0, 50, "A"}, {20, 50, "B"}, {40, 50, "C"}});
  // Each mark: its circle, then its text centred on it.
  ASSERT_EQ(t.g.Out.BuzaiData.size(), 6u);
  ExpectEllipse(t.g.Out.BuzaiData[0], 0, 50, 4, 1, 90);  // a circle takes its line's angle too
  ASSERT_EQ(t.g.Out.BuzaiData[1].ztyp, DrMozi);
  const auto centre = AnchorOf(t.g.Out.BuzaiData[1], 6);
  EXPECT_NEAR(centre[0], 0, kTol);
  EXPECT_NEAR(centre[1], 50, kTol);
  // The settings keep the start text: the next compute starts from "A" again.
  EXPECT_EQ(t.s.Fugo_a_str, "A");
  Compute(t.g, t.set, 95, 10, 50);
  ExpectMarks(t, {{0, 50, "A"}, {20, 50, "B"}, {40, 50, "C"}});
  t.s.Fugo_muki = 1;
  Compute(t.g, t.set, 95, 10, 50);
  ExpectMarks(t, {{40, 50, "A"}, {20, 50, "B"}, {0, 50, "C"}});
}

TEST(NumberMarks, CrowdedMarksArePushedAlongTheirLine) {
  Numbering t({Line(0, 0, 0, 100), Line(5, 0, 5, 100)});
  Compute(t.g, t.set, 95, 10, 50);
  ExpectMarks(t, {{0, 50, "A"}, {5, 58.32, "B"}});
  t.s.Fugo_ichi = 1;
  Compute(t.g, t.set, 95, 10, 50);
  ExpectMarks(t, {{0, 50, "A"}, {5, 41.68, "B"}});
  // A line drawn downward pushes the same way.
  Numbering down({Line(0, 0, 0, 100), Line(5, 100, 5, 0)});
  Compute(down.g, down.set, 95, 10, 50);
  ExpectMarks(down, {{0, 50, "A"}, {5, 58.32, "B"}});
}

TEST(NumberMarks, LinesOnEachOtherUseNoLabel) {
  Numbering t({Line(0, 0, 0, 100), Line(0, 20, 0, 80), Line(30, 0, 30, 100)});
  Compute(t.g, t.set, 95, 10, 50);
  ExpectMarks(t, {{0, 50, "A"}, {30, 50, "B"}});
}

TEST(NumberMarks, LabelAnglesFollowTheLines) {
  struct Case {
    Rdata line;
    uint8_t senkakudo;
    double angle;
  };
  const Case cases[] = {
      {Line(0, 20, 100, 20), 1, 90}, {Line(100, 20, 0, 20), 1, 90}, {Line(0, 0, 100, 100), 1, 315},
      {Line(50, 0, 50, 100), 1, 0},  {Line(0, 20, 100, 20), 0, 0},   {Line(0, 0, 100, 100), 0, 0},
  };
  for (const Case& c : cases) {
    Numbering t({c.line});
    t.s.Fugo_senkakudo = c.senkakudo;
    Compute(t.g, t.set, 95, 30, 60);
    ASSERT_EQ(t.g.Out.BuzaiData.size(), 2u);
    EXPECT_NEAR(t.g.Out.BuzaiData[1].kakudo, c.angle, kTol);
  }
}

TEST(NumberMarks, OutlinesLieAlongTheirLines) {
  // Vertical lines: an ellipse takes the tilt 90 whatever the label setting.
  Numbering e({Line(0, 0, 0, 100)}, 0, 12, 8);
  Compute(e.g, e.set, 95, 10, 50);
  ExpectEllipse(e.g.Out.BuzaiData[0], 0, 50, 6, 8.0 / 12, 90);
  // A triangle on a vertical line points left; on a line from left to right it is not turned.
  Numbering v({Line(0, 0, 0, 100)}, 3);
  Compute(v.g, v.set, 95, 10, 50);
  ASSERT_EQ(v.g.Out.BuzaiData.size(), 4u);
  EXPECT_NEAR(v.g.Out.BuzaiData[1].x2, -4, kTol);
  EXPECT_NEAR(v.g.Out.BuzaiData[1].y2, 50, kTol);
  Numbering h({Line(0, 20, 100, 20)}, 3);
  Compute(h.g, h.set, 95, 50, 0);
  EXPECT_EQ(h.g.Out.BuzaiData[1].x2, 50);
  EXPECT_EQ(h.g.Out.BuzaiData[1].y2, 24);
  // Drawn from right to left (b = 180) the triangle turns over.
  Numbering r({Line(100, 20, 0, 20)}, 3);
  Compute(r.g, r.set, 95, 50, 0);
  EXPECT_NEAR(r.g.Out.BuzaiData[1].x2, 50, kTol);
  EXPECT_NEAR(r.g.Out.BuzaiData[1].y2, 16, kTol);
}

TEST(NumberMarks, TheAngleMovesOnlyTheBasePoint) {
  // Base point top left at a quarter turn: the box's corner offset (0, -8) turns to (8, 0), so
  // the reference point is (x + 12, y + 4); the marks on horizontal lines are not turned.
  Numbering t({Line(0, 20, 100, 20), Line(0, 60, 100, 60)});
  t.set.BasePointPosition = 0;
  Compute(t.g, t.set, 95, 30, 0, 90);
  ExpectMarks(t, {{42, 20, "A"}, {42, 60, "B"}});
  EXPECT_EQ(t.g.Out.BuzaiData[0].katamuki, 0);
}

TEST(NumberMarks, OtherTypesGiveTicks) {
  for (uint8_t type : {0, 3, 4, 5, 9}) {
    Numbering t({Line(0, 0, 0, 100)});
    t.s.Fugo_Type = type;
    Compute(t.g, t.set, 95, 10, 50);
    ASSERT_EQ(t.g.Out.BuzaiData.size(), 6u) << int(type);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(t.g.Out.BuzaiData[i].ztyp, DrSen);
    EXPECT_EQ(t.g.Out.BuzaiData[4].ztyp, Dren);
  }
}

TEST(NumberMarks, EmptyListsTextsAndWidths) {
  Numbering none({});
  Compute(none.g, none.set, 95, 10, 50);
  EXPECT_TRUE(none.g.Out.BuzaiData.empty());
  EXPECT_TRUE(none.g.Out.BStrData.empty());
  // Without a start text the marks carry no text.
  Numbering plain({Line(0, 0, 0, 100), Line(20, 0, 20, 100)});
  plain.s.Fugo_a_str.clear();
  Compute(plain.g, plain.set, 95, 10, 50);
  ASSERT_EQ(plain.g.Out.BuzaiData.size(), 2u);
  EXPECT_TRUE(plain.g.Out.BStrData.empty());
  // No width: no marks at all.
  Numbering flat({Line(0, 0, 0, 100)}, 0, 0, 8);
  Compute(flat.g, flat.set, 95, 10, 50);
  EXPECT_TRUE(flat.g.Out.BuzaiData.empty());
  EXPECT_TRUE(flat.g.Out.BStrData.empty());
}

TEST(NumberMarks, TheFirstLineHasNoMarkBeforeIt) {
  // A foot on the sheet's origin is marked, and a first foot near it is not pushed.
  Numbering origin({Line(0, -50, 0, 50), Line(30, -50, 30, 50)});
  Compute(origin.g, origin.set, 95, 10, 0);
  ExpectMarks(origin, {{0, 0, "A"}, {30, 0, "B"}});
  Numbering near({Line(3, -50, 3, 50)});
  Compute(near.g, near.set, 95, 10, 0);
  ExpectMarks(near, {{3, 0, "A"}});
}

TEST(NumberMarks, LabelsStepThroughTheirSequence) {
  Numbering t({Line(0, 0, 0, 100), Line(20, 0, 20, 100), Line(40, 0, 40, 100)});
  t.s.Fugo_a_str = "Y";
  Compute(t.g, t.set, 95, 10, 50);
  ExpectMarks(t, {{0, 50, "Y"}, {20, 50, "Z"}, {40, 50, "A"}});
  t.s.Fugo_a_str = "X1";
  t.s.Fugo_HenKanHan = 1;
  Compute(t.g, t.set, 95, 10, 50);
  const auto m = t.Marks();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].label, QString::fromUtf16(u"\uFF38\uFF11"));
  EXPECT_EQ(m[1].label, QString::fromUtf16(u"\uFF38\uFF12"));
}

}  // namespace
}  // namespace kelvo
