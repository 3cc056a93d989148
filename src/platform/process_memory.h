// Memory use of the running process, for the statistics message.
#pragma once

#include <cstdint>

namespace kelvo {

// Resident memory of this process in bytes (the nearest Linux has to a working set); 0 when it
// cannot be read.
int64_t ProcessMemorySize();

}  // namespace kelvo
