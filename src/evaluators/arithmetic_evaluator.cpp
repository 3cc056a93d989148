// The plain arithmetic evaluator: sum, product, factor and number readers over one text,
// with the parse position held by the call rather than by the program.
#include "evaluators/arithmetic_evaluator.h"

#include "platform/format.h"

#include <cmath>

namespace kelvo {
namespace {

struct ArithParser {
  QString ArithText;
  int ArithPos = 0;  // 0-based; a position past the end reads as no character
  int depth = 0;
  bool failed = false;  // too deep, an unreadable number or a division by zero

  bool within() const { return ArithPos < ArithText.size(); }
  QChar current() const { return within() ? ArithText.at(ArithPos) : QChar(); }

  // An upper-case Latin letter other than X or a half-width katakana letter makes the value 0.
  static bool Spoils(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z' && u != u'X') || (u >= 0xFF71 && u <= 0xFF9D);
  }

  double ArithSum() {
    double value = ArithProduct();
    while (within() && !failed) {
      const QChar c = current();
      if (c == QLatin1Char('+')) {
        ++ArithPos;
        value += ArithProduct();
      } else if (c == QLatin1Char('-')) {
        ++ArithPos;
        value -= ArithProduct();
      } else {
        if (Spoils(c)) value = 0;
        break;
      }
    }
    return value;
  }

  double ArithProduct() {
    double value = ArithFactor();
    while (within() && !failed) {
      const QChar c = current();
      if (c == QLatin1Char('*') || c == QLatin1Char('X') || c == QLatin1Char('x')) {
        ++ArithPos;
        value *= ArithFactor();
      } else if (c == QLatin1Char('/')) {
        ++ArithPos;
        const double divisor = ArithFactor();
        if (divisor == 0) {
          failed = true;
          return 0;
        }
        value /= divisor;
      } else {
        if (Spoils(c)) value = 0;
        break;
      }
    }
    return value;
  }

  double Parenthesised() {
    if (++depth > kArithMaxDepth) {
      failed = true;
      return 0;
    }
    ++ArithPos;
    const double value = ArithSum();
    ++ArithPos;  // normally the closing parenthesis; whatever stands there is passed over
    --depth;
    return value;
  }

  double ArithFactor() {
    if (current() == QLatin1Char('(')) return Parenthesised();
    return ArithNumber();
  }

  double ArithNumber() {
    if (current() == QLatin1Char('+')) {
      ++ArithPos;
      // A unary plus before a parenthesis takes the parenthesised value.
      if (current() == QLatin1Char('(')) return Parenthesised();
    }
    QString digits;
    while (within()) {
      const QChar c = current();
      if (c == QLatin1Char(' ') || c == QLatin1Char(',')) {
        ++ArithPos;
      } else if (c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
        digits += c;
        ++ArithPos;
      } else {
        break;
      }
    }
    if (digits.isEmpty()) return 0;
    double v = 0;
    if (!TryStrToFloat(digits, v) || !std::isfinite(v)) {
      failed = true;
      return 0;
    }
    return v;
  }
};

}  // namespace

double EvalArithmetic(const QString& text) {
  QString s = text;
  s.remove(QLatin1Char(','));
  s.remove(QLatin1Char('='));
  s.replace(QLatin1Char('X'), QLatin1Char('*'));
  s.replace(QLatin1Char('x'), QLatin1Char('*'));
  s.replace(QChar(0x00D7), QLatin1Char('*'));  // ×
  s.replace(QChar(0x00F7), QLatin1Char('/'));  // ÷
  s.replace(QLatin1Char('{'), QLatin1Char('('));
  s.replace(QLatin1Char('}'), QLatin1Char(')'));
  if (s.contains(QLatin1String(".."))) return 0;
  ArithParser parser;
  parser.ArithText = s;
  parser.ArithPos = 0;
  const double value = parser.ArithSum();
  if (parser.failed || !std::isfinite(value)) return 0;
  return value;
}

}  // namespace kelvo
