/*
 * Measures bracket nesting in one flat scan before parsing, so text nested too deep is refused
 * before any value is built.
 */
#include "platform/engine/JsonText.h"

#include <algorithm>

namespace engine::json_text {

int NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // With limit 2, "[[[" returns 3 at the third bracket and the rest goes unread.
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      // A stray closer must not push the depth below zero and hide later nesting; the parser
      // rejects such text.
      if (depth > 0) --depth;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> Parse(std::string_view text, std::string& error, int maxDepth) {
  if (NestingDepth(text, maxDepth) > maxDepth) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  // The false turns exceptions off, so bad text comes back as a discarded value.
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  error.clear();
  return value;
}

}  // namespace engine::json_text
