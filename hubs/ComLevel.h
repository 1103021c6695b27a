#pragma once
// How each computer seat plays: Normal follows the game's own decision
// tables; Hard plays from what it has seen at the table (HardMind.h). The
// settings choose one level for both seats; a tournament may give each seat
// its own. Normal unless chosen.
#include <array>

#include "hubs/HubReset.h"

enum class ComLevel { Normal = 0, Hard = 1 };

namespace ComLevels {

inline std::array<ComLevel, 3> seat{ComLevel::Normal, ComLevel::Normal, ComLevel::Normal};

inline void SetBoth(ComLevel level) { seat[1] = seat[2] = level; }
inline void ResetAll() { seat.fill(ComLevel::Normal); }
inline const hubs::HubReset kReset{&ResetAll};

}  // namespace ComLevels
