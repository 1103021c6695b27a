/*
 * Checks the text analysis that runs before layout, working on decoded UTF-32 strings. Script
 * resolution gives one script per code point, with neutral characters and marks taking theirs from
 * nearby letters. Break analysis gives one flag per position, where `breaks[i]` means a line may
 * start at character i. The indices in the expectations therefore count code points, not bytes or
 * visible letters.
 */
#include <gtest/gtest.h>

#include "platform/sdl/Script.h"

namespace {

using engine::text::Script;

TEST(Scripts, NeutralsTakeTheScriptAroundThem) {
  std::u32string text = U"17 لديك ورقة";
  auto scripts = engine::text::ResolveScripts(text);
  EXPECT_EQ(scripts[0], Script::Arabic) << "leading digits take the script after them";
  EXPECT_EQ(scripts[7], Script::Arabic) << "a space between Arabic words is Arabic";
}

TEST(Scripts, MarksStayWithTheirBase) {
  // One visible cluster of three code points: the consonant at 0, a vowel mark at 1 and a tone
  // mark at 2.
  std::u32string text = U"ที่";
  auto scripts = engine::text::ResolveScripts(text);
  EXPECT_EQ(scripts[1], Script::Thai);
  EXPECT_EQ(scripts[2], Script::Thai);
  EXPECT_TRUE(engine::text::IsMark(text[1]));
}

TEST(Scripts, Utf8RoundTrips) {
  std::string text = "Tiếng việt 日本語 عربى ภาษาไทย 😀";
  EXPECT_EQ(engine::text::EncodeUtf8(engine::text::DecodeUtf8(text)), text);
}

TEST(Scripts, BrokenUtf8BecomesReplacementCharacters) {
  // 0xC3 opens a two-byte sequence whose second byte is missing, so the single stray byte becomes
  // one U+FFFD.
  std::u32string decoded = engine::text::DecodeUtf8("a\xC3");
  EXPECT_EQ(decoded, U"a\uFFFD");
}

TEST(Breaks, ThaiMayBreakBeforeAClusterButNotAfterALeadingVowel) {
  std::u32string text = U"ภาษาไทย";  // ภ า ษ า ไ ท ย
  auto breaks = engine::text::LineBreakOpportunities(text);
  EXPECT_FALSE(breaks[1]) << "a following vowel stays with its consonant";
  EXPECT_TRUE(breaks[2]);
  EXPECT_TRUE(breaks[4]) << "a leading vowel may start a line";
  EXPECT_FALSE(breaks[5]) << "a leading vowel never ends one";
}

TEST(Breaks, CutsNeverSplitAClusterFromItsMarks) {
  std::u32string text = U"นี่";
  EXPECT_FALSE(engine::text::IsClusterBoundary(text, 1));
  EXPECT_FALSE(engine::text::IsClusterBoundary(text, 2));
}

TEST(Breaks, SpacesAndIdeographs) {
  // Positions: a 0, b 1, space 2, c 3, d 4, then the ideographs at 5 and 6.
  std::u32string text = U"ab cd简体";
  auto breaks = engine::text::LineBreakOpportunities(text);
  EXPECT_FALSE(breaks[2]) << "not before the space";
  EXPECT_TRUE(breaks[3]) << "after it";
  EXPECT_TRUE(breaks[5]) << "between a word and an ideograph";
  EXPECT_TRUE(breaks[6]) << "between ideographs";
  EXPECT_FALSE(breaks[1]) << "not inside a word";
}

}  // namespace

namespace {

TEST(Breaks, ThaiBreaksBetweenDictionaryWordsOnly) {
  // "ภาษาไทย" is two words, ภาษา and ไทย; "วิธีเล่น" is วิธี and เล่น.
  struct Case {
    std::u32string text;
    std::vector<size_t> wordStarts;
  };
  // Both first words are four code points long, marks included, so the second word starts at 4.
  for (const Case& c : {Case{U"ภาษาไทย", {4}}, Case{U"วิธีเล่น", {4}}}) {
    auto breaks = engine::text::LineBreakOpportunities(c.text, /*thaiDictionary=*/true);
    std::vector<size_t> found;
    for (size_t i = 1; i < breaks.size(); ++i)
      if (breaks[i]) found.push_back(i);
    EXPECT_EQ(found, c.wordStarts) << engine::text::EncodeUtf8(c.text);
  }
}

TEST(Breaks, ANoBreakSpaceKeepsItsNeighboursTogether) {
  // The no-break space is at 5, the colon at 6, the plain space at 7 and "deux" starts at 8.
  std::u32string text = U"carte\u00A0: deux";
  auto breaks = engine::text::LineBreakOpportunities(text);
  EXPECT_FALSE(breaks[6]) << "not after the no-break space";
  EXPECT_TRUE(breaks[8]) << "after the plain space";
}

}  // namespace
