#include "hubs/MyDB.h"

#include <nlohmann/json.hpp>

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

bool ClampToDrawable(MyDB& record) {
  const MyDB defaults;
  bool changed = false;
  auto reset = [&changed](int& value, int fallback) {
    value = fallback;
    changed = true;
  };
  for (size_t seat = 0; seat < 3; ++seat) {
    int& hair = record.HairId[seat];
    if (hair < -1 || hair >= kHairStyleCount) reset(hair, defaults.HairId[seat]);
    for (size_t part = 0; part < 3; ++part) {
      int& colour = record.AvatarColors[seat][part];
      if (colour != -1 && (colour < 0 || colour > 0xFFFFFF)) reset(colour, defaults.AvatarColors[seat][part]);
    }
  }
  if (record.CardBackPatternId < 0 || record.CardBackPatternId >= kCardBackPatternCount)
    reset(record.CardBackPatternId, 0);
  return changed;
}
