/*
 * Builds the node trees that the table copies by name, and registers one builder function for
 * each. The laid rows share one layout, and the card sizes are kept in two constants. Other code
 * finds parts by their position among the children, so the order in which children are added is
 * part of each template's contract.
 */
#include "scene/Templates.h"

#include "platform/engine/Resources.h"
#include "platform/ui/LayoutGroup.h"
#include "scene/SceneKit.h"
#include "table/CardItem.h"
#include "table/MyButton.h"

namespace scene {
namespace {
using engine::Node;
using engine::Vec2;

// The table panel repeats both sizes as plain numbers, for the statement card and the human's pile
// target; keep them equal.
constexpr Vec2 kHandCard{160, 224};
constexpr Vec2 kLaidCard{110, 150};

// A laid group: cards of 110 x 150 overlapping by 75, so a play of n cards
// is 35 n + 75 wide.
void MakeLaidRow(Node* root, bool fitContent) {
  root->Rect().SetFixed({0.5f, 0.5f}, {0, 0}, {kLaidCard.x, kLaidCard.y});
  auto* layout = root->AddComponent<engine::LayoutGroup>();
  layout->axis = engine::LayoutGroup::Axis::Horizontal;
  // Each further card shows 110 - 75 = 35 units, so four cards take 4 x 110 - 3 x 75 = 215.
  layout->spacing = -75;
  layout->childSize = kLaidCard;
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  layout->fitContent = fitContent;
}

std::unique_ptr<Node> HandCard() {
  auto root = std::make_unique<Node>("item");
  root->Rect().SetFixed({0.5f, 0.5f}, {0, 0}, kHandCard);
  // The face must stay the first child. The button and CardItem sit on the root, and CardItem is
  // pointed at the face.
  Node* face = Stretch(root.get(), "face");
  AddRaw(face, "");
  auto* shadow = face->AddComponent<engine::Shadow>();
  shadow->effectDistance = {3, -5};
  shadow->effectColor = {0, 0, 0, 0.35f};
  root->AddComponent<MyButton>();
  root->AddComponent<CardItem>()->card = face;
  return root;
}

// Starts without cards, and unlike the computer seats' group does not ask the layout to fit its
// content.
std::unique_ptr<Node> PlayerCards() {
  auto root = std::make_unique<Node>("PlayerCards");
  MakeLaidRow(root.get(), false);
  return root;
}

std::unique_ptr<Node> OpponentCards() {
  auto root = std::make_unique<Node>("OpponentCards");
  MakeLaidRow(root.get(), true);
  // One card is built in, with its back as first child.
  Node* card = root->AddChild("card");
  card->Rect().SetFixed({0.5f, 0.5f}, {0, 0}, kLaidCard);
  Node* back = Stretch(card, "back");
  AddRaw(back, "p1/0");
  back->AddComponent<engine::Shadow>()->effectDistance = {2, -4};
  return root;
}

std::unique_ptr<Node> BoomCards() {
  auto root = std::make_unique<Node>("BoomCards");
  // Four cards and three gaps, 440 + 42 = 482, which just fits a computer seat's 488 wide laid
  // area.
  root->Rect().SetFixed({0.5f, 0.5f}, {0, 0}, {4 * kLaidCard.x + 3 * 14, kLaidCard.y});
  auto* layout = root->AddComponent<engine::LayoutGroup>();
  layout->spacing = 14;
  layout->childSize = kLaidCard;
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  for (int j = 0; j < 4; ++j) {
    Node* card = root->AddChild("c" + std::to_string(j));
    card->Rect().SetFixed({0.5f, 0.5f}, {0, 0}, kLaidCard);
    AddRaw(Stretch(card, "face"), "");
  }
  return root;
}

// Five tinted layers, bottom to top: face shadow, face, hair, cloth, cloth shadow.
std::unique_ptr<Node> Photo() {
  auto root = std::make_unique<Node>("Photo");
  // No size of its own: it fills whatever holder it is put in.
  root->Rect().SetStretch();
  const char* layers[5] = {"Avatar/Parts/faceShadow", "Avatar/Parts/face", "", "Avatar/Parts/cloth",
                           "Avatar/Parts/clothShadow"};
  // Runs parallel to the list of pictures; index 2 is the hair in both, and the loop below depends
  // on that.
  const char* names[5] = {"faceShadow", "face", "hair", "cloth", "clothShadow"};
  for (int i = 0; i < 5; ++i) {
    Node* layer = Stretch(root.get(), names[i]);
    auto* image = AddImage(layer, layers[i]);
    image->raycastTarget = false;
    if (i == 2) image->color = {1, 1, 1, 0};  // no hair until a style is painted
  }
  return root;
}
}  // namespace

// Passes the functions, not finished nodes. Must run before the first template is asked for by
// name.
void RegisterTemplates() {
  engine::Resources::RegisterTemplate("item", HandCard);
  engine::Resources::RegisterTemplate("PlayerCards", PlayerCards);
  engine::Resources::RegisterTemplate("OpponentCards", OpponentCards);
  engine::Resources::RegisterTemplate("BoomCards", BoomCards);
  engine::Resources::RegisterTemplate("Photo", Photo);
}

}  // namespace scene
