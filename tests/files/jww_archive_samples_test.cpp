// JWW files written by other programs: complete reads, read-write round trips, and truncated or
// corrupted copies that must give a message, never a crash.
#include "files/jww_archive.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <random>

#include <sys/stat.h>

namespace kelvo {
namespace {

QByteArray LoadSample(const QString& name) {
  QFile f(test::SamplePath(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  return f.readAll();
}

struct SampleCounts {
  const char* name;
  uint32_t version;
  size_t sen, enko, ten, moji;
};

// Counts per class of the main list, as the files hold them; none of these has dimensions,
// solids, inserts, block definitions or images.
const SampleCounts kSamples[] = {
    {"jww/mokuzo-heimen-v600.jww", 600, 751, 20, 0, 9},
    {"jww/sample-v600.jww", 600, 592, 64, 19, 20},
    {"jww/shikichi-v600.jww", 600, 9, 0, 0, 0},
    {"jww/template-v700.jww", 700, 1, 0, 0, 0},
    {"jww/test1-v600.jww", 600, 1642, 4, 4, 36},
};

// Tests that read the shared samples skip where the machine has none.
class JwwArchiveSamples : public ::testing::Test {
 protected:
  void SetUp() override { KELVO_REQUIRE_SAMPLES(); }
};

TEST_F(JwwArchiveSamples, EverySampleReadsCompletely) {
  for (const SampleCounts& s : kSamples) {
    SCOPED_TRACE(s.name);
    const JwwReadResult r = jwwRead(test::SamplePath(s.name));
    ASSERT_TRUE(r.archive) << r.error.toStdString();
    const JwwArchive& a = *r.archive;
    std::printf("%s: version %u, lines %zu, arcs %zu, points %zu, texts %zu, dimensions %zu, solids %zu, "
                "inserts %zu, block definitions %d with %zu entities, images %zu\n",
                s.name, a.JWWHd.JW_DATA_VERSION, a.JwwSen.size(), a.JwwEnko.size(), a.JwwTen.size(),
                a.JwwMoji.size(), a.JwwSunpou.size(), a.JwwSolid.size(), a.JwwBlock.size(),
                a.JwwBlockList.BlockListCount(), a.JwwBlockList.DataList().size(), a.JwwBundleImage.size());
    EXPECT_EQ(a.JWWHd.JW_DATA_VERSION, s.version);
    EXPECT_EQ(a.JwwSen.size(), s.sen);
    EXPECT_EQ(a.JwwEnko.size(), s.enko);
    EXPECT_EQ(a.JwwTen.size(), s.ten);
    EXPECT_EQ(a.JwwMoji.size(), s.moji);
    EXPECT_TRUE(a.JwwSunpou.empty() && a.JwwSolid.empty() && a.JwwBlock.empty());
    EXPECT_EQ(a.JwwBlockList.BlockListCount(), 0);
    // Plausible contents: group scales are positive, texts carry strings.
    for (const JWWGLay& g : a.JWWHd.GLay) EXPECT_GT(g.m_adScale, 0.0);
    for (const CDataMoji& m : a.JwwMoji) EXPECT_FALSE(m.m_string.isEmpty());

    const JwwCheckResult c = jwwCheck(test::SamplePath(s.name));
    EXPECT_TRUE(c.ok) << c.error.toStdString();
    EXPECT_EQ(c.head.m_nZumen, a.JWWHd.m_nZumen);
    EXPECT_TRUE(c.head.m_strMemo.isEmpty());
  }
}

// Counts and round trips do not notice two fields of the same width read in each other's place.
// Values taken from a hex dump of the real file, each recognisable by its meaning, pin the fields
// at the start, the middle and the end of the header where the file holds them.
TEST_F(JwwArchiveSamples, HeaderFieldsLandWhereARealFileHoldsThem) {
  const JwwReadResult r = jwwRead(test::SamplePath("jww/mokuzo-heimen-v600.jww"));
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  const JWWHead& h = r.archive->JWWHd;
  EXPECT_EQ(h.m_nZumen, 4u);
  EXPECT_EQ(h.GLay[0].m_anGLay, 3u);
  EXPECT_EQ(h.GLay[1].m_anGLay, 2u);
  EXPECT_EQ(h.GLay[14].m_adScale, 100.0);
  EXPECT_EQ(h.GLay[15].m_adScale, 1.0);
  EXPECT_EQ(h.GLay[0].m_aanLay[0], 3u);
  EXPECT_EQ(h.GLay[0].m_aanLay[1], 2u);
  EXPECT_EQ(h.m_nMaxDrawWid, 100u);
  EXPECT_EQ(h.m_nMemoriMode, 1u);
  EXPECT_EQ(h.m_dMemoriHyoujiMin, 15.0);
  EXPECT_EQ(h.m_DpMemoriKijunTen_x, -148.5);
  EXPECT_EQ(h.m_DpMemoriKijunTen_y, -105.0);
  EXPECT_EQ(h.m_dKageIdo, 36.0);
  EXPECT_EQ(h.m_dTenkuuZuEnkoR, 50.0);
  EXPECT_EQ(h.m_dZoom[7].m_dZoomJumpBairitsu, 1.0);
  EXPECT_EQ(h.m_dZoom[7].m_nZoomJumpGLay, 0xFFFFFFFFu);
  EXPECT_EQ(h.m_adFukusenSuuchi[0], 4900.0);
  EXPECT_EQ(h.m_Pen[0].m_m_aPenColor, 0xFFFFFFu);
  EXPECT_EQ(h.m_PrtPen[2].m_anPrtPenWidth, 2u);
  EXPECT_EQ(h.m_PrtPen[2].m_adPrtTenHankei, 0.3);
  EXPECT_EQ(h.m_alLType1[0], (JWWLType1{0x99999999u, 4, 1, 10}));
  EXPECT_EQ(h.m_alLType2[4], (JWWLType2{0xCCB2B32Au, 2, 7, 2, 25}));
  EXPECT_EQ(h.m_alLType3[3], (JWWLType1{0xFFFE7FFFu, 32, 4, 40}));
  EXPECT_EQ(h.m_nPrtDispOnlyNonDraw, 10u);
  EXPECT_EQ(h.m_lnDrawTime, 53u);
  EXPECT_EQ(h.m_dEye_H_ichi_1, static_cast<uint32_t>(-4500));
  EXPECT_EQ(h.m_dEye_H_ichi_3, static_cast<uint32_t>(-4500));
  EXPECT_EQ(h.m_dEye_Z_Ichi_2, 1000000.0);
  EXPECT_NEAR(h.m_dEye_V_Ichi_3, 35.2644, 1e-4);
  EXPECT_EQ(h.m_SolidColor, 0x808080u);
  EXPECT_EQ(h.m_PenSxf[2].m_m_aPenColor, 255u);
  EXPECT_EQ(h.m_PrtPenSxf[1].m_astrUDColorName, QByteArray("black"));
  EXPECT_EQ(h.m_PrtPenSxf[2].m_aPrtpenColor, 255u);
  EXPECT_EQ(h.m_PrtPenSxf[16].m_astrUDColorName, QByteArray("darkgray"));
  EXPECT_EQ(h.m_PrtPenSxf[16].m_aPrtpenColor, 0x808080u);
  EXPECT_EQ(h.m_alLType1Sxf[1], (JWWLType1{0xFFFFFFFFu, 32, 1, 10}));
  EXPECT_EQ(h.m_Moji[0], (JWWMojiStyle{2.0, 2.0, 0.0, 1}));
  EXPECT_EQ(h.m_Moji[9], (JWWMojiStyle{10.0, 10.0, 1.0, 5}));
  EXPECT_EQ(h.m_dMojiSizeX, 2.5);
  EXPECT_EQ(h.m_nMojiColor, 1u);
  EXPECT_EQ(h.m_nMojiShu, 2u);
  EXPECT_EQ(h.m_dMojiSeiriGyouKan, 5.0);
  EXPECT_EQ(h.m_adMojiKijunZureX[0], -1.0);
  EXPECT_EQ(h.m_adMojiKijunZureY[2], 1.0);
}

// The same for the entity bodies: first objects of each class, values from the hex dump.
TEST_F(JwwArchiveSamples, EntityFieldsLandWhereARealFileHoldsThem) {
  const JwwReadResult plan = jwwRead(test::SamplePath("jww/mokuzo-heimen-v600.jww"));
  ASSERT_TRUE(plan.archive) << plan.error.toStdString();
  const JwwArchive& a = *plan.archive;

  const CDataSen& line = a.JwwSen[0];
  EXPECT_EQ(line.Root, (CData{0, 9, 2, 0, 0, 0, 0}));
  EXPECT_NEAR(line.m_start_x, -22.0, 1e-4);
  EXPECT_NEAR(line.m_start_y, -24.5, 1e-4);
  EXPECT_NEAR(line.m_end_x, -22.0, 1e-4);
  EXPECT_NEAR(line.m_end_y, -59.5, 1e-4);

  const CDataEnko& arc = a.JwwEnko[0];
  EXPECT_EQ(arc.Root, (CData{0, 1, 1, 0, 0, 0, 0}));
  EXPECT_NEAR(arc.m_start_x, -47.8019, 1e-4);
  EXPECT_NEAR(arc.m_start_y, -42.7105, 1e-4);
  EXPECT_NEAR(arc.m_dHankei, 0.3, 1e-6);
  EXPECT_DOUBLE_EQ(arc.m_radKaishiKaku, 3.141592653589793);
  EXPECT_DOUBLE_EQ(arc.m_radEnkoKaku, 1.5707963267948966);
  EXPECT_DOUBLE_EQ(arc.m_radKatamukiKaku, -1.5707963267948966);
  EXPECT_EQ(arc.m_dHenpeiRitsu, 1.0);
  EXPECT_EQ(arc.m_bZenEnFlg, 0u);

  const CDataMoji& text = a.JwwMoji[0];
  EXPECT_EQ(text.Root, (CData{0, 1, 2, 0, 0, 0, 0}));
  EXPECT_NEAR(text.m_start_x, -38.4278, 1e-4);
  EXPECT_NEAR(text.m_end_x, -29.9278, 1e-4);
  EXPECT_NEAR(text.m_end_y, -43.8205, 1e-4);
  EXPECT_EQ(text.m_nMojiShu, 4u);
  EXPECT_EQ(text.m_dSizeX, 4.0);
  EXPECT_EQ(text.m_dSizeY, 4.0);
  EXPECT_EQ(text.m_dKankaku, 0.5);
  EXPECT_EQ(text.m_degKakudo, 0.0);
  EXPECT_EQ(text.m_strFontName, QByteArray("\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"));  // ＭＳ ゴシック
  EXPECT_EQ(text.m_string, QByteArray("\x82\x63\x82\x6a"));                                        // ＤＫ

  const JwwReadResult office = jwwRead(test::SamplePath("jww/sample-v600.jww"));
  ASSERT_TRUE(office.archive) << office.error.toStdString();
  const CDataTen& point = office.archive->JwwTen[0];
  EXPECT_EQ(point.Root, (CData{0, 1, 1, 0, 5, 0, 64}));
  EXPECT_NEAR(point.m_start_x, -104.4930, 1e-4);
  EXPECT_NEAR(point.m_start_y, -82.0530, 1e-4);
  EXPECT_EQ(point.m_bKariten, 0u);
}

TEST_F(JwwArchiveSamples, MemoOfASampleIsConvertedFromCp932) {
  const JwwCheckResult c = jwwCheck(test::SamplePath("jww/mokuzo-heimen-v600.jww"));
  ASSERT_TRUE(c.ok);
  EXPECT_TRUE(c.JwFile_Koment.startsWith(QString::fromUtf8("木造平面"))) << c.JwFile_Koment.toStdString();
}

// A version-700 file of another program whose strings are all in the UTF-16 form, with block
// definitions and inserts: it reads whole, and what is written of it reads back the same.
TEST_F(JwwArchiveSamples, Utf16StringFileReadsWithItsBlocks) {
  const QByteArray original = LoadSample("jww/blocks-v700-utf16.jww");
  const JwwReadResult r = ReadJwwArchive(original, "blocks-v700-utf16.jww");
  ASSERT_TRUE(r.archive) << r.error.toStdString();
  const JwwArchive& a = *r.archive;
  EXPECT_EQ(a.JWWHd.JW_DATA_VERSION, 700u);
  EXPECT_EQ(a.JwwBlockList.BlockListCount(), 2);
  EXPECT_FALSE(a.JwwBlock.empty());
  EXPECT_FALSE(a.JwwMoji.empty());
  for (const CDataMoji& m : a.JwwMoji) EXPECT_TRUE(IsJwwUtf16String(m.m_string));
  EXPECT_TRUE(jwwCheck(test::SamplePath("jww/blocks-v700-utf16.jww")).ok);
  const JwwEncodeResult written = EncodeJwwArchive(a);
  ASSERT_TRUE(written.ok()) << written.error.toStdString();
  const JwwReadResult again = ReadJwwArchive(written.bytes, "again.jww");
  ASSERT_TRUE(again.archive) << again.error.toStdString();
  EXPECT_TRUE(*again.archive == a);
}

// The seed files of the fuzz target (hand-made, one per version form) all read.
TEST(JwwArchiveSeeds, FuzzSeedFilesRead) {
  const QDir dir(test::DataPath("jww_archive_fuzz_corpus"));
  const QStringList files = dir.entryList({"*.jww"}, QDir::Files);
  EXPECT_FALSE(files.isEmpty());
  for (const QString& name : files) {
    const JwwReadResult r = jwwRead(dir.filePath(name));
    EXPECT_TRUE(r.archive) << r.error.toStdString();
  }
}

// Names that are no readable drawing give a message at once: a FIFO is refused, not waited on.
TEST(JwwArchiveFiles, UnreadableNamesGiveAMessage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath("pipe.jww");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString empty = dir.filePath("empty.jww");
  QFile f(empty);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.jww"));

  const struct {
    QString path;
    const char* start;
  } cases[] = {
      {test::DataPath("no-such-file.jww"), "no-such-file.jww: "},
      {fifo, "pipe.jww: 通常のファイルではありません"},
      {dir.filePath("folder.jww"), "folder.jww: 通常のファイルではありません"},
      {empty, "empty.jww: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const JwwReadResult r = jwwRead(c.path);
    EXPECT_FALSE(r.archive);
    EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(c.start))) << r.error.toStdString();
    EXPECT_FALSE(jwwCheck(c.path).ok);
  }
}

// Read, write, read gives the same records; write, read, write gives the same bytes.
TEST_F(JwwArchiveSamples, ReadWriteRoundTrips) {
  for (const SampleCounts& s : kSamples) {
    SCOPED_TRACE(s.name);
    const QByteArray original = LoadSample(s.name);
    const JwwReadResult first = ReadJwwArchive(original, s.name);
    ASSERT_TRUE(first.archive) << first.error.toStdString();
    const JwwEncodeResult written = EncodeJwwArchive(*first.archive);
    ASSERT_TRUE(written.ok()) << written.error.toStdString();
    const JwwReadResult second = ReadJwwArchive(written.bytes, "written.jww");
    ASSERT_TRUE(second.archive) << second.error.toStdString();

    JwwArchive expected = *first.archive;
    expected.JWWHd.JW_DATA_VERSION = std::max(expected.JWWHd.JW_DATA_VERSION, 700u);
    EXPECT_TRUE(*second.archive == expected);
    EXPECT_EQ(EncodeJwwArchive(*second.archive).bytes, written.bytes);
    // These files are grouped by class already, so a version-700 file comes back byte for byte.
    if (s.version == 700) {
      EXPECT_EQ(written.bytes, original);
    }
  }
}

// Every prefix of a version-600 file is incomplete; cut files and flipped bytes give a message or
// records, never a crash (the sanitizers watch).
TEST_F(JwwArchiveSamples, TruncatedAndCorruptedFilesNeverCrash) {
  const QByteArray sample = LoadSample("jww/sample-v600.jww");
  ASSERT_FALSE(sample.isEmpty());
  const int size = static_cast<int>(sample.size());
  for (int cut = 0; cut < size; cut += (cut < 16000 ? 97 : 13)) {
    const JwwReadResult r = ReadJwwArchive(sample.left(cut), "cut.jww");
    EXPECT_FALSE(r.archive) << cut;
    EXPECT_TRUE(r.error.startsWith("cut.jww: ")) << cut;
  }

  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> position(0, size - 1);
  std::uniform_int_distribution<int> value(0, 255);
  int refused = 0;
  for (int round = 0; round < 400; ++round) {
    QByteArray bad = sample;
    const int flips = 1 + round % 8;
    // Half the rounds hit the entity lists only, where tags, counts and lengths live.
    std::uniform_int_distribution<int> bodyPosition(14518, size - 1);
    for (int i = 0; i < flips; ++i) bad[round % 2 ? bodyPosition(random) : position(random)] = char(value(random));
    const JwwReadResult r = ReadJwwArchive(bad, "bad.jww");
    if (!r.archive) {
      ++refused;
      EXPECT_TRUE(r.error.startsWith("bad.jww: ")) << r.error.toStdString();
    }
  }
  EXPECT_GT(refused, 0);

  // The hand of a hostile writer: every count and length set to its largest value in turn.
  const QByteArray template700 = LoadSample("jww/template-v700.jww");
  for (int at = 14470 - 64; at < template700.size() - 1; ++at) {
    QByteArray bad = template700;
    bad[at] = char(0xFF);
    bad[at + 1] = char(0xFF);
    (void)ReadJwwArchive(bad, "ff.jww");
  }
}

}  // namespace
}  // namespace kelvo
