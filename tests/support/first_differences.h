// The first few differences a randomized comparison found, one to a line, for its failure message.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kelvo::test {

inline std::string Listed(const std::vector<std::string>& all) {
  std::string out;
  for (std::size_t i = 0; i < all.size() && i < 12; ++i) out += "\n  " + all[i];
  return out;
}

}  // namespace kelvo::test
