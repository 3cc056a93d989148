// The formula evaluator: normalisation by text replacements, tokens, postfix order by rank
// and evaluation on a stack of value texts rounded to 15 significant digits.
#include "evaluators/formula_evaluator.h"

#include "platform/charset.h"
#include "platform/format.h"
#include "platform/numeric.h"
#include "text/text_placeholders.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace kelvo {
namespace {

// π written the way every computed value is written: 15 significant digits.
const QString kPiText = QStringLiteral("3.14159265358979");

constexpr long double kExtDegToRad = 0.017453292519943295769L;
constexpr long double kExtGradToRad = 0.015707963267948966192L;
constexpr long double kExtRadToDeg = 57.295779513082320877L;
constexpr long double kExtRadToGrad = 63.661977236758134305L;

// A parse that gives exactly this value counts as no number.
constexpr double kParseDefault = -999999999.0;

const QStringList& FunctionNames() {
  static const QStringList names = {
      "sqrt",      "abs",      "lna",      "e_p",      "loga",   "logb",   "year",  "month",  "day",
      "hour",      "minutes",  "round",    "sin",      "cos",    "tan",    "_sin",  "_cos",   "_tan",
      "sinh",      "cosh",     "tanh",     "cotan",    "sec",    "sech",   "a_sin", "a_cos",  "a_tan",
      "a_sec",     "a_sech",   "a_sinh",   "a_cosh",   "a_tanh", "gradtorad", "degtorad", "radtodeg",
      "radtograd"};
  return names;
}

bool IsFunctionName(const QString& t) {
  return FunctionNames().contains(t) || (t.startsWith('-') && FunctionNames().contains(t.mid(1)));
}

// A token or a stacked value read as a number; infinities and NaN are no numbers.
bool ReadNumber(const QString& text, double& out) {
  double v = kParseDefault;
  if (!TryStrToFloat(text, v)) return false;
  if (v == kParseDefault || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool IsBinaryOperator(const QString& t) {
  return t == QLatin1String("/") || t == QLatin1String("*") || t == QLatin1String("-") ||
         t == QLatin1String("^") || t == QLatin1String("&");
}

void ReplaceAll(QString& s, const QString& from, const QString& to) {
  s.replace(from, to, Qt::CaseInsensitive);
}

// Each replacement of all occurrences in turn, in the order given.
void ReplaceInOrder(QString& s, std::initializer_list<std::pair<const char16_t*, const char16_t*>> steps) {
  for (const auto& [from, to] : steps) ReplaceAll(s, QString::fromUtf16(from), QString::fromUtf16(to));
}

// The string reading of a text that is no formula: parts between the joining signs, quotes removed.
QString StringExpression(const QString& Str, QChar sign) {
  QString out;
  for (QString part : Str.split(sign, Qt::KeepEmptyParts)) out += part.remove(QLatin1Char('"'));
  return out;
}

// Where a function of one argument is defined; outside it the function shows its message and fails.
enum class Domain { Any, Unit, NonZero, AtLeastOne };

struct MathFunction {
  const char* name;
  long double (*f)(long double);
  Domain domain;
  const char16_t* message;
};

// The plain functions of one value (angles of sin, cos, tan in radians, of _sin, _cos, _tan in degrees).
const MathFunction kMathFunctions[] = {
    {"abs", [](long double x) { return std::fabs(x); }, Domain::Any, nullptr},
    {"lna", [](long double x) { return std::log(x); }, Domain::Any, nullptr},
    {"e_p", [](long double x) { return std::exp(x); }, Domain::Any, nullptr},
    {"loga", [](long double x) { return std::log2(x); }, Domain::Any, nullptr},
    {"logb", [](long double x) { return std::log10(x); }, Domain::Any, nullptr},
    {"sin", [](long double x) { return std::sin(x); }, Domain::Any, nullptr},
    {"cos", [](long double x) { return std::cos(x); }, Domain::Any, nullptr},
    {"tan", [](long double x) { return std::tan(x); }, Domain::Any, nullptr},
    {"_sin", [](long double x) { return std::sin(x * kExtDegToRad); }, Domain::Any, nullptr},
    {"_cos", [](long double x) { return std::cos(x * kExtDegToRad); }, Domain::Any, nullptr},
    {"_tan", [](long double x) { return std::tan(x * kExtDegToRad); }, Domain::Any, nullptr},
    {"sinh", [](long double x) { return std::sinh(x); }, Domain::Any, nullptr},
    {"cosh", [](long double x) { return std::cosh(x); }, Domain::Any, nullptr},
    {"tanh", [](long double x) { return std::tanh(x); }, Domain::Any, nullptr},
    {"cotan", [](long double x) { return 1.0L / std::tan(x); }, Domain::NonZero,
     u"cotan(x)関数はx≠0でなければなりません"},
    {"sec", [](long double x) { return 1.0L / std::cos(x); }, Domain::Any, nullptr},
    {"sech", [](long double x) { return 1.0L / std::cosh(x); }, Domain::Any, nullptr},
    {"a_sin", [](long double x) { return std::asin(x); }, Domain::Unit,
     u"a_sin(x)関数は-1≦x≧1の範囲内でなければなりません"},
    {"a_cos", [](long double x) { return std::acos(x); }, Domain::Unit,
     u"a_cos(x)関数は-1≦x≧1の範囲内でなければなりません"},
    {"a_tan", [](long double x) { return std::atan(x); }, Domain::Unit,
     u"a_tan(x)関数は-1≦x≧1の範囲内でなければなりません"},
    {"a_sec", [](long double x) { return std::acos(1.0L / x); }, Domain::AtLeastOne,
     u"a_cec(x)関数はx≧1の範囲内でなければなりません"},
    {"a_sech", [](long double x) { return std::log((std::sqrt(1.0L - x * x) + 1.0L) / x); }, Domain::Any, nullptr},
    {"a_sinh", [](long double x) { return std::log(x + std::sqrt(x * x + 1.0L)); }, Domain::Any, nullptr},
    {"a_cosh", [](long double x) { return std::log(x + (x + 1.0L) * std::sqrt((x - 1.0L) / (x + 1.0L))); },
     Domain::AtLeastOne, u"a_cosh(x)関数は1≦xでなければなりません"},
    {"a_tanh", [](long double x) { return 0.5L * std::log((1.0L + x) / (1.0L - x)); }, Domain::Unit,
     u"a_tanh(x)関数は-1≦x≧1の範囲内でなければなりません"},
    {"gradtorad", [](long double x) { return x * kExtGradToRad; }, Domain::Any, nullptr},
    {"degtorad", [](long double x) { return x * kExtDegToRad; }, Domain::Any, nullptr},
    {"radtodeg", [](long double x) { return x * kExtRadToDeg; }, Domain::Any, nullptr},
    {"radtograd", [](long double x) { return x * kExtRadToGrad; }, Domain::Any, nullptr},
};

bool OutsideDomain(Domain d, double x) {
  switch (d) {
    case Domain::Unit: return x > 1 || x < -1;
    case Domain::NonZero: return x == 0;
    case Domain::AtLeastOne: return x < 1;
    case Domain::Any: break;
  }
  return false;
}

CalcNotice Note(const QString& text) { return CalcNotice{CalcNotice::Kind::Information, text}; }

// Applies one function to x. Returns false (after noting its message, if any) when the function fails.
bool ApplyFunction(const QString& name, double x, double& result, CalcNotices& notices) {
  const long double lx = x;
  long double r = 0;
  const auto now = [] { return QDateTime::currentDateTime(); };
  if (name == QLatin1String("sqrt")) {
    if (x < 0) notices.push_back(Note(TGPcalc::NegativeRootText()));
    r = std::sqrt(std::fabs(lx));
  } else if (name == QLatin1String("year")) {
    r = x > 0 ? JapaneseEraYear(now().date()) : now().date().year();
  } else if (name == QLatin1String("month")) {
    r = now().date().month();
  } else if (name == QLatin1String("day")) {
    r = now().date().day();
  } else if (name == QLatin1String("hour")) {
    const int h = now().time().hour();
    r = (x > 0 && h > 12) ? h - 12 : h;
  } else if (name == QLatin1String("minutes")) {
    r = now().time().minute();
  } else if (name == QLatin1String("round")) {
    // Beyond 2^52 every double is already a whole number.
    r = std::fabs(x) < 4503599627370496.0 ? static_cast<long double>(Round(x)) : lx;
  } else {
    const MathFunction* f = std::find_if(std::begin(kMathFunctions), std::end(kMathFunctions),
                                         [&name](const MathFunction& m) { return name == QLatin1String(m.name); });
    if (f == std::end(kMathFunctions)) return false;
    if (OutsideDomain(f->domain, x)) {
      notices.push_back(Note(QString::fromUtf16(f->message)));
      return false;
    }
    r = f->f(lx);
  }
  result = static_cast<double>(r);
  // A logarithm of 0, an overflow or a value outside a domain the rules leave open: no formula.
  return std::isfinite(result);
}

}  // namespace

QString TGPcalc::NegativeRootText() {
  return QStringLiteral("√()内にﾏｲﾅｽ値があります。\r\n結果はﾌﾟﾗｽ値の値で処理します");
}

QString TGPcalc::DivisionByZeroText() {
  return QStringLiteral("/ 使用部分に分母が０の計算式が有ります。\r\n結果は999999の値で処理します");
}

bool TGPcalc::Normalize(const QString& Str, QString& normalized) {
  QString s = ToHalfWidthForm(Str).toLower();
  const int eq = s.indexOf(QLatin1Char('='));
  if (eq >= 0) s.truncate(eq);
  if (s.contains(QLatin1String(")("))) return false;

  ReplaceInOrder(s, {{u" ", u""}, {u"\u3000", u""}, {u",", u""}, {u"=", u""}, {u"x", u"*"}, {u"×", u"*"},
                     {u"÷", u"/"}, {u"√", u"sqrt"}, {u"π", u"pi"}, {u"{", u"("}, {u"}", u")"}});

  if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) s.prepend(QLatin1Char('0'));
  ReplaceInOrder(s, {{u"(-", u"(0-"}, {u"+-", u"-"}, {u"--", u"+"}, {u"%", u""}});

  ReplaceInOrder(s, {{u"+", u"|&|"}, {u"&", u"|&|"}, {u"-", u"|-|"}, {u"/", u"|/|"}, {u"(", u"|(|"},
                     {u")", u"|)|"}, {u"e|", u"|e|"}});
  // "name|" becomes "|name|": a function name standing before a separator.
  const auto separate = [&s](std::initializer_list<const char*> names) {
    for (const char* f : names)
      ReplaceAll(s, QLatin1String(f) + QLatin1Char('|'), QLatin1Char('|') + QLatin1String(f) + QLatin1Char('|'));
  };
  separate({"sqrt", "abs", "lna", "loga", "logb", "year", "month", "day", "hour", "minutes"});
  ReplaceAll(s, QStringLiteral("^"), QStringLiteral("|^|"));
  ReplaceAll(s, QStringLiteral("pi"), QLatin1Char('|') + kPiText + QLatin1Char('|'));
  separate({"gradtorad", "radtograd", "degtorad", "radtodeg"});
  ReplaceInOrder(s, {{u"*", u"|*|"}, {u"||", u"|"}});

  ReplaceInOrder(s, {{u"/|-|", u"/|-"}, {u"^|-|", u"^|-"}, {u"*|-|", u"*|-"}});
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

int TGPcalc::TokenRank(const QString& token) {
  const QString t = Trim(token);
  if (t == QLatin1String(")")) return 1;
  if (t == QLatin1String("&") || t == QLatin1String("-")) return 2;
  if (t == QLatin1String("*") || t == QLatin1String("/")) return 3;
  if (t == QLatin1String("^") || IsFunctionName(t)) return 4;
  if (t == QLatin1String("(")) return 5;
  return 6;
}

bool TGPcalc::ToPostfix(const QStringList& tokens, QStringList& postfix) {
  postfix.clear();
  QStringList stack;
  const auto isParen = [](const QString& t) { return t == QLatin1String("(") || t == QLatin1String(")"); };
  for (const QString& token : tokens) {
    const int rank = TokenRank(token);
    while (!stack.isEmpty() && stack.last() != QLatin1String("(") && TokenRank(stack.last()) >= rank) {
      const QString top = stack.takeLast();
      if (!isParen(top)) postfix.append(top);
    }
    if (token == QLatin1String(")")) {
      if (stack.isEmpty() || stack.last() != QLatin1String("(")) return false;
      stack.removeLast();
    } else {
      stack.append(token);
    }
  }
  while (!stack.isEmpty()) {
    const QString top = stack.takeLast();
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
    if (stack.size() < (binary ? 2 : 1)) return kFailure;
    double right = 0;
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
        Notices.push_back(Note(DivisionByZeroText()));
        result = left > 0 ? kDivZeroPositive : kDivZeroOther;
      } else {
        result = left / right;
      }
    } else if (IsFunctionName(token)) {
      const bool negated = token.startsWith(QLatin1Char('-'));
      if (!ApplyFunction(negated ? token.mid(1) : token, right, result, Notices)) return kFailure;
      if (negated) result = -result;
    } else {
      return kFailure;
    }
    // Overflow, a power of a negative base with a fractional exponent and the like: no formula.
    if (!std::isfinite(result)) return kFailure;
    stack.append(FormatG(result));
  }
  double value = 0;
  if (stack.isEmpty() || !ReadNumber(stack.last(), value)) return kFailure;
  return value;
}

double TGPcalc::GPcalc(const QString& Str) const {
  QString normalized;
  if (!Normalize(Str, normalized)) return 0;
  QStringList postfix;
  if (!ToPostfix(Tokenize(normalized), postfix)) return kFailure;
  return EvalPostfix(postfix);
}

double TGPcalc::GPcalc2(const QString& Str) const {
  const double v = GPcalc(Str);
  return v == kFailure ? 0 : v;
}

QString TGPcalc::TPcalc(const QString& Str) const {
  const double v = GPcalc(Str);
  return v == kFailure ? QStringLiteral("0") : FormatG(v);
}

QString TGPcalc::TPcalc2(const QString& Str) const {
  const double v = GPcalc(Str);
  return v == kFailure ? StringExpression(Str, QLatin1Char('&')) : FormatG(v);
}

QString TGPcalc::TPcalc3(const QString& Str) const {
  const double v = GPcalc(Str);
  return v == kFailure ? StringExpression(Str, QLatin1Char('+')) : Str;
}

QString TGPcalc::TPcalck(const QString& Str) const {
  const double v = GPcalc(Str);
  return v == kFailure ? StringExpression(Str, QLatin1Char('+')) : FormatG(v);
}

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
