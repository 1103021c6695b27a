// The order of component steps: creation, scene start, frames, destruction
// at the end of the frame, and structural changes made from inside a step.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ChangeCount.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainLoop.h"
#include "tests/platform/Probes.h"
#include "tests/support/TestScene.h"

using engine::Node;
using probe::Journal;
using probe::Recorder;
using ::testing::ElementsAre;

namespace {

struct Lifecycle : ::testing::Test {
  Journal journal;  // outlives the engine, whose shutdown still writes to it
  TestEngine t;
  Node& root = t.engine.Root();
  // With updates false the probe asks for no updates, so it logs only its other steps unless a
  // test then picks another way of updating.
  Recorder* Probe(Node* at, const std::string& label, bool updates = true) {
    return at->AddComponent<Recorder>(&journal, label, updates);
  }
  // Journal lines written from now on.
  Journal Since(size_t mark) const { return Journal(journal.begin() + static_cast<long>(mark), journal.end()); }
};

// Each step runs over the whole tree before the next one begins, parents before children and
// siblings in order. A Start may therefore count on every Awake of the scene having run.
TEST_F(Lifecycle, SceneRunsEveryCreationStepThenEveryStartStepThenFrames) {
  Node* a = root.AddChild("a");
  Probe(a, "a");
  Probe(a->AddChild("b"), "b");
  Probe(root.AddChild("c"), "c");
  EXPECT_TRUE(journal.empty()) << "nothing runs before the scene starts";

  t.engine.StartScene();
  t.Frames(1);

  EXPECT_THAT(journal, ElementsAre("Awake a", "Awake b", "Awake c", "Start a", "Start b", "Start c",
                                   "Update a", "Update b", "Update c"));
}

TEST_F(Lifecycle, ComponentsOnInactiveNodesWaitUntilTheirNodeIsActivated) {
  Node* hidden = root.AddChild("hidden");
  hidden->SetActive(false);
  Probe(hidden, "h");
  t.engine.StartScene();
  t.Frames(2);
  EXPECT_TRUE(journal.empty());

  hidden->SetActive(true);
  // Awake runs inside SetActive itself; Start waits for the next frame and comes just before that
  // frame's updates.
  EXPECT_THAT(journal, ElementsAre("Awake h"));
  t.Frames(1);
  EXPECT_THAT(journal, ElementsAre("Awake h", "Start h", "Update h"));
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeAwakesAtOnceAndStartsBeforeTheNextFramesUpdates) {
  Probe(root.AddChild("a"), "a");
  t.engine.StartScene();
  t.Frames(1);
  size_t mark = journal.size();

  Probe(root.AddChild("late"), "late");
  EXPECT_THAT(Since(mark), ElementsAre("Awake late"));

  t.Frames(1);
  // Start late precedes even Update a: all pending starts run before the first update of the
  // frame, whatever the place in the tree.
  EXPECT_THAT(Since(mark), ElementsAre("Awake late", "Start late", "Update a", "Update late"));
}

TEST_F(Lifecycle, ComponentAddedDuringAnUpdateStartsBeforeTheNextFramesUpdates) {
  Recorder* spawner = Probe(root.AddChild("spawner"), "spawner");
  bool spawned = false;
  spawner->onUpdate = [&] {
    // The exchange lets only the first update spawn; otherwise each frame would add another child.
    if (!std::exchange(spawned, true)) Probe(root.AddChild("child"), "child");
  };
  t.engine.StartScene();
  size_t mark = journal.size();

  t.Frames(2);

  // The child wakes in the middle of the first frame's updates but gets no update in that frame.
  // Its Start opens the second frame, and its first update follows in tree order.
  EXPECT_THAT(Since(mark), ElementsAre("Update spawner", "Awake child", "Start child",
                                       "Update spawner", "Update child"));
}

TEST_F(Lifecycle, CreationStepMayBuildMoreComponentsWhichStillStartBeforeTheFirstFrame) {
  Recorder* builder = Probe(root.AddChild("builder"), "builder");
  builder->onAwake = [&] { Probe(builder->node()->AddChild("built"), "built"); };
  t.engine.StartScene();
  // The order of the two starts is left open; what counts is that both ran without a frame. The
  // two creation steps are checked in order below.
  EXPECT_THAT(journal, ::testing::UnorderedElementsAre("Awake builder", "Awake built", "Start builder",
                                                       "Start built"));
  EXPECT_EQ(journal[0], "Awake builder");
  EXPECT_EQ(journal[1], "Awake built");
}

// Destroy only marks the node; it leaves its parent and runs OnDestroy at the end of the frame.
// Code later in the same frame therefore still finds it in ChildCount and has to ask IsDestroyed.
TEST_F(Lifecycle, NodeDestroyedMidFrameCountsInItsParentUntilTheFrameEnds) {
  Node* parent = root.AddChild("parent");
  Node* doomed = parent->AddChild("doomed");
  parent->AddChild("kept");
  Probe(doomed, "doomed");
  Recorder* killer = Probe(root.AddChild("killer"), "killer");
  Recorder* witness = Probe(root.AddChild("witness"), "witness");
  // -1 stands for not looked yet, so the witness keeps what it saw in the first frame.
  int countSeenByWitness = -1;
  bool flaggedDestroyed = false;
  bool killed = false;
  killer->onUpdate = [&] {
    if (std::exchange(killed, true)) return;
    doomed->Destroy();
    flaggedDestroyed = doomed->IsDestroyed();
  };
  // The witness comes after the killer in the tree, so it looks when Destroy has been called and
  // the frame is not over: 2 children, one of them marked.
  witness->onUpdate = [&] { if (countSeenByWitness < 0) countSeenByWitness = parent->ChildCount(); };
  engine::NodeRef ref(doomed);
  t.engine.StartScene();
  size_t mark = journal.size();

  t.Frames(1);

  EXPECT_TRUE(flaggedDestroyed);
  EXPECT_EQ(countSeenByWitness, 2);
  EXPECT_EQ(parent->ChildCount(), 1);
  EXPECT_EQ(parent->Child(0)->Name(), "kept");
  // The reference turns false once the node is gone, where a plain pointer would dangle.
  EXPECT_FALSE(ref);
  // Its own update still ran in the frame it was destroyed; its OnDestroy came last.
  EXPECT_THAT(Since(mark), ElementsAre("Update doomed", "Update killer", "Update witness", "OnDestroy doomed"));
}

// Repeated calls, and a call on a child of a node already marked, add no second OnDestroy. The
// parent's step runs before the child's.
TEST_F(Lifecycle, DestroyingANodeRunsOnDestroyForItsWholeSubtreeOnce) {
  Node* parent = root.AddChild("parent");
  Probe(parent, "parent", false);
  Probe(parent->AddChild("child"), "child", false);
  t.engine.StartScene();
  size_t mark = journal.size();
  parent->Destroy();
  parent->Destroy();
  parent->Child(0)->Destroy();
  t.Frames(1);
  EXPECT_THAT(Since(mark), ElementsAre("OnDestroy parent", "OnDestroy child"));
  EXPECT_EQ(root.ChildCount(), 0);
}

TEST_F(Lifecycle, UpdatesMayAddAndDestroyNodesOfTheTreeBeingWalked) {
  Node* list = root.AddChild("list");
  for (int i = 0; i < 4; ++i) Probe(list->AddChild("row" + std::to_string(i)), "row" + std::to_string(i));
  Recorder* editor = Probe(root.AddChild("editor"), "editor");
  editor->onUpdate = [&] {
    // Grow the vector past its capacity and destroy what lies on both sides.
    for (int i = 0; i < 8; ++i) Probe(list->AddChild("new"), "new", false);
    list->Child(0)->Destroy();
    // Nodes destroyed in this frame keep their index until it ends, so Child(0), Child(3) and
    // LastChild() are three different nodes.
    list->Child(3)->Destroy();
    list->LastChild()->Destroy();
  };
  t.engine.StartScene();
  t.Frames(3);
  // Each of the three frames adds 8 and loses 3: 4, then 9, 14 and 19.
  EXPECT_EQ(list->ChildCount(), 4 + 3 * (8 - 3));
}

TEST_F(Lifecycle, OnDestroyMayAddMoveAndDestroyNodesOfTheDyingSubtree) {
  Node* panel = root.AddChild("panel");
  Node* elsewhere = root.AddChild("elsewhere");
  Recorder* first = Probe(panel->AddChild("first"), "first", false);
  Node* rescued = panel->AddChild("rescued");
  Probe(rescued, "rescued", false);
  Node* last = panel->AddChild("last");
  Probe(last, "last", false);
  // Runs while the panel's subtree is being destroyed and changes it in each way at once: new
  // children, a new component on the dying node, a child moved out and a sibling destroyed again.
  first->onDestroy = [&] {
    for (int i = 0; i < 8; ++i) Probe(panel->AddChild("late"), "late", false);
    first->node()->AddComponent<Recorder>(&journal, "extra", false);
    rescued->SetParent(elsewhere);
    last->Destroy();
  };
  t.engine.StartScene();
  size_t mark = journal.size();

  panel->Destroy();
  // The second frame would show a step that ran twice or a node left over from the first.
  t.Frames(2);

  EXPECT_EQ(root.ChildCount(), 1);
  EXPECT_EQ(elsewhere->ChildCount(), 1) << "a child moved out of a dying subtree survives it";
  Journal after = Since(mark);
  // Counts lines instead of comparing the whole journal, so the order within the subtree stays
  // open.
  auto count = [&](const std::string& line) { return std::count(after.begin(), after.end(), line); };
  EXPECT_EQ(count("OnDestroy first"), 1);
  EXPECT_EQ(count("OnDestroy last"), 1);
  EXPECT_EQ(count("OnDestroy rescued"), 0);
  EXPECT_EQ(count("OnDestroy late"), 8) << "children woken during the destruction are destroyed with it";
  EXPECT_EQ(count("OnDestroy extra"), 1);
}

// A node with a single child (a card and its face) has its own short walk;
// siblings the child's OnDestroy adds still go with the subtree, once each.
TEST_F(Lifecycle, ALoneChildsOnDestroyMayAddSiblingsThatAreDestroyedWithIt) {
  Node* card = root.AddChild("card");
  Recorder* face = Probe(card->AddChild("face"), "face", false);
  face->onDestroy = [&] {
    Probe(card->AddChild("mark"), "mark", false);
    Probe(card->AddChild("label"), "label", false);
  };
  t.engine.StartScene();
  size_t mark = journal.size();
  card->Destroy();
  t.Frames(1);
  // The two siblings are woken by the handler first and destroyed after it, in the order they were
  // added.
  EXPECT_THAT(Since(mark), ElementsAre("OnDestroy face", "Awake mark", "Awake label", "OnDestroy mark", "OnDestroy label"));
  EXPECT_EQ(root.ChildCount(), 0);
}

// Follows one watcher that sits between two ordinary components. A layout change made before its
// turn is seen in the same frame, and one update settles it until the layout moves again.
TEST_F(Lifecycle, ALayoutWatcherUpdatesInItsTurnOnlyWhenTheLayoutMovedSinceItsLastUpdate) {
  Recorder* before = Probe(root.AddChild("a"), "a");
  Probe(root.AddChild("watcher"), "w", false)->SetUpdatingOnLayoutChange();
  Probe(root.AddChild("b"), "b");
  t.engine.StartScene();
  t.Frames(1);
  // The frame before this has used up the layout changes of building the scene.
  size_t mark = journal.size();
  t.Frames(2);
  EXPECT_THAT(Since(mark), ElementsAre("Update a", "Update b", "Update a", "Update b")) << "nothing moved";
  mark = journal.size();
  root.Child(2)->Rect().sizeDelta = {10, 10};
  t.Frames(2);
  EXPECT_THAT(Since(mark), ElementsAre("Update a", "Update w", "Update b", "Update a", "Update b"))
      << "a change between frames";
  // Component a comes before the watcher, so the watcher sees this change in the same walk.
  before->onUpdate = [&] { root.Child(2)->Rect().sizeDelta = {20, 20}; };
  mark = journal.size();
  t.Frames(1);
  EXPECT_THAT(Since(mark), ElementsAre("Update a", "Update w", "Update b")) << "a change earlier in the same walk";
}

// Frames in which nothing moves leave every watcher skipped; the cases below
// are the ways a skipped watcher must come back in its turn.
TEST_F(Lifecycle, AQuietWatcherComesBackInItsTurnWhenTheLayoutMovesMidWalk) {
  Probe(root.AddChild("w1"), "w1", false)->SetUpdatingOnLayoutChange();
  Recorder* mover = Probe(root.AddChild("a"), "a");
  Probe(root.AddChild("w2"), "w2", false)->SetUpdatingOnLayoutChange();
  Probe(root.AddChild("b"), "b");
  t.engine.StartScene();
  // Enough frames without a change for both watchers to be skipped before the layout moves.
  t.Frames(3);
  bool moved = false;
  mover->onUpdate = [&] {
    if (!std::exchange(moved, true)) root.Child(3)->Rect().sizeDelta = {10, 10};
  };
  size_t mark = journal.size();
  t.Frames(2);
  // The move happens in a's turn. w2 still has its turn ahead and updates in that frame; w1 has
  // been passed and updates in the next one, and neither updates twice.
  EXPECT_THAT(Since(mark), ElementsAre("Update a", "Update w2", "Update b", "Update w1", "Update a", "Update b"));
}

TEST_F(Lifecycle, AQuietWatcherAsleepWhileTheLayoutMovedUpdatesOnceTheRootWakes) {
  Probe(root.AddChild("w"), "w", false)->SetUpdatingOnLayoutChange();
  Probe(root.AddChild("a"), "a");
  t.engine.StartScene();
  t.Frames(2);
  root.SetActive(false);
  // Moves the layout while no component can run, so the change must still be known when the root
  // wakes.
  root.Child(1)->Rect().sizeDelta = {10, 10};
  t.Frames(2);
  size_t mark = journal.size();
  root.SetActive(true);  // the root has no parent: its waking moves no layout
  t.Frames(2);
  // One update makes up for the change missed while asleep, and the second frame is quiet again.
  EXPECT_THAT(Since(mark), ElementsAre("Update w", "Update a", "Update a"));
}

TEST_F(Lifecycle, AWatcherAddedWhileTheWatchersAreQuietUpdatesOnceStarted) {
  Node* a = root.AddChild("a");
  Probe(a, "a");
  Probe(root.AddChild("w"), "w", false)->SetUpdatingOnLayoutChange();
  t.engine.StartScene();
  t.Frames(3);
  Probe(a, "late", false)->SetUpdatingOnLayoutChange();  // on a node already laid out
  size_t mark = journal.size();
  t.Frames(3);
  // The new watcher gets one update although no layout moved for it, in its place after the other
  // component of the same node. The settled watcher w stays out.
  EXPECT_THAT(Since(mark), ElementsAre("Start late", "Update a", "Update late", "Update a", "Update a"));
}

// Frames in which watchers are skipped must still honour SetEnabled and SetActive. Coming back
// brings the updates back in the old order, without a second Awake or Start.
TEST_F(Lifecycle, AQuietWalkCallsNoComponentSwitchedOffOrAsleepUntilItIsBack) {
  Recorder* off = Probe(root.AddChild("off"), "off");
  Node* asleep = root.AddChild("asleep");
  Probe(asleep, "asleep");
  Probe(root.AddChild("a"), "a");
  t.engine.StartScene();
  t.Frames(2);
  off->SetEnabled(false);
  asleep->SetActive(false);
  size_t mark = journal.size();
  t.Frames(3);
  EXPECT_THAT(Since(mark), ElementsAre("Update a", "Update a", "Update a"));
  off->SetEnabled(true);
  asleep->SetActive(true);
  mark = journal.size();
  t.Frames(2);
  EXPECT_THAT(Since(mark), ElementsAre("Update off", "Update asleep", "Update a", "Update off", "Update asleep", "Update a"));
}

// A follower compares the number with the value at its own last update. It therefore notices a
// change but not a number that moved and came back, and a moving layout alone does not concern it.
TEST_F(Lifecycle, AFollowerUpdatesInItsTurnOnlyWhenItsNumberMovedSinceItsLastUpdate) {
  int number = 0;
  Recorder* before = Probe(root.AddChild("a"), "a");
  Probe(root.AddChild("f"), "f", false)->SetUpdatingOnChangeOf(&number);
  Recorder* after = Probe(root.AddChild("b"), "b");
  t.engine.StartScene();
  t.Frames(2);
  // The mover updates in both frames of a case; this wrapper lets the change happen only in the
  // first.
  auto once = [](std::function<void()> change) {
    return [change, done = false]() mutable {
      if (!std::exchange(done, true)) change();
    };
  };
  struct Case {
    const char* what;
    // Runs before the two frames, while inWalk runs inside the mover's update in the first of
    // them.
    std::function<void()> between;
    Recorder* mover;
    std::function<void()> inWalk;
    std::vector<std::string> twoFrames;
  };
  // The cases share number and run in this order, so each relies on the value left by the one
  // before: 0, -1, back to -1 by way of 7, then 5, 6 and 8. A new case needs a value that differs
  // from the last one if it is to count as a change.
  const std::vector<Case> cases = {
      {"nothing moved", nullptr, nullptr, nullptr, {"Update a", "Update b", "Update a", "Update b"}},
      {"a change between frames", [&] { number = -1; }, nullptr, nullptr,
       {"Update a", "Update f", "Update b", "Update a", "Update b"}},
      {"moved and back between frames", [&] { number = 7, number = -1; }, nullptr, nullptr,
       {"Update a", "Update b", "Update a", "Update b"}},
      {"a change earlier in the walk", nullptr, before, [&] { number = 5; },
       {"Update a", "Update f", "Update b", "Update a", "Update b"}},
      {"a change later in the walk", nullptr, after, [&] { number = 6; },
       {"Update a", "Update b", "Update a", "Update f", "Update b"}},
      {"the layout moved, the number did not", nullptr, before, [&] { root.Child(2)->Rect().sizeDelta.x += 1; },
       {"Update a", "Update b", "Update a", "Update b"}},
      {"a change earlier in a walk that moved the layout", nullptr, before,
       [&] { number = 8, root.Child(2)->Rect().sizeDelta.x += 1; },
       {"Update a", "Update f", "Update b", "Update a", "Update b"}},
  };
  for (const Case& c : cases) {
    if (c.between) c.between();
    if (c.mover) c.mover->onUpdate = once(c.inWalk);
    size_t mark = journal.size();
    // The second frame shows a change that came after the follower's turn, or an update that
    // wrongly repeats.
    t.Frames(2);
    EXPECT_EQ(Since(mark), c.twoFrames) << c.what;
    if (c.mover) c.mover->onUpdate = nullptr;
  }
}

// Followers of changes (and handed-over work) leave every frame in which
// nothing they follow moved; with only followers in the scene such a frame
// visits none. The cases are the ways one must still update, in its turn.
TEST_F(Lifecycle, AFollowerOfChangesUpdatesInItsTurnOnlyWhenWhatItFollowsMovedOrItsTimeCame) {
  // Static, so the counts outlive the recorders holding their addresses, which go with the
  // fixture's engine after the test body has returned.
  static engine::ChangeCount changes, kickEarlier, kickLater;
  int number = 0;
  // With andLayout the follower also updates when the layout moves, which only l asks for here.
  auto follow = [&](const char* label, engine::ChangeCount* count, bool andLayout) {
    Recorder* r = Probe(root.AddChild(label), label, false);
    r->SetUpdatingOnChangesOf(count, andLayout);
    return r;
  };
  // The first and last followers have counts of their own. Bumping one gives that recorder a turn
  // in which to make the change under test, before or after the others, since no component here
  // updates in every frame.
  Recorder* earlier = follow("e", &kickEarlier, false);
  follow("c", &changes, false);
  follow("l", &changes, true);
  Recorder* timed = follow("t", &changes, false);
  Probe(root.AddChild("n"), "n", false)->SetUpdatingOnChangeOf(&number);
  Recorder* work = Probe(root.AddChild("w"), "w", false);
  work->SetUpdatingWhileWorkPending();
  Recorder* later = follow("z", &kickLater, false);
  t.engine.StartScene();
  t.Frames(2);
  auto once = [](std::function<void()> change) {
    return [change, done = false]() mutable {
      if (!std::exchange(done, true)) change();
    };
  };
  auto now = [&] { return t.engine.NowMicros(); };
  auto moveLayout = [&] { root.Child(0)->Rect().sizeDelta.x += 1; };
  struct Case {
    const char* what;
    std::function<void()> between;
    Recorder* mover;
    std::function<void()> inTurn;
    std::vector<std::string> twoFrames;
  };
  // A bump in z's turn comes after the others have been passed, so they update in the next frame.
  // A time 20000 microseconds ahead falls due within the two frames. An update for another reason
  // uses that request up, so t then updates once, not twice; asking for the present moment during
  // an update brings one more in the next frame.
  const std::vector<Case> cases = {
      {"nothing moved", nullptr, nullptr, nullptr, {}},
      {"a bump between frames", [&] { changes.Bump(); }, nullptr, nullptr, {"Update c", "Update l", "Update t"}},
      {"a bump earlier in the walk", [&] { kickEarlier.Bump(); }, earlier, [&] { changes.Bump(); },
       {"Update e", "Update c", "Update l", "Update t"}},
      {"a bump later in the walk", [&] { kickLater.Bump(); }, later, [&] { changes.Bump(); },
       {"Update z", "Update c", "Update l", "Update t"}},
      {"the layout moved between frames", moveLayout, nullptr, nullptr, {"Update l"}},
      {"the layout moved later in the walk", [&] { kickLater.Bump(); }, later, moveLayout, {"Update z", "Update l"}},
      {"a time asked for", [&] { timed->UpdateAgainAt(now() + 20000); }, nullptr, nullptr, {"Update t"}},
      {"the next frame asked for in its turn", [&] { changes.Bump(); }, timed, [&] { timed->UpdateAgainAt(now()); },
       {"Update c", "Update l", "Update t", "Update t"}},
      {"a time asked for, then an update for a change", [&] { timed->UpdateAgainAt(now() + 20000), changes.Bump(); },
       nullptr, nullptr, {"Update c", "Update l", "Update t"}},
      {"a number moved", [&] { number = 4; }, nullptr, nullptr, {"Update n"}},
      {"work handed over for one frame", [&] { engine::MainLoop::BeginWork(); }, work,
       [&] { engine::MainLoop::EndWork(); }, {"Update w"}},
  };
  for (const Case& c : cases) {
    if (c.between) c.between();
    if (c.mover) c.mover->onUpdate = once(c.inTurn);
    size_t mark = journal.size();
    // Work begun before these frames is ended in w's first update, which is why the second frame
    // leaves w out.
    t.Frames(2);
    EXPECT_EQ(Since(mark), c.twoFrames) << c.what;
    if (c.mover) c.mover->onUpdate = nullptr;
  }
}

// After a walk of every slot (the layout moved), the next frames may visit
// only the components that are not watchers. Whatever happens in or after
// that walk, the next frames must update exactly the components that can
// run for it.
struct AfterAWholeWalk {
  const char* what;
  bool watcherFollowingToo;  // one more slot, asking for both ways of updating
  // Runs once, in a's turn of the walk in which the layout moved: x and w have had their turns, f
  // and wf have not.
  std::function<void(Node& root, Recorder* first, int& number)> inWalk;
  std::vector<std::string> nextTwoFrames;
};

class WholeWalk : public Lifecycle, public ::testing::WithParamInterface<AfterAWholeWalk> {};

// Settles the scene, moves the layout so that the next frame walks every slot, and lets the case
// interfere in the middle of that walk. Then number changes and the two frames after it are
// compared. f follows number, so it appears once in each case, in the first of the two.
TEST_P(WholeWalk, LeavesTheNextFramesAsALookAfterItWould) {
  const AfterAWholeWalk& c = GetParam();
  int number = 0;
  Recorder* first = Probe(root.AddChild("x"), "x");
  Probe(root.AddChild("w"), "w", false)->SetUpdatingOnLayoutChange();
  Recorder* mover = Probe(root.AddChild("a"), "a");
  Probe(root.AddChild("f"), "f", false)->SetUpdatingOnChangeOf(&number);
  if (c.watcherFollowingToo) {
    Recorder* both = Probe(root.AddChild("wf"), "wf", false);
    both->SetUpdatingOnLayoutChange();
    both->SetUpdatingOnChangeOf(&number);
  }
  t.engine.StartScene();
  t.Frames(3);
  // Child(1) is the watcher's own node; resizing it moves the layout for all watchers.
  root.Child(1)->Rect().sizeDelta.x += 1;
  mover->onUpdate = [&, done = false]() mutable {
    if (!std::exchange(done, true) && c.inWalk) c.inWalk(root, first, number);
  };
  t.Frames(1);
  // Set after the whole walk, so the frames below must visit the followers of number again even
  // though no layout moved.
  number = 5;
  size_t mark = journal.size();
  t.Frames(2);
  EXPECT_EQ(Since(mark), c.nextTwoFrames) << c.what;
}

// A layout change in a's turn comes too late for w, which updates in the next frame. When x
// becomes a watcher after its turn, it gets one more update and then falls silent. A slot with
// both ways of updating still updates once for the new number, also when the number had moved to 3
// before its turn in the whole walk.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeWalk,
    ::testing::Values(
        AfterAWholeWalk{"nothing else moved", false, nullptr,
                        {"Update x", "Update a", "Update f", "Update x", "Update a"}},
        AfterAWholeWalk{"the layout moved after a watcher's turn", false,
                        [](Node& root, Recorder*, int&) { root.Child(3)->Rect().sizeDelta.x += 1; },
                        {"Update x", "Update w", "Update a", "Update f", "Update x", "Update a"}},
        AfterAWholeWalk{"a component made a watcher after its turn", false,
                        [](Node&, Recorder* first, int&) { first->SetUpdatingOnLayoutChange(); },
                        {"Update x", "Update a", "Update f", "Update a"}},
        AfterAWholeWalk{"a watcher following a number too", true, nullptr,
                        {"Update x", "Update a", "Update f", "Update wf", "Update x", "Update a"}},
        AfterAWholeWalk{"a watcher following a number that moved before its turn", true,
                        [](Node&, Recorder*, int& number) { number = 3; },
                        {"Update x", "Update a", "Update f", "Update wf", "Update x", "Update a"}}));

TEST_F(Lifecycle, ASubtreeWakingWakesNoneOfItsNodesAnEarlierAwakeMovedOutOfTheScene) {
  t.engine.StartScene();
  // Declared outside the tree, so a node moved under it has left the scene and must not be woken
  // there.
  Node outside("outside");  // a prototype, never part of the scene
  auto card = std::make_unique<Node>("card");
  Recorder* first = Probe(card.get(), "card", false);
  Node* moved = card->AddChild("moved");
  Probe(moved, "moved", false);
  Probe(card->AddChild("kept"), "kept", false);
  // Takes the second node away while the walk that wakes the card's subtree is under way. The walk
  // has to go on to kept without waking moved.
  first->onAwake = [&] { moved->SetParent(&outside, false); };

  // Adopting wakes the subtree at once, so the journal can be checked without a frame.
  root.AdoptChild(std::move(card));

  EXPECT_THAT(journal, ElementsAre("Awake card", "Awake kept"));
}

TEST_F(Lifecycle, ComponentOfANodeOutsideTheTreeLeavesTheUpdateListWhenFreed) {
  t.engine.StartScene();
  {
    // A template prototype is built outside the scene with components that
    // ask for updates; it is never woken, and may be dropped at any time.
    auto prototype = std::make_unique<Node>("prototype");
    Probe(prototype.get(), "prototype");
  }
  // The prototype is gone by now. These frames would reach a freed component if it had stayed in
  // the list of updates or of pending starts.
  t.Frames(2);
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains(::testing::HasSubstr("Update"))));
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains(::testing::HasSubstr("Start"))));
}

TEST_F(Lifecycle, TemplatesBuiltWhileTheSceneRunsStayAsleepUntilInstantiated) {
  t.engine.StartScene();
  Node prototype("prototype");
  Probe(&prototype, "prototype");
  t.Frames(1);
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains(::testing::HasSubstr("prototype"))));
  // The clone joins the tree and wakes, while the prototype itself stays asleep. The copied probe
  // carries the label along, so its line reads the same.
  root.AdoptChild(prototype.Clone());
  EXPECT_THAT(journal, ::testing::Contains(::testing::HasSubstr("Awake prototype")));
}

TEST(LifecycleShutdown, DestroyingTheEngineRunsOnDestroyOfEveryWokenComponent) {
  // Declared outside the block, because the components still write to it while the engine is being
  // destroyed.
  Journal outliving;
  {
    TestEngine local;
    local.engine.Root().AddChild("a")->AddComponent<Recorder>(&outliving, "a", false);
    Node* asleep = local.engine.Root().AddChild("asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Recorder>(&outliving, "asleep", false);
    local.engine.StartScene();
    local.Frames(1);
  }
  // The sleeping node was never woken, so it gets no OnDestroy either: that step runs only for
  // components whose Awake has run.
  EXPECT_THAT(outliving, ElementsAre("Awake a", "Start a", "OnDestroy a"));
}

}  // namespace

namespace {

// Engines made one after the other and destroyed in any order: the active
// engine is always one that is still alive.
TEST(ActiveEngine, IsTheNewestStillAliveWhateverOrderEnginesGoIn) {
  auto first = std::make_unique<engine::Engine>();
  auto second = std::make_unique<engine::Engine>();
  EXPECT_EQ(engine::Engine::Active(), second.get());
  first.reset();
  EXPECT_EQ(engine::Engine::Active(), second.get()) << "the older one going leaves the active one";
  auto third = std::make_unique<engine::Engine>();
  // The newest engine goes first this time, so the active one has to fall back to second, passing
  // over first, which is already destroyed.
  third.reset();
  EXPECT_EQ(engine::Engine::Active(), second.get()) << "back to the one still alive";
  second.reset();
  // With no engine left, the active one is null rather than a pointer to the last one destroyed.
  EXPECT_EQ(engine::Engine::Active(), nullptr);
}

}  // namespace
