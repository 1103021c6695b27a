#pragma once
// Short texts rendered once by a system font into coverage bitmaps, cropped
// to their ink, for pictures drawn at start-up rather than text laid out on
// the screen.
//
// Rendering touches FreeType, which is not shared between threads: call it on
// one thread; the bitmaps it returns may then be read anywhere.
#include <string>
#include <vector>

namespace engine {

struct InkBitmap {
  int width = 0, height = 0;
  std::vector<float> values;  // coverage 0..1, row 0 at the top
  float capHeight = 0;        // ink top to baseline (a descender hangs below)
};

// Each of `texts` in the face fontconfig matches for `pattern` (for example
// "Noto Serif:bold") at `points`. Empty when there is no such face or any
// text leaves no ink.
std::vector<InkBitmap> RasteriseTexts(const std::string& pattern, int points, const std::vector<std::string>& texts);

}  // namespace engine
