// Random drawings for the benchmarks: one generator of mixed elements, its mix of kinds, sizes and
// sheet set by each benchmark for what it measures.
#pragma once

#include "store/element_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace kelvo::bench {

// What a random drawing is made of. Kinds are drawn by share (points take what the others leave);
// every element lies on the sheet with its first point uniform over it.
struct DrawingMix {
  uint32_t seed = 1;
  double width = 1000, height = 700;  // the sheet
  double lineShare = 0.60, circleShare = 0.15, textShare = 0.15;
  double lineReach = 15;              // a line's far end lies within this of its first, each axis
  double radiusMin = 1, radiusMax = 16;
  double arcShare = 0;                // circles given random start and end angles
  double flatShare = 0;               // circles flattened into ellipses...
  double flatMin = 0.5, flatMax = 0.5;  // ...by a flattening uniform in this range
  bool tiltFlat = false;              // flattened ones also get a random tilt
  double textWidth = 12;
  enum class Layers { First, ByIndex, Random };
  Layers layers = Layers::Random;     // all in group 0 layer 0, cycling with the index, or at random
};

// Hands out the elements of one random drawing in turn; the same mix gives the same drawing.
class RandomDrawing {
 public:
  explicit RandomDrawing(const DrawingMix& mix) : mix_(mix), rng_(mix.seed) {}

  // Element i. A text takes its string index from addText(i), which stores the string where the
  // drawing keeps its texts.
  template <class AddText>
  Rdata Next(int i, AddText&& addText) {
    Rdata d;
    d.typ = 1;
    d.col = 1;
    if (mix_.layers == DrawingMix::Layers::ByIndex) {
      d.glp = static_cast<uint8_t>(i % 16);
      d.lay = static_cast<uint8_t>((i / 16) % 16);
    } else if (mix_.layers == DrawingMix::Layers::Random) {
      d.glp = static_cast<uint8_t>(rng_() % 16);
      d.lay = static_cast<uint8_t>(rng_() % 16);
    }
    const double k = unit(), x = Uniform(0, mix_.width), y = Uniform(0, mix_.height);
    if (k < mix_.lineShare) {
      d.ztyp = DrSen;
      d.x1 = x, d.y1 = y;
      d.x2 = x + Uniform(-mix_.lineReach, mix_.lineReach);
      d.y2 = y + Uniform(-mix_.lineReach, mix_.lineReach);
    } else if (k < mix_.lineShare + mix_.circleShare) {
      d.ztyp = Dren;
      d.ex1 = x, d.ey1 = y, d.r = Uniform(mix_.radiusMin, mix_.radiusMax);
      const bool arc = unit() < mix_.arcShare;
      d.kaisikaku = arc ? Uniform(0, 360) : 0;
      d.syurokaku = arc ? Uniform(0, 360) : 0;
      const bool flat = unit() < mix_.flatShare;
      d.henpei = flat ? Uniform(mix_.flatMin, mix_.flatMax) : 1.0;
      d.katamuki = flat && mix_.tiltFlat ? Uniform(0, 360) : 0;
    } else if (k < mix_.lineShare + mix_.circleShare + mix_.textShare) {
      d.ztyp = DrMozi;
      d.s = addText(i);
      d.mx1 = x, d.my1 = y, d.mx2 = x + mix_.textWidth, d.my2 = y;
    } else {
      d.ztyp = DrTen;
      d.tx1 = x, d.ty1 = y;
    }
    return d;
  }

  // A point on the sheet, for cursors and windows drawn after the drawing.
  std::pair<double, double> PointOnSheet() { return {Uniform(0, mix_.width), Uniform(0, mix_.height)}; }

 private:
  double unit() { return Uniform(0, 1); }
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

  DrawingMix mix_;
  std::mt19937 rng_;
};

// The median of a run's timings.
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

}  // namespace kelvo::bench
