// The folders tests read, compiled into this source alone: a folder in every test source's flags
// would give each clone of the project its own compiler-cache keys. The checkout's test data is
// named by its path from the test programs' folder, so this source compiles the same in every
// clone too.
#include "support/test_paths.h"

#include <QDir>
#include <QFileInfo>

namespace kelvo::test {

namespace {

// The folder of the running test program, read from the kernel so that it is known before the
// application object exists (tests name data files in static initialisers).
QString ProgramFolder() {
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

}  // namespace

QString DataPath(const QString& name) {
  static const QString data =
      QDir::cleanPath(ProgramFolder() + QStringLiteral("/" KELVO_TEST_DATA_FROM_PROGRAM));
  return data + QLatin1Char('/') + name;
}
QString SamplePath(const QString& name) { return QStringLiteral(KELVO_SAMPLES_DIR "/") + name; }
bool SamplesAvailable() { return !QStringLiteral(KELVO_SAMPLES_DIR).isEmpty(); }

}  // namespace kelvo::test
