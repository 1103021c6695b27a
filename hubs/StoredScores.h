#pragma once
// The scores a match can leave in the profile. A match starts every seat at
// 100 and a game's points add up to zero, so the three scores always sum to
// 300. Before a game every score is at least 1; a game takes at most the 52
// cards' worth from a seat and gives the winner at most as much, so a stored
// score lies within -51..350. A score at 0 or below is stored only for the
// moment between a game's points and the end of the match they bring.
#include <array>

#include "hubs/MyDB.h"

inline constexpr int kMatchStartScore = 100;
inline constexpr int kMatchScoreSum = 3 * kMatchStartScore;
inline constexpr int kCardsInDeck = 52;
inline constexpr int kLowestScore = 1 - kCardsInDeck;
inline constexpr int kHighestScore = kMatchScoreSum - 2 + kCardsInDeck;

using Scores = std::array<int, 3>;
inline constexpr Scores kMatchStartScores{kMatchStartScore, kMatchStartScore, kMatchStartScore};

// A set some run of games can leave: the fixed sum, every score in reach.
bool ScoresReachable(const Scores& scores);

enum class MatchEnd { None, Lost, Won };
// The end a set of scores calls for: lost when the human is at 0 or below
// (even when a computer seat is too), else won when a computer seat is.
MatchEnd MatchEndOf(const Scores& scores);

// Ends a match the stored scores show was over but not yet reset (the game
// stopped between the two saves): the scores start again, and a won match
// pays its diamond. Returns the end it finished, None when there was none.
MatchEnd FinishInterruptedMatch(MyDB& record);
