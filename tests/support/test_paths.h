// Where tests find their hand-made fixtures and the shared sample drawings of other programs.
#pragma once

#include <QString>

namespace kelvo::test {

inline QString DataPath(const QString& name) { return QStringLiteral(KELVO_TEST_DATA_DIR "/") + name; }
inline QString SamplePath(const QString& name) { return QStringLiteral(KELVO_SAMPLES_DIR "/") + name; }

}  // namespace kelvo::test
