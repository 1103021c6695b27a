#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace engine {

void Component::SetUpdating(bool on) {
  updating_ = on;
  if (Engine* engine = Engine::Active()) engine->SetUpdating(this, on);
}

}  // namespace engine
