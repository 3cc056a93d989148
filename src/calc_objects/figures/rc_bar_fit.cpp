// The bar fit check of RC beams and columns: stirrup and bar constants, the corner lengths and
// the width j bars need for each hook kind.
#include "calc_objects/figures/rc_bar_fit.h"

namespace kelvo {
namespace {

// Outer and nominal diameter of a stirrup or hoop bar, cm.
struct StirrupSize {
  double so = 0;
  double sd = 0;
};

StirrupSize StirrupOf(const QString& name) {
  if (name == QLatin1String("D10") || name == QLatin1String("S10")) return {1.1, 1.0};
  if (name == QLatin1String("D13") || name == QLatin1String("S13")) return {1.4, 1.3};
  if (name == QLatin1String("D16") || name == QLatin1String("S16")) return {1.8, 1.6};
  return {};
}

// Outer diameter (cm) and least centre spacing (mm) of a main bar.
struct MainBarSize {
  double md = 0;
  double mp = 0;
};

MainBarSize MainBarOf(const QString& name) {
  static const struct {
    const char* name;
    MainBarSize size;
  } kBars[] = {{"D13", {1.4, 46}},  {"D16", {1.8, 50}},  {"D19", {2.1, 53}},  {"D22", {2.5, 58}},
               {"D25", {2.8, 66}},  {"D29", {3.3, 77}},  {"D32", {3.6, 84}},  {"D35", {4.0, 93}},
               {"D38", {4.3, 100}}, {"D41", {4.6, 107}}};
  for (const auto& b : kBars)
    if (name == QLatin1String(b.name)) return b.size;
  return {};
}

}  // namespace

RcBarRows SplitBarRows(const QString& mainBar, const QString& stirrup, int32_t n, RcMemberKind kind, uint8_t hook,
                       const RcFitSection& section) {
  const StirrupSize st = StirrupOf(stirrup);
  const MainBarSize bar = MainBarOf(mainBar);
  const double so = st.so, sd = st.sd, md = bar.md, mp = bar.mp;
  // Corner lengths, mm.
  const double k1 = (0.44 * sd + so + 0.35 * md) * 10;
  const double k2 = (1.5 * sd + so) * 10;
  const double k3 = (1.79 * so + 8.69 * sd + 0.5 * md + 1) * 10;
  const double k4 = (2.41 * so + 2.12 * sd + 1.21 * md) * 10;
  const double k5 = (1.71 * so + 6.81 * sd + 0.51 + 0.5 * md) * 10;
  const double P1 = mp + k2;
  const double P2 = k4 > mp + k1 ? k4 : mp + k1;
  const bool beam = kind == RcMemberKind::Beam;
  const double s1 = beam ? k2 : k1;
  const double P = beam ? P1 : P2;
  const double c2 = 2 * section.cover;
  // The width j >= 2 bars need in one row.
  const auto needed = [&](int32_t j) {
    switch (hook) {
      case 1: return j == 2 ? c2 + s1 + P + 10 : c2 + s1 + P + (j - 2) * mp;
      case 2: return j == 2 ? c2 + s1 + k3 : c2 + 2 * k3 + (j - 3) * mp;
      case 3:
        if (j == 2) return c2 + s1 + k5;
        if (j == 3) return c2 + 2 * P + 10;
        return c2 + 2 * P + (j - 3) * mp;
      default: return c2 + s1 + k3 + (j - 2) * mp;
    }
  };
  RcBarRows out;
  int32_t m = n;
  for (int32_t j = 2; j <= n; ++j) {
    if (section.W < section.margin + needed(j)) {
      m = j - 1;
      if (j == 2) {
        m = 2;
        out.fits = false;
      }
      break;
    }
  }
  if (m < n) {
    out.row1 = m;
    out.row2 = n - m;
    if (out.row1 < out.row2) out.fits = false;
  } else {
    out.row1 = n;
    out.row2 = 0;
  }
  return out;
}

int32_t AutoWebBarCount(int32_t depth) {
  if (depth < 600) return 0;
  if (depth < 900) return 2;
  if (depth < 1200) return 4;
  if (depth <= 1500) return 6;
  return depth / 300 * 2;
}

}  // namespace kelvo
