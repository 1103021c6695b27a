#pragma once
// Photos are drawn round: the holder shows the frame (a disc a little larger
// than the photo) and the photo, inset by `ring`, is clipped to a circle
// over a dark backdrop, so the shoulders never poke past the frame.
#include "platform/engine/Node.h"

namespace GMethod {
void FitRoundPhoto(engine::Node* photo, float ring);
}
