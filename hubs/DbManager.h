#pragma once
// The profile store: holds the live profile `MyDb` and keeps it in the
// encrypted file "MyDB.db" in the data directory (collection "MyData", the
// record whose Name is "Tarvix"). Raise `ASaveLoadData(true)` to save the
// whole profile, `ASaveLoadData(false)` to reload it from the file. Every
// operation opens the file, works in one transaction and closes it again.
//
// The game never stops over its profile: a file that cannot be read (damaged,
// another password, a record that does not decode) is moved aside as
// "MyDB.db.broken-YYYYMMDD-HHMMSS" and a fresh profile starts; a save that
// cannot be written is logged and the in-memory profile plays on. Stored
// values the game cannot draw are reset to their defaults on load.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hubs/MyDB.h"
#include "platform/docdb/Database.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"

class DbManager : public engine::ComponentOf<DbManager> {
 public:
  static inline MyDB MyDb;
  static inline engine::Action<bool> ASaveLoadData;
  static inline const std::string TableName = "MyData";
  static inline const std::string DName = "Tarvix";

  DbManager() = default;
  DbManager(const DbManager&) = default;
  ~DbManager() override;

  void Awake() override;
  void OnDestroy() override;
  void GetDbData();
  void SaveLoadData(bool save);
  void SaveData();
  void LoadData();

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

  // Opens this run's profile file, for the records kept beside the profile.
  // Throws docdb::Error like any open; with no store awake, the error says so.
  static docdb::Database OpenFile();
  // The file of the last Awake.
  std::string FilePath() const { return _dbPath + "MyDB.db"; }

 private:
  void LoadOrCreate();
  void WriteProfile();
  void ReadProfile();
  // Renames the unreadable file (and its journal); false when it cannot.
  bool KeepAside(const std::string& reason, const std::string& outcome) const;

  std::string _dbPath;
  std::string _filename;
};
