#pragma once
// The shared table state. Every part of the table reads and writes these
// fields instead of holding references to each other's objects.
//
// Statement: PreviousPlayerStatementCards[0] is the declared rank key (-1
// while none stands, so the next play is a lead), [1] the number of cards of
// the latest play. Pile: AllOutCardsList, every card laid since the last
// check, newest last.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hubs/CardFaces.h"
#include "hubs/HubReset.h"
#include "hubs/OrderedMap.h"
#include "platform/engine/ChangeCount.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

using HandModel = OrderedMap<int, std::vector<int>>;

namespace GVar {

// Language table: key to its texts by language id; null until first built.
inline std::unique_ptr<std::map<std::string, std::vector<std::string>>> YyDictionary;
inline int LastWinner = 0;
inline bool IsEnd = false;
inline CardFaces CardRes;
inline std::array<std::vector<int>, 3> PlayersCardsList;
inline std::vector<int> AllOutCardsList;
inline std::array<int, 2> PreviousPlayerStatementCards{0, 0};
// The latest laid group; it reads as null once the group has been destroyed
// (the pile's flight destroys every group before the statement is cleared).
inline engine::NodeRef LastOutCards;
inline std::array<HandModel, 3> ComCardsDic;
inline int NextPalyerId = 0;
inline std::array<engine::Node*, 3> OutCardsListContentsObj{nullptr, nullptr, nullptr};
inline std::array<engine::Node*, 3> CardsMoveTargetAfterCheck{nullptr, nullptr, nullptr};
inline engine::Node* TempList = nullptr;
inline bool CheckBoomEnd = false;
// Bumped wherever the table changes what its controls, its turn hint and the
// automatic player look at: the human's hand, the statement, the end flag,
// a seat's turn, a play being resolved, the table's gate, and a panel shown
// or hidden at once (GMethod::SetCg, the rules). They update only after a
// bump.
inline engine::ChangeCount TableChanges;

// The reset at the start of every game: empties the hands, the pile and the
// hand models; touches nothing else.
void VarInit();
// Every field back to its initial value (tests start each scene afresh).
void ResetAll();
inline const hubs::HubReset kReset{&ResetAll};

}  // namespace GVar
