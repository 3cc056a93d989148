// The figure generator's RC section-list entries (kinds 30 beam, 31 column, 32 pile) and the
// single bar mark (kind 33), through Keisan under scoped settings: rows, texts in full-width
// characters, sections, dividers, boundary and hoop symbol, and an entry turned as a whole.
#include "calc_objects/figures/figure_generator.h"
#include "support/figure_input.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;

void Move(TBuzaidanmenobj& g, FigureSettings& set, uint8_t kind, double x, double y, double angle = 0,
          double scale = 20) {
  const auto styles = test::FigureStyles();
  g.syokika(styles, scale);
  test::ComputeAsPlaced(g, set, kind, 0, 0, x, y, 0, 0, 0, 0, 0, 0, angle);
}

// The entry's lower left corner at (100, 200): base point there, bottom-left position.
constexpr double kOx = 100, kOy = 200;

void ExpectText(const TBuzaidanmenobj& g, size_t i, const QString& text, double u, double v) {
  ASSERT_LT(i, g.Out.BuzaiData.size());
  const Rdata& d = g.Out.BuzaiData[i];
  SCOPED_TRACE(i);
  ASSERT_EQ(d.ztyp, DrMozi);
  ASSERT_GE(d.s, 0);
  ASSERT_LT(d.s, g.Out.BStrData.size());
  EXPECT_EQ(g.Out.BStrData.at(d.s), text);
  // Anchor 6: the centre of the box (3 mm high) on the point.
  EXPECT_NEAR((d.mx1 + d.mx2) / 2, kOx + u, kTol);
  EXPECT_NEAR(d.my1 + 1.5, kOy + v, kTol);
  EXPECT_EQ(d.no, 2);
  EXPECT_EQ(d.kakudo, 0);
}

void ExpectLine(const TBuzaidanmenobj& g, size_t i, double u1, double v1, double u2, double v2) {
  ASSERT_LT(i, g.Out.BuzaiData.size());
  const Rdata& d = g.Out.BuzaiData[i];
  SCOPED_TRACE(i);
  ASSERT_EQ(d.ztyp, DrSen);
  EXPECT_NEAR(d.x1, kOx + u1, kTol);
  EXPECT_NEAR(d.y1, kOy + v1, kTol);
  EXPECT_NEAR(d.x2, kOx + u2, kTol);
  EXPECT_NEAR(d.y2, kOy + v2, kTol);
  EXPECT_EQ(d.typ, 0);
  EXPECT_EQ(d.col, 0);
}

// The centre of the section that starts at element `first` (its concrete top and bottom lines).
void ExpectSectionCentre(const TBuzaidanmenobj& g, size_t first, double u, double v) {
  ASSERT_LT(first + 1, g.Out.BuzaiData.size());
  const Rdata& top = g.Out.BuzaiData[first];
  const Rdata& bottom = g.Out.BuzaiData[first + 1];
  EXPECT_NEAR((top.x1 + top.x2) / 2, kOx + u, kTol);
  EXPECT_NEAR((top.y1 + bottom.y1) / 2, kOy + v, kTol);
}

struct Entry : ::testing::Test {
  FigureSettings set;
  TBuzaidanmenobj g{test::FigureStyles(), 20};
  RFirstData3Rec& m = set.rcMember;
  Entry() { set.BasePointPosition = 2; }
};

// ---- Beam -------------------------------------------------------------------------------------

TEST_F(Entry, BeamOfOneSectionWithAllRows) {
  Move(g, set, 30, kOx, kOy);
  ASSERT_EQ(g.Out.BuzaiData.size(), 32u);
  ExpectText(g, 0, QStringLiteral("左端"), 18, 77.5);
  ExpectText(g, 1, QStringLiteral("２－Ｄ２２"), 18, 22.5);
  ExpectText(g, 2, QStringLiteral("２－Ｄ２２"), 18, 17.5);
  ExpectSectionCentre(g, 3, 18, 50);
  EXPECT_NEAR(g.Out.BuzaiData[3].x2 - g.Out.BuzaiData[3].x1, 15, kTol);  // 300 mm at 1:20
  ExpectLine(g, 22, 36, 90, 36, 0);
  // The stirrup symbol one character left of the stirrup text: 18 - (5 x 25 + 3 x 5) / 10.
  ExpectLine(g, 23, 2.8, 11.3, 2.8, 13.7);
  ExpectLine(g, 24, 5.2, 11.3, 5.2, 13.7);
  ExpectLine(g, 25, 2.8, 11.3, 5.2, 11.3);
  ExpectLine(g, 26, 2.8, 13.7, 5.2, 13.7);
  ExpectText(g, 27, QStringLiteral("ＲＧ１"), 18, 87.5);
  ExpectText(g, 28, QStringLiteral("３００×６００"), 18, 82.5);
  ExpectText(g, 29, QStringLiteral("Ｄ１０－＠２５０"), 18, 12.5);
  ExpectText(g, 30, QStringLiteral("２－Ｄ１０"), 18, 7.5);
  ExpectText(g, 31, QStringLiteral("Ｄ１０－＠１０００"), 18, 2.5);
  EXPECT_EQ(g.Out.BStrData.size(), 8);
  // The symbol is a paper size: the same at 1:100, where the section shrinks.
  Move(g, set, 30, kOx, kOy, 0, 100);
  EXPECT_NEAR(g.Out.BuzaiData[3].x2 - g.Out.BuzaiData[3].x1, 3, kTol);
  ExpectLine(g, 23, 2.8, 11.3, 2.8, 13.7);
  ExpectLine(g, 26, 2.8, 13.7, 5.2, 13.7);
}

TEST_F(Entry, BeamRowsFollowTheOutputMode) {
  struct Case {
    uint8_t mode;
    double top, bottom, stirrup, sectionV;
    bool web, tie;
  };
  const Case cases[] = {{1, 12.5, 7.5, 2.5, 45, false, false},
                        {2, 17.5, 12.5, 7.5, 47.5, true, false},
                        {7, 22.5, 17.5, 12.5, 50, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    set.rcList.Rcwaku_typ = c.mode;
    Move(g, set, 30, kOx, kOy);
    ExpectText(g, 1, QStringLiteral("２－Ｄ２２"), 18, c.top);
    ExpectText(g, 2, QStringLiteral("２－Ｄ２２"), 18, c.bottom);
    ExpectSectionCentre(g, 3, 18, c.sectionV);
    ExpectText(g, 29, QStringLiteral("Ｄ１０－＠２５０"), 18, c.stirrup);
    EXPECT_EQ(g.Out.BuzaiData.size(), 30u + c.web + c.tie);
    if (c.web) ExpectText(g, 30, QStringLiteral("２－Ｄ１０"), 18, 2.5 + 5 * c.tie);
  }
  // No web bars: neither web-bar nor tie text, whatever the mode.
  set.rcList.Rcwaku_typ = 0;
  m.HHaraHon = 0;
  Move(g, set, 30, kOx, kOy);
  EXPECT_EQ(g.Out.BuzaiData.size(), 32u - 2 - 7);  // two texts, one pair of D10 marks and its tie
}

TEST_F(Entry, BeamOfThreeSectionsWithDividers) {
  m.HHariType = 3;
  m.HuekinHonC1 = 3, m.HuekinHonC2 = 1, m.HSitakinHonR1 = 4;
  Move(g, set, 30, kOx, kOy);
  // Dividers first, at 36 and 72: through head row 3 and through both bar rows.
  ExpectLine(g, 0, 36, 80, 36, 75);
  ExpectLine(g, 1, 36, 25, 36, 15);
  ExpectLine(g, 2, 72, 80, 72, 75);
  ExpectLine(g, 3, 72, 25, 72, 15);
  ExpectText(g, 4, QStringLiteral("左端"), 18, 77.5);
  ExpectText(g, 7, QStringLiteral("中央"), 54, 77.5);
  ExpectText(g, 8, QStringLiteral("４－Ｄ２２"), 54, 22.5);
  ExpectText(g, 9, QStringLiteral("０－Ｄ２２"), 54, 17.5);
  ExpectText(g, 10, QStringLiteral("右端"), 90, 77.5);
  ExpectText(g, 12, QStringLiteral("４－Ｄ２２"), 90, 17.5);
  ExpectSectionCentre(g, 13, 18, 50);
  ExpectSectionCentre(g, 13 + 19, 54, 50);
  const size_t centre = 13 + 19 + 8 + 4 + 7;  // sides, four top bars, web pair and tie
  ExpectSectionCentre(g, centre, 90, 50);
  const size_t closing = centre + 8 + 4 + 7;
  ExpectLine(g, closing, 108, 90, 108, 0);
  ExpectText(g, closing + 5, QStringLiteral("ＲＧ１"), 54, 87.5);
  ASSERT_EQ(g.Out.BuzaiData.size(), closing + 10);
}

TEST_F(Entry, SectionsOnlyAndCountsOutOfRange) {
  m.HDanmennomi = true;
  m.HHariType = 2;
  Move(g, set, 30, kOx, kOy);
  // Only the two sections, centred at mid-height; no texts, no lines of the list.
  ASSERT_EQ(g.Out.BuzaiData.size(), 19u + 15u);
  EXPECT_TRUE(g.Out.BStrData.isEmpty());
  ExpectSectionCentre(g, 0, 18, 45);
  ExpectSectionCentre(g, 19, 54, 45);
  for (const Rdata& d : g.Out.BuzaiData) EXPECT_NE(d.ztyp, DrMozi);
  // No section, or more than a beam has: width 0 and no sections, but the closing part.
  m.HDanmennomi = false;
  for (uint8_t n : {0, 4}) {
    SCOPED_TRACE(int(n));
    m.HHariType = n;
    Move(g, set, 30, kOx, kOy);
    const double P = n * 36;
    ASSERT_EQ(g.Out.BuzaiData.size(), 10u);
    ExpectLine(g, 0, P, 90, P, 0);
    ExpectText(g, 5, QStringLiteral("ＲＧ１"), P / 2, 87.5);
    ExpectText(g, 7, QStringLiteral("Ｄ１０－＠２５０"), P / 2, 12.5);
  }
}

// ---- Column and pile ---------------------------------------------------------------------------

TEST_F(Entry, ColumnTextsAndHoopSymbol) {
  m.HuekinHonL1 = 4, m.HSitakinHonL1 = 4;
  m.HSTHon = 4, m.HSTHon2 = 3;
  m.HFugo = QStringLiteral("C1");
  m.H_B = 600, m.H_D = 600;
  Move(g, set, 31, kOx, kOy);
  ASSERT_EQ(g.Out.BuzaiData.size(), 37u);
  ExpectText(g, 0, QStringLiteral("左端"), 18, 77.5);
  ExpectText(g, 1, QStringLiteral("１２－Ｄ２２"), 18, 12.5);
  ExpectSectionCentre(g, 2, 18, 45);
  ExpectLine(g, 25, 36, 90, 36, 0);
  // Hoop symbol in the hoop row: a - 2 = 1 horizontal and b - 2 = 2 vertical inner legs.
  ExpectLine(g, 30, 2.8, 7.5, 5.2, 7.5);
  ExpectLine(g, 31, 2.8 + 0.8, 6.3, 2.8 + 0.8, 8.7);
  ExpectLine(g, 32, 2.8 + 1.6, 6.3, 2.8 + 1.6, 8.7);
  ExpectText(g, 33, QStringLiteral("Ｃ１"), 18, 87.5);
  ExpectText(g, 34, QStringLiteral("６００×６００"), 18, 82.5);
  ExpectText(g, 35, QStringLiteral("Ｄ１０－＠２５０"), 18, 7.5);
  ExpectText(g, 36, QStringLiteral("Ｄ１０－＠６００"), 18, 2.5);
  // Two sections: the dividers cross head row 3 and the main-bar row; no dia-hoop row in mode 1.
  m.HHariType = 2;
  m.HuekinHonC1 = 1, m.HSitakinHonC1 = 3;
  set.rcList.Rcwaku_typ = 1;
  Move(g, set, 31, kOx, kOy);
  ExpectLine(g, 0, 36, 80, 36, 75);
  ExpectLine(g, 1, 36, 10, 36, 5);
  ExpectText(g, 3, QStringLiteral("１２－Ｄ２２"), 18, 7.5);
  // Three bars top and bottom and a side face of one: six bars drawn, six written.
  ExpectText(g, 5, QStringLiteral("６－Ｄ２２"), 54, 7.5);
  EXPECT_EQ(g.Out.BStrData.size(), 7);
}

TEST_F(Entry, PileTextsWithTheHoopOfEachSection) {
  m.H_B = 1000;
  m.HHariType = 2;
  m.HuekinHonL1 = 8, m.HSitakinHonL1 = 6;
  m.HStTekin2 = QStringLiteral("D13");
  m.HStpitch2 = 150;
  Move(g, set, 32, kOx, kOy);
  ASSERT_EQ(g.Out.BuzaiData.size(), 30u);
  ExpectLine(g, 0, 36, 80, 36, 75);
  ExpectLine(g, 1, 36, 15, 36, 5);
  ExpectText(g, 2, QStringLiteral("左端"), 18, 77.5);
  ExpectText(g, 3, QStringLiteral("８－Ｄ２２"), 18, 12.5);
  ExpectText(g, 4, QStringLiteral("中央"), 54, 77.5);
  ExpectText(g, 5, QStringLiteral("６－Ｄ２２"), 54, 12.5);
  // Outline circle of the first pile at the section centre, 1000 mm across at 1:20.
  const Rdata& outline = g.Out.BuzaiData[6];
  ASSERT_EQ(outline.ztyp, Dren);
  EXPECT_NEAR(outline.ex1, kOx + 18, kTol);
  EXPECT_NEAR(outline.ey1, kOy + 45, kTol);
  EXPECT_NEAR(outline.r, 25, kTol);
  ExpectText(g, 24, QStringLiteral("Ｄ１０－＠２５０"), 18, 7.5);
  ExpectText(g, 25, QStringLiteral("Ｄ１３－＠１５０"), 54, 7.5);
  ExpectLine(g, 26, 72, 90, 72, 0);
  ExpectText(g, 27, QStringLiteral("ＲＧ１"), 36, 87.5);
  ExpectText(g, 28, QStringLiteral("１０００φ"), 36, 82.5);
  ExpectText(g, 29, QStringLiteral("Ｄ１６－＠１０００"), 36, 2.5);
  // A pile without bars draws its two circles and writes its count of 0.
  m.HHariType = 1;
  m.HuekinHonL1 = 0;
  set.rcList.Rcwaku_typ = 2;
  Move(g, set, 32, kOx, kOy);
  ASSERT_EQ(g.Out.BuzaiData.size(), 2u + 2 + 1 + 1 + 2);
  ExpectText(g, 1, QStringLiteral("０－Ｄ２２"), 18, 7.5);
}

// ---- Texts -------------------------------------------------------------------------------------

TEST_F(Entry, TextsKeepTheirWholeLengthAndAStyleBeyondTheTableMeasuresAsStyleZero) {
  m.HFugo = QString(3000, u'a');
  Move(g, set, 30, kOx, kOy);
  EXPECT_EQ(g.Out.BStrData.at(3), QString(3000, u'ａ'));
  // Style 61 does not exist: the texts measure with style 0, here 5 mm characters.
  auto styles = test::FigureStyles();
  styles[0].Haba = 50, styles[0].Pitch = 0;
  set.rcSection.MoziNo = 61;
  m.HFugo = QStringLiteral("R");
  g.syokika(styles, 20);
  test::ComputeAsPlaced(g, set, 30, 0, 0, kOx, kOy, 0, 0, 0, 0, 0, 0, 0);
  const Rdata& mark = g.Out.BuzaiData[27];
  EXPECT_EQ(g.Out.BStrData.at(mark.s), QStringLiteral("Ｒ"));
  EXPECT_NEAR(mark.mx2 - mark.mx1, 5, kTol);
  // The symbol's offset reads the same style: 18 - (5 x 50) / 10.
  EXPECT_NEAR(g.Out.BuzaiData[23].x1, kOx + 18 - 25 - 1.2, kTol);
}

// ---- Bar mark ----------------------------------------------------------------------------------

TEST_F(Entry, BarMarkTurnsAboutItsCorner) {
  m.HSyukin = QStringLiteral("D29");
  Move(g, set, 30, kOx, kOy);  // strings of an earlier entry
  Move(g, set, 33, kOx, kOy, 0, 10);
  ASSERT_EQ(g.Out.BuzaiData.size(), 3u);
  EXPECT_TRUE(g.Out.BStrData.isEmpty());
  // 30 mm at 1:10: a 3 mm box from the base point.
  EXPECT_NEAR(g.Out.BuzaiData[2].ex1, kOx + 1.5, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[2].ey1, kOy + 1.5, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[2].r, 1.5, kTol);
  Move(g, set, 33, kOx, kOy, 90, 10);
  EXPECT_NEAR(g.Out.BuzaiData[2].ex1, kOx - 1.5, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[2].ey1, kOy + 1.5, kTol);
  EXPECT_EQ(g.Out.BuzaiData[2].katamuki, 0);
  // The rising stroke of the cross, from the box corner to the opposite one, turned with it.
  EXPECT_NEAR(g.Out.BuzaiData[0].x1, kOx, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[0].y1, kOy, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[0].x2, kOx - 3, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[0].y2, kOy + 3, kTol);
  // Centre position: the mark's centre on the base point.
  set.BasePointPosition = 4;
  Move(g, set, 33, kOx, kOy, 0, 10);
  EXPECT_NEAR(g.Out.BuzaiData[2].ex1, kOx, kTol);
  EXPECT_NEAR(g.Out.BuzaiData[2].ey1, kOy, kTol);
}

// ---- An entry at an angle is the upright entry turned about its base point ---------------------

struct Turned {
  double x, y;
};

Turned Turn(double x, double y, double angle, double cx, double cy) {
  const double a = angle * std::numbers::pi / 180;
  return {cx + (x - cx) * std::cos(a) - (y - cy) * std::sin(a), cy + (x - cx) * std::sin(a) + (y - cy) * std::cos(a)};
}

TEST(RcListEntryTurned, EveryKindAtAnAngleIsTheUprightEntryTurned) {
  std::mt19937 rng(24111);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto styles = test::FigureStyles();
  const double angles[] = {90, 180, 270, 30, 359.5};
  for (int trial = 0; trial < 200; ++trial) {
    FigureSettings set;
    set.BasePointPosition = static_cast<uint8_t>(pick(0, 8));
    set.rcList.Rcwaku_typ = static_cast<uint8_t>(pick(0, 3));
    RFirstData3Rec& m = set.rcMember;
    m.HHariType = static_cast<uint8_t>(pick(0, 4));
    m.HDanmennomi = pick(0, 4) == 0;
    m.HWaku_B = pick(20, 60), m.HWaku_H = pick(60, 120);
    m.H_B = static_cast<uint16_t>(pick(200, 1000)), m.H_D = static_cast<uint16_t>(pick(200, 1000));
    for (uint8_t* c : {&m.HuekinHonL1, &m.HuekinHonL2, &m.HSitakinHonL1, &m.HuekinHonC1, &m.HSitakinHonC1,
                       &m.HSitakinHonR1, &m.HSTHon, &m.HSTHon2, &m.HHaraHon})
      *c = static_cast<uint8_t>(pick(0, 6));
    const uint8_t kind = static_cast<uint8_t>(pick(30, 33));
    const double scale = pick(1, 5) * 10;
    const double angle = trial < 5 ? angles[trial] : pick(1, 35999) / 100.0;
    const double bx = pick(-1000, 1000) / 7.0, by = pick(-1000, 1000) / 3.0;
    TBuzaidanmenobj g(styles, scale);
    g.syokika(styles, scale);
    test::ComputeAsPlaced(g, set, kind, 0, 0, bx, by, 0, 0, 0, 0, 0, 0, 0);
    const TRdata upright = g.Out.BuzaiData;
    const QStringList texts = g.Out.BStrData;
    test::ComputeAsPlaced(g, set, kind, 0, 0, bx, by, 0, 0, 0, 0, 0, 0, angle);
    SCOPED_TRACE(testing::Message() << "trial " << trial << " kind " << int(kind) << " angle " << angle);
    ASSERT_EQ(g.Out.BuzaiData.size(), upright.size());
    EXPECT_EQ(g.Out.BStrData, texts);
    const double tol = 1e-8;
    for (size_t i = 0; i < upright.size(); ++i) {
      const Rdata& u = upright[i];
      const Rdata& d = g.Out.BuzaiData[i];
      ASSERT_EQ(d.ztyp, u.ztyp);
      EXPECT_EQ(d.typ, u.typ);
      EXPECT_EQ(d.col, u.col);
      if (u.ztyp == DrSen) {
        const Turned a = Turn(u.x1, u.y1, angle, bx, by), b = Turn(u.x2, u.y2, angle, bx, by);
        EXPECT_NEAR(d.x1, a.x, tol);
        EXPECT_NEAR(d.y1, a.y, tol);
        EXPECT_NEAR(d.x2, b.x, tol);
        EXPECT_NEAR(d.y2, b.y, tol);
      } else if (u.ztyp == Dren) {
        const Turned c = Turn(u.ex1, u.ey1, angle, bx, by);
        EXPECT_NEAR(d.ex1, c.x, tol);
        EXPECT_NEAR(d.ey1, c.y, tol);
        EXPECT_EQ(d.r, u.r);
      } else {
        ASSERT_EQ(u.ztyp, DrMozi);
        const Turned a = Turn(u.mx1, u.my1, angle, bx, by), b = Turn(u.mx2, u.my2, angle, bx, by);
        EXPECT_NEAR(d.mx1, a.x, tol);
        EXPECT_NEAR(d.my1, a.y, tol);
        EXPECT_NEAR(d.mx2, b.x, tol);
        EXPECT_NEAR(d.my2, b.y, tol);
        EXPECT_EQ(d.kakudo, angle);
        EXPECT_EQ(d.s, u.s);
      }
    }
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace kelvo
