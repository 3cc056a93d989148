// The folders of this checkout that tests read, compiled into this source alone: a folder in every
// test source's flags would give each clone of the project its own compiler-cache keys.
#include "support/test_paths.h"

namespace kelvo::test {

QString DataPath(const QString& name) { return QStringLiteral(KELVO_TEST_DATA_DIR "/") + name; }
QString SamplePath(const QString& name) { return QStringLiteral(KELVO_SAMPLES_DIR "/") + name; }
bool SamplesAvailable() { return !QStringLiteral(KELVO_SAMPLES_DIR).isEmpty(); }

}  // namespace kelvo::test
