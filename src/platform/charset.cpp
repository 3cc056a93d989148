// CP932 and other code pages through glibc iconv, the Japanese-locale half-width/full-width
// mapping, East Asian Width classes (UAX #11) and surrogate-aware character counting.
#include "platform/charset.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace kelvo {
namespace {

static_assert(std::endian::native == std::endian::little, "QString units are handed to iconv as UTF-16LE");

// One converter per code page, direction and thread: iconv_open loads a module and a converter
// carries shift state, so it is neither cheap to open nor safe to share between threads.
class IconvCache {
 public:
  ~IconvCache() {
    for (auto& [key, cd] : converters_)
      if (cd != invalid()) iconv_close(cd);
  }
  // nullopt-like: returns invalid() when the code page is unknown.
  iconv_t get(const char* to, const char* from) {
    // Texts of a file are converted one after another with the same pair: the last converter is
    // looked up without building a key.
    if (last_ == invalid() || std::strcmp(to, lastTo_.c_str()) != 0 || std::strcmp(from, lastFrom_.c_str()) != 0) {
      std::string key = std::string(to) + '\x01' + from;
      auto it = converters_.find(key);
      if (it == converters_.end()) it = converters_.emplace(key, iconv_open(to, from)).first;
      last_ = it->second;
      lastTo_ = to;
      lastFrom_ = from;
    }
    if (last_ != invalid()) iconv(last_, nullptr, nullptr, nullptr, nullptr);  // initial state
    return last_;
  }
  static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

 private:
  std::map<std::string, iconv_t> converters_;
  iconv_t last_ = invalid();          // the converter of the last call (invalid: none yet or unknown)
  std::string lastTo_, lastFrom_;     // and its code pages
};

IconvCache& Converters() {
  thread_local IconvCache cache;
  return cache;
}

constexpr char16_t kReplacement = 0xFFFD;

}  // namespace

QString FromCodePage(const QByteArray& bytes, const char* iconvName) {
  if (!iconvName) return QString::fromLatin1(bytes);
  iconv_t cd = Converters().get("UTF-16LE", iconvName);
  if (cd == IconvCache::invalid()) return QString::fromLatin1(bytes);
  // No code page gives more UTF-16 units than it has bytes, so the text is allocated once.
  QString out;
  out.reserve(bytes.size());
  char* in = const_cast<char*>(bytes.constData());  // iconv's signature; the input is not written
  size_t inLeft = static_cast<size_t>(bytes.size());
  char16_t buffer[512];
  while (inLeft > 0) {
    char* outPtr = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof buffer;
    size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const int err = errno;
    out.append(reinterpret_cast<const QChar*>(buffer), reinterpret_cast<char16_t*>(outPtr) - buffer);
    if (r != static_cast<size_t>(-1)) continue;
    if (err == E2BIG) continue;
    // An invalid or truncated sequence: one replacement character, then go on after its first
    // byte, so that a stray lead byte does not swallow the character that follows it.
    out.append(QChar(kReplacement));
    ++in;
    --inLeft;
  }
  return out;
}

QByteArray ToCodePage(const QString& text, const char* iconvName) {
  if (!iconvName) return text.toLatin1();
  iconv_t cd = Converters().get(iconvName, "UTF-16LE");
  if (cd == IconvCache::invalid()) return text.toLatin1();
  QByteArray out;
  out.reserve(text.size() * 2);
  const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
  char* in = const_cast<char*>(reinterpret_cast<const char*>(units));
  const char* inEnd = in + 2 * static_cast<size_t>(text.size());
  size_t inLeft = static_cast<size_t>(inEnd - in);
  char buffer[1024];
  bool flushed = false;
  while (!flushed) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t r;
    if (inLeft > 0) {
      r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    } else {
      r = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);  // return to the initial shift state
      if (r != static_cast<size_t>(-1)) flushed = true;
    }
    const int err = errno;
    out.append(buffer, outPtr - buffer);
    if (r != static_cast<size_t>(-1) || err == E2BIG) continue;
    if (inLeft == 0) break;  // the flush itself failed; nothing more can be written
    // A character the code page cannot hold (or a lone surrogate): '?' for the whole character,
    // written in the initial shift state: inside a double-byte run of a stateful page (JIS) it
    // would pair with the next byte into another character.
    char* resetPtr = buffer;
    size_t resetLeft = sizeof buffer;
    if (iconv(cd, nullptr, nullptr, &resetPtr, &resetLeft) != static_cast<size_t>(-1))
      out.append(buffer, resetPtr - buffer);
    out.append('?');
    size_t skip = 2;
    const char16_t u = *reinterpret_cast<const char16_t*>(in);
    if (IsHighSurrogate(u) && inLeft >= 4 && IsLowSurrogate(*reinterpret_cast<const char16_t*>(in + 2)))
      skip = 4;
    in += skip;
    inLeft -= skip;
  }
  return out;
}

namespace {

// CP932 holds the characters 0x00..0x7F as ASCII does (0x5C and 0x7E included), so such a text
// needs no converter.
bool IsAscii(const char* p, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i)
    if (static_cast<uint8_t>(p[i]) >= 0x80) return false;
  return true;
}
bool IsAscii(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0x80) return false;
  return true;
}

// CP932 decoding by table: CP932 carries no state, so each character is one byte or a lead and a
// trail byte, and the table is filled once by asking the converter itself about every byte and
// every pair; decoding the many short texts of a drawing then never enters iconv and gives what
// FromCodePage gives. Should the converter answer in a way this does not expect, the table is not
// used.
class Cp932Table {
 public:
  static const Cp932Table& Get() {
    static const Cp932Table table;
    return table;
  }
  bool usable() const { return usable_; }

  QString decode(const QByteArray& bytes) const {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString out(size, Qt::Uninitialized);
    QChar* o = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < size;) {
      const uint8_t b = p[i];
      char16_t u = kNone;
      qsizetype used = 1;
      if (!lead_[b]) {
        u = single_[b];
      } else if (i + 1 < size) {
        u = pair_[(b << 8) | p[i + 1]];
        used = 2;
      }
      // An undecodable byte, or a lead byte without its pair: one replacement, then go on after it.
      if (u == kNone) {
        u = kReplacement;
        used = 1;
      }
      o[n++] = QChar(u);
      i += used;
    }
    out.truncate(n);
    return out;
  }

 private:
  static constexpr char16_t kNone = 0xFFFF;  // no character (a noncharacter, which CP932 never yields)

  Cp932Table() {
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    pair_.assign(size_t{1} << 16, kNone);
    bool sound = true;
    for (int b = 0; b < 256 && sound; ++b) {
      const char one[1] = {static_cast<char>(b)};
      const Answer a = Ask(cd, one, 1);
      if (a.error == EINVAL && a.used == 0) {
        lead_[b] = true;
        for (int t = 0; t < 256 && sound; ++t) {
          const char two[2] = {static_cast<char>(b), static_cast<char>(t)};
          const Answer p = Ask(cd, two, 2);
          if (p.error == 0 && p.used == 2 && p.units == 1 && p.unit != kNone) pair_[(b << 8) | t] = p.unit;
          else if (!(p.error == EILSEQ && p.used == 0 && p.units == 0)) sound = false;
        }
      } else if (a.error == 0 && a.used == 1 && a.units == 1 && a.unit != kNone) {
        single_[b] = a.unit;
      } else if (!(a.error == EILSEQ && a.used == 0 && a.units == 0)) {
        sound = false;
      }
    }
    iconv_close(cd);
    usable_ = sound;
  }

  struct Answer {
    int error = 0;        // 0, or errno of a failed call
    size_t used = 0;      // bytes consumed
    size_t units = 0;     // UTF-16 units produced
    char16_t unit = 0;    // the first of them
  };
  static Answer Ask(iconv_t cd, const char* bytes, size_t n) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char16_t buffer[4];
    char* in = const_cast<char*>(bytes);
    size_t inLeft = n;
    char* outPtr = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof buffer;
    Answer a;
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) a.error = errno;
    a.used = n - inLeft;
    a.units = (sizeof buffer - outLeft) / 2;
    a.unit = buffer[0];
    return a;
  }

  bool usable_ = false;
  std::array<bool, 256> lead_{};
  std::array<char16_t, 256> single_ = [] {
    std::array<char16_t, 256> t{};
    t.fill(kNone);
    return t;
  }();
  std::vector<char16_t> pair_;  // indexed by lead byte * 256 + trail byte
};

// CP932 encoding by table, for the same reason: CP932 carries no state, so a text's bytes are
// those of its characters one after another. The table is filled a block of 256 characters at a
// time, as texts need them, by asking the converter about each; it is per thread, like the
// converters. A text holding a surrogate, and everything should the converter answer in a way
// this does not expect, goes through ToCodePage.
class Cp932Encoder {
 public:
  static Cp932Encoder& Get() {
    thread_local Cp932Encoder encoder;
    return encoder;
  }

  // The bytes of `text`, or false when the table cannot give them.
  bool encode(const QString& text, QByteArray& out) {
    if (!usable_) return false;
    out = QByteArray(2 * text.size(), Qt::Uninitialized);
    char* o = out.data();
    qsizetype n = 0;
    for (const QChar c : text) {
      const char16_t u = c.unicode();
      if (u >= 0xD800 && u <= 0xDFFF) return false;
      const size_t block = u >> 8;
      if (!filled_[block] && !fill(block)) return false;
      const uint16_t code = codes_[u];
      if (code == kNone) {
        o[n++] = '?';
      } else if (code < 0x100) {
        o[n++] = static_cast<char>(code);
      } else {
        o[n++] = static_cast<char>(code >> 8);
        o[n++] = static_cast<char>(code & 0xFF);
      }
    }
    out.truncate(n);
    return true;
  }

 private:
  static constexpr uint16_t kNone = 0xFFFF;  // no CP932 form (0xFF never leads a pair)

  bool fill(size_t block) {
    iconv_t cd = Converters().get("CP932", "UTF-16LE");
    if (cd == IconvCache::invalid()) return usable_ = false;
    if (codes_.empty()) codes_.assign(size_t{1} << 16, kNone);
    for (size_t low = 0; low < 256; ++low) {
      const char16_t u = static_cast<char16_t>((block << 8) | low);
      if (u >= 0xD800 && u <= 0xDFFF) continue;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      char* in = const_cast<char*>(reinterpret_cast<const char*>(&u));
      size_t inLeft = 2;
      unsigned char bytes[8];
      char* outPtr = reinterpret_cast<char*>(bytes);
      size_t outLeft = sizeof bytes;
      const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
      const int err = errno;
      const size_t written = sizeof bytes - outLeft;
      char* flushPtr = outPtr;
      size_t flushLeft = outLeft;
      const bool flushed = iconv(cd, nullptr, nullptr, &flushPtr, &flushLeft) != static_cast<size_t>(-1) &&
                           flushLeft == outLeft;
      if (!flushed) return usable_ = false;
      if (r == static_cast<size_t>(-1)) {
        if (err != EILSEQ || inLeft != 2 || written != 0) return usable_ = false;
        continue;  // unmappable: kNone
      }
      if (inLeft != 0) return usable_ = false;
      if (written == 1) {
        codes_[u] = bytes[0];
      } else if (written == 2 && bytes[0] >= 0x80) {
        codes_[u] = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
      } else {
        return usable_ = false;
      }
    }
    filled_[block] = true;
    return true;
  }

  bool usable_ = true;
  std::array<bool, 256> filled_{};
  std::vector<uint16_t> codes_;  // by UTF-16 unit: one byte (< 0x100), a lead and trail byte, or kNone
};

}  // namespace

QString FromCp932(const QByteArray& bytes) {
  if (IsAscii(bytes.constData(), bytes.size())) return QString::fromLatin1(bytes);
  const Cp932Table& table = Cp932Table::Get();
  if (table.usable()) return table.decode(bytes);
  return FromCodePage(bytes, "CP932");
}

QByteArray ToCp932(const QString& text) {
  if (IsAscii(text)) return text.toLatin1();
  QByteArray bytes;
  if (Cp932Encoder::Get().encode(text, bytes)) return bytes;
  return ToCodePage(text, "CP932");
}

bool IsCp932LeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

QByteArray CutCp932(const QByteArray& bytes, int capacity) {
  if (capacity <= 0) return {};
  if (bytes.size() <= capacity) return bytes;
  // Walk from the start: a trail byte can look like a lead byte, so only the walk knows.
  qsizetype i = 0;
  while (i < bytes.size()) {
    qsizetype len = IsCp932LeadByte(static_cast<uint8_t>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
    if (i + len > capacity) break;
    i += len;
  }
  return bytes.left(i);
}

QByteArray ToCp932Cut(const QString& text, int capacity) { return CutCp932(ToCp932(text), capacity); }

// ---------------------------------------------------------------------------------------------
// Half-width and full-width forms.

namespace {

// Full-width katakana (and the CJK signs that have half-width forms) for U+FF61..U+FF9F.
constexpr char16_t kFullFromHalfKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3,  // FF61..FF68
    0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC,  // FF69..FF70
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF,  // FF71..FF78
    0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF,  // FF79..FF80
    0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD,  // FF81..FF88
    0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF,  // FF89..FF90
    0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA,  // FF91..FF98
    0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,          // FF99..FF9F
};
static_assert(std::size(kFullFromHalfKana) == 0xFF9F - 0xFF61 + 1);

constexpr char16_t kHalfVoiced = 0xFF9E;
constexpr char16_t kHalfSemiVoiced = 0xFF9F;

// Signs of the Halfwidth and Fullwidth Forms block outside the ASCII pairs: U+FFE0..U+FFE6 pair
// with the Latin-1 signs (so U+FFE5 becomes U+00A5, not the backslash).
struct Pair {
  char16_t full, half;
};
constexpr Pair kSignPairs[] = {
    {0xFFE0, 0x00A2}, {0xFFE1, 0x00A3}, {0xFFE2, 0x00AC}, {0xFFE3, 0x00AF},
    {0xFFE4, 0x00A6}, {0xFFE5, 0x00A5}, {0xFFE6, 0x20A9},
};
// Half-width forms whose full-width counterparts live in other blocks; mapped only to full width,
// as those symbols are common in drawings and have no half-width glyph in the usual fonts.
constexpr Pair kHalfFormsToFull[] = {
    {0x2502, 0xFFE8}, {0x2190, 0xFFE9}, {0x2191, 0xFFEA}, {0x2192, 0xFFEB},
    {0x2193, 0xFFEC}, {0x25A0, 0xFFED}, {0x25CB, 0xFFEE},
};

// The other side of the pair whose `from` member is c, or 0.
template <size_t N>
char16_t Lookup(const Pair (&pairs)[N], char16_t Pair::*from, char16_t Pair::*to, char16_t c) {
  for (const Pair& p : pairs)
    if (p.*from == c) return p.*to;
  return 0;
}

// The voiced (dakuten) and semi-voiced (handakuten) katakana and the base each is made from.
char16_t VoicedOf(char16_t base) {
  if ((base >= 0x30AB && base <= 0x30C1 && (base - 0x30AB) % 2 == 0) ||  // カ..チ
      base == 0x30C4 || base == 0x30C6 || base == 0x30C8 ||                // ツ テ ト
      (base >= 0x30CF && base <= 0x30DB && (base - 0x30CF) % 3 == 0))      // ハ ヒ フ ヘ ホ
    return static_cast<char16_t>(base + 1);
  if (base == 0x30A6) return 0x30F4;  // ウ -> ヴ
  if (base == 0x30EF) return 0x30F7;  // ワ -> ヷ
  if (base == 0x30F2) return 0x30FA;  // ヲ -> ヺ
  return 0;
}

char16_t SemiVoicedOf(char16_t base) {
  if (base >= 0x30CF && base <= 0x30DB && (base - 0x30CF) % 3 == 0) return static_cast<char16_t>(base + 2);
  return 0;
}

// The half-width spelling of one full-width katakana or sign: one or two units, or 0 when none.
int HalfKana(char16_t c, char16_t out[2]) {
  for (int i = 0; i < static_cast<int>(std::size(kFullFromHalfKana)); ++i) {
    const char16_t full = kFullFromHalfKana[i];
    const char16_t half = static_cast<char16_t>(0xFF61 + i);
    if (full == c) {
      out[0] = half;
      return 1;
    }
    if (VoicedOf(full) == c) {
      out[0] = half;
      out[1] = kHalfVoiced;
      return 2;
    }
    if (SemiVoicedOf(full) == c) {
      out[0] = half;
      out[1] = kHalfSemiVoiced;
      return 2;
    }
  }
  if (c == 0x3099) {  // combining voiced marks
    out[0] = kHalfVoiced;
    return 1;
  }
  if (c == 0x309A) {
    out[0] = kHalfSemiVoiced;
    return 1;
  }
  return 0;
}

}  // namespace

QString ToHalfWidthForm(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c >= 0xFF01 && c <= 0xFF5E) {
      out += QChar(static_cast<char16_t>(c - 0xFF01 + 0x21));
      continue;
    }
    if (c == 0x3000) {
      out += QLatin1Char(' ');
      continue;
    }
    if (char16_t half = Lookup(kSignPairs, &Pair::full, &Pair::half, c)) {
      out += QChar(half);
      continue;
    }
    char16_t half[2];
    if (int n = (c >= 0x3000 && c <= 0x30FF) ? HalfKana(c, half) : 0) {
      out += QChar(half[0]);
      if (n == 2) out += QChar(half[1]);
      continue;
    }
    out += qc;
  }
  return out;
}

QString ToFullWidthForm(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x21 && c <= 0x7E) {
      out += QChar(static_cast<char16_t>(c - 0x21 + 0xFF01));
      continue;
    }
    if (c == 0x20) {
      out += QChar(0x3000);
      continue;
    }
    if (c >= 0xFF61 && c <= 0xFF9F) {
      const char16_t full = kFullFromHalfKana[c - 0xFF61];
      const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
      char16_t combined = 0;
      if (next == kHalfVoiced) combined = VoicedOf(full);
      else if (next == kHalfSemiVoiced) combined = SemiVoicedOf(full);
      if (combined) {
        out += QChar(combined);
        ++i;
      } else {
        out += QChar(full);
      }
      continue;
    }
    char16_t full = Lookup(kSignPairs, &Pair::half, &Pair::full, c);
    if (!full) full = Lookup(kHalfFormsToFull, &Pair::half, &Pair::full, c);
    if (full) {
      out += QChar(full);
      continue;
    }
    out += text[i];
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// East Asian Width.

namespace {

struct WidthRange {
  char32_t first, last;
  EastAsianWidth width;
};

constexpr EastAsianWidth A = EastAsianWidth::Ambiguous;
constexpr EastAsianWidth W = EastAsianWidth::Wide;
constexpr EastAsianWidth F = EastAsianWidth::FullWidth;
constexpr EastAsianWidth H = EastAsianWidth::HalfWidth;
constexpr EastAsianWidth Na = EastAsianWidth::Narrow;

// The classes of UAX #11 (Unicode 14) other than Neutral, sorted; everything else is Neutral.
// Unassigned code points between two ranges of one class are given that class, which keeps the
// table short; the CJK ideograph blocks and planes 2 and 3 are Wide as a whole.
constexpr WidthRange kWidths[] = {
    {0x0020, 0x007E, Na}, {0x00A1, 0x00A1, A}, {0x00A2, 0x00A3, Na}, {0x00A4, 0x00A4, A},
    {0x00A5, 0x00A6, Na}, {0x00A7, 0x00A8, A}, {0x00AA, 0x00AA, A}, {0x00AC, 0x00AC, Na},
    {0x00AD, 0x00AE, A}, {0x00AF, 0x00AF, Na}, {0x00B0, 0x00B4, A}, {0x00B6, 0x00BA, A},
    {0x00BC, 0x00BF, A}, {0x00C6, 0x00C6, A}, {0x00D0, 0x00D0, A}, {0x00D7, 0x00D8, A},
    {0x00DE, 0x00E1, A}, {0x00E6, 0x00E6, A}, {0x00E8, 0x00EA, A}, {0x00EC, 0x00ED, A},
    {0x00F0, 0x00F0, A}, {0x00F2, 0x00F3, A}, {0x00F7, 0x00FA, A}, {0x00FC, 0x00FC, A},
    {0x00FE, 0x00FE, A}, {0x0101, 0x0101, A}, {0x0111, 0x0111, A}, {0x0113, 0x0113, A},
    {0x011B, 0x011B, A}, {0x0126, 0x0127, A}, {0x012B, 0x012B, A}, {0x0131, 0x0133, A},
    {0x0138, 0x0138, A}, {0x013F, 0x0142, A}, {0x0144, 0x0144, A}, {0x0148, 0x014B, A},
    {0x014D, 0x014D, A}, {0x0152, 0x0153, A}, {0x0166, 0x0167, A}, {0x016B, 0x016B, A},
    {0x01CE, 0x01CE, A}, {0x01D0, 0x01D0, A}, {0x01D2, 0x01D2, A}, {0x01D4, 0x01D4, A},
    {0x01D6, 0x01D6, A}, {0x01D8, 0x01D8, A}, {0x01DA, 0x01DA, A}, {0x01DC, 0x01DC, A},
    {0x0251, 0x0251, A}, {0x0261, 0x0261, A}, {0x02C4, 0x02C4, A}, {0x02C7, 0x02C7, A},
    {0x02C9, 0x02CB, A}, {0x02CD, 0x02CD, A}, {0x02D0, 0x02D0, A}, {0x02D8, 0x02DB, A},
    {0x02DD, 0x02DD, A}, {0x02DF, 0x02DF, A}, {0x0300, 0x036F, A}, {0x0391, 0x03A9, A},
    {0x03B1, 0x03C1, A}, {0x03C3, 0x03C9, A}, {0x0401, 0x0401, A}, {0x0410, 0x044F, A},
    {0x0451, 0x0451, A}, {0x1100, 0x115F, W}, {0x2010, 0x2010, A}, {0x2013, 0x2016, A},
    {0x2018, 0x2019, A}, {0x201C, 0x201D, A}, {0x2020, 0x2022, A}, {0x2024, 0x2027, A},
    {0x2030, 0x2030, A}, {0x2032, 0x2033, A}, {0x2035, 0x2035, A}, {0x203B, 0x203B, A},
    {0x203E, 0x203E, A}, {0x2074, 0x2074, A}, {0x207F, 0x207F, A}, {0x2081, 0x2084, A},
    {0x20A9, 0x20A9, H}, {0x20AC, 0x20AC, A}, {0x2103, 0x2103, A}, {0x2105, 0x2105, A},
    {0x2109, 0x2109, A}, {0x2113, 0x2113, A}, {0x2116, 0x2116, A}, {0x2121, 0x2122, A},
    {0x2126, 0x2126, A}, {0x212B, 0x212B, A}, {0x2153, 0x2154, A}, {0x215B, 0x215E, A},
    {0x2160, 0x216B, A}, {0x2170, 0x2179, A}, {0x2189, 0x2189, A}, {0x2190, 0x2199, A},
    {0x21B8, 0x21B9, A}, {0x21D2, 0x21D2, A}, {0x21D4, 0x21D4, A}, {0x21E7, 0x21E7, A},
    {0x2200, 0x2200, A}, {0x2202, 0x2203, A}, {0x2207, 0x2208, A}, {0x220B, 0x220B, A},
    {0x220F, 0x220F, A}, {0x2211, 0x2211, A}, {0x2215, 0x2215, A}, {0x221A, 0x221A, A},
    {0x221D, 0x2220, A}, {0x2223, 0x2223, A}, {0x2225, 0x2225, A}, {0x2227, 0x222C, A},
    {0x222E, 0x222E, A}, {0x2234, 0x2237, A}, {0x223C, 0x223D, A}, {0x2248, 0x2248, A},
    {0x224C, 0x224C, A}, {0x2252, 0x2252, A}, {0x2260, 0x2261, A}, {0x2264, 0x2267, A},
    {0x226A, 0x226B, A}, {0x226E, 0x226F, A}, {0x2282, 0x2283, A}, {0x2286, 0x2287, A},
    {0x2295, 0x2295, A}, {0x2299, 0x2299, A}, {0x22A5, 0x22A5, A}, {0x22BF, 0x22BF, A},
    {0x2312, 0x2312, A}, {0x231A, 0x231B, W}, {0x2329, 0x232A, W}, {0x23E9, 0x23EC, W},
    {0x23F0, 0x23F0, W}, {0x23F3, 0x23F3, W}, {0x2460, 0x24E9, A}, {0x24EB, 0x254B, A},
    {0x2550, 0x2573, A}, {0x2580, 0x258F, A}, {0x2592, 0x2595, A}, {0x25A0, 0x25A1, A},
    {0x25A3, 0x25A9, A}, {0x25B2, 0x25B3, A}, {0x25B6, 0x25B7, A}, {0x25BC, 0x25BD, A},
    {0x25C0, 0x25C1, A}, {0x25C6, 0x25C8, A}, {0x25CB, 0x25CB, A}, {0x25CE, 0x25D1, A},
    {0x25E2, 0x25E5, A}, {0x25EF, 0x25EF, A}, {0x25FD, 0x25FE, W}, {0x2605, 0x2606, A},
    {0x2609, 0x2609, A}, {0x260E, 0x260F, A}, {0x2614, 0x2615, W}, {0x261C, 0x261C, A},
    {0x261E, 0x261E, A}, {0x2640, 0x2640, A}, {0x2642, 0x2642, A}, {0x2648, 0x2653, W},
    {0x2660, 0x2661, A}, {0x2663, 0x2665, A}, {0x2667, 0x266A, A}, {0x266C, 0x266D, A},
    {0x266F, 0x266F, A}, {0x267F, 0x267F, W}, {0x2693, 0x2693, W}, {0x269E, 0x269F, A},
    {0x26A1, 0x26A1, W}, {0x26AA, 0x26AB, W}, {0x26BD, 0x26BE, W}, {0x26BF, 0x26BF, A},
    {0x26C4, 0x26C5, W}, {0x26C6, 0x26CD, A}, {0x26CE, 0x26CE, W}, {0x26CF, 0x26D3, A},
    {0x26D4, 0x26D4, W}, {0x26D5, 0x26E1, A}, {0x26E3, 0x26E3, A}, {0x26E8, 0x26E9, A},
    {0x26EA, 0x26EA, W}, {0x26EB, 0x26F1, A}, {0x26F2, 0x26F3, W}, {0x26F4, 0x26F4, A},
    {0x26F5, 0x26F5, W}, {0x26F6, 0x26F9, A}, {0x26FA, 0x26FA, W}, {0x26FB, 0x26FC, A},
    {0x26FD, 0x26FD, W}, {0x26FE, 0x26FF, A}, {0x2705, 0x2705, W}, {0x270A, 0x270B, W},
    {0x2728, 0x2728, W}, {0x273D, 0x273D, A}, {0x274C, 0x274C, W}, {0x274E, 0x274E, W},
    {0x2753, 0x2755, W}, {0x2757, 0x2757, W}, {0x2776, 0x277F, A}, {0x2795, 0x2797, W},
    {0x27B0, 0x27B0, W}, {0x27BF, 0x27BF, W}, {0x27E6, 0x27ED, Na}, {0x2985, 0x2986, Na},
    {0x2B1B, 0x2B1C, W}, {0x2B50, 0x2B50, W}, {0x2B55, 0x2B55, W}, {0x2B56, 0x2B59, A},
    {0x2E80, 0x2FFB, W}, {0x3000, 0x3000, F}, {0x3001, 0x303E, W}, {0x3041, 0x3247, W},
    {0x3248, 0x324F, A}, {0x3250, 0x4DBF, W}, {0x4E00, 0xA4C6, W}, {0xA960, 0xA97C, W},
    {0xAC00, 0xD7A3, W}, {0xE000, 0xF8FF, A}, {0xF900, 0xFAFF, W}, {0xFE00, 0xFE0F, A},
    {0xFE10, 0xFE19, W}, {0xFE30, 0xFE6B, W}, {0xFF01, 0xFF60, F}, {0xFF61, 0xFFDC, H},
    {0xFFE0, 0xFFE6, F}, {0xFFE8, 0xFFEE, H}, {0xFFFD, 0xFFFD, A}, {0x16FE0, 0x1B2FB, W},
    {0x1F004, 0x1F004, W}, {0x1F0CF, 0x1F0CF, W}, {0x1F100, 0x1F10A, A}, {0x1F110, 0x1F12D, A},
    {0x1F130, 0x1F169, A}, {0x1F170, 0x1F18D, A}, {0x1F18E, 0x1F18E, W}, {0x1F18F, 0x1F190, A},
    {0x1F191, 0x1F19A, W}, {0x1F19B, 0x1F1AC, A}, {0x1F200, 0x1F320, W}, {0x1F32D, 0x1F335, W},
    {0x1F337, 0x1F37C, W}, {0x1F37E, 0x1F393, W}, {0x1F3A0, 0x1F3CA, W}, {0x1F3CF, 0x1F3D3, W},
    {0x1F3E0, 0x1F3F0, W}, {0x1F3F4, 0x1F3F4, W}, {0x1F3F8, 0x1F43E, W}, {0x1F440, 0x1F440, W},
    {0x1F442, 0x1F4FC, W}, {0x1F4FF, 0x1F53D, W}, {0x1F54B, 0x1F54E, W}, {0x1F550, 0x1F567, W},
    {0x1F57A, 0x1F57A, W}, {0x1F595, 0x1F596, W}, {0x1F5A4, 0x1F5A4, W}, {0x1F5FB, 0x1F64F, W},
    {0x1F680, 0x1F6C5, W}, {0x1F6CC, 0x1F6CC, W}, {0x1F6D0, 0x1F6D2, W}, {0x1F6D5, 0x1F6DF, W},
    {0x1F6EB, 0x1F6EC, W}, {0x1F6F4, 0x1F6FC, W}, {0x1F7E0, 0x1F7F0, W}, {0x1F90C, 0x1F93A, W},
    {0x1F93C, 0x1F945, W}, {0x1F947, 0x1F9FF, W}, {0x1FA70, 0x1FAF6, W}, {0x20000, 0x3FFFD, W},
    {0xE0100, 0x10FFFD, A},
};

}  // namespace

EastAsianWidth EastAsianWidthOf(char32_t c) {
  // ASCII, most of the characters measured, without the search: the table's first range is the
  // printable ASCII characters and its next begins above ASCII.
  static_assert(kWidths[0].first == 0x20 && kWidths[0].last == 0x7E && kWidths[1].first > 0x7F);
  if (c < 0x80) return c >= 0x20 && c <= 0x7E ? EastAsianWidth::Narrow : EastAsianWidth::Neutral;
  auto it = std::upper_bound(std::begin(kWidths), std::end(kWidths), c,
                             [](char32_t v, const WidthRange& r) { return v < r.first; });
  if (it == std::begin(kWidths)) return EastAsianWidth::Neutral;
  --it;
  return c <= it->last ? it->width : EastAsianWidth::Neutral;
}

bool IsDoubleWidth(char32_t c) {
  const EastAsianWidth w = EastAsianWidthOf(c);
  return w == EastAsianWidth::FullWidth || w == EastAsianWidth::Wide || w == EastAsianWidth::Ambiguous;
}

// ---------------------------------------------------------------------------------------------
// Surrogate pairs.

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

namespace {

// Units taken by the character at unit index i: 2 for a well-formed pair, else 1.
qsizetype CharUnits(const QString& text, qsizetype i) {
  const bool pair =
      i + 1 < text.size() && IsHighSurrogate(text[i].unicode()) && IsLowSurrogate(text[i + 1].unicode());
  return pair ? 2 : 1;
}

}  // namespace

int CharacterCount(const QString& text) {
  int n = 0;
  for (qsizetype i = 0; i < text.size(); i += CharUnits(text, i)) ++n;
  return n;
}

QString CharacterMid(const QString& text, int start, int count) {
  if (count <= 0) return {};
  if (start < 0) start = 0;
  qsizetype i = 0;
  for (int k = 0; k < start && i < text.size(); ++k) i += CharUnits(text, i);
  qsizetype j = i;
  for (int k = 0; k < count && j < text.size(); ++k) j += CharUnits(text, j);
  return text.mid(i, j - i);
}

}  // namespace kelvo
