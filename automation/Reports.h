#pragma once
// What the automation reports about a running game, as JSON: the table's
// shared state and the profile (`state`), and the node tree (`tree`).
#include <nlohmann/json.hpp>

#include "automation/GameSession.h"

namespace engine { class Node; }

namespace report {
nlohmann::json State(GameSession& session);
// The subtree under `node`: names, paths, flags, group settings, texts,
// colours, textures and rectangles in canvas units.
nlohmann::json Tree(const engine::Node& node);
// "path" or null.
nlohmann::json PathOf(const engine::Node* node);
}  // namespace report
