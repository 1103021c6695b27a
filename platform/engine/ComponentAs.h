#pragma once
// The component as a T, or null: what dynamic_cast<T*> answers, without its
// walk over the class hierarchy each time. Component look-ups run many times
// a frame (buttons, panel groups, every card dealt), over a few dozen
// component classes, so the answer for each concrete class is worked out
// once and remembered.
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(c);  // an interface beside Component: a cross-cast
  } else {
    // Per thread, so no look-up waits on a lock.
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*c);
    for (const auto& [seen, is] : known)
      if (seen == type) return is ? static_cast<T*>(c) : nullptr;
    T* t = dynamic_cast<T*>(c);
    known.emplace_back(type, t != nullptr);
    return t;
  }
}

}  // namespace engine
