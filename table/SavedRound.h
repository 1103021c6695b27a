#pragma once
// The round in play as it stands between two actions, kept so that a game
// closed or killed mid-round comes back to the same table with the same
// future: the hands in order, every seat's laid groups, the pile, the
// statement, whose turn comes next, the random source's state and what the
// Hard seats remember.
//
// Phase: "turn" - the hand-over to `turnSeat` is about to start;
//        "deal" - the start control was pressed, the deal is about to run;
//        "none" - no round to come back to (it ended, or none began).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hubs/TableEvent.h"
#include "rules/TableKnowledge.h"
#include "platform/engine/Random.h"

struct SavedRound {
  std::string phase = "none";
  std::array<std::vector<int>, 3> hands;
  // Each seat's laid groups, oldest first, each in the order laid.
  std::array<std::vector<std::vector<int>>, 3> groups;
  std::vector<int> pile;
  // The deck as the last shuffle left it: the next shuffle starts from it.
  std::vector<int> deck;
  std::array<int, 2> statement{-1, 0};
  int lastWinner = 0;
  int turnSeat = 0;
  int latestSeat = -1;  // the seat of the latest laid group
  engine::Random::Snapshot random;
  std::array<std::optional<TableKnowledge::Memory>, 3> memory;
  // What the round's history panel lists.
  std::vector<TableEvent> history;
};

nlohmann::json ToJson(const SavedRound& round);
// The round, or nullopt with `why` set when the record is damaged or does
// not describe a table the game can be in.
std::optional<SavedRound> RoundFromJson(const nlohmann::json& json, std::string& why);
