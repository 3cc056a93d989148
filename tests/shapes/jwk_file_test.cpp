// Reading Jw_cad shape libraries (".jwk") built byte by byte from the format's layout.
#include "shapes/shape_loader.h"

#include "platform/charset.h"
#include "shape_bytes.h"
#include "support/test_paths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvo {
namespace {

using test::Bytes;

// Builds shape libraries in memory and checks what the loader makes of them: elements, strings,
// scale and box for good input, a reason and nothing kept for bad input. JwkHeader() writes 200
// zero bytes and a 200-byte block of comma-separated fields padded with NULs. The record helpers
// append to the same buffer, and the string pool goes last. Nothing ties the counts in the fields
// to the records, so a test that expects success must keep them in step.
Bytes JwkHeader(const QByteArray& fields) {
  Bytes b;
  b.zeros(200);
  QByteArray block = fields;
  block.resize(200, '\0');
  b.raw(block);
  return b;
}
// packed holds the group in the high four bits and the layer in the low four: 0x25 reads back as
// glp 2 and lay 5.
void Line(Bytes& b, float x1, float y1, float x2, float y2, uint8_t packed = 0, uint8_t typ = 1, uint8_t col = 2) {
  b.f32(x1).f32(y1).f32(x2).f32(y2).u8(typ).u8(col).u8(packed).u8(7).u16(0x9000);
}
// h is henpei times 10000, and angles are in 1/65536 degree, so 90 * 65536 reads back as 90.
void Arc(Bytes& b, float x, float y, float r, uint16_t h, int32_t st, int32_t et, int32_t tt, uint8_t packed = 0) {
  b.f32(x).f32(y).f32(r).u16(h).i32(st).i32(et).i32(tt).u8(2).u8(3).u8(packed).u8(1).u8(2).u8(3);
}
void Point(Bytes& b, float x, float y, uint8_t packed = 0) { b.f32(x).f32(y).u8(packed).u8(4).u8(5).u8(6); }
// The 32-bit value is the same for each text and does not select the string: strings go to texts
// by their order in the file.
void Text(Bytes& b, float x1, float y1, float x2, float y2, uint8_t no, uint8_t packed, uint16_t flag) {
  b.f32(x1).f32(y1).f32(x2).f32(y2).u32(0xDEADBEEF).u8(no).u8(packed).u16(flag);
}

// The nine-field example: two lines, an arc, a text, a pool of six bytes, drawn at 1:100.
QByteArray NineFieldLibrary() {
  // The first four fields count lines, arcs, points and texts; the eighth is the pool size and the
  // ninth the scale. The whole comes to 400 + 2 × 22 + 32 + 24 + 6 = 506 bytes.
  Bytes b = JwkHeader("2,1,0,1,0,0,1,6,100");
  Line(b, 0, 0, 1000, 0, 0x25);
  Line(b, 0, 0, 0, 500);
  Arc(b, 0, 0, 1000, 10000, 0, 90 * 65536, 0);
  Text(b, 100, 100, 300, 100, 3, 0x11, 34);
  // The length is passed because a QByteArray built from the bare literal would stop at the NUL
  // and lose the terminator.
  b.raw(QByteArray("ABCDE\0", 6));
  return b.data;
}

TEST(JwkFile, NineFieldHeaderGivesElementsInMillimetres) {
  TjwZukeiData z;
  ASSERT_TRUE(z.LoadJwk(NineFieldLibrary())) << z.OpenError.toStdString();
  EXPECT_EQ(z.Sen_kazu, 2);
  EXPECT_EQ(z.En_kazu, 1);
  EXPECT_EQ(z.Mozi_kazu, 1);
  EXPECT_EQ(z.allmozi, 6);
  EXPECT_EQ(z.Scale_Bunbo, 100);
  for (double s : z.MaeGrupe_Scale) EXPECT_EQ(s, 100);
  ASSERT_EQ(z.All_Kazu, 4);
  ASSERT_EQ(z.LAll_Data.size(), 4u);
  const Rdata& line = z.LAll_Data[0];
  EXPECT_EQ(line.ztyp, DrSen);
  EXPECT_EQ(line.x2, 10);
  EXPECT_EQ(line.glp, 2);
  EXPECT_EQ(line.lay, 5);
  EXPECT_EQ(line.typ, 1);
  EXPECT_EQ(line.col, 2);
  EXPECT_EQ(line.sflg1, 7);
  EXPECT_EQ(line.sflg2, 0x9000);
  const Rdata& arc = z.LAll_Data[2];
  EXPECT_EQ(arc.ztyp, Dren);
  EXPECT_EQ(arc.r, 10);
  EXPECT_EQ(arc.henpei, 1);
  EXPECT_EQ(arc.kaisikaku, 0);
  EXPECT_EQ(arc.syurokaku, 90);
  EXPECT_EQ(arc.eflg3, 3);
  const Rdata& text = z.LAll_Data[3];
  EXPECT_EQ(text.ztyp, DrMozi);
  EXPECT_EQ(text.no, 3);
  EXPECT_EQ(text.col, 3);
  EXPECT_EQ(text.y_t, 32);
  EXPECT_EQ(text.glp, 1);
  EXPECT_EQ(text.lay, 1);
  EXPECT_EQ(text.futosa, 1);
  EXPECT_EQ(text.f_no, 1);
  EXPECT_EQ(text.m_h, 0);
  ASSERT_EQ(text.s, 0);
  EXPECT_EQ(z.JwkStrList2.value(0), QStringLiteral("ABCDE"));
  // Lines, the arc and the text (with its one-millimetre margin) reach the box: 0..10 both ways.
  EXPECT_NEAR(z.Left_x, -2, 1e-9);
  // The left side moves out first by 0.2 × 10 = 2, then the right by 0.2 of the new width 12,
  // which is 2.4.
  EXPECT_NEAR(z.Right_x, 12.4, 1e-9);
  EXPECT_NEAR(z.Left_y, -2, 1e-9);
  EXPECT_NEAR(z.Right_y, 12.4, 1e-9);
}

// Unlike an unreadable count, which refuses the file, an unusable scale falls back to 1, so
// coordinates can still be divided by it: 100 stays 100, while scale 50 gives 2.
TEST(JwkFile, HeaderFieldsAndTheirDefaults) {
  const struct {
    const char* fields;
    int32_t pool;
    double scale;
  } rows[] = {
      {"1,0,0,0,0,0,1", 0, 1},             // seven fields: no pool, scale 1
      {"1,0,0,0,0,0,1,,", 0, 1},           // empty eighth and ninth fields
      {"1,0,0,0,0.5,2.25,1,0,50", 0, 50},  // reals with '.'
      {"1,0,0,0,0,0,1,0,0", 0, 1},         // scale 0 would divide by zero
      {"1,0,0,0,0,0,1,0,abc", 0, 1},       // a scale that is no number
      {"1,0,0,0,0,0,1,0,-5", 0, 1},        // nor a negative one
      {"1,0,0,0,0,0,1,0,20,99,98", 0, 20},  // fields past the ninth are not read
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.fields);
    Bytes b = JwkHeader(r.fields);
    Line(b, 0, 0, 100, 0);
    TjwZukeiData z;
    ASSERT_TRUE(z.LoadJwk(b.data)) << z.OpenError.toStdString();
    EXPECT_EQ(z.allmozi, r.pool);
    EXPECT_EQ(z.Scale_Bunbo, r.scale);
    EXPECT_EQ(z.MaeGrupe_Scale[15], r.scale);
    ASSERT_EQ(z.All_Kazu, 1);
    EXPECT_DOUBLE_EQ(z.LAll_Data[0].x2, 100 / r.scale);
  }
}

// The file has the two pool bytes its header promises, so it counts as complete. The first string
// ends where the pool ends, and each text still gets an entry, which keeps s a valid index.
TEST(JwkFile, ShortPoolGivesEmptyStrings) {
  Bytes b = JwkHeader("0,0,0,3,0,0,1,2");
  Text(b, 0, 0, 10, 0, 1, 0, 0);
  Text(b, 0, 0, 10, 0, 1, 0, 0);
  Text(b, 0, 0, 10, 0, 1, 0, 0);
  b.raw("AB");  // no terminating NUL, and nothing for the other two texts
  TjwZukeiData z;
  ASSERT_TRUE(z.LoadJwk(b.data)) << z.OpenError.toStdString();
  ASSERT_EQ(z.JwkStrList2.size(), 3);
  EXPECT_EQ(z.JwkStrList2[0], QStringLiteral("AB"));
  EXPECT_EQ(z.JwkStrList2[1], QString());
  EXPECT_EQ(z.JwkStrList2[2], QString());
  ASSERT_EQ(z.All_Kazu, 3);
  EXPECT_EQ(z.LAll_Data[2].s, 2);
}

TEST(JwkFile, TextAnglesAndWriting) {
  // The angle is the direction from the first point to the second, counted from 0 up to 360: (0,
  // 0) to (0, -5) gives 270, not -90, and coinciding points give 0. Flag 34 gives y_t 32, but 33
  // gives 0.
  const struct {
    float x1, y1, x2, y2;
    uint16_t flag;
    double angle;
    uint8_t y_t;
  } rows[] = {{10, 10, 0, 10, 0, 180, 0}, {0, 0, 0, -5, 34, 270, 32}, {0, 0, 0, 0, 33, 0, 0}, {0, 0, 3, 3, 0, 45, 0}};
  for (const auto& r : rows) {
    Bytes b = JwkHeader("0,0,0,1,0,0,1,2");
    Text(b, r.x1, r.y1, r.x2, r.y2, 0, 0, r.flag);
    b.raw(QByteArray("X\0", 2));
    TjwZukeiData z;
    ASSERT_TRUE(z.LoadJwk(b.data));
    ASSERT_EQ(z.All_Kazu, 1);
    EXPECT_NEAR(z.LAll_Data[0].kakudo, r.angle, 1e-12) << r.x2 << "," << r.y2;
    EXPECT_EQ(z.LAll_Data[0].y_t, r.y_t);
  }
}

TEST(JwkFile, PointsKeepTheBoxEmptyAndFollowLinesArcsAndTexts) {
  Bytes b = JwkHeader("0,0,2,0,0,0,1");
  Point(b, 50, 60, 0x37);
  Point(b, -5, 7);
  TjwZukeiData z;
  ASSERT_TRUE(z.LoadJwk(b.data));
  ASSERT_EQ(z.All_Kazu, 2);
  EXPECT_EQ(z.LAll_Data[0].ztyp, DrTen);
  EXPECT_EQ(z.LAll_Data[0].tx1, 50);
  EXPECT_EQ(z.LAll_Data[0].glp, 3);
  EXPECT_EQ(z.LAll_Data[0].lay, 7);
  EXPECT_EQ(z.LAll_Data[0].col, 4);
  EXPECT_EQ(z.LAll_Data[0].tflg2, 6);
  // Points do not extend the box, though these lie at (50, 60) and (-5, 7).
  EXPECT_EQ(z.count, 0);
  EXPECT_EQ(z.Left_x, 0);
  EXPECT_EQ(z.Right_y, 0);
}

TEST(JwkFile, RecordsNoDrawingCanHoldAreLeftOut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Bytes b = JwkHeader("2,1,0,2,0,0,1,4");
  Line(b, nan, 0, 1, 1);
  Line(b, 0, 0, 1, 1);
  Arc(b, 0, std::numeric_limits<float>::infinity(), 1, 10000, 0, 0, 0);
  Text(b, 0, 0, 1, 0, 61, 0, 0);  // a style beyond the 61
  Text(b, 0, 0, 1, 0, 60, 0, 0);
  b.raw(QByteArray("A\0B\0", 4));
  TjwZukeiData z;
  ASSERT_TRUE(z.LoadJwk(b.data));
  ASSERT_EQ(z.All_Kazu, 2);
  EXPECT_EQ(z.LAll_Data[0].ztyp, DrSen);
  EXPECT_EQ(z.LAll_Data[1].ztyp, DrMozi);
  // The dropped text still uses up its string "A", so the kept one has index 1 and finds "B".
  EXPECT_EQ(z.LAll_Data[1].s, 1);
  EXPECT_EQ(z.JwkStrList2.value(1), QStringLiteral("B"));
}

TEST(JwkFile, BrokenFilesAreRefusedWithAReason) {
  // Cutting 7 bytes removes the six-byte pool and the last byte of the text record; cutting 1
  // removes only the final NUL, which the declared pool size still requires.
  const QByteArray good = NineFieldLibrary();
  const struct {
    const char* what;
    QByteArray bytes;
  } rows[] = {
      {"short header", good.left(399)},
      {"records cut", good.left(good.size() - 7)},
      {"pool cut", good.left(good.size() - 1)},
      {"count no number", JwkHeader("x,0,0,0,0,0,1").data},
      {"missing field", JwkHeader("1,0,0").data},
      {"negative count", JwkHeader("-1,0,0,0,0,0,1").data},
      {"huge count", JwkHeader("2147483647,2147483647,0,0,0,0,1").data},
      {"huge pool", JwkHeader("0,0,0,0,0,0,1,2000000000").data},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    TjwZukeiData z;
    // The huge counts test the length arithmetic: 2147483647 lines of 22 bytes do not fit in 32
    // bits, and a wrapped product could pass for a size the file has.
    EXPECT_FALSE(z.LoadJwk(r.bytes));
    EXPECT_FALSE(z.OpenError.isEmpty());
    EXPECT_EQ(z.All_Kazu, 0);
    EXPECT_TRUE(z.LAll_Data.empty());
    EXPECT_EQ(z.Left_x, 0);
    EXPECT_EQ(z.Right_x, 0);
  }
}

TEST(JwkFile, EveryTruncationOfAValidFileIsSafe) {
  const QByteArray good = NineFieldLibrary();
  // Stops before the full 506 bytes: lengths up to 399 cut the header, 400 to 499 the records, and
  // 500 to 505 the pool.
  for (qsizetype n = 0; n < good.size(); ++n) {
    TjwZukeiData z;
    EXPECT_FALSE(z.LoadJwk(good.left(n))) << n;
    EXPECT_TRUE(z.LAll_Data.empty());
  }
}

TEST(JwkFile, OpensTheFixtureAndMissingFiles) {
  TjwZukeiData z;
  ASSERT_TRUE(z.jwkopen(test::DataPath(QStringLiteral("jwk_file_fuzz_corpus/door.jwk")))) << z.OpenError.toStdString();
  EXPECT_EQ(z.Scale_Bunbo, 50);
  ASSERT_EQ(z.All_Kazu, 5);
  // Elements come in the order of the header counts: lines, arcs, points, texts.
  EXPECT_EQ(z.LAll_Data[0].ztyp, DrSen);
  EXPECT_DOUBLE_EQ(z.LAll_Data[0].x2, 18);  // 900 at 1:50
  EXPECT_EQ(z.LAll_Data[2].ztyp, Dren);
  EXPECT_EQ(z.LAll_Data[3].ztyp, DrTen);
  EXPECT_EQ(z.LAll_Data[4].ztyp, DrMozi);
  EXPECT_EQ(z.JwkStrList2.value(0), QStringLiteral("扉D1"));
  TjwZukeiData missing;
  EXPECT_FALSE(missing.jwkopen(QDir::temp().filePath(QStringLiteral("no-such-library.jwk"))));
  EXPECT_TRUE(missing.OpenError.contains(QStringLiteral("no-such-library.jwk")));
}

}  // namespace
}  // namespace kelvo
