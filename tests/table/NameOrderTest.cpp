// The order the card faces are filed by must be the standard one: the faces
// are listed in it, and a look-up in another order would miss.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "hubs/NameOrder.h"

TEST(NameOrder, OrdersEveryPairAsTheStandardLessDoes) {
  const std::pair<std::string, std::string> pairs[] = {
      {"05", "05"}, {"05", "15"}, {"3C", "39"}, {"1", "10"}, {"", "0"}, {"", ""}, {"\xff", "a"}, {"a\xff", "ab"},
  };
  for (const auto& [a, b] : pairs) {
    EXPECT_EQ(NameOrder{}(a, b), std::less<std::string>{}(a, b)) << a << " < " << b;
    EXPECT_EQ(NameOrder{}(b, a), std::less<std::string>{}(b, a)) << b << " < " << a;
  }
}
