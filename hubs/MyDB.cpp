/*
 * Converts the profile record to and from JSON and keeps its values within what the game can use.
 * There are two ways in: from_json is strict and throws, while ReadRecord goes field by field,
 * then checks ranges and reports what it replaced. A field added to the record has to be added to
 * the writer and both readers.
 */
#include "hubs/MyDB.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hubs/StoredScores.h"
#include "platform/docdb/FieldReader.h"

void to_json(nlohmann::json& document, const MyDB& record) {
  document = nlohmann::json{
      {"Id", record.Id},
      {"Name", record.Name},
      {"PlayerName", record.PlayerName},
      {"HairId", record.HairId},
      {"AvatarColors", record.AvatarColors},
      {"Score", record.Score},
      {"Diamond", record.Diamond},
      {"CardBackPatternId", record.CardBackPatternId},
  };
}

// Fields are filled in order, so a throw leaves the earlier ones already overwritten in `record`.
void from_json(const nlohmann::json& document, MyDB& record) {
  document.at("Id").get_to(record.Id);
  document.at("Name").get_to(record.Name);
  document.at("PlayerName").get_to(record.PlayerName);
  document.at("HairId").get_to(record.HairId);
  document.at("AvatarColors").get_to(record.AvatarColors);
  document.at("Score").get_to(record.Score);
  document.at("Diamond").get_to(record.Diamond);
  document.at("CardBackPatternId").get_to(record.CardBackPatternId);
}

std::vector<std::string> ClampToDrawable(MyDB& record) {
  const MyDB defaults;
  std::vector<std::string> changed;
  // Comparing with the last name alone is enough to list a field once, because each field's values
  // are checked in one run.
  auto reset = [&changed](int& value, int fallback, const char* field) {
    value = fallback;
    if (changed.empty() || changed.back() != field) changed.emplace_back(field);
  };
  for (size_t seat = 0; seat < 3; ++seat) {
    int& hair = record.HairId[seat];
    if (hair < -1 || hair >= kHairStyleCount) reset(hair, defaults.HairId[seat], "HairId");
  }
  for (size_t seat = 0; seat < 3; ++seat) {
    for (size_t part = 0; part < 3; ++part) {
      int& colour = record.AvatarColors[seat][part];
      if (colour != -1 && (colour < 0 || colour > 0xFFFFFF))
        reset(colour, defaults.AvatarColors[seat][part], "AvatarColors");
    }
  }
  if (record.CardBackPatternId < 0 || record.CardBackPatternId >= kCardBackPatternCount)
    reset(record.CardBackPatternId, 0, "CardBackPatternId");
  return changed;
}

void AddDiamonds(MyDB& record, int count) {
  // Both within 0..kDiamondCap, so the sum fits an int.
  int balance = std::clamp(record.Diamond, 0, kDiamondCap);
  // A negative count adds nothing, and a negative balance counts as 0: -5 plus 1 gives 1. At most
  // the sum is 1,999,999,998, before the cap cuts it.
  record.Diamond = std::min(balance + std::clamp(count, 0, kDiamondCap), kDiamondCap);
}

MyDB ReadRecord(const nlohmann::json& document, std::vector<std::string>& repaired) {
  MyDB record;
  docdb::FieldReader reader(document);
  reader.Read("PlayerName", record.PlayerName);
  reader.Read("HairId", record.HairId);
  reader.Read("AvatarColors", record.AvatarColors);
  reader.Read("Score", record.Score);
  reader.Read("CardBackPatternId", record.CardBackPatternId);
  // A balance too large for an int is still a large balance: it keeps the cap.
  if (auto stored = document.find("Diamond"); stored != document.end() && stored->is_number() &&
                                              stored->get<double>() > kDiamondCap) {
    // The comparison above is made as a double, so a stored 5000000000 is seen at its real size
    // and becomes 999,999,999.
    record.Diamond = kDiamondCap;
    reader.NoteRepaired("Diamond");
  } else {
    reader.Read("Diamond", record.Diamond);
    if (record.Diamond < 0) {
      record.Diamond = 0;
      reader.NoteRepaired("Diamond");
    }
  }
  for (const std::string& field : ClampToDrawable(record)) reader.NoteRepaired(field);
  // The three scores are judged together, so an unreachable set is replaced whole, not seat by
  // seat.
  if (!ScoresReachable(record.Score)) {
    record.Score = kMatchStartScores;
    reader.NoteRepaired("Score");
  }
  // Replaces whatever the caller's list held before.
  repaired = reader.RepairedFields();
  return record;
}
