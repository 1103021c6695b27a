#pragma once
// What one seat can know about where the cards are, from what happens in the
// open: its own hand, the groups a check turns over and who takes the pile,
// the fours thrown away, and how many cards each seat lays. It never looks at
// a face-down card, so two games that differ only in what lies face down look
// the same to it.
//
// Every card carries the set of places it may be in: a seat's hand, the pile,
// or thrown away.
//
// | What happens                  | The places it leaves                                 |
// |-------------------------------|------------------------------------------------------|
// | the deal                      | own cards: own hand; every other card: either other  |
// |                               | seat                                                 |
// | another seat lays k cards     | whatever that seat may hold may now be on the pile   |
// | this seat lays cards          | those cards: the pile                                |
// | a check turns a group over    | those cards: the pile                                |
// | seat T takes the pile         | "may be on the pile" becomes "may be with T"         |
// | a four of rank r is thrown    | the four cards of r: thrown away                     |
// | this seat looks at its hand   | its cards: its hand; no other card is                |
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TableKnowledge {
 public:
  static constexpr uint8_t kPile = 8;
  static constexpr uint8_t kGone = 16;
  static constexpr uint8_t SeatBit(int seat) { return static_cast<uint8_t>(1u << seat); }

  // All it knows, to carry across a restart.
  struct Memory {
    std::array<uint8_t, 64> places{};
    std::array<int, 13> latestCould{};
    std::array<double, 13> latestExpected{};
    int claimed = 0;
  };

  explicit TableKnowledge(int self = 1) : self_(self) {}
  Memory Save() const {
    WorkOutLatest();
    return {places_, latestCould_, latestExpected_, claimed_};
  }
  void Restore(const Memory& memory) {
    places_ = memory.places;
    latestCould_ = memory.latestCould;
    latestExpected_ = memory.latestExpected;
    latestDue_ = false;
    claimed_ = memory.claimed;
  }
  int Self() const { return self_; }

  void Deal(const std::vector<int>& ownHand);
  // `count` cards laid face down by `seat`; `ownCards` are the cards when the
  // seat is this one (ignored otherwise).
  void Laid(int seat, int count, const std::vector<int>& ownCards = {});
  void Revealed(const std::vector<int>& cards);
  void PileTakenBy(int seat);
  void FourThrown(int rank);
  void LookAtOwnHand(const std::vector<int>& hand);

  uint8_t Places(int card) const { return places_[static_cast<std::size_t>(card & 0x3F)]; }
  // Cards of `rank` that may be, or surely are, in `seat`'s hand.
  int MayHold(int seat, int rank) const;
  int SurelyHolds(int seat, int rank) const;
  bool IsThrown(int rank) const { return Places(rank) == kGone; }
  // For the latest group laid by another seat: how many cards of each rank
  // could be in it, and how many it holds on a fair guess, as the seat's
  // hand stood when it laid the group.
  int LatestCouldHold(int rank) const {
    WorkOutLatest();
    return latestCould_[static_cast<std::size_t>(rank)];
  }
  double LatestExpected(int rank) const {
    WorkOutLatest();
    return latestExpected_[static_cast<std::size_t>(rank)];
  }
  // Cards claimed under the standing statement so far, by every seat.
  int Claimed() const { return claimed_; }

 private:
  static bool IsCard(int id) { return (id & 0xF) < 13 && id < 0x40; }
  // The guess about the latest group is worked out when first asked for:
  // most groups are never judged by this seat. Until then the places as they
  // stood when the group was laid wait beside the seat that laid it.
  void WorkOutLatest() const {
    if (latestDue_) NoteLatest();
  }
  void NoteLatest() const;

  std::array<uint8_t, 64> places_{};
  mutable std::array<int, 13> latestCould_{};
  mutable std::array<double, 13> latestExpected_{};
  std::array<uint8_t, 64> latestPlaces_{};
  int latestSeat_ = 0;
  mutable bool latestDue_ = false;
  int claimed_ = 0;
  int self_;
};
