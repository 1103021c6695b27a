#pragma once
// Showing and hiding panels: every panel of the game is a subtree under a
// panel group, shown with opacity 1 and both input flags on, hidden with
// opacity 0 and both off; its node stays active either way.
#include <string>

#include "platform/ui/PanelGroup.h"

namespace engine { class Node; }

namespace GMethod {

void SetCg(engine::PanelGroup* cg, bool isshow);
// Fade-and-scale transition of a panel over 0.25 s: "in" or "out".
void ChangeScenesAnimationIO(engine::Node* self, const std::string& inOut);

}  // namespace GMethod
