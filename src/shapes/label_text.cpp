// Label preparation of the thumbnails: date codes, size-code marks and the spread of a text ending
// in a middle dot.
#include "shapes/label_text.h"

#include "platform/charset.h"

#include <algorithm>

namespace kelvo {

namespace {
constexpr QChar kFullDot(0x30FB);  // "・"
constexpr QChar kHalfDot(0xFF65);  // "･"
}  // namespace

// Takes one UTF-16 unit; the high half of a surrogate pair counts as full width without asking
// IsDoubleWidth.
bool LabelUnitFullWidth(QChar unit) { return unit.isHighSurrogate() || IsDoubleWidth(unit.unicode()); }

bool ExpandDateCode(QString& text, const TextClock& clock) {
  if (text.size() != 2) return false;
  const QChar lead = text.at(0), key = text.at(1);
  if (lead != u'$' && lead != u'&' && lead != u'%') return false;
  // Only the date parts are label codes (not the file names the text placeholders also know),
  // and "%" reads as "&": the part as a number right-aligned in two columns.
  if (QStringView(u"YymdHh").indexOf(key) < 0) return false;
  // Works on a copy, so a failed replacement leaves the caller's text as it was; "%y" is looked up
  // as "&y".
  QString code = text;
  if (lead == u'%') code[0] = u'&';
  if (!ReplaceMoziPlaceholder(code, clock.Now(), QString(), QString())) return false;
  text = code;
  return true;
}

// Marks past the room are still cut from the text, just not recorded. "ab^uc" becomes "abc" with
// position 3, the 1-based place of the unit after the mark. A "^" before anything else stays.
bool ExtractMarkCodes(QString& text, std::span<int32_t> positions, int32_t capacity, std::span<int32_t> kinds) {
  if (!text.contains(QLatin1String("^u")) && !text.contains(QLatin1String("^d"))) return false;
  // A negative capacity must become 0 before the cast, or it would turn into a huge size.
  const size_t room = std::min({static_cast<size_t>(std::max(capacity, 0)), positions.size(), kinds.size()});
  size_t marks = 0;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'^' && i + 1 < text.size() && (text[i + 1] == u'u' || text[i + 1] == u'd')) {
      if (marks < room) {
        kinds[marks] = text[i + 1] == u'u' ? kMarkRaised : kMarkLowered;
        positions[marks] = static_cast<int32_t>(out.size() + 1);
        ++marks;
      }
      ++i;
      continue;
    }
    out.append(text[i]);
  }
  text = out;
  return true;
}

// Only the false returns set count; fp and hp change only when the text is spread.
bool PrepareLabelText(QString& text, double& fp, double& hp, int32_t capacity, std::span<int32_t> kinds,
                      std::span<int32_t> positions, int32_t& count, double hw, double fw, const TextClock& clock) {
  if (ExpandDateCode(text, clock)) return true;
  ExtractMarkCodes(text, positions, capacity, kinds);
  const qsizetype L = text.size();
  const bool endsInDot = L > 0 && (text[L - 1] == kFullDot || text[L - 1] == kHalfDot);
  const bool twoHalfDots = L >= 2 && text[L - 1] == kHalfDot && text[L - 2] == kHalfDot;
  if (!endsInDot || twoHalfDots) {
    count = static_cast<int32_t>(L);
    return false;
  }
  // The natural width, dots and spacings included.
  double T = 0;
  for (qsizetype i = 0; i < L; ++i) {
    const bool full = LabelUnitFullWidth(text[i]);
    T += full ? fw : hw;
    if (i + 1 < L) T += full ? fp : hp;
  }
  // Inner dots go too; T was measured before, so their width passes into the gaps.
  QString rest = text;
  rest.remove(kFullDot);
  rest.remove(kHalfDot);
  int j = 0, k = 0;
  for (QChar c : rest) (LabelUnitFullWidth(c) ? j : k) += 1;
  // Also keeps an empty rest from back() and the divisors below above zero.
  if (j <= 1) {
    count = static_cast<int32_t>(L);
    return false;
  }
  const bool lastFull = LabelUnitFullWidth(rest.back());
  const double w = T - (j * fw + k * hw);
  // A half-width gap is half a full one. With two full-width characters, fw 10 and T 34, w is 14,
  // so fp is 14 and hp 7.
  if (lastFull && text[L - 1] == kFullDot) {
    fp = w / (0.5 * k + j - 1);
    hp = w / (2.0 * j + k - 2);
  } else {
    fp = w / (0.5 * k + j - 0.5);
    hp = w / (2.0 * j + k - 1);
  }
  text = rest;
  return true;
}

}  // namespace kelvo
