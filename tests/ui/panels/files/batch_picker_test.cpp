// The batch picker: comments from REM lines, the rows of a folder (letter case of the mask,
// unreadable files, sizes), the order by column, the start folder and the choice of a file.
#include "ui/panels/files/batch_list.h"
#include "ui/panels/files/batch_picker.h"

#include "platform/charset.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {
namespace {

// Checks the batch file list from the bottom up: the comment taken from a file's lines, the rows
// read from a real temporary folder, their order, the start folder, and last the TFgview dialog
// that puts these together. Rows are filled first and then sorted by a column number and a
// direction flag, which a header click updates for the next sort. The files are written by the
// tests themselves, so names, sizes and comments are known exactly.
TEST(BatchList, CommentFromTheRemLines) {
  // The first match wins, so the second "@rem" of a file is ignored. Plain "REM" counts on the
  // first line alone. One character after the keyword is dropped whatever it is, as the "#" of
  // "rem#jww" shows, and surrounding blanks are trimmed.
  const struct {
    QStringList lines;
    const char* comment;
  } cases[] = {
      {{"@rem 図形の変形", "@rem 二行目"}, "図形の変形"},
      {{"REM 外部変形"}, "外部変形"},
      {{"@echo off", "echo x", "@REM 説明", "@rem 後"}, "説明"},
      {{"@echo off", "REM 普通の行"}, ""},  // later lines count only with "@rem"
      {{"echo a", "b"}, ""},
      {{}, ""},
      {{"  @Rem:  混在  "}, "混在"},         // the character after "@rem" goes too
      {{"rem#jww"}, "jww"},
  };
  for (const auto& c : cases) EXPECT_EQ(BatchFileComment(c.lines), QString::fromUtf8(c.comment)) << c.lines.join('/').toStdString();
}

// A failed ASSERT leaves only this helper, and the calling test runs on. The file is closed when f
// goes out of scope, so its bytes are on disk before the folder is listed.
void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(BatchList, RowsOfAFolder) {
  QTemporaryDir dir;
  Write(dir.filePath("a.bat"), ToCp932(QStringLiteral("@rem 図形の変形\r\nREM #jww\r\n")));
  // The line takes 14 bytes in CP932 (4 + 8 + 2), so the file has 1,514 bytes.
  Write(dir.filePath("B.BAT"), ToCp932(QStringLiteral("REM 外部変形\r\n")) + QByteArray(1500, 'x'));
  // 11 + 1,013 bytes make exactly 1,024, the boundary case: the row shows 2KB where plain rounding
  // up would give 1KB.
  Write(dir.filePath("c.Bat"), QByteArray("echo none\r\n") + QByteArray(1013, 'y'));
  Write(dir.filePath("empty.bat"), QByteArray());
  Write(dir.filePath("d.txt"), "@rem not a batch");
  // The folder and the dangling link below match the mask by name but must not become rows.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bat"));
  ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling.bat")));
  // Permission bits do not stop root from reading, so the unreadable file can be tested only as
  // another user.
  const bool asRoot = ::geteuid() == 0;
  if (!asRoot) {
    Write(dir.filePath("locked.bat"), "@rem secret");
    ::chmod(dir.filePath("locked.bat").toLocal8Bit().constData(), 0);
  }

  std::vector<FileListRow> rows = FillBatchList(dir.path());
  // The checks by row number below need a fixed order. Letter case is ignored: by character code
  // "B.BAT" would come before "a.bat".
  SortBatchListAfterFill(rows, 0, true);  // flag set: ascending
  QStringList names;
  for (const auto& r : rows) names << r.caption;
  QStringList expected{"a.bat", "B.BAT", "c.Bat", "empty.bat"};
  if (!asRoot) expected << "locked.bat";
  EXPECT_EQ(names, expected);
  EXPECT_EQ(rows[0].comment, QStringLiteral("図形の変形"));
  EXPECT_EQ(rows[1].comment, QStringLiteral("外部変形"));
  EXPECT_EQ(rows[1].size, QStringLiteral("       2KB"));  // 1,5xx bytes
  EXPECT_EQ(rows[2].comment, QString());                  // right after a file with a comment
  EXPECT_EQ(rows[2].size, QStringLiteral("       2KB"));  // 1,024 bytes
  EXPECT_EQ(rows[3].comment, QString());                  // an empty file reads as nothing
  EXPECT_EQ(rows[3].size, QStringLiteral("       0KB"));
  if (!asRoot) { EXPECT_EQ(rows[4].comment, QString()); }     // unreadable: listed, no comment
  EXPECT_FALSE(rows[0].date.isEmpty());

  EXPECT_TRUE(FillBatchList(dir.filePath("missing")).empty());
  EXPECT_TRUE(FillBatchList(QString()).empty());
}

TEST(BatchList, OrderByColumnAndClicks) {
  std::vector<FileListRow> rows(3);
  rows[0].caption = "b.bat", rows[0].comment = "Zeta";
  rows[1].caption = "A.bat", rows[1].comment = "alpha";
  rows[2].caption = "c.bat", rows[2].comment = "Mid";
  auto captions = [&] {
    QStringList c;
    for (const auto& r : rows) c << r.caption;
    return c;
  };
  SortBatchListAfterFill(rows, 0, false);  // the flag inverted: descending
  EXPECT_EQ(captions(), QStringList({"c.bat", "b.bat", "A.bat"}));
  int column = 0;
  bool flag = false;
  // A click reads the flag the other way round from the sort after filling: false sorts ascending
  // here and is then inverted to true. That inversion lets a later refill, where true means
  // ascending, repeat the order on screen.
  ClickBatchListColumn(rows, 1, column, flag);
  EXPECT_EQ(column, 1);
  EXPECT_TRUE(flag);
  EXPECT_EQ(captions(), QStringList({"A.bat", "c.bat", "b.bat"}));  // comments ascending, any case
  ClickBatchListColumn(rows, 1, column, flag);
  EXPECT_FALSE(flag);
  EXPECT_EQ(captions(), QStringList({"b.bat", "c.bat", "A.bat"}));
  // Filling again keeps the order the last click showed.
  SortBatchListAfterFill(rows, column, flag);
  EXPECT_EQ(captions(), QStringList({"b.bat", "c.bat", "A.bat"}));
}

TEST(BatchList, StartFolderAndFullPath) {
  QTemporaryDir dir;
  const QString home = QDir::homePath();
  // An empty path, the spellings of a drive root and a folder that does not exist all fall back to
  // the home folder.
  for (const char* p : {"", "c:\\", "C:\\", "c:", "/no/such/folder"}) EXPECT_EQ(BatchPickerStartFolder(p), home) << p;
  EXPECT_EQ(BatchPickerStartFolder(dir.path()), dir.path());
  Write(dir.filePath("f"), "x");
  // The path exists but is a file, so existence alone is not enough.
  EXPECT_EQ(BatchPickerStartFolder(dir.filePath("f")), home);
  EXPECT_EQ(BatchFullPath("/a/b", "x.bat"), QStringLiteral("/a/b/x.bat"));
  // The root already ends in a slash, and no second one may be added.
  EXPECT_EQ(BatchFullPath("/", "x.bat"), QStringLiteral("/x.bat"));
}

TEST(BatchPicker, ChoosingAFile) {
  QTemporaryDir dir;
  Write(dir.filePath("one.bat"), "@rem first");
  Write(dir.filePath("two.BAT"), "REM second");
  TFgview picker(dir.path(), 0, true, nullptr);
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("外部変形ファイル選択"));
  EXPECT_EQ(picker.Folder(), dir.path());
  ASSERT_EQ(picker.ListView1->topLevelItemCount(), 2);
  EXPECT_EQ(picker.ListView1->topLevelItem(0)->text(0), QStringLiteral("one.bat"));
  EXPECT_EQ(picker.ListView1->topLevelItem(1)->text(1), QStringLiteral("second"));
  // With no row chosen yet there is nothing to confirm. The button is enabled once a row becomes
  // current.
  EXPECT_FALSE(picker.SpeedButton1->isEnabled());

  // The signal is emitted directly in place of a mouse click on the header.
  emit picker.ListView1->header()->sectionClicked(0);  // flag set: descending, then inverted
  EXPECT_EQ(picker.ListView1->topLevelItem(0)->text(0), QStringLiteral("two.BAT"));
  EXPECT_FALSE(picker.Column_sortHan);
  emit picker.ListView1->header()->sectionClicked(0);
  EXPECT_EQ(picker.ListView1->topLevelItem(0)->text(0), QStringLiteral("one.bat"));

  // Two clicks have brought back the ascending order, so row 1 is "two.BAT" again.
  picker.ListView1->setCurrentItem(picker.ListView1->topLevelItem(1));
  EXPECT_EQ(picker.Filename, QStringLiteral("two.BAT"));
  EXPECT_TRUE(picker.SpeedButton1->isEnabled());
  picker.SpeedButton1->click();
  EXPECT_TRUE(picker.KakuteiHan);
  EXPECT_EQ(picker.FullPathname, dir.filePath("two.BAT"));
  EXPECT_EQ(picker.BatFilePath, dir.path());

  // The listing of the home folder depends on the machine, so only the folder and the results of
  // cancelling are checked.
  TFgview cancelled(QStringLiteral("c:\\"), 0, false, nullptr);
  EXPECT_EQ(cancelled.Folder(), QDir::homePath());
  cancelled.SpeedButton2->click();
  EXPECT_FALSE(cancelled.KakuteiHan);
  EXPECT_TRUE(cancelled.FullPathname.isEmpty());
}

}  // namespace
}  // namespace kelvo
