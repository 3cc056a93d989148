// Hints to the system about how the program will use large blocks of memory.
#pragma once

#include <cstddef>

namespace kelvo {

// Asks the system to back a large buffer that is about to be filled with huge pages, so that
// filling it takes one page fault per 2 MB instead of one per 4 KB. Only a hint: small buffers
// and systems without huge pages are left as they are.
void AdviseLargeBuffer(void* data, size_t bytes);

}  // namespace kelvo
