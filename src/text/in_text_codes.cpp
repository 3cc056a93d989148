// The in-text code passes of the text layout.
#include "text/in_text_codes.h"

namespace kelvo {
namespace {

const QString kNakaguro = QString(QChar(0x30FB));      // "・"
const QString kHankakuNakaguro = QString(QChar(0xFF65)); // "･"

bool IsUnit(const MoziChar& c, QChar u) { return c.text.size() == 1 && c.text.at(0) == u; }

// One pass: removes every occurrence of the code "^letter", first to last, giving its kind to
// the character that ends up right behind it. Removing a code can join a caret and a letter into
// a new code ("^^uu"), which the same pass removes too. Done in one sweep: a character survives
// or pairs with the caret before it, and a survivor that follows removed characters is the one
// a removal left right behind it.
void CodePass(MoziCodeWork& w, QChar letter, uint8_t kind) {
  std::vector<MoziChar> chars;
  std::vector<uint8_t> kinds;
  chars.reserve(w.chars.size());
  kinds.reserve(w.kinds.size());
  bool removedBefore = false;
  for (size_t i = 0; i < w.chars.size(); ++i) {
    if (!chars.empty() && IsUnit(chars.back(), u'^') && IsUnit(w.chars[i], letter)) {
      chars.pop_back();
      kinds.pop_back();
      removedBefore = true;
      continue;
    }
    chars.push_back(std::move(w.chars[i]));
    kinds.push_back(removedBefore ? kind : w.kinds[i]);
    removedBefore = false;
  }
  w.chars = std::move(chars);
  w.kinds = std::move(kinds);
}

}  // namespace

void MoziCodeWork::Assign(const QString& text) {
  chars = SplitMoziChars(text);
  kinds.assign(chars.size(), kMoziPlain);
}

int MoziCodeWork::Units() const {
  int n = 0;
  for (const auto& c : chars) n += static_cast<int>(c.text.size());
  return n;
}

void MoziCodeWork::Erase(size_t index, size_t count) {
  if (index >= chars.size()) return;
  const size_t end = std::min(chars.size(), index + count);
  chars.erase(chars.begin() + static_cast<long>(index), chars.begin() + static_cast<long>(end));
  kinds.erase(kinds.begin() + static_cast<long>(index), kinds.begin() + static_cast<long>(end));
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
  const QString& last = w.chars[n - 1].text;
  if (last != kNakaguro && last != kHankakuNakaguro) return;
  if (last == kHankakuNakaguro && w.chars[n - 2].text == kHankakuNakaguro) return;
  const bool endedInNakaguro = last == kNakaguro;

  const double t = MoziNaturalLength(w.chars, w.pitch);
  if (w.chars.back().text == kHankakuNakaguro) w.Erase(w.chars.size() - 1, 1);
  while (!w.chars.empty() && w.chars.back().text == kNakaguro) w.Erase(w.chars.size() - 1, 1);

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
  const QString& caret = w.chars[n - 2].text;
  const QString& digit = w.chars[n - 1].text;
  if (caret != QStringLiteral("^") || digit.size() != 1 || digit.at(0) < u'1' || digit.at(0) > u'9') return;
  const int count = digit.at(0).unicode() - u'0';
  w.Erase(n - 2, 2);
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
