/*
 * Answers font questions with fontconfig. Each query builds a pattern, has the configuration's
 * rules and the defaults filled in, and takes the nearest font. The family and coverage queries
 * then check that this font really fits, while `ByPattern` accepts it as it is. If the
 * configuration cannot be loaded, every query gives an empty result.
 */
#include "platform/sdl/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <cctype>

// The desktop's font service. One configuration for the process, loaded on
// first use (some 5 ms: its files are parsed and its caches read).
namespace engine::text {
namespace {

FcConfig* Config() {
  // A null from a failed load is kept too, so loading is not tried again in this process.
  static FcConfig* config = FcInitLoadConfigAndFonts();
  return config;
}

bool SameFamily(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  // Both must have ended here: "Noto Sans" is not "Noto Sans Arabic".
  return *a == *b;
}

// The strings belong to `match`; they are copied into the result, so the caller can destroy the
// pattern afterwards.
FontFile FromMatch(FcPattern* match) {
  FontFile file;
  FcChar8* path = nullptr;
  FcChar8* family = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch) return file;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) file.family = reinterpret_cast<char*>(family);
  file.path = reinterpret_cast<char*>(path);
  file.index = index;
  file.found = true;
  return file;
}

// The installed face of `family` (fontconfig answers every query with its
// nearest font, so the answer counts only when its family is the one asked).
FontFile MatchFamily(FcConfig* config, const char* family, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // `FcFontMatch` expects a completed pattern, so both substitutions have to come before it.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  FontFile file;
  if (!match) return file;
  bool familyMatches = false;
  FcChar8* got = nullptr;
  // A font can list several family names, for instance in different languages; one equal name is
  // enough.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &got) == FcResultMatch; ++i)
    if (SameFamily(reinterpret_cast<char*>(got), family)) familyMatches = true;
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  // Demi-bold or heavier passes as bold, while a regular query accepts any weight. When bold is
  // refused, `FontLibrary` emboldens the regular face instead.
  if (familyMatches && (!bold || weight >= FC_WEIGHT_DEMIBOLD)) {
    file = FromMatch(match);
    // The name as asked replaces the font's first listed one, so a later bold query uses the name
    // that matched.
    file.family = family;
  }
  FcPatternDestroy(match);
  return file;
}

// Any installed font with the character, for a machine without the usual
// families.
FontFile MatchCoverage(FcConfig* config, char32_t sample) {
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* charset = FcCharSetCreate();
  FcCharSetAddChar(charset, sample);
  FcPatternAddCharSet(pattern, FC_CHARSET, charset);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FontFile file;
  if (match) {
    FcCharSet* has = nullptr;
    // The nearest font may still lack the character, so its own character set decides.
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, sample))
      file = FromMatch(match);
    FcPatternDestroy(match);
  }
  // The pattern keeps its own reference to the set, so this releases only the one created here.
  FcCharSetDestroy(charset);
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

namespace system_fonts {

bool Ready() { return Config() != nullptr; }

FontFile ByFamily(const std::string& family, bool bold) {
  return Config() ? MatchFamily(Config(), family.c_str(), bold) : FontFile{};
}

FontFile ByCoverage(char32_t sample) { return Config() ? MatchCoverage(Config(), sample) : FontFile{}; }

std::string ByPattern(const std::string& pattern) {
  if (!Config()) return {};
  std::string file;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!wanted) return {};
  FcConfigSubstitute(Config(), wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(Config(), wanted, &result)) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  // `file` already holds a copy of the path, so both patterns can go.
  FcPatternDestroy(wanted);
  return file;
}

}  // namespace system_fonts
}  // namespace engine::text
