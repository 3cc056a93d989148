// The view transform handed to every drawing routine: the display scale, the visible world box and
// the device size, with the world-to-device conversions the screen, printer and thumbnails share.
#pragma once

#include "platform/numeric.h"

#include <cmath>
#include <cstdint>

namespace kelvo {

struct ViewTransform {
  double mm = 0;        // device pixels per screen millimetre
  double Fbairitu = 0;  // screen millimetres per paper millimetre
  double left_x = 0, left_y = 0;    // lower-left corner of the visible world box
  double Right_x = 0, Right_y = 0;  // upper-right corner
  int32_t width = 0, height = 0;    // device size in pixels

  // Device column of a world x: Floor(mm * Fbairitu * (x - left_x)). A point far outside the
  // view (a huge figure zoomed in) lands on the nearest 32-bit column, never on a wrapped one.
  int32_t WorldToPixelX(double x) const { return FloorInt32Sat(mm * Fbairitu * (x - left_x)); }
  // Device row of a world y: height - Floor(mm * Fbairitu * (y - left_y)); world y grows upward.
  int32_t WorldToPixelY(double y) const {
    const double u = mm * Fbairitu * (y - left_y);
    if (u > -4503599627370496.0 && u < 4503599627370496.0) {
      // Below 2^52 the floor and the difference are exact in 64-bit integers, as they are in doubles.
      int64_t f = static_cast<int64_t>(u);
      f -= int64_t(static_cast<double>(f) > u);
      const int64_t r = int64_t(height) - f;
      return r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : int32_t(r);
    }
    return FloorInt32Sat(height - std::floor(u));
  }
  // Pixels per world millimetre; 1e-6 before the first fit so that nothing divides by zero.
  double PixelsPerWorldMm() const {
    const double k = mm * Fbairitu;
    return k == 0 ? 1e-6 : k;
  }
  // World point of a device point.
  void PixelToWorld(int32_t X, int32_t Y, double& x, double& y) const {
    const double k = PixelsPerWorldMm();
    x = X / k + left_x;
    y = (height - Y) / k + left_y;
  }
};

}  // namespace kelvo
