/*
 * Turns a saved round into JSON and back, and refuses a record the game could not have been in.
 * Reading goes in two stages: RoundFromJson first takes the fields the phase needs, where a
 * missing key or wrong type throws, then Inconsistency compares the hands, pile, groups and
 * statement with one another. Failures of both stages end as nullopt with the reason in `why`, so
 * callers see no half-read round.
 */
#include "table/SavedRound.h"

#include <algorithm>

using nlohmann::json;

namespace {

// The suit is in bits 4 and 5, the rank in the low four. Ids run from 0 to 0x3C with gaps: 0x0D is
// below 0x40 but has rank 13 and is refused.
bool IsCard(int id) { return id >= 0 && id < 0x40 && (id & 0xF) < 13; }

// Takes a copy because it sorts. Sorted, position k must hold suit k / 13 and rank k % 13: k = 14
// must be 1 * 16 + 1 = 17. This also catches duplicates.
bool IsWholeDeck(std::vector<int> deck) {
  std::sort(deck.begin(), deck.end());
  if (deck.size() != 52) return false;
  for (size_t k = 0; k < 52; ++k)
    if (deck[k] != static_cast<int>(k / 13 * 16 + k % 13)) return false;
  return true;
}

json EventJson(const TableEvent& e) {
  return {{"kind", static_cast<int>(e.kind)}, {"seat", e.seat}, {"otherSeat", e.otherSeat}, {"rank", e.rank},
          {"count", e.count}, {"cards", e.cards}, {"playTrue", e.playTrue}, {"taker", e.taker}, {"humanWon", e.humanWon}};
}

TableEvent EventFromJson(const json& in) {
  TableEvent e;
  const int kind = in.at("kind").get<int>();
  // Checked before the cast, so no value outside the enum's known range gets through. The bound
  // relies on MatchEnd being the last kind.
  if (kind < 0 || kind > static_cast<int>(TableEvent::Kind::MatchEnd)) throw json::other_error::create(501, "a history entry of no known kind", &in);
  e.kind = static_cast<TableEvent::Kind>(kind);
  e.seat = in.at("seat").get<int>();
  e.otherSeat = in.at("otherSeat").get<int>();
  e.rank = in.at("rank").get<int>();
  e.count = in.at("count").get<int>();
  e.cards = in.at("cards").get<std::vector<int>>();
  e.playTrue = in.at("playTrue").get<bool>();
  e.taker = in.at("taker").get<int>();
  e.humanWon = in.at("humanWon").get<bool>();
  // -1 is accepted as "no seat"; anything else must be 0 to 2.
  for (int seat : {e.seat, e.otherSeat, e.taker})
    if (seat < -1 || seat > 2) throw json::other_error::create(501, "a history entry names no seat", &in);
  return e;
}

json MemoryJson(const TableKnowledge::Memory& memory) {
  return {{"places", memory.places}, {"latestCould", memory.latestCould},
          {"latestExpected", memory.latestExpected}, {"claimed", memory.claimed}};
}

// Every card is in exactly one hand or on the pile, or its rank was thrown
// away whole; the groups hold the pile; the statement counts the latest group.
std::string Inconsistency(const SavedRound& round) {
  // Counts how often each id turns up. IsCard keeps the index below 64.
  std::array<int, 64> seen{};
  for (const auto& hand : round.hands)
    for (int id : hand) {
      if (!IsCard(id)) return "a hand holds a card that does not exist";
      ++seen[static_cast<size_t>(id)];
    }
  for (int id : round.pile) {
    if (!IsCard(id)) return "the pile holds a card that does not exist";
    ++seen[static_cast<size_t>(id)];
  }
  for (int rank = 0; rank < 13; ++rank) {
    int present = 0;
    for (int suit = 0; suit < 4; ++suit) {
      const int n = seen[static_cast<size_t>(suit * 16 + rank)];
      if (n > 1) return "a card is in two places";
      present += n;
    }
    // A rank leaves play with all four suits at once. For rank 6 the ids 6, 22, 38 and 54 must be
    // all there or all gone.
    if (present != 0 && present != 4) return "a rank is neither whole nor thrown away";
  }
  std::vector<int> grouped;
  for (const auto& seat : round.groups)
    for (const auto& group : seat) {
      if (group.empty() || group.size() > 3) return "a laid group is empty or too big";
      grouped.insert(grouped.end(), group.begin(), group.end());
    }
  // Compared as sorted copies, since the pile is one list and the groups are split by seat; the
  // cards must agree, not their order.
  std::vector<int> pile = round.pile;
  std::sort(pile.begin(), pile.end());
  std::sort(grouped.begin(), grouped.end());
  if (pile != grouped) return "the laid groups are not the pile";
  if (round.turnSeat < 0 || round.turnSeat > 2 || round.lastWinner < 0 || round.lastWinner > 2)
    return "a seat out of range";
  if (round.statement[0] >= 13 || round.statement[0] < -1) return "the declared rank is out of range";
  if (round.statement[0] >= 0) {
    // The range test comes first, as it guards the indexing here and in the next check.
    if (round.latestSeat < 0 || round.latestSeat > 2 || round.groups[static_cast<size_t>(round.latestSeat)].empty())
      return "a statement stands with no laid group";
    // A statement of {6, 2} needs a latest group of exactly two cards.
    if (static_cast<int>(round.groups[static_cast<size_t>(round.latestSeat)].back().size()) != round.statement[1])
      return "the statement does not count the latest group";
  } else if (!round.pile.empty()) {
    return "cards lie on the table under no statement";
  }
  return "";
}

}  // namespace

json ToJson(const SavedRound& round) {
  json memory = json::array();
  // A seat without a memory still gets an entry, null, so the position in the array remains the
  // seat number.
  for (const auto& m : round.memory) memory.push_back(m ? MemoryJson(*m) : json(nullptr));
  json history = json::array();
  for (const TableEvent& e : round.history) history.push_back(EventJson(e));
  return {{"phase", round.phase},
          {"hands", round.hands},
          {"groups", round.groups},
          {"pile", round.pile},
          {"deck", round.deck},
          {"statement", round.statement},
          {"lastWinner", round.lastWinner},
          {"turnSeat", round.turnSeat},
          {"latestSeat", round.latestSeat},
          {"random", {{"generator", round.random.generator}, {"scripted", round.random.scripted}, {"draws", round.random.draws}}},
          {"memory", memory},
          {"history", history}};
}

std::optional<SavedRound> RoundFromJson(const json& in, std::string& why) {
  SavedRound round;
  try {
    round.phase = in.at("phase").get<std::string>();
    // The record written at a game's end has the phase and nothing else, so no other key may be
    // asked for before this return.
    if (round.phase == "none") return round;
    if (round.phase != "turn" && round.phase != "deal") {
      why = "unknown phase \"" + round.phase + "\"";
      return std::nullopt;
    }
    const json& random = in.at("random");
    round.random.generator = random.at("generator").get<std::string>();
    round.random.scripted = random.at("scripted").get<std::vector<int>>();
    round.random.draws = random.at("draws").get<uint64_t>();
    round.lastWinner = in.at("lastWinner").get<int>();
    round.deck = in.at("deck").get<std::vector<int>>();
    if (!IsWholeDeck(round.deck)) {
      why = "the deck is not the 52 cards";
      return std::nullopt;
    }
    // A deal needs no table fields, so it returns before the consistency check and tests its one
    // seat number here.
    if (round.phase == "deal") {
      if (round.lastWinner < 0 || round.lastWinner > 2) {
        why = "a seat out of range";
        return std::nullopt;
      }
      return round;
    }
    round.hands = in.at("hands").get<std::array<std::vector<int>, 3>>();
    round.groups = in.at("groups").get<std::array<std::vector<std::vector<int>>, 3>>();
    round.pile = in.at("pile").get<std::vector<int>>();
    round.statement = in.at("statement").get<std::array<int, 2>>();
    round.turnSeat = in.at("turnSeat").get<int>();
    round.latestSeat = in.at("latestSeat").get<int>();
    // Rounds saved before the history was kept have none.
    if (in.contains("history"))
      for (const json& entry : in.at("history")) round.history.push_back(EventFromJson(entry));
    const json& memory = in.at("memory");
    // Null or absent entries leave the seat's memory empty; entries past the third are ignored.
    for (size_t seat = 0; seat < 3 && seat < memory.size(); ++seat) {
      if (memory[seat].is_null()) continue;
      TableKnowledge::Memory m;
      m.places = memory[seat].at("places").get<std::array<uint8_t, 64>>();
      m.latestCould = memory[seat].at("latestCould").get<std::array<int, 13>>();
      m.latestExpected = memory[seat].at("latestExpected").get<std::array<double, 13>>();
      m.claimed = memory[seat].at("claimed").get<int>();
      round.memory[seat] = m;
    }
  } catch (const json::exception& e) {
    // Also catches the errors EventFromJson throws itself, as other_error derives from
    // json::exception.
    why = e.what();
    return std::nullopt;
  }
  // Runs last because it compares fields with one another. An empty text means the round holds
  // together.
  why = Inconsistency(round);
  if (!why.empty()) return std::nullopt;
  return round;
}
