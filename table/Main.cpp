#include "table/Main.h"

#include <algorithm>

#include "hubs/DbManager.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/Panels.h"
#include "hubs/ResManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/ui/InputField.h"

void Main::Start() {
  Init();
  UiInit();
  // The seats hold their dealt cards from now on: say so on the table.
  GAction::AShowCardsCount();
  engine::Spawn(ResumeSavedRound());
}

engine::Task<> Main::StartButton() {
  if (GameInProgress()) co_return;
  _gameStarted = true;
  _turnSeat = -1;
  GVar::TableChanges.Bump();
  // Saved before the shuffle draws: a restart during the deal deals the same cards.
  SaveRound("deal", 0);
  // The hand is shown and searched for fours before the human may touch it:
  // a card selected while its four is being discarded could still be laid.
  SetInputGate(false);
  Init();
  engine::Spawn(Fapai(true));
  co_await WaitCardsList();
  co_await WaitCheckBoom();
  _turnSeat = 0;
  GVar::TableChanges.Bump();
  if (!GVar::IsEnd) SaveRound("turn", 0);
  SetInputGate(true);
}

void Main::UiInit() {
  PlayersNameSet();
  PalyersPhotoSet();
  CardBackPatternSet();
}

void Main::ShowMainPanel(bool show) {
  GMethod::SetCg(mainCg, show);
  UiInit();
}

void Main::PlayersNameSet() {
  bool drawn = false;
  for (size_t i = 0; i < 3; ++i) {
    std::string& name = DbManager::MyDb.PlayerName[i];
    if (name.empty()) {
      if (_names.empty()) {
        std::string text = engine::Resources::LoadText(ta);
        std::string piece;
        for (char ch : text) {
          if (ch == '\r') continue;
          if (ch == '\n') { _names.push_back(piece); piece.clear(); }
          else piece += ch;
        }
        _names.push_back(piece);
        // A name from the list is held to the length the player may type,
        // and a blank line is no name; an empty list still gives every seat one.
        for (std::string& listed : _names) listed = engine::InputField::Sanitize(listed, kPlayerNameLimit);
        std::erase(_names, std::string());
        if (_names.empty()) _names.push_back("Robin");
      }
      // Two seats called alike would make the table confusing: draw among
      // the names nobody at the table has yet.
      std::vector<std::string> free;
      for (const std::string& candidate : _names)
        if (std::find(DbManager::MyDb.PlayerName.begin(), DbManager::MyDb.PlayerName.end(), candidate) ==
            DbManager::MyDb.PlayerName.end())
          free.push_back(candidate);
      const auto& pool = free.empty() ? _names : free;
      name = pool[static_cast<size_t>(engine::Random::Range(static_cast<int>(pool.size())))];
      drawn = true;
    }
    if (playersName[i]) playersName[i]->text = name;
  }
  DbManager::ASaveLoadData(drawn);
}

void Main::PalyersPhotoSet() {
  bool drawn = false;
  for (size_t i = 0; i < 3; ++i) {
    if (DbManager::MyDb.HairId[i] < 0) {
      GAction::ACreateRandomPhoto(playersPhoto[i], static_cast<int>(i));
      drawn = true;
    } else {
      GAction::ACreatePlayerPhoto(playersPhoto[i], static_cast<int>(i));
    }
  }
  DbManager::ASaveLoadData(drawn);
}

void Main::CardBackPatternSet() {
  int id = DbManager::MyDb.CardBackPatternId;
  if (id < 0 || id > 7) return;
  for (engine::RawImage* image : cardBackPattern)
    if (image) image->texture = ResManager::CardBackPatternTexture[static_cast<size_t>(id)];
}
