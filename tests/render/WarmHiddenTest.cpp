// Warming: what a hidden panel marked WarmAhead will draw is baked while
// the game is idle, so its first showing bakes nothing; it looks exactly as
// it would have; nothing unmarked is baked; and the work ends until another
// part is marked.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/sdl/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "tests/render/SampleScenes.h"
#include "tests/support/TestScene.h"

namespace {

using engine::Color;
using engine::Node;

struct Window {
  Window() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    options.targetFormat = SDL_PIXELFORMAT_ARGB8888;
    options.outputKeepsPicture = true;
  }
  ~Window() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  std::vector<uint8_t> Pixels() const {
    const auto* p = static_cast<const uint8_t*>(surface->pixels);
    return {p, p + static_cast<size_t>(surface->pitch) * 960};
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  engine::RendererOptions options;
};

// A table, and over it a panel hidden two ways: faded out, and with an
// inactive page in it. The panels' pictures are rounded, translucent and
// shadowed, which is what baking is for.
engine::TexturePtr Picture() {
  auto texture = std::make_shared<engine::Texture>(16, 16, "test");
  for (size_t i = 0; i < texture->Pixels().size(); ++i)
    texture->Pixels()[i] = {static_cast<uint8_t>(i * 13), static_cast<uint8_t>(i * 7), 90,
                            static_cast<uint8_t>(i % 5 == 0 ? 120 : 255)};
  texture->Apply();
  return texture;
}

struct Scene {
  TestEngine test;
  engine::TexturePtr picture = Picture();
  Node* panel = nullptr;
  Node* page = nullptr;
  Node* other = nullptr;
  explicit Scene(bool marked) {
    Node& root = test.engine.Root();
    render_test::Fill(root, "Table", 0, 0, 1080, 1920, Color::FromBytes(18, 92, 62, 255));
    panel = render_test::Box(root, "Panel", 0, 0, 1080, 1920);
    panel->AddComponent<engine::PanelGroup>()->alpha = 0;
    if (marked) panel->AddComponent<engine::WarmAhead>();
    engine::Image* box = render_test::Fill(*panel, "Box", 100, 200, 880, 1530, Color::FromBytes(60, 40, 30, 255));
    box->cornerRadius = 40;
    box->sprite = picture;
    box->node()->AddComponent<engine::Shadow>()->effectDistance = {0, -12};
    page = render_test::Box(*panel, "Page", 200, 400, 680, 400);
    page->SetActive(false);
    engine::Image* button = render_test::Fill(*page, "Button", 0, 0, 680, 110, Color::FromBytes(200, 160, 60, 235));
    button->cornerRadius = 24;
    button->sprite = picture;
    // Hidden and not marked: warming leaves it alone.
    other = render_test::Box(root, "Other", 0, 0, 1080, 1920);
    other->SetActive(false);
    engine::Image* sheet = render_test::Fill(*other, "Sheet", 50, 50, 980, 1000, Color(1, 1, 1, 0.5f));
    sheet->cornerRadius = 30;
    sheet->sprite = picture;
  }
  void Show() {
    panel->GetComponent<engine::PanelGroup>()->alpha = 1;
    page->SetActive(true);
  }
};

int WarmUntilDone(engine::SdlRenderer& drawer, Node& root) {
  int slices = 0;
  while (drawer.WarmHidden(root, nullptr, 0)) ++slices;  // a bake a slice
  return slices + 1;
}

TEST(WarmHidden, AMarkedPanelShowsWithNoBakeAndTheSamePixels) {
  Scene warmed(true);
  Window window;
  engine::SdlRenderer drawer(window.renderer, engine::text::FontLibrary::Shared(), window.options);
  drawer.Draw(warmed.test.engine.Root());
  EXPECT_GT(WarmUntilDone(drawer, warmed.test.engine.Root()), 1) << "the slices were not kept short";
  uint64_t bakes = drawer.Bakes();
  warmed.Show();
  drawer.Draw(warmed.test.engine.Root());
  EXPECT_EQ(drawer.Bakes(), bakes) << "showing the panel baked again";

  Scene cold(true);
  Window reference;
  engine::SdlRenderer fresh(reference.renderer, engine::text::FontLibrary::Shared(), reference.options);
  fresh.Draw(cold.test.engine.Root());
  uint64_t before = fresh.Bakes();
  cold.Show();
  fresh.Draw(cold.test.engine.Root());
  EXPECT_GT(fresh.Bakes(), before) << "unwarmed, showing the panel should bake";
  EXPECT_TRUE(window.Pixels() == reference.Pixels()) << "a warmed panel looks different";
}

TEST(WarmHidden, BakesNothingUnmarkedAndEndsUntilAPartIsMarked) {
  Scene scene(false);
  Window window;
  engine::SdlRenderer drawer(window.renderer, engine::text::FontLibrary::Shared(), window.options);
  drawer.Draw(scene.test.engine.Root());
  uint64_t bakes = drawer.Bakes();
  EXPECT_FALSE(drawer.WarmHidden(scene.test.engine.Root(), nullptr, 1000000));
  EXPECT_EQ(drawer.Bakes(), bakes);
  // Done: later idle time costs nothing, until a part is marked.
  EXPECT_FALSE(drawer.WarmHidden(scene.test.engine.Root(), nullptr, 1000000));
  scene.panel->AddComponent<engine::WarmAhead>();
  EXPECT_FALSE(drawer.WarmHidden(scene.test.engine.Root(), nullptr, 1000000));
  EXPECT_GT(drawer.Bakes(), bakes) << "a part marked after warming ended was not warmed";
  bakes = drawer.Bakes();
  EXPECT_FALSE(drawer.WarmHidden(scene.test.engine.Root(), nullptr, 1000000));
  EXPECT_EQ(drawer.Bakes(), bakes);
}

// A panel made from a template when tapped: warming bakes its pictures as
// a copy made under the marked part draws them, and leaves its texts (they
// are filled as it opens), so the copy bakes only its text and looks the same.
struct MadeOnTap {
  TestEngine test;
  Node* layer = nullptr;
  explicit MadeOnTap(const engine::TexturePtr& picture) {
    engine::Resources::RegisterTemplate("test/MadeOnTap", [picture] {
      auto root = std::make_unique<Node>("Made");
      root->Rect().SetStretch();
      engine::Image* box = render_test::Fill(*root, "Box", -440, -700, 880, 1400, Color::FromBytes(60, 40, 30, 240));
      box->cornerRadius = 40;
      box->sprite = picture;
      box->node()->AddComponent<engine::Shadow>()->effectDistance = {0, -12};
      auto* title = render_test::Box(*box->node(), "Title", 40, 1200, 800, 120)->AddComponent<engine::Text>();
      title->text = "Rules";
      title->fontSize = 60;
      return root;
    });
    Node& root = test.engine.Root();
    render_test::Fill(root, "Table", 0, 0, 1080, 1920, Color::FromBytes(18, 92, 62, 255));
    layer = render_test::Box(root, "Layer", 0, 0, 1080, 1920);
    layer->AddComponent<engine::WarmAhead>()->madeOnTap = "test/MadeOnTap";
  }
  void Tap() { engine::Resources::Instantiate(engine::Resources::LoadTemplate("test/MadeOnTap"), layer); }
};

TEST(WarmHidden, APanelMadeOnATapIsWarmedFromItsTemplateButNotItsTexts) {
  engine::TexturePtr picture = Picture();
  MadeOnTap warmed(picture);
  Window window;
  engine::SdlRenderer drawer(window.renderer, engine::text::FontLibrary::Shared(), window.options);
  drawer.Draw(warmed.test.engine.Root());
  WarmUntilDone(drawer, warmed.test.engine.Root());
  EXPECT_EQ(drawer.Texts().Layouts(), 0u) << "a text not yet filled was laid out";
  uint64_t bakes = drawer.Bakes();
  warmed.Tap();
  drawer.Draw(warmed.test.engine.Root());
  EXPECT_EQ(drawer.Bakes(), bakes + 1) << "showing the copy baked more than its text";

  MadeOnTap cold(picture);
  Window reference;
  engine::SdlRenderer fresh(reference.renderer, engine::text::FontLibrary::Shared(), reference.options);
  fresh.Draw(cold.test.engine.Root());
  cold.Tap();
  fresh.Draw(cold.test.engine.Root());
  EXPECT_TRUE(window.Pixels() == reference.Pixels()) << "a warmed copy looks different";
}

// A panel fading in bakes its translucent pictures (the shadow, the
// button) once, with their own opacity, and fades them as they are copied;
// at the end it draws those same pictures, so nothing is baked again and it
// looks as it does shown at once.
TEST(PanelFade, BakesEachPictureOnceAndEndsAsIfShownAtOnce) {
  Scene fading(false);
  Window window;
  engine::SdlRenderer drawer(window.renderer, engine::text::FontLibrary::Shared(), window.options);
  drawer.Draw(fading.test.engine.Root());
  fading.page->SetActive(true);
  auto* group = fading.panel->GetComponent<engine::PanelGroup>();
  group->alpha = 0.2f;
  drawer.Draw(fading.test.engine.Root());
  const uint64_t bakes = drawer.Bakes();
  for (float alpha : {0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 1.0f}) {
    group->alpha = alpha;
    drawer.Draw(fading.test.engine.Root());
  }
  EXPECT_EQ(drawer.Bakes(), bakes) << "the fade or its end baked again";

  Scene shown(false);
  Window reference;
  engine::SdlRenderer fresh(reference.renderer, engine::text::FontLibrary::Shared(), reference.options);
  shown.Show();
  fresh.Draw(shown.test.engine.Root());
  EXPECT_TRUE(window.Pixels() == reference.Pixels()) << "a faded-in panel looks different";
}

}  // namespace
