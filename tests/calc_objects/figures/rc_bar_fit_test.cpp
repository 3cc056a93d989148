// The bar fit check of RC beams and columns and the automatic web bar count, with a second
// reading of the check on seeded random sections.
#include "calc_objects/figures/rc_bar_fit.h"
#include "calc_objects/seeded_random.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kelvo {
namespace {

struct FitCase {
  const char* what;
  const char* bar;
  const char* stirrup;
  int32_t n;
  RcMemberKind kind;
  uint8_t hook;
  RcFitSection section;
  RcBarRows want;
};

class SplitBarRowsTable : public testing::TestWithParam<FitCase> {};

TEST_P(SplitBarRowsTable, RowsAndVerdict) {
  const FitCase& c = GetParam();
  const RcBarRows r =
      SplitBarRows(QString::fromLatin1(c.bar), QString::fromLatin1(c.stirrup), c.n, c.kind, c.hook, c.section);
  EXPECT_EQ(r.row1, c.want.row1) << c.what;
  EXPECT_EQ(r.row2, c.want.row2) << c.what;
  EXPECT_EQ(r.fits, c.want.fits) << c.what;
}

constexpr RcFitSection k400{400, 40, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitBarRowsTable,
    testing::Values(
        // 5 x D25 on D10 stirrups in 400 with cover 40: hook 0 needs 236.59 + (j - 2) x 66.
        FitCase{"hook 0", "D25", "D10", 5, RcMemberKind::Beam, 0, k400, {4, 1, true}},
        // Hook 1 needs 208, 264, 330, 396 for j = 2..5: all five fit.
        FitCase{"hook 1", "D25", "D10", 5, RcMemberKind::Beam, 1, k400, {5, 0, true}},
        // Hook 2: 236.59, then 2c + 2 k3 + (j - 3) mp = 341.18, 407.18.
        FitCase{"hook 2", "D25", "D10", 5, RcMemberKind::Beam, 2, k400, {3, 2, true}},
        // Hook 3: k5 = 106.01 -> 212.01; 2c + 2P + 10 = 274; 2c + 2P + 66 = 330, 396.
        FitCase{"hook 3", "D25", "D10", 5, RcMemberKind::Beam, 3, k400, {5, 0, true}},
        FitCase{"hook 3, six", "D25", "D10", 6, RcMemberKind::Beam, 3, k400, {5, 1, true}},
        FitCase{"hook 7 counts as 0", "D25", "D10", 5, RcMemberKind::Beam, 7, k400, {4, 1, true}},
        // A margin takes bars out of the first row: 368.59 + 40 > 400.
        FitCase{"margin", "D25", "D10", 5, RcMemberKind::Beam, 0, {400, 40, 40}, {3, 2, true}},
        // Not even two fit: two stay in the first row, the rest goes to the second, failed.
        FitCase{"200 wide", "D25", "D10", 5, RcMemberKind::Beam, 0, {200, 40, 0}, {2, 3, false}},
        FitCase{"200 wide, two bars", "D25", "D10", 2, RcMemberKind::Beam, 0, {200, 40, 0}, {2, 0, false}},
        // A second row larger than the first fails.
        FitCase{"second row larger", "D25", "D10", 7, RcMemberKind::Beam, 0, {320, 40, 0}, {3, 4, false}},
        FitCase{"equal rows pass", "D25", "D10", 6, RcMemberKind::Beam, 0, {320, 40, 0}, {3, 3, true}},
        // A column: X count 6 against D 400 needs two rows (k1 = 25.2: 235.79 + (j - 2) x 66).
        FitCase{"column", "D25", "D10", 6, RcMemberKind::Column, 0, k400, {4, 2, true}},
        // "S13" counts as "D13"; an unknown stirrup name sizes as 0 and still runs the check.
        // D13 stirrups: k2 = 33.5, k3 = 162.03, so 275.53 + (j - 2) x 66 and three bars fit.
        FitCase{"D13", "D25", "D13", 5, RcMemberKind::Beam, 0, k400, {3, 2, true}},
        FitCase{"S13", "D25", "S13", 5, RcMemberKind::Beam, 0, k400, {3, 2, true}},
        FitCase{"X10", "D25", "X10", 5, RcMemberKind::Beam, 0, k400, {5, 0, true}},
        FitCase{"X10 narrow", "D25", "X10", 5, RcMemberKind::Beam, 0, {250, 40, 0}, {4, 1, true}},
        FitCase{"unknown bar", "D99", "D10", 9, RcMemberKind::Beam, 0, {230, 40, 0}, {9, 0, true}},
        FitCase{"one bar", "D25", "D10", 1, RcMemberKind::Beam, 0, {100, 40, 0}, {1, 0, true}},
        FitCase{"no bar", "D25", "D10", 0, RcMemberKind::Beam, 0, {100, 40, 0}, {0, 0, true}}));

TEST(AutoWebBarCount, ByDepth) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},     {599, 0},   {600, 2},   {899, 2},   {900, 4},
                                               {1199, 4},  {1200, 6},  {1500, 6},  {1501, 10}, {1800, 12},
                                               {65535, 436}};
  for (const auto& [depth, want] : cases) EXPECT_EQ(AutoWebBarCount(depth), want) << depth;
}

// ---- Second reading: the widths written out per hook kind as base + per-bar terms, the split
// found by counting the bars that fit.

struct Sizes {
  double so, sd, md, mp;
};

Sizes SizesOf(const std::string& bar, const std::string& st) {
  static const std::map<std::string, std::pair<double, double>> stirrups{
      {"10", {1.1, 1.0}}, {"13", {1.4, 1.3}}, {"16", {1.8, 1.6}}};
  static const std::map<std::string, std::pair<double, double>> bars{
      {"D13", {1.4, 46}}, {"D16", {1.8, 50}}, {"D19", {2.1, 53}}, {"D22", {2.5, 58}}, {"D25", {2.8, 66}},
      {"D29", {3.3, 77}}, {"D32", {3.6, 84}}, {"D35", {4.0, 93}}, {"D38", {4.3, 100}}, {"D41", {4.6, 107}}};
  Sizes s{0, 0, 0, 0};
  if (st.size() == 3 && (st[0] == 'D' || st[0] == 'S')) {
    const auto it = stirrups.find(st.substr(1));
    if (it != stirrups.end()) s.so = it->second.first, s.sd = it->second.second;
  }
  const auto b = bars.find(bar);
  if (b != bars.end()) s.md = b->second.first, s.mp = b->second.second;
  return s;
}

RcBarRows Model(const std::string& bar, const std::string& st, int n, bool beam, int hook, double W, double c,
                double g) {
  const Sizes z = SizesOf(bar, st);
  // Everything in mm.
  const double so = z.so * 10, sd = z.sd * 10, md = z.md * 10, mp = z.mp;
  const double k1 = 0.44 * sd + so + 0.35 * md;
  const double k2 = 1.5 * sd + so;
  const double k3 = 1.79 * so + 8.69 * sd + 0.5 * md + 10;
  const double k4 = 2.41 * so + 2.12 * sd + 1.21 * md;
  const double k5 = 1.71 * so + 6.81 * sd + 5.1 + 0.5 * md;
  const double corner = beam ? k2 : k1;
  const double P = beam ? mp + k2 : std::max(k4, mp + k1);
  if (hook < 0 || hook > 3) hook = 0;
  auto width = [&](int j) -> double {
    const double base = 2 * c;
    if (hook == 0) return base + corner + k3 + mp * (j - 2);
    if (hook == 1) return base + corner + P + (j == 2 ? 10 : mp * (j - 2));
    if (hook == 2) return j == 2 ? base + corner + k3 : base + 2 * k3 + mp * (j - 3);
    if (j == 2) return base + corner + k5;
    return base + 2 * P + (j == 3 ? 10 : mp * (j - 3));
  };
  int fit = 1;
  bool tooNarrow = false;
  if (n >= 2) {
    while (fit < n && W >= g + width(fit + 1)) ++fit;
    if (fit == 1) fit = 2, tooNarrow = true;
  } else {
    fit = n;
  }
  RcBarRows r;
  r.row1 = std::min(fit, n);
  r.row2 = n - r.row1;
  r.fits = !tooNarrow && r.row1 >= r.row2;
  return r;
}

TEST(SplitBarRowsSecondReading, AgreesOnRandomSections) {
  test::SeededRandom r(0x16e);
  const char* bars[] = {"D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41", "D10", ""};
  const char* stirrups[] = {"D10", "D13", "D16", "S10", "S13", "S16", "X10", "d10", ""};
  for (int i = 0; i < 20000; ++i) {
    const std::string bar = bars[r.Int(0, 11)];
    const std::string st = stirrups[r.Int(0, 8)];
    const int n = r.Int(0, 24);
    const bool beam = r.Chance(0.5);
    const int hook = r.Int(0, 5);
    // A width off the whole millimetres, so that no width needed lies exactly on it.
    const double W = r.Uni(50, 1500), c = r.Int(0, 120), g = r.Int(0, 80);
    const RcBarRows want = Model(bar, st, n, beam, hook, W, c, g);
    const RcBarRows got = SplitBarRows(QString::fromStdString(bar), QString::fromStdString(st), n,
                                       beam ? RcMemberKind::Beam : RcMemberKind::Column, uint8_t(hook), {W, c, g});
    ASSERT_EQ(got.row1, want.row1) << bar << " " << st << " n " << n << " hook " << hook << " W " << W;
    ASSERT_EQ(got.row2, want.row2) << bar << " " << st << " n " << n << " hook " << hook << " W " << W;
    ASSERT_EQ(got.fits, want.fits) << bar << " " << st << " n " << n << " hook " << hook << " W " << W;
  }
}

}  // namespace
}  // namespace kelvo
