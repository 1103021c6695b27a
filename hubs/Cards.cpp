#include "hubs/Cards.h"

#include <cstdio>
#include <sstream>

namespace GMethod {

int GetPlayerId(int comid, int whichPlayer) {
  int s = comid + whichPlayer;
  if (s < 0) return 2;
  if (s >= 3) return 0;
  return s;
}

}  // namespace GMethod

std::string CardName(int id8) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(id8) & 0xFFu);
  return buf;
}

std::vector<int> Cards(const std::string& names) {
  std::vector<int> out;
  std::istringstream in(names);
  std::string word;
  while (in >> word) out.push_back(std::stoi(word, nullptr, 16));
  return out;
}
