// The settings export file and the paint-page files: a file built by hand from the offset table
// reads into the expected values and writes back to the same bytes; cut and corrupted files are
// refused with a message.
#include "settings/settings_export_file.h"

#include "platform/charset.h"
#include "settings/unusual_record.h"
#include "support/qstring_print.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace kelvo {
namespace {

// Little-endian pokes into a byte array, at offsets taken from the file's table.
void Put32(QByteArray& b, qsizetype at, uint32_t v) { qToLittleEndian(v, b.data() + at); }
void Put16(QByteArray& b, qsizetype at, uint16_t v) { qToLittleEndian(v, b.data() + at); }
// The append helpers grow the array by one little-endian value, so the order of the calls decides
// the layout. The Put helpers overwrite in place and need the bytes at that offset to exist
// already.
void Append32(QByteArray& b, uint32_t v) {
  char c[4];
  qToLittleEndian(v, c);
  b.append(c, 4);
}
void Append16(QByteArray& b, uint16_t v) {
  char c[2];
  qToLittleEndian(v, c);
  b.append(c, 2);
}
// A text of the file: signed byte count including the zero character, UTF-16LE.
void AppendText(QByteArray& b, const QString& s) {
  // The count is in bytes and covers the terminator: "床.png" has 5 characters, so (5 + 1) * 2 =
  // 12. An empty text still has the count 2 and takes 6 bytes in all.
  Append32(b, static_cast<uint32_t>((s.size() + 1) * 2));
  for (QChar c : s) Append16(b, c.unicode());
  Append16(b, 0);
}

// A small export file written from the offset table, not by the program's writer.
QByteArray HandMadeExport() {
  // The fixed part is 4914 zeroed bytes, so a field not poked below reads as zero or false. What
  // follows it has variable length and must be appended in file order.
  QByteArray b(4914, '\0');
  Put32(b, 0, 100);
  Put32(b, 4 + 4 * 13, 9);          // spen_w set 1, pen 4
  Put32(b, 124, 1);                 // pwno
  Put32(b, 128 + 4 * 3, 0x0000FF);  // Pen_color[3]
  Put32(b, 1156 + 4 * 10, 0x00FF00);
  Put32(b, 2184 + 4 * 1, 0xFF0000);
  float r = 0.3f;
  uint32_t bits;
  // Copies the bit pattern; converting 0.3f to an integer would store 0 instead.
  std::memcpy(&bits, &r, 4);
  Put32(b, 3212 + 4 * 2, bits);     // Pen_Tenkei[2]
  b[4240 + 5] = 7;                  // Pen_width[5]
  b[4497] = 1;                      // PriMOkime, unaligned
  Put32(b, 4498, 0x112233);         // gcolor
  Put32(b, 4498 + 4 * 7, 2);        // RingHan
  Put32(b, 4498 + 4 * 15, 45);      // DridoL2
  b[4562 + 2] = 1;                  // scl_han
  b[4562 + 12] = 1;                 // En_Henkan
  Put32(b, 4575, 1);                // Gamen_Nomi
  b[4579 + 1] = 1;                  // jSencol_Han
  Put32(b, 4582 + 4 * 10, 5);       // jww_Mozi_PenNo[10]
  Put32(b, 4626 + 4 * 3, 7);        // Pen10_HozonBan
  b[4643] = 1;                      // jpgtobmp
  Put32(b, 4644, 2);                // Bittukatyp
  b[4648] = 1;                      // hozyosen_del
  Put32(b, 4649 + 8, 3);            // key_kasoku
  const double wait = 1.25;
  uint64_t wbits;
  std::memcpy(&wbits, &wait, 8);
  // The double goes in as two halves, low half first, which together form its eight little-endian
  // bytes at 4661.
  Put32(b, 4661, static_cast<uint32_t>(wbits));
  Put32(b, 4665, static_cast<uint32_t>(wbits >> 32));
  Put32(b, 4669 + 4 * 5, 13);       // syo_yosiNo
  Put32(b, 4669 + 4 * 6, 42);       // syo_MoziNo
  b[4697 + 14] = 1;                 // setf_open[14]
  b[4712] = 1;                      // kage_on
  // A group is six 32-bit values and seven single bytes, 31 bytes in all, then three texts. The
  // values depend on group and position so that a misplaced read shows: in group 2 the sixth value
  // is 2 * 16 + 5 = 0x25 and the last byte is 6 + 2 = 8.
  for (int g = 0; g < 16; ++g) {
    for (int c = 0; c < 6; ++c) Append32(b, static_cast<uint32_t>(g * 16 + c));
    for (int k = 0; k < 7; ++k) b.append(static_cast<char>(k + g));
    AppendText(b, g == 3 ? QStringLiteral("床.png") : QString());
    AppendText(b, QString());
    AppendText(b, QString());
  }
  // Styles run from 0 to 60, so there are 61 of them. Each has three 32-bit values, five 16-bit
  // values and one byte, 23 bytes in all, before its two texts.
  for (int s = 0; s <= 60; ++s) {
    Append32(b, static_cast<uint32_t>(s)), Append32(b, 0), Append32(b, 0);
    // The third value, -2, is stored as 0xFFFE and must come back signed in Pitch.
    Append16(b, 25), Append16(b, 30), Append16(b, static_cast<uint16_t>(-2)), Append16(b, 400), Append16(b, 1);
    b.append(static_cast<char>(s));
    AppendText(b, s == 1 ? QStringLiteral("ＭＳ 明朝") : QStringLiteral("Arial"));
    AppendText(b, QStringLiteral("Arial"));
  }
  for (int k = 0; k < 5; ++k) {
    AppendText(b, QStringLiteral("自由%1").arg(k + 1));
    AppendText(b, QString());
  }
  return b;
}

// The expected values are the literals poked above, so a wrong offset shared by reader and writer
// can't hide here. The final comparison of bytes also covers the parts that have no check of their
// own.
TEST(SettingsExportFile, AHandMadeFileReadsIntoItsValuesAndWritesBackTheSameBytes) {
  const QByteArray bytes = HandMadeExport();
  const SettingsExportRead read = ReadSettingsExport(bytes);
  ASSERT_TRUE(read.record) << read.error.toStdString();
  const Tsyoki_data& r = *read.record;
  EXPECT_EQ(r.spen_w[13], 9);
  EXPECT_EQ(r.pwno, 1);
  EXPECT_EQ(r.Pen_color[3], 0x0000FFu);
  EXPECT_EQ(r.PrPen_color[10], 0x00FF00u);
  EXPECT_EQ(r.Prdot_color[1], 0xFF0000u);
  EXPECT_EQ(r.Pen_Tenkei[2], 0.3f);
  EXPECT_EQ(r.Pen_width[5], 7);
  EXPECT_TRUE(r.PriMOkime);
  EXPECT_EQ(r.gcolor, 0x112233u);
  EXPECT_EQ(r.RingHan, 2);
  EXPECT_EQ(r.DridoL2, 45);
  EXPECT_TRUE(r.scl_han);
  EXPECT_TRUE(r.En_Henkan);
  EXPECT_FALSE(r.Hozyo_Out);
  EXPECT_EQ(r.Gamen_Nomi, 1);
  EXPECT_TRUE(r.jSencol_Han);
  EXPECT_EQ(r.jww_Mozi_PenNo[10], 5);
  EXPECT_EQ(r.Pen10_HozonBan, 7);
  EXPECT_TRUE(r.jpgtobmp);
  EXPECT_FALSE(r.BitDrawtyp);
  EXPECT_EQ(r.Bittukatyp, 2);
  EXPECT_TRUE(r.hozyosen_del);
  EXPECT_EQ(r.key_kasoku, 3);
  EXPECT_EQ(r.T_time, 1.25);
  EXPECT_EQ(r.syo_yosiNo, 13);
  EXPECT_EQ(r.syo_MoziNo, 42);
  EXPECT_TRUE(r.setf_open[14]);
  EXPECT_FALSE(r.setf_open[0]);
  EXPECT_TRUE(r.kage_on);
  EXPECT_EQ(r.Betanuri[3].Filepath_d, QStringLiteral("床.png"));
  EXPECT_EQ(r.Betanuri[2].leiya_f2, 0x25u);
  EXPECT_EQ(r.Betanuri[2].Houkou_f, 8);
  EXPECT_EQ(r.SMoziRetu[1].fontname.bytes(), ToCp932(QStringLiteral("ＭＳ 明朝")));
  EXPECT_EQ(r.SMoziRetu[60].Pitch, -2);
  EXPECT_EQ(r.SMoziRetu[60].fontNo, 60);
  EXPECT_EQ(r.kbFont.fontname[4].bytes(), ToCp932(QStringLiteral("自由5")));
  EXPECT_EQ(WriteSettingsExport(r), bytes);
}

// Complements the hand-made file, which leaves many fields at zero: here the writer's output goes
// straight back through the reader and the whole record is compared.
TEST(SettingsExportFile, EveryFieldSurvivesWriteAndRead) {
  const Tsyoki_data r = test::UnusualRecord();
  const SettingsExportRead read = ReadSettingsExport(WriteSettingsExport(r));
  ASSERT_TRUE(read.record);
  Tsyoki_data expected = r;
  for (Rmoziretu2& m : expected.SMoziRetu) m.mozi_ari = 0;  // not stored
  // These come back as zeros whatever the record held, so the expected copy is cleared too.
  expected.yobi_data.fill(0);
  EXPECT_TRUE(*read.record == expected);
}

TEST(SettingsExportFile, CutAndCorruptedFilesAreRefusedWithAMessage) {
  const QByteArray good = HandMadeExport();
  // 4914 ends the fixed part, and 31 skips group 0's six 32-bit values and seven bytes.
  const qsizetype firstText = 4914 + 31;  // the count of group 0's first picture name
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", QByteArray()});
  cases.push_back({"three bytes", good.left(3)});
  cases.push_back({"fixed part cut", good.left(4600)});
  // The file ends with an empty text, so this leaves only half of its two-byte terminator.
  cases.push_back({"last text cut", good.left(good.size() - 1)});
  cases.push_back({"bytes after the last text", good + QByteArray(2, '\0')});
  QByteArray other = good;
  Put32(other, 0, 101);
  cases.push_back({"another version", other});
  // As signed counts these are -16, an odd 3, a 0 with no room for the terminator, and an even,
  // positive 2147483646 that runs far past the end of the file.
  for (uint32_t count : {0xFFFFFFF0u, 3u, 0u, 0x7FFFFFFEu}) {
    QByteArray b = good;
    Put32(b, firstText, count);
    cases.push_back({"bad count", b});
  }
  QByteArray noZero = good;
  // Skips the 4-byte count to reach the low byte of the terminator; the count itself stays valid.
  noZero[firstText + 4] = 'x';  // the empty name's terminating zero
  cases.push_back({"text without its zero", noZero});
  for (const Case& c : cases) {
    const SettingsExportRead read = ReadSettingsExport(c.bytes);
    EXPECT_FALSE(read.record) << c.what;
    EXPECT_FALSE(read.error.isEmpty()) << c.what;
  }
  // The refusal must quote the version number that was found.
  EXPECT_TRUE(ReadSettingsExport(other).error.contains(QStringLiteral("101")));
}

PaintPageData SamplePaintData(bool withPictures) {
  PaintPageData d;
  for (int r = 0; r < 10; ++r) {
    // The third value runs from -3 to 6, so negative numbers are covered as well.
    d.sizes[r] = {r + 10, r + 20, r - 3};
    d.textColours[r] = 0x100u + r;
    d.penColours[r] = 0x200u + r;
    d.fontNames[r] = r % 2 ? QStringLiteral("ＭＳ ゴシック") : QString();
    d.radii[r] = 0.1f * r;
  }
  d.widths = std::array<int32_t, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  d.background = 0x123456;
  for (int g = 0; g < 16; ++g) d.paint[g].beta_gura_e = static_cast<uint8_t>(g);
  d.textMode = 2, d.lineMode = 3;
  // Without this step the optional pictures stay unset, which differs from a set of empty names.
  if (withPictures) {
    FillTexturePaths p;
    p[5] = QStringLiteral("tex.png");
    d.pictures = p;
  }
  return d;
}

// Comparing the whole data also checks that pictures are absent after reading a file written
// without them, not merely empty.
TEST(PaintPageFile, TheReadLayoutWithAndWithoutPicturesReadsBack) {
  for (bool pictures : {false, true}) {
    const PaintPageData d = SamplePaintData(pictures);
    const PaintPageRead read = ReadPaintPageFile(WritePaintPageReadLayout(d), 0);
    ASSERT_TRUE(read.data) << read.error.toStdString();
    EXPECT_TRUE(*read.data == d) << pictures;
  }
}

// The save writes all 61 styles, while the reader returns only the ten rows of the tab passed as
// its second argument. The two sides therefore use different structures and are compared field by
// field.
TEST(PaintPageFile, WhatTheSaveWritesReadsBack) {
  PaintPageSave s;
  for (int st = 0; st <= 60; ++st) {
    s.styles[st].Haba = static_cast<uint16_t>(st);
    s.styles[st].col = static_cast<uint32_t>(st * 2);
    s.styles[st].fontname.assign(ToCp932(QStringLiteral("体%1").arg(st)));
  }
  s.penColours[0] = 0xAA;
  s.screenColours[1] = 0xBB;
  s.paint[15].Houkou_f = 3;
  s.textMode = 1;
  s.radii[9] = 0.7f;
  s.pictures[47] = QStringLiteral("最後.bmp");
  const QByteArray bytes = WritePaintPageFile(s);
  // The last two terms are the 48 picture names, whose counts take 2 bytes here, not 4. The 47
  // empty ones need 2 + 2 bytes each; "最後.bmp" has 6 characters plus the zero, so 2 + 2 * 7 = 16.
  EXPECT_EQ(bytes.size(), 61 * 188 + 810 + 2 * 257 * 4 + 8 * 4 + 6 + 3 * 4 + 16 * 31 + 2 * 4 + 40 +
                              47 * 4 + (2 + 2 * 7));
  const PaintPageRead read = ReadPaintPageFile(bytes, 2);
  ASSERT_TRUE(read.data) << read.error.toStdString();
  // A row maps to style tab * 10 + row + 1, counting rows from 0. Row 9 is thus style 30 with
  // colour 30 * 2 = 60, and row 3 is style 24.
  EXPECT_EQ(read.data->sizes[0][0], 21);  // tab 2, row 1: style 21
  EXPECT_EQ(read.data->textColours[9], 60u);
  EXPECT_EQ(read.data->fontNames[3], QStringLiteral("体24"));
  EXPECT_EQ(read.data->penColours[0], 0xAAu);
  EXPECT_EQ(read.data->background, 0xBBu);
  EXPECT_EQ(read.data->paint[15].Houkou_f, 3);
  EXPECT_EQ(read.data->textMode, 1);
  EXPECT_EQ(read.data->radii[9], 0.7f);
  // Pen widths are optional: this layout yields none, while the other layout returns them.
  EXPECT_FALSE(read.data->widths);
  EXPECT_EQ((*read.data->pictures)[47], QStringLiteral("最後.bmp"));
}

// The cases include a valid settings export, since a file of the wrong kind must be refused too,
// not read as paint data.
TEST(PaintPageFile, FilesOfNeitherLayoutAreRefused) {
  const QByteArray good = WritePaintPageReadLayout(SamplePaintData(true));
  std::vector<QByteArray> cases = {QByteArray(), good.left(100), good.left(good.size() - 1),
                                   good + QByteArray(1, '\0'), HandMadeExport()};
  QByteArray odd = good;
  // Row 0 has an empty font name, so its 16-bit count is normally 2. An odd byte count can't hold
  // whole UTF-16 units.
  Put16(odd, 240, 3);  // the first font name's count made odd
  cases.push_back(odd);
  QByteArray noZero = good;
  // The name's terminator occupies bytes 242 and 243, so changing the high byte alone must already
  // count as a missing zero.
  noZero[243] = 'x';   // that empty name's zero character
  cases.push_back(noZero);
  for (const QByteArray& b : cases) {
    const PaintPageRead read = ReadPaintPageFile(b, 0);
    EXPECT_FALSE(read.data) << b.size();
    EXPECT_FALSE(read.error.isEmpty());
  }
}

}  // namespace
}  // namespace kelvo
