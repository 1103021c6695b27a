/*
 * Checks the language table that ships with the game, first as raw text and then parsed. The text
 * is loaded once for the whole suite and shared by the tests, which only read it. A key added to
 * TextKeys::All needs a line with sixteen non-empty texts here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hubs/TextKeys.h"
#include "language/YyTable.h"
#include "platform/engine/Resources.h"

namespace {

class LanguageAsset : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { text_ = engine::Resources::LoadText("language/yy.txt"); }
  static inline std::string text_;
};

TEST_F(LanguageAsset, KeepsTheExactFormat) {
  ASSERT_FALSE(text_.empty());
  EXPECT_NE(text_.back(), '\n') << "no line feed after the last line";
  EXPECT_EQ(text_.find("\n\n"), std::string::npos) << "no empty line";
  EXPECT_EQ(text_.find('\r'), std::string::npos);
  EXPECT_NE(text_.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark: it would become part of the first key";
  YyTable::Table table;
  YyTable::LoadReport report = YyTable::Parse(text_, table);
  EXPECT_TRUE(report.Clean()) << report.Summary("yy.txt");
  // A repeated key takes one place in the table but two lines in the count, so the numbers differ.
  EXPECT_EQ(static_cast<int>(table.size()), report.lines) << "every key stands on one line only";
}

TEST_F(LanguageAsset, TranslatesEveryKeyTheCodePassesIntoAllSixteenLanguages) {
  YyTable::Table table;
  YyTable::Parse(text_, table);
  std::set<std::string_view> seen;
  for (std::string_view key : TextKeys::All) {
    SCOPED_TRACE(std::string(key));
    EXPECT_TRUE(seen.insert(key).second) << "listed twice";
    auto it = table.find(std::string(key));
    // Fatal, because the lines below dereference the iterator; the size check likewise guards the
    // indexing up to 15.
    ASSERT_NE(it, table.end());
    ASSERT_EQ(it->second.size(), 16u);
    for (size_t id = 0; id < 16; ++id) EXPECT_FALSE(it->second[id].empty()) << "language " << id;
    EXPECT_EQ(it->second[14], key) << "Simplified Chinese is the key itself";
  }
}

}  // namespace
