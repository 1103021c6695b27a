/*
 * Loads two shared templates and starts two tasks that fill the hair and card back arrays one
 * texture at a time. Run awaits each loader and then reports to LoaderDone, and the second report
 * calls ATexturesLoaded. The card back loader ends by dressing the opponent template, so Awake
 * loads that template first.
 */
#include "hubs/ResManager.h"

#include <string>

#include "hubs/DbManager.h"
#include "platform/async/Task.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Graphic.h"

namespace {
const char* kHairNames[8] = {"00", "01", "02", "03", "100", "101", "102", "103"};

engine::Task<> LoadHair() {
  // A slot stays null until its own load finishes, so a reader can meet a partly filled array.
  ResManager::HairTexture.fill(nullptr);
  for (int k = 0; k < 8; ++k) {
    auto texture = co_await engine::Resources::LoadTextureAsync(std::string("Avatar/Parts/hair/") + kHairNames[k]);
    ResManager::HairTexture[static_cast<size_t>(k)] = texture;
  }
}

engine::Task<> LoadCardBacks() {
  ResManager::CardBackPatternTexture.fill(nullptr);
  for (int k = 0; k < 8; ++k) {
    auto texture = co_await engine::Resources::LoadTextureAsync("p1/" + std::to_string(k));
    ResManager::CardBackPatternTexture[static_cast<size_t>(k)] = texture;
  }
  ResManager::OpponentCardsBackPatternSet();
}

engine::Task<> Run(engine::Task<> loader, void (*done)()) {
  co_await loader;
  done();
}
}  // namespace

void ResManager::Awake() {
  _loadersDone = 0;
  Photo = engine::Resources::LoadTemplate("Photo");
  OpponentCards = engine::Resources::LoadTemplate("OpponentCards");
  engine::Spawn(Run(LoadHair(), &LoaderDone));
  ResCardBackPatternLoad();
}

void ResManager::ResCardBackPatternLoad() { engine::Spawn(Run(LoadCardBacks(), &LoaderDone)); }

void ResManager::LoaderDone() {
  // The test is for exactly 2, so a count that moves past it announces nothing again.
  if (++_loadersDone == 2) ATexturesLoaded();
}

void ResManager::OpponentCardsBackPatternSet() {
  if (!OpponentCards || OpponentCards->ChildCount() == 0) return;
  engine::Node* card = OpponentCards->Child(0);
  if (card->ChildCount() == 0) return;
  auto* back = card->Child(0)->GetComponent<engine::RawImage>();
  int id = DbManager::MyDb.CardBackPatternId;
  // An id outside 0 to 7 has no slot, and the template then keeps the texture it has.
  if (back && id >= 0 && id < 8) back->texture = CardBackPatternTexture[static_cast<size_t>(id)];
}

