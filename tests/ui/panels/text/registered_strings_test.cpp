// The registered strings on disk: renumbered keys, hostile files, the text exchange in both
// encodings, and the dialog's writes (only on OK, never over a file it could not read).
#include "platform/gui/dialogs.h"
#include "ui/panels/text/registered_strings.h"
#include "ui/panels/text/registered_strings_dialog.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

const char kBom[] = "\xEF\xBB\xBF";

TEST(RegisteredStrings, KeysAreReadInFileOrderAndWrittenBackAsOneToCount) {
  const RegisteredStrings tabs = ParseRegisteredStrings(
      "; comment\r\n[Rooms]\r\n3 = c\r\n1=a=b\r\nnot a key\r\n2=\r\n[rooms]\r\n9=d\r\n[Other]\r\n");
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[0].name, QStringLiteral("Rooms"));
  // The case-folded repeat of a section continues its tab; the value is all after the first "=".
  EXPECT_EQ(tabs[0].strings, (QStringList{"c", "a=b", "", "d"}));
  EXPECT_TRUE(tabs[1].strings.isEmpty());
  EXPECT_EQ(RegisteredStringsBytes(tabs),
            QByteArray(kBom) + "[Rooms]\r\n1=c\r\n2=a=b\r\n3=\r\n4=d\r\n[Other]\r\n");
  EXPECT_EQ(RegisteredStringsFileName(), sizeof(void*) == 8 ? "moji_list64.ini" : "moji_list32.ini");
}

TEST(RegisteredStrings, HostileFilesAreRefusedOrReadSafely) {
  QTemporaryDir dir;
  RegisteredStrings tabs{{"keep", {"x"}}};
  QString reason;
  // Missing: no tabs, no error.
  EXPECT_TRUE(ReadRegisteredStrings(dir.filePath("none.ini"), tabs, reason));
  EXPECT_TRUE(tabs.empty());
  // A folder in its place and an oversized file: refused, the strings in memory unchanged.
  tabs = {{"keep", {"x"}}};
  EXPECT_FALSE(ReadRegisteredStrings(dir.path(), tabs, reason));
  const QString big = dir.filePath("big.ini");
  Put(big, QByteArray("[a]\r\n1=") + QByteArray(kMaxStringsFileBytes, 'x'));
  EXPECT_FALSE(ReadRegisteredStrings(big, tabs, reason));
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_EQ(tabs[0].name, QStringLiteral("keep"));
  // CP932 bytes (a hand edit) are read as such; a string with a line break is written on one line.
  const RegisteredStrings sjis = ParseRegisteredStrings(QByteArray("[\x95\xB6\x8E\x9A]\r\n1=\x8E\xBA\r\n"));
  ASSERT_EQ(sjis.size(), 1u);
  EXPECT_EQ(sjis[0].name, QStringLiteral("文字"));
  EXPECT_EQ(sjis[0].strings, QStringList{QStringLiteral("室")});
  EXPECT_EQ(RegisteredStringsBytes({{"t", {"a\r\n[b]"}}}), QByteArray(kBom) + "[t]\r\n1=a  [b]\r\n");
}

TEST(StringsText, ImportSkipsCommentsAndPutsLooseLinesInNoname) {
  const RegisteredStrings tabs =
      ParseStringsText("# note\r\n  first  \r\n\r\n\tsecond\n%%Doors\nD1\n%%\nloose\n%%doors\nD2\n");
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[0].name, QStringLiteral("noname"));
  EXPECT_EQ(tabs[0].strings, (QStringList{"first", "second", "loose"}));
  // A tab named again continues its numbering instead of writing over its first strings.
  EXPECT_EQ(tabs[1].name, QStringLiteral("Doors"));
  EXPECT_EQ(tabs[1].strings, (QStringList{"D1", "D2"}));
}

struct RoundTripCase {
  const char* name;
  RegisteredStrings tabs;
  bool cp932;  // the export is in the Japanese code page
};

TEST(StringsText, ExportAndImportGiveTheSameTabs) {
  const RoundTripCase cases[] = {
      {"japanese", {{"寝室", {"６帖", "押入"}}, {"外部", {"W=1690"}}}, true},
      {"beyond CP932", {{"記号", {"😀", "Ǆ"}}}, false},
      {"empty tab", {{"空", {}}, {"b", {"x"}}}, true},
      // Strings that would read as a comment or a tab, also after backslashes; a yen amount and a
      // lone percent sign stay as they are.
      {"comment and tab marks", {{"記号", {"#1", "%%x", "\\#2", "\\\\%%y", "\\100", "%5", "a#b"}}}, true},
  };
  QTemporaryDir dir;
  for (const RoundTripCase& c : cases) {
    const QString path = dir.filePath(QString::fromUtf8(c.name) + ".txt");
    QString reason;
    ASSERT_TRUE(ExportStringsText(path, c.tabs, reason)) << c.name;
    const QByteArray bytes = Bytes(path);
    EXPECT_EQ(!bytes.startsWith(kBom), c.cp932) << c.name;
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n")) << c.name;
    RegisteredStrings back;
    ASSERT_TRUE(ImportStringsText(path, back, reason)) << c.name;
    ASSERT_EQ(back.size(), c.tabs.size()) << c.name;
    for (size_t i = 0; i < back.size(); ++i) {
      EXPECT_EQ(back[i].name, c.tabs[i].name) << c.name;
      EXPECT_EQ(back[i].strings, c.tabs[i].strings) << c.name;
    }
  }
  // UTF-16 with its mark is read too.
  QByteArray utf16("\xFF\xFE");
  for (QChar ch : QStringLiteral("%%表\r\n項目\r\n")) {
    utf16.append(static_cast<char>(ch.unicode() & 0xFF));
    utf16.append(static_cast<char>(ch.unicode() >> 8));
  }
  const RegisteredStrings fromUtf16 = ParseStringsText(utf16);
  ASSERT_EQ(fromUtf16.size(), 1u);
  EXPECT_EQ(fromUtf16[0].name, QStringLiteral("表"));
  EXPECT_EQ(fromUtf16[0].strings, QStringList{QStringLiteral("項目")});
}

struct DialogFolder {
  QTemporaryDir dir;
  QString file = dir.filePath(RegisteredStringsFileName());
  int lastTab = 0;
  ScopedScriptedDialogs dialogs;
};

TEST(RegisteredStringsDialog, EditsAreWrittenOnOkRenumberedAndDiscardedOnCancel) {
  DialogFolder f;
  Put(f.file, "[A]\r\n3=three\r\n1=one\r\n2=two\r\n[B]\r\n1=only\r\n");
  {
    TFtexttou1 d(f.file, f.lastTab, true);
    ASSERT_EQ(d.TabControl1->count(), 2);
    ASSERT_EQ(d.ListBox1->count(), 3);
    EXPECT_EQ(d.ListBox1->item(0)->text(), QStringLiteral("three"));
    d.MoveString(0, 2);
    d.Cancel();
  }
  EXPECT_EQ(Bytes(f.file), QByteArray("[A]\r\n3=three\r\n1=one\r\n2=two\r\n[B]\r\n1=only\r\n"));
  {
    TFtexttou1 d(f.file, f.lastTab, true);
    d.MoveString(0, 2);
    d.TabControl1->setCurrentIndex(1);
    d.ListBox1->setCurrentRow(0);
    d.UpdateMenu();
    EXPECT_TRUE(d.DeleteItem->isEnabled());
    d.DeleteSelected();  // the only string of B: its key goes, the tab stays
    d.Confirm();
    EXPECT_TRUE(d.FHan);
  }
  EXPECT_EQ(Bytes(f.file), QByteArray(kBom) + "[A]\r\n1=one\r\n2=two\r\n3=three\r\n[B]\r\n");
  EXPECT_EQ(f.lastTab, 1);
  // The remembered tab is selected on the next opening.
  TFtexttou1 again(f.file, f.lastTab, true);
  EXPECT_EQ(again.TabControl1->currentIndex(), 1);
}

TEST(RegisteredStringsDialog, ImportIsKeptOnlyOnOkAndABadFileChangesNothing) {
  DialogFolder f;
  Put(f.file, "[A]\r\n1=one\r\n");
  const QString text = f.dir.filePath("list.txt");
  Put(text, "%%New\r\nn1\r\n");
  {
    TFtexttou1 d(f.file, f.lastTab, true);
    f.dialogs->files = {text};
    d.Import();
    EXPECT_TRUE(d.File_open);
    EXPECT_EQ(d.TabControl1->tabText(0), QStringLiteral("New"));
    d.Cancel();
  }
  EXPECT_EQ(Bytes(f.file), QByteArray("[A]\r\n1=one\r\n"));
  {
    TFtexttou1 d(f.file, f.lastTab, true);
    f.dialogs->files = {f.dir.filePath("missing.txt")};
    d.Import();  // unreadable: said so, the strings stay
    EXPECT_FALSE(d.File_open);
    EXPECT_EQ(d.TabControl1->tabText(0), QStringLiteral("A"));
    f.dialogs->files = {text};
    d.Import();
    d.Confirm();
  }
  EXPECT_EQ(Bytes(f.file), QByteArray(kBom) + "[New]\r\n1=n1\r\n");
  // A file that cannot be read is never written over, and a read-only folder gets nothing.
  const QString big = f.dir.filePath("big.ini");
  Put(big, QByteArray(kMaxStringsFileBytes + 1, 'x'));
  {
    TFtexttou1 d(big, f.lastTab, true);
    EXPECT_EQ(d.TabControl1->count(), 0);
    d.Edit1->setText("s");
    d.UpdateMenu();
    EXPECT_FALSE(d.AddItem->isEnabled());  // no tab
    f.dialogs->files = {text};
    d.Import();
    d.Confirm();
  }
  EXPECT_EQ(Bytes(big).size(), kMaxStringsFileBytes + 1);
  const QString fresh = f.dir.filePath("fresh.ini");
  {
    TFtexttou1 d(fresh, f.lastTab, false);
    f.dialogs->files = {text};
    d.Import();
    d.Confirm();
  }
  EXPECT_FALSE(QFile::exists(fresh));
}

TEST(RegisteredStringsDialog, ComposingTheOutputString) {
  DialogFolder f;
  Put(f.file, "[T]\r\n1=A\r\n2=B\r\n3=Room1\r\n");
  TFtexttou1 d(f.file, f.lastTab, true);
  d.ListClick(0);
  d.ListClick(1);
  EXPECT_EQ(d.Edit1->text(), QStringLiteral("B"));
  d.SpeedButton2->setChecked(true);  // "挿入"
  d.Edit1->clear();
  d.ListClick(0);
  d.ListClick(1);
  EXPECT_EQ(d.Edit1->text(), QStringLiteral("AB"));
  // Numbering: the whole label, or its last character.
  d.ListClick(2);
  d.Edit1->setText("Room9");
  d.SpeedButton7->setChecked(true);
  d.Step(true);
  EXPECT_EQ(d.Edit1->text(), QStringLiteral("Room10"));
  d.Edit1->setText("ABC##10/10/0/0/0/0");
  d.AppendFormatCode();
  EXPECT_EQ(d.Edit1->text(), QStringLiteral("ABC##50/50/0/0/0/0"));
  // The list menu: adding the output string is offered unless it is the selected string.
  d.ListBox1->setCurrentRow(0);
  d.Edit1->setText("A");
  d.UpdateMenu();
  EXPECT_FALSE(d.AddItem->isEnabled());
  d.Edit1->setText("Z");
  d.UpdateMenu();
  EXPECT_TRUE(d.AddItem->isEnabled());
  d.ReplaceSelected();
  EXPECT_EQ(d.Strings()[0].strings, (QStringList{"Z", "B", "Room1"}));
  // With all three of the combine toggles up the output replaces.
  d.SpeedButton9->setChecked(false);
  d.Confirm();
  EXPECT_EQ(d.FMtype, 0);
  EXPECT_EQ(d.FStrkeka, QStringLiteral("Z"));
}

TEST(StringPickList, ConfirmsOnlyAChosenLineAndInsertsTheHistoryOnce) {
  QStringList lines{"one", "two"};
  const QStringList history{"two", "h1", "h2"};
  TFmlist1 d(lines, history);
  EXPECT_FALSE(d.Button1->isEnabled());
  d.InsertHistory();
  d.InsertHistory();
  EXPECT_EQ(lines, (QStringList{"h2", "h1", "one", "two"}));
  ASSERT_EQ(d.ListBox1->count(), 4);
  d.ListBox1->setCurrentRow(1);
  d.ConfirmLine();
  EXPECT_EQ(d.Chosen, QStringLiteral("h1"));
}

}  // namespace
}  // namespace kelvo
