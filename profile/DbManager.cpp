#include "hubs/DbManager.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "hubs/StoredScores.h"
#include "hubs/TextKeys.h"
#include "platform/async/Task.h"
#include "platform/docdb/Database.h"
#include "platform/docdb/Transaction.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "profile/ProfileFiles.h"
#include "profile/ProfileNotice.h"

#ifndef BT_DB_PASSWORD
#error "BT_DB_PASSWORD comes from the build setting of the same name"
#endif

namespace {

std::string& DataDirOverride() { static std::string dir; return dir; }
std::string& PasswordOverride() { static std::string password; return password; }
const DbManager* handlerOwner = nullptr;

// True once the in-memory profile is the stored one (loaded, or written into
// a file that had none). Until then a save must not replace a stored record
// this run never read: a file another program held locked at start would
// otherwise lose its profile to our defaults. The first save or reload
// loads it instead.
bool attached = false;

// The merging of saves (see DbManager.h): on once the store has given the
// running engine its end-of-frame write; off again while the game leaves.
bool mergeSaves = false;
bool writeThrough = false;
bool saveDue = false;
// A fresh profile (no file yet) is written once the first frame is on
// screen: until then the player has made nothing to lose, and making the
// file (its key derived, a durable write) would hold the first frame up.
// Anything that reads or writes the file before then writes it first.
bool creationDue = false;
size_t profileWrites = 0;
size_t savesAsked = 0;

std::string Password() {
  if (!PasswordOverride().empty()) return PasswordOverride();
  if (const char* env = std::getenv("BLUFF_TABLE_DB_PASSWORD"); env && *env) return env;
  return BT_DB_PASSWORD;
}

std::string FolderOfTheStore() {
  std::string dir = DataDirOverride().empty() ? engine::Paths::DataDir() : DataDirOverride();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

void LogLine(const std::string& text) { engine::Log::Write("DbManager: " + text); }

// The player is told once a run; the log gets every failure.
void Failed(const std::string& text) {
  LogLine(text);
  ProfileNotice::Tell(TextKeys::ProfileNotSaved, text + "; progress of this run may be lost");
}

void CopyStored(const MyDB& stored, bool withName) {
  if (withName) DbManager::MyDb.Name = DbManager::DName;
  DbManager::MyDb.PlayerName = stored.PlayerName;
  DbManager::MyDb.Diamond = stored.Diamond;
  DbManager::MyDb.HairId = stored.HairId;
  DbManager::MyDb.CardBackPatternId = stored.CardBackPatternId;
  DbManager::MyDb.Score = stored.Score;
  DbManager::MyDb.AvatarColors = stored.AvatarColors;
}

docdb::Database OpenStore(const docdb::ConnectionString& connection) { return docdb::Database(connection); }

// Opening the encrypted file costs many times a read or a write of it, and a
// start reads it several times (the profile, the records beside it, the
// round in play): the run keeps one connection while the path still names
// the file it opened. A file moved aside, removed or replaced gets a
// connection of its own, and so does the next use after a failure.
struct KeptConnection {
  std::optional<docdb::Database> db;
  dev_t device = 0;
  ino_t inode = 0;
};
KeptConnection& Kept() { static KeptConnection kept; return kept; }

void DropConnection() { Kept().db.reset(); }

docdb::Database& ConnectionTo(const docdb::ConnectionString& connection, const std::string& path) {
  KeptConnection& kept = Kept();
  struct stat now {};
  if (kept.db && ::stat(path.c_str(), &now) == 0 && now.st_dev == kept.device && now.st_ino == kept.inode)
    return *kept.db;
  kept.db.reset();
  kept.db.emplace(OpenStore(connection));
  kept.device = 0;
  kept.inode = 0;
  if (::stat(path.c_str(), &now) == 0) {
    kept.device = now.st_dev;
    kept.inode = now.st_ino;
  }
  return *kept.db;
}

engine::Task<> CreateOnceTheFirstFrameIsShown() {
  co_await engine::NextFrame();  // the first frame
  co_await engine::NextFrame();
  DbManager::WriteDueSave();
}

engine::Task<> NoticeOnceTheSceneRuns() {
  // The message box and the language table are ready after every
  // component's scene start.
  co_await engine::NextFrame();
  ProfileNotice::SceneReady();
}

}  // namespace

void DbManager::WriteDueSave() {
  if (!(saveDue || creationDue) || !handlerOwner) return;
  saveDue = false;
  const_cast<DbManager*>(handlerOwner)->SaveNow();
}

bool DbManager::NothingStoredYet() { return creationDue && handlerOwner; }

size_t DbManager::ProfileWrites() { return profileWrites; }
size_t DbManager::SavesAsked() { return savesAsked; }

docdb::Database& DbManager::OpenFile() {
  WriteDueSave();
  if (!handlerOwner) throw docdb::Error(docdb::ErrorKind::Other, "the profile store is not open");
  return handlerOwner->Connection();
}

docdb::Database& DbManager::Connection() const { return ConnectionTo(_filename, FilePath()); }

std::optional<nlohmann::json> DbManager::LoadSideRecord(const std::string& name) {
  if (!handlerOwner || NothingStoredYet()) return std::nullopt;
  WriteDueSave();
  try {
    docdb::Database& db = handlerOwner->Connection();
    docdb::Transaction transaction(db, docdb::Transaction::Mode::Deferred);
    // A record never saved is not there: reading it writes nothing.
    std::optional<docdb::Document> stored;
    if (db.HasCollection(name)) stored = db.GetCollection(name).FindOne("Name", DName);
    transaction.Commit();
    return stored;
  } catch (const docdb::Error& e) {
    DropConnection();
    LogLine("the " + name + " record could not be loaded (" + e.what() + ")");
    return std::nullopt;
  }
}

bool DbManager::SaveSideRecord(const std::string& name, const nlohmann::json& record) {
  if (!handlerOwner) return false;
  // The profile first, as it was asked for first: a stop between the two
  // writes leaves them in the order the game made them.
  WriteDueSave();
  try {
    docdb::Database& db = handlerOwner->Connection();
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
    DropConnection();
    LogLine("the " + name + " record was not saved (" + e.what() + ")");
    return false;
  }
}

void DbManager::PrepareKey() {
  // A fresh profile's key is first needed once the first frame is shown:
  // derived before it, it would only take the core from it.
  std::error_code ec;
  if (engine::Engine::Active() && !std::filesystem::exists(FolderOfTheStore() + "MyDB.db", ec)) return;
  try {
    docdb::Database::PrepareKey(FolderOfTheStore() + "MyDB.db", Password());
  } catch (const docdb::Error&) {
    // The open derives the key itself, and tells what fails.
  }
}

bool DbManager::EmptyFile(const std::string& path) {
  try {
    docdb::Database db(path, Password());
    docdb::Transaction transaction(db);
    db.DropAllCollections();
    transaction.Commit();
    return true;
  } catch (const docdb::Error& e) {
    LogLine(std::string("the profile file could not be emptied (") + e.what() + ")");
    return false;
  }
}

void DbManager::SetDataDirOverride(const std::string& dir) { DataDirOverride() = dir; }
void DbManager::SetPasswordOverride(const std::string& password) { PasswordOverride() = password; }

void DbManager::Awake() {
  DropConnection();
  _dbPath = FolderOfTheStore();
  _filename = docdb::ConnectionString{FilePath(), Password()};
  handlerOwner = this;
  ASaveLoadData = [this](bool save) { SaveLoadData(save); };
  saveDue = false;
  creationDue = false;
  writeThrough = engine::Lifecycle::InBackground();
  _lifecycleToken = engine::Lifecycle::AChanged().Add([this](engine::LifecycleEvent event) { OnLifecycle(event); });
  mergeSaves = false;
  if (engine::Engine* running = engine::Engine::Active()) {
    // A fresh profile's saves wait with its first record for the first frame.
    running->AddLayoutPass([] {
      if (!creationDue) WriteDueSave();
    });
    mergeSaves = true;
  }
  GetDbData();
}

// Added before the game's own lifecycle handlers, so the saves they ask for
// on the way out are written at once.
void DbManager::OnLifecycle(engine::LifecycleEvent event) {
  using E = engine::LifecycleEvent;
  switch (event) {
    case E::WillEnterBackground:
    case E::DidEnterBackground:
    case E::Terminating:
    case E::QuitRequested:
      writeThrough = true;
      WriteDueSave();
      break;
    case E::DidEnterForeground:
      writeThrough = false;
      break;
    case E::WillEnterForeground:
    case E::LowMemory:
      break;
  }
}

void DbManager::Start() { engine::Spawn(NoticeOnceTheSceneRuns()); }

DbManager::~DbManager() { OnDestroy(); }

// The handler points at this component; it must not outlive it.
void DbManager::OnDestroy() {
  if (handlerOwner != this) return;
  WriteDueSave();
  DropConnection();
  engine::Lifecycle::AChanged().Remove(_lifecycleToken);
  _lifecycleToken = 0;
  ASaveLoadData.Reset();
  handlerOwner = nullptr;
  mergeSaves = false;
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
    DropConnection();
    MyDb = MyDB{};
    attached = false;
    if (!e.Unreadable()) {
      Failed(std::string("the profile could not be loaded (") + e.what() + "); playing with a default profile");
      return;
    }
    std::string aside = KeepAside(e.what(), "starting a fresh profile");
    if (aside.empty()) return;
    ProfileNotice::Tell(TextKeys::ProfileSetAside, std::string("the profile could not be read (") + e.what() +
                                                       "); it is kept as " + aside + " and a fresh profile starts");
  }
  try {
    LoadOrCreate();
  } catch (const docdb::Error& e) {
    DropConnection();
    MyDb = MyDB{};
    Failed(std::string("a fresh profile file could not be made (") + e.what() + "); playing with a default profile");
  }
}

void DbManager::LoadOrCreate() {
  StoredState state = StoredState::AsStored;
  std::error_code ec;
  if (mergeSaves && !writeThrough && !std::filesystem::exists(FilePath(), ec) && !ec) {
    MyDb = MyDB{};
    attached = true;
    creationDue = true;
    ++savesAsked;
    engine::Spawn(CreateOnceTheFirstFrameIsShown());
    return;
  }
  {
    docdb::Database& db = Connection();
    docdb::Transaction transaction(db, docdb::Transaction::Mode::Deferred);
    docdb::Collection collection = db.GetCollection(TableName);
    std::optional<docdb::Document> stored = collection.FindOne("Name", DName);
    if (!stored) {
      MyDb = MyDB{};
      collection.Insert(MyDb);
      transaction.Commit();
      ++savesAsked;
      ++profileWrites;
      attached = true;
      return;
    }
    transaction.Commit();
    MyDb.Id = stored->at("Id").get<int>();
    state = TakeStored(*stored, true);
  }
  attached = true;
  RewriteIfNeeded(state);
}

DbManager::StoredState DbManager::TakeStored(const docdb::Document& stored, bool withName) {
  std::vector<std::string> repaired;
  MyDB record = ReadRecord(stored, repaired);
  std::string list;
  for (const std::string& field : repaired) list += (list.empty() ? "" : ", ") + field;
  if (!repaired.empty())
    LogLine("the stored profile held fields the game cannot use (" + list +
            "); every other field is kept, these took their defaults or were brought into range");
  MatchEnd end = FinishInterruptedMatch(record);
  if (end == MatchEnd::Won)
    LogLine("the stored scores end a won match that was never reset: the match's diamond is paid and the scores start again");
  else if (end == MatchEnd::Lost)
    LogLine("the stored scores end a lost match that was never reset: the scores start again");
  CopyStored(record, withName);
  if (!repaired.empty()) return StoredState::Repaired;
  return end != MatchEnd::None ? StoredState::Finished : StoredState::AsStored;
}

// A repaired record is written back at once, so the file and the game agree;
// the original stays beside it first. A finished match end is saved at once
// so that it is paid only once.
void DbManager::RewriteIfNeeded(StoredState state) {
  if (state == StoredState::AsStored) return;
  if (state == StoredState::Repaired) {
    std::string error;
    std::string copy = profile_files::CopyAside(FilePath(), error);
    if (copy.empty()) {
      LogLine("the original of the repaired profile could not be copied aside (" + error +
              "); the file is left as it is until the next save");
      return;
    }
    LogLine("the original profile file is kept as " + copy);
  }
  SaveNow();
}

void DbManager::SaveData() {
  ++savesAsked;
  if (mergeSaves && !writeThrough) {
    saveDue = true;
    return;
  }
  saveDue = false;
  SaveNow();
}

void DbManager::SaveNow() {
  creationDue = false;
  if (!attached && !Reattach()) return;
  try {
    WriteProfile();
    return;
  } catch (const docdb::Error& e) {
    DropConnection();
    if (!e.Unreadable()) {
      Failed(std::string("the profile was not saved (") + e.what() + ")");
      return;
    }
    if (KeepAside(e.what(), "saving the current profile into a fresh file").empty()) return;
  }
  attached = true;
  try {
    WriteProfile();
  } catch (const docdb::Error& e) {
    DropConnection();
    Failed(std::string("the profile was not saved (") + e.what() + ")");
  }
}

// The load that failed at start, tried again before this run writes: the
// stored profile comes back, with the diamonds won meanwhile added to it.
bool DbManager::Reattach() {
  try {
    if (!ReadProfile()) attached = true;  // nothing stored: the save inserts
    return true;
  } catch (const docdb::Error& e) {
    DropConnection();
    // An unreadable file is set aside by the save that follows.
    if (e.Unreadable()) return true;
    Failed(std::string("the profile was not saved: the stored profile could not be loaded (") + e.what() + ")");
    return false;
  }
}

void DbManager::WriteProfile() {
  docdb::Database& db = Connection();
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
  ++profileWrites;
  attached = true;
}

void DbManager::LoadData() {
  WriteDueSave();
  try {
    if (!ReadProfile()) LogLine("no stored profile to reload; keeping the current one");
  } catch (const docdb::Error& e) {
    DropConnection();
    if (!e.Unreadable()) {
      LogLine(std::string("the profile was not reloaded (") + e.what() + ")");
      return;
    }
    // The in-memory profile is all that is left of it; the next save
    // writes it into a fresh file.
    if (!KeepAside(e.what(), "keeping the current profile").empty()) attached = true;
  }
}

bool DbManager::ReadProfile() {
  StoredState state = StoredState::AsStored;
  const bool wasAttached = attached;
  // The run started on the default profile, with no diamonds: all it holds
  // now were won in this run.
  const int wonMeanwhile = wasAttached ? 0 : MyDb.Diamond;
  {
    docdb::Database& db = Connection();
    docdb::Transaction transaction(db, docdb::Transaction::Mode::Deferred);
    docdb::Collection collection = db.GetCollection(TableName);
    std::optional<docdb::Document> stored = collection.FindOne("Name", DName);
    transaction.Commit();
    if (!stored) return false;
    if (!wasAttached) MyDb.Id = stored->at("Id").get<int>();
    state = TakeStored(*stored, false);
  }
  attached = true;
  if (!wasAttached) {
    LogLine("the stored profile is loaded now" +
            (wonMeanwhile > 0 ? "; the " + std::to_string(wonMeanwhile) + " diamonds won meanwhile are added to it"
                              : std::string()));
    if (wonMeanwhile > 0) {
      AddDiamonds(MyDb, wonMeanwhile);
      if (state == StoredState::AsStored) state = StoredState::Finished;
    }
  }
  RewriteIfNeeded(state);
  return true;
}

std::string DbManager::KeepAside(const std::string& reason, const std::string& outcome) const {
  DropConnection();
  std::string error;
  std::string aside = profile_files::MoveAside(FilePath(), error);
  if (aside.empty()) {
    Failed("the profile file could not be read (" + reason + ") nor moved aside (" + error + "); it is left as it is");
    return "";
  }
  LogLine("the profile file could not be read (" + reason + "); it is kept as " + aside + "; " + outcome);
  return aside;
}
