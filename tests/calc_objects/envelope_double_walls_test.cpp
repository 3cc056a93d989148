// The envelope of walls drawn as continuous double lines: at random angles, thicknesses and
// places, a wall running into a through wall opens the face it meets between its two lines.
#include "calc_objects/continuous/continuous_drawing.h"
#include "calc_objects/continuous/continuous_engine_fixture.h"
#include "calc_objects/envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kelvo {
namespace {

Tpointdbl At(const Tpointdbl& p, double a, double d) { return {p.x + d * std::cos(a), p.y + d * std::sin(a)}; }

// The committed lines of a run of double lines through `points`, as the canvas commits a run
// ended by its confirm.
std::vector<Rdata> DoubleWall(std::initializer_list<Tpointdbl> points, double w) {
  Engine t(1);
  t.v.W1 = t.v.W2 = w;
  t.Pick(points);
  t.e.FTan_Ren = true;
  const Tpointdbl last = *(points.end() - 1);
  t.Live({last.x + 37, last.y + 11});
  t.e.Hozon_Kakutei();
  std::vector<Rdata> out;
  for (const RFigureElement& f : t.e.FSenData) {
    Rdata d;
    d.ztyp = DrSen;
    d.col = 1, d.typ = 1;
    d.x1 = f.sen.x1, d.y1 = f.sen.y1, d.x2 = f.sen.x2, d.y2 = f.sen.y2;
    out.push_back(d);
  }
  return out;
}

double DistanceToSegment(const Tpointdbl& p, const Rdata& l) {
  const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - l.x1) * dx + (p.y - l.y1) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (l.x1 + t * dx), p.y - (l.y1 + t * dy));
}

// Whether the segment has a part in the box (Liang and Barsky's clip).
bool TouchesBox(const Rdata& l, double x0, double y0, double x1, double y1) {
  double t0 = 0, t1 = 1;
  const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {l.x1 - x0, x1 - l.x1, l.y1 - y0, y1 - l.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  return true;
}

TEST(EnvelopeOfDoubleWalls, ATJunctionOpensTheFaceItMeets) {
  std::mt19937 rng(20261217);
  std::uniform_real_distribution<double> angle(0, 2 * M_PI), unit(0, 1);
  const double pi2 = M_PI / 2;
  for (int run = 0; run < 400; ++run) {
    const double a = run % 4 == 0 ? std::round(angle(rng) / pi2) * pi2 : angle(rng);
    const double w = 2 + 10 * unit(rng);
    const Tpointdbl O{300 * unit(rng) - 150, 300 * unit(rng) - 150};
    // The through wall, with a corner far outside the window as a run of walls has.
    const Tpointdbl K = At(O, a, 600);
    const std::vector<Rdata> through = DoubleWall({At(O, a, -600), K, At(K, a + pi2, 400)}, w);
    // The meeting wall starts on the through wall's centre line or on its face, and turns far away.
    const double side = run % 2 ? 1 : -1;
    const Tpointdbl Q = At(At(O, a, 200 * unit(rng) - 100), a + side * pi2, run % 3 == 0 ? w : 0);
    const Tpointdbl R = At(Q, a + side * pi2, 500);
    const std::vector<Rdata> meeting = DoubleWall({Q, R, At(R, a, 300)}, w);
    // The window around the junction: the through wall crosses it, the meeting wall enters it.
    const double h = 4 * w + 20 * unit(rng);
    const Tpointdbl C = At(Q, a + side * pi2, h / 2);
    THourakukei2 env(C.x - h, C.y - h, C.x + h, C.y + h, 1 + 7 * unit(rng));
    // As the canvas hands over only the lines with a part in the window.
    for (const std::vector<Rdata>* lines : {&through, &meeting})
      for (const Rdata& d : *lines)
        if (TouchesBox(d, C.x - h, C.y - h, C.x + h, C.y + h)) env.Add(d);
    env.HoKeiAll();
    // The face met, halfway between the meeting wall's lines, carries no line any more.
    const Tpointdbl onFace = At(At(Q, a + side * pi2, -(run % 3 == 0 ? w : 0)), a + side * pi2, w);
    for (const Rdata& r : env.FKakogoData) {
      if (DistanceToSegment(onFace, r) < 1e-6) {
        ADD_FAILURE() << "run " << run << ": angle " << a * 180 / M_PI << ", thickness " << w
                      << ", the face stays closed by (" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2
                      << ")";
        break;
      }
    }
  }
}

}  // namespace
}  // namespace kelvo
