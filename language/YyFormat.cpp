#include "language/YyFormat.h"

#include "language/MyText.h"
#include "language/YyTable.h"
#include "hubs/GVar.h"

std::string YyFormat(std::string_view text, const YyArgs& args) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('{', i);
    if (open == std::string_view::npos) break;
    size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    out.append(text.substr(i, open - i));
    std::string_view name = text.substr(open + 1, close - open - 1);
    const std::string* value = nullptr;
    for (const auto& [argName, argValue] : args)
      if (argName == name) value = &argValue;
    if (value) out += *value;
    else out.append(text.substr(open, close - open + 1));
    i = close + 1;
  }
  out.append(text.substr(i));
  return out;
}

std::string YyFormatKey(const std::string& key, const YyArgs& args, int id) {
  const std::string text = YyTable::Lookup(GVar::YyDictionary.get(), key, id);
  if (id != MyText::kArabicId) return YyFormat(text, args);
  // A Latin name or a number inside a right-to-left sentence would otherwise
  // take the punctuation around it into its own direction and reorder the
  // words: each value is isolated (first strong isolate ... pop isolate).
  YyArgs isolated = args;
  for (auto& [name, value] : isolated) value = "\u2068" + value + "\u2069";
  return YyFormat(text, isolated);
}
