#pragma once
// The game's one random source: uniform integers 0..n-1.
// Seeded from the operating system by default; `Seed` makes a run
// reproducible; `Script` puts a list of draws first (any 64-bit integers,
// each taken modulo the range it is drawn over, so -1 is the last choice),
// after which the seeded generator takes over.
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace engine {

class Random {
 public:
  static int Range(int n);
  static void Seed(uint64_t seed);
  static void SeedFromEntropy();
  static void Script(const std::vector<int64_t>& draws);
  template <class Integer>
  static void Script(const std::vector<Integer>& draws) {
    Script(std::vector<int64_t>(draws.begin(), draws.end()));
  }
  static size_t ScriptedLeft();
  static uint64_t DrawCount();
 private:
  static std::mt19937_64& Generator();
};

}  // namespace engine
