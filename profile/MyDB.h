#pragma once
// The one profile record: the three seats' names and avatars, their scores,
// the diamond balance and the chosen card back.
#include <array>
#include <string>

struct MyDB {
  int Id = 0;
  std::string Name = "Tarvix";
  std::array<std::string, 3> PlayerName{"Player", "", ""};
  std::array<int, 3> HairId{0, -1, -1};
  // Per seat: hair, face and cloth colour, 0xRRGGBB; -1 when unset.
  std::array<std::array<int, 3>, 3> AvatarColors{{{0x713B01, 0xFDB06A, 0x00D1FF}, {-1, -1, -1}, {-1, -1, -1}}};
  std::array<int, 3> Score{100, 100, 100};
  int Diamond = 0;
  int CardBackPatternId = 0;

  bool operator==(const MyDB&) const = default;
};
