#pragma once
// The language table's text format, one key to a line:
//
//   key<=>text0;text1;...;text15
//
// - Lines end at LF only; a CR before the LF stays as the end of the last text.
// - The key is everything before the first "<=>"; later "<=>" belong to the
//   texts. Texts are cut at every ";", and an empty piece is a text.
// - Nothing is trimmed; keys compare byte for byte.
// - Text i is the one for language id i (0 English ... 15 Traditional Chinese).
// - A key on several lines keeps its first line.
//
// The format has no room for a line without "<=>" or with a number of texts
// other than sixteen. Such lines never stop the load: a line without the
// separator is skipped, missing texts are filled with the key (so the
// language shows the key, as a missing key does), extra texts are dropped.
// Every entry therefore holds exactly sixteen texts. The report counts those
// lines so that the loader can say so once.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace YyTable {

inline constexpr int LanguageCount = 16;
inline constexpr std::string_view Separator = "<=>";
inline constexpr char TextSeparator = ';';

using Table = std::map<std::string, std::vector<std::string>>;

// A count of lines and the numbers (from 1) of the first few of them.
struct LineSet {
  static constexpr size_t ListedMax = 5;
  int count = 0;
  std::vector<int> first;
  void Add(int lineNumber);
};

struct LoadReport {
  int lines = 0;
  LineSet withoutSeparator;
  LineSet fewTexts;
  LineSet manyTexts;
  bool Clean() const { return withoutSeparator.count == 0 && fewTexts.count == 0 && manyTexts.count == 0; }
  // One log line naming what was skipped or filled in; empty when clean.
  std::string Summary(std::string_view assetName) const;
};

// The texts of a value part, cut at every ";".
std::vector<std::string> SplitTexts(std::string_view valuePart);
// Adds every line of `text` to `table`; keys already present keep their texts.
LoadReport Parse(std::string_view text, Table& table);
// Text `id` of `key`; the key itself when the table, the key or the id is missing.
const std::string& Lookup(const Table* table, const std::string& key, int id);

}  // namespace YyTable
