#include "platform/docdb/Sqlite.h"

namespace docdb::detail {

ErrorKind KindOf(int sqliteCode) {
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

Statement::Statement(sqlite3* db, std::string_view sql, const std::string& path) : db_(db), path_(path) {
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(statement_);
    Fail(db_, rc, path_, "prepare");
  }
}

Statement::~Statement() { sqlite3_finalize(statement_); }

void Statement::Bind(int index, int64_t value) {
  if (int rc = sqlite3_bind_int64(statement_, index, value); rc != SQLITE_OK) Fail(db_, rc, path_, "bind");
}

void Statement::Bind(int index, std::string_view text) {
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
  int size = sqlite3_column_bytes(statement_, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

}  // namespace docdb::detail
