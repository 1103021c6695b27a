#pragma once
// Where the table's controls are for a test that drives the real program,
// and how to press them.
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/automation/AppProcess.h"

inline constexpr const char* kStart = "SafeArea/BannerPanel/Table/StartPanel/Start";
inline constexpr const char* kPlay = "SafeArea/BannerPanel/Table/Controls/Play";
inline constexpr const char* kCheck = "SafeArea/BannerPanel/Table/Controls/Check";
inline constexpr const char* kCancel = "SafeArea/BannerPanel/Table/Controls/Cancel";

inline nlohmann::json Tap(AppProcess& app, const std::string& path) {
  return app.Send(nlohmann::json{{"cmd", "tap"}, {"path", path}});
}

// The centre of the part of hand card `index` that the next card leaves
// uncovered: the hand's cards overlap, later ones on top.
inline nlohmann::json VisiblePointOf(const nlohmann::json& handTree, size_t index) {
  const nlohmann::json& cards = handTree["children"];
  const nlohmann::json& face = cards[index]["children"][0]["rect"];
  float left = face[0].get<float>(), width = face[2].get<float>();
  if (index + 1 < cards.size()) width = std::min(width, cards[index + 1]["children"][0]["rect"][0].get<float>() - left);
  return nlohmann::json{{"cmd", "click"}, {"x", left + width / 2}, {"y", face[1].get<float>() + face[3].get<float>() / 2}};
}
