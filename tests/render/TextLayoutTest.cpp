/*
 * Checks text from string to pixels with the fonts of the shared library. `LayoutText` cuts a
 * string into lines, and lines into runs that each have one face and one direction;
 * `RasterizeText` then draws that block onto a surface the caller must free. A wrap width of 0
 * means no wrapping, which the tests use to measure a text before choosing a width that forces a
 * break. Widths are compared with other measured widths rather than fixed numbers, so they do not
 * depend on the exact font.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextLayout.h"
#include "tests/render/SampleScenes.h"
#include "tests/support/TestScene.h"

namespace {

using engine::text::Face;
using engine::text::FontLibrary;
using engine::text::HanVariant;
using engine::text::LayoutText;
using engine::text::TextBlock;
using engine::text::TextStyle;

FontLibrary& Fonts() { return FontLibrary::Shared(); }

// Chinese, Japanese and Korean share code points that are drawn differently in each, so the
// language has to pick the variant. Other languages leave it to the text itself.
HanVariant HanFor(const std::string& language) {
  if (language == "ja") return HanVariant::Japanese;
  if (language == "ko") return HanVariant::Korean;
  if (language == "zh-Hant") return HanVariant::Traditional;
  if (language == "zh-Hans") return HanVariant::Simplified;
  return HanVariant::Auto;
}

// The text of a line in logical order, for left-to-right lines.
std::u32string LineText(const engine::text::TextLine& line) {
  std::u32string text;
  for (const auto& run : line.runs) text += run.text;
  return text;
}

// Counts pixels that are more than half opaque, so faint smoothed edges do not pass for glyphs. It
// reads 32-bit pixels with alpha in the top byte, and steps by `pitch` because rows may be padded.
int CountInk(SDL_Surface* surface) {
  int ink = 0;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) ink += (row[x] >> 24) > 128;
  }
  return ink;
}

class EveryLanguage : public ::testing::TestWithParam<render_test::LanguageName> {};

TEST_P(EveryLanguage, DrawsItsNameWithNoMissingGlyph) {
  const auto& name = GetParam();
  TextStyle style;
  style.han = HanFor(name.language);
  if (std::string(name.language) == "th") style.font = "Thai";
  TextBlock block = LayoutText(Fonts(), name.name, style, 0);
  ASSERT_EQ(block.lines.size(), 1u);
  ASSERT_FALSE(block.lines[0].runs.empty());
  // A glyph is looked up in the face its run was given, since a character found only in some other
  // face would still be drawn as missing.
  for (const auto& run : block.lines[0].runs)
    for (char32_t c : run.text)
      EXPECT_TRUE(Fonts().Provides(run.face, c)) << "U+" << std::hex << static_cast<uint32_t>(c) << " in face "
                                                 << static_cast<int>(run.face);
  SDL_Surface* surface = engine::text::RasterizeText(Fonts(), block, style, engine::text::Align::Left);
  ASSERT_NE(surface, nullptr);
  EXPECT_GT(CountInk(surface), 50);
  SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Names, EveryLanguage, ::testing::ValuesIn(render_test::LanguageNames()),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "zh-Hant" becomes "zh_Hant".
                           std::string id = info.param.language;
                           for (char& c : id)
                             if (c == '-') c = '_';
                           return id;
                         });

TEST(TextFaces, EachScriptIsDrawnWithItsOwnFace) {
  struct Case { const char* text; HanVariant han; Face face; };
  // Kana and Hangul settle the face without help. Ideographs alone do not: 日本語 needs the Japanese
  // variant to be named, and with Auto they get the simplified face.
  const Case cases[] = {
      {"عربى", HanVariant::Auto, Face::Arabic},
      {"ภาษาไทย", HanVariant::Auto, Face::Thai},
      {"한국어", HanVariant::Auto, Face::CjkKorean},
      {"ひらがな", HanVariant::Auto, Face::CjkJapanese},
      {"日本語", HanVariant::Japanese, Face::CjkJapanese},
      {"繁体中文", HanVariant::Traditional, Face::CjkTraditional},
      {"简体中文", HanVariant::Auto, Face::CjkSimplified},
      {"Русский", HanVariant::Auto, Face::Latin},
  };
  for (const Case& c : cases) {
    TextStyle style;
    style.han = c.han;
    TextBlock block = LayoutText(Fonts(), c.text, style, 0);
    ASSERT_EQ(block.lines.at(0).runs.size(), 1u) << c.text;
    EXPECT_EQ(block.lines[0].runs[0].face, c.face) << c.text;
  }
}

TEST(TextFaces, UnknownFontNamesFallBackToTheChain) {
  TextStyle style;
  style.font = "NoSuchFont.ttf";
  TextBlock block = LayoutText(Fonts(), "Check", style, 0);
  EXPECT_EQ(block.lines.at(0).runs.at(0).face, Face::Latin);
  EXPECT_GT(block.width, 0);
}

// The named font is a first choice, not a rule for the whole text: the Latin word still becomes a
// run of its own.
TEST(TextFaces, ThaiFontNameDrawsLatinWithTheLatinFace) {
  TextStyle style;
  style.font = "Thai";
  TextBlock block = LayoutText(Fonts(), "ไทย Thai", style, 0);
  ASSERT_EQ(block.lines.at(0).runs.size(), 2u);
  EXPECT_EQ(block.lines[0].runs[0].face, Face::Thai);
  EXPECT_EQ(block.lines[0].runs[1].face, Face::Latin);
}

TEST(TextFaces, BoldUsesTheBoldFace) {
  const auto& regular = Fonts().File(Face::Latin, false);
  const auto& bold = Fonts().File(Face::Latin, true);
  ASSERT_TRUE(bold.found);
  EXPECT_NE(bold.path, regular.path);
  // The bold must come from a font file of its own, not from thickening the regular one.
  EXPECT_FALSE(bold.syntheticBold);
  TextStyle style;
  int plain = LayoutText(Fonts(), "Langue française", style, 0).width;
  style.bold = true;
  EXPECT_GT(LayoutText(Fonts(), "Langue française", style, 0).width, plain);
}

TEST(TextFaces, ACharacterNoFontHasStillLaysOut) {
  // U+10FFFD is a private-use code point, so no ordinary font is expected to have a glyph for it.
  // Layout must still give one line with some width.
  TextBlock block = LayoutText(Fonts(), "A\U0010FFFDB", TextStyle{}, 0);
  ASSERT_EQ(block.lines.size(), 1u);
  EXPECT_GT(block.width, 0);
}

TEST(Bidi, ArabicSentenceRunsRightToLeftWithItsNumberInOrder) {
  // "You have 17 cards": the first word belongs at the right, the number
  // reads left to right in the middle.
  TextBlock block = LayoutText(Fonts(), "لديك 17 ورقة", TextStyle{}, 0);
  // Runs are stored from left to right as seen, while the text inside a run stays in reading
  // order. The last word is therefore `runs[0]`, with the space before it, and the first word is
  // `runs[2]`.
  const auto& line = block.lines.at(0);
  EXPECT_TRUE(line.rightToLeft);
  ASSERT_EQ(line.runs.size(), 3u);
  EXPECT_EQ(line.runs[0].text, U" ورقة");
  EXPECT_TRUE(line.runs[0].rightToLeft);
  EXPECT_EQ(line.runs[1].text, U"17");
  EXPECT_FALSE(line.runs[1].rightToLeft);
  EXPECT_EQ(line.runs[2].text, U"لديك ");
  EXPECT_LT(line.runs[0].x, line.runs[1].x);
  EXPECT_LT(line.runs[1].x, line.runs[2].x);
}

TEST(Bidi, ArabicWordInsideEnglishFollowsIt) {
  TextBlock block = LayoutText(Fonts(), "Arabic عربى", TextStyle{}, 0);
  const auto& line = block.lines.at(0);
  // The line takes its direction from the Latin word it starts with, so the Arabic run turns
  // around on its own without moving to the left.
  EXPECT_FALSE(line.rightToLeft);
  ASSERT_EQ(line.runs.size(), 2u);
  EXPECT_EQ(line.runs[0].face, Face::Latin);
  EXPECT_EQ(line.runs[1].face, Face::Arabic);
  EXPECT_TRUE(line.runs[1].rightToLeft);
}

TEST(Bidi, ArabicLettersAreJoined) {
  // Joined forms are narrower than the same letters kept apart by zero-width
  // non-joiners; unshaped or left-to-right text would not differ this way.
  int joined = LayoutText(Fonts(), "عربى", TextStyle{}, 0).width;
  int apart = LayoutText(Fonts(), "ع\u200Cر\u200Cب\u200Cى", TextStyle{}, 0).width;
  // Asks for at least a tenth less width, so that a rounding difference of a pixel cannot pass for
  // joining.
  EXPECT_LT(joined * 10, apart * 9);
}

TEST(LineBreaks, LatinBreaksAtSpaces) {
  TextStyle style;
  int twoWords = LayoutText(Fonts(), "aaa bbb", style, 0).width;
  // Two spare pixels let "aaa bbb" fit but not the third word. The space at the break belongs to
  // neither line's text.
  TextBlock block = LayoutText(Fonts(), "aaa bbb ccc", style, twoWords + 2);
  ASSERT_EQ(block.lines.size(), 2u);
  EXPECT_EQ(LineText(block.lines[0]), U"aaa bbb");
  EXPECT_EQ(LineText(block.lines[1]), U"ccc");
}

TEST(LineBreaks, ChineseBreaksBetweenCharacters) {
  TextStyle style;
  int four = LayoutText(Fonts(), "简体中文", style, 0).width;
  TextBlock block = LayoutText(Fonts(), "简体中文简体中文", style, four + 1);
  ASSERT_EQ(block.lines.size(), 2u);
  EXPECT_EQ(LineText(block.lines[0]), U"简体中文");
}

TEST(LineBreaks, ClosingPunctuationNeverStartsALine) {
  TextStyle style;
  int four = LayoutText(Fonts(), "简体中文", style, 0).width;
  // The line has room for four characters, so a plain cut would put the full stop at the start of
  // the second line.
  TextBlock block = LayoutText(Fonts(), "简体中文。简体", style, four + 1);
  for (const auto& line : block.lines) EXPECT_NE(LineText(line).front(), U'。');
}

TEST(LineBreaks, ThaiBreaksBetweenClustersOnly) {
  const std::u32string thai = U"ที่นี่ผู้เล่นสามคน";
  TextStyle style;
  style.font = "Thai";
  // Two ems is narrow enough to force many breaks, which gives the checks on line starts and ends
  // several lines to work on.
  TextBlock block = LayoutText(Fonts(), engine::text::EncodeUtf8(thai), style, style.pixelSize * 2);
  ASSERT_GT(block.lines.size(), 2u);
  std::u32string joined;
  for (const auto& line : block.lines) {
    std::u32string text = LineText(line);
    ASSERT_FALSE(text.empty());
    EXPECT_FALSE(engine::text::IsMark(text.front())) << "a line starts with a mark";
    // U+0E40 to U+0E44 are the vowels written before their consonant, so one left at a line's end
    // would be parted from it.
    EXPECT_FALSE(text.back() >= 0x0E40 && text.back() <= 0x0E44) << "a leading vowel ends a line";
    joined += text;
  }
  // The text has no spaces to drop at a break, so the joined lines must give back exactly what
  // went in.
  EXPECT_EQ(joined, thai);
}

// Greedy filling, whatever the guess of where a line ends: every line fits
// and would not with the next word on it.
TEST(LineBreaks, EachLineTakesEveryWordThatFits) {
  const std::string text =
      "I a to lead, lay one to three cards face down and declare a rank. They don't have to be true! "
      "The next player either follows, laying one to three more cards under the same rank, or checks "
      "the last play. Mm iii WWWWW a b c. Whoever was right leads next, and a discard of four empties hands.";
  TextStyle style;
  for (int wrap : {90, 121, 160, 199, 256, 431, 800, 1500}) {
    TextBlock block = LayoutText(Fonts(), text, style, wrap);
    ASSERT_FALSE(block.lines.empty());
    for (size_t i = 0; i < block.lines.size(); ++i) {
      std::string line = engine::text::EncodeUtf8(LineText(block.lines[i]));
      EXPECT_LE(block.lines[i].width, wrap) << line;
      // The last line has no following word that could have fitted on it.
      if (i + 1 == block.lines.size()) continue;
      std::string next = engine::text::EncodeUtf8(LineText(block.lines[i + 1]));
      // Takes only the first word of the next line. When that line is a single word, `find`
      // returns npos and `substr` gives the whole line.
      std::string longer = line + " " + next.substr(0, next.find(' '));
      EXPECT_GT(LayoutText(Fonts(), longer, style, 0).width, wrap) << "wrap " << wrap << ": \"" << longer << "\" fits";
    }
  }
}

// With no place to break inside the word, the layout has to cut between letters to keep within
// three ems.
TEST(LineBreaks, WordWiderThanTheLineIsCut) {
  TextStyle style;
  int wrap = style.pixelSize * 3;
  TextBlock block = LayoutText(Fonts(), "Abcdefghijklmnopqrstuvwxyz", style, wrap);
  EXPECT_GT(block.lines.size(), 2u);
  for (const auto& line : block.lines) EXPECT_LE(line.width, wrap);
}

TEST(LineBreaks, NewlinesStartNewLines) {
  TextBlock one = LayoutText(Fonts(), "a", TextStyle{}, 0);
  TextBlock two = LayoutText(Fonts(), "a\nb", TextStyle{}, 0);
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_EQ(two.height, 2 * one.height);
}

// A tall text is made in strips of rows: each strip holds the same pixels
// as those rows of the whole, lines cut by its edges and accents included.
TEST(Raster, RowsOfATallTextAreThoseOfTheWhole) {
  // These samples reach far above and below the line: accented capitals and descenders, stacked
  // Thai marks, and Arabic letters with tails and signs. That ink is the first to be lost at the
  // edge of a strip.
  const std::pair<const char*, std::string> texts[] = {
      {"Latin", "Ágile jumping fox, quickly: ÉÎÕ gypsy jq. "},
      {"Thai", "ที่นี่ผู้เล่นสามคน ปั่นป่วน "},
      {"Arabic", "أنت ولاعبان آخران حول الطاولة "},
  };
  for (const auto& [name, words] : texts) {
    std::string text;
    // Repeated until the wrapped text is taller than 300 rows, which the strips below rely on.
    for (int i = 0; i < 12; ++i) text += words;
    TextStyle style;
    style.pixelSize = 24;
    if (std::string(name) == "Thai") style.font = "Thai";
    TextBlock block = LayoutText(Fonts(), text, style, 150);
    SDL_Surface* whole = engine::text::RasterizeText(Fonts(), block, style, engine::text::Align::Center);
    ASSERT_NE(whole, nullptr) << name;
    ASSERT_GT(whole->h, 300) << name;
    // Two strips that meet at row 100, one that starts at an odd row, the last 80 rows, and one
    // that asks for far more than is left. The last must be shortened: for a text 400 rows high,
    // {250, 1000} gives 150 rows.
    for (auto [top, rows] : {std::pair{0, 100}, {100, 100}, {37, 64}, {whole->h - 80, 80}, {250, 1000}}) {
      SDL_Surface* part = engine::text::RasterizeText(Fonts(), block, style, engine::text::Align::Center, top, rows);
      ASSERT_NE(part, nullptr) << name;
      ASSERT_EQ(part->h, std::min(rows, whole->h - top)) << name;
      // Compared row by row over the visible width only, since the two surfaces may differ in
      // pitch and the padding bytes mean nothing.
      for (int y = 0; y < part->h; ++y)
        ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(part->pixels) + y * part->pitch,
                              static_cast<const Uint8*>(whole->pixels) + (top + y) * whole->pitch,
                              static_cast<size_t>(whole->w) * 4),
                  0)
            << name << ": row " << top + y;
      SDL_FreeSurface(part);
    }
    SDL_FreeSurface(whole);
  }
}

TEST(BestFit, ShrinksUntilTheTextFits) {
  TextStyle style;
  style.pixelSize = 60;
  // The text must come down to 300 wide and 200 high, but not below half of the 60 asked for.
  TextBlock fitted = engine::text::FitText(Fonts(), "Langue française", style, 0, 300, 200);
  EXPECT_LT(fitted.pixelSize, 60);
  EXPECT_GE(fitted.pixelSize, 30);
  EXPECT_LE(fitted.width, 300);
}

TEST(BestFit, StopsAtHalfTheSize) {
  TextStyle style;
  style.pixelSize = 60;
  // Nothing readable fits in 10 by 10, so the search ends at its floor of 30 and the text is left
  // larger than the box.
  TextBlock fitted = engine::text::FitText(Fonts(), "Langue française", style, 0, 10, 10);
  EXPECT_EQ(fitted.pixelSize, 30);
}

TEST(Measurer, PreferredHeightGrowsWithWrappedLines) {
  TestEngine t;
  // Must come before the first `PreferredHeight`, so that the label is measured by the real layout
  // and can match `LayoutText` exactly.
  engine::SdlRenderer::InstallMeasurer();
  auto* label = render_test::Box(t.engine.Root(), "Label", 0, 0, 1000, 100)->AddComponent<engine::Text>();
  label->text = "Bluff, follow or check: three seats, fifty-two cards and one honest face.";
  label->fontSize = 40;
  float wide = label->PreferredHeight();
  label->node()->SetSize({300, 100});
  float narrow = label->PreferredHeight();
  // Left at its default size, so the equality below holds only while that default gives the same
  // layout as the label's font size of 40.
  TextStyle style;
  TextBlock block = LayoutText(Fonts(), label->text, style, 300);
  EXPECT_EQ(narrow, static_cast<float>(block.height)) << "exact, not an estimate";
  EXPECT_GT(block.lines.size(), 2u);
  EXPECT_GT(narrow, wide * 2);
}

}  // namespace
