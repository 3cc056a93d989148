// JWW files written by other programs open as drawings with every element the archive level read,
// block inserts expanded; saved and opened again they give the same file; cut and corrupted copies
// give a message, never a crash.
#include "files/jww_archive.h"
#include "files/jww_convert.h"
#include "settings/canvas_settings.h"
#include "support/qstring_print.h"
#include "support/quiet_dialogs.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <random>

namespace kelvo {
namespace {

[[maybe_unused]] const bool kQuiet = test::InstallQuietDialogs();

class JwwConvertSamples : public ::testing::Test {
 protected:
  void SetUp() override { KELVO_REQUIRE_SAMPLES(); }
};

const char* const kSamples[] = {"jww/mokuzo-heimen-v600.jww", "jww/sample-v600.jww", "jww/shikichi-v600.jww",
                                "jww/template-v700.jww", "jww/test1-v600.jww", "jww/blocks-v700-utf16.jww"};

// Opened with the program's own pens and text styles, each real file names the texts it shows in
// another colour than their pen, counted as a small independent reading of the files' text
// records counts them: a text of style n (by the order its size first appears) shows the colour
// of pen 5, 1, 1, 2, 2, 3, 3, 4, 4 for the last digit of n from 0 to 9.
TEST_F(JwwConvertSamples, TextsShownInAnotherColourAreCountedAtTheOpen) {
  const struct {
    const char* name;
    int texts;
  } cases[] = {{"jww/blocks-v700-utf16.jww", 6}, {"jww/fuse-solids.jww", 82}, {"jww/mokuzo-heimen-v600.jww", 9},
               {"jww/sample-v600.jww", 8},       {"jww/shikichi-v600.jww", 0}, {"jww/template-v700.jww", 0},
               {"jww/test1-v600.jww", 16}};
  const CanvasSettings look;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing d;
    d.pens.Pen_color = look.Pen_color;
    d.FMyMoziRetu = look.FMyMoziRetu;
    const DrawingFileResult r = ReadJwwDrawing(test::SamplePath(QString::fromLatin1(c.name)), d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.changed, c.texts == 0 ? QString()
                                      : QStringLiteral("文字の色 %1個（ファイルの線色ではなく文字種の色にしました）").arg(c.texts));
  }
}

std::map<ZuDrawType, size_t> Counts(const Drawing& d) {
  std::map<ZuDrawType, size_t> n;
  for (const Rdata& r : d.store.Fdata) ++n[r.ztyp];
  return n;
}

// The entities of a definition and of the definitions it inserts, by the kind they become; a
// definition is entered once per insert path, never inside itself.
void CountDefinition(const TJWWBlockList& blocks, uint32_t number, std::map<ZuDrawType, size_t>& n,
                     std::vector<uint32_t>& open) {
  if (std::find(open.begin(), open.end(), number) != open.end()) return;
  CDataList def;
  if (!blocks.GetBlockList(static_cast<int32_t>(number), def)) return;
  open.push_back(number);
  for (int32_t j = 0; j < def.Count; ++j) {
    switch (blocks.GetCDataType(static_cast<int32_t>(number), j)) {
      case CDataType::Sen: ++n[DrSen]; break;
      case CDataType::Enko: ++n[Dren]; break;
      case CDataType::Ten: ++n[DrTen]; break;
      case CDataType::Moji: ++n[DrMozi]; break;
      case CDataType::Sunpou: ++n[DrSen]; ++n[DrMozi]; break;
      case CDataType::Block: {
        CDataBlock b;
        blocks.GetCDataBlock(static_cast<int32_t>(number), j, b);
        CountDefinition(blocks, b.m_n_Number, n, open);
        break;
      }
      default: break;
    }
  }
  open.pop_back();
}

// What the archive level read, by the element kind each entity becomes. None of these files holds
// elements the conversion drops (pen 0, points at the centre, empty texts), which the equality
// below would show.
std::map<ZuDrawType, size_t> ArchiveCounts(const JwwArchive& a) {
  std::map<ZuDrawType, size_t> n;
  n[DrSen] = a.JwwSen.size() + a.JwwSunpou.size();
  n[DrTen] = a.JwwTen.size() + 2 * a.JwwSunpou.size();
  n[Dren] = a.JwwEnko.size();
  n[DrMozi] = a.JwwMoji.size() + a.JwwSunpou.size();
  for (const CDataBlock& b : a.JwwBlock) {
    std::vector<uint32_t> open;
    CountDefinition(a.JwwBlockList, b.m_n_Number, n, open);
  }
  for (auto it = n.begin(); it != n.end();) it = it->second == 0 ? n.erase(it) : std::next(it);
  return n;
}

TEST_F(JwwConvertSamples, EverySampleOpensWithEveryElement) {
  for (const char* name : kSamples) {
    SCOPED_TRACE(name);
    const JwwReadResult read = jwwRead(test::SamplePath(name));
    ASSERT_TRUE(read.archive) << read.error.toStdString();
    Drawing d;
    const DrawingFileResult r = ReadJwwDrawing(test::SamplePath(name), d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const std::map<ZuDrawType, size_t> counts = Counts(d);
    std::printf("%s: lines %zu, arcs %zu, points %zu, texts %zu (inserts %zu, definitions %d)\n", name,
                counts.count(DrSen) ? counts.at(DrSen) : 0, counts.count(Dren) ? counts.at(Dren) : 0,
                counts.count(DrTen) ? counts.at(DrTen) : 0, counts.count(DrMozi) ? counts.at(DrMozi) : 0,
                read.archive->JwwBlock.size(), read.archive->JwwBlockList.BlockListCount());
    EXPECT_EQ(counts, ArchiveCounts(*read.archive));
    EXPECT_EQ(d.store.FStrList.size(), static_cast<qsizetype>(counts.count(DrMozi) ? counts.at(DrMozi) : 0));
    for (const JWWGLay& g : read.archive->JWWHd.GLay) EXPECT_GT(g.m_adScale, 0.0);
  }
}

// Values pinned from the files: where a text and a line of the plan land, the UTF-16 texts of the
// block file.
TEST_F(JwwConvertSamples, ElementsLandWhereTheFilePutsThem) {
  Drawing plan;
  ASSERT_TRUE(ReadJwwDrawing(test::SamplePath("jww/mokuzo-heimen-v600.jww"), plan).ok);
  EXPECT_EQ(plan.FPapa_No, 4);
  EXPECT_EQ(plan.FGrupe_Scale[14], 100.0);
  const Rdata& line = plan.store.Fdata[0];
  EXPECT_EQ(line.ztyp, DrSen);
  EXPECT_NEAR(line.x1, -22.0 + 148.5, 1e-4);
  EXPECT_NEAR(line.y2, -59.5 + 105.5, 1e-4);
  EXPECT_EQ(line.typ, 9);
  EXPECT_EQ(line.col, 2);
  const auto text = std::find_if(plan.store.Fdata.begin(), plan.store.Fdata.end(),
                                 [](const Rdata& r) { return r.ztyp == DrMozi; });
  ASSERT_NE(text, plan.store.Fdata.end());
  EXPECT_EQ(plan.store.FStrList[text->s], QString::fromUtf8("ＤＫ"));
  EXPECT_EQ(text->m_h, 40);
  EXPECT_NEAR(text->mx1, -38.4278 + 148.5, 1e-4);
  EXPECT_EQ(plan.FMyMoziRetu[text->no].Haba, 40);
  EXPECT_TRUE(plan.JwFile_Koment.startsWith(QString::fromUtf8("木造平面")));

  Drawing blocks;
  ASSERT_TRUE(ReadJwwDrawing(test::SamplePath("jww/blocks-v700-utf16.jww"), blocks).ok);
  EXPECT_EQ(blocks.store.FStrList.size(), 6);
  EXPECT_TRUE(blocks.store.FStrList.contains(QStringLiteral("Printer_Orientation = 0")));
  EXPECT_TRUE(blocks.store.FStrList.contains(QStringLiteral("View_Direct2d = 1")));
}

std::vector<Rdata> ByKind(const Drawing& d) {
  std::vector<Rdata> out(d.store.Fdata.begin(), d.store.Fdata.end());
  std::stable_sort(out.begin(), out.end(), [](const Rdata& a, const Rdata& b) { return a.ztyp < b.ztyp; });
  return out;
}

// Opening a file, saving it and opening the saved file gives the same drawing. (Saving that again
// may differ in the last bit of an arc angle: degrees and radians do not convert back exactly.)
TEST_F(JwwConvertSamples, SavedSamplesOpenAndSaveTheSame) {
  for (const char* name : kSamples) {
    SCOPED_TRACE(name);
    Drawing d;
    ASSERT_TRUE(ReadJwwDrawing(test::SamplePath(name), d).ok);
    const JwwEncodeResult first = EncodeJwwArchive(DrawingToJww(d));
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    const JwwReadResult again = ReadJwwArchive(first.bytes, "again.jww");
    ASSERT_TRUE(again.archive) << again.error.toStdString();
    Drawing back;
    ASSERT_TRUE(JwwToDrawing(*again.archive, back, {}).ok);
    EXPECT_EQ(Counts(back), Counts(d));
    EXPECT_EQ(back.names, d.names);
    EXPECT_EQ(back.layerBar, d.layerBar);
    // The saved file holds each kind in the order the drawing held it.
    const std::vector<Rdata> expected = ByKind(d), got = ByKind(back);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const Rdata &e = expected[i], &b = got[i];
      EXPECT_EQ(b.ztyp, e.ztyp);
      if (e.ztyp != DrMozi) { EXPECT_EQ(b.col, e.col); }  // a text is written with its style's pen
      EXPECT_EQ(b.glp, e.glp);
      EXPECT_EQ(b.lay, e.lay);
      EXPECT_NEAR(b.x1, e.x1, 1e-9);  // the first coordinate of every kind
      EXPECT_NEAR(b.y2, e.y2, 1e-9);
    }
  }
}

// Cut and flipped copies of a file with blocks give a drawing or a message, never a crash.
TEST_F(JwwConvertSamples, CorruptedFilesNeverCrash) {
  QFile f(test::SamplePath("jww/blocks-v700-utf16.jww"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray sample = f.readAll();
  const int size = static_cast<int>(sample.size());
  std::mt19937 random(7);
  std::uniform_int_distribution<int> position(0, size - 1);
  std::uniform_int_distribution<int> value(0, 255);
  int converted = 0;
  for (int round = 0; round < 300; ++round) {
    QByteArray bad = round % 3 == 0 ? sample.left(position(random)) : sample;
    for (int i = 0; i < 1 + round % 6; ++i) bad[position(random) % bad.size()] = char(value(random));
    const JwwReadResult r = ReadJwwArchive(bad, "bad.jww");
    if (!r.archive) continue;
    Drawing d;
    if (JwwToDrawing(*r.archive, d, {}).ok) ++converted;
    (void)JwwToDrawing(*r.archive, d, JwwOpenSettingsRec{true, true, true, 0}, JwwOpenMode::View);
    (void)EncodeJwwArchive(DrawingToJww(d));
  }
  EXPECT_GT(converted, 0);
}

}  // namespace
}  // namespace kelvo
