// A second, independent model of the DXF reader's conversion: a random drawing described as DXF
// entities, written out as a DXF file and converted by the model into the elements a drafter expects.
#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::test::dxf_model {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

struct Pt {
  double x = 0, y = 0;
};

// An entity's own colour and line type: none given (by layer), or the value it names.
struct Attr {
  int layer = 0;                  // index into the layer table
  std::optional<int> colour;      // group 62
  std::optional<QString> ltype;   // group 6
};

struct Vertex {
  Pt p;
  double bulge = 0;
};

enum class Kind { Line, Circle, Arc, Ellipse, Point, LwPoly, Poly, Text, MText, Insert, Unknown };

struct Entity {
  Kind kind = Kind::Line;
  Attr attr;
  Pt p, q;                         // line ends; centre; text point; insertion point
  double r = 0, a0 = 0, a1 = 0;    // radius and angles (degrees); ellipse parameters (radians)
  Pt major;                        // ellipse major axis (relative to the centre)
  double ratio = 1;
  bool flipped = false;            // extrusion (0, 0, -1)
  std::vector<Vertex> verts;
  bool closed = false;
  double h = 2.5;                  // text height
  std::optional<double> widthFactor;
  double angle = 0;
  std::optional<Pt> direction;     // MTEXT 11/21
  int align72 = 0, align73 = 0;
  QString text;                    // as written in group 1
  QString shown;                   // the text the drawing is to hold
  int block = -1;                  // INSERT: block index
  double xs = 1, ys = 1;
  QString unknownWord;             // Unknown: the entity word
};

struct Layer {
  QString name;
  int colour = 7;                  // group 62 (negative: switched off)
  QString ltype;
};

struct Block {
  QString name;
  Pt base;
  std::vector<Entity> entities;
};

struct File {
  bool header = true;
  double minx = 0, miny = 0, maxx = 0, maxy = 0;
  std::vector<Layer> layers;
  std::vector<Block> blocks;
  std::vector<Entity> entities;
};

// One element the drawing is to hold.
struct Want {
  int kind = 0;  // ZuDrawType
  int glp = 0, lay = 0, col = 0, typ = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; point; text base
  double cx = 0, cy = 0, r = 0, start = 0, end = 0, henpei = 1, tilt = 0;
  double angle = 0;
  QString text;
  int style = 0;
  // A justified text is placed by its second point: the point `before` along its run from its
  // start, `drop` above its baseline, lies there; aligned and fit texts run from (x1, y1) to it.
  bool justified = false, fitted = false;
  int number = 0;  // the colour number it is drawn with, by layer and by block resolved
  QString name;    // the line-type name likewise
  double before = 0, drop = 0, ax = 0, ay = 0;
};

// DXF colour number to pen colour.
inline int ColourIn(int n) {
  switch (n) {
    case 1: return 5;
    case 2: return 4;
    case 3: return 3;
    case 5: return 6;
    case 6: return 7;
    case 7: return 2;
    case 8: return 8;
    case 9: return 9;
    default: return 1;
  }
}

// Line-type name to line type, any case; unknown names give 1.
inline int LineTypeIn(const QString& name) {
  static const std::map<QString, int> table = {
      {"COUNTINUOUS", 1}, {"BORDER2", 2}, {"DASHED", 2}, {"DASHED1", 2}, {"BORDER", 3}, {"DASHED2", 3},
      {"DASHDOT2", 3}, {"DASHED3", 4}, {"BORDERX2", 4}, {"DASHDOT", 4}, {"DASHEDX2", 4}, {"CENTER", 5},
      {"CENTER1", 5}, {"DASHDOTX2", 6}, {"CENTER2", 6}, {"CENTERX2", 6}, {"DEVIDE", 7}, {"PHANTOM", 7},
      {"PHANTOM1", 7}, {"DEVIDE2", 7}, {"PHANTOM2", 8}, {"DEVIDEX2", 8}, {"DOT", 9}, {"DOT1", 9},
      {"HIDDEN", 9}, {"HIDDEN2", 9}, {"HIDDENX2", 9}, {"DUMMY", 9}, {"DOT2", 9}};
  const auto it = table.find(name.toUpper());
  return it == table.end() ? 1 : it->second;
}

// Placement of a block's entities: scale, turn, move; and what "0", BYBLOCK resolve to.
struct Place {
  double xs = 1, ys = 1, rot = 0;  // rot in degrees
  Pt base, ins;
  const Place* outer = nullptr;
  int depth = 0;                   // 0 at the top, 1 inside an insert of the drawing, ...
  int layer = 0;                   // what layer "0" stands for: the insert's layer, resolved likewise
  int byblockCol = 1, byblockTyp = 1;  // what BYBLOCK gives: the insert's own colour and line type
  int byblockNumber = 0;               // ... and the colour number and line-type name it had
  QString byblockName = QStringLiteral("BYBLOCK");

  Pt Map(Pt p) const {
    const double x = (p.x - base.x) * xs, y = (p.y - base.y) * ys;
    const double c = std::cos(rot * kDeg), s = std::sin(rot * kDeg);
    const Pt out{ins.x + x * c - y * s, ins.y + x * s + y * c};
    return outer ? outer->Map(out) : out;
  }
  // A direction angle (degrees) through the placement.
  double Turn(double a) const {
    const double d = std::atan2(ys * std::sin(a * kDeg), xs * std::cos(a * kDeg)) / kDeg + rot;
    return outer ? outer->Turn(d) : d;
  }
  bool Mirrored() const { return ((xs < 0) != (ys < 0)) != (outer && outer->Mirrored()); }
  double Size() const { return std::fabs(xs) * (outer ? outer->Size() : 1); }
};

class Model {
 public:
  Model(const File& f, double paperW, double paperH) : f_(f) {
    // An extent whose maximum lies before its minimum is no drawing's: read as if absent.
    if (f.header && f.maxx >= f.minx) {
      minx_ = f.minx;
      miny_ = f.miny;
      s_ = std::floor((f.maxx - f.minx) / paperW);
      if (s_ == 0) s_ = 1;
      // A drawing that fits the sheet at its scale stands in the sheet's middle.
      const double w = (f.maxx - f.minx) / s_, h = (f.maxy - f.miny) / s_;
      if (w <= paperW && h >= 0 && h <= paperH) {
        minx_ -= (paperW - w) / 2 * s_;
        miny_ -= (paperH - h) / 2 * s_;
      }
    }
  }

  double scale() const { return s_; }
  std::vector<Want> wants;
  std::vector<std::pair<int, int>> styles;  // the sizes (W, H in 0.1 mm) styles 1.. took
  std::map<QString, int> notKept;
  bool stylesKnown = true;  // by kind, in the order of their names

  void Run() {
    Place top;
    for (const Entity& e : f_.entities) Convert(e, top);
  }

  // What the open says it drew otherwise than the file gives: lines, arcs and points of a colour
  // number without a pen of its own (not 1..9); lines and arcs of a line type it has none for.
  QString Changed() const {
    int numbers = 0, types = 0;
    for (const Want& w : wants) {
      if (w.kind == 2) continue;
      numbers += w.number < 1 || w.number > 9;
      const QString up = w.name.toUpper();
      types += w.kind != 4 && up != u"CONTINUOUS" && up != u"COUNTINUOUS" && LineTypeIn(up) == 1;
    }
    QStringList lines;
    if (numbers > 0) lines << QStringLiteral("色番号が1〜9以外の線・円・点 %1個（線色1にしました）").arg(numbers);
    if (types > 0) lines << QStringLiteral("対応しない線種の線・円 %1個（実線にしました）").arg(types);
    return lines.join(u'\n');
  }

  int StyleFor(double w, double h) {
    const int W = static_cast<int>(std::trunc(w * 10)), H = static_cast<int>(std::trunc(h * 10));
    for (size_t i = 0; i < styles.size(); ++i)
      if (styles[i] == std::pair{W, H}) return static_cast<int>(i) + 1;
    if (styles.size() < 60) {
      styles.push_back({W, H});
      return static_cast<int>(styles.size());
    }
    return 10;
  }

 private:
  const File& f_;
  double minx_ = 0, miny_ = 0, s_ = 1;

  Pt Out(Pt p) const { return {(p.x - minx_) / s_, (p.y - miny_) / s_}; }

  // The layer an entity ends on: its own, except that inside an insert layer "0" is the layer of
  // the insert placing it.
  int LayerOf(const Attr& a, const Place& pl) const {
    return pl.depth > 0 && f_.layers[a.layer].name == u"0" ? pl.layer : a.layer;
  }
  // Colour and line type are the entity's own: by layer the layer's it ends on, by block the insert's.
  int Colour(const Attr& a, const Place& pl) const {
    const int layer = LayerOf(a, pl);
    if (!a.colour || *a.colour == 256) return ColourIn(std::abs(f_.layers[layer].colour));
    if (*a.colour == 0) return pl.byblockCol;
    return ColourIn(*a.colour);
  }
  int Type(const Attr& a, const Place& pl) const {
    const int layer = LayerOf(a, pl);
    if (!a.ltype || a.ltype->toUpper() == u"BYLAYER") return LineTypeIn(f_.layers[layer].ltype);
    if (a.ltype->toUpper() == u"BYBLOCK") return pl.byblockTyp;
    return LineTypeIn(*a.ltype);
  }
  int Number(const Attr& a, const Place& pl) const {
    if (!a.colour || *a.colour == 256) return std::abs(f_.layers[LayerOf(a, pl)].colour);
    return *a.colour == 0 && pl.depth > 0 ? pl.byblockNumber : *a.colour;
  }
  QString Name(const Attr& a, const Place& pl) const {
    if (!a.ltype || a.ltype->toUpper() == u"BYLAYER") return f_.layers[LayerOf(a, pl)].ltype;
    return a.ltype->toUpper() == u"BYBLOCK" && pl.depth > 0 ? pl.byblockName : *a.ltype;
  }

  Want Head(int kind, const Attr& a, const Place& pl) const {
    Want w;
    w.kind = kind;
    const int layer = LayerOf(a, pl);
    w.glp = (layer % 256) / 16;
    w.lay = layer % 16;
    w.col = Colour(a, pl);
    w.typ = Type(a, pl);
    w.number = Number(a, pl);
    w.name = Name(a, pl);
    return w;
  }
  void AddLine(const Want& head, Pt a, Pt b, const Place& pl) {
    Want w = head;
    const Pt p = Out(pl.Map(a)), q = Out(pl.Map(b));
    w.x1 = p.x, w.y1 = p.y, w.x2 = q.x, w.y2 = q.y;
    wants.push_back(w);
  }
  // A circular arc counter-clockwise from a0 to a1 (degrees) in the entity's own frame.
  void AddArc(const Want& head, Pt c, double r, double a0, double a1, bool full, const Place& pl) {
    Want w = head;
    w.kind = 3;
    const Pt m = Out(pl.Map(c));
    w.cx = m.x, w.cy = m.y, w.r = r * pl.Size() / s_;
    if (full) {
      w.start = w.end = 0;
    } else if (pl.Mirrored()) {
      w.start = pl.Turn(a1), w.end = pl.Turn(a0);
    } else {
      w.start = pl.Turn(a0), w.end = pl.Turn(a1);
    }
    wants.push_back(w);
  }
  void Segment(const Want& head, const Vertex& v, Pt to, bool flipped, const Place& pl, bool closing = false) {
    Pt a = v.p, b = to;
    double bulge = v.bulge;
    if (flipped) a.x = -a.x, b.x = -b.x, bulge = -bulge;
    const double theta = 4 * std::atan(bulge);
    // An arc too flat to tell from its chord (under the thousandth of a degree the program takes
    // for a whole circle) is the straight segment.
    // A straight closing segment runs from the first vertex to the last.
    if (std::fabs(theta) / kDeg < 0.001) return AddLine(head, closing && bulge == 0 ? b : a, closing && bulge == 0 ? a : b, pl);
    const double c = std::hypot(b.x - a.x, b.y - a.y);
    const double r = c / (2 * std::sin(std::fabs(theta) / 2));
    // Centre: from the chord's middle along its normal, on the left for a positive bulge.
    const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    const double d = r * std::cos(theta / 2);  // signed by the sweep: beyond a half circle it turns
    const double nx = -(b.y - a.y) / c, ny = (b.x - a.x) / c;
    const double sign = bulge > 0 ? 1 : -1;
    const Pt ctr{mx + sign * nx * d, my + sign * ny * d};
    const double sa = std::atan2(a.y - ctr.y, a.x - ctr.x) / kDeg, sb = std::atan2(b.y - ctr.y, b.x - ctr.x) / kDeg;
    if (bulge > 0) AddArc(head, ctr, r, sa, sb, false, pl);
    else AddArc(head, ctr, r, sb, sa, false, pl);
  }

  void Convert(const Entity& e, const Place& pl) {
    switch (e.kind) {
      case Kind::Line: AddLine(Head(0, e.attr, pl), e.p, e.q, pl); break;
      case Kind::Point: {
        Want w = Head(4, e.attr, pl);
        const Pt p = Out(pl.Map(e.p));
        w.x1 = p.x, w.y1 = p.y;
        wants.push_back(w);
        break;
      }
      case Kind::Circle:
      case Kind::Arc: {
        Pt c = e.p;
        double a0 = e.a0, a1 = e.a1;
        if (e.flipped) c.x = -c.x, a0 = 180 - e.a1, a1 = 180 - e.a0;
        AddArc(Head(3, e.attr, pl), c, e.r, a0, a1, e.kind == Kind::Circle, pl);
        break;
      }
      case Kind::Ellipse: {
        Want w = Head(3, e.attr, pl);
        const Pt c = Out(pl.Map(e.p));
        w.cx = c.x, w.cy = c.y;
        w.r = std::hypot(e.major.x, e.major.y) * pl.Size() / s_;
        w.henpei = e.ratio;
        w.tilt = pl.Turn(std::atan2(e.major.y, e.major.x) / kDeg);
        const bool full = std::fabs(e.a1 - e.a0 - 2 * kPi) < 1e-9;
        // Turned over (by its extrusion or a mirroring insert) it runs the other way round.
        const bool over = e.flipped != pl.Mirrored();
        w.start = full ? 0 : (over ? -e.a1 : e.a0) / kDeg;
        w.end = full ? 0 : (over ? -e.a0 : e.a1) / kDeg;
        wants.push_back(w);
        break;
      }
      case Kind::LwPoly:
      case Kind::Poly: {
        const Want head = Head(0, e.attr, pl);
        const size_t n = e.verts.size();
        for (size_t i = 0; i + 1 < n; ++i) Segment(head, e.verts[i], e.verts[i + 1].p, e.flipped, pl);
        // The closing segment, drawn from the first vertex to the last when straight; a closed
        // polyline of two vertices closes only where one of its two segments bends.
        if (e.closed && (n >= 3 || (n == 2 && (e.verts[0].bulge != 0 || e.verts[1].bulge != 0))))
          Segment(head, e.verts[n - 1], e.verts[0].p, e.flipped, pl, true);
        break;
      }
      case Kind::Text:
      case Kind::MText: {
        if (e.shown.isEmpty()) break;
        Want w = Head(2, e.attr, pl);
        const Pt p = Out(e.p);
        w.x1 = p.x, w.y1 = p.y;
        const double h = e.h / s_;
        if (e.kind == Kind::Text) {
          w.angle = e.angle;
          const double run = std::hypot(e.q.x - e.p.x, e.q.y - e.p.y);
          if (e.align72 == 3 || e.align72 == 5) {
            if (run > 0) {
              w.fitted = true;
              w.angle = std::atan2(e.q.y - e.p.y, e.q.x - e.p.x) / kDeg;
              const Pt q = Out(e.q);
              w.ax = q.x, w.ay = q.y;
            }
          } else if (e.align72 != 0 || e.align73 != 0) {
            w.justified = true;
            w.before = e.align72 == 1 || e.align72 == 4 ? 0.5 : e.align72 == 2 ? 1 : 0;
            w.drop = e.align73 == 3 ? h : e.align73 == 2 || (e.align73 == 0 && e.align72 == 4) ? h / 2 : 0;
            const Pt q = Out(e.q);
            w.ax = q.x, w.ay = q.y;
          }
          // A fitted text's style is made for its run, which the model does not measure: the styles
          // taken after it are not followed.
          if (w.fitted) stylesKnown = false;
          w.style = stylesKnown ? StyleFor(h * e.widthFactor.value_or(1), h) : -1;
        } else {
          w.angle = e.direction ? std::atan2(e.direction->y, e.direction->x) / kDeg : e.angle;
          w.style = stylesKnown ? StyleFor(h, h) : -1;
          // Attached at its top left: the first line's baseline lies one height below the point.
          const double t = w.angle * kDeg;
          w.x1 += h * std::sin(t), w.y1 -= h * std::cos(t);
        }
        w.text = e.shown;
        wants.push_back(w);
        break;
      }
      case Kind::Insert: {
        const Block& b = f_.blocks[e.block];
        Place inner;
        inner.xs = e.xs, inner.ys = e.ys, inner.rot = e.angle;
        inner.base = b.base, inner.ins = e.p;
        inner.outer = pl.depth > 0 ? &pl : nullptr;
        inner.depth = pl.depth + 1;
        inner.layer = LayerOf(e.attr, pl);
        inner.byblockCol = Colour(e.attr, pl);
        inner.byblockTyp = Type(e.attr, pl);
        inner.byblockNumber = Number(e.attr, pl);
        inner.byblockName = Name(e.attr, pl);
        for (const Entity& c : b.entities) Convert(c, inner);
        break;
      }
      case Kind::Unknown: {
        ++notKept[e.unknownWord];
        break;
      }
    }
  }
};

}  // namespace kelvo::test::dxf_model
