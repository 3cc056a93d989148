// A line element to feed the calculation objects, shared by their test helpers.
#pragma once

#include "store/element_record.h"

namespace kelvo::test {

// A line element from (x1, y1) to (x2, y2).
inline Rdata LineElement(double x1, double y1, double x2, double y2) {
  Rdata d;
  d.ztyp = DrSen;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

}  // namespace kelvo::test
