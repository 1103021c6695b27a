/*
 * ParseTable turns the text of layers.txt into layers and the arrows between them, and the other
 * functions work on that table. A layer goes by the name of its first folder, and arrows are
 * stored between layers, not folders. CheckFile uses FolderOf to map both the file and each quoted
 * include to a layer, then looks for an arrow; FindCycle walks the arrows depth first. Problems
 * are returned as text, and the caller decides what to do with them.
 */
#include "tests/layers/LayerRules.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace layers {

Table ParseTable(const std::string& text, std::vector<std::string>& errors) {
  Table table;
  // Arrows wait here until all lines are read, so a line may point to a folder that is listed
  // further down.
  std::vector<std::pair<std::string, std::vector<std::string>>> rows;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Without a '#' find gives npos, and substr then keeps the whole line.
    line = line.substr(0, line.find('#'));
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      if (line.find_first_not_of(" \t\r") != std::string::npos)
        errors.push_back("layers.txt:" + std::to_string(number) + ": a line needs \"folder: folders below it\"");
      continue;
    }
    std::istringstream members(line.substr(0, colon));
    std::string layer;
    for (std::string folder; members >> folder;) {
      if (layer.empty()) layer = folder;
      if (table.layerOf.count(folder))
        errors.push_back("layers.txt:" + std::to_string(number) + ": " + folder + " is listed twice");
      table.layerOf[folder] = layer;
      table.folders.push_back(folder);
    }
    std::istringstream deps(line.substr(colon + 1));
    std::vector<std::string> below;
    for (std::string dep; deps >> dep;) below.push_back(dep);
    rows.emplace_back(layer, below);
  }
  for (const auto& [layer, below] : rows) {
    // Taking the reference creates the entry even when nothing follows the colon, as in "low:".
    // CheckFile and FindCycle read it with at(), which throws on a missing layer.
    auto& allowed = table.allowed[layer];
    for (const std::string& dep : below) {
      auto it = table.layerOf.find(dep);
      if (it == table.layerOf.end()) errors.push_back("layers.txt: " + layer + " -> " + dep + ": " + dep + " is not a listed folder");
      else allowed.insert(it->second);
    }
  }
  return table;
}

std::string FolderOf(const Table& table, const std::string& path) {
  std::string best;
  // The added "/" keeps folder "core/a" from matching "core/ab/X.h". Of nested folders the longest
  // match wins, whatever their order in the table.
  for (const std::string& folder : table.folders)
    if (path.compare(0, folder.size() + 1, folder + "/") == 0 && folder.size() > best.size()) best = folder;
  return best.empty() ? best : table.layerOf.at(best);
}

std::vector<std::string> CheckFile(const Table& table, const std::string& path, const std::string& text) {
  std::vector<std::string> problems;
  const std::string from = FolderOf(table, path);
  if (from.empty()) return {path + ": lies in no folder of layers.txt"};
  const std::set<std::string>& below = table.allowed.at(from);
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 8, "#include") != 0) continue;
    const size_t open = line.find('"', start);
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos) continue;  // <system> headers
    const std::string included = line.substr(open + 1, close - open - 1);
    const std::string to = FolderOf(table, included);
    // An include that lies in no listed folder is accepted. Arrows do not chain: with "high: mid"
    // and "mid: low", high may not include low.
    if (to.empty() || to == from || below.count(to)) continue;
    problems.push_back(path + ":" + std::to_string(number) + ": " + from + " may not include " + to + " (\"" +
                       included + "\"); see layers.txt");
  }
  return problems;
}

std::string FindCycle(const Table& table) {
  // A layer not seen yet reads as 0, because operator[] creates missing entries with that value.
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::string cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    for (const std::string& dep : table.allowed.at(folder)) {
      if (!table.allowed.count(dep)) continue;
      // A layer still on the path has been reached again. The cycle starts at its place there, so
      // a lead-in is dropped: path x, a, b with an arrow from b to a gives "a -> b -> a".
      if (state[dep] == 1) {
        auto it = std::find(path.begin(), path.end(), dep);
        for (; it != path.end(); ++it) cycle += *it + " -> ";
        cycle += dep;
        return true;
      }
      if (state[dep] == 0 && visit(dep)) return true;
    }
    path.pop_back();
    // A finished layer leads to no cycle, so later arrows to it need no second walk.
    state[folder] = 2;
    return false;
  };
  // Every layer is tried as a start, since one walk reaches only the layers below it.
  for (const auto& [layer, below] : table.allowed)
    if (state[layer] == 0 && visit(layer)) return cycle;
  return "";
}

}  // namespace layers
