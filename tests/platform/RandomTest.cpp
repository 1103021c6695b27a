// The one random source: scripted draws first, then the seeded generator.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Random.h"

using engine::Random;

namespace {

struct RandomSource : ::testing::Test {
  // The script belongs to the whole process, so draws left over here would be handed to the next
  // test.
  void TearDown() override { Random::Script({}); }
  static std::vector<int> Draws(int count, int n) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Range(n));
    return out;
  }
};

// The result is never negative: -1 over 4 gives 3, where C++'s own % would give -1. A range of 0
// gives 0 instead of dividing by zero.
struct ModuloCase {
  int scripted, range, drawn;
};
void PrintTo(const ModuloCase& c, std::ostream* os) { *os << c.scripted << " over " << c.range; }

class ScriptedDraw : public RandomSource, public ::testing::WithParamInterface<ModuloCase> {};

TEST_P(ScriptedDraw, ScriptedDrawIsTakenModuloItsRange) {
  Random::Script({GetParam().scripted});
  EXPECT_EQ(Random::Range(GetParam().range), GetParam().drawn);
  EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptedDraw,
                         ::testing::Values(ModuloCase{2, 3, 2}, ModuloCase{5, 3, 2}, ModuloCase{52, 52, 0},
                                           ModuloCase{-1, 4, 3}, ModuloCase{-8, 4, 0}, ModuloCase{9, 1, 0},
                                           ModuloCase{9, 0, 0}));

// The same seed is used twice, once without a script and once with two scripted draws in front.
// The five draws after the script match only if the scripted ones left the generator where it was.
TEST_F(RandomSource, SeededGeneratorTakesOverWhenTheScriptRunsOut) {
  Random::Seed(2024);
  std::vector<int> unscripted = Draws(5, 52);

  Random::Seed(2024);
  Random::Script({7, 8});
  EXPECT_EQ(Draws(2, 52), (std::vector<int>{7, 8}));
  EXPECT_EQ(Draws(5, 52), unscripted) << "scripted draws do not consume the generator";
}

TEST_F(RandomSource, SameSeedGivesTheSameSequence) {
  Random::Seed(17);
  std::vector<int> first = Draws(64, 1000);
  Random::Seed(17);
  EXPECT_EQ(Draws(64, 1000), first);
  Random::Seed(18);
  EXPECT_NE(Draws(64, 1000), first);
}

TEST_F(RandomSource, DrawsStayInRangeAndCoverIt) {
  Random::Seed(5);
  for (int n : {2, 3, 13, 52}) {
    std::vector<int> seen(static_cast<size_t>(n), 0);
    // Each value is expected about 200 times, for 52 values in 10400 draws, so one that never
    // comes up points to a fault. The asserts guard the index into seen.
    for (int v : Draws(n * 200, n)) {
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
      ++seen[static_cast<size_t>(v)];
    }
    for (int i = 0; i < n; ++i) EXPECT_GT(seen[static_cast<size_t>(i)], 0) << i << " of " << n;
  }
}

}  // namespace
