// A second reading of the floor-area table: every formula the table writes is evaluated as a
// reader would, from its own text, and must give the subtotal beside it; the total must be the
// sum of the subtotal column. The figures are drawn at random (fixed seeds).
#include "calc_objects/areas/floor_area.h"

#include "calc_objects/areas/area_table_format.h"
#include "calc_objects/areas/site_area_test_support.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>

namespace kelvo {
namespace {

// Evaluates a written formula: numbers (an angle may carry "°"), X for times, /, +, -, brackets.
class FormulaReader {
 public:
  explicit FormulaReader(const QString& text) : t_(text) { t_.remove(QChar(u' ')); }
  bool Read(double& value) {
    value = Sum();
    return ok_ && i_ == t_.size();
  }

 private:
  double Sum() {
    double v = Product();
    while (i_ < t_.size() && (t_[i_] == u'+' || t_[i_] == u'-')) {
      const bool plus = t_[i_++] == u'+';
      const double w = Product();
      v = plus ? v + w : v - w;
    }
    return v;
  }
  double Product() {
    double v = Factor();
    while (i_ < t_.size() && (t_[i_] == u'X' || t_[i_] == u'/')) {
      const bool times = t_[i_++] == u'X';
      const double w = Factor();
      v = times ? v * w : v / w;
    }
    return v;
  }
  double Factor() {
    if (i_ < t_.size() && t_[i_] == u'(') {
      ++i_;
      const double v = Sum();
      if (i_ >= t_.size() || t_[i_] != u')') ok_ = false;
      ++i_;
      return v;
    }
    const qsizetype start = i_;
    while (i_ < t_.size() && (t_[i_].isDigit() || t_[i_] == u'.')) ++i_;
    bool ok = false;
    const double v = t_.mid(start, i_ - start).toDouble(&ok);
    if (!ok) ok_ = false;
    if (i_ < t_.size() && t_[i_] == u'°') ++i_;
    return v;
  }

  QString t_;
  qsizetype i_ = 0;
  bool ok_ = true;
};

TEST(FloorAreaSecondReading, EveryFormulaGivesItsSubtotalAndTheColumnItsTotal) {
  ScopedScriptedDialogs dialogs;  // a random pick may be refused; it must add no row
  std::set<std::pair<int, int>> kinds;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-50, 50);
    std::uniform_real_distribution<double> unit(0, 1);
    RFirstData22Rec s;
    s.str_no = 4;
    s.Sikichi_hyouziketa = static_cast<uint8_t>(rng() % 4);
    s.Sikichi_tani = static_cast<uint8_t>(rng() % 2);
    s.kiri_age = kRoundDown;
    const double scales[] = {1, 50, 100};
    TYukaMenobj o(0, 0, scales[rng() % 3], test::RoundStyles(), 0, 0, s);
    for (int k = 0; k < 8; ++k) {
      switch (rng() % 4) {
        case 0:
          o.Add(coord(rng), coord(rng), coord(rng), coord(rng), coord(rng), coord(rng), 0, 0, kYukaTriangle);
          break;
        case 1: {
          // Four points on a circle in angle order outline a convex quadrilateral.
          double a[4];
          for (double& v : a) v = unit(rng) * 360;
          std::sort(a, a + 4);
          const double r = 5 + unit(rng) * 40;
          double p[8];
          for (int j = 0; j < 4; ++j) {
            p[2 * j] = r * std::cos(a[j] * M_PI / 180);
            p[2 * j + 1] = r * std::sin(a[j] * M_PI / 180);
          }
          // Picked in a shuffled order.
          o.Add(p[0], p[1], p[4], p[5], p[2], p[3], p[6], p[7], kYukaQuadrilateral);
          break;
        }
        case 2: {
          // A rectangle or a trapezoid with horizontal parallel sides.
          const double w = 10 + unit(rng) * 30, h = 5 + unit(rng) * 20;
          const double in = rng() % 2 == 0 ? 0 : unit(rng) * 4;
          o.Add(0, 0, w, 0, w - in, h, in / 2, h, kYukaQuadrilateral);
          break;
        }
        default: {
          Rdata e;
          e.ztyp = Dren;
          e.ex1 = coord(rng);
          e.ey1 = coord(rng);
          e.r = 1 + unit(rng) * 30;
          e.kaisikaku = unit(rng) * 360;
          // A whole circle, a half circle or an arc of any sweep up to a whole circle.
          const uint32_t kind = rng() % 3;
          e.syurokaku = e.kaisikaku + (kind == 0 ? 0 : kind == 1 ? 180 : unit(rng) * 360);
          if (e.syurokaku >= 360) e.syurokaku -= 360;
          e.katamuki = unit(rng) * 90;
          o.EnAdd(coord(rng), coord(rng), e, kYukaCircle);
          break;
        }
      }
    }
    ASSERT_EQ(o.Fichi, static_cast<int32_t>(o.FYukaData.size()));
    for (const RYukaData& r : o.FYukaData) kinds.insert({r.KType, r.Box_Type});
    if (o.Fichi == 0) continue;
    o.HyouSakuZu();
    const int32_t n = o.Fichi;
    ASSERT_EQ(o.FHyouStrData.size(), 3 * n + 2);
    double column = 0;
    for (int32_t j = 0; j < n; ++j) {
      const QString& formula = o.FHyouStrData.at(3 * j + 1);
      const QString& subtotal = o.FHyouStrData.at(3 * j + 2);
      SCOPED_TRACE(formula.toStdString());
      double v = 0;
      ASSERT_TRUE(FormulaReader(formula).Read(v));
      EXPECT_EQ(FormatRoundedArea(v, s.Sikichi_hyouziketa, s.kiri_age), subtotal);
      column += subtotal.toDouble();
    }
    EXPECT_EQ(o.FHyouStrData.back(), FormatRoundedArea(column, s.Sikichi_hyouziketa, s.kiri_age));
    EXPECT_EQ(o.FHyouStrData.back(), o.Yukamenseki);
  }
  // Every kind of row was read: three quadrilaterals, the triangle, three circle rows.
  EXPECT_EQ(kinds.size(), 7u);
}

}  // namespace
}  // namespace kelvo
