// A second reading of the stairs and the division ticks of the continuous drawing: both figures
// written again, plainly, from what the user is promised, and compared on random inputs.
#include "calc_objects/continuous/continuous_drawing.h"
#include "calc_objects/continuous/continuous_engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

struct Seg {
  double x1, y1, x2, y2;
};

// Stairs: the fewest steps that keep every rise at or below the riser (a rise over a whole
// number of risers by less than 0.0001 of one still counts that number), at least one; each
// step a riser slanted back by the kick and a tread of the full run, running towards the end.
std::vector<Seg> StairsByHand(double sx, double sy, double ex, double ey, double tread, double riser, double kick) {
  const double rises = std::fabs(ey - sy) / riser;
  int n = static_cast<int>(std::ceil(rises - 1e-4));
  if (n < 1) n = 1;
  const double dir = ex < sx ? -1 : 1, rise = (ey - sy) / n;
  std::vector<Seg> out;
  double x = sx, y = sy;
  for (int i = 0; i < n; ++i) {
    const double nx = x - dir * kick, ny = y + rise;
    out.push_back({x, y, nx, ny});
    out.push_back({nx, ny, x + dir * tread, ny});
    x += dir * tread;
    y = ny;
  }
  return out;
}

// Ticks across a step: the step cut into equal parts (by count) or into parts of the spacing
// (the last part may be short, a remainder of a ten-thousandth of a spacing or less does not
// count); one tick at every inner cut, `left` to the left and `right` to the right, each length
// shrinking from its full value at the start to ratio times it at the end.
std::vector<Seg> TicksByHand(double sx, double sy, double ex, double ey, int count, double pitch, double left,
                             double right, double ratio) {
  const double L = std::hypot(ex - sx, ey - sy);
  int parts = count;
  double spacing = 0;
  if (pitch > 0.0001) {
    parts = static_cast<int>(std::floor(L / pitch));
    if (L / pitch - parts > 1e-4) ++parts;
    spacing = pitch;
  } else if (parts > 0) {
    spacing = L / parts;
  }
  std::vector<Seg> out;
  if (parts < 2 || L == 0) return out;
  const double ux = (ex - sx) / L, uy = (ey - sy) / L;
  for (int i = 1; i < parts; ++i) {
    const double f = static_cast<double>(i) / parts;
    const double px = sx + ux * spacing * i, py = sy + uy * spacing * i;
    const double a = left * (1 - f * (1 - ratio)), b = right * (1 - f * (1 - ratio));
    out.push_back({px - uy * a, py + ux * a, px + uy * b, py - ux * b});
  }
  return out;
}

void ExpectSame(const std::vector<Seg>& want, const TRFigure& got, const char* what, int round) {
  ASSERT_EQ(got.size(), want.size()) << what << " round " << round;
  for (size_t i = 0; i < want.size(); ++i) {
    const RSendata& s = got[i].sen;
    const double d = std::fabs(s.x1 - want[i].x1) + std::fabs(s.y1 - want[i].y1) + std::fabs(s.x2 - want[i].x2) +
                     std::fabs(s.y2 - want[i].y2);
    ASSERT_LT(d, 1e-6) << what << " round " << round << " record " << i;
  }
}

TEST(ContinuousSecondReading, StairsAgreeWithAPlainReadingOnRandomFlights) {
  std::mt19937 rng(20261214);
  std::uniform_real_distribution<double> coord(-50, 50), size(50, 400);
  std::uniform_int_distribution<int> whole(0, 8), scales(0, 2);
  const double scaleOf[] = {1, 50, 100};
  for (int round = 0; round < 400; ++round) {
    Engine t(6);
    const double scale = scaleOf[scales(rng)];
    t.v.Kai_Fumi = size(rng);
    t.v.Kai_Keage = size(rng);
    t.v.Kai_Kekomi = size(rng) / 10;
    const double sx = coord(rng), sy = coord(rng), ex = coord(rng);
    // Every fourth flight rises an exact number of risers, where the step count is most fragile.
    const double ey = round % 4 == 0 ? sy + whole(rng) * t.v.Kai_Keage / scale : coord(rng);
    t.Pick({{sx, sy}}, scale);
    t.Live({ex, ey}, scale);
    ExpectSame(StairsByHand(sx, sy, ex, ey, t.v.Kai_Fumi / scale, t.v.Kai_Keage / scale, t.v.Kai_Kekomi / scale),
               t.e.FSenData, "stairs", round);
  }
}

TEST(ContinuousSecondReading, DivisionTicksAgreeWithAPlainReadingOnRandomSteps) {
  std::mt19937 rng(1214);
  std::uniform_real_distribution<double> coord(-100, 100), len(0, 20), ratio(0.2, 1.8);
  std::uniform_int_distribution<int> count(0, 12), mode(0, 1);
  for (int round = 0; round < 400; ++round) {
    Engine t(11);
    t.v.W1 = len(rng);
    t.v.W2 = len(rng);
    t.v.Bun_SyusokuHi = ratio(rng);
    t.v.Bun_Kazu = static_cast<uint16_t>(count(rng));
    t.v.Bun_Pitch = mode(rng) == 0 ? 0 : 5 + len(rng);
    const double sx = coord(rng), sy = coord(rng), ex = coord(rng), ey = coord(rng);
    t.Pick({{sx, sy}});
    t.Live({ex, ey});
    ExpectSame(TicksByHand(sx, sy, ex, ey, t.v.Bun_Kazu, t.v.Bun_Pitch, t.v.W1, t.v.W2, t.v.Bun_SyusokuHi),
               t.e.FSenData, "ticks", round);
  }
}

}  // namespace
}  // namespace kelvo
