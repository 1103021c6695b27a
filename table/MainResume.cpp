// Saving the round between actions and coming back to it after a restart.
#include <exception>

#include "hubs/GAction.h"
#include "hubs/GAction.h"
#include "hubs/TextKeys.h"
#include "opponents/CheckShared.h"
#include "opponents/CheckShared.h"
#include "opponents/ComPlay.h"
#include "opponents/HardPlay.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "profile/RoundStore.h"
#include "rules/HandModel.h"
#include "table/CardItem.h"
#include "table/Main.h"
#include "table/MyButton.h"
#include "table/RoundHistory.h"
#include "table/StatementList.h"

namespace {

// Reads the id back from the widget's name, taken as hexadecimal: "2C" gives 44. A name that does
// not start with a hex number, or is too big, gives -1, and a group holding -1 is refused on
// loading because it cannot match the pile.
int CardOf(const engine::Node& widget) {
  try {
    return std::stoi(widget.Name(), nullptr, 16);
  } catch (const std::exception&) {
    return -1;
  }
}

// Follows child order, so the groups come out in the order they were added. A destroyed group can
// still stand among the children and is skipped; a null area gives no groups.
std::vector<std::vector<int>> GroupsIn(const engine::Node* area) {
  std::vector<std::vector<int>> groups;
  if (!area) return groups;
  for (int g = 0; g < area->ChildCount(); ++g) {
    const engine::Node* group = area->Child(g);
    if (group->IsDestroyed()) continue;
    std::vector<int> cards;
    for (int c = 0; c < group->ChildCount(); ++c) cards.push_back(CardOf(*group->Child(c)));
    groups.push_back(cards);
  }
  return groups;
}

}  // namespace

SavedRound MainFunc::CaptureRound(const std::string& phase, int turnSeat) const {
  SavedRound round;
  round.phase = phase;
  round.lastWinner = GVar::LastWinner;
  round.random = engine::Random::Save();
  round.deck = _p52;
  // For a deal, the deck and the random state are enough to run it again, so the table's fields
  // keep their defaults.
  if (phase != "turn") return round;
  round.hands = GVar::PlayersCardsList;
  round.pile = GVar::AllOutCardsList;
  round.statement = GVar::PreviousPlayerStatementCards;
  round.turnSeat = turnSeat;
  for (size_t seat = 0; seat < 3; ++seat) {
    round.groups[seat] = GroupsIn(GVar::OutCardsListContentsObj[seat]);
    // The latest group is known by its parent area; with no such group latestSeat stays -1.
    const engine::Node* latest = GVar::LastOutCards.Get();
    if (latest && latest->Parent() == GVar::OutCardsListContentsObj[seat]) round.latestSeat = static_cast<int>(seat);
  }
  round.history = RoundHistory::Events;
  // A seat without a memory leaves its slot empty, which is saved as null.
  for (ComPlay* seat : {comPlay1, comPlay2})
    if (seat && seat->Memory()) round.memory[static_cast<size_t>(seat->comid)] = seat->Memory()->Knowledge().Save();
  return round;
}

// NextOrder saves with "turn" before its delay, so a stop during that pause comes back to the same
// hand-over.
void MainFunc::SaveRound(const std::string& phase, int turnSeat) const {
  if (!keepsRound) return;
  RoundStore::Save(ToJson(CaptureRound(phase, turnSeat)));
}

void MainFunc::RestoreTable(const SavedRound& round) {
  // Must come first: ClearListContent also empties AllOutCardsList and hides the statement, which
  // would wipe what is restored below.
  GAction::AClearListContent();
  GVar::PlayersCardsList = round.hands;
  GVar::AllOutCardsList = round.pile;
  GVar::PreviousPlayerStatementCards = round.statement;
  GVar::LastWinner = round.lastWinner;
  GVar::IsEnd = false;
  GVar::TableChanges.Bump();
  for (int seat = 0; seat < 3; ++seat) GMethod::GetCardsTypeCount(seat);
  if (statementList) statementList->statementId = round.statement[0];
  // Rank key 0 is a real statement, so the test is >= 0; -1 hides the card.
  StatementCardUiSet(round.statement[0], round.statement[0] >= 0);
  // The human's groups are built here, the computer seats' by RestoreGroup. The cards already laid
  // are not pressable.
  for (const auto& cards : round.groups[0]) {
    engine::Node* group = engine::Resources::Instantiate(_playerCards, cardOutList);
    for (int id : cards) {
      engine::Node* widget = engine::Resources::Instantiate(_item, group);
      widget->SetName(CardName(id));
      if (auto* item = widget->GetComponent<CardItem>()) item->SetCardPic(GVar::CardRes[CardName(id)]);
      if (auto* button = widget->GetComponent<MyButton>()) {
        button->id = id;
        button->interactable = false;
      }
    }
    GMethod::SetCardsGroupColor(group, true);
    // The width grows with the group: one card gives 110, three give 180.
    group->SetSize({35.0f * static_cast<float>(cards.size()) + 75.0f, 150.0f});
  }
  for (ComPlay* seat : {comPlay1, comPlay2}) {
    if (!seat) continue;
    for (const auto& cards : round.groups[static_cast<size_t>(seat->comid)]) seat->RestoreGroup(cards);
    // Restored only when the save holds a memory and the seat keeps one now.
    if (const auto& memory = round.memory[static_cast<size_t>(seat->comid)]; memory && seat->Memory())
      seat->Memory()->Knowledge().Restore(*memory);
  }
  // Needs the groups rebuilt above, since the latest one is found as the last child of its seat's
  // area.
  GVar::LastOutCards = round.latestSeat >= 0 && GVar::OutCardsListContentsObj[static_cast<size_t>(round.latestSeat)]
                           ? GVar::OutCardsListContentsObj[static_cast<size_t>(round.latestSeat)]->LastChild()
                           : nullptr;
  RoundHistory::Events = round.history;
  // The events were assigned without Record, so the change is announced here.
  RoundHistory::AChanged();
  _turnSeat = round.turnSeat;
  GVar::TableChanges.Bump();
}

// Loads and checks the record, then either runs the saved deal again or rebuilds the table and
// hands over the turn. A record that does not read back is set aside with the reason; a missing
// one or phase "none" ends quietly.
engine::Task<> Main::ResumeSavedRound() {
  std::optional<nlohmann::json> stored = RoundStore::Load();
  if (!stored) co_return;
  std::string why;
  std::optional<SavedRound> round = RoundFromJson(*stored, why);
  if (!round) {
    RoundStore::SetAside(*stored, why);
    co_return;
  }
  if (round->phase == "none") co_return;
  // The computer seats register their table areas as the scene starts.
  co_await engine::NextFrame();
  // A game may have begun during the awaited frame; it is kept and the saved round is not laid
  // over it.
  if (GameInProgress()) co_return;
  // Done before the table is touched, so a failure here leaves it as it was.
  if (!engine::Random::Restore(round->random)) {
    RoundStore::SetAside(*stored, "the random source's state does not read back");
    co_return;
  }
  engine::Log::Write("round resumed: " + round->phase);
  GAction::AShowMsgBox(TextKeys::RoundResumed);
  if (showGameControls) showGameControls();
  RestoreDeck(round->deck);
  // With the deck and random state already back, the start control's own path does the deal.
  if (round->phase == "deal") {
    GVar::LastWinner = round->lastWinner;
    co_await StartButton();
    co_return;
  }
  _gameStarted = true;
  GVar::TableChanges.Bump();
  // Stays shut until NextOrder reaches seat 0 and opens it.
  SetInputGate(false);
  RestoreTable(*round);
  // RestoreTable has set IsEnd to false; otherwise Fapai would call Init and shuffle a new game
  // over the restored one. The hand-over waits until the laid cards match the hand's size.
  engine::Spawn(Fapai(false));
  co_await WaitCardsList();
  GAction::ANextPlayer(round->turnSeat);
}
