// The drawing-command reader: finding the block, cutting and converting fields, and one element
// builder per command.
#include "calc_objects/text/drawing_command_text.h"

#include "calc_objects/areas/area_table_format.h"
#include "evaluators/formula_evaluator.h"
#include "geometry/point_angle.h"
#include "geometry/text_width_rule.h"
#include "geometry/three_point_circle.h"
#include "platform/format.h"

#include <cmath>
#include <limits>

namespace kelvo {

namespace {

// A line that cannot be read: the reading stops and reports it.
struct LineFailure {
  QString why;
};

struct Point {
  double x = 0, y = 0;
};

Point Rotated(Point p, double a) {
  const double c = std::cos(a * kDegToRad), s = std::sin(a * kDegToRad);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

class CommandReader {
 public:
  CommandReader(const ClipImportContext& ctx, ClipImportResult& out) : ctx_(ctx), out_(out) {}
  // The evaluator's notes on the fields read so far.
  const CalcNotices& Notices() const { return calc_.Notices; }

  void Read(const QString& line) {
    const QString trimmed = Trim(line);
    const QString low = trimmed.toLower();
    const auto starts = [&](const char* name) { return low.startsWith(QLatin1String(name)); };
    f_ = CutPieces(trimmed, QLatin1Char(':'));
    if (starts("zusun_set")) zu_sun_ = true;
    else if (starts("zisun_set")) zu_sun_ = false;
    else if (starts("line")) { if (Has(8)) AddLine(); }
    else if (starts("box")) { if (Has(8)) AddBox(); }
    else if (starts("moji")) { if (Has(8)) AddText(); }
    else if (starts("dot")) { if (Has(4)) AddPoint(); }
    else if (starts("arc")) { if (Has(10)) AddArc(); }
    else if (starts("sline")) { if (Has(9)) AddMeasuredLine(); }
    else if (starts("polyline_begin")) BeginPolyline();
    else if (polyline_ && starts("point")) vertices_.push_back({Num(1), Num(2)});
    else if (polyline_ && starts("polyline_end")) AddPolyline();
    else if (starts("sarc")) { if (Has(10)) AddRingedText(); }
    else if (starts("sbox")) { if (Has(7)) AddFramedText(); }
    else if (starts("t3arc")) { if (Has(9)) AddThreePointArc(); }
  }

 private:
  bool Has(int min) const { return f_.size() >= min; }

  const QString& Field(int i) const {
    if (i >= f_.size()) throw LineFailure{QStringLiteral("%1 番目の項目がありません").arg(i)};
    return f_[i];
  }
  // Numbers and whole numbers are read without regard to case; texts are used as sent.
  double Num(int i) {
    const QString& t = Field(i);
    double v = 0;
    if (!TryStrToFloat(calc_.TPcalc2(t.toLower()), v) || !std::isfinite(v))
      throw LineFailure{QStringLiteral("'%1' は数値ではありません").arg(t)};
    return v;
  }
  int Int(int i) {
    const QString& t = Field(i);
    int64_t v = 0;
    if (!TryStrToInt(calc_.TPcalc3(t.toLower()), v))
      throw LineFailure{QStringLiteral("'%1' は整数ではありません").arg(t)};
    return static_cast<int>(std::clamp<int64_t>(v, -1000000, 1000000));
  }
  double Decimal(int i) {
    const QString& t = Field(i);
    double v = 0;
    if (!TryStrToFloat(t, v) || !std::isfinite(v)) throw LineFailure{QStringLiteral("'%1' は数値ではありません").arg(t)};
    return v;
  }
  // An angle takes `steps` wrap steps into [0, 360).
  double Angle(int i, int steps) {
    double a = Num(i);
    for (int k = 0; k < steps; ++k) a = NormalizeAngle(a);
    return a;
  }
  // The optional layer and group after the `min` mandatory fields.
  void LayerGroup(int min) {
    if (f_.size() == min) {
      layer_ = group_ = -1;
    } else if (f_.size() == min + 1) {
      throw LineFailure{QStringLiteral("レイヤに続くグループがありません")};
    } else {
      layer_ = Int(min);
      group_ = Int(min + 1);
    }
  }
  void Pen(int at, int min) {
    colour_ = Int(at);
    type_ = Int(at + 1);
    LayerGroup(min);
  }
  double Len(double v) const { return zu_sun_ ? v : v / ctx_.scale; }
  Point Paper(Point p) const { return {Len(p.x), Len(p.y)}; }

  Rdata Record(ZuDrawType kind) const {
    Rdata e;
    e.ztyp = kind;
    e.typ = static_cast<uint8_t>(type_ >= 1 && type_ <= 9 ? type_ : ctx_.penType);
    e.col = static_cast<uint8_t>(colour_ >= 1 && colour_ <= 10 ? colour_ : ctx_.penColour);
    e.glp = static_cast<uint8_t>(group_ >= 0 && group_ <= 15 ? group_ : ctx_.writeGroup);
    e.lay = static_cast<uint8_t>(layer_ >= 0 && layer_ <= 15 ? layer_ : ctx_.writeLayer);
    return e;
  }
  void PushLine(Point a, Point b) {
    Rdata e = Record(DrSen);
    e.x1 = a.x, e.y1 = a.y, e.x2 = b.x, e.y2 = b.y;
    out_.records.push_back(e);
  }
  // A text with the group and layer of the current attributes; `colour` is the style value read.
  void PushText(const QString& text, int style, int colour, int code, double angle, Point at, double extra = 0) {
    const int no = style >= 1 && style <= 50 ? style : ctx_.textStyle;
    Rdata e = PlaceText(text, ctx_, no, code, angle, at.x, at.y, out_.strings, extra);
    const Rdata attr = Record(DrMozi);
    e.glp = attr.glp;
    e.lay = attr.lay;
    e.col = static_cast<uint8_t>(colour >= 0 && colour <= 255 ? colour : no);
    out_.records.push_back(e);
  }
  // Four sides of the quadrilateral with edges A (a0 -> a1) and B (b0 -> b1).
  void PushFrame(Point a0, Point a1, Point b0, Point b1) {
    PushLine(a0, a1);
    PushLine(b0, b1);
    PushLine(a0, b0);
    PushLine(a1, b1);
  }

  void AddLine() {
    Point p{Num(1), Num(2)}, q{Num(3), Num(4)};
    const double a = Angle(5, 1);
    Pen(6, 8);
    if (std::fabs(a) > 0.0001) p = Rotated(p, a), q = Rotated(q, a);
    PushLine(Paper(p), Paper(q));
  }
  void AddBox() {
    const double x1 = Num(1), y1 = Num(2), x2 = Num(3), y2 = Num(4);
    const double a = Angle(5, 2);
    Pen(6, 8);
    Point c[4] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
    for (Point& p : c) {
      if (std::fabs(a) > 0.0001) p = Rotated(p, a);
      p = Paper(p);
    }
    PushFrame(c[0], c[1], c[2], c[3]);
  }
  void AddText() {
    const Point p{Num(1), Num(2)};
    const double a = Angle(3, 1);
    const int style = Int(4), code = Int(5), vertical = Int(6);
    const QString text = Field(7);
    LayerGroup(8);
    PushText(text, style, style, code, a, Paper(p));
    if (vertical == 1) out_.records.back().y_t = 32;
  }
  void AddPoint() {
    const Point p{Num(1), Num(2)};
    colour_ = Int(3);
    LayerGroup(4);
    Rdata e = Record(DrTen);
    e.typ = 1;
    const Point q = Paper(p);
    e.tx1 = q.x, e.ty1 = q.y;
    out_.records.push_back(e);
  }
  void AddArc() {
    const Point c{Num(1), Num(2)};
    const double r = Num(3), flat = Num(4);
    const double s = Angle(5, 2), t = Angle(6, 2), tilt = Angle(7, 2);
    Pen(8, 10);
    Rdata e = Record(Dren);
    const Point q = Paper(c);
    e.ex1 = q.x, e.ey1 = q.y, e.r = Len(r), e.henpei = flat;
    e.kaisikaku = s, e.syurokaku = t, e.katamuki = tilt;
    out_.records.push_back(e);
  }
  void AddMeasuredLine() {
    const Point p = Paper({Num(1), Num(2)}), q = Paper({Num(3), Num(4)});
    const int style = Int(5), decimals = Int(6);
    Pen(7, 9);
    PushLine(p, q);
    const double length = PointDistance(p.x, p.y, q.x, q.y) * ctx_.scale;
    const QString format = QStringLiteral("%2.") + QString::number(decimals >= 1 && decimals <= 4 ? decimals : 0) + QLatin1Char('n');
    double a = std::atan2(q.y - p.y, q.x - p.x) / kDegToRad;
    if (a < 0) a += 360;
    PushText(Format(format, {length}), style, style, 1, a, {(p.x + q.x) / 2, (p.y + q.y) / 2}, 0.5);
  }
  void BeginPolyline() {
    polyline_ = true;
    if (Has(3)) Pen(1, 3);
  }
  void AddPolyline() {
    for (size_t k = 1; k < vertices_.size(); ++k) PushLine(Paper(vertices_[k - 1]), Paper(vertices_[k]));
    polyline_ = false;
    vertices_.clear();
  }
  void AddRingedText() {
    const Point c{Num(1), Num(2)};
    const double r = Num(3), flat = Decimal(4);
    const double a = Angle(5, 1);
    int style = Int(6);
    const QString text = Field(7);
    Pen(8, 10);
    Rdata e = Record(Dren);
    const Point q = Paper(c);
    e.ex1 = q.x, e.ey1 = q.y, e.r = r, e.henpei = flat, e.katamuki = a;
    out_.records.push_back(e);
    if (style < 1 || style > 60) style = 1;
    PushText(text, style, style, 6, a, q);
  }
  void AddFramedText() {
    const Point c{Num(1), Num(2)};
    const double margin = Num(3), height = Num(4);
    const double a = Angle(5, 1);
    const int read = Int(6);
    const QString text = Field(7);
    Pen(8, 10);
    const int style = read >= 1 && read <= 10 ? read : ctx_.textStyle;
    const double w = CharacterRuleWidth(text, ctx_.Style(style)) + 2 * margin;  // FrameWidth
    const Point m = Paper(c);
    Point k[4] = {{m.x - w / 2, m.y - height / 2}, {m.x + w / 2, m.y - height / 2},
                  {m.x - w / 2, m.y + height / 2}, {m.x + w / 2, m.y + height / 2}};
    if (std::fabs(a) > 0.0001)
      for (Point& p : k) {
        const Point d = Rotated({p.x - m.x, p.y - m.y}, a);
        p = {m.x + d.x, m.y + d.y};
      }
    PushFrame(k[0], k[1], k[2], k[3]);
    PushText(text, style, style, 6, a, m);
  }
  void AddThreePointArc() {
    const double x1 = Num(1), y1 = Num(2), x2 = Num(3), y2 = Num(4), x3 = Num(5), y3 = Num(6);
    Pen(7, 9);
    ThreePointArc arc;
    if (!ArcThroughThreePoints(x1, y1, x2, y2, x3, y3, arc)) return;  // no circle: nothing to draw
    Rdata e = Record(Dren);
    const Point q = Paper({arc.cx, arc.cy});
    e.ex1 = q.x, e.ey1 = q.y, e.r = Len(arc.r), e.henpei = 1.0;
    e.kaisikaku = arc.start, e.syurokaku = arc.end;
    out_.records.push_back(e);
  }

  const ClipImportContext& ctx_;
  ClipImportResult& out_;
  TGPcalc calc_;
  QStringList f_;
  bool zu_sun_ = false;
  int colour_ = 0, type_ = 0, layer_ = 0, group_ = 0;
  bool polyline_ = false;
  std::vector<Point> vertices_;
};

double AngleSeen(double cx, double cy, double x, double y) {
  double a = std::atan2(y - cy, x - cx) / kDegToRad;
  if (a < 0) a += 360;
  return a;
}

}  // namespace

bool ArcThroughThreePoints(double x1, double y1, double x2, double y2, double x3, double y3, ThreePointArc& arc) {
  const CircleOfPoints c = CircleThroughThreePoints({x1, y1}, {x2, y2}, {x3, y3}, 0.01);
  if (!c.found) return false;
  const double r = PointDistance(c.centre.x, c.centre.y, x2, y2);
  if (!(r > 0) || !std::isfinite(r)) return false;
  const double a1 = AngleSeen(c.centre.x, c.centre.y, x1, y1), a2 = AngleSeen(c.centre.x, c.centre.y, x2, y2),
               a3 = AngleSeen(c.centre.x, c.centre.y, x3, y3);
  const double lo = std::min(a1, a3), hi = std::max(a1, a3);
  arc = {c.centre.x, c.centre.y, r, lo, hi};
  if (!(lo <= a2 && a2 < hi)) std::swap(arc.start, arc.end);
  return true;
}

bool ReadCommandText(const QStringList& lines, const ClipImportContext& ctx, ClipImportResult& out) {
  QStringList block;  // Gaibustr
  bool started = false;
  for (const QString& line : lines) {
    const QString t = Trim(line);
    if (t == QLatin1String("read_begin") || t == QLatin1String("write_begin")) {
      started = true;
      continue;
    }
    if (line.contains(QLatin1Char('#'))) continue;
    if (t == QLatin1String("write_end")) break;
    if (started) block.append(line);
  }
  if (!started) return false;
  CommandReader reader(ctx, out);
  for (const QString& line : block) {
    try {
      reader.Read(line);
    } catch (const LineFailure& f) {
      out.records.clear();
      out.strings.clear();
      out.error = QStringLiteral("描画コマンドを読み込めません（%1）。\n%2").arg(f.why, Trim(line));
      out.notices = reader.Notices();
      return true;
    }
  }
  out.notices = reader.Notices();
  return true;
}

}  // namespace kelvo
