// Number and text formatting with '.' always: general and fixed forms rounded half away from zero
// on the exact decimal value of the double, a printf-like formatter, Trim and number parsing.
#include "platform/format.h"

#include "platform/charset.h"
#include "platform/format_columns.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvo {
namespace {

// A double in fixed or scientific form with `precision` digits after the point, correctly
// rounded (to nearest, ties to even, on the exact binary value) and independent of the C locale.
std::string ToChars(double a, std::chars_format fmt, int precision) {
  std::string out(static_cast<size_t>(precision) + 400, '\0');
  auto [ptr, ec] = std::to_chars(out.data(), out.data() + out.size(), a, fmt, precision);
  if (ec != std::errc()) return {};
  out.resize(static_cast<size_t>(ptr - out.data()));
  return out;
}

// Adds one unit in the last place of a string of decimal digits; returns true when the carry ran
// out of the front (all nines), in which case the digits are now all zeros.
bool IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      digits[i] = static_cast<char>(digits[i] + 1);
      return false;
    }
  }
  return true;
}

// Keeps only the digit characters of s (drops the point of a "%f"/"%e" mantissa).
std::string DigitsOnly(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c >= '0' && c <= '9') out.push_back(c);
  return out;
}

// SignificantDigitsTo without printing the expansion, for the values drawings are made of: a is
// scaled by the power of ten (10^0 .. 10^22, each exact in a double) that brings it among the
// sig-digit integers, the product is held exactly as the sum of two doubles (fma), and that sum
// is rounded half away from zero. Returns false, writing nothing, for any other value.
bool RoundByScaling(double a, int sig, char* digits, int& exp10) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (sig > 15 || !(a >= 1e-30) || !(a < 1e30)) return false;
  uint64_t bits = 0;
  std::memcpy(&bits, &a, sizeof bits);
  const int binaryExp = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
  // floor(log10 a) is this or one more.
  int e = static_cast<int>(std::floor(binaryExp * 0.30102999566398120));
  const double low = kPow10[sig - 1], high = kPow10[sig];
  for (int pass = 0; pass < 2; ++pass) {
    const int k = sig - 1 - e;
    if (k < 0 || k > 22) return false;
    const double hi = a * kPow10[k];
    const double lo = std::fma(a, kPow10[k], -hi);  // a x 10^k == hi + lo exactly
    if (hi > high || (hi == high && lo >= 0)) {
      ++e;
      continue;
    }
    if (hi < low || (hi == low && lo < 0)) return false;
    // hi < 10^15: its fraction and the half are multiples of its ulp, and |lo| is at most half
    // an ulp, so lo only decides when the fraction is exactly one half.
    const double whole = std::floor(hi);
    const double beyondHalf = (hi - whole) - 0.5;
    const bool up = beyondHalf > 0 || (beyondHalf == 0 && lo >= 0);
    auto n = static_cast<uint64_t>(whole) + (up ? 1 : 0);
    if (n == static_cast<uint64_t>(high)) {  // rounded up to the next power of ten
      n /= 10;
      ++e;
    }
    for (int i = sig; i-- > 0; n /= 10) digits[i] = static_cast<char>('0' + n % 10);
    exp10 = e;
    return true;
  }
  return false;
}

// The digits of |a| (finite, > 0) in scientific form rounded half away from zero to `sig`
// significant digits: returns the digits and sets exp10 so that a ~ d.ddd x 10^exp10.
// Past the values RoundByScaling takes, the first print carries three guard digits, correctly
// rounded by the C library; only when they read exactly "500" can the exact expansion decide, and
// then the whole expansion is printed (a double never has more than 767 significant digits).
void SignificantDigitsTo(double a, int sig, char* digits, int& exp10) {
  if (RoundByScaling(a, sig, digits, exp10)) return;
  // "d.ddd...e+XX" with sig + 2 places: at most 33 digits, a point and a five-character exponent.
  char text[48];
  const auto split = [&](const char* first, const char* last, char* out) {
    const char* p = first;
    for (; p != last && *p != 'e'; ++p)
      if (*p != '.') *out++ = *p;
    int e = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, e);
    return e;
  };
  char guarded[40];
  const auto printed = std::to_chars(text, text + sizeof text, a, std::chars_format::scientific, sig - 1 + 3);
  exp10 = split(text, printed.ptr, guarded);
  const char* tail = guarded + sig;
  bool up;
  if (std::memcmp(tail, "500", 3) == 0) {
    const std::string exact = ToChars(a, std::chars_format::scientific, 800);
    const size_t point = exact.find('.');
    // Digit sig of the expansion: the first is before the point, the rest after it.
    up = exact[point + static_cast<size_t>(sig)] >= '5';
  } else {
    up = std::memcmp(tail, "500", 3) > 0;
  }
  std::memcpy(digits, guarded, static_cast<size_t>(sig));
  if (!up) return;
  for (int i = sig; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  // All nines carried out of the front: 10^(exp10 + 1).
  digits[0] = '1';
  ++exp10;
}

std::string SignificantDigits(double a, int sig, int& exp10) {
  char digits[32];
  SignificantDigitsTo(a, sig, digits, exp10);
  return std::string(digits, static_cast<size_t>(sig));
}

// The fixed-point text of |a| (finite) with `decimals` places, rounded half away from zero,
// as "123.45" (no sign). Same guard-digit scheme as SignificantDigits.
std::string FixedDigits(double a, int decimals) {
  std::string s = ToChars(a, std::chars_format::fixed, decimals + 3);
  size_t point = s.find_first_not_of("0123456789");
  std::string intPart = s.substr(0, point);
  std::string frac = DigitsOnly(s.substr(point));
  std::string tail = frac.substr(static_cast<size_t>(decimals));
  frac.resize(static_cast<size_t>(decimals));
  bool up;
  if (tail == "500") {
    std::string exact = DigitsOnly(ToChars(a, std::chars_format::fixed, 1100));
    up = exact[intPart.size() + static_cast<size_t>(decimals)] >= '5';
  } else {
    up = tail > "500";
  }
  std::string all = intPart + frac;
  if (up && IncrementDigits(all)) all.insert(all.begin(), '1');
  std::string out = all.substr(0, all.size() - frac.size());
  if (decimals > 0) out += '.' + all.substr(all.size() - frac.size());
  return out;
}

bool AllZeroDigits(const std::string& s) {
  for (char c : s)
    if (c >= '1' && c <= '9') return false;
  return true;
}

QString NonFinite(double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Pads `s` with blanks to `width` (right-aligned; a negative width left-aligns), measured in
// UTF-16 units, or in display columns of a fixed-pitch Japanese font when `columns`.
QString Pad(const QString& s, int width, bool columns = false) {
  const int length = columns ? DisplayColumns(s) : static_cast<int>(s.size());
  if (width > 0 && length < width) return QString(width - length, QLatin1Char(' ')) + s;
  if (width < 0 && length < -width) return s + QString(-width - length, QLatin1Char(' '));
  return s;
}

// "%e": `sig` significant digits, "E", a sign and at least three exponent digits (1.23E+004).
QString FormatE(double v, int sig) {
  if (!std::isfinite(v)) return NonFinite(v);
  sig = std::clamp(sig, 1, 30);
  int e = 0;
  std::string d =
      v == 0 ? std::string(static_cast<size_t>(sig), '0') : SignificantDigits(std::fabs(v), sig, e);
  std::string out;
  if (std::signbit(v) && v != 0) out += '-';
  out += d[0];
  if (sig > 1) out += '.' + d.substr(1);
  out += e < 0 ? "E-" : "E+";
  std::string ex = std::to_string(std::abs(e));
  if (ex.size() < 3) ex.insert(0, 3 - ex.size(), '0');
  out += ex;
  return QString::fromLatin1(out);
}

// Fixed form with a ',' between groups of three integer digits ("%n").
QString FormatN(double v, int decimals) {
  QString f = FormatF(v, decimals);
  if (!std::isfinite(v)) return f;
  int start = f.startsWith(QLatin1Char('-')) ? 1 : 0;
  int point = f.indexOf(QLatin1Char('.'));
  if (point < 0) point = f.size();
  for (int i = point - 3; i > start; i -= 3) f.insert(i, QLatin1Char(','));
  return f;
}

// An integer for "%u" and "%x": a negative value in the 32-bit range is taken as the
// 32-bit pattern (what an Integer argument gives), a wider one as 64 bits.
uint64_t AsUnsigned(int64_t v) {
  if (v < 0 && v >= INT32_MIN) return static_cast<uint32_t>(static_cast<int32_t>(v));
  return static_cast<uint64_t>(v);
}

bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

}  // namespace

QString FormatG(double v) { return FormatG(v, 15); }

QString FormatG(double v, int significantDigits) {
  char text[kFormatGRoom];
  return QString::fromLatin1(text, FormatGTo(text, v, significantDigits) - text);
}

char* FormatGTo(char* out, double v, int significantDigits) {
  const auto put = [&out](const char* from, size_t n) {
    std::memcpy(out, from, n);
    out += n;
  };
  if (!std::isfinite(v)) {
    if (std::isnan(v)) put("NAN", 3);
    else if (v < 0) put("-INF", 4);
    else put("INF", 3);
    return out;
  }
  if (v == 0) {
    *out++ = '0';
    return out;
  }
  const int sig = std::clamp(significantDigits, 1, 30);
  int e = 0;
  char d[32];
  SignificantDigitsTo(std::fabs(v), sig, d, e);
  size_t n = static_cast<size_t>(sig);
  while (n > 1 && d[n - 1] == '0') --n;
  if (v < 0) *out++ = '-';
  if (e >= sig || e < -4) {
    *out++ = d[0];
    if (n > 1) *out++ = '.', put(d + 1, n - 1);
    *out++ = 'E';
    out = std::to_chars(out, out + 8, e).ptr;
  } else if (e < 0) {
    put("0.", 2);
    for (int k = 0; k < -e - 1; ++k) *out++ = '0';
    put(d, n);
  } else if (n <= static_cast<size_t>(e) + 1) {
    put(d, n);
    for (size_t k = n; k < static_cast<size_t>(e) + 1; ++k) *out++ = '0';
  } else {
    put(d, static_cast<size_t>(e) + 1);
    *out++ = '.';
    put(d + e + 1, n - static_cast<size_t>(e) - 1);
  }
  return out;
}

QString FormatF(double v, int decimals, int width) {
  if (!std::isfinite(v)) return Pad(NonFinite(v), width);
  decimals = std::clamp(decimals, 0, 340);
  std::string digits = FixedDigits(std::fabs(v), decimals);
  // A value that rounds to zero prints without a sign ("-0.001" at 2 places is "0.00").
  if (std::signbit(v) && !AllZeroDigits(digits)) digits.insert(digits.begin(), '-');
  return Pad(QString::fromLatin1(digits), width);
}

QString FormatD(int64_t v, int width) { return Pad(QString::number(v), width); }

QString FormatS(const QString& s, int width) { return Pad(s, width); }

namespace {

QString FormatWith(const QString& format, std::initializer_list<FormatArg> args, bool columns) {
  QString out;
  const FormatArg* next = args.begin();
  const FormatArg* end = args.end();
  auto take = [&]() -> const FormatArg* { return next != end ? next++ : nullptr; };
  const int n = format.size();
  int i = 0;
  while (i < n) {
    QChar c = format[i];
    if (c != QLatin1Char('%')) {
      out += c;
      ++i;
      continue;
    }
    const int specStart = i++;
    if (i < n && format[i] == QLatin1Char('%')) {
      out += QLatin1Char('%');
      ++i;
      continue;
    }
    bool left = false, zero = false;
    for (; i < n; ++i) {
      if (format[i] == QLatin1Char('-')) left = true;
      else if (format[i] == QLatin1Char('0')) zero = true;
      else break;
    }
    auto number = [&](int& value) {
      if (i < n && format[i] == QLatin1Char('*')) {
        ++i;
        const FormatArg* a = take();
        if (a && std::holds_alternative<int64_t>(*a))
          value = static_cast<int>(std::clamp<int64_t>(std::get<int64_t>(*a), -4096, 4096));
        return true;
      }
      bool any = false;
      while (i < n && format[i].isDigit() && format[i].unicode() < 0x80) {
        value = std::min(value * 10 + (format[i].unicode() - '0'), 4096);
        ++i;
        any = true;
      }
      return any;
    };
    int width = 0;
    number(width);
    if (width < 0) {
      left = true;
      width = -width;
    }
    int precision = -1;
    if (i < n && format[i] == QLatin1Char('.')) {
      ++i;
      precision = 0;
      number(precision);
      if (precision < 0) precision = -1;
    }
    if (i >= n) {  // a conversion cut off at the end of the format stays as written
      out += format.mid(specStart);
      break;
    }
    // Conversion letters are case-insensitive ("%S", "%X"); hex digits are upper case either way.
    const char16_t letter = format[i].toLower().unicode();
    const char type = letter < 0x80 ? static_cast<char>(letter) : '\0';
    ++i;
    QString field;
    bool numeric = false, negative = false;
    auto asDouble = [](const FormatArg* a, double& d) {
      if (!a) return false;
      if (auto p = std::get_if<double>(a)) d = *p;
      else if (auto q = std::get_if<int64_t>(a)) d = static_cast<double>(*q);
      else return false;
      return true;
    };
    switch (type) {
      case 'd':
      case 'i':
      case 'u':
      case 'x': {
        const FormatArg* a = take();
        if (a && std::holds_alternative<int64_t>(*a)) {
          int64_t v = std::get<int64_t>(*a);
          std::string digits;
          if (type == 'x') {
            char hex[20];
            auto r = std::to_chars(hex, hex + sizeof hex, AsUnsigned(v), 16);
            digits.assign(hex, r.ptr);
            for (char& h : digits) h = static_cast<char>(std::toupper(static_cast<unsigned char>(h)));
          } else if (type == 'u') {
            digits = std::to_string(AsUnsigned(v));
          } else {
            negative = v < 0;
            digits = negative ? std::to_string(0 - static_cast<uint64_t>(v)) : std::to_string(v);
          }
          if (precision > 0 && static_cast<int>(digits.size()) < precision)
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
          field = QString::fromLatin1(digits);
          numeric = true;
        }
        break;
      }
      case 'f':
      case 'g':
      case 'e':
      case 'n': {
        double d = 0;
        if (asDouble(take(), d)) {
          if (type == 'f') field = FormatF(d, precision < 0 ? 2 : precision);
          else if (type == 'n') field = FormatN(d, precision < 0 ? 2 : precision);
          else if (type == 'g') field = FormatG(d, precision <= 0 ? 15 : precision);
          else field = FormatE(d, precision <= 0 ? 15 : precision);
          numeric = std::isfinite(d);
          if (field.startsWith(QLatin1Char('-'))) {
            negative = true;
            field.remove(0, 1);
          }
        }
        break;
      }
      case 's': {
        const FormatArg* a = take();
        if (a && std::holds_alternative<QString>(*a)) {
          field = std::get<QString>(*a);
          if (precision >= 0 && field.size() > precision) field.truncate(precision);
        }
        break;
      }
      default:  // an unknown conversion stays as written and takes no argument
        out += format.mid(specStart, i - specStart);
        continue;
    }
    if (zero && numeric && !left && field.size() + (negative ? 1 : 0) < width)
      field = field.rightJustified(width - (negative ? 1 : 0), QLatin1Char('0'));
    if (negative) field.prepend(QLatin1Char('-'));
    out += Pad(field, left ? -width : width, columns);
  }
  return out;
}

}  // namespace

QString Format(const QString& format, std::initializer_list<FormatArg> args) { return FormatWith(format, args, false); }

QString FormatColumns(const QString& format, std::initializer_list<FormatArg> args) {
  return FormatWith(format, args, true);
}

int DisplayColumns(const QString& text) {
  int n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool pair = i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
    const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    if (pair) ++i;
    n += IsDoubleWidth(c) ? 2 : 1;
  }
  return n;
}

QString Trim(const QString& s) { return TrimRight(TrimLeft(s)); }

QString TrimLeft(const QString& s) {
  int i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return s.mid(i);
}

QString TrimRight(const QString& s) {
  int j = s.size();
  while (j > 0 && IsBlank(s[j - 1])) --j;
  return s.left(j);
}

namespace {

// The ASCII text of a number after trimming blanks, or empty when any character is not ASCII.
std::string AsciiNumberText(const QString& s) {
  QString t = Trim(s);
  std::string out;
  out.reserve(static_cast<size_t>(t.size()));
  for (QChar c : t) {
    if (c.unicode() >= 0x80) return {};
    out.push_back(static_cast<char>(c.unicode()));
  }
  return out;
}

}  // namespace

bool TryStrToFloat(const QString& s, double& out) { return TryAsciiToFloat(AsciiNumberText(s), out); }

bool TryAsciiToFloat(std::string_view t, double& out) {
  // Grammar: [+-] (digits [. [digits]] | . digits) [(e|E) [+-] digits]
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  const size_t mantissaStart = i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++intDigits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return false;
  const size_t mantissaEnd = i;
  long long expValue = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
    size_t expDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      expValue = std::min<long long>(expValue * 10 + (t[i] - '0'), 100000);
      ++i, ++expDigits;
    }
    if (expDigits == 0) return false;
    if (expNegative) expValue = -expValue;
  }
  if (i != t.size()) return false;
  double value = 0;
  const char* first = t.data() + mantissaStart;
  const char* last = t.data() + t.size();
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Too small for a double reads as zero; too large is no number.
    long long firstNonZero = 0;  // decimal position of the leading non-zero digit, 10^x
    bool found = false;
    long long pos = static_cast<long long>(intDigits) - 1;
    for (size_t k = mantissaStart; k < mantissaEnd; ++k) {
      if (t[k] == '.') continue;
      if (t[k] != '0') {
        firstNonZero = pos;
        found = true;
        break;
      }
      --pos;
    }
    if (found && firstNonZero + expValue >= 0) return false;
    value = 0;
  } else if (ec != std::errc() || ptr != last) {
    return false;
  }
  out = negative ? -value : value;
  return true;
}

bool TryStrToInt(const QString& s, int64_t& out) { return TryAsciiToInt(AsciiNumberText(s), out); }

bool TryAsciiToInt(std::string_view t, int64_t& out) {
  size_t start = 0;
  if (!t.empty() && t[0] == '+') start = 1;  // from_chars takes '-' but not '+'
  if (start < t.size() && t[start] == '-' && start == 1) return false;
  int64_t value = 0;
  const char* first = t.data() + start;
  const char* last = t.data() + t.size();
  if (first == last) return false;
  auto [ptr, ec] = std::from_chars(first, last, value, 10);
  if (ec != std::errc() || ptr != last) return false;
  out = value;
  return true;
}

double StrToFloatDef(const QString& s, double def) {
  double v = def;
  return TryStrToFloat(s, v) ? v : def;
}

int64_t StrToIntDef(const QString& s, int64_t def) {
  int64_t v = def;
  return TryStrToInt(s, v) ? v : def;
}

}  // namespace kelvo
