/*
 * Turns SQLite result codes into thrown errors and runs prepared statements for one connection. A
 * Statement takes its handle from a StatementCache or prepares it, is bound and stepped, and on
 * destruction gives the handle back or finalizes it. Any prepare, bind or step that fails ends in
 * Fail, which throws with the file's path in the message.
 */
#include "platform/docdb/Sqlite.h"

namespace docdb::detail {

ErrorKind KindOf(int sqliteCode) {
  // The low byte is the primary code; extended codes add detail above it. SQLITE_IOERR_READ is
  // 266, and 266 & 0xFF is 10, SQLITE_IOERR, so it maps to Io.
  switch (sqliteCode & 0xFF) {
    case SQLITE_NOTADB: return ErrorKind::NotADatabase;
    case SQLITE_CORRUPT: return ErrorKind::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorKind::Busy;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_PROTOCOL: return ErrorKind::Io;
    case SQLITE_RANGE:
    case SQLITE_MISUSE: return ErrorKind::InvalidArgument;
    default: return ErrorKind::Other;
  }
}

void Fail(sqlite3* db, int code, const std::string& path, std::string_view doing) {
  ErrorKind kind = KindOf(code);
  std::string message = path + ": " + std::string(doing) + ": ";
  if (kind == ErrorKind::NotADatabase)
    message += "file is not a database or the password is wrong";
  else
    message += db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  throw Error(kind, message, code);
}

sqlite3_stmt* StatementCache::Take(std::string_view sql) {
  // Newest first; testing i before the decrement keeps the unsigned index from wrapping when
  // nothing is kept.
  for (size_t i = kept_.size(); i-- > 0;) {
    sqlite3_stmt* statement = kept_[i];
    if (std::string_view(sqlite3_sql(statement)) != sql) continue;
    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
    return statement;
  }
  return nullptr;
}

void StatementCache::Give(sqlite3_stmt* statement) noexcept {
  // A failed step reports its error again at the reset; it was thrown then.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  // Handles are appended, so the front is the oldest; dropping it first holds the list at
  // kMaxKept.
  if (kept_.size() == kMaxKept) {
    sqlite3_finalize(kept_.front());
    kept_.erase(kept_.begin());
  }
  kept_.push_back(statement);
}

void StatementCache::Clear() noexcept {
  for (sqlite3_stmt* statement : kept_) sqlite3_finalize(statement);
  kept_.clear();
}

Statement::Statement(sqlite3* db, std::string_view sql, const std::string& path) : db_(db), path_(path) {
  Prepare(sql);
}

Statement::Statement(sqlite3* db, StatementCache& cache, std::string_view sql, const std::string& path)
    : db_(db), statement_(cache.Take(sql)), path_(path) {
  if (!statement_) Prepare(sql);
  // Set after a miss too, so a newly prepared statement joins the cache when this object ends.
  cache_ = &cache;
}

void Statement::Prepare(std::string_view sql) {
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
  if (rc != SQLITE_OK) {
    // Fail throws out of the constructor, so ~Statement will not run to release the handle.
    sqlite3_finalize(statement_);
    Fail(db_, rc, path_, "prepare");
  }
}

Statement::~Statement() {
  if (cache_ && statement_) cache_->Give(statement_);
  else sqlite3_finalize(statement_);
}

void Statement::Bind(int index, int64_t value) {
  if (int rc = sqlite3_bind_int64(statement_, index, value); rc != SQLITE_OK) Fail(db_, rc, path_, "bind");
}

void Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT has SQLite copy the text, so the view need not live until Step.
  int rc = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) Fail(db_, rc, path_, "bind");
}

bool Statement::Step() {
  int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(db_, rc, path_, "step");
}

int64_t Statement::ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::ColumnText(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  // Asked after the text, since fetching that may convert the value and change its byte count.
  int size = sqlite3_column_bytes(statement_, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

}  // namespace docdb::detail
