#pragma once
// Texts with names and numbers in them. A text of the language table may hold
// placeholders such as "{checker}" or "{count}"; each language puts them
// where its own word order wants them, and the code fills them in by name.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using YyArgs = std::vector<std::pair<std::string, std::string>>;

// `text` with every "{name}" of `args` replaced by its value; a placeholder
// without a value stays as written, so a missing argument shows.
std::string YyFormat(std::string_view text, const YyArgs& args);
// The text of `key` in language `id` (the key itself when missing), filled in.
std::string YyFormatKey(const std::string& key, const YyArgs& args, int id);
