#pragma once
// The profile store: holds the live profile `MyDb` and keeps it in the
// encrypted file "MyDB.db" in the data directory (collection "MyData", the
// record whose Name is "Tarvix"). Raise `ASaveLoadData(true)` to save the
// whole profile, `ASaveLoadData(false)` to reload it from the file. Every
// operation works in one transaction; each opens the file and closes it
// again, except the records beside the profile, which keep one connection
// while the store is awake and the file is the one it opened.
//
// The game never stops over its profile:
// - a file that cannot be read at all (damaged, another password, a record
//   that is no JSON object) is moved aside as "MyDB.db.broken-<time>" and a
//   fresh profile starts;
// - a record with fields of the wrong type, missing or out of range keeps
//   every readable field and defaults the others (MyDB.h ReadRecord); the
//   original file is copied to "MyDB.db.repaired-<time>", then rewritten;
// - stored scores that show a match ended but not reset finish that match
//   end (StoredScores.h), and save it at once so it is paid once;
// - a load or save that fails is logged and the in-memory profile plays
//   on; the player is told once a run (ProfileNotice.h). A run that could
//   not load the profile at start loads it before its first save.
//
// Saves asked for while the scene runs are merged: the profile is written
// once, at the end of the frame that asked (the engine's layout step), with
// what it holds then. Anything that reads or writes the file first writes a
// save still due, and so do the lifecycle events that leave (minimised,
// ending, quit asked: from then on every save is written at once) and the
// store's end. Saves outside a running scene are written at once.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hubs/HubReset.h"
#include "hubs/MyDB.h"
#include "platform/docdb/Database.h"
#include "platform/docdb/Collection.h"
#include "platform/docdb/ConnectionString.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Node.h"

namespace docdb { class Database; }

class DbManager : public engine::ComponentOf<DbManager> {
 public:
  static inline MyDB MyDb;
  static inline engine::Action<bool> ASaveLoadData;
  static inline const std::string TableName = "MyData";
  static inline const std::string DName = "Tarvix";
  static inline const hubs::HubReset kReset{[] {
    MyDb = MyDB{};
    ASaveLoadData.Reset();
  }};

  DbManager() = default;
  DbManager(const DbManager&) = default;
  ~DbManager() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void GetDbData();
  void SaveLoadData(bool save);
  void SaveData();
  void LoadData();
  // Writes a save still due now (a merged save, or a fresh profile's first
  // record); nothing when none is.
  static void WriteDueSave();
  // A fresh profile whose file is not made yet: nothing is stored.
  static bool NothingStoredYet();
  // How many times this process wrote the profile record, and how many saves
  // it was asked for (each was a write before saves were merged).
  static size_t ProfileWrites();
  static size_t SavesAsked();

  // Starts deriving the key of the file the next Awake opens, on another
  // thread, so that a start does its other work meanwhile; the load waits
  // for it. Any failure is left to the load, which tells it as always.
  static void PrepareKey();
  // Where the next Awake puts the file; empty follows engine::Paths::DataDir().
  static void SetDataDirOverride(const std::string& dir);
  // For tests. Otherwise $BLUFF_TABLE_DB_PASSWORD, else the build setting.
  static void SetPasswordOverride(const std::string& password);
  // A record beside the profile, in a collection of its own in the same
  // file, found by its Name being DName; the profile's record is never
  // touched, so builds that do not know the collection ignore it. Failures
  // are logged: nothing when there is no store or no such record, false
  // when the save did not happen.
  static std::optional<nlohmann::json> LoadSideRecord(const std::string& collection);
  static bool SaveSideRecord(const std::string& collection, const nlohmann::json& record);

  // Empties the profile file at `path` (every collection dropped) under this
  // run's password, for runs that play fresh profiles one after another
  // (the soak): the file keeps its salt, so the key derived for it serves
  // again. False, and logged, when it cannot be opened or emptied.
  static bool EmptyFile(const std::string& path);
  // This run's connection to its profile file, for the records kept beside
  // the profile: opened when first needed and kept. Throws docdb::Error like
  // any open; with no store awake, the error says so.
  static docdb::Database& OpenFile();
  // The file of the last Awake.
  std::string FilePath() const { return _dbPath + "MyDB.db"; }

 private:
  // What became of a stored record on its way into MyDb.
  enum class StoredState { AsStored, Repaired, Finished };

  docdb::Database& Connection() const;
  void LoadOrCreate();
  void SaveNow();
  void WriteProfile();
  void OnLifecycle(engine::LifecycleEvent event);
  // False when the file holds no profile.
  bool ReadProfile();
  bool Reattach();
  StoredState TakeStored(const docdb::Document& stored, bool withName);
  void RewriteIfNeeded(StoredState state);
  // Renames the unreadable file (and its journal); returns the new name, ""
  // when it cannot.
  std::string KeepAside(const std::string& reason, const std::string& outcome) const;

  std::string _dbPath;
  // The file name and the password side by side, never joined into one
  // text: a ';' or '=' in the data directory's path must not change what
  // is opened.
  docdb::ConnectionString _filename;
  engine::Event<engine::LifecycleEvent>::Token _lifecycleToken = 0;
};
