#pragma once
// Copies of the profile file kept beside it, named after the file, what
// happened and when: "MyDB.db.broken-YYYYMMDD-HHMMSS" for a file that could
// not be read at all (moved aside, a fresh file takes its place) and
// "MyDB.db.repaired-YYYYMMDD-HHMMSS" for the original of a file whose record
// was repaired (copied, then rewritten). A second copy within the same
// second gets "-2", "-3"... Renaming a copy back to "MyDB.db" (with the game
// closed) brings it back.
#include <string>

namespace profile_files {

// "<file>.<kind>-<local time>", a name not yet taken.
std::string AsideName(const std::string& file, const std::string& kind);
// Renames `file` and its journal, if any, to a new "broken" name; returns
// that name, or "" with `error` set.
std::string MoveAside(const std::string& file, std::string& error);
// Copies `file` to a new "repaired" name; returns that name, or "" with
// `error` set (no partial copy is left).
std::string CopyAside(const std::string& file, std::string& error);

}  // namespace profile_files
