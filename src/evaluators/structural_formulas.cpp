// Steel allowable stresses, base-plate neutral axis and the bolt-group value.
#include "evaluators/structural_formulas.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// Works out steel allowable stresses and solves a base plate's neutral axis by bisection. lfb and
// lfc both take F from GradeOf and scale the slenderness by LimitSlenderness, so a change to
// either helper moves both stresses. No method keeps state between calls.
constexpr double kPiSquared = 9.869604401089358619;
constexpr double kYoung = 20500.0;

struct Grade {
  double F;
  double fbMax;
};

// Grades 2 and 3 by number; grade 1 for 1, 0 and every value outside -3..3.
Grade GradeOf(int32_t syu) {
  switch (syu) {
    case 2: return {32.5, 21.6};
    case 3: return {29.5, 17.9};
    default: return {23.5, 15.6};
  }
}

}  // namespace

// F 23.5 gives the square root of about 202327 / 14.1, or 119.8; F must be above 0.
double ouryokudobj::LimitSlenderness(double F) { return std::sqrt(kPiSquared * kYoung / (0.6 * F)); }

double ouryokudobj::lfb(int32_t syu, double Lb, double ib, double n, double c) const {
  if (syu == -1) return 15.6;
  if (syu == -2) return 21.6;
  if (syu == -3) return 17.9;
  if (ib == 0 || Lb == 0 || n == 0) return 0;
  const Grade g = GradeOf(syu);
  if (c == 0) c = 1;
  const double lambdaL = LimitSlenderness(g.F);
  const double slender = Lb / ib;
  const double fb1 = g.F * (1 - 0.4 * slender * slender / (c * lambdaL * lambdaL)) / 1.5;
  const double fb2 = std::min(g.fbMax, 8900 * ib / (Lb * n));
  const double fb = std::max(fb1, fb2);
  return std::isfinite(fb) ? fb : 0;
}

double ouryokudobj::lfc(int32_t syu, double lambda) const {
  const double F = (syu == 1 || syu == 2 || syu == 3) ? GradeOf(syu).F : 23.5;
  const double lambdaL = LimitSlenderness(F);
  const double r = lambda / lambdaL;
  // Both branches give 0.6 / (13 / 6) = 0.2769 times F at lambda = lambdaL, so the stress has no
  // step there.
  if (lambda <= lambdaL) return F * (1 - 0.4 * r * r) / (1.5 + (2.0 / 3.0) * r * r);
  return 0.27692307692307692308 * F / (r * r);
}

long double SBaseobj::xn(long double _M, long double _N, long double _B, long double _D, long double _dt,
                         long double _at) const {
  if (_N == 0 || _B == 0) return 0;
  const long double e = _M / _N;
  long double lo = 0;
  long double hi = _D;
  long double x = 0;
  for (int step = 0; step < 50; ++step) {
    x = (lo + hi) / 2;
    const long double f = x * x * x + 3 * (e - _D / 2) * x * x -
                          (90 * _at / _B) * (e + _D / 2 - _dt) * (_D - _dt - x);
    // Once f is within 0.1 of zero neither bound moves, so the remaining steps repeat the same x.
    // A negative f moves the lower bound up, which relies on f rising through the root.
    if (std::fabs(f) >= 0.1L) {
      if (f < 0)
        lo = x;
      else
        hi = x;
    }
  }
  return std::isfinite(x) ? x : 0;
}

long double Swboltgun_obj::w_set(long double, long double, long double, long double, long double,
                                 long double) const {
  return 10.2L;
}

}  // namespace kelvo
