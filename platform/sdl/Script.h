#pragma once
// Character classes the text layout needs and the font library does not give:
// which writing system a code point belongs to (to pick a font and tell the
// shaper the script), which code points are marks that must stay with their
// base, and where a line may break.
//
// Line breaks (a simple subset of the Unicode rules):
//   - after a run of spaces, but never after a no-break space;
//   - between two characters when either is Han or kana (Chinese, Japanese),
//     except before closing punctuation or small kana and after opening
//     punctuation;
//   - between Thai words, found with libthai's dictionary; without it, between
//     Thai clusters: before a Thai consonant or leading vowel, unless the
//     previous character is a leading vowel (which belongs to what follows);
//   - after a hyphen between letters.
// A piece too wide for a line is cut at cluster boundaries: never before a
// mark or a joiner, never after a Thai leading vowel.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

enum class Script { Common, Inherited, Latin, Greek, Cyrillic, Arabic, Hebrew, Thai, Han, Kana, Hangul };

Script ScriptOf(char32_t c);
// ISO 15924 tag the shaper understands ("Latn", "Arab", "Thai", "Hani"...).
const char* ScriptTag(Script script);

bool IsMark(char32_t c);
bool IsSpace(char32_t c);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// Resolves Common and Inherited code points to the script of the text around
// them (the previous strong script, else the next, else Latin), so that a
// space or a digit inside an Arabic phrase is shaped and styled with it.
std::vector<Script> ResolveScripts(std::u32string_view text);

// breakBefore[i]: a line may start at index i (0 < i < size). Thai breaks
// between words when `thaiDictionary` is set (and the dictionary loads),
// else between clusters.
std::vector<bool> LineBreakOpportunities(std::u32string_view text, bool thaiDictionary = false);
// A forced cut before index i keeps every cluster whole.
bool IsClusterBoundary(std::u32string_view text, size_t i);

}  // namespace engine::text
