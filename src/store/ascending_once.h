// Putting a grid search's element indices in order, each once, for the searches whose results
// follow the elements' order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvo {

// The element indices in `found` ascending, each once (the grid hands an element over once per
// list it lies in): marked in a table of one bit per element and read back in order, which for the
// tens of thousands near a pan's sides costs a fraction of a sort. False, `found` left as it was,
// for an index outside [0, count).
bool AscendingOnce(std::vector<int32_t>& found, size_t count);

}  // namespace kelvo
