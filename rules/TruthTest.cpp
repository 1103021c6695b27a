/*
 * Compares the low four bits of the pile's last cards with the claimed rank, newest first.
 */
#include "rules/TruthTest.h"

#include "hubs/GVar.h"

namespace GMethod {

bool IsPlayTrue(int rank, int count) {
  const auto& pile = GVar::AllOutCardsList;
  for (int k = 0; k < count && k < static_cast<int>(pile.size()); ++k)
    if ((pile[pile.size() - 1 - static_cast<size_t>(k)] & 0xF) != rank) return false;
  return true;
}

}  // namespace GMethod
