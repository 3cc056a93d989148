// Character splitting and full-width / half-width classes of text strings.
#include "text/text_chars.h"

#include "platform/charset.h"

namespace kelvo {

bool IsMoziZenkaku(const QString& ch) {
  if (ch.isEmpty()) return false;
  char32_t code = ch.at(0).unicode();
  if (ch.size() == 2 && IsHighSurrogate(ch.at(0).unicode()) && IsLowSurrogate(ch.at(1).unicode()))
    code = QChar::surrogateToUcs4(ch.at(0), ch.at(1));
  return IsDoubleWidth(code);
}

std::vector<MoziChar> SplitMoziChars(const QString& s) {
  std::vector<MoziChar> out;
  out.reserve(static_cast<size_t>(s.size()));
  for (qsizetype i = 0; i < s.size(); ++i) {
    int len = 1;
    if (i + 1 < s.size() && IsHighSurrogate(s.at(i).unicode()) && IsLowSurrogate(s.at(i + 1).unicode()))
      len = 2;
    MoziChar c;
    c.text = s.mid(i, len);
    c.zenkaku = IsMoziZenkaku(c.text);
    out.push_back(std::move(c));
    i += len - 1;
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
