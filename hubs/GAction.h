#pragma once
// The table's event hub. `Action` events have one handler that the answering
// component assigns when it is created; `Event` events collect handlers from
// several components, called in the order they were added.
#include <string>
#include <vector>

#include "hubs/HubReset.h"
#include "hubs/TableEvent.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"

namespace GAction {

inline engine::Event<> AClearListContent;
inline engine::Action<int> ANextPlayer;
inline engine::Action<int, bool> AStatementCardUiSet;
inline engine::Action<bool> ARefreshCard;
inline engine::Event<> AShowCardsCount;
inline engine::Action<> AShowOutCardsAfterCheck;
inline engine::Action<std::vector<int>> ACheckBoom;
inline engine::Action<bool> AShowEndPanel;
inline engine::Action<bool, std::vector<int>> ARefreshScore;
inline engine::Action<engine::Node*, int> ACreateRandomPhoto;
inline engine::Action<engine::Node*, int> ACreatePlayerPhoto;
inline engine::Action<std::string> AShowMsgBox;
// Every play, check, discard and end, for the listeners that follow the game.
inline engine::Event<const TableEvent&> ATableEvent;

// Drops every handler (tests build several scenes in one process).
void ResetAll();
inline const hubs::HubReset kReset{&ResetAll};

}  // namespace GAction
