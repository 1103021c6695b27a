#pragma once
// Reading JSON text from outside the game (protocol requests, the
// preferences file) with a bound on nesting: the library's copy, dump and
// compare recurse once per level, so a value nested thousands deep would run
// the stack out long after it was parsed.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json_text {

// Deepest nesting of arrays and objects accepted: `[[1]]` is 2 deep.
constexpr int kMaxDepth = 64;

// How deep the arrays and objects of `text` nest (brackets inside strings do
// not count); stops counting once past `limit`.
int NestingDepth(std::string_view text, int limit = kMaxDepth);

// One JSON value from `text`, nested at most `maxDepth` deep. Nothing when
// the text is no JSON or nests deeper; `error` then says which.
std::optional<nlohmann::json> Parse(std::string_view text, std::string& error, int maxDepth = kMaxDepth);

}  // namespace engine::json_text
