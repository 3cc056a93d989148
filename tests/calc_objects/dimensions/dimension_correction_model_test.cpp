// The batch correction's nearest-line search against the scan over every collected line it
// replaced, kept here as the model: on random drawings each text takes the same line (or none),
// the results come in the same order and the same lines are left over.
#include "calc_objects/dimensions/dimension_correction.h"

#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

constexpr uint8_t kStyle = 4;

DimensionCorrectionSettings Settings(uint8_t reverse) {
  ProgramSettings s;
  s.dimension.set_Ataiaki(0.5f);
  s.dimension.set_SyosuTen(1);
  DimensionCorrectionSettings set = DimensionCorrectionSettings::Of(s);
  set.AtaiHanten = reverse;
  return set;
}

std::vector<Rmoziretu2> Styles() {
  std::vector<Rmoziretu2> styles(61);
  for (auto& st : styles) st.Haba = 20;
  return styles;
}

TSunposyuobj Make(const DimensionCorrectionSettings& set) { return TSunposyuobj(Styles(), 100, 60, kStyle, set); }

// The old search, whole: every text in turn takes the first of the nearest parallel lines not
// yet taken, nearer than 1,000,000. Text k's line as an index into `lines`, -1 for none.
std::vector<int> ModelPairing(const std::vector<Rmoziko>& texts, const std::vector<RSundata>& lines) {
  std::vector<int> left(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) left[i] = static_cast<int>(i);
  std::vector<int> out;
  for (const Rmoziko& t : texts) {
    const double cx = (t.mx1 + t.mx2) / 2, cy = (t.my1 + t.my2) / 2;
    double best = 1000000;
    auto found = left.end();
    for (auto s = left.begin(); s != left.end(); ++s) {
      const RSundata& l = lines[static_cast<size_t>(*s)];
      const double d = std::hypot(cx - (l.x1 + l.x2) / 2, cy - (l.y1 + l.y2) / 2);
      if (d >= best) continue;
      const double a = std::abs(t.kakudo - l.kaku);
      if (a < 1 || std::abs(a - 180) < 1 || std::abs(a - 360) < 1) {
        best = d;
        found = s;
      }
    }
    if (found == left.end()) {
      out.push_back(-1);
      continue;
    }
    out.push_back(*found);
    left.erase(found);
  }
  return out;
}

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameText(const Rmoziko& a, const Rmoziko& b, const char* what, size_t k) {
  EXPECT_TRUE(Same(a.mx1, b.mx1) && Same(a.my1, b.my1) && Same(a.mx2, b.mx2) && Same(a.my2, b.my2) &&
              Same(a.kakudo, b.kakudo) && a.str == b.str && a.No == b.No && a.col == b.col)
      << what << " text " << k << ": " << a.str.toStdString() << " / " << b.str.toStdString();
}

bool SameLine(const RSundata& a, const RSundata& b) {
  return Same(a.x1, b.x1) && Same(a.y1, b.y1) && Same(a.x2, b.x2) && Same(a.y2, b.y2) && a.str == b.str;
}

struct Drawing {
  std::vector<Rdata> texts, lines;
};

// Texts and lines at a few angles (parallel, reversed, just within and beyond a degree),
// clustered or spread, with repeated lines (ties), lines beyond the search's reach, and, when
// `odd`, ends that are NaN or infinite.
Drawing RandomDrawing(uint32_t seed, int texts, int lines, double extent, bool odd) {
  std::mt19937 rng(seed);
  const auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const double angles[] = {0, 90, 180, 270, 0.5, 1.5, 45, 359.5, 135, 89.2};
  const auto angle = [&] { return angles[rng() % std::size(angles)]; };
  Drawing d;
  for (int i = 0; i < lines; ++i) {
    Rdata l{};
    l.ztyp = DrSen;
    const double a = angle() * M_PI / 180, len = uni(1, extent / 10);
    l.x1 = uni(0, extent), l.y1 = uni(0, extent);
    if (rng() % 20 == 0) l.x1 += 3e6;  // out of reach of every text
    l.x2 = l.x1 + len * std::cos(a), l.y2 = l.y1 + len * std::sin(a);
    if (odd && rng() % 40 == 0) (rng() % 2 ? l.x2 : l.y1) = rng() % 2 ? std::nan("") : HUGE_VAL;
    d.lines.push_back(l);
    if (rng() % 6 == 0) d.lines.push_back(l);  // the same line twice: equal distances
  }
  // Texts exactly midway between two parallel lines, the later line on the left: equal
  // distances, which the first line in the lines' order wins wherever the search meets them.
  const auto across = [&](double x1, double y, double x2) {
    Rdata l{};
    l.ztyp = DrSen;
    l.x1 = x1, l.y1 = y, l.x2 = x2, l.y2 = y;
    d.lines.push_back(l);
  };
  std::vector<std::pair<double, double>> midway;
  for (int i = 0; i < texts / 10; ++i) {
    const double cx = std::floor(uni(0, extent)), cy = std::floor(uni(0, extent)), a = 1 + std::floor(uni(0, extent / 4));
    across(cx + a - 1, cy, cx + a + 1);
    across(cx - a - 1, cy, cx - a + 1);
    midway.emplace_back(cx, cy);
  }
  for (const auto& [cx, cy] : midway) {
    Rdata t{};
    t.ztyp = DrMozi;
    t.mx1 = cx - 1, t.my1 = cy, t.mx2 = cx + 1, t.my2 = cy;
    t.no = 1;
    d.texts.push_back(t);
  }
  for (int i = 0; i < texts; ++i) {
    Rdata t{};
    t.ztyp = DrMozi;
    t.kakudo = angle();
    const double c = std::cos(t.kakudo * M_PI / 180), s = std::sin(t.kakudo * M_PI / 180);
    double cx = uni(0, extent), cy = uni(0, extent);
    if (rng() % 3 == 0 && !d.lines.empty()) {  // beside a line's middle
      const Rdata& l = d.lines[rng() % d.lines.size()];
      cx = (l.x1 + l.x2) / 2 + uni(-1, 1), cy = (l.y1 + l.y2) / 2 + uni(-1, 1);
    }
    if (odd && rng() % 40 == 0) cx = std::nan("");
    t.mx1 = cx - c, t.my1 = cy - s, t.mx2 = cx + c, t.my2 = cy + s;
    t.no = 1;
    t.col = static_cast<uint8_t>(rng() % 8);
    d.texts.push_back(t);
  }
  return d;
}

QString TextString(size_t k) { return QString::number(100 + k); }

struct Case {
  uint32_t seed;
  int texts, lines;
  double extent;
  bool odd;
  uint8_t reverse;
};

class DimensionCorrectionModel : public ::testing::TestWithParam<Case> {};

TEST_P(DimensionCorrectionModel, SameLinesAsTheScanOverEveryLine) {
  const Case c = GetParam();
  const DimensionCorrectionSettings set = Settings(c.reverse);
  const Drawing dr = RandomDrawing(c.seed, c.texts, c.lines, c.extent, c.odd);
  TSunposyuobj o = Make(set);
  std::vector<Rmoziko> texts;
  for (size_t k = 0; k < dr.texts.size(); ++k) {
    o.Madd(dr.texts[k], TextString(k));
    texts.push_back(TextItemOf(dr.texts[k], TextString(k)));
  }
  for (const Rdata& l : dr.lines) o.Sadd2(l, 100);
  const std::vector<RSundata> lines = o.Sdata();
  const std::vector<int> pairing = ModelPairing(texts, lines);

  const bool left = o.keisan();
  ASSERT_EQ(o.FZaSun().size(), texts.size());
  bool modelLeft = false;
  std::vector<bool> taken(lines.size(), false);
  size_t paired = 0;
  for (size_t k = 0; k < texts.size(); ++k) {
    const int p = pairing[k];
    if (p < 0) {
      modelLeft = true;
      ExpectSameText(o.FZaSun()[k], texts[k], "unmatched", k);
      continue;
    }
    ++paired;
    taken[static_cast<size_t>(p)] = true;
    // The text as a run with only it and its line places it.
    TSunposyuobj one = Make(set);
    one.Madd(dr.texts[k], TextString(k));
    one.Sadd2(dr.lines[static_cast<size_t>(p)], 100);
    one.keisan();
    ASSERT_EQ(one.FZaSun().size(), 1u);
    ExpectSameText(o.FZaSun()[k], one.FZaSun()[0], "matched", k);
  }
  EXPECT_EQ(left, modelLeft);
  if (c.lines > 0 && c.texts > 10) { EXPECT_GT(paired, 0u); }
  std::vector<RSundata> rest;
  for (size_t i = 0; i < lines.size(); ++i)
    if (!taken[i]) rest.push_back(lines[i]);
  ASSERT_EQ(o.Sdata().size(), rest.size());
  for (size_t i = 0; i < rest.size(); ++i) EXPECT_TRUE(SameLine(o.Sdata()[i], rest[i])) << "left line " << i;
}

INSTANTIATE_TEST_SUITE_P(RandomDrawings, DimensionCorrectionModel,
                         ::testing::Values(Case{1, 200, 200, 1000, false, 0}, Case{2, 400, 150, 1000, false, 1},
                                           Case{3, 150, 600, 50, false, 0}, Case{4, 300, 300, 1e7, false, 0},
                                           Case{5, 300, 300, 1000, true, 0}, Case{6, 1500, 1500, 5000, false, 0},
                                           Case{7, 50, 0, 1000, false, 0}, Case{8, 1, 1, 0.001, false, 0}));

}  // namespace
}  // namespace kelvo
