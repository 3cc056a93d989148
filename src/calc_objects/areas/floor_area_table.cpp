// The floor-area table: number, formula and subtotal of every row, then the total of the shown
// subtotals. Rows 7 mm high, 96 mm wide, no header row; the column rules stop above the total row.
#include "calc_objects/areas/area_table_format.h"
#include "calc_objects/areas/floor_area.h"

namespace kelvo {

namespace {

constexpr double kRowHeight = 7.0;
constexpr double kWidth = 96.0;
constexpr double kNumberX = 5.0;
constexpr double kNumberRule = 2 * kNumberX;
constexpr double kFormulaX = 2.6 + kNumberX + 4.0;
constexpr double kSubtotalRule = kWidth - 25;
constexpr double kSubtotalX = kWidth - 4;

}  // namespace

// The formula of a row's area written with its own dimension texts (%1 Yokostr, %2 Tatestr,
// %3 Tate2str, %4 Ekakustr).
QString TYukaMenobj::RowFormula(const RYukaData& r) const {
  QString pattern;
  if (r.KType == kYukaTriangle) {
    pattern = QStringLiteral("%1 X %2 X 1/2");
  } else if (r.KType == kYukaQuadrilateral) {
    pattern = r.Box_Type == 0   ? QStringLiteral("%1 X %2")
              : r.Box_Type == 1 ? QStringLiteral("(%2 + %3) X %1X1/2")
                                : QStringLiteral("(%1 X %2 + %1 X %3)X1/2");
  } else {
    pattern = r.Box_Type == 0   ? QStringLiteral("%1 X %1 X 3.14")
              : r.Box_Type == 1 ? QStringLiteral("%3X%3X3.14X%4/360-%1X%2X1/2")
                                : QStringLiteral("%1 X %1 X3.14X1/2");
  }
  // Substituted by hand: QString::arg would warn about the fields a pattern leaves out, and a
  // '%' inside a substituted text must stay as it is.
  const QString* fields[] = {&r.Yokostr.str, &r.Tatestr.str, &r.Tate2str.str, &r.Ekakustr.str};
  QString out;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i].unicode();
    if (c == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' && pattern[i + 1] <= u'4') {
      out += *fields[pattern[i + 1].unicode() - u'1'];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

void TYukaMenobj::HyouSakuZu() {
  FHyouStrData.clear();
  FHyouData.clear();
  const int32_t n = static_cast<int32_t>(FYukaData.size());
  if (n == 0) return;
  const TableElementStyle style{TextStyle(), FStr_No, MyGrp, MyLay};
  const double h = StyleTextHeight(TextStyle());
  auto line = [&](double x1, double y1, double x2, double y2) {
    AppendTableLine(FHyouData, style, 1, x1, y1, x2, y2);
  };
  auto text = [&](const QString& s, int32_t anchor, double x, double y) {
    AppendTableText(FHyouData, FHyouStrData, style, s, anchor, x, y);
  };
  double total = 0;
  for (int32_t j = 0; j < n; ++j) {
    const RYukaData& r = FYukaData[static_cast<size_t>(j)];
    const double y = TableRowBaseline(j, kRowHeight, h);
    line(0, -kRowHeight * j, kWidth, -kRowHeight * j);
    text(r.Fugostr.str, 1, kNumberX, y);
    text(RowFormula(r), 0, kFormulaX, y);
    text(r.syoukei, 2, kSubtotalX, y);
    // The subtotals as shown, so the total agrees with the column above it.
    total += ShownNumber(r.syoukei);
  }
  const double bottom = -kRowHeight * n;
  const double foot = -kRowHeight * (n + 1);
  line(0, bottom, kWidth, bottom);
  line(0, foot, kWidth, foot);
  line(0, 0, 0, foot);
  line(kNumberRule, 0, kNumberRule, bottom);
  line(kWidth, 0, kWidth, foot);
  line(kSubtotalRule, 0, kSubtotalRule, bottom);
  Yukamenseki = FormatArea(total);
  const double y = TableRowBaseline(n, kRowHeight, h);
  text(QStringLiteral("合 計"), 0, kNumberX, y);
  text(Yukamenseki, 2, kSubtotalX, y);
}

}  // namespace kelvo
