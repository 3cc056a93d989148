// TKaberyouobj kind 5: the bulk text editor's lines as a table of texts, with the "$" cells that
// sum, subtract, multiply or divide the numbers of the cells to their left.
#include "calc_objects/areas/aggregation_engine.h"

#include "platform/format.h"
#include "settings/program_settings.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace kelvo {

namespace {

// The formula's arguments: first and last column (counted from 1) and the factor.
constexpr int kFormulaArguments = 3;
constexpr qsizetype kFormulaArgumentChars = 20;

// A column's value; columns before the first and past the line's cells read 0.
double ColumnValue(std::span<const double> values, int64_t i) {
  return i >= 0 && i < static_cast<int64_t>(values.size()) ? values[static_cast<size_t>(i)] : 0.0;
}

// Cut towards zero to d decimals, with a small tolerance so that a result just below a digit
// (0.1 + 0.2) keeps it.
double CutToDecimals(double v, int d) {
  if (d == 0) return std::trunc(v >= 0 ? v + 0.001 : v - 0.001);
  const double p = std::pow(10.0, d);
  return std::trunc(v >= 0 ? v * p + 0.0001 : v * p - 0.0001) / p;
}

bool WholeNumber(const QString& text, int64_t& out, CalcNotices& notices) {
  if (TryStrToInt(text, out)) return true;
  notices.push_back({CalcNotice::Kind::Error, QStringLiteral("'%1' is not a valid integer value").arg(text)});
  return false;
}

// A column at or after the formula's own (column c, 0-based) is moved to the one before it.
void KeepLeftOf(int c, int64_t& column, CalcNotices& notices) {
  if (column - 1 < c) return;
  column = c;
  notices.push_back({CalcNotice::Kind::Warning, QString::fromUtf16(kBulkForwardReferenceMessage)});
}

}  // namespace

std::optional<QString> TKaberyouobj::BulkCellFormula(const QString& _Str, int c, std::span<const double> values,
                                                     int digits, CalcNotices& notices) {
  const QChar op = _Str.size() > 1 ? _Str[1] : QChar();
  // The third character (an opening parenthesis by habit) is not read. Pieces past the third are
  // ignored: they have no meaning.
  std::array<QString, kFormulaArguments> arg;
  const QStringList pieces = _Str.mid(3, kFormulaArgumentChars).split(QLatin1Char(','));
  for (qsizetype i = 0; i < pieces.size() && i < kFormulaArguments; ++i) arg[static_cast<size_t>(i)] = Trim(pieces[i]);
  int64_t f = 0, l = 0;
  if (!WholeNumber(arg[0], f, notices) || !WholeNumber(arg[1], l, notices)) return std::nullopt;
  double k = 1;
  if (!TryStrToFloat(arg[2], k) || k == 0) k = 1;
  if (f == 0) f = 1;
  // A formula reads only the cells to its left, which this line has already set.
  KeepLeftOf(c, f, notices);
  KeepLeftOf(c, l, notices);
  double v = 0;
  switch (op.unicode()) {
    case u'+':
      for (int64_t i = f; i <= l; ++i) v += ColumnValue(values, i - 1);
      break;
    case u'-': v = ColumnValue(values, f - 1) - ColumnValue(values, l - 1); break;
    case u'*': case u'x': case u'X':
      v = ColumnValue(values, f - 1);
      for (int64_t i = f + 1; i <= l; ++i) v *= ColumnValue(values, i - 1);
      break;
    case u'/': {
      const double divisor = ColumnValue(values, l - 1);
      v = divisor == 0 ? 0.0 : ColumnValue(values, f - 1) / divisor;
      break;
    }
    default: break;
  }
  return FormatG(CutToDecimals(v * k, digits));
}

void TKaberyouobj::BulkTable(const QStringList& _StrList) {
  HyouStrData.clear();
  HyouData.clear();
  const TextOutputSettingsRec& out = Settings.textOutput;
  const uint8_t anchor = Settings.BulkBasePoint;
  const double pitch = out.RowSpacing > 0
                           ? out.RowSpacing
                           : Style(static_cast<uint8_t>(out.OutputTextStyle & 0xFF)).takasa * 0.1 + std::fabs(out.RowSpacing);
  // The column values grow with the longest line, so that any number of cells has its value.
  std::vector<double> values;
  int64_t r = -1;
  int64_t n = -1;
  for (qsizetype i = 0; i < _StrList.size(); ++i) {
    ++r;
    if (i == out.MaxRows) break;
    const QString& line = _StrList[i];
    if (line.isEmpty() || line == QStringLiteral("\t")) continue;
    if (Trim(line).startsWith(QLatin1Char('#'))) {
      --r;
      continue;
    }
    const QStringList cells = line.split(QLatin1Char('\t'));
    for (qsizetype c = 0; c < cells.size(); ++c) {
      ++n;
      QString text = Trim(cells[c]).isEmpty() ? QString() : cells[c];
      if (text.startsWith(QLatin1Char('$'))) {
        const std::optional<QString> result = BulkCellFormula(text, static_cast<int>(c), values, out.DigitsChoice, Notices);
        if (!result) {
          HyouStrData.clear();
          HyouData.clear();
          return;
        }
        text = *result;
      }
      if (values.size() <= static_cast<size_t>(c)) values.resize(static_cast<size_t>(c) + 1, 0.0);
      values[static_cast<size_t>(c)] = NumberOf(text);
      if (text.isEmpty()) continue;
      // Cells without text keep their element slot as an all-zero record, which the copy buffer
      // drops as an empty line.
      HyouData.resize(static_cast<size_t>(n));
      HyouStrData.append(text);
      MakeText(text, static_cast<double>(c) * out.ColumnSpacing, -static_cast<double>(r) * pitch,
               static_cast<int32_t>(HyouStrData.size() - 1), anchor);
    }
  }
}

}  // namespace kelvo
