// The home trash: a deleted file lands in Trash/files with its restore record in Trash/info, and a
// second file of the same name gets a name of its own.
#include "platform/trash.h"

#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// The placeholder keeps a file that can't be opened distinct from an empty one in the comparisons.
QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST(MoveToTrash, FileAndRestoreRecordWithFreeNames) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  // Set before the first move, so that the trash is looked for under the temporary folder and not
  // in the user's own data.
  qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
  const QString trash = dir.filePath("data/Trash");
  const QString file = dir.filePath("図面 1.kdv");
  // Both rounds write the same path, which is free again once the first move succeeds; the second
  // file therefore meets a taken name and gets the suffix ".2".
  for (const QByteArray& content : {QByteArray("first"), QByteArray("second")}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    QString reason;
    ASSERT_TRUE(MoveToTrash(file, reason)) << reason.toStdString();
    EXPECT_FALSE(QFile::exists(file));
  }
  EXPECT_EQ(Read(trash + "/files/図面 1.kdv"), QByteArray("first"));
  EXPECT_EQ(Read(trash + "/files/図面 1.kdv.2"), QByteArray("second"));
  const QByteArray record = Read(trash + "/info/図面 1.kdv.trashinfo");
  // Slashes stay literal while the space and the Japanese characters are percent-encoded. Only the
  // start is compared because the deletion date differs per run.
  EXPECT_TRUE(record.startsWith("[Trash Info]\nPath=" + QUrl::toPercentEncoding(file, "/") + "\nDeletionDate="));
  EXPECT_TRUE(QFile::exists(trash + "/info/図面 1.kdv.2.trashinfo"));

  QString reason;
  EXPECT_FALSE(MoveToTrash(dir.filePath("missing.kdv"), reason));
  EXPECT_FALSE(reason.isEmpty());
  // Still two records: the failed move of the missing file left none behind.
  EXPECT_EQ(QDir(trash + "/info").entryList(QDir::Files).size(), 2);
  if (oldData.isNull()) qunsetenv("XDG_DATA_HOME");
  else qputenv("XDG_DATA_HOME", oldData);
}

}  // namespace
}  // namespace kelvo
