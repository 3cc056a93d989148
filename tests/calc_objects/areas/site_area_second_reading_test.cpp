// A second, independent reading of the site-area arithmetic, written from the rules the tables
// promise (rounding by mode on the magnitude, texts with '.', every shown value computed from
// the shown texts), compared with the objects on random inputs.
#include "calc_objects/areas/area_measure.h"
#include "calc_objects/calc_test_support.h"
#include "calc_objects/areas/site_area.h"
#include "calc_objects/areas/site_area_test_support.h"
#include "platform/gui/dialogs.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace kelvo {
namespace {

namespace ref {

double Rounded(double x, int digits, int mode) {
  const double p = std::pow(10.0, digits);
  const double m = std::fabs(x) * p;
  // From 2^52 on a double holds whole numbers only: nothing to round (adding 0.99 would round
  // up to the next whole number instead).
  if (m >= 4503599627370496.0) return x;
  double r;
  if (mode == 0) {
    r = std::floor(digits > 0 ? m + 0.1 : m);
  } else if (mode == 1) {
    r = std::floor(m + 0.99);
  } else {
    r = std::nearbyint(m);  // the default rounding direction: halves to even
  }
  return (x < 0 ? -r : r) / p;
}

std::string Fixed(double v, int decimals) {
  char buf[128];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string s(buf, res.ptr);
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

double Read(const std::string& s) { return std::stod(s); }

struct Table {
  std::vector<std::string> x, y, d, p;
  std::string baimen, goukei;
};

Table Coordinates(const std::vector<std::pair<double, double>>& pts, double scale, int tani, int zatyp,
                  int lengthDigits, int mode) {
  std::vector<double> px, py;
  double x0 = 0, y0 = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    double u = scale * (zatyp == 1 ? pts[i].second : pts[i].first);
    double v = scale * (zatyp == 1 ? pts[i].first : pts[i].second);
    if (tani == 1) u *= 0.001, v *= 0.001;
    if (i == 0) x0 = u, y0 = v;
    px.push_back(i == 0 ? 0 : u - x0);
    py.push_back(i == 0 ? 0 : v - y0);
  }
  auto shown = [&](double v) { return Read(Fixed(Rounded(v, lengthDigits, mode), lengthDigits)); };
  Table t;
  const size_t n = pts.size();
  double sum = 0;
  for (size_t j = 0; j < n; ++j) {
    double d;
    if (j == 0) d = n > 1 ? shown(px[1]) : 0;
    else if (j + 1 < n) d = shown(px[j + 1]) - shown(px[j - 1]);
    else d = -shown(px[j - 1]);
    const double p = Read(Fixed(Rounded(shown(py[j]) * d, 6, mode), 6));
    sum += p;
    t.x.push_back(Fixed(Rounded(px[j], lengthDigits, mode), lengthDigits));
    t.y.push_back(Fixed(Rounded(py[j], lengthDigits, mode), lengthDigits));
    t.d.push_back(Fixed(Rounded(d, lengthDigits, mode), lengthDigits));
    t.p.push_back(Fixed(p, 6));
  }
  t.baimen = Fixed(Rounded(sum, lengthDigits + 2, mode), lengthDigits + 2);
  t.goukei = Fixed(Rounded(std::fabs(sum) / 2, lengthDigits + 2, mode), lengthDigits + 2);
  return t;
}

}  // namespace ref

TEST(SiteAreaSecondReading, CoordinateTableOnRandomOutlines) {
  std::mt19937 rng(20261214);
  std::uniform_real_distribution<double> coord(-200, 200);
  std::uniform_int_distribution<int> count(1, 9), digits(0, 3), mode(0, 2), bit(0, 1);
  const double scales[] = {1, 50, 100, 300};
  for (int trial = 0; trial < 400; ++trial) {
    RFirstData22Rec s = test::SiteSettings();
    s.Sikichi_hyouziketa = static_cast<uint8_t>(digits(rng));
    s.kiri_age = static_cast<uint8_t>(mode(rng));
    s.Sikichi_tani = static_cast<uint8_t>(bit(rng));
    s.susiki_zatyp = static_cast<uint8_t>(bit(rng));
    const double scale = scales[trial % 4];
    // Half the outlines on a 0.1 mm grid, where ties of the rounding are common.
    const bool grid = trial % 2 == 0;
    std::vector<std::pair<double, double>> pts(static_cast<size_t>(count(rng)));
    for (auto& p : pts) {
      p = {coord(rng), coord(rng)};
      if (grid) p = {std::round(p.first * 10) / 10, std::round(p.second * 10) / 10};
    }
    TSikichiMenobj o(0, 0, scale, test::RoundStyles(), 0, 0, kSiteCoordinates, s);
    for (auto [x, y] : pts) o.Add_Za(x, y);
    o.HyouzadataSaku();
    const ref::Table want = ref::Coordinates(pts, scale, s.Sikichi_tani, s.susiki_zatyp,
                                             s.Sikichi_hyouziketa, s.kiri_age);
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    for (size_t j = 0; j < pts.size(); ++j) {
      const qsizetype row = 5 + 5 * static_cast<qsizetype>(j);
      EXPECT_EQ(o.HyouStrData.at(row + 1).toStdString(), want.x[j]);
      EXPECT_EQ(o.HyouStrData.at(row + 2).toStdString(), want.y[j]);
      EXPECT_EQ(o.HyouStrData.at(row + 3).toStdString(), want.d[j]);
      EXPECT_EQ(o.HyouStrData.at(row + 4).toStdString(), want.p[j]);
    }
    EXPECT_EQ(o.Baimen.toStdString(), want.baimen);
    EXPECT_EQ(o.Goukei.toStdString(), want.goukei);
  }
}

TEST(SiteAreaSecondReading, TriangleSubtotalsFromTheShownTexts) {
  ScopedScriptedDialogs dialogs;
  std::mt19937 rng(62);
  std::uniform_real_distribution<double> coord(-100, 100);
  std::uniform_int_distribution<int> digits(0, 3), mode(0, 2), bit(0, 1);
  for (int trial = 0; trial < 300; ++trial) {
    RFirstData22Rec s = test::SiteSettings();
    s.Sikichi_hyouziketa = static_cast<uint8_t>(digits(rng));
    s.kiri_age = static_cast<uint8_t>(mode(rng));
    s.Sikichi_tani = static_cast<uint8_t>(bit(rng));
    const double scale = 100;
    const int l = s.Sikichi_hyouziketa, m = s.kiri_age;
    double p[6];
    for (double& v : p) v = coord(rng);
    auto side = [&](double x1, double y1, double x2, double y2) {
      double d = std::hypot(x2 - x1, y2 - y1) * scale;
      if (s.Sikichi_tani == 1) d /= 1000;
      return ref::Fixed(ref::Rounded(d, l, m), l);
    };
    auto area = [&](double a) { return ref::Fixed(ref::Rounded(a, l + 2, m), l + 2); };
    SCOPED_TRACE(testing::Message() << "trial " << trial);

    TSikichiMenobj heron(0, 0, scale, test::RoundStyles(), 0, 0, kSiteHeron, s);
    heron.Add(p[0], p[1], p[2], p[3], p[4], p[5], false);
    const double a = ref::Read(side(p[0], p[1], p[2], p[3])), b = ref::Read(side(p[2], p[3], p[4], p[5])),
                 c = ref::Read(side(p[0], p[1], p[4], p[5]));
    const double h = (a + b + c) / 2, under = h * (h - a) * (h - b) * (h - c);
    EXPECT_EQ(heron.SikiData[0].syoukei.toStdString(), under < 0 ? std::string("0") : area(std::sqrt(under)));

    TSikichiMenobj bh(0, 0, scale, test::RoundStyles(), 0, 0, kSiteBaseHeight, s);
    bh.Add(p[0], p[1], p[2], p[3], p[4], p[5], false);
    // The height: distance of the apex from the base line.
    const double bx = p[2] - p[0], by = p[3] - p[1];
    const double t = ((p[4] - p[0]) * bx + (p[5] - p[1]) * by) / (bx * bx + by * by);
    const std::string base = side(p[0], p[1], p[2], p[3]);
    const std::string height = side(p[0] + t * bx, p[1] + t * by, p[4], p[5]);
    EXPECT_EQ(bh.SikiData[0].Genstr.str.toStdString(), base);
    EXPECT_EQ(bh.SikiData[0].Yastr[0].str.toStdString(), height);
    EXPECT_EQ(bh.SikiData[0].syoukei.toStdString(), area(ref::Read(base) * ref::Read(height)));
  }
}

// An outline of straight sides and one circular arc side: the area and centroid of the polygon
// with its circular segment added, against the measurement with its 201 arc points.
TEST(SiteAreaSecondReading, OutlineWithAnArcSide) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> radius(1, 50), angle(10, 170), start(0, 360), centre(-100, 100);
  const double kPi = 3.14159265358979323846;
  for (int trial = 0; trial < 200; ++trial) {
    const double r = radius(rng), sweep = angle(rng), a0 = start(rng), cx = centre(rng), cy = centre(rng);
    const double a1 = a0 + sweep;
    auto at = [&](double deg, double& x, double& y) {
      x = cx + r * std::cos(deg * kPi / 180);
      y = cy + r * std::sin(deg * kPi / 180);
    };
    double sx, sy, ex, ey, mx, my;
    at(a0, sx, sy);
    at(a1, ex, ey);
    at(a0 + sweep / 2, mx, my);
    // The outline: centre -> arc start -> (arc, counter-clockwise) -> arc end -> back to centre:
    // a circular sector.
    const Rdata arc = test::CircleElement(cx, cy, r);
    TSokuteiMenobj m;
    m.Add(cx, cy, 1);
    m.Add(sx, sy, 1);
    m.EnAdd(mx, my, arc);
    m.Add(ex, ey, 1);
    const double th = sweep * kPi / 180;
    const double sector = r * r * th / 2;
    // Centroid of a sector: 2 r sin(th/2) / (3 th/2) from the centre along the bisector.
    const double dist = 4 * r * std::sin(th / 2) / (3 * th);
    const double bis = (a0 + sweep / 2) * kPi / 180;
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    EXPECT_NEAR(-m.FMenSeki, sector, 1e-4 * r * r);  // counter-clockwise: negative
    EXPECT_NEAR(m.Fxc2, cx + dist * std::cos(bis), 1e-4 * r);
    EXPECT_NEAR(m.Fyc2, cy + dist * std::sin(bis), 1e-4 * r);
    EXPECT_NEAR(m.FNagasa, r + r * th, 1e-4 * r);
  }
}

}  // namespace
}  // namespace kelvo
