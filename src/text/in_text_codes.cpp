// The in-text code passes of the text layout.
#include "text/in_text_codes.h"

namespace kelvo {
namespace {

constexpr char16_t kNakaguro = 0x30FB;         // "・"
constexpr char16_t kHankakuNakaguro = 0xFF65;  // "･"

// One pass: removes every occurrence of the code "^letter", first to last, giving its kind to
// the character that ends up right behind it. Removing a code can join a caret and a letter into
// a new code ("^^uu"), which the same pass removes too. Done in one sweep in place: a character
// survives or pairs with the caret before it, and a survivor that follows removed characters is
// the one a removal left right behind it.
void CodePass(MoziCodeWork& w, char16_t letter, uint8_t kind) {
  size_t kept = 0;
  bool removedBefore = false;
  for (size_t i = 0; i < w.chars.size(); ++i) {
    if (kept > 0 && w.Is(w.chars[kept - 1], u'^') && w.Is(w.chars[i], letter)) {
      --kept;
      removedBefore = true;
      continue;
    }
    w.chars[kept] = w.chars[i];
    w.kinds[kept] = removedBefore ? kind : w.kinds[i];
    ++kept;
    removedBefore = false;
  }
  w.chars.resize(kept);
  w.kinds.resize(kept);
}

}  // namespace

void MoziCodeWork::Assign(const QString& s) {
  text = s;
  chars = SplitMoziChars(text);
  kinds.assign(chars.size(), kMoziPlain);
}

int MoziCodeWork::Units() const {
  int n = 0;
  for (const auto& c : chars) n += c.units;
  return n;
}

void MoziCodeWork::PopBack(size_t count) {
  const size_t n = chars.size() < count ? 0 : chars.size() - count;
  chars.resize(n);
  kinds.resize(n);
}

void Soeji_check(MoziCodeWork& w) {
  CodePass(w, u'u', kMoziUpper);
  CodePass(w, u'd', kMoziLower);
  CodePass(w, u'c', kMoziCentre);
  CodePass(w, u'O', kMoziInside);
  CodePass(w, u'o', kMoziInside);
}

void Kasane_check(MoziCodeWork& w) {
  CodePass(w, u'B', kMoziOver);
  CodePass(w, u'b', kMoziHalfOver);
}

void Kintou_check(MoziCodeWork& w) {
  const size_t n = w.chars.size();
  if (n <= 2) return;
  const MoziChar& last = w.chars[n - 1];
  if (!w.Is(last, kNakaguro) && !w.Is(last, kHankakuNakaguro)) return;
  if (w.Is(last, kHankakuNakaguro) && w.Is(w.chars[n - 2], kHankakuNakaguro)) return;
  const bool endedInNakaguro = w.Is(last, kNakaguro);

  const double t = MoziNaturalLength(w.chars, w.pitch);
  if (w.Is(w.chars.back(), kHankakuNakaguro)) w.PopBack(1);
  while (!w.chars.empty() && w.Is(w.chars.back(), kNakaguro)) w.PopBack(1);

  // A half-width character of two units behaves as two half-width characters.
  double f = 0, h = 0;
  for (const auto& c : w.chars) {
    if (c.zenkaku)
      f += 1;
    else
      h += c.TwoUnitHalf() ? 2 : 1;
  }
  const bool lastZenkaku = !w.chars.empty() && w.chars.back().zenkaku;
  const double room = t - (f * w.pitch.fw + h * w.pitch.hw);
  auto nonZero = [](double d) { return d == 0 ? 0.0000001 : d; };
  if (lastZenkaku && endedInNakaguro) {
    w.pitch.fp = room / nonZero(0.5 * h + f - 1);
    w.pitch.hp = room / nonZero(2 * f + h - 2);
  } else {
    w.pitch.fp = room / nonZero(0.5 * h + f - 0.5);
    w.pitch.hp = room / nonZero(2 * f + h - 1);
  }
}

void Asshuku_check(MoziCodeWork& w) {
  const size_t n = w.chars.size();
  if (w.Units() <= 3 || n < 2) return;
  const MoziChar& digit = w.chars[n - 1];
  if (!w.Is(w.chars[n - 2], u'^') || digit.units != 1) return;
  const char16_t unit = w.text.at(digit.at).unicode();
  if (unit < u'1' || unit > u'9') return;
  const int count = unit - u'0';
  w.PopBack(2);
  const double t = MoziNaturalLength(w.chars, w.pitch);
  // A text with no length (zero width and spacing) has nothing to compress.
  if (t == 0) return;
  const double ratio = (t - count * w.pitch.hw) / t;
  w.bairitu = ratio;
  w.pitch.fw *= ratio;
  w.pitch.hw *= ratio;
  w.pitch.fp *= ratio;
  w.pitch.hp *= ratio;
}

}  // namespace kelvo
