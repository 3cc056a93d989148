// The calculation-sheet interpreter: statements, sums, judgements, variables and value rounding.
#include "evaluators/calculation_sheet.h"

#include "evaluators/formula_evaluator.h"
#include "platform/charset.h"
#include "platform/format.h"

#include <cmath>

namespace kelvo {
namespace {

const QString kMember = QStringLiteral("[部材]");

bool ReadValue(const QString& text, double& out) {
  double v = 0;
  if (!TryStrToFloat(Trim(text), v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The value a text adds to a sum: 0 when it is no number.
double ValueOrZero(const QString& text) {
  double v = 0;
  return ReadValue(text, v) ? v : 0;
}

// The equals sign `ch` of `t`: the first one, or the last one when the first stands before the
// first "}", or none when that one does too.
int EqualsSign(const QString& t, QChar ch, int brace) {
  int p = t.indexOf(ch);
  if (p >= 0 && brace >= 0 && p < brace) {
    p = t.lastIndexOf(ch);
    if (p < brace) p = -1;
  }
  return p;
}

// The first comparison sign at or after `from`: ">", else "<", else "＞", else "＜".
int ComparisonSign(const QString& t, int from) {
  for (QChar c : {QChar(u'>'), QChar(u'<'), QChar(u'＞'), QChar(u'＜')}) {
    const int p = t.indexOf(c, from);
    if (p >= 0) return p;
  }
  return -1;
}

QString Span(const QString& t, int from, int to) {
  from = std::max(from, 0);
  return to <= from ? QString(QLatin1String("")) : t.mid(from, to - from);
}

}  // namespace

void Tprogcalc::ResetVariables() {
  myHen2.clear();
  variableAt_.clear();
  AddVariable(QStringLiteral("[MX]"), QStringLiteral("0"));
  AddVariable(QStringLiteral("[QX]"), QStringLiteral("0"));
  AddVariable(QStringLiteral("[δEI]"), QStringLiteral("0.0"));
  for (const char16_t* n : {u"[IX]", u"[IY]", u"[ZX]", u"[ZY]", u"[ZPX]", u"[ZPY]", u"[iX]", u"[iY]", u"[ASX]",
                            u"[ASY]", u"[A]", u"[i]", u"[η]", u"[Zet]", u"[ZE]"})
    AddVariable(QString::fromUtf16(n), QStringLiteral("0.0"));
  AddVariable(kMember, QStringLiteral("0"));
}

// Appends a variable (`name` trimmed); a name made before keeps answering for it.
void Tprogcalc::AddVariable(const QString& name, const QString& value) {
  if (!variableAt_.contains(name)) variableAt_.insert(name, myHen2.size());
  myHen2 << name << value;
}

void Tprogcalc::SetVariable(const QString& name, const QString& value) {
  const auto at = variableAt_.constFind(Trim(name));
  if (at != variableAt_.constEnd()) myHen2[*at + 1] = value;
}

QString Tprogcalc::VariableValue(const QString& name) const {
  const auto at = variableAt_.constFind(Trim(name));
  return at == variableAt_.constEnd() ? QString() : myHen2[*at + 1];
}

// Each variable in the order made replaces its name throughout the text as it stands then, so a
// value or a join of a value with its neighbours can make a later variable's name.
QString Tprogcalc::SubstituteInTurn(QString text) const {
  for (qsizetype i = 0; i + 1 < myHen2.size() && text.contains(QLatin1Char('[')); i += 2)
    text.replace(myHen2[i], myHen2[i + 1], Qt::CaseSensitive);
  return text;
}

// A name runs from "[" to the first "]" after it, so names can meet in the text only when they
// end at the same "]": the names ending at one "]" compete, and the one made first replaces its
// text. That is what replacing the variables in turn gives, unless a replacement makes a new name:
// when its value holds a bracket, or when a "[" before it in the competition joins the value to
// the text after it. Those rare texts are replaced in turn.
QString Tprogcalc::SubstituteVariables(const QString& text) const {
  if (!text.contains(QLatin1Char('['))) return text;
  QString out;
  qsizetype copied = 0;  // text before this is in `out` or replaced
  qsizetype from = 0;    // where the names ending at the next "]" may start
  for (qsizetype close; (close = text.indexOf(QLatin1Char(']'), from)) >= 0; from = close + 1) {
    qsizetype first = -1, start = -1, made = -1;
    for (qsizetype open = text.indexOf(QLatin1Char('['), from); open >= 0 && open < close;
         open = text.indexOf(QLatin1Char('['), open + 1)) {
      if (first < 0) first = open;
      const auto at = variableAt_.constFind(text.mid(open, close - open + 1));
      if (at != variableAt_.constEnd() && (made < 0 || *at < made)) made = *at, start = open;
    }
    if (made < 0) continue;
    const QString& value = myHen2[made + 1];
    if (start != first || value.contains(QLatin1Char('[')) || value.contains(QLatin1Char(']')))
      return SubstituteInTurn(text);
    out.append(QStringView(text).mid(copied, start - copied));
    out.append(value);
    copied = close + 1;
  }
  out.append(QStringView(text).mid(copied));
  return out;
}

double Tprogcalc::RoundDigits(int32_t d, int32_t mode, double x) {
  // Extended precision: in double the tolerance 0.99999 would round up to 1 for large values
  // (2.1375e11 + 0.99999 is 2.1375e11 + 1 in double) and lift whole numbers by one last digit.
  const long double p = std::pow(10.0L, d);
  const long double lx = x;
  const long double tolerance = mode == 1 ? 0.01L : 0.99999L;
  const long double scaled = lx >= 0 ? lx * p + tolerance : lx * p - tolerance;
  return static_cast<double>(std::trunc(scaled) / p);
}

QString Tprogcalc::FormatValue(double x) const {
  const int32_t digits = (Fketasu >= 0 && Fketasu <= 6) ? Fketasu : 7;
  return FormatG(RoundDigits(digits, Fmarume, x));
}

QString Tprogcalc::EvalStatement(const QString& label, const QString& expression) {
  QString name;
  const int open = label.indexOf(QLatin1Char('['));
  const int close = label.indexOf(QLatin1Char(']'));
  if (open >= 0 && close > open) name = label.mid(open, close - open + 1);

  const QString text = SubstituteVariables(expression);

  QString value;
  if (expression.contains(QLatin1Char('{')) && expression.contains(QLatin1Char('}'))) {
    value = CallFunction(text);
  } else if (name.isEmpty() && TrimLeft(expression).startsWith(kMember)) {
    value = text;  // the member name stands as it is
  } else {
    value = FormatValue(formula_.GPcalc2(text));
  }

  if (!name.isEmpty()) {
    if (VariableValue(name).isNull())
      AddVariable(Trim(name), Trim(value));
    else
      SetVariable(name, Trim(value));
  }
  return value;
}

QString Tprogcalc::JudgeComparison(const QString& valueText, const QString& comparison) {
  QString part = comparison;
  if (part.isEmpty() || part.contains(QLatin1Char('}'))) return QString(QLatin1String(""));
  int old = part.indexOf(QLatin1String("OK"), 0, Qt::CaseInsensitive);
  if (old < 0) old = part.indexOf(QLatin1String("NG"), 0, Qt::CaseInsensitive);
  if (old >= 0) part = Trim(part.left(old));

  const int sign = ComparisonSign(part, 0);
  if (sign < 0) return QString(QLatin1String(""));
  const QChar signChar = part.at(sign);
  const bool greater = signChar == QLatin1Char('>') || signChar == QChar(u'＞');

  int eq = part.indexOf(QLatin1Char('='), sign);
  if (eq < 0) eq = part.indexOf(QChar(u'＝'), sign);
  QString verdictBase;
  QString rightText;
  if (eq >= 0) {
    rightText = EvalStatement(QString(), Span(part, sign + 1, eq));
    verdictBase = part.left(eq + 1) + rightText;
  } else {
    rightText = part.mid(sign + 1);
    verdictBase = part;
  }
  double left = 0;
  double right = 0;
  // A side that is no number can never pass.
  const bool ok = ReadValue(valueText, left) && ReadValue(rightText, right) && (greater ? left > right : left < right);
  if (!ok) FNG_Han = true;
  return verdictBase + (ok ? QStringLiteral(" OK") : QStringLiteral(" NG"));
}

QString Tprogcalc::ProcessStatement(const QString& S) {
  if (Trim(S).startsWith(QLatin1Char('\''))) return S;

  const QString H = ToHalfWidthForm(S);
  // Position in H of what stands at position p of S.
  const auto inH = [&S](int p) { return int(ToHalfWidthForm(S.left(p)).size()); };

  const int braceS = S.indexOf(QLatin1Char('}'));
  const int eqPlain = EqualsSign(S, QLatin1Char('='), braceS);
  const int eqWide = EqualsSign(S, QChar(u'＝'), braceS);
  const int eqS = eqPlain >= 0 ? eqPlain : eqWide;
  const bool hasEq = eqS >= 0;
  const bool hasSigma = S.contains(QChar(u'Σ'));
  const bool hasSigma2 = S.contains(QStringLiteral("ΣΣ"));
  // The comparison sign is looked for after the first "}", so a sign inside a function's
  // braces is never taken for the statement's comparison.
  const int compS = ComparisonSign(S, braceS >= 0 ? braceS + 1 : 0);
  const bool hasComp = compS >= 0;
  const QString compPart = hasComp ? S.mid(compS) : QString(QLatin1String(""));

  const int colonH = H.indexOf(QLatin1Char(':'));
  const int braceH = H.indexOf(QLatin1Char('}'));
  const int eqH = EqualsSign(H, QLatin1Char('='), braceH);
  const int compH = hasComp ? inH(compS) : -1;

  const auto addValue = [this](const QString& value, bool mayFlag) {
    double v = 0;
    const bool number = ReadValue(value, v);
    if (number) runningSum_ += v;
    if (mayFlag && (!number || v == 0)) FNG_Han = true;
  };

  // Sums: the comparison part stays as written, only when it stands after the equals sign.
  if (hasSigma && hasEq) {
    const double total = hasSigma2 ? grandTotal_ : runningSum_;
    const QString text = FormatValue(total);
    EvalStatement(S.left(eqS), text);
    if (!hasSigma2) {
      grandTotal_ += ValueOrZero(text);
      runningSum_ = 0;
    }
    return S.left(eqS + 1) + text + (hasComp && compS > eqS ? compPart : QString());
  }

  if (colonH >= 0 || braceH >= 0) {
    const QString label = colonH >= 0 ? H.left(colonH) : QString();
    const int exprStart = colonH >= 0 ? colonH + 1 : 0;
    if (!hasEq) {
      if (hasComp) {
        const QString value = EvalStatement(label, Span(H, exprStart, compH));
        return H.left(compH) + JudgeComparison(value, compPart);
      }
      addValue(EvalStatement(label, H.mid(exprStart)), false);
      return S;
    }
    if (hasComp && compS < eqS && colonH >= 0) {
      const QString value = EvalStatement(label, Span(H, exprStart, compH));
      addValue(value, true);
      return H.left(compH) + JudgeComparison(value, compPart);
    }
    const QString value = EvalStatement(label, Span(H, exprStart, eqH));
    addValue(value, true);
    return S.left(eqS + 1) + value + (hasComp ? JudgeComparison(value, compPart) : QString());
  }

  if (hasEq || hasComp) {
    const QString expression = hasComp ? H.left(compH) : Span(H, 0, eqH);
    const QString value = EvalStatement(QString(), expression);
    addValue(value, !TrimLeft(S).startsWith(kMember));
    if (hasComp && (!hasEq || compS < eqS)) return H.left(compH) + JudgeComparison(value, compPart);
    return S.left(eqS + 1) + value + (hasComp ? JudgeComparison(value, compPart) : QString());
  }

  double number = 0;
  const int lastDot = H.lastIndexOf(QLatin1Char('.'));
  if (TryStrToFloat(H, number) && number != 0 && (H.size() < 17 || (lastDot >= 0 && lastDot < 16))) {
    const double v = ValueOrZero(FormatValue(formula_.GPcalc2(H)));
    if (v == 0)
      runningSum_ = 0;
    else
      runningSum_ += v;
    return S;
  }
  runningSum_ = 0;
  return S;
}

void Tprogcalc::calc(const QStringList& memolist, int32_t _ketasu, int32_t _marume) {
  if (Fkekalist.isEmpty()) Fkekalist = memolist;
  ResetVariables();
  formula_.Notices.clear();
  FNG_Han = false;
  Fketasu = _ketasu;
  Fmarume = static_cast<uint8_t>(_marume);
  runningSum_ = 0;
  grandTotal_ = 0;
  for (QString& line : Fkekalist) {
    if (Trim(line).isEmpty()) {
      runningSum_ = 0;
      continue;
    }
    QString text = line;
    text.replace(QChar(u'；'), QLatin1Char(';'));
    QStringList statements = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (QString& statement : statements) statement = ProcessStatement(statement);
    line = statements.join(QLatin1Char(';'));
  }
}

}  // namespace kelvo
