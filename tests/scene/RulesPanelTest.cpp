/*
 * Opens the rules panel through its button in a complete headless scene and checks what it shows.
 * The language id set before the press picks a section of one text asset, bounded by a start and
 * an end marker; the tests cut out the same section themselves and compare. Others put broken
 * assets into the panel's template, close panels by button and by Escape, or measure height, font
 * and alignment. Tests run a frame before they read the settled layout or the panels left after a
 * close.
 */
#include <gtest/gtest.h>

#include <string>

#include "hubs/MyUiAction.h"
#include "language/MyText.h"
#include "language/TeachPanelObj.h"
#include "language/YyManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "tests/scene/RulesScene.h"

namespace {

// Language id to section label, as the rules text is written.
constexpr const char* kLabels[16] = {"英", "阿", "德", "俄", "法", "韩", "葡", "日",
                                     "泰", "土", "西", "意", "印", "越", "简", "繁"};

std::string Asset() { return engine::Resources::LoadText("rules/rules.txt"); }

// Returns the bytes between the two markers, line breaks included: "[英S]\r\nEnglish rules\r\n[英E]"
// gives "\r\nEnglish rules\r\n". Both markers must be in `text`, so the caller asserts them first.
std::string Between(const std::string& text, const std::string& label) {
  std::string start = "[" + label + "S]", end = "[" + label + "E]";
  size_t from = text.find(start) + start.size();
  return text.substr(from, text.find(end) - from);
}

TEST(RulesPanel, EveryLanguageShowsItsOwnSectionFromTheLineBreakAfterItsMarker) {
  RulesScene game;
  const std::string asset = Asset();
  for (int id = 0; id < 16; ++id) {
    SCOPED_TRACE(kLabels[id]);
    ASSERT_NE(asset.find(std::string("[") + kLabels[id] + "S]\r\n"), std::string::npos);
    ASSERT_NE(asset.find(std::string("\r\n[") + kLabels[id] + "E]"), std::string::npos);
    TeachPanelObj* panel = game.Open(id);
    const std::string& shown = panel->contentText->text;
    EXPECT_EQ(shown, Between(asset, kLabels[id]));
    EXPECT_EQ(shown.rfind("\r\n", 0), 0u);
    EXPECT_GT(shown.size(), 400u);
    // A section that fell back to English would differ here only by this check's failing; English
    // itself is left out because it would equal itself.
    if (id != 0) {
      EXPECT_NE(shown, Between(asset, kLabels[0]));
    }
    panel->DestroyObj();
  }
}

TEST(RulesPanel, TheTitleAndTheCloseButtonAreInTheLanguageOfTheOpening) {
  RulesScene game;
  TeachPanelObj* panel = game.Open(4);
  EXPECT_EQ(panel->titleText->text, "Comment jouer");
  EXPECT_EQ(panel->closeButton->node()->GetComponentInChildren<MyText>()->text, "Fermer");
  std::string shown = panel->contentText->text;
  // A language change while the panel is open leaves its rules text as it was at the opening.
  MyUiAction::YyIdChange.Invoke(0);
  EXPECT_EQ(panel->contentText->text, shown);
}

struct BrokenAsset {
  const char* name;
  std::string text;
  int id;
  std::string expected;
};

class MissingSection : public ::testing::TestWithParam<BrokenAsset> {};

TEST_P(MissingSection, FallsBackToEnglishThenToTheTitle) {
  RulesScene game;
  const BrokenAsset& c = GetParam();
  engine::Resources::RegisterText("rules/test-broken.txt", c.text);
  // Set on the template before Open, because the panel made by the press takes its asset from
  // there.
  engine::Resources::LoadTemplate("UI/TeachPanelObj")->GetComponent<TeachPanelObj>()->ta = "rules/test-broken.txt";
  TeachPanelObj* panel = game.Open(c.id);
  EXPECT_EQ(panel->contentText->text, c.expected);
  EXPECT_EQ(panel->content->Size().y, panel->contentText->node()->Size().y);
}

const std::string kEnglish = "[英S]\r\nEnglish rules\r\n[英E]\r\n\r\n";

// Id 8 is Thai and 15 the last language, so 16 is just out of range. A section counts only if its
// end marker follows its start; otherwise English is shown, and without English the title in the
// chosen language. A section that is present but empty is shown empty, with no fallback.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingSection,
    ::testing::Values(
        BrokenAsset{"NoSection", kEnglish + "[德S]\r\nDeutsch\r\n[德E]\r\n", 8, "\r\nEnglish rules\r\n"},
        BrokenAsset{"NoEndMarker", kEnglish + "[泰S]\r\nไทย\r\n", 8, "\r\nEnglish rules\r\n"},
        BrokenAsset{"EndBeforeStart", "[泰E]\r\n" + kEnglish + "[泰S]\r\nไทย\r\n", 8, "\r\nEnglish rules\r\n"},
        BrokenAsset{"IdOutOfRange", kEnglish, 16, "\r\nEnglish rules\r\n"},
        BrokenAsset{"NoEnglishEither", "[德S]\r\nDeutsch\r\n[德E]\r\n", 8, "วิธีเล่น"},
        BrokenAsset{"EmptyAsset", "", 0, "How to Play"},
        BrokenAsset{"EmptySectionIsShownAsItIs", "[英S]x[英E][繁S][繁E]", 15, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RulesPanel, TwoPressesMakeTwoPanelsAndEachCloseRemovesItsOwn) {
  RulesScene game;
  TeachPanelObj* first = game.Open(0);
  TeachPanelObj* second = game.Open(0);
  ASSERT_EQ(game.Panels().size(), 2u);
  EXPECT_EQ(game.Panels()[1], second->node());

  // Goes empty when the node is destroyed, so it can be tested after the close, when `second` must
  // no longer be used.
  engine::NodeRef secondNode(second->node());
  // The lower panel is closed first, so a button that closed whichever panel is on top would be
  // caught.
  first->closeButton->Press();
  game.Frames(1);
  ASSERT_EQ(game.Panels().size(), 1u);
  EXPECT_EQ(game.Panels()[0], secondNode.Get());

  second->closeButton->Press();
  game.Frames(1);
  EXPECT_TRUE(game.Panels().empty());
  EXPECT_FALSE(secondNode);
}

TEST(RulesPanel, EscapeClosesTheTopPanelAndThenLetsOtherPanelsHaveIt) {
  RulesScene game;
  TeachPanelObj* first = game.Open(0);
  game.Open(0);
  auto escape = [&] {
    game.Engine().QueueInput({engine::InputEvent::Type::Key, {}, 0, "Escape"});
    game.Frames(1);
  };
  escape();
  ASSERT_EQ(game.Panels().size(), 1u);
  EXPECT_EQ(game.Panels()[0], first->node());
  escape();
  EXPECT_TRUE(game.Panels().empty());
  // With the last panel gone the layer must stop blocking, or the table beneath would stay out of
  // reach.
  EXPECT_FALSE(game.Layer()->GetComponent<engine::PanelGroup>()->blocksRaycasts);
}

class ContentHeight : public ::testing::TestWithParam<int> {};

TEST_P(ContentHeight, EqualsTheTextHeightOneFrameAfterOpening) {
  RulesScene game;
  TeachPanelObj* panel = game.Open(GetParam(), /*frames=*/0);
  float before = panel->content->Size().y;
  game.Frames(1);
  float textHeight = panel->contentText->node()->Size().y;
  EXPECT_FLOAT_EQ(textHeight, panel->contentText->PreferredHeight());
  EXPECT_FLOAT_EQ(panel->content->Size().y, textHeight);
  // Shows that the frame really changed the height, so the equality above is not one that already
  // held at the opening.
  EXPECT_NE(panel->content->Size().y, before);
}

INSTANTIATE_TEST_SUITE_P(LongAndShortTexts, ContentHeight, ::testing::Values(0, 3, 8, 14));

// The Thai panel opens between two others to show that its font is set on that panel alone and
// does not carry over to the next.
TEST(RulesPanel, ThaiTextIsSetInTheThaiFontAndTheNextPanelInTheTemplateFont) {
  RulesScene game;
  const std::string templateFont = game.Open(0)->contentText->font;
  TeachPanelObj* thai = game.Open(8);
  EXPECT_EQ(thai->contentText->font, YyManager::ThiFont);
  EXPECT_NE(templateFont, YyManager::ThiFont);
  EXPECT_EQ(game.Open(14)->contentText->font, templateFont);
}

TEST(RulesPanel, ArabicLinesHangFromTheRightEdgeAndOnlyInArabic) {
  RulesScene game;
  EXPECT_EQ(game.Open(1)->contentText->alignment, engine::TextAnchor::UpperRight);
  EXPECT_EQ(game.Open(0)->contentText->alignment, engine::TextAnchor::UpperLeft);
}

}  // namespace
