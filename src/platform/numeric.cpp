// Rounding and integer conversions with the program's fixed semantics.
#include "platform/numeric.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace kelvo {
namespace {

using numeric_detail::Saturate32;
using numeric_detail::Saturate64;

std::optional<int32_t> Checked32(double integral) {
  if (std::isnan(integral)) return std::nullopt;
  if (integral > 2147483647.0 || integral < -2147483648.0) return std::nullopt;
  return static_cast<int32_t>(integral);
}

double RoundHalfEven(double x) {
  // nearbyint follows the current rounding mode; the program never changes it from
  // round-to-nearest, but be explicit rather than rely on it.
  if (std::fegetround() == FE_TONEAREST) return std::nearbyint(x);
  const double f = std::floor(x);
  const double d = x - f;
  if (d > 0.5) return f + 1.0;
  if (d < 0.5) return f;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

}  // namespace

int64_t Round(double x) { return Saturate64(RoundHalfEven(x)); }
int64_t Ceil(double x) { return Saturate64(std::ceil(x)); }
double Frac(double x) { return x - std::trunc(x); }

std::optional<int32_t> RoundToInt32(double x) { return Checked32(RoundHalfEven(x)); }
std::optional<int32_t> TruncToInt32(double x) { return Checked32(std::trunc(x)); }
std::optional<int32_t> FloorToInt32(double x) { return Checked32(std::floor(x)); }
std::optional<int32_t> CeilToInt32(double x) { return Checked32(std::ceil(x)); }

int32_t RoundInt32Sat(double x) { return Saturate32(RoundHalfEven(x)); }

}  // namespace kelvo
