#include "platform/tween/Tweens.h"

#include <cmath>

#include "platform/engine/Node.h"

namespace engine {

void Tweens::Add(Tween t, Node* owner, float seconds, Options options) {
  if (owner) { t.life = owner->LifeToken(); t.hasOwner = true; }
  t.durationMicros = static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
  t.ease = options.ease;
  t.onComplete = std::move(options.onComplete);
  t.madeInFrame = frame_;
  (advancing_ ? incoming_ : tweens_).push_back(std::move(t));
}

// Inlined into the walk: it runs for every tween at every frame.
[[gnu::always_inline]] inline void Tweens::Apply(Tween& t, float k) {
  // A move's or a scale's node is its owner, checked alive before each step.
  switch (t.kind) {
    case Kind::Move: t.node->SetWorldPosition(Vec2::Lerp(t.from, t.to, k)); return;
    case Kind::Scale: t.node->SetLocalScale(Vec2::Lerp(t.from, t.to, k)); return;
    case Kind::Fly:
      t.node->SetLocalScaleAndWorldPosition(Vec2::Lerp(t.scaleFrom, t.scaleTo, k), Vec2::Lerp(t.from, t.to, k));
      return;
    case Kind::Float: t.apply(k); return;
  }
}

void Tweens::Move(Node* node, Vec2 worldTarget, float seconds, Options options) {
  Tween t;
  t.kind = Kind::Move;
  t.node = node;
  t.from = node->WorldPosition();
  t.to = worldTarget;
  Add(std::move(t), node, seconds, std::move(options));
}

void Tweens::Scale(Node* node, Vec2 target, float seconds, Options options) {
  Tween t;
  t.kind = Kind::Scale;
  t.node = node;
  t.from = static_cast<const Node*>(node)->Rect().localScale;
  t.to = target;
  Add(std::move(t), node, seconds, std::move(options));
}

void Tweens::Fly(Node* node, Vec2 worldTarget, Vec2 scale, float seconds, Options options) {
  Tween t;
  t.kind = Kind::Fly;
  t.node = node;
  t.from = node->WorldPosition();
  t.to = worldTarget;
  t.scaleFrom = static_cast<const Node*>(node)->Rect().localScale;
  t.scaleTo = scale;
  Add(std::move(t), node, seconds, std::move(options));
}

void Tweens::Float(Node* owner, std::function<float()> get, std::function<void(float)> set, float target,
                   float seconds, Options options) {
  float start = get();
  Tween t;
  t.apply = [set = std::move(set), start, target](float k) { set(start + (target - start) * k); };
  Add(std::move(t), owner, seconds, std::move(options));
}

void Tweens::Advance(int64_t deltaMicros) {
  // Steps and callbacks may start new tweens (first advanced next frame) or
  // destroy nodes. New tweens made by a step are held aside until the walk
  // is over, so tweens_ neither grows nor moves under it; completion
  // callbacks run after it.
  const uint64_t frame = frame_;
  Tween* const first = tweens_.data();
  Tween* const end = first + tweens_.size();
  Tween* kept = first;
  advancing_ = true;
  for (Tween* t = first; t != end; ++t) {
    if (t->hasOwner && t->life.expired()) continue;
    if (t->madeInFrame < frame) {
      t->elapsedMicros += deltaMicros;
      if (t->elapsedMicros >= t->durationMicros) {
        Apply(*t, 1.0f);
        if (t->onComplete) completed_.push_back(std::move(t->onComplete));
        continue;
      }
      float k = static_cast<float>(static_cast<double>(t->elapsedMicros) / static_cast<double>(t->durationMicros));
      Apply(*t, Evaluate(t->ease, k));
    }
    if (kept != t) *kept = std::move(*t);
    ++kept;
  }
  advancing_ = false;
  tweens_.erase(tweens_.begin() + (kept - first), tweens_.end());
  if (!incoming_.empty()) {
    for (auto& t : incoming_) tweens_.push_back(std::move(t));
    incoming_.clear();
  }
  if (completed_.empty()) return;
  // Run from a list of their own, as if a callback could end in a walk of
  // its own; the list's storage is handed back for the next walk.
  std::vector<Callback> run;
  run.swap(completed_);
  for (auto& callback : run) callback();
  run.clear();
  if (completed_.empty()) completed_.swap(run);
}

}  // namespace engine
