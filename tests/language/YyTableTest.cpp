/*
 * These cases pin the language table format with small hand-written texts: how a line splits into
 * key and texts, what a lookup falls back to, how lines that do not fit are repaired and counted,
 * and how the report words them. Most texts are built with Line, parsed into a fresh table and
 * then read through Lookup or the table itself. The last test covers the two GMethod functions
 * that cut a string at a label.
 */
#include <gtest/gtest.h>

#include <string>

#include "language/StrLabels.h"
#include "language/YyTable.h"

namespace {

// A well-formed line: `key`, then the given texts, then "t<i>" up to sixteen.
std::string Line(const std::string& key, std::vector<std::string> texts) {
  // Filling starts at the number of texts given, so Line("k", {"a"}) has "a" as text 0 and "t1" to
  // "t15" after it. A filler thus names its own place, and a shifted text shows up at once.
  for (size_t i = texts.size(); i < YyTable::LanguageCount; ++i) texts.push_back("t" + std::to_string(i));
  std::string out = key + "<=>";
  // The ';' stands between texts only; one before the first text would add an empty text 0 and
  // move the others up.
  for (size_t i = 0; i < texts.size(); ++i) out += (i ? ";" : "") + texts[i];
  return out;
}

// `rule` is the trace shown on a failure; `expected` is the text that `key` must give for language
// `id`.
struct LookupCase {
  const char* rule;
  std::string text;
  std::string key;
  int id;
  std::string expected;
};

TEST(YyTableParse, FollowsTheFormatRules) {
  const LookupCase cases[] = {
      {"only the first separator splits", Line("k", {"a<=>b", "c"}), "k", 0, "a<=>b"},
      {"texts after a later separator keep their place", Line("k", {"a<=>b", "c"}), "k", 1, "c"},
      {"two ';' in a row give an empty text", Line("k", {"a", "", "c"}), "k", 1, ""},
      {"an empty piece at the end is a text", "k<=>" + std::string(15, ';'), "k", 15, ""},
      {"a CR before the LF ends the last text", Line("k", {}) + "\r\n" + Line("m", {}), "k", 15, "t15\r"},
      {"only LF ends a line", Line("k", {}) + "\r\n" + Line("m", {"x"}), "m", 0, "x"},
      {"blanks belong to the key", Line(" k ", {"a"}), " k ", 0, "a"},
      {"blanks belong to the text", Line("k", {" a ", "b"}), "k", 0, " a "},
      {"a key on two lines keeps its first line", Line("k", {"first"}) + "\n" + Line("k", {"second"}), "k", 0,
       "first"},
      {"an empty key is a key", Line("", {"a"}), "", 0, "a"},
      {"keys compare byte for byte", Line("Key", {"a"}) + "\n" + Line("key", {"b"}), "key", 0, "b"},
      {"text i is language id i", Line("你赢了", {"You win", "فزت"}), "你赢了", 1, "فزت"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.rule);
    YyTable::Table table;
    YyTable::LoadReport report = YyTable::Parse(c.text, table);
    // This check must stop the case: Lookup answers an absent key with the key itself, which could
    // pass for a text, and table.at would throw.
    ASSERT_EQ(table.count(c.key), 1u);
    EXPECT_EQ(table.at(c.key).size(), 16u);
    EXPECT_EQ(YyTable::Lookup(&table, c.key, c.id), c.expected);
    EXPECT_EQ(report.withoutSeparator.count, 0);
  }
}

// Parse adds to the table it is given. "The first line wins" therefore also holds across two
// calls: "k" keeps "old", while the new key "j" is added.
TEST(YyTableParse, ParsingAgainKeepsTheFirstTexts) {
  YyTable::Table table;
  YyTable::Parse(Line("k", {"old"}), table);
  YyTable::Parse(Line("k", {"new"}) + "\n" + Line("j", {"j0"}), table);
  EXPECT_EQ(table.at("k")[0], "old");
  EXPECT_EQ(table.at("j")[0], "j0");
}

TEST(YyTableLookup, AMissingKeyOrLanguageShowsTheKey) {
  YyTable::Table table;
  YyTable::Parse(Line("k", {"a"}), table);
  const std::string missing = "不存在";
  // Address equality proves that the caller's own string is returned, with a table that lacks the
  // key and with no table at all.
  EXPECT_EQ(&YyTable::Lookup(&table, missing, 0), &missing);
  EXPECT_EQ(&YyTable::Lookup(nullptr, missing, 0), &missing);
  const std::string k = "k";
  // Valid ids are 0 to 15, so 16 is the first one past the end.
  for (int id : {-1, 16, 1000}) EXPECT_EQ(YyTable::Lookup(&table, k, id), "k") << id;
  // Lookup does not trim: "k " is not the stored key "k", so it comes back with its blank.
  EXPECT_EQ(YyTable::Lookup(&table, "k ", 0), "k ");
}

// The three numbers are the expected counts of lines without a separator, with fewer than sixteen
// texts and with more.
struct MalformedCase {
  const char* what;
  std::string text;
  int without, few, many;
};

TEST(YyTableParse, LinesThatDoNotFitAreSettledAndCounted) {
  const MalformedCase cases[] = {
      {"empty text", "", 1, 0, 0},
      {"line feed after the last line", Line("k", {}) + "\n", 1, 0, 0},
      {"empty line between lines", Line("k", {}) + "\n\n" + Line("m", {}), 1, 0, 0},
      {"no separator", "just words;and;more", 1, 0, 0},
      {"half a separator", "k<=a;b", 1, 0, 0},
      {"one text", "k<=>a", 0, 1, 0},
      {"separator only", "<=>", 0, 1, 0},
      {"seventeen texts", Line("k", {}) + ";extra", 0, 0, 1},
      {"all three", "x\nk<=>a\n" + Line("m", {}) + ";extra", 1, 1, 1},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.what);
    YyTable::Table table;
    YyTable::LoadReport report = YyTable::Parse(c.text, table);
    EXPECT_EQ(report.withoutSeparator.count, c.without);
    EXPECT_EQ(report.fewTexts.count, c.few);
    EXPECT_EQ(report.manyTexts.count, c.many);
    // Whatever the line looked like, a stored entry has sixteen texts, so a valid id can index it
    // directly.
    for (const auto& [key, texts] : table) EXPECT_EQ(texts.size(), 16u) << key;
  }
}

// An empty text that is written out stays empty: in "k<=>a;;c" text 1 is "", and only texts 3 to
// 15, which the line lacks, become the key.
TEST(YyTableParse, MissingTextsFallBackToTheKeyAndExtraOnesAreDropped) {
  YyTable::Table table;
  YyTable::Parse("k<=>a;;c\n" + Line("m", {}) + ";extra", table);
  const auto& k = table.at("k");
  EXPECT_EQ(k[0], "a");
  EXPECT_EQ(k[1], "");
  EXPECT_EQ(k[2], "c");
  for (int id = 3; id < 16; ++id) EXPECT_EQ(k[static_cast<size_t>(id)], "k");
  // The last text is "t15", so the seventeenth, "extra", was cut off and did not replace it.
  EXPECT_EQ(table.at("m").back(), "t15");
}

TEST(YyTableReport, SummaryNamesTheFirstLinesOnce) {
  std::string text;
  for (int i = 1; i <= 7; ++i) text += "bad line\n";
  text += "k<=>a";
  YyTable::Table table;
  YyTable::LoadReport report = YyTable::Parse(text, table);
  EXPECT_EQ(report.lines, 8);
  // The count goes on to 7, but only the first five line numbers are kept; the summary shows the
  // rest as "...".
  EXPECT_EQ(report.withoutSeparator.first, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(report.Summary("yy.txt"),
            "language table yy.txt: 7 lines without \"<=>\" skipped (lines 1, 2, 3, 4, 5, ...); "
            "1 line with fewer than 16 texts, the key stands in for the missing ones (line 8)");
  YyTable::Table clean;
  EXPECT_EQ(YyTable::Parse(Line("k", {}), clean).Summary("yy.txt"), "");
}

struct LabelCase {
  std::string str, label, front, back;
};

// Without the label in the string the front is the whole string and the back is empty. An empty
// label matches at position 0, which gives the reverse: an empty front and the whole string as
// back.
TEST(GMethodLabels, CutAtTheFirstLabel) {
  const LabelCase cases[] = {
      {"a<=>b<=>c", "<=>", "a", "b<=>c"},
      {"<=>x", "<=>", "", "x"},
      {"x<=>", "<=>", "x", ""},
      {"中文<=>English", "<=>", "中文", "English"},
      {"no label", "<=>", "no label", ""},
      {"abc", "", "", "abc"},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.str);
    EXPECT_EQ(GMethod::GetStrsFrontLabel(c.str, c.label), c.front);
    EXPECT_EQ(GMethod::GetStrsBackLabel(c.str, c.label), c.back);
  }
}

}  // namespace
