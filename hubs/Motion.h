#pragma once
// Card motion under the player's "reduce motion" setting. With it on, a card
// flight becomes a short fade where the cards stand, completing at the very
// moment the flight would have landed, so nothing that waits for it (and no
// turn) moves in time.
#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace GMethod {

// Seconds of the fade that stands in for a flight.
inline constexpr float ShortFadeSeconds = 0.2f;

bool ReduceMotion();
// Flies `node` to `worldTarget` at `scale` in `seconds`, or, with reduced
// motion, fades it out in place; either way `onLanded` runs after `seconds`.
void FlyOrFade(engine::Node* node, engine::Vec2 worldTarget, engine::Vec2 scale, float seconds,
               std::function<void()> onLanded);
// The opacity of `node`'s subtree (its group setting, added when missing).
void SetOpacity(engine::Node* node, float alpha);
// Fades `node` in from nothing over a short fade.
void FadeIn(engine::Node* node);

}  // namespace GMethod
