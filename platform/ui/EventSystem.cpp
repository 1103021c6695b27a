/*
 * Turns the engine's input events into calls on PointerHandler components. A press hit-tests the
 * tree and picks the press, click and drag handlers for the whole gesture; moves and the release
 * then work from those stored choices in one static InputState. Each stored handler is paired with
 * a reference to its node and passes through Alive in later events, so one whose node is gone is
 * skipped. Text and keys bypass hit-testing and go to the focused handler.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>

#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PanelGroup.h"

namespace engine {
namespace {
constexpr float kDragThreshold = 10;  // canvas units before a press becomes a drag

struct InputState {
  bool pressed = false;
  bool dragging = false;
  Vec2 pressPosition, lastPosition;
  NodeRef pressNode;
  PointerHandler* pressHandler = nullptr;
  NodeRef pressHandlerNode;
  PointerHandler* clickHandler = nullptr;
  NodeRef clickHandlerNode;
  PointerHandler* dragHandler = nullptr;
  NodeRef dragHandlerNode;
  PointerHandler* focused = nullptr;
  NodeRef focusedNode;
  NodeRef lastClick;
  NodeRef lastPress;
  Event<std::string> unhandledKey;
};
InputState& S() { static InputState s; return s; }

// Visits a node before its children and the children in index order; a later match overwrites
// `best`, so the one drawn last wins.
void Visit(Node* node, const WorldTransform& world, Vec2 p, Node*& best) {
  if (!node->ActiveSelf()) return;
  // Leaves the whole subtree out: a nested group that does block raycasts cannot bring its nodes
  // back.
  if (auto* g = node->GetComponent<PanelGroup>(); g && !g->blocksRaycasts) return;
  engine::Rect local = node->LocalRect();
  Vec2 a = world.Apply(local.Min()), b = world.Apply(local.Max());
  engine::Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  if (auto* graphic = node->GetComponent<Graphic>(); graphic && graphic->raycastTarget && graphic->Enabled() &&
      r.Contains(p))
    best = node;
  // Without a mask the children are visited even when the point is outside this node, since they
  // may stick out of it.
  if (node->GetComponent<Mask>() && !r.Contains(p)) return;
  for (int i = 0; i < node->ChildCount(); ++i) {
    Node* c = node->Child(i);
    Visit(c, Node::ComposeChild(world, local, *c), p, best);
  }
}

template <class Pred>
PointerHandler* FindHandler(Node* from, Node** owner, Pred takes) {
  for (Node* n = from; n; n = n->Parent())
    for (auto& c : n->Components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->Enabled() && takes(*h)) {
        // Written only on a match. After a failed search the caller's variable keeps its earlier
        // node, which does no harm because Alive returns the null handler.
        if (owner) *owner = n;
        return h;
      }
  return nullptr;
}

PointerHandler* Alive(PointerHandler* h, const NodeRef& ref) { return ref.Get() ? h : nullptr; }
}  // namespace

void EventSystem::Install(Engine& engine) {
  Reset();
  engine.SetInputDispatcher(&EventSystem::Dispatch);
  engine.AddLayoutPass([] { LayoutGroup::ArrangeAll(); });
}

void EventSystem::Reset() {
  auto& s = S();
  // Listeners for unhandled keys survive the reset. Focus is dropped with the rest, without an
  // OnFocus(false) call.
  Event<std::string> keep = s.unhandledKey;
  s = InputState{};
  s.unhandledKey = keep;
}

Node* EventSystem::HitTest(Vec2 position) {
  Engine* e = Engine::Active();
  if (!e) return nullptr;
  Node* best = nullptr;
  Node& root = e->Root();
  Visit(&root, root.World(), position, best);
  return best;
}

void EventSystem::Focus(PointerHandler* handler) {
  auto& s = S();
  PointerHandler* old = Alive(s.focused, s.focusedNode);
  if (old == handler) return;
  // Cleared before the old handler is told, so that a Focus(nullptr) made from its callback
  // returns at once instead of ending the focus twice.
  s.focused = nullptr;
  s.focusedNode = NodeRef{};
  if (old) old->OnFocus(false);
  if (handler) {
    s.focused = handler;
    // A handler that is not a Component gets no node reference, so Focused() would report null for
    // it.
    if (auto* c = dynamic_cast<Component*>(handler)) s.focusedNode = NodeRef(c->node());
    handler->OnFocus(true);
  }
}

PointerHandler* EventSystem::Focused() { return Alive(S().focused, S().focusedNode); }
Node* EventSystem::LastClickTarget() { return S().lastClick.Get(); }
Node* EventSystem::LastPressTarget() { return S().lastPress.Get(); }
Event<std::string>& EventSystem::UnhandledKey() { return S().unhandledKey; }

void EventSystem::Dispatch(const InputEvent& event) {
  auto& s = S();
  PointerEventData data;
  data.position = event.position;
  data.pressPosition = s.pressPosition;
  switch (event.type) {
    case InputEvent::Type::PointerDown: {
      Node* hit = HitTest(event.position);
      s.pressed = true;
      s.dragging = false;
      s.pressPosition = s.lastPosition = event.position;
      data.pressPosition = event.position;
      s.pressNode = NodeRef(hit);
      Node* owner = nullptr;
      // Click takers count as press takers too, so they receive OnPointerDown and OnPointerUp
      // without overriding TakesPress.
      s.pressHandler = FindHandler(hit, &owner, [](auto& h) { return h.TakesPress() || h.TakesClick(); });
      s.pressHandlerNode = NodeRef(owner);
      s.lastPress = NodeRef(owner ? owner : hit);
      s.clickHandler = FindHandler(hit, &owner, [](auto& h) { return h.TakesClick(); });
      s.clickHandlerNode = NodeRef(owner);
      s.dragHandler = FindHandler(hit, &owner, [](auto& h) { return h.TakesDrag(); });
      s.dragHandlerNode = NodeRef(owner);
      // A press elsewhere than on a focus-taking click target ends the current focus. Gaining
      // focus is left to the click handler.
      if (!s.clickHandler || !s.clickHandler->TakesFocus()) Focus(nullptr);
      data.pressed = hit;
      // Checked even though it was just found: the focus callback above may have destroyed the
      // node.
      if (auto* h = Alive(s.pressHandler, s.pressHandlerNode)) h->OnPointerDown(data);
      break;
    }
    case InputEvent::Type::PointerMove: {
      if (!s.pressed) break;
      data.delta = event.position - s.lastPosition;
      s.lastPosition = event.position;
      auto* drag = Alive(s.dragHandler, s.dragHandlerNode);
      if (!s.dragging && drag) {
        Vec2 d = event.position - s.pressPosition;
        // Measured from the press, not from the last move: 6 across and 8 up is exactly 10 and
        // starts a drag, 6 and 7 is about 9.2 and does not. The move that crosses it gets both
        // OnBeginDrag and OnDrag.
        if (std::hypot(d.x, d.y) >= kDragThreshold) {
          s.dragging = true;
          drag->OnBeginDrag(data);
        }
      }
      if (s.dragging && drag) drag->OnDrag(data);
      break;
    }
    case InputEvent::Type::PointerUp: {
      if (!s.pressed) break;
      s.pressed = false;
      // The press handler hears the release wherever the pointer is, before any OnEndDrag. A
      // release that ends a drag never becomes a click.
      if (auto* h = Alive(s.pressHandler, s.pressHandlerNode)) h->OnPointerUp(data);
      if (s.dragging) {
        if (auto* drag = Alive(s.dragHandler, s.dragHandlerNode)) drag->OnEndDrag(data);
        s.dragging = false;
        break;
      }
      Node* hit = HitTest(event.position);
      Node* owner = nullptr;
      PointerHandler* click = FindHandler(hit, &owner, [](auto& h) { return h.TakesClick(); });
      // Handlers are compared, not hit nodes, so pressing one child of a button and releasing over
      // another still clicks it.
      if (click && click == Alive(s.clickHandler, s.clickHandlerNode)) {
        // Stored before the call, so the handler already sees itself in LastClickTarget.
        s.lastClick = NodeRef(owner);
        click->OnPointerClick(data);
      }
      break;
    }
    case InputEvent::Type::Scroll: {
      data.scroll = event.scroll;
      Node* hit = HitTest(event.position);
      if (auto* h = FindHandler(hit, nullptr, [](auto& h) { return h.TakesScroll(); })) h->OnScroll(data);
      break;
    }
    case InputEvent::Type::Text:
      if (auto* f = Focused()) f->OnTextInput(event.text);
      break;
    case InputEvent::Type::Key:
      // A focused handler receives the key even if it ignores it; listeners get it only when
      // nothing has focus.
      if (auto* f = Focused()) f->OnKey(event.text);
      else s.unhandledKey.Invoke(event.text);
      break;
  }
}

}  // namespace engine
