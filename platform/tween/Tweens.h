#pragma once
// Move, scale and fade animations on scaled game time. A tween captures its
// start value when it is made, advances from the next frame on, sets the exact
// end value on its last frame and then calls its completion callback. A tween
// whose node has been destroyed stops silently.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Node;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };
// The curve used when a caller chooses none.
constexpr Ease kDefaultEase = Ease::OutQuad;
inline float Evaluate(Ease ease, float t) {
  // Most steps take the default curve (OutQuad): asked before the table.
  if (ease == Ease::OutQuad) return t * (2 - t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

struct TweenOptions {
  Ease ease = kDefaultEase;
  std::function<void()> onComplete;
};

class Tweens {
 public:
  using Callback = std::function<void()>;
  using Options = TweenOptions;

  // Moves the node's pivot to a canvas point.
  void Move(Node* node, Vec2 worldTarget, float seconds, Options options = {});
  void Scale(Node* node, Vec2 target, float seconds, Options options = {});
  // A Scale and then a Move of the same node, length and curve, started
  // together: each step sets the scale, then the place (a card's flight).
  void Fly(Node* node, Vec2 worldTarget, Vec2 scale, float seconds, Options options = {});
  // Drives any float; `owner` (may be null) ends the tween when destroyed.
  void Float(Node* owner, std::function<float()> get, std::function<void(float)> set, float target,
             float seconds, Options options = {});

  // The frame loop calls SetFrame at the start of every frame; a tween made
  // during a frame is first advanced in the next one.
  void SetFrame(uint64_t frame) { frame_ = frame; }
  void Advance(int64_t deltaMicros);
  size_t RunningCount() const { return tweens_.size() + incoming_.size(); }
  void Clear() { tweens_.clear(); incoming_.clear(); }

 private:
  // A move or a scale (cards fly by the hundred every game) is applied in
  // place; any other float goes through its setter.
  enum class Kind { Move, Scale, Fly, Float };
  struct Tween {
    Kind kind = Kind::Float;
    Node* node = nullptr;        // Move, Scale, Fly: the owner, alive while `life` holds
    Vec2 from, to;               // Move, Scale, Fly (the place)
    Vec2 scaleFrom, scaleTo;     // Fly
    std::weak_ptr<int> life;
    bool hasOwner = false;
    std::function<void(float)> apply;  // Float: eased progress 0..1
    int64_t durationMicros = 0;
    int64_t elapsedMicros = 0;
    Ease ease = kDefaultEase;
    Callback onComplete;
    uint64_t madeInFrame = 0;
  };
  void Add(Tween t, Node* owner, float seconds, Options options);
  static void Apply(Tween& t, float k);
  std::vector<Tween> tweens_;
  // Tweens made while Advance walks tweens_ wait here: a tween's own step
  // may start others, and tweens_ must not grow under the walk.
  std::vector<Tween> incoming_;
  // Completion callbacks of the walk, run after it; kept for its storage.
  std::vector<Callback> completed_;
  bool advancing_ = false;
  uint64_t frame_ = 0;
};

}  // namespace engine
