// What the readers say about a file they cannot read: the file's name and a Japanese reason, the
// details included, for every drawing kind and every way a file can be unreadable.
#include "files/drawing_files.h"
#include "support/qstring_print.h"
#include "support/quiet_dialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvo {
namespace {

[[maybe_unused]] const bool kQuiet = test::InstallQuietDialogs();

// A drawing of one line in the file `path`, cut to `keep` bytes (all of it when negative).
void WriteCut(const QString& path, qsizetype keep) {
  Drawing d;
  Rdata e;
  e.ztyp = DrSen;
  e.col = 1, e.typ = 1, e.x1 = 10, e.y1 = 10, e.x2 = 100, e.y2 = 50;
  d.store.Filedata_add(e);
  d.JwFile_Koment = QStringLiteral("memo");
  ASSERT_TRUE(SaveDrawing(path, d).ok) << path.toStdString();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  f.close();
  if (keep >= 0) bytes.truncate(keep);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

TEST(ReaderMessages, DetailsAreJapanese) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char* file;
    qsizetype keep;  // bytes kept of a written file; -2 for a folder, -3 for no file at all
  } cases[] = {
      {"cut.jww", 3000},  {"cut2.jww", 20},  {"cut.jwc", 500},   {"cut2.jwc", 900},
      {"cut.kdv", 40},    {"cut2.kdv", 3000}, {"none.jww", -3},  {"none.jwc", -3},
      {"none.kdv", -3},   {"dir.jww", -2},   {"dir.jwc", -2},    {"dir.kdv", -2},
  };
  // Any English word (three or more lower-case letters running) in what remains.
  const QRegularExpression english(QStringLiteral("[a-z]{3,}"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = dir.filePath(QString::fromUtf8(c.file));
    if (c.keep == -2) ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8(c.file)));
    else if (c.keep != -3) WriteCut(path, c.keep);
    Drawing out;
    const DrawingFileResult r = OpenDrawing(path, out);
    ASSERT_FALSE(r.ok);
    ASSERT_TRUE(r.message.contains(QString::fromUtf8(c.file))) << r.message.toStdString();
    QString rest = r.message;
    rest.remove(QString::fromUtf8(c.file));
    EXPECT_FALSE(rest.contains(english)) << r.message.toStdString();
  }
}

// The message of a JWW file cut inside its header, as the user reads it.
TEST(ReaderMessages, JwwCutInItsHeader) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("cut.jww"));
  WriteCut(path, 3000);
  Drawing out;
  const DrawingFileResult r = OpenDrawing(path, out);
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.message, QString::fromUtf8("cut.jww をJWWファイルとして読み込めません。\n"
                                         "(ファイルが途中で終わっています（3000 バイト）、場所：ヘッダー)"));
}

}  // namespace
}  // namespace kelvo
