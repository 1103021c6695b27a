#include "scene/PlayPanels.h"

#include "hubs/GSave.h"
#include "hubs/MyUiAction.h"
#include "hubs/TextFormat.h"
#include "hubs/TextKeys.h"
#include "hubs/TransformClear.h"
#include "language/MirroredRow.h"
#include "platform/async/Task.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "profile/Statistics.h"
#include "scene/SceneKit.h"
#include "hubs/Panels.h"
#include "shell/PlaySettings.h"
#include "table/RoundHistory.h"

namespace scene {
namespace {
using engine::Node;

// One statistic: its label and the field it shows.
struct StatRow {
  const char* key;
  int MyStats::*field;
};
constexpr StatRow kStatRows[] = {
    {TextKeys::RoundsPlayed, &MyStats::RoundsPlayed},
    {TextKeys::RoundsWon, &MyStats::RoundsWon},
    {TextKeys::MatchesPlayed, &MyStats::MatchesPlayed},
    {TextKeys::MatchesWon, &MyStats::MatchesWon},
    {TextKeys::ChecksMade, &MyStats::ChecksMade},
    {TextKeys::ChecksCaughtBluff, &MyStats::ChecksCaughtBluff},
    {TextKeys::YourBluffs, &MyStats::BluffsMade},
    {TextKeys::YourBluffsCaught, &MyStats::BluffsCaught},
    {TextKeys::LongestWinRun, &MyStats::LongestWinRun},
};

// The newest lines are at the bottom: scroll there once the list is laid out.
engine::Task<> ShowLatest(engine::NodeRef view, engine::ScrollRect* scroll) {
  co_await engine::NextFrame();
  if (view) scroll->ScrollBy({0, 1e6f});
}

// Shows or hides a modal and keeps its place among the panels Escape closes.
void Show(engine::PanelGroup* group, bool show) { GMethod::SetCg(group, show); }

// The question before the statistics are cleared.
engine::PanelGroup* BuildResetQuestion(GameScene& s) {
  Modal modal = AddModal(s.overlay, "ResetStatisticsPanel", {780, 520});
  AddText(Place(modal.box, "Question", {0.5f, 1}, {0, -60}, {680, 200}, {0.5f, 1}), TextKeys::ResetStatisticsQuestion,
          46, colors::kCream);
  engine::PanelGroup* group = modal.group;
  AddButton(modal.box, "Reset", {0.5f, 0}, {-180, 90}, {300, 116}, TextKeys::Reset, colors::kCheck, 42)
      ->onClick.AddListener([group] {
        StatsKeeper::Reset();
        Show(group, false);
      });
  AddButton(modal.box, "Cancel", {0.5f, 0}, {180, 90}, {300, 116}, TextKeys::Cancel, colors::kMuted, 42)
      ->onClick.AddListener([group] { Show(group, false); });
  s.closers->push_back({group, [group] { Show(group, false); }});
  return group;
}

engine::PanelGroup* BuildStatisticsPanel(GameScene& s) {
  Modal modal = AddModal(s.overlay, "StatisticsPanel", {880, 1300});
  Node* box = modal.box;
  AddText(Place(box, "Title", {0.5f, 1}, {0, -30}, {780, 90}, {0.5f, 1}), TextKeys::Statistics, 56, colors::kGold)
      ->bold = true;
  std::vector<MyText*> values;
  float y = -150;
  for (const StatRow& row : kStatRows) {
    Node* line = Place(box, std::string("Row") + std::to_string(values.size()), {0.5f, 1}, {0, y}, {780, 96},
                       {0.5f, 1});
    AddImage(line, "UI/button", engine::Color::FromBytes(255, 255, 255, 18))->cornerRadius = 20;
    AddText(Place(line, "Label", {0, 0.5f}, {24, 0}, {580, 90}, {0, 0.5f}), row.key, 36, colors::kCream,
            engine::TextAnchor::MiddleLeft);
    MyText* value = AddLiteral(Place(line, "Value", {1, 0.5f}, {-24, 0}, {150, 90}, {1, 0.5f}), "0", 42, colors::kGold,
                               engine::TextAnchor::MiddleRight);
    value->bold = true;
    values.push_back(value);
    line->AddComponent<MirroredRow>();
    y -= 106;
  }
  engine::PanelGroup* question = BuildResetQuestion(s);
  // Drawn over the statistics.
  question->node()->SetSiblingIndex(modal.panel->SiblingIndex() + 1);
  AddButton(box, "Reset", {0.5f, 0}, {-190, 90}, {340, 116}, TextKeys::ResetStatistics, colors::kCheck, 34)
      ->onClick.AddListener([question] { Show(question, true); });
  engine::PanelGroup* group = modal.group;
  AddButton(box, "Close", {0.5f, 0}, {190, 90}, {340, 116}, TextKeys::Close, colors::kMuted, 42)
      ->onClick.AddListener([group] { Show(group, false); });
  engine::NodeRef alive(box);
  auto refresh = [alive, values] {
    if (!alive) return;
    for (size_t i = 0; i < values.size(); ++i) values[i]->text = std::to_string(StatsKeeper::Stats.*kStatRows[i].field);
  };
  StatsKeeper::AChanged.Add(refresh);
  refresh();
  s.closers->push_back({group, [group] { Show(group, false); }});
  // The reset question closes before the statistics under it.
  std::swap(s.closers->back(), *(s.closers->end() - 2));
  return group;
}
}  // namespace

void AddPlayRows(GameScene& s, SettingsRows& rows) {
  rows.AddChoice("Speed", TextKeys::GameSpeed, {TextKeys::SpeedNormal, TextKeys::SpeedFast, TextKeys::SpeedVeryFast},
                 [] { return GSave::GameSpeed; }, [](int speed) { PlaySettings::SetGameSpeed(speed); });
  rows.AddChoice("Difficulty", TextKeys::Difficulty, {TextKeys::DifficultyNormal, TextKeys::DifficultyHard},
                 [] { return GSave::Difficulty; }, [](int level) { PlaySettings::SetDifficulty(level); });
  rows.AddStepper("Volume", TextKeys::SoundVolume, [] { return GSave::SoundVolume; },
                  [](int volume) { PlaySettings::SetSoundVolume(volume); }, PlaySettings::VolumeStep, "%");
  rows.AddSwitch("Mute", TextKeys::Mute, [] { return GSave::SoundMute; },
                 [](bool mute) { PlaySettings::SetSoundMute(mute); });
  rows.AddSwitch("ReduceMotion", TextKeys::ReduceMotion, [] { return GSave::ReduceMotion; },
                 [](bool reduce) { PlaySettings::SetReduceMotion(reduce); });
  rows.AddSwitch("FourColourDeck", TextKeys::FourColourDeck, [] { return GSave::FourColourDeck; },
                 [](bool four) { PlaySettings::SetFourColourDeck(four); });
  engine::PanelGroup* statistics = BuildStatisticsPanel(s);
  rows.AddButton("Statistics", TextKeys::Statistics, [statistics] { Show(statistics, true); });
  auto refresh = rows.refresh;
  PlaySettings::AChanged.Add([refresh] { (*refresh)(); });
  // Switch captions are language keys: a new language rewrites them.
  MyUiAction::YyIdChange.Add([refresh](int) { (*refresh)(); });
  (*refresh)();
}

void BuildHistoryPanel(GameScene& s) {
  Modal modal = AddModal(s.overlay, "HistoryPanel", {940, 1500});
  modal.panel->AddComponent<engine::WarmAhead>();  // a tap from the table
  Node* box = modal.box;
  AddText(Place(box, "Title", {0.5f, 1}, {0, -30}, {840, 90}, {0.5f, 1}), TextKeys::RoundHistory, 54, colors::kGold)
      ->bold = true;
  Node* view = Place(box, "View", {0.5f, 1}, {0, -140}, {860, 1160}, {0.5f, 1});
  AddImage(view, "", engine::Color::FromBytes(0, 0, 0, 40))->cornerRadius = 20;
  view->AddComponent<engine::Mask>();
  Node* content = Place(view, "Content", {0.5f, 1}, {0, 0}, {820, 1160}, {0.5f, 1});
  auto* layout = content->AddComponent<engine::LayoutGroup>();
  layout->axis = engine::LayoutGroup::Axis::Vertical;
  layout->spacing = 6;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  layout->fitContent = true;
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  engine::PanelGroup* group = modal.group;
  AddButton(box, "Close", {0.5f, 0}, {0, 90}, {360, 116}, TextKeys::Close, colors::kMuted, 44)
      ->onClick.AddListener([group] { Show(group, false); });

  engine::NodeRef alive(content);
  auto refresh = [alive, content, layout] {
    if (!alive) return;
    GMethod::TransformClear(content);
    std::vector<std::string> lines = RoundHistory::Lines();
    if (lines.empty()) lines.push_back(GMethod::YyText(TextKeys::NothingPlayedYet));
    // Names are written left to right: a mark at the start keeps an Arabic
    // line reading from the right.
    const bool rightToLeft = GSave::YyID == MyText::kArabicId;
    int n = 0;
    for (const std::string& line : lines) {
      Node* entry = Place(content, "Line" + std::to_string(n++), {0.5f, 1}, {0, 0}, {800, 64}, {0.5f, 1});
      MyText* text = AddLiteral(entry, rightToLeft ? "\u200F" + line : line, 34, colors::kCream,
                                rightToLeft ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft);
      text->bestFit = false;
      entry->SetSize({800, std::max(56.0f, text->PreferredHeight())});
    }
    // Laid out now, so that the scroll to the latest line in the next frame
    // finds the list at its full length.
    layout->Arrange();
  };
  // Rebuilt while it is open only: every play would otherwise lay out the
  // whole history again behind the table. Opening it rebuilds it.
  auto refreshOpen = [group, refresh] {
    if (group->blocksRaycasts) refresh();
  };
  RoundHistory::AChanged.Add(refreshOpen);
  MyUiAction::YyIdChange.Add([refreshOpen](int) { refreshOpen(); });
  refresh();
  s.closers->push_back({group, [group] { Show(group, false); }});

  // On the overlay, like the top bar: the history can be read while the
  // computer seats move and the table's own controls are shut. Beside the
  // declared card, in the middle of the band the seats leave free.
  MyButton* open = AddButton(s.overlay, "History", {0.5f, 0.5f}, {330, (965 - 462) / 2.0f}, {240, 96}, TextKeys::History,
                             engine::Color::FromBytes(255, 255, 255, 60), 34);
  // Below the panels that open over the table.
  open->node()->SetSiblingIndex(0);
  open->onClick.AddListener([group, refresh, scroll] {
    refresh();
    Show(group, true);
    engine::Spawn(ShowLatest(engine::NodeRef(scroll->node()), scroll));
  });
  // The keyboard: H opens and closes it, the arrows and page keys scroll it.
  s.historyKeys = [group, scroll, refresh](const std::string& key) {
    const bool shown = group->blocksRaycasts;
    if (key == "H" || key == "h") {
      if (!shown) {
        refresh();
        engine::Spawn(ShowLatest(engine::NodeRef(scroll->node()), scroll));
      }
      Show(group, !shown);
      return true;
    }
    if (!shown) return false;
    if (key == "Up") scroll->ScrollBy({0, -scroll->scrollStep});
    else if (key == "Down") scroll->ScrollBy({0, scroll->scrollStep});
    else if (key == "PageUp") scroll->ScrollBy({0, -900});
    else if (key == "PageDown") scroll->ScrollBy({0, 900});
    // Nothing behind the open history answers the keyboard.
    return key != "Escape";
  };
}

}  // namespace scene
