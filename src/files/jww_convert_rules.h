// Small rules the two JWW conversion directions share: finiteness of values from outside, angle
// wrapping, the narrowest arc a file keeps, the default font of texts, the pen of a text style and
// the JWW open options.
#pragma once

#include "drawing/drawing.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "settings/program_settings.h"

#include <QByteArray>
#include <QString>

#include <cmath>

namespace kelvo::jww_rules {

// True when every value is a finite number; values from a file are tested before they are placed,
// measured or turned into integers.
template <class... D>
bool Finite(D... v) {
  return (std::isfinite(v) && ...);
}

inline double Deg(double rad) { return rad * kRadToDeg; }

// An arc whose start and end angles (degrees, wrapped) lie closer than this is too narrow to read
// and is dropped; the writer turns such an arc into a whole figure, which is how it is drawn, so
// that every arc it writes comes back.
inline constexpr double kNarrowestArc = 0.001;
inline bool ArcTooNarrow(double kaisikaku, double syurokaku) {
  return std::abs(syurokaku - kaisikaku) < kNarrowestArc;
}

// The font of a text without one, in CP932: "ＭＳ ゴシック".
inline QByteArray DefaultFontBytes() {
  static const QByteArray bytes = ToCp932(QStringLiteral("ＭＳ ゴシック"));
  return bytes;
}

// The pen a text of style n is written with: the first pen 1..8 whose screen colour is the style's,
// else 2 (and 2 for a style beyond the table).
inline uint16_t TextStylePen(const Drawing& d, int n) {
  if (n < 0 || n > 60) return 2;
  const uint32_t colour = d.FMyMoziRetu[n].col;
  for (int i = 1; i <= 8; ++i)
    if (d.pens.Pen_color[i] == colour) return static_cast<uint16_t>(i);
  return 2;
}

// The JWW open options of the program's settings.
inline const JwwOpenSettingsRec& OpenSettings() { return settings().jwwOpen; }

}  // namespace kelvo::jww_rules
