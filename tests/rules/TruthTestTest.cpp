// The truth test reads only the latest play of the pile.
#include <gtest/gtest.h>

#include <string>

#include "hubs/Cards.h"
#include "hubs/GVar.h"
#include "rules/TruthTest.h"

namespace {

TEST(TruthTest, JudgesOnlyTheLatestPlay) {
  struct Case { std::string pile; int rank, count; bool truth; };
  for (const Case& c : {Case{"05 15 25", 5, 2, true}, Case{"05 17", 5, 2, false}, Case{"17 05", 5, 1, true},
                        Case{"17", 5, 0, true}, Case{"3C 0C 1C", 12, 3, true}}) {
    GVar::AllOutCardsList = Cards(c.pile);
    EXPECT_EQ(GMethod::IsPlayTrue(c.rank, c.count), c.truth) << c.pile;
  }
  GVar::AllOutCardsList.clear();
}

}  // namespace
