// The file dialog's list logic without widgets: the type table, the size and name texts, the rows
// of a folder and their order.
#include "ui/panels/files/file_list.h"

#include "support/drawing_test_files.h"
#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(FileDialogTypes, RememberedIndexAndExtensionChooseTheType) {
  const struct {
    int stored, index;
  } remembered[] = {{0, 0}, {3, 3}, {4, 0}, {-1, 0}, {255, 0}};
  for (const auto& c : remembered) EXPECT_EQ(FileDialogTypeIndex(c.stored), c.index) << c.stored;
  const struct {
    const char* name;
    int type;
  } names[] = {{"a.jwc", 2}, {"/x/B.DXF", 3}, {"c.Jww", 1}, {"d.kdv", 0}, {"e.kvb", 0}, {"noext", 0}, {"", 0}};
  for (const auto& c : names) EXPECT_EQ(FileDialogTypeOf(QString::fromUtf8(c.name)), c.type) << c.name;
  EXPECT_STREQ(kFileDialogTypes[3].pattern, "*.dxf");
  EXPECT_FALSE(kFileDialogTypes[3].commentEnabled);
}

TEST(FileListTexts, SizeNameAndDate) {
  // An empty file is listed as empty; any byte makes a kilobyte.
  EXPECT_EQ(FileListSizeText(0), QStringLiteral("         0KB"));
  EXPECT_EQ(FileListSizeText(1), QStringLiteral("         1KB"));
  EXPECT_EQ(FileListSizeText(9 * 1024 - 1), QStringLiteral("         9KB"));
  EXPECT_EQ(FileListSizeText(int64_t{5} << 30), QStringLiteral("   5242881KB"));
  EXPECT_EQ(FileNameEditText(QStringLiteral("plan.kdv")), QStringLiteral("plan"));
  EXPECT_EQ(FileNameEditText(QStringLiteral("a.b.kdv")), QStringLiteral("a"));
  EXPECT_EQ(FileNameEditText(QStringLiteral("noext")), QString());
  EXPECT_EQ(FileListDateText(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 59))), QStringLiteral("2026/03/04 09:05"));
}

TEST(FileListOrder, SizesSortNumericallyAndHeaderClicksFlip) {
  std::vector<FileListRow> rows(3);
  rows[0] = {QStringLiteral("b.kdv"), QStringLiteral("x"), FileListSizeText(10 * 1024), QStringLiteral("2026/01/02 00:00")};
  rows[1] = {QStringLiteral("A.kdv"), QStringLiteral("Y"), FileListSizeText(8 * 1024), QStringLiteral("2026/01/01 00:00")};
  rows[2] = {QStringLiteral("c.kdv"), QStringLiteral("z"), FileListSizeText(100 * 1024), QStringLiteral("2025/12/31 00:00")};
  const auto captions = [&] {
    QStringList out;
    for (const FileListRow& r : rows) out.append(r.caption);
    return out.join(QLatin1Char(' '));
  };

  int column = 0;
  bool descending = true;
  ClickFileListColumn(2, column, descending);  // first click: ascending
  EXPECT_EQ(column, 2);
  EXPECT_FALSE(descending);
  SortFileList(rows, column, descending);
  EXPECT_EQ(captions(), QStringLiteral("A.kdv b.kdv c.kdv"));  // 9KB, 11KB, 101KB
  ClickFileListColumn(2, column, descending);  // second click on the same header: descending
  SortFileList(rows, column, descending);
  EXPECT_EQ(captions(), QStringLiteral("c.kdv b.kdv A.kdv"));
  ClickFileListColumn(0, column, descending);  // another column flips too
  SortFileList(rows, column, descending);
  EXPECT_EQ(captions(), QStringLiteral("A.kdv b.kdv c.kdv"));  // letter case ignored
  SortFileList(rows, 1, true);
  EXPECT_EQ(captions(), QStringLiteral("c.kdv A.kdv b.kdv"));
  SortFileList(rows, 3, false);
  EXPECT_EQ(captions(), QStringLiteral("c.kdv A.kdv b.kdv"));
}

TEST(FillFileList, RegularFilesOfTheTypeWithTrimmedComments) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QByteArray block("jw_cad(c)data.......a.f.m...............");
  block += "  \t jwc memo \x01 ";
  block += '\0';
  test::WriteTestFile(dir.filePath(QStringLiteral("one.jwc")), block.leftJustified(200, ' '));
  test::WriteTestFile(dir.filePath(QStringLiteral("TWO.JWC")), QByteArray(3000, 'x'));  // no comment
  test::WriteTestFile(dir.filePath(QStringLiteral("three.jww")), QByteArray("x"));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jwc")));

  std::vector<FileListRow> rows = FillFileList(dir.path(), 2);
  SortFileList(rows, 0, false);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].caption, QStringLiteral("one.jwc"));
  EXPECT_EQ(rows[0].comment, QStringLiteral("jwc memo"));
  EXPECT_EQ(rows[0].size, FileListSizeText(200));
  EXPECT_EQ(rows[1].caption, QStringLiteral("TWO.JWC"));
  EXPECT_EQ(rows[1].comment, QString());  // not a JWC file
  EXPECT_EQ(rows[1].size, FileListSizeText(3000));

  const std::vector<FileListRow> dxf = FillFileList(dir.path(), 3);
  EXPECT_TRUE(dxf.empty());
  EXPECT_TRUE(FillFileList(dir.filePath(QStringLiteral("missing")), 0).empty());
}

}  // namespace
}  // namespace kelvo
