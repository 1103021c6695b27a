#include "hubs/TextFormat.h"

#include <gtest/gtest.h>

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
