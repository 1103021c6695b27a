/*
 * Builds scene nodes and widgets in layers: Place and Stretch add a child and set its rectangle,
 * functions such as AddImage and AddText put one component on a node they are given, and AddButton
 * and AddModal combine the two. Nothing is kept here between calls; callers adjust the returned
 * object further, for example its corner radius.
 */
#include "scene/SceneKit.h"

#include "platform/engine/Resources.h"
#include "platform/ui/Selectable.h"
#include "scene/FitBetween.h"

namespace scene {

engine::Node* Place(engine::Node* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 size, engine::Vec2 pivot) {
  engine::Node* n = parent->AddChild(name);
  // Anchor and pivot work together: with both at {0.5, 1} and a position of {0, -30}, the node's
  // top edge hangs 30 below its parent's.
  n->Rect().SetFixed(anchor, position, size, pivot);
  return n;
}

engine::Node* Stretch(engine::Node* parent, const std::string& name, float left, float bottom, float right,
                      float top) {
  engine::Node* n = parent->AddChild(name);
  n->Rect().SetStretch(left, bottom, right, top);
  return n;
}

engine::Image* AddImage(engine::Node* node, const std::string& texturePath, engine::Color color) {
  auto* image = node->AddComponent<engine::Image>();
  if (!texturePath.empty()) image->sprite = engine::Resources::LoadTexture(texturePath);
  image->color = color;
  return image;
}

// An alpha byte of 255 becomes 1 and lets the theme recolour the image; 150 is about 0.59, so such
// a colour stays as given.
MyImage* AddThemedImage(engine::Node* node, const std::string& texturePath, engine::Color color) {
  auto* image = node->AddComponent<MyImage>();
  if (!texturePath.empty()) image->sprite = engine::Resources::LoadTexture(texturePath);
  image->color = color;
  image->colorScheme = MyImage::ColorScheme::彩色可变暗;
  // The theme's colours are opaque: a veil or a tint would lose its see-through.
  image->colorChange = color.a >= 1;
  return image;
}

engine::RawImage* AddRaw(engine::Node* node, const std::string& texturePath, engine::Color color) {
  auto* image = node->AddComponent<engine::RawImage>();
  if (!texturePath.empty()) image->texture = engine::Resources::LoadTexture(texturePath);
  image->color = color;
  return image;
}

MyText* AddLiteral(engine::Node* node, const std::string& text, int fontSize, engine::Color color,
                   engine::TextAnchor align) {
  auto* t = node->AddComponent<MyText>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = align;
  t->colorChange = false;
  return t;
}

MyText* AddText(engine::Node* node, const std::string& key, int fontSize, engine::Color color,
                engine::TextAnchor align) {
  // The key goes in as the text first; yykey is what marks it for translation. AddLiteral switches
  // colorChange off, so it is set again below.
  MyText* t = AddLiteral(node, key, fontSize, color, align);
  t->yykey = key;
  t->colorScheme = MyText::ColorScheme::彩色可变暗;
  t->colorChange = color.a >= 1;
  return t;
}

MyButton* AddButton(engine::Node* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 size, const std::string& key, engine::Color color, int fontSize) {
  engine::Node* n = Place(parent, name, anchor, position, size);
  auto* image = AddImage(n, "UI/button", color);
  // Half the height gives fully round ends: a button 116 high gets a radius of 58.
  image->cornerRadius = size.y / 2;
  auto* shadow = n->AddComponent<engine::Shadow>();
  shadow->effectDistance = {0, -8};
  auto* button = n->AddComponent<MyButton>();
  button->targetGraphic = image;
  engine::Node* label = Stretch(n, "Label", 16, 6, 16, 6);
  MyText* text = AddText(label, key, fontSize, engine::Color::White());
  text->bold = true;
  // The button lights its caption up as it is pressed; the caption keeps the
  // button's colours in both themes.
  text->colorChange = false;
  // The settings rows take the first entry of this list as the caption, so it must stay first.
  button->highlightText.push_back(text);
  return button;
}

engine::PanelGroup* AddHiddenGroup(engine::Node* node) {
  auto* g = node->AddComponent<engine::PanelGroup>();
  g->alpha = 0;
  g->interactable = false;
  // Opacity alone would leave an invisible panel catching touches. The history panel also reads
  // this flag to tell whether it is open.
  g->blocksRaycasts = false;
  return g;
}

engine::Node* AddVeil(engine::Node* parent) {
  engine::Node* veil = Stretch(parent, "Veil");
  AddImage(veil, "", colors::kShade);
  return veil;
}

Modal AddModal(engine::Node* parent, const std::string& name, engine::Vec2 boxSize, engine::Vec2 boxPosition,
               float cornerRadius) {
  Modal m;
  m.panel = Stretch(parent, name);
  m.group = AddHiddenGroup(m.panel);
  // Added before the box so that it lies behind it; the group on the panel covers both.
  AddVeil(m.panel);
  m.box = Place(m.panel, "Box", {0.5f, 0.5f}, boxPosition, boxSize);
  AddThemedImage(m.box, "UI/panel", colors::kPanel)->cornerRadius = cornerRadius;
  m.box->AddComponent<engine::Shadow>()->effectDistance = {0, -12};
  // A screen shorter than the box (a wide tablet, a short phone under a
  // banner) shrinks it rather than cutting off its title or its buttons.
  m.box->AddComponent<FitBetween>()->margin = 24;
  return m;
}

}  // namespace scene
