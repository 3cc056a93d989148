// Rounding and integer conversions with the program's fixed semantics
// (halves to even for Round, toward zero for Trunc) and range-checked 32-bit forms.
#pragma once

#include <cstdint>
#include <optional>

namespace kelvo {

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN gives 0; values beyond
// the 64-bit range saturate, so a wild value never becomes undefined behaviour.
int64_t Round(double x);
// Toward zero (-2.7 -> -2).
int64_t Trunc(double x);
// Toward minus infinity and plus infinity.
int64_t Floor(double x);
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
int32_t TruncInt32Sat(double x);
int32_t FloorInt32Sat(double x);

}  // namespace kelvo
