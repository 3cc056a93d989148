// Small rules the two JWW conversion directions share: finiteness of values from outside, the
// default font of texts and the JWW open options in force.
#pragma once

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

// The font of a text without one, in CP932: "ＭＳ ゴシック".
inline QByteArray DefaultFontBytes() {
  static const QByteArray bytes = ToCp932(QStringLiteral("ＭＳ ゴシック"));
  return bytes;
}

// The JWW open options of the program's settings.
inline const JwwOpenSettingsRec& OpenSettings() { return settings().jwwOpen; }

}  // namespace kelvo::jww_rules
