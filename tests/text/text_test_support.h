// Shared helpers of the text tests: styles and the rotated frame of a laid-out text.
#pragma once

#include "geometry/geometry_records.h"

#include <cmath>

namespace kelvo::test {

inline Rmoziretu2 Style(uint16_t haba, uint16_t takasa, int16_t pitch) {
  Rmoziretu2 s;
  s.Haba = haba;
  s.takasa = takasa;
  s.Pitch = pitch;
  return s;
}

// The world point at advance a along the text and lift b across it, for a text starting at
// (x0, y0) at angle degrees.
struct Frame {
  double x0, y0, angle;
  double X(double a, double b) const {
    const double r = angle * 0.017453292519943295;
    return x0 + a * std::cos(r) - b * std::sin(r);
  }
  double Y(double a, double b) const {
    const double r = angle * 0.017453292519943295;
    return y0 + a * std::sin(r) + b * std::cos(r);
  }
};

}  // namespace kelvo::test
