#pragma once
// Small probes shared by the platform tests: a component that records its
// lifecycle calls, and an object that counts how many of it are alive.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace probe {

using Journal = std::vector<std::string>;

// Writes "Awake a", "Start a", "Update a", "OnDestroy a" to a shared journal.
// Hooks let a test act from inside a step (add a child, destroy a node...).
class Recorder : public engine::ComponentOf<Recorder> {
 public:
  Recorder(Journal* journal, std::string label, bool updates = true) : journal_(journal), label_(std::move(label)) {
    if (updates) SetUpdating(true);
  }
  std::function<void()> onAwake, onStart, onUpdate, onDestroy;
  // Runs on a copy's probe when the copy is remapped, with the copy's node.
  std::function<void(engine::Node&)> onRemap;

  void Awake() override { Note("Awake"); if (onAwake) onAwake(); }
  void Start() override { Note("Start"); if (onStart) onStart(); }
  void Update() override { Note("Update"); if (onUpdate) onUpdate(); }
  void OnDestroy() override { Note("OnDestroy"); if (onDestroy) onDestroy(); }
  void RemapAfterClone(const engine::CloneMap&) override { if (onRemap) onRemap(*node()); }

 private:
  void Note(const char* step) { journal_->push_back(std::string(step) + " " + label_); }
  Journal* journal_;
  std::string label_;
};

// Counts live instances, in the manner of cppcoro's `counted`: a test holds
// one in a coroutine's locals and proves the frame released it.
struct Counted {
  static inline int constructed = 0;
  static inline int destroyed = 0;
  static void Reset() { constructed = destroyed = 0; }
  static int Alive() { return constructed - destroyed; }
  Counted() { ++constructed; }
  Counted(const Counted&) { ++constructed; }
  Counted(Counted&&) noexcept { ++constructed; }
  ~Counted() { ++destroyed; }
};

}  // namespace probe
