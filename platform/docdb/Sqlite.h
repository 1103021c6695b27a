#pragma once
// The one place that includes SQLCipher's header, and a prepared statement
// that finalizes itself. Internal to docdb.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/docdb/Error.h"

namespace docdb::detail {

ErrorKind KindOf(int sqliteCode);
// Throws the error `code` stands for, with SQLite's message and the file.
[[noreturn]] void Fail(sqlite3* db, int code, const std::string& path, std::string_view doing);

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql, const std::string& path);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(int index, int64_t value);
  void Bind(int index, std::string_view text);
  // True while a row is ready; false when the statement is done.
  bool Step();
  int64_t ColumnInt(int column) const;
  std::string ColumnText(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  std::string path_;
};

}  // namespace docdb::detail
