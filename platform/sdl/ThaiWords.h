#pragma once
// Thai is written without spaces between words: where a line may break is
// found with libthai's word dictionary.
#include <optional>
#include <string_view>
#include <vector>

namespace engine::text {

// Offsets inside `run` (a run of Thai letters and marks) where a word
// begins, after the first; none when the dictionary cannot be loaded.
std::optional<std::vector<size_t>> ThaiWordStarts(std::u32string_view run);
// Loads the dictionary now (any thread), so the first Thai text does not wait
// for it.
void LoadThaiWords();

}  // namespace engine::text
