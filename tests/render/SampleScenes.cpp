/*
 * Builds node trees for rendering tests from a few small helpers. Box places a node, Fill adds a
 * coloured image to it, and Label adds text. BuildLanguageScene combines them into one full canvas
 * that shows many scripts beside the shapes the renderer supports. Positions are canvas units from
 * the parent's lower left corner, so moving a parent moves what it holds.
 */
#include "tests/render/SampleScenes.h"

#include <memory>

#include "platform/engine/Texture.h"
#include "platform/ui/PanelGroup.h"

namespace render_test {

using engine::Color;
using engine::Node;

// Built on the first call and shared afterwards. The order matters to BuildLanguageScene: even
// entries go to the left column and odd ones to the right, which puts Arabic on the right-aligned
// side.
const std::vector<LanguageName>& LanguageNames() {
  static const std::vector<LanguageName> names = {
      {"en", "English"},          {"ar", "العربية"},
      {"de", "Deutsche Sprache"}, {"ru", "Русский язык"},
      {"fr", "Langue française"}, {"ko", "한국어"},
      {"pt", "Língua portuguesa"}, {"ja", "日本語"},
      {"th", "ภาษาไทย"},          {"tr", "Türkçe"},
      {"es", "Idioma español"},   {"it", "Lingua italiana"},
      {"id", "Bahasa Indonesia"},   {"vi", "Tiếng Việt"},
      {"zh-Hans", "简体中文"},    {"zh-Hant", "繁體中文"},
  };
  return names;
}

// Anchor and pivot are both the lower left corner, so x and y give that corner and a larger y is
// higher up.
Node* Box(Node& parent, const std::string& name, float x, float y, float w, float h) {
  Node* node = parent.AddChild(name);
  node->Rect().SetFixed({0, 0}, {x, y}, {w, h}, {0, 0});
  return node;
}

engine::Image* Fill(Node& parent, const std::string& name, float x, float y, float w, float h, Color color) {
  auto* image = Box(parent, name, x, y, w, h)->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

namespace {

// Squares are 4 texels wide, so a size of 32 gives 8 by 8 of them. Texel (0, 0) has an even sum
// and takes b, while (4, 0) has an odd sum and takes a.
engine::TexturePtr Checker(int size, engine::Color32 a, engine::Color32 b) {
  auto texture = std::make_shared<engine::Texture>(size, size, "checker");
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) texture->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? a : b);
  texture->Apply();
  return texture;
}

engine::Text* Label(Node& parent, const std::string& name, float x, float y, float w, float h,
                    const std::string& text, int size, Color color, engine::TextAnchor anchor) {
  auto* label = Box(parent, name, x, y, w, h)->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = anchor;
  return label;
}

}  // namespace

void BuildLanguageScene(Node& root) {
  Fill(root, "Table", 0, 0, 1080, 1920, Color::FromBytes(22, 74, 52));
  // Two columns of eight: a panel per language with its name, left column
  // left-aligned, right column right-aligned.
  const auto& names = LanguageNames();
  for (size_t i = 0; i < names.size(); ++i) {
    float column = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
    // Entry 5 has column 1 and row 2, so it lands at x = 560, y = 1560. The sixteenth ends the
    // grid at y = 1010, above the paragraphs below, so more rows would soon run into them.
    float x = 40 + column * 520, y = 1780 - row * 110;
    auto* panel = Fill(root, std::string("Row") + names[i].language, x, y, 480, 96, Color::FromBytes(10, 30, 24));
    panel->cornerRadius = 18;
    auto* text = Label(*panel->node(), "Name", 24, 0, 432, 96, names[i].name, 52, Color::FromBytes(250, 240, 200),
                       column == 0 ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight);
    // Thai text names its font outright here and in the sample below, while the other scripts keep
    // the default.
    if (std::string(names[i].language) == "th") text->font = "Thai";
  }
  // A paragraph that wraps, and Arabic with digits inside it.
  Label(root, "Wrapped", 40, 620, 480, 260,
        "Bluff, follow or check: three seats, fifty-two cards and one honest face.", 40, Color::White(),
        engine::TextAnchor::UpperLeft);
  Label(root, "ArabicDigits", 560, 760, 480, 120, "لديك 17 ورقة", 48, Color::FromBytes(255, 220, 120),
        engine::TextAnchor::MiddleRight);
  Label(root, "Thai", 560, 640, 480, 120, "ที่นี่ผู้เล่นสามคน", 48, Color::FromBytes(180, 230, 255),
        engine::TextAnchor::MiddleRight)->font = "Thai";

  // Shapes.
  auto* countdown = Fill(root, "Countdown", 60, 380, 200, 200, Color::FromBytes(240, 180, 40));
  countdown->type = engine::Image::Type::Filled;
  countdown->fillAmount = 0.7f;
  auto* raised = Fill(root, "Raised", 320, 420, 300, 120, Color::FromBytes(200, 60, 50));
  raised->cornerRadius = 24;
  // The shadow keeps its default colour and distance, so a change to those defaults alters this
  // scene.
  raised->node()->AddComponent<engine::Shadow>();
  Label(*raised->node(), "Label", 0, 0, 300, 120, "Play", 48, Color::White(), engine::TextAnchor::MiddleCenter);
  auto* pressed = Fill(root, "Pressed", 680, 420, 300, 120, Color::FromBytes(200, 60, 50));
  pressed->node()->AddComponent<engine::Shadow>()->inset = true;
  Label(*pressed->node(), "Label", 0, 0, 300, 120, "Check", 48, Color::White(), engine::TextAnchor::MiddleCenter);

  Node* strip = Box(root, "MaskedStrip", 60, 120, 400, 200);
  strip->AddComponent<engine::Image>()->color = Color::FromBytes(40, 40, 40);
  strip->AddComponent<engine::Mask>();
  // Reaches from -100 to 200 across and -100 to 300 up within a 400 x 200 strip. The mask cuts it
  // at the left, bottom and top, and the strip's own dark image stays in sight on the right.
  auto* checker = Fill(*strip, "Checker", -100, -100, 300, 400, Color::White());
  checker->sprite = Checker(32, {255, 255, 255, 255}, {60, 120, 220, 255});

  Node* card = Box(root, "Card", 640, 80, 180, 260);
  card->Rect().rotationX = 60;  // halfway shrunk: drawn at half height
  auto* face = card->AddComponent<engine::Image>();
  face->color = Color::White();
  face->cornerRadius = 16;
  face->sprite = Checker(16, {230, 230, 230, 255}, {180, 30, 40, 255});
  Node* faded = Box(root, "Faded", 860, 80, 180, 260);
  // The group fades the image on its own node, so the table colour shows through by half.
  faded->AddComponent<engine::PanelGroup>()->alpha = 0.5f;
  auto* back = faded->AddComponent<engine::Image>();
  back->color = Color::FromBytes(40, 90, 200);
  back->cornerRadius = 16;
}

}  // namespace render_test
