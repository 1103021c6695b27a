#pragma once
// Errors of the document store. Messages name the file but never the
// password or the key.
#include <stdexcept>
#include <string>

namespace docdb {

enum class ErrorKind {
  // The file is not a database this password opens: a wrong password, a
  // damaged first page, or a file that is no database at all. SQLCipher
  // cannot tell these apart.
  NotADatabase,
  // The password opened the file but a page or the schema is damaged.
  Damaged,
  // A stored document is not JSON, or does not map to the record type.
  BadDocument,
  // The linked SQLite has no encryption; nothing may be written with it.
  NoEncryption,
  // Another connection holds the file locked.
  Busy,
  // The file or its directory cannot be created, read or written.
  Io,
  // A bad argument from the caller (a collection name, a document shape).
  InvalidArgument,
  Other,
};

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message, int sqliteCode = 0)
      : std::runtime_error(message), kind_(kind), sqliteCode_(sqliteCode) {}
  ErrorKind Kind() const { return kind_; }
  int SqliteCode() const { return sqliteCode_; }
  // The file exists but its contents cannot be used: keeping it as it is
  // will never make it readable with this password.
  bool Unreadable() const {
    return kind_ == ErrorKind::NotADatabase || kind_ == ErrorKind::Damaged || kind_ == ErrorKind::BadDocument;
  }

 private:
  ErrorKind kind_;
  int sqliteCode_;
};

}  // namespace docdb
