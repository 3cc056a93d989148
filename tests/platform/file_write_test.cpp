// A whole-file write that cannot be made leaves the previous file as it was and says why in words
// of the place: a missing folder, a folder of the same name, a read-only file, a closed folder.
#include "platform/file_write.h"

#include "support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace kelvo {
namespace {

TEST(WriteFileAtomically, APlaceThatRefusesTheFileSaysWhyAndKeepsTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("図面 x.jww")));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("closed")));
  const QString locked = dir.filePath(QStringLiteral("locked.jww"));
  {
    QFile f(locked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadUser));
  ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("closed")),
                                    QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  // Permissions do not hold back the superuser: those two cases only count for other users.
  const bool asRoot = ::geteuid() == 0;
  const struct {
    const char* name;
    const char* reason;
    bool needsPermissions;
  } cases[] = {
      {"no such folder/plan.jww", "保存先のフォルダーがありません", false},
      {"図面 x.jww", "同じ名前のフォルダーがあります", false},
      {"locked.jww", "読み取り専用のファイルです", true},
      {"closed/plan.jww", "保存先のフォルダーに書き込む許可がありません", true},
  };
  for (const auto& c : cases) {
    if (c.needsPermissions && asRoot) continue;
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    QString reason;
    EXPECT_FALSE(WriteFileAtomically(path, QByteArray("new"), reason));
    EXPECT_EQ(reason, QString::fromUtf8(c.reason));
  }
  QFile old(locked);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("old"));
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("図面 x.jww"))).isDir());
  QFile::setPermissions(dir.filePath(QStringLiteral("closed")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner);
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace
}  // namespace kelvo
