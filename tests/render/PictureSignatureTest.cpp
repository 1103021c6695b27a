/*
 * Checks that the number computed from a node tree changes when the drawn picture would, and stays
 * put when it would not. Scene builds a small tree and keeps pointers to the parts the cases
 * alter. A test takes a print, makes one change, then takes another and compares the two. The
 * second test covers textures, whose new pixels count only once applied.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/sdl/PictureSignature.h"
#include "platform/ui/PanelGroup.h"
#include "tests/render/SampleScenes.h"

namespace {

using engine::Node;

struct Scene {
  Node root{"Canvas"};
  engine::Image* panel = nullptr;
  engine::Text* label = nullptr;
  engine::PanelGroup* group = nullptr;
  Node* hidden = nullptr;
  // The label starts as "5" so that one case can write the same value again. The group starts at
  // alpha 0, so a move of hidden inside it must not alter the print, while raising the alpha must.
  Scene() {
    root.Rect().SetFixed({0, 0}, {0, 0}, {1080, 1920}, {0, 0});
    panel = render_test::Fill(root, "Panel", 100, 100, 400, 300, engine::Color::White());
    Node* text = render_test::Box(*panel->node(), "Label", 0, 0, 400, 100);
    label = text->AddComponent<engine::Text>();
    label->text = "5";
    Node* faded = render_test::Box(root, "Faded", 0, 0, 100, 100);
    group = faded->AddComponent<engine::PanelGroup>();
    group->alpha = 0;
    hidden = render_test::Fill(*faded, "Inside", 0, 0, 50, 50, engine::Color::Black())->node();
  }
  // Starts from an empty fingerprint on each call, so two calls on an unchanged tree must agree.
  uint64_t Print() const {
    engine::Fingerprint print;
    engine::AddPicture(print, root);
    return print.Value();
  }
};

TEST(PictureSignature, ChangesExactlyWhenTheDrawnPictureDoes) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    bool drawn;
  };
  const Case cases[] = {
      {"nothing", [](Scene&) {}, false},
      {"a value set to what it was", [](Scene& s) { s.label->text = "5"; }, false},
      {"a countdown digit", [](Scene& s) { s.label->text = "4"; }, true},
      {"a colour", [](Scene& s) { s.panel->color.a = 0.5f; }, true},
      {"a move", [](Scene& s) { s.panel->node()->Rect().anchoredPosition.x += 1; }, true},
      {"a scale", [](Scene& s) { s.panel->node()->Rect().localScale = {1, 0.5f}; }, true},
      {"a node hidden", [](Scene& s) { s.label->node()->SetActive(false); }, true},
      {"a ring filled less",
       [](Scene& s) {
         s.panel->type = engine::Image::Type::Filled;
         s.panel->fillAmount = 0.8f;
       },
       true},
      {"a texture refilled",
       [](Scene& s) {
         s.panel->sprite = std::make_shared<engine::Texture>(2, 2);
       },
       true},
      {"a group faded in", [](Scene& s) { s.group->alpha = 1; }, true},
      {"a change inside a faded-out group", [](Scene& s) { s.hidden->Rect().anchoredPosition.x += 5; }, false},
  };
  for (const Case& c : cases) {
    // A new scene per case keeps one change from leaking into the next.
    Scene scene;
    const uint64_t before = scene.Print();
    c.change(scene);
    // Comparing two booleans catches both mistakes: a visible change that is missed and an
    // invisible one that is reported.
    EXPECT_EQ(scene.Print() != before, c.drawn) << c.what;
  }
}

TEST(PictureSignature, ATextureIsNewWhenItsPixelsAreApplied) {
  Scene scene;
  auto texture = std::make_shared<engine::Texture>(2, 2);
  scene.panel->sprite = texture;
  const uint64_t before = scene.Print();
  texture->SetPixel(0, 0, {255, 0, 0, 255});
  EXPECT_EQ(scene.Print(), before) << "not uploaded until applied, so not drawn";
  texture->Apply();
  EXPECT_NE(scene.Print(), before);
}

}  // namespace
