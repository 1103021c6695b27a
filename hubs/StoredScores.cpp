/*
 * Judges the three stored scores and settles a match they show as over.
 */
#include "hubs/StoredScores.h"

#include <numeric>

bool ScoresReachable(const Scores& scores) {
  for (int score : scores)
    if (score < kLowestScore || score > kHighestScore) return false;
  return std::accumulate(scores.begin(), scores.end(), 0) == kMatchScoreSum;
}

MatchEnd MatchEndOf(const Scores& scores) {
  // Seat 0 is tested first, so {-5, -3, 308} is Lost.
  if (scores[0] <= 0) return MatchEnd::Lost;
  if (scores[1] <= 0 || scores[2] <= 0) return MatchEnd::Won;
  return MatchEnd::None;
}

MatchEnd FinishInterruptedMatch(MyDB& record) {
  MatchEnd end = MatchEndOf(record.Score);
  if (end == MatchEnd::None) return end;
  if (end == MatchEnd::Won) AddDiamonds(record);
  // With the scores reset, a second call returns None and pays no second diamond.
  record.Score = kMatchStartScores;
  return end;
}
