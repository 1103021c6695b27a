// Drawing only what changed must give the picture drawing everything gives,
// pixel for pixel: the real table through a whole game, and small scenes
// for the changes a diff of the drawing can get wrong. Only the baking
// renderer (SDL's software one) draws changes; unbaked drawing, for graphics
// cards, draws every frame whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "hubs/GVar.h"
#include "platform/headless/OffscreenRenderer.h"
#include "platform/ui/PanelGroup.h"
#include "tests/render/SampleScenes.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestScene.h"

namespace {

using engine::Color;
using engine::Node;
using render_test::Box;
using render_test::Fill;

using Redraw = engine::OffscreenRenderer::Redraw;

// Two renderers, one drawing changes, one everything.
struct BothWays {
  explicit BothWays(Redraw how = Redraw::Changes) : changes(540, 960, true, how), everything(540, 960, true, Redraw::Everything) {}
  engine::OffscreenRenderer changes, everything;

  // Empty when the two agree, else how many pixels differ (both pictures
  // saved beside the test's temporary files).
  std::string Compare(engine::Engine& engine, const std::string& what) {
    engine::Snapshot a = changes.Render(engine), b = everything.Render(engine);
    if (a.pixels.size() != b.pixels.size()) return what + ": sizes differ";
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
      const engine::Color32 &p = a.pixels[i], &q = b.pixels[i];
      if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) {
        if (differ++ == 0) first = i;
      }
    }
    if (differ == 0) return "";
    auto dir = std::filesystem::temp_directory_path();
    a.SavePng((dir / "partial-redraw-changes.png").string());
    b.SavePng((dir / "partial-redraw-everything.png").string());
    return what + ": " + std::to_string(differ) + " pixels differ, the first at (" +
           std::to_string(first % 540) + ", " + std::to_string(first / 540) + "); pictures in " + dir.string();
  }
};

// The table from the deal to the end panel: cards flying out and into the
// hands, laid face down, turned over by a check, swept to the discard, the
// turn ring counting down, the end panel fading in. A game is some 20,000
// frames: every frame of the deal and of the end, every 20th between (each
// picture is compared with the one drawn before it, whatever the gap).
TEST(PartialRedraw, AWholeGameLooksTheSameAsDrawingEveryPixel) {
  TestGameOptions options;
  options.autoplay = true;
  options.seed = 5;
  TestGame game(options);
  BothWays both;
  int frame = 0, drawn = 0, endFrames = 0;
  for (; frame < 60 * 60 * 10 && endFrames < 150; ++frame) {
    game.Frames(1);
    if (GVar::IsEnd || endFrames > 0) ++endFrames;
    if (frame >= 300 && endFrames == 0 && frame % 20 != 0) continue;
    ++drawn;
    ASSERT_EQ(both.Compare(game.Engine(), "frame " + std::to_string(frame)), "");
  }
  EXPECT_EQ(endFrames, 150) << "the game ended";
  EXPECT_GT(drawn, 1000);
}

struct ChangeCase {
  const char* name;
  std::function<void(Node& root)> build;
  std::function<void(Node& root)> change;
};

Node& Named(Node& root, const std::string& name) { return *root.Find(name); }

engine::TexturePtr Checks(int size, engine::Color32 a, engine::Color32 b) {
  auto texture = std::make_shared<engine::Texture>(size, size, "checks");
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) texture->SetPixel(x, y, (x / 4 + y / 4) % 2 ? a : b);
  texture->Apply();
  return texture;
}

// Two overlapping translucent cards over a felt with a caption.
void Cards(Node& root) {
  Fill(root, "Felt", 0, 0, 1080, 1920, Color::FromBytes(22, 74, 52));
  auto* left = Fill(root, "Left", 200, 600, 300, 420, {1, 1, 1, 0.8f});
  left->sprite = Checks(32, {200, 40, 40, 255}, {250, 250, 250, 255});
  left->cornerRadius = 24;
  auto* right = Fill(root, "Right", 380, 700, 300, 420, {0.6f, 0.7f, 1, 0.7f});
  right->sprite = Checks(32, {40, 40, 200, 255}, {250, 250, 250, 255});
  Node* caption = Box(root, "Caption", 100, 300, 880, 120);
  auto* text = caption->AddComponent<engine::Text>();
  text->text = "Bluff!";
  text->fontSize = 60;
}

const ChangeCase kChanges[] = {
    {"ACardMoves", Cards, [](Node& r) { Named(r, "Right").Rect().anchoredPosition.x += 37.5f; }},
    {"ACardComesToTheTop", Cards, [](Node& r) { Node& left = Named(r, "Left");
       left.SetSiblingIndex(left.Parent()->ChildCount() - 1); }},
    {"ACardGoesAway", Cards, [](Node& r) { Named(r, "Left").SetActive(false); }},
    {"ACardFades", Cards, [](Node& r) { Named(r, "Right").GetComponent<engine::Image>()->color.a = 0.3f; }},
    {"ACardTurns", Cards, [](Node& r) { Named(r, "Left").Rect().rotationX = 70; }},
    {"ACardIsMirrored", Cards, [](Node& r) { Named(r, "Left").Rect().localScale = {-1, 1}; }},
    {"ItsPixelsChange", Cards,
     [](Node& r) {
       auto& sprite = Named(r, "Left").GetComponent<engine::Image>()->sprite;
       sprite->SetPixel(5, 5, {0, 255, 0, 255});
       sprite->Apply();
     }},
    {"ItsPictureIsReplaced", Cards,
     [](Node& r) { Named(r, "Left").GetComponent<engine::Image>()->sprite = Checks(32, {0, 0, 0, 255}, {255, 255, 0, 255}); }},
    {"TheCaptionChanges", Cards, [](Node& r) { Named(r, "Caption").GetComponent<engine::Text>()->text = "Check"; }},
    {"AShadowAppears", Cards, [](Node& r) { Named(r, "Right").AddComponent<engine::Shadow>(); }},
    {"APressedButton", Cards,
     [](Node& r) { Named(r, "Right").AddComponent<engine::Shadow>()->inset = true; }},
    {"APanelFadesIn",
     [](Node& r) {
       Cards(r);
       Node* panel = Box(r, "Panel", 100, 500, 880, 900);
       panel->AddComponent<engine::PanelGroup>()->alpha = 0.2f;
       Fill(*panel, "Back", 0, 0, 880, 900, {0, 0, 0, 0.6f})->cornerRadius = 30;
       Fill(*panel, "Button", 240, 100, 400, 120, {0.9f, 0.7f, 0.1f});
     },
     [](Node& r) { Named(r, "Panel").GetComponent<engine::PanelGroup>()->alpha = 0.9f; }},
    // Its first frame adds its pictures on top of all the others'.
    {"APanelOpensOnTop",
     [](Node& r) {
       Fill(r, "Felt", 0, 0, 1080, 1920, Color::FromBytes(22, 74, 52));
       Fill(r, "Card", 200, 600, 300, 420, Color::White())->sprite = Checks(32, {200, 40, 40, 255}, {250, 250, 250, 255});
       Node* panel = Box(r, "Panel", 0, 0, 1080, 1920);
       panel->AddComponent<engine::PanelGroup>()->alpha = 0;
       Fill(*panel, "Veil", 0, 0, 1080, 1920, {0, 0, 0, 0.5f});
       Fill(*panel, "Back", 100, 500, 880, 900, {0.2f, 0.3f, 0.6f, 0.8f})->cornerRadius = 30;
       Fill(*panel, "Button", 240, 600, 400, 120, {0.9f, 0.7f, 0.1f});
     },
     [](Node& r) { Named(r, "Panel").GetComponent<engine::PanelGroup>()->alpha = 0.3f; }},
    // Added between others: the caption over it must be drawn over it.
    {"APanelOpensUnderTheCaption",
     [](Node& r) {
       Fill(r, "Felt", 0, 0, 1080, 1920, Color::FromBytes(22, 74, 52));
       Node* panel = Box(r, "Panel", 50, 200, 980, 600);
       panel->SetActive(false);
       Fill(*panel, "Back", 0, 0, 980, 600, Color::FromBytes(40, 60, 150))->cornerRadius = 30;
       auto* caption = Box(r, "Caption", 100, 300, 880, 120)->AddComponent<engine::Text>();
       caption->text = "Bluff!";
       caption->fontSize = 60;
     },
     [](Node& r) { Named(r, "Panel").SetActive(true); }},
    {"AMaskedStripScrolls",
     [](Node& r) {
       Cards(r);
       Node* strip = Box(r, "Strip", 100, 1300, 600, 200);
       strip->AddComponent<engine::Mask>();
       Fill(*strip, "Long", -200, 20, 1000, 160, {0.9f, 0.2f, 0.6f, 0.8f});
     },
     [](Node& r) { Named(r, "Strip/Long").Rect().anchoredPosition.x += 90; }},
    {"ACountdownRingRuns",
     [](Node& r) {
       Cards(r);
       auto* ring = Fill(r, "Ring", 700, 1400, 200, 200, {1, 0.8f, 0.2f});
       ring->type = engine::Image::Type::Filled;
       ring->fillAmount = 0.8f;
     },
     [](Node& r) { Named(r, "Ring").GetComponent<engine::Image>()->fillAmount = 0.55f; }},
};

class PartialRedrawChange : public ::testing::TestWithParam<std::tuple<ChangeCase, Redraw>> {};

TEST_P(PartialRedrawChange, TheChangedPictureIsTheWholeOne) {
  const auto& [change, how] = GetParam();
  TestEngine scene;
  change.build(scene.engine.Root());
  BothWays both(how);
  ASSERT_EQ(both.Compare(scene.engine, "before"), "");
  change.change(scene.engine.Root());
  ASSERT_EQ(both.Compare(scene.engine, "after"), "");
  // And back again, over a picture kept from the changed frame.
  ASSERT_EQ(both.Compare(scene.engine, "once more"), "");
}

INSTANTIATE_TEST_SUITE_P(Changes, PartialRedrawChange,
                         ::testing::Combine(::testing::ValuesIn(kChanges),
                                            ::testing::Values(Redraw::Changes, Redraw::ChangesInATexture)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Redraw::Changes ? "" : "InATexture");
                         });

}  // namespace
