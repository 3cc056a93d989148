// A second reading of the DXF reader: seeded random DXF drawings of every entity kind it converts
// (with bulges, OCS, ellipses, nested and mirrored inserts, by-layer and by-block attributes, texts
// and the kinds it passes over) read by the reader and by an independent model, element by element.
#include "dxf_reader_model.h"
#include "files/dxf_reader.h"
#include "files/dxf_tables.h"
#include "platform/charset.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <random>
#include <sstream>

namespace kelvo {
namespace {

using namespace test::dxf_model;

// What the generator chose, counted so that every branch of the model gets its share of inputs.
struct Reach {
  // An ordered map, so the summary printed at the end of the random test comes out sorted by name.
  // Looking up a name that was never counted gives 0, so a misspelt name in the closing list fails
  // instead of passing unseen.
  std::map<std::string, int> n;
  void operator()(const std::string& what) { ++n[what]; }
};

// Collects the file as a flat list of alternating group codes and values; joining the list with
// line ends gives the DXF text. It borrows the generator's random engine, so the layout choices
// made while writing come from the same stream as the drawing's content.
class Writer {
 public:
  explicit Writer(std::mt19937& rng) : rng_(rng) {}
  QStringList l;

  // Each call appends exactly two items, which keeps codes and values in step through the whole
  // list. It also takes one draw for the padding, so adding or removing a pair anywhere shifts
  // every later random choice for that seed.
  void Pair(int code, const QString& v) {
    // Some writers right-align the codes in three places.
    l << (Chance(0.3) ? QString::number(code).rightJustified(3, u' ') : QString::number(code)) << v;
  }
  // Seventeen significant digits bring a double back exactly when parsed, so a disagreement cannot
  // come from the writing of the number.
  void Num(int code, double v) { Pair(code, QString::number(v, 'g', 17)); }
  // Writes a point as three pairs: with code 10 the codes are 10, 20 and 30, with code 11 they are
  // 11, 21 and 31. The third coordinate is always 0.
  void Xy(int code, Pt p) {
    Num(code, p.x);
    Num(code + 10, p.y);
    Num(code + 20, 0);
  }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

 private:
  std::mt19937& rng_;
};

// Makes one random drawing as a model file and then writes the same drawing as DXF bytes. Make, or
// filling `file` by hand, comes first and Bytes after it. Both draw from one engine, so a seed
// fixes content and layout together, and a change in the number or order of draws gives every seed
// another drawing.
class Generator {
 public:
  // The writer keeps a reference to rng_, so rng_ is declared before w_. For the same reason a
  // generator is passed on by reference: a copy's writer would still draw from the first object's
  // engine.
  Generator(uint32_t seed, Reach& reach) : rng_(seed), reach_(reach), w_(rng_) {}

  // Public because the table test fills it directly without calling Make, and because the model is
  // built from this same structure.
  File file;

  // Fills the file in the order its parts depend on each other: the extent first, because Point
  // places entities relative to it, then the layers, which Attributes picks from, then the blocks,
  // which inserts refer to by index, and the entities last.
  void Make() {
    // The paper number 2 has to match the FPapa_No that Compare sets and the sizes it hands the
    // model, or the extents chosen here would be measured against a different sheet.
    const double paperW = PapaSize(2).w;
    file.header = Chance(0.85);
    if (file.header) {
      const int pick = Int(0, 3);
      const double base = pick == 0 ? 0 : pick == 1 ? Real(-1000, 1000) : pick == 2 ? Real(-5e6, 5e6) : 1e7;
      file.minx = base;
      file.miny = base + Real(-100, 100);
      const double s = std::array<double, 6>{0.5, 1, 2, 7, 50, 100}[Int(0, 5)];
      // The width is the sheet's width times s plus a fraction from 0.01 to 0.98. For s = 7 the
      // ratio lies between 7.01 and 7.98, so with a whole s it never sits on a whole number, where
      // rounding could tip the scale either way. One extent in ten is turned round, with its
      // maximum left of its minimum.
      file.maxx = file.minx + paperW * (s + Real(0.01, 0.98)) * (Chance(0.1) ? -1 : 1);
      file.maxy = file.miny + PapaSize(2).h * Real(0, 1.2) * s;
      reach_(file.maxx < file.minx ? "extent reversed" : "extent");
      reach_(std::fabs(base) >= 5e5 ? "far coordinates" : "near coordinates");
    }
    const int layers = Int(1, 30);
    for (int i = 0; i < layers; ++i) {
      Layer y;
      // The index in the name keeps the layer names distinct. The first layer is not always called
      // 0, so one file in five has no layer 0 in its table, although blocks still name it in their
      // own heads.
      y.name = i == 0 && Chance(0.8) ? u"0"_qs : (Chance(0.3) ? u"壁%1"_qs : u"L%1"_qs).arg(i);
      y.colour = std::array<int, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 250, 7}[Int(0, 11)];
      // A negative colour number marks a layer as switched off; the absolute value remains its
      // colour.
      if (Chance(0.15)) y.colour = -y.colour, reach_("layer switched off");
      y.ltype = LineTypeName();
      file.layers.push_back(y);
    }
    const int blocks = Chance(0.6) ? Int(1, 4) : 0;
    for (int i = 0; i < blocks; ++i) {
      Block b;
      b.name = u"BLK%1"_qs.arg(i);
      b.base = {Real(-50, 50), Real(-50, 50)};
      const int n = Int(1, 6);
      for (int k = 0; k < n; ++k) {
        // A nested insert may only name a block made before it: block 2 can hold blocks 0 and 1,
        // and block 0 holds none. That rules out cycles, so expanding the inserts always comes to
        // an end.
        if (i > 0 && Chance(0.2)) {
          b.entities.push_back(Insert(Int(0, i - 1), true));
          reach_("nested insert");
        } else {
          b.entities.push_back(Drawn(true));
        }
      }
      file.blocks.push_back(b);
    }
    const int n = Int(3, 40);
    for (int k = 0; k < n; ++k) {
      // The test for an empty block list comes first, since Insert needs a valid index and Int(0,
      // blocks - 1) would be an empty range with no blocks.
      if (!file.blocks.empty() && Chance(0.15)) file.entities.push_back(Insert(Int(0, blocks - 1), false));
      else if (Chance(0.04)) file.entities.push_back(Unknown());
      else file.entities.push_back(Drawn(false));
    }
  }

  // Writes the sections in the order header, tables, blocks, entities. It appends to the writer's
  // list and never clears it, so it is meant to be called once per generator; a second call would
  // return the first file followed by another.
  QByteArray Bytes() {
    w_.Pair(0, u"SECTION"_qs);
    w_.Pair(2, u"HEADER"_qs);
    w_.Pair(9, u"$ACADVER"_qs);
    w_.Pair(1, u"AC1009"_qs);
    w_.Pair(9, u"$DWGCODEPAGE"_qs);
    w_.Pair(3, u"ANSI_932"_qs);
    if (file.header) {
      w_.Pair(9, u"$EXTMIN"_qs);
      w_.Xy(10, {file.minx, file.miny});
      w_.Pair(9, u"$EXTMAX"_qs);
      w_.Xy(10, {file.maxx, file.maxy});
    }
    w_.Pair(0, u"ENDSEC"_qs);
    w_.Pair(0, u"SECTION"_qs);
    w_.Pair(2, u"TABLES"_qs);
    w_.Pair(0, u"TABLE"_qs);
    w_.Pair(2, u"LTYPE"_qs);
    // Only three line types are declared here, while layers and entities may name others such as
    // PHANTOM2 or ZIGZAG, so the files also cover names that the table does not define.
    for (const char* name : {"CONTINUOUS", "DASHED", "CENTER"}) {
      w_.Pair(0, u"LTYPE"_qs);
      w_.Pair(2, QString::fromLatin1(name));
      w_.Pair(70, u"0"_qs);
      w_.Pair(3, u"-- --"_qs);
    }
    w_.Pair(0, u"ENDTAB"_qs);
    w_.Pair(0, u"TABLE"_qs);
    w_.Pair(2, u"LAYER"_qs);
    w_.Pair(70, QString::number(file.layers.size()));
    for (const Layer& y : file.layers) {
      w_.Pair(0, u"LAYER"_qs);
      w_.Pair(2, y.name);
      w_.Pair(70, u"0"_qs);
      w_.Pair(62, QString::number(y.colour));
      w_.Pair(6, y.ltype);
    }
    w_.Pair(0, u"ENDTAB"_qs);
    w_.Pair(0, u"ENDSEC"_qs);
    w_.Pair(0, u"SECTION"_qs);
    w_.Pair(2, u"BLOCKS"_qs);
    for (const Block& b : file.blocks) {
      w_.Pair(0, u"BLOCK"_qs);
      w_.Pair(8, u"0"_qs);
      w_.Pair(2, b.name);
      w_.Pair(70, u"0"_qs);
      w_.Xy(10, b.base);
      w_.Pair(3, b.name);
      for (const Entity& e : b.entities) Write(e);
      w_.Pair(0, u"ENDBLK"_qs);
      w_.Pair(8, u"0"_qs);
    }
    w_.Pair(0, u"ENDSEC"_qs);
    w_.Pair(0, u"SECTION"_qs);
    w_.Pair(2, u"ENTITIES"_qs);
    for (const Entity& e : file.entities) Write(e);
    w_.Pair(0, u"ENDSEC"_qs);
    w_.Pair(0, u"EOF"_qs);
    // Codes and values are joined only at the end, with a last line end after EOF. The text is
    // encoded as CP932 to agree with the ANSI_932 code page named in the header, which the
    // Japanese layer names and texts depend on.
    return ToCp932(w_.l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  }

 private:
  std::mt19937 rng_;
  Reach& reach_;
  Writer w_;
  bool inBlock_ = false;

  bool Chance(double p) { return w_.Chance(p); }
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
  double Real(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  // Positions are offsets from the extent's minimum corner, so with a base of 1e7 the entities
  // stay near the extent instead of lying ten million units away. The range starts at -100, so
  // some points fall outside the extent.
  Pt Point() {
    if (file.header) return {file.minx + Real(-100, 3000), file.miny + Real(-100, 3000)};
    return {Real(-500, 3000), Real(-500, 3000)};
  }
  Pt Local() { return {Real(-100, 100), Real(-100, 100)}; }

  // The list mixes upper and lower case, names with a 2 or X2 ending and names outside the
  // declared table, so matching has to cope with more than exact known words.
  QString LineTypeName() {
    static const std::array<const char*, 10> names = {"CONTINUOUS", "DASHED", "dashed2", "CENTER", "PHANTOM2",
                                                      "HIDDEN", "DOT", "DEVIDE", "BORDERX2", "ZIGZAG"};
    return QString::fromLatin1(names[Int(0, 9)]);
  }

  // Picks layer, colour and line type for one entity. An unset colour or line type means the pair
  // is left out of the file, which is a different input from an explicit 256 or BYLAYER. Colour 0
  // and BYBLOCK also occur outside blocks, where there is no insert to take the value from.
  Attr Attributes(bool inBlock) {
    Attr a;
    a.layer = Int(0, static_cast<int>(file.layers.size()) - 1);
    // With up to 30 layers a plain draw would seldom hit layer 0, so half the entities in blocks
    // are moved there when the file has one. Layer 0 inside a block is counted apart from other
    // layers.
    if (inBlock && file.layers[0].name == u"0" && Chance(0.5)) a.layer = 0;
    if (inBlock) reach_(file.layers[a.layer].name == u"0" ? "layer 0 in a block" : "own layer in a block");
    const int c = Int(0, 9);
    if (c < 3) reach_("colour by layer");
    else if (c == 3) a.colour = 256, reach_("colour 256");
    else if (c == 4) a.colour = 0, reach_(inBlock ? "colour by block" : "colour by block at the top");
    else a.colour = std::array<int, 5>{1, 3, 7, 4, 140}[Int(0, 4)], reach_("colour of its own");
    const int t = Int(0, 9);
    if (t < 4) reach_("line type by layer");
    else if (t == 4) a.ltype = u"BYLAYER"_qs, reach_("line type BYLAYER");
    else if (t == 5) a.ltype = u"BYBLOCK"_qs, reach_(inBlock ? "line type by block" : "line type by block at the top");
    else a.ltype = LineTypeName(), reach_("line type of its own");
    return a;
  }

  // A bulge is the tangent of a quarter of the arc's included angle, and its sign gives the
  // direction. So 1 is a half circle, 1e4 lacks only about 0.02 degrees of a whole circle, and
  // 1e-9 over a chord of 100 would need a radius of 2.5e10, which is a straight line for any
  // drawing.
  double Bulge() {
    switch (Int(0, 7)) {
      case 0: case 1: reach_("bulge 0"); return 0;
      case 2: reach_("bulge tiny"); return (Chance(0.5) ? 1 : -1) * 1e-9;
      case 3: reach_("bulge 1"); return Chance(0.5) ? 1 : -1;
      case 4: reach_("bulge huge"); return (Chance(0.5) ? 1 : -1) * 1e4;
      default: reach_("bulge other"); return Real(-3, 3);
    }
  }

  Entity Insert(int block, bool inBlock) {
    Entity e;
    e.kind = Kind::Insert;
    e.attr = Attributes(inBlock);
    e.block = block;
    e.p = inBlock ? Local() : Point();
    // Both axes get the same magnitude and differ in sign at most, so circles inside a block stay
    // circles under an insert. Unequal scales are not generated.
    const double k = std::array<double, 4>{1, 0.5, 2.5, 10}[Int(0, 3)];
    e.xs = k * (Chance(0.25) ? -1 : 1);
    e.ys = k * (Chance(0.25) ? -1 : 1);
    e.angle = Chance(0.5) ? 0 : Real(-360, 720);
    // Only one negative scale mirrors the block. Two negative scales make a half turn, so xs = ys
    // = -2 counts as a plain insert.
    reach_(e.xs * e.ys < 0 ? "mirrored insert" : "insert");
    return e;
  }

  Entity Unknown() {
    Entity e;
    e.kind = Kind::Unknown;
    e.attr = Attributes(false);
    // Entity kinds the comparison expects to find in the reader's list of things not kept, under
    // these words and with their counts.
    e.unknownWord = QString::fromLatin1(std::array<const char*, 4>{"SOLID", "SPLINE", "3DFACE", "HATCH"}[Int(0, 3)]);
    reach_("unknown entity");
    return e;
  }

  // Builds one entity of a random kind. Kinds 8 and 9 are TEXT and MTEXT, and lines and polylines
  // each hold two of the numbers, so they come up twice as often as the others.
  Entity Drawn(bool inBlock) {
    Entity e;
    e.attr = Attributes(inBlock);
    const auto at = [&] { return inBlock ? Local() : Point(); };
    // Texts stay out of blocks: their run under a turned or mirrored insert is measured.
    const int kind = Int(0, inBlock ? 7 : 9);
    switch (kind) {
      case 0: case 1:
        // One line in twenty starts and ends at the same point, to cover lines of zero length.
        e.kind = Kind::Line, e.p = at(), e.q = Chance(0.05) ? e.p : at();
        reach_("line");
        break;
      case 2:
        e.kind = Kind::Circle, e.p = at(), e.r = Real(0.1, 500);
        e.flipped = Chance(0.2);
        reach_(e.flipped ? "circle flipped" : "circle");
        break;
      case 3: {
        e.kind = Kind::Arc, e.p = at(), e.r = Real(0.1, 500);
        e.a0 = Real(0, 360);
        // In three arcs out of ten the end is drawn from about 1 up to the start plus 40, so it
        // mostly lies below the start and the arc crosses 0. With a start of 300, a draw of 200
        // and an addition of 10, the end is 300 + 200 - 360 + 10 = 150, which is below 300.
        e.a1 = Chance(0.3) ? e.a0 + Real(360 - e.a0, 360) - 360 + Real(1, 40) : Real(0, 360);
        // The end is below 400 at most, so one subtraction brings it back under 360.
        if (e.a1 >= 360) e.a1 -= 360;
        // Nearly equal angles could be taken for either a whole circle or nothing, so the end is
        // moved 10 degrees away. It moves down when up would reach 360: a start of 355 gives 345.
        if (std::fabs(e.a1 - e.a0) < 0.01) e.a1 = e.a0 + 10 < 360 ? e.a0 + 10 : e.a0 - 10;
        e.flipped = Chance(0.2);
        reach_(e.flipped ? "arc flipped" : "arc");
        reach_(e.a1 < e.a0 ? "arc crossing 0" : "arc not crossing 0");
        break;
      }
      case 4:
        e.kind = Kind::Point, e.p = at();
        reach_("point");
        break;
      case 5: case 6: {
        // The old style polyline with separate VERTEX records appears only outside blocks, and
        // only the light one gets a reversed extrusion.
        e.kind = Chance(0.5) || inBlock ? Kind::LwPoly : Kind::Poly;
        e.flipped = e.kind == Kind::LwPoly && Chance(0.2);
        e.closed = Chance(0.4);
        // One polyline in twenty has 60 to 90 vertices, so long vertex lists are read as well as
        // short ones.
        const int n = Chance(0.05) ? Int(60, 90) : Int(2, 6);
        Pt p = at();
        for (int i = 0; i < n; ++i) {
          e.verts.push_back({p, Bulge()});
          // Each step moves at least 1 unit along both axes, so neighbouring vertices never
          // coincide and a bulge always has a chord to work on.
          p = {p.x + Real(1, 200) * (Chance(0.5) ? 1 : -1), p.y + Real(1, 200) * (Chance(0.5) ? 1 : -1)};
        }
        reach_(e.kind == Kind::LwPoly ? (e.flipped ? "lwpolyline flipped" : "lwpolyline") : "polyline");
        reach_(e.closed ? "polyline closed" : "polyline open");
        // Two vertices joined by a curved segment enclose an area, while with two straight
        // segments the closing one only runs back over the first. The curved case is therefore
        // counted by itself.
        if (e.closed && n == 2 && (e.verts[0].bulge != 0 || e.verts[1].bulge != 0)) reach_("closed two vertices bulged");
        if (n > 40) reach_("polyline long");
        break;
      }
      case 7: {
        e.kind = Kind::Ellipse, e.p = at();
        e.flipped = Chance(0.2);
        if (e.flipped) reach_("ellipse flipped");
        const double len = Real(1, 300), dir = Real(0, 2 * kPi);
        // The major axis is a vector from the centre, not a point in the drawing, so its length is
        // half the long diameter and its direction is the tilt.
        e.major = {len * std::cos(dir), len * std::sin(dir)};
        const int r = Int(0, 3);
        // A ratio of 1 makes the ellipse a circle, and 1e-6 makes it practically a line; both
        // limits get a quarter of the ellipses each.
        e.ratio = r == 0 ? 1 : r == 1 ? 1e-6 : Real(0.05, 0.99);
        reach_(r == 0 ? "ellipse ratio 1" : r == 1 ? "ellipse ratio near 0" : "ellipse");
        if (Chance(0.5)) {
          e.a0 = 0, e.a1 = 2 * kPi;
          reach_("ellipse whole");
        } else {
          // These are ellipse parameters in radians, unlike the degrees used for arcs. The end may
          // be smaller than the start, in which case the piece runs through 0.
          e.a0 = Real(0, 2 * kPi), e.a1 = Real(0, 2 * kPi);
          if (std::fabs(e.a1 - e.a0) < 0.01) e.a1 = e.a0 + 0.5;
          reach_("ellipse partial");
        }
        break;
      }
      default: {
        // The first string is what goes into the file and the second what should be shown. Words
        // such as LINE, ARC and 0 look like entity names or codes, so a reader that loses step
        // between codes and values would take them for structure. Leading spaces belong to the
        // text and have to survive.
        static const std::array<std::pair<const char*, const char*>, 9> texts = {{
            {"ABC", "ABC"}, {"平面図 1/100", "平面図 1/100"}, {"  字下げ", "  字下げ"}, {"A B", "A B"},
            {"LINE", "LINE"}, {"ARC", "ARC"}, {"0", "0"}, {"", ""}, {"寸法", "寸法"}}};
        e.kind = kind == 8 ? Kind::Text : Kind::MText;
        e.p = at();
        e.h = std::array<double, 5>{2.5, 2.5, 5, 3.5, 350}[Int(0, 4)];
        const auto& t = texts[Int(0, 8)];
        e.text = QString::fromUtf8(t.first);
        e.shown = QString::fromUtf8(t.second);
        if (e.kind == Kind::Text) {
          if (Chance(0.6)) e.widthFactor = std::array<double, 3>{1, 0.8, 1.5}[Int(0, 2)];
          e.angle = Chance(0.5) ? 0 : Real(0, 360);
          if (Chance(0.4)) {
            // The two alignment codes are drawn independently. If both come out 0, Write leaves
            // out the second point and the text is placed by its first point alone.
            e.align72 = Int(0, 5), e.align73 = Int(0, 3), e.q = at();
            reach_("text aligned");
            if (e.align72 == 3 || e.align72 == 5) reach_("fitted text");
            else if (e.align72 || e.align73) reach_("justified text");
          }
          reach_("text");
        } else {
          // Only the string written gets the font code and braces; `shown` keeps the plain text,
          // so the comparison fails if the formatting is not stripped.
          if (Chance(0.3) && !e.text.isEmpty()) e.text = u"{\\fMS Gothic|b0;"_qs + e.text + u"}"_qs, reach_("mtext braces");
          const int d = Int(0, 2);
          if (d == 1) e.direction = Pt{Real(-1, 1), Real(-1, 1)}, reach_("mtext direction");
          if (d == 2) e.angle = Real(0, 360), reach_("mtext rotation");
          reach_("mtext");
        }
        if (e.shown.isEmpty()) reach_("text empty");
        break;
      }
    }
    return e;
  }

  // Writes one entity, with its optional pairs chosen at random: handle, subclass marker, line
  // weight, and values that equal their defaults. None of these choices is recorded in the model
  // file, so they must not change the result.
  void Write(const Entity& e) {
    static const std::map<Kind, const char*> words = {
        {Kind::Line, "LINE"}, {Kind::Circle, "CIRCLE"}, {Kind::Arc, "ARC"}, {Kind::Ellipse, "ELLIPSE"},
        {Kind::Point, "POINT"}, {Kind::LwPoly, "LWPOLYLINE"}, {Kind::Poly, "POLYLINE"}, {Kind::Text, "TEXT"},
        {Kind::MText, "MTEXT"}, {Kind::Insert, "INSERT"}};
    // Unknown kinds carry their own word and have no entry in the map, where at() would throw for
    // them.
    w_.Pair(0, e.kind == Kind::Unknown ? e.unknownWord : QString::fromLatin1(words.at(e.kind)));
    if (Chance(0.3)) w_.Pair(5, QString::number(Int(16, 4000), 16).toUpper()), reach_("handle");
    if (Chance(0.3)) w_.Pair(100, u"AcDbEntity"_qs);
    // The colour check asks whether a value is present, not whether it is nonzero, so an explicit
    // 0 for by-block is written. Polylines use this again for every VERTEX, which repeats the
    // attributes of the polyline.
    const auto common = [&] {
      w_.Pair(8, file.layers[e.attr.layer].name);
      if (e.attr.colour) w_.Pair(62, QString::number(*e.attr.colour));
      if (e.attr.ltype) w_.Pair(6, *e.attr.ltype);
      if (Chance(0.2)) w_.Pair(370, u"-1"_qs), reach_("lineweight");
    };
    common();
    // An extrusion of (0, 0, -1) means the coordinates are given in a system seen from behind,
    // with x reversed. Circles and arcs have it before their geometry, ellipses and light
    // polylines after it, so the result must not depend on the order of the pairs.
    const auto extrusion = [&] {
      if (!e.flipped) return;
      w_.Num(210, 0);
      w_.Num(220, 0);
      w_.Num(230, -1);
    };
    switch (e.kind) {
      case Kind::Line: w_.Xy(10, e.p), w_.Xy(11, e.q); break;
      case Kind::Point: w_.Xy(10, e.p); break;
      case Kind::Circle: extrusion(), w_.Xy(10, e.p), w_.Num(40, e.r); break;
      case Kind::Arc: extrusion(), w_.Xy(10, e.p), w_.Num(40, e.r), w_.Num(50, e.a0), w_.Num(51, e.a1); break;
      case Kind::Ellipse:
        w_.Xy(10, e.p), w_.Xy(11, e.major), w_.Num(40, e.ratio), w_.Num(41, e.a0), w_.Num(42, e.a1);
        extrusion();
        break;
      case Kind::LwPoly:
        w_.Pair(90, QString::number(e.verts.size()));
        w_.Pair(70, e.closed ? u"1"_qs : u"0"_qs);
        w_.Num(43, 0);
        for (const Vertex& v : e.verts) {
          w_.Num(10, v.p.x), w_.Num(20, v.p.y);
          // The bulge belongs to the vertex whose coordinates come just before it. A zero bulge is
          // usually omitted, so a reader must not carry over the value of the previous vertex.
          if (v.bulge != 0 || Chance(0.3)) w_.Num(42, v.bulge);
        }
        extrusion();
        break;
      case Kind::Poly:
        w_.Pair(66, u"1"_qs);
        // A placeholder point in the head of the polyline; the real vertices follow in their own
        // records and this one must not be drawn.
        w_.Xy(10, {0, 0});
        w_.Pair(70, e.closed ? u"1"_qs : u"0"_qs);
        for (const Vertex& v : e.verts) {
          w_.Pair(0, u"VERTEX"_qs);
          common();
          w_.Xy(10, v.p);
          if (v.bulge != 0) w_.Num(42, v.bulge);
          w_.Pair(70, u"0"_qs);
        }
        w_.Pair(0, u"SEQEND"_qs);
        w_.Pair(8, file.layers[e.attr.layer].name);
        break;
      case Kind::Text:
        w_.Xy(10, e.p), w_.Num(40, e.h);
        if (e.widthFactor) w_.Num(41, *e.widthFactor);
        if (e.angle != 0) w_.Num(50, e.angle);
        if (Chance(0.3)) w_.Pair(7, u"STANDARD"_qs);
        w_.Pair(1, e.text);
        if (e.align72) w_.Pair(72, QString::number(e.align72));
        if (e.align72 || e.align73) w_.Xy(11, e.q);
        if (e.align73) w_.Pair(73, QString::number(e.align73));
        break;
      case Kind::MText:
        w_.Xy(10, e.p), w_.Num(40, e.h), w_.Pair(71, u"1"_qs);
        if (e.direction) w_.Xy(11, *e.direction);
        if (e.angle != 0) w_.Num(50, e.angle);
        w_.Pair(1, e.text);
        break;
      case Kind::Insert:
        w_.Pair(2, file.blocks[e.block].name);
        w_.Xy(10, e.p);
        // A missing scale stands for 1, so a scale of 1 is left out four times in five and written
        // the rest of the time; both forms must read the same.
        if (e.xs != 1 || Chance(0.2)) w_.Num(41, e.xs);
        if (e.ys != 1 || Chance(0.2)) w_.Num(42, e.ys);
        if (e.angle != 0) w_.Num(50, e.angle);
        break;
      case Kind::Unknown:
        for (int i = 0; i < 4; ++i) w_.Xy(10 + i, {Real(0, 100), Real(0, 100)});
        break;
    }
    // This comes after the switch, so for a polyline it follows SEQEND and not the polyline's
    // head.
    if (Chance(0.15)) {
      // Extended data of another application, naming entity words as its values.
      w_.Pair(1001, u"ACAD"_qs);
      w_.Pair(1000, u"LINE"_qs);
      w_.Pair(1002, u"{"_qs);
      w_.Pair(1070, u"1"_qs);
      w_.Pair(1002, u"}"_qs);
      reach_("extended data");
    }
  }
};

// The tolerance is one millionth of the largest of 1, both numbers and the given scale: values
// near 5000 may differ by 0.005, and small ones by 1e-6. A value that is not a number never
// passes, because the comparison with it is false.
bool Near(double a, double b, double scale = 1) {
  return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b), scale});
}
// Angles in degrees, the same direction whatever turns they add.
bool SameAngle(double a, double b, double tol = 1e-6) {
  // The remainder lies between -180 and 180, so 359.9999999 and 0 differ by 1e-7 and count as
  // equal, and so do 0 and 360.
  const double d = std::remainder(a - b, 360.0);
  return std::fabs(d) <= tol;
}

// Prints an element the reader made in the same layout as the overload for the model's element, so
// the two lines of a failure can be compared by eye. Only the fields that belong to the element's
// kind are shown.
std::string Describe(const Rdata& e, const Drawing& d) {
  std::ostringstream o;
  o << "kind " << int(e.ztyp) << " glp " << int(e.glp) << " lay " << int(e.lay) << " col " << int(e.col) << " typ "
    << int(e.typ) << " ";
  if (e.ztyp == DrSen) o << "(" << e.x1 << "," << e.y1 << ")-(" << e.x2 << "," << e.y2 << ")";
  if (e.ztyp == Dren)
    o << "c (" << e.ex1 << "," << e.ey1 << ") r " << e.r << " " << e.kaisikaku << ".." << e.syurokaku << " henpei "
      << e.henpei << " tilt " << e.katamuki;
  if (e.ztyp == DrTen) o << "(" << e.tx1 << "," << e.ty1 << ")";
  if (e.ztyp == DrMozi)
    o << "(" << e.mx1 << "," << e.my1 << ") angle " << e.kakudo << " no " << int(e.no) << " '"
      << d.store.FStrList.value(e.s).toStdString() << "'";
  return o.str();
}
std::string Describe(const Want& w) {
  std::ostringstream o;
  o << "kind " << w.kind << " glp " << w.glp << " lay " << w.lay << " col " << w.col << " typ " << w.typ << " ";
  if (w.kind == DrSen) o << "(" << w.x1 << "," << w.y1 << ")-(" << w.x2 << "," << w.y2 << ")";
  if (w.kind == Dren)
    o << "c (" << w.cx << "," << w.cy << ") r " << w.r << " " << w.start << ".." << w.end << " henpei " << w.henpei
      << " tilt " << w.tilt;
  if (w.kind == DrTen) o << "(" << w.x1 << "," << w.y1 << ")";
  if (w.kind == DrMozi)
    o << "(" << w.x1 << "," << w.y1 << ") angle " << w.angle << " no " << w.style << " '" << w.text.toStdString()
      << "'";
  return o.str();
}

// Empty when the element is what the model wants; else what differs.
std::string Differs(const Rdata& e, const Drawing& d, const Want& w) {
  // The kind is checked first because the fields compared below are chosen by it.
  if (e.ztyp != w.kind) return "kind";
  if (e.glp != w.glp || e.lay != w.lay) return "group or layer";
  // Text is exempt from the colour check here, and the line type is compared only for lines, arcs
  // and points.
  if (w.kind != DrMozi && e.col != w.col) return "colour";
  if ((w.kind == DrSen || w.kind == Dren || w.kind == DrTen) && e.typ != w.typ) return "line type";
  switch (w.kind) {
    case DrSen:
      if (!Near(e.x1, w.x1) || !Near(e.y1, w.y1) || !Near(e.x2, w.x2) || !Near(e.y2, w.y2)) return "line ends";
      break;
    case DrTen:
      if (!Near(e.tx1, w.x1) || !Near(e.ty1, w.y1)) return "point";
      break;
    case Dren: {
      // The radius serves as the scale for the centre too. A flat arc may have a centre near the
      // origin and a radius of a million, and the centre then carries the rounding error of the
      // radius.
      if (!Near(e.ex1, w.cx, w.r) || !Near(e.ey1, w.cy, w.r) || !Near(e.r, w.r)) return "centre or radius";
      if (!Near(e.henpei, w.henpei)) return "flattening";
      // A whole figure may start at any angle, so its start and end are not compared further
      // below; first both sides must agree on whether it is whole. Here 0 to 360 counts as whole,
      // with a much tighter tolerance than for the angles themselves.
      const bool full = SameAngle(w.start, w.end, 1e-9);
      const bool isFull = SameAngle(e.kaisikaku, e.syurokaku, 1e-9);
      if (full != isFull) return "whole or part";
      // Huge radii over short chords leave fewer exact digits in the angles.
      const double tol = std::max(1e-6, 1e-9 * w.r / std::max(1e-300, std::fabs(w.r) > 0 ? 1.0 : 1.0));
      if (w.henpei != 1) {
        // An ellipse turned half round with its parameters is the same figure.
        const double half = SameAngle(e.katamuki, w.tilt + 180, tol) ? 180 : 0;
        if (!SameAngle(e.katamuki, w.tilt + half, tol)) return "tilt";
        if (!full && (!SameAngle(e.kaisikaku, w.start + half, tol) || !SameAngle(e.syurokaku, w.end + half, tol)))
          return "angles";
      } else if (!full && (!SameAngle(e.kaisikaku + e.katamuki, w.start + w.tilt, tol) ||
                           !SameAngle(e.syurokaku + e.katamuki, w.end + w.tilt, tol))) {
        return "angles";
      }
      break;
    }
    case DrMozi: {
      if (!SameAngle(e.kakudo, w.angle, 1e-6)) return "text angle";
      if (w.justified) {
        // The width of the run is measured by the reader, so the anchor is worked back from the
        // reader's own two points: go the fraction `before` along the run, then `drop` at right
        // angles to it. For a level run from (0, 0) to (40, 0) with before 0.5 and drop 2 this
        // gives (20, 2), which must be the model's anchor.
        const double t = w.angle * kDeg;
        const double px = e.mx1 + (e.mx2 - e.mx1) * w.before - w.drop * std::sin(t);
        const double py = e.my1 + (e.my2 - e.my1) * w.before + w.drop * std::cos(t);
        if (!Near(px, w.ax) || !Near(py, w.ay)) return "justified text's second point";
      } else if (!Near(e.mx1, w.x1) || !Near(e.my1, w.y1)) {
        return "text point";
      }
      // A fitted run ends at the second point within what the style's 0.1 mm sizes allow.
      if (w.fitted && std::hypot(e.mx2 - w.ax, e.my2 - w.ay) > 0.02 * std::hypot(w.ax - w.x1, w.ay - w.y1) + 0.5)
        return "fitted text's run: ends at (" + std::to_string(e.mx2) + "," + std::to_string(e.my2) + ") for (" +
               std::to_string(w.ax) + "," + std::to_string(w.ay) + ")";
      // A negative style number in the model means the style is not predicted, and the check is
      // skipped.
      if (w.style >= 0 && e.no != w.style) return "text style";
      if (d.store.FStrList.value(e.s) != w.text) return "text string";
      if (e.y_t != 0) return "text direction";
      break;
    }
    default: break;
  }
  return {};
}

struct Compared {
  std::string failure;  // empty when the reader and the model agree
  // How many elements the model expected; left at 0 when the comparison failed.
  int elements = 0;
};

// Writes the generator's file (the writer's own choices drawn from `seed`) and compares.
Compared Compare(Generator& g, uint32_t seed) {
  const QByteArray bytes = g.Bytes();
  Drawing d;
  d.FPapa_No = 2;
  TDXFin1 reader(d.FMyMoziRetu);
  const DrawingFileResult r = reader.Datain(bytes, QStringLiteral("random.dxf"), d);
  Model m(g.file, PapaSize(2).w, PapaSize(2).h);
  m.Run();
  Compared c;
  c.elements = static_cast<int>(m.wants.size());
  // An unset variable reads as 0, and the tests number their files from 1, so nothing is dumped by
  // default. The dump comes before the checks, so it is also produced when the reader refuses the
  // file.
  if (qEnvironmentVariableIntValue("KELVO_DXF_DUMP") == static_cast<int>(seed)) {
    // Both lists and the file, for looking into one disagreement.
    QFile out(QStringLiteral("/tmp/dxf_second_%1.dxf").arg(seed));
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
    for (size_t i = 0; i < std::max(d.store.Fdata.size(), m.wants.size()); ++i)
      std::printf("%zu\n  reader %s\n  model  %s\n", i,
                  i < d.store.Fdata.size() ? Describe(d.store.Fdata[i], d).c_str() : "-",
                  i < m.wants.size() ? Describe(m.wants[i]).c_str() : "-");
    for (int k = 1; k <= 60 && reader.MyMoziRetu[k].mozi_ari; ++k)
      std::printf("style %d: %d x %d\n", k, reader.MyMoziRetu[k].Haba, reader.MyMoziRetu[k].takasa);
    std::printf("scale %g, notKept '%s', changed '%s'\n", d.FGrupe_Scale[0], qPrintable(r.notKept), qPrintable(r.changed));
  }
  std::ostringstream o;
  o << "seed " << seed << ": ";
  if (!r.ok) return {o.str() + "not read: " + r.message.toStdString(), 0};
  // All sixteen groups must carry the one scale of the drawing, and it is compared exactly,
  // without a tolerance.
  for (int i = 0; i < 16; ++i)
    if (d.FGrupe_Scale[i] != m.scale()) return {o.str() + "group scale " + std::to_string(d.FGrupe_Scale[i]), 0};
  const auto& got = d.store.Fdata;
  // The common part is compared before the counts. If the reader dropped an element in the middle,
  // the message then usually points to the place where the lists part, and not just to two
  // different totals.
  const size_t n = std::min(got.size(), m.wants.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string why = Differs(got[i], d, m.wants[i]);
    if (!why.empty()) {
      o << "element " << i << " " << why << "\n  reader " << Describe(got[i], d) << "\n  model  " << Describe(m.wants[i]);
      return {o.str(), 0};
    }
  }
  if (got.size() != m.wants.size()) {
    o << "reader gave " << got.size() << " elements, the model " << m.wants.size();
    if (n < got.size()) o << "; next of the reader: " << Describe(got[n], d);
    if (n < m.wants.size()) o << "; next of the model: " << Describe(m.wants[n]);
    return {o.str(), 0};
  }
  // The reader's styles are numbered from 1 and the model's list from 0, hence the k + 1. Nothing
  // is compared when the model says it cannot know the styles.
  for (size_t k = 0; k < m.styles.size() && m.stylesKnown; ++k) {
    const auto& st = reader.MyMoziRetu[k + 1];
    if (st.Haba != m.styles[k].first || st.takasa != m.styles[k].second)
      return {o.str() + "style " + std::to_string(k + 1) + " size", 0};
  }
  // Rebuilds the reader's report as one line per entity word with its count, such as "HATCH 2個".
  // Wording and order must match exactly.
  QStringList kept;
  for (const auto& [word, count] : m.notKept) kept << u"%1 %2個"_qs.arg(word).arg(count);
  if (r.notKept != kept.join(u'\n'))
    return {o.str() + "not kept: reader '" + r.notKept.toStdString() + "' model '" + kept.join(u'|').toStdString() + "'", 0};
  if (r.changed != m.Changed())
    return {o.str() + "changed: reader '" + r.changed.toStdString() + "' model '" + m.Changed().toStdString() + "'", 0};
  return c;
}

// Make has to run before Compare, which writes and models whatever the generator's file holds at
// that point.
Compared CompareOne(uint32_t seed, Reach& reach) {
  Generator g(seed, reach);
  g.Make();
  return Compare(g, seed);
}

// Files where the reader and the model once disagreed, written out small: the reader was mended
// where it was wrong (ellipses passed over, by-block colours and line types taken as pen 1 and
// an unknown type, a bulge of 1e-9 drawn as a circle four hundred kilometres wide, a closed
// polyline of two bulged vertices left half drawn, a fitted text missing its run by the style's
// 0.1 mm steps), the model where it was (the closing line's direction, a reversed extent, a
// drawing centred on the sheet, an ellipse's tilt half a turn round, MTEXT attached at its top).
TEST(DxfReaderSecondReading, InputsThatOnceDisagreed) {
  const auto line = [](Pt a, Pt b, int layer = 0) {
    Entity e;
    e.kind = Kind::Line, e.p = a, e.q = b, e.attr.layer = layer;
    return e;
  };
  const auto poly = [](Kind kind, std::vector<Vertex> v, bool closed, bool flipped = false) {
    Entity e;
    e.kind = kind, e.verts = std::move(v), e.closed = closed, e.flipped = flipped;
    return e;
  };
  const auto ellipse = [](Pt c, Pt major, double ratio, double t0, double t1, bool flipped) {
    Entity e;
    e.kind = Kind::Ellipse, e.p = c, e.major = major, e.ratio = ratio, e.a0 = t0, e.a1 = t1, e.flipped = flipped;
    return e;
  };
  const auto text = [](Kind kind, Pt p, double h, const char* s, int align72 = 0, int align73 = 0, Pt q = {}) {
    Entity e;
    e.kind = kind, e.p = p, e.h = h, e.text = e.shown = QString::fromUtf8(s);
    e.align72 = align72, e.align73 = align73, e.q = q;
    return e;
  };
  const auto insert = [](int block, Pt p, double xs, double ys, double angle, int layer, std::optional<int> colour,
                         std::optional<QString> ltype) {
    Entity e;
    e.kind = Kind::Insert, e.block = block, e.p = p, e.xs = xs, e.ys = ys, e.angle = angle;
    e.attr = {layer, colour, ltype};
    return e;
  };
  // Colour 0 and BYBLOCK on layer 0: inside an insert this line takes its look from the insert,
  // and the same entity is also placed at the top level, where there is none.
  Entity byBlock = line({0, 0}, {10, 5});
  byBlock.attr = {0, 0, u"BYBLOCK"_qs};
  Entity byLayerLower = line({1, 1}, {2, 2}, 1);
  // Mixed and lower case spellings of the two special words, which have to work like the upper
  // case ones.
  byLayerLower.attr.ltype = u"ByLayer"_qs;
  Entity byBlockLower = line({3, 1}, {4, 2}, 1);
  byBlockLower.attr = {1, 0, u"byblock"_qs};
  Entity blockEllipse = ellipse({5, 5}, {8, 3}, 0.4, 0.5, 4, false);
  Entity arcInBlock;
  // From 350 to 20 degrees the arc sweeps 30 degrees through 0, so mirroring or turning it shows
  // any error in the order of its ends.
  arcInBlock.kind = Kind::Arc, arcInBlock.p = {2, 3}, arcInBlock.r = 4, arcInBlock.a0 = 350, arcInBlock.a1 = 20;

  // One small file. When `header` is false no extent is written and the four numbers after it go
  // unused.
  struct Row {
    const char* what;
    bool header;
    double minx, miny, maxx, maxy;
    std::vector<Block> blocks;
    std::vector<Entity> entities;
  };
  // In the first row the two vertices (0, 0) and (10, 0) with bulge 1 give two half circles of
  // radius 5 about (5, 0), which together make the whole circle.
  const std::vector<Row> rows = {
      {"closed polyline of two bulged vertices: a whole circle", false, 0, 0, 0, 0, {},
       {poly(Kind::LwPoly, {{{0, 0}, 1}, {{10, 0}, 1}}, true), poly(Kind::Poly, {{{20, 0}, 1}, {{30, 0}, 0}}, true)}},
      {"closed polyline of two straight vertices: one line", false, 0, 0, 0, 0, {},
       {poly(Kind::LwPoly, {{{0, 0}, 0}, {{10, 0}, 0}}, true)}},
      {"bulges too flat for an arc, the closing one too", false, 0, 0, 0, 0, {},
       {poly(Kind::LwPoly, {{{0, 0}, 1e-9}, {{100, 0}, -1e-7}, {{100, 100}, 1e-6}}, true),
        poly(Kind::Poly, {{{0, 0}, 1e-9}, {{50, 50}, 1e-4}, {{0, 50}, 0}}, true)}},
      {"straight closing segment from the first vertex", false, 0, 0, 0, 0, {},
       {poly(Kind::Poly, {{{0, 0}, 0}, {{10, 0}, 0.5}, {{10, 10}, 0}}, true),
        poly(Kind::LwPoly, {{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}}, true, true)}},
      {"ellipses whole, partial, turned over, flat, round", false, 0, 0, 0, 0, {},
       {ellipse({100, 100}, {30, 40}, 0.5, 0, 2 * kPi, false), ellipse({100, 100}, {30, 40}, 0.5, 1, 5, true),
        ellipse({50, 50}, {-20, 0}, 1e-6, 0, 2 * kPi, false), ellipse({50, 50}, {0, 20}, 1, 6, 0.5, false)}},
      {"by-block colour and line type inside inserts, nested and mirrored", false, 0, 0, 0, 0,
       {{u"B0"_qs, {1, 1}, {byBlock, blockEllipse, arcInBlock}},
        {u"B1"_qs, {0, 0}, {insert(0, {5, 5}, -2, 2, 30, 0, 0, u"BYBLOCK"_qs), byBlock}}},
       {insert(0, {100, 100}, 1, 1, 0, 1, 3, u"CENTER"_qs), insert(1, {200, 100}, 1, -1, 45, 2, 5, u"HIDDEN"_qs),
        byBlock, byLayerLower, byBlockLower}},
      {"extent reversed", true, 500, 500, -3000, 800, {}, {line({600, 600}, {700, 650})}},
      {"extent within the sheet: centred", true, 100, 200, 400, 300, {}, {line({100, 200}, {400, 300})}},
      {"extent wider than the sheet: its corner at the sheet's", true, -1e6, 5e5, -1e6 + 5000, 5e5 + 900, {},
       {line({-1e6, 5e5}, {-1e6 + 5000, 5e5 + 900})}},
      {"fitted and aligned texts, small at a large scale", true, 0, 0, 594 * 100 + 10, 420, {},
       {text(Kind::Text, {1000, 1000}, 5, "ABC", 5, 3, {1000, 3000}),
        text(Kind::Text, {2000, 1000}, 2.5, "A B", 3, 0, {9000, 4000}),
        text(Kind::Text, {3000, 1000}, 350, "寸法", 2, 2, {5000, 1000}),
        text(Kind::MText, {4000, 1000}, 350, "平面図")}},
  };
  Reach reach;
  uint32_t seed = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Make is not called here; the generator only supplies the writer and its random layout
    // choices, and the file is filled in by hand below.
    Generator g(seed++, reach);
    g.file.header = row.header;
    g.file.minx = row.minx, g.file.miny = row.miny, g.file.maxx = row.maxx, g.file.maxy = row.maxy;
    // The layer numbers used in the rows are indexes into this list: 0, WALL as 1 and DOOR as 2.
    g.file.layers = {{u"0"_qs, 7, u"CONTINUOUS"_qs}, {u"WALL"_qs, 1, u"DASHED"_qs}, {u"DOOR"_qs, 30, u"DOT"_qs}};
    g.file.blocks = row.blocks;
    g.file.entities = row.entities;
    const Compared c = Compare(g, seed);
    EXPECT_EQ(c.failure, "");
    // Guards against a row that agrees only because neither side produced an element.
    EXPECT_GT(c.elements, 0);
  }
}

TEST(DxfReaderSecondReading, RandomDrawingsReadAsTheModelReadsThem) {
  // One counter is shared by all the files, so the shares checked at the end are those of the
  // whole run.
  Reach reach;
  int files = 0, elements = 0;
  std::vector<std::string> failures;
  // Also sets the bar for the closing check: 1500 / 50 means that each listed choice has to be
  // made at least 30 times. A single file can add several to one count.
  constexpr int kFiles = 1500;
  for (uint32_t seed = 1; seed <= kFiles; ++seed) {
    const Compared c = CompareOne(seed, reach);
    ++files;
    elements += c.elements;
    // Only the first eight failures are kept for the report, but the loop goes on, so the counts
    // still cover every file.
    if (!c.failure.empty() && failures.size() < 8) failures.push_back(c.failure);
  }
  for (const std::string& f : failures) ADD_FAILURE() << f;
  std::ostringstream o;
  for (const auto& [what, n] : reach.n) o << what << " " << n << "; ";
  std::printf("%d files, %d elements compared; %s\n", files, elements, o.str().c_str());
  // Every branch the model takes is taken by a fair share of the files.
  for (const char* what :
       {"arc", "arc crossing 0", "arc flipped", "arc not crossing 0", "bulge 0", "bulge 1", "bulge huge", "bulge other",
        "bulge tiny", "circle", "circle flipped", "colour 256", "colour by block", "colour by block at the top",
        "colour by layer", "colour of its own", "ellipse", "ellipse flipped", "ellipse partial", "ellipse ratio 1",
        "ellipse ratio near 0", "ellipse whole", "extended data", "extent", "extent reversed", "far coordinates",
        "handle", "insert", "layer switched off", "line", "line type BYLAYER", "line type by block",
        "line type by block at the top", "line type by layer", "line type of its own", "lineweight", "lwpolyline",
        "lwpolyline flipped", "mirrored insert", "mtext", "mtext braces", "mtext direction", "mtext rotation",
        "near coordinates", "nested insert", "point", "polyline", "polyline closed", "polyline long", "polyline open",
        "text", "text aligned", "text empty", "unknown entity", "closed two vertices bulged", "fitted text",
        "justified text", "layer 0 in a block", "own layer in a block"})
    EXPECT_GE(reach.n[what], kFiles / 50) << what;
}

}  // namespace
}  // namespace kelvo
