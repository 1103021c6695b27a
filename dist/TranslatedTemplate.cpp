/*
 * Expands a template line by line: a line without a placeholder is copied, and one with a
 * placeholder is repeated for each language, escaped for the file kind and tagged unless English.
 * The first missing key or translation ends the work with an empty result and `error` set. An
 * empty template also gives an empty result, so callers test `error`.
 */
#include "dist/TranslatedTemplate.h"

namespace {

std::string EscapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// The backslash starts an escape in a desktop entry and a value ends with its line, so both
// characters are escaped.
std::string EscapeDesktop(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

// The line with its text in place, tagged for `language` unless English.
std::string Localised(std::string line, size_t at, size_t length, const std::string& text, int language,
                      TemplateKind kind) {
  bool desktop = kind == TemplateKind::DesktopEntry;
  // The text goes in first, while `at` still fits the line; inserting the tag ahead of it would
  // shift the placeholder.
  line.replace(at, length, desktop ? EscapeDesktop(text) : EscapeXml(text));
  if (language == 0) return line;
  std::string tag = kLocaleTags[language];
  if (desktop) {
    size_t equals = line.find('=');
    if (equals != std::string::npos) line.insert(equals, "[" + tag + "]");
  } else {
    size_t close = line.find('>');
    if (close != std::string::npos) line.insert(close, " xml:lang=\"" + tag + "\"");
  }
  return line;
}

}  // namespace

// `error` is written only on failure, so it must be empty on entry.
std::string ExpandTranslations(std::string_view templateText, const YyTable::Table& table, TemplateKind kind,
                               std::string& error) {
  std::string out;
  size_t start = 0;
  while (start < templateText.size()) {
    size_t end = templateText.find('\n', start);
    // A last line without a line break runs to the end of the text and gains one in the output.
    if (end == std::string_view::npos) end = templateText.size();
    std::string line(templateText.substr(start, end - start));
    start = end + 1;
    size_t open = line.find("{{"), close = line.find("}}");
    if (open == std::string::npos || close == std::string::npos || close < open) {
      out += line + "\n";
      continue;
    }
    // In "Name={{app}}" open is 5 and close is 10, so the key is the 3 characters from 7, and the
    // stretch replaced later is 7 long.
    std::string key = line.substr(open + 2, close - open - 2);
    auto entry = table.find(key);
    if (entry == table.end()) {
      error = "the language table has no key \"" + key + "\"";
      return "";
    }
    for (int language = 0; language < YyTable::LanguageCount; ++language) {
      const std::string& text = entry->second[static_cast<size_t>(language)];
      // Empty text fails for any language. Text equal to its key fails for ids 0 to 13 but is
      // accepted for 14 and 15, the two Chinese ones.
      if (text.empty() || (text == key && language < 14)) {
        error = "\"" + key + "\" is not translated into " + kLocaleTags[language];
        return "";
      }
      out += Localised(line, open, close + 2 - open, text, language, kind) + "\n";
    }
  }
  return out;
}
