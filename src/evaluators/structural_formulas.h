// Steel allowable stresses (bending and compression), the neutral axis of a column base plate
// and the bolt-group value used by the calculation sheet's structural functions.
#pragma once

#include <cstdint>

namespace kelvo {

// Allowable stresses of steel members in kN/cm², lengths in cm, E = 20500 kN/cm².
class ouryokudobj {
 public:
  // Allowable bending stress for grade `syu` (-1..-3 give the grade's largest value at once).
  // A divisor of zero (Lb, ib or n) gives 0: the formula has no value there.
  double lfb(int32_t syu, double Lb, double ib, double n, double c) const;
  // Allowable compressive stress for the slenderness `lambda`.
  double lfc(int32_t syu, double lambda) const;

  // Limiting slenderness of a grade with design strength F.
  static double LimitSlenderness(double F);
};

// Neutral axis of a base plate under a moment and an axial force.
class SBaseobj {
 public:
  // 50 bisection steps on [0, _D]; _N = 0 or _B = 0 gives 0 (the quotient has no value).
  long double xn(long double _M, long double _N, long double _B, long double _D, long double _dt,
                 long double _at) const;
};

// A bolt-group value; the fields are kept for the layout of the object and never read.
class Swboltgun_obj {
 public:
  double w_xm = 0;  // not read
  double w_ym = 0;  // not read
  // The bolt-group value; the arguments (kind, counts and pitches) do not change it: always 10.2.
  long double w_set(long double _typ, long double _n1, long double _p1, long double _n2, long double _p2,
                    long double _p3) const;
};

}  // namespace kelvo
