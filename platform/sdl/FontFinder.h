#pragma once
// Where the font files are: the one place the text system asks the
// operating system. The desktop asks fontconfig (FontFinderFontconfig.cpp);
// a phone has no font service the game may rely on, so its port ships the
// fonts with the app and answers from a fixed list (docs/android.md).
#include <string>

namespace engine::text {

struct FontFile {
  std::string path;
  int index = 0;             // face inside a collection (.ttc)
  std::string family;
  bool syntheticBold = false;  // no bold face: the regular one, emboldened
  bool found = false;
};

class FontFinder {
 public:
  // False when the system's fonts cannot be listed at all.
  static bool Ready();
  // The installed face of `family` in that weight; not found when the system
  // has no face of that family (a near match of another family does not count).
  static FontFile ByFamily(const std::string& family, bool bold);
  // Any installed face with a glyph for `sample`.
  static FontFile ByCoverage(char32_t sample);
  // The best file for a pattern in fontconfig's syntax ("Noto Serif:bold");
  // "" when there is none.
  static std::string ByPattern(const std::string& pattern);
};

}  // namespace engine::text
