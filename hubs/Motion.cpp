/*
 * Moves or fades cards by tweens on the running engine. Opacity goes through the node's panel
 * group, and the tween callbacks hold the node by reference, so a node destroyed midway is
 * skipped.
 */
#include "hubs/Motion.h"

#include <algorithm>
#include <memory>

#include "hubs/GSave.h"
#include "platform/engine/Engine.h"
#include "platform/ui/PanelGroup.h"

namespace GMethod {

bool ReduceMotion() { return GSave::ReduceMotion; }

void SetOpacity(engine::Node* node, float alpha) {
  if (!node) return;
  auto* group = node->GetComponent<engine::PanelGroup>();
  if (!group) group = node->AddComponent<engine::PanelGroup>();
  group->alpha = alpha;
}

void FlyOrFade(engine::Node* node, engine::Vec2 worldTarget, engine::Vec2 scale, float seconds,
               std::function<void()> onLanded) {
  auto& tweens = engine::Engine::Active()->Tweening();
  if (!ReduceMotion()) {
    tweens.Fly(node, worldTarget, scale, seconds, {engine::kDefaultEase, std::move(onLanded)});
    return;
  }
  // One linear tween over the flight's whole length: its first fifth of a
  // second fades the node out, its end is the landing.
  engine::NodeRef ref(node);
  // Progress lives outside the node because its opacity reaches 0 before the landing; both
  // callbacks share this one value.
  auto progress = std::make_shared<float>(0.0f);
  // Share of the tween spent fading: a 0.5 s flight gives 0.4, so opacity is 0.5 at p = 0.2 and 0
  // from p = 0.4 on. Flights under 0.2 s fade over their whole length, and zero seconds avoids the
  // division.
  const float fadeShare = seconds > 0 ? std::min(1.0f, ShortFadeSeconds / seconds) : 1.0f;
  tweens.Float(
      node, [progress] { return *progress; },
      [progress, ref, fadeShare](float p) {
        *progress = p;
        if (engine::Node* n = ref.Get()) SetOpacity(n, std::max(0.0f, 1.0f - p / fadeShare));
      },
      1.0f, seconds, {engine::Ease::Linear, std::move(onLanded)});
}

void FadeIn(engine::Node* node) {
  if (!node) return;
  SetOpacity(node, 0);
  engine::NodeRef ref(node);
  auto& tweens = engine::Engine::Active()->Tweening();
  tweens.Float(
      node, [ref] {
        engine::Node* n = ref.Get();
        auto* g = n ? n->GetComponent<engine::PanelGroup>() : nullptr;
        // With the node or its group gone, the tween reads its own end value.
        return g ? g->alpha : 1.0f;
      },
      [ref](float a) {
        if (engine::Node* n = ref.Get()) SetOpacity(n, a);
      },
      1.0f, ShortFadeSeconds, {engine::Ease::Linear, {}});
}

}  // namespace GMethod
