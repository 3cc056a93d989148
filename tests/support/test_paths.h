// Where tests find their hand-made fixtures and the shared sample drawings of other programs.
#pragma once

#include <QString>

namespace kelvo::test {

// A file of tests/data in this checkout.
QString DataPath(const QString& name);
// A file of the shared sample drawings of other programs.
QString SamplePath(const QString& name);
// False when the build found no shared samples folder; tests that read samples skip then.
bool SamplesAvailable();

}  // namespace kelvo::test

// Skips the current test when the shared samples are not on this machine.
#define KELVO_REQUIRE_SAMPLES()                                                   \
  do {                                                                            \
    if (!::kelvo::test::SamplesAvailable()) GTEST_SKIP() << "shared samples not found"; \
  } while (0)
