#pragma once
// The interface language, for the one choice that depends on it when drawing
// text: which of the four CJK faces draws Han characters (the same ideograph
// differs between Japanese, Korean, Simplified and Traditional Chinese).
// Text with kana is drawn with the Japanese face, text with Hangul with the
// Korean one, whatever the language.
#include <string_view>

namespace engine {

// A BCP 47 tag: "ja", "ko", "zh-Hant" / "zh-TW" / "zh-HK", anything else
// (including "zh-Hans", "zh-CN") the Simplified Chinese face.
void SetTextLanguage(std::string_view languageTag);

}  // namespace engine
