/*
 * Settles a challenge to the latest play, from the reveal to the cleared table. CheckLatestPlay
 * drives it: it fixes the verdict, shows the group, adds the pile to the taker's hand list, awaits
 * the flight and the caller's discard, then decides the win and who leads. The steps share the
 * table state in GVar, so their order matters. The flip runs beside them as a spawned task and
 * copes with its group going away.
 */
#include "opponents/CheckShared.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/SoundManager.h"
#include "hubs/TableEvent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "hubs/Motion.h"

namespace GMethod {

namespace {
// The node is looked up again after each wait, since the group may be gone by then and a raw
// pointer kept across co_await could dangle. From flat, edge-on takes 90 / 400 = 0.225 seconds.
engine::Task<> Flip(engine::NodeRef group) {
  // Up to edge-on at 400 degrees a second, faces on, then back down. With
  // reduced motion the group stays flat and its faces come on at the same
  // moment.
  float a = group ? static_cast<const engine::Node*>(group.Get())->Rect().rotationX : 0;
  for (;;) {
    engine::Node* g = group.Get();
    if (!g) co_return;
    a += 400 * engine::Time::DeltaTime();
    if (!ReduceMotion()) g->SetRotationX(a);
    if (a >= 90) break;
    co_await engine::NextFrame();
  }
  GAction::AShowOutCardsAfterCheck();
  for (;;) {
    co_await engine::NextFrame();
    engine::Node* g = group.Get();
    if (!g) co_return;
    a -= 400 * engine::Time::DeltaTime();
    g->SetRotationX(ReduceMotion() ? 0 : a);
    if (a <= 0 || a > 350) break;
  }
}

engine::RawImage* FacePicture(engine::Node* card) {
  return card->ChildCount() > 0 ? card->Child(0)->GetComponent<engine::RawImage>() : nullptr;
}
}  // namespace

void FlipCardsAnimation(engine::Node* group) {
  if (group) engine::Spawn(Flip(engine::NodeRef(group)));
}

void MarkRevealedGroup(engine::Node* group, int declaredRank) {
  if (!group) return;
  constexpr float kRevealScale = 1.35f;
  group->Rect().localScale = {kRevealScale, kRevealScale};
  for (int i = 0; i < group->ChildCount(); ++i) {
    engine::Node* card = group->Child(i);
    if (card->ChildCount() == 0) continue;
    int id = -1;
    // The name is read as a hexadecimal id whose low four bits are the rank: "2B" is 43, and 43 &
    // 15 = 11, so it matches a declared 11. A name that stoi cannot read leaves the card without a
    // mark.
    try {
      id = std::stoi(card->Name(), nullptr, 16);
    } catch (const std::exception&) {
      continue;
    }
    const bool matches = (id & 0xF) == declaredRank;
    engine::Node* mark = card->AddChild("RevealMark");
    // Low on the card's left edge: the next card of the row covers its right.
    mark->Rect().SetFixed({0, 0}, {3, 6}, {34, 34}, {0, 0});
    auto* disc = mark->AddComponent<engine::Image>();
    disc->sprite = engine::Resources::LoadTexture("UI/circle");
    disc->color = matches ? engine::Color::FromBytes(40, 150, 80) : engine::Color::FromBytes(200, 50, 40);
    disc->raycastTarget = false;
    engine::Node* label = mark->AddChild("Label");
    label->Rect().SetStretch(0, 0, 0, 0);
    auto* text = label->AddComponent<engine::Text>();
    text->text = matches ? "\u221A" : "\u00D7";
    text->fontSize = 30;
    text->bold = true;
    text->color = engine::Color::White();
  }
}

void SetCardsGroupColor(engine::Node* cardsGroup, bool black) {
  if (!cardsGroup) return;
  for (int i = 0; i < cardsGroup->ChildCount(); ++i) {
    engine::Node* card = cardsGroup->Child(i);
    if (card->ChildCount() == 0) continue;
    engine::Node* face = card->Child(0);
    auto* picture = FacePicture(card);
    // The name suffix records the darkened state, so darkening twice adds it once, and a card that
    // was never darkened keeps its colour on a restore.
    bool tagged = face->Name().find("_black") != std::string::npos;
    if (black && !tagged) {
      face->SetName(face->Name() + "_black");
      if (picture) picture->color = {0.5f, 0.5f, 0.5f, 1};
    } else if (!black && tagged) {
      if (picture) picture->color = engine::Color::White();
    }
  }
}

engine::Task<> WaitAnimationAfterCheck(engine::Node* targetTransform) {
  // Shared ownership lets a landing callback write the flag even after this coroutine has
  // finished: the first landing ends the wait, and other groups may still report theirs.
  auto arrived = std::make_shared<bool>(false);
  // Groups are gathered before they move, because reparenting them inside the loop would change
  // the child list it walks.
  std::vector<engine::Node*> flight;
  for (engine::Node* area : GVar::OutCardsListContentsObj) {
    if (!area) continue;
    for (int i = 0; i < area->ChildCount(); ++i) {
      engine::Node* group = area->Child(i);
      if (group->IsDestroyed()) continue;
      SetCardsGroupColor(group, false);
      flight.push_back(group);
    }
  }
  engine::Vec2 target = targetTransform ? targetTransform->WorldPosition() : engine::Vec2{540, 960};
  for (engine::Node* group : flight) {
    group->SetParent(GVar::TempList, true);
    // Re-anchor at the centre without letting the group jump.
    engine::Vec2 at = group->WorldPosition();
    group->Rect().anchorMin = group->Rect().anchorMax = {0.5f, 0.5f};
    group->SetWorldPosition(at);
    float h = group->Size().y;
    // Scaling by height makes groups of different heights land equally tall: 200 high with the
    // target at y 960 gives 130 / 200 = 0.65. A height of zero is replaced by 150 to avoid
    // dividing by zero.
    float scale = (target.y > 500 ? 130.0f : 145.0f) / (h > 0 ? h : 150.0f);
    if (auto* layout = group->GetComponent<engine::LayoutGroup>()) {
      layout->childAlignment = engine::TextAnchor::MiddleCenter;
      layout->MarkChanged();
    }
    engine::NodeRef ref(group);
    FlyOrFade(group, target, {scale, scale}, 1, [arrived, ref] {
      *arrived = true;
      if (engine::Node* g = ref.Get()) g->Destroy();
    });
  }
  // With nothing in flight no callback would set the flag, and the wait would never end.
  if (!flight.empty()) {
    auto landed = [arrived] { return *arrived; };
    co_await engine::WaitUntil(landed);
  }
  SoundManager::APalySound(SoundManager::SoundId::Open);
  GAction::AShowCardsCount();
  GAction::ARefreshCard(false);
}

void ClearStatement() {
  // A rank of -1 means that no statement stands; ComPlay tests for a rank of 0 or more before it
  // falls back to a check.
  GVar::PreviousPlayerStatementCards = {-1, 0};
  GVar::TableChanges.Bump();
  GAction::AStatementCardUiSet(-1, false);
}

engine::Task<> CheckLatestPlay(CheckSteps steps) {
  const int checker = steps.checker;
  const int declared = GVar::PreviousPlayerStatementCards[0];
  const int count = GVar::PreviousPlayerStatementCards[1];
  const int challenged = GetPlayerId(checker, -1);
  // The verdict is taken once, before the first wait, and selects the sound, the taker, the win
  // test and the next leader.
  const bool playTrue = IsPlayTrue(declared, count);

  if (challenged != 0) FlipCardsAnimation(GVar::LastOutCards);
  else SetCardsGroupColor(GVar::LastOutCards, false);

  const int taker = playTrue ? checker : challenged;
  RaiseCheck(checker, challenged, playTrue, taker);
  MarkRevealedGroup(GVar::LastOutCards, declared);
  SoundManager::APalySound(playTrue ? SoundManager::SoundId::Correct : SoundManager::SoundId::Wrong);
  co_await engine::Delay(2000);
  // The cards join the hand list before the flight, so the counts refreshed when the pile lands
  // include them.
  std::vector<int>& hand = GVar::PlayersCardsList[static_cast<size_t>(taker)];
  hand.insert(hand.end(), GVar::AllOutCardsList.begin(), GVar::AllOutCardsList.end());
  GVar::TableChanges.Bump();
  co_await WaitAnimationAfterCheck(GVar::CardsMoveTargetAfterCheck[static_cast<size_t>(taker)]);
  co_await steps.discard(taker);

  // A discard that emptied the human's hand has ended the game; laying the
  // hand out now would deal the next game before the end panel counts.
  if (taker == 0 && !GVar::IsEnd) GAction::ARefreshCard(false);
  // A game ends once, however many of its end points one check reaches.
  if (playTrue && GVar::PlayersCardsList[static_cast<size_t>(challenged)].empty() && !GVar::IsEnd) {
    GVar::LastWinner = challenged;
    EndGame(challenged);
  }
  const int next = playTrue ? challenged : checker;
  // ComPlay reads this after its check returns, because a computer seat leaves handOn empty.
  GVar::NextPalyerId = next;
  if (steps.handOn) steps.handOn(next);
  ClearStatement();
  GAction::AClearListContent();
}

}  // namespace GMethod
