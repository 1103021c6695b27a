/*
 * Cuts key=value parts off the front of the text until it is empty or a password has taken the
 * rest.
 */
#include "platform/docdb/ConnectionString.h"

#include <algorithm>
#include <cctype>

#include "platform/docdb/Error.h"

namespace docdb {
namespace {
bool SameKey(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

ConnectionString ConnectionString::Parse(std::string_view text) {
  ConnectionString result;
  bool haveFilename = false;
  while (!text.empty()) {
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) throw Error(ErrorKind::InvalidArgument, "connection string: a part has no '='");
    std::string_view key = text.substr(0, equals);
    text.remove_prefix(equals + 1);
    if (SameKey(key, "password")) {
      result.password = std::string(text);
      break;
    }
    // Without a ';' find gives npos, cut here to what is left: "a.db;password=x" gives 4 and drops
    // 5 characters, "a.db" gives 4 and drops 4.
    size_t end = std::min(text.find(';'), text.size());
    std::string_view value = text.substr(0, end);
    text.remove_prefix(end == text.size() ? end : end + 1);
    if (!SameKey(key, "filename"))
      throw Error(ErrorKind::InvalidArgument, "connection string: unknown key '" + std::string(key) + "'");
    result.filename = std::string(value);
    haveFilename = true;
  }
  // A repeated filename replaces the earlier one, so the last must be non-empty; a missing
  // password is accepted and stays empty.
  if (!haveFilename || result.filename.empty())
    throw Error(ErrorKind::InvalidArgument, "connection string: no filename");
  return result;
}

}  // namespace docdb
