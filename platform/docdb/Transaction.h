#pragma once
// A transaction that rolls back when it goes out of scope uncommitted, so an
// error or an early return leaves the file as it was. With SQLite's rollback
// journal and synchronous=FULL a crash or power cut mid-transaction does too.
namespace docdb {

class Database;

class Transaction {
 public:
  enum class Mode {
    // Takes the write lock on the first write: for work that may only read.
    Deferred,
    // Takes the write lock at once, so a read-then-write cannot be refused
    // half way by another writer.
    Immediate,
  };
  explicit Transaction(Database& database, Mode mode = Mode::Immediate);
  // Rolls back unless committed; never throws.
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  Database& database_;
  bool done_ = false;
};

}  // namespace docdb
