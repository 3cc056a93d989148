// The records of an explanatory figure read from text lines, and the built-in RC beam figure.
#include "evaluators/beam_figure_records.h"

#include "platform/file_read.h"
#include "platform/text_file.h"
#include "platform/tokenizer.h"
#include "platform/angle_units.h"

#include <QLocale>

#include <cmath>
#include <numbers>

namespace kelvo {
namespace {

// Turns comma-separated record lines into the lines, circles, texts, points and text styles of a
// figure, and writes one RC beam figure in that same line form. A file passes from ReadFigureFile
// to ReadFigureBytes to ReadFigureRecords, as bytes, text and lines in turn, and the result is
// handed over only when the whole input converts. The built-in figure goes the other way:
// MakeBuiltIn lets Section and Signs draw through a FigureWriter, which collects the lines. Field
// order in the writer and the reader must therefore stay in step.
constexpr int kMaxStyles = 10;
constexpr int64_t kMaxFileBytes = 4 * 1024 * 1024;

// The fields of one line, cut at ",".
QStringList Fields(QString line) {
  // CutToken takes each token off the front of `line`, hence the copy by value. The loop stops
  // once nothing is left, so an empty line gives no fields and an empty last field is not
  // appended.
  QStringList fields;
  QString token;
  while (!line.isEmpty()) {
    CutToken(line, QStringLiteral(","), token);
    fields.append(token);
  }
  return fields;
}

// Converts fields, remembering the first one that is no number of its type.
struct Converter {
  // Goes from true to false and never back; a failed conversion returns 0 and the caller checks
  // once per line.
  bool ok = true;
  // Reads with the C locale, so the decimal sign is "." whatever the system uses. The bound lies
  // just under the largest float, so the cast cannot overflow: 1e39 is refused, as are infinities
  // and NaN.
  float Single(const QString& f) {
    bool good = false;
    const double v = QLocale::c().toDouble(f.trimmed(), &good);
    if (!good || !std::isfinite(v) || std::fabs(v) > 3.4e38) return ok = false, 0.0f;
    return static_cast<float>(v);
  }
  // Accepts 0..max. Out-of-range values are refused, not wrapped: Byte("256") fails where a bare
  // cast would give 0.
  int64_t Whole(const QString& f, int64_t max) {
    bool good = false;
    const qlonglong v = QLocale::c().toLongLong(f.trimmed(), &good);
    if (!good || v < 0 || v > max) return ok = false, 0;
    return v;
  }
  uint8_t Byte(const QString& f) { return static_cast<uint8_t>(Whole(f, 255)); }
  uint16_t Word(const QString& f) { return static_cast<uint16_t>(Whole(f, 65535)); }
};

}  // namespace

// `out` is emptied first and the records gather in `fig`, so a failure leaves `out` empty, not
// half filled. Lines of an unknown kind or with too few fields are skipped without an error; a bad
// number in a known kind ends the reading. `message` is written only on failure.
bool ReadFigureRecords(const QStringList& lines, FigureRecords& out, QString& message) {
  out = FigureRecords();
  FigureRecords fig;
  Converter c;
  for (qsizetype n = 0; n < lines.size(); ++n) {
    QString line = lines[n];
    // A caller may hand in lines still ending in CR. Numbers are trimmed, but the text of an ST
    // record would keep it.
    if (line.endsWith(u'\r')) line.chop(1);
    const QStringList f = Fields(line);
    if (f.isEmpty()) continue;
    const QString& kind = f[0];
    // The kind must match exactly; the count is a minimum, and further fields are ignored.
    if (kind == u"L2" && f.size() >= 8) {
      Rsen r;
      r.lay = c.Byte(f[1]);
      r.x1 = c.Single(f[2]);
      r.y1 = c.Single(f[3]);
      r.x2 = c.Single(f[4]);
      r.y2 = c.Single(f[5]);
      r.typ = c.Byte(f[6]);
      r.col = c.Byte(f[7]);
      fig.lines.push_back(r);
    } else if (kind == u"CC" && f.size() >= 11) {
      Renko r;
      r.lay = c.Byte(f[1]);
      r.x1 = c.Single(f[2]);
      r.y1 = c.Single(f[3]);
      r.r = c.Single(f[4]);
      r.henpei = c.Single(f[5]);
      r.kaisikaku = c.Single(f[6]);
      r.syurokaku = c.Single(f[7]);
      r.katamuki = c.Single(f[8]);
      r.typ = c.Byte(f[9]);
      r.col = c.Byte(f[10]);
      fig.circles.push_back(r);
    } else if (kind == u"ST" && f.size() >= 7) {
      Rmozi r;
      r.lay = c.Byte(f[1]);
      r.x1 = c.Single(f[2]);
      r.y1 = c.Single(f[3]);
      r.kakudo = c.Single(f[4]);
      r.no = c.Byte(f[5]);
      // Taken as it stands, untrimmed, and only up to the next comma: a text cannot hold a comma.
      r.s = f[6];
      fig.texts.push_back(r);
    } else if (kind == u"RP" && f.size() >= 5) {
      Rten r;
      r.lay = c.Byte(f[1]);
      r.x = c.Single(f[2]);
      r.y = c.Single(f[3]);
      r.col = c.Byte(f[4]);
      fig.points.push_back(r);
    } else if (kind == u"MO" && f.size() >= 6) {
      MoziStyle s;
      s.number = c.Byte(f[1]);
      s.colour = c.Byte(f[2]);
      // The width must fit a byte, while height and spacing may reach 65535.
      s.width = c.Byte(f[3]);
      s.height = c.Word(f[4]);
      s.spacing = c.Word(f[5]);
      // Once ten styles are held, a further one replaces the last: twelve MO lines leave the first
      // nine and the twelfth.
      if (fig.styles.size() < kMaxStyles) fig.styles.push_back(s);
      else fig.styles.back() = s;
    }
    // The record just stored may hold zeros for its bad fields; it is dropped with `fig`. The line
    // number is counted from 1.
    if (!c.ok) {
      message = QStringLiteral("図の %1 行目に数値でない項目があります。").arg(n + 1);
      return false;
    }
  }
  out = std::move(fig);
  return true;
}

// Empties `out` before reading, so that an unreadable file does not leave an earlier figure in it.
bool ReadFigureFile(const QString& path, FigureRecords& out, QString& message) {
  out = FigureRecords();
  QByteArray bytes;
  QString reason;
  if (!ReadRegularFile(path, kMaxFileBytes, bytes, reason)) {
    message = QStringLiteral("図のファイルを読めません：%1").arg(reason);
    return false;
  }
  return ReadFigureBytes(bytes, out, message);
}

bool ReadFigureBytes(const QByteArray& bytes, FigureRecords& out, QString& message) {
  QString text = DecodeTextFile(bytes, false);
  // Only LF splits lines. A final newline gives one empty last line, which the reader skips.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return ReadFigureRecords(text.split(u'\n'), out, message);
}

namespace {

// Writes the built-in figure as record lines.
class FigureWriter {
 public:
  QStringList lines;
  void Style(int no, int colour, int width, int height, int spacing) {
    lines << QStringLiteral("MO,%1,%2,%3,%4,%5").arg(no).arg(colour).arg(width).arg(height).arg(spacing);
  }
  void Line(int lay, double x1, double y1, double x2, double y2, int typ, int col) {
    // Each arg call fills the lowest placeholders left: the layer %1, the four coordinates %2..%5,
    // then type and colour.
    lines << QStringLiteral("L2,%1,%2,%3,%4,%5,%6,%7")
                 .arg(lay)
                 .arg(N(x1), N(y1), N(x2), N(y2))
                 .arg(typ)
                 .arg(col);
  }
  // Takes left, bottom, right, top and goes once round from the lower left corner, as four L2
  // records.
  void Rect(int lay, double l, double b, double r, double t, int typ, int col) {
    Line(lay, l, b, r, b, typ, col);
    Line(lay, r, b, r, t, typ, col);
    Line(lay, r, t, l, t, typ, col);
    Line(lay, l, t, l, b, typ, col);
  }
  // The angle is fixed at 0. The text goes in last, so a "%1" inside it would not be replaced, and
  // it must hold no comma.
  void Text(int lay, double x, double y, int no, const QString& s) {
    lines << QStringLiteral("ST,%1,%2,%3,0,%4,%5").arg(lay).arg(N(x), N(y)).arg(no).arg(s);
  }
  void Point(double x, double y) { lines << QStringLiteral("RP,0,%1,%2,1").arg(N(x), N(y)); }

 private:
  // Seven significant digits are about what the reader's floats hold. The decimal sign is "." in
  // every locale; a comma would split the field.
  static QString N(double v) { return QString::number(v, 'g', 7); }
};

constexpr int kSolid = 1, kDotted = 2;
constexpr int kAqua = 1, kBlack = 2, kGreen = 3, kFuchsia = 5;

// A bar of the section: a ten-sided outline and fourteen hatching chords.
void Bar(FigureWriter& w, double cx, double cy) {
  constexpr double r = 1.46;
  // Steps of 36 degrees; k = 9 ends at a full turn and closes the outline.
  for (int k = 0; k < 10; ++k) {
    const double a0 = k * kPi / 5, a1 = (k + 1) * kPi / 5;
    w.Line(0, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), kSolid,
           kBlack);
  }
  for (int k = 0; k < 14; ++k) {
    // The middle of the k-th of 14 equal strips, from -13/14 r to 13/14 r, so the root below is
    // never taken of a negative number. For k = 0, t is about -1.356 and half about 0.504.
    const double t = r * (-1 + (2 * k + 1) / 14.0);
    const double half = std::sqrt(r * r - t * t) * 0.93;
    w.Line(0, cx - half, cy + t, cx + half, cy + t, kSolid, kBlack);
  }
}

// The inner outline lies 0.4 inside the outer one, and the dimension lines measure to the middle
// between them, such as x = 46.31588 between 46.11589 and 46.51589.
void Section(FigureWriter& w) {
  w.Rect(0, 46.11589, 12.12961, 76.51589, 57.52961, kSolid, kBlack);
  w.Rect(0, 46.51589, 12.52961, 76.11589, 57.12961, kSolid, kBlack);
  for (double y : {52.22657, 17.32961})
    for (double x : {50.87, 61.32, 71.77}) Bar(w, x, y);
  // B: the dimension line and its extension lines.
  w.Line(0, 46.31588, 70.21712, 76.31589, 70.21712, kSolid, kBlack);
  w.Line(0, 46.31588, 61.0106, 46.31588, 71.71712, kSolid, kBlack);
  w.Line(0, 76.31589, 61.0106, 76.31589, 71.71712, kSolid, kBlack);
  // D, broken for its text.
  w.Line(0, 21.99812, 12.32961, 21.99812, 29.49859, kSolid, kBlack);
  // The gap from y = 29.49859 to 40.56489 leaves room for the text "Ｄ(cm)".
  w.Line(0, 21.99812, 40.56489, 21.99812, 57.32962, kSolid, kBlack);
  w.Line(0, 35.90543, 12.32961, 20.49812, 12.32961, kSolid, kBlack);
  w.Line(0, 35.90543, 57.32962, 20.49812, 57.32962, kSolid, kBlack);
  // dt and d.
  w.Line(0, 103.9437, 12.32961, 103.9437, 17.32961, kSolid, kBlack);
  // The height of the lower bar row, 17.32961, parts dt (5) from d (40); together they make D
  // (45).
  w.Line(0, 103.9437, 17.32961, 103.9437, 57.32962, kSolid, kBlack);
  for (double y : {12.32961, 17.32961, 57.32962}) w.Line(0, 87.03877, y, 105.4437, y, kSolid, kBlack);
  // Three diagonals across the inner outline (y = x + c, clipped to it).
  constexpr double l = 46.51589, r = 76.11589, b = 12.52961, t = 57.12961;
  for (double c : {-35.58365, -25.58365, -15.58365}) {
    // For c = -35.58365 the line enters through the bottom at x = 48.11326 and leaves through the
    // right side at y = 40.53224. For c = -15.58365 it enters through the left side and leaves
    // through the top at x = 72.71326.
    const double x0 = std::max(l, b - c), x1 = std::min(r, t - c);
    w.Line(0, x0, x0 + c, x1, x1 + c, kSolid, kAqua);
  }
  // Through the centres of the two bar rows, past the outline on both sides.
  for (double y : {17.32961, 52.22657}) w.Line(0, 82.09633, y, 43.42091, y, kDotted, kAqua);
  w.Line(0, 9.386014, 83.70741, 78.4107, 83.70741, kSolid, kFuchsia);
}

// One moment diagram: base lines, the curve in eight segments, the green hatching and the fixed
// supports. `shift` moves the upper diagram down to the lower one; `sign` mirrors the curve.
void Diagram(FigureWriter& w, double shift, double sign, int hatchCount) {
  constexpr double xl = 26.79201, xm = 62.96856, xr = 99.14512;
  // Midway between the two base lines, 0.24 from each.
  const double base = 55.04937 + shift;
  w.Line(1, xl, 54.80937 + shift, xr, 54.80937 + shift, kSolid, kBlack);
  w.Line(1, xl, 55.28936 + shift, xr, 55.28936 + shift, kSolid, kBlack);
  // Left, centre and right heights as offsets from `base`, so that a sign of -1 mirrors them about
  // it; the centre is then the highest point.
  const double yl = sign * (65.62852 - 55.04937), ym = sign * (46.77217 - 55.04937), yr = sign * (71.0107 - 55.04937);
  // The curve: a parabola on each half with its lowest point at the centre.
  const auto curve = [&](double x) {
    if (x <= xm) {
      // u runs from 1 at the support to 0 at the centre, so the halves meet there at the same
      // height with a level tangent.
      const double u = (xm - x) / (xm - xl);
      return base + ym + (yl - ym) * u * u;
    }
    const double u = (x - xm) / (xr - xm);
    return base + ym + (yr - ym) * u * u;
  };
  // The centre falls on the joint between the fourth and fifth segments, so the turning point is
  // met exactly.
  for (int k = 0; k < 8; ++k) {
    const double x0 = xl + (xr - xl) * k / 8, x1 = xl + (xr - xl) * (k + 1) / 8;
    w.Line(1, x0, curve(x0), x1, curve(x1), kSolid, kBlack);
  }
  for (int k = 0; k < hatchCount; ++k) {
    // With 35 strokes the last is at 29.37053 + 68 = 97.37053, short of the right support at
    // 99.14512; a larger count must stay below that.
    const double x = 29.37053 + 2 * k;
    w.Line(1, x, base, x, curve(x), kSolid, kGreen);
  }
  for (int side = 0; side < 2; ++side) {
    const double wall = side == 0 ? xl : xr, outer = side == 0 ? xl - 5 : xr + 5;
    w.Line(1, wall, 50.4905 + shift, wall, 62.4905 + shift, kSolid, kAqua);
    // Strokes at 45 degrees, one unit apart. On the left they end on the wall from 50.4905 to
    // 62.4905, its whole length (before `shift`).
    for (int k = 0; k < 13; ++k) {
      const double y = 45.4905 + shift + k;
      if (side == 0) w.Line(1, outer, y, wall, y + 5, kSolid, kAqua);
      else w.Line(1, wall, y, outer, y + 5, kSolid, kAqua);
    }
  }
}

void Signs(FigureWriter& w) {
  Diagram(w, 0, 1, 35);
  // The shift of -30.38922 puts the first base line at y = 24.42015.
  Diagram(w, 24.42015 - 54.80937, -1, 34);
  // Joins the outer ends of the upper right support's strokes, at xr + 5.
  w.Line(1, 104.1451, 50.4905, 104.1451, 62.4905, kSolid, kAqua);
  // Boxes for the signs, left, centre and right: three at the upper diagram, then three at the
  // lower. The signs themselves are among MakeBuiltIn's texts, so a box and its sign must be moved
  // together.
  for (auto [x, y] : {std::pair{8.139511, 56.5934}, {59.04297, 57.05168}, {109.7344, 59.32547}, {8.139511, 13.89542},
                      {57.90607, 12.15922}, {109.7344, 12.83784}})
    w.Rect(1, x, y, x + 10, y + 10, kSolid, kBlack);
  // The leader to "符号", its arrow head at the box.
  w.Line(1, 10.72917, 56.5934, 10.72917, 43.50837, kSolid, kBlack);
  w.Line(1, 10.72917, 43.50837, 13.67057, 43.50837, kSolid, kBlack);
  // The head is a triangle with its tip on the box's lower edge, 2 high and 1.4 wide.
  w.Line(1, 10.72917, 56.5934, 10.02917, 54.5934, kSolid, kBlack);
  w.Line(1, 10.02917, 54.5934, 11.42917, 54.5934, kSolid, kBlack);
  w.Line(1, 11.42917, 54.5934, 10.72917, 56.5934, kSolid, kBlack);
  // From near the curve, which is at about y = 62.34 here, up to the label "Ｍ".
  w.Line(1, 30.09939, 62.28213, 32.20952, 67.90914, kSolid, kBlack);
  w.Rect(1, 121.4941, 49.19506, 143.5135, 58.61423, kSolid, kFuchsia);
  w.Rect(1, 121.4941, 6.054642, 143.5135, 15.47381, kSolid, kFuchsia);
  w.Line(1, 4.2876, 86.84489, 22.23009, 86.84489, kSolid, kFuchsia);
}

// The reader sorts records into a list per kind, so only the order within a kind carries over.
QStringList MakeBuiltIn() {
  FigureWriter w;
  // Number, colour, width, height and spacing. Ten is as many as the reader keeps apart.
  const int styles[10][5] = {{1, 1, 20, 24, 0},  {2, 1, 25, 29, 0},  {3, 2, 30, 34, 5},  {4, 2, 40, 44, 5},
                             {5, 2, 50, 54, 5},  {6, 2, 60, 64, 10}, {7, 2, 70, 74, 10}, {8, 2, 80, 84, 10},
                             {9, 2, 90, 94, 10}, {10, 2, 30, 50, 10}};
  for (const auto& s : styles) w.Style(s[0], s[1], s[2], s[3], s[4]);
  // The frame, 150 by 100, on a layer apart from the section (0) and the diagrams (1).
  w.Rect(15, 0.1586337, 0.5992931, 150.1586, 100.5993, kSolid, kAqua);
  Section(w);
  Signs(w);
  const struct {
    int lay;
    double x, y;
    int no;
    const char16_t* s;
  } texts[] = {
      {0, 47.85552, 71.82881, 8, u"Ｂ(cm)"},
      {0, 11.93253, 30.68076, 8, u"Ｄ(cm)"},
      {1, 9.225219, 57.70314, 8, u"＋"},
      {1, 110.7665, 60.25236, 8, u"＋"},
      {1, 59.91409, 57.72397, 8, u"＋"},
      {1, 9.186195, 15.02447, 8, u"－"},
      {1, 59.05689, 13.51313, 8, u"－"},
      {1, 110.7334, 14.01752, 8, u"－"},
      {1, 4.613484, 89.38859, 8, u"長期曲げモーメント符号入力方法"},
      {1, 124.5757, 49.69506, 7, u"Ｍ図"},
      {1, 124.5757, 6.554644, 7, u"Ｍ図"},
      {1, 17.30805, 40.2826, 7, u"符号"},
      {1, 3.611046, 77.14806, 8, u"（＊長期曲げ以外の数値は全て＋で入力）"},
      {1, 32.92266, 64.76863, 7, u"Ｍ"},
      {0, 105.0215, 33.841, 8, u"ｄ(cm)"},
      {0, 105.5196, 11.32151, 8, u"ｄｔ(cm)"},
      {0, 14.59224, 84.99178, 8, u"ＲＣ梁断面図"},
  };
  for (const auto& t : texts) w.Text(t.lay, t.x, t.y, t.no, QString::fromUtf16(t.s));
  // Dots on the ends of the dimension lines: D, B, then dt and d, which share the middle one. The
  // first pair names the type for the rest of the list.
  for (auto [x, y] : {std::pair{21.99812, 12.32961}, {21.99812, 57.32962}, {46.31588, 70.21712}, {76.31589, 70.21712},
                      {103.9437, 12.32961}, {103.9437, 17.32961}, {103.9437, 57.32962}})
    w.Point(x, y);
  return w.lines;
}

}  // namespace

const QStringList& BuiltInBeamFigureRecords() {
  // Built at the first call and kept until the program ends, so the reference stays valid; the
  // language makes this initialisation run once even when threads meet here.
  static const QStringList records = MakeBuiltIn();
  return records;
}

}  // namespace kelvo
