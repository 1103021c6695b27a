#include "platform/docdb/Transaction.h"

#include "platform/docdb/Database.h"

namespace docdb {

Transaction::Transaction(Database& database, Mode mode) : database_(database) {
  database_.Execute(mode == Mode::Immediate ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
  if (done_ || !database_.IsOpen()) return;
  try {
    database_.Execute("ROLLBACK");
  } catch (...) {
    // A failed statement may have rolled back already; nothing is left to undo.
  }
}

void Transaction::Commit() {
  database_.Execute("COMMIT");
  done_ = true;
}

}  // namespace docdb
