#pragma once
// The game's one random source: uniform integers 0..n-1.
// Seeded from the operating system by default; `Seed` makes a run
// reproducible; `Script` puts a list of draws first (any 64-bit integers,
// each taken modulo the range it is drawn over, so -1 is the last choice),
// after which the seeded generator takes over.
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace engine {

class Random {
 public:
  // Everything the next draws depend on, to carry a game's future across a
  // restart.
  struct Snapshot {
    std::string generator;      // the generator's state as its stream text
    std::vector<int> scripted;  // scripted draws not yet taken
    uint64_t draws = 0;
  };
  static Snapshot Save();
  // False, changing nothing, when the generator text does not read back.
  static bool Restore(const Snapshot& snapshot);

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
