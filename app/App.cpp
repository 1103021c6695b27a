#include "app/App.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <iostream>

#include <ext/stdio_filebuf.h>

#include "app/Options.h"
#include "automation/GameSession.h"
#include "automation/Protocol.h"
#include "automation/Soak.h"
#include "automation/Tournament.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/DeviceProfile.h"
#include "platform/docdb/SessionKeys.h"
#include "platform/engine/FolderLock.h"
#include "platform/engine/Paths.h"
#include "platform/headless/OffscreenRenderer.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/EventSystem.h"
#include "scene/FolderInUseScene.h"
#include "scene/GameScene.h"

namespace {

// The exit status of a copy that found its data folder in use.
constexpr int kFolderInUse = 3;
constexpr const char* kFolderLockName = "profile.lock";

void TellFolderInUse(const std::string& folder) {
  std::fprintf(stderr, "bluff-table: another copy of the game is using the data folder %s; close it first\n",
               folder.c_str());
}

// The second copy's window: the message in the player's language and a
// button that closes it. The profile is never opened.
int ShowFolderInUse(const AppOptions& options) {
  scene::ResetStatics();
  engine::Engine engine;
  engine::EventSystem::Install(engine);
  bool closed = false;
  scene::BuildFolderInUseScene(engine, [&closed] { closed = true; });
  engine::WindowOptions window;
  window.device = options.device;
  engine::SdlBackend backend(engine);
  if (!backend.Init(window)) return kFolderInUse;
  engine.StartScene();
  while (!closed && backend.RunFrame()) {
  }
  backend.Shutdown();
  return kFolderInUse;
}

// The protocol owns standard output: anything else the game prints goes to
// standard error instead, so a stray line can never break a reply.
int RunHeadless(const AppOptions& options) {
  std::fflush(stdout);
  int protocolFd = dup(STDOUT_FILENO);
  if (protocolFd < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    std::fprintf(stderr, "bluff-table: cannot set up standard output\n");
    return 1;
  }
  __gnu_cxx::stdio_filebuf<char> protocolBuffer(protocolFd, std::ios::out);
  std::ostream protocolOut(&protocolBuffer);

  SessionSetup setup;
  setup.dataDir = options.dataDir;
  setup.seed = options.seed;
  setup.draws = options.draws;
  setup.autoplay = options.autoplay;
  setup.device = options.device;
  setup.skipIdleFrames = !options.everyFrame;
  GameSession session(setup);
  android::LogDeviceInUse();
  Protocol protocol(session);
  protocol.SetScreenshooter([&session](const std::string& path, int width, int height) -> std::string {
    std::string error;
    if (engine::SaveScreenshot(session.Engine(), path, width, height, &error)) return "";
    return "the screenshot could not be written: " + error;
  });
  int rc = RunProtocol(protocol, std::cin, protocolOut);
  protocolOut.flush();
  return rc;
}

int RunSoakMode(const AppOptions& options) {
  SoakSetup setup;
  setup.games = options.soakGames;
  setup.gamesPerSeed = options.gamesPerSeed;
  setup.everyFrame = options.everyFrame;
  setup.firstSeed = options.seed;
  setup.dataDir = options.dataDir;
  SoakResult result = RunSoak(setup, &std::cerr);
  PrintSoakReport(setup, result, std::cout);
  return result.failures.empty() ? 0 : 1;
}

int RunTournamentMode(const AppOptions& options) {
  TournamentSetup setup;
  setup.rounds = options.tournamentRounds;
  setup.firstSeed = options.seed;
  setup.dataDir = options.dataDir;
  if (std::string error = ParseSeatLevels(options.levels, setup.levels); !error.empty()) {
    std::fprintf(stderr, "bluff-table: %s\n", error.c_str());
    return 2;
  }
  TournamentResult result = RunTournament(setup, &std::cerr);
  PrintTournamentReport(setup, result, std::cout);
  return result.stalled == 0 ? 0 : 1;
}

int RunWindow(const AppOptions& options) {
  // Before the session starts the key's worker thread (SdlBackend.h).
  engine::SdlBackend::StartVideo();
  // A player's start asks for the same fonts as the last one did: the
  // answers come from the cache and are checked after the first frame.
  engine::text::FontFinder::Remember(engine::Paths::CacheDir() + "fonts.cache");
  // The profile's key, once derived, is kept for the player's session.
  docdb::session_keys::Enable(true);
  SessionSetup setup;
  setup.dataDir = options.dataDir;
  setup.seed = options.seed;
  setup.draws = options.draws;
  setup.autoplay = options.autoplay;
  setup.autoThinkMs = 700;  // slow enough to follow the demo
  setup.startScene = false;
  GameSession session(setup);
  engine::WindowOptions window;
  window.device = options.device;
  // The first frame's bakes, as the last start made them.
  window.bakeStore = engine::Paths::CacheDir() + "bakes.cache";
  window.textAnswers = engine::Paths::CacheDir() + "texts.cache";
  engine::SdlBackend backend(session.Engine());
  if (!backend.Init(window)) {
    std::fprintf(stderr, "bluff-table: no window could be opened; use --headless or --soak\n");
    return 1;
  }
  // The scene starts once the window (and the previewed device) is there.
  session.StartScene();
  while (backend.RunFrame()) {
  }
  backend.Shutdown();
  return 0;
}

std::string DeviceNames() {
  std::string names;
  for (auto& profile : android::DeviceProfiles()) names += (names.empty() ? "" : ", ") + profile.name;
  return names;
}

}  // namespace

int RunApp(int argc, char** argv) {
  AppOptions options;
  if (std::string error = ParseOptions(argc, argv, options); !error.empty()) {
    std::fprintf(stderr, "bluff-table: %s\n\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  if (!options.device.empty() && !android::FindDeviceProfile(options.device)) {
    std::fprintf(stderr, "bluff-table: no device profile named \"%s\"; there are: %s\n", options.device.c_str(),
                 DeviceNames().c_str());
    return 2;
  }
  // One running game per data folder: the lock is taken before the profile
  // is opened or made, and held for the whole run. A folder where no lock
  // file can be made (not a folder, read-only) is left to the profile
  // store, which tells the player it cannot save there.
  if (options.soakGames > 0 || options.tournamentRounds > 0) {
    // The soak and the tournament play in folders of their own below the
    // given one; without one they make a fresh temporary folder that no
    // one else uses.
    engine::FolderLock lock;
    if (!options.dataDir.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(options.dataDir, ec);
      lock = engine::FolderLock::Take(options.dataDir, kFolderLockName);
    }
    if (lock.Result() == engine::FolderLock::Outcome::HeldElsewhere) {
      TellFolderInUse(options.dataDir);
      return kFolderInUse;
    }
    return options.soakGames > 0 ? RunSoakMode(options) : RunTournamentMode(options);
  }
  engine::Paths::SetDataDirOverride(options.dataDir);
  engine::Paths::EnsureDataDir();
  engine::FolderLock lock = engine::FolderLock::Take(engine::Paths::DataDir(), kFolderLockName);
  if (lock.Result() == engine::FolderLock::Outcome::HeldElsewhere) {
    TellFolderInUse(engine::Paths::DataDir());
    return options.headless ? kFolderInUse : ShowFolderInUse(options);
  }
  if (options.headless) return RunHeadless(options);
  return RunWindow(options);
}
