#include "automation/Protocol.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "automation/Reports.h"
#include "hubs/Cards.h"
#include "platform/engine/Audio.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Pointer.h"
#include "table/Main.h"

using nlohmann::json;

namespace {

// A request field that is missing or of the wrong kind ends the request with
// this error; the session goes on.
struct BadRequest : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A text from the request as it goes into an error: in JSON quotes with its
// control characters escaped, so a NUL or a newline in it stays visible.
std::string Quoted(const std::string& text) { return json(text).dump(-1, ' ', false, json::error_handler_t::replace); }

// Integers the protocol takes are 64-bit signed; a larger one is refused
// rather than wrapped.
bool IsInt64(const json& value) {
  return value.is_number_integer() && (!value.is_number_unsigned() || value.get<uint64_t>() <= INT64_MAX);
}

int64_t IntField(const json& request, const char* name, int64_t low, int64_t high) {
  auto it = request.find(name);
  if (it == request.end()) throw BadRequest(std::string("\"") + name + "\" is missing");
  if (!it->is_number_integer()) throw BadRequest(std::string("\"") + name + "\" must be an integer");
  int64_t value = IsInt64(*it) ? it->get<int64_t>() : INT64_MAX;
  if (!IsInt64(*it) || value < low || value > high)
    throw BadRequest(std::string("\"") + name + "\" must be from " + std::to_string(low) + " to " +
                     std::to_string(high));
  return value;
}

std::string StringField(const json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || !it->is_string()) throw BadRequest(std::string("\"") + name + "\" must be a text");
  return it->get<std::string>();
}

// Canvas coordinates are taken from -kMaxCoordinate to kMaxCoordinate:
// far outside the 1080 x 1920 canvas, and well inside what a float holds.
constexpr double kMaxCoordinate = 1e6;

bool IsCoordinate(const json& value) {
  return value.is_number() && std::abs(value.get<double>()) <= kMaxCoordinate;
}

engine::Vec2 PointField(const json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || !it->is_array() || it->size() != 2 || !IsCoordinate((*it)[0]) || !IsCoordinate((*it)[1]))
    throw BadRequest(std::string("\"") + name + "\" must be [x, y], each from -1000000 to 1000000");
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

float NumberField(const json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || !IsCoordinate(*it))
    throw BadRequest(std::string("\"") + name + "\" must be a number from -1000000 to 1000000");
  return it->get<float>();
}

// The node whose pointer component would take a click at `hit`, as the event
// system looks for it: the first from the hit node up.
engine::Node* ClickOwner(engine::Node* hit) {
  for (engine::Node* n = hit; n; n = n->Parent())
    for (auto& c : n->Components())
      if (auto* h = dynamic_cast<engine::PointerHandler*>(c.get()); h && c->Enabled() && h->TakesClick()) return n;
  return nullptr;
}

engine::InputEvent PointerEvent(engine::InputEvent::Type type, engine::Vec2 at) {
  engine::InputEvent event;
  event.type = type;
  event.position = at;
  return event;
}

json Ok(json data = json::object()) {
  data["ok"] = true;
  return data;
}

}  // namespace

// What the pointer met, filled while the engine dispatches its events.
struct Protocol::PointerReport {
  engine::NodeRef hit;
  engine::NodeRef pressed;
  engine::NodeRef clicked;
  engine::NodeRef pressOwner;
};

Protocol::Protocol(GameSession& session) : session_(session), pointer_(std::make_unique<PointerReport>()) {
  session_.Engine().SetInputDispatcher([this](const engine::InputEvent& event) { Dispatch(event); });
}

Protocol::~Protocol() { session_.Engine().SetInputDispatcher(&engine::EventSystem::Dispatch); }

void Protocol::Dispatch(const engine::InputEvent& event) {
  using Type = engine::InputEvent::Type;
  PointerReport& report = *pointer_;
  bool press = event.type == Type::PointerDown, release = event.type == Type::PointerUp;
  engine::Node* hit = press || release ? engine::EventSystem::HitTest(event.position) : nullptr;
  if (press) {
    report.hit = engine::NodeRef(hit);
    report.pressOwner = engine::NodeRef(ClickOwner(hit));
  }
  engine::EventSystem::Dispatch(event);
  if (press) report.pressed = engine::NodeRef(engine::EventSystem::LastPressTarget());
  if (release) {
    // The event system clicks only when press and release found the same
    // control; it then records that control as its latest click target.
    engine::Node* owner = ClickOwner(hit);
    bool clicked = owner && owner == report.pressOwner.Get() && engine::EventSystem::LastClickTarget() == owner;
    report.clicked = engine::NodeRef(clicked ? owner : nullptr);
  }
}

json Protocol::Pointer(engine::Vec2 from, engine::Vec2 to, int steps) {
  using Type = engine::InputEvent::Type;
  *pointer_ = PointerReport{};
  engine::Engine& engine = session_.Engine();
  engine.QueueInput(PointerEvent(Type::PointerDown, from));
  session_.Frames(1);
  json hitAtPress = report::PathOf(pointer_->hit.Get());
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    engine.QueueInput(PointerEvent(Type::PointerMove, engine::Vec2::Lerp(from, to, t)));
    session_.Frames(1);
  }
  engine.QueueInput(PointerEvent(Type::PointerUp, to));
  session_.Frames(1);
  return Ok({{"hit", hitAtPress},
             {"pressed", report::PathOf(pointer_->pressed.Get())},
             {"clicked", report::PathOf(pointer_->clicked.Get())}});
}

json Protocol::Tap(const json& request) {
  std::string path = StringField(request, "path");
  engine::Node* node = path.empty() ? nullptr : session_.Engine().Root().Find(path);
  if (!node) throw BadRequest("no node at path " + Quoted(path));
  engine::Rect r = node->WorldRect();
  engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  json reply = Pointer(centre, centre, 0);
  reply["at"] = json::array({centre.x, centre.y});
  reply["tookIt"] = reply["clicked"] == json(path);
  return reply;
}

// The shuffle draws its cards one by one from what is left of the deck in its
// current order (the last shuffle's), so the draws for a wanted order are
// the wanted cards' positions among those left. Cards not named keep their
// current order after the named ones.
json Protocol::Deal(const json& request) {
  auto it = request.find("order");
  if (it == request.end() || !it->is_array() || it->size() > 52)
    throw BadRequest("\"order\" must be a list of up to 52 card names");
  std::vector<int> left = session_.Table().Deck();
  std::vector<int> draws;
  for (auto& entry : *it) {
    if (!entry.is_string()) throw BadRequest("\"order\" must be a list of card names");
    const std::string& name = entry.get_ref<const std::string&>();
    auto at = std::find_if(left.begin(), left.end(), [&](int card) { return CardName(card) == name; });
    if (at == left.end()) {
      bool isCard = false;
      for (int card : session_.Table().Deck()) isCard = isCard || CardName(card) == name;
      throw BadRequest(Quoted(name) + (isCard ? " is no card left to deal" : " is not a card name (\"00\" to \"3C\")"));
    }
    draws.push_back(static_cast<int>(at - left.begin()));
    left.erase(at);
  }
  while (draws.size() < 52) draws.push_back(0);
  engine::Random::Script(draws);
  return Ok({{"scriptedLeft", engine::Random::ScriptedLeft()}});
}

json Protocol::Keyboard(engine::InputEvent::Type type, const std::string& text) {
  engine::InputEvent event;
  event.type = type;
  event.text = text;
  session_.Engine().QueueInput(event);
  session_.Frames(1);
  auto* focused = dynamic_cast<engine::Component*>(engine::EventSystem::Focused());
  return Ok({{"focused", report::PathOf(focused ? focused->node() : nullptr)}});
}

json Protocol::Handle(const json& request) {
  if (!request.is_object()) throw BadRequest("a request must be a JSON object");
  std::string cmd = StringField(request, "cmd");
  if (cmd == "clock") {
    if (request.contains("everyFrame")) {
      const json& every = request["everyFrame"];
      if (!every.is_boolean()) throw BadRequest("\"everyFrame\" must be true or false");
      session_.Clock().SetSkipIdleFrames(!every.get<bool>());
    }
    return Ok({{"everyFrame", !session_.Clock().SkipsIdleFrames()}});
  }
  // A request before this one may have changed the game outside a frame (a
  // lifecycle event, scripted draws): the frames right after it all run.
  if (cmd == "advance" || cmd == "frames") session_.Engine().MarkWorked();
  if (cmd == "advance") {
    session_.AdvanceMs(IntField(request, "ms", 0, kMaxAdvanceMs));
    return Ok({{"timeMs", session_.GameTimeMs()}, {"frame", session_.Engine().FrameCount()}});
  }
  if (cmd == "frames") {
    session_.Frames(IntField(request, "n", 0, kMaxAdvanceMs * 60 / 1000));
    return Ok({{"timeMs", session_.GameTimeMs()}, {"frame", session_.Engine().FrameCount()}});
  }
  if (cmd == "tap") return Tap(request);
  if (cmd == "click") {
    engine::Vec2 at{NumberField(request, "x"), NumberField(request, "y")};
    return Pointer(at, at, 0);
  }
  if (cmd == "drag") {
    int steps = request.contains("steps") ? static_cast<int>(IntField(request, "steps", 1, 600)) : 10;
    return Pointer(PointField(request, "from"), PointField(request, "to"), steps);
  }
  if (cmd == "type") return Keyboard(engine::InputEvent::Type::Text, StringField(request, "text"));
  if (cmd == "key") return Keyboard(engine::InputEvent::Type::Key, StringField(request, "key"));
  if (cmd == "state") return Ok(report::State(session_));
  if (cmd == "tree") {
    std::string path = request.contains("path") ? StringField(request, "path") : "";
    engine::Node* node = session_.Engine().Root().Find(path);
    if (!node) throw BadRequest("no node at path " + Quoted(path));
    return Ok({{"tree", report::Tree(*node)}});
  }
  if (cmd == "log") return Ok({{"lines", engine::Log::TakeRecent()}});
  if (cmd == "draws") {
    auto it = request.find("values");
    const char* what = "\"values\" must be a list of integers from -2^63 to 2^63-1";
    if (it == request.end() || !it->is_array()) throw BadRequest(what);
    std::vector<int64_t> draws;
    for (auto& v : *it) {
      if (!IsInt64(v)) throw BadRequest(what);
      draws.push_back(v.get<int64_t>());
    }
    engine::Random::Script(draws);
    return Ok({{"scriptedLeft", engine::Random::ScriptedLeft()}});
  }
  if (cmd == "deal") return Deal(request);
  if (cmd == "screenshot") {
    std::string path = StringField(request, "path");
    int width = request.contains("width") ? static_cast<int>(IntField(request, "width", 16, 4096)) : 540;
    int height = request.contains("height") ? static_cast<int>(IntField(request, "height", 16, 4096)) : 960;
    if (!screenshooter_) throw BadRequest("renderer unavailable");
    if (std::string error = screenshooter_(path, width, height); !error.empty()) throw BadRequest(error);
    return Ok({{"path", path}, {"width", width}, {"height", height}});
  }
  if (cmd == "lifecycle") {
    std::string name = StringField(request, "event");
    auto event = engine::Lifecycle::FromName(name);
    if (!event)
      throw BadRequest(Quoted(name) + " is no lifecycle event (willEnterBackground, didEnterBackground, "
                                      "willEnterForeground, didEnterForeground, terminating, lowMemory, quitRequested)");
    engine::Lifecycle::Raise(*event);
    return Ok({{"inBackground", engine::Lifecycle::InBackground()}, {"soundPaused", engine::Audio::Paused()}});
  }
  if (cmd == "quit") {
    quit_ = true;
    return Ok();
  }
  throw BadRequest("unknown command " + Quoted(cmd));
}

std::string Protocol::HandleLine(const std::string& line) {
  std::string why;
  std::optional<json> parsed;
  if (line.size() > kMaxLineBytes) why = "longer than " + std::to_string(kMaxLineBytes) + " bytes";
  else parsed = engine::json_text::Parse(line, why);
  json request = parsed ? std::move(*parsed) : json();
  json reply;
  if (!parsed) {
    reply = {{"ok", false}, {"error", why + ": " + Quoted(line.substr(0, 80))}};
  } else {
    try {
      reply = Handle(request);
    } catch (const BadRequest& e) {
      reply = {{"ok", false}, {"error", e.what()}};
    } catch (const std::exception& e) {
      reply = {{"ok", false}, {"error", std::string("failed: ") + e.what()}};
    }
    if (request.is_object() && request.contains("id")) reply["id"] = request["id"];
  }
  // "ok" first, so a reader sees the outcome at the start of the line.
  nlohmann::ordered_json ordered;
  ordered["ok"] = reply["ok"];
  for (auto& [key, value] : reply.items())
    if (key != "ok") ordered[key] = value;
  return ordered.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

// One line of at most `limit` bytes; the rest of a longer line is read and
// dropped, and `line` then holds limit + 1 bytes so the caller can tell.
bool ReadLine(std::istream& in, std::string& line, size_t limit) {
  line.clear();
  std::istreambuf_iterator<char> it(in), end;
  if (it == end) {
    in.setstate(std::ios::eofbit);
    return false;
  }
  for (; it != end && *it != '\n'; ++it)
    if (line.size() <= limit) line.push_back(*it);
  if (it != end) ++it;
  return true;
}

}  // namespace

int RunProtocol(Protocol& protocol, std::istream& in, std::ostream& out) {
  std::string line;
  while (!protocol.QuitRequested() && ReadLine(in, line, Protocol::kMaxLineBytes)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    out << protocol.HandleLine(line) << '\n' << std::flush;
  }
  return 0;
}
