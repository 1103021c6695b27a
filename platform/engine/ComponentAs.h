#pragma once
// The component as a T, or null: what dynamic_cast<T*> answers, without its
// walk over the class hierarchy each time. Component look-ups run many times
// a frame (buttons, panel groups, every card dealt), over a few dozen
// component classes, so the answer for each concrete class is worked out
// once and remembered.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

namespace component_as {
struct Slot {
  const std::type_info* type = nullptr;
  bool is = false;
};
constexpr size_t kSlots = 64;
inline size_t SlotOf(const std::type_info* type) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(type);
  return ((address >> 3) ^ (address >> 9)) % kSlots;
}

// The answers learnt for T, per thread so that no look-up waits on a lock.
template <class T>
[[gnu::noinline]] bool Learn(Component* c, Slot& slot) {
  thread_local std::vector<std::pair<const std::type_info*, bool>> known;
  const std::type_info* type = &typeid(*c);
  bool answer = false;
  bool found = false;
  for (const auto& [seen, is] : known)
    if (seen == type) {
      answer = is;
      found = true;
      break;
    }
  if (!found) {
    answer = dynamic_cast<T*>(c) != nullptr;
    known.emplace_back(type, answer);
  }
  slot = {type, answer};
  return answer;
}
}  // namespace component_as

template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(c);  // an interface beside Component: a cross-cast
  } else {
    // A small table in front of what Learn knows, one slot per class by its
    // type_info's address, answers most look-ups in a few instructions.
    thread_local component_as::Slot recent[component_as::kSlots];
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    component_as::Slot& slot = recent[component_as::SlotOf(type)];
    const bool is = slot.type == type ? slot.is : component_as::Learn<T>(c, slot);
    return is ? static_cast<T*>(c) : nullptr;
  }
}

}  // namespace engine
