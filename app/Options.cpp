/*
 * Turns the command line into an AppOptions in one pass from left to right, stopping at the first
 * word it cannot accept. Errors travel as text: an empty string means success, and each helper's
 * message is handed straight back to the caller. Options stored before an error keep their values,
 * so the struct counts only when the result is empty. The draws file is read last, once the whole
 * line has parsed.
 */
#include "app/Options.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

// from_chars skips no spaces and takes no leading plus sign, and the end test refuses leftovers:
// "12x" parses 12, stops at the x and gives false. Empty or out-of-range text gives an error code.
// After a false result `value` may still have been written, as with that 12.
bool ParseInt(const std::string& text, int64_t& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

// A minus sign is no part of an unsigned number for from_chars, so "-1" is refused rather than
// wrapped to 2^64-1.
bool ParseUnsigned(const std::string& text, uint64_t& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

// Draws are any 64-bit integers, as in the protocol's "draws" command; each
// is taken modulo the range it is drawn over.
std::string ReadDraws(const std::string& file, std::vector<int64_t>& draws) {
  std::error_code ec;
  // Some platforms open a directory as a stream and fail only on reading. Passing `ec` keeps the
  // test from throwing; a missing path gives false and is reported by the open below.
  if (std::filesystem::is_directory(file, ec)) return "the draws file \"" + file + "\" is a directory";
  std::ifstream in(file);
  if (!in) return "cannot read the draws file \"" + file + "\"";
  std::string word;
  while (in >> word) {
    int64_t value = 0;
    if (!ParseInt(word, value))
      return "the draws file \"" + file + "\" holds \"" + word + "\", which is not an integer from -2^63 to 2^63-1";
    draws.push_back(value);
  }
  // The loop ends both at the end of the file and on a read error; only bad() tells them apart. A
  // file without words is accepted and adds no draws.
  if (in.bad()) return "cannot read the draws file \"" + file + "\"";
  return "";
}

}  // namespace

// The defaults quoted here (20 games, auto,normal,hard) repeat the initialisers in AppOptions and
// must change with them.
std::string UsageText() {
  return R"(Usage: bluff-table [options]

Without --headless or --soak the game opens in a window.

  --headless         no window: the automation protocol, one JSON object a
                     line, on standard input and output (docs/automation.md)
  --seed N           seed the random source, so a run can be repeated
  --draws FILE       whitespace-separated integers (64-bit) drawn first from
                     the random source, each taken modulo the range it is
                     drawn over
                     (the 52 draws of a shuffle, any choice of a computer seat)
  --data-dir DIR     where the profile, the preferences and the log are kept
  --autoplay         the automatic player takes the human's seat and starts
                     the games (in the window: a demo)
  --device NAME      preview the screen of a device profile
  --soak N           play N games headless, the automatic player in the human's
                     seat, checking the table after every frame that runs;
                     reports games per second, turns per game and every
                     failure with its seed
  --games-per-seed K soak: games played in one scene before the next seed (20)
  --every-frame      headless and soak: run and check every frame instead of
                     skipping the frames in which nothing can change
  --tournament N     play N rounds headless with a level at each seat and
                     print each level's share of rounds and matches won
  --levels A,B,C     tournament: the levels of seats 0, 1 and 2 (seat 0: auto
                     or hard; seats 1 and 2: normal or hard; the two swap
                     every scene); default auto,normal,hard
  --help             this text
  --version          the game's version

One game at a time uses a data folder: a copy started on a folder another
copy is using says so and exits with status 3.
)";
}

// BT_VERSION must be a string literal, since the compiler joins it to its neighbours.
std::string VersionText() { return "bluff-table " BT_VERSION "\n"; }

std::string ParseOptions(int argc, char** argv, AppOptions& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the following word as the option's value, whatever it looks like, and moves `i` past
    // it so the loop does not read it as an option.
    auto value = [&](std::string& out) -> std::string {
      if (i + 1 >= argc) return arg + " needs a value";
      out = argv[++i];
      return "";
    };
    std::string text, error;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--seed") {
      if (!(error = value(text)).empty()) return error;
      // Parsed into a local so that options.seed stays unset unless the text is valid; 0 is a seed
      // like any other.
      uint64_t seed = 0;
      if (!ParseUnsigned(text, seed)) return "--seed takes a whole number, not \"" + text + "\"";
      options.seed = seed;
    } else if (arg == "--draws") {
      if (!(error = value(options.drawsFile)).empty()) return error;
    } else if (arg == "--data-dir") {
      if (!(error = value(options.dataDir)).empty()) return error;
      if (options.dataDir.empty()) return "--data-dir needs a directory";
    } else if (arg == "--device") {
      if (!(error = value(options.device)).empty()) return error;
    } else if (arg == "--soak") {
      if (!(error = value(text)).empty()) return error;
      // Zero is refused because soakGames uses it to mean no soak.
      if (!ParseInt(text, options.soakGames) || options.soakGames < 1)
        return "--soak takes a number of games, not \"" + text + "\"";
    } else if (arg == "--tournament") {
      if (!(error = value(text)).empty()) return error;
      if (!ParseInt(text, options.tournamentRounds) || options.tournamentRounds < 1)
        return "--tournament takes a number of rounds, not \"" + text + "\"";
    } else if (arg == "--levels") {
      if (!(error = value(options.levels)).empty()) return error;
    } else if (arg == "--every-frame") {
      options.everyFrame = true;
    } else if (arg == "--games-per-seed") {
      if (!(error = value(text)).empty()) return error;
      int64_t games = 0;
      // The upper bound also makes the cast to int below exact: 4294967297 would otherwise be cut
      // to 1 in 32 bits.
      if (!ParseInt(text, games) || games < 1 || games > 100000)
        return "--games-per-seed takes a number of games, not \"" + text + "\"";
      options.gamesPerSeed = static_cast<int>(games);
    } else {
      return "unknown option \"" + arg + "\"";
    }
  }
  // Of several --draws options only the last file is read.
  if (!options.drawsFile.empty()) return ReadDraws(options.drawsFile, options.draws);
  return "";
}
