#include "platform/engine/Audio.h"

namespace engine {
namespace {
struct AudioState {
  Audio::Player player;
  std::vector<std::string> played;
};
AudioState& S() { static AudioState s; return s; }
}  // namespace

void Audio::SetPlayer(Player player) { S().player = std::move(player); }

void Audio::PlayOneShot(const AudioClipPtr& clip, float volume) {
  if (!clip) return;
  auto& s = S();
  if (s.played.size() < 10000) s.played.push_back(clip->name);
  if (s.player) s.player(*clip, volume);
}

std::vector<std::string> Audio::TakePlayed() {
  std::vector<std::string> out;
  out.swap(S().played);
  return out;
}

}  // namespace engine
