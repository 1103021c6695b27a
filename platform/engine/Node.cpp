#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/engine/Engine.h"
#include "platform/engine/KeptScratch.h"

namespace engine {
namespace {
// What SetWorldPosition last worked out for Node::placedParent_.
struct PlacedParent {
  uint64_t hierarchyAt = 0;
  WorldTransform world;
  engine::Rect local;
  Vec2 size;
};
PlacedParent placed;

// RunOnDestroy's snapshots of children, one per depth of the walk (a deque,
// so that a deeper one added never moves those in use).
struct DestroySnapshots {
  std::deque<std::vector<Node*>> lists;
  size_t depth = 0;
};
}  // namespace

inline bool Node::PlacementKeptFor(const Node* parent) {
  return placedParent_ == parent && placedAt_ == placementGeneration_ && placed.hierarchyAt == hierarchyGeneration_;
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::Node(FieldsOf from)
    : tag(from.original.tag),
      name_(from.original.name_),
      active_(from.original.active_),
      rect_(from.original.rect_),
      kinds_(from.original.kinds_) {}

Node::~Node() {
  if (placedParent_ == this) placedParent_ = nullptr;
  // Children first, so that their destructors never see a half-destroyed parent.
  children_.clear();
  components_.clear();
}

bool Node::WorkOutActiveInHierarchy() const {
  activeInHierarchy_ = active_ && (!parent_ || parent_->ActiveInHierarchy());
  activeAt_ = activityGeneration_;
  return activeInHierarchy_;
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  ++hierarchyGeneration_;
  ++activityGeneration_;
  if (parent_) parent_->MarkLayoutStale();
  if (active && ActiveInHierarchy())
    if (Engine* engine = Engine::Active()) engine->AwakeSubtree(this);
}

Node* Node::AddChild(std::string name) { return AdoptChild(std::make_unique<Node>(std::move(name))); }

Node* Node::AdoptChild(std::unique_ptr<Node> child) { return Adopt(std::move(child), nullptr); }

Node* Node::Adopt(std::unique_ptr<Node> child, const std::vector<Component*>* listed) {
  Node* raw = child.get();
  // A copy made for adoption has kept no answer (see activityGeneration_).
  if (raw->activeAt_ == activityGeneration_) ++activityGeneration_;
  raw->parent_ = this;
  ++hierarchyGeneration_;
  children_.push_back(std::move(child));
  MarkLayoutStale();
  raw->sizeInputsAt_ = layoutGeneration_;
  if (raw->ActiveInHierarchy())
    if (Engine* engine = Engine::Active()) listed ? engine->AwakeCopy(raw, *listed) : engine->AwakeSubtree(raw);
  return raw;
}

std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_->MarkLayoutStale();
  parent_ = nullptr;
  sizeInputsAt_ = layoutGeneration_;
  ++hierarchyGeneration_;
  // Its answers stay kept: it is freed at once (Destroy), or SetParent
  // moves the generation when the new parent's answer differs.
  return self;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (!newParent || newParent == this) return;
  const WorldTransform world = World();  // one climb for both
  Vec2 worldPos = world.origin;
  Vec2 worldScale = world.scale;
  // Under a parent that answers as the old one did, every answer from here
  // down stays as it is (and the new parent's are kept, just asked).
  const bool answersStand = parent_ && parent_->ActiveInHierarchy() == newParent->ActiveInHierarchy();
  std::unique_ptr<Node> self = DetachFromParent();
  if (!self) return;  // the root is never moved
  parent_ = newParent;
  ++hierarchyGeneration_;
  if (!answersStand) ++activityGeneration_;
  newParent->children_.push_back(std::move(self));
  newParent->MarkLayoutStale();
  if (worldPositionStays) {
    // One climb for the new parent: its scale here, its placement for
    // SetWorldPosition below.
    KeepPlacementOf(newParent);
    Vec2 parentScale = placed.world.scale;
    float tilt = std::fabs(std::cos(rect_.rotationX * 3.14159265f / 180.0f));
    if (parentScale.x != 0) rect_.localScale.x = worldScale.x / parentScale.x;
    if (parentScale.y != 0 && tilt > 1e-6f) rect_.localScale.y = worldScale.y / tilt / parentScale.y;
    SetWorldPosition(worldPos);
  }
  if (ActiveInHierarchy())
    if (Engine* engine = Engine::Active()) engine->AwakeSubtree(this);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int current = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  auto owned = std::move(siblings[static_cast<size_t>(current)]);
  siblings.erase(siblings.begin() + current);
  siblings.insert(siblings.begin() + index, std::move(owned));
  parent_->MarkLayoutStale();
}

Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  if (path.empty()) return const_cast<Node*>(at);
  while (true) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // No node has an empty name: "/", "A//B" and "A/" name nothing.
    if (part.empty()) return nullptr;
    const Node* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part) { next = c.get(); break; }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) return const_cast<Node*>(at);
    path.remove_prefix(slash + 1);
  }
}

Node* Node::FindDeep(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* found = c->FindDeep(name)) return found;
  }
  return nullptr;
}

std::string Node::Path() const {
  if (!parent_) return "";
  std::string up = parent_->Path();
  return up.empty() ? name_ : up + "/" + name_;
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Vec2 Node::Size() const {
  if (!parent_) return rect_.sizeDelta;
  return SizeGivenParentSize(parent_->Size());
}

Vec2 Node::SizeInPass(uint64_t pass) const {
  if (sizePass_ == pass && sizeGeneration_ == layoutGeneration_) return passSize_;
  passSize_ = parent_ ? SizeGivenParentSize(parent_->SizeInPass(pass)) : rect_.sizeDelta;
  sizePass_ = pass;
  sizeGeneration_ = layoutGeneration_;
  return passSize_;
}

Vec2 Node::SizeDeltaFor(Vec2 size) const {
  return SizeDeltaGivenParentSize(size, parent_ ? parent_->Size() : Vec2{0, 0});
}

void Node::SetSize(Vec2 size) { Rect().sizeDelta = SizeDeltaFor(size); }

engine::Rect Node::LocalRectGivenParentSize(Vec2 parentSize) const {
  Vec2 size = parentSize * (rect_.anchorMax - rect_.anchorMin) + rect_.sizeDelta;
  return {-rect_.pivot.x * size.x, -rect_.pivot.y * size.y, size.x, size.y};
}

engine::Rect Node::LocalRect() const {
  return LocalRectGivenParentSize(parent_ ? parent_->Size() : Vec2{0, 0});
}

namespace {
Vec2 EffectiveScale(const RectTransform& r) {
  float tilt = std::fabs(std::cos(r.rotationX * 3.14159265f / 180.0f));
  return {r.localScale.x, r.localScale.y * tilt};
}
Vec2 PivotInParent(const engine::Rect& parentLocal, const RectTransform& r) {
  Vec2 parentMin = parentLocal.Min();
  Vec2 parentSize{parentLocal.width, parentLocal.height};
  Vec2 anchorPoint = r.anchorMin + (r.anchorMax - r.anchorMin) * r.pivot;
  return parentMin + parentSize * anchorPoint + r.anchoredPosition;
}
}  // namespace

WorldTransform Node::ComposeChild(const WorldTransform& parentWorld, const engine::Rect& parentLocalRect,
                                  const Node& child) {
  Vec2 local = PivotInParent(parentLocalRect, child.rect_);
  return {parentWorld.Apply(local), parentWorld.scale * EffectiveScale(child.rect_)};
}

WorldTransform Node::World() const {
  engine::Rect local;
  Vec2 size;
  return WorldAndLocalRect(local, size);
}

WorldTransform Node::WorldAndLocalRect(engine::Rect& local, Vec2& size) const {
  // Each level needs its parent's transform and rectangle; asking for them
  // apart climbs to the root again at every level, this climbs once.
  if (!parent_) {
    local = LocalRectGivenParentSize({0, 0});
    size = rect_.sizeDelta;
    return {rect_.anchoredPosition, EffectiveScale(rect_)};
  }
  engine::Rect parentLocal;
  Vec2 parentSize;
  WorldTransform parentWorld;
  if (PlacementKeptFor(parent_)) {
    // The parent's answer is kept already (a card under the parent a tween
    // moves it in): the climb would work out the same values again.
    parentWorld = placed.world;
    parentLocal = placed.local;
    parentSize = placed.size;
  } else {
    parentWorld = parent_->WorldAndLocalRect(parentLocal, parentSize);
  }
  local = LocalRectGivenParentSize(parentSize);
  size = parentSize * (rect_.anchorMax - rect_.anchorMin) + rect_.sizeDelta;
  return ComposeChild(parentWorld, parentLocal, *this);
}

engine::Rect Node::WorldRect() const {
  engine::Rect local;
  Vec2 size;
  WorldTransform w = WorldAndLocalRect(local, size);
  Vec2 a = w.Apply(local.Min()), b = w.Apply(local.Max());
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void Node::KeepPlacementOf(const Node* parent) {
  if (PlacementKeptFor(parent)) return;
  // Worked out into locals: the climb may read the kept answer it replaces.
  engine::Rect local;
  Vec2 size;
  const WorldTransform world = parent->WorldAndLocalRect(local, size);
  placed.world = world;
  placed.local = local;
  placed.size = size;
  placed.hierarchyAt = hierarchyGeneration_;
  placedParent_ = parent;
  placedAt_ = placementGeneration_;
}

void Node::SetWorldPosition(Vec2 world) {
  if (!parent_) { Rect().anchoredPosition = world; return; }
  if (!PlacementKeptFor(parent_)) [[unlikely]] {
    // The parent is worked out out of line and the move made again: a tween
    // moves under one kept parent frame after frame, and that path then
    // saves no registers.
    return [](Node* node, Vec2 at) __attribute__((noinline)) {
      KeepPlacementOf(node->parent_);
      node->SetWorldPosition(at);
    }(this, world);
  }
  parent_->layoutStale_ = true;
  if (parent_->layoutWatchers_ > 0) ++moveGeneration_;
  TouchPlacement();
  Vec2 wanted = placed.world.Inverse(world);
  Vec2 current = PivotInParent(placed.local, rect_);
  rect_.anchoredPosition = rect_.anchoredPosition + (wanted - current);
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  ++componentsAttached_;
  if (ActiveInHierarchy())
    if (Engine* engine = Engine::Active()) engine->AwakeComponent(raw);
}

void Node::Destroy() {
  if (destroyPending_) return;
  if (parent_) parent_->MarkLayoutStale();
  if (Engine* engine = Engine::Active()) {
    destroyPending_ = true;
    engine->QueueDestroy(this);
    return;
  }
  RunOnDestroy();
  if (parent_) DetachFromParent();  // the returned owner deletes this node
}

void Node::RunOnDestroy() {
  // OnDestroy may add components or children here, move children elsewhere
  // or destroy other nodes, so neither list is walked by iterator: components
  // by index (new ones are reached too), children from a snapshot that is
  // taken again until every child still here has been visited once.
  destroyWalked_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    if (Engine* engine = Engine::Active()) engine->ForgetComponent(c);
  }
  if (children_.empty()) return;
  if (children_.size() == 1) {
    // One child (a card's face) is a snapshot by itself. The walk below is
    // needed only if its visit left a child here still to be visited.
    Node* only = children_[0].get();
    if (!only->destroyWalked_) only->RunOnDestroy();
    if (std::all_of(children_.begin(), children_.end(), [](const auto& c) { return c->destroyWalked_; })) return;
  }
  // The snapshot is a list kept from the last node at this depth: a hand's
  // cards are destroyed at every deal.
  thread_local DestroySnapshots kept;
  if (kept.depth == kept.lists.size()) kept.lists.emplace_back();
  std::vector<Node*>& pending = kept.lists[kept.depth];
  struct Depth {
    DestroySnapshots& kept;
    std::vector<Node*>& pending;
    ~Depth() {
      pending.clear();
      --kept.depth;
    }
  } depth{kept, pending};
  ++kept.depth;
  for (auto& child : children_) pending.push_back(child.get());
  while (!pending.empty()) {
    for (Node* child : pending)
      if (child->parent_ == this && !child->destroyWalked_) child->RunOnDestroy();
    pending.clear();
    for (auto& child : children_)
      if (!child->destroyWalked_) pending.push_back(child.get());
  }
}

std::unique_ptr<Node> Node::CloneInto(CloneMap& map, std::vector<Component*>& copies) const {
  std::unique_ptr<Node> copy(new Node(FieldsOf{*this}));
  map.AddNode(this, copy.get());
  copy->components_.reserve(components_.size());
  copy->children_.reserve(children_.size());
  for (auto& c : components_) {
    std::unique_ptr<Component> cc = c->Clone();
    if (!cc) continue;
    cc->node_ = copy.get();
    map.AddComponent(c.get(), cc.get());
    copies.push_back(cc.get());
    copy->components_.push_back(std::move(cc));
  }
  for (auto& child : children_) {
    auto childCopy = child->CloneInto(map, copies);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

namespace {
// The map and list of a copy, kept for the next one (KeptScratch): a card
// is copied at every deal, and a copy may be made while another is being
// made (from a component's own copy or remap).
struct CloneScratch {
  CloneMap map;
  std::vector<Component*> copies;
  void clear() {
    map.Clear();
    copies.clear();
  }
};
}  // namespace

std::unique_ptr<Node> Node::CloneAndRemap(CloneMap& map, std::vector<Component*>& copies, bool& listHolds) const {
  auto copy = CloneInto(map, copies);
  // Each only counts up, so their sum stands exactly while all three do.
  auto shapeNow = [] { return hierarchyGeneration_ + layoutGeneration_ + componentsAttached_; };
  const uint64_t shapeAt = shapeNow();
  for (Component* c : copies) c->RemapAfterClone(map);
  listHolds = shapeNow() == shapeAt;
  return copy;
}

std::unique_ptr<Node> Node::Clone() const {
  KeptScratch<CloneScratch> scratch;
  bool listHolds = false;
  return CloneAndRemap(scratch->map, scratch->copies, listHolds);
}

Node* Node::AdoptCopyOf(const Node& original) {
  // The scratch is held until the copy is awake: its list is the awakening's.
  KeptScratch<CloneScratch> scratch;
  bool listHolds = false;
  auto copy = original.CloneAndRemap(scratch->map, scratch->copies, listHolds);
  return Adopt(std::move(copy), listHolds ? &scratch->copies : nullptr);
}

}  // namespace engine
