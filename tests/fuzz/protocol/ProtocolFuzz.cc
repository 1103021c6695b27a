// libFuzzer entry: any bytes as lines of the headless protocol, sent to one
// running game scene. Every line must be answered with one JSON object that
// says "ok" and, when not ok, why; nothing may crash, hang or leak.
//
// Lines asking for long stretches of game time are skipped, so that the
// fuzzer spends its time on the requests rather than on frames.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "automation/GameSession.h"
#include "automation/Protocol.h"
#include "platform/engine/JsonText.h"

namespace {

GameSession& Session() {
  static GameSession* session = [] {
    setenv("BLUFF_TABLE_ASSETS", BT_FUZZ_ASSETS, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bt-fuzz-protocol-" + std::to_string(getpid()));
    SessionSetup setup;
    setup.dataDir = dir.string();
    setup.seed = 1;
    setup.autoThinkMs = 50;
    setup.logToFile = false;
    return new GameSession(setup);
  }();
  return *session;
}

bool TooSlow(const std::string& line) {
  std::string why;
  auto request = engine::json_text::Parse(line, why);
  if (!request || !request->is_object()) return false;
  auto over = [&](const char* field, double limit) {
    auto it = request->find(field);
    return it != request->end() && it->is_number() && it->get<double>() > limit;
  };
  const nlohmann::json cmd = request->value("cmd", nlohmann::json());
  if (cmd == "advance") return over("ms", 5000);
  if (cmd == "frames") return over("n", 300);
  if (cmd == "drag") return over("steps", 60);
  return false;
}

void Fail(const std::string& line, const std::string& reply, const char* what) {
  std::fprintf(stderr, "protocol reply %s\nrequest: %.200s\nreply: %.400s\n", what, line.c_str(), reply.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameSession& session = Session();
  Protocol protocol(session);
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= text.size() && !protocol.QuitRequested()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.find_first_not_of(" \t\r") == std::string::npos || TooSlow(line)) continue;
    std::string reply = protocol.HandleLine(line);
    if (reply.find('\n') != std::string::npos) Fail(line, reply, "spans lines");
    nlohmann::json parsed = nlohmann::json::parse(reply, nullptr, false);
    if (!parsed.is_object()) Fail(line, reply, "is no JSON object");
    auto ok = parsed.find("ok");
    if (ok == parsed.end() || !ok->is_boolean()) Fail(line, reply, "has no \"ok\"");
    if (!*ok && !parsed.value("error", nlohmann::json()).is_string()) Fail(line, reply, "fails without an error");
  }
  return 0;
}
