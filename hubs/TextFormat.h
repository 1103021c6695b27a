#pragma once
// Texts built at run time from a language key with named places in it:
// "{name}: {count} cards as {rank}". Each language orders the places as its
// grammar needs; the code only names the values.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GMethod {

using TextValues = std::vector<std::pair<std::string_view, std::string>>;

// The text of `key` in the current language (GSave::YyID); the key itself
// when the table lacks it.
std::string YyText(const std::string& key);
// `pattern` with every "{place}" replaced by its value; unknown places stay.
std::string FillText(std::string_view pattern, const TextValues& values);
// Both at once, in language `languageId`. In a right-to-left language each
// value is a bidi isolate, so a Latin name or a number keeps the sentence's
// word order around it.
std::string YyText(const std::string& key, const TextValues& values, int languageId);
// Both at once, in the current language.
std::string YyText(const std::string& key, const TextValues& values);

}  // namespace GMethod
