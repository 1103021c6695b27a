#pragma once
// The one profile record: the three seats' names and avatars, their scores,
// the diamond balance and the chosen card back. Stored as a document whose
// fields carry these names.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

inline constexpr int kHairStyleCount = 8;
// Code points of a seat's name: long enough for any real name, short enough
// for the seat's label. The name the player types and the names drawn from
// the list of default names are held to it alike.
inline constexpr int kPlayerNameLimit = 16;
inline constexpr int kCardBackPatternCount = 8;
// The diamond balance stays within 0..kDiamondCap: far beyond every price,
// and far enough below the int limit that adding to it never overflows.
inline constexpr int kDiamondCap = 999'999'999;

// One diamond more, never past kDiamondCap.
void AddDiamonds(MyDB& record, int count = 1);

void to_json(nlohmann::json& document, const MyDB& record);
// Every field must be present with its type; a document that is not a
// whole record throws.
void from_json(const nlohmann::json& document, MyDB& record);

// The record a stored document holds, field by field: a field of the wrong
// type, missing, or out of range (see ClampToDrawable, kDiamondCap and
// StoredScores.h) takes its default, and its name goes into `repaired`.
// Ids and Name are the caller's.
MyDB ReadRecord(const nlohmann::json& document, std::vector<std::string>& repaired);

// Puts back the defaults for stored values the game cannot draw: a hair
// style past the last one, a card back outside 0..7, a colour outside
// 0..0xFFFFFF other than -1. Returns the names of the fields it changed.
std::vector<std::string> ClampToDrawable(MyDB& record);
