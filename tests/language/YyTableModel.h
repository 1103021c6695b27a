/*
 * Read splits a text into lines, keys and texts and counts the lines that do not fit. Disagreement
 * runs YyTable::Parse and Read on the same text, then compares counts, summary, table and lookups
 * in that order, so the first mismatch is the one reported.
 */
#pragma once
// A second, deliberately plain reading of the language table format, char by
// char, for the randomised tests to hold YyTable::Parse against. Returns an
// empty string when the parse agrees with it, else what differs.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "language/YyTable.h"

namespace yy_model {

struct Expected {
  YyTable::Table table;
  int lines = 0, withoutSeparator = 0, fewTexts = 0, manyTexts = 0;
};

inline Expected Read(std::string_view text) {
  Expected out;
  // One line exists before any character is read, so the empty text is one line, and "a\n" is two
  // lines, the second empty and without a separator.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  out.lines = static_cast<int>(lines.size());
  for (const std::string& line : lines) {
    size_t at = std::string::npos;
    // The bound is written as i + 2 < size because size() is unsigned: size() - 2 would wrap
    // around on a line shorter than two characters.
    for (size_t i = 0; i + 2 < line.size(); ++i)
      if (line[i] == '<' && line[i + 1] == '=' && line[i + 2] == '>') { at = i; break; }
    if (at == std::string::npos) { ++out.withoutSeparator; continue; }
    std::string key = line.substr(0, at);
    std::vector<std::string> texts(1);
    for (size_t i = at + 3; i < line.size(); ++i) {
      if (line[i] == ';') texts.emplace_back();
      else texts.back() += line[i];
    }
    // Padding to exactly sixteen here keeps a short line out of the next test: "k<=>a" becomes "a"
    // and fifteen times "k".
    if (texts.size() < 16) { ++out.fewTexts; while (texts.size() < 16) texts.push_back(key); }
    if (texts.size() > 16) { ++out.manyTexts; texts.resize(16); }
    // The first line of a key wins, yet a repeated line has already been counted above.
    if (!out.table.count(key)) out.table[key] = texts;
  }
  return out;
}

inline std::string Disagreement(std::string_view text) {
  YyTable::Table table;
  YyTable::LoadReport report = YyTable::Parse(text, table);
  Expected want = Read(text);
  if (report.lines != want.lines) return "line count";
  if (report.withoutSeparator.count != want.withoutSeparator) return "lines without separator";
  if (report.fewTexts.count != want.fewTexts) return "lines with fewer texts";
  if (report.manyTexts.count != want.manyTexts) return "lines with more texts";
  if (report.Clean() != report.Summary("t").empty()) return "summary against clean";
  if (table != want.table) return "table content";
  for (const auto& [key, texts] : table) {
    if (texts.size() != YyTable::LanguageCount) return "entry without sixteen texts";
    // The ids run one step past both ends, to -1 and LanguageCount, where the key itself must come
    // back.
    for (int id = -1; id <= YyTable::LanguageCount; ++id) {
      const std::string& got = YyTable::Lookup(&table, key, id);
      const std::string& expected = id >= 0 && id < YyTable::LanguageCount ? texts[static_cast<size_t>(id)] : key;
      if (got != expected) return "lookup of a present key";
    }
  }
  std::string absent = std::string(text.substr(0, 7)) + "\n";  // no key holds a line feed
  // The addresses are compared, so an equal copy of the key would fail too.
  if (&YyTable::Lookup(&table, absent, 0) != &absent) return "lookup of an absent key";
  return {};
}

}  // namespace yy_model
