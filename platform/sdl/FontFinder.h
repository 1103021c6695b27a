#pragma once
// Where the font files are: the one place the text system asks the
// operating system (SystemFonts.h). The desktop asks fontconfig
// (FontFinderFontconfig.cpp); a phone has no font service the game may rely
// on, so its port ships the fonts with the app and answers from a fixed list
// (docs/android.md).
//
// A start asks the same questions as the start before, and the desktop's
// service takes some 10 ms to load and answer them, before the first frame.
// Told to remember (Remember), the finder gives the last run's answers again
// where the font file named is unchanged (its size and time), and asks the
// system the rest. Once the first frame is up, CheckRemembered asks the
// system every question of this run again and keeps those answers for the
// next start: a font installed or a preference changed in between is taken
// from the start after.
#include <cstddef>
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

  // Gives and keeps answers in `file` from now on.
  static void Remember(const std::string& file);
  // Asks this run's questions again and writes the file when an answer
  // changed; once a run, the first call only.
  static void CheckRemembered();
  // Asks the system every time again, as without Remember.
  static void Forget();
  // The questions this process has put to the system itself.
  static size_t SystemQuestions();
};

}  // namespace engine::text
