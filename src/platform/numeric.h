// Rounding and integer conversions with the program's fixed semantics
// (halves to even for Round, toward zero for Trunc) and range-checked 32-bit forms.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace kelvo {

namespace numeric_detail {
// An integral double as a 64-bit or 32-bit integer: NaN gives 0, beyond the range the nearest bound.
inline int64_t Saturate64(double integral) {
  if (integral != integral) return 0;
  if (integral >= 9223372036854775808.0) return INT64_MAX;
  if (integral < -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(integral);
}
inline int32_t Saturate32(double integral) {
  if (integral != integral) return 0;
  if (integral > 2147483647.0) return INT32_MAX;
  if (integral < -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(integral);
}
}  // namespace numeric_detail

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN gives 0; values beyond
// the 64-bit range saturate, so a wild value never becomes undefined behaviour.
int64_t Round(double x);
// Toward zero (-2.7 -> -2). Inline: drawing code converts millions of coordinates per redraw.
inline int64_t Trunc(double x) {
  // Inside the 64-bit range the conversion itself truncates (NaN fails both tests): a few
  // instructions where the rounding and the range tests take many.
  if (x > -9223372036854775808.0 && x < 9223372036854775808.0) return static_cast<int64_t>(x);
  return numeric_detail::Saturate64(std::trunc(x));
}
// Toward minus infinity and plus infinity.
inline int64_t Floor(double x) { return numeric_detail::Saturate64(std::floor(x)); }
int64_t Ceil(double x);
// Fractional part with the sign of x: x - Trunc(x) (Frac(-2.75) == -0.75).
double Frac(double x);

// Checked conversions to 32-bit integers: nothing when x is NaN or the result leaves the range.
std::optional<int32_t> RoundToInt32(double x);
std::optional<int32_t> TruncToInt32(double x);
std::optional<int32_t> FloorToInt32(double x);
std::optional<int32_t> CeilToInt32(double x);

// Saturating 32-bit forms for device coordinates: NaN gives 0, out of range gives the nearest bound.
int32_t RoundInt32Sat(double x);
inline int32_t TruncInt32Sat(double x) { return numeric_detail::Saturate32(std::trunc(x)); }
inline int32_t FloorInt32Sat(double x) {
  // Inside the 32-bit range: truncated by the conversion, then one down where that went up.
  if (x > -2147483648.0 && x < 2147483648.0) {
    const int32_t t = static_cast<int32_t>(x);
    return t - int32_t(static_cast<double>(t) > x);
  }
  return numeric_detail::Saturate32(std::floor(x));
}

}  // namespace kelvo
