// Character splitting and full-width / half-width classes of text strings.
#include "text/text_chars.h"

#include "platform/charset.h"

namespace kelvo {

namespace {

// The full-width class of the character of `units` units at `at`.
bool ZenkakuAt(const QChar* at, int units) {
  char32_t code = at[0].unicode();
  if (units == 2) code = QChar::surrogateToUcs4(at[0], at[1]);
  return IsDoubleWidth(code);
}

// Units of the character starting at i: 2 for a surrogate pair, otherwise 1.
int UnitsAt(const QChar* s, qsizetype size, qsizetype i) {
  return i + 1 < size && IsHighSurrogate(s[i].unicode()) && IsLowSurrogate(s[i + 1].unicode()) ? 2 : 1;
}

}  // namespace

bool IsMoziZenkaku(const QString& ch) {
  if (ch.isEmpty()) return false;
  return ZenkakuAt(ch.constData(), ch.size() == 2 ? UnitsAt(ch.constData(), 2, 0) : 1);
}

std::vector<MoziChar> SplitMoziChars(const QString& s) {
  std::vector<MoziChar> out;
  out.reserve(static_cast<size_t>(s.size()));
  const QChar* u = s.constData();
  for (qsizetype i = 0; i < s.size();) {
    MoziChar c;
    c.at = static_cast<int32_t>(i);
    c.units = static_cast<uint8_t>(UnitsAt(u, s.size(), i));
    c.zenkaku = ZenkakuAt(u + i, c.units);
    out.push_back(c);
    i += c.units;
  }
  return out;
}

double MoziCharWidth(const MoziChar& c, const MoziPitchSet& p) {
  if (c.zenkaku) return p.fw;
  return c.TwoUnitHalf() ? 2 * p.hw : p.hw;
}

double MoziCharSpacing(const MoziChar& c, const MoziPitchSet& p) {
  if (c.zenkaku) return p.fp;
  return c.TwoUnitHalf() ? 2 * p.hp : p.hp;
}

double MoziNaturalLength(const std::vector<MoziChar>& chars, const MoziPitchSet& p) {
  double t = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    t += MoziCharWidth(chars[i], p);
    if (i + 1 < chars.size()) t += MoziCharSpacing(chars[i], p);
  }
  return t;
}

}  // namespace kelvo
