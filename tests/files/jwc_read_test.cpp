// Reading hand-built JWC files into drawings: both scale forms, the element rules, pictures beside
// the file, names, states, settings, the header edge cases, and the refusal of broken files.
#include "files/jwc_bytes_fixture.h"
#include "files/drawing_files.h"
#include "files/jwc_convert.h"

#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <limits>

namespace kelvo {
namespace {

using test::JwcBytes;

// CP932 texts.
const QByteArray kComment("\x83\x65\x83\x58\x83\x67\x90\x7D\x96\xCA");  // テスト図面
const QByteArray kNihongo("\x93\xFA\x96\x7B\x8C\xEA");                   // 日本語
const QByteArray kKabe("\x95\xC7");                                      // 壁
const QByteArray kKijunsen("\x8A\xEE\x8F\x80\x90\xFC");                  // 基準線
const QByteArray kFloor("\x31\x8A\x4B\x95\xBD\x96\xCA\x90\x7D");         // 1階平面図
// A picture reference whose file name ends in 表 (0x95 0x5C: its trail byte is a backslash).
const QByteArray kPictureText("^@BMC:\\pics\\\x95\x5C.bmp,100.00,50.00");

constexpr double kA3 = 420.0 / 518.0;  // millimetres per JWC unit on A3

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Header block 2 with the counts given and the rest of the fields as the fixture has them.
QByteArray Block2(int lines, int arcs, int texts, int points, const QByteArray& tail = "9.1234,10.000,51.800,-25.900,0.000,518,0") {
  return QByteArray::number(lines) + ',' + QByteArray::number(arcs) + ',' + QByteArray::number(texts) + ',' +
         QByteArray::number(points) + ",0,3,5,2,3,50,37,3,1,1,12.614,12.614,5.000,5.000,4321,0,2,3,4,5,6," + tail;
}
const QByteArray kBlock3("0.5,1.0,2.5,15.0,0,1,1,3,2,1,1,0,2,3,0,1,7,2,1,6,0.000,60.000,49.998,1500.017,2000.009,12.500,-7.250,1");
// Fields 0 and 1 of block 4: the pool's first and end addresses.
QByteArray PoolAddressPair(uint32_t poolSize) {
  return test::PoolAddress(0) + ", " + test::PoolAddress(poolSize) + ",";
}
QByteArray Block4(uint32_t poolSize) {
  return PoolAddressPair(poolSize) +
         "1.000,2.000,3.000,4.000,5.000,6.000,7.000,8.000,9.000,10.000,11.000,12.000,13.000,14.000,15.000,"
         "34.500,-23.450,4.000,0.000,-1.000";
}

// The fixed part after the header blocks: temporary points, text tables, scales, flags, write layers.
void FixedPart(JwcBytes& b, char scaleForm) {
  b.f32(1.5).fill(100 * 4, 0);  // kaso_x
  b.fill(101 * 4, 0);           // kaso_y
  b.u8(0x11).fill(100, 0);      // kaso_lay
  for (int i = 0; i < 11; ++i) b.u16(static_cast<uint16_t>(i / 2 + 1));              // text pens
  for (int i = 0; i < 11; ++i) b.u16(i == 5 ? 65001 : static_cast<uint16_t>(20 + i));  // widths
  for (int i = 0; i < 11; ++i) b.u16(i == 7 ? 65535 : static_cast<uint16_t>(30 + i));  // heights
  for (int i = 0; i < 11; ++i) b.i16(i == 6 ? -3 : static_cast<int16_t>(i));           // spacings
  for (int g = 0; g < 16; ++g) {
    if (scaleForm == 'f') b.f32(static_cast<float>((g + 1) * 10));
    else b.u16(static_cast<uint16_t>((g + 1) * 10));
  }
  // Groups: 0 editable, 1 shown only, 2 hidden, 3 shown 0 / editable 1 (not in the table), others editable.
  const uint8_t groupShown[4] = {1, 1, 0, 0}, groupEditable[4] = {1, 0, 0, 1};
  for (int g = 0; g < 16; ++g) b.u8(g < 4 ? groupEditable[g] : 1);  // sachi_layg
  // Layers of group 0: 1 hidden, 2 shown only, 3 shown 0 / editable 1; every other layer editable.
  for (int i = 0; i < 256; ++i) b.u8(i == 1 || i == 2 ? 0 : 1);  // sachi_lay
  for (int g = 0; g < 16; ++g) b.u8(g < 4 ? groupShown[g] : 1);  // view_layg
  for (int i = 0; i < 256; ++i) b.u8(i == 1 || i == 3 ? 0 : 1);  // view_lay
  for (int g = 0; g < 16; ++g) b.u8(static_cast<uint8_t>(g * 16 + 15 - g));  // write_lay
}

void Names(JwcBytes& b) {
  for (int i = 0; i < 256; ++i) {
    if (i == 0) b.name(kKijunsen, 8);
    else if (i == 0x12) b.name(kKabe, 8);
    else if (i == 5) b.name("ABCDEFGH", 8);  // full length, no terminator
    else b.name("", 8);
  }
  for (int g = 0; g < 16; ++g) b.name(g == 1 ? kFloor : QByteArray(), 16);
}

// The fixture: three lines, two arcs, three texts (one a picture), one point on A3.
QByteArray HandMadeJwc(char scaleForm) {
  const QByteArray pool = QByteArray("abc") + '\0' + kPictureText + '\0' + kNihongo + '\0';
  JwcBytes b;
  b.block1(kComment, scaleForm);
  b.block(Block2(3, 2, 3, 1));
  b.block(kBlock3);
  b.block(Block4(static_cast<uint32_t>(pool.size())));
  FixedPart(b, scaleForm);
  b.sen(0, 0, 518, 259, 17, 2, 0x12, 5, 0x0040);
  b.sen(10, 20, 30, 40, 1, 3, 0x00, 0, 0);
  b.sen(1, 1, 2, 2, 10, 1, 0x00, 0, 0);
  b.enko(100, 100, 50, 10000, 360 * 65536, -65536, 0, 2, 4, 0x34, 1, 2, 3);
  b.enko(200, 100, 40, 5000, 90 * 65536, 180 * 65536, 30 * 65536, 0, 1, 0x00, 0, 0, 0);
  b.mozi(10, 10, 40, 10, 0, 12, 0x00, 0, 0);
  b.mozi(50, 60, 150, 60, 4, 1, 0x21, 0, 0);
  b.mozi(0, 0, 0, 10, 4 + static_cast<uint32_t>(kPictureText.size()) + 1, 3, 0x45, 32, 7);
  b.raw(pool);
  b.ten(5, 6, 0xFF, 5, 8, 9);
  Names(b);
  return b.bytes();
}

class JwcReadFixture : public testing::TestWithParam<char> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("plan.jwc"));
    WriteFile(path_, HandMadeJwc(GetParam()));
    WriteFile(dir_.filePath(QStringLiteral("表.bmp")), test::TinyBmp());
  }
  QTemporaryDir dir_;
  QString path_;
  ScopedSettings settings_;
  ScopedScriptedDialogs dialogs_;
};

TEST_P(JwcReadFixture, ReadsTheHandMadeFileIntoTheExpectedDrawing) {
  Drawing d;
  TjwData component;
  const JwcDrawingRead r = jwcopen(path_, d, {}, &component);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_TRUE(dialogs_->shown.isEmpty());

  // Header: paper, write group and layer, comment, grid, scales.
  EXPECT_EQ(d.FPapa_No, 3);
  EXPECT_EQ(d.FWriteGrupe_No, 2);
  EXPECT_EQ(d.FWriteReiya_No, 5);
  EXPECT_EQ(d.JwFile_Koment, QStringLiteral("テスト図面"));
  EXPECT_DOUBLE_EQ(d.grid.Grd_x, 9.123);
  EXPECT_DOUBLE_EQ(d.grid.Grd_y, 10.0);
  EXPECT_NEAR(d.grid.Grd_kx, 51.8 * kA3, 1e-5);
  EXPECT_NEAR(d.grid.Grd_ky, -25.9 * kA3, 1e-5);
  EXPECT_TRUE(d.grid.FGridType);
  EXPECT_EQ(d.grid.FGridview, 0);
  for (int g = 0; g < 16; ++g) EXPECT_EQ(d.FGrupe_Scale[g], (g + 1) * 10.0);

  // Text sizes with the out-of-range entries replaced.
  EXPECT_EQ(d.FMyMoziRetu[0].Haba, 20);
  EXPECT_EQ(d.FMyMoziRetu[5].Haba, 30);
  EXPECT_EQ(d.FMyMoziRetu[7].takasa, 30);
  EXPECT_EQ(d.FMyMoziRetu[10].takasa, 40);
  EXPECT_EQ(d.FMyMoziRetu[6].Pitch, 0);
  EXPECT_EQ(d.FMyMoziRetu[9].Pitch, 9);

  // States: the group pair 0/1 keeps the state the drawing had (2 for a new one); the layer pair
  // 0/1 becomes editable; effective states follow the group.
  EXPECT_EQ(d.layerBar.LGCheck[0], 2);
  EXPECT_EQ(d.layerBar.LGCheck[1], 1);
  EXPECT_EQ(d.layerBar.LGCheck[2], 0);
  EXPECT_EQ(d.layerBar.LGCheck[3], 2);
  EXPECT_EQ(d.layerBar.LCheck[1], 0);
  EXPECT_EQ(d.layerBar.LCheck[2], 1);
  EXPECT_EQ(d.layerBar.LCheck[3], 2);
  EXPECT_EQ(d.store.FRead_Check[LayerIndex(1, 4)], 1);
  EXPECT_EQ(d.store.FRead_Check[LayerIndex(2, 4)], 0);
  EXPECT_EQ(d.store.FRead_Check[LayerIndex(0, 2)], 1);
  for (int g = 0; g < 16; ++g) EXPECT_EQ(d.layerBar.FR_ban[g], 15 - g);

  // Names, Japanese and full-length.
  EXPECT_EQ(d.names.layer[0], QStringLiteral("基準線"));
  EXPECT_EQ(d.names.layer[0x12], QStringLiteral("壁"));
  EXPECT_EQ(d.names.layer[5], QStringLiteral("ABCDEFGH"));
  EXPECT_EQ(d.names.layer[6], QString());
  EXPECT_EQ(d.names.group[1], QStringLiteral("1階平面図"));

  // Elements: 3 lines, 2 arcs, 2 texts, 1 point; the picture text became a picture.
  const std::vector<Rdata>& f = d.store.Fdata;
  ASSERT_EQ(f.size(), 8u);
  EXPECT_EQ(f[0].ztyp, DrSen);
  EXPECT_EQ(f[0].typ, 8);  // type 17
  EXPECT_EQ(f[0].col, 2);
  EXPECT_EQ(f[0].glp, 1);
  EXPECT_EQ(f[0].lay, 2);
  EXPECT_EQ(f[0].sflg1, 5);
  EXPECT_EQ(f[0].sflg2, 0x0040);
  EXPECT_DOUBLE_EQ(f[0].x2, 420.0);
  EXPECT_DOUBLE_EQ(f[0].y2, 210.0);
  EXPECT_EQ(f[2].typ, 1);  // type 10
  EXPECT_EQ(f[3].ztyp, Dren);
  EXPECT_DOUBLE_EQ(f[3].kaisikaku, 0);    // 360 * 65536
  EXPECT_DOUBLE_EQ(f[3].syurokaku, 359);  // -65536
  EXPECT_DOUBLE_EQ(f[3].henpei, 1);
  EXPECT_DOUBLE_EQ(f[3].r, 50 * kA3);
  EXPECT_EQ(f[3].glp, 3);
  EXPECT_EQ(f[3].lay, 4);
  EXPECT_EQ(f[3].eflg3, 3);
  EXPECT_EQ(f[4].typ, 1);  // type 0
  EXPECT_DOUBLE_EQ(f[4].henpei, 0.5);
  EXPECT_DOUBLE_EQ(f[4].katamuki, 30);
  EXPECT_EQ(f[5].ztyp, DrMozi);
  EXPECT_EQ(f[5].no, 10);  // kind 12
  EXPECT_EQ(f[5].col, 12);
  EXPECT_EQ(d.store.FStrList.value(f[5].s), QStringLiteral("abc"));
  EXPECT_EQ(f[5].futosa, 1);
  EXPECT_EQ(f[5].f_no, 1);
  EXPECT_EQ(f[6].ztyp, DrMozi);
  EXPECT_EQ(d.store.FStrList.value(f[6].s), QStringLiteral("日本語"));  // its own string after the picture
  EXPECT_EQ(f[6].no, 3);
  EXPECT_DOUBLE_EQ(f[6].kakudo, 90);
  EXPECT_EQ(f[6].y_t, 32);
  EXPECT_EQ(f[6].mflg1, 7);
  EXPECT_EQ(f[6].glp, 4);
  EXPECT_EQ(f[6].lay, 5);
  EXPECT_EQ(d.store.FStrList.size(), 2);
  EXPECT_EQ(f[7].ztyp, DrTen);
  EXPECT_DOUBLE_EQ(f[7].tx1, 5 * kA3);
  EXPECT_EQ(f[7].glp, 15);
  EXPECT_EQ(f[7].lay, 15);
  EXPECT_EQ(f[7].tflg2, 9);

  // The picture, found beside the file under the last part of its stored name.
  const RBitMapData& p = d.store.MyBitMapData[0];
  EXPECT_EQ(QFileInfo(p.FileName).fileName(), QStringLiteral("表.bmp"));
  EXPECT_DOUBLE_EQ(p.x1, 50 * kA3);
  EXPECT_DOUBLE_EQ(p.x2, 50 * kA3 + 100 * kA3);
  EXPECT_DOUBLE_EQ(p.y2, 60 * kA3 + 50 * kA3);
  EXPECT_EQ(p.glp, 2);
  EXPECT_EQ(p.lay, 1);

  // The dimension values and the kept values.
  const DimensionSettingsRec& dim = r.dimension;
  EXPECT_EQ(dim.get<uint8_t>(0), 5);
  EXPECT_EQ(dim.get<uint8_t>(1), 2);
  EXPECT_EQ(dim.get<uint8_t>(2), 3);
  EXPECT_FLOAT_EQ(dim.get<float>(3), 0.5f);
  EXPECT_FLOAT_EQ(dim.get<float>(11), 2.5f);
  EXPECT_EQ(dim.get<uint8_t>(22), 1);  // end shape 3 read as 1
  EXPECT_FLOAT_EQ(dim.get<float>(25), 1.0f);
  EXPECT_FLOAT_EQ(dim.get<float>(37), 3.0f);
  EXPECT_EQ(dim.get<uint16_t>(49), 7);
  EXPECT_FLOAT_EQ(dim.get<float>(53), 6.0f);
  EXPECT_FLOAT_EQ(dim.get<float>(61), -7.25f);
  EXPECT_FLOAT_EQ(dim.get<float>(jwc_dimension::savegamenvew_bai), 1.0f);
  EXPECT_FLOAT_EQ(dim.get<float>(jwc_dimension::subugamen + 14 * 4), 15.0f);
  EXPECT_EQ(component.sakuzu_time, 4321);
  EXPECT_FLOAT_EQ(component.kaso_x[0], 1.5f);
  EXPECT_EQ(component.kaso_lay[0], 0x11);
}

INSTANTIATE_TEST_SUITE_P(ScaleForms, JwcReadFixture, testing::Values('f', 'i'),
                         [](const testing::TestParamInfo<char>& i) {
                           return i.param == 'f' ? std::string("Float32Scales") : std::string("Uint16Scales");
                         });

// The records of the uint16 form begin 32 bytes earlier.
TEST(JwcRead, ScaleFormsPlaceTheRecords) {
  EXPECT_EQ(HandMadeJwc('f').size() - HandMadeJwc('i').size(), 32);
}

// A file in a folder of its own, read with the scripted dialogs.
struct ReadOnce {
  QTemporaryDir dir;
  Drawing drawing;
  JwcDrawingRead result;
  QStringList shown;
  explicit ReadOnce(const QByteArray& bytes, JwcReadOptions options = {}) {
    const QString path = dir.filePath(QStringLiteral("t.jwc"));
    WriteFile(path, bytes);
    ScopedScriptedDialogs dialogs;
    result = jwcopen(path, drawing, options);
    shown = dialogs->shown;
  }
};

QByteArray SmallFile(const QByteArray& block2, uint8_t paperFreeLine = 0) {
  JwcBytes b;
  b.block1("c");
  b.block(block2);
  b.block(kBlock3);
  b.block(Block4(0));
  FixedPart(b, 'f');
  if (paperFreeLine) b.sen(0, 0, 518, 0, 1, 1, 0, 0, 0);
  Names(b);
  return b.bytes();
}

// Block 2 with 20 fields reads the rest as "0" (window_haba 0 means 678); with 40 the first 32 count.
TEST(JwcRead, Block2FieldCounts) {
  struct Case {
    const char* name;
    QByteArray block2;
    double lineEnd;  // millimetres of 518 units
    double gridX;
  } cases[] = {
      {"20 fields", "1,0,0,0,0,3,5,2,3,50,37,3,1,1,12.614,12.614,5.000,5.000,4321,0", 518 * 420.0 / 678, 0},
      {"40 fields", Block2(1, 0, 0, 0) + ",1,2,3,4,5,6,7,8", 420, 9.123},
      {"no numbers in the three fields with defaults",
       Block2(1, 0, 0, 0, "9.1234,10.000,51.800,-25.900,x,y,z"), 420, 9.123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedSettings settings;
    JwcBytes b;
    b.block1("c").block(c.block2).block(kBlock3).block(Block4(0));
    FixedPart(b, 'f');
    b.sen(0, 0, 518, 0, 1, 1, 0, 0, 0);
    Names(b);
    ReadOnce r(b.bytes());
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString();
    ASSERT_EQ(r.drawing.store.Fdata.size(), 1u);
    EXPECT_NEAR(r.drawing.store.Fdata[0].x2, c.lineEnd, 1e-9);
    EXPECT_DOUBLE_EQ(r.drawing.grid.Grd_x, c.gridX);
  }
}

// Paper codes without a JWC paper show the message once and read as 5A.
TEST(JwcRead, PaperCodesWithoutAPaper) {
  for (const int code : {5, 6, 7, 15, 200}) {
    SCOPED_TRACE(code);
    ScopedSettings settings;
    QByteArray block2 = Block2(1, 0, 0, 0);
    block2.replace(",50,37,3,", ",50,37," + QByteArray::number(code) + ",");
    ReadOnce r(SmallFile(block2, 1));
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString();
    EXPECT_EQ(r.shown.size(), 1);
    EXPECT_EQ(r.drawing.FPapa_No, 11);
    EXPECT_DOUBLE_EQ(r.drawing.store.Fdata[0].x2, 4756);
  }
}

// A preview leaves out lines of hidden layers, keeps odd arc types, uses style 2 for unknown kinds
// and shows nothing. The reader leaves the program's dimension settings alone; the program's open
// applies the file's.
TEST(JwcRead, PreviewDiffersFromOpen) {
  ScopedSettings settings;
  settings.get().dimension.set<uint8_t>(0, 42);
  const QByteArray pool = QByteArray("t") + '\0';
  JwcBytes b;
  QByteArray block2 = Block2(2, 1, 1, 1);
  block2.replace(",50,37,3,", ",50,37,6,");  // a paper without JWC paper: no message in a preview
  b.block1("c").block(block2).block(kBlock3).block(Block4(static_cast<uint32_t>(pool.size())));
  FixedPart(b, 'f');
  b.sen(0, 0, 1, 1, 1, 1, 0x01, 0, 0);  // group 0 layer 1: hidden
  b.sen(0, 0, 1, 1, 1, 1, 0x00, 0, 0);
  b.enko(0, 0, 1, 10000, 0, 0, 0, 12, 1, 0x00, 0, 0, 0);
  b.mozi(0, 0, 1, 0, 0, 0, 0x01, 0, 0);
  b.raw(pool);
  b.ten(0, 0, 0x01, 1, 0, 0);
  Names(b);

  ReadOnce preview(b.bytes(), JwcReadOptions{false, true});
  ASSERT_TRUE(preview.result.ok) << preview.result.message.toStdString();
  EXPECT_TRUE(preview.shown.isEmpty());
  EXPECT_EQ(settings.get().dimension.get<uint8_t>(0), 42);
  ASSERT_EQ(preview.drawing.store.Fdata.size(), 2u);  // the visible line and the text; the store drops arc type 12
  EXPECT_EQ(preview.drawing.store.Fdata[1].no, 2);

  ReadOnce open(b.bytes());
  ASSERT_TRUE(open.result.ok);
  EXPECT_EQ(open.shown.size(), 1);
  EXPECT_EQ(settings.get().dimension.get<uint8_t>(0), 42);
  EXPECT_EQ(open.result.dimension.get<uint8_t>(0), 5);
  {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("o.jwc"));
    WriteFile(path, b.bytes());
    ScopedScriptedDialogs dialogs;
    Drawing opened;
    ASSERT_TRUE(OpenDrawing(path, opened).ok);
    EXPECT_EQ(settings.get().dimension.get<uint8_t>(0), 5);
  }
  ASSERT_EQ(open.drawing.store.Fdata.size(), 5u);
  EXPECT_EQ(open.drawing.store.Fdata[2].typ, 1);
  EXPECT_EQ(open.drawing.store.Fdata[3].no, 10);
}

// A file of `texts` text records at the origin with the pool given.
QByteArray TextsFile(const QByteArray& pool, int texts) {
  JwcBytes b;
  b.block1("c").block(Block2(0, 0, texts, 0)).block(kBlock3).block(Block4(static_cast<uint32_t>(pool.size())));
  FixedPart(b, 'f');
  for (int i = 0; i < texts; ++i) b.mozi(0, 0, 1, 0, 0, 1, 0, 0, 0);
  b.raw(pool);
  Names(b);
  return b.bytes();
}

// A lone NUL in the pool is an empty text; the texts after it keep their own strings.
TEST(JwcRead, EmptyPoolTextKeepsTheNextOnesInPlace) {
  ScopedSettings settings;
  ReadOnce r(TextsFile(QByteArray("a") + '\0' + '\0' + "c" + '\0', 3));
  ASSERT_TRUE(r.result.ok) << r.result.message.toStdString();
  const Tdrawinp& s = r.drawing.store;
  ASSERT_EQ(s.Fdata.size(), 3u);
  EXPECT_EQ(s.FStrList.value(s.Fdata[0].s), QStringLiteral("a"));
  EXPECT_EQ(s.FStrList.value(s.Fdata[1].s), QString());
  EXPECT_EQ(s.FStrList.value(s.Fdata[2].s), QStringLiteral("c"));
}

// A picture whose file is missing stays a text showing its reference.
TEST(JwcRead, PictureWithoutItsFileStaysAText) {
  const QByteArray text = "^@BM/nonexistent/folder/x.bmp,10.00,5.00";
  ScopedSettings settings;
  ReadOnce r(TextsFile(text + '\0', 1));
  ASSERT_TRUE(r.result.ok);
  ASSERT_EQ(r.drawing.store.Fdata.size(), 1u);
  EXPECT_EQ(r.drawing.store.FStrList.value(0), QString::fromLatin1(text));
  EXPECT_TRUE(r.drawing.store.MyBitMapData[0].FileName.isEmpty());
}

// Broken files: a message naming the file, and the program's settings untouched.
TEST(JwcRead, BrokenFilesAreRefused) {
  const QByteArray good = HandMadeJwc('f');
  auto replaced = [&](const QByteArray& from, const QByteArray& to) {
    QByteArray b = good;
    const qsizetype at = b.indexOf(from);
    EXPECT_GE(at, 0);
    return b.replace(at, from.size(), to);
  };
  QByteArray nanLine = good;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(nanLine.data() + kJwcFixedBytes, &nan, 4);
  struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"not a JWC file", QByteArray("JwwData.") + QByteArray(3000, 'x')},
      {"a count that is no number", replaced("3,2,3,1,", "3,z,3,1,")},
      {"a negative count", replaced("3,2,3,1,", "3,-2,3,1,")},
      {"more records than bytes", replaced("3,2,3,1,", "3,2,3,9999,")},
      {"a pool ending before it begins", replaced("0000:0000, ", "0000:FFFF, ")},
      {"a pool past the end", replaced("0000:0000, 0000:00", "0000:0000, 00FF:00")},
      {"a pool address that is no number", replaced("0000:0000, ", "0000:00G0, ")},
      {"a header real that is no number", replaced("12.614,12.614", "12.614,12.6x4")},
      {"a header real beyond float32", replaced("12.614,12.614", "12.614,1e39")},
      {"a non-finite coordinate", nanLine},
      {"a truncated file", good.left(good.size() - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedSettings settings;
    settings.get().dimension.set<uint8_t>(0, 42);
    TjwData component;
    component.sakuzu_time = 77;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.jwc"));
    WriteFile(path, c.bytes);
    Drawing d;
    ScopedScriptedDialogs dialogs;
    const DrawingFileResult r = jwcopen(path, d, {}, &component);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("broken.jwc: "))) << r.message.toStdString();
    EXPECT_EQ(settings.get().dimension.get<uint8_t>(0), 42);
    EXPECT_EQ(component.sakuzu_time, 77);
  }
}

// Every truncation of the fixture is refused (the names close the file) without a read past the end.
TEST(JwcRead, EveryTruncationIsRefused) {
  const QByteArray good = HandMadeJwc('f');
  for (qsizetype n = 0; n < good.size(); ++n) {
    const JwcReadResult r = ReadJwcArchive(good.left(n), QStringLiteral("t.jwc"));
    ASSERT_FALSE(r.archive) << n;
    ASSERT_FALSE(r.error.isEmpty());
  }
  EXPECT_TRUE(ReadJwcArchive(good, QStringLiteral("t.jwc")).archive);
}

// Pool addresses: the written form, and the reading rule for a ':' in sixth place.
TEST(JwcPoolAddress, FormsAndReading) {
  EXPECT_EQ(JwcPoolAddress(298), QByteArray("0000:012A"));
  EXPECT_EQ(JwcPoolAddress(0x12345678), QByteArray("1234:5678"));
  struct Case {
    const char* field;
    std::optional<int64_t> value;
  } cases[] = {
      {"0000:0000", 0}, {" 0000:012A", 298}, {"0000:012a", 298}, {"X0001:0000", 0x10000}, {"12A", 0x12A},
      {"", std::nullopt}, {"00:G1", std::nullopt}, {"-1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(ReadJwcPoolAddress(c.field), c.value);
  }
}

}  // namespace
}  // namespace kelvo
