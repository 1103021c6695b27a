#pragma once
// The profile store: holds the live profile `MyDb` and keeps it in the
// encrypted file "MyDB.db" in the data directory (collection "MyData", the
// record whose Name is "Tarvix"). Raise `ASaveLoadData(true)` to save the
// whole profile, `ASaveLoadData(false)` to reload it from the file.
#include <string>

#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"
#include "profile/MyDB.h"

class DbManager : public engine::ComponentOf<DbManager> {
 public:
  static inline MyDB MyDb;
  static inline engine::Action<bool> ASaveLoadData;
  static inline const std::string TableName = "MyData";
  static inline const std::string DName = "Tarvix";

  void Awake() override;
  void GetDbData();
  void SaveLoadData(bool save);
  void SaveData();
  void LoadData();
};
