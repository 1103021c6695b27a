#include "platform/sdl/ThaiWords.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <string>

namespace engine::text {
namespace {

// Loaded once, on the first Thai text or by LoadThaiWords, whichever comes
// first; kept for the life of the process.
ThBrk* Dictionary() {
  static ThBrk* const brk = th_brk_new(nullptr);
  return brk;
}

}  // namespace

void LoadThaiWords() { Dictionary(); }

std::optional<std::vector<size_t>> ThaiWordStarts(std::u32string_view run) {
  ThBrk* brk = Dictionary();
  if (!brk) return std::nullopt;
  std::wstring wide(run.begin(), run.end());
  std::vector<int> positions(run.size() + 1);
  int found = th_brk_wc_find_breaks(brk, wide.c_str(), positions.data(), positions.size());
  std::vector<size_t> starts;
  for (int k = 0; k < found; ++k)
    if (positions[static_cast<size_t>(k)] > 0 && static_cast<size_t>(positions[static_cast<size_t>(k)]) < run.size())
      starts.push_back(static_cast<size_t>(positions[static_cast<size_t>(k)]));
  return starts;
}

}  // namespace engine::text
