#pragma once
// The one place that includes SQLCipher's header, and a prepared statement
// that finalizes itself. Internal to docdb.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/docdb/Error.h"

namespace docdb::detail {

ErrorKind KindOf(int sqliteCode);
// Throws the error `code` stands for, with SQLite's message and the file.
[[noreturn]] void Fail(sqlite3* db, int code, const std::string& path, std::string_view doing);

// A connection's prepared statements, kept by their text: a save runs the
// same few statements each time, and parsing one costs more than running
// it. SQLite prepares a kept statement again by itself when the schema has
// changed since (another connection's too). A statement in use is taken out,
// so that a nested use of the same text prepares one of its own.
class StatementCache {
 public:
  StatementCache() = default;
  ~StatementCache() { Clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // A kept statement of exactly this text, now the caller's; null if none.
  sqlite3_stmt* Take(std::string_view sql);
  // Keeps `statement`, reset and with its bindings cleared; the least
  // recently kept goes when the cache is full.
  void Give(sqlite3_stmt* statement) noexcept;
  // Finalizes every kept statement (before the connection closes).
  void Clear() noexcept;

 private:
  static constexpr size_t kMaxKept = 16;
  std::vector<sqlite3_stmt*> kept_;
};

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql, const std::string& path);
  // Takes the statement from `cache`, or prepares it, and gives it back when
  // done.
  Statement(sqlite3* db, StatementCache& cache, std::string_view sql, const std::string& path);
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
  void Prepare(std::string_view sql);

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  StatementCache* cache_ = nullptr;
  std::string path_;
};

}  // namespace docdb::detail
