// The program that runs external-transform batch files on this system: its path, its fixed
// arguments and the time limit of one run, read from the main settings file.
#pragma once

#include <QString>

#include <cstdint>

namespace kelvo {

// Section "ExternalRunner" of the main settings file; the user edits it, the program only reads.
struct ExternalRunnerRec {
  QString program;            // "program": the runner's full path (or a name found on PATH)
  QString arguments;          // "arguments": fixed arguments before the batch file's path
  int32_t timeLimitSeconds = 60;  // "time_limit": seconds before the run's process group ends
};

}  // namespace kelvo
