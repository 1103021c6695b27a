// Randomised texts against the plain reading of the format in YyTableModel.h.
// In the suite it runs a fixed, seeded batch; for a long run:
//   BT_FUZZ_SECONDS=600 ./test_language --gtest_filter='YyTableFuzz.*'
// (BT_FUZZ_SEED picks another sequence; a failure prints the seed and case.)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/language/YyTableModel.h"

namespace {

// Pieces that make the interesting cases likely: separators whole and
// broken, line ends, empty texts, several scripts and stray bytes.
const std::string_view kPieces[] = {"<=>", "<=", "=>", "<", "=", ">", ";", ";;", "\n", "\r\n", "\r", "",
                                    "k", "key", " ", "你赢了", "ภาษาไทย", "عربى", "\xFF", {"\0", 1}};

std::string RandomText(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> length(0, 60);
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::string text;
  int n = length(rng);
  for (int i = 0; i < n; ++i) {
    text += kPieces[piece(rng)];
  }
  return text;
}

double EnvSeconds() {
  const char* s = std::getenv("BT_FUZZ_SECONDS");
  return s ? std::atof(s) : 0.0;
}

TEST(YyTableFuzz, RandomTextsParseAsThePlainReadingSays) {
  const char* seedText = std::getenv("BT_FUZZ_SEED");
  const uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : 20240611;
  std::mt19937_64 rng(seed);
  const double seconds = EnvSeconds();
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long cases = 0;
  // Without a duration, a fixed batch keeps the suite fast and repeatable.
  while (seconds > 0 ? std::chrono::steady_clock::now() < until : cases < 3000) {
    std::string text = RandomText(rng);
    std::string problem = yy_model::Disagreement(text);
    ++cases;
    ASSERT_TRUE(problem.empty()) << problem << " (seed " << seed << ", case " << cases << ")\n"
                                 << ::testing::PrintToString(text);
  }
  RecordProperty("cases", std::to_string(cases));
}

}  // namespace
