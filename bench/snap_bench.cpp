// Time of one right-click snap (candidate gathering, evaluation and acceptance) with 10,000 and
// 100,000 elements in view, and of the candidate gathering alone.
#include "store/element_store.h"
#include "store/snap.h"
#include "store/snap_candidates.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace kelvo {
namespace {

// A drawing of n elements of the usual kinds spread over a 1000 x 1000 sheet, all in the view:
// mostly short lines, circles and arcs (some elliptic), points and texts.
struct Scene {
  Tdrawinp st;
  std::vector<Rdata> grid;
  std::vector<Rmoziretu2> styles = std::vector<Rmoziretu2>(kTextStyles);
  std::vector<std::pair<double, double>> cursors;
  double bairitu = 0.4;  // 1000 world units across 400 screen millimetres

  explicit Scene(int n) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(0, 1000), len(-20, 20), rad(1, 30), ang(0, 360),
        unit(0, 1);
    st.Papa_w = 1000, st.Papa_h = 1000;
    for (auto& s : styles) s.takasa = 35;
    for (int i = 0; i < n; ++i) {
      Rdata d;
      d.typ = 1, d.col = 1;
      const double x = pos(rng), y = pos(rng), k = unit(rng);
      if (k < 0.5) {
        d.ztyp = DrSen;
        d.x1 = x, d.y1 = y, d.x2 = x + len(rng), d.y2 = y + len(rng);
      } else if (k < 0.7) {
        d.ztyp = Dren;
        d.ex1 = x, d.ey1 = y, d.r = rad(rng);
        const bool arc = unit(rng) < 0.5;
        d.kaisikaku = arc ? ang(rng) : 0;
        d.syurokaku = arc ? ang(rng) : 0;
        d.henpei = unit(rng) < 0.2 ? 0.3 + unit(rng) * 0.6 : 1.0;
        d.katamuki = d.henpei == 1.0 ? 0 : ang(rng);
      } else if (k < 0.8) {
        d.ztyp = DrTen;
        d.tx1 = x, d.ty1 = y;
      } else {
        st.FStrList.append(QStringLiteral("text"));
        d.ztyp = DrMozi;
        d.mx1 = x, d.my1 = y, d.mx2 = x + 14, d.my2 = y;
        d.s = static_cast<int32_t>(st.FStrList.size() - 1);
      }
      st.cdata_add(d);
    }
    st.Dcls();
    st.sakugaahan_kei(0, 0, 1000, 1000, bairitu);
    for (int i = 0; i < 64; ++i) cursors.push_back({pos(rng), pos(rng)});
  }
};

void BM_SenTanZa(benchmark::State& state) {
  Scene sc(static_cast<int>(state.range(0)));
  const SnapContext c{sc.st, sc.bairitu, sc.grid, sc.styles};
  size_t i = 0;
  for (auto _ : state) {
    auto [x, y] = sc.cursors[i++ % sc.cursors.size()];
    benchmark::DoNotOptimize(SenTanZa(c, x, y, 0));
    benchmark::DoNotOptimize(x);
  }
  state.counters["in_view"] = static_cast<double>(sc.st.FSakugaData.size());
  state.counters["candidates"] = static_cast<double>(sc.st.M_SakugaData.size());
}
BENCHMARK(BM_SenTanZa)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Point_kei(benchmark::State& state) {
  Scene sc(static_cast<int>(state.range(0)));
  const double ap = 4.0 / sc.bairitu;
  size_t i = 0;
  for (auto _ : state) {
    auto [x, y] = sc.cursors[i++ % sc.cursors.size()];
    benchmark::DoNotOptimize(Point_kei(sc.st, x - ap, y - ap, x + ap, y + ap, sc.bairitu));
  }
}
BENCHMARK(BM_Point_kei)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo
