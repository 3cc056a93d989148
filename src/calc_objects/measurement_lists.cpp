// The measurement panel's point lists and their clipboard text.
#include "calc_objects/measurement_lists.h"

#include "platform/format.h"

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

// Decimals 5 - index; an index outside 0..5 counts as 0, the default.
int Decimals(int index) { return index >= 0 && index <= 5 ? 5 - index : 5; }

// Real millimetres per unit of 1 cm, 2 mm and m, the default, for any other value.
double UnitDivisor(int unit) {
  switch (unit) {
    case 1: return 10.0;
    case 2: return 1.0;
    default: return 1000.0;
  }
}

// The format is built in two rounds, as arg() fills the lowest-numbered marker. Width 10 turns the
// text into "%10.%2f,%10.%2f"; "%10" could itself be a marker, but 2 is lower, so the decimals
// land in the right place. A width of 1 or 2 would be overwritten by the second round.
QString PairLine(double a, double b, int width, int decimals) {
  const QString f = QStringLiteral("%%1.%2f,%%1.%2f").arg(width).arg(decimals);
  return Format(f, {a, b});
}

}  // namespace

QStringList SokuteiDistanceLines(const std::vector<Tpointdbl>& points, int unit, int decimalsIndex) {
  QStringList lines;
  const double div = UnitDivisor(unit);
  const int decimals = Decimals(decimalsIndex);
  // The sum stays in millimetres and is divided only when printed. Points (0,0) and (3000,4000) in
  // metres give the pairs 0, 0 and 5, 5.
  double total = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const double step = i == 0 ? 0.0 : std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    total += step;
    // Drops repeats of the first point at the head of the list; a repeat further on keeps its
    // line, with step 0 and an unchanged total.
    if (i > 0 && total == 0) continue;
    lines.append(PairLine(step / div, total / div, 10, decimals));
  }
  return lines;
}

QStringList SokuteiCoordinateLines(const std::vector<Tpointdbl>& points, int decimalsIndex, int originKind,
                                   Tpointdbl origin) {
  QStringList lines;
  // Must come before front(), which needs at least one point.
  if (points.empty()) return lines;
  Tpointdbl o;
  if (originKind == 0) o = points.front();
  else if (originKind == 2) o = origin;
  const int decimals = Decimals(decimalsIndex);
  for (const Tpointdbl& p : points) lines.append(PairLine((p.x - o.x) / 1000.0, (p.y - o.y) / 1000.0, 8, decimals));
  return lines;
}

QStringList SokuteiNumberedLines(const std::vector<Tpointdbl>& points, int firstNumber, double z) {
  QStringList lines;
  if (points.empty()) return lines;
  const Tpointdbl first = points.front();
  for (size_t i = 0; i < points.size(); ++i) {
    // Widened to 64 bits before adding, so a first number near the int limit does not overflow.
    const int64_t n = int64_t{firstNumber} + static_cast<int64_t>(i);
    const Tpointdbl& p = points[i];
    // An exact comparison, so only 999 itself selects the flat form. Any other z goes in the
    // middle column: 2.5 m becomes 250 cm, between x and y.
    if (z == kFlatListZ)
      lines.append(Format(QStringLiteral("%d %3.3f %3.3f"), {n, (p.x - first.x) / 10.0, (p.y - first.y) / 10.0}));
    else
      lines.append(Format(QStringLiteral("%d %3.3f %3.3f %3.3f"), {n, p.x / 10.0, z * 100.0, p.y / 10.0}));
  }
  return lines;
}

QString MeasureClipboardText(const QStringList& lines, bool commasToTabs) {
  QString text;
  for (const QString& line : lines) {
    // Works on a copy because the list is const; only commas change, so padding blanks in the
    // columns stay.
    QString l = line;
    if (commasToTabs) l.replace(QLatin1Char(','), QLatin1Char('\t'));
    text += l + QStringLiteral("\r\n");
  }
  return text;
}

}  // namespace kelvo
