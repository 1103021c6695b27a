#pragma once
// A behaviour attached to a node. The engine calls its steps in a firm order:
// every component of the scene runs `Awake` (creation), then every one runs
// `Start` (scene start), then frames begin and `Update` runs once per frame for
// the components that asked for it with `SetUpdating(true)`; `OnDestroy` runs
// when its node is destroyed at the end of a frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/engine/BlockPool.h"
#include "platform/engine/ChangeCount.h"

namespace engine {

class Node;
class CloneMap;

class Component {
 public:
  virtual ~Component();
  // Every subclass's objects come from the block pool (freed with the size
  // of the class they were made as, the destructor being virtual).
  static void* operator new(std::size_t size) { return block_pool::Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { block_pool::Give(block, size); }
  Node* node() const { return node_; }

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}

  // Called on the copy after a template is instantiated, so that references to
  // nodes and components inside the copied subtree point into the copy.
  virtual void RemapAfterClone(const CloneMap&) {}
  virtual std::unique_ptr<Component> Clone() const = 0;

  bool Enabled() const { return enabled_; }
  // Switching a component tells layouts to look again (Node::LayoutGeneration).
  void SetEnabled(bool on);
  // Only components that ask are walked each frame, so idle ones cost nothing.
  void SetUpdating(bool on);
  bool IsUpdating() const { return updating_; }
  // Its scene-start step has run.
  bool HasStarted() const { return started_; }
  // Updating, for a component that only answers changes of layout: its
  // Update is left out of every frame in which Node::LayoutGeneration() is
  // where it was when that Update last ran (ten of them sit on the table).
  void SetUpdatingOnLayoutChange() {
    onLayoutChange_ = true;
    SetUpdating(true);
  }
  // Updating, for a component that only follows one number kept elsewhere
  // (a balance): its Update is left out of every frame in which the number
  // is what it was when that Update last ran. The number outlives it.
  void SetUpdatingOnChangeOf(const int* number) {
    follows_ = number;
    SetUpdating(true);
  }
  // Updating, for a component that only follows a count of changes kept
  // elsewhere (the table's state), and the layout as well when `andLayout`
  // (Node::LayoutGeneration): its Update is left out of every frame in which
  // neither has moved since that Update last ran, unless a time it asked for
  // has come (UpdateAgainAt). The count outlives it. Not for a component that
  // updates in one of the other ways too.
  void SetUpdatingOnChangesOf(const ChangeCount* changes, bool andLayout) {
    changes_ = changes;
    changesAndLayout_ = andLayout;
    SetUpdating(true);
  }
  // For a follower of changes whose Update also reads the clock or its own
  // state: its Update runs in the first frame at game time `micros` or later
  // (at the time now: the next frame) whatever it follows. Asked again, the
  // earlier time counts; each Update that runs ends the request.
  void UpdateAgainAt(int64_t micros);
  // Updating, for a component that only runs work handed over by other
  // threads (MainLoop::WorkPending): left out of every frame in which there
  // is none at its turn.
  void SetUpdatingWhileWorkPending() {
    onWork_ = true;
    SetUpdating(true);
  }
  // An updating component only looks at what other work changed, so an idle
  // window may sleep through its updates. One that moves things by itself
  // every frame says so here, and keeps the window drawing.
  void SetKeepsLoopAwake(bool on) { keepsLoopAwake_ = on; }
  bool KeepsLoopAwake() const { return keepsLoopAwake_; }

 protected:
  Component() = default;
  Component(const Component& other)
      : enabled_(other.enabled_),
        updating_(other.updating_),
        keepsLoopAwake_(other.keepsLoopAwake_),
        onLayoutChange_(other.onLayoutChange_),
        changesAndLayout_(other.changesAndLayout_),
        onWork_(other.onWork_),
        follows_(other.follows_),
        changes_(other.changes_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class Node;
  friend class Engine;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool updating_ = false;
  bool keepsLoopAwake_ = false;
  bool onLayoutChange_ = false;
  bool changesAndLayout_ = false;
  bool onWork_ = false;
  const int* follows_ = nullptr;
  const ChangeCount* changes_ = nullptr;
  // At its last Update: the layout generation, the number it follows
  // (widened without its sign, so never the starting value), or the count
  // it follows plus the layout generation if it follows that too.
  uint64_t seen_ = ~uint64_t{0};
  int64_t updateAgainAt_ = INT64_MAX;  // see UpdateAgainAt
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

// Gives a component type its copy for template instantiation; `Base` is the
// class it extends (Component or another widget). A type that cannot be
// copied is simply left out of copies.
template <class T, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(*this));
    } else {
      return nullptr;
    }
  }
};

}  // namespace engine
