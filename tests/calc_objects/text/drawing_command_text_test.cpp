// The drawing-command reader: the block, each command with and without "zusun_set", defaults,
// angle steps, polylines, three-point arcs, measured lines and the lines that cannot be read.
#include "calc_objects/text/drawing_command_text.h"

#include <gtest/gtest.h>

#include <array>

namespace kelvo {
namespace {

struct ReaderFixture {
  std::array<Rmoziretu2, 61> styles{};
  ClipImportContext ctx;
  ReaderFixture(double scale = 1) {
    for (Rmoziretu2& st : styles) st.Haba = 20, st.takasa = 20;  // 2 mm full, 1 mm half, 2 mm high
    ctx.styles = styles;
    ctx.scale = scale;
    ctx.penColour = 7;
    ctx.penType = 4;
    ctx.textStyle = 9;
    ctx.writeGroup = 5;
    ctx.writeLayer = 6;
  }
  // The lines inside a "write_begin" .. "write_end" block.
  ClipImportResult Read(QStringList body) const {
    body.prepend(QStringLiteral("write_begin"));
    body.append(QStringLiteral("write_end"));
    ClipImportResult r;
    EXPECT_TRUE(ReadCommandText(body, ctx, r));
    return r;
  }
};

using Quad = std::array<double, 4>;
Quad Ends(const Rdata& e) { return {e.x1, e.y1, e.x2, e.y2}; }

void ExpectNear(const Quad& got, const Quad& want, const char* what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << what << " at " << i;
}

TEST(DrawingCommandText, CoordinatesByTheUnitSwitch) {
  const struct {
    const char* line;
    bool paper;  // after "zusun_set"
    Quad ends;   // the first record: line ends, arc centre and radius
  } cases[] = {
      {"line:0:0:10:0:90:1:1", true, {0, 0, 0, 10}},
      {"line:0:0:10:0:90:1:1", false, {0, 0, 0, 0.1}},
      {"box:0:0:10:5:0:1:1", false, {0, 0, 0.1, 0}},
      {"dot:100:200:1", false, {1, 2, 0, 0}},
      {"arc:100:0:50:1:0:0:0:1:1", false, {1, 0, 0.5, 0}},
      {"arc:100:0:50:1:0:0:0:1:1", true, {100, 0, 50, 0}},
      {"sarc:100:0:50:1:0:1:a:1:1", false, {1, 0, 50, 0}},  // the ring's radius is always paper
      {"t3arc:0:0:500:500:1000:0:1:1", false, {5, 0, 5, 0}},
  };
  for (const auto& c : cases) {
    ReaderFixture f(100);
    QStringList body;
    if (c.paper) body << QStringLiteral("zusun_set");
    body << QString::fromUtf8(c.line);
    const ClipImportResult r = f.Read(body);
    ASSERT_FALSE(r.records.empty()) << c.line;
    const Rdata& e = r.records[0];
    const Quad got = e.ztyp == DrSen ? Ends(e) : e.ztyp == DrTen ? Quad{e.tx1, e.ty1, 0, 0} : Quad{e.ex1, e.ey1, e.r, 0};
    ExpectNear(got, c.ends, c.line);
  }
}

TEST(DrawingCommandText, BoxSidesInOrderWithLayerAndGroup) {
  ReaderFixture f;
  const ClipImportResult r = f.Read({"zusun_set", "box:0:0:10:5:0:1:1:3:2"});
  ASSERT_EQ(r.records.size(), 4u);
  const Quad want[] = {{0, 0, 10, 0}, {0, 5, 10, 5}, {0, 0, 0, 5}, {10, 0, 10, 5}};
  for (int i = 0; i < 4; ++i) {
    ExpectNear(Ends(r.records[i]), want[i], "box");
    EXPECT_EQ(r.records[i].lay, 3);
    EXPECT_EQ(r.records[i].glp, 2);
  }
}

TEST(DrawingCommandText, TextKeepsItsCaseAndIsCentred) {
  ReaderFixture f;
  const ClipImportResult r = f.Read({"zusun_set", "MOJI:0:0:0:1:6:0:ABC"});
  ASSERT_EQ(r.records.size(), 1u);
  const Rdata& t = r.records[0];
  EXPECT_EQ(t.ztyp, DrMozi);
  EXPECT_EQ(r.strings, QStringList{"ABC"});
  EXPECT_EQ(t.no, 1);
  EXPECT_EQ(t.col, 1);
  EXPECT_DOUBLE_EQ(t.mx1, -1.5);  // 3 mm wide, 2 mm high, centred on (0, 0)
  EXPECT_DOUBLE_EQ(t.my1, -1);
  EXPECT_EQ(t.y_t, 0);
  EXPECT_EQ(f.Read({"moji:0:0:0:1:0:1:x"}).records[0].y_t, 32);
}

TEST(DrawingCommandText, AttributeDefaults) {
  const struct {
    const char* line;
    uint8_t col, typ, lay, glp, no;
  } cases[] = {
      {"line:0:0:1:0:0:0:0", 7, 4, 6, 5, 0},         // no pair: write layer and group
      {"line:0:0:1:0:0:11:10:16:16", 7, 4, 6, 5, 0},
      {"line:0:0:1:0:0:10:9:15:15", 10, 9, 15, 15, 0},
      {"moji:0:0:0:0:0:0:a", 0, 0, 6, 5, 9},          // style 0: the current style
      {"moji:0:0:0:51:0:0:a", 51, 0, 6, 5, 9},
      {"moji:0:0:0:50:0:0:a:1:2", 50, 0, 1, 2, 50},
  };
  for (const auto& c : cases) {
    ReaderFixture f;
    const ClipImportResult r = f.Read({QString::fromUtf8(c.line)});
    ASSERT_EQ(r.records.size(), 1u) << c.line;
    const Rdata& e = r.records[0];
    EXPECT_EQ(e.col, c.col) << c.line;
    EXPECT_EQ(e.lay, c.lay) << c.line;
    EXPECT_EQ(e.glp, c.glp) << c.line;
    if (e.ztyp == DrMozi) {
      EXPECT_EQ(e.no, c.no) << c.line;
    } else {
      EXPECT_EQ(e.typ, c.typ) << c.line;
    }
  }
}

TEST(DrawingCommandText, AngleSteps) {
  const struct {
    const char* line;
    double angle;
  } cases[] = {
      {"moji:0:0:-30:1:0:0:a", 330},
      {"moji:0:0:400:1:0:0:a", 40},
      {"moji:0:0:800:1:0:0:a", 440},       // one step only
      {"arc:0:0:1:1:800:0:-400:1:1", 80},  // arcs take two
  };
  for (const auto& c : cases) {
    ReaderFixture f;
    const Rdata e = f.Read({QString::fromUtf8(c.line)}).records.at(0);
    EXPECT_DOUBLE_EQ(e.ztyp == DrMozi ? e.kakudo : e.kaisikaku, c.angle) << c.line;
  }
  ReaderFixture f;
  EXPECT_DOUBLE_EQ(f.Read({"arc:0:0:1:1:800:0:-400:1:1"}).records.at(0).katamuki, 320);
}

TEST(DrawingCommandText, BlockMarksAndCommentLines) {
  ReaderFixture f;
  ClipImportResult r;
  EXPECT_FALSE(ReadCommandText({"a\tb", "line:0:0:1:0:0:1:1"}, f.ctx, r));
  EXPECT_TRUE(r.records.empty());
  // An echoed header, a "#" anywhere, lines after "write_end" and unknown commands do nothing.
  EXPECT_TRUE(ReadCommandText({" read_begin\r", "read_end", "scale:100", "line:0:0:1:0:0:1:1 #x", "moji:0:0:0:1:0:0:a#b",
                               "curve:1:2", "write_end", "line:0:0:1:0:0:1:1"},
                              f.ctx, r));
  EXPECT_TRUE(r.records.empty());
  EXPECT_TRUE(r.error.isEmpty());
}

TEST(DrawingCommandText, PolylineEndsAtItsEndLine) {
  ReaderFixture f;
  const ClipImportResult r =
      f.Read({"zusun_set", "polyline_begin:2:3", "point:0:0", "point:10:0", "point:10:10", "polyline_end"});
  ASSERT_EQ(r.records.size(), 2u);
  ExpectNear(Ends(r.records[0]), {0, 0, 10, 0}, "first");
  ExpectNear(Ends(r.records[1]), {10, 0, 10, 10}, "last vertex kept");
  EXPECT_EQ(r.records[1].col, 2);
  EXPECT_EQ(r.records[1].typ, 3);
  // Opened by a too short begin line (current pen), never ended: dropped; "point" outside a
  // polyline is no command.
  EXPECT_TRUE(f.Read({"polyline_begin", "point:0:0", "point:1:1"}).records.empty());
  EXPECT_TRUE(f.Read({"point:0:0", "polyline_end"}).records.empty());
  EXPECT_EQ(f.Read({"polyline_begin", "point:0:0", "point:1:1", "polyline_end"}).records.at(0).col, 7);
}

TEST(DrawingCommandText, ThreePointArcs) {
  const struct {
    const char* line;
    double start, end;
  } cases[] = {{"t3arc:0:0:5:5:10:0:1:1", 0, 180}, {"t3arc:0:0:5:-5:10:0:1:1", 180, 0}};
  for (const auto& c : cases) {
    ReaderFixture f;
    const ClipImportResult r = f.Read({"zusun_set", QString::fromUtf8(c.line)});
    ASSERT_EQ(r.records.size(), 1u);
    const Rdata& e = r.records[0];
    EXPECT_NEAR(e.ex1, 5, 1e-9);
    EXPECT_NEAR(e.ey1, 0, 1e-9);
    EXPECT_NEAR(e.r, 5, 1e-9);
    EXPECT_DOUBLE_EQ(e.henpei, 1);
    EXPECT_NEAR(e.kaisikaku, c.start, 1e-9) << c.line;
    EXPECT_NEAR(e.syurokaku, c.end, 1e-9) << c.line;
  }
  // No circle: coinciding or collinear points are skipped, the other lines still read.
  ReaderFixture f;
  EXPECT_EQ(f.Read({"t3arc:0:0:0:0:10:0:1:1", "t3arc:0:0:5:0:10:0:1:1", "dot:0:0:1"}).records.size(), 1u);
}

TEST(DrawingCommandText, MeasuredLineWritesItsLengthAboveTheLine) {
  const struct {
    const char* line;
    const char* text;
  } cases[] = {{"sline:0:0:3000:0:5:1:2:1", "3,000.0"}, {"sline:0:0:3000:0:5:0:2:1", "3,000"},
               {"sline:0:0:3000:0:5:4:2:1", "3,000.0000"}, {"sline:0:0:3:0:5:7:2:1", " 3"}};
  for (const auto& c : cases) {
    ReaderFixture f;
    const ClipImportResult r = f.Read({QString::fromUtf8(c.line)});
    ASSERT_EQ(r.records.size(), 2u) << c.line;
    EXPECT_EQ(r.strings, QStringList{QString::fromUtf8(c.text)});
    const Rdata& t = r.records[1];
    EXPECT_EQ(t.col, 5);
    EXPECT_NEAR(t.my1, 0.5, 1e-9) << c.line;  // bottom edge 0.5 mm above the line
    EXPECT_NEAR((t.mx1 + t.mx2) / 2, r.records[0].x2 / 2, 1e-9) << c.line;
  }
}

TEST(DrawingCommandText, RingedAndFramedTexts) {
  ReaderFixture f;
  const ClipImportResult ring = f.Read({"sarc:0:0:3:0.5:0:61:Ab:1:1"});
  ASSERT_EQ(ring.records.size(), 2u);
  EXPECT_DOUBLE_EQ(ring.records[0].henpei, 0.5);
  EXPECT_EQ(ring.records[1].no, 1);  // outside 1..60 counts 1
  EXPECT_EQ(ring.strings, QStringList{"Ab"});
  EXPECT_EQ(f.Read({"sarc:0:0:3:1:0:55:a:1:1"}).records.at(1).no, 9);  // then the text rule
  // The frame: text 2 mm wide plus two margins of 1, height 4, about (0, 0).
  const ClipImportResult box = f.Read({"sbox:0:0:1:4:0:11:a:1:1"});
  ASSERT_EQ(box.records.size(), 5u);
  ExpectNear(Ends(box.records[0]), {-1.5, -2, 1.5, -2}, "sbox A");
  ExpectNear(Ends(box.records[1]), {-1.5, 2, 1.5, 2}, "sbox B");
  EXPECT_EQ(box.records[4].no, 9);  // style outside 1..10: the current style
  EXPECT_TRUE(f.Read({"sbox:0:0:1:4:0"}).records.empty());  // below 7 fields: ignored
}

TEST(DrawingCommandText, UnreadableLinesEndTheReadingWithAMessage) {
  const char* bad[] = {
      "box:0:0:10:5:0:1:1:3",          // a layer without its group
      "sbox:0:0:1:4:0:1:a",            // 7 to 9 fields
      "sbox:0:0:1:4:0:1:a:1",
      "line:0:0:a:0:0:1:1",            // no number
      "line:0:0::0:0:1:1",             // an empty field
      "line:0:0:1:0:0:1.5:1",          // no whole number
      "sarc:0:0:1:1+1:0:1:a:1:1",      // the flattening is not evaluated
  };
  for (const char* line : bad) {
    ReaderFixture f;
    const ClipImportResult r = f.Read({"dot:0:0:1", QString::fromUtf8(line)});
    EXPECT_TRUE(r.records.empty()) << line;
    EXPECT_TRUE(r.strings.isEmpty()) << line;
    EXPECT_TRUE(r.error.contains(QString::fromUtf8(line))) << line;
  }
  ReaderFixture f;
  for (const char* point : {"point", "point:1"}) {
    const ClipImportResult r = f.Read({"polyline_begin:1:1", "point:0:0", QString::fromUtf8(point), "polyline_end"});
    EXPECT_TRUE(r.records.empty()) << point;
    EXPECT_FALSE(r.error.isEmpty()) << point;
  }
  // Numbers are evaluated; a text field may hold anything but ":" and "#".
  EXPECT_EQ(f.Read({"dot:1+1:2*3:1"}).records.at(0).tx1, 2);
}

}  // namespace
}  // namespace kelvo
