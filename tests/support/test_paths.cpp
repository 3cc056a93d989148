// The folders tests read, found at run time in "kelvo_test_folders.txt" beside the test program
// (written when the build is configured): a folder in a compile command would give each clone of
// the project its own compiler-cache keys, and a path relative to the build folder would hold only
// for a build folder inside the checkout.
#include "support/test_paths.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace kelvo::test {

namespace {

// The folder of the running test program, read from the kernel so that it is known before the
// application object exists (tests name data files in static initialisers).
QString ProgramFolder() {
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

struct Folders {
  QString data;     // the checkout's tests/data
  QString samples;  // the shared samples, empty when the build found none
};

// Reads "data=..." and "samples=..." lines; a missing file is said once on stderr, and the tests
// that read data then fail on their files.
Folders ReadFolders() {
  Folders f;
  const QString name = ProgramFolder() + QStringLiteral("/kelvo_test_folders.txt");
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: cannot be read; configure the build again\n", qPrintable(name));
    return f;
  }
  for (const QByteArray& line : file.readAll().split('\n')) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) continue;
    const QByteArray key = line.left(eq);
    const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
    if (key == "data") f.data = value;
    if (key == "samples") f.samples = value;
  }
  return f;
}

const Folders& TheFolders() {
  static const Folders folders = ReadFolders();
  return folders;
}

}  // namespace

QString DataPath(const QString& name) { return TheFolders().data + QLatin1Char('/') + name; }
QString SamplePath(const QString& name) { return TheFolders().samples + QLatin1Char('/') + name; }
bool SamplesAvailable() { return !TheFolders().samples.isEmpty(); }

}  // namespace kelvo::test
