// The coordinate table's file and list forms, the figure and the area and centroid table.
#include "calc_objects/coordinate_table.h"

#include "calc_objects/areas/area_measure.h"
#include "platform/charset.h"
#include "platform/format.h"

#include <QRegularExpression>

#include <utility>

namespace kelvo {
namespace {

// Table layout (paper mm): row pitch, the right edge, and where each column's values align.
constexpr double kPitch = 6.0;
constexpr double kRight = 142.0;
constexpr double kNumberAt = 6.5;
// The column rules stand 26 apart at 12, 38, 64, 90, 116 and 142, so each decimal point sits 11
// right of its column's left rule, leaving 15 for the point and six decimals. Moving a rule in
// OutputAreaTable means moving its entry here.
constexpr double kValueAt[5] = {23, 49, 75, 101, 127};

// Empty pieces are dropped, so repeated separators act as one: "1,,2" gives two pieces and ",5"
// only one.
QStringList Pieces(const QString& line, QChar separator) {
  return line.split(separator, Qt::SkipEmptyParts);
}

// A cell read where a text that is no number counts as 0.
double Lenient(const QString& text) {
  double v = 0;
  return TryStrToFloat(text, v) ? v : 0.0;
}

// Collects elements in call order. Line, Text and Aligned take paper millimetres, while
// AddScaledLineElement, Point and Circle convert their coordinates through Paper first. The
// options are held by reference and must outlive the builder.
class Builder {
 public:
  explicit Builder(const CoordinateOutputOptions& o) : o_(o) {}

  void Line(double x1, double y1, double x2, double y2) {
    Rdata d{};
    d.ztyp = DrSen;
    d.typ = o_.lineType;
    d.col = o_.linePen;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    out.data.push_back(d);
  }
  void AddScaledLineElement(double x1, double y1, double x2, double y2) {
    Line(Paper(x1), Paper(y1), Paper(x2), Paper(y2));
  }
  void Point(double x, double y) {
    Rdata d{};
    d.ztyp = DrTen;
    d.typ = o_.lineType;
    d.col = o_.linePen;
    d.tx1 = Paper(x);
    d.ty1 = Paper(y);
    out.data.push_back(d);
  }
  void Circle(double x, double y, double r) {
    // A zero, tiny or negative radius adds no mark at all.
    if (r < 0.0001) return;
    Rdata d{};
    d.ztyp = Dren;
    d.typ = 1;
    d.col = o_.circlePen;
    d.ex1 = Paper(x);
    d.ey1 = Paper(y);
    d.r = r;  // paper millimetres as typed
    d.kaisikaku = 0;
    d.syurokaku = 0;
    d.katamuki = 0;
    d.henpei = 1.0;
    out.data.push_back(d);
  }
  void Text(const QString& s, double x, double y) {
    // Leaving early keeps strings and text elements paired: neither is added for an empty text.
    if (s.isEmpty()) return;
    Rdata d{};
    d.ztyp = DrMozi;
    d.mx1 = d.mx2 = x;
    d.my1 = d.my2 = y;
    d.kakudo = 0;
    d.no = o_.textStyle;
    d.col = o_.textStyle;
    d.y_t = 0;
    out.strings.append(s);
    // The index is taken after the append, so it names the string just added.
    d.s = static_cast<int32_t>(out.strings.size() - 1);
    out.data.push_back(d);
  }
  void Aligned(const QString& s, double a, double y) { Text(s, PlaceAligned(s, a, o_.style), y); }

  double Paper(double v) const { return ToPaper(v, o_.unit, o_.scale); }

  CoordinateOutput out;

 private:
  const CoordinateOutputOptions& o_;
};

QString Fixed6(double v) { return Format(QStringLiteral("%2.6f"), {v}); }

// A strict read for the outline and marks: a text that is no number stops the output.
bool Strict(const QString& text, double& v, QString& error) {
  if (TryStrToFloat(text, v)) return true;
  error = QStringLiteral("'%1' is not a valid floating point value").arg(text);
  return false;
}

}  // namespace

CoordinateFileRead ParseCoordinateFile(const QByteArray& bytes, int capacity) {
  // The CR LF pair must be tried before the single characters; otherwise each pair would split
  // twice, and the empty line between would end the reading after one row.
  static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\n|\r"));
  CoordinateFileRead r;
  const QStringList lines = FromCp932(bytes).split(kLineEnd);
  for (const QString& line : lines) {
    // The line break at the end of a file also produces an empty last piece, which ends the loop
    // here. A line holding only blanks is not empty and is merely skipped below.
    if (line.isEmpty()) break;
    const QStringList p = Pieces(ToHalfWidthForm(line), QLatin1Char(' '));
    if (p.size() < 2) continue;
    // Pieces after the second are ignored. Once the capacity is reached the loop goes on, only to
    // count what did not fit.
    if (static_cast<int>(r.rows.size()) < capacity) r.rows.push_back({p[0], p[1]});
    else ++r.leftOut;
  }
  return r;
}

QByteArray FormatCoordinateFile(const std::vector<CoordinateRow>& rows) {
  QString text;
  for (const CoordinateRow& row : rows) {
    if (row.x.isEmpty()) break;
    text += row.x + QLatin1Char(' ') + row.y + QStringLiteral("\r\n");
  }
  return ToCp932(text);
}

std::vector<CoordinateRow> RowsOfPointList(QStringList& list) {
  std::vector<CoordinateRow> rows;
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (list[i].isEmpty()) break;
    list[i] = ToHalfWidthForm(list[i]);
    const QStringList p = Pieces(list[i], QLatin1Char(','));
    // A bad line still pushes a row, so row i stays matched to list line i; ParseCoordinateFile
    // closes such gaps instead.
    rows.push_back(p.size() == 2 ? CoordinateRow{p[0], p[1]} : CoordinateRow{});
  }
  return rows;
}

QStringList PointListOfRows(const std::vector<CoordinateRow>& rows) {
  QStringList list;
  for (const CoordinateRow& row : rows) {
    if (row.x.isEmpty()) break;
    list.append(row.x + QLatin1Char(',') + row.y);
  }
  return list;
}

// Example: 5 metres at scale 100 gives 5 / 100 x 1000 = 50, and 5000 millimetres gives 5000 / 100
// = 50. The scale must not be zero.
double ToPaper(double v, uint8_t unit, double scale) { return unit == 0 ? v / scale * 1000 : v / scale; }

// Walks the characters, adding up widths in p and noting in d the offset where the point begins.
// With Haba 20 and Pitch 0 a half-width character advances 1, so "12.5" gives d = 2 and starts at
// a - 2.
double PlaceAligned(const QString& text, double a, const Rmoziretu2& style) {
  const double W = style.Haba / 10.0, P = style.Pitch / 10.0;
  // Whole code points are counted, so a surrogate pair advances as one character.
  const QList<uint> chars = text.toUcs4();
  double p = 0, d = 0;
  for (qsizetype i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    const bool full = c > 0xFFFF || IsDoubleWidth(c);
    const double advance = full ? W : W / 2, gap = full ? P : P / 2;
    if (i + 1 < chars.size()) {
      const QString one = full ? ToHalfWidthForm(QString::fromUcs4(&c, 1)) : QString::fromUcs4(&c, 1);
      if (one == QStringLiteral(".")) d = p;
      p += advance + gap;
    } else {
      p += advance;
      // No point was found before the last character, so the text's full width is used; no gap
      // follows that character.
      if (d <= 0.0001) d = p;
    }
  }
  return a - d;
}

CoordinateOutput OutputFigure(const std::vector<CoordinateRow>& rows, const CoordinateOutputOptions& o) {
  Builder b(o);
  const auto ordered = [&o](double x, double y) { return o.swap ? std::pair{y, x} : std::pair{x, y}; };

  TSokuteiMenobj centroid;
  for (const CoordinateRow& row : rows) {
    if (row.x.isEmpty() && row.y.isEmpty()) break;
    const auto [x, y] = ordered(Lenient(row.x), Lenient(row.y));
    centroid.Add(x, y, 1.0);
  }
  const double cx = centroid.Fxc, cy = centroid.Fyc;
  // The arms are in drawing units and shrink with the scale: in metres at scale 100 each is 0.2 /
  // 100 x 1000 = 2 mm.
  b.AddScaledLineElement(cx - 0.2, cy, cx + 0.2, cy);
  b.AddScaledLineElement(cx, cy - 0.2, cx, cy + 0.2);

  // Failures return this separate result, so the caller gets the error text without the elements
  // already built.
  CoordinateOutput failed;
  double radius = 0;
  if (!Strict(o.radiusText, radius, failed.error)) return failed;
  const double X1 = rows.empty() ? 0 : Lenient(rows[0].x), Y1 = rows.empty() ? 0 : Lenient(rows[0].y);

  std::vector<std::pair<double, double>> at;  // drawing positions of the outline's rows
  for (const CoordinateRow& row : rows) {
    if (row.x.isEmpty()) break;
    double x = 0, y = 0;
    if (!Strict(row.x, x, failed.error) || !Strict(row.y, y, failed.error)) return failed;
    // The first point is subtracted before the swap, so X is still paired with X1 and Y with Y1.
    at.push_back(ordered(x - X1, y - Y1));
  }
  for (size_t k = 1; k < at.size(); ++k) b.AddScaledLineElement(at[k - 1].first, at[k - 1].second, at[k].first, at[k].second);
  // Closes the outline; the check guards back() and front() when no row was read.
  if (!at.empty()) b.AddScaledLineElement(at.back().first, at.back().second, at.front().first, at.front().second);
  for (const auto& [x, y] : at) {
    if (o.mark == 0) b.Circle(x, y, radius);
    else if (o.mark == 1) b.Point(x, y);
  }
  // The result is a member of b, so without the move it would be copied.
  return std::move(b.out);
}

CoordinateOutput OutputAreaTable(const std::vector<CoordinateRow>& rows, const CoordinateOutputOptions& o) {
  Builder b(o);
  // g is the part of a row's pitch the text height leaves free, half of it on either side. With
  // takasa 30 it is 6 - 3 = 3, putting the top rule at 4.5 and the rule under the headings at
  // -1.5.
  const double g = kPitch - o.style.takasa / 10.0;
  const auto under = [g](int row) { return -kPitch * row - g / 2; };
  const double top = kPitch - g / 2;

  b.Line(0, top, kRight, top);
  b.Text(QStringLiteral("番号"), 2, 0);
  b.Text(QStringLiteral("座標X(m)"), 18, 0);
  b.Text(QStringLiteral("座標Y(m)"), 44, 0);
  b.Text(QStringLiteral("面積A(m^u2)"), 70, 0);
  b.Text(QStringLiteral("Gy(m^u3)"), 98, 0);
  b.Text(QStringLiteral("Gx(m^u3)"), 124, 0);
  b.Line(0, under(0), kRight, under(0));

  const double X1 = rows.empty() ? 0 : Lenient(rows[0].x), Y1 = rows.empty() ? 0 : Lenient(rows[0].y);
  TSokuteiMenobj m;
  int n = 0;
  for (const CoordinateRow& row : rows) {
    if (row.x.isEmpty() && row.y.isEmpty()) break;
    ++n;
    double dx = Lenient(row.x) - X1, dy = Lenient(row.y) - Y1;
    if (o.swap) std::swap(dx, dy);
    // Add must come before the values are read: the row's figures and the running totals both come
    // from m.
    m.Add(dx, dy, 1.0);
    const double y = -kPitch * n;
    b.Aligned(QString::number(n), kNumberAt, y);
    const double values[5] = {m.Fxd, m.Fyd, m.FBuMenSeki, m.Fbugy, m.Fbugx};
    for (int c = 0; c < 5; ++c) b.Aligned(Fixed6(values[c]), kValueAt[c], y);
    b.Line(0, under(n), kRight, under(n));
  }
  const double totalsY = -kPitch * (n + 1), centroidY = -kPitch * (n + 2);
  b.Text(QStringLiteral("合  計"), 18, totalsY);
  b.Aligned(Fixed6(m.FMenSeki), kValueAt[2], totalsY);
  b.Aligned(Fixed6(m.FTgy), kValueAt[3], totalsY);
  b.Aligned(Fixed6(m.FTgx), kValueAt[4], totalsY);
  b.Text(QStringLiteral("図  芯 (m) [Xc=Gy/A  Yc=Gx/A]"), 18, centroidY);
  b.Aligned(Fixed6(m.Fxc), kValueAt[3], centroidY);
  b.Aligned(Fixed6(m.Fyc), kValueAt[4], centroidY);
  b.Line(0, under(n + 1), kRight, under(n + 1));
  b.Line(0, under(n + 2), kRight, under(n + 2));
  // The vertical rules end at different depths to leave room for the labels starting at 18: those
  // at 12 and 38 stop above the totals row, and the one at 64 stops above the longer centroid
  // label.
  for (double x : {0.0, 90.0, 116.0, kRight}) b.Line(x, top, x, under(n + 2));
  for (double x : {12.0, 38.0}) b.Line(x, top, x, under(n));
  b.Line(64, top, 64, under(n + 1));
  return std::move(b.out);
}

}  // namespace kelvo
