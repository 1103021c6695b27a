#include "hubs/DbManager.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/docdb/Database.h"
#include "platform/docdb/Transaction.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

#ifndef BT_DB_PASSWORD
#error "BT_DB_PASSWORD comes from the build setting of the same name"
#endif

namespace {

std::string& DataDirOverride() { static std::string dir; return dir; }
std::string& PasswordOverride() { static std::string password; return password; }
const DbManager* handlerOwner = nullptr;

// True once the in-memory profile is the stored one (loaded, or written into
// a file that had none). Until then a save must not replace a stored record
// this run never read: a file locked by another copy of the game at start
// would otherwise lose its profile to our defaults.
bool attached = false;

std::string Password() {
  if (!PasswordOverride().empty()) return PasswordOverride();
  if (const char* env = std::getenv("BLUFF_TABLE_DB_PASSWORD"); env && *env) return env;
  return BT_DB_PASSWORD;
}

void LogLine(const std::string& text) { engine::Log::Write("DbManager: " + text); }

std::string AsideName(const std::string& file) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = file + ".broken-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

void CopyStored(const MyDB& stored, bool withName) {
  if (withName) DbManager::MyDb.Name = stored.Name;
  DbManager::MyDb.PlayerName = stored.PlayerName;
  DbManager::MyDb.Diamond = stored.Diamond;
  DbManager::MyDb.HairId = stored.HairId;
  DbManager::MyDb.CardBackPatternId = stored.CardBackPatternId;
  DbManager::MyDb.Score = stored.Score;
  DbManager::MyDb.AvatarColors = stored.AvatarColors;
  if (ClampToDrawable(DbManager::MyDb)) LogLine("the stored profile held values the game cannot draw; they are back to their defaults");
}

docdb::Database OpenStore(const std::string& connection) {
  return docdb::Database(docdb::ConnectionString::Parse(connection));
}

}  // namespace

docdb::Database DbManager::OpenFile() {
  if (!handlerOwner) throw docdb::Error(docdb::ErrorKind::Other, "the profile store is not open");
  return OpenStore(handlerOwner->_filename);
}

void DbManager::SetDataDirOverride(const std::string& dir) { DataDirOverride() = dir; }
void DbManager::SetPasswordOverride(const std::string& password) { PasswordOverride() = password; }

void DbManager::Awake() {
  _dbPath = DataDirOverride().empty() ? engine::Paths::DataDir() : DataDirOverride();
  if (!_dbPath.empty() && _dbPath.back() != '/') _dbPath += '/';
  _filename = "filename=" + _dbPath + "MyDB.db;password=" + Password();
  handlerOwner = this;
  ASaveLoadData = [this](bool save) { SaveLoadData(save); };
  GetDbData();
}

DbManager::~DbManager() { OnDestroy(); }

// The handler points at this component; it must not outlive it.
void DbManager::OnDestroy() {
  if (handlerOwner != this) return;
  ASaveLoadData.Reset();
  handlerOwner = nullptr;
}

void DbManager::SaveLoadData(bool save) {
  if (save)
    SaveData();
  else
    LoadData();
}

void DbManager::GetDbData() {
  std::error_code ec;
  std::filesystem::create_directories(_dbPath, ec);
  try {
    LoadOrCreate();
    return;
  } catch (const docdb::Error& e) {
    MyDb = MyDB{};
    attached = false;
    if (!e.Unreadable()) {
      LogLine(std::string("the profile could not be loaded (") + e.what() + "); playing with a default profile");
      return;
    }
    if (!KeepAside(e.what(), "starting a fresh profile")) return;
  }
  try {
    LoadOrCreate();
  } catch (const docdb::Error& e) {
    MyDb = MyDB{};
    LogLine(std::string("a fresh profile file could not be made (") + e.what() + "); playing with a default profile");
  }
}

void DbManager::LoadOrCreate() {
  docdb::Database db = OpenStore(_filename);
  docdb::Transaction transaction(db, docdb::Transaction::Mode::Deferred);
  docdb::Collection collection = db.GetCollection(TableName);
  if (std::optional<MyDB> stored = collection.FindOne<MyDB>("Name", DName)) {
    MyDb.Id = stored->Id;
    CopyStored(*stored, true);
  } else {
    MyDb = MyDB{};
    collection.Insert(MyDb);
  }
  transaction.Commit();
  attached = true;
}

void DbManager::SaveData() {
  try {
    WriteProfile();
    return;
  } catch (const docdb::Error& e) {
    if (!e.Unreadable()) {
      LogLine(std::string("the profile was not saved (") + e.what() + ")");
      return;
    }
    if (!KeepAside(e.what(), "saving the current profile into a fresh file")) return;
  }
  attached = true;
  try {
    WriteProfile();
  } catch (const docdb::Error& e) {
    LogLine(std::string("the profile was not saved (") + e.what() + ")");
  }
}

void DbManager::WriteProfile() {
  docdb::Database db = OpenStore(_filename);
  docdb::Transaction transaction(db);
  docdb::Collection collection = db.GetCollection(TableName);
  std::optional<docdb::Document> stored = collection.FindOne("Name", DName);
  if (stored && !attached) {
    LogLine("the profile was not saved: the stored profile was never loaded in this run");
    return;
  }
  if (stored) {
    // The stored document keeps its Id and Name, and any field this
    // version does not know.
    nlohmann::json fields = MyDb;
    fields.erase("Id");
    fields.erase("Name");
    stored->update(fields);
    collection.Update(*stored);
  } else {
    MyDB record = MyDb;
    record.Name = DName;
    MyDb.Id = static_cast<int>(collection.Insert(record));
  }
  transaction.Commit();
  attached = true;
}

void DbManager::LoadData() {
  try {
    ReadProfile();
  } catch (const docdb::Error& e) {
    if (!e.Unreadable()) {
      LogLine(std::string("the profile was not reloaded (") + e.what() + ")");
      return;
    }
    // The in-memory profile is all that is left of it; the next save
    // writes it into a fresh file.
    if (KeepAside(e.what(), "keeping the current profile")) attached = true;
  }
}

void DbManager::ReadProfile() {
  docdb::Database db = OpenStore(_filename);
  docdb::Transaction transaction(db, docdb::Transaction::Mode::Deferred);
  docdb::Collection collection = db.GetCollection(TableName);
  std::optional<MyDB> stored = collection.FindOne<MyDB>("Name", DName);
  transaction.Commit();
  if (!stored) {
    LogLine("no stored profile to reload; keeping the current one");
    return;
  }
  CopyStored(*stored, false);
  attached = true;
}

std::optional<nlohmann::json> DbManager::LoadSideRecord(const std::string& name) {
  if (!handlerOwner) return std::nullopt;
  try {
    docdb::Database db = OpenStore(handlerOwner->_filename);
    docdb::Transaction transaction(db, docdb::Transaction::Mode::Deferred);
    std::optional<docdb::Document> stored = db.GetCollection(name).FindOne("Name", DName);
    transaction.Commit();
    return stored;
  } catch (const docdb::Error& e) {
    LogLine("the " + name + " record could not be loaded (" + e.what() + ")");
    return std::nullopt;
  }
}

bool DbManager::SaveSideRecord(const std::string& name, const nlohmann::json& record) {
  if (!handlerOwner) return false;
  try {
    docdb::Database db = OpenStore(handlerOwner->_filename);
    docdb::Transaction transaction(db);
    docdb::Collection collection = db.GetCollection(name);
    docdb::Document document = record;
    document["Name"] = DName;
    if (std::optional<docdb::Document> stored = collection.FindOne("Name", DName)) {
      document["Id"] = (*stored)["Id"];
      collection.Update(document);
    } else {
      collection.Insert(document);
    }
    transaction.Commit();
    return true;
  } catch (const docdb::Error& e) {
    LogLine("the " + name + " record was not saved (" + e.what() + ")");
    return false;
  }
}

bool DbManager::KeepAside(const std::string& reason, const std::string& outcome) const {
  std::string file = FilePath();
  std::string aside = AsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    LogLine("the profile file could not be read (" + reason + ") nor moved aside (" + ec.message() +
            "); it is left as it is");
    return false;
  }
  // A journal left by a crash belongs to the old file; beside a new one it
  // would be played back into it.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    if (std::filesystem::exists(file + suffix, ec)) std::filesystem::rename(file + suffix, aside + suffix, ec);
  }
  LogLine("the profile file could not be read (" + reason + "); it is kept as " + aside + "; " + outcome);
  return true;
}
