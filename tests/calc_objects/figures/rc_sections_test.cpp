// The RC section engine TRCDanmenobj: bar marks, beam, column and pile sections, the codes that
// start afresh or append, and a second reading of the beam section's layout on random members.
#include "calc_objects/figures/rc_sections.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr double kTol = 1e-9;

// An expected element: a line (x1, y1)-(x2, y2) or a whole circle (x1, y1) radius x2.
struct Want {
  bool circle;
  double x1, y1, x2, y2;
  uint8_t typ, col;
};

Want L(double x1, double y1, double x2, double y2, uint8_t typ, uint8_t col) { return {false, x1, y1, x2, y2, typ, col}; }
Want C(double x, double y, double r, uint8_t typ, uint8_t col) { return {true, x, y, r, 0, typ, col}; }

void ExpectElements(const TRCDanmenobj& o, const std::vector<Want>& want, double tol = kTol) {
  ASSERT_EQ(o.RcData.size(), want.size());
  EXPECT_EQ(o.kazu, static_cast<int32_t>(want.size()) - 1);
  for (size_t i = 0; i < want.size(); ++i) {
    const Rdata& d = o.RcData[i];
    const Want& w = want[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(d.typ, w.typ);
    EXPECT_EQ(d.col, w.col);
    EXPECT_EQ(d.glp + d.lay + d.flg, 0);
    if (w.circle) {
      ASSERT_EQ(d.ztyp, Dren);
      EXPECT_NEAR(d.ex1, w.x1, tol);
      EXPECT_NEAR(d.ey1, w.y1, tol);
      EXPECT_NEAR(d.r, w.x2, tol);
      EXPECT_EQ(d.kaisikaku, 0);
      EXPECT_EQ(d.syurokaku, 0);
      EXPECT_EQ(d.katamuki, 0);
      EXPECT_EQ(d.henpei, 1.0);
    } else {
      ASSERT_EQ(d.ztyp, DrSen);
      EXPECT_NEAR(d.x1, w.x1, tol);
      EXPECT_NEAR(d.y1, w.y1, tol);
      EXPECT_NEAR(d.x2, w.x2, tol);
      EXPECT_NEAR(d.y2, w.y2, tol);
    }
  }
}

// Pens told apart: bars 2/3, stirrup 4/5, ties 6/7, outline 8/9.
RcSectionSettingsRec Pens() {
  RcSectionSettingsRec s;
  s.SyukinCol = 2, s.SyukinTyp = 3, s.StCol = 4, s.StTyp = 5, s.HabatomeCol = 6, s.HabatomeTyp = 7;
  s.KugiriCol = 8, s.KugiriTyp = 9;
  return s;
}

// ---- Bar marks ---------------------------------------------------------------------------------

// G 30, D10 12, scale 1, at (0, 0); names compared exactly, anything else the generic mark.
TEST(RcBarMark, EveryNameDrawsItsPattern) {
  const RcSectionSettingsRec s = Pens();
  const auto c = [](double r) { return C(0, 0, r, 3, 2); };
  const Want rising = L(-15, -15, 15, 15, 3, 2), falling = L(15, -15, -15, 15, 3, 2);
  const Want up = L(0, -21, 0, 21, 3, 2), across = L(21, 0, -21, 0, 3, 2);
  const std::vector<Want> generic = {rising, falling, c(15), c(7.5)};
  const std::pair<const char16_t*, std::vector<Want>> table[] = {
      {u"D10", {c(6), c(4), c(2)}},
      {u"D13", {rising, falling}},
      {u"D16", {rising, c(15)}},
      {u"D19", {c(15), c(11.25), c(7.5), c(3.75)}},
      {u"D22", {c(15)}},
      {u"D25", {c(15), c(30.0 / 9), c(30.0 / 18)}},
      {u"D29", {rising, falling, c(15)}},
      {u"D32", {c(15), c(7.5)}},
      {u"D35", {up, across, c(15)}},
      {u"D38", {up, across, c(15), c(11.25), c(7.5), c(3.75)}},
      {u"D41", generic},
      {u"", generic},
      {u"d22", generic},
      {u"D22 ", generic},
  };
  TRCDanmenobj o;
  o.create(1);
  for (const auto& [name, want] : table) {
    SCOPED_TRACE(QString::fromUtf16(name).toStdString());
    o.TekinKeisan(0, 0, QString::fromUtf16(name), s);
    ExpectElements(o, want);
  }
  // Sizes are real mm: at scale 10 a D22 is 3 paper mm across, wherever it is put.
  o.create(10);
  o.TekinKeisan(5, 6, QStringLiteral("D22"), s);
  ExpectElements(o, {C(5, 6, 1.5, 3, 2)});
  EXPECT_EQ(o.Ki_x, 5);
  EXPECT_EQ(o.Ki_y, 6);
}

// ---- Beam sections -----------------------------------------------------------------------------

// The default member (300 x 600, 2 + 2 D22, one pair of D10 web bars, 2 legs) at scale 1.
TEST(RcBeamSection, DefaultSectionElementByElement) {
  const RFirstData3Rec m;
  const RcSectionSettingsRec s = Pens();
  TRCDanmenobj o;
  o.create(1);
  o.HariKeisan(0, 0, 1, m, s);
  ExpectElements(o, {
                        // concrete: top, bottom, left, right
                        L(-150, 300, 150, 300, 9, 8), L(-150, -300, 150, -300, 9, 8),
                        L(-150, -300, -150, 300, 9, 8), L(150, -300, 150, 300, 9, 8),
                        // stirrup inside the 40 mm cover
                        L(-110, 260, 110, 260, 5, 4), L(-110, -260, 110, -260, 5, 4),
                        L(-110, -260, -110, 260, 5, 4), L(110, -260, 110, 260, 5, 4),
                        // top and bottom bars touching the stirrup
                        C(-95, 245, 15, 3, 2), C(95, 245, 15, 3, 2), C(-95, -245, 15, 3, 2), C(95, -245, 15, 3, 2),
                        // web bars at mid-height and their tie
                        C(-104, 0, 6, 3, 2), C(-104, 0, 4, 3, 2), C(-104, 0, 2, 3, 2),
                        C(104, 0, 6, 3, 2), C(104, 0, 4, 3, 2), C(104, 0, 2, 3, 2),
                        L(-110, 6, 110, 6, 7, 6),
                    });
  EXPECT_EQ(o.Ki_x, 0);
}

// The eight sides of the default 300 x 600 section at scale 1 centred at (0, 0).
std::vector<Want> DefaultSides() {
  return {L(-150, 300, 150, 300, 9, 8),   L(-150, -300, 150, -300, 9, 8), L(-150, -300, -150, 300, 9, 8),
          L(150, -300, 150, 300, 9, 8),   L(-110, 260, 110, 260, 5, 4),   L(-110, -260, 110, -260, 5, 4),
          L(-110, -260, -110, 260, 5, 4), L(110, -260, 110, 260, 5, 4)};
}

std::vector<Want> Join(std::vector<Want> a, const std::vector<Want>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Second rows one bar size plus 30 mm inside the first; the dashed line only past two bars.
TEST(RcBeamSection, SecondRowsAndTheirDashedLine) {
  RFirstData3Rec m;
  m.HHaraHon = 0;
  const RcSectionSettingsRec s = Pens();
  TRCDanmenobj o;
  o.create(1);
  m.HuekinHonL2 = 2;
  o.HariKeisan(0, 0, 1, m, s);
  ExpectElements(o, Join(DefaultSides(), {C(-95, 245, 15, 3, 2), C(95, 245, 15, 3, 2), C(-95, 185, 15, 3, 2),
                                          C(95, 185, 15, 3, 2), C(-95, -245, 15, 3, 2), C(95, -245, 15, 3, 2)}));
  m.HuekinHonL2 = 3;
  m.HSitakinHonL2 = 3;
  o.HariKeisan(0, 0, 1, m, s);
  ExpectElements(o, Join(DefaultSides(), {C(-95, 245, 15, 3, 2), C(95, 245, 15, 3, 2), C(-95, 185, 15, 3, 2),
                                          C(0, 185, 15, 3, 2), C(95, 185, 15, 3, 2), L(-110, 170, 110, 170, 2, 0),
                                          C(-95, -245, 15, 3, 2), C(95, -245, 15, 3, 2), C(-95, -185, 15, 3, 2),
                                          C(0, -185, 15, 3, 2), C(95, -185, 15, 3, 2),
                                          L(-110, -170, 110, -170, 2, 0)}));
}

// At scale 10: a row of one bar at the first position, an odd web-bar count losing one bar
// (one D13 pair, its radius the main bar's), inner legs splitting the width.
TEST(RcBeamSection, OneBarRowsOddWebBarsAndLegs) {
  RFirstData3Rec m;
  const RcSectionSettingsRec s = Pens();
  TRCDanmenobj o;
  o.create(10);
  m.HuekinHonL1 = 1;
  m.HSitakinHonL1 = 0;
  m.HHaraHon = 3;
  m.HHaraTekin = QStringLiteral("D13");
  m.HSTHon = 4;
  o.HariKeisan(0, 0, 1, m, s);
  const double x1 = -11 + 22.0 / 3 - 1.5, x2 = -11 + 44.0 / 3 - 1.5;
  ExpectElements(o, {L(-15, 30, 15, 30, 9, 8),     L(-15, -30, 15, -30, 9, 8),   L(-15, -30, -15, 30, 9, 8),
                     L(15, -30, 15, 30, 9, 8),     L(-11, 26, 11, 26, 5, 4),     L(-11, -26, 11, -26, 5, 4),
                     L(-11, -26, -11, 26, 5, 4),   L(11, -26, 11, 26, 5, 4),     C(-9.5, 24.5, 1.5, 3, 2),
                     L(-11, -1.5, -8, 1.5, 3, 2),  L(-8, -1.5, -11, 1.5, 3, 2),  L(8, -1.5, 11, 1.5, 3, 2),
                     L(11, -1.5, 8, 1.5, 3, 2),    L(-11, 1.5, 11, 1.5, 7, 6),   L(x1, 26, x1, -26, 5, 4),
                     L(x2, 26, x2, -26, 5, 4)});
  // Two legs are the stirrup's own sides; none at all must not count round to 254 legs.
  for (uint8_t legs : {0, 1, 2}) {
    m.HSTHon = legs;
    o.HariKeisan(0, 0, 1, m, s);
    EXPECT_EQ(o.RcData.size(), 14u) << int(legs);
  }
}

// ---- Columns and piles --------------------------------------------------------------------------

// Four bars on every face: 4 on top, 4 at the bottom, the two inner ones on each side; hoop legs
// across the width and the depth.
TEST(RcColumnSection, FourByFourBarsAndHoopLegs) {
  RFirstData3Rec m;
  m.H_B = 600, m.H_D = 600;
  m.HuekinHonL1 = 4, m.HSitakinHonL1 = 4;
  m.HSTHon = 3, m.HSTHon2 = 3;
  const RcSectionSettingsRec s = Pens();
  TRCDanmenobj o;
  o.create(1);
  o.HasiraKeisan(0, 0, 1, m, s);
  std::vector<Want> want = {
      L(-300, 300, 300, 300, 9, 8),  L(-300, -300, 300, -300, 9, 8), L(-300, -300, -300, 300, 9, 8),
      L(300, -300, 300, 300, 9, 8),  L(-260, 260, 260, 260, 5, 4),   L(-260, -260, 260, -260, 5, 4),
      L(-260, -260, -260, 260, 5, 4), L(260, -260, 260, 260, 5, 4)};
  const double at[4] = {-245, -245 + 490.0 / 3, -245 + 980.0 / 3, 245};
  for (double x : at) want.push_back(C(x, 245, 15, 3, 2));
  for (double x : at) want.push_back(C(x, -245, 15, 3, 2));
  want.push_back(C(-245, at[1], 15, 3, 2));
  want.push_back(C(-245, at[2], 15, 3, 2));
  want.push_back(C(245, at[1], 15, 3, 2));
  want.push_back(C(245, at[2], 15, 3, 2));
  want.push_back(L(-15, 260, -15, -260, 5, 4));
  want.push_back(L(-260, -15, 260, -15, 5, 4));
  ExpectElements(o, want);
  // Section 2 takes the centre counts and appends.
  m.HuekinHonC1 = 2, m.HSitakinHonC1 = 3;
  m.HSTHon = 2, m.HSTHon2 = 2;
  o.HasiraKeisan(1000, 0, 2, m, s);
  EXPECT_EQ(o.RcData.size(), want.size() + 8 + 6);
  EXPECT_EQ(o.Ki_x, 1000);
}

TEST(RcPileSection, BarsOnACircleInsideTheHoop) {
  RFirstData3Rec m;
  m.H_B = 1000;
  m.HuekinHonL1 = 8;
  const RcSectionSettingsRec s = Pens();
  TRCDanmenobj o;
  o.create(10);
  o.KuiKeisan(3, 4, 1, m, s);
  ASSERT_EQ(o.RcData.size(), 10u);
  // Outline 50, hoop (500 - 100) / 10 = 40, bars 1.5 inside it.
  ExpectElements(o, {C(3, 4, 50, 9, 8), C(3, 4, 40, 5, 4), C(41.5, 4, 1.5, 3, 2),
                     C(3 + 38.5 / std::sqrt(2.0), 4 + 38.5 / std::sqrt(2.0), 1.5, 3, 2), C(3, 42.5, 1.5, 3, 2),
                     C(3 - 38.5 / std::sqrt(2.0), 4 + 38.5 / std::sqrt(2.0), 1.5, 3, 2), C(-35.5, 4, 1.5, 3, 2),
                     C(3 - 38.5 / std::sqrt(2.0), 4 - 38.5 / std::sqrt(2.0), 1.5, 3, 2), C(3, -34.5, 1.5, 3, 2),
                     C(3 + 38.5 / std::sqrt(2.0), 4 - 38.5 / std::sqrt(2.0), 1.5, 3, 2)});
  EXPECT_EQ(o.RcData[2].ex1, 41.5);  // the first bar at angle 0 without trigonometry
  EXPECT_EQ(o.RcData[2].ey1, 4);
  // No bars in section 2: the circles alone, appended.
  m.HSitakinHonL1 = 0;
  o.KuiKeisan(3, 4, 2, m, s);
  EXPECT_EQ(o.RcData.size(), 12u);
}

// Only code 1 and a bar mark start afresh; 2 and 3 append to what is there; others do nothing.
TEST(RcSectionCodes, AppendRestartAndIgnore) {
  const RFirstData3Rec m;
  const RcSectionSettingsRec s = Pens();
  TRCDanmenobj o;
  o.create(1);
  EXPECT_EQ(o.kazu, -1);
  o.TekinKeisan(0, 0, QStringLiteral("D22"), s);
  o.HariKeisan(0, 0, 2, m, s);
  EXPECT_EQ(o.RcData.size(), 1u + 8 + 7);  // centre counts are 0: sides, web bars and tie
  o.HariKeisan(0, 0, 4, m, s);
  o.HariKeisan(0, 0, 0, m, s);
  o.HasiraKeisan(0, 0, 3, m, s);
  o.KuiKeisan(0, 0, 3, m, s);
  EXPECT_EQ(o.RcData.size(), 16u);
  EXPECT_EQ(o.kazu, 15);
  o.HariKeisan(0, 0, 3, m, s);
  EXPECT_EQ(o.RcData.size(), 16u + 15);
  o.HariKeisan(0, 0, 1, m, s);
  EXPECT_EQ(o.RcData.size(), 19u);
  o.TekinKeisan(0, 0, QStringLiteral("D22"), s);
  EXPECT_EQ(o.RcData.size(), 1u);
  EXPECT_EQ(o.kazu, 0);
}

// ---- Second reading -----------------------------------------------------------------------------

// The beam section worked out again from the description, in real millimetres about the centre
// and scaled at the end: the outline, the stirrup, the rows of main bars (each a D22 circle), the
// dashed lines of crowded second rows, the web-bar pairs with their ties, the inner legs.
std::vector<Want> ModelBeam(const RFirstData3Rec& m, const RcSectionSettingsRec& s, double scale, double cx, double cy,
                            int position) {
  std::vector<Want> real;
  const double hb = m.H_B / 2.0, hd = m.H_D / 2.0;
  const double sb = hb - s.Kaburi, sd = hd - s.Kaburi;
  const double G = s.SyukinKei;
  auto rect = [&](double a, double b, uint8_t t, uint8_t c) {
    real.push_back(L(-a, b, a, b, t, c));
    real.push_back(L(-a, -b, a, -b, t, c));
    real.push_back(L(-a, -b, -a, b, t, c));
    real.push_back(L(a, -b, a, b, t, c));
  };
  rect(hb, hd, s.KugiriTyp, s.KugiriCol);
  rect(sb, sd, s.StTyp, s.StCol);
  const uint8_t counts[3][4] = {{m.HuekinHonL1, m.HuekinHonL2, m.HSitakinHonL1, m.HSitakinHonL2},
                                {m.HuekinHonC1, m.HuekinHonC2, m.HSitakinHonC1, m.HSitakinHonC2},
                                {m.HuekinHonR1, m.HuekinHonR2, m.HSitakinHonR1, m.HSitakinHonR2}};
  const uint8_t* n = counts[position - 1];
  const double rowY[4] = {sd - G / 2, sd - G / 2 - (G + 30), -sd + G / 2, -sd + G / 2 + (G + 30)};
  for (int row = 0; row < 4; ++row) {
    const double first = -sb + G / 2, last = sb - G / 2;
    for (int i = 0; i < n[row]; ++i) {
      const double x = n[row] == 1 ? first : first + (last - first) * i / (n[row] - 1);
      real.push_back(C(x, rowY[row], G / 2, s.SyukinTyp, s.SyukinCol));
    }
    if ((row == 1 || row == 3) && n[row] >= 3) {
      const double y = row == 1 ? rowY[1] - G / 2 : rowY[3] + G / 2;
      real.push_back(L(-sb, y, sb, y, 2, 0));
    }
  }
  const bool d10 = m.HHaraTekin == QStringLiteral("D10");
  const double wr = (d10 ? s.D10Kei : G) / 2;
  const int pairs = m.HHaraHon / 2;
  for (int k = 1; k <= pairs; ++k) {
    const double y = sd - 2 * sd * k / (pairs + 1);
    for (double x : {-sb + wr, sb - wr}) {
      if (d10) {
        for (double f : {1.0 / 2, 1.0 / 3, 1.0 / 6}) real.push_back(C(x, y, s.D10Kei * f, s.SyukinTyp, s.SyukinCol));
      } else {
        real.push_back(C(x, y, G / 2, s.SyukinTyp, s.SyukinCol));
      }
    }
    real.push_back(L(-sb, y + wr, sb, y + wr, s.HabatomeTyp, s.HabatomeCol));
  }
  for (int k = 1; k + 1 < m.HSTHon; ++k) {
    const double x = -sb + 2 * sb * k / (m.HSTHon - 1) - 15;
    real.push_back(L(x, sd, x, -sd, s.StTyp, s.StCol));
  }
  for (Want& w : real) {
    w.x1 = cx + w.x1 / scale;
    w.y1 = cy + w.y1 / scale;
    if (w.circle) {
      w.x2 /= scale;
    } else {
      w.x2 = cx + w.x2 / scale;
      w.y2 = cy + w.y2 / scale;
    }
  }
  return real;
}

TEST(RcBeamSectionSecondReading, RandomMembersMatchTheIndependentLayout) {
  std::mt19937 rng(1107);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const double scales[] = {1, 20, 30, 50, 100};
  for (int trial = 0; trial < 400; ++trial) {
    RFirstData3Rec m;
    RcSectionSettingsRec s = Pens();
    m.H_B = static_cast<uint16_t>(pick(200, 1200));
    m.H_D = static_cast<uint16_t>(pick(300, 1500));
    s.Kaburi = static_cast<uint16_t>(pick(20, 80));
    s.SyukinKei = static_cast<uint16_t>(pick(10, 45));
    s.D10Kei = static_cast<uint16_t>(pick(6, 16));
    for (uint8_t* c : {&m.HuekinHonL1, &m.HuekinHonL2, &m.HSitakinHonL1, &m.HSitakinHonL2, &m.HuekinHonC1,
                       &m.HuekinHonC2, &m.HSitakinHonC1, &m.HSitakinHonC2, &m.HuekinHonR1, &m.HuekinHonR2,
                       &m.HSitakinHonR1, &m.HSitakinHonR2})
      *c = static_cast<uint8_t>(pick(0, 7));
    m.HHaraHon = static_cast<uint8_t>(pick(0, 7));
    m.HSTHon = static_cast<uint8_t>(pick(0, 6));
    m.HHaraTekin = pick(0, 1) ? QStringLiteral("D10") : QStringLiteral("D22");
    const double scale = scales[pick(0, 4)];
    const int position = pick(1, 3);
    const double cx = pick(-500, 500) / 7.0, cy = pick(-500, 500) / 3.0;
    TRCDanmenobj o;
    o.create(scale);
    o.HariKeisan(cx, cy, static_cast<uint8_t>(position), m, s);
    SCOPED_TRACE(trial);
    ExpectElements(o, ModelBeam(m, s, scale, cx, cy, position), 1e-9);
    if (HasFatalFailure() || HasFailure()) break;
  }
}

}  // namespace
}  // namespace kelvo
