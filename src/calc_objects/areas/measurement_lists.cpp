// The measurement panel's vertex lists and their clipboard text.
#include "calc_objects/areas/measurement_lists.h"

#include "platform/format.h"

namespace kelvo {
namespace {

// The pair format of a decimals index 0..5 (5 down to 0 decimals) at the width; empty above 5.
QString PairFormat(int index, int width) {
  // A negative index also gives the empty format, which PairLine turns into an empty line. Index 2
  // at width 10 leaves 5 - 2 = 3 decimals: "%10.3f,%10.3f".
  if (index < 0 || index > 5) return {};
  const QString one = QStringLiteral("%") + QString::number(width) + QStringLiteral(".") + QString::number(5 - index) +
                      QStringLiteral("f");
  return one + QStringLiteral(",") + one;
}

QString PairLine(const QString& format, double a, double b) {
  return format.isEmpty() ? QString() : Format(format, {a, b});
}

}  // namespace

double SokuteiLengthDivisor(int unit) {
  switch (unit) {
    case 0: return 1000.0;
    case 1: return 10.0;
    case 2: return 1.0;
    // The 0 marks an unknown unit and must not be divided by; SokuteiDistanceLines tests for it
    // first.
    default: return 0.0;
  }
}

QStringList SokuteiDistanceLines(const std::vector<RHachiData>& vertices, int unit, int decimalsIndex) {
  QStringList lines;
  const double div = SokuteiLengthDivisor(unit);
  // A stored 25 is 2500 real millimetres, so in metres it becomes 25 * 100 / 1000 = 2.5.
  const auto toUnit = [div](double v) { return div == 0 ? 0.0 : v * 100.0 / div; };
  const QString format = PairFormat(decimalsIndex, 10);
  for (size_t i = 0; i < vertices.size(); ++i) {
    const RHachiData& v = vertices[i];
    // The first vertex stays even though its running length may be 0. Because others can drop out,
    // a line's position in the list is not a vertex index.
    if (i > 0 && v.total_L == 0) continue;
    lines.append(PairLine(format, toUnit(v.L), toUnit(v.total_L)));
  }
  return lines;
}

QStringList SokuteiCoordinateLines(const std::vector<RHachiData>& vertices, double scale, int decimalsIndex,
                                   int originKind, Tpointdbl origin) {
  QStringList lines;
  // front() below needs at least one vertex.
  if (vertices.empty()) return lines;
  const double c = scale / 1000.0;
  const QString format = PairFormat(decimalsIndex, 8);
  const RHachiData& first = vertices.front();
  for (const RHachiData& v : vertices) {
    // Only the vertices are scaled; `origin` is real millimetres already and is just divided by
    // 1000. At scale 100, c is 0.1, so a paper x of 50 with origin.x 2000 gives 5 - 2 = 3 metres.
    if (originKind == 1) lines.append(PairLine(format, v.x * c, v.y * c));
    else if (originKind == 0) lines.append(PairLine(format, (v.x - first.x) * c, (v.y - first.y) * c));
    else lines.append(PairLine(format, v.x * c - origin.x / 1000.0, v.y * c - origin.y / 1000.0));
  }
  return lines;
}

QStringList SokuteiNumberedLines(const std::vector<RHachiData>& vertices, double scale, int firstNumber, double z) {
  QStringList lines;
  if (vertices.empty()) return lines;
  const double c = scale / 10.0;
  const RHachiData& first = vertices.front();
  for (size_t i = 0; i < vertices.size(); ++i) {
    // Widened before the addition, so a large firstNumber cannot overflow an int.
    const int64_t n = int64_t{firstNumber} + static_cast<int64_t>(i);
    const RHachiData& v = vertices[i];
    // The exact comparison works because 999.0 has an exact double value. Otherwise, at scale 100
    // (c = 10), vertex (5, 3) with z = 1.5 gives "50.000 150.000 30.000" after its number.
    if (z == kFlatListZ)
      lines.append(Format(QStringLiteral("%d %3.3f %3.3f"), {n, (v.x - first.x) * c, (v.y - first.y) * c}));
    else
      lines.append(Format(QStringLiteral("%d %3.3f %3.3f %3.3f"), {n, v.x * c, z * 100.0, v.y * c}));
  }
  return lines;
}

QString MeasureClipboardText(const QStringList& lines, bool commasToTabs) {
  QString text;
  for (const QString& line : lines) {
    QString l = line;
    // Only the commas change; spaces that the format's width put before a number stay in the text.
    if (commasToTabs) l.replace(QLatin1Char(','), QLatin1Char('\t'));
    text += l + QStringLiteral("\r\n");
  }
  return text;
}

}  // namespace kelvo
