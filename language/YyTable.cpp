/*
 * Reads the language table, one key and its texts per line, and answers lookups from it. Parse
 * cuts each line at the separator, brings its texts to exactly LanguageCount and notes irregular
 * lines in a LoadReport, which Summary turns into a single message. Lookup falls back to the key.
 */
#include "language/YyTable.h"

#include "language/StrLabels.h"

namespace YyTable {

void LineSet::Add(int lineNumber) {
  ++count;
  // The count goes on past ListedMax, which is how Describe knows to add the dots.
  if (first.size() < ListedMax) first.push_back(lineNumber);
}

namespace {

// "2 lines <what> (lines 4, 9)"; empty when the set is.
std::string Describe(const LineSet& set, std::string_view what) {
  if (set.count == 0) return {};
  std::string out = std::to_string(set.count) + (set.count == 1 ? " line " : " lines ") + std::string(what);
  out += set.first.size() > 1 ? " (lines" : " (line";
  for (size_t i = 0; i < set.first.size(); ++i) out += (i ? ", " : " ") + std::to_string(set.first[i]);
  if (static_cast<size_t>(set.count) > set.first.size()) out += ", ...";
  return out + ")";
}

}  // namespace

std::string LoadReport::Summary(std::string_view assetName) const {
  if (Clean()) return {};
  std::string out = "language table " + std::string(assetName) + ":";
  const char* joint = " ";
  for (const std::string& part : {Describe(withoutSeparator, "without \"<=>\" skipped"),
                                  Describe(fewTexts, "with fewer than 16 texts, the key stands in for the missing ones"),
                                  Describe(manyTexts, "with more than 16 texts, the extra ones dropped")}) {
    if (part.empty()) continue;
    out += joint + part;
    joint = "; ";
  }
  return out;
}

std::vector<std::string> SplitTexts(std::string_view valuePart) {
  std::vector<std::string> texts;
  texts.reserve(LanguageCount);
  for (;;) {
    // Empty texts are kept, so the ones after them stay at their language's index.
    size_t cut = valuePart.find(TextSeparator);
    if (cut == std::string_view::npos) {
      texts.emplace_back(valuePart);
      return texts;
    }
    texts.emplace_back(valuePart.substr(0, cut));
    valuePart.remove_prefix(cut + 1);
  }
}

LoadReport Parse(std::string_view text, Table& table) {
  LoadReport report;
  for (;;) {
    size_t end = text.find('\n');
    // On the last line end is npos and substr takes the rest, so no closing line break is needed.
    std::string_view line = text.substr(0, end);
    int lineNumber = ++report.lines;
    if (line.find(Separator) == std::string_view::npos) {
      report.withoutSeparator.Add(lineNumber);
    } else {
      std::string key = GMethod::GetStrsFrontLabel(line, Separator);
      std::vector<std::string> texts = SplitTexts(GMethod::GetStrsBackLabel(line, Separator));
      if (texts.size() < LanguageCount) {
        report.fewTexts.Add(lineNumber);
        // A line with 3 texts gets the key at ids 3 to 15. This must precede the move of key
        // below.
        texts.resize(LanguageCount, key);
      } else if (texts.size() > LanguageCount) {
        report.manyTexts.Add(lineNumber);
        texts.resize(LanguageCount);
      }
      // When a key occurs twice, the first line wins.
      table.try_emplace(std::move(key), std::move(texts));
    }
    if (end == std::string_view::npos) return report;
    text.remove_prefix(end + 1);
  }
}

// The result refers either to the caller's key or into the table, and is valid only as long as
// that one lives.
const std::string& Lookup(const Table* table, const std::string& key, int id) {
  if (!table || id < 0) return key;
  auto it = table->find(key);
  if (it == table->end() || static_cast<size_t>(id) >= it->second.size()) return key;
  return it->second[static_cast<size_t>(id)];
}

}  // namespace YyTable
