// One sheet of everything the game draws for itself: the 52 faces, the 8
// backs, a line in each interface language and a tinted avatar. With
// BT_SCREENSHOT_DIR set it is saved there as content-sheet.png to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/generate/Content.h"
#include "hubs/Cards.h"
#include "platform/engine/Resources.h"
#include "platform/headless/OffscreenRenderer.h"
#include "platform/ui/Graphic.h"
#include "tests/support/TestScene.h"

namespace {

using engine::Node;

Node* At(Node& parent, const std::string& name, float x, float y, float w, float h) {
  Node* n = parent.AddChild(name);
  n->Rect().SetFixed({0, 0}, {x, y}, {w, h}, {0, 0});
  return n;
}

TEST(ContentSheet, ShowsEveryFaceBackLanguageAndATintedAvatar) {
  GenerateContent();
  TestEngine t;
  Node& root = t.engine.Root();
  At(root, "Felt", 0, 0, 1080, 1920)->AddComponent<engine::Image>()->color = engine::Color::FromBytes(18, 92, 62);
  // Faces: a row per suit, 13 ranks across.
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 13; ++rank) {
      std::string name = CardName(suit * 16 + rank);
      auto* face = At(root, name, 10 + rank * 81.5f, 1800 - (suit + 1) * 118.0f, 78, 109)->AddComponent<engine::RawImage>();
      face->texture = engine::Resources::LoadTexture("p0/" + name);
      ASSERT_TRUE(face->texture) << name;
    }
  for (int k = 0; k < 8; ++k) {
    auto* back = At(root, "Back" + std::to_string(k), 20 + k * 132.0f, 1160, 120, 168)->AddComponent<engine::RawImage>();
    back->texture = engine::Resources::LoadTexture("p1/" + std::to_string(k));
    ASSERT_TRUE(back->texture) << k;
  }
  const char* names[16] = {"English", "العربية", "Deutsche Sprache", "Русский язык", "Langue française", "한국어",
                           "Língua portuguesa", "日本語", "ภาษาไทย", "Türkçe", "Idioma español", "Lingua italiana",
                           "Bahasa Indonesia", "Tiếng Việt", "简体中文", "繁體中文"};
  for (int i = 0; i < 16; ++i) {
    auto* text = At(root, std::string("Lang") + std::to_string(i), 30 + (i % 2) * 360.0f, 1060 - (i / 2) * 110.0f,
                    340, 90)->AddComponent<engine::Text>();
    text->text = names[i];
    text->fontSize = 44;
    text->color = engine::Color::White();
  }
  // An avatar: the five layers bottom to top, tinted as a seat's photo is.
  Node* photo = At(root, "Photo", 760, 200, 280, 280);
  const char* layers[5] = {"faceShadow", "face", "hair/101", "cloth", "clothShadow"};
  const engine::Color tints[5] = {engine::Color::FromBytes(0xE4, 0x9E, 0x5F), engine::Color::FromBytes(0xFD, 0xB0, 0x6A),
                                  engine::Color::FromBytes(0x8C, 0x2E, 0x12), engine::Color::FromBytes(0x56, 0x79, 0xFF),
                                  engine::Color::FromBytes(0x2B, 0x3C, 0x7F)};
  for (int i = 0; i < 5; ++i) {
    auto* layer = At(*photo, layers[i], 0, 0, 280, 280)->AddComponent<engine::Image>();
    layer->sprite = engine::Resources::LoadTexture(std::string("Avatar/Parts/") + layers[i]);
    layer->color = tints[i];
    ASSERT_TRUE(layer->sprite) << layers[i];
  }
  t.engine.StartScene();
  t.Frames(1);
  engine::OffscreenRenderer renderer(540, 960);
  ASSERT_TRUE(renderer.Ok());
  engine::Snapshot shot = renderer.Render(t.engine);
  // The ace of spades' white card sits at the top left of the sheet.
  engine::Color32 card = shot.At(10, 105);
  EXPECT_GT(card.r, 200);
  EXPECT_GT(card.g, 200);
  if (const char* dir = std::getenv("BT_SCREENSHOT_DIR"); dir && *dir) shot.SavePng(std::string(dir) + "/content-sheet.png");
}

}  // namespace
