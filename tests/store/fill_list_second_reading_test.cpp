// The colour-fill list against a plain rebuild written from what the list promises: qualifying
// lines and arcs cut into segments, chained by erasing from a list scanned from its end, and the
// window pick by each run's bounding box.
#include "store/element_store.h"

#include "geometry/point_angle.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace kelvo {
namespace {

struct Seg {
  double x1, y1, x2, y2;
  uint8_t glp, lay;
};

bool Near(double ax, double ay, double bx, double by) {
  return std::fabs(ax - bx) < 0.001 && std::fabs(ay - by) < 0.001;
}

// The 51 points of an arc 50 steps apart: a zero sweep is a whole turn from 0, a reversed one
// goes on through 360.
std::vector<Tpointdbl> ArcPoints(const Rdata& d) {
  const double s = d.kaisikaku, e = d.syurokaku;
  const double sweep = e > s ? e - s : std::fabs(e + 360 - s);
  std::vector<Tpointdbl> pts;
  for (int i = 0; i <= 50; ++i) {
    const double deg = sweep == 0 ? i * 360.0 / 50 : s + i * sweep / 50;
    const double a = NormalizeAngle(deg) * 0.017453292519943295;
    double dx = d.r * std::cos(a), dy = d.r * d.henpei * std::sin(a);
    if (std::fabs(d.katamuki) > 1e-4) RotateOffset(d.katamuki, dx, dy, 0, 0, dx, dy);
    pts.push_back({d.ex1 + dx, d.ey1 + dy});
  }
  return pts;
}

std::vector<Rironuri> PlainFills(const Tdrawinp& st) {
  std::vector<Seg> segs;
  for (const Rdata& d : st.Fdata) {
    if (d.glp >= kGroups || d.lay < 13 || d.lay > 15 || st.ironuri_Typ[d.glp] == 2) continue;
    const int state = st.FRead_Check[LayerIndex(d.glp, d.lay)];
    if (state != 1 && state != 2) continue;
    if (d.ztyp == DrSen) {
      segs.push_back({d.x1, d.y1, d.x2, d.y2, d.glp, d.lay});
    } else if (d.ztyp == Dren) {
      const std::vector<Tpointdbl> p = ArcPoints(d);
      for (int i = 1; i <= 50; ++i) segs.push_back({p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, d.glp, d.lay});
    }
  }
  std::vector<Rironuri> out, chain;
  double sx = 0, sy = 0, ex = 0, ey = 0;
  while (!segs.empty()) {
    if (chain.size() < 2) {
      const Seg s = segs.back();
      segs.pop_back();
      chain = {{s.x1, s.y1, 0, s.glp, s.lay}, {s.x2, s.y2, 0, s.glp, s.lay}};
      sx = s.x1, sy = s.y1, ex = s.x2, ey = s.y2;
      continue;
    }
    ptrdiff_t j = -1;
    bool forward = false;
    for (size_t k = segs.size(); k-- > 0 && j < 0;) {
      forward = Near(segs[k].x1, segs[k].y1, ex, ey);
      if (forward || Near(segs[k].x2, segs[k].y2, ex, ey)) j = static_cast<ptrdiff_t>(k);
    }
    if (j < 0) {
      chain.clear();
      continue;
    }
    const Seg s = segs[size_t(j)];
    segs.erase(segs.begin() + j);
    ex = forward ? s.x2 : s.x1, ey = forward ? s.y2 : s.y1;
    chain.push_back({ex, ey, 0, s.glp, s.lay});
    if (Near(ex, ey, sx, sy)) {
      chain.back().no = 1;
      out.insert(out.end(), chain.begin(), chain.end());
      chain.clear();
    }
  }
  return out;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameList(const std::vector<Rironuri>& got, const std::vector<Rironuri>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    ASSERT_TRUE(SameBits(got[i].x, want[i].x) && SameBits(got[i].y, want[i].y) && got[i].no == want[i].no &&
                got[i].glp == want[i].glp && got[i].lay == want[i].lay)
        << "vertex " << i << ": " << got[i].x << "," << got[i].y << " against " << want[i].x << "," << want[i].y;
}

// The indices of the runs whose bounding box meets the window (borders included), each run whole.
std::vector<int32_t> PlainPick(const std::vector<Rironuri>& list, double x1, double y1, double x2, double y2,
                               double zoom) {
  std::vector<int32_t> out;
  if (zoom < 0.16) return out;
  const double lx = std::min(x1, x2), hx = std::max(x1, x2), ly = std::min(y1, y2), hy = std::max(y1, y2);
  size_t from = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].no == 0) continue;
    double bx0 = HUGE_VAL, bx1 = -HUGE_VAL, by0 = HUGE_VAL, by1 = -HUGE_VAL;
    for (size_t k = from; k <= i; ++k) {
      bx0 = std::min(bx0, list[k].x), bx1 = std::max(bx1, list[k].x);
      by0 = std::min(by0, list[k].y), by1 = std::max(by1, list[k].y);
    }
    if (bx0 <= hx && bx1 >= lx && by0 <= hy && by1 >= ly)
      for (size_t k = from; k <= i; ++k) out.push_back(static_cast<int32_t>(k));
    from = i + 1;
  }
  return out;
}

struct Gen {
  std::mt19937_64 rng;
  explicit Gen(uint64_t seed) : rng(seed) {}
  int Pick(int k) { return static_cast<int>(rng() % uint64_t(k)); }
  double Uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
};

// A drawing of boundaries: rooms on a grid whose corners lie on and beside the 0.004 cells' edges,
// nudged within and past the tolerance; circles, half arcs closed by their chords, flattened and
// tilted arcs; spurs, open chains, piles; lines off the fill layers, texts and points; group and
// layer states and fill types drawn at random. Its scale and count vary with the seed.
std::vector<Rdata> Drawing(Gen& g, uint64_t seed, Tdrawinp& st) {
  static const double scales[] = {1, 0.004, 0.0013, 1000, 1e7, 3e12};
  const double scale = scales[seed % 6], offset = (seed % 4 == 1) ? 1e5 : (seed % 4 == 3) ? -777.0 : 0;
  static const double nudges[] = {0, 0, 0, 0.0004, -0.0009, 0.000999, -0.001, 0.0011, 0.0005, 2e-12};
  const auto nudge = [&] { return nudges[g.Pick(10)]; };
  const auto layer = [&] { return g.Pick(8) == 0 ? 10 + g.Pick(6) : 13 + g.Pick(3); };
  const int size = seed % 5 == 0 ? 2 + g.Pick(12) : seed % 5 == 1 ? 8 + g.Pick(6) : 20 + g.Pick(seed % 7 == 0 ? 360 : 160);
  std::vector<Rdata> out;
  for (int k = 0; k < size; ++k) {
    const int grp = g.Pick(16), lay = layer();
    const double x = g.Pick(12) * scale + offset, y = g.Pick(12) * scale - offset;
    const double w = scale * (1 + g.Pick(3)), h = scale * (1 + g.Pick(2));
    switch (g.Pick(9)) {
      case 0:
      case 1:
      case 2: {  // a room, sides in any direction, now and then one short
        const double xs[5] = {x, x + w, x + w, x, x}, ys[5] = {y, y, y + h, y + h, y};
        const int sides = g.Pick(7) == 0 ? 3 : 4;
        for (int s = 0; s < sides; ++s) {
          Rdata d = test::Line(xs[s] + nudge(), ys[s] + nudge(), xs[s + 1], ys[s + 1], g.Pick(3) ? grp : g.Pick(16), lay);
          if (g.Pick(2)) std::swap(d.x1, d.x2), std::swap(d.y1, d.y2);
          out.push_back(d);
        }
        break;
      }
      case 3:  // a circle, flattened and tilted now and then
        out.push_back(test::Arc(x, y, w / 2, 0, g.Pick(3) == 0 ? 360 : 0, g.Pick(3) ? 1 : 0.5,
                                g.Pick(3) ? 0 : g.Uni(-180, 180), grp, lay));
        break;
      case 4: {  // a half arc and its chord, the arc's ends computed by the trigonometry
        const double a = g.Pick(4) * 90.0, r = w / 2;
        out.push_back(test::Arc(x, y, r, a, a + 180, 1, 0, grp, lay));
        const double c = std::cos(a * 0.017453292519943295) * r, s = std::sin(a * 0.017453292519943295) * r;
        out.push_back(test::Line(x - c, y - s, x + c, y + s, grp, layer()));
        break;
      }
      case 5: {  // an arc over the turn (end below start) and two lines back to its centre
        const double a = 300 + g.Pick(60), b = 10 + g.Pick(60), r = w;
        out.push_back(test::Arc(x, y, r, a, b, 1, 0, grp, lay));
        out.push_back(test::Line(x, y, x + r * std::cos(a * 0.017453292519943295), y + r * std::sin(a * 0.017453292519943295), grp, lay));
        out.push_back(test::Line(x + r * std::cos(b * 0.017453292519943295), y + r * std::sin(b * 0.017453292519943295), x, y, grp, lay));
        break;
      }
      case 6:  // a spur, a lone segment whose ends meet, or a short open run
        out.push_back(test::Line(x, y, x + (g.Pick(3) ? w : 0.0005), y + nudge(), grp, lay));
        break;
      case 7: {  // a pile: the last few elements again
        const int m = std::min<int>(static_cast<int>(out.size()), 1 + g.Pick(8));
        for (int i = 0; i < m; ++i) out.push_back(out[out.size() - 1 - size_t(i)]);
        break;
      }
      default:  // a point, a text, or a line beside a corner in another group
        if (g.Pick(2))
          out.push_back(test::Point(x, y, grp, lay));
        else
          out.push_back(test::Line(x + nudge(), y, x, y + h, grp, lay));
        break;
    }
  }
  if (seed % 11 == 0) {  // ends that are not numbers or lie far out
    static const double far[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -4e18};
    for (int i = 0; i < 6; ++i) {
      const double v = far[g.Pick(5)];
      out.push_back(test::Line(v, 1, 1, v, 0, 13));
      out.push_back(test::Line(1, v, v, 1, 0, 14));
    }
  }
  std::shuffle(out.begin(), out.end(), g.rng);
  for (int i = 0; i < kGroups * kLayers; ++i) st.FRead_Check[i] = static_cast<uint8_t>(g.Pick(9) == 0 ? g.Pick(4) : 2);
  for (auto& t : st.ironuri_Typ) t = static_cast<uint8_t>(g.Pick(10) == 0 ? 2 : g.Pick(2));
  return out;
}

TEST(FillListSecondReading, RebuildAndWindowPickAsThePlainReading) {
  for (uint64_t seed = 1; seed <= 500; ++seed) {
    SCOPED_TRACE(seed);
    Gen g(seed);
    Tdrawinp st;
    const std::vector<Rdata> list = Drawing(g, seed, st);
    for (const Rdata& d : list) st.data_add(d);
    if (seed % 3 == 0) test::AddText(st, "t", 1, 1, 0, 13);
    st.iro_out();
    const std::vector<Rironuri> want = PlainFills(st);
    ExpectSameList(st.Fironuri, want);
    for (int w = 0; w < 4; ++w) {
      const double x1 = g.Uni(-50, 50), y1 = g.Uni(-50, 50), x2 = x1 + g.Uni(-20, 20), y2 = y1 + g.Uni(-20, 20);
      const double zoom = w == 0 ? 0.15 : 1;
      const bool any = st.ironurihan_kei(x1, y1, x2, y2, zoom);
      const std::vector<int32_t> pick = PlainPick(want, x1, y1, x2, y2, zoom);
      ASSERT_EQ(st.Fironuriview, pick);
      ASSERT_EQ(any, !pick.empty());
    }
  }
}

// Boundaries in the order a chain reads them and then scrambled: the first steps find their
// segments among the last few, then the search has to look further down the list.
TEST(FillListSecondReading, OrderedRunsThenScrambledAsThePlainReading) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Gen g(seed);
    Tdrawinp st;
    std::vector<Rdata> list;
    const int rooms = 1 + g.Pick(seed % 4 == 0 ? 400 : 12);
    for (int r = 0; r < rooms; ++r) {
      const double x = g.Pick(30) * 0.5, y = g.Pick(30) * 0.5, w = 0.5;
      const double xs[5] = {x, x, x + w, x + w, x}, ys[5] = {y, y + w, y + w, y, y};
      for (int s = 3; s >= 0; --s) list.push_back(test::Line(xs[s], ys[s], xs[s + 1], ys[s + 1], r % 16, 13 + r % 3));
    }
    // Scramble a part: a tail, a window in the middle, or a few swaps.
    const size_t n = list.size();
    const size_t a = size_t(g.Pick(int(n))), b = std::min(n, a + 1 + size_t(g.Pick(9)));
    std::shuffle(list.begin() + std::ptrdiff_t(a), list.begin() + std::ptrdiff_t(b), g.rng);
    for (int k = 0; k < int(seed % 5); ++k) std::swap(list[size_t(g.Pick(int(n)))], list[size_t(g.Pick(int(n)))]);
    for (const Rdata& d : list) st.data_add(d);
    st.iro_out();
    ExpectSameList(st.Fironuri, PlainFills(st));
  }
}

}  // namespace
}  // namespace kelvo
