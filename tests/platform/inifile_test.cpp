// The in-memory INI file: parsing and preserving the layout, typed values, editing, atomic saves.
#include "platform/inifile.h"

#include "platform/charset.h"

#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace kelvo {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

MemIniFile FromText(const QString& text) {
  MemIniFile ini;
  ini.SetText(text);
  return ini;
}

TEST(MemIniFile, ReadsUtf8WithOrWithoutBomAndAnyLineEnd) {
  QTemporaryDir dir;
  const QByteArray body = "[PenCol]\r\nRingHan=2\n[Fontname]\rFN1=ＭＳ ゴシック\r\n";
  for (const QByteArray& bytes : {body, QByteArray("\xEF\xBB\xBF") + body}) {
    const QString path = dir.filePath("k.ini");
    WriteAll(path, bytes);
    MemIniFile ini(path);
    EXPECT_FALSE(ini.LoadFailed());
    EXPECT_EQ(ini.ReadInteger("PenCol", "RingHan", 1), 2);
    EXPECT_EQ(ini.ReadString("Fontname", "FN1", ""), QString::fromUtf8("ＭＳ ゴシック"));
    EXPECT_EQ(ini.ReadSections(), QStringList({"PenCol", "Fontname"}));  // no BOM in the first name
  }
}

TEST(MemIniFile, TextThatIsNotUtf8SurvivesASave) {
  // A file saved by an editor in the Japanese ANSI code page: saving a changed key must not turn
  // the other names and values into replacement characters.
  QTemporaryDir dir;
  const QString path = dir.filePath("k.ini");
  WriteAll(path, QByteArray("[Fontname]\r\nFN1=") + ToCp932(QString::fromUtf8("ＭＳ ゴシック")) +
                     "\r\n[a]\r\nb=1\r\n");
  MemIniFile ini(path);
  EXPECT_EQ(ini.ReadString("Fontname", "FN1", ""), QString::fromUtf8("ＭＳ ゴシック"));
  ini.WriteInteger("a", "b", 2);
  ASSERT_TRUE(ini.UpdateFile());
  const MemIniFile again(path);
  EXPECT_EQ(again.ReadString("Fontname", "FN1", ""), QString::fromUtf8("ＭＳ ゴシック"));
  EXPECT_EQ(again.ReadInteger("a", "b", 0), 2);
}

TEST(MemIniFile, MissingFileIsEmptyAndCanBeCreated) {
  QTemporaryDir dir;
  MemIniFile ini(dir.filePath("new.ini"));
  EXPECT_FALSE(ini.LoadFailed());
  EXPECT_TRUE(ini.ReadSections().isEmpty());
  ini.WriteInteger("a", "b", 3);
  ASSERT_TRUE(ini.UpdateFile()) << ini.ErrorString().toStdString();
  EXPECT_EQ(ReadAll(dir.filePath("new.ini")), QByteArray("\xEF\xBB\xBF[a]\r\nb=3\r\n\r\n"));
}

TEST(MemIniFile, NamesCompareWithoutCaseAndKeepTheirSpelling) {
  MemIniFile ini = FromText("[PenCol]\nBackCol=16777215\n");
  EXPECT_EQ(ini.ReadInteger("pencol", "BACKCOL", 0), 16777215);
  EXPECT_TRUE(ini.SectionExists("PENCOL"));
  EXPECT_TRUE(ini.ValueExists("penCol", "backcol"));
  ini.WriteInteger("PENCOL", "backcol", 5);  // updates the key in place, spelling kept
  ini.WriteInteger("pencol", "Gridcol1", 7);
  ini.WriteInteger("Memori_set", "Memori_Lx", 1000);
  EXPECT_EQ(ini.Text(), "[PenCol]\r\nBackCol=5\r\nGridcol1=7\r\n\r\n[Memori_set]\r\nMemori_Lx=1000\r\n\r\n");
  EXPECT_EQ(ini.ReadSection("PENCOL"), QStringList({"BackCol", "Gridcol1"}));
}

// A file edited by hand or written by another version: what holds no keys is kept in place.
TEST(MemIniFile, KeepsStrayLinesCommentsAndDuplicatesDeterministically) {
  MemIniFile ini = FromText(
      "orphan=1\n"
      "; top comment\n"
      "[A]\n"
      "; about k\n"
      "  k = first  \n"
      "K=second\n"
      "no equals sign here\n"
      "\n"
      "[b]\n"
      "x=1\n"
      "; closing comment\n"
      "[a]\n"
      "k=third\n"
      "m=4\n");
  // Lines before the first section hold no keys.
  EXPECT_FALSE(ini.ValueExists("", "orphan"));
  // First occurrence wins; later sections of the same name are searched in order.
  EXPECT_EQ(ini.ReadString("A", "k", "?"), "first");
  EXPECT_EQ(ini.ReadInteger("A", "m", 0), 4);
  EXPECT_EQ(ini.ReadSections(), QStringList({"A", "b"}));
  EXPECT_EQ(ini.ReadSection("a"), QStringList({"k", "m"}));
  EXPECT_FALSE(ini.ValueExists("A", "no equals sign here"));

  ini.WriteString("a", "K", "new");  // the first occurrence changes
  ini.WriteString("b", "y", "2");    // after the last key, before the closing comment
  ini.WriteString("A", "n", "5");    // into the first block of the section
  const QString expected =
      "orphan=1\r\n"
      "; top comment\r\n"
      "\r\n"
      "[A]\r\n"
      "; about k\r\n"
      "k=new\r\n"
      "K=second\r\n"
      "n=5\r\n"
      "no equals sign here\r\n"
      "\r\n"
      "[b]\r\n"
      "x=1\r\n"
      "y=2\r\n"
      "; closing comment\r\n"
      "\r\n"
      "[a]\r\n"
      "k=third\r\n"
      "m=4\r\n"
      "\r\n";
  EXPECT_EQ(ini.Text(), expected);
  // Writing the text back and reading it again changes nothing.
  EXPECT_EQ(FromText(ini.Text()).Text(), expected);

  // Deleting a key removes every occurrence, so no older duplicate comes to light.
  ini.DeleteKey("A", "K");
  EXPECT_FALSE(ini.ValueExists("a", "k"));
  EXPECT_EQ(ini.ReadString("A", "n", ""), "5");
  ini.EraseSection("a");
  EXPECT_FALSE(ini.SectionExists("A"));
  EXPECT_EQ(ini.Text(), "orphan=1\r\n; top comment\r\n\r\n[b]\r\nx=1\r\ny=2\r\n; closing comment\r\n\r\n");
}

TEST(MemIniFile, TypedReadsGiveTheDefaultForAWrongForm) {
  struct Case {
    const char* text;
    int32_t integer;  // default 11
    bool boolean;     // default true
    uint32_t color;   // default 0x123456
  };
  const Case cases[] = {
      {"12", 12, true, 12},
      {"0", 0, false, 0},
      {"-5", -5, true, 0xFFFFFFFB},
      {"+7", 7, true, 7},
      {"2", 2, true, 2},  // any non-zero integer is true
      {"$FF", 255, true, 255},
      {"0x10", 16, true, 16},
      {"$FFFFFFFF", -1, true, 0xFFFFFFFF},
      {"16777215", 16777215, true, 0xFFFFFF},
      {"2147483647", 2147483647, true, 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min(), true, 0x80000000},
      {"2147483648", 11, true, 0x80000000},  // too large for an Integer
      {"4294967296", 11, true, 0x123456},
      {"", 11, true, 0x123456},
      {"abc", 11, true, 0x123456},
      {"1.5", 11, true, 0x123456},
      {"12abc", 11, true, 0x123456},
      {"yes", 11, true, 0x123456},
      {"-", 11, true, 0x123456},
      {"$", 11, true, 0x123456},
      {"１２", 11, true, 0x123456},  // full-width digits are no number here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MemIniFile ini;
    ini.WriteString("s", "v", QString::fromUtf8(c.text));
    EXPECT_EQ(ini.ReadInteger("s", "v", 11), c.integer);
    EXPECT_EQ(ini.ReadBool("s", "v", true), c.boolean);
    EXPECT_EQ(ini.ReadColor("s", "v", 0x123456), c.color);
  }
  MemIniFile ini;
  EXPECT_FALSE(ini.ReadBool("s", "missing", false));
  EXPECT_TRUE(ini.ReadBool("s", "missing", true));
  EXPECT_EQ(ini.ReadString("s", "missing", "def"), "def");
  ini.WriteString("s", "empty", "");
  EXPECT_EQ(ini.ReadString("s", "empty", "def"), "");  // present but empty is not missing
}

TEST(MemIniFile, FloatsUseThePointAndTheGeneralForm) {
  MemIniFile ini;
  ini.WriteFloat("s", "a", 910);
  ini.WriteFloat("s", "b", 0.1);
  ini.WriteFloat("s", "c", -2.5);
  EXPECT_EQ(ini.ReadString("s", "a", ""), "910");
  EXPECT_EQ(ini.ReadString("s", "b", ""), "0.1");
  EXPECT_EQ(ini.ReadString("s", "c", ""), "-2.5");
  for (double v : {910.0, 0.1, -2.5, 1e-5, 123456.789, 2.5e20}) {
    ini.WriteFloat("s", "v", v);
    EXPECT_EQ(ini.ReadFloat("s", "v", -1), v) << ini.ReadString("s", "v", "").toStdString();
  }
  for (const char* bad : {"1,5", "abc", "", "1.5x"}) {
    ini.WriteString("s", "v", bad);
    EXPECT_EQ(ini.ReadFloat("s", "v", 7.25), 7.25) << bad;
  }
  ini.WriteString("s", "v", "1000");
  EXPECT_EQ(ini.ReadFloat("s", "v", 0), 1000.0);
  ini.WriteBool("s", "t", true);
  ini.WriteBool("s", "f", false);
  EXPECT_EQ(ini.ReadString("s", "t", ""), "1");
  EXPECT_EQ(ini.ReadString("s", "f", ""), "0");
  ini.WriteColor("s", "col", 0x00FFFF00);
  EXPECT_EQ(ini.ReadString("s", "col", ""), "16776960");
  EXPECT_EQ(ini.ReadColor("s", "col", 0), 0x00FFFF00u);
}

TEST(MemIniFile, WrittenValuesCannotStartLinesOfTheirOwn) {
  // A name taken from a drawing must not add sections or keys to the settings file.
  MemIniFile ini;
  ini.WriteString("KF_Names", "FileName1", "a.kdv\r\n[PenCol]\r\nBackcol=0");
  const MemIniFile back = FromText(ini.Text());
  EXPECT_EQ(back.ReadSections(), QStringList({"KF_Names"}));
  EXPECT_EQ(back.ReadSection("KF_Names"), QStringList({"FileName1"}));
  EXPECT_EQ(back.ReadString("KF_Names", "FileName1", ""), ini.ReadString("KF_Names", "FileName1", "x"));
}

TEST(MemIniFile, SaveReplacesTheFileWholeAndReportsFailure) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Kelvo.ini");
  WriteAll(path, "[old]\nk=1\n");
  MemIniFile ini(path);
  ini.WriteString("new", "名前", "値");
  ASSERT_TRUE(ini.UpdateFile()) << ini.ErrorString().toStdString();
  EXPECT_EQ(ReadAll(path), QByteArray("\xEF\xBB\xBF[old]\r\nk=1\r\n\r\n[new]\r\n") + QString("名前=値").toUtf8() +
                               "\r\n\r\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Kelvo.ini"}));  // no temporary left

  MemIniFile missingFolder(dir.filePath("no/such/folder/x.ini"));
  missingFolder.WriteInteger("a", "b", 1);
  EXPECT_FALSE(missingFolder.UpdateFile());
  EXPECT_FALSE(missingFolder.ErrorString().isEmpty());

  // A folder standing where the file should be: nothing is written, failure is reported.
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub.ini"));
  MemIniFile overFolder;
  overFolder.WriteInteger("a", "b", 1);
  EXPECT_FALSE(overFolder.Save(dir.filePath("sub.ini")));
  EXPECT_TRUE(QFileInfo(dir.filePath("sub.ini")).isDir());

  MemIniFile unnamed;
  EXPECT_FALSE(unnamed.UpdateFile());
}

// Makes a folder refuse new files (mode bits, and the immutable flag when running as root);
// false when this machine cannot do that.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& path) : path_(path) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (Writable()) immutable_ = QProcess::execute("chattr", {"+i", path}) == 0;
  }
  ~ReadOnlyFolder() {
    if (immutable_) QProcess::execute("chattr", {"-i", path_});
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  bool Writable() const {
    QFile probe(path_ + "/probe");
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.remove();
    return true;
  }

 private:
  QString path_;
  bool immutable_ = false;
};

TEST(MemIniFile, FailedSaveKeepsThePreviousFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Kelvo.ini");
  const QByteArray before = "[PenCol]\r\nBackcol=1\r\n";
  WriteAll(path, before);
  MemIniFile ini(path);
  ini.WriteInteger("PenCol", "Backcol", 2);
  {
    ReadOnlyFolder guard(dir.path());
    if (guard.Writable()) GTEST_SKIP() << "cannot make a folder read-only here";
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_FALSE(ini.ErrorString().isEmpty());
  }
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_TRUE(ini.UpdateFile());  // and works again once the folder may be written
  EXPECT_EQ(MemIniFile(path).ReadInteger("PenCol", "Backcol", 0), 2);
}

TEST(MemIniFile, UnreadableFileIsNeverOverwritten) {
  QTemporaryDir dir;
  // A folder under the file's name cannot be read as a file.
  const QString path = dir.filePath("Kelvo.ini");
  ASSERT_TRUE(QDir(dir.path()).mkdir("Kelvo.ini"));
  MemIniFile ini(path);
  EXPECT_TRUE(ini.LoadFailed());
  ini.WriteInteger("a", "b", 1);
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_TRUE(QFileInfo(path).isDir());
}

}  // namespace
}  // namespace kelvo
