/*
 * Renders small node trees off screen and checks the resulting pixels and the renderer's work
 * counters. The table cases each build a tree, render it at a given size and probe one pixel, once
 * in each drawing mode. The cache tests keep one renderer across several frames, because its
 * counters add up and show what was redone. The text tests count coloured pixels instead of
 * probing one, so they do not depend on exact glyph shapes. The last test writes a picture to disk
 * and loads it back.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "platform/headless/OffscreenRenderer.h"
#include "platform/ui/PanelGroup.h"
#include "tests/render/SampleScenes.h"
#include "tests/support/TestScene.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Node;
using render_test::Box;
using render_test::Fill;

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kGrey{128, 128, 128, 255};

// Replaces the whole pixel store, so the list needs w * h entries, row by row from the bottom.
// {kRed, kBlue} as 1 x 2 puts red below blue, and as 2 x 1 puts red on the left. Without Apply the
// renderer would not see the pixels.
engine::TexturePtr Pixels(int w, int h, std::vector<Color32> bottomRowFirst) {
  auto texture = std::make_shared<engine::Texture>(w, h, "test");
  texture->Pixels() = std::move(bottomRowFirst);
  texture->Apply();
  return texture;
}

// Leaves the colour at the Image default, which the cases expect to be white. At 540 x 960 a 400 x
// 800 card covers pixel rows 280 to 680. Turned by 60 degrees, its half height drops from 200 to
// 100 pixels, as cos 60 is 0.5, so a probe 75 above the middle is white and one 150 above is
// black.
engine::Image* Centred(Node& root, float w, float h) {
  Node* node = root.AddChild("Centred");
  node->Rect().SetFixed({0.5f, 0.5f}, {0, 0}, {w, h});
  auto* image = node->AddComponent<engine::Image>();
  return image;
}

struct PixelCase {
  const char* name;
  // The canvas keeps its shape in any window. At 1000 x 1000 it is scaled by 1000 / 1920 to about
  // 562 pixels wide, leaving bars of about 219 at each side, so x = 100 is in a bar. At 540 x 1200
  // the bars are 120 high, so y = 60 is in one.
  int width, height;                  // output size
  std::function<void(Node&)> build;
  int x, y;                           // probe, screen pixels from the top left
  Color32 expected;
};

// At 540 x 960 one pixel is two canvas units; canvas (cx, cy) is pixel
// (cx / 2, 960 - cy / 2).
const PixelCase kCases[] = {
    {"RedImageIsRedAtItsCentre", 540, 960, [](Node& r) { Fill(r, "Red", 100, 200, 200, 100, {1, 0, 0}); }, 100, 835,
     kRed},
    {"BesideTheImageIsBackground", 540, 960, [](Node& r) { Fill(r, "Red", 100, 200, 200, 100, {1, 0, 0}); }, 25, 835,
     kBlack},
    {"CanvasBottomIsScreenBottom", 540, 960, [](Node& r) { Fill(r, "Floor", 0, 0, 1080, 100, {1, 0, 0}); }, 270, 950,
     kRed},
    {"CanvasTopStaysEmpty", 540, 960, [](Node& r) { Fill(r, "Floor", 0, 0, 1080, 100, {1, 0, 0}); }, 270, 10, kBlack},
    {"WideWindowHasBarsAtTheSides", 1000, 1000, [](Node& r) { Fill(r, "All", 0, 0, 1080, 1920, Color::White()); },
     100, 500, kBlack},
    {"WideWindowShowsTheCanvasInTheMiddle", 1000, 1000,
     [](Node& r) { Fill(r, "All", 0, 0, 1080, 1920, Color::White()); }, 500, 500, kWhite},
    {"TallWindowHasBarsAboveAndBelow", 540, 1200, [](Node& r) { Fill(r, "All", 0, 0, 1080, 1920, Color::White()); },
     270, 60, kBlack},
    {"TallWindowShowsTheCanvasBetweenTheBars", 540, 1200,
     [](Node& r) { Fill(r, "All", 0, 0, 1080, 1920, Color::White()); }, 270, 1000, kWhite},
    {"HalfTurnedCardKeepsItsMiddle", 540, 960,
     [](Node& r) { Centred(r, 400, 800)->node()->Rect().rotationX = 60; }, 270, 480 - 75, kWhite},
    {"HalfTurnedCardIsHalfItsHeight", 540, 960,
     [](Node& r) { Centred(r, 400, 800)->node()->Rect().rotationX = 60; }, 270, 480 - 150, kBlack},
    {"EdgeOnCardIsNotDrawn", 540, 960, [](Node& r) { Centred(r, 400, 800)->node()->Rect().rotationX = 90; }, 270,
     480, kBlack},
    {"LocalScaleShrinksTheRectangle", 540, 960,
     [](Node& r) { Centred(r, 400, 400)->node()->Rect().localScale = {0.5f, 0.5f}; }, 270 + 75, 480, kBlack},
    {"LocalScaleKeepsTheCentre", 540, 960,
     [](Node& r) { Centred(r, 400, 400)->node()->Rect().localScale = {0.5f, 0.5f}; }, 270 + 25, 480, kWhite},
    {"PanelGroupHalvesOpacity", 540, 960,
     [](Node& r) {
       // The group sits on the same node as the image, so it must fade its own node's graphic and
       // not just children. White at 0.5 over black gives about 128.
       Fill(r, "All", 0, 0, 1080, 1920, Color::White())->node()->AddComponent<engine::PanelGroup>()->alpha = 0.5f;
     },
     270, 480, kGrey},
    {"NestedPanelGroupsMultiply", 540, 960,
     [](Node& r) {
       // Alphas multiply down the tree: 0.5 * 0.5 = 0.25, and 0.25 * 255 is about 64. Taking just
       // the nearest group would give 128.
       Node* outer = Box(r, "Outer", 0, 0, 1080, 1920);
       outer->AddComponent<engine::PanelGroup>()->alpha = 0.5f;
       Fill(*outer, "All", 0, 0, 1080, 1920, Color::White())->node()->AddComponent<engine::PanelGroup>()->alpha = 0.5f;
     },
     270, 480, {64, 64, 64, 255}},
    {"ImageAlphaMultipliesWithTheGroup", 540, 960,
     [](Node& r) {
       Node* outer = Box(r, "Outer", 0, 0, 1080, 1920);
       // The same product as with nested groups, but here the second 0.5 comes from the image's
       // own colour.
       outer->AddComponent<engine::PanelGroup>()->alpha = 0.5f;
       Fill(*outer, "All", 0, 0, 1080, 1920, {1, 1, 1, 0.5f});
     },
     270, 480, {64, 64, 64, 255}},
    {"HiddenPanelHidesItsSubtree", 540, 960,
     [](Node& r) {
       Node* outer = Box(r, "Outer", 0, 0, 1080, 1920);
       // The product is 0 * 1 = 0, so an opaque inner group cannot bring back what an outer one
       // hides.
       outer->AddComponent<engine::PanelGroup>()->alpha = 0;
       Fill(*outer, "All", 0, 0, 1080, 1920, Color::White())->node()->AddComponent<engine::PanelGroup>()->alpha = 1;
     },
     270, 480, kBlack},
    {"InactiveNodeIsNotDrawn", 540, 960,
     [](Node& r) { Fill(r, "All", 0, 0, 1080, 1920, Color::White())->node()->SetActive(false); }, 270, 480, kBlack},
    {"DisabledGraphicIsNotDrawn", 540, 960,
     [](Node& r) { Fill(r, "All", 0, 0, 1080, 1920, Color::White())->SetEnabled(false); }, 270, 480, kBlack},
    {"LaterSiblingIsOnTop", 540, 960,
     [](Node& r) {
       // Both rectangles cover the canvas, so the probe shows whichever is drawn last. Swapping
       // these two lines would swap the result.
       Fill(r, "Under", 0, 0, 1080, 1920, {1, 0, 0});
       Fill(r, "Over", 0, 0, 1080, 1920, {0, 0, 1});
     },
     270, 480, kBlue},
    {"MaskShowsChildrenInside", 540, 960,
     [](Node& r) {
       // The window spans canvas 100 to 300 on both axes. The probe is canvas (200, 200), inside
       // it. The child is larger than the window, so the mask alone decides where red ends.
       Node* window = Box(r, "Window", 100, 100, 200, 200);
       window->AddComponent<engine::Mask>();
       Fill(*window, "Big", -100, -100, 1080, 1920, {1, 0, 0});
     },
     100, 860, kRed},
    {"MaskHidesChildrenOutside", 540, 960,
     [](Node& r) {
       // The probe is canvas (500, 200), right of the window's edge at 300 but still within the
       // child, so black here proves the cut.
       Node* window = Box(r, "Window", 100, 100, 200, 200);
       window->AddComponent<engine::Mask>();
       Fill(*window, "Big", -100, -100, 1080, 1920, {1, 0, 0});
     },
     250, 860, kBlack},
    {"NestedMasksShowTheirOverlap", 540, 960,
     [](Node& r) {
       // Inner is placed relative to Outer, so it spans canvas 300 to 700 while Outer spans 100 to
       // 500. They overlap from 300 to 500, and the probe at canvas (350, 350) lies there.
       Node* outer = Box(r, "Outer", 100, 100, 400, 400);
       outer->AddComponent<engine::Mask>();
       Node* inner = Box(*outer, "Inner", 200, 200, 400, 400);
       inner->AddComponent<engine::Mask>();
       Fill(*inner, "Big", -500, -500, 1080, 1920, {1, 0, 0});
     },
     175, 785, kRed},
    {"NestedMasksHideWhatOnlyTheInnerCovers", 540, 960,
     [](Node& r) {
       // The probe is canvas (600, 600), inside Inner but beyond Outer's edge at 500. It would
       // turn red if the inner mask replaced the outer one instead of being cut by it.
       Node* outer = Box(r, "Outer", 100, 100, 400, 400);
       outer->AddComponent<engine::Mask>();
       Node* inner = Box(*outer, "Inner", 200, 200, 400, 400);
       inner->AddComponent<engine::Mask>();
       Fill(*inner, "Big", -500, -500, 1080, 1920, {1, 0, 0});
     },
     300, 660, kBlack},
    {"ShadowFallsBesideTheWidget", 540, 960,
     [](Node& r) {
       // The grey floor lets a black shadow be told from bare background. The button spans x 400
       // to 600 and y 800 to 1000, and its shadow is moved 20 right and 20 down. The probe at
       // canvas (610, 790) is in the shadow but off the button.
       Fill(r, "Felt", 0, 0, 1080, 1920, {0.5f, 0.5f, 0.5f});
       auto* button = Fill(r, "Button", 400, 800, 200, 200, Color::White());
       auto* shadow = button->node()->AddComponent<engine::Shadow>();
       shadow->effectColor = {0, 0, 0, 1};
       shadow->effectDistance = {20, -20};
     },
     305, 960 - 395, kBlack},
    {"ShadowStaysBehindTheWidget", 540, 960,
     [](Node& r) {
       // The probe at canvas (590, 810) is covered by both button and shadow, so white shows that
       // the shadow is drawn first.
       Fill(r, "Felt", 0, 0, 1080, 1920, {0.5f, 0.5f, 0.5f});
       auto* button = Fill(r, "Button", 400, 800, 200, 200, Color::White());
       auto* shadow = button->node()->AddComponent<engine::Shadow>();
       shadow->effectColor = {0, 0, 0, 1};
       shadow->effectDistance = {20, -20};
     },
     295, 960 - 405, kWhite},
    {"InsetShadowDarkensTheLeftEdgeInside", 540, 960,
     [](Node& r) {
       // With inset set, the same offset darkens bands inside the left and top edges. The probe is
       // canvas (406, 900), 6 units in from the left edge and so within the 20 unit band.
       auto* button = Fill(r, "Button", 400, 800, 200, 200, Color::White());
       auto* shadow = button->node()->AddComponent<engine::Shadow>();
       shadow->effectColor = {0, 0, 0, 1};
       shadow->effectDistance = {20, -20};
       shadow->inset = true;
     },
     203, 960 - 450, kBlack},
    {"InsetShadowDarkensTheTopEdgeInside", 540, 960,
     [](Node& r) {
       // The probe is canvas (500, 994), 6 units below the top edge at 1000.
       auto* button = Fill(r, "Button", 400, 800, 200, 200, Color::White());
       auto* shadow = button->node()->AddComponent<engine::Shadow>();
       shadow->effectColor = {0, 0, 0, 1};
       shadow->effectDistance = {20, -20};
       shadow->inset = true;
     },
     250, 960 - 497, kBlack},
    {"InsetShadowLeavesTheMiddle", 540, 960,
     [](Node& r) {
       // Canvas (500, 900) is the button's centre, 100 units from each edge and beyond the reach
       // of the bands.
       auto* button = Fill(r, "Button", 400, 800, 200, 200, Color::White());
       auto* shadow = button->node()->AddComponent<engine::Shadow>();
       shadow->effectColor = {0, 0, 0, 1};
       shadow->effectDistance = {20, -20};
       shadow->inset = true;
     },
     250, 960 - 450, kWhite},
    {"TextureBottomRowIsDrawnAtTheBottom", 540, 960,
     [](Node& r) {
       // Two texels are stretched over the whole canvas. The probe sits near the bottom edge, well
       // away from the middle where the two colours could mix.
       auto* raw = Box(r, "Raw", 0, 0, 1080, 1920)->AddComponent<engine::RawImage>();
       raw->texture = Pixels(1, 2, {kRed, kBlue});
     },
     270, 900, kRed},
    {"TextureTopRowIsDrawnAtTheTop", 540, 960,
     [](Node& r) {
       auto* raw = Box(r, "Raw", 0, 0, 1080, 1920)->AddComponent<engine::RawImage>();
       raw->texture = Pixels(1, 2, {kRed, kBlue});
     },
     270, 60, kBlue},
    {"TintMultipliesTheTexture", 540, 960,
     [](Node& r) { Fill(r, "Tinted", 0, 0, 1080, 1920, {0, 1, 0})->sprite = Pixels(1, 1, {kWhite}); }, 270, 480,
     kGreen},
    {"MirroredScaleMirrorsTheTexture", 540, 960,
     [](Node& r) {
       // Unmirrored, the left half would be red. A scale of -1 about the centre keeps the
       // rectangle in place but swaps the halves, so the left probe must be blue.
       auto* image = Centred(r, 1080, 1920);
       image->sprite = Pixels(2, 1, {kRed, kBlue});
       image->node()->Rect().localScale = {-1, 1};
     },
     100, 480, kBlue},
    {"RoundedCornerIsCutAway", 540, 960,
     [](Node& r) { Fill(r, "Panel", 100, 100, 400, 400, Color::White())->cornerRadius = 100; }, 52, 908, kBlack},
    {"TranslucentRoundedPanelBlendsAfterAnOpaqueFill", 540, 960,
     [](Node& r) {
       // Half white over opaque black gives about 128 at the panel's centre. If blending were left
       // off after the opaque floor, the probe would read 255.
       Fill(r, "Floor", 0, 0, 1080, 1920, Color::Black());
       Fill(r, "Panel", 100, 100, 400, 400, {1, 1, 1, 0.5f})->cornerRadius = 100;
     },
     150, 810, kGrey},
    {"RoundedPanelFillsItsMiddle", 540, 960,
     [](Node& r) { Fill(r, "Panel", 100, 100, 400, 400, Color::White())->cornerRadius = 100; }, 150, 810, kWhite},
    {"QuarterRadialFillCoversTopRight", 540, 960,
     [](Node& r) {
       // The ring's centre is canvas (300, 300) and the probe is (400, 400), up and to the right.
       // With the next two cases this fixes which quarter the first 0.25 covers.
       auto* ring = Fill(r, "Ring", 100, 100, 400, 400, Color::White());
       ring->type = engine::Image::Type::Filled;
       ring->fillAmount = 0.25f;
     },
     200, 960 - 200, kWhite},
    {"QuarterRadialFillLeavesTopLeft", 540, 960,
     [](Node& r) {
       // The probe at canvas (200, 400) is in the top left quarter, so a fill running the other
       // way from the top fails here.
       auto* ring = Fill(r, "Ring", 100, 100, 400, 400, Color::White());
       ring->type = engine::Image::Type::Filled;
       ring->fillAmount = 0.25f;
     },
     100, 960 - 200, kBlack},
    {"QuarterRadialFillLeavesBottomRight", 540, 960,
     [](Node& r) {
       // The probe at canvas (400, 200) is in the bottom right quarter, which would be reached
       // only by a larger fill or a different start.
       auto* ring = Fill(r, "Ring", 100, 100, 400, 400, Color::White());
       ring->type = engine::Image::Type::Filled;
       ring->fillAmount = 0.25f;
     },
     200, 960 - 100, kBlack},
    {"EmptyRadialFillDrawsNothing", 540, 960,
     [](Node& r) {
       // Probes the exact centre, where a sliver left over from a zero fill would show.
       auto* ring = Fill(r, "Ring", 100, 100, 400, 400, Color::White());
       ring->type = engine::Image::Type::Filled;
       ring->fillAmount = 0;
     },
     150, 960 - 150, kBlack},
};

// Gives the case name in failure output instead of gtest's own print of the tuple's contents.
void PrintTo(const std::tuple<PixelCase, bool>& c, std::ostream* os) { *os << std::get<0>(c).name; }

// Each case is drawn baked (the software renderer's way) and drawn directly
// (a graphics card's way): both must give the same picture.
class RenderPixels : public ::testing::TestWithParam<std::tuple<PixelCase, bool>> {};

TEST_P(RenderPixels, ProbeHasTheExpectedColour) {
  const PixelCase& c = std::get<0>(GetParam());
  TestEngine t;
  c.build(t.engine.Root());
  engine::OffscreenRenderer renderer(c.width, c.height, std::get<1>(GetParam()));
  ASSERT_TRUE(renderer.Ok());
  engine::Snapshot shot = renderer.Render(t.engine);
  // Stops before the probe if the picture has another width, since the probe positions hold only
  // for the requested size.
  ASSERT_EQ(shot.width, c.width);
  Color32 got = shot.At(c.x, c.y);
  // Allows for rounding in blending, where 127.5 may end as 127 or 128. Alpha is not compared.
  auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
  EXPECT_TRUE(near(got.r, c.expected.r) && near(got.g, c.expected.g) && near(got.b, c.expected.b))
      << "at (" << c.x << ", " << c.y << ") got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
      << " expected " << int(c.expected.r) << "," << int(c.expected.g) << "," << int(c.expected.b);
}

// Crosses every case with both modes. gtest needs unique names of letters, digits and underscores,
// so a new case needs such a name, and the suffix tells its two runs apart.
INSTANTIATE_TEST_SUITE_P(Cases, RenderPixels, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Baked" : "_Direct");
                         });

class RenderCaches : public ::testing::TestWithParam<bool> {};

// Changed pixels take effect at Apply, not at SetPixel. The counter covers the renderer's whole
// life, so 1 after two frames means the second reused the first upload.
TEST_P(RenderCaches, TextureIsUploadedAgainOnlyAfterApply) {
  TestEngine t;
  auto texture = Pixels(1, 1, {kRed});
  Fill(t.engine.Root(), "All", 0, 0, 1080, 1920, Color::White())->sprite = texture;
  engine::OffscreenRenderer renderer(54, 96, GetParam());
  EXPECT_EQ(renderer.Render(t.engine).At(27, 48), kRed);
  renderer.Render(t.engine);
  EXPECT_EQ(renderer.PixelUploads(), 1u);
  texture->SetPixel(0, 0, kBlue);
  EXPECT_EQ(renderer.Render(t.engine).At(27, 48), kRed) << "changed pixels stay unseen until applied";
  texture->Apply();
  EXPECT_EQ(renderer.Render(t.engine).At(27, 48), kBlue);
  EXPECT_EQ(renderer.PixelUploads(), 2u);
}

// Follows the running count through one change at a time: a repeat frame and a new colour leave it
// alone, while new text and a new size each add one.
TEST_P(RenderCaches, TextIsLaidOutAgainOnlyWhenItsLookChanges) {
  TestEngine t;
  auto* label = Box(t.engine.Root(), "Label", 0, 800, 1080, 300)->AddComponent<engine::Text>();
  label->text = "Check";
  engine::OffscreenRenderer renderer(540, 960, GetParam());
  renderer.Render(t.engine);
  renderer.Render(t.engine);
  EXPECT_EQ(renderer.TextRasterisations(), 1u);
  label->color = {1, 0, 0};
  renderer.Render(t.engine);
  EXPECT_EQ(renderer.TextRasterisations(), 1u) << "colour is applied when drawn";
  label->text = "Play";
  renderer.Render(t.engine);
  EXPECT_EQ(renderer.TextRasterisations(), 2u);
  label->fontSize = 60;
  renderer.Render(t.engine);
  EXPECT_EQ(renderer.TextRasterisations(), 3u);
}

// A tall text in a small window (the rules): only the strips in sight are
// made, the rest as they scroll in, and the picture is the one a renderer
// that made them at once shows.
TEST(RenderCachesBaked, ATallScrolledTextIsMadeAsItComesIntoSight) {
  TestEngine t;
  Node* window = Box(t.engine.Root(), "Window", 100, 800, 880, 300);
  window->AddComponent<engine::Mask>();
  Node* content = Box(*window, "Content", 0, 0, 880, 6000);
  auto* label = content->AddComponent<engine::Text>();
  std::string text;
  for (int line = 1; line <= 80; ++line) text += "Line " + std::to_string(line) + " of the rules\n";
  label->text = text;
  label->fontSize = 60;
  label->wrap = true;
  // Content is placed from the window's bottom edge. At 300 - 6000 its top edge meets the window's
  // top, and at 300 - 3000 the window shows the part from 3000 to 3300 units below that top edge.
  auto scrollTo = [&](float y) { content->Rect().anchoredPosition.y = y; };
  scrollTo(300 - 6000);  // the first lines in the window
  engine::OffscreenRenderer renderer(540, 960);
  renderer.Render(t.engine);
  EXPECT_LE(renderer.TextRasterisations(), 2u) << "the strips in the window";
  EXPECT_LE(renderer.PixelUploads(), 4u) << "those strips and the background";
  // The counter never starts over, so the work done by the scroll is measured from here.
  const unsigned long long atTheTop = renderer.TextRasterisations();
  scrollTo(300 - 3000);
  engine::Snapshot halfway = renderer.Render(t.engine);
  EXPECT_GT(renderer.TextRasterisations(), atTheTop) << "the strips scrolled into sight";
  EXPECT_LE(renderer.TextRasterisations(), atTheTop + 2);
  // This renderer has no strips from an earlier frame. The buffers must match exactly, so a strip
  // placed even slightly off after scrolling fails the test.
  engine::Snapshot fresh = engine::OffscreenRenderer(540, 960).Render(t.engine);
  EXPECT_EQ(halfway.pixels, fresh.pixels);
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderCaches, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Baked" : "Direct"); });

class RenderText : public ::testing::TestWithParam<bool> {};

// Under a parent at half its size (a panel growing as it opens), a text is
// drawn at half its size: a short one, and a tall one made in strips.
TEST_P(RenderText, TextIsDrawnAtItsParentsScale) {
  for (int lines : {1, 30}) {
    // Builds a new engine and renderer per call, so no text cached at one scale can serve the
    // other. Text is red on black, so the red channel alone tells ink, and 128 counts edge pixels
    // that are at least half covered.
    auto inkAtScale = [&](float scale) {
      TestEngine t;
      Node* panel = Box(t.engine.Root(), "Panel", 0, 0, 1080, 1920);
      panel->Rect().localScale = {scale, scale};
      auto* label = Box(*panel, "Label", 40, 40, 1000, 1840)->AddComponent<engine::Text>();
      for (int i = 0; i < lines; ++i) label->text += "HHHH HHHH\n";
      label->fontSize = 50;
      label->color = {1, 0, 0};
      engine::Snapshot shot = engine::OffscreenRenderer(540, 960, GetParam()).Render(t.engine);
      int red = 0;
      for (const Color32& c : shot.pixels) red += c.r >= 128;
      return red;
    };
    const int whole = inkAtScale(1), half = inkAtScale(0.5f);
    EXPECT_GT(whole, 0);
    // Half the width and half the height leave a quarter of the ink. The margin accepts 0.17 to
    // 0.33, because thin strokes and soft edges do not shrink evenly.
    EXPECT_NEAR(static_cast<double>(half) / whole, 0.25, 0.08) << lines << " lines";
  }
}

TEST_P(RenderText, TextIsDrawnInItsColourInsideItsRectangle) {
  TestEngine t;
  auto* label = Box(t.engine.Root(), "Label", 100, 800, 880, 300)->AddComponent<engine::Text>();
  label->text = "HHHH";
  label->fontSize = 200;
  label->color = {1, 0, 0};
  engine::Snapshot shot = engine::OffscreenRenderer(540, 960, GetParam()).Render(t.engine);
  int red = 0, elsewhere = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      Color32 c = shot.At(x, y);
      if (c.r < 128) continue;
      // The label's rectangle in pixels: x from 100 / 2 to 980 / 2, and y from 960 - 1100 / 2 =
      // 410 to 960 - 800 / 2 = 560.
      bool inside = x >= 50 && x < 490 && y >= 960 - 550 && y < 960 - 400;
      (inside ? red : elsewhere) += 1;
      EXPECT_LT(c.g, 8) << "pure red, no white fringe";
    }
  // Without a minimum of ink, a blank picture would pass the other checks.
  EXPECT_GT(red, 500);
  EXPECT_EQ(elsewhere, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderText, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Baked" : "Direct"); });

TEST(Screenshot, SavesAPngOfTheRequestedSize) {
  TestEngine t;
  Fill(t.engine.Root(), "Red", 100, 200, 200, 100, {1, 0, 0});
  // The process id keeps runs at the same time apart. Nothing here creates the folder, so the save
  // has to make it.
  std::string path =
      (std::filesystem::temp_directory_path() / ("bluff-table-shot-" + std::to_string(::getpid())) / "a.png").string();
  ASSERT_TRUE(engine::SaveScreenshot(t.engine, path, 270, 480));
  // Reading the file back checks the size stored in the picture, not just that a file exists.
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 270);
  EXPECT_EQ(loaded->h, 480);
  SDL_FreeSurface(loaded);
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

}  // namespace
