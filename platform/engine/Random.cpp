/*
 * Draws uniform integers from one process-wide state: a 64-bit Mersenne Twister, a queue of
 * scripted values and a draw counter. Range takes from the queue while it has values and only then
 * from the generator. Save and Restore carry all three parts, so a restored run continues with the
 * same draws.
 */
#include "platform/engine/Random.h"

#include <sstream>

namespace engine {
namespace {
struct RandomState {
  std::mt19937_64 generator{std::random_device{}()};
  std::deque<int64_t> scripted;
  uint64_t draws = 0;
};
RandomState& State() { static RandomState s; return s; }
}  // namespace

std::mt19937_64& Random::Generator() { return State().generator; }

int Random::Range(int n) {
  auto& s = State();
  ++s.draws;
  // With one choice or none the generator does not advance, but the call still counts as a draw
  // and uses up a scripted value, keeping the script in step with the calls.
  if (n <= 1) {
    if (!s.scripted.empty()) s.scripted.pop_front();
    return 0;
  }
  if (!s.scripted.empty()) {
    int64_t v = s.scripted.front();
    s.scripted.pop_front();
    // The remainder takes the sign of v: for n = 6, -1 gives -1 and becomes 5, while 8 gives 2.
    int64_t m = v % n;
    return static_cast<int>(m < 0 ? m + n : m);
  }
  // Rejection sampling rather than std::uniform_int_distribution, whose
  // output differs between standard libraries: a seed must mean one game.
  const uint64_t range = static_cast<uint64_t>(n);
  // The largest multiple of n that fits, so every remainder is equally likely below it. For n = 10
  // the last digit of UINT64_MAX is 5, so the top six values are drawn again.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  uint64_t x;
  do { x = s.generator(); } while (x >= limit);
  return static_cast<int>(x % range);
}

// Reseeding leaves scripted values and the draw count as they are.
void Random::Seed(uint64_t seed) { State().generator.seed(seed); }
void Random::SeedFromEntropy() { State().generator.seed(std::random_device{}()); }
void Random::Script(const std::vector<int64_t>& draws) {
  State().scripted.assign(draws.begin(), draws.end());
}
size_t Random::ScriptedLeft() { return State().scripted.size(); }
uint64_t Random::DrawCount() { return State().draws; }

Random::Snapshot Random::Save() {
  std::ostringstream text;
  text << State().generator;
  return {text.str(), {State().scripted.begin(), State().scripted.end()}, State().draws};
}

bool Random::Restore(const Snapshot& snapshot) {
  // Parsed into a local generator first, so a text that fails to read leaves the state untouched.
  std::mt19937_64 generator;
  std::istringstream text(snapshot.generator);
  text >> generator;
  if (text.fail()) return false;
  State().generator = generator;
  State().scripted.assign(snapshot.scripted.begin(), snapshot.scripted.end());
  State().draws = snapshot.draws;
  return true;
}

}  // namespace engine
