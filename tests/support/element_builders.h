// Circle and ellipse element records for the tests: one builder per meaning of the extra
// arguments, so that no two test files read the same call differently.
#pragma once

#include "store/element_record.h"

namespace kelvo::test {

// A circle or an arc: centre, radius, start and end angles in degrees (equal angles: a whole circle).
inline Rdata CircleElement(double cx, double cy, double r, double start = 0, double end = 0) {
  Rdata d;
  d.ztyp = Dren;
  d.ex1 = cx;
  d.ey1 = cy;
  d.r = r;
  d.henpei = 1;
  d.kaisikaku = start;
  d.syurokaku = end;
  return d;
}

// A whole circle, or an ellipse of flattening `henpei` turned by `tilt` degrees.
inline Rdata EllipseElement(double cx, double cy, double r, double henpei = 1, double tilt = 0) {
  Rdata d = CircleElement(cx, cy, r);
  d.henpei = henpei;
  d.katamuki = tilt;
  return d;
}

}  // namespace kelvo::test
