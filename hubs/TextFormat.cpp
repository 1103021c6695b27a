/*
 * Looks up the text of a language key and fills its named places. TextIn picks the pattern,
 * FillText puts the values in, and for the right-to-left language each value is wrapped before
 * filling. The language is GSave::YyID unless the caller passes one.
 */
#include "hubs/TextFormat.h"

#include "hubs/GSave.h"
#include "hubs/GVar.h"

namespace GMethod {

namespace {

// Arabic: the one language of the table written right to left.
constexpr int kRightToLeftId = 1;

// The text stays where it is (the table or the key), read in place.
const std::string& TextIn(const std::string& key, int languageId) {
  const auto* table = GVar::YyDictionary.get();
  if (!table || languageId < 0) return key;
  auto it = table->find(key);
  const auto id = static_cast<size_t>(languageId);
  // A key with 5 texts has ids 0 to 4, so id 5 gives the key itself. The result refers to the
  // table or to the caller's key and must not outlive it.
  return it == table->end() || id >= it->second.size() ? key : it->second[id];
}

}  // namespace

std::string YyText(const std::string& key) { return TextIn(key, GSave::YyID); }

std::string YyText(const std::string& key, const TextValues& values, int languageId) {
  if (languageId != kRightToLeftId) return FillText(TextIn(key, languageId), values);
  TextValues isolated = values;
  // First strong isolate ... pop directional isolate.
  for (auto& [place, value] : isolated) value = "\u2068" + value + "\u2069";
  return FillText(TextIn(key, languageId), isolated);
}

std::string YyText(const std::string& key, const TextValues& values) { return YyText(key, values, GSave::YyID); }

std::string FillText(std::string_view pattern, const TextValues& values) {
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t i = 0;
  while (i < pattern.size()) {
    size_t open = pattern.find('{', i);
    // With no complete place left, the loop stops and the remaining text is appended unchanged
    // below.
    if (open == std::string_view::npos) break;
    size_t close = pattern.find('}', open + 1);
    if (close == std::string_view::npos) break;
    out.append(pattern.substr(i, open - i));
    std::string_view place = pattern.substr(open + 1, close - open - 1);
    const std::string* value = nullptr;
    // The search runs to the end, so the last of two values with the same name wins.
    for (const auto& [name, text] : values)
      if (name == place) value = &text;
    if (value) out += *value;
    else out.append(pattern.substr(open, close - open + 1));
    // Goes on after the place in the pattern, so braces inside an inserted value are not expanded.
    i = close + 1;
  }
  out.append(pattern.substr(i));
  return out;
}

}  // namespace GMethod
