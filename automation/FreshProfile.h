#pragma once
// For runs that play one fresh profile after another (the soak, the game
// benchmark): a data folder made empty again, except that the profile file
// a scene closed cleanly stays in it, emptied. A new file would cost a new
// key (PBKDF2 over its fresh salt), about as much as a whole game; the
// emptied file keeps its salt, so the key derived for it serves again.
#include <string>

// Leaves `dataDir` holding at most an empty profile file.
void EmptyDataDirKeepingProfile(const std::string& dataDir);
