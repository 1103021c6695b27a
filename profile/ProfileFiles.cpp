/*
 * Both operations on the profile file take a free name from AsideName first and then act on the
 * disk through error codes. The caller gets the new name, or an empty string with the system's
 * message in the error argument.
 */
#include "profile/ProfileFiles.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace profile_files {

std::string AsideName(const std::string& file, const std::string& kind) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = file + "." + kind + "-" + stamp;
  std::string name = base;
  std::error_code ec;
  // The first clash tries "-2", the next "-3". A failing exists() returns false, so the loop ends
  // there too.
  for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

std::string MoveAside(const std::string& file, std::string& error) {
  std::string aside = AsideName(file, "broken");
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return "";
  }
  // A journal left by a crash belongs to the old file; beside a new one it
  // would be played back into it.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    // The side files take the same new stem, so they still match the moved file.
    if (std::filesystem::exists(file + suffix, ec)) std::filesystem::rename(file + suffix, aside + suffix, ec);
  }
  return aside;
}

std::string CopyAside(const std::string& file, std::string& error) {
  std::string aside = AsideName(file, "repaired");
  std::error_code ec;
  std::filesystem::copy_file(file, aside, ec);
  if (ec) {
    error = ec.message();
    // The message is read before this call, since remove() overwrites ec.
    std::filesystem::remove(aside, ec);
    return "";
  }
  return aside;
}

}  // namespace profile_files
