#include "hubs/Panels.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Selectable.h"

namespace GMethod {

void SetCg(engine::PanelGroup* cg, bool isshow) {
  if (!cg) return;
  cg->alpha = isshow ? 1.0f : 0.0f;
  cg->interactable = isshow;
  cg->blocksRaycasts = isshow;
  engine::Selectable::RefreshStates(cg->node());
}

void ChangeScenesAnimationIO(engine::Node* self, const std::string& inOut) {
  engine::Engine* engine = engine::Engine::Active();
  if (!self || !engine) return;
  auto* cg = self->GetComponent<engine::PanelGroup>();
  if (!cg) return;
  auto& tweens = engine->Tweening();
  engine::TweenOptions linear{engine::Ease::Linear, nullptr};
  auto getAlpha = [cg] { return cg->alpha; };
  auto setAlpha = [cg](float a) { cg->alpha = a; };
  if (inOut == "in") {
    self->SetActive(true);
    cg->interactable = cg->blocksRaycasts = true;
    engine::Selectable::RefreshStates(self);
    cg->alpha = 0;
    tweens.Float(self, getAlpha, setAlpha, 1, 0.25f, linear);
    self->Rect().localScale = {0.95f, 0.95f};
    tweens.Scale(self, {1, 1}, 0.25f, linear);
  } else if (inOut == "out") {
    cg->interactable = cg->blocksRaycasts = false;
    engine::Selectable::RefreshStates(self);
    cg->alpha = 1;
    tweens.Float(self, getAlpha, setAlpha, 0, 0.25f, linear);
    self->Rect().localScale = {1, 1};
    engine::NodeRef ref(self);
    tweens.Scale(self, {0.95f, 0.95f}, 0.25f, {engine::Ease::Linear, [ref] {
                   if (engine::Node* n = ref.Get()) n->SetActive(false);
                 }});
  }
}

}  // namespace GMethod
