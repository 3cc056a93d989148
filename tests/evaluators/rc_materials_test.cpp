// The concrete, bar-grade and bar-size objects and the calculators' shared routines.
#include "evaluators/calculator_helpers.h"
#include "evaluators/rc_materials.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

// Stresses in N/cm², long-term first, then short-term. Short-term compression is twice the
// long-term value, shear and bond 1.5 times: 600 to 1200, 60 to 90, 120 to 180.
struct ConcreteCase {
  int grade, kind;
  const char16_t *gradeName, *kindName;
  double Lfc, Lfs, uLfa, dLfa, sfc, sfs, usfa, dsfa;
};

TEST(RcMaterials, ConcreteStressesByGradeAndKind) {
  // Codes of 0 take the values of code 1. Shear does not simply follow strength: 60 and 70 are a
  // tenth of the compressive stress, but grade 3 has 74, not 80. Lightweight kinds reduce it, for
  // grade 1 to 0.9 × 60 = 54 or 0.8 × 60 = 48.
  const ConcreteCase cases[] = {
      {1, 1, u"FC-18", u"普通ｺﾝｸﾘｰﾄ", 600, 60, 120, 180, 1200, 90, 180, 270},
      {0, 0, u"FC-18", u"普通ｺﾝｸﾘｰﾄ", 600, 60, 120, 180, 1200, 90, 180, 270},
      {2, 2, u"FC-21", u"１種軽量ｺﾝｸﾘｰﾄ", 700, 63, 140, 210, 1400, 94.5, 210, 315},
      {3, 0, u"FC-24", u"普通ｺﾝｸﾘｰﾄ", 800, 74, 154, 231, 1600, 111, 231, 346.5},
      {4, 1, u"FC-27", u"普通ｺﾝｸﾘｰﾄ", 900, 77, 162, 243, 1800, 115.5, 243, 364.5},
      // Kind 4 from grade 2 on takes fixed bonds whatever the strength; below grade 2 the formulas.
      {3, 4, u"FC-24", u"３種軽量ｺﾝｸﾘｰﾄ", 800, 59.2, 14.0, 21.0, 1600, 88.8, 21.0, 31.5},
      {1, 4, u"FC-18", u"３種軽量ｺﾝｸﾘｰﾄ", 600, 48, 120, 180, 1200, 72, 180, 270},
      // Kind 5 always takes its fixed bonds.
      {4, 5, u"FC-27", u"４種軽量ｺﾝｸﾘｰﾄ", 900, 61.6, 9.0, 13.5, 1800, 92.4, 13.5, 20.25},
      {1, 3, u"FC-18", u"２種軽量ｺﾝｸﾘｰﾄ", 600, 54, 120, 180, 1200, 81, 180, 270},
  };
  for (const ConcreteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "grade " << c.grade << " kind " << c.kind);
    Tconckyoudo con;
    con.Setcon(static_cast<uint8_t>(c.grade), static_cast<uint8_t>(c.kind), 1.65);
    EXPECT_EQ(con._conckyomei, QString::fromUtf16(c.gradeName));
    EXPECT_EQ(con._concsyumei, QString::fromUtf16(c.kindName));
    // The codes are stored as passed, so a 0 stays 0 even though it takes the values of 1.
    EXPECT_EQ(con._c_kyodo, c.grade);
    EXPECT_EQ(con._c_syurui, c.kind);
    EXPECT_DOUBLE_EQ(con._cLfc, c.Lfc);
    EXPECT_NEAR(con._cLfs, c.Lfs, 1e-9);
    EXPECT_NEAR(con._cuLfa, c.uLfa, 1e-9);
    EXPECT_NEAR(con._cdLfa, c.dLfa, 1e-9);
    EXPECT_NEAR(con._csfc, c.sfc, 1e-9);
    EXPECT_NEAR(con._csfs, c.sfs, 1e-9);
    EXPECT_NEAR(con._cusfa, c.usfa, 1e-9);
    EXPECT_NEAR(con._cdsfa, c.dsfa, 1e-9);
    // The two moduli are only checked to be set; no value is pinned here.
    EXPECT_GT(con._Ec, 0);
    EXPECT_GT(con._G, 0);
  }
}

// An unknown grade is no error: the codes and the kind name change, while grade name and stresses
// keep what the object held, zero in a fresh one.
TEST(RcMaterials, AGradeWithoutARowSetsTheKindNameOnly) {
  Tconckyoudo fresh;
  fresh.Setcon(5, 2, 0);
  EXPECT_EQ(fresh._concsyumei, QStringLiteral("１種軽量ｺﾝｸﾘｰﾄ"));
  EXPECT_TRUE(fresh._conckyomei.isEmpty());
  EXPECT_EQ(fresh._cLfc, 0);
  EXPECT_EQ(fresh._cdsfa, 0);

  Tconckyoudo filled;
  filled.Setcon(2, 0, 0);
  // Leaves a mixed object: grade code 7 and the new kind name beside the name and the unreduced
  // stresses of FC-21. Callers must keep the grade within the list themselves.
  filled.Setcon(7, 5, 0);
  EXPECT_EQ(filled._c_kyodo, 7);
  EXPECT_EQ(filled._concsyumei, QStringLiteral("４種軽量ｺﾝｸﾘｰﾄ"));
  EXPECT_EQ(filled._conckyomei, QStringLiteral("FC-21"));
  EXPECT_EQ(filled._cLfc, 700);
  EXPECT_EQ(filled._cLfs, 70);
  EXPECT_EQ(filled._cdLfa, 210);
  // A kind above 5 keeps the name it had.
  filled.Setcon(1, 9, 0);
  EXPECT_EQ(filled._concsyumei, QStringLiteral("４種軽量ｺﾝｸﾘｰﾄ"));
  // An unknown kind still gets the grade's stresses, with the full shear value of 60 as for normal
  // concrete.
  EXPECT_EQ(filled._cLfs, 60);
}

TEST(RcMaterials, BarGradesAndSizes) {
  struct Grade {
    int code;
    const char16_t* name;
    double Lft, Lfs, sft, sfs;
  };
  // Compression is checked against the tension column below, as the two are equal. The higher
  // grade raises only these; its shear stresses match the lower grade's.
  const Grade grades[] = {{0, u"SD295", 19600, 19600, 29400, 29400},
                          {1, u"SD295", 19600, 19600, 29400, 29400},
                          {2, u"SD345", 21600, 19600, 34300, 29400}};
  for (const Grade& g : grades) {
    Ttekinkyoudo t;
    t.Settetu(static_cast<uint8_t>(g.code));
    EXPECT_EQ(t._kyoudomei, QString::fromUtf16(g.name));
    EXPECT_EQ(t._tLft, g.Lft);
    EXPECT_EQ(t._tLfc, g.Lft);
    EXPECT_EQ(t._tLfs, g.Lfs);
    EXPECT_EQ(t._tsft, g.sft);
    EXPECT_EQ(t._tsfc, g.sft);
    EXPECT_EQ(t._tsfs, g.sfs);
  }
  Ttekinkyoudo kept;
  kept.Settetu(2);
  // A code outside the list is stored but changes nothing else, so code 3 now stands beside the
  // values of SD345.
  kept.Settetu(3);
  EXPECT_EQ(kept._t_Kyodo, 3);
  EXPECT_EQ(kept._kyoudomei, QStringLiteral("SD345"));
  EXPECT_EQ(kept._tLft, 21600);

  struct Size {
    int code;
    const char16_t* name;
    double area, perimeter, weight;
  };
  // The mixed size "D10,13" holds the mean of the two bars, for bars laid alternately: a perimeter
  // of (3.0 + 4.0) / 2 = 3.5.
  const Size sizes[] = {{0, u"D10", 0.713, 3.0, 0.56},
                        {1, u"D10", 0.713, 3.0, 0.56},
                        {2, u"D10,13", 0.9915, 3.5, 0.7775},
                        {10, u"D25", 5.07, 8.0, 3.98}};
  for (const Size& s : sizes) {
    Ttekin_dan d;
    d.Settekin(static_cast<uint8_t>(s.code));
    EXPECT_EQ(d._tekinmei, QString::fromUtf16(s.name));
    EXPECT_EQ(d._t_danmen, s.area);
    EXPECT_EQ(d._t_syucyo, s.perimeter);
    EXPECT_EQ(d._t_weight, s.weight);
  }
  Ttekin_dan d;
  // One past the last size: the code is stored and a fresh object keeps its empty name and zero
  // area.
  d.Settekin(11);
  EXPECT_EQ(d._t_syurui, 11);
  EXPECT_TRUE(d._tekinmei.isEmpty());
  EXPECT_EQ(d._t_danmen, 0);
}

// The sign of the area gives the direction of the vertices, clockwise being positive; the centroid
// does not depend on it. The triangle has area 4 × 3 / 2 = 6 and its centroid at the mean of its
// corners, (4/3, 1).
TEST(CalculatorHelpers, PolygonAreaAndCentroid) {
  struct Case {
    std::vector<double> x, y;
    bool ok;
    double area, gx, gy;
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, {0, 1, 1, 0}, true, 1, 0.5, 0.5},     // clockwise
      {{0, 1, 1, 0}, {0, 0, 1, 1}, true, -1, 0.5, 0.5},    // counter-clockwise: same centroid
      {{0, 0, 4}, {0, 3, 0}, true, 6, 4.0 / 3, 1},          // triangle
      {{0, 1, 2}, {0, 1, 2}, false, 0, 0, 0},               // collinear
  };
  for (const Case& c : cases) {
    // The routine takes the index of the last vertex, not the count. Its work arrays need n + 2
    // elements because the total goes into element n + 1.
    const int n = static_cast<int>(c.x.size()) - 1;
    std::vector<double> A(n + 2), Gx(n + 2), Gy(n + 2);
    // A marker outside the shapes, to show that a zero area leaves the centroid untouched instead
    // of dividing by it.
    double gx = -7, gy = -7;
    EXPECT_EQ(ZyusinKei(n, c.x, c.y, A, Gx, Gy, gx, gy), c.ok);
    EXPECT_NEAR(A[n + 1], c.area, 1e-12);
    if (c.ok) {
      EXPECT_NEAR(gx, c.gx, 1e-12);
      EXPECT_NEAR(gy, c.gy, 1e-12);
    } else {
      EXPECT_EQ(gx, -7);  // no centroid set
    }
  }
  // Arrays shorter than the vertex count says are refused, never read past.
  const std::vector<double> x{0, 0, 4}, y{0, 3, 0};
  std::vector<double> A(4), Gx(4), Gy(4), shortA(3);
  double gx = 0, gy = 0;
  // Index 3 asks for a fourth vertex where three are given. The next call has enough vertices but
  // no room for the total, and the last has no vertices at all.
  EXPECT_FALSE(ZyusinKei(3, x, y, A, Gx, Gy, gx, gy));
  EXPECT_FALSE(ZyusinKei(2, x, y, shortA, Gx, Gy, gx, gy));
  EXPECT_FALSE(ZyusinKei(-1, x, y, A, Gx, Gy, gx, gy));
}

TEST(CalculatorHelpers, FormulasAndTexts) {
  // The angle is in degrees: tan²(45° − 30°/2) = 1/3, and without friction the coefficient is 1.
  EXPECT_NEAR(SyudoKeisu(30), 1.0 / 3, 1e-12);
  EXPECT_NEAR(SyudoKeisu(0), 1, 1e-12);
  // Linear interpolation, 10 + (20 − 10) × 1 / 4 = 12.5; at distance 0 it returns the first value.
  EXPECT_DOUBLE_EQ(HokanTi(10, 20, 4, 1), 12.5);
  EXPECT_DOUBLE_EQ(HokanTi(10, 20, 4, 0), 10);

  struct Judge {
    int kind;
    double first, second;
    const char16_t* text;
  };
  // The arguments swap roles between the kinds. Kind 1 takes the limit first and passes a value up
  // to it; kind 2 takes the value first and passes it from the limit upward. Both print the limit,
  // and equality passes. Other kinds leave the text alone.
  const Judge judges[] = {{1, 50, 50, u" < 50.00(KN/m2) 判定 OK"},
                          {1, 40, 50, u" > 40.00(KN/m2) 判定 NG"},
                          {2, 1.5, 1.5, u" >  1.50 判定 OK"},
                          {2, 1.2, 1.5, u" <  1.50 判定 NG"},
                          {3, 1, 2, u"unchanged"}};
  for (const Judge& j : judges) {
    QString s = QStringLiteral("unchanged");
    HanteiMozi(static_cast<uint8_t>(j.kind), j.first, j.second, s);
    EXPECT_EQ(s, QString::fromUtf16(j.text));
  }
  QString s = QStringLiteral("x");
  // Zero becomes an empty text, not "0".
  SuutiMozi(s, 0);
  EXPECT_EQ(s, QString());
  SuutiMozi(s, 1.65);
  EXPECT_EQ(s, QStringLiteral("1.65"));
}

TEST(CalculatorHelpers, TextConversionsAndTheirError) {
  // Spaces are removed even between digits, and empty or blank text counts as 0 rather than as an
  // error.
  EXPECT_DOUBLE_EQ(MoziSuuti(QStringLiteral("1 2 . 5")), 12.5);
  EXPECT_EQ(MoziSuuti(QString()), 0);
  EXPECT_EQ(MoziSuuti(QStringLiteral("   ")), 0);
  // The number passes through single precision, so 0.45 comes back as the nearest float. Expected
  // values computed from such inputs must allow for this.
  EXPECT_DOUBLE_EQ(MoziSuuti(QStringLiteral("0.45")), 0.449999988079071);
  EXPECT_EQ(MoziSuuti(QStringLiteral("0.45")), static_cast<double>(0.45f));
  EXPECT_EQ(MoziSeisu(QStringLiteral(" 1 2")), 12);
  EXPECT_EQ(MoziSeisu(QString()), 0);
  // 1e999 exceeds even a double, while 1e300 fits one but not the float in between. The message
  // must quote the text that failed.
  for (const char* bad : {"abc", "1,5", "1e999", "1e300"}) {
    try {
      MoziSuuti(QString::fromLatin1(bad));
      ADD_FAILURE() << bad;
    } catch (const CalcError& e) {
      EXPECT_TRUE(e.message().contains(QString::fromLatin1(bad))) << qPrintable(e.message());
    }
  }
  // Integers refuse a fraction instead of cutting it, and the last text exceeds 32 bits.
  for (const char* bad : {"1.5", "x", "99999999999"}) EXPECT_THROW(MoziSeisu(QString::fromLatin1(bad)), CalcError) << bad;
}

}  // namespace
}  // namespace kelvo
