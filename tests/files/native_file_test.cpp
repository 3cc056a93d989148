// The native drawing file: the writer against a file made by hand from the section tables, a full
// drawing through save and open, every older layout, the open options, pictures, viewer reads
// and the program-wide records a read may or may not change.
#include "files/native_archive.h"
#include "files/native_bytes_fixture.h"
#include "files/native_drawing_compare.h"
#include "files/native_file.h"
#include "platform/charset.h"
#include "platform/gui/dialogs.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cmath>
#include <iterator>

namespace kelvo {
namespace {

using test::NativeBytes;
using test::SmallNativeFile;

// Checks saving and opening native drawings from several sides. Files made by hand in the fixture
// are fed to the reader and compared with the writer's output, so the two are not just checked
// against each other. Other tests go from a drawing to bytes or a file and back, or look at the
// stored archive in between. Program settings feed the open options and the records, so tests that
// depend on them put a settings object in place first. Scripted dialogs record messages, and some
// tests expect none.
NativeOpenSettingsRec AllOptions() {
  NativeOpenSettingsRec o;
  o.FontMei_Han = o.Mozicol_Han = o.MoziFutosa_Han = o.Sencol_Han = o.SenHaba_Han = o.Gamencol_Han = true;
  return o;
}

// Settings holding the small drawing's records and every open option.
struct SmallSettings {
  // The member s is declared below but is constructed before this body runs, so the settings are
  // changed within its scope. A test creates this object before it encodes or reads, since both
  // look at the settings at that moment.
  SmallSettings() {
    test::FillSmallRecords(s.get().dimension, s.get().command, s.get().outlineText, s.get().fillTextures);
    s.get().nativeOpen = AllOptions();
  }
  ScopedSettings s;
};

// Gives an empty path when the file cannot be opened or is written short. The file is closed when
// f goes out of scope, so the reader can open it once this returns.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
  return path;
}

// A 1 x 1 pixel 24-bit bitmap.
QByteArray TinyBitmap() {
  NativeBytes b;
  // 14 bytes of file header and 40 of info header put the pixels at offset 54. The single row has
  // 3 bytes in blue, green, red order and is padded to 4, which gives the size of 58.
  b.u8('B').u8('M').u32(58).u32(0).u32(54);
  b.u32(40).i32(1).i32(1).u16(1).u16(24).u32(0).u32(4).i32(2835).i32(2835).u32(0).u32(0);
  b.u8(0x10).u8(0x20).u8(0x30).u8(0);
  return b.bytes();
}

NativeFileRead ReadBytes(const QByteArray& bytes, Drawing& out, NativeReadOptions options = NativeReadOptions::Main(false)) {
  return ReadNativeDrawing(bytes, QStringLiteral("test.kdv"), out, options);
}

// Gives -1 for equal arrays. If one is the start of the other, the result is the shorter length:
// abc against ab gives 2.
qsizetype FirstDifference(const QByteArray& a, const QByteArray& b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i)
    if (a[i] != b[i]) return i;
  return a.size() == b.size() ? -1 : n;
}

TEST(NativeFile, WriterProducesTheBytesOfTheSectionTables) {
  SmallSettings settings;
  Drawing d;
  test::FillSmallDrawing(d);
  // The records come from the settings, which SmallSettings has filled with the patterns of the
  // hand-made file; with other settings the settings block would differ.
  const NativeEncodeResult written = EncodeNativeDrawing(d, NativeProgramRecords::FromSettings(), d.JwFile_Koment);
  ASSERT_TRUE(written.ok()) << written.error.toStdString();
  const QByteArray expected = SmallNativeFile("4.10");
  // The drawing also holds a solid triangle, so equal sizes show that it was left out. The offset
  // from FirstDifference can be looked up against NativeSections.
  EXPECT_EQ(written.bytes.size(), expected.size());
  EXPECT_EQ(FirstDifference(written.bytes, expected), -1);
}

// A line shorter than 1e-5 is not read in, measured along the line: near the limit, where each
// extent alone is below it but the length is not, and where the length meets it exactly.
TEST(NativeFile, LinesAtTheShortLimitAreJudgedByTheirLength) {
  const double below = std::nextafter(1e-5, 0.0);
  // Lengths decide: 0.8e-5 in both directions gives about 1.13e-5 and stays, 0.7e-5 gives about
  // 0.99e-5 and goes. The square of 1e300 overflows to infinity, and such a line has to stay too.
  const struct {
    double dx, dy;
    bool kept;
  } cases[] = {
      {1e-5, 0, true},         {0, -1e-5, true},    {below, 0, false},   {0, 0, false},
      {0.8e-5, 0.8e-5, true},  {-0.8e-5, 0.7e-5, true}, {0.7e-5, 0.7e-5, false}, {1e300, 1e300, true},
      {3e-6, -4e-6, false},    {6e-6, 8e-6, false},  // 9.999999999999999e-6
  };
  Drawing d;
  for (const auto& c : cases) {
    Rdata line;
    line.ztyp = DrSen, line.typ = 1, line.col = 1;
    line.x2 = c.dx, line.y2 = c.dy;  // from the origin: the differences are exact
    d.store.Filedata_add(line);
  }
  ASSERT_EQ(d.store.Fdata.size(), std::size(cases));
  const NativeEncodeResult bytes = EncodeNativeDrawing(d, NativeProgramRecords::FromSettings(), QString());
  ASSERT_TRUE(bytes.ok());
  Drawing read;
  ASSERT_TRUE(ReadBytes(bytes.bytes, read).result.ok);
  size_t at = 0;
  // The index at walks over the lines read back and moves on only for kept cases. A line wrongly
  // kept or dropped shifts the pairs or fails the final count.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Rdata& written = d.store.Fdata[i];
    if (!cases[i].kept) continue;
    ASSERT_LT(at, read.store.Fdata.size());
    EXPECT_EQ(read.store.Fdata[at].x2, written.x2);
    EXPECT_EQ(read.store.Fdata[at].y2, written.y2);
    ++at;
  }
  EXPECT_EQ(at, read.store.Fdata.size());
}

TEST(NativeFile, HandMadeFileReadsIntoTheDrawingItDescribes) {
  SmallSettings settings;
  ScopedScriptedDialogs dialogs;
  Drawing expected;
  test::FillSmallDrawing(expected);
  expected.store.Fdata.pop_back();  // the solid triangle is not stored
  Drawing read;
  const NativeFileRead r = ReadBytes(SmallNativeFile("4.10"), read);
  ASSERT_TRUE(r.result.ok) << r.result.message.toStdString();
  test::ExpectSameDrawing(read, expected);
  EXPECT_EQ(r.records.dimension, settings.s.get().dimension);
  ASSERT_TRUE(r.records.fillTextures);
  EXPECT_EQ(*r.records.fillTextures, settings.s.get().fillTextures);
  EXPECT_FALSE(r.records.panelState);
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

// A drawing with every kind of element, texts in Japanese, pictures and every table set.
struct FullDrawing {
  QTemporaryDir dir;
  Drawing d;
  FullDrawing() {
    test::FillSmallDrawing(d);
    d.store.FStrList.clear();
    d.store.All_clear();
    for (int i = 0; i < 256; ++i) d.store.FRead_Check[i] = test::small::ReadCheck(i) == 0 ? 1 : 2;
    d.layerBar.FR_ban[4] = 3;
    const QString bmp = WriteFile(dir, QStringLiteral("図.bmp"), TinyBitmap());
    for (int i = 0; i < 300; ++i) {
      Rdata e;
      e.glp = static_cast<uint8_t>(i % 16);
      e.lay = static_cast<uint8_t>((i * 7) % 16);
      e.col = static_cast<uint8_t>(1 + i % 10);
      switch (i % 4) {
        case 0:
          // Line types stay within 1 to 9, as the reader drops lines and arcs of type 0 and 10.
          e.ztyp = DrSen, e.typ = static_cast<uint8_t>(1 + i % 9);
          e.x1 = i * 0.1, e.y1 = -i * 1e-3, e.x2 = i + 1.0 / 3, e.y2 = 1e6 - i, e.z1 = i, e.z2 = -i;
          // Both casts wrap once i passes 255: at 256, sflg1 is 0 and sflg2 is 65792 - 65536 =
          // 256.
          e.sflg1 = static_cast<uint8_t>(i), e.sflg2 = static_cast<uint16_t>(i * 257);
          break;
        case 1:
          // The index is taken before the append, so the text points at the string added next: i =
          // 1 gets 0, i = 5 gets 1.
          e.ztyp = DrMozi, e.s = static_cast<int32_t>(d.store.FStrList.size());
          // The character 𠮷 is not in CP932 and takes two UTF-16 units, so this text survives only
          // if the file keeps UTF-16.
          d.store.FStrList.append(QStringLiteral("文字%1 ｶﾀｶﾅ 𠮷").arg(i));
          e.mx1 = i, e.my1 = i / 7.0, e.mx2 = i + 10, e.my2 = i / 7.0, e.kakudo = i % 360;
          // Style numbers stay within 1 to 60. The writer turns 0 and 61 into 60, which would
          // spoil the comparison.
          e.no = static_cast<uint8_t>(1 + i % 60), e.y_t = i % 2 ? 32 : 0;
          e.mflg1 = 1, e.itaric = i % 2, e.nini = 3, e.futosa = 4, e.f_no = 5;
          break;
        case 2:
          e.ztyp = Dren, e.typ = static_cast<uint8_t>(1 + i % 9);
          e.ex1 = i, e.ey1 = -i, e.r = 0.5 + i, e.henpei = 1.0 / (1 + i % 3), e.kaisikaku = i % 360;
          e.syurokaku = (i * 3) % 360, e.katamuki = 1.5, e.eflg1 = 1, e.eflg2 = 2, e.eflg3 = 3;
          break;
        default:
          e.ztyp = DrTen, e.tx1 = i, e.ty1 = i * 2.5, e.tz1 = 0.125, e.tflg1 = 4, e.tflg2 = 5;
          break;
      }
      d.store.Filedata_add(e);
    }
    d.store.FStrList.append(QString());  // an empty string survives too
    d.store.BitMapdata_add(10.25, 20.5, 110.25, 95.5, 3, 4, bmp, 0, false);
    d.store.BitMapdata_add(-5, 0, 5, 10, 15, 15, bmp, 0, false);
  }
};

TEST(NativeFile, FullDrawingSurvivesSaveAndOpen) {
  SmallSettings settings;
  ScopedScriptedDialogs dialogs;
  FullDrawing full;
  const QString path = full.dir.filePath(QStringLiteral("全部.kdv"));
  const DrawingFileResult saved = Qz_save_bk(path, full.d);
  ASSERT_TRUE(saved.ok) << saved.message.toStdString();

  Drawing back;
  const DrawingFileResult opened = Qz_Open(path, back);
  ASSERT_TRUE(opened.ok) << opened.message.toStdString();
  test::ExpectSameDrawing(back, full.d);
  EXPECT_TRUE(dialogs->shown.isEmpty());
  // Picture frames travel as two-decimal numbers in picture units: corners exactly, sizes within
  // a hundredth of a unit.
  const double unit = NativePictureDivisor(full.d.FPapa_No) / 678 * 0.01;
  // The corners 10.25, 20.5, -5 and 0 have at most two decimals, so they come back unchanged;
  // widths and heights are converted and rounded. ExpectSameDrawing leaves pictures out, so they
  // are checked here.
  for (int slot = 0; slot < 2; ++slot) {
    const RBitMapData& a = full.d.store.MyBitMapData[slot];
    const RBitMapData& b = back.store.MyBitMapData[slot];
    EXPECT_EQ(b.FileName, a.FileName);
    EXPECT_EQ(b.x1, a.x1);
    EXPECT_EQ(b.y1, a.y1);
    EXPECT_NEAR(b.x2, a.x2, unit);
    EXPECT_NEAR(b.y2, a.y2, unit);
    EXPECT_EQ(b.glp, a.glp);
    EXPECT_EQ(b.lay, a.lay);
  }
}

TEST(NativeFile, OpenOptionsOffKeepTheLookAndTakeTheRest) {
  ScopedScriptedDialogs dialogs;
  struct Case {
    const char* name;
    bool NativeOpenSettingsRec::*option;
  };
  const Case cases[] = {{"none", nullptr},
                        {"font names", &NativeOpenSettingsRec::FontMei_Han},
                        {"text colours", &NativeOpenSettingsRec::Mozicol_Han},
                        {"text weights", &NativeOpenSettingsRec::MoziFutosa_Han},
                        {"pen colours", &NativeOpenSettingsRec::Sencol_Han},
                        {"pen widths", &NativeOpenSettingsRec::SenHaba_Han},
                        {"screen colour", &NativeOpenSettingsRec::Gamencol_Han}};
  Drawing file;
  test::FillSmallDrawing(file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NativeReadOptions options;
    if (c.option) options.open.*c.option = true;
    Drawing configured;  // the look configured before the open
    configured.FMyMoziRetu[7].fontname.assign("Configured");
    configured.FMyMoziRetu[7].col = 0x123456;
    configured.FMyMoziRetu[7].Futosa = 900;
    configured.pens.Pen_color[9] = 0xABCDEF;
    configured.pens.Pen_width[9] = 99;
    configured.Color = 0x00FFFFFF;
    // Only the look is copied into the target, so scales, layers and fills can match the file only
    // if the read brought them in.
    Drawing read = {};
    read.FMyMoziRetu = configured.FMyMoziRetu;
    read.pens = configured.pens;
    read.Color = configured.Color;
    ASSERT_TRUE(ReadBytes(SmallNativeFile("4.10"), read, options).result.ok);

    const auto& o = options.open;
    const Rmoziretu2& got = read.FMyMoziRetu[7];
    const Rmoziretu2& want = file.FMyMoziRetu[7];
    const Rmoziretu2& kept = configured.FMyMoziRetu[7];
    // The expected side is picked by the option. With weights switched on, style 7 has to read 400
    // + 7 = 407, otherwise the configured 900 stays.
    EXPECT_EQ(got.fontname.bytes(), (o.FontMei_Han ? want : kept).fontname.bytes());
    EXPECT_EQ(got.Pfontname.bytes(), (o.FontMei_Han ? want : kept).Pfontname.bytes());
    EXPECT_EQ(got.col, (o.Mozicol_Han ? want : kept).col);
    EXPECT_EQ(got.PBcol, (o.Mozicol_Han ? want : kept).PBcol);
    EXPECT_EQ(got.Futosa, (o.MoziFutosa_Han ? want : kept).Futosa);
    EXPECT_EQ(read.pens.Pen_color[9], (o.Sencol_Han ? file : configured).pens.Pen_color[9]);
    EXPECT_EQ(read.pens.Pen_width[9], (o.SenHaba_Han ? file : configured).pens.Pen_width[9]);
    EXPECT_EQ(read.Color, (o.Gamencol_Han ? file : configured).Color);
    // Always taken from the file.
    EXPECT_EQ(got.Haba, want.Haba);
    EXPECT_EQ(got.takasa, want.takasa);
    EXPECT_EQ(got.Pitch, want.Pitch);
    // Entry 0 holds the background and comes from the file even when the pen colour option is off;
    // entry 9 above follows the option.
    EXPECT_EQ(read.pens.Pen_color[0], test::small::kBackground);
    EXPECT_EQ(read.pens.Senpitch, file.pens.Senpitch);
    EXPECT_EQ(read.pens.Pen_Tenkei, file.pens.Pen_Tenkei);
    EXPECT_EQ(read.FGrupe_Scale, file.FGrupe_Scale);
    EXPECT_TRUE(read.layerBar == file.layerBar);
    EXPECT_TRUE(read.Betanuri[3] == file.Betanuri[3]);
  }
}

// What each older layout holds, read from files made by hand from the old section tables.
TEST(NativeFile, OlderLayoutsReadAsTheirVersionSays) {
  // The flags say what a version is expected to bring: refusal, the current layout, a layer-state
  // table, a panel state and a grid. 4.1 must read like 4.10, and abc like 1.2, which has none of
  // the last three.
  struct Case {
    QByteArray version;
    bool refused, current, layerStates, panel, grid;
  };
  const Case cases[] = {
      {"4.10", false, true, true, false, true},  {"4.1", false, true, true, false, true},
      {"4.11", true, false, false, false, false}, {"4.0", false, false, true, false, true},
      {"3.5", false, false, true, false, true},  {"3.17", false, false, true, false, true},
      {"1.30", false, false, false, false, false}, {"1.0", false, false, false, true, false},
      {"abc", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version.toStdString());
    ScopedSettings scoped;
    scoped.get().nativeOpen = AllOptions();
    // With the option off, old files must take syo_gcolor as screen colour, while current files
    // leave the colour set in read below.
    scoped.get().nativeOpen.Gamencol_Han = false;
    scoped.get().nativeOpen.syo_gcolor = 0x0000FF;
    // Index 5 is the third path of group 1, 1 * 3 + 2, the one checked at the end. Texture(5) is
    // not empty, so the file's path and the configured one cannot be mistaken for each other.
    scoped.get().fillTextures[5] = QStringLiteral("configured.png");
    ScopedScriptedDialogs dialogs;
    Drawing read;
    read.Color = 0x00ABCDEF;
    const NativeFileRead r = ReadBytes(SmallNativeFile(c.version), read);
    if (c.refused) {
      // The bytes of 4.11 follow the current layout, so the refusal rests on the version number
      // alone.
      EXPECT_FALSE(r.result.ok);
      EXPECT_TRUE(r.result.message.startsWith(QStringLiteral("下位ﾊﾞ-ｼﾞｮﾝでは")));
      continue;
    }
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString();
    EXPECT_EQ(read.JwFile_Koment, test::small::Comment());
    EXPECT_EQ(FromCp932(read.FMyMoziRetu[1].fontname.bytes()), test::small::FontName(1));
    EXPECT_EQ(read.FMyMoziRetu[5].Haba, test::small::Haba(5));
    EXPECT_EQ(read.FMyMoziRetu[5].Futosa, test::small::Futosa(5));
    EXPECT_EQ(read.store.FStrList, test::small::Strings());
    EXPECT_EQ(read.names.layer[17], test::small::LayerName(17));
    EXPECT_EQ(read.pens.Pen_width[3], test::small::PenWidth(3));
    ASSERT_EQ(read.store.Fdata.size(), 4u);
    const Rdata& line = read.store.Fdata[0];
    const Rdata& text = read.store.Fdata[1];
    const Rdata& arc = read.store.Fdata[2];
    EXPECT_EQ(line.x2, 110.125);
    EXPECT_EQ(line.z1, c.current ? 1.5 : 0.0);
    EXPECT_EQ(text.no, 5);
    EXPECT_EQ(text.futosa, c.current ? 3 : 1);
    EXPECT_EQ(text.itaric, c.current ? 1 : 0);
    EXPECT_EQ(text.mflg1, 1);
    EXPECT_EQ(arc.kaisikaku, 45);
    // Old files take the ten old pen colours never, newer ones by the option.
    EXPECT_EQ(read.pens.Pen_color[2], c.current ? test::small::PenColor(2) : Drawing().pens.Pen_color[2]);
    // The screen colour: left alone by current files with the option off, the configured one for old files.
    EXPECT_EQ(read.Color, c.current ? 0x00ABCDEFu : 0x0000FFu);
    EXPECT_EQ(read.pens.Pen_color[0], test::small::kBackground);
    // Files without the layer-state table derive it from the effective states: 0 and 2 stay, others 1.
    for (int i : {1, 2, 3}) {
      // For 1, 2 and 3 the read state is 1, 2, 0 and the stored layer state 2, 0, 1. They differ
      // at each index, so a value taken from the wrong table is noticed.
      const uint8_t e = test::small::ReadCheck(i);
      EXPECT_EQ(read.layerBar.LCheck[i], c.layerStates ? test::small::LayerState(i) : e == 0 || e == 2 ? e : 1);
    }
    EXPECT_EQ(r.records.panelState.has_value(), c.panel);
    EXPECT_EQ(r.records.fillTextures.has_value(), c.current);
    EXPECT_EQ(read.Betanuri[1].filepath_f, c.current ? test::small::Texture(5) : QStringLiteral("configured.png"));
    EXPECT_EQ(read.grid.Grd_Kakudo, c.grid ? 30.0 : 0.0);
  }
}

TEST(NativeFile, VersionsAndPictureEntriesUsePointWhateverTheLocale) {
  const QLocale previous;
  // German writes a decimal comma. The default locale is global to the process, so it has to be
  // put back at the end for the tests that follow.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(NativeVersionNumber(QStringLiteral("4.10")), 4.1);
  EXPECT_EQ(NativeVersionNumber(QStringLiteral("4,10")), 1.2);
  // The value -3.125 is exact in binary and lies halfway, so -3.13 shows that this half is rounded
  // away from zero.
  EXPECT_EQ(FormatNativePictureEntry({QStringLiteral("a.bmp"), 1.5, 2.25, -3.125, 4, 5, 6}),
            QStringLiteral("^@BMa.bmp,1.50,2.25,-3.13,4.00,5,6"));
  QLocale::setDefault(previous);
}

TEST(NativeFile, PictureEntriesParseFromTheRight) {
  // The file name has a comma of its own, so the six numbers must be split off from the right end.
  const auto e = ParseNativePictureEntry(QStringLiteral("^@BMC:\\図面,写真\\a.png,12.50,3.00,1.00,-2.00,3,4"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->file, QStringLiteral("C:\\図面,写真\\a.png"));
  EXPECT_EQ(e->width, 12.5);
  EXPECT_EQ(e->y, -2);
  EXPECT_EQ(e->lay, 4);
  // Three ways to fail: a field that is not a number, a missing prefix, and five fields instead of
  // six.
  EXPECT_FALSE(ParseNativePictureEntry(QStringLiteral("^@BMa.png,1,2,x,4,5,6")));
  EXPECT_FALSE(ParseNativePictureEntry(QStringLiteral("a.png,1,2,3,4,5,6")));
  EXPECT_FALSE(ParseNativePictureEntry(QStringLiteral("^@BMa.png,1,2,3,4,5")));
}

TEST(NativeFile, PicturesAreFoundBesideTheDrawingOrBecomeTextsOfTheirFrame) {
  QTemporaryDir dir;
  ScopedScriptedDialogs dialogs;
  WriteFile(dir, QStringLiteral("moved.bmp"), TinyBitmap());
  const double D = NativePictureDivisor(3);  // the small drawing's paper
  const QStringList entries = {
      FormatNativePictureEntry({QStringLiteral("C:\\elsewhere\\moved.bmp"), 100, 50, 10, 20, 1, 2}),
      FormatNativePictureEntry({QStringLiteral("/nowhere/lost.bmp"), 678, 10, 30, 40, 5, 6}),
  };
  // Read from a path, not from bytes, because the search needs the drawing's directory.
  const QString path = WriteFile(dir, QStringLiteral("p.kdv"), SmallNativeFile("4.10", nullptr, entries));
  Drawing read;
  ASSERT_TRUE(ReadNativeDrawingFile(path, read, NativeReadOptions::Main(false)).result.ok);
  const RBitMapData& found = read.store.MyBitMapData[0];
  EXPECT_EQ(QFileInfo(found.FileName).fileName(), QStringLiteral("moved.bmp"));
  EXPECT_EQ(found.x1, 10);
  // A width of 100 picture units becomes 100 * D / 678 in the drawing and is added to the left
  // corner at 10.
  EXPECT_NEAR(found.x2, 10 + 100 * D / 678, 1e-9);
  EXPECT_TRUE(read.store.MyBitMapData[1].FileName.isEmpty());
  ASSERT_EQ(read.store.Fdata.size(), 5u);
  const Rdata& lost = read.store.Fdata.back();
  EXPECT_EQ(lost.ztyp, DrMozi);
  // The text keeps the whole entry as its string, so file name and frame are not lost.
  EXPECT_EQ(read.store.FStrList[lost.s], entries[1]);
  EXPECT_EQ(lost.mx1, 30);
  EXPECT_EQ(lost.my1, 40);
  EXPECT_NEAR(lost.mx2, 30 + 678 * D / 678, 1e-9);  // the frame's width in millimetres
  EXPECT_EQ(lost.glp, 5);
  EXPECT_EQ(lost.lay, 6);
  EXPECT_EQ(lost.no, 1);
}

TEST(NativeFile, FortyPicturesComeBackInTheirSlots) {
  QTemporaryDir dir;
  ScopedScriptedDialogs dialogs;
  const QString bmp = WriteFile(dir, QStringLiteral("p.bmp"), TinyBitmap());
  Drawing d;
  for (int i = 0; i < kPictureSlots; ++i) ASSERT_TRUE(d.store.BitMapdata_add(i, 0, i + 1, 1, 0, 0, bmp, 0, false));
  const QString path = dir.filePath(QStringLiteral("forty.kdv"));
  ASSERT_TRUE(Qz_save_bk(path, d).ok);
  Drawing back;
  ASSERT_TRUE(Qz_Open_view(path, back).ok);
  for (int i = 0; i < kPictureSlots; ++i) EXPECT_EQ(back.store.MyBitMapData[i].x1, i);
  EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST(NativeFile, ElementRulesOfTheWriterAndReader) {
  ScopedScriptedDialogs dialogs;
  Drawing d;
  d.store.FStrList = {QStringLiteral("a"), QStringLiteral("b")};
  // Pushes straight into Fdata so that out-of-range styles reach the writer without passing
  // through Filedata_add.
  auto text = [&](uint8_t no) {
    Rdata t;
    t.ztyp = DrMozi, t.col = 1, t.no = no, t.s = 1, t.m_h = 5, t.m_w = 6, t.m_pt = 7;
    d.store.Fdata.push_back(t);
  };
  text(0);
  text(61);
  text(60);
  Rdata box;
  box.ztyp = DrBox, box.typ = 1, box.col = 1, box.x2 = 5;
  d.store.Filedata_add(box);
  Rdata arc;
  arc.ztyp = Dren, arc.typ = 1, arc.col = 1, arc.r = 2, arc.ez1 = 9, arc.katamukiz = 3;
  d.store.Filedata_add(arc);
  const NativeEncodeResult bytes = EncodeNativeDrawing(d, NativeProgramRecords::FromSettings(), QString());
  ASSERT_TRUE(bytes.ok());
  const NativeReadResult archive = ReadNativeArchive(bytes.bytes, QStringLiteral("x.kdv"));
  ASSERT_TRUE(archive.archive);
  ASSERT_EQ(archive.archive->elements.size(), 4u);  // the rectangle part is not stored
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(archive.archive->elements[i].no, 60);
    EXPECT_EQ(archive.archive->elements[i].m_h, 0);
    EXPECT_EQ(archive.archive->elements[i].m_pt, 0);
  }
  EXPECT_EQ(archive.archive->elements[3].ez1, 0);
  EXPECT_EQ(archive.archive->elements[3].katamukiz, 0);
  EXPECT_EQ(archive.archive->elements[3].r, 2);

  // Lines too short and lines or arcs of line type 0 or 10 are not read in.
  NativeArchive a;
  Rdata shortLine;
  // 5e-6 is half the limit of 1e-5. The copy type0 gets a length of 5 instead, so only its line
  // type can cause the drop.
  shortLine.ztyp = DrSen, shortLine.typ = 1, shortLine.col = 1, shortLine.x2 = 5e-6;
  Rdata type0 = shortLine;
  type0.x2 = 5, type0.typ = 0;
  Rdata type10 = arc;
  type10.typ = 10;
  Rdata kept = type0;
  kept.typ = 9;
  a.elements = {shortLine, type0, type10, kept};
  Drawing read;
  ASSERT_TRUE(ReadBytes(EncodeNativeArchive(a).bytes, read).result.ok);
  ASSERT_EQ(read.store.Fdata.size(), 1u);
  EXPECT_EQ(read.store.Fdata[0].typ, 9);
}

TEST(NativeFile, WriteLayersAboveFifteenBecomeZero) {
  Drawing d;
  // A group has layers 0 to 15, so 16 is the first value out of range and 15 the last that has to
  // stay.
  d.layerBar.FR_ban[2] = 16;
  d.layerBar.FR_ban[3] = 15;
  const NativeEncodeResult bytes = EncodeNativeDrawing(d, NativeProgramRecords::FromSettings(), QString());
  EXPECT_EQ(d.layerBar.FR_ban[2], 16);  // the drawing saved is not changed
  NativeArchive a = *ReadNativeArchive(bytes.bytes, QStringLiteral("x.kdv")).archive;
  EXPECT_EQ(a.FR_ban[2], 0);
  EXPECT_EQ(a.FR_ban[3], 15);
  // The same rule when a file holds one.
  QByteArray file = SmallNativeFile("4.10");
  test::NativeSections s;
  SmallNativeFile("4.10", &s);
  // Paper number 1 byte, sixteen scales of 8, write group and layer 2, read states 256, then index
  // 4 of the write layers: 391 bytes into the block. The value there was 15 - 4 = 11.
  file[s.layerBlock + 1 + 16 * 8 + 2 + 256 + 4] = char(200);
  a = *ReadNativeArchive(file, QStringLiteral("x.kdv")).archive;
  EXPECT_EQ(a.FR_ban[4], 0);
}

TEST(NativeFile, ViewerReadLeavesHiddenLayersAndProgramRecordsAlone) {
  ScopedScriptedDialogs dialogs;
  ScopedSettings scoped;
  scoped.get().dimension.bytes.fill(0xEE);
  scoped.get().fillTextures[0] = QStringLiteral("mine.png");
  const ProgramSettings before = scoped.get();
  QTemporaryDir dir;
  // Of the small drawing's elements only the line lies on a layer whose state is not 0.
  const QString path = WriteFile(dir, QStringLiteral("v.kdv"), SmallNativeFile("4.10"));
  // Layer indexes are group * 16 + layer: the line has 20, state 20 % 3 = 2; text, arc and point
  // have 63, 240 and 120, state 0.
  Drawing view;
  view.JwFile_Koment = QStringLiteral("preview");
  ASSERT_TRUE(Qz_Open_view(path, view).ok);
  EXPECT_EQ(view.store.Fdata.size(), 1u);
  EXPECT_EQ(scoped.get().dimension, before.dimension);
  EXPECT_EQ(scoped.get().fillTextures, before.fillTextures);

  // The main open is the counterpart: hidden elements are kept and the file's records go into the
  // settings. It has to come after the viewer checks, since it changes what they compare.
  Drawing main;
  ASSERT_TRUE(Qz_Open(path, main).ok);
  EXPECT_EQ(main.store.Fdata.size(), 4u);
  EXPECT_NE(scoped.get().dimension, before.dimension);
  EXPECT_EQ(scoped.get().fillTextures[0], test::small::Texture(0));
}

TEST(NativeFile, CopyIntoAViewerLeavesHiddenLayersAndKeepsItsComment) {
  ScopedScriptedDialogs dialogs;
  ScopedSettings scoped;
  scoped.get().dimension.bytes.fill(0x11);
  Drawing src;
  test::FillSmallDrawing(src);
  Drawing dst;
  dst.JwFile_Koment = QStringLiteral("viewer");
  ASSERT_TRUE(Qz_save_open(src, dst).ok);
  EXPECT_EQ(dst.JwFile_Koment, QStringLiteral("viewer"));
  EXPECT_EQ(dst.store.Fdata.size(), 1u);
  EXPECT_EQ(dst.FGrupe_Scale, src.FGrupe_Scale);
  EXPECT_EQ(scoped.get().dimension.bytes[0], 0x11);
}

TEST(NativeFile, LayerNamesKeepTheirShortStringLayout) {
  LayerNames names;
  names.layer[0] = QStringLiteral("壁");
  names.layer[255] = QStringLiteral("12345678");
  names.group[15] = QStringLiteral("１階平面図です");  // 14 bytes in CP932
  const auto bytes = EncodeLayerNames(names);
  EXPECT_EQ(bytes[0], 2);
  // Layer entries take 9 bytes and group entries 17, length byte included. Group names start at
  // 256 * 9 = 2304, so the length of group 15 is at 2304 + 255 = 2559.
  EXPECT_EQ(bytes[255 * 9], 8);
  EXPECT_EQ(bytes[256 * 9 + 15 * 17], 14);
  EXPECT_TRUE(DecodeLayerNames(bytes) == names);
}

TEST(NativeFile, HeadingGivesTheCommentOfEveryLayout) {
  // 3.17 stores the comment in CP932 and the other two in UTF-16, so the heading has to choose the
  // encoding from the version.
  for (const QByteArray& version : {QByteArray("4.10"), QByteArray("3.5"), QByteArray("3.17")}) {
    const NativeHeading h = ReadNativeHeading(SmallNativeFile(version));
    EXPECT_TRUE(h.ok);
    EXPECT_EQ(h.comment, test::small::Comment()) << version.toStdString();
  }
}

}  // namespace
}  // namespace kelvo
