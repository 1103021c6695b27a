/*
 * Turns the running game into JSON for the automation replies. One report gathers the game's
 * static hubs, the table, settings, history and random source into a single object; the other
 * walks a node subtree and describes each node by the components found on it. Both skip child
 * nodes already marked destroyed, which can still hang under their parent, and write a missing
 * object as null or a neutral value so that a reply can be built at any point of a game.
 */
#include "automation/Reports.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "automation/GameChecks.h"
#include "hubs/Cards.h"
#include "hubs/DbManager.h"
#include "hubs/GSave.h"
#include "hubs/GVar.h"
#include "hubs/MyStats.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Selectable.h"
#include "table/Main.h"
#include "table/RoundHistory.h"
#include "table/MyButton.h"
#include "table/StatementList.h"

using nlohmann::json;

namespace report {
namespace {

// Starting from an explicit array makes an empty hand come out as [] and not as null.
json Names(const std::vector<int>& cards) {
  json names = json::array();
  for (int c : cards) names.push_back(CardName(c));
  return names;
}

json ChildNames(const engine::Node& node) {
  json names = json::array();
  for (int i = 0; i < node.ChildCount(); ++i)
    if (!node.Child(i)->IsDestroyed()) names.push_back(node.Child(i)->Name());
  return names;
}

// A laid-cards area: one list of card names per laid group, oldest first.
json Groups(const engine::Node* area) {
  // A missing area gives the same empty list as an area without groups. Destroyed groups leave no
  // gap, so a position in the result can be lower than the child index.
  json groups = json::array();
  if (!area) return groups;
  for (int i = 0; i < area->ChildCount(); ++i)
    if (!area->Child(i)->IsDestroyed()) groups.push_back(ChildNames(*area->Child(i)));
  return groups;
}

// Red, green, blue, then alpha, two digits each: bytes 255, 128, 0, 255 give "#FF8000FF". The
// buffer holds exactly the "#", eight digits and the closing NUL.
std::string Hex(engine::Color color) {
  engine::Color32 c = color.ToBytes();
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return text;
}

// typeid on the reference yields the component's real class, not the base. The demangled text is
// allocated with malloc, hence std::free as the deleter; if demangling fails, the raw name is
// used. A leading "engine::" (8 characters) is cut, so engine::Image reads "Image".
std::string TypeName(const engine::Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
  return name;
}

json Rect(const engine::Rect& r) { return json::array({r.x, r.y, r.width, r.height}); }

}  // namespace

// The pointer replies rely on the null case: a press that met nothing is reported as null, not as
// an empty path.
json PathOf(const engine::Node* node) { return node ? json(node->Path()) : json(nullptr); }

json State(GameSession& session) {
  Main& table = session.Table();
  // The keys repeat the fields' spelling exactly. Card lists go out twice, as numbers and as
  // names, with matching positions.
  json gvar;
  json hands = json::array(), handNames = json::array();
  for (auto& hand : GVar::PlayersCardsList) {
    hands.push_back(hand);
    handNames.push_back(Names(hand));
  }
  gvar["PlayersCardsList"] = hands;
  gvar["PlayersCardsNames"] = handNames;
  gvar["AllOutCardsList"] = GVar::AllOutCardsList;
  gvar["AllOutCardsNames"] = Names(GVar::AllOutCardsList);
  gvar["PreviousPlayerStatementCards"] = GVar::PreviousPlayerStatementCards;
  gvar["NextPalyerId"] = GVar::NextPalyerId;
  gvar["IsEnd"] = GVar::IsEnd;
  gvar["LastWinner"] = GVar::LastWinner;
  gvar["CheckBoomEnd"] = GVar::CheckBoomEnd;
  json models = json::array();
  // Each map becomes a list of entries, so the rank stays a value of its own and does not have to
  // serve as an object key.
  for (auto& model : GVar::ComCardsDic) {
    json entries = json::array();
    for (auto& [rank, cards] : model) entries.push_back({{"rank", rank}, {"cards", cards}, {"names", Names(cards)}});
    models.push_back(entries);
  }
  gvar["ComCardsDic"] = models;
  // The raw field may point at a deleted group, so the checked lookup is used before its path and
  // children are read.
  engine::Node* last = checks::LiveLastOutCards();
  gvar["LastOutCards"] = last ? json{{"path", last->Path()}, {"cards", ChildNames(*last)}} : json(nullptr);
  json areas = json::array();
  // A null area keeps its place as null, so positions in the list still match the array.
  for (engine::Node* area : GVar::OutCardsListContentsObj)
    areas.push_back(area ? json{{"path", area->Path()}, {"groups", Groups(area)}} : json(nullptr));
  gvar["OutCardsListContentsObj"] = areas;

  // Read from the card nodes on the table, independently of the lists in GVar above. A card
  // without a button reports isOn as false.
  json hand = json::array();
  if (table.cardsList)
    for (int i = 0; i < table.cardsList->ChildCount(); ++i) {
      engine::Node* card = table.cardsList->Child(i);
      if (card->IsDestroyed()) continue;
      auto* button = card->GetComponent<MyButton>();
      hand.push_back({{"name", card->Name()}, {"path", card->Path()}, {"isOn", button && button->isOn}});
    }
  StatementList* chooser = table.statementList;
  // Without a chooser, statementId is -1 and chooserOpen is false. Open is judged by whether its
  // group blocks raycasts, not by how visible it is.
  json tableState{
      {"GameInProgress", table.GameInProgress()},
      {"HumanMayAct", table.HumanMayAct()},
      {"Resolving", table.Resolving()},
      {"statementId", chooser ? chooser->statementId : -1},
      {"chooserOpen", chooser && chooser->statementListCg && chooser->statementListCg->blocksRaycasts},
      {"hand", hand},
      {"deck", Names(table.Deck())},
  };

  // With exceptions turned off, a text that does not parse gives a discarded value. It is replaced
  // by {} so that the rest of the report still goes out.
  json prefs = json::parse(engine::Prefs::DumpJson(), nullptr, false);
  if (prefs.is_discarded()) prefs = json::object();
  json reply{
      {"timeMs", session.GameTimeMs()},
      {"frame", session.Engine().FrameCount()},
      {"GVar", gvar},
      {"table", tableState},
      {"GSave",
       {{"YyID", GSave::YyID},
        {"GameSpeed", GSave::GameSpeed},
        {"Difficulty", GSave::Difficulty},
        {"SoundVolume", GSave::SoundVolume},
        {"SoundMute", GSave::SoundMute},
        {"ReduceMotion", GSave::ReduceMotion},
        {"FourColourDeck", GSave::FourColourDeck},
        {"timeScale", session.Engine().TimeScale()}}},
      {"history", RoundHistory::Lines()},
      {"statistics", GStats::Stats},
      {"DbManager", {{"MyDb", DbManager::MyDb}}},
      {"prefs", prefs},
      {"random", {{"draws", engine::Random::DrawCount()}, {"scriptedLeft", engine::Random::ScriptedLeft()}}},
  };
  // The key is absent, not null, when the session has no automatic player.
  if (AutoPlayer* autoPlayer = session.Auto())
    reply["autoplay"] = {{"decisions", autoPlayer->Decisions()}, {"gamesStarted", autoPlayer->GamesStarted()}};
  return reply;
}

// Inactive nodes are included with their whole subtree and told apart by the flags. The keys after
// "components" appear only when the node has the matching component.
json Tree(const engine::Node& node) {
  json out{{"name", node.Name()},
           {"path", node.Path()},
           {"active", node.ActiveSelf()},
           {"activeInHierarchy", node.ActiveInHierarchy()},
           // Drawn at all: active, and no group above it faded out.
           {"visible", node.ActiveInHierarchy() && engine::PanelGroup::AlphaAt(&node) > 0},
           {"rect", Rect(node.WorldRect())}};
  json components = json::array();
  // Disabled components are listed as well.
  for (auto& c : node.Components()) components.push_back(TypeName(*c));
  out["components"] = components;
  if (auto* group = node.GetComponent<engine::PanelGroup>())
    out["group"] = {{"alpha", group->alpha},
                    {"interactable", group->interactable},
                    {"blocksRaycasts", group->blocksRaycasts}};
  if (auto* graphic = node.GetComponent<engine::Graphic>()) {
    out["color"] = Hex(graphic->color);
    out["raycastTarget"] = graphic->raycastTarget;
  }
  if (auto* text = node.GetComponent<engine::Text>()) {
    out["text"] = text->text;
    out["fontSize"] = text->fontSize;
  }
  if (auto* image = node.GetComponent<engine::Image>())
    out["texture"] = image->sprite ? json(image->sprite->Name()) : json(nullptr);
  // Shares its key with the image above; on a node with both, this later one wins. The same holds
  // for isOn, where a toggle overrides a MyButton.
  if (auto* raw = node.GetComponent<engine::RawImage>())
    out["texture"] = raw->texture ? json(raw->texture->Name()) : json(nullptr);
  // The selectable's own answer; the flag of a group on the same node stays apart under "group".
  if (auto* selectable = node.GetComponent<engine::Selectable>()) out["interactable"] = selectable->IsInteractable();
  if (auto* button = node.GetComponent<MyButton>()) {
    out["isOn"] = button->isOn;
    out["id"] = button->id;
  }
  if (auto* toggle = node.GetComponent<engine::Toggle>()) out["isOn"] = toggle->isOn;
  if (auto* slider = node.GetComponent<engine::Slider>()) out["value"] = slider->Value();
  if (auto* field = node.GetComponent<engine::InputField>()) out["inputText"] = field->GetText();
  // A node without children has no "children" key, while one whose children are all destroyed gets
  // an empty list.
  if (node.ChildCount() > 0) {
    json children = json::array();
    for (int i = 0; i < node.ChildCount(); ++i)
      if (!node.Child(i)->IsDestroyed()) children.push_back(Tree(*node.Child(i)));
    out["children"] = children;
  }
  return out;
}

}  // namespace report
