// Reading hand-built JWW files: every class, every tag form, the string and count forms, the
// version conditions, and the refusal of malformed input.
#include "files/jww_archive.h"
#include "files/jww_bytes_fixture.h"
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvo {
namespace {

using test::JwwBytes;

CData Root(uint32_t group, uint8_t style, uint16_t colour, uint16_t width, uint16_t layer, uint16_t gLayer,
           uint16_t flags = 0) {
  return CData{group, style, colour, width, layer, gLayer, flags};
}

// Text in CP932: "あ" is 0x82 0xA0, "壁" is 0x95 0xC7, "ＭＳ ゴシック" in its CP932 bytes.
QByteArray Cp932Repeat(const char* twoBytes, int times) {
  QByteArray s;
  for (int i = 0; i < times; ++i) s.append(twoBytes, 2);
  return s;
}
const QByteArray kMsGothic("\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e");

// A version-700 file with one object of every class, every tag form and a long main count.
struct Fixture {
  JwwBytes b;
  JwwArchive expected;
};

Fixture BuildFullFixture() {
  constexpr uint32_t v = 700;
  Fixture f;
  JwwBytes& b = f.b;
  JwwArchive& e = f.expected;
  b.header(v, Cp932Repeat("\x95\xC7", 3));
  b.u16(0xFFFF).u32(11);  // main count in the long form

  const CDataSen sen1{Root(1, 1, 2, 3, 4, 5, 6), -10.5, 20.25, 30.0, -40.125};
  b.classRecord("CDataSen");  // index 1
  PutSen(b, sen1, v);         // index 2
  const CDataEnko enko{Root(0, 2, 3, 0, 15, 15), 1.0, 2.0, 3.5, 0.25, 1.5, 0.125, 0.5, 1};
  b.classRecord("CDataEnko");  // 3
  PutEnko(b, enko, v);         // 4
  const CDataTen ten1{Root(0, 100, 1, 0, 0, 0), 7.0, 8.0, 1, 12, 0.75, 2.5};
  b.classRecord("CDataTen");  // 5
  PutTen(b, ten1, v);         // 6
  const CDataMoji moji{Root(0, 1, 2, 0, 1, 2, 0x10), 0, 0, 100, 0,  3,     5.0,
                       5.0,    0.5, 0.0, kMsGothic, Cp932Repeat("\x82\xA0", 150)};  // 300 bytes
  b.classRecord("CDataMoji");  // 7
  PutMoji(b, moji, v);         // 8
  CDataSunpou sunpou;
  sunpou.Root = Root(0, 1, 1, 0, 3, 0);
  sunpou.Sen = CDataSen{Root(0, 1, 1, 0, 3, 0), 0, 0, 50, 0};
  sunpou.Moji = CDataMoji{Root(0, 1, 1, 0, 3, 0), 20, 1, 30, 1, 2, 2.5, 2.5, 0, 0, "", "50"};
  sunpou.m_bSxfMode = 2;
  sunpou.m_SenHo1 = CDataSen{Root(0, 1, 1, 0, 3, 0), 0, 0, 0, -5};
  sunpou.m_SenHo2 = CDataSen{Root(0, 1, 1, 0, 3, 0), 50, 0, 50, -5};
  sunpou.m_Ten1 = CDataTen{Root(0, 100, 1, 0, 3, 0), 0, 0, 0, 3, 0.5, 1.0};  // with its extra fields
  sunpou.m_Ten2 = CDataTen{Root(0, 1, 1, 0, 3, 0), 50, 0, 0, 0, 0, 0};
  sunpou.m_TenHo1 = CDataTen{Root(0, 1, 1, 0, 3, 0), 0, -5, 1, 0, 0, 0};
  sunpou.m_TenHo2 = CDataTen{Root(0, 1, 1, 0, 3, 0), 50, -5, 1, 0, 0, 0};
  b.classRecord("CDataSunpou");  // 9
  PutSunpou(b, sunpou, v);       // 10
  const CDataSolid solid{Root(0, 1, 10, 0, 0, 0), 0, 0, 1, 0, 1, 1, 0, 1, 0x00336699};
  b.classRecord("CDataSolid");  // 11
  PutSolid(b, solid, v);        // 12
  const CDataBlock insert{Root(0, 1, 1, 0, 0, 0), 100, 200, 2, 2, 0.5, 0};
  b.classRecord("CDataBlock");  // 13
  PutBlock(b, insert, v);       // 14
  const CDataSen sen2{Root(0, 9, 8, 7, 6, 5, 4), 1, 2, 3, 4};
  b.u16(0x8001);  // class reference to CDataSen
  PutSen(b, sen2, v);  // 15
  b.u16(0x0002);       // back reference to object 2 (sen1): checked, passed over, no index
  const CDataTen ten2{Root(0, 1, 2, 0, 0, 0), -1, -2, 0, 0, 0, 0};
  b.u16(0x7FFF).u32(0x80000005);  // long class reference to CDataTen
  PutTen(b, ten2, v);             // 16
  b.u16(0x7FFF).u32(0x00000010);  // long back reference to object 16 (ten2): passed over

  b.u16(1);  // one block definition
  const CDataList list{Root(0, 0, 0, 0, 0, 0), 0, 1, 12345, Cp932Repeat("\x95\xC7", 1), 2};
  CDataList listInFile = list;
  listInFile.Count = 3;        // one of the three is a back reference, which adds nothing
  b.classRecord("CDataList");  // 17
  PutList(b, listInFile, v);   // 18
  const CDataSen inBlockSen{Root(0, 1, 1, 0, 0, 0), 0, 0, 1, 1};
  b.u16(0x8001);
  PutSen(b, inBlockSen, v);  // 19
  b.u16(0x0013);             // back reference to object 19
  const CDataEnko inBlockEnko{Root(0, 1, 1, 0, 0, 0), 0, 0, 1, 0, 6.283185307179586, 0, 1, 1};
  b.u16(0x8003);
  PutEnko(b, inBlockEnko, v);  // 20

  b.u32(1).str("image.bmp").u32(3).raw({0x42, 0x4D, 0x00});

  jwwHeadInit(e.JWWHd);
  e.JwwSen = {sen1, sen2};
  e.JwwEnko = {enko};
  e.JwwTen = {ten1, ten2};
  e.JwwMoji = {moji};
  e.JwwSunpou = {sunpou};
  e.JwwSolid = {solid};
  e.JwwBlock = {insert};
  e.JwwBlockList.AddBlockList(list);
  e.JwwBlockList.AddDataListSen(inBlockSen);
  e.JwwBlockList.AddDataListEnko(inBlockEnko);
  e.JwwBundleImage = {CDataBundleImage{"image.bmp", 3, QByteArray("\x42\x4D\x00", 3)}};
  return f;
}

TEST(JwwArchiveRead, HandBuiltFileReadsIntoExactlyTheExpectedRecords) {
  const Fixture f = BuildFullFixture();
  const JwwReadResult r = ReadJwwArchive(f.b.bytes(), "fixture.jww");
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  EXPECT_TRUE(r.error.isEmpty());
  const JwwArchive& a = *r.archive;
  EXPECT_EQ(a.JwwSen, f.expected.JwwSen);
  EXPECT_EQ(a.JwwEnko, f.expected.JwwEnko);
  EXPECT_EQ(a.JwwTen, f.expected.JwwTen);
  EXPECT_EQ(a.JwwMoji, f.expected.JwwMoji);
  EXPECT_EQ(a.JwwSunpou, f.expected.JwwSunpou);
  EXPECT_EQ(a.JwwSolid, f.expected.JwwSolid);
  EXPECT_EQ(a.JwwBlock, f.expected.JwwBlock);
  EXPECT_EQ(a.JwwBlockList, f.expected.JwwBlockList);
  EXPECT_EQ(a.JwwBundleImage, f.expected.JwwBundleImage);
  EXPECT_EQ(a.JwwMoji[0].m_string.size(), 300);

  // Header: first fields, named fields in the middle, and the very last field.
  const JWWHead& h = a.JWWHd;
  EXPECT_EQ(h.head, QByteArray("JwwData."));
  EXPECT_EQ(h.JW_DATA_VERSION, 700u);
  EXPECT_EQ(h.m_strMemo, Cp932Repeat("\x95\xC7", 3));
  EXPECT_EQ(h.m_nZumen, 1u);
  EXPECT_EQ(h.m_nWriteGLay, 2u);
  EXPECT_EQ(h.GLay[0].m_anGLay, 3u);
  EXPECT_EQ(h.GLay[0].m_adScale, 5.5);
  EXPECT_EQ(h.GLay[15].m_aanLayProtect[15], 3u + 36 * 15 + 35);
  EXPECT_EQ(h.m_aStrLayName[0], QByteArray("L0"));
  EXPECT_EQ(h.m_aStrLayName[255], QByteArray("L255"));
  EXPECT_EQ(h.m_aStrGLayName[15], QByteArray("G15"));
  EXPECT_EQ(h.m_nMMTani3D, f.b.mark("m_nMMTani3D"));
  EXPECT_EQ(h.m_dZoom[3].m_dZoomJumpBairitsu, f.b.mark("m_dZoom[3].m_dZoomJumpBairitsu") + 0.5);
  EXPECT_EQ(h.m_dZoom[7].m_nZoomJumpGLay, f.b.mark("m_dZoom[3].m_dZoomJumpBairitsu") + 19);
  EXPECT_EQ(h.m_nPrtDispOnlyNonDraw, f.b.mark("m_nPrtDispOnlyNonDraw"));
  EXPECT_EQ(h.m_SolidColor, f.b.mark("m_SolidColor"));
  EXPECT_EQ(h.m_PenSxf[0].m_m_aPenColor, f.b.mark("m_SolidColor") + 1);
  EXPECT_EQ(h.m_PrtPenSxf[256].m_astrUDColorName, QByteArray("C256"));
  EXPECT_EQ(h.m_alLType4Sxf[32].m_astrUDLTypeName, QByteArray("T32"));
  EXPECT_EQ(h.m_adMojiKijunZureY[2], f.b.lastCounter() + 0.5);
}

// Older versions: the fields each version lacks keep their defaults (strings empty) or are 0.
TEST(JwwArchiveRead, VersionConditionsOfHeaderAndBodies) {
  for (uint32_t v : {230u, 300u, 350u, 351u, 400u, 420u, 600u}) {
    SCOPED_TRACE(v);
    JwwBytes b;
    b.header(v);
    b.u16(3);
    CDataTen ten{Root(0, 100, 2, v >= 351 ? 7 : 0, 1, 1), 1, 2, 0, 9, 0.5, 3};
    CDataSunpou sunpou;
    sunpou.Root = Root(0, 1, 1, v >= 351 ? 2 : 0, 0, 0);
    sunpou.Sen = CDataSen{Root(0, 1, 1, 0, 0, 0), 0, 0, 10, 0};
    sunpou.Moji = CDataMoji{Root(0, 1, 1, 0, 0, 0), 0, 0, 10, 0, 1, 2, 2, 0, 0, "", "10"};
    if (v >= 420) {
      sunpou.m_bSxfMode = 1;
      sunpou.m_Ten1 = CDataTen{Root(0, 100, 1, 0, 0, 0), 5, 5, 0, 4, 1.0, 2.0};
    }
    CDataSolid solid{Root(0, 1, 3, 0, 0, 0), 1, 2, 3, 4, 5, 6, 7, 8, 0};  // not colour 10: no m_Color
    b.classRecord("CDataTen", uint16_t(v));
    PutTen(b, ten, v);
    b.classRecord("CDataSunpou", uint16_t(v));
    PutSunpou(b, sunpou, v);
    b.classRecord("CDataSolid", uint16_t(v));
    PutSolid(b, solid, v);
    b.u16(0);  // no block definitions; before version 700 the file ends here

    const JwwReadResult r = ReadJwwArchive(b.bytes(), "old.jww");
    ASSERT_TRUE(r.archive) << r.error.toStdString();
    const JwwArchive& a = *r.archive;
    ASSERT_EQ(a.JwwTen.size(), 1u);
    EXPECT_EQ(a.JwwTen[0], ten);
    ASSERT_EQ(a.JwwSunpou.size(), 1u);
    EXPECT_EQ(a.JwwSunpou[0], sunpou);
    ASSERT_EQ(a.JwwSolid.size(), 1u);
    EXPECT_EQ(a.JwwSolid[0], solid);

    JWWHead defaults;
    jwwHeadInit(defaults);
    const JWWHead& h = a.JWWHd;
    EXPECT_EQ(h.JW_DATA_VERSION, v);
    EXPECT_EQ(h.m_adMojiKijunZureY[2], b.lastCounter() + 0.5);
    EXPECT_EQ(h.m_nPrtDispOnlyNonDraw, v < 600 ? 10u : b.mark("m_nPrtDispOnlyNonDraw"));
    if (v == 230) {
      // 24-byte zoom entries, only four; the groups and the later entries keep the defaults.
      EXPECT_EQ(h.m_dZoom[3].m_dZoomJumpBairitsu, b.mark("m_dZoom[3].m_dZoomJumpBairitsu") + 0.5);
      EXPECT_EQ(h.m_dZoom[3].m_DPZoomJumpGenten_y, b.mark("m_dZoom[3].m_dZoomJumpBairitsu") + 2.5);
      EXPECT_EQ(h.m_dZoom[3].m_nZoomJumpGLay, 0u);
      EXPECT_EQ(h.m_dZoom[4], defaults.m_dZoom[4]);
      EXPECT_EQ(h.m_dTenkuuZuLevel, defaults.m_dTenkuuZuLevel);
    } else {
      EXPECT_EQ(h.m_dZoom[3].m_nZoomJumpGLay, b.mark("m_dZoom[3].m_dZoomJumpBairitsu") + 3);
    }
    if (v < 420) {
      // The SXF tables keep their defaults, except that the names are empty.
      EXPECT_EQ(h.m_PenSxf, defaults.m_PenSxf);
      EXPECT_EQ(h.m_PrtPenSxf[17].m_aPrtpenColor, 0x020000C0u);
      EXPECT_TRUE(h.m_PrtPenSxf[1].m_astrUDColorName.isEmpty());
      EXPECT_EQ(h.m_alLType1Sxf, defaults.m_alLType1Sxf);
    } else {
      EXPECT_EQ(h.m_PrtPenSxf[1].m_astrUDColorName, QByteArray("C1"));
    }
  }
}

TEST(JwwArchiveRead, StringAndCountForms) {
  // 254 bytes take one length byte; 255 the 0xFF + word form; the main count in the long form.
  JwwBytes b;
  b.header(700);
  b.u16(0xFFFF).u32(2);
  CDataMoji m1{Root(0, 1, 1, 0, 0, 0), 0, 0, 0, 0, 1, 1, 1, 0, 0, "", QByteArray(254, 'a')};
  CDataMoji m2{Root(0, 1, 1, 0, 0, 0), 0, 0, 0, 0, 1, 1, 1, 0, 0, QByteArray(255, 'b'), QByteArray(65533, 'c')};
  b.classRecord("CDataMoji");
  PutMoji(b, m1, 700);
  b.u16(0x8001);
  PutMoji(b, m2, 700);
  b.u16(0).u32(0);
  const JwwReadResult r = ReadJwwArchive(b.bytes(), "strings.jww");
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  ASSERT_EQ(r.archive->JwwMoji.size(), 2u);
  EXPECT_EQ(r.archive->JwwMoji[0], m1);
  EXPECT_EQ(r.archive->JwwMoji[1], m2);
}

// The long string form (a word 0xFFFF, then a dword length, or 0xFFFFFFFF and a qword): a string
// too long for the short forms keeps its first kJwwMaxStringBytes (whole characters, of CP932 or of
// UTF-16) and the cut is counted; one that would fit is kept whole and counts nothing.
TEST(JwwArchiveRead, LongStringsAreCutToTheLongestTheFormatWrites) {
  QByteArray pair;  // U+20BB7, a character of two UTF-16 units
  pair.append("\x42\xD8\xB7\xDF", 4);
  const QByteArray kanji = ToCp932(QStringLiteral("漢"));
  const QByteArray x70000(70000, 'x');
  QByteArray utf16x;
  for (int i = 0; i < 70000; ++i) utf16x.append("x\0", 2);
  QByteArray utf16Pair;
  for (int i = 0; i < kJwwMaxStringBytes - 1; ++i) utf16Pair.append("y\0", 2);
  utf16Pair += pair + QByteArray("z\0z\0", 4);
  struct Case {
    const char* name;
    QByteArray form;  // after the 0xFF byte
    QByteArray kept;
    int64_t cut, utf16Cut;  // the code-page strings cut, the UTF-16 ones cut
  };
  const auto dword = [](uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
  const Case cases[] = {
      {"CP932", QByteArray("\xFF\xFF", 2) + dword(70000) + x70000, QByteArray(kJwwMaxStringBytes, 'x'), 1, 0},
      {"CP932 cut before a double-byte character",
       QByteArray("\xFF\xFF", 2) + dword(65544) + QByteArray(kJwwMaxStringBytes - 1, 'a') + kanji + QByteArray(10, 'b'),
       QByteArray(kJwwMaxStringBytes - 1, 'a'), 1, 0},
      {"short enough", QByteArray("\xFF\xFF", 2) + dword(3) + "abc", "abc", 0, 0},
      {"64-bit length", QByteArray("\xFF\xFF", 2) + dword(0xFFFFFFFF) + dword(70000) + dword(0) + x70000,
       QByteArray(kJwwMaxStringBytes, 'x'), 1, 0},
      {"UTF-16", QByteArray("\xFE\xFF\xFF\xFF\xFF", 5) + dword(70000) + utf16x,
       QByteArray(kJwwUtf16Marker, kJwwUtf16MarkerBytes) + utf16x.left(2 * kJwwMaxStringBytes), 0, 1},
      {"UTF-16 cut before a surrogate pair",
       QByteArray("\xFE\xFF\xFF\xFF\xFF", 5) + dword(kJwwMaxStringBytes + 3) + utf16Pair,
       QByteArray(kJwwUtf16Marker, kJwwUtf16MarkerBytes) + utf16Pair.left(2 * (kJwwMaxStringBytes - 1)), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JwwBytes b;
    b.header(700);
    b.u16(2).classRecord("CDataMoji");
    CDataMoji other{Root(0, 1, 1, 0, 0, 0), 0, 0, 0, 0, 1, 1, 1, 0, 0, "", "after"};
    const auto moji = [&](const QByteArray& stringBytes) {
      PutCData(b, Root(0, 1, 1, 0, 0, 0), 700);
      for (int i = 0; i < 4; ++i) b.f64(0);
      b.u32(1);
      for (int i = 0; i < 4; ++i) b.f64(1);
      b.str("");
      b.raw(stringBytes);
    };
    moji(QByteArray("\xFF", 1) + c.form);
    b.u16(0x8001);
    PutMoji(b, other, 700);  // what follows is read where the long string ends
    b.u16(0).u32(0);
    const JwwReadResult r = ReadJwwArchive(b.bytes(), "long.jww");
    ASSERT_TRUE(r.archive) << r.error.toStdString();
    ASSERT_EQ(r.archive->JwwMoji.size(), 2u);
    EXPECT_EQ(r.archive->JwwMoji[0].m_string.size(), c.kept.size());
    EXPECT_TRUE(r.archive->JwwMoji[0].m_string == c.kept);
    EXPECT_EQ(r.archive->JwwMoji[1], other);
    EXPECT_EQ(r.archive->longStringsCut, c.cut);
    EXPECT_EQ(r.archive->longUtf16StringsCut, c.utf16Cut);
    // What was kept writes back in the format's own forms.
    EXPECT_TRUE(EncodeJwwArchive(*r.archive).ok());
  }
}

TEST(JwwArchiveRead, TwoDefinitionsOfThreeAndNoEntities) {
  JwwBytes b;
  b.header(700);
  b.u16(0);  // empty main list
  b.u16(2);
  CDataList first{Root(0, 0, 0, 0, 0, 0), 0, 0, 0, "A", 3};
  CDataList second{Root(0, 0, 0, 0, 0, 0), 1, 0, 0, "B", 0};
  b.classRecord("CDataList");  // 1
  PutList(b, first, 700);      // 2
  b.classRecord("CDataSen");   // 3
  PutSen(b, CDataSen{}, 700);  // 4
  b.u16(0x8003);
  PutSen(b, CDataSen{}, 700);  // 5
  b.classRecord("CDataBlock");                                     // 6
  PutBlock(b, CDataBlock{Root(0, 1, 1, 0, 0, 0), 0, 0, 1, 1, 0, 1}, 700);  // 7: an insert of the second
  b.u16(0x8001);
  PutList(b, second, 700);
  b.u32(0);
  const JwwReadResult r = ReadJwwArchive(b.bytes(), "blocks.jww");
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  const TJWWBlockList& l = r.archive->JwwBlockList;
  EXPECT_EQ(l.BlockListCount(), 2);
  EXPECT_EQ(l.GetDataListCount(0), 3);
  EXPECT_EQ(l.GetDataListCount(1), 0);
  EXPECT_EQ(l.GetCDataType(0, 0), CDataType::Sen);
  EXPECT_EQ(l.GetCDataType(0, 2), CDataType::Block);
  EXPECT_EQ(l.GetCDataType(1, 0), CDataType::Typerr);
  EXPECT_EQ(l.GetCDataType(7, 0), CDataType::Typerr);
  EXPECT_EQ(l.GetCDataType(-1, 0), CDataType::Typerr);
  CDataBlock insert;
  EXPECT_TRUE(l.GetCDataBlock(0, 2, insert));
  EXPECT_EQ(insert.m_n_Number, 1u);
  CDataSen untouched{Root(9, 9, 9, 9, 9, 9), 9, 9, 9, 9};
  EXPECT_FALSE(l.GetCDataSen(0, 2, untouched));  // entity 2 is not a line: left as passed
  EXPECT_EQ(untouched.m_start_x, 9);
  CDataList got;
  EXPECT_TRUE(l.GetBlockList(1, got));
  EXPECT_EQ(got.m_strName, QByteArray("B"));
  EXPECT_TRUE(r.archive->JwwSen.empty());
}

// Malformed files: a clear message naming the file and the fault, and no records.
TEST(JwwArchiveRead, MalformedFilesAreRefusedWithAClearMessage) {
  const auto withBody = [](const std::function<void(JwwBytes&)>& body, uint32_t version = 700) {
    JwwBytes b;
    b.header(version);
    body(b);
    return b.bytes();
  };
  const CDataSen line{Root(0, 1, 1, 0, 0, 0), 0, 0, 1, 1};
  // Two entities announced: a line (its class record, then the line), then what rest writes.
  const auto afterALine = [&](const std::function<void(JwwBytes&)>& rest) {
    return withBody([&](JwwBytes& b) {
      b.u16(2).classRecord("CDataSen");
      PutSen(b, line, 700);
      rest(b);
    });
  };
  // One text whose string takes the long form, its length written by `length`.
  const auto textOfLongForm = [&](const std::function<void(JwwBytes&)>& length) {
    return withBody([&](JwwBytes& b) {
      b.u16(1).classRecord("CDataMoji");
      PutCData(b, Root(0, 1, 1, 0, 0, 0), 700);
      for (int i = 0; i < 4; ++i) b.f64(0);
      b.u32(1);
      for (int i = 0; i < 4; ++i) b.f64(0);
      b.u8(0).u8(0xFF).u16(0xFFFF);
      length(b);
    });
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* expected;
  };
  const Case cases[] = {
      {"not a jww", QByteArray("JwwDatb.\x58\x02\0\0", 12), "JWWファイルではありません"},
      {"too short for the signature", QByteArray("Jww"), "JWWファイルではありません"},
      {"バージョン 231", withBody([](JwwBytes&) {}, 231).left(12), "バージョン 231"},
      {"バージョン 229", withBody([](JwwBytes&) {}, 229).left(12), "バージョン 229"},
      {"header cut", withBody([](JwwBytes&) {}).left(5000), "途中で終わっています"},
      {"unknown class", withBody([&](JwwBytes& b) { b.u16(1).classRecord("CDataFoo"); PutSen(b, line, 700); }),
       "未知のクラス「CDataFoo」"},
      {"class reference to nothing",
       withBody([&](JwwBytes& b) { b.u16(1).u16(0x8005); PutSen(b, line, 700); }), "クラスの参照の番号 5 に当たる"},
      {"class reference to an object",
       afterALine([&](JwwBytes& b) {
         b.u16(0x8002);
         PutSen(b, line, 700);
       }),
       "はクラスではありません"},
      {"object reference to a class", afterALine([](JwwBytes& b) { b.u16(0x0001); }), "前に読んだ要素ではありません"},
      {"object reference to a definition",
       withBody([&](JwwBytes& b) {
         b.u16(0).u16(2).classRecord("CDataList");
         PutList(b, CDataList{}, 700);
         b.u16(0x0002);
       }),
       "参照の番号 2 は前に読んだ要素ではありません"},
      {"back reference to a definition inside one",
       withBody([&](JwwBytes& b) {
         b.u16(0).u16(1).classRecord("CDataList");
         PutList(b, CDataList{Root(0, 0, 0, 0, 0, 0), 0, 0, 0, "", 1}, 700);
         b.u16(0x0002);
       }),
       "前に読んだ要素ではありません"},
      {"definition announcing more entities than a count holds",
       withBody([&](JwwBytes& b) {
         b.u16(0).u16(1).classRecord("CDataList");
         PutList(b, CDataList{Root(0, 0, 0, 0, 0, 0), 0, 0, 0, "", 0xFFFF}, 700);  // the long count form
         b.u32(0xFFFFFFFF);
       }),
       "の数 4294967295 は残りの"},
      {"object reference ahead", afterALine([](JwwBytes& b) { b.u16(0x0009); }), "オブジェクトの参照の番号 9 に当たる"},
      {"long reference ahead",
       withBody([&](JwwBytes& b) { b.u16(1).u16(0x7FFF).u32(0x80000000u | 77); }), "クラスの参照の番号 77 に当たる"},
      {"null object", withBody([&](JwwBytes& b) { b.u16(1).u16(0); }), "空の参照"},
      {"UTF-16 memo cut short",
       [] {
         JwwBytes b;
         b.header(700);
         // The memo "memo" (04 'm' 'e' 'm' 'o') replaced by a UTF-16 memo announcing 200 characters.
         return b.bytes().left(12) + QByteArray("\xFF\xFE\xFF\xC8m\0e\0", 8);
       }(),
       "途中で終わっています"},
      {"UTF-16 long string form beyond the file",
       [] {
         JwwBytes b;
         b.header(700);
         QByteArray x = b.bytes();
         x.replace(12, 5, QByteArray("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 10));
         return x;
       }(),
       "途中で終わっています"},
      {"long string form beyond the file",
       textOfLongForm([](JwwBytes& b) { b.u32(70000); }), "途中で終わっています"},
      {"long string form of a 64-bit length beyond the file",
       textOfLongForm([](JwwBytes& b) { b.u32(0xFFFFFFFF).u32(0).u32(0x80000000u); }), "途中で終わっています"},
      {"count beyond the file", withBody([&](JwwBytes& b) { b.u16(0xFFFF).u32(0x7FFFFFFF); }), "2147483647"},
      {"definition in the main list",
       withBody([&](JwwBytes& b) {
         b.u16(1).classRecord("CDataList");
         PutList(b, CDataList{}, 700);
       }),
       "要素の一覧の中にブロック定義があります"},
      {"entity where a definition belongs",
       withBody([&](JwwBytes& b) {
         b.u16(0).u16(1).classRecord("CDataSen");
         PutSen(b, line, 700);
       }),
       "ブロック定義（CDataList）があるべき所に"},
      {"definition inside a definition",
       withBody([&](JwwBytes& b) {
         b.u16(0).u16(1).classRecord("CDataList");
         PutList(b, CDataList{Root(0, 0, 0, 0, 0, 0), 0, 0, 0, "", 1}, 700);
         b.u16(0x8001);
         PutList(b, CDataList{}, 700);
       }),
       "ブロック定義の中にブロック定義があります"},
      {"class name too long", withBody([&](JwwBytes& b) { b.u16(1).u16(0xFFFF).u16(700).u16(300).raw(QByteArray(300, 'x')); }),
       "300 バイトのクラス名"},
      {"image beyond the file", withBody([&](JwwBytes& b) { b.u16(0).u16(0).u32(1).str("a").u32(1000); }),
       "途中で終わっています"},
      {"missing block count before 700", withBody([&](JwwBytes& b) { b.u16(0); }, 600), "途中で終わっています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JwwReadResult r = ReadJwwArchive(c.bytes, "/some/folder/bad.jww");
    EXPECT_FALSE(r.archive);
    EXPECT_TRUE(r.error.startsWith("bad.jww: ")) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.expected))) << r.error.toStdString();
  }
}

TEST(JwwArchiveRead, CheckGivesTheHeaderWithoutStrings) {
  JwwBytes b;
  b.header(600, Cp932Repeat("\x95\xC7", 2));  // "壁壁"
  b.u16(0).u16(0);
  const JwwCheckResult c = CheckJwwArchive(b.bytes(), "c.jww");
  ASSERT_TRUE(c.ok) << c.error.toStdString();
  EXPECT_EQ(c.JwFile_Koment, QString::fromUtf8("壁壁"));
  EXPECT_TRUE(c.head.m_strMemo.isEmpty());
  EXPECT_TRUE(c.head.m_aStrLayName[3].isEmpty());
  EXPECT_EQ(c.head.m_nZumen, 1u);
  EXPECT_EQ(c.head.JW_DATA_VERSION, 600u);

  const JwwCheckResult bad = CheckJwwArchive(QByteArray("JwwData.\x01\x01\0\0", 12), "c.jww");
  EXPECT_FALSE(bad.ok);
  EXPECT_TRUE(bad.error.contains(QString::fromUtf8("バージョン 257")));
}

// Strings of the UTF-16 form (FF FE FF, a length in characters, UTF-16LE) read in both length
// forms, are held with their marker and write back in the same form.
TEST(JwwArchiveRead, Utf16StringsReadAndWriteBack) {
  JwwBytes b;
  b.header(700);
  const QString longName(300, QChar(0x58C1));  // 300 × "壁": the 0xFF + word length form
  QByteArray longUtf16;
  for (QChar c : longName) longUtf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
  QByteArray x = b.bytes();
  // The memo "memo" becomes UTF-16 "図面"; layer name 0 ("L0") the 300-character name.
  x.replace(12, 5, QByteArray("\xFF\xFE\xFF\x02\xF3\x56\x62\x97", 8));
  const int layerName0 = static_cast<int>(x.indexOf(QByteArray("\x02L0", 3)));
  ASSERT_GT(layerName0, 0);
  x.replace(layerName0, 3, QByteArray("\xFF\xFE\xFF\xFF\x2C\x01", 6) + longUtf16);
  x += QByteArray("\0\0\0\0\0\0\0\0", 8);  // no entities, no definitions, no images

  const JwwReadResult r = ReadJwwArchive(x, "u.jww");
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  const JWWHead& h = r.archive->JWWHd;
  EXPECT_TRUE(IsJwwUtf16String(h.m_strMemo));
  EXPECT_EQ(JwwStringText(h.m_strMemo), QString::fromUtf8("図面"));
  EXPECT_EQ(JwwStringText(h.m_aStrLayName[0]), longName);
  EXPECT_EQ(JwwStringText(h.m_aStrLayName[1]), QStringLiteral("L1"));
  EXPECT_EQ(CheckJwwArchive(x, "u.jww").JwFile_Koment, QString::fromUtf8("図面"));

  const JwwEncodeResult written = EncodeJwwArchive(*r.archive);
  ASSERT_TRUE(written.ok()) << written.error.toStdString();
  EXPECT_EQ(written.bytes, x);
}

TEST(JwwArchiveRead, PlainTextBeginningLikeTheUtf16MarkerStaysPlain) {
  // A broken file: a plain-form text whose first bytes are the UTF-16 marker. It must not be taken
  // for the UTF-16 form (the writer could not write it back); its undecodable first byte becomes '?'.
  JwwBytes b;
  b.header(700);
  QByteArray x = b.bytes();
  x.replace(12, 5, QByteArray("\x04\xFF\xFE\xFF\x41", 5));  // the memo: 4 plain bytes
  x += QByteArray("\0\0\0\0\0\0\0\0", 8);
  const JwwReadResult r = ReadJwwArchive(x, "m.jww");
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  EXPECT_FALSE(IsJwwUtf16String(r.archive->JWWHd.m_strMemo));
  EXPECT_EQ(r.archive->JWWHd.m_strMemo, QByteArray("?\xFE\xFF\x41"));
  const JwwEncodeResult written = EncodeJwwArchive(*r.archive);
  ASSERT_TRUE(written.ok()) << written.error.toStdString();
  EXPECT_TRUE(ReadJwwArchive(written.bytes, "again.jww").archive);
}

TEST(JwwArchiveRead, PaperCodeAbove255ReadsAs2) {
  JwwBytes b;
  b.header(700);
  b.u16(0).u16(0).u32(0);
  QByteArray x = b.bytes();
  const int zumen = 12 + 5;  // after signature, version and the 5-byte memo "memo"
  x[zumen] = 0x00;
  x[zumen + 1] = 0x01;  // 256
  const JwwReadResult r = ReadJwwArchive(x, "z.jww");
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  EXPECT_EQ(r.archive->JWWHd.m_nZumen, 2u);
}

}  // namespace
}  // namespace kelvo
