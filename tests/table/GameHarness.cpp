#include "tests/table/GameHarness.h"

#include <algorithm>
#include <array>
#include <set>

#include "platform/engine/Paths.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "table/GVar.h"
#include "table/Main.h"
#include "table/MyButton.h"

GameHarness::GameHarness(uint64_t seed, bool autoplay) {
  static int counter = 0;
  dataDir = std::filesystem::temp_directory_path() /
            ("bt-game-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::create_directories(dataDir);
  engine::Paths::SetDataDirOverride(dataDir.string());
  engine::Prefs::Reload();
  scene::ResetStatics();
  engine::Random::Seed(seed);
  world = std::make_unique<TestEngine>();
  scene = scene::BuildGameScene(world->engine);
  if (autoplay) {
    autoPlayer = scene.overlay->AddComponent<AutoPlayer>();
    autoPlayer->table = scene.table.main;
    autoPlayer->chooser = scene.chooser;
    autoPlayer->seed = seed;
    autoPlayer->thinkMs = 100;
  }
  world->engine.StartScene();
}

GameHarness::~GameHarness() {
  world.reset();
  scene::ResetStatics();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  engine::Paths::SetDataDirOverride("");
}

void GameHarness::Start() { scene.table.startButton->Press(); }

std::string GameHarness::CheckInvariants() {
  std::set<int> held;
  int heldCount = 0;
  for (auto& hand : GVar::PlayersCardsList)
    for (int c : hand) { held.insert(c); ++heldCount; }
  if (static_cast<int>(held.size()) != heldCount) return "a card is held twice";
  std::set<int> pile(GVar::AllOutCardsList.begin(), GVar::AllOutCardsList.end());
  if (pile.size() != GVar::AllOutCardsList.size()) return "a card lies twice in the pile";
  // Between a taker's hand growing and the table clearing, the pile's cards
  // are in that hand too, or already discarded from it as a four. So per
  // rank: the cards in hands plus those only in the pile make 4, or no hand
  // holds the rank any more (it was discarded).
  std::array<int, 13> inHands{}, onlyInPile{};
  for (int c : held) {
    if ((c & 0xF) > 12 || (c >> 4) > 3) return "an invalid card id";
    ++inHands[static_cast<size_t>(c & 0xF)];
  }
  for (int c : pile)
    if (!held.count(c)) ++onlyInPile[static_cast<size_t>(c & 0xF)];
  for (size_t r = 0; r < 13; ++r)
    if (inHands[r] != 0 && inHands[r] + onlyInPile[r] != 4) return "cards went missing outside a discard of four";
  // The latest group, while it still lies on the table (the pile's flight
  // destroys it before the statement is cleared).
  engine::Node* latest = nullptr;
  for (engine::Node* area : GVar::OutCardsListContentsObj)
    for (int i = 0; area && i < area->ChildCount(); ++i)
      if (area->Child(i) == GVar::LastOutCards && !area->Child(i)->IsDestroyed()) latest = area->Child(i);
  if (GVar::PreviousPlayerStatementCards[0] >= 0 && latest &&
      latest->ChildCount() != GVar::PreviousPlayerStatementCards[1])
    return "the statement's count differs from the latest group";
  return "";
}

std::string GameHarness::RunGame(int maxFrames) {
  for (int f = 0; f < maxFrames; ++f) {
    world->Frames(1);
    if (std::string failure = CheckInvariants(); !failure.empty()) return failure + " (frame " + std::to_string(f) + ")";
    if (GVar::IsEnd) return "";
  }
  return "the game did not end";
}
