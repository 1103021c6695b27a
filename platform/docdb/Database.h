#pragma once
// A small document store over SQLCipher: one password-protected file, named
// collections of JSON documents (a table each: id INTEGER PRIMARY KEY, doc
// TEXT), found by an equality test on a field.
//
// Opening: SQLCipher notices a wrong key only at the first statement, so the
// constructor reads the schema at once and a wrong password fails there with
// ErrorKind::NotADatabase, never as an empty database. The key is the one
// SQLCipher would derive from the password and the salt in the file's first
// 16 bytes (see KeyDerivation.h), given as a raw key with that salt; a new
// file gets a fresh random salt the same way. A SQLite without encryption
// (`PRAGMA cipher_version` empty) is refused before anything is written.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/docdb/Collection.h"
#include "platform/docdb/ConnectionString.h"
#include "platform/docdb/Error.h"
#include "platform/docdb/KeyDerivation.h"

struct sqlite3;

namespace docdb {

namespace detail {
class Statement;
class StatementCache;
}  // namespace detail

enum class KeyMode {
  // The raw key derived here, cached per password and salt: the fast open.
  DerivedKey,
  // The passphrase handed to SQLCipher, which derives the key itself on
  // every open (tens of milliseconds).
  Passphrase,
};

struct OpenOptions {
  KeyMode keyMode = KeyMode::DerivedKey;
  // How long a statement waits for another connection's lock.
  int busyTimeoutMs = 250;
};

class Database {
 public:
  Database(const std::string& path, std::string_view password, OpenOptions options = {});
  explicit Database(const ConnectionString& connection, OpenOptions options = {});
  ~Database();
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Starts deriving, on another thread, the key the next open of `path` with
  // `password` needs (the salt of the file, or the one a new file there will
  // get), so that the open does not wait the whole derivation.
  static void PrepareKey(const std::string& path, std::string_view password);
  // How many opens this process has tried.
  static size_t Opens();

  // The collection `name`, created when missing. A name is an identifier
  // (letters, digits, '_', not starting with a digit or "sqlite_") since it
  // becomes a table name.
  Collection GetCollection(std::string_view name);
  // Whether the collection was ever made: a reader of one that was not finds
  // nothing without writing the file.
  bool HasCollection(std::string_view name);
  static bool IsValidCollectionName(std::string_view name);

  // Drops every collection: the file holds no data, as a new one, and keeps
  // its salt.
  void DropAllCollections();
  // A statement without parameters, for pragmas and transactions.
  void Execute(std::string_view sql);
  // Closes now; the destructor does it otherwise. A file the open created
  // that is still empty is removed.
  void Close() noexcept;
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }
  // The SQLCipher connection, for tools and benchmarks that need plain SQL.
  sqlite3* Handle() const { return db_.get(); }

 private:
  friend class Collection;
  struct Closer {
    void operator()(sqlite3* db) const noexcept;
  };
  // A statement of this connection, prepared once and kept for the next use.
  detail::Statement Prepared(std::string_view sql);
  void RequireCipher();
  // The salt of the raw key applied; none for a passphrase.
  std::optional<Salt> ApplyKey(std::string_view password, KeyMode mode);
  void RemoveIfNeverWritten() noexcept;

  std::unique_ptr<sqlite3, Closer> db_;
  // Finalized before the connection closes (Close).
  std::unique_ptr<detail::StatementCache> statements_;
  std::string path_;
  // The file did not exist before this connection opened it.
  bool created_ = false;
};

}  // namespace docdb
