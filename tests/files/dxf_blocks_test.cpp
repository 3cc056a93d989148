// DXF block inserts and dimensions placed where they are inserted (their entities on their own
// layers, those on layer 0 on the insert's), polyline bulges as arcs, texts
// with the blanks they start with, the kinds a read passes over counted, hostile references
// stopped, and this program's own files opening on their paper at their scale.
#include "dxf_fixture.h"
#include "files/dxf_reader.h"
#include "files/dxf_tables.h"
#include "files/dxf_writer.h"
#include "platform/charset.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace kelvo {
namespace {

// Pairs of group code and value, one a line.
QStringList G(std::initializer_list<std::pair<int, const char*>> kv) {
  QStringList l;
  for (const auto& [code, v] : kv) l << QString::number(code) << QString::fromUtf8(v);
  return l;
}

// A layer of the table: name, colour number, line type.
struct LayerRow {
  const char *name, *colour, *ltype;
};

// A file with a layer table (by default 0, WALL, DOOR, DIM, white and solid), the given BLOCKS and
// ENTITIES sections.
QByteArray Dxf(const QStringList& entities, const QStringList& blocks = {},
               std::initializer_list<LayerRow> layers = {{"0", "7", "CONTINUOUS"},
                                                        {"WALL", "7", "CONTINUOUS"},
                                                        {"DOOR", "7", "CONTINUOUS"},
                                                        {"DIM", "7", "CONTINUOUS"}}) {
  QStringList l = G({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "4"}});
  for (const LayerRow& y : layers) l << G({{0, "LAYER"}, {2, y.name}, {62, y.colour}, {6, y.ltype}});
  l << G({{0, "ENDTAB"}, {0, "ENDSEC"}});
  if (!blocks.isEmpty()) l << G({{0, "SECTION"}, {2, "BLOCKS"}}) << blocks << G({{0, "ENDSEC"}});
  l << G({{0, "SECTION"}, {2, "ENTITIES"}}) << entities << G({{0, "ENDSEC"}, {0, "EOF"}});
  return ToCp932(l.join(u'\n') + u'\n');
}

QStringList Block(const char* name, double bx, double by, const QStringList& entities) {
  return G({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}}) +
         QStringList{u"10"_qs, QString::number(bx), u"20"_qs, QString::number(by)} + entities + G({{0, "ENDBLK"}});
}

DrawingFileResult Read(const QByteArray& bytes, Drawing& out, uint8_t paper = 2) {
  out.FPapa_No = paper;
  TDXFin1 reader(out.FMyMoziRetu);
  return reader.Datain(bytes, QStringLiteral("test.dxf"), out);
}

// The placement rule written out: the definition's point less the base point, scaled, turned,
// moved to the insertion point.
struct Rule {
  double x0, y0, sx, sy, degrees, bx, by;
  std::pair<double, double> operator()(double x, double y) const {
    const double t = degrees * std::numbers::pi / 180, u = sx * (x - bx), v = sy * (y - by);
    return {x0 + u * std::cos(t) - v * std::sin(t), y0 + u * std::sin(t) + v * std::cos(t)};
  }
};

constexpr double kTol = 1e-9;

TEST(DxfBlocks, InsertPlacesItsBlockAndTheNestedOnes) {
  // FRAME (base 5 5) holds a line, a point, a text and an insert of IN at (10, 10) turned by 90.
  const QStringList blocks =
      Block("FRAME", 5, 5,
            G({{0, "LINE"}, {10, "5"}, {20, "5"}, {11, "15"}, {21, "5"}, {0, "POINT"}, {10, "10"}, {20, "7"},
               {0, "TEXT"}, {10, "6"}, {20, "6"}, {40, "2"}, {1, "T"}, {0, "INSERT"}, {2, "IN"}, {10, "10"},
               {20, "10"}, {50, "90"}})) +
      Block("IN", 0, 0, G({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}}));
  const QStringList insert = G({{0, "INSERT"}, {8, "WALL"}, {2, "FRAME"}, {10, "100"}, {20, "50"}, {41, "2"},
                                {42, "0.5"}, {50, "30"}});
  Drawing d;
  const DrawingFileResult r = Read(Dxf(insert, blocks), d);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_TRUE(r.notKept.isEmpty());
  ASSERT_EQ(d.store.Fdata.size(), 4u);
  const Rule outer{100, 50, 2, 0.5, 30, 5, 5};
  // The nested line: first by its own insert into FRAME's coordinates, then by the outer one.
  const Rule inner{10, 10, 1, 1, 90, 0, 0};
  const auto in0 = inner(0, 0), in1 = inner(1, 0);
  struct Case {
    const char* what;
    size_t index;
    std::pair<double, double> from, to;
  };
  const Case cases[] = {
      {"line", 0, outer(5, 5), outer(15, 5)},
      {"point", 1, outer(10, 7), outer(10, 7)},
      {"text start", 2, outer(6, 6), outer(6, 6)},
      {"nested line", 3, outer(in0.first, in0.second), outer(in1.first, in1.second)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rdata& e = d.store.Fdata[c.index];
    const double x1 = e.ztyp == DrTen ? e.tx1 : e.ztyp == DrMozi ? e.mx1 : e.x1;
    const double y1 = e.ztyp == DrTen ? e.ty1 : e.ztyp == DrMozi ? e.my1 : e.y1;
    EXPECT_NEAR(x1, c.from.first, kTol);
    EXPECT_NEAR(y1, c.from.second, kTol);
    if (e.ztyp == DrSen) {
      EXPECT_NEAR(e.x2, c.to.first, kTol);
      EXPECT_NEAR(e.y2, c.to.second, kTol);
    }
    // Drawn on no layer of their own (layer 0), all take the insert's (WALL: group 0 layer 1).
    EXPECT_EQ(std::make_pair(e.glp, e.lay), std::make_pair(uint8_t{0}, uint8_t{1}));
  }
  // The text runs along the turned x axis; its height shrinks with y, its width grows with x.
  const Rdata& text = d.store.Fdata[2];
  EXPECT_NEAR(text.kakudo, 30, kTol);
  EXPECT_EQ(d.FMyMoziRetu[text.no].takasa, 10);
  EXPECT_EQ(d.FMyMoziRetu[text.no].Haba, 40);
}

// An entity of a block keeps its own layer wherever the block is inserted; one on layer 0 takes
// the layer of the insert placing it (through nested inserts, the nearest one not itself on 0),
// and drawn by layer that layer's colour and line type. By block it takes the insert's own.
TEST(DxfBlocks, LayerZeroInABlockIsTheInsertsLayer) {
  // Places in the drawing (group 0, layer n) of the table's entries, their pens and line types.
  const std::initializer_list<LayerRow> table = {{"0", "7", "CONTINUOUS"}, {"A", "1", "DASHED"},
                                                 {"B", "3", "CENTER"},     {"C", "5", "HIDDEN"},
                                                 {"D", "6", "PHANTOM2"}};
  struct Layer {
    int place, col, typ;
  };
  const Layer zero{0, 2, 1}, a{1, 5, 2}, b{2, 3, 5}, c{3, 6, 9}, dd{4, 7, 8};
  const QStringList part = Block(
      "PART", 0, 0,
      G({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"},
         {0, "ARC"}, {8, "0"}, {10, "5"}, {20, "5"}, {40, "2"}, {50, "0"}, {51, "90"},
         {0, "POINT"}, {8, "0"}, {10, "1"}, {20, "1"},
         {0, "TEXT"}, {8, "0"}, {10, "2"}, {20, "2"}, {40, "2.5"}, {1, "T"},
         {0, "LINE"}, {8, "B"}, {10, "0"}, {20, "1"}, {11, "10"}, {21, "1"},
         {0, "LINE"}, {10, "0"}, {20, "2"}, {11, "10"}, {21, "2"},  // no layer given: layer 0
         {0, "LINE"}, {8, "0"}, {62, "0"}, {6, "BYBLOCK"}, {10, "0"}, {20, "3"}, {11, "10"}, {21, "3"},
         {0, "LINE"}, {8, "0"}, {62, "1"}, {10, "0"}, {20, "4"}, {11, "10"}, {21, "4"}}));
  const QStringList blocks =
      part + Block("OUTER0", 0, 0, G({{0, "INSERT"}, {8, "0"}, {2, "PART"}, {10, "0"}, {20, "0"}})) +
      Block("OUTERD", 0, 0, G({{0, "INSERT"}, {8, "D"}, {2, "PART"}, {10, "0"}, {20, "0"}})) +
      Block("*D1", 0, 0,
            G({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "0"}, {0, "POINT"}, {8, "B"}, {10, "0"},
               {20, "0"}})) +
      Block("DIMS", 0, 0, G({{0, "DIMENSION"}, {8, "0"}, {2, "*D1"}}));
  // What PART's eight elements are when layer 0 stands for `on`, by block for (col, typ).
  const auto placed = [&](Layer on, int col, int typ) {
    return std::vector<Layer>{on, on, {on.place, on.col, -1}, {on.place, -1, -1}, b, on, {on.place, col, typ},
                              {on.place, 5, on.typ}};
  };
  struct Case {
    const char* what;
    QStringList entities;
    std::vector<Layer> want;  // col or typ -1: not compared (a text's colour is its style)
  };
  const Case cases[] = {
      {"inserted on A, by block red dotted",
       G({{0, "INSERT"}, {8, "A"}, {62, "2"}, {6, "DOT"}, {2, "PART"}}), placed(a, 4, 9)},
      {"inserted on B", G({{0, "INSERT"}, {8, "B"}, {2, "PART"}}), placed(b, b.col, b.typ)},
      {"inserted on 0", G({{0, "INSERT"}, {8, "0"}, {2, "PART"}}), placed(zero, zero.col, zero.typ)},
      {"inner insert on 0 in an insert on C", G({{0, "INSERT"}, {8, "C"}, {2, "OUTER0"}}), placed(c, c.col, c.typ)},
      {"inner insert on D in an insert on C", G({{0, "INSERT"}, {8, "C"}, {2, "OUTERD"}}), placed(dd, dd.col, dd.typ)},
      // A dimension's entities all go to its layer, here the insert's, which its 0 stands for.
      {"dimension on 0 in an insert on A", G({{0, "INSERT"}, {8, "A"}, {2, "DIMS"}}), {a, {a.place, b.col, -1}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Drawing d;
    const DrawingFileResult r = Read(Dxf(k.entities, blocks, table), d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(d.store.Fdata.size(), k.want.size());
    for (size_t i = 0; i < k.want.size(); ++i) {
      SCOPED_TRACE(i);
      const Rdata& e = d.store.Fdata[i];
      const Layer& w = k.want[i];
      EXPECT_EQ(std::make_pair(int{e.glp}, int{e.lay}), std::make_pair(0, w.place));
      if (w.col >= 0) {
        EXPECT_EQ(e.col, w.col);
      }
      if (w.typ >= 0) {
        EXPECT_EQ(e.typ, w.typ);
      }
    }
  }
}

TEST(DxfBlocks, BlockDefinitionsAloneDrawNothing) {
  Drawing d;
  const DrawingFileResult r =
      Read(Dxf(G({{0, "LINE"}, {10, "1"}, {20, "1"}, {11, "2"}, {21, "2"}}),
               Block("DOOR", 0, 0, G({{0, "LINE"}, {10, "-854"}, {20, "-292"}, {11, "-800"}, {21, "-292"}}))),
           d);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(d.store.Fdata.size(), 1u);
  EXPECT_EQ(d.store.Fdata[0].x1, 1);
}

TEST(DxfBlocks, DimensionArrivesAsItsPlacedBlock) {
  const QStringList blocks =
      Block("*D1", 0, 0,
            G({{0, "LINE"}, {10, "20"}, {20, "20"}, {11, "60"}, {21, "20"}, {0, "INSERT"}, {2, "_TICK"}, {10, "60"},
               {20, "20"}, {0, "TEXT"}, {10, "38"}, {20, "21"}, {40, "2.5"}, {1, "40"}, {0, "POINT"}, {8, "DEFPOINTS"},
               {10, "20"}, {20, "20"}})) +
      Block("_TICK", 0, 0, G({{0, "LINE"}, {10, "-0.5"}, {20, "-0.5"}, {11, "0.5"}, {21, "0.5"}}));
  struct Case {
    const char* what;
    QStringList entity;
    double dx, dy;
  };
  const Case cases[] = {
      {"in place", G({{0, "DIMENSION"}, {8, "DIM"}, {2, "*D1"}, {10, "60"}, {20, "25"}, {70, "0"}}), 0, 0},
      {"moved by its insertion point", G({{0, "DIMENSION"}, {8, "DIM"}, {2, "*D1"}, {12, "5"}, {22, "-3"}}), 5, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
    const DrawingFileResult r = Read(Dxf(c.entity, blocks), d);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.notKept.isEmpty()) << r.notKept.toStdString();
    ASSERT_EQ(d.store.Fdata.size(), 4u);
    const Rdata& line = d.store.Fdata[0];
    EXPECT_EQ(std::make_tuple(line.x1, line.y1, line.x2, line.y2), std::make_tuple(20 + c.dx, 20 + c.dy, 60 + c.dx, 20 + c.dy));
    const Rdata& tick = d.store.Fdata[1];  // the arrowhead at the line's end, not at the origin
    EXPECT_EQ(std::make_tuple(tick.x1, tick.y1, tick.x2, tick.y2),
              std::make_tuple(59.5 + c.dx, 19.5 + c.dy, 60.5 + c.dx, 20.5 + c.dy));
    EXPECT_EQ(d.store.FStrList.value(d.store.Fdata[2].s), u"40");
    EXPECT_EQ(d.store.Fdata[3].ztyp, DrTen);
    // Everything on the dimension's layer (DIM, the fifth entry: group 0 layer 3).
    for (const Rdata& e : d.store.Fdata) EXPECT_EQ(std::make_pair(e.glp, e.lay), std::make_pair(uint8_t{0}, uint8_t{3}));
  }
}

TEST(DxfBlocks, BulgesGiveArcs) {
  const double r45 = std::sqrt(50.0);
  struct Case {
    const char* what;
    const char* bulge;
    double cx, cy, r, start, end;
  };
  // From (0, 0) to (10, 0); a positive bulge turns counter-clockwise, the arc record always does.
  const Case cases[] = {
      {"half circle counter-clockwise", "1", 5, 0, 5, 180, 0},
      {"half circle clockwise", "-1", 5, 0, 5, 0, 180},
      {"quarter clockwise", "-0.4142", 5, -5, r45, 45, 135},
      {"quarter counter-clockwise", "0.41421356237", 5, 5, r45, 225, 315},
  };
  for (const Case& c : cases) {
    for (const bool lw : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (lw ? " LWPOLYLINE" : " POLYLINE"));
      const QStringList entity =
          lw ? G({{0, "LWPOLYLINE"}, {90, "2"}, {10, "0"}, {20, "0"}, {42, c.bulge}, {10, "10"}, {20, "0"}})
             : G({{0, "POLYLINE"}, {66, "1"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {42, c.bulge}, {0, "VERTEX"},
                  {10, "10"}, {20, "0"}, {0, "SEQEND"}});
      Drawing d;
      ASSERT_TRUE(Read(Dxf(entity), d).ok);
      ASSERT_EQ(d.store.Fdata.size(), 1u);
      const Rdata& a = d.store.Fdata[0];
      ASSERT_EQ(a.ztyp, Dren);
      EXPECT_NEAR(a.ex1, c.cx, 1e-3);
      EXPECT_NEAR(a.ey1, c.cy, 1e-3);
      EXPECT_NEAR(a.r, c.r, 1e-3);
      EXPECT_EQ(a.henpei, 1);
      auto sameAngle = [](double got, double want) { return std::fabs(std::remainder(got - want, 360.0)) < 1e-2; };
      EXPECT_TRUE(sameAngle(a.kaisikaku, c.start)) << a.kaisikaku;
      EXPECT_TRUE(sameAngle(a.syurokaku, c.end)) << a.syurokaku;
    }
  }
}

TEST(DxfBlocks, ClosingSegmentRunsFromTheFirstVertex) {
  const QStringList v = G({{0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "10"}, {20, "0"}, {0, "VERTEX"},
                           {10, "10"}, {20, "10"}, {0, "SEQEND"}});
  const QStringList lw = G({{0, "LWPOLYLINE"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "10"}, {20, "0"}, {10, "10"}, {20, "10"}});
  for (const QStringList& entity : {G({{0, "POLYLINE"}, {70, "1"}}) + v, lw}) {
    Drawing d;
    ASSERT_TRUE(Read(Dxf(entity), d).ok);
    ASSERT_EQ(d.store.Fdata.size(), 3u);
    const Rdata& last = d.store.Fdata.back();
    EXPECT_EQ(std::make_tuple(last.x1, last.y1, last.x2, last.y2), std::make_tuple(0.0, 0.0, 10.0, 10.0));
  }
}

TEST(DxfBlocks, TextsKeepTheBlanksTheyStartWith) {
  const std::pair<const char*, const char16_t*> cases[] = {{" abc", u" abc"}, {"a b", u"a b"}, {"   ", nullptr}};
  for (const auto& [written, kept] : cases) {
    SCOPED_TRACE(written);
    Drawing d;
    ASSERT_TRUE(Read(Dxf(G({{0, "TEXT"}, {10, "1"}, {20, "1"}, {40, "2.5"}, {1, written}})), d).ok);
    if (!kept) {
      EXPECT_TRUE(d.store.Fdata.empty());  // blanks alone show nothing
      continue;
    }
    ASSERT_EQ(d.store.Fdata.size(), 1u);
    EXPECT_EQ(d.store.FStrList.value(d.store.Fdata[0].s), QString::fromUtf16(kept));
  }
}

TEST(DxfBlocks, WhatIsPassedOverIsCountedByKind) {
  const QStringList solid = G({{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}});
  const QStringList attdef = G({{0, "ATTDEF"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "2"}, {1, ""}, {3, "NAME"}, {2, "TAG"}, {70, "0"}});
  const QStringList blocks =
      Block("FILL", 0, 0, solid + G({{0, "LINE"}, {11, "1"}})) + Block("PLAIN", 0, 0, G({{0, "LINE"}, {11, "2"}})) +
      Block("TAGGED", 0, 0, attdef + G({{0, "LINE"}, {11, "3"}}));
  const QStringList insertFill = G({{0, "INSERT"}, {2, "FILL"}, {10, "5"}, {20, "5"}});
  struct Case {
    const char* what;
    QStringList entities;
    const char16_t* notKept;
  };
  const Case cases[] = {
      {"a clean file", G({{0, "LINE"}, {11, "1"}, {0, "INSERT"}, {2, "PLAIN"}}), u""},
      {"kinds in name order",
       solid + G({{0, "HATCH"}, {8, "0"}}) + solid + G({{0, "INSERT"}, {2, "NONE"}}) + insertFill + insertFill,
       u"HATCH 1個\nINSERT 1個\nSOLID 4個"},
      // A block's attribute template is its inserts' form; one in the drawing shows a tag.
      {"a block's ATTDEF", G({{0, "INSERT"}, {2, "TAGGED"}, {10, "1"}, {20, "1"}}), u""},
      {"an ATTDEF in the drawing", attdef + G({{0, "LINE"}, {11, "1"}}), u"ATTDEF 1個"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
    const DrawingFileResult r = Read(Dxf(c.entities, blocks), d);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.notKept, QString::fromUtf16(c.notKept));
  }
}

TEST(DxfBlocks, HostileReferencesStop) {
  const QStringList line = G({{0, "LINE"}, {11, "1"}});
  // A block inserting itself, and two inserting each other: each is entered once per path.
  {
    Drawing d;
    const DrawingFileResult r =
        Read(Dxf(G({{0, "INSERT"}, {2, "SELF"}, {0, "INSERT"}, {2, "A"}}),
                 Block("SELF", 0, 0, line + G({{0, "INSERT"}, {2, "SELF"}, {10, "3"}})) +
                     Block("A", 0, 0, line + G({{0, "INSERT"}, {2, "B"}})) +
                     Block("B", 0, 0, line + G({{0, "INSERT"}, {2, "A"}}))),
             d);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(d.store.Fdata.size(), 3u);
    EXPECT_EQ(r.notKept, u"INSERT 2個");
  }
  // Twelve levels of ten inserts each would place 10^12 lines: refused, the drawing untouched.
  QStringList blocks = Block("L0", 0, 0, line);
  for (int level = 1; level <= 12; ++level) {
    QStringList refs;
    for (int k = 0; k < 10; ++k) refs << G({{0, "INSERT"}}) << u"2"_qs << QStringLiteral("L%1").arg(level - 1);
    blocks << Block(QStringLiteral("L%1").arg(level).toUtf8().constData(), 0, 0, refs);
  }
  Drawing d;
  d.store.Filedata_add(test::Line(1, 1, 2, 2));
  const DrawingFileResult r = Read(Dxf(G({{0, "INSERT"}, {2, "L12"}}), blocks), d);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(u"ブロック")) << r.message.toStdString();
  EXPECT_EQ(d.store.Fdata.size(), 1u);
}

TEST(DxfBlocks, OwnFilesOpenOnTheirPaperAtTheirScale) {
  struct Case {
    uint8_t paper;
    double scale;
    uint8_t openedOn;
  };
  const Case cases[] = {{4, 100, 2}, {0, 50, 2}, {2, 1, 0}, {3, 2.5, 14}, {6, 20, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.paper) + " 1/" + std::to_string(c.scale));
    Drawing w;
    test::Prepare(w, c.paper, c.scale);
    w.store.Filedata_add(test::Line(10.25, 10, 200, 150.5));
    const QByteArray bytes = DxfFileBytes(w, DxfSettingsRec{});
    Drawing d;
    ASSERT_TRUE(Read(bytes, d, c.openedOn).ok);
    // Papers of one size (2 and 6) keep the number the file was written with only when the
    // canvas has it; any of them is the same sheet.
    EXPECT_EQ(PapaSize(d.FPapa_No).w, PapaSize(c.paper).w);
    EXPECT_EQ(PapaSize(d.FPapa_No).h, PapaSize(c.paper).h);
    for (double s : d.FGrupe_Scale) EXPECT_EQ(s, c.scale);
    ASSERT_EQ(d.store.Fdata.size(), 1u);
    const Rdata& e = d.store.Fdata[0];
    EXPECT_NEAR(e.x1, 10.25, kTol);
    EXPECT_NEAR(e.y2, 150.5, kTol);
  }
}

}  // namespace
}  // namespace kelvo
