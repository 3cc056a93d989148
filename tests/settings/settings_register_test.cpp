// Registering start-up settings: only the registered keys change in a settings file written by
// hand, the picture names land where the loader reads them, nothing is written to a folder that
// is not writable; and the pitch grids with their checks.
#include "settings/settings_register.h"

#include "platform/inifile.h"
#include "settings/canvas_settings.h"
#include "settings/combo_list_store.h"
#include "settings/main_settings_file.h"
#include "settings/program_settings.h"
#include "settings/unusual_record.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// A main settings file as a user's editor leaves it: BOM, CRLF, comments, sections the dialogs
// never touch, and keys the registration rewrites in place.
const char kHandWritten[] =
    "\xEF\xBB\xBF[Other]\r\n; kept as it is\r\nA=1\r\nB=spaced\r\n\r\n"
    "[PenCol]\r\nPC1=255\r\nFile_path=/home/u\r\n\r\n"
    "[KF_Names]\r\nFileName1=/a.kdv\r\n\r\n"
    "[Fontname]\r\nFN1=Arial\r\n\r\n";

// A file that cannot be opened reads as empty bytes, so a missing settings file shows up as a
// failed comparison. It is not opened in text mode, which keeps the CRLF line ends that the tests
// compare.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fatal assertion returns from this helper alone, so the calling test goes on after a failed
// open. The file is flushed and closed when f goes out of scope, before the code under test reads
// it.
void WriteAll(const QString& path, const QByteArray& b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

// The lines of one section of a file's text, for comparing what must not change.
QByteArray Section(const QByteArray& file, const QByteArray& name) {
  const qsizetype at = file.indexOf("[" + name + "]");
  if (at < 0) return {};
  // A section ends at its first blank line, or at the end of the file when none follows. For the
  // hand-written text, "Other" gives everything from "[Other]" to "B=spaced".
  const qsizetype next = file.indexOf("\r\n\r\n", at + 1);
  return file.mid(at, next < 0 ? -1 : next - at);
}

TEST(SettingsRegister, AllSettingsChangeOnlyTheirKeysAndTheLoaderReadsThemBack) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("kelvo.ini"));
  WriteAll(file, kHandWritten);
  const Tsyoki_data r = test::UnusualRecord();
  FillTexturePaths pictures;
  pictures[0] = QStringLiteral("/絵/床.png");
  pictures[47] = QStringLiteral("last.jpg");
  // The callback changes the settings in memory and reports success with an empty string; the test
  // then judges the bytes on disk.
  const QString error = RegisterInSettingsFile(true, file, [&](MemIniFile& ini) {
    WriteAllSettingsKeys(ini, r, pictures);
    return QString();
  });
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const QByteArray after = ReadAll(file);
  EXPECT_EQ(Section(after, "Other"), Section(kHandWritten, "Other"));
  EXPECT_EQ(Section(after, "KF_Names"), Section(kHandWritten, "KF_Names"));
  EXPECT_EQ(Section(after, "Fontname"), Section(kHandWritten, "Fontname"));
  // This key stands inside [PenCol], whose colours are rewritten, so that section cannot be
  // compared as a whole.
  EXPECT_TRUE(after.contains("File_path=/home/u\r\n"));
  // The first 40 bytes run from the BOM into "B=spaced". The section comparison above starts after
  // the BOM and would not notice its loss.
  EXPECT_TRUE(after.startsWith(QByteArray(kHandWritten).left(40)));

  // Loading goes into new objects, so the values checked below come through the file and the
  // loader, not straight from the record.
  MemIniFile ini(file);
  CanvasSettings c;
  MainWindowSettings w;
  ComboListStore combos;
  ProgramSettings g;
  LoadIniSettings(ini, false, c, w, combos, g);
  EXPECT_EQ(g.fillTextures[0], pictures[0]);
  EXPECT_EQ(g.fillTextures[47], pictures[47]);
  EXPECT_EQ(c.Pen_color[1], r.Pen_color[1]);
  // The record holds 0.25 and 0.123 here, which a dialog shows as 0.3 and 0.1; exact equality
  // rules out that the shown text was registered.
  EXPECT_EQ(c.Pen_Tenkei[3], r.Pen_Tenkei[3]);
  EXPECT_EQ(c.Pen_Tenkei[4], r.Pen_Tenkei[4]);
  // gcolor and syo_gcolor differ in the record, so this tells which of the two becomes the canvas
  // colour.
  EXPECT_EQ(c.Color, r.gcolor);
  EXPECT_EQ(c.Betanuri[5].beta_gura_d, r.Betanuri[5].beta_gura_d);
  EXPECT_EQ(g.dimension.HozonBan(9), r.Pen9_HozonBan);
  // The sum 0.1 + 0.2 is one floating-point step above 0.3, which is what 15 digits give back.
  // EXPECT_DOUBLE_EQ allows four steps, where EXPECT_EQ would fail.
  EXPECT_DOUBLE_EQ(w.t_time, r.T_time);  // 15 significant digits
  // Picture 47 belongs to row 15, column 2, since 47 = 15 * 3 + 2.
  EXPECT_EQ(ini.ReadString(QStringLiteral("ColMemo"), QStringLiteral("Memo(15,2)"), QString()), pictures[47]);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Papa"), QStringLiteral("P_NO"), -1), 5);
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("GamenCol"), QStringLiteral("T_Fname1-0")));
}

TEST(SettingsRegister, TextSettingsKeepFontNamesAndLeaveOtherSections) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("kelvo.ini"));
  WriteAll(file, kHandWritten);
  const Tsyoki_data r = test::UnusualRecord();
  ASSERT_TRUE(RegisterInSettingsFile(true, file, [&](MemIniFile& ini) {
                WriteTextSettingsKeys(ini, r.SMoziRetu, r.kbFont);
                return QString();
              }).isEmpty());
  const QByteArray after = ReadAll(file);
  EXPECT_EQ(Section(after, "Other"), Section(kHandWritten, "Other"));
  EXPECT_EQ(Section(after, "KF_Names"), Section(kHandWritten, "KF_Names"));
  MemIniFile ini(file);
  CanvasSettings c;
  MainWindowSettings w;
  ComboListStore combos;
  ProgramSettings g;
  LoadIniSettings(ini, false, c, w, combos, g);
  // The names cycle through four samples, one of them with half-width katakana and one long enough
  // to test the cut at 80 bytes, so the stored bytes are compared. The weights cycle through 250,
  // 1100 and 0.
  for (int s = 0; s <= 60; ++s) {
    EXPECT_EQ(c.FMyMoziRetu[s].fontname.bytes(), r.SMoziRetu[s].fontname.bytes()) << s;
    EXPECT_EQ(c.FMyMoziRetu[s].Futosa, r.SMoziRetu[s].Futosa) << s;
    EXPECT_EQ(c.FMyMoziRetu[s].PBcol, r.SMoziRetu[s].PBcol) << s;
  }
  EXPECT_TRUE(c.kobetuFont == r.kbFont);
  // Style 3 has the pitch 3 - 30 = -27, so a lost sign or the default 0 would be noticed.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("PenSet"), QStringLiteral("PENP3"), 0), r.SMoziRetu[3].Pitch);
}

TEST(SettingsRegister, NothingIsWrittenWhenTheFolderIsNotWritable) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("kelvo.ini"));
  WriteAll(file, kHandWritten);
  bool called = false;
  // With false as the first argument the callback must not run at all, and the refusal is silent:
  // the returned error stays empty.
  const QString error = RegisterInSettingsFile(false, file, [&](MemIniFile&) {
    called = true;
    return QString();
  });
  EXPECT_TRUE(error.isEmpty());
  EXPECT_FALSE(called);
  EXPECT_EQ(ReadAll(file), QByteArray(kHandWritten));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.ini"))));
  // The same refusal for a file that does not exist yet must not create it.
  RegisterInSettingsFile(false, dir.filePath(QStringLiteral("missing.ini")), [](MemIniFile&) { return QString(); });
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.ini"))));
}

TEST(PitchCells, GridsShowDashesWhereATypeHasNone) {
  ScreenPitches sp{};
  PrintPitches pp{};
  // A type has four pitch fields but three columns: the two middle fields share column 1. Row 6
  // therefore shows 20, 3 and 4.
  sp[6] = {20, 3, 3, 4};
  pp[1] = {0.5, 9, 9, 0.8};
  const PitchCells s = ScreenPitchCells(sp), p = PrintPitchCells(pp);
  EXPECT_EQ(s[0][0], QStringLiteral("---"));
  EXPECT_EQ(s[1][1], QStringLiteral("---"));
  EXPECT_EQ(s[6][1], QStringLiteral("3"));
  EXPECT_EQ(p[1][0], QStringLiteral("0.5"));
  EXPECT_EQ(p[8][1], QStringLiteral("---"));
  EXPECT_EQ(DefaultScreenPitchCells()[1][0], QStringLiteral("4"));
  EXPECT_EQ(DefaultPrintPitchCells()[8][0], QStringLiteral("0.2"));
}

TEST(PitchCells, StoringFollowsTheTypeTableAndRefusesPitchesBelowTheRanges) {
  ScreenPitches sp{};
  PrintPitches pp{};
  sp[1] = {1, 77, 88, 1};
  pp[1] = {1, 77, 88, 1};
  PitchCells s = DefaultScreenPitchCells(), p = DefaultPrintPitchCells();
  s[6] = {QStringLiteral("20"), QStringLiteral("3"), QStringLiteral("4")};
  p[1] = {QStringLiteral("0.5"), QStringLiteral("---"), QStringLiteral("0.8")};
  ASSERT_TRUE(StorePitchCells(s, p, sp, pp).isEmpty());
  EXPECT_EQ(sp[6], (std::array<int32_t, 4>{20, 3, 3, 4}));
  // Dashes in the print grid clear the two middle fields to 0, unlike in the screen grid, where
  // the old 77 and 88 of type 2 survive.
  EXPECT_EQ(pp[1], (std::array<double, 4>{0.5, 0, 0, 0.8}));
  EXPECT_EQ(sp[1][1], 77);  // the screen's short fields of type 2 stay
  EXPECT_EQ(sp[1][2], 88);
  // The flag picks the grid that gets the bad text, true for the screen. Screen pitches must be
  // whole numbers, so 2.5 fails there while fractions pass in the print grid.
  const std::vector<std::pair<bool, QString>> bad = {
      {true, QStringLiteral("0")}, {true, QStringLiteral("2.5")}, {true, QStringLiteral("x")},
      {false, QStringLiteral("0.05")}, {false, QStringLiteral("nan")}, {false, QString()}};
  for (const auto& [screen, text] : bad) {
    PitchCells s2 = s, p2 = p;
    (screen ? s2 : p2)[4][1] = text;
    // Storing works on copies, so the comparisons below show that a refused grid leaves both
    // tables as they were. Row 4 is reported as "NO 5" because types count from 1.
    ScreenPitches sp2 = sp;
    PrintPitches pp2 = pp;
    const QString error = StorePitchCells(s2, p2, sp2, pp2);
    EXPECT_TRUE(error.contains(QStringLiteral("NO 5"))) << error.toStdString();
    EXPECT_EQ(sp2, sp);
    EXPECT_EQ(pp2, pp);
  }
}

TEST(PitchCells, RegisterWritesTheKeysTheLoaderReads) {
  MemIniFile ini;
  PitchCells s = DefaultScreenPitchCells(), p = DefaultPrintPitchCells();
  s[4][1] = QStringLiteral("5");
  p[8][2] = QStringLiteral("1.5");
  ASSERT_TRUE(WritePitchKeys(ini, s, p).isEmpty());
  // The key digits are the column and then the type, both counted from 1: s[4][1] becomes Dot25.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("SenDot"), QStringLiteral("Dot25"), 0), 5);
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("SenDot"), QStringLiteral("Dot22")));
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("SenDotPrint"), QStringLiteral("Dot29")));
  CanvasSettings c;
  MainWindowSettings w;
  ComboListStore combos;
  ProgramSettings g;
  LoadIniSettings(ini, false, c, w, combos, g);
  EXPECT_EQ(c.Senpitch[4][1], 5);
  // Column 2 of the grid is field 3 of the pitches, because column 1 stands for fields 1 and 2.
  EXPECT_EQ(c.prSenpitch[8][3], 1.5);
  MemIniFile untouched;
  s[2][0] = QStringLiteral("0");
  EXPECT_FALSE(WritePitchKeys(untouched, s, p).isEmpty());
  // One bad pitch refuses the whole registration before a key is written; even the valid rows
  // ahead of it leave no section behind.
  EXPECT_TRUE(untouched.ReadSections().isEmpty());
}

}  // namespace
}  // namespace kelvo
