// A seeded random source for the tests that compare a calculation object with a model on many
// generated inputs: the same seed gives the same inputs on every machine and run.
#pragma once

#include <cstdint>
#include <random>

namespace kelvo::test {

struct SeededRandom {
  std::mt19937_64 rng;
  explicit SeededRandom(uint64_t seed) : rng(seed) {}
  double Uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
  bool Chance(double p) { return Uni(0, 1) < p; }
};

}  // namespace kelvo::test
