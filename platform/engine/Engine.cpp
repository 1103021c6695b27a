#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/MainLoop.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {
// Every engine alive, oldest first: when the active one goes, the newest
// one still alive takes over, whatever order they are destroyed in.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> live;
  return live;
}
Vec2 gCanvasSize{Engine::kCanvasWidth, Engine::kCanvasHeight};

// std::llround, inlined for the clock of every frame: halves away from zero.
// Below 2^52 the part after the point is exact; from there every double is
// whole, and the library answers.
inline int64_t RoundMicros(double micros) {
  constexpr double kAllWholeFrom = 4503599627370496.0;  // 2^52
  if (!(std::fabs(micros) < kAllWholeFrom)) return std::llround(micros);
  const int64_t whole = static_cast<int64_t>(micros);
  const double rest = micros - static_cast<double>(whole);
  if (rest >= 0.5) return whole + 1;
  if (rest <= -0.5) return whole - 1;
  return whole;
}
}  // namespace

Vec2 Engine::CanvasSize() { return gCanvasSize; }
void Engine::SetCanvasSize(Vec2 size) { gCanvasSize = size; }

Vec2 Engine::CanvasFor(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return {kCanvasWidth, kCanvasHeight};
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  if (aspect < kCanvasWidth / kCanvasHeight) return {kCanvasWidth, kCanvasWidth / aspect};
  return {kCanvasHeight * aspect, kCanvasHeight};
}

Engine::Engine() : root_(std::make_unique<Node>("Canvas")) {
  LiveEngines().push_back(this);
  active_ = this;
  RectTransform& r = root_->Rect();
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0, 0};
  r.anchoredPosition = {0, 0};
  r.sizeDelta = gCanvasSize;
}

Engine::~Engine() {
  // Steps first: their frames may hold references to nodes, never the reverse.
  scheduler_.Shutdown();
  tweens_.Clear();
  // Nothing updates or starts any more; emptied first so that forgetting each
  // destroyed component is no search.
  updating_.clear();
  pendingStart_.clear();
  root_->RunOnDestroy();
  root_.reset();
  scheduler_.Shutdown();
  auto& live = LiveEngines();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (active_ == this) active_ = live.empty() ? nullptr : live.back();
}

void Engine::StartScene() {
  // The window may have previewed a device after the scene was built.
  root_->Rect().sizeDelta = gCanvasSize;
  std::vector<Component*> all;
  root_->GetComponentsInChildren(all);
  inSceneStart_ = true;
  for (Component* c : all) {
    if (!c->awoken_ && c->node()->ActiveInHierarchy()) {
      c->awoken_ = true;
      if (c->updating_) SetUpdating(c, true);
      c->Awake();
    }
  }
  sceneStarted_ = true;
  // Components made during the creation steps are started with the others.
  std::vector<Component*> toStart;
  toStart.swap(pendingStart_);
  for (Component* c : all)
    if (c->awoken_ && !c->started_ && std::find(toStart.begin(), toStart.end(), c) == toStart.end())
      toStart.push_back(c);
  for (Component* c : toStart) {
    if (c->destroyed_ || c->started_) continue;
    c->started_ = true;
    c->Start();
  }
  inSceneStart_ = false;
  quietAt_ = kNotQuiet;
}

void Engine::AwakeSubtree(Node* node) {
  if (!sceneStarted_ && !inSceneStart_) return;  // StartScene wakes the initial tree
  // Template prototypes and detached subtrees are not part of the scene.
  if (node->Root() != root_.get()) return;
  // A card is dealt dozens of times a game: its list is one kept from the
  // last subtree at this depth (an Awake may add a subtree of its own).
  if (awakeDepth_ == awakeLists_.size()) awakeLists_.emplace_back();
  std::vector<Component*>& all = awakeLists_[awakeDepth_];
  struct Depth {
    size_t& depth;
    std::vector<Component*>& all;
    ~Depth() {
      all.clear();
      --depth;
    }
  } depth{++awakeDepth_, all};
  node->GetComponentsInChildren(all);
  WakeListed(all);
}

void Engine::AwakeCopy(Node* node, const std::vector<Component*>& listed) {
  if (!sceneStarted_ && !inSceneStart_) return;
  if (node->Root() != root_.get()) return;
  WakeListed(listed);
}

void Engine::WakeListed(const std::vector<Component*>& all) {
  // Every node of the subtree is in the scene while no node anywhere has
  // changed parent or flag since (an Awake may move one out), so the climb
  // to the root is left out for those.
  const uint64_t hierarchyAt = Node::hierarchyGeneration_;
  for (Component* c : all) WakeComponent(c, Node::hierarchyGeneration_ == hierarchyAt);
}

void Engine::AwakeComponent(Component* c) { WakeComponent(c, false); }

void Engine::WakeComponent(Component* c, bool knownInScene) {
  if (!sceneStarted_ && !inSceneStart_) return;
  if (c->awoken_ || c->destroyed_ || !c->node()->ActiveInHierarchy()) return;
  if (!knownInScene && c->node()->Root() != root_.get()) return;
  c->awoken_ = true;
  if (c->updating_) SetUpdating(c, true);
  c->Awake();
  pendingStart_.push_back(c);
}

void Engine::ForgetComponent(Component* c) {
  quietAt_ = kNotQuiet;  // a quiet walk calls its listed components unchecked
  // Only a component that asked for updates can be on that list, and only a
  // woken, unstarted one waits for Start: idle components cost no search.
  if (c->awoken_ && !c->started_) pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
  if (c->updating_) DropUpdating(c);
}

void Engine::SetUpdating(Component* c, bool on) {
  quietAt_ = kNotQuiet;  // the list, or a component's way of updating, may change
  if (on) {
    if (std::find(updating_.begin(), updating_.end(), c) == updating_.end()) updating_.push_back(c);
  } else {
    DropUpdating(c);
  }
}

void Engine::DropUpdating(Component* c) {
  auto it = std::find(updating_.begin(), updating_.end(), c);
  if (it == updating_.end()) return;
  quietAt_ = kNotQuiet;
  // During the update walk the slot is blanked, so the walk's indices hold;
  // RunUpdates sweeps the blanks afterwards.
  if (walkingUpdates_) {
    *it = nullptr;
    updatesBlanked_ = true;
  } else {
    updating_.erase(it);
  }
}

void Engine::QueueDestroy(Node* node) { destroyQueue_.emplace_back(node); }

void Engine::RunStarts() {
  // The batch's list is kept, and handed back to the queue empty at the
  // next swap, so that neither grows from nothing in every frame that
  // starts something (every card dealt).
  std::vector<Component*>& batch = startBatch_;
  while (!pendingStart_.empty()) {
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      if (c->destroyed_ || c->started_) continue;
      c->started_ = true;
      if (c->updating_) quietAt_ = kNotQuiet;  // it may now be called
      c->Start();
    }
    batch.clear();
  }
}

inline uint64_t Engine::Followed(const Component* c) { return static_cast<uint32_t>(*c->follows_); }

inline uint64_t Engine::ChangesNow(const Component* c) {
  return c->changes_->Count() + (c->changesAndLayout_ ? Node::layoutGeneration_ : 0);
}

inline bool Engine::ChangesDue(const Component* c) const {
  return c->seen_ != ChangesNow(c) || nowMicros_ >= c->updateAgainAt_;
}

// Inlined: it is the walk's body, run for every slot of every frame.
[[gnu::always_inline]] inline void Engine::UpdateAt(size_t index) {
  Component* c = updating_[index];
  if (!c || c->destroyed_ || !c->Enabled() || !c->started_) return;
  if (c->onLayoutChange_ && c->seen_ == Node::LayoutGeneration()) return;
  if (c->follows_ && c->seen_ == Followed(c)) return;
  if (c->changes_ && !ChangesDue(c)) return;
  if (c->onWork_ && !MainLoop::WorkPending()) return;
  if (!c->node()->ActiveInHierarchy()) return;
  if (c->onLayoutChange_) c->seen_ = Node::LayoutGeneration();
  if (c->follows_) c->seen_ = Followed(c);
  if (c->changes_) {
    c->seen_ = ChangesNow(c);
    c->updateAgainAt_ = INT64_MAX;
  }
  c->Update();
}

// Both generations only count up, so their sum stands exactly while both do.
// Checked after every update of a quiet walk, hence one sum and no flag.
inline uint64_t Engine::GenerationsNow() { return Node::layoutGeneration_ + Node::hierarchyGeneration_; }
inline bool Engine::WatchersQuiet() const { return quietAt_ == GenerationsNow(); }

inline bool Engine::OthersQuiet() const {
  if (othersQuietAt_ != ChangeCount::All() || nowMicros_ >= othersUpdateAgainAt_) return false;
  if (othersOnWork_ && MainLoop::WorkPending()) return false;
  for (const Component* c : quietNumbers_)
    if (c->seen_ != Followed(c)) return false;
  return true;
}

void Engine::RunUpdates() {
  // Walked in place, by index, so a frame costs one visit per updating
  // component. Components that stop updating or are freed during the walk
  // leave a blank slot (DropUpdating); ones that start updating are appended
  // past `count` and join next frame.
  walkingUpdates_ = true;
  const size_t count = updating_.size();
  // With the watchers quiet only the others are visited, until one of them
  // moves the layout: from there on every slot is, as a change earlier in the
  // walk is seen by the watchers after it.
  size_t from = 0;
  bool stayedQuiet = false;
  if (WatchersQuiet()) {
    from = count;
    stayedQuiet = true;
    // Each of these could run when the quiet was noted, and none can stop
    // being able to without ending the quiet: only a follower's number is
    // looked at.
    for (const Listed& listed : others_) {
      Component* c = listed.component;
      if (c->follows_) {
        const uint64_t now = Followed(c);
        if (now == c->seen_) continue;
        c->seen_ = now;
      } else if (c->changes_) {
        if (!ChangesDue(c)) continue;
        c->seen_ = ChangesNow(c);
        c->updateAgainAt_ = INT64_MAX;
      } else if (c->onWork_ && !MainLoop::WorkPending()) {
        continue;
      }
      c->Update();
      if (!WatchersQuiet()) {
        from = listed.slot + 1;
        stayedQuiet = false;
        break;
      }
    }
  }
  for (size_t i = from; i < count; ++i) UpdateAt(i);
  walkingUpdates_ = false;
  if (updatesBlanked_) updating_.erase(std::remove(updating_.begin(), updating_.end(), nullptr), updating_.end());
  updatesBlanked_ = false;
  if (!stayedQuiet) NoteWhetherWatchersAreQuiet();
  else NoteWhetherOthersAreQuiet();
}

void Engine::NoteWhetherWatchersAreQuiet() {
  // A watcher switched off, asleep or destroyed can only be brought back by a
  // change that moves one of the two generations (SetEnabled, SetActive, a
  // new parent); one not yet started may start in any frame. The same holds
  // for the others, so only those that can run now are listed; starting or
  // destroying an updating component ends the quiet.
  others_.clear();
  bool quiet = true;
  for (size_t i = 0; i < updating_.size(); ++i) {
    const Component* c = updating_[i];
    if (c->destroyed_ || !c->Enabled()) continue;
    if (!c->onLayoutChange_) {
      if (c->started_ && c->node()->ActiveInHierarchy()) others_.push_back({i, updating_[i]});
      continue;
    }
    if (!c->started_ || (c->seen_ != Node::LayoutGeneration() && c->node()->ActiveInHierarchy())) quiet = false;
  }
  quietAt_ = quiet ? GenerationsNow() : kNotQuiet;
  if (quiet) NoteWhetherOthersAreQuiet();
  else othersQuietAt_ = kNotQuiet;
}

void Engine::NoteWhetherOthersAreQuiet() {
  // Looked at after the walk, so a count moved after a follower's turn
  // leaves it due.
  othersQuietAt_ = kNotQuiet;
  quietNumbers_.clear();
  othersOnWork_ = false;
  othersUpdateAgainAt_ = INT64_MAX;
  for (const Listed& listed : others_) {
    const Component* c = listed.component;
    if (c->follows_) {
      // Several may follow one number (a balance shown on each panel): one
      // that has seen what another listed has seen is looked at once.
      bool alreadyLooked = false;
      for (const Component* other : quietNumbers_)
        if (other->follows_ == c->follows_ && other->seen_ == c->seen_) alreadyLooked = true;
      if (!alreadyLooked) quietNumbers_.push_back(c);
    } else if (c->changes_) {
      if (c->seen_ != ChangesNow(c)) return;
      othersUpdateAgainAt_ = std::min(othersUpdateAgainAt_, c->updateAgainAt_);
    } else if (c->onWork_) {
      othersOnWork_ = true;
    } else {
      return;  // updates in every frame
    }
  }
  othersQuietAt_ = ChangeCount::All();
}

void Engine::RunLayout() {
  for (LayoutPass pass : layoutPasses_) pass();
}

void Engine::RunDestruction() {
  // The three lists are kept between frames (cards are destroyed at every
  // deal); nodes destroyed while these are in use join destroyQueue_.
  std::vector<NodeRef>& queue = destroying_;
  std::vector<Node*>& roots = destroyRoots_;
  std::vector<std::unique_ptr<Node>>& freed = freed_;
  while (!destroyQueue_.empty()) {
    queue.swap(destroyQueue_);
    // A node inside a subtree that is destroyed too goes with that subtree.
    roots.clear();
    for (const NodeRef& ref : queue) {
      Node* n = ref.Get();
      if (!n) continue;  // already freed with an earlier subtree
      bool covered = false;
      for (Node* up = n->Parent(); up; up = up->Parent())
        if (up->destroyPending_) { covered = true; break; }
      // Destroy() queues a node once, so no root is listed twice.
      if (!covered) roots.push_back(n);
    }
    for (Node* n : roots) n->RunOnDestroy();
    // Every parent's list is compacted in one pass however many of its
    // children go, so clearing a list costs its length, not its square.
    for (Node* n : roots)
      if (n != root_.get() && n->parent_) n->detaching_ = true;
    for (Node* n : roots) {
      Node* parent = n->parent_;
      if (!parent || !n->detaching_) continue;
      auto& siblings = parent->children_;
      size_t kept = 0;
      for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i]->detaching_) {
          siblings[i]->detaching_ = false;
          siblings[i]->parent_ = nullptr;
          ++Node::hierarchyGeneration_;
          freed.push_back(std::move(siblings[i]));
        } else {
          if (kept != i) siblings[kept] = std::move(siblings[i]);
          ++kept;
        }
      }
      siblings.resize(kept);
      parent->MarkLayoutStale();
    }
    queue.clear();
    roots.clear();
    freed.clear();  // deletes the subtrees
  }
}

bool Engine::Busy() const {
  if (!input_.empty() || tweens_.RunningCount() > 0 || scheduler_.HasNextFrameWaits() || !pendingStart_.empty() ||
      !destroyQueue_.empty() || MainLoop::WorkPending())
    return true;
  if (frameCount_ - std::max(lastWorkFrame_, scheduler_.LastConditionFrame()) < kSettleFrames) return true;
  for (const Component* c : updating_)
    if (c && c->keepsLoopAwake_ && c->Enabled() && !c->destroyed_) return true;
  return false;
}

// Scaled time is summed unrounded and each frame's delta is the step of the
// rounded sum, so rounding never accumulates: 60 frames at scale 0.5 are
// exactly half a second, as at scale 1 they are exactly one.
double Engine::ScaledAfter(int64_t unscaledDeltaMicros) const {
  return scaledMicros_ + static_cast<double>(unscaledDeltaMicros) * timeScale_;
}

int64_t Engine::NowAfter(int64_t unscaledDeltaMicros) const { return RoundMicros(ScaledAfter(unscaledDeltaMicros)); }

void Engine::AdvanceClock(int64_t unscaledDeltaMicros) { MoveClock(unscaledDeltaMicros, ScaledAfter(unscaledDeltaMicros)); }

void Engine::MoveClock(int64_t unscaledDeltaMicros, double scaledMicros) {
  ++frameCount_;
  unscaledDeltaMicros_ = unscaledDeltaMicros;
  scaledMicros_ = scaledMicros;
  int64_t now = RoundMicros(scaledMicros_);
  deltaMicros_ = now - nowMicros_;
  nowMicros_ = now;
}

// Thousands of frames a game are skipped: the scaled sum is worked out once
// for the test and the move.
bool Engine::SkipFrameUnlessDue(int64_t unscaledDeltaMicros, int64_t dueMicros) {
  const double scaled = ScaledAfter(unscaledDeltaMicros);
  if (dueMicros >= 0 && RoundMicros(scaled) >= dueMicros) return false;
  MoveClock(unscaledDeltaMicros, scaled);
  return true;
}

bool Engine::ClockIsWhole() const {
  constexpr double kExactBelow = 9007199254740992.0;  // 2^53: every whole number below is a double
  return timeScale_ == 1 && scaledMicros_ == static_cast<double>(nowMicros_) && scaledMicros_ >= 0 &&
         scaledMicros_ < kExactBelow / 2;
}

// Summing whole microseconds one frame at a time gives the same doubles as
// this one sum, and each frame's delta is its own length.
void Engine::SkipWholeFrames(uint64_t frames, int64_t unscaledMicros, int64_t lastUnscaledDeltaMicros) {
  if (frames == 0) return;
  frameCount_ += frames;
  unscaledDeltaMicros_ = lastUnscaledDeltaMicros;
  nowMicros_ += unscaledMicros;
  scaledMicros_ = static_cast<double>(nowMicros_);
  deltaMicros_ = lastUnscaledDeltaMicros;
}

void Engine::Frame(int64_t unscaledDeltaMicros) {
  Engine* previous = active_;
  active_ = this;
  AdvanceClock(unscaledDeltaMicros);
  tweens_.SetFrame(frameCount_);

  // Work handed over by another thread is run (or waited for) in this frame.
  bool worked = !input_.empty() || !pendingStart_.empty() || tweens_.RunningCount() > 0 || MainLoop::WorkPending();
  if (!input_.empty()) {
    // Taken whole: what the dispatch queues waits for the next frame.
    dispatching_.swap(input_);
    if (dispatcher_) {
      RunLayout();  // hit-testing sees what was last drawn
      for (auto& e : dispatching_) dispatcher_(e);
    }
    dispatching_.clear();
  }
  // Most frames have nothing to start, advance or destroy: those steps are
  // only called for when they have.
  if (!pendingStart_.empty()) RunStarts();
  // Most frames move nothing any component follows: the walk is not called.
  if (!WatchersQuiet() || !OthersQuiet()) RunUpdates();
  if (scheduler_.ResumeDue(nowMicros_, frameCount_) > 0) worked = true;
  if (tweens_.RunningCount() > 0) tweens_.Advance(deltaMicros_);
  if (!pendingStart_.empty() || !destroyQueue_.empty()) worked = true;
  if (!pendingStart_.empty()) RunStarts();
  RunLayout();
  if (!destroyQueue_.empty()) RunDestruction();
  if (worked) lastWorkFrame_ = frameCount_;
  active_ = previous;
}

// Time reads the running engine.
float Time::DeltaTime() { Engine* e = Engine::Active(); return e ? static_cast<float>(e->DeltaMicros()) / 1e6f : 0; }
int64_t Time::DeltaMicros() { Engine* e = Engine::Active(); return e ? e->DeltaMicros() : 0; }
int64_t Time::UnscaledDeltaMicros() { Engine* e = Engine::Active(); return e ? e->UnscaledDeltaMicros() : 0; }
int64_t Time::NowMicros() { Engine* e = Engine::Active(); return e ? e->NowMicros() : 0; }
float Time::TimeScale() { Engine* e = Engine::Active(); return e ? e->TimeScale() : 1; }
void Time::SetTimeScale(float s) { if (Engine* e = Engine::Active()) e->SetTimeScale(s); }
uint64_t Time::FrameCount() { Engine* e = Engine::Active(); return e ? e->FrameCount() : 0; }

}  // namespace engine
