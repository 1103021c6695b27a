// Deck, shuffle, deal and hand order.
#include <utility>

#include "hubs/Cards.h"
#include "hubs/GVar.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "table/MainFunc.h"

void MainFunc::New52Cards(bool /*is54*/) {
  GVar::CardRes.clear();
  _p52.clear();
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 13; ++rank) _p52.push_back(suit * 16 + rank);
  for (int id : _p52) {
    std::string name = CardName(id);
    GVar::CardRes[name] = engine::Resources::LoadTexture("p0/" + name);
  }
}

void MainFunc::Random52() {
  std::vector<int> shuffled;
  shuffled.reserve(_p52.size());
  for (int n = static_cast<int>(_p52.size()); n > 0; --n) {
    int i = engine::Random::Range(n);
    shuffled.push_back(_p52[static_cast<size_t>(i)]);
    _p52.erase(_p52.begin() + i);
  }
  _p52 = std::move(shuffled);
}

void MainFunc::CardsToList() {
  std::vector<int> copy = _p52;
  size_t next = 0;
  for (int seat = 0; seat < 3; ++seat)
    for (int k = 0; k < 17 && next < copy.size(); ++k) GVar::PlayersCardsList[static_cast<size_t>(seat)].push_back(copy[next++]);
  if (next < copy.size()) GVar::PlayersCardsList[static_cast<size_t>(GVar::LastWinner)].push_back(copy[next]);
}

std::vector<int>& MainFunc::OrderChange(std::vector<int>& idGroup) {
  if (idGroup.size() < 2) return idGroup;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (size_t i = 0; i + 1 < idGroup.size(); ++i) {
      int& a = idGroup[i];
      int& b = idGroup[i + 1];
      if ((a & 0xF) > (b & 0xF)) { std::swap(a, b); swapped = true; }
      if ((a & 0xF) == (b & 0xF) && (a & 0xF0) > (b & 0xF0)) { std::swap(a, b); swapped = true; }
    }
  }
  return idGroup;
}

void MainFunc::CardsSort(int id) {
  for (int seat = 0; seat < 3; ++seat) {
    if (id != -1 && id != seat) continue;
    std::vector<int> sorted = GVar::PlayersCardsList[static_cast<size_t>(seat)];
    GVar::PlayersCardsList[static_cast<size_t>(seat)] = std::move(OrderChange(sorted));
  }
}
