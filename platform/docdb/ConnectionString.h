#pragma once
// "filename=<path>;password=<password>": how the game names its database.
// The password runs to the end of the text, so it may hold ';' but must
// come last.
#include <string>
#include <string_view>

namespace docdb {

struct ConnectionString {
  std::string filename;
  std::string password;

  static ConnectionString Parse(std::string_view text);
};

}  // namespace docdb
