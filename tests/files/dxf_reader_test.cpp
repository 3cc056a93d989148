// The DXF reader: our writer's files read back to the same drawing, the scale, layers, colours,
// line types and text styles of other programs' files, polylines, and malformed files that must
// give a message and leave the drawing alone.
#include "dxf_fixture.h"
#include "files/dxf_reader.h"
#include "files/dxf_writer.h"
#include "platform/charset.h"
#include "support/qstring_print.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QDir>

#include <map>

namespace kelvo {
namespace {

// A DXF file from pairs written one per line (LF), with a minimal header giving the extent.
QByteArray Dxf(const QStringList& entityLines, const QStringList& tableLines = {}, double extmaxX = 0) {
  QStringList l = {u"0"_qs, u"SECTION"_qs, u"2"_qs, u"HEADER"_qs};
  if (extmaxX != 0) l << u"9"_qs << u"$EXTMAX"_qs << u"10"_qs << QString::number(extmaxX) << u"20"_qs << u"0"_qs;
  l << u"0"_qs << u"ENDSEC"_qs;
  if (!tableLines.isEmpty()) {
    l << u"0"_qs << u"SECTION"_qs << u"2"_qs << u"TABLES"_qs << u"0"_qs << u"TABLE"_qs << u"2"_qs << u"LAYER"_qs
      << u"70"_qs << u"1"_qs;
    l << tableLines;
    l << u"0"_qs << u"ENDTAB"_qs << u"0"_qs << u"ENDSEC"_qs;
  }
  l << u"0"_qs << u"SECTION"_qs << u"2"_qs << u"ENTITIES"_qs << entityLines << u"0"_qs << u"ENDSEC"_qs << u"0"_qs
    << u"EOF"_qs;
  return ToCp932(l.join(u'\n') + u'\n');
}

DrawingFileResult Read(const QByteArray& bytes, Drawing& out) {
  TDXFin1 reader(out.FMyMoziRetu);
  return reader.Datain(bytes, QStringLiteral("test.dxf"), out);
}

void ReadOk(const QByteArray& bytes, Drawing& out, uint8_t paper = 2) {
  out.FPapa_No = paper;
  const DrawingFileResult r = Read(bytes, out);
  EXPECT_TRUE(r.ok) << r.message.toStdString();
}

QString TextOf(const Drawing& d, const Rdata& e) { return d.store.FStrList.value(e.s); }

TEST(DxfReader, OurFileReadsBackToTheSameDrawing) {
  Drawing d;
  test::Prepare(d, 0, 50);
  d.FMyMoziRetu[1] = test::Style(30, 40);
  d.FMyMoziRetu[3] = test::Style(50, 50);
  d.store.Filedata_add(test::Line(10, 20, 300.25, 400.5, 3, 5, 0, 0));
  d.store.Filedata_add(test::Line(1, 2, 3, 4, 10, 8, 15, 15));
  d.store.Filedata_add(test::Arc(100, 100, 25, 0, 0, 1, 0, 4, 2));
  d.store.Filedata_add(test::Arc(200, 100, 25, 30, 120, 1, 0, 6, 6));
  d.store.Filedata_add(test::Arc(300, 100, 25, 0, 0, 0.5, 0));  // ellipse: 31 lines
  d.store.Filedata_add(test::Point(5, 6, 7, 2, 3));
  d.store.Filedata_add(test::Text(d, QStringLiteral("平面図 1/100"), 1, 50, 60, 0, false, 1, 2));
  d.store.Filedata_add(test::Text(d, QStringLiteral("ROOM 101"), 3, 70, 80, 45));
  d.store.Filedata_add(test::Text(d, QStringLiteral("縦書き"), 1, 90, 90, 0, true));
  DxfSettingsRec options;
  options.out3 = 1;
  const QByteArray bytes = DxfFileBytes(d, options);

  Drawing back;
  back.FPapa_No = 0;
  ASSERT_TRUE(Read(bytes, back).ok);
  for (double s : back.FGrupe_Scale) EXPECT_EQ(s, 50);
  EXPECT_TRUE(back.store.FDdata.empty());
  const TRdata& e = back.store.Fdata;
  ASSERT_EQ(e.size(), 2u + 2u + 31u + 1u + 3u);

  auto sameLine = [](const Rdata& a, const Rdata& b) {
    EXPECT_EQ(a.ztyp, DrSen);
    EXPECT_NEAR(a.x1, b.x1, 1e-9);
    EXPECT_NEAR(a.y1, b.y1, 1e-9);
    EXPECT_NEAR(a.x2, b.x2, 1e-9);
    EXPECT_NEAR(a.y2, b.y2, 1e-9);
    EXPECT_EQ(a.typ, b.typ);
    EXPECT_EQ(std::make_pair(a.glp, a.lay), std::make_pair(b.glp, b.lay));
  };
  sameLine(e[0], d.store.Fdata[0]);
  EXPECT_EQ(e[0].col, 3);
  sameLine(e[1], d.store.Fdata[1]);
  EXPECT_EQ(e[1].col, 2);  // pen 10 goes out as colour 7, which is pen 2
  EXPECT_EQ(e[2].ztyp, Dren);
  EXPECT_NEAR(e[2].ex1, 100, 1e-9);
  EXPECT_NEAR(e[2].r, 25, 1e-9);
  EXPECT_EQ(e[2].kaisikaku, e[2].syurokaku);
  EXPECT_EQ(e[2].col, 4);
  EXPECT_EQ(e[2].typ, 2);
  EXPECT_NEAR(e[3].kaisikaku, 30, 1e-9);
  EXPECT_NEAR(e[3].syurokaku, 120, 1e-9);
  for (int i = 4; i < 35; ++i) EXPECT_EQ(e[static_cast<size_t>(i)].ztyp, DrSen);
  EXPECT_NEAR(e[4].x1, 325, 1e-9);  // the ellipse starts on its long axis
  const Rdata& pt = e[35];
  EXPECT_EQ(pt.ztyp, DrTen);
  EXPECT_NEAR(pt.tx1, 5, 1e-9);
  EXPECT_EQ(pt.col, 7);
  EXPECT_EQ(pt.typ, 1);
  EXPECT_EQ(std::make_pair(pt.glp, pt.lay), std::make_pair(uint8_t{2}, uint8_t{3}));

  const Rdata& t1 = e[36];
  EXPECT_EQ(t1.ztyp, DrMozi);
  EXPECT_EQ(TextOf(back, t1), u"平面図 1/100");
  EXPECT_EQ(std::make_pair(t1.glp, t1.lay), std::make_pair(uint8_t{1}, uint8_t{2}));
  EXPECT_NEAR(t1.mx1, 50, 1e-9);
  EXPECT_EQ(t1.no, 1);
  EXPECT_EQ(back.FMyMoziRetu[1].Haba, 30);
  EXPECT_EQ(back.FMyMoziRetu[1].takasa, 40);
  const Rdata& t2 = e[37];
  EXPECT_EQ(TextOf(back, t2), u"ROOM 101");  // the inner space stays
  EXPECT_NEAR(t2.kakudo, 45, 1e-9);
  EXPECT_EQ(t2.no, 2);
  EXPECT_EQ(back.FMyMoziRetu[2].takasa, 50);
  const Rdata& t3 = e[38];
  EXPECT_EQ(t3.y_t, 32);
  EXPECT_NEAR(t3.mx1, 90, 1e-9);
  EXPECT_NEAR(t3.my1, 90, 1e-9);
  EXPECT_NEAR(t3.kakudo, 0, 1e-9);
  EXPECT_EQ(t3.no, 1);
  EXPECT_NEAR(t3.mx2, d.store.Fdata[8].mx2, 1e-9);
}

TEST(DxfReader, ScaleIsTheWholePartOfTheExtentOverTheSheet) {
  // An extent beyond any scale counts as none.
  const std::pair<double, double> cases[] = {{841, 1}, {2378, 2}, {3566, 2}, {0, 1}, {1e300, 1}, {-1e20, 1}};
  for (const auto& [width, scale] : cases) {
    SCOPED_TRACE(width);
    Drawing d;
    ReadOk(Dxf({u"0"_qs, u"LINE"_qs, u"10"_qs, u"1189"_qs, u"20"_qs, u"0"_qs}, {}, width), d, 0);
    for (double s : d.FGrupe_Scale) EXPECT_EQ(s, scale);
    ASSERT_EQ(d.store.Fdata.size(), 1u);
    EXPECT_NEAR(d.store.Fdata[0].x1, 1189 / scale, 1e-9);
  }
}

TEST(DxfReader, LayersColoursAndLineTypes) {
  const QStringList table = {u"0"_qs, u"LAYER"_qs, u"2"_qs, u"WALL"_qs, u"62"_qs, u"1"_qs, u"6"_qs, u"HIDDEN"_qs,
                             u"0"_qs, u"LAYER"_qs, u"2"_qs, u"NOCOLOR"_qs};
  const QStringList entities = {
      u"0"_qs, u"LINE"_qs, u"8"_qs, u"WALL"_qs,                                         // layer values
      u"0"_qs, u"LINE"_qs, u"8"_qs, u"WALL"_qs, u"62"_qs, u"256"_qs, u"6"_qs, u"BYLAYER"_qs,  // by layer
      u"0"_qs, u"LINE"_qs, u"8"_qs, u"WALL"_qs, u"62"_qs, u"4"_qs, u"6"_qs, u"continuous"_qs,
      u"0"_qs, u"LINE"_qs, u"62"_qs, u"3"_qs, u"6"_qs, u"DIVIDE"_qs, u"8"_qs, u"WALL"_qs,  // own values first
      u"0"_qs, u"LINE"_qs, u"8"_qs, u"NOCOLOR"_qs,
      u"0"_qs, u"LINE"_qs, u"8"_qs, u"UNKNOWN"_qs,
      u"0"_qs, u"LINE"_qs,  // nothing carries over from the entity before
  };
  Drawing d;
  ReadOk(Dxf(entities, table), d);
  struct Want {
    uint8_t col, typ, glp, lay;
  };
  // WALL is entry 1 of the table (the table's own header is entry 0), so group 0 layer 0.
  const Want want[] = {{5, 9, 0, 0}, {5, 9, 0, 0}, {1, 1, 0, 0}, {3, 1, 0, 0}, {1, 1, 0, 1}, {1, 1, 0, 0}, {1, 1, 0, 0}};
  ASSERT_EQ(d.store.Fdata.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    const Rdata& e = d.store.Fdata[i];
    EXPECT_EQ(e.col, want[i].col);
    EXPECT_EQ(e.typ, want[i].typ);
    EXPECT_EQ(e.glp, want[i].glp);
    EXPECT_EQ(e.lay, want[i].lay);
  }
}

// The layers' names name the group and layer their entities go to. Not named: this program's own
// place names ("0-1" at group 0 layer 1), and the entry of a name the table repeats (its entities
// go to the first). Past 256 entries the places come round: a name finding its place named is said.
TEST(DxfReader, LayerNamesNameTheirPlaces) {
  QStringList table;
  const auto layer = [&](const QString& name) { table << u"0"_qs << u"LAYER"_qs << u"2"_qs << name << u"62"_qs << u"7"_qs; };
  layer(u"壁"_qs);
  layer(u"0-1"_qs);
  layer(u"壁"_qs);
  for (int k = 4; k <= 256; ++k) layer(QStringLiteral("L%1").arg(k));
  layer(u"X257"_qs);  // group 0 layer 0 again, named
  layer(u"Y258"_qs);  // group 0 layer 1 again, not named
  const QStringList entities = {u"0"_qs, u"LINE"_qs, u"8"_qs, u"Y258"_qs, u"0"_qs, u"LINE"_qs, u"8"_qs, u"壁"_qs};
  Drawing d;
  d.names.layer.fill(u"old"_qs);
  d.names.group.fill(u"old"_qs);
  d.FPapa_No = 2;
  const DrawingFileResult r = Read(Dxf(entities, table), d);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.notKept, u"レイヤ名 1個"_qs);
  EXPECT_EQ(d.names.layer[0], u"壁"_qs);
  EXPECT_EQ(d.names.layer[1], u"Y258"_qs);
  EXPECT_EQ(d.names.layer[2], QString());
  EXPECT_EQ(d.names.layer[3], u"L4"_qs);
  EXPECT_EQ(d.names.layer[255], u"L256"_qs);
  for (const QString& g : d.names.group) EXPECT_EQ(g, QString());
  ASSERT_EQ(d.store.Fdata.size(), 2u);
  EXPECT_EQ(LayerIndex(d.store.Fdata[0].glp, d.store.Fdata[0].lay), 1);
  EXPECT_EQ(LayerIndex(d.store.Fdata[1].glp, d.store.Fdata[1].lay), 0);
}

// Files of releases from 2007 on hold UTF-8 whatever code page their header names, in whichever
// order the header gives the two.
TEST(DxfReader, UnicodeReleasesReadAsUtf8WhereverTheCodePageStands) {
  for (const bool releaseFirst : {true, false}) {
    SCOPED_TRACE(releaseFirst);
    const QByteArray release = "9\n$ACADVER\n1\nAC1024\n", page = "9\n$DWGCODEPAGE\n3\nANSI_1252\n";
    const QByteArray bytes = "0\nSECTION\n2\nHEADER\n" + (releaseFirst ? release + page : page + release) +
                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n1\n20\n1\n40\n2.5\n1\n" +
                             QStringLiteral("設備").toUtf8() + "\n0\nENDSEC\n0\nEOF\n";
    Drawing d;
    ReadOk(bytes, d);
    ASSERT_EQ(d.store.Fdata.size(), 1u);
    EXPECT_EQ(TextOf(d, d.store.Fdata[0]), u"設備"_qs);
  }
}

// A file naming no code page is read as CP932 unless its bytes say otherwise: bytes that are no
// CP932, or an escape of a character CP932 holds (its writer could not write it as it is), give
// ANSI 1252; single-byte kana alone may be either and are read as CP932. Both guesses are said at
// the open; Japanese text, and a named code page, say nothing.
TEST(DxfReader, AFileNamingNoCodePageIsReadByWhatItsBytesAllow) {
  const QByteArray cp1252Note = QStringLiteral("文字コード：指定がなく、CP932（日本語）として読めないため、ANSI 1252（西欧）として読みました").toUtf8();
  const QByteArray kanaNote = QStringLiteral("文字コード：指定がないため CP932（日本語）として読みました。半角カナの文字は別の文字の誤読の場合があります").toUtf8();
  const struct {
    const char* name;
    QByteArray header, text;
    QString read;
    QByteArray note;
  } cases[] = {
      {"no CP932 (a lead byte before the line's end)", "", "caf\xE9", QStringLiteral("café"), cp1252Note},
      {"an escape of a letter CP932 holds", "", "\\U+03B1\xC4\xDC\xD6", QStringLiteral("αÄÜÖ"), cp1252Note},
      {"single-byte kana alone", "", "\xC4\xDC\xD6", QStringLiteral("ﾄﾜﾖ"), kanaNote},
      {"Japanese", "", ToCp932(QStringLiteral("設備ｱ")), QStringLiteral("設備ｱ"), ""},
      {"named code page", "9\n$DWGCODEPAGE\n3\nANSI_932\n", "\xC4\xDC\xD6", QStringLiteral("ﾄﾜﾖ"), ""},
      {"plain ASCII", "", "abc", QStringLiteral("abc"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = "0\nSECTION\n2\nHEADER\n" + c.header + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n1\n20\n1\n40\n2.5\n1\n" +
                             c.text + "\n0\nENDSEC\n0\nEOF\n";
    Drawing d;
    d.FPapa_No = 2;
    const DrawingFileResult r = Read(bytes, d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(d.store.Fdata.size(), 1u);
    EXPECT_EQ(TextOf(d, d.store.Fdata[0]), c.read);
    EXPECT_EQ(r.changed, QString::fromUtf8(c.note));
  }
}

TEST(DxfReader, SwitchedOffLayersKeepTheirColour) {
  // A negative layer colour is a layer switched off: its colour is the magnitude, and a number
  // with no magnitude (the most negative one) is no pen colour.
  const QStringList table = {u"0"_qs, u"LAYER"_qs, u"2"_qs, u"OFF"_qs,  u"62"_qs, u"-3"_qs,
                             u"0"_qs, u"LAYER"_qs, u"2"_qs, u"WILD"_qs, u"62"_qs, u"-9223372036854775808"_qs};
  Drawing d;
  ReadOk(Dxf({u"0"_qs, u"LINE"_qs, u"8"_qs, u"OFF"_qs, u"0"_qs, u"LINE"_qs, u"8"_qs, u"WILD"_qs}, table), d);
  ASSERT_EQ(d.store.Fdata.size(), 2u);
  EXPECT_EQ(d.store.Fdata[0].col, 3);
  EXPECT_EQ(d.store.Fdata[1].col, 1);
}

TEST(DxfReader, TextSizesTakeStylesInOrder) {
  auto text = [](const char* h, const char* f, const char* s) {
    QStringList l = {u"0"_qs, u"TEXT"_qs, u"10"_qs, u"1"_qs, u"20"_qs, u"2"_qs, u"40"_qs, QString::fromLatin1(h)};
    if (f) l << u"41"_qs << QString::fromLatin1(f);
    if (s) l << u"1"_qs << QString::fromUtf8(s);
    return l;
  };
  Drawing d;
  ReadOk(Dxf(text("2.5", "1", "A") + text("2.5", "1", "  B C  ") + text("5", "1", "D") + text("5", nullptr, "E") +
             text("7", "0.5", "F") + text("2.5", "1", nullptr) + text("2.9", nullptr, "G")),
         d);
  const TRdata& e = d.store.Fdata;
  ASSERT_EQ(e.size(), 6u);  // the text without a string adds nothing, and repeats nothing
  // A text keeps the blanks it starts and ends with.
  const std::pair<const char16_t*, int> want[] = {{u"A", 1}, {u"  B C  ", 1}, {u"D", 2}, {u"E", 2}, {u"F", 3}, {u"G", 4}};
  for (size_t i = 0; i < e.size(); ++i) {
    EXPECT_EQ(TextOf(d, e[i]), QString::fromUtf16(want[i].first));
    EXPECT_EQ(e[i].no, want[i].second);
  }
  EXPECT_EQ(d.FMyMoziRetu[3].Haba, 35);
  EXPECT_EQ(d.FMyMoziRetu[3].takasa, 70);
  EXPECT_EQ(d.FMyMoziRetu[4].takasa, 29);
  EXPECT_EQ(d.FMyMoziRetu[5].mozi_ari, 0);
}

TEST(DxfReader, PolylinesCloseOnlyWhenTheyAreClosed) {
  const QStringList v1 = {u"0"_qs, u"VERTEX"_qs, u"10"_qs, u"0"_qs, u"20"_qs, u"0"_qs};
  const QStringList v2 = {u"0"_qs, u"VERTEX"_qs, u"10"_qs, u"10"_qs, u"20"_qs, u"0"_qs};
  const QStringList v3 = {u"0"_qs, u"VERTEX"_qs, u"10"_qs, u"10"_qs, u"20"_qs, u"10"_qs};
  const QStringList seqend = {u"0"_qs, u"SEQEND"_qs};
  const QStringList open = QStringList{u"0"_qs, u"POLYLINE"_qs, u"8"_qs, u"0"_qs, u"66"_qs, u"1"_qs, u"70"_qs, u"0"_qs} + v1 + v2 + v3 + seqend;
  const QStringList closed = QStringList{u"0"_qs, u"POLYLINE"_qs, u"70"_qs, u"1"_qs} + v1 + v2 + v3 + seqend;
  const QStringList lw = {u"0"_qs, u"LWPOLYLINE"_qs, u"90"_qs, u"3"_qs, u"70"_qs, u"1"_qs, u"10"_qs, u"0"_qs, u"20"_qs,
                          u"0"_qs, u"10"_qs, u"5"_qs, u"20"_qs, u"0"_qs, u"10"_qs, u"5"_qs, u"20"_qs, u"5"_qs};
  const QStringList lwOpen = {u"0"_qs, u"LWPOLYLINE"_qs, u"10"_qs, u"0"_qs, u"20"_qs, u"0"_qs, u"10"_qs, u"5"_qs, u"20"_qs, u"0"_qs};
  struct Case {
    const char* what;
    QStringList lines;
    size_t segments;
  };
  const Case cases[] = {{"open POLYLINE", open, 2}, {"closed POLYLINE", closed, 3}, {"closed LWPOLYLINE", lw, 3},
                        {"open LWPOLYLINE", lwOpen, 1}, {"two open LWPOLYLINEs stay apart", lwOpen + lwOpen, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
    ReadOk(Dxf(c.lines), d);
    EXPECT_EQ(d.store.Fdata.size(), c.segments);
  }
  Drawing d;
  ReadOk(Dxf(closed), d);
  const Rdata& last = d.store.Fdata.back();
  // The closing segment runs from the first vertex to the last.
  EXPECT_EQ(std::make_tuple(last.x1, last.y1, last.x2, last.y2), std::make_tuple(0.0, 0.0, 10.0, 10.0));
}

// A polyline with a width (constant, per vertex, or the old polyline's default) is drawn as thin
// lines, and the open names what it lost, counted by polyline, as it names the kinds it passed over.
TEST(DxfReader, PolylineWidthsAreNamedInTheOpensMessage) {
  const auto lw = [](const QStringList& extra) {
    return QStringList{u"0"_qs, u"LWPOLYLINE"_qs, u"90"_qs, u"2"_qs} + extra +
           QStringList{u"10"_qs, u"0"_qs, u"20"_qs, u"0"_qs, u"10"_qs, u"5"_qs, u"20"_qs, u"0"_qs};
  };
  const QStringList perVertex = {u"0"_qs, u"LWPOLYLINE"_qs, u"10"_qs, u"0"_qs, u"20"_qs, u"0"_qs, u"40"_qs, u"0.5"_qs,
                                 u"41"_qs, u"1"_qs, u"10"_qs, u"5"_qs, u"20"_qs, u"0"_qs};
  const QStringList vertices = {u"0"_qs, u"VERTEX"_qs, u"10"_qs, u"0"_qs, u"20"_qs, u"0"_qs,
                                u"0"_qs, u"VERTEX"_qs, u"10"_qs, u"10"_qs, u"20"_qs, u"0"_qs, u"0"_qs, u"SEQEND"_qs};
  const QStringList wideOld = QStringList{u"0"_qs, u"POLYLINE"_qs, u"66"_qs, u"1"_qs, u"40"_qs, u"2"_qs, u"41"_qs, u"2"_qs} + vertices;
  const QStringList thinOld = QStringList{u"0"_qs, u"POLYLINE"_qs, u"66"_qs, u"1"_qs} + vertices;
  const struct {
    const char* what;
    QStringList lines;
    QString notKept;
  } cases[] = {
      {"no width", lw({}) + lw({u"43"_qs, u"0"_qs}), {}},
      {"constant width", lw({u"43"_qs, u"0.35"_qs}) + lw({u"43"_qs, u"2"_qs}), u"LWPOLYLINEの幅 2個"_qs},
      {"per vertex", perVertex, u"LWPOLYLINEの幅 1個"_qs},
      {"old polyline", wideOld + thinOld, u"POLYLINEの幅 1個"_qs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
    d.FPapa_No = 2;
    const DrawingFileResult r = Read(Dxf(c.lines), d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_FALSE(d.store.Fdata.empty());
    EXPECT_EQ(r.notKept, c.notKept);
  }
}

TEST(DxfReader, EntityWordsCountOnlyAsEntities) {
  // A text reading ARC and a layer named LINE are values, not entities.
  const QStringList l = {u"0"_qs, u"TEXT"_qs, u"8"_qs, u"LINE"_qs, u"40"_qs, u"2"_qs, u"1"_qs, u"ARC"_qs,
                         u"0"_qs, u"INSERT"_qs, u"8"_qs, u"CIRCLE"_qs, u"10"_qs, u"5"_qs, u"20"_qs, u"5"_qs};
  Drawing d;
  ReadOk(Dxf(l), d);
  ASSERT_EQ(d.store.Fdata.size(), 1u);
  EXPECT_EQ(TextOf(d, d.store.Fdata[0]), u"ARC");
}

TEST(DxfReader, MalformedFilesGiveAMessageAndChangeNothing) {
  const QByteArray good = Dxf({u"0"_qs, u"LINE"_qs, u"10"_qs, u"1"_qs});
  QByteArray noValue = good;
  noValue.chop(QByteArray("EOF\n").size());
  struct Case {
    const char* what;
    QByteArray bytes;
    const char16_t* says;
  };
  const Case cases[] = {
      {"a missing value line", noValue, u"値の行がありません"},
      {"a word where a number belongs", Dxf({u"0"_qs, u"LINE"_qs, u"10"_qs, u"1,5"_qs}), u"数値ではありません"},
      {"a colour that is no number", Dxf({u"0"_qs, u"LINE"_qs, u"62"_qs, u"red"_qs}), u"数値ではありません"},
      {"a group code that is no number", Dxf({u"0"_qs, u"LINE"_qs, u"x"_qs, u"1"_qs}), u"グループコードではありません"},
      {"a negative group code", Dxf({u"0"_qs, u"LINE"_qs, u"-3"_qs, u"1"_qs}), u"グループコードではありません"},
      {"a huge vertex count", Dxf({u"0"_qs, u"LWPOLYLINE"_qs, u"90"_qs, u"2000000000"_qs, u"10"_qs, u"1"_qs}), u"頂点数"},
      {"no ENTITIES section", ToCp932(u"0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n"_qs), u"ENTITIES"},
      {"an ENTITIES section cut short", ToCp932(u"0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n"_qs), u"ENTITIES"},
      {"an empty file", QByteArray(), u"ENTITIES"},
      {"binary noise", QByteArray("\x00\x01\x02\xff\xfe", 5), u"グループコード"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
    test::Prepare(d, 2, 7);
    d.store.Filedata_add(test::Line(1, 1, 2, 2));
    d.store.FStrList << QStringLiteral("kept");
    const DrawingFileResult r = Read(c.bytes, d);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(u"test.dxf")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QString::fromUtf16(c.says))) << r.message.toStdString();
    EXPECT_EQ(d.store.Fdata.size(), 1u);
    EXPECT_EQ(d.store.FStrList, QStringList{u"kept"_qs});
    EXPECT_EQ(d.FGrupe_Scale[3], 7);
  }
  Drawing d;
  const DrawingFileResult missing = ReadDxfDrawing(QStringLiteral("/nonexistent/none.dxf"), d);
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.message.contains(u"none.dxf"));
}

TEST(DxfReader, OtherProgramsSamplesOpen) {
  KELVO_REQUIRE_SAMPLES();
  const QDir dir(test::SamplePath(QStringLiteral("dxf")));
  const QStringList files = dir.entryList({QStringLiteral("*.dxf")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    Drawing d;
    const DrawingFileResult r = ReadDxfDrawing(dir.filePath(f), d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    std::map<int, int> kinds;
    for (const Rdata& e : d.store.Fdata) ++kinds[e.ztyp];
    std::printf("%s: lines %d, arcs %d, texts %d, points %d\n", qPrintable(f), kinds[DrSen], kinds[Dren],
                kinds[DrMozi], kinds[DrTen]);
    EXPECT_FALSE(d.store.Fdata.empty());
    EXPECT_TRUE(d.store.FDdata.empty());
    if (f == u"entities-2d.dxf") {
      EXPECT_GT(kinds[DrSen], 0);
      EXPECT_GT(kinds[Dren], 0);
      EXPECT_GT(kinds[DrTen], 0);
    }
  }
}

}  // namespace
}  // namespace kelvo
