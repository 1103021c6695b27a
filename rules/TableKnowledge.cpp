#include "rules/TableKnowledge.h"

#include <bit>

namespace {

constexpr uint8_t kAllSeats = 7;

// A card's share of the guess, by the set of seats and pile it may be in:
// one over the set's size, worked out once rather than at every lay.
constexpr std::array<double, 16> kShareOf = [] {
  std::array<double, 16> share{};
  for (unsigned places = 1; places < share.size(); ++places) share[places] = 1.0 / std::popcount(places);
  return share;
}();

}  // namespace

void TableKnowledge::Deal(const std::vector<int>& ownHand) {
  const uint8_t others = static_cast<uint8_t>(kAllSeats & ~SeatBit(self_));
  for (int id = 0; id < 64; ++id) places_[static_cast<std::size_t>(id)] = IsCard(id) ? others : 0;
  for (int id : ownHand) places_[static_cast<std::size_t>(id & 0x3F)] = SeatBit(self_);
  latestCould_.fill(0);
  latestExpected_.fill(0);
  latestDue_ = false;
  claimed_ = 0;
}

void TableKnowledge::Laid(int seat, int count, const std::vector<int>& ownCards) {
  claimed_ += count;
  if (seat == self_) {
    for (int id : ownCards) places_[static_cast<std::size_t>(id & 0x3F)] = kPile;
    return;
  }
  latestPlaces_ = places_;
  latestSeat_ = seat;
  latestDue_ = true;
  const uint8_t bit = SeatBit(seat);
  for (uint8_t& p : places_)
    if (p & bit) p |= kPile;
}

// The guess: a card that may be with this seat or elsewhere is with it in
// the share of the seat's unseen cards among all places it may be.
void TableKnowledge::NoteLatest() const {
  latestDue_ = false;
  const uint8_t bit = SeatBit(latestSeat_);
  latestCould_.fill(0);
  latestExpected_.fill(0);
  for (int id = 0; id < 64; ++id) {
    const uint8_t p = latestPlaces_[static_cast<std::size_t>(id)];
    if (!IsCard(id) || !(p & bit)) continue;
    const int rank = id & 0xF;
    ++latestCould_[static_cast<std::size_t>(rank)];
    latestExpected_[static_cast<std::size_t>(rank)] += kShareOf[p & (kAllSeats | kPile)];
  }
}

void TableKnowledge::Revealed(const std::vector<int>& cards) {
  for (int id : cards) places_[static_cast<std::size_t>(id & 0x3F)] = kPile;
}

void TableKnowledge::PileTakenBy(int seat) {
  for (uint8_t& p : places_)
    if (p & kPile) p = static_cast<uint8_t>((p & ~kPile) | SeatBit(seat));
  claimed_ = 0;
}

void TableKnowledge::FourThrown(int rank) {
  for (int suit = 0; suit < 4; ++suit) places_[static_cast<std::size_t>(suit * 16 + rank)] = kGone;
}

void TableKnowledge::LookAtOwnHand(const std::vector<int>& hand) {
  const uint8_t bit = SeatBit(self_);
  for (uint8_t& p : places_)
    if (p & bit) {
      p = static_cast<uint8_t>(p & ~bit);
      // A card that was only ever with this seat and is not in its hand now
      // went onto the pile with one of its own plays.
      if (p == 0) p = kPile;
    }
  for (int id : hand) places_[static_cast<std::size_t>(id & 0x3F)] = bit;
}

int TableKnowledge::MayHold(int seat, int rank) const {
  int n = 0;
  for (int suit = 0; suit < 4; ++suit) n += (Places(suit * 16 + rank) & SeatBit(seat)) ? 1 : 0;
  return n;
}

int TableKnowledge::SurelyHolds(int seat, int rank) const {
  int n = 0;
  for (int suit = 0; suit < 4; ++suit) n += Places(suit * 16 + rank) == SeatBit(seat) ? 1 : 0;
  return n;
}
