// Reading Jw_cad shapes (".jws") built byte by byte: the archive's tags, versions and block
// definitions, and their conversion into elements relative to the base point.
#include "shapes/jws_archive.h"
#include "shapes/shape_loader.h"

#include "platform/charset.h"
#include "shape_bytes.h"
#include "support/test_paths.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>

namespace kelvo {
namespace {

using test::Bytes;

struct Attr {
  uint8_t style = 1;
  uint16_t col = 2, width = 3, lay = 0, glay = 0, flg = 0;
};

// One file under construction, in one version.
class Jws {
 public:
  explicit Jws(uint32_t version, double kx = 0, double ky = 0, double scale = 1) : v(version) {
    b.raw("JwsData.").zeros(192).u32(version).f64(kx).f64(ky);
    for (int g = 0; g < 16; ++g) b.f64(g == 5 ? 20 : scale);
    b.zeros(24 + 48).f64(0).f64(0).f64(0).f64(0);
  }
  Jws& count(uint32_t n) {
    if (n < 0xFFFF) {
      b.u16(static_cast<uint16_t>(n));
    } else {
      b.u16(0xFFFF);
      b.u32(n);
    }
    return *this;
  }
  // A tag: a new class by name (numbered by the counter), or an old class by its number.
  Jws& cls(const char* name) {
    b.u16(0xFFFF).u16(1).u16(static_cast<uint16_t>(std::strlen(name))).raw(name);
    return *this;
  }
  Jws& tag(uint16_t t) {
    b.u16(t);
    return *this;
  }
  Jws& cdata(const Attr& a = {}) {
    b.u32(0).u8(a.style).u16(a.col);
    if (v >= 351) b.u16(a.width);
    b.u16(a.lay).u16(a.glay).u16(a.flg);
    return *this;
  }
  Jws& sen(double x1, double y1, double x2, double y2, const Attr& a = {}) {
    cdata(a);
    b.f64(x1).f64(y1).f64(x2).f64(y2);
    return *this;
  }
  Jws& ten(double x, double y, const Attr& a = {}, uint32_t kariten = 0) {
    cdata(a);
    b.f64(x).f64(y).u32(kariten);
    if (a.style == 100) b.u32(9).f64(0.5).f64(2);
    return *this;
  }
  Jws& enko(double x, double y, double r, double startDeg, double sweepDeg, double hen = 1, uint32_t whole = 0,
            const Attr& a = {}) {
    cdata(a);
    const double k = std::numbers::pi / 180;
    b.f64(x).f64(y).f64(r).f64(startDeg * k).f64(sweepDeg * k).f64(0).f64(hen).u32(whole);
    return *this;
  }
  Jws& moji(double x1, double y1, double x2, double y2, uint32_t kind, double sx, double sy, double gap,
            const QByteArray& text, const Attr& a = {}, double deg = 0) {
    cdata(a);
    b.f64(x1).f64(y1).f64(x2).f64(y2).u32(kind).f64(sx).f64(sy).f64(gap).f64(deg);
    b.jwsString("font").jwsString(text);
    return *this;
  }
  Jws& solid(uint16_t col) {
    Attr a;
    a.col = col;
    cdata(a);
    for (int i = 0; i < 8; ++i) b.f64(i);
    if (col == 10) b.u32(0x123456);
    return *this;
  }
  Jws& block(double x, double y, double sx, double sy, double degrees, uint32_t number, const Attr& a = {}) {
    cdata(a);
    b.f64(x).f64(y).f64(sx).f64(sy).f64(degrees * std::numbers::pi / 180).u32(number);
    return *this;
  }
  Jws& list(uint32_t number, uint32_t entities) {
    cdata();
    b.u32(number).u32(0).u32(0).jwsString("B");
    return count(entities);
  }
  QByteArray bytes() const { return b.data; }

  uint32_t v;
  Bytes b;
};

JwsContent Read(const QByteArray& bytes) {
  JwsContent c;
  QString why;
  EXPECT_TRUE(jwsRead(bytes, c, why)) << why.toStdString();
  return c;
}

TEST(JwsArchive, TwoLinesOfOneClassAndNoBlocks) {
  Jws f(420, 100, 200);
  f.count(2).cls("CDataSen").sen(110, 220, 130, 220).tag(0x8001).sen(1, 2, 3, 4).tag(0);
  const JwsContent c = Read(f.bytes());
  ASSERT_EQ(c.JwsSen.size(), 2u);
  EXPECT_EQ(c.JwsSen[1].m_end_y, 4);
  EXPECT_TRUE(c.JwsMoji.empty());
  EXPECT_EQ(c.JwsBlockList.BlockListCount(), 0);
  EXPECT_EQ(c.JwsHeader.m_dKijun_x, 100);

  TjwZukeiData z;
  ASSERT_TRUE(z.LoadJws(f.bytes())) << z.OpenError.toStdString();
  ASSERT_EQ(z.All_Kazu, 2);
  EXPECT_EQ(z.LAll_Data[0].x1, 10);
  EXPECT_EQ(z.LAll_Data[0].y1, 20);
  EXPECT_EQ(z.LAll_Data[0].x2, 30);
  EXPECT_EQ(z.LAll_Data[0].y2, 20);
  EXPECT_EQ(z.LAll_Data[0].typ, 1);
  EXPECT_EQ(z.LAll_Data[0].col, 2);
}

TEST(JwsArchive, CountWordsSignaturesAndStrings) {
  {
    Jws f(420);
    f.count(0x10000).cls("CDataSen").sen(0, 0, 1, 1);
    f.b.zeros(0x10000 * 2);  // room the count word announces
    EXPECT_EQ(Read(f.bytes()).JwsSen.size(), 1u);
  }
  for (const char* sig : {"jwsData.", "JwwData."}) {
    Jws f(420);
    f.count(1).cls("CDataSen").sen(0, 0, 1, 1);
    QByteArray bytes = f.bytes();
    bytes.replace(0, 8, sig);
    JwsContent c;
    QString why;
    EXPECT_FALSE(jwsRead(bytes, c, why)) << sig;
    JWSHead h;
    EXPECT_FALSE(jwsCheck(bytes, h)) << sig;
    TjwZukeiData z;
    EXPECT_FALSE(z.LoadJws(bytes));
    EXPECT_EQ(z.All_Kazu, 0);
  }
  {
    // A string longer than 254 bytes takes its length from a word after 0xFF.
    Jws f(420);
    const QByteArray longText(300, 'x');
    f.count(1).cls("CDataMoji").moji(0, 0, 1, 0, 1, 3, 3, 0, longText);
    const JwsContent c = Read(f.bytes());
    ASSERT_EQ(c.JwsMoji.size(), 1u);
    EXPECT_EQ(c.JwsMoji[0].m_string, longText);
  }
}

TEST(JwsArchive, VersionsChoosePenWidthsAndDimensionParts) {
  const struct {
    uint32_t version;
    uint16_t width;
    bool sxf;
  } rows[] = {{350, 0, false}, {351, 3, false}, {419, 3, false}, {420, 3, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.version);
    Jws f(r.version);
    f.count(2).cls("CDataSunpou").cdata().sen(0, 0, 10, 0).moji(4, 1, 6, 1, 0, 2, 2, 0, "10");
    if (r.version >= 420) {
      f.b.u16(1);
      f.sen(0, -1, 0, 1).sen(10, -1, 10, 1).ten(0, 0).ten(10, 0).ten(0, -1).ten(10, -1);
    }
    f.cls("CDataSen").sen(5, 5, 6, 6).tag(0);
    const JwsContent c = Read(f.bytes());
    ASSERT_EQ(c.JwsSunpou.size(), 1u);
    ASSERT_EQ(c.JwsSen.size(), 1u);  // the object after the dimension is found where it is
    EXPECT_EQ(c.JwsSen[0].m_end_x, 6);
    EXPECT_EQ(c.JwsSunpou[0].Sen.Root.m_nPenWidth, r.width);
    EXPECT_EQ(c.JwsSunpou[0].m_bSxfMode, r.sxf ? 1u : 0u);
    TjwZukeiData z;
    ASSERT_TRUE(z.LoadJws(f.bytes()));
    // Line and text; with the SXF part two extension lines and four points too.
    EXPECT_EQ(z.All_Kazu, r.sxf ? 9 : 3);
  }
}

TEST(JwsArchive, PointAndSolidOptionalFields) {
  Jws f(420);
  Attr coded;
  coded.style = 100;
  f.count(4).cls("CDataTen").ten(1, 2, coded).tag(0x8001).ten(3, 4).cls("CDataSolid").solid(10).tag(0x8004).solid(3);
  const JwsContent c = Read(f.bytes());
  ASSERT_EQ(c.JwsTen.size(), 2u);
  EXPECT_EQ(c.JwsTen[0].m_nCode, 9u);
  EXPECT_EQ(c.JwsTen[0].m_dBairitsu, 2);
  EXPECT_EQ(c.JwsTen[1].m_start_x, 3);
  ASSERT_EQ(c.JwsSolid.size(), 2u);
  EXPECT_EQ(c.JwsSolid[0].m_Color, 0x123456u);
  EXPECT_EQ(c.JwsSolid[1].m_Color, 0u);
  TjwZukeiData z;
  ASSERT_TRUE(z.LoadJws(f.bytes()));
  EXPECT_EQ(z.All_Kazu, 2);  // solids are never converted
}

TEST(JwsArchive, BlockDefinitionsAndTheirLookups) {
  Jws f(420);
  // Class numbers: CDataSen 1, CDataBlock 3, CDataList 5, CDataTen 10 (objects take numbers too).
  f.count(2).cls("CDataSen").sen(0, 0, 1, 0).cls("CDataBlock").block(0, 0, 1, 1, 0, 2);
  f.tag(2);  // the count of block definitions arrives where a tag stands
  f.cls("CDataList").list(1, 2).tag(0x8001).sen(0, 0, 5, 0).tag(0x8001).sen(0, 0, 6, 0);
  f.tag(0x8005).list(2, 1).cls("CDataTen").ten(7, 7);
  f.tag(0x8005).list(3, 0).tag(0x8001).sen(9, 9, 9, 10);  // owns nothing: the line is top-level
  const JwsContent c = Read(f.bytes());
  const TJWWBlockList& l = c.JwsBlockList;
  ASSERT_EQ(l.BlockListCount(), 3);
  EXPECT_EQ(l.GetDataListCount(1), 2);
  EXPECT_EQ(l.GetDataListCount(2), 1);
  EXPECT_EQ(l.GetDataListCount(3), 0);
  EXPECT_EQ(l.GetDataListCount(4), 0);
  CDataSen s;
  ASSERT_TRUE(l.GetCDataSen(1, 1, s));
  EXPECT_EQ(s.m_end_x, 6);
  CDataTen t;
  ASSERT_TRUE(l.GetCDataTen(2, 0, t));
  EXPECT_EQ(t.m_start_x, 7);
  EXPECT_EQ(l.GetCDataType(2, 0), CDataType::Ten);
  EXPECT_FALSE(l.GetCDataSen(2, 0, s));  // an entry of another kind leaves the record
  CDataList d;
  d.m_nNumber = 77;
  EXPECT_FALSE(l.GetBlockList(-1, d));
  EXPECT_FALSE(l.GetBlockList(9, d));
  EXPECT_EQ(d.m_nNumber, 77u);
  ASSERT_EQ(c.JwsSen.size(), 2u);
  EXPECT_EQ(c.JwsSen[1].m_end_y, 10);
}

TEST(JwsArchive, ReferencesUnknownClassesAndExtraObjects) {
  Jws f(420);
  // One announced, three lines present: all kept; a back reference carries nothing; an unknown
  // class ends the reading with what was read.
  f.count(1).cls("CDataSen").sen(0, 0, 1, 0).tag(0x0002).tag(0x8001).sen(0, 0, 2, 0).tag(0x8001).sen(0, 0, 3, 0);
  f.cls("CDataMystery").b.raw("garbage that no reader can walk");
  const JwsContent c = Read(f.bytes());
  ASSERT_EQ(c.JwsSen.size(), 3u);
  EXPECT_EQ(c.JwsSen[2].m_end_x, 3);
  // A class tag naming no class ends it too.
  Jws g(420);
  g.count(1).cls("CDataSen").sen(0, 0, 1, 0).tag(0x8002).b.raw("junk");
  EXPECT_EQ(Read(g.bytes()).JwsSen.size(), 1u);
}

TEST(JwsArchive, BrokenArchivesAreRefusedWithAReason) {
  Jws good(420);
  good.count(2).cls("CDataMoji").moji(0, 0, 1, 0, 0, 3, 3, 0, "AB").tag(0);
  const QByteArray bytes = good.bytes();
  // Every truncation: a header cut short, a count without room for its objects, a tag, a body or
  // a string ending early.
  for (qsizetype n = 0; n < bytes.size() - 2; ++n) {
    JwsContent c;
    QString why;
    const bool ok = jwsRead(bytes.left(n), c, why);
    EXPECT_FALSE(ok) << n;
    EXPECT_FALSE(why.isEmpty()) << n;
    EXPECT_TRUE(c.JwsMoji.empty()) << n;
    TjwZukeiData z;
    EXPECT_FALSE(z.LoadJws(bytes.left(n))) << n;
    EXPECT_TRUE(z.LAll_Data.empty());
    EXPECT_EQ(z.Right_x, 0);
  }
  const struct {
    const char* what;
    QByteArray bytes;
  } rows[] = {
      {"huge count", Jws(420).count(0x7FFFFFFF).bytes()},
      {"huge block count", [] {
         Jws f(420);
         f.count(0).tag(1).cls("CDataList").list(1, 0x7FFFFFFF);
         return f.bytes();
       }()},
      {"class name beyond the end", [] {
         Jws f(420);
         f.count(1).b.u16(0xFFFF).u16(1).u16(500).raw("CDataSen");
         return f.bytes();
       }()},
      {"string beyond the end", [] {
         Jws f(420);
         f.count(1).cls("CDataMoji").cdata().b.zeros(8 * 4 + 4 + 8 * 4).u8(0).u8(0xFF).u16(0xFFFF).raw("x");
         return f.bytes();
       }()},
  };
  for (const auto& r : rows) {
    JwsContent c;
    QString why;
    EXPECT_FALSE(jwsRead(r.bytes, c, why)) << r.what;
    EXPECT_FALSE(why.isEmpty()) << r.what;
  }
}

TEST(JwsArchive, ClassListFindsTheLastItemOfANumber) {
  TJWWList l;
  l.AddItem(1, "CDataSen");
  l.AddItem(3, "CDataMoji");
  l.AddItem(1, "CDataEnko");
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.GetNoByItem(1).CDataString, QByteArray("CDataEnko"));
  EXPECT_EQ(l.GetNoByItem(2).No, 0);
  EXPECT_TRUE(l.GetNoByItem(2).CDataString.isEmpty());
  EXPECT_EQ(l.GetItem(1).No, 3);
  EXPECT_EQ(l.GetItem(5).No, 0);
  QByteArray data("abcdef");
  size_t pos = 2;
  QByteArray s;
  ASSERT_TRUE(jwsReadChars(data, pos, 3, s));
  EXPECT_EQ(s, QByteArray("cde"));
  EXPECT_FALSE(jwsReadChars(data, pos, 2, s));
  EXPECT_EQ(pos, 5u);
}

// ---- Conversion ------------------------------------------------------------------------------

TEST(JwsConversion, PointsArcsAndScales) {
  Jws f(420, 0, 0, 50);
  Attr skip;
  skip.flg = 0x2000;
  Attr g5;
  g5.glay = 0x25;  // the low nibble gives group 5
  g5.lay = 0x13;
  f.count(5).cls("CDataTen").ten(1, 1, skip).tag(0x8001).ten(0, 0, Attr{}, 1);
  f.cls("CDataEnko").enko(0, 0, 10, 30, -90).tag(0x8004).enko(5, 5, 0, 0, 90, 1, 0, g5);
  f.tag(0);
  TjwZukeiData z;
  ASSERT_TRUE(z.LoadJws(f.bytes()));
  ASSERT_EQ(z.All_Kazu, 2);
  const Rdata& point = z.LAll_Data[0];
  EXPECT_EQ(point.ztyp, DrTen);
  EXPECT_EQ(point.tx1, 0);  // a point at the origin outside a block is kept
  EXPECT_EQ(point.tkakudo, 1);
  const Rdata& arc = z.LAll_Data[1];
  EXPECT_NEAR(arc.kaisikaku, 300, 1e-9);
  EXPECT_NEAR(arc.syurokaku, 30, 1e-9);
  // The zero-radius arc is dropped but reached conversion: its group (5, scale 20) names the scale.
  EXPECT_EQ(z.Scale_Bunbo, 20);
  EXPECT_EQ(z.MaeGrupe_Scale[0], 50);
  // The point's box (one millimetre about it) and the arc reach the box.
  EXPECT_LT(z.Left_x, -1);
}

TEST(JwsConversion, RecordsWithValuesThatAreNoNumbersAreLeftOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  Jws f(420);
  f.count(6).cls("CDataSen").sen(nan, 0, 1, 1).tag(0x8001).sen(0, 0, 1, 1);
  f.cls("CDataMoji").moji(0, 0, 1, 0, 0, inf, 3, 0, "x");
  f.cls("CDataEnko").enko(0, 0, inf, 0, 90);
  f.cls("CDataBlock").block(nan, 0, 1, 1, 0, 1).tag(0x8008).block(0, 0, 1, inf, 0, 1);
  f.tag(1).cls("CDataList").list(1, 1).tag(0x8001).sen(0, 0, 5, 5);
  TjwZukeiData z;
  ASSERT_TRUE(z.LoadJws(f.bytes())) << z.OpenError.toStdString();
  ASSERT_EQ(z.All_Kazu, 1);
  EXPECT_EQ(z.LAll_Data[0].x2, 1);
  EXPECT_TRUE(std::isfinite(z.Left_x) && std::isfinite(z.Right_y));
}

TEST(JwsConversion, GroupScalesThatAreNoPositiveNumbersReadAsOne) {
  Jws f(420, 0, 0, 0);
  f.count(1).cls("CDataSen").sen(0, 0, 1, 1).tag(0);
  QByteArray bytes = f.bytes();
  TjwZukeiData z;
  ASSERT_TRUE(z.LoadJws(bytes));
  EXPECT_EQ(z.MaeGrupe_Scale[0], 1);
  EXPECT_EQ(z.MaeGrupe_Scale[5], 20);
  EXPECT_EQ(z.Scale_Bunbo, 1);
}

TEST(JwsConversion, TextStylesSlotsAndTheSizeCode) {
  Jws f(420);
  const int sizes = 43;
  f.count(sizes + 3).cls("CDataMoji");
  // Kind 0: 30/30/2, 50/50/5, 30/30/2, then 40 more sizes; the 41st distinct size past slot 50.
  f.moji(0, 0, 1, 0, 0, 3, 3, 0.2, "a");
  f.tag(0x8001).moji(0, 0, 1, 0, 0, 5, 5, 0.5, "b");
  f.tag(0x8001).moji(0, 0, 1, 0, 0, 3, 3, 0.2, "c");
  for (int i = 0; i < 38; ++i) f.tag(0x8001).moji(0, 0, 1, 0, 0, 1 + i * 0.1, 1, 0, "d");
  f.tag(0x8001).moji(0, 0, 1, 0, 0, 4.5, 4.5, 0.3, "E");
  f.tag(0x8001).moji(0, 0, 1, 0, 3, 2.5, 3.5, 0.25, "F");  // kind 3 sets style 3
  f.tag(0x8001).moji(0, 0, 1, 0, 70, 7, 7, 0, "G");        // no style of its own: takes kind 0's way
  f.tag(0x8001).moji(0, 0, 1, 0, 0, 9, 9, 0, " \t ");     // empty: dropped before the styles
  f.tag(0);
  TjwZukeiData z;
  ASSERT_TRUE(z.LoadJws(f.bytes()));
  ASSERT_EQ(z.All_Kazu, 44);
  EXPECT_EQ(z.LAll_Data[0].no, 11);
  EXPECT_EQ(z.LAll_Data[1].no, 12);
  EXPECT_EQ(z.LAll_Data[2].no, 11);
  EXPECT_EQ(z.LAll_Data[0].m_w, 30);
  EXPECT_EQ(z.LAll_Data[0].m_pt, 2);
  EXPECT_EQ(z.LAll_Data[0].futosa, 4);
  EXPECT_EQ(z.LAll_Data[0].f_no, 1);
  EXPECT_EQ(z.MyMoziRetu[12].Haba, 50);
  EXPECT_EQ(z.MyMoziRetu[12].Pitch, 5);
  EXPECT_EQ(z.MyMoziRetu[50].Haba, 47);  // the 40th distinct size
  const Rdata& past = z.LAll_Data[41];
  EXPECT_EQ(past.no, 0);
  EXPECT_EQ(z.JwkStrList2.value(past.s), QStringLiteral("E##45/45/3/0/0/0"));
  EXPECT_EQ(z.LAll_Data[42].no, 3);
  EXPECT_EQ(z.MyMoziRetu[3].Haba, 25);
  EXPECT_EQ(z.MyMoziRetu[3].takasa, 35);
  EXPECT_EQ(z.MyMoziRetu[3].Pitch, 2);  // 2.5 rounds half to even
  EXPECT_EQ(z.LAll_Data[43].no, 0);
  EXPECT_TRUE(z.JwkStrList2.value(z.LAll_Data[43].s).startsWith(QStringLiteral("G##70/70/0")));
}

// Converts one insert of a block holding the given entities.
TjwZukeiData Insert(double x, double y, double sx, double sy, double degrees, const std::function<void(Jws&)>& body,
                    int entities, double kx = 0, double ky = 0) {
  Jws f(420, kx, ky);
  f.count(1).cls("CDataBlock").block(x, y, sx, sy, degrees, 1).tag(1).cls("CDataList").list(1, entities);
  body(f);
  TjwZukeiData z;
  EXPECT_TRUE(z.LoadJws(f.bytes())) << z.OpenError.toStdString();
  return z;
}

TEST(JwsConversion, BlocksAreScaledTurnedAndMirroredByOneRule) {
  {
    TjwZukeiData z = Insert(50, 0, 2, 2, 90, [](Jws& f) { f.cls("CDataSen").sen(0, 0, 10, 0); }, 1, 5, 0);
    ASSERT_EQ(z.All_Kazu, 1);
    EXPECT_NEAR(z.LAll_Data[0].x1, 45, 1e-12);
    EXPECT_NEAR(z.LAll_Data[0].y2, 20, 1e-12);
    EXPECT_NEAR(z.LAll_Data[0].x2, 45, 1e-12);
  }
  {
    TjwZukeiData z = Insert(0, 0, -1, 1, 0, [](Jws& f) { f.cls("CDataEnko").enko(0, 0, 5, 0, 90); }, 1);
    ASSERT_EQ(z.All_Kazu, 1);
    EXPECT_NEAR(z.LAll_Data[0].kaisikaku, 90, 1e-9);
    EXPECT_NEAR(z.LAll_Data[0].syurokaku, 180, 1e-9);
  }
  {
    // Mirrored in y only: the rotation goes half a turn further.
    TjwZukeiData z = Insert(0, 0, 1, -1, 0, [](Jws& f) { f.cls("CDataSen").sen(0, 0, 10, 3); }, 1);
    ASSERT_EQ(z.All_Kazu, 1);
    EXPECT_NEAR(z.LAll_Data[0].x2, -10, 1e-12);
    EXPECT_NEAR(z.LAll_Data[0].y2, 3, 1e-12);
  }
  {
    // Unequal factors, a mirror and a turn: the text's start stays on the line's end, the arc's
    // centre on the line's start, and the text sizes stay magnitudes.
    TjwZukeiData z = Insert(100, 50, -2, 3, 30, [](Jws& f) {
      f.cls("CDataSen").sen(1, 1, 4, 1).cls("CDataMoji").moji(4, 1, 6, 1, 5, 2, 3, 0.5, "T");
      f.cls("CDataEnko").enko(1, 1, 1, 0, 360, 1, 1);
    }, 3);
    ASSERT_EQ(z.All_Kazu, 3);
    const Rdata& arc = z.LAll_Data[0];  // last entity first
    const Rdata& text = z.LAll_Data[1];
    const Rdata& line = z.LAll_Data[2];
    EXPECT_NEAR(text.mx1, line.x2, 1e-9);
    EXPECT_NEAR(text.my1, line.y2, 1e-9);
    EXPECT_NEAR(arc.ex1, line.x1, 1e-9);
    EXPECT_NEAR(arc.ey1, line.y1, 1e-9);
    EXPECT_NEAR(text.kakudo, std::fmod(std::atan2(line.y2 - line.y1, line.x2 - line.x1) * 180 / std::numbers::pi + 360, 360), 1e-9);
    EXPECT_EQ(text.m_w, 40);
    EXPECT_EQ(text.m_h, 90);
    EXPECT_EQ(text.m_pt, 5);
    EXPECT_EQ(text.no, 5);
  }
}

TEST(JwsConversion, BlockAttributesNestingAndPoints) {
  Jws f(420);
  Attr outer;
  outer.glay = 3, outer.lay = 4;
  Attr own;
  own.glay = 7, own.lay = 8, own.col = 6, own.style = 2;
  f.count(2).cls("CDataBlock").block(0, 0, 1, 1, 0, 1, outer).cls("CDataTen").ten(0, 0).tag(2);
  // Class numbers: CDataBlock 1, CDataTen 3, CDataList 5, CDataSen 7.
  f.cls("CDataList").list(1, 4).cls("CDataSen").sen(0, 0, 1, 0, own).tag(0x8003).ten(0, 0, own).tag(0x8003).ten(2, 2, own);
  f.tag(0x8001).block(10, 0, 2, 2, 90, 2, own);
  f.tag(0x8005).list(2, 3).tag(0x8007).sen(0, 0, 1, 0, own).tag(0x8003).ten(1, 1, own).tag(0x8001).block(0, 0, 1, 1, 0, 2);
  TjwZukeiData z;
  ASSERT_TRUE(z.LoadJws(f.bytes())) << z.OpenError.toStdString();
  // The file's point at the origin; the block's nested insert (its self-reference ends), its
  // point at (2, 2) and its line; the point at the block's origin is skipped.
  ASSERT_EQ(z.All_Kazu, 5);
  EXPECT_EQ(z.LAll_Data[0].ztyp, DrTen);
  const Rdata& nestedPoint = z.LAll_Data[1];
  EXPECT_EQ(nestedPoint.ztyp, DrTen);
  EXPECT_EQ(nestedPoint.glp, 7);  // a nested point keeps its own group
  EXPECT_NEAR(nestedPoint.tx1, 8, 1e-12);
  EXPECT_NEAR(nestedPoint.ty1, 2, 1e-12);
  const Rdata& nestedLine = z.LAll_Data[2];
  EXPECT_EQ(nestedLine.glp, 3);  // a nested line takes the outermost insert's
  EXPECT_EQ(nestedLine.lay, 4);
  EXPECT_EQ(nestedLine.col, 6);
  EXPECT_EQ(nestedLine.typ, 2);
  EXPECT_NEAR(nestedLine.x1, 10, 1e-12);
  EXPECT_NEAR(nestedLine.y2, 2, 1e-12);
  const Rdata& point = z.LAll_Data[3];
  EXPECT_EQ(point.glp, 3);
  EXPECT_EQ(point.tx1, 2);
  EXPECT_EQ(z.LAll_Data[4].ztyp, DrSen);
  // Points inside blocks take no part in the box: only the lines and the file's point do.
  EXPECT_NEAR(z.Right_x, 10 + 13.2 * 0.2, 1e-9);
}

TEST(JwsConversion, InsertsPlacingTooManyEntitiesAreRefused) {
  // Twenty-three levels, each inserting the one below twice; the lowest holds a solid, which
  // counts but makes nothing.
  Jws f(420);
  f.count(1).cls("CDataBlock").block(0, 0, 1, 1, 0, 23).tag(24);
  f.cls("CDataList").list(0, 1).cls("CDataSolid").solid(1);
  for (uint32_t level = 1; level <= 23; ++level) f.tag(0x8003).list(level, 2).tag(0x8001).block(0, 0, 1, 1, 0, level - 1).tag(0x8001).block(0, 0, 1, 1, 0, level - 1);
  TjwZukeiData z;
  EXPECT_FALSE(z.LoadJws(f.bytes()));
  EXPECT_TRUE(z.OpenError.contains(QStringLiteral("4000000")));
  EXPECT_TRUE(z.LAll_Data.empty());
  EXPECT_EQ(z.MyMoziRetu[11], DefaultShapeTextStyles()[11]);
}

TEST(JwsConversion, OpensTheFixtures) {
  for (const char* name : {"window-v420.jws", "window-v350.jws"}) {
    SCOPED_TRACE(name);
    TjwZukeiData z;
    ASSERT_TRUE(z.jwsopen(test::DataPath(QStringLiteral("jws_archive_fuzz_corpus/") + name))) << z.OpenError.toStdString();
    const bool sxf = QByteArray(name).contains("420");
    // Two lines, a text, an arc, the dimension (line and text, with SXF two lines and four
    // points) and the block's line.
    ASSERT_EQ(z.All_Kazu, sxf ? 13 : 7);
    EXPECT_EQ(z.LAll_Data[0].glp, 1);
    EXPECT_EQ(z.LAll_Data[0].lay, 2);
    EXPECT_EQ(z.LAll_Data[0].x2, 30);
    EXPECT_EQ(z.JwkStrList2.value(0), QStringLiteral("窓W1"));
    const Rdata& last = z.LAll_Data.back();
    EXPECT_NEAR(last.x1, 40, 1e-12);
    EXPECT_NEAR(last.y2, 20, 1e-12);
    EXPECT_EQ(z.Scale_Bunbo, 50);
  }
}

TEST(JwsConversion, ReadsTheSharedSamplesWhenThereAreAny) {
  KELVO_REQUIRE_SAMPLES();
  QDirIterator it(test::SamplePath(QString()), {QStringLiteral("*.jws"), QStringLiteral("*.JWS")}, QDir::Files,
                  QDirIterator::Subdirectories);
  int read = 0;
  while (it.hasNext()) {
    const QString path = it.next();
    TjwZukeiData z;
    EXPECT_TRUE(z.jwsopen(path)) << path.toStdString() << ": " << z.OpenError.toStdString();
    EXPECT_EQ(z.All_Kazu, static_cast<int32_t>(z.LAll_Data.size()));
    ++read;
  }
  if (read == 0) GTEST_SKIP() << "no JWS shapes among the samples";
}

}  // namespace
}  // namespace kelvo
