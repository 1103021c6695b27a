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
// Two slots for each set of classes, the latest learnt first: with one, two
// busy classes that fell into the same slot (where depends on where the
// linker put their type_info) took it from each other at every look-up.
struct Set {
  Slot ways[2];
};
constexpr size_t kSets = 64;
inline size_t SetOf(const std::type_info* type) {
  // The address's bits mixed by a multiply; the top six pick the set.
  const uint64_t address = reinterpret_cast<uintptr_t>(type);
  return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> 58);
}

// The answers learnt for T, per thread so that no look-up waits on a lock.
template <class T>
[[gnu::noinline]] bool Learn(Component* c, Set& set) {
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
  set.ways[1] = set.ways[0];
  set.ways[0] = {type, answer};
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
    // A small table in front of what Learn knows, sets of classes by their
    // type_info's address, answers most look-ups in a few instructions.
    thread_local component_as::Set recent[component_as::kSets];
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    component_as::Set& set = recent[component_as::SetOf(type)];
    bool is;
    if (set.ways[0].type == type) is = set.ways[0].is;
    else if (set.ways[1].type == type) is = set.ways[1].is;
    else is = component_as::Learn<T>(c, set);
    return is ? static_cast<T*>(c) : nullptr;
  }
}

}  // namespace engine
