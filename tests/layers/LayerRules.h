#pragma once
// Reads the table of allowed include arrows (layers.txt at the top of the
// source tree) and checks #include lines against it.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct Table {
  // Layer (named by its first folder) -> the layers it may include.
  std::map<std::string, std::set<std::string>> allowed;
  // Folder -> its layer, and the folders in table order.
  std::map<std::string, std::string> layerOf;
  std::vector<std::string> folders;
};

// "folder [folder ...]: folder folder ..." per line: the folders before the
// colon form one layer and may include each other; the folders after it are
// the ones below that it may include. '#' starts a comment. Problems with
// the table itself (a folder named twice, an arrow to an unknown folder) go
// to `errors`.
Table ParseTable(const std::string& text, std::vector<std::string>& errors);

// The layer of the listed folder a path lies in (the longest listed
// prefix), or "".
std::string FolderOf(const Table& table, const std::string& path);

// One message per disallowed #include of the file `path` (relative to the
// source tree) whose text is `text`: "path:line: ...".
std::vector<std::string> CheckFile(const Table& table, const std::string& path, const std::string& text);

// A cycle among the arrows as "a -> b -> a", or "" when there is none.
std::string FindCycle(const Table& table);

}  // namespace layers
