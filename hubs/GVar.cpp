/*
 * Puts the shared table state back, for a new game or entirely.
 */
#include "hubs/GVar.h"

namespace GVar {

// The standing statement, the last winner and the end flag survive this.
void VarInit() {
  for (auto& hand : PlayersCardsList) hand.clear();
  TableChanges.Bump();
  AllOutCardsList.clear();
  for (auto& model : ComCardsDic) model.Clear();
}

void ResetAll() {
  YyDictionary.reset();
  LastWinner = 0;
  IsEnd = false;
  CardRes.clear();
  VarInit();
  PreviousPlayerStatementCards = {0, 0};
  // VarInit's bump came before the statement changed, so that change needs its own.
  TableChanges.Bump();
  LastOutCards = nullptr;
  NextPalyerId = 0;
  OutCardsListContentsObj = {nullptr, nullptr, nullptr};
  CardsMoveTargetAfterCheck = {nullptr, nullptr, nullptr};
  TempList = nullptr;
  CheckBoomEnd = false;
}

}  // namespace GVar
