// Random drawings of points, arcs and texts tidied by the indexed scan and by the plain pairwise
// scan kept here as the model: the same copies removed, the same count and the same removed text
// indices. The drawings are dense in what makes the order matter: exact repeats, chains of copies
// each within the tolerance of the next but not of the one after, values either side of 0.001 and
// of the grid's cell edges, signed zeros, huge and non-finite values, flag 50 and missing strings.
#include "calc_objects/duplicate_removal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// ---- the model: each unmarked copy against every later unmarked one, in order ----
namespace model {

bool Near(double a, double b, double t) { return std::fabs(a - b) < t; }

using Matches = std::function<bool(const Rdata&, const Rdata&)>;

int32_t Scan(std::vector<Rdata>& list, ZuDrawType kind, const Matches& matches) {
  int32_t count = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].ztyp != kind) continue;
    for (size_t j = i + 1; j < list.size(); ++j) {
      if (list[j].ztyp != kind || !matches(list[i], list[j])) continue;
      list[j].ztyp = Drno;
      ++count;
    }
  }
  return count;
}

// The same result from a sweep over the first compared value, for drawings too large for every
// pair: copy j goes exactly when an earlier copy that stays matches it (a copy is settled before
// any later one asks), and a match needs the first values within 0.001, so only the copies whose
// first value lies that close are asked. A value that is not finite matches nothing.
int32_t Sweep(std::vector<Rdata>& list, ZuDrawType kind, const Matches& matches) {
  const auto key = [kind](const Rdata& d) { return kind == DrTen ? d.tx1 : kind == Dren ? d.ex1 : d.mx1; };
  std::vector<std::pair<double, size_t>> sorted;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].ztyp == kind && std::isfinite(key(list[i]))) sorted.push_back({key(list[i]), i});
  std::sort(sorted.begin(), sorted.end());
  std::vector<char> removed(list.size(), 0);
  int32_t count = 0;
  for (size_t j = 0; j < list.size(); ++j) {
    if (list[j].ztyp != kind || !std::isfinite(key(list[j]))) continue;
    const double k = key(list[j]);
    for (auto it = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(k - 0.0011, size_t(0)));
         it != sorted.end() && it->first <= k + 0.0011; ++it) {
      const size_t i = it->second;
      if (i >= j || removed[i] || !matches(list[i], list[j])) continue;
      removed[j] = 1;
      ++count;
      break;
    }
  }
  for (size_t j = 0; j < list.size(); ++j)
    if (removed[j]) list[j].ztyp = Drno;
  return count;
}

using Scanner = int32_t (*)(std::vector<Rdata>&, ZuDrawType, const Matches&);

int32_t Points(std::vector<Rdata>& list, Scanner scan = Scan) {
  return scan(list, DrTen, [](const Rdata& p, const Rdata& q) {
    return p.col == q.col && Near(p.tx1, q.tx1, 0.001) && Near(p.ty1, q.ty1, 0.001);
  });
}

int32_t Arcs(std::vector<Rdata>& list, Scanner scan = Scan) {
  return scan(list, Dren, [](const Rdata& p, const Rdata& q) {
    return p.col == q.col && p.typ == q.typ && q.eflg3 != 50 && Near(p.ex1, q.ex1, 0.001) &&
           Near(p.ey1, q.ey1, 0.001) && Near(p.r, q.r, 0.001) && Near(p.henpei, q.henpei, 0.001) &&
           Near(p.katamuki, q.katamuki, 0.001) && Near(p.kaisikaku, q.kaisikaku, 0.001) &&
           Near(p.syurokaku, q.syurokaku, 0.001);
  });
}

int32_t Texts(std::vector<Rdata>& list, const QStringList& strings, std::vector<int32_t>& removed,
              Scanner scan = Scan) {
  removed.clear();
  const auto text = [&](const Rdata& d) -> const QString* {
    return d.s >= 0 && d.s < strings.size() ? &strings[d.s] : nullptr;
  };
  const int32_t count = scan(list, DrMozi, [&](const Rdata& p, const Rdata& q) {
    if (!Near(p.mx1, q.mx1, 0.001) || !Near(p.my1, q.my1, 0.001) || !Near(p.mx2, q.mx2, 0.001) ||
        !Near(p.my2, q.my2, 0.001))
      return false;
    const QString *sp = text(p), *sq = text(q);
    if (!sp || !sq || *sp != *sq) return false;
    removed.push_back(q.Bs);
    return true;
  });
  std::sort(removed.begin(), removed.end());
  return count;
}

}  // namespace model

// A value near one of a few bases, moved by steps around the tolerance and the cell width, so that
// copies chain, meet and miss each other; now and then a signed zero, a huge or a non-finite value.
struct Values {
  std::mt19937 rng;
  std::vector<double> bases;
  explicit Values(uint32_t seed, double scale) : rng(seed) {
    for (int k = 0; k < 3; ++k) bases.push_back(std::round(Uni(-5, 5)) * scale);
    bases.push_back(0);
    bases.push_back(0.004 * 7);  // on a cell edge
  }
  double Uni(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  int Pick(int k) { return int(rng() % uint32_t(k)); }
  double Next() {
    static const double steps[] = {0, 0, 0, 0.0004, 0.0006, 0.0009, 0.00099, 0.001, 0.0011, 0.002, 0.0039, 0.004};
    double v = bases[size_t(Pick(int(bases.size())))];
    for (int k = Pick(3); k > 0; --k) v += steps[Pick(12)] * (Pick(2) ? 1 : -1);
    switch (Pick(300)) {
      case 0: return -0.0;
      case 1: return std::numeric_limits<double>::quiet_NaN();
      case 2: return Pick(2) ? HUGE_VAL : -HUGE_VAL;
      case 3: return 1e300 + (Pick(2) ? 0 : 1e284);
      case 4: return 9e12 + 0.0009 * Pick(3);  // where the grid's cells grow coarse
      default: return v;
    }
  }
};

std::vector<Rdata> RandomKind(ZuDrawType kind, uint32_t seed, int n, double scale, int strings) {
  Values vals(seed, scale);
  std::vector<Rdata> out;
  for (int i = 0; i < n; ++i) {
    if (vals.Pick(8) == 0 && !out.empty()) {  // an exact repeat of an earlier copy
      Rdata d = out[size_t(vals.Pick(int(out.size())))];
      d.Bs = i;
      if (kind == Dren && vals.Pick(4) == 0) d.eflg3 = d.eflg3 == 50 ? 0 : 50;
      out.push_back(d);
      continue;
    }
    Rdata d;
    d.ztyp = kind;
    d.col = uint8_t(1 + vals.Pick(2)), d.typ = uint8_t(1 + (vals.Pick(6) == 0));
    d.Bs = i;
    switch (kind) {
      case DrTen: d.tx1 = vals.Next(), d.ty1 = vals.Next(); break;
      case Dren:
        d.ex1 = vals.Next(), d.ey1 = vals.Next(), d.r = 1 + vals.Next() * 1e-3;
        d.henpei = vals.Pick(5) ? 1 : 1.0005, d.katamuki = vals.Pick(5) ? 0 : 0.0007;
        d.kaisikaku = vals.Pick(4) ? 0 : 90, d.syurokaku = vals.Pick(4) ? 360 : 180.0009;
        d.eflg3 = vals.Pick(10) ? 0 : 50;
        break;
      default:
        d.mx1 = vals.Next(), d.my1 = vals.Next();
        d.mx2 = d.mx1 + 10 + (vals.Pick(6) ? 0 : 0.0009), d.my2 = d.my1;
        d.s = vals.Pick(strings + 1);  // one past the list: no string
        break;
    }
    if (vals.Pick(10) == 0) d.ztyp = vals.Pick(2) ? Drno : DrSen;  // other kinds pass through
    out.push_back(d);
  }
  return out;
}

TEST(DuplicateRemovalKinds, IndexedScanMatchesThePairwiseScan) {
  const QStringList strings = {"A", "B", "a", "A"};  // two equal strings under other indices
  for (uint32_t seed = 1; seed <= 240; ++seed) {
    const double scale = seed % 3 == 0 ? 1e-3 : (seed % 3 == 1 ? 1.0 : 1e6);
    const int n = 20 + int(seed % 9) * 30;
    for (ZuDrawType kind : {DrTen, Dren, DrMozi}) {
      const std::vector<Rdata> drawing = RandomKind(kind, seed, n, scale, int(strings.size()));
      std::vector<Rdata> expected = drawing;
      std::vector<int32_t> expectedTexts;
      int32_t expectedCount = 0;
      TSenSeiriobj tidy;
      tidy.FSdata = drawing;
      tidy.FDelkazu = 3;  // the operations add to the count
      switch (kind) {
        case DrTen: expectedCount = model::Points(expected), tidy.TenKeisan(); break;
        case Dren: expectedCount = model::Arcs(expected), tidy.EnKeisan(); break;
        default: expectedCount = model::Texts(expected, strings, expectedTexts), tidy.MoziKeisan(strings); break;
      }
      const std::string name = "seed " + std::to_string(seed) + " kind " + std::to_string(int(kind));
      ASSERT_EQ(tidy.FDelkazu, 3 + expectedCount) << name;
      ASSERT_EQ(tidy.Mdeldata, expectedTexts) << name;
      for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(tidy.FSdata[i].ztyp, expected[i].ztyp) << name << " element " << i;
    }
  }
}

// A long chain: each point 0.0008 from the last, so every other one stays; and a heap of exact
// repeats of one point among them.
TEST(DuplicateRemovalKinds, ChainsAndHeapsOfRepeats) {
  std::vector<Rdata> drawing;
  for (int i = 0; i < 3000; ++i) {
    Rdata d;
    d.ztyp = DrTen;
    d.col = 1;
    d.tx1 = i % 3 == 2 ? 7 : 0.0008 * i, d.ty1 = i % 3 == 2 ? 7 : -0.0002 * i;
    drawing.push_back(d);
  }
  std::vector<Rdata> expected = drawing;
  const int32_t expectedCount = model::Points(expected);
  TSenSeiriobj tidy;
  tidy.FSdata = drawing;
  tidy.TenKeisan();
  ASSERT_EQ(tidy.FDelkazu, expectedCount);
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(tidy.FSdata[i].ztyp, expected[i].ztyp) << "element " << i;
}

// Copies in small clusters (a few dozen within 0.002 of a centre, half the centres on the cells'
// edges), with exact repeats, flag 50, missing strings and a few values that are not numbers.
std::vector<Rdata> Clustered(ZuDrawType kind, uint32_t seed, int n) {
  std::mt19937 rng(seed);
  const auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  std::vector<std::array<double, 3>> centres(2000);
  for (auto& c : centres)
    for (double& v : c) v = rng() % 2 ? std::floor(uni(0, 3000) / 0.004) * 0.004 : uni(0, 3000);
  std::vector<Rdata> drawing;
  for (int i = 0; i < n; ++i) {
    if (rng() % 8 == 0 && !drawing.empty()) {
      Rdata d = drawing[rng() % drawing.size()];
      d.Bs = i;
      drawing.push_back(d);
      continue;
    }
    const auto& c = centres[rng() % centres.size()];
    const auto near = [&](int k) { return c[size_t(k)] + uni(-0.002, 0.002); };
    Rdata d;
    d.ztyp = kind;
    d.col = uint8_t(1 + rng() % 2), d.typ = uint8_t(1 + rng() % 2), d.Bs = i;
    if (kind == DrTen) {
      d.tx1 = near(0), d.ty1 = near(1);
    } else if (kind == Dren) {
      d.ex1 = near(0), d.ey1 = near(1), d.r = 1 + near(2) / 3000, d.henpei = 1;
      d.kaisikaku = 0, d.syurokaku = rng() % 3 ? 360 : 90, d.eflg3 = rng() % 10 ? 0 : 50;
    } else {
      d.mx1 = near(0), d.my1 = near(1), d.mx2 = d.mx1 + 12, d.my2 = d.my1;
      d.s = int32_t(rng() % 5);  // one past the list: no string
    }
    if (rng() % 300 == 0) (&d.x1)[rng() % 4] = std::numeric_limits<double>::quiet_NaN();
    drawing.push_back(d);
  }
  return drawing;
}

// Drawings of more copies than the tidy cuts into one slice (65,536), so that the cells are
// sorted, filled and searched in many slices on the pool: clustered, so that cells hold several
// copies and the slices start inside cells. Compared with the sweep model.
TEST(DuplicateRemovalKinds, LargeDrawingsMatchTheSweep) {
  const QStringList strings = {"A", "B", "a", "A"};
  for (ZuDrawType kind : {DrTen, Dren, DrMozi}) {
    const std::vector<Rdata> drawing = Clustered(kind, 900u + kind, 70000);
    std::vector<Rdata> expected = drawing;
    std::vector<int32_t> expectedTexts;
    int32_t expectedCount = 0;
    TSenSeiriobj tidy;
    tidy.FSdata = drawing;
    switch (kind) {
      case DrTen: expectedCount = model::Points(expected, model::Sweep), tidy.TenKeisan(); break;
      case Dren: expectedCount = model::Arcs(expected, model::Sweep), tidy.EnKeisan(); break;
      default:
        expectedCount = model::Texts(expected, strings, expectedTexts, model::Sweep), tidy.MoziKeisan(strings);
        break;
    }
    SCOPED_TRACE(testing::Message() << "kind " << int(kind));
    EXPECT_GT(expectedCount, 10000);
    ASSERT_EQ(tidy.FDelkazu, expectedCount);
    ASSERT_EQ(tidy.Mdeldata, expectedTexts);
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(tidy.FSdata[i].ztyp, expected[i].ztyp) << "element " << i;
  }
}

// One tidy object run again and again, as the tidy command keeps it between runs: its lists keep
// their room from run to run, so a run after a larger one (of another kind, or of more slices)
// finds room holding the last run's values, and a run after a smaller one takes more. Each run
// gives what the model gives on the drawing alone.
TEST(DuplicateRemovalKinds, RunsOfOneTidyObjectMatchTheModel) {
  const QStringList strings = {"A", "B", "a", "A"};
  struct Run {
    ZuDrawType kind;
    uint32_t seed;
    int n;  // 0: a small random drawing, compared with the pairwise scan
  };
  const Run runs[] = {{DrTen, 31, 70000}, {Dren, 32, 0}, {DrMozi, 33, 68000}, {DrTen, 34, 0},
                      {Dren, 35, 72000}, {DrTen, 36, 66000}, {DrMozi, 37, 0}};
  TSenSeiriobj tidy;
  for (const Run& r : runs) {
    SCOPED_TRACE(testing::Message() << "kind " << int(r.kind) << " seed " << r.seed);
    const std::vector<Rdata> drawing =
        r.n > 0 ? Clustered(r.kind, r.seed, r.n) : RandomKind(r.kind, r.seed, 250, 1.0, int(strings.size()));
    const model::Scanner scan = r.n > 0 ? model::Sweep : model::Scan;
    std::vector<Rdata> expected = drawing;
    std::vector<int32_t> expectedTexts;
    int32_t expectedCount = 0;
    tidy.Clear();
    tidy.Reserve(drawing.size());
    for (const Rdata& d : drawing) tidy.Add(d);
    switch (r.kind) {
      case DrTen: expectedCount = model::Points(expected, scan), tidy.TenKeisan(); break;
      case Dren: expectedCount = model::Arcs(expected, scan), tidy.EnKeisan(); break;
      default: expectedCount = model::Texts(expected, strings, expectedTexts, scan), tidy.MoziKeisan(strings); break;
    }
    ASSERT_EQ(tidy.FDelkazu, expectedCount);
    ASSERT_EQ(tidy.Mdeldata, expectedTexts);
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(tidy.FSdata[i].ztyp, expected[i].ztyp) << "element " << i;
  }
}

// Points and arcs tidied where they stand among other records (NearKeisan), only those taken, as
// copies of the taken ones are tidied: large and small drawings in turn on one tidy object.
TEST(DuplicateRemovalKinds, TidyInPlaceMatchesTheModelOnCopies) {
  struct Run {
    ZuDrawType kind;
    uint32_t seed;
    int n;  // 0: a small random drawing, compared with the pairwise scan
  };
  const Run runs[] = {{DrTen, 41, 70000}, {Dren, 42, 0}, {Dren, 43, 69000}, {DrTen, 44, 0}};
  TSenSeiriobj tidy;
  for (const Run& r : runs) {
    SCOPED_TRACE(testing::Message() << "kind " << int(r.kind) << " seed " << r.seed);
    const std::vector<Rdata> drawing = r.n > 0 ? Clustered(r.kind, r.seed, r.n) : RandomKind(r.kind, r.seed, 250, 1.0, 0);
    // Between the drawing's records, lines that are never taken; every seventh of the drawing and
    // those of other kinds are left out too, as the command takes only its kind.
    std::vector<Rdata> records;
    std::vector<int32_t> take;
    std::vector<Rdata> copies;
    for (size_t i = 0; i < drawing.size(); ++i) {
      if (i % 5 == 0) {
        Rdata line;
        line.ztyp = DrSen;
        records.push_back(line);
      }
      if (i % 7 != 3 && drawing[i].ztyp == r.kind) take.push_back(static_cast<int32_t>(records.size())), copies.push_back(drawing[i]);
      records.push_back(drawing[i]);
    }
    const model::Scanner scan = r.n > 0 ? model::Sweep : model::Scan;
    const int32_t expectedCount = r.kind == DrTen ? model::Points(copies, scan) : model::Arcs(copies, scan);
    tidy.Clear();
    const std::vector<uint8_t>& removed = tidy.NearKeisan(r.kind, records, take);
    ASSERT_EQ(tidy.FDelkazu, expectedCount);
    ASSERT_EQ(removed.size(), copies.size());
    for (size_t k = 0; k < copies.size(); ++k) ASSERT_EQ(removed[k] != 0, copies[k].ztyp == Drno) << "copy " << k;
  }
}

// The sweep model against the pairwise one on the small random drawings above, so that the
// large drawings' comparison stands on a model that is itself checked.
TEST(DuplicateRemovalKinds, SweepModelMatchesThePairwiseModel) {
  const QStringList strings = {"A", "B", "a", "A"};
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    const double scale = seed % 3 == 0 ? 1e-3 : (seed % 3 == 1 ? 1.0 : 1e6);
    for (ZuDrawType kind : {DrTen, Dren, DrMozi}) {
      std::vector<Rdata> pairwise = RandomKind(kind, seed, 200, scale, int(strings.size()));
      std::vector<Rdata> swept = pairwise;
      std::vector<int32_t> pairwiseTexts, sweptTexts;
      int32_t a = 0, b = 0;
      switch (kind) {
        case DrTen: a = model::Points(pairwise), b = model::Points(swept, model::Sweep); break;
        case Dren: a = model::Arcs(pairwise), b = model::Arcs(swept, model::Sweep); break;
        default:
          a = model::Texts(pairwise, strings, pairwiseTexts), b = model::Texts(swept, strings, sweptTexts, model::Sweep);
          break;
      }
      const std::string name = "seed " + std::to_string(seed) + " kind " + std::to_string(int(kind));
      ASSERT_EQ(a, b) << name;
      ASSERT_EQ(pairwiseTexts, sweptTexts) << name;
      for (size_t i = 0; i < pairwise.size(); ++i) ASSERT_EQ(pairwise[i].ztyp, swept[i].ztyp) << name << " element " << i;
    }
  }
}

}  // namespace
}  // namespace kelvo
