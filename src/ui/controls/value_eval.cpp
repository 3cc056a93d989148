// Arithmetic of the value boxes: expression reader, special forms, formats and history rule.
#include "ui/controls/value_eval.h"

#include "platform/format.h"
#include "platform/tokenizer.h"
#include "platform/angle_units.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kelvo {
namespace {

// Parentheses nested deeper than this read as 0, so a hostile text cannot exhaust the stack.
constexpr int kMaxNesting = 200;

// Recursive-descent reader over `buf` with a read position (0-based here).
class ExpressionReader {
 public:
  ExpressionReader(const QString& buf, bool skipSign) : buf_(buf), skipSign_(skipSign) {}

  // After Expression(): the whole text was read, every number had at most one point and held a
  // digit, and every parenthesis was closed.
  bool WellFormed() const { return !malformed_ && posi_ == buf_.size(); }

  double Expression() {
    double v = Term();
    while (posi_ < buf_.size()) {
      const QChar c = buf_.at(posi_);
      if (c == u'+') {
        ++posi_;
        v = v + Term();
      } else if (c == u'-') {
        ++posi_;
        v = v - Term();
      } else {
        break;
      }
    }
    return v;
  }

 private:
  double Term() {
    double v = Factor();
    while (posi_ < buf_.size()) {
      const QChar c = buf_.at(posi_);
      if (c == u'*') {
        ++posi_;
        v = v * Factor();
      } else if (c == u'/') {
        ++posi_;
        v = v / Factor();  // IEEE: x/0 is an infinity, 0/0 NaN
      } else {
        break;
      }
    }
    return v;
  }

  double Factor() {
    if (posi_ < buf_.size()) {
      const QChar c = buf_.at(posi_);
      if (c == u'+' || (skipSign_ && c == u'-')) ++posi_;
    }
    if (posi_ < buf_.size() && buf_.at(posi_) == u'(') {
      ++posi_;
      double v = 0;
      if (depth_ < kMaxNesting) {
        ++depth_;
        v = Expression();
        --depth_;
      } else {
        posi_ = buf_.size();  // too deep: the rest of the text is not read
        malformed_ = true;
      }
      if (posi_ < buf_.size()) {
        if (buf_.at(posi_) != u')') malformed_ = true;
        ++posi_;  // the closing character, whatever it is
      } else {
        malformed_ = true;
      }
      return v;
    }
    return Number();
  }

  // The longest run of digits and '.' at the read position. A run with more than one point
  // counts up to its second point (1.2.3 gives 1.2).
  double Number() {
    std::string run;
    bool point = false;
    bool cut = false;
    while (posi_ < buf_.size()) {
      const QChar c = buf_.at(posi_);
      if (c == u'.') {
        if (point) cut = malformed_ = true;
        point = true;
      } else if (!(c >= u'0' && c <= u'9')) {
        break;
      }
      if (!cut) run.push_back(static_cast<char>(c.unicode()));
      ++posi_;
    }
    if (run == ".") malformed_ = true;
    if (run.empty() || run == ".") return 0;
    double v = 0;
    const auto [end, ec] = std::from_chars(run.data(), run.data() + run.size(), v);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
      // Too many digits for a double: huge when any digit before the point is not 0, else tiny.
      const auto intPart = run.substr(0, run.find('.'));
      return intPart.find_first_not_of('0') != std::string::npos
                 ? std::numeric_limits<double>::infinity()
                 : 0.0;
    }
    return ec == std::errc() ? v : 0.0;
  }

  const QString& buf_;
  bool skipSign_;
  qsizetype posi_ = 0;
  int depth_ = 0;
  bool malformed_ = false;
};

}  // namespace

double EvalExpression(const QString& text, bool skipSign) {
  if (text.isEmpty()) return 0;
  ExpressionReader reader(text, skipSign);
  return reader.Expression();
}

bool ValueTextWellFormed(const QString& text, bool skipSign) {
  if (text.isEmpty()) return true;
  const auto expression = [skipSign](const QString& t) {
    ExpressionReader reader(t, skipSign);
    reader.Expression();
    return reader.WellFormed();
  };
  if (skipSign) return expression(text);
  if (text.startsWith(QLatin1String("//"))) return expression(text.mid(2));
  const qsizetype at = text.indexOf(QLatin1String("@@"));
  if (at >= 1) {
    double v = 0;
    const auto plain = [&v](const QString& part) { return part.trimmed().isEmpty() || TryStrToFloat(part, v); };
    const QString rest = text.mid(at + 2);
    const qsizetype sep = rest.indexOf(u'@');
    return plain(text.left(at)) && (sep < 0 ? plain(rest) : plain(rest.left(sep)) && plain(rest.mid(sep + 1)));
  }
  return expression(text);
}

double ReadPlainNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t == QLatin1String("INF")) return std::numeric_limits<double>::infinity();
  if (t == QLatin1String("-INF")) return -std::numeric_limits<double>::infinity();
  if (t == QLatin1String("NAN")) return std::numeric_limits<double>::quiet_NaN();
  double v = 0;
  return TryStrToFloat(text, v) ? v : 0.0;
}

double Siki_Keisan(const QString& text) {
  if (text.isEmpty()) return 0;
  if (text.startsWith(QLatin1String("//")))
    return std::atan(EvalExpression(text.mid(2))) * kRadToDeg;
  const qsizetype at = text.indexOf(QLatin1String("@@"));
  if (at >= 1) {
    const double d = ReadPlainNumber(text.left(at));
    const QString rest = text.mid(at + 2);
    const qsizetype sep = rest.indexOf(u'@');
    if (sep >= 0) {
      const double m = ReadPlainNumber(rest.left(sep));
      const double s = ReadPlainNumber(rest.mid(sep + 1));
      return d + m / 60 + s / 3600;
    }
    return d + ReadPlainNumber(rest) / 60;
  }
  return EvalExpression(text);
}

QString FormatValueBoxResult(double b, bool seisu) {
  if (!seisu || !std::isfinite(b)) return FormatG(b + 0.0);
  if (b >= 0.999) return FormatF(b, 0, 1);
  return FormatF(b, 2, 2);
}

double ApplyWenter(double v, int32_t EnterKai) {
  if (v == 0) return v;
  if (EnterKai % 2 == 1) return v * 1000;
  if (EnterKai >= 2) return v * 0.001;
  return v;
}

void HistoryCommit(QStringList& items, const QString& text) {
  for (qsizetype i = items.size() - 1; i >= 0; --i)
    if (items.at(i) == text) items.removeAt(i);
  items.insert(0, text);
  if (items.size() > kValueBoxHistoryMax) items.removeLast();
}

ComboCalcEnterResult ComboCalcEnter(const QString& text, const ComboCalcSwitches& sw,
                                    int32_t& EnterKai) {
  double v = Siki_Keisan(text);
  if (sw.Wenter) {
    v = ApplyWenter(v, EnterKai);
    ++EnterKai;
  }
  const double b = sw.Mainasu ? v : std::fabs(v);
  ComboCalcEnterResult r;
  r.text = FormatValueBoxResult(b, sw.seisu);
  r.Anser = ReadPlainNumber(r.text);
  if (sw.zerokyohi && r.Anser == 0) {
    r.Anser = 1;
    r.text = FormatG(1.0);
  }
  return r;
}

ComboCalcEnterResult CustomCombocalcEnter(const QString& text, bool Wenter, int32_t& EnterKai) {
  double v = EvalExpression(text, true);
  if (Wenter) {
    v = ApplyWenter(v, EnterKai);
    ++EnterKai;
  }
  ComboCalcEnterResult r;
  r.text = FormatG(v + 0.0);
  r.Anser = ReadPlainNumber(r.text);
  return r;
}

PairParts Atai_Bunkatu(const QString& text, bool zerokyohi) {
  QString t = text;
  if (t.isEmpty()) t = zerokyohi ? QStringLiteral("1,1") : QStringLiteral("0,0");
  QString s = t;
  s.replace(QLatin1String(".."), QLatin1String(","));
  PairParts p;
  CutToken(s, QStringLiteral(","), p.SAnser_B);
  CutToken(s, QStringLiteral(","), p.SAnser_H);
  if (p.SAnser_H.isEmpty()) p.SAnser_H = p.SAnser_B;
  p.text = t;
  if (zerokyohi) {
    if (p.SAnser_B.trimmed() == QLatin1String("0")) {
      p.SAnser_B = QStringLiteral("1");
      p.text = p.SAnser_B + u',' + p.SAnser_H;
    }
    if (p.SAnser_H.trimmed() == QLatin1String("0")) p.SAnser_H = QStringLiteral("1");
  }
  return p;
}

double EvalPairPart(const QString& part) { return part.isEmpty() ? 0.0 : EvalExpression(part); }

QString FormatPair(double b, double h) { return FormatG(b + 0.0) + u',' + FormatG(h + 0.0); }

}  // namespace kelvo
