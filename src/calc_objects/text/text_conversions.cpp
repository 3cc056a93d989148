// TStrSeiriobj's conversions of texts: full and half width, writing direction, the "##" size
// suffix, value changes of numbers, blanks and reversed text; rounding and number formatting.
#include "calc_objects/text/text_batch.h"

#include "evaluators/arithmetic_evaluator.h"
#include "platform/charset.h"
#include "platform/format.h"

#include <cmath>

namespace kelvo {

namespace {

// The text before the first '#', the whole text without one.
QString BeforeHash(const QString& s) {
  const qsizetype at = s.indexOf(u'#');
  return at >= 0 ? s.left(at) : s;
}

// The text without its "##" size suffix (a "##" at the very start is no suffix).
QString WithoutSuffix(const QString& s) {
  const qsizetype at = s.indexOf(QLatin1String("##"));
  return at > 0 ? s.left(at) : s;
}

// The characters in reverse order; a surrogate pair stays one character.
QString Reversed(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = s.size(); i-- > 0;) {
    if (i > 0 && s.at(i).isLowSurrogate() && s.at(i - 1).isHighSurrogate()) {
      out.append(s.at(i - 1));
      out.append(s.at(i));
      --i;
    } else {
      out.append(s.at(i));
    }
  }
  return out;
}

// A number read with '.' as the decimal point, whatever the user's locale.
bool ReadNumber(const QString& s, double& v) { return TryStrToFloat(s, v) && std::isfinite(v); }

}  // namespace

double TStrSeiriobj::RoundDigits(int32_t digits, int32_t kind, double x) {
  if (digits < 0) digits = 0;
  if (digits > 3) digits = 3;
  if (digits == 0) {
    if (kind == 0) return std::trunc(x);
    if (kind == 1) return std::trunc(x + 0.5);
    return std::nearbyint(x);
  }
  const double F = std::pow(10.0, digits);
  if (kind == 0) return std::trunc(x * F + 0.01) / F;
  if (kind == 1) return std::trunc(x * F + 0.5) / F;
  return std::nearbyint(x * F) / F;
}

void TStrSeiriobj::FormatRounded(int32_t digits, int32_t kind, double x, QString& out) {
  const int32_t d = digits < 0 ? 0 : (digits > 3 ? 3 : digits);
  out = Format(QStringLiteral("%1.") + QString::number(d) + u'n', {RoundDigits(digits, kind, x)});
}

bool TStrSeiriobj::IsHalfWidthStart(const QString& text) {
  return text.isEmpty() || !IsBatchFullWidthUnit(text.at(0));
}

QString TStrSeiriobj::ValueChange(const QString& str, int32_t _ketano, int32_t _kiritype, const QString& _siki,
                                  int32_t _mozi_han) const {
  const bool fullStart = !IsHalfWidthStart(str);
  QString numText = BeforeHash(ToHalfWidthForm(str));
  numText.remove(u',');
  double value = 0;
  const bool isNumber = ReadNumber(numText, value) && value != -99999999.0;
  const QString P = Trim(BeforeHash(_siki));

  switch (_mozi_han) {
    case 1: return P;
    case 2: return str + P;
    case 3: return P + str;
    case 4: {
      const qsizetype a = P.indexOf(u'a', 0, Qt::CaseInsensitive);
      if (a > 0 && a < P.size() - 1) return P.left(a) + str + P.mid(a + 1);
      return P + str;
    }
    default: break;
  }
  if (!isNumber) return str;

  switch (_mozi_han) {
    case 5: {
      if (!IsHalfWidthStart(str)) return str;
      double v = 0;
      if (!ReadNumber(QString(str).remove(u','), v)) return str;
      const double frac = std::fabs(v - std::trunc(v));
      return Format(frac < 0.001 ? QStringLiteral("%.0n") : QStringLiteral("%.3n"), {v});
    }
    case 6: return QString(str).remove(u',');
    case 7: {
      if (!IsHalfWidthStart(str)) return str;
      const bool commas = str.contains(u',');
      double v = 0;
      if (!ReadNumber(QString(str).remove(u','), v)) return str;
      return Format(commas ? QStringLiteral("%.0n") : QStringLiteral("%.0f"), {v});
    }
    default: {
      QString formula = _siki.toLower();
      formula.replace(u'a', numText);
      QString out;
      FormatRounded(_ketano, _kiritype, EvalArithmetic(formula), out);
      return fullStart ? ToFullWidthForm(out) : out;
    }
  }
}

void TStrSeiriobj::HankzenKeisan(uint8_t _ZenHan, int32_t _ketano, int32_t _kiritype, const QString& _siki,
                                 int32_t _mkiten, int32_t _mozi_han, const RFirstData15Rec& fix) {
  if (_ZenHan == 7 && _siki.isEmpty() && _mozi_han != 5 && _mozi_han != 6 && _mozi_han != 7) return;
  const TextAnchor anchor = TextAnchorOf(_mkiten);
  for (Rmoziko& m : KekaData) {
    switch (_ZenHan) {
      case 0:
        m.str = ToHalfWidthForm(m.str);
        RemeasureAnchored(m, anchor);
        break;
      case 1:
        m.str = ToFullWidthForm(m.str);
        RemeasureAnchored(m, anchor);
        break;
      case 2:
      case 3:
        m.y_t = _ZenHan == 2 ? 32 : 0;
        RemeasureAnchored(m, TextAnchor::Start);
        break;
      case 4:
        m.str = WithoutSuffix(m.str);
        RemeasureAnchored(m, TextAnchor::Start);
        break;
      case 5:
      case 6: {
        const Rmoziretu2& st = MoziRetu[m.No < MoziRetu.size() ? m.No : 0];
        const bool own = _ZenHan == 6;
        m.str = WithoutSuffix(m.str) +
                Format(QStringLiteral("##%d/%d/%d/%d/%d/%d"),
                       {int64_t{own ? st.Haba : fix.Kmoziw}, int64_t{own ? st.takasa : fix.kmozih},
                        int64_t{own ? st.Pitch : fix.kmoziaki}, int64_t{fix.kfutosa}, int64_t{fix.kitalic},
                        int64_t{fix.Kfont}});
        RemeasureAnchored(m, TextAnchor::Start);
        break;
      }
      case 7:
        m.str = ValueChange(m.str, _ketano, _kiritype, _siki, _mozi_han);
        RemeasureAnchored(m, anchor);
        break;
      case 8: {
        QString s = m.str;
        s.replace(QChar(0x3000), QLatin1String("  "));
        s = Trim(s);
        if (!s.isEmpty()) m.str = s;
        RemeasureAnchored(m, anchor);
        break;
      }
      default:
        m.str = Reversed(m.str);
        break;
    }
  }
}

}  // namespace kelvo
