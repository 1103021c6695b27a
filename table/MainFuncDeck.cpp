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
  GVar::TableChanges.Bump();
}

std::vector<int>& MainFunc::OrderChange(std::vector<int>& idGroup) {
  // By rank, then suit, keeping cards of equal keys in their order. An
  // insertion: the hand is laid out after every play, and is in order then
  // but for the cards just taken.
  auto key = [](int id) { return (id & 0xF) << 4 | (id & 0xF0) >> 4; };
  for (size_t i = 1; i < idGroup.size(); ++i) {
    const int card = idGroup[i];
    size_t at = i;
    for (; at > 0 && key(idGroup[at - 1]) > key(card); --at) idGroup[at] = idGroup[at - 1];
    idGroup[at] = card;
  }
  return idGroup;
}

void MainFunc::CardsSort(int id) {
  for (int seat = 0; seat < 3; ++seat) {
    if (id != -1 && id != seat) continue;
    OrderChange(GVar::PlayersCardsList[static_cast<size_t>(seat)]);
  }
}
