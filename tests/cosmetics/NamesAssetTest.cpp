#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "platform/engine/Resources.h"

TEST(DefaultNames, AreManyDistinctNamesOnePerLine) {
  const std::string text = engine::Resources::LoadText("names/default_names.txt");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  std::istringstream lines(text);
  std::set<std::string> names;
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_FALSE(line.empty()) << "blank line " << count + 1;
    EXPECT_EQ(line.find_first_of(" \t"), std::string::npos) << line;
    EXPECT_LE(line.size(), 12u) << line;  // fits the seat's name label
    names.insert(line);
  }
  EXPECT_GE(count, 30);
  EXPECT_EQ(static_cast<int>(names.size()), count) << "a name is listed twice";
}
