// Where tests find their hand-made fixtures and the shared sample drawings of other programs.
#pragma once

#include <QString>

namespace kelvo::test {

inline QString DataPath(const QString& name) { return QStringLiteral(KELVO_TEST_DATA_DIR "/") + name; }
inline QString SamplePath(const QString& name) { return QStringLiteral(KELVO_SAMPLES_DIR "/") + name; }
// False when the build found no shared samples folder; tests that read samples skip then.
inline bool SamplesAvailable() { return !QStringLiteral(KELVO_SAMPLES_DIR).isEmpty(); }

}  // namespace kelvo::test

// Skips the current test when the shared samples are not on this machine.
#define KELVO_REQUIRE_SAMPLES()                                                   \
  do {                                                                            \
    if (!::kelvo::test::SamplesAvailable()) GTEST_SKIP() << "shared samples not found"; \
  } while (0)
