#pragma once
// Orders texts exactly as std::less<std::string> does (character by
// character as unsigned, a prefix first), compared in place. The card faces
// are found by two-character names many times a turn, and a library compare
// call at every step of the search cost more than the comparison itself.
#include <cstddef>
#include <string_view>

struct NameOrder {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i)
      if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    return a.size() < b.size();
  }
};
