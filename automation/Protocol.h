#pragma once
// The headless automation protocol: one JSON object per line each way.
// Every request has "cmd"; every reply has "ok": true and its data, or
// "ok": false and an "error" text, and the session goes on after an error.
// A request's "id", when given, comes back in its reply. The commands are
// described in docs/automation.md.
//
// Pointer commands go through the engine's input queue and hit-testing like
// a real pointer: a press in one frame, the release in the next (a drag
// moves once a frame in between), so a covered, hidden or blocked control
// does not react. The reply names what the pointer met:
//   hit      the topmost node under the pointer that takes pointer input
//   pressed  the node whose control took the press
//   clicked  the node whose control took the click; null when none did
#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "automation/GameSession.h"
#include "platform/engine/Engine.h"

class Protocol {
 public:
  // Writes the screen, `width` x `height` pixels, to a PNG file; returns ""
  // or what went wrong.
  using Screenshooter = std::function<std::string(const std::string& path, int width, int height)>;

  explicit Protocol(GameSession& session);
  ~Protocol();
  Protocol(const Protocol&) = delete;
  Protocol& operator=(const Protocol&) = delete;

  // One request line to one reply line (no newline).
  std::string HandleLine(const std::string& line);
  nlohmann::json Handle(const nlohmann::json& request);
  bool QuitRequested() const { return quit_; }
  void SetScreenshooter(Screenshooter shooter) { screenshooter_ = std::move(shooter); }

  // Longest stretch of game time one request may run.
  static constexpr int64_t kMaxAdvanceMs = 60LL * 60 * 1000;
  // Longest request line; a longer one is answered with an error.
  static constexpr size_t kMaxLineBytes = 1 << 20;

 private:
  struct PointerReport;
  nlohmann::json Pointer(engine::Vec2 from, engine::Vec2 to, int steps);
  nlohmann::json Tap(const nlohmann::json& request);
  nlohmann::json Deal(const nlohmann::json& request);
  nlohmann::json Keyboard(engine::InputEvent::Type type, const std::string& text);
  void Dispatch(const engine::InputEvent& event);

  GameSession& session_;
  Screenshooter screenshooter_;
  bool quit_ = false;
  std::unique_ptr<PointerReport> pointer_;
};

// Reads requests from `in` until "quit" or the end of input; answers on `out`.
int RunProtocol(Protocol& protocol, std::istream& in, std::ostream& out);
