// The one π and the degree/radian factors every layer uses, so that no file keeps its own copy.
#pragma once

#include <numbers>

namespace kelvo {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDegToRad = std::numbers::pi / 180.0;
inline constexpr double kRadToDeg = 180.0 / std::numbers::pi;

}  // namespace kelvo
