// The DXF writer: the header and tables, each element kind's entities, the export options, and
// the texts (size suffix, line breaks, Japanese) and empty drawings it must still write whole.
#include "dxf_fixture.h"
#include "files/dxf_writer.h"
#include "platform/charset.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <QFile>

namespace kelvo {
namespace {

using test::DxfEntities;
using test::DxfPairs;

// With default options auxiliary lines and entities on hidden layers are left out, so tests that
// need them pass their own record.
QByteArray Write(const Drawing& d, DxfSettingsRec options = {}) { return DxfFileBytes(d, options); }

TEST(DxfWriter, HeaderAndTablesFollowTheFormat) {
  Drawing d;
  // The expected $EXTMAX is paper size times scale: 10000 x 50 = 500000 and 7073 x 50 = 353650.
  test::Prepare(d, 12, 50);
  d.store.Filedata_add(test::Line(0, 0, 1, 1));
  const QByteArray bytes = Write(d);
  ASSERT_TRUE(bytes.startsWith("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"));
  // Codes from the ENTITIES section on are unpadded, unlike the three-place codes of the header,
  // so the raw bytes are compared here and not parsed pairs.
  EXPECT_TRUE(bytes.endsWith("0\r\nENDSEC\r\n0\r\nEOF\r\n"));
  EXPECT_TRUE(bytes.contains("  9\r\n$EXTMAX\r\n 10\r\n500000\r\n 20\r\n353650\r\n"));
  EXPECT_TRUE(bytes.contains("  9\r\n$LTSCALE\r\n 40\r\n50\r\n"));
  // This zero is written as an integer padded to three places although 40 is a real's code;
  // $LTSCALE above goes out as an unpadded real.
  EXPECT_TRUE(bytes.contains("  9\r\n$PDSIZE\r\n 40\r\n  0\r\n"));
  // Two forms of the 49 code: "%2d" for the dotted types, "%3d" for the others; the values are
  // reals in the general form, unpadded.
  EXPECT_TRUE(bytes.contains("  2\r\nDASHED1\r\n 70\r\n 64\r\n"));
  // Running on into the next LTYPE proves that exactly two dash items follow, as the 73 count
  // says.
  EXPECT_TRUE(bytes.contains(" 73\r\n  2\r\n 40\r\n2\r\n49\r\n1\r\n49\r\n-1\r\n  0\r\nLTYPE\r\n"));
  EXPECT_TRUE(bytes.contains(" 40\r\n4.3\r\n 49\r\n4\r\n 49\r\n-1\r\n 49\r\n1\r\n 49\r\n-1\r\n"));
  EXPECT_TRUE(bytes.contains(ToCp932(QStringLiteral("長2点線"))));

  // Every one of the 256 layers, group-major, whether used or not.
  QStringList layers;
  const auto pairs = DxfPairs(bytes);
  // The name is the pair right after 0/LAYER, so the loop stops one pair early to keep i + 1 in
  // range. The table's own heading carries LAYER under code 2 and is not counted.
  for (qsizetype i = 0; i + 1 < pairs.size(); ++i)
    if (pairs[i] == std::pair<QString, QString>(u"0"_qs, u"LAYER"_qs)) layers << pairs[i + 1].second;
  ASSERT_EQ(layers.size(), 256);
  EXPECT_EQ(layers[0], u"0-0");
  EXPECT_EQ(layers[1], u"0-1");
  EXPECT_EQ(layers[16], u"1-0");
  // A name's place is group x 16 + layer: 15 x 16 + 15 = 255.
  EXPECT_EQ(layers[255], u"15-15");
}

TEST(DxfWriter, CirclesArcsAndEllipses) {
  struct Case {
    const char* what;
    double start, end, henpei, tilt;
    const char* kind;
    int count;
  };
  // A flattening strictly between 0.9999 and 1.001 counts as round; a sweep under 0.001 degrees,
  // or of exactly 360, closes the circle. Outside that band the curve becomes 32 points joined by
  // 31 lines. The double nearest 0.9999 lies slightly above the decimal limit, so the last case is
  // still round.
  const Case cases[] = {
      {"whole by 360", 0, 360, 1, 0, "CIRCLE", 1},
      {"sweep under 0.001", 10, 10.0005, 1, 0, "CIRCLE", 1},
      {"sweep 0.002", 10, 10.002, 1, 0, "ARC", 1},
      {"flattening 1.0005", 0, 0, 1.0005, 0, "CIRCLE", 1},
      {"flattening 0.999", 0, 0, 0.999, 0, "LINE", 31},
      {"flattening 1.002", 0, 90, 1.002, 0, "LINE", 31},
      {"flattening 0.9999 itself", 0, 0, 0.9999, 0, "CIRCLE", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
  test::Prepare(d, 2, 1);
    d.store.Filedata_add(test::Arc(10, 20, 5, c.start, c.end, c.henpei, c.tilt));
    const auto e = DxfEntities(Write(d));
    ASSERT_EQ(e.size(), c.count);
    for (const auto& x : e) EXPECT_EQ(x.kind, QString::fromLatin1(c.kind));
  }
  Drawing d;
  test::Prepare(d, 2, 2);
  // The tilt is added to both angles and wrapped below 360: 350 + 30 = 380 gives 20, and 20 + 30
  // gives 50. Scale 2 turns x 10 into 20 and radius 5 into 10.
  d.store.Filedata_add(test::Arc(10, 20, 5, 350, 20, 1, 30, 5, 3));
  const auto e = DxfEntities(Write(d));
  ASSERT_EQ(e.size(), 1);
  EXPECT_EQ(e[0].kind, u"ARC");
  EXPECT_EQ(e[0].value(50), u"20");
  EXPECT_EQ(e[0].value(51), u"50");
  EXPECT_EQ(e[0].value(10), u"20");
  EXPECT_EQ(e[0].value(40), u"10");
  EXPECT_EQ(e[0].value(62), u"1");
  EXPECT_EQ(e[0].value(6), u"DASHED2");
}

TEST(DxfWriter, OptionsChooseWhatIsWritten) {
  Drawing d;
  test::Prepare(d, 2, 50);
  d.store.Filedata_add(test::Line(0, 0, 1, 1, 2, 9));          // auxiliary line
  d.store.Filedata_add(test::Line(0, 0, 1, 1, 10, 1, 3, 4));   // pen 10 on 3-4
  d.store.Filedata_add(test::Point(2, 3, 1, 5, 6));            // on a hidden layer
  // State 0 hides a layer from the export while out3 is 0; state 1 on 3-4 is enough to keep it.
  d.store.FRead_Check[LayerIndex(5, 6)] = 0;
  d.store.FRead_Check[LayerIndex(3, 4)] = 1;

  auto e = DxfEntities(Write(d));
  ASSERT_EQ(e.size(), 1);
  EXPECT_EQ(e[0].value(8), u"3-4");
  EXPECT_EQ(e[0].value(62), u"7");

  DxfSettingsRec all;
  all.out1 = 1, all.out2 = 1, all.out3 = 1;
  e = DxfEntities(Write(d, all));
  ASSERT_EQ(e.size(), 3);
  EXPECT_EQ(e[0].value(6), u"DUMMY");
  EXPECT_EQ(e[0].value(62), u"7");
  EXPECT_EQ(e[2].kind, u"CIRCLE");
  // A point drawn as a circle has radius 0.22 times the scale: 0.22 x 50 = 11.
  EXPECT_EQ(e[2].value(40), u"11");
  EXPECT_EQ(e[2].value(10), u"100");
  EXPECT_EQ(e[2].value(8), u"5-6");
}

TEST(DxfWriter, TextsAreOneCleanLine) {
  Drawing d;
  test::Prepare(d, 2, 10);
  // Sizes are in tenths: height 40 x 0.1 x scale 10 gives 40, and the width factor is (width 30 +
  // pitch 10) / height 40 = 1.
  d.FMyMoziRetu[1] = test::Style(30, 40, 10);
  d.FMyMoziRetu[2] = test::Style(30, 0);
  d.store.Filedata_add(test::Text(d, QStringLiteral("部屋 101"), 1, 1, 2, 30));
  d.store.Filedata_add(test::Text(d, QStringLiteral("abc##40/50/0/0/0/0"), 1, 0, 0));
  d.store.Filedata_add(test::Text(d, QStringLiteral("two\r\nlines\nhere"), 1, 0, 0));
  d.store.Filedata_add(test::Text(d, QStringLiteral("flat"), 2, 0, 0));
  d.store.Filedata_add(test::Text(d, QStringLiteral("縦"), 1, 10, 10, 0, true));
  const QByteArray bytes = Write(d);
  const auto e = DxfEntities(bytes);
  ASSERT_EQ(e.size(), 5);
  EXPECT_TRUE(bytes.contains(ToCp932(QStringLiteral("\r\n  1\r\n部屋 101\r\n"))));
  EXPECT_EQ(e[0].value(40), u"40");
  EXPECT_EQ(e[0].value(41), u"1");
  EXPECT_EQ(e[0].value(50), u"30");
  EXPECT_EQ(e[0].value(10), u"10");
  // The suffix's sizes replace the style's and the suffix itself is not written.
  EXPECT_EQ(e[1].value(1), u"abc");
  EXPECT_EQ(e[1].value(40), u"50");
  // Width 40 from the suffix plus the style's pitch 10, over the suffix's height 50, is 1 again.
  EXPECT_EQ(e[1].value(41), u"1");
  // Each control character becomes one space, so the CR LF pair leaves two.
  EXPECT_EQ(e[2].value(1), u"two  lines here");
  EXPECT_EQ(e[3].value(41), u"1");  // a style of height 0
  // Vertical: style TATEGAKI, angle + 90, start moved half a width across the run.
  EXPECT_EQ(e[4].value(7), u"TATEGAKI");
  EXPECT_EQ(e[4].value(50), u"90");
  EXPECT_NEAR(e[4].real(10), 100, 1e-9);
  // Half the width is 30 x 0.1 / 2 = 1.5, moved along 90 degrees: (10 + 1.5) x 10 = 115, while x
  // stays at 100 up to the rounding of the cosine.
  EXPECT_NEAR(e[4].real(20), 115, 1e-9);
}

TEST(DxfWriter, EmptyDrawingStillReplacesTheFile) {
  const QString path = test::TempFile(QStringLiteral("empty.dxf"), "old contents");
  ScopedSettings scoped;
  Drawing d;
  test::Prepare(d, 2, 1);
  const DrawingFileResult r = WriteDxfDrawing(path, d);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("  0\r\nSECTION\r\n"));
  // ENDSEC directly after ENTITIES shows that no entity was written, yet the file is complete.
  EXPECT_TRUE(bytes.endsWith("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n"));
}

TEST(DxfWriter, UnwritableTargetIsReported) {
  Drawing d;
  test::Prepare(d, 2, 1);
  ScopedSettings scoped;
  // The missing folder makes the save fail; the failure must come back in the result, with a
  // message naming the file.
  const DrawingFileResult r = WriteDxfDrawing(QStringLiteral("/nonexistent-folder/x.dxf"), d);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(u"x.dxf"));
}

}  // namespace
}  // namespace kelvo
