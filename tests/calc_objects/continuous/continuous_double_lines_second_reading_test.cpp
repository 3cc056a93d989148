// A second model of the continuous double-line run with two spacings (the right-hand line at W1,
// the left-hand one at W2), compared with the engine on seeded random runs of picked points.
#include "calc_objects/continuous/continuous_engine_fixture.h"
#include "calc_objects/second_reading_model.h"
#include "calc_objects/seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// ---- the model, written from what the run promises ----
namespace ref {
namespace nisen {

struct Run {
  double W1 = 50, W2 = 50, scale = 1, akiS = 0, akiE = 0;
  bool endLines = false;
};

// The right-hand line at w1 and the left-hand one at w2, both keeping P->Q's direction; a step
// shorter than 1e-4 both ways stands for both.
inline std::pair<Seg, Seg> Pair(Pt P, Pt Q, double w1, double w2) {
  const double dx = Q.x - P.x, dy = Q.y - P.y;
  if (std::fabs(dx) < 1e-4 && std::fabs(dy) < 1e-4) return {{P, Q}, {P, Q}};
  const double L = std::sqrt(dx * dx + dy * dy);
  const Pt r{dy / L, -dx / L};
  return {{{P.x + w1 * r.x, P.y + w1 * r.y}, {Q.x + w1 * r.x, Q.y + w1 * r.y}},
          {{P.x - w2 * r.x, P.y - w2 * r.y}, {Q.x - w2 * r.x, Q.y - w2 * r.y}}};
}

// Parallel for a mitre: a run that steps straight back along its last step makes two lines
// parallel but for rounding, whose crossing lies anywhere; a sine below 1e-9 counts as parallel.
inline bool Parallel(const Seg& a, const Seg& b) {
  const double c = std::fabs(Cross(a, b));
  return c <= 1e-12 || c <= 1e-9 * Dist(a.a, a.b) * Dist(b.a, b.b);
}

// a's end and b's start to the crossing of their lines, unless they are parallel
inline void Mitre(Seg& a, Seg& b) {
  Pt x;
  if (Parallel(a, b) || !LineLine(a, b, x)) return;
  a.b = b.a = x;
}

// The records of the run through `pts` (at least one) with the live point `live`.
inline std::vector<Seg> Lines(const std::vector<Pt>& pts, Pt live, const Run& r) {
  const double w1 = r.W1 / r.scale, w2 = r.W2 / r.scale;
  const bool one = (r.W1 == 0 && r.W2 == 0) || r.W1 + r.W2 == 0;
  std::vector<Seg> out;
  if (pts.size() == 1) {
    const Pt P = pts[0];
    const double A = Dir(P, live), d = Dist(P, live);
    const auto [f, s] = Pair(Polar(A, r.akiS / r.scale, P), Polar(A, d - r.akiE / r.scale, P), w1, w2);
    out.push_back(f);
    if (one) return out;
    out.push_back(s);
    if (r.endLines) out.push_back({f.a, s.a}), out.push_back({f.b, s.b});
    return out;
  }
  for (size_t j = 1; j < pts.size(); ++j) {
    const auto [f, s] = Pair(pts[j - 1], pts[j], w1, w2);
    out.push_back(f);
    const size_t n = out.size();
    if (!one) {
      out.push_back(s);
      if (j >= 2 && !Parallel(out[n - 3], out[n - 1])) {
        Mitre(out[n - 3], out[n - 1]);
        Mitre(out[n - 2], out[n]);
      }
    } else if (j >= 2 && !(r.W1 == 0 && r.W2 == 0)) {
      Mitre(out[n - 2], out[n - 1]);
    }
  }
  const auto [f, s] = Pair(pts.back(), live, w1, w2);
  out.push_back(f);
  out.push_back(one ? Seg{f.a, {f.a.x + 0.001, f.a.y + 0.001}} : s);
  return out;
}

}  // namespace nisen
}  // namespace ref

namespace kelvo {
namespace {

using ref::Pt;
using ref::Seg;

std::string Listed(const std::vector<Seg>& v) {
  std::string s;
  for (const Seg& x : v) s += "\n    " + ref::Str(x);
  return s;
}

// The engine's records for a run picked through `pts` with the live point `live`; `stored` gets
// the points as the engine keeps them.
std::vector<Seg> RealRun(const std::vector<Pt>& pts, Pt live, const ref::nisen::Run& run, std::vector<Pt>& stored) {
  Engine t(1);
  t.v.W1 = run.W1, t.v.W2 = run.W2, t.v.Aki_S = run.akiS, t.v.Aki_E = run.akiE;
  t.v.Tansen_Han = run.endLines ? 1 : 0;
  std::vector<Tpointdbl> picks;
  for (const Pt& p : pts) picks.push_back({p.x, p.y});
  t.Pick(picks, run.scale);
  t.Live({live.x, live.y}, run.scale);
  std::vector<Seg> got;
  for (const RFigureElement& e : t.e.FSenData) got.push_back({{e.sen.x1, e.sen.y1}, {e.sen.x2, e.sen.y2}});
  stored.clear();
  for (size_t i = 1; i <= static_cast<size_t>(t.e.kazu); ++i) stored.push_back({t.e.FSp_X[i], t.e.FSp_Y[i]});
  return got;
}

// Runs on which the engine once parted from the model: each steps straight back along its last
// step, the mitre met two lines parallel but for rounding and sent a corner some 1e18 away.
TEST(ContinuousDoubleLinesSecondReading, InputsThatOnceDisagreed) {
  struct Row {
    const char* what;
    ref::nisen::Run run;
    std::vector<Pt> pts;
    Pt live;
  };
  const Row rows[] = {
      {"back along a slanted step, offsets rounded",
       {30, 100, 0.5, 116.00652857686006, 56.138635579747671, false},
       {{-1000, -1000}, {-2000, -2000}, {0, 0}, {1000, -3000}, {1000, -3000}},
       {2874.239801305358, -2425.1757713597867}},
      {"back along a vertical step whose start the corner before had moved",
       {132.42597038526239, 17.333850394035068, 0.5, 0, 0, true},
       {{44.476567684112496, -274.55734477654113}, {-100, 0}, {-100, -200}, {-100, 0}, {100, 0}},
       {-281.35689996357883, -156.78268396067696}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<Pt> stored;
    const auto got = RealRun(row.pts, row.live, row.run, stored);
    const auto want = ref::nisen::Lines(stored, row.live, row.run);
    ASSERT_EQ(got.size(), want.size()) << Listed(got);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_LE(ref::Dist(got[i].a, want[i].a) + ref::Dist(got[i].b, want[i].b), 1e-6) << Listed(got);
      for (const Pt& p : {got[i].a, got[i].b}) EXPECT_LT(std::max(std::fabs(p.x), std::fabs(p.y)), 1e4) << Listed(got);
    }
  }
}

TEST(ContinuousDoubleLinesSecondReading, RandomRunsWithTwoSpacingsAgreeWithTheModel) {
  test::SeededRandom r(20270318);
  int agree = 0, total = 0, shown = 0;
  std::string bad;
  for (int n = 0; n < 3000; ++n) {
    ref::nisen::Run run;
    const double spacings[] = {0, 50, 75, 100, -50, 30};
    run.W1 = r.Chance(0.3) ? r.Uni(-100, 200) : spacings[r.Int(0, 5)];
    run.W2 = r.Chance(0.15) ? -run.W1 : r.Chance(0.3) ? r.Uni(-100, 200) : spacings[r.Int(0, 5)];
    const double scales[] = {1, 50, 100, 0.5};
    run.scale = scales[r.Int(0, 3)];
    if (r.Chance(0.3)) run.akiS = r.Uni(0, 300), run.akiE = r.Uni(0, 300);
    run.endLines = r.Chance(0.5);
    // points on a grid (right angles, runs straight on, steps back), anywhere, or repeated
    const double k = std::pow(10.0, r.Int(-2, 3)), far = r.Chance(0.2) ? 1e6 : 0;
    std::vector<Pt> pts;
    const int count = r.Int(1, 6);
    for (int c = 0; c < count; ++c) {
      Pt p = r.Chance(0.6) ? Pt{10.0 * r.Int(-3, 3), 10.0 * r.Int(-3, 3)} : Pt{r.Uni(-30, 30), r.Uni(-30, 30)};
      if (c > 0 && r.Chance(0.1)) p = pts.back();
      pts.push_back(p);
    }
    Pt live{r.Uni(-30, 30), r.Uni(-30, 30)};
    for (Pt* p : {&live}) *p = {p->x * k + far, p->y * k + far};
    for (Pt& p : pts) p = {p.x * k + far, p.y * k + far};

    std::vector<Pt> stored;
    const auto got = RealRun(pts, live, run, stored);
    const auto want = ref::nisen::Lines(stored, live, run);

    const double tol = 1e-9 * (std::fabs(far) + 100 * k + std::fabs(run.W1) + std::fabs(run.W2));
    bool same = got.size() == want.size();
    for (size_t i = 0; same && i < got.size(); ++i)
      same = ref::Dist(got[i].a, want[i].a) <= tol && ref::Dist(got[i].b, want[i].b) <= tol;
    ++total;
    if (same) {
      ++agree;
    } else if (shown++ < 4) {
      char b[200];
      std::snprintf(b, sizeof b, "\n#%d W1 %.17g W2 %.17g scale %g aki %.17g/%.17g ends %d points:", n, run.W1, run.W2,
                    run.scale, run.akiS, run.akiE, run.endLines);
      bad += b;
      for (const Pt& p : stored) std::snprintf(b, sizeof b, " (%.17g, %.17g)", p.x, p.y), bad += b;
      std::snprintf(b, sizeof b, " live (%.17g, %.17g)", live.x, live.y);
      bad += b + std::string("\n  real:") + Listed(got) + "\n  model:" + Listed(want);
    }
  }
  EXPECT_EQ(agree, total) << bad;
  std::printf("double-line runs agreeing with the model: %d of %d\n", agree, total);
}

}  // namespace
}  // namespace kelvo
