// Elements the main window's tests draw with.
#pragma once

#include "store/element_record.h"

namespace kelvo::test {

// A solid line of pen 1 from (x1, y1) to (x2, y2).
inline Rdata Line(double x1, double y1, double x2, double y2, uint8_t pen = 1) {
  Rdata d;
  d.ztyp = DrSen;
  d.col = pen, d.typ = 1;
  d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
  return d;
}

}  // namespace kelvo::test
