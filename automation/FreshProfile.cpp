/*
 * Moves the profile file to a path beside the folder, rebuilds the folder, then moves the file
 * back and empties it; if either of the last two steps fails, the file is deleted.
 */
#include "automation/FreshProfile.h"

#include <filesystem>
#include <system_error>

#include "hubs/DbManager.h"

void EmptyDataDirKeepingProfile(const std::string& dataDir) {
  std::error_code ec;
  const std::string file = dataDir + "/MyDB.db";
  const std::string aside = dataDir + ".profile";
  // A file with a journal beside it was not closed cleanly: it goes.
  const bool keep = std::filesystem::exists(file, ec) && !std::filesystem::exists(file + "-journal", ec);
  if (keep) std::filesystem::rename(file, aside, ec);
  // A successful rename clears `ec`, so this tests the rename alone.
  const bool kept = keep && !ec;
  std::filesystem::remove_all(dataDir, ec);
  std::filesystem::create_directories(dataDir, ec);
  if (!kept) return;
  std::filesystem::rename(aside, file, ec);
  if (ec || !DbManager::EmptyFile(file)) {
    std::filesystem::remove(file, ec);
    std::filesystem::remove(aside, ec);
  }
}
