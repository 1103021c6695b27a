#pragma once
// The system's font service itself, behind FontFinder (FontFinder.h): the
// desktop asks fontconfig (FontFinderFontconfig.cpp); a phone's port answers
// from the fonts it ships. Same meanings as FontFinder's functions.
#include <string>

#include "platform/sdl/FontFinder.h"

namespace engine::text::system_fonts {

bool Ready();
FontFile ByFamily(const std::string& family, bool bold);
FontFile ByCoverage(char32_t sample);
std::string ByPattern(const std::string& pattern);

}  // namespace engine::text::system_fonts
