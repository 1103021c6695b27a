/*
 * Checks how values are put into the places of a sentence, first on bare patterns and then through
 * the language dictionary. FillText works on the pattern alone, while YyText first picks the
 * pattern by key and language id. The second part fills the global dictionary by hand and must
 * empty it again.
 */
#include "hubs/TextFormat.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "hubs/GVar.h"

namespace {

struct FillCase {
  const char* pattern;
  const char* expected;
};

class FillText : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillText, PutsEachValueWhereTheLanguagePlacesIt) {
  const GMethod::TextValues values{{"name", "Kwame"}, {"count", "2"}, {"rank", "Sevens"}};
  EXPECT_EQ(GMethod::FillText(GetParam().pattern, values), GetParam().expected);
}

// A place may move or repeat with the language; one with an unknown name or no closing brace stays
// in the text as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillText,
    ::testing::Values(FillCase{"{name}: {count} cards as {rank}", "Kwame: 2 cards as Sevens"},
                      FillCase{"{rank} ×{count} — {name}", "Sevens ×2 — Kwame"},
                      FillCase{"{name} {name}", "Kwame Kwame"},
                      FillCase{"no places", "no places"},
                      FillCase{"{unknown} stays", "{unknown} stays"},
                      FillCase{"unclosed {name", "unclosed {name"},
                      FillCase{"", ""}));

}  // namespace

namespace {

// In Arabic a Latin name is a bidi isolate, so the sentence keeps its right
// to left order around it; other languages get the value as it is.
TEST(YyText, IsolatesEachValueInTheRightToLeftLanguageOnly) {
  // All sixteen entries get the same Latin pattern first, then entry 1, Arabic, is replaced.
  GVar::YyDictionary = std::make_unique<std::map<std::string, std::vector<std::string>>>();
  (*GVar::YyDictionary)["{name}出牌"] = std::vector<std::string>(16, "{name}: x");
  (*GVar::YyDictionary)["{name}出牌"][1] = "لعب {name}";
  EXPECT_EQ(GMethod::YyText("{name}出牌", {{"name", "Kwame"}}, 0), "Kwame: x");
  // U+2068 opens the isolate and U+2069 closes it, so the name's direction does not disturb the
  // words around it.
  EXPECT_EQ(GMethod::YyText("{name}出牌", {{"name", "Kwame"}}, 1), "لعب \u2068Kwame\u2069");
  EXPECT_EQ(GMethod::YyText("missing", {{"name", "Kwame"}}, 1), "missing");
  // The dictionary is global and would otherwise be seen by later tests in this process.
  GVar::YyDictionary.reset();
}

}  // namespace
