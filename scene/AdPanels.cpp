#include "scene/AdPanels.h"

#include "ads/Gg.h"
#include "ads/HouseAds.h"
#include "cosmetics/CardPatternPanel.h"
#include "cosmetics/DiamondCount.h"
#include "hubs/GgCtrl.h"
#include "hubs/TextKeys.h"
#include "platform/ads/MainThreadDispatcher.h"
#include "scene/SceneKit.h"
#include "shell/SafeAreaSet.h"

namespace scene {
namespace {
using engine::Node;
using engine::Vec2;

const engine::Color kBox = engine::Color::FromBytes(28, 40, 52);
const engine::Color kPill = engine::Color::FromBytes(0, 0, 0, 120);
const engine::Color kRingTrack = engine::Color::FromBytes(255, 255, 255, 40);
const engine::Color kAdvert = engine::Color::FromBytes(14, 58, 44);
const engine::Color kBanner = engine::Color::FromBytes(20, 24, 30);

MyText* AddDiamondBalance(Node* parent, Vec2 position) {
  Node* badge = Place(parent, "Balance", {0.5f, 1}, position, {220, 84}, {0.5f, 1});
  AddImage(badge, "", kPill)->cornerRadius = 42;
  Node* gem = Place(badge, "Gem", {0, 0.5f}, {16, 0}, {64, 64}, {0, 0.5f});
  AddImage(gem, "UI/diamond")->raycastTarget = false;
  Node* count = Place(badge, "Count", {0, 0.5f}, {92, 0}, {112, 70}, {0, 0.5f});
  MyText* text = AddLiteral(count, "0", 48, colors::kGold, engine::TextAnchor::MiddleLeft);
  text->bold = true;
  badge->AddComponent<DiamondCount>()->label = text;
  return text;
}

// A ring that empties as the wait runs out, the number in its middle. The
// ring's own children go with it when it is hidden: its track and a disc
// that covers whatever lies behind the ring.
engine::Image* AddRing(Node* parent, const std::string& name, Vec2 position, float size, engine::Color disc,
                       engine::Text** number, int fontSize) {
  Node* ring = Place(parent, name, {0.5f, 0.5f}, position, {size, size});
  auto* image = AddImage(ring, "UI/ring", colors::kGold);
  image->type = engine::Image::Type::Filled;
  image->raycastTarget = false;
  AddImage(Stretch(ring, "Track"), "UI/ring", kRingTrack)->raycastTarget = false;
  const float inset = size * 0.08f;
  AddImage(Stretch(ring, "Disc", inset, inset, inset, inset), "UI/circle", disc)->raycastTarget = false;
  MyText* text = AddLiteral(Stretch(ring, "Number"), "", fontSize, colors::kCream);
  text->bold = true;
  *number = text;
  return image;
}

void BuildOfferPanel(GameScene& s, GgCtrl* ctrl) {
  Node* panel = Stretch(s.overlay, "VideoAdPanel");
  ctrl->videoAdPanel = AddHiddenGroup(panel);
  AddVeil(panel);
  Node* box = Place(panel, "Box", {0.5f, 0.5f}, {0, 40}, {880, 1060});
  AddThemedImage(box, "UI/panel", kBox)->cornerRadius = 48;
  box->AddComponent<engine::Shadow>()->effectDistance = {0, -12};
  Node* title = Place(box, "Title", {0.5f, 1}, {0, -40}, {800, 110}, {0.5f, 1});
  AddText(title, TextKeys::WatchVideoForDiamond, 60, colors::kGold)->bold = true;
  ctrl->diamondCountText = AddDiamondBalance(box, {0, -176});

  // While videos are paced, the ring and its caption cover the reward.
  Node* gem = Place(box, "Reward", {0.5f, 0.5f}, {0, 40}, {200, 200});
  AddImage(gem, "UI/diamond")->raycastTarget = false;
  engine::Text* minutes = nullptr;
  ctrl->timeRing = AddRing(box, "TimeRing", {0, 40}, 300, kBox, &minutes, 110);
  ctrl->timeText = minutes;
  Node* caption = Place(ctrl->timeRing->node(), "Caption", {0.5f, 0}, {0, -50}, {800, 64}, {0.5f, 0.5f});
  AddText(caption, TextKeys::MinutesUntilNextVideo, 40, colors::kCream);

  MyButton* watch = AddButton(box, "Watch", {0.5f, 0}, {0, 250}, {460, 136}, TextKeys::Watch, colors::kPlay, 56);
  ctrl->yesButton = watch;
  watch->onClick.AddListener([ctrl] { ctrl->ShowRewardAdButton(); });
  MyButton* close = AddButton(box, "Close", {0.5f, 0}, {0, 96}, {360, 110}, TextKeys::Close, colors::kMuted, 44);
  close->onClick.AddListener([ctrl] { ctrl->ShowRewardAdPanel(false); });
  s.closers->push_back({ctrl->videoAdPanel, [ctrl] { ctrl->ShowRewardAdPanel(false); }});
}

void BuildTransitionCover(Node* layer, GgCtrl* ctrl) {
  Node* cover = Stretch(layer, "TransitionPanel");
  AddImage(cover, "", engine::Color::FromBytes(6, 8, 10));
  ctrl->transitionPanel = AddHiddenGroup(cover);
}

// A full-screen house advert: the card backs the diamonds unlock. It covers
// the whole screen, the banner too, as the SDK's own adverts do.
void BuildFullScreenAdvert(GameScene& s, Node* layer, HouseAds* house) {
  Node* backdrop = Stretch(layer, "HouseAdvert");
  house->fullScreenPanel = AddHiddenGroup(backdrop);
  AddImage(backdrop, "UI/table", kAdvert);
  // What the advert says and its close control stay clear of the status
  // bar and the cut-out, as the game's own panels do.
  Node* panel = Stretch(backdrop, "Content");
  house->fullScreenContent = panel;
  house->safeArea = s.safeArea ? s.safeArea->node() : nullptr;
  Node* badge = Place(panel, "AdBadge", {0, 1}, {40, -60}, {110, 64}, {0, 1});
  AddImage(badge, "", kPill)->cornerRadius = 16;
  AddLiteral(Stretch(badge, "Label"), "AD", 38, colors::kCream)->bold = true;

  house->interstitialTitle = Place(panel, "InterstitialTitle", {0.5f, 1}, {0, -260}, {960, 140}, {0.5f, 1});
  AddText(house->interstitialTitle, TextKeys::ChooseCardBack, 88, colors::kGold)->bold = true;
  house->rewardedTitle = Place(panel, "RewardedTitle", {0.5f, 1}, {0, -260}, {960, 140}, {0.5f, 1});
  AddText(house->rewardedTitle, TextKeys::WatchVideoForDiamond, 72, colors::kGold)->bold = true;
  Node* gem = Place(house->rewardedTitle, "Gem", {0.5f, 0}, {0, -110}, {120, 120}, {0.5f, 1});
  AddImage(gem, "UI/diamond")->raycastTarget = false;

  // Three backs side by side in the middle of the screen, the middle one raised.
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{(i - 1) * 250.0f, i == 1 ? 0.0f : -40.0f};
    Node* back = Place(panel, "Back" + std::to_string(i), {0.5f, 0.5f}, at, {300, 420});
    auto* image = AddRaw(back, "p1/" + std::to_string(i));
    image->raycastTarget = false;
    back->AddComponent<engine::Shadow>()->effectDistance = {6, -12};
    house->showcase.push_back(image);
  }

  engine::Text* seconds = nullptr;
  house->countdownRing = AddRing(panel, "Countdown", {0, 0}, 130, kAdvert, &seconds, 60);
  // In the top right corner, whatever the screen's shape.
  engine::RectTransform& corner = house->countdownRing->node()->Rect();
  corner.anchorMin = corner.anchorMax = {1, 1};
  corner.anchoredPosition = {-140, -160};
  house->countdownText = seconds;
  MyButton* close = AddButton(panel, "Close", {0.5f, 0}, {0, 220}, {420, 130}, TextKeys::Close, colors::kMuted, 50);
  house->closeButton = close;
  s.closers->push_back({house->fullScreenPanel, [house] { house->Close(); }});
}

// Along the bottom of the screen, under the content it lifts; a tap opens
// the card backs it promotes.
void BuildBanner(Node* layer, HouseAds* house, Node* overlay) {
  Node* banner = layer->AddChild("Banner");
  engine::RectTransform& rect = banner->Rect();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, 150};
  AddHiddenGroup(banner);
  auto* strip = AddImage(banner, "", kBanner);
  auto* button = banner->AddComponent<MyButton>();
  button->targetGraphic = strip;
  for (int i = 0; i < 3; ++i) {
    Node* back = Place(banner, "Back" + std::to_string(i), {0, 0.5f}, {36 + i * 62.0f, 0}, {80, 112}, {0, 0.5f});
    back->Rect().localScale = {0.9f, 0.9f};
    auto* image = AddRaw(back, "p1/" + std::to_string(i));
    image->raycastTarget = false;
    house->bannerBacks.push_back(image);
  }
  Node* label = Place(banner, "Label", {0, 0.5f}, {290, 0}, {560, 100}, {0, 0.5f});
  AddText(label, TextKeys::CardBacks, 52, colors::kGold, engine::TextAnchor::MiddleLeft)->bold = true;
  Node* badge = Place(banner, "AdBadge", {1, 1}, {-12, -10}, {64, 36}, {1, 1});
  AddImage(badge, "", kPill)->cornerRadius = 8;
  AddLiteral(Stretch(badge, "Label"), "AD", 24, colors::kCream);
  house->bannerPanel = banner;
  if (Node* chooserNode = overlay->Find("CardPatternPanel"))
    if (auto* chooser = chooserNode->GetComponent<CardPatternPanel>())
      button->onClick.AddListener([chooser] { chooser->ShowPanel(true); });
}

// The diamond balance of the top bar becomes the way to the offer, a "+"
// at its end saying so.
void BuildOfferEntry(GameScene& s) {
  Node* balance = s.table.topBar ? s.table.topBar->Find("Diamonds") : nullptr;
  if (!balance) return;
  Node* entry = Stretch(balance, "AddDiamonds");
  AddImage(entry, "", engine::Color{1, 1, 1, 0});
  auto* button = entry->AddComponent<MyButton>();
  Node* plus = Place(entry, "Plus", {1, 0.5f}, {-6, 0}, {48, 48}, {1, 0.5f});
  auto* disc = AddImage(plus, "UI/circle", colors::kPlay);
  disc->raycastTarget = false;
  button->targetGraphic = disc;
  AddLiteral(Stretch(plus, "Label", 0, 2, 0, 0), "+", 44, engine::Color::White())->bold = true;
  button->onClick.AddListener([] { GgCtrl::AShowRewardAdPanel(true); });
}

// After a game, once the end panel is closed: the natural break.
void HookContinue(GameScene& s, GgCtrl* ctrl) {
  Node* endPanel = s.overlay->Find("EndPanel");
  if (!endPanel) return;
  if (Node* next = endPanel->Find("Box/Close"))
    if (auto* button = next->GetComponent<engine::Button>())
      button->onClick.AddListener([ctrl] { ctrl->ShowInterstitialButton(); });
  // Escape closes the panel as Continue does, and so may lead to the same advert.
  auto* group = endPanel->GetComponent<engine::PanelGroup>();
  for (GameScene::Closer& closer : *s.closers) {
    if (closer.group != group) continue;
    closer.close = [close = closer.close, ctrl] {
      close();
      ctrl->ShowInterstitialButton();
    };
  }
}
}  // namespace

void BuildAdPanels(GameScene& s) {
  // The banner lies outside the content that a safe area lifts above it.
  Node* canvas = s.overlay->Root();
  Node* layer = Stretch(canvas, "Ads");
  s.ads = layer;
  layer->AddComponent<ads::MainThreadDispatcher>();
  layer->AddComponent<Gg>();
  auto* ctrl = layer->AddComponent<GgCtrl>();
  auto* house = layer->AddComponent<HouseAds>();
  // The banner is only drawn where the layout lifts the content above it.
  house->drawBanner = s.overlay->GetComponentInParent<SafeAreaSet>() != nullptr;

  BuildOfferPanel(s, ctrl);
  // Drawn in this order: the banner, then what covers the whole screen.
  BuildBanner(layer, house, s.overlay);
  BuildTransitionCover(layer, ctrl);
  BuildFullScreenAdvert(s, layer, house);
  BuildOfferEntry(s);
  HookContinue(s, ctrl);
}

}  // namespace scene
