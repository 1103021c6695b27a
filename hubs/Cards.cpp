#include "hubs/Cards.h"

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
  // Two upper-case hex digits of the low byte, as "%02X" prints them; named
  // for every card dealt, so without the formatter.
  static constexpr char kHex[] = "0123456789ABCDEF";
  const unsigned byte = static_cast<unsigned>(id8) & 0xFFu;
  return {kHex[byte >> 4], kHex[byte & 0xFu]};
}

std::vector<int> Cards(const std::string& names) {
  std::vector<int> out;
  std::istringstream in(names);
  std::string word;
  while (in >> word) out.push_back(std::stoi(word, nullptr, 16));
  return out;
}
