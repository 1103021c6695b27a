#pragma once
// The avatar editor's controls, built into the AvatarPanel node that the
// cosmetics build hidden (it paints every photo from the start), and the
// ways in: a tap on the player's own photo at the table and an "Avatar"
// button in the top bar. Templates "UI/Hair" (a style's picture, its dark
// cover and price) and "UI/ColorBall" (one palette colour).
//
// The box, from the top: the round preview beside the title, the balance and
// the three part toggles; the eight hair styles in one row; the body
// (`panel6448`) with the colour balls, the red, green and blue sliders and
// the wheel and default buttons, which grows downwards to show the colour
// wheel; close and confirm. The box follows the body's height, so it stays
// centred on the canvas whether the wheel is open or not.
#include "scene/GameScene.h"

class AvatarPanel;

namespace scene {

void RegisterAvatarTemplates();
// Builds once; a second call returns the editor it built. Must run before
// the scene starts (the editor attaches its handlers when it starts).
AvatarPanel* BuildAvatarEditor(GameScene& scene);

}  // namespace scene
