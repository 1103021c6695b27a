#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace engine {

Component::~Component() {
  // Destroyed components have left the engine's lists already. One freed
  // without that (on a template prototype, or a node that never joined the
  // scene) may still be listed for updates.
  if (!destroyed_ && (updating_ || awoken_))
    if (Engine* engine = Engine::Active()) engine->ForgetComponent(this);
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Node::TouchLayout();
}

void Component::SetUpdating(bool on) {
  updating_ = on;
  if (Engine* engine = Engine::Active()) engine->SetUpdating(this, on);
}

void Component::UpdateAgainAt(int64_t micros) {
  if (micros >= updateAgainAt_) return;
  updateAgainAt_ = micros;
  if (Engine* engine = Engine::Active()) engine->NoteUpdateAgainAt(micros);
}

}  // namespace engine
