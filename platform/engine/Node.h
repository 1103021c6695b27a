#pragma once
// The engine's object with a rectangle: a name, an active flag, an ordered
// list of children and a list of components. Destruction is deferred to the
// end of the frame: a destroyed node stays in its parent's child list (and in
// child counts) until then.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentAs.h"
#include "platform/engine/RectTransform.h"

namespace engine {

class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  static void* operator new(std::size_t size) { return block_pool::Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { block_pool::Give(block, size); }
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return active_; }
  void SetActive(bool active);
  bool ActiveInHierarchy() const {
    // Asked every frame for every updating component and layout; the answer
    // changes only when a flag or a parent does (activityGeneration_).
    return activeAt_ == activityGeneration_ ? activeInHierarchy_ : WorkOutActiveInHierarchy();
  }

  // Hierarchy.
  Node* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* Child(int index) const { return children_[static_cast<size_t>(index)].get(); }
  Node* LastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
  Node* AddChild(std::string name);
  Node* AdoptChild(std::unique_ptr<Node> child);
  // AdoptChild(original.Clone()), waking the copy's components from the
  // list the copy made of them rather than from a second walk.
  Node* AdoptCopyOf(const Node& original);
  // Moves this node to the end of `newParent`'s children. With
  // `worldPositionStays` it keeps its place and size on the screen.
  void SetParent(Node* newParent, bool worldPositionStays = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // "a/b/c": a path of child names below this node; first match at each step.
  // "" is this node; a path with an empty name in it ("/", "a//b") is none.
  Node* Find(std::string_view path) const;
  // First node of this name anywhere below, depth first.
  Node* FindDeep(std::string_view name) const;
  // Names from the root down, joined by "/" (the root's own name excluded).
  std::string Path() const;
  Node* Root();

  // Rectangle. Taking it for writing tells the parent's layout to look again,
  // so keep the reference only while writing, never across frames.
  RectTransform& Rect() {
    if (parent_) parent_->layoutStale_ = true;
    sizeInputsAt_ = ++layoutGeneration_;
    TouchPlacement();
    return rect_;
  }
  const RectTransform& Rect() const { return rect_; }
  // Size of this node's rectangle in its own units.
  Vec2 Size() const;
  void SetSize(Vec2 size);
  // The sizeDelta that gives this size under the present anchors.
  Vec2 SizeDeltaFor(Vec2 size) const;
  // Size and SizeDeltaFor with the parent's size already known (a layout
  // placing many children), the same arithmetic without the climb.
  Vec2 SizeGivenParentSize(Vec2 parentSize) const {
    return parentSize * (rect_.anchorMax - rect_.anchorMin) + rect_.sizeDelta;
  }
  // Size() within layout pass `pass` (a number no earlier pass had): the
  // answer of each node on the climb is kept while no rectangle is taken for
  // writing, so the groups of one pass share the climb through their common
  // ancestors. Only a pass may ask: nothing outside it runs between its reads.
  Vec2 SizeInPass(uint64_t pass) const;
  // Whether Size() is bit for bit what it was at layout generation
  // `generation`: no node from here up to the root has had its rectangle
  // taken for writing or changed its parent since. A walk up the tree that
  // does no arithmetic.
  bool SizeSameSince(uint64_t generation) const {
    for (const Node* n = this; n; n = n->parent_)
      if (n->sizeInputsAt_ > generation) return false;
    return true;
  }
  Vec2 SizeDeltaGivenParentSize(Vec2 size, Vec2 parentSize) const {
    return size - parentSize * (rect_.anchorMax - rect_.anchorMin);
  }
  // This node's rectangle in local coordinates (origin at the pivot).
  engine::Rect LocalRect() const;
  WorldTransform World() const;
  engine::Rect WorldRect() const;
  Vec2 WorldPosition() const { return World().origin; }
  // Moves the pivot without touching the size: the parent's layout looks
  // again (Node::MoveGeneration), the others need not.
  void SetWorldPosition(Vec2 world);
  // SetLocalScale and then SetWorldPosition, with one placement note for
  // both (a flying card, at every step): the scale is drawn, never laid out,
  // and the move works out its parent alone.
  void SetLocalScaleAndWorldPosition(Vec2 scale, Vec2 world) {
    rect_.localScale = scale;
    SetWorldPosition(world);
  }
  // Scale is drawn, never laid out: no layout looks again.
  void SetLocalScale(Vec2 scale) {
    rect_.localScale = scale;
    TouchPlacement();
  }
  // The tilt about the horizontal axis, in degrees: drawn, never laid out,
  // like the scale.
  void SetRotationX(float degrees) {
    rect_.rotationX = degrees;
    TouchPlacement();
  }
  Vec2 WorldScale() const { return World().scale; }

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    constexpr uint64_t kind = KindBit<T>();
    kinds_ |= kind;
    AttachComponent(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    if (!MayHold<T>()) return nullptr;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    if (MayHold<T>())
      for (auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren(out);
  }
  const block_pool::Vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Destruction at the end of the current frame (at once outside a running engine).
  void Destroy();
  bool IsDestroyed() const { return destroyPending_; }

  // A deep copy of this subtree with copies of its components, remapped.
  std::unique_ptr<Node> Clone() const;

  // Informational label (for example the template a node was made from).
  std::string tag;

  // Set when a child is added, removed, reordered, shown, hidden or destroyed
  // or has its rectangle taken for writing; a layout group clears it once it
  // has laid the children out, and skips its work while it stays clear.
  bool LayoutStale() const { return layoutStale_; }
  void ClearLayoutStale() { layoutStale_ = false; }
  void MarkLayoutStale() {
    layoutStale_ = true;
    childrenAt_ = ++layoutGeneration_;
  }
  // The layout generation at which this node's list of children last changed
  // (a child added, taken away or reordered; also a child shown, hidden or
  // destroyed): what a look at the children found holds while it is older.
  uint64_t ChildrenChangedAt() const { return childrenAt_; }
  // Counts the components attached to any node; a component, once attached,
  // stays until its node is deleted.
  static uint64_t ComponentsAttached() { return componentsAttached_; }
  // Counts every change that can move a layout: a rectangle taken for
  // writing, a child added, removed, reordered, shown, hidden or destroyed, a
  // component switched on or off (anywhere, the canvas included). While it
  // stands still no layout needs to look again.
  static uint64_t LayoutGeneration() { return layoutGeneration_; }
  static void TouchLayout() { ++layoutGeneration_; }
  // Counts the moves (SetWorldPosition) that left every size as it was: only
  // the moved node's parent is marked stale. A move under a parent that no
  // layout arranges is not counted: no layout has anything to look at.
  static uint64_t MoveGeneration() { return moveGeneration_; }
  // A layout that arranges this node's children counts itself in while it
  // is awake (flying cards mostly move under parents no layout arranges).
  void AddLayoutWatcher() { ++layoutWatchers_; }
  void DropLayoutWatcher() { --layoutWatchers_; }

  // A token that expires when this node is deleted; see NodeRef. Made when
  // first asked for: most nodes (a card's face, say) are never referred to.
  // Every card that flies asks, so it comes from the block pool.
  std::weak_ptr<int> LifeToken() const {
    if (!life_) life_ = std::allocate_shared<int>(block_pool::Allocator<int>{}, 0);
    return life_;
  }
  // Child placement given this node's world transform and local rectangle, so
  // that a walk over the tree composes transforms without climbing to the root.
  static WorldTransform ComposeChild(const WorldTransform& parentWorld,
                                     const engine::Rect& parentLocalRect, const Node& child);
  engine::Rect LocalRectGivenParentSize(Vec2 parentSize) const;

 private:
  friend class Engine;
  void AttachComponent(std::unique_ptr<Component> component);
  // One bit for each component class, from its name (a few classes share
  // each bit). A class that nothing derives from (final) is only ever
  // attached as itself, by AddComponent, which notes its bit in kinds_: a
  // node without the bit holds none (a panel group, looked for on every
  // node up from each control asked whether it is interactable).
  template <class T>
  static constexpr uint64_t KindBit() {
    uint64_t hash = 14695981039346656037ull;
    for (const char* c = __PRETTY_FUNCTION__; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    return uint64_t{1} << (hash >> 58);
  }
  template <class T>
  bool MayHold() const {
    if constexpr (std::is_final_v<T>) {
      constexpr uint64_t bit = KindBit<T>();
      return (kinds_ & bit) != 0;
    } else {
      return true;
    }
  }
  std::unique_ptr<Node> DetachFromParent();
  // A node with this one's own fields (name, flag, rectangle, tag, kinds), made
  // in one step for a copy.
  struct FieldsOf {
    const Node& original;
  };
  explicit Node(FieldsOf from);
  // Copies this subtree, noting each copy in `map` and listing the copied
  // components in `copies` in the order GetComponentsInChildren gives.
  std::unique_ptr<Node> CloneInto(CloneMap& map, std::vector<Component*>& copies) const;
  // CloneInto and the copies' remapping. `listHolds` tells whether
  // `copies` is still what GetComponentsInChildren on the copy gives: no
  // remap attached a component or changed a list of children anywhere.
  std::unique_ptr<Node> CloneAndRemap(CloneMap& map, std::vector<Component*>& copies, bool& listHolds) const;
  // The parent, the hierarchy generation and the layout; `listed`, when
  // given, is the child's components in GetComponentsInChildren order.
  Node* Adopt(std::unique_ptr<Node> child, const std::vector<Component*>* listed);
  void RunOnDestroy();
  bool WorkOutActiveInHierarchy() const;
  // World(), LocalRect() and Size() from one climb to the root.
  WorldTransform WorldAndLocalRect(engine::Rect& local, Vec2& size) const;

  std::string name_;
  bool active_ = true;
  bool destroyPending_ = false;
  bool destroyWalked_ = false;  // RunOnDestroy has visited this node
  bool detaching_ = false;      // leaves its parent in this end-of-frame pass
  bool layoutStale_ = true;     // see LayoutStale
  Node* parent_ = nullptr;
  block_pool::Vector<std::unique_ptr<Node>> children_;
  block_pool::Vector<std::unique_ptr<Component>> components_;
  RectTransform rect_;
  // The bits of the classes attached (KindBit). A copy takes the original's:
  // a bit too many only costs a look.
  uint64_t kinds_ = 0;
  // The layout generation at which the rectangle was last taken for writing
  // or the parent last changed (see SizeSameSince).
  uint64_t sizeInputsAt_ = 0;
  uint64_t childrenAt_ = 0;  // see ChildrenChangedAt
  int layoutWatchers_ = 0;  // see AddLayoutWatcher
  mutable std::shared_ptr<int> life_;
  static inline uint64_t layoutGeneration_ = 0;
  static inline uint64_t moveGeneration_ = 0;
  // ActiveInHierarchy's answer, good while activityGeneration_ stands.
  mutable uint64_t activeAt_ = ~uint64_t{0};
  // Moves on when a flag changes or a node moves to a parent that answers
  // otherwise than the old one, which may change any answer below it. A node
  // keeps an answer only while every node above it keeps one (it is worked
  // out from theirs), so a node keeping none has no answer kept anywhere
  // below it: it joining a parent (a fresh copy) or leaving one to be freed
  // (destruction) moves nothing.
  static inline uint64_t activityGeneration_ = 0;
  // SizeInPass's answer, for the pass and layout generation it was found in.
  mutable uint64_t sizePass_ = ~uint64_t{0};
  mutable uint64_t sizeGeneration_ = ~uint64_t{0};
  mutable Vec2 passSize_;
  mutable bool activeInHierarchy_ = true;
  static inline uint64_t hierarchyGeneration_ = 0;
  static inline uint64_t componentsAttached_ = 0;
  // The parent whose transform and rectangle SetWorldPosition last worked
  // out (kept in Node.cpp): a tween moves many cards of one parent every
  // frame. It holds while placedAt_ equals placementGeneration_, which moves
  // on with every change to a rectangle or a scale, and while no parent
  // changes. A change to a node never moves its own parent, so changing a
  // child of the kept parent keeps it.
  void TouchPlacement() {
    const bool keep = placedParent_ == parent_ && placedAt_ == placementGeneration_;
    ++placementGeneration_;
    if (keep) placedAt_ = placementGeneration_;
  }
  // Works out `parent`'s transform and rectangle for SetWorldPosition unless
  // they are kept already; World() and the other climbs stop at a kept one.
  static void KeepPlacementOf(const Node* parent);
  static bool PlacementKeptFor(const Node* parent);
  static inline uint64_t placementGeneration_ = 0;
  static inline const Node* placedParent_ = nullptr;
  static inline uint64_t placedAt_ = ~uint64_t{0};
};

// A reference that knows whether its node still exists.
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(Node* node) : node_(node), life_(node ? node->LifeToken() : std::weak_ptr<int>{}) {}
  Node* Get() const { return life_.expired() ? nullptr : node_; }
  Node* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Reads as the node itself, or null once it is gone.
  operator Node*() const { return Get(); }
 private:
  Node* node_ = nullptr;
  std::weak_ptr<int> life_;
};

// Original-to-copy mapping filled while a subtree is copied, then read by
// the copies' remapping. Kept in sorted arrays: a card is copied at every
// deal, and a hash map would cost allocations per entry.
class CloneMap {
 public:
  void AddNode(const Node* original, Node* copy) { Add(nodes_, original, copy); }
  void AddComponent(const Component* original, Component* copy) { Add(components_, original, copy); }
  // Empty again, keeping the room (a map kept for the next copy).
  void Clear() {
    nodes_.entries.clear();
    nodes_.sorted = true;
    components_.entries.clear();
    components_.sorted = true;
  }
  // A node or component inside the copied subtree maps to its copy; anything
  // outside it is kept as it is.
  Node* Remap(Node* original) const { return Find(nodes_, static_cast<const Node*>(original), original); }
  template <class T>
  T* Remap(T* original) const {
    return static_cast<T*>(Find(components_, static_cast<const Component*>(original), static_cast<Component*>(original)));
  }
 private:
  static constexpr size_t kReadThrough = 8;
  template <class K, class V>
  struct Table {
    std::vector<std::pair<K, V>> entries;
    bool sorted = true;
  };
  template <class K, class V>
  static void Add(Table<K, V>& table, K key, V value) {
    if (!table.entries.empty() && !std::less<K>{}(table.entries.back().first, key)) table.sorted = false;
    table.entries.emplace_back(key, value);
  }
  template <class K, class V>
  static V Find(const Table<K, V>& table, K key, V otherwise) {
    // A card's copy has a few nodes and components: read through, unsorted.
    if (table.entries.size() <= kReadThrough) {
      for (const auto& entry : table.entries)
        if (entry.first == key) return entry.second;
      return otherwise;
    }
    if (!table.sorted) {
      // Sorted once, on the first look-up after the copy was filled.
      auto& entries = const_cast<Table<K, V>&>(table).entries;
      std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return std::less<K>{}(a.first, b.first); });
      const_cast<Table<K, V>&>(table).sorted = true;
    }
    auto it = std::lower_bound(table.entries.begin(), table.entries.end(), key,
                               [](const auto& entry, K k) { return std::less<K>{}(entry.first, k); });
    return it != table.entries.end() && it->first == key ? it->second : otherwise;
  }
  Table<const Node*, Node*> nodes_;
  Table<const Component*, Component*> components_;
};

}  // namespace engine
