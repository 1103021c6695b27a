#include "hubs/Panels.h"

#include "hubs/GVar.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Selectable.h"

namespace GMethod {

void SetCg(engine::PanelGroup* cg, bool isshow) {
  if (!cg) return;
  cg->alpha = isshow ? 1.0f : 0.0f;
  cg->interactable = isshow;
  cg->blocksRaycasts = isshow;
  GVar::TableChanges.Bump();
  engine::Selectable::RefreshStates(cg->node());
}

// The panel group's input flags say which transition came last: "in" turns
// them on, "out" off. The tweens of an earlier transition that is still
// running go quiet once a later one has turned the flags around, so a
// message raised while the box closes is not faded out or switched off by
// the closing that came before it.
void ChangeScenesAnimationIO(engine::Node* self, const std::string& inOut) {
  engine::Engine* engine = engine::Engine::Active();
  if (!self || !engine) return;
  auto* cg = self->GetComponent<engine::PanelGroup>();
  if (!cg) return;
  auto& tweens = engine->Tweening();
  const engine::TweenOptions linear{engine::Ease::Linear, nullptr};
  const bool in = inOut == "in";
  if (!in && inOut != "out") return;
  auto current = [cg, in] { return cg->blocksRaycasts == in; };
  auto getAlpha = [cg] { return cg->alpha; };
  auto setAlpha = [cg, current](float a) {
    if (current()) cg->alpha = a;
  };
  auto getScale = [self] { return self->Rect().localScale.x; };
  auto setScale = [self, current](float s) {
    if (current()) self->Rect().localScale = {s, s};
  };
  if (in) {
    self->SetActive(true);
    cg->interactable = cg->blocksRaycasts = true;
    engine::Selectable::RefreshStates(self);
    cg->alpha = 0;
    tweens.Float(self, getAlpha, setAlpha, 1, 0.25f, linear);
    self->Rect().localScale = {0.95f, 0.95f};
    tweens.Float(self, getScale, setScale, 1, 0.25f, linear);
  } else {
    cg->interactable = cg->blocksRaycasts = false;
    engine::Selectable::RefreshStates(self);
    cg->alpha = 1;
    tweens.Float(self, getAlpha, setAlpha, 0, 0.25f, linear);
    self->Rect().localScale = {1, 1};
    engine::NodeRef ref(self);
    tweens.Float(self, getScale, setScale, 0.95f, 0.25f, {engine::Ease::Linear, [ref, current] {
                   if (engine::Node* n = ref.Get(); n && current()) n->SetActive(false);
                 }});
  }
}

}  // namespace GMethod
