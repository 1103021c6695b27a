#pragma once
// The cosmetics over the table: the card-back chooser with its item template
// "UI/Card", the top bar's card-back button and diamond balance, the hidden
// avatar editor object that paints every photo, and round photo frames.
#include "platform/engine/Node.h"
#include "scene/GameScene.h"

class AvatarPanel;
class CardPatternPanel;

namespace scene {

// "UI/Card": a card back, its dark cover, its price with a diamond, a button.
void RegisterCosmeticTemplates();
CardPatternPanel* BuildCardPatternPanel(engine::Node* overlay);
AvatarPanel* BuildAvatarPanel(engine::Node* overlay);
// The left of the top bar; its right third stays free for the settings.
void BuildTopBarCosmetics(GameScene& scene, CardPatternPanel* chooser);
// A gold disc behind each seat's photo, the photo clipped round inside it.
void FrameTablePhotos(GameScene& scene);

}  // namespace scene
