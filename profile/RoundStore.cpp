/*
 * Keeps one round document per profile name. Save and SetAside both write it through the same
 * helper inside a transaction, and Load reads it back. Database errors are caught and logged here,
 * so the callers see a failed read as no round and get no result from a failed write.
 */
#include "profile/RoundStore.h"

#include <ctime>

#include "hubs/DbManager.h"
#include "hubs/DbManager.h"
#include "hubs/TextKeys.h"
#include "platform/docdb/Database.h"
#include "platform/docdb/Transaction.h"
#include "platform/engine/Log.h"
#include "profile/ProfileNotice.h"

namespace {

const char* const kCollection = "Round";
const char* const kBroken = "RoundBroken";

void LogLine(const std::string& text) { engine::Log::Write("RoundStore: " + text); }

// Carries the stored document's Id over so that Update replaces that document; repeated saves then
// keep one document instead of adding more. Both callers hold an open transaction, which keeps the
// lookup and the write together.
void Write(docdb::Collection& collection, const nlohmann::json& round) {
  std::optional<docdb::Document> stored = collection.FindOne("Name", DbManager::DName);
  docdb::Document document{{"Name", DbManager::DName}, {"Round", round}};
  if (stored) {
    document["Id"] = (*stored)["Id"];
    collection.Update(document);
  } else {
    collection.Insert(document);
  }
}

}  // namespace

namespace RoundStore {

void Save(const nlohmann::json& round) {
  try {
    docdb::Database& db = DbManager::OpenFile();
    docdb::Transaction transaction(db);
    docdb::Collection collection = db.GetCollection(kCollection);
    Write(collection, round);
    transaction.Commit();
  } catch (const docdb::Error& e) {
    LogLine(std::string("the round was not saved (") + e.what() + ")");
    // Load and SetAside only log their failures; a failed save also goes to the player.
    ProfileNotice::Tell(TextKeys::ProfileNotSaved, std::string("the round in play was not saved (") + e.what() + ")");
  }
}

std::optional<nlohmann::json> Load() {
  // Asked before OpenFile, so looking for a round does not go on to open the file when nothing is
  // stored.
  if (DbManager::NothingStoredYet()) return std::nullopt;
  try {
    docdb::Database& db = DbManager::OpenFile();
    docdb::Transaction transaction(db, docdb::Transaction::Mode::Deferred);
    // No round ever saved: reading writes nothing.
    std::optional<docdb::Document> stored;
    if (db.HasCollection(kCollection)) stored = db.GetCollection(kCollection).FindOne("Name", DbManager::DName);
    transaction.Commit();
    if (!stored) return std::nullopt;
    // A document without its round gives an empty object, not nullopt, so the caller can tell a
    // damaged record from none.
    if (!stored->contains("Round")) return nlohmann::json::object();
    return (*stored)["Round"];
  } catch (const docdb::Error& e) {
    LogLine(std::string("the saved round could not be read (") + e.what() + ")");
    return std::nullopt;
  }
}

void SetAside(const nlohmann::json& round, const std::string& why) {
  try {
    docdb::Database& db = DbManager::OpenFile();
    docdb::Transaction transaction(db);
    docdb::Collection broken = db.GetCollection(kBroken);
    broken.Insert(docdb::Document{{"Round", round}, {"Why", why}, {"Time", static_cast<int64_t>(std::time(nullptr))}});
    docdb::Collection collection = db.GetCollection(kCollection);
    // Clearing stores a round with phase "none" and keeps the document, so a later Load returns
    // this object and not nullopt. It shares the transaction with the copy above, so the round is
    // not cleared without its copy being kept.
    Write(collection, nlohmann::json{{"phase", "none"}});
    transaction.Commit();
    LogLine("the saved round could not be used (" + why + "); it is kept in \"RoundBroken\" and a new round starts");
  } catch (const docdb::Error& e) {
    LogLine(std::string("the damaged round could not be set aside (") + e.what() + ")");
  }
}

}  // namespace RoundStore
