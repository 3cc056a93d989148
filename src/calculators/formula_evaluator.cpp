// The formula evaluator: normalisation by text replacements, tokens, postfix order by rank
// and evaluation on a stack of value texts rounded to 15 significant digits.
#include "calculators/formula_evaluator.h"

#include "platform/charset.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/numeric.h"

#include <QDateTime>

#include <cmath>

namespace kelvo {
namespace {

// π written the way every computed value is written: 15 significant digits.
const QString kPiText = QStringLiteral("3.14159265358979");

// Long double, like the rest of the arithmetic in ApplyFunction, which narrows to double once at
// its end. 180 degrees and 200 grads both convert to π.
constexpr long double kExtDegToRad = 0.017453292519943295769L;
constexpr long double kExtGradToRad = 0.015707963267948966192L;
constexpr long double kExtRadToDeg = 57.295779513082320877L;
constexpr long double kExtRadToGrad = 63.661977236758134305L;

// A parse that gives exactly this value counts as no number.
constexpr double kParseDefault = -999999999.0;

// A name added here needs its branch in ApplyFunction as well, or a formula using it evaluates to
// kFailure. It must not contain "x" or "pi" either, because Normalize replaces both wherever they
// stand. The spelling is lower case, since the lookup is case-sensitive and Normalize lowers the
// formula.
const QStringList& FunctionNames() {
  static const QStringList names = {
      "sqrt",      "abs",      "lna",      "e_p",      "loga",   "logb",   "year",  "month",  "day",
      "hour",      "minutes",  "round",    "sin",      "cos",    "tan",    "_sin",  "_cos",   "_tan",
      "sinh",      "cosh",     "tanh",     "cotan",    "sec",    "sech",   "a_sin", "a_cos",  "a_tan",
      "a_sec",     "a_sech",   "a_sinh",   "a_cosh",   "a_tanh", "gradtorad", "degtorad", "radtodeg",
      "radtograd"};
  return names;
}

// The form with a leading minus comes from Normalize, which glues a minus after *, / or ^ to what
// follows: "2*-sin(1)" yields the token "-sin". EvalPostfix strips the sign and negates the
// function's result.
bool IsFunctionName(const QString& t) {
  return FunctionNames().contains(t) || (t.startsWith('-') && FunctionNames().contains(t.mid(1)));
}

// A token or a stacked value read as a number; infinities and NaN are no numbers.
bool ReadNumber(const QString& text, double& out) {
  double v = kParseDefault;
  if (!TryStrToFloat(text, v)) return false;
  if (v == kParseDefault || !std::isfinite(v)) return false;
  // Written on success only, so a refused text leaves the caller's value as it was.
  out = v;
  return true;
}

// Addition is "&" here, never "+": Normalize has rewritten every plus by the time tokens exist.
bool IsBinaryOperator(const QString& t) {
  return t == QLatin1String("/") || t == QLatin1String("*") || t == QLatin1String("-") ||
         t == QLatin1String("^") || t == QLatin1String("&");
}

void ReplaceAll(QString& s, const QString& from, const QString& to) {
  s.replace(from, to, Qt::CaseInsensitive);
}

// The string reading of a text that is no formula: parts between the joining signs, quotes removed.
QString StringExpression(const QString& Str, QChar sign) {
  // The joining sign is dropped wherever it stands and empty parts add nothing: "A"+"B" in quotes,
  // split at '+', gives AB.
  QString out;
  for (QString part : Str.split(sign, Qt::KeepEmptyParts)) out += part.remove(QLatin1Char('"'));
  return out;
}

// Applies one function to x. Returns false (after its message, if any) when the function fails.
bool ApplyFunction(const QString& name, double x, double& result) {
  const long double lx = x;
  long double r = 0;
  const auto now = [] { return QDateTime::currentDateTime(); };
  if (name == QLatin1String("sqrt")) {
    // A negative argument does not fail the formula: after the message the root of its absolute
    // value is used, so -9 gives 3.
    if (x < 0)
      ShowMessage(QStringLiteral("√()内にﾏｲﾅｽ値があります。\r\n結果はﾌﾟﾗｽ値の値で処理します"));
    r = std::sqrt(std::fabs(lx));
  } else if (name == QLatin1String("abs")) {
    r = std::fabs(lx);
  } else if (name == QLatin1String("lna")) {
    r = std::log(lx);
  } else if (name == QLatin1String("e_p")) {
    r = std::exp(lx);
  } else if (name == QLatin1String("loga")) {
    // Base 2, while "logb" is base 10 and "lna" the natural logarithm: loga of 8 is 3.
    r = std::log2(lx);
  } else if (name == QLatin1String("logb")) {
    r = std::log10(lx);
  } else if (name == QLatin1String("year")) {
    // The argument selects the form: above 0 the year within the Japanese era, otherwise the
    // Gregorian year. Month, day and minutes ignore their argument, but EvalPostfix still demands
    // one.
    r = x > 0 ? JapaneseEraYear(now().date()) : now().date().year();
  } else if (name == QLatin1String("month")) {
    r = now().date().month();
  } else if (name == QLatin1String("day")) {
    r = now().date().day();
  } else if (name == QLatin1String("hour")) {
    const int h = now().time().hour();
    // An argument above 0 asks for the 12-hour form: 15 becomes 3, while 12 stays 12 and 0 stays
    // 0.
    r = (x > 0 && h > 12) ? h - 12 : h;
  } else if (name == QLatin1String("minutes")) {
    r = now().time().minute();
  } else if (name == QLatin1String("round")) {
    // Beyond 2^52 every double is already a whole number.
    r = std::fabs(x) < 4503599627370496.0 ? static_cast<long double>(Round(x)) : lx;
  } else if (name == QLatin1String("sin")) {
    r = std::sin(lx);
  } else if (name == QLatin1String("cos")) {
    r = std::cos(lx);
  } else if (name == QLatin1String("tan")) {
    r = std::tan(lx);
  } else if (name == QLatin1String("_sin")) {
    // The names with a leading underscore take degrees, the plain ones radians: _sin of 30 is 0.5.
    r = std::sin(lx * kExtDegToRad);
  } else if (name == QLatin1String("_cos")) {
    r = std::cos(lx * kExtDegToRad);
  } else if (name == QLatin1String("_tan")) {
    r = std::tan(lx * kExtDegToRad);
  } else if (name == QLatin1String("sinh")) {
    r = std::sinh(lx);
  } else if (name == QLatin1String("cosh")) {
    r = std::cosh(lx);
  } else if (name == QLatin1String("tanh")) {
    r = std::tanh(lx);
  } else if (name == QLatin1String("cotan")) {
    if (x == 0) {
      ShowMessage(QStringLiteral("cotan(x)関数はx≠0でなければなりません"));
      return false;
    }
    r = 1.0L / std::tan(lx);
  } else if (name == QLatin1String("sec")) {
    r = 1.0L / std::cos(lx);
  } else if (name == QLatin1String("sech")) {
    r = 1.0L / std::cosh(lx);
  } else if (name == QLatin1String("a_sin")) {
    if (x > 1 || x < -1) {
      ShowMessage(QStringLiteral("a_sin(x)関数は-1≦x≧1の範囲内でなければなりません"));
      return false;
    }
    r = std::asin(lx);
  } else if (name == QLatin1String("a_cos")) {
    if (x > 1 || x < -1) {
      ShowMessage(QStringLiteral("a_cos(x)関数は-1≦x≧1の範囲内でなければなりません"));
      return false;
    }
    r = std::acos(lx);
  } else if (name == QLatin1String("a_tan")) {
    if (x > 1 || x < -1) {
      ShowMessage(QStringLiteral("a_tan(x)関数は-1≦x≧1の範囲内でなければなりません"));
      return false;
    }
    r = std::atan(lx);
  } else if (name == QLatin1String("a_sec")) {
    if (x < 1) {
      ShowMessage(QStringLiteral("a_cec(x)関数はx≧1の範囲内でなければなりません"));
      return false;
    }
    r = std::acos(1.0L / lx);
  } else if (name == QLatin1String("a_sech")) {
    // There is no range test here: 0, a negative x or an x above 1 leads to an infinity or NaN,
    // which the finite test at the end turns into a failure without a message.
    r = std::log((std::sqrt(1.0L - lx * lx) + 1.0L) / lx);
  } else if (name == QLatin1String("a_sinh")) {
    r = std::log(lx + std::sqrt(lx * lx + 1.0L));
  } else if (name == QLatin1String("a_cosh")) {
    if (x < 1) {
      ShowMessage(QStringLiteral("a_cosh(x)関数は1≦xでなければなりません"));
      return false;
    }
    // For x ≥ 1 the product equals the square root of x² - 1, so this is the usual ln(x + √(x² -
    // 1)); x = 1 gives 0.
    r = std::log(lx + (lx + 1.0L) * std::sqrt((lx - 1.0L) / (lx + 1.0L)));
  } else if (name == QLatin1String("a_tanh")) {
    // Exactly 1 and -1 pass this test, but their logarithm is infinite, so the finite test at the
    // end refuses them silently.
    if (x > 1 || x < -1) {
      ShowMessage(QStringLiteral("a_tanh(x)関数は-1≦x≧1の範囲内でなければなりません"));
      return false;
    }
    r = 0.5L * std::log((1.0L + lx) / (1.0L - lx));
  } else if (name == QLatin1String("gradtorad")) {
    r = lx * kExtGradToRad;
  } else if (name == QLatin1String("degtorad")) {
    r = lx * kExtDegToRad;
  } else if (name == QLatin1String("radtodeg")) {
    r = lx * kExtRadToDeg;
  } else if (name == QLatin1String("radtograd")) {
    r = lx * kExtRadToGrad;
  } else {
    return false;
  }
  // Narrowed before the finite test, so that a value too large for a double is refused too.
  result = static_cast<double>(r);
  // A logarithm of 0, an overflow or a value outside a domain the rules leave open: no formula.
  return std::isfinite(result);
}

}  // namespace

// The eras run from newest to oldest and the first one begun by the date wins, so a new era
// belongs at the front. An era's first calendar year counts as 1: 2019-04-30 gives 2019 - 1989 + 1
// = 31, the next day gives 1. Dates before the oldest entry return the Gregorian year.
int JapaneseEraYear(const QDate& date) {
  struct Era {
    int y, m, d;
  };
  static const Era eras[] = {{2019, 5, 1}, {1989, 1, 8}, {1926, 12, 25}, {1912, 7, 30}, {1868, 1, 1}};
  for (const Era& e : eras)
    if (date >= QDate(e.y, e.m, e.d)) return date.year() - e.y + 1;
  return date.year();
}

// Rewrites the whole text step by step until '|' separates the tokens. Each replacement sees the
// output of those before it, so their order matters. Unknown words pass through and fail later in
// EvalPostfix; false is returned only for ")(", with normalized left untouched.
bool TGPcalc::Normalize(const QString& Str, QString& normalized) {
  QString s = ToHalfWidthForm(Str).toLower();
  const int eq = s.indexOf(QLatin1Char('='));
  // Everything from the first equals sign on is ignored: "1+2=3" is evaluated as "1+2".
  if (eq >= 0) s.truncate(eq);
  if (s.contains(QLatin1String(")("))) return false;

  for (const char16_t* gone : {u" ", u"\u3000", u",", u"="}) ReplaceAll(s, QString::fromUtf16(gone), QString());
  ReplaceAll(s, QStringLiteral("x"), QStringLiteral("*"));
  ReplaceAll(s, QStringLiteral("×"), QStringLiteral("*"));
  ReplaceAll(s, QStringLiteral("÷"), QStringLiteral("/"));
  ReplaceAll(s, QStringLiteral("√"), QStringLiteral("sqrt"));
  ReplaceAll(s, QStringLiteral("π"), QStringLiteral("pi"));
  ReplaceAll(s, QStringLiteral("{"), QStringLiteral("("));
  ReplaceAll(s, QStringLiteral("}"), QStringLiteral(")"));

  // A sign at the start or after "(" becomes a binary operator with 0 on its left, so it binds
  // weaker than a power: "-2^2" turns into "0-2^2" and gives -4.
  if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) s.prepend(QLatin1Char('0'));
  ReplaceAll(s, QStringLiteral("(-"), QStringLiteral("(0-"));
  ReplaceAll(s, QStringLiteral("+-"), QStringLiteral("-"));
  ReplaceAll(s, QStringLiteral("--"), QStringLiteral("+"));
  ReplaceAll(s, QStringLiteral("%"), QString());

  // A plus becomes "&", which the next step matches again along with any "&" typed by the user.
  // Both therefore mean addition, and the doubled bars are reduced further down.
  ReplaceAll(s, QStringLiteral("+"), QStringLiteral("|&|"));
  ReplaceAll(s, QStringLiteral("&"), QStringLiteral("|&|"));
  ReplaceAll(s, QStringLiteral("-"), QStringLiteral("|-|"));
  ReplaceAll(s, QStringLiteral("/"), QStringLiteral("|/|"));
  ReplaceAll(s, QStringLiteral("("), QStringLiteral("|(|"));
  ReplaceAll(s, QStringLiteral(")"), QStringLiteral("|)|"));
  ReplaceAll(s, QStringLiteral("e|"), QStringLiteral("|e|"));
  for (const char* f : {"sqrt", "abs", "lna", "loga", "logb", "year", "month", "day", "hour", "minutes"})
    ReplaceAll(s, QLatin1String(f) + QLatin1Char('|'), QLatin1Char('|') + QLatin1String(f) + QLatin1Char('|'));
  ReplaceAll(s, QStringLiteral("^"), QStringLiteral("|^|"));
  ReplaceAll(s, QStringLiteral("pi"), QLatin1Char('|') + kPiText + QLatin1Char('|'));
  for (const char* f : {"gradtorad", "radtograd", "degtorad", "radtodeg"})
    ReplaceAll(s, QLatin1String(f) + QLatin1Char('|'), QLatin1Char('|') + QLatin1String(f) + QLatin1Char('|'));
  ReplaceAll(s, QStringLiteral("*"), QStringLiteral("|*|"));
  // One pass only, so three bars in a row leave two; Tokenize drops the empty chunk between them.
  // It has to come before the next three steps, which look for an operator and a minus with a
  // single bar between them.
  ReplaceAll(s, QStringLiteral("||"), QStringLiteral("|"));

  // A minus right after /, ^ or * is a sign, not a subtraction, so its right bar is removed:
  // "2^-3" has become "2|^|-|3" and ends as "2|^|-3", with "-3" a single number token.
  ReplaceAll(s, QStringLiteral("/|-|"), QStringLiteral("/|-"));
  ReplaceAll(s, QStringLiteral("^|-|"), QStringLiteral("^|-"));
  ReplaceAll(s, QStringLiteral("*|-|"), QStringLiteral("*|-"));
  normalized = s;
  return true;
}

QStringList TGPcalc::Tokenize(const QString& normalized) {
  QStringList tokens;
  for (const QString& chunk : normalized.split(QLatin1Char('|'))) {
    const QString t = Trim(chunk);
    if (!t.isEmpty()) tokens.append(t);
  }
  return tokens;
}

// A stacked token leaves for the postfix list when its rank is at least that of the arriving one.
// Operands rank highest, so the next token moves them out at once; ")" ranks lowest and empties
// the stack down to its "(".
int TGPcalc::TokenRank(const QString& token) {
  const QString t = Trim(token);
  if (t == QLatin1String(")")) return 1;
  if (t == QLatin1String("&") || t == QLatin1String("-")) return 2;
  if (t == QLatin1String("*") || t == QLatin1String("/")) return 3;
  if (t == QLatin1String("^") || IsFunctionName(t)) return 4;
  if (t == QLatin1String("(")) return 5;
  return 6;
}

// Shunting-yard ordering in which operands pass through the stack too. "2*(3+4)" arrives as 2 * (
// 3 & 4 ) and leaves as 2 3 4 & *. On false, postfix may be partly filled and must not be
// evaluated.
bool TGPcalc::ToPostfix(const QStringList& tokens, QStringList& postfix) {
  postfix.clear();
  QStringList stack;
  const auto isParen = [](const QString& t) { return t == QLatin1String("(") || t == QLatin1String(")"); };
  for (const QString& token : tokens) {
    const int rank = TokenRank(token);
    // Equal ranks also pop, which makes every operator group from the left: 8-3-2 is 3, and 2^3^2
    // is (2^3)^2 = 64. An open parenthesis shields what lies beneath it.
    while (!stack.isEmpty() && stack.last() != QLatin1String("(") && TokenRank(stack.last()) >= rank) {
      const QString top = stack.takeLast();
      if (!isParen(top)) postfix.append(top);
    }
    if (token == QLatin1String(")")) {
      // A closing parenthesis without its partner makes the whole formula fail.
      if (stack.isEmpty() || stack.last() != QLatin1String("(")) return false;
      stack.removeLast();
    } else {
      stack.append(token);
    }
  }
  while (!stack.isEmpty()) {
    const QString top = stack.takeLast();
    // A "(" still stacked here was never closed; it is skipped, so "2*(3+4" evaluates like
    // "2*(3+4)".
    if (!isParen(top)) postfix.append(top);
  }
  return true;
}

double TGPcalc::EvalPostfix(const QStringList& postfix) const {
  QStringList stack;
  for (const QString& token : postfix) {
    double number = 0;
    if (ReadNumber(token, number)) {
      stack.append(token);
      continue;
    }
    const bool binary = IsBinaryOperator(token);
    // Checked before anything is taken, since takeLast needs a non-empty list. A function without
    // an argument, or a word with nothing before it, fails here.
    if (stack.size() < (binary ? 2 : 1)) return kFailure;
    double right = 0;
    // The right operand was pushed last, so it comes off first: for 8 3 - the right one is 3 and
    // the left one 8.
    if (!ReadNumber(stack.takeLast(), right)) return kFailure;
    double result = 0;
    if (binary) {
      double left = 0;
      if (!ReadNumber(stack.takeLast(), left)) return kFailure;
      const QChar op = token.at(0);
      if (op == QLatin1Char('&')) {
        result = left + right;
      } else if (op == QLatin1Char('-')) {
        result = left - right;
      } else if (op == QLatin1Char('*')) {
        result = left * right;
      } else if (op == QLatin1Char('^')) {
        result = std::pow(left, right);
      } else if (right == 0) {
        ShowMessage(QStringLiteral("/ 使用部分に分母が０の計算式が有ります。\r\n結果は999999の値で処理します"));
        // Only "/" can reach this branch. The substitute is an ordinary value, so evaluation
        // continues with it instead of failing; a left side of 0 or below takes kDivZeroOther.
        result = left > 0 ? kDivZeroPositive : kDivZeroOther;
      } else {
        result = left / right;
      }
    } else if (IsFunctionName(token)) {
      const bool negated = token.startsWith(QLatin1Char('-'));
      if (!ApplyFunction(negated ? token.mid(1) : token, right, result)) return kFailure;
      if (negated) result = -result;
    } else {
      return kFailure;
    }
    // Overflow, a power of a negative base with a fractional exponent and the like: no formula.
    if (!std::isfinite(result)) return kFailure;
    // Rounding each intermediate result hides binary noise from the following steps: 0.1+0.2 is
    // stacked as 0.3, so subtracting 0.3 gives exactly 0.
    stack.append(FormatG(result));
  }
  double value = 0;
  // An empty formula leaves nothing on the stack and counts as a failure.
  if (stack.isEmpty() || !ReadNumber(stack.last(), value)) return kFailure;
  return value;
}

// The two refusals differ: text with ")(" returns 0, which the callers below take for a valid
// result, while a stray ")" or an evaluation error returns kFailure, which they replace.
double TGPcalc::GPcalc(const QString& Str) const {
  QString normalized;
  if (!Normalize(Str, normalized)) return 0;
  QStringList postfix;
  if (!ToPostfix(Tokenize(normalized), postfix)) return kFailure;
  return EvalPostfix(postfix);
}

double TGPcalc::GPcalc2(const QString& Str) const {
  const double v = GPcalc(Str);
  // The caller cannot tell a failed formula from one whose value is 0.
  return v == kFailure ? 0 : v;
}

QString TGPcalc::TPcalc(const QString& Str) const {
  const double v = GPcalc(Str);
  return v == kFailure ? QStringLiteral("0") : FormatG(v);
}

QString TGPcalc::TPcalc2(const QString& Str) const {
  const double v = GPcalc(Str);
  // Text that is no formula is joined at "&" here; TPcalc3 and TPcalck join at "+".
  return v == kFailure ? StringExpression(Str, QLatin1Char('&')) : FormatG(v);
}

QString TGPcalc::TPcalc3(const QString& Str) const {
  const double v = GPcalc(Str);
  // A valid formula is returned as typed, not as its value: "1+2" stays "1+2", where TPcalck gives
  // 3.
  return v == kFailure ? StringExpression(Str, QLatin1Char('+')) : Str;
}

QString TGPcalc::TPcalck(const QString& Str) const {
  const double v = GPcalc(Str);
  return v == kFailure ? StringExpression(Str, QLatin1Char('+')) : FormatG(v);
}

// Evaluates nothing and only rewrites the text. The "(0" step turns "3*(0-5)" into "3*-5"; a "(0."
// anywhere, as in "(0.5+1)", turns that step off for the whole text.
QString TGPcalc::TPcalc4(const QString& Str) const {
  QString s = Str;
  s.remove(QLatin1Char('"'));
  s.replace(QLatin1Char('&'), QLatin1Char('+'));
  if (s.contains(QLatin1String("(0")) && !s.contains(QLatin1String("(0."))) {
    s.remove(QLatin1String("(0"));
    s.remove(QLatin1Char(')'));
  }
  return s;
}

}  // namespace kelvo
