/*
 * Keeps a seat's knowledge of the table up to date and turns it into a choice. The constructor
 * seeds the knowledge from the current hand and subscribes to table events, which then update it
 * as they arrive. Decide copies the open state from GVar into a view and passes it with the
 * knowledge to HardDecide.
 */
#include "opponents/HardPlay.h"

#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/TableEvent.h"

HardPlay::HardPlay(int comid) : _comid(comid), _known(comid) {
  _known.Deal(GVar::PlayersCardsList[static_cast<size_t>(comid)]);
  _token = GAction::ATableEvent.Add([this](const TableEvent& event) { OnTableEvent(event); });
}

HardPlay::~HardPlay() { GAction::ATableEvent.Remove(_token); }

void HardPlay::OnTableEvent(const TableEvent& event) {
  switch (event.kind) {
    case TableEvent::Kind::Deal:
      _known.Deal(GVar::PlayersCardsList[static_cast<size_t>(_comid)]);
      break;
    case TableEvent::Kind::Play:
      // Another seat's cards are face down: only their number is seen.
      _known.Laid(event.seat, event.count, event.seat == _comid ? event.cards : std::vector<int>{});
      break;
    case TableEvent::Kind::Check:
      _known.Revealed(event.cards);
      _known.PileTakenBy(event.taker);
      break;
    case TableEvent::Kind::Discard:
      // For a discard, event.cards holds ranks rather than card ids: {3, 9} records two ranks
      // thrown.
      for (int rank : event.cards) _known.FourThrown(rank);
      break;
    default:
      break;
  }
}

HardChoice HardPlay::Decide() {
  HardView view;
  view.self = _comid;
  view.hand = GVar::PlayersCardsList[static_cast<size_t>(_comid)];
  for (size_t seat = 0; seat < 3; ++seat) view.handSizes[seat] = static_cast<int>(GVar::PlayersCardsList[seat].size());
  view.declared = GVar::PreviousPlayerStatementCards[0];
  view.count = GVar::PreviousPlayerStatementCards[1];
  view.pileSize = static_cast<int>(GVar::AllOutCardsList.size());
  // Brings the knowledge in line with the hand in the view, so HardDecide works from two matching
  // inputs.
  _known.LookAtOwnHand(view.hand);
  return HardDecide(_known, view);
}
