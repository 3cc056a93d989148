// The calculation sheet's built-in functions in braces: min/max, steel allowable stresses,
// triangle areas, beam loads through the CMQ engine, steel sections, conditions and selection.
#include "evaluators/calculation_sheet.h"

#include "evaluators/cmq_engine.h"
#include "evaluators/formula_evaluator.h"
#include "evaluators/steel_section_check.h"
#include "evaluators/structural_formulas.h"
#include "geometry/point_angle.h"
#include "platform/charset.h"
#include "platform/format.h"
#include "platform/numeric.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

SheetSectionLookup RolledSectionLookup() {
  return [](const QString& kind, double h, double b, double tw, double tf, double r) -> std::optional<SheetSection> {
    // A new check object for every look-up.
    tetuobj tetu(SteelCheckVariant::TETUDAN);
    if (!tetu.Buzai_dai(kind, h, b, tw, tf, r)) return std::nullopt;
    return SheetSection{tetu.Ix, tetu.Iy, tetu.Zx, tetu.Zy, tetu.A, tetu._ix, tetu._iy, tetu.Member};
  };
}
namespace {

// Truncation of an argument to the integer kinds of the steel grades.
int32_t TruncKind(double v) { return TruncInt32Sat(v); }

}  // namespace

double Tprogcalc::HeronArea(double a, double b, double c) {
  const double s = (a + b + c) * 0.5;
  const double product = s * (s - a) * (s - b) * (s - c);
  return product < 0 ? 0 : std::sqrt(product);
}

double Tprogcalc::ArgumentValue(const QString& argument) const {
  double v = 0;
  if (!TryStrToFloat(FormatValue(formula_.GPcalc2(argument)), v) || !std::isfinite(v)) return 0;
  return v;
}

bool Tprogcalc::TestCondition(const QString& condition) const {
  QString text = condition;
  enum { Greater, GreaterEq, Less, LessEq, Equal } kind;
  QString sign;
  if (text.contains(QLatin1Char('>')) && !text.contains(QLatin1String(">="))) {
    kind = Greater, sign = QStringLiteral(">");
  } else if (text.contains(QLatin1String(">="))) {
    kind = GreaterEq, sign = QStringLiteral(">=");
  } else if (text.contains(QLatin1Char('<')) && !text.contains(QLatin1String("<="))) {
    kind = Less, sign = QStringLiteral("<");
  } else if (text.contains(QLatin1String("<="))) {
    kind = LessEq, sign = QStringLiteral("<=");
  } else if (text.contains(QLatin1Char('='))) {
    kind = Equal, sign = QStringLiteral("=");
  } else {
    return false;
  }
  text.replace(sign, QStringLiteral(","));
  const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
  const double a = formula_.GPcalc2(Trim(parts.value(0)));
  const double b = formula_.GPcalc2(Trim(parts.value(1)));
  switch (kind) {
    case Greater: return a > b;
    case GreaterEq: return a >= b;
    case Less: return a < b;
    case LessEq: return a <= b;
    case Equal: return a == b;
  }
  return false;
}

QString Tprogcalc::CallFunction(const QString& expression) {
  const QString text = ToHalfWidthForm(expression).toLower();
  const int open = text.indexOf(QLatin1Char('{'));
  const int close = text.indexOf(QLatin1Char('}'));
  const QString inside = (open >= 0 && close > open) ? text.mid(open + 1, close - open - 1) : QString();
  const QStringList args = inside.isEmpty() ? QStringList() : inside.split(QLatin1Char(','), Qt::KeepEmptyParts);
  const int n = args.size();
  const auto A = [&](int k) { return k <= n ? ArgumentValue(args[k - 1]) : 0.0; };  // 1-based

  static const char* const keywords[] = {"min{",    "max{",      "lfb{", "lfc{",  "hypot{",   "heron{",    "heronz{",
                                         "kaju{",   "s_member{", "if{",  "case{", "base_xn{", "wbolt_set{"};
  QString keyword;
  for (const char* k : keywords)
    if (text.contains(QLatin1String(k))) {
      keyword = QLatin1String(k);
      break;
    }

  if (keyword == QLatin1String("min{")) {
    double v = 100000;
    for (int k = 1; k <= n; ++k) v = std::min(v, A(k));
    return FormatValue(v);
  }
  if (keyword == QLatin1String("max{")) {
    double v = -100000;
    for (int k = 1; k <= n; ++k) v = std::max(v, A(k));
    return FormatValue(v);
  }
  if (keyword == QLatin1String("lfb{"))
    return FormatValue(n >= 5 ? ouryokudobj().lfb(TruncKind(A(1)), A(2), A(3), A(4), A(5)) : 0);
  if (keyword == QLatin1String("lfc{")) return FormatValue(n >= 2 ? ouryokudobj().lfc(TruncKind(A(1)), A(2)) : 0);
  if (keyword == QLatin1String("hypot{")) {
    const double a = A(1), b = A(2);
    return FormatValue(n == 2 ? std::sqrt(a * a + b * b) : 0);
  }
  if (keyword == QLatin1String("heron{")) return FormatValue(n >= 3 ? HeronArea(A(1), A(2), A(3)) : 0);
  if (keyword == QLatin1String("heronz{")) {
    if (n < 6) return FormatValue(0);
    const double x1 = A(1), y1 = A(2), x2 = A(3), y2 = A(4), x3 = A(5), y3 = A(6);
    return FormatValue(HeronArea(PointDistance(x1, y1, x2, y2), PointDistance(x2, y2, x3, y3),
                                 PointDistance(x3, y3, x1, y1)));
  }
  if (keyword == QLatin1String("kaju{")) {
    std::array<double, 10> data{};
    for (int k = 1; k <= 10; ++k) data[k - 1] = A(k);
    CMQTNObj cmq;
    cmq.inputData2(data[0], data);
    formula_.Notices.insert(formula_.Notices.end(), cmq.Notices.begin(), cmq.Notices.end());
    SetVariable(QStringLiteral("[MX]"), FormatValue(cmq.M));
    SetVariable(QStringLiteral("[QX]"), FormatValue(std::max(std::fabs(cmq.QL), std::fabs(cmq.QR))));
    SetVariable(QStringLiteral("[δEI]"), FormatValue(cmq.Tawami));
    return QStringLiteral("1");
  }
  if (keyword == QLatin1String("s_member{")) {
    const QString kind = args.value(0);
    std::optional<SheetSection> section;
    const SheetSectionLookup lookup = sectionLookup ? sectionLookup : RolledSectionLookup();
    section = lookup(kind, A(2), A(3), A(4), A(5), A(6));
    const SheetSection s = section.value_or(SheetSection{});
    SetVariable(QStringLiteral("[IX]"), FormatValue(s.Ix));
    SetVariable(QStringLiteral("[IY]"), FormatValue(s.Iy));
    SetVariable(QStringLiteral("[ZX]"), FormatValue(s.Zx));
    SetVariable(QStringLiteral("[ZY]"), FormatValue(s.Zy));
    SetVariable(QStringLiteral("[iX]"), FormatValue(s._ix));
    SetVariable(QStringLiteral("[iY]"), FormatValue(s._iy));
    SetVariable(QStringLiteral("[A]"), FormatValue(s.A));
    SetVariable(QStringLiteral("[部材]"), s.Member);
    return QStringLiteral("1");
  }
  if (keyword == QLatin1String("if{")) {
    QStringList trimmed;
    for (int k = 0; k < n && k < 11; ++k) trimmed << Trim(args[k]);
    const double whenTrue = formula_.GPcalc2(trimmed.value(1));
    const double whenFalse = formula_.GPcalc2(trimmed.value(2));
    QString condition = trimmed.value(0);
    bool result;
    if (condition.contains(QLatin1String("and"))) {
      condition.replace(QLatin1String("and"), QLatin1String(","));
      const QStringList parts = condition.split(QLatin1Char(','));
      result = TestCondition(parts.value(0)) && TestCondition(parts.value(1));
    } else if (condition.contains(QLatin1String("or"))) {
      condition.replace(QLatin1String("or"), QLatin1String(","));
      const QStringList parts = condition.split(QLatin1Char(','));
      result = TestCondition(parts.value(0)) || TestCondition(parts.value(1));
    } else {
      result = TestCondition(condition);
    }
    return FormatValue(result ? whenTrue : whenFalse);
  }
  if (keyword == QLatin1String("case{")) {
    const double index = A(1);
    const double k = std::fabs(index) < 4503599627370496.0 ? static_cast<double>(Round(index)) : index;
    if (k >= 1 && k <= n - 1) return FormatValue(A(static_cast<int>(k) + 1));
    return FormatValue(0);
  }
  if (keyword == QLatin1String("base_xn{"))
    return FormatValue(static_cast<double>(SBaseobj().xn(A(1), A(2), A(3), A(4), A(5), A(6))));
  if (keyword == QLatin1String("wbolt_set{"))
    return FormatValue(static_cast<double>(Swboltgun_obj().w_set(A(1), A(2), A(3), A(4), A(5), A(6))));
  return QString(QLatin1String(""));
}

}  // namespace kelvo
