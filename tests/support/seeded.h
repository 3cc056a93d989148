// A small seeded generator for tests that draw random figures: the same seed gives the same
// sequence on every machine and library, which std::uniform_*_distribution does not promise.
#pragma once

#include <cstdint>

namespace kelvo::test {

class Seeded {
 public:
  explicit Seeded(uint32_t seed) : s_(seed) {}
  uint32_t Next() {
    s_ = s_ * 1103515245u + 12345u;
    return s_ >> 8;
  }
  int Below(int n) { return int(Next() % uint32_t(n)); }
  double Between(double lo, double hi) { return lo + (hi - lo) * double(Next() % 1000000) / 1000000.0; }

 private:
  uint32_t s_;
};

// The same with 64 bits of state and a finer unit step, for tests that place values on pixel
// edges and need more distinct coordinates than a million steps give.
class Seeded64 {
 public:
  explicit Seeded64(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
    return s_ >> 11;
  }
  int Below(int n) { return int(Next() % uint64_t(n)); }
  double Unit() { return double(Next() % 1000000007ull) / 1000000007.0; }
  double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint64_t s_;
};

}  // namespace kelvo::test
