#pragma once
// One scene and its frame loop. A frame is, in this order:
//   input events -> Start of newly created components -> Update of the
//   components that asked for it -> resumption of waiting steps -> tweens ->
//   layout -> destruction of the nodes destroyed during the frame.
// Drawing is the back end's and follows the frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Scheduler.h"
#include "platform/engine/Node.h"
#include "platform/tween/Tweens.h"

namespace engine {

struct InputEvent {
  enum class Type { PointerDown, PointerUp, PointerMove, Scroll, Text, Key };
  Type type = Type::PointerDown;
  Vec2 position;        // canvas units, origin bottom-left
  float scroll = 0;     // wheel steps, positive up
  std::string text;     // typed text (Text) or key name (Key)
};

class Engine {
 public:
  static constexpr float kCanvasWidth = 1080;
  static constexpr float kCanvasHeight = 1920;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine whose scene is running; null when there is none. Inline:
  // asked for every component woken or freed.
  static Engine* Active() { return active_; }

  // The canvas, its lower-left corner at (0, 0): 1080 x 1920 units, or that
  // reference grown in one direction to the shape of a previewed device's
  // screen (CanvasSize), as a phone's canvas scaler does.
  Node& Root() { return *root_; }

  // Process-wide, as the screen is: the size a canvas takes when an engine
  // is made and again when its scene starts.
  static Vec2 CanvasSize();
  static void SetCanvasSize(Vec2 size);
  // The reference canvas grown taller or wider to a screen's shape.
  static Vec2 CanvasFor(int screenWidth, int screenHeight);

  // Runs the creation step of every component in the tree, then the
  // scene-start step of every one. Components added afterwards run their
  // creation step at once and their scene-start step before the next frame's
  // updates.
  void StartScene();
  bool SceneStarted() const { return sceneStarted_; }

  void Frame(int64_t unscaledDeltaMicros);
  // Moves the clock and the frame count exactly as Frame would and runs
  // nothing, unless the frame's end reaches `dueMicros` (when not negative):
  // then nothing moves and the answer is false. Only for a frame that would
  // do nothing: while the engine is not Busy, with the next delay's time.
  bool SkipFrameUnlessDue(int64_t unscaledDeltaMicros, int64_t dueMicros);
  // Game time at the end of a next frame of this unscaled length.
  int64_t NowAfter(int64_t unscaledDeltaMicros) const;
  // At time scale 1, with no fraction left from another scale, the scaled
  // sum moves in whole microseconds and is exact, so a run of skipped frames
  // can be moved in one go (SkipWholeFrames) with the same result.
  bool ClockIsWhole() const;
  // Moves the clock and the frame count as `frames` skipped frames would,
  // whose unscaled lengths add up to `unscaledMicros`, the last one being
  // `lastUnscaledDeltaMicros`. Only while ClockIsWhole.
  void SkipWholeFrames(uint64_t frames, int64_t unscaledMicros, int64_t lastUnscaledDeltaMicros);
  void QueueInput(InputEvent event) { input_.push_back(std::move(event)); }
  // The interface layer installs the dispatcher that hit-tests pointer events.
  void SetInputDispatcher(std::function<void(const InputEvent&)> dispatcher) {
    dispatcher_ = std::move(dispatcher);
  }
  // Runs before drawing and hit-testing (layout groups). A plain function,
  // called once or twice in every frame that runs.
  using LayoutPass = void (*)();
  void AddLayoutPass(LayoutPass pass) { layoutPasses_.push_back(pass); }
  void RunLayout();

  Scheduler& Steps() { return scheduler_; }
  Tweens& Tweening() { return tweens_; }

  // Time.
  int64_t NowMicros() const { return nowMicros_; }
  int64_t DeltaMicros() const { return deltaMicros_; }
  int64_t UnscaledDeltaMicros() const { return unscaledDeltaMicros_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  uint64_t FrameCount() const { return frameCount_; }

  // True while the next frame may change something by itself: a running
  // tween, a step waiting for the next frame, pending input, components to
  // start, nodes to destroy, a component that moves things every frame; and
  // while the scene settles, for kSettleFrames frames after the last frame
  // that did work (any of those, a step resumed, a condition wait begun, or a
  // changed picture, MarkWorked), so that components and waiting conditions that
  // react to what another changed late in a frame see it. Beyond that a
  // condition can only come true through work the loop sees (input, a step,
  // a tween, work handed over by another thread, see MainLoop): the window
  // back end sleeps until the next of those instead of testing it 60 times a
  // second, and the headless clock skips the frames before it.
  bool Busy() const;
  static constexpr uint64_t kSettleFrames = 6;
  // The back end saw this frame change the picture.
  void MarkWorked() { lastWorkFrame_ = frameCount_; }

  // Bookkeeping called by nodes.
  void AwakeSubtree(Node* node);
  // AwakeSubtree for a fresh copy whose components are `listed` in the
  // order GetComponentsInChildren gives (Node::AdoptCopyOf).
  void AwakeCopy(Node* node, const std::vector<Component*>& listed);
  void AwakeComponent(Component* component);
  void QueueDestroy(Node* node);
  void ForgetComponent(Component* component);
  void SetUpdating(Component* component, bool on);
  void NoteUpdateAgainAt(int64_t micros) {
    if (micros < othersUpdateAgainAt_) othersUpdateAgainAt_ = micros;
  }

 private:
  double ScaledAfter(int64_t unscaledDeltaMicros) const;
  void AdvanceClock(int64_t unscaledDeltaMicros);
  void MoveClock(int64_t unscaledDeltaMicros, double scaledMicros);
  void RunStarts();
  void WakeComponent(Component* component, bool knownInScene);
  // Wakes `all`, a snapshot of a subtree in the scene, in order.
  void WakeListed(const std::vector<Component*>& all);
  void RunUpdates();
  void UpdateAt(size_t index);
  static uint64_t Followed(const Component* c);
  static uint64_t ChangesNow(const Component* c);
  bool ChangesDue(const Component* c) const;
  static uint64_t GenerationsNow();
  bool WatchersQuiet() const;
  bool OthersQuiet() const;
  void NoteWhetherWatchersAreQuiet();
  void NoteWhetherOthersAreQuiet();
  void RunDestruction();
  void DropUpdating(Component* component);

  static inline Engine* active_ = nullptr;
  std::unique_ptr<Node> root_;
  bool sceneStarted_ = false;
  bool inSceneStart_ = false;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;  // RunStarts' list, kept between frames
  std::deque<std::vector<Component*>> awakeLists_;  // see AwakeSubtree
  size_t awakeDepth_ = 0;
  std::vector<Component*> updating_;
  bool walkingUpdates_ = false;
  bool updatesBlanked_ = false;  // a slot was blanked during the walk (DropUpdating)
  // Most frames move no layout, and then every layout watcher in the walk is
  // visited only to be skipped. After a walk that left each of them unable to
  // run until the layout or a node's activity moves (it has seen this layout,
  // or is switched off, asleep or destroyed), the generations are noted, and
  // while they stand a walk visits only the slots in `others_`. Any change to
  // the list ends this until a walk has looked again.
  // The non-watchers that could run at the noting, and their slots. No slot
  // moves and no component goes while the quiet stands.
  struct Listed {
    size_t slot;
    Component* component;
  };
  std::vector<Listed> others_;
  static constexpr uint64_t kNotQuiet = ~uint64_t{0};  // a sum the generations never reach
  uint64_t quietAt_ = kNotQuiet;  // the two generations' sum the watchers were quiet at
  // While the watchers are quiet, the others may be too: each of them a
  // follower, of changes it had all seen when every count stood at
  // ChangeCount::All() == othersQuietAt_, of a number (listed here, and
  // looked at in every frame) or of handed-over work. Then a frame whose
  // counts stand, with no number moved, no work handed over and no time
  // asked for come, visits nothing.
  uint64_t othersQuietAt_ = kNotQuiet;
  std::vector<const Component*> quietNumbers_;
  bool othersOnWork_ = false;
  int64_t othersUpdateAgainAt_ = INT64_MAX;  // the earliest asked for (UpdateAgainAt)
  // Weak, because an OnDestroy may destroy a node inside a subtree that is
  // freed before that node's turn comes.
  std::vector<NodeRef> destroyQueue_;
  // RunDestruction's lists: the queue taken, the subtrees' roots, the freed.
  std::vector<NodeRef> destroying_;
  std::vector<Node*> destroyRoots_;
  std::vector<std::unique_ptr<Node>> freed_;
  std::vector<InputEvent> input_;
  std::vector<InputEvent> dispatching_;  // Frame's list, kept between frames
  std::function<void(const InputEvent&)> dispatcher_;
  std::vector<LayoutPass> layoutPasses_;
  Scheduler scheduler_;
  Tweens tweens_;
  int64_t nowMicros_ = 0;
  double scaledMicros_ = 0;
  int64_t deltaMicros_ = 0;
  int64_t unscaledDeltaMicros_ = 0;
  float timeScale_ = 1;
  uint64_t frameCount_ = 0;
  uint64_t lastWorkFrame_ = 0;  // see Busy
};

}  // namespace engine
