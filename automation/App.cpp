/*
 * Reads the command line, runs the chosen mode and returns the exit code. RunApp deals with bad
 * options, help and device requests first, then tries the soak before the headless protocol, so a
 * soak count wins when both are given. Rejected options give 2, a failed setup, a soak with
 * failures or the window mode gives 1, and the headless mode returns what RunProtocol returns.
 */
#include "automation/App.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include <ext/stdio_filebuf.h>

#include "automation/GameSession.h"
#include "automation/Options.h"
#include "automation/Protocol.h"
#include "automation/Soak.h"
#include "platform/engine/Paths.h"

namespace {

// The protocol owns standard output: anything else the game prints goes to
// standard error instead, so a stray line can never break a reply.
int RunHeadless(const AppOptions& options) {
  // Text still buffered has to leave before the descriptor is switched, or it would come out on
  // standard error.
  std::fflush(stdout);
  // The copy must be taken first, because dup2 closes the descriptor it replaces.
  int protocolFd = dup(STDOUT_FILENO);
  if (protocolFd < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    std::fprintf(stderr, "bluff-table: cannot set up standard output\n");
    return 1;
  }
  // The buffer now owns the descriptor and closes it when destroyed. The session and protocol are
  // declared later and so are destroyed earlier, while the stream still works.
  __gnu_cxx::stdio_filebuf<char> protocolBuffer(protocolFd, std::ios::out);
  std::ostream protocolOut(&protocolBuffer);

  SessionSetup setup;
  setup.dataDir = options.dataDir;
  setup.seed = options.seed;
  setup.draws = options.draws;
  setup.autoplay = options.autoplay;
  GameSession session(setup);
  Protocol protocol(session);
  return RunProtocol(protocol, std::cin, protocolOut);
}

int RunSoakMode(const AppOptions& options) {
  SoakSetup setup;
  setup.games = options.soakGames;
  setup.gamesPerSeed = options.gamesPerSeed;
  setup.firstSeed = options.seed;
  setup.dataDir = options.dataDir;
  // RunSoak gets standard error as its stream, so standard output holds just the report.
  SoakResult result = RunSoak(setup, &std::cerr);
  PrintSoakReport(setup, result, std::cout);
  return result.failures.empty() ? 0 : 1;
}

int RunWindow(const AppOptions&) {
  std::fprintf(stderr, "bluff-table: this build has no window back end yet; use --headless or --soak\n");
  return 1;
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
  if (!options.device.empty()) {
    std::fprintf(stderr, "bluff-table: no device profiles in this build (asked for \"%s\")\n", options.device.c_str());
    return 2;
  }
  if (options.soakGames > 0) return RunSoakMode(options);
  if (options.headless) return RunHeadless(options);
  return RunWindow(options);
}
