/*
 * Empties the table's event hub. A new event needs its own line here, or its handlers outlive the
 * scene that added them.
 */
#include "hubs/GAction.h"

namespace GAction {

void ResetAll() {
  AClearListContent.Clear();
  ANextPlayer.Reset();
  AStatementCardUiSet.Reset();
  ARefreshCard.Reset();
  AShowCardsCount.Clear();
  AShowOutCardsAfterCheck.Reset();
  ACheckBoom.Reset();
  AShowEndPanel.Reset();
  ARefreshScore.Reset();
  ACreateRandomPhoto.Reset();
  ACreatePlayerPhoto.Reset();
  AShowMsgBox.Reset();
  ATableEvent.Clear();
}

}  // namespace GAction
