#include "platform/ads/Sdk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string_view>
#include <thread>

#include "platform/ads/SdkInternal.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"

namespace ads {
namespace {

struct SdkState {
  std::mutex mutex;  // settings, scripts, initialisation, banner list
  Settings settings = Settings::FromEnvironment();
  // settings.lockstep, read once a frame without the lock.
  std::atomic<bool> lockstep{settings.lockstep};
  std::array<std::deque<bool>, 3> scripts;
  std::array<std::atomic<int>, 3> loads{};
  std::mt19937 rng{std::random_device{}()};
  bool initialized = false;
  std::vector<std::weak_ptr<detail::AdState>> banners;
  std::atomic<int> nextId{0};
  std::atomic<int> nextCreative{0};

  std::mutex mainMutex;
  std::vector<std::function<void()>> mainThread;
  // mainThread's length, read without the lock: most frames find it empty.
  std::atomic<size_t> mainPending{0};
  Presenter* presenter = nullptr;

  std::mutex workMutex;
  std::condition_variable workCv, idleCv;
  std::deque<std::function<void()>> jobs;
  bool busy = false;
  bool stop = false;
  // Jobs posted and not yet finished, read without the lock, so that a
  // frame with nothing for the SDK thread waits for nothing.
  std::atomic<int> outstanding{0};
  std::thread worker;

  ~SdkState() {
    {
      std::lock_guard lock(workMutex);
      stop = true;
    }
    workCv.notify_all();
    if (worker.joinable()) worker.join();
  }

  void Work() {
    std::unique_lock lock(workMutex);
    for (;;) {
      workCv.wait(lock, [this] { return stop || !jobs.empty(); });
      if (stop) return;
      auto job = std::move(jobs.front());
      jobs.pop_front();
      busy = true;
      lock.unlock();
      try {
        job();
      } catch (...) {
        detail::ReportHandlerFault("SDK job failed");
      }
      lock.lock();
      busy = false;
      --outstanding;
      engine::MainLoop::EndWork();
      if (jobs.empty()) idleCv.notify_all();
    }
  }
};

SdkState& State() {
  static SdkState state;
  return state;
}

}  // namespace

// A setting that cannot be used is named on standard error with the value
// taken instead, so a mistyped variable is not silently a different test.
Settings Settings::FromEnvironment() {
  Settings s;
  if (const char* mode = std::getenv("BLUFF_TABLE_ADS")) {
    std::string_view m(mode);
    if (m == "nofill") s.mode = Mode::NoFill;
    else if (m == "off") s.mode = Mode::Off;
    else if (m != "fill")
      std::fprintf(stderr, "bluff-table: BLUFF_TABLE_ADS=\"%s\" is not fill, nofill or off; using fill\n", mode);
  }
  if (const char* fill = std::getenv("BLUFF_TABLE_ADS_FILL")) {
    char* end = nullptr;
    double ratio = std::strtod(fill, &end);
    bool number = end != fill && *end == '\0' && std::isfinite(ratio);
    if (number) s.fillRatio = std::clamp(ratio, 0.0, 1.0);
    if (!number || s.fillRatio != ratio)
      std::fprintf(stderr, "bluff-table: BLUFF_TABLE_ADS_FILL=\"%s\" is not a share from 0 to 1; using %g\n", fill,
                   s.fillRatio);
  }
  return s;
}

namespace detail {

int NextAdId() { return ++State().nextId; }
int NextCreative() { return State().nextCreative++; }

void PostToSdkThread(std::function<void()> job) {
  SdkState& s = State();
  {
    std::lock_guard lock(s.workMutex);
    if (s.stop) return;
    s.jobs.push_back(std::move(job));
    ++s.outstanding;
    engine::MainLoop::BeginWork();
    if (!s.worker.joinable()) s.worker = std::thread([&s] { s.Work(); });
  }
  s.workCv.notify_one();
}

void CountLoad(Format format) { ++State().loads[static_cast<size_t>(format)]; }

std::optional<LoadError> DecideLoad(Format format) {
  SdkState& s = State();
  std::lock_guard lock(s.mutex);
  const LoadError noFill{3, "No fill."};
  auto& script = s.scripts[static_cast<size_t>(format)];
  if (!script.empty()) {
    bool fill = script.front();
    script.pop_front();
    if (fill) return std::nullopt;
    return noFill;
  }
  switch (s.settings.mode) {
    case Settings::Mode::Off:
      return LoadError{0, "The advert service is switched off."};
    case Settings::Mode::NoFill:
      return noFill;
    case Settings::Mode::Fill:
      break;
  }
  if (s.settings.fillRatio >= 1) return std::nullopt;
  if (s.settings.fillRatio <= 0) return noFill;
  if (std::uniform_real_distribution<double>(0, 1)(s.rng) < s.settings.fillRatio) return std::nullopt;
  return noFill;
}

void RegisterBanner(const std::shared_ptr<AdState>& state) {
  SdkState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.banners, [](const std::weak_ptr<AdState>& b) { return b.expired(); });
  s.banners.push_back(state);
}

// The debug log belongs to the main thread.
void ReportHandlerFault(const std::string& what) {
  Sdk::RunOnMainThread([what] { engine::Log::Write("ads: an event handler failed: " + what); });
}

}  // namespace detail

void Sdk::Initialize(std::function<void()> onComplete) {
  if (Current().mode == Settings::Mode::Off) return;
  detail::PostToSdkThread([onComplete = std::move(onComplete)] {
    {
      std::lock_guard lock(State().mutex);
      State().initialized = true;
    }
    if (onComplete) onComplete();
  });
}

bool Sdk::Initialized() {
  std::lock_guard lock(State().mutex);
  return State().initialized;
}

void Sdk::RunOnMainThread(std::function<void()> action) {
  {
    std::lock_guard lock(State().mainMutex);
    State().mainThread.push_back(std::move(action));
    ++State().mainPending;
    engine::MainLoop::BeginWork();
  }
  // The main loop may be asleep with nothing due: the action is its reason to run.
  engine::MainLoop::Wake();
}

void Sdk::RunMainThreadActions() {
  // Every job for the SDK thread and every action for this one is counted as
  // work handed to the main loop until it is done: with none counted there
  // is nothing to wait for or run, and most frames end here.
  if (!engine::MainLoop::WorkPending()) return;
  SdkState& s = State();
  if (s.lockstep) WaitIdle();
  if (s.mainPending == 0) return;
  std::vector<std::function<void()>> actions;
  {
    std::lock_guard lock(s.mainMutex);
    actions.swap(s.mainThread);
    s.mainPending = 0;
  }
  for (auto& action : actions) {
    try {
      action();
    } catch (const std::exception& e) {
      engine::Log::Write(std::string("ads: a main-thread action failed: ") + e.what());
    }
    engine::MainLoop::EndWork();
  }
}

size_t Sdk::PendingMainThreadActions() { return State().mainPending; }

void Sdk::SetPresenter(Presenter* presenter) { State().presenter = presenter; }
Presenter* Sdk::CurrentPresenter() { return State().presenter; }

void Sdk::Configure(const Settings& settings) {
  std::lock_guard lock(State().mutex);
  State().settings = settings;
  State().lockstep = settings.lockstep;
}

Settings Sdk::Current() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

bool Sdk::WaitIdle(std::chrono::milliseconds bound) {
  SdkState& s = State();
  if (s.outstanding == 0) return true;
  std::unique_lock lock(s.workMutex);
  // From the SDK thread itself it would only wait for its own job.
  if (s.worker.joinable() && s.worker.get_id() == std::this_thread::get_id()) return false;
  return s.idleCv.wait_for(lock, bound, [&s] { return s.jobs.empty() && !s.busy; });
}

int Sdk::LoadRequests(Format format) { return State().loads[static_cast<size_t>(format)]; }

void Sdk::ScriptLoads(Format format, std::vector<bool> outcomes) {
  std::lock_guard lock(State().mutex);
  auto& script = State().scripts[static_cast<size_t>(format)];
  script.assign(outcomes.begin(), outcomes.end());
}

void Sdk::RefreshBanners() {
  std::vector<std::shared_ptr<detail::AdState>> live;
  {
    std::lock_guard lock(State().mutex);
    for (auto& weak : State().banners)
      if (auto banner = weak.lock(); banner && banner->loaded && !banner->destroyed) live.push_back(banner);
  }
  for (auto& banner : live) detail::StartBannerLoad(banner);
}

void Sdk::DropMainThreadActions() {
  WaitIdle();
  SdkState& s = State();
  std::lock_guard lock(s.mainMutex);
  for (size_t i = 0; i < s.mainThread.size(); ++i) engine::MainLoop::EndWork();
  s.mainThread.clear();
  s.mainPending = 0;
}

void Sdk::ResetForTests() {
  DropMainThreadActions();
  SdkState& s = State();
  {
    std::lock_guard lock(s.mutex);
    s.settings = Settings::FromEnvironment();
    s.lockstep = s.settings.lockstep;
    for (auto& script : s.scripts) script.clear();
    for (auto& count : s.loads) count = 0;
    s.initialized = false;
    s.banners.clear();
  }
}

}  // namespace ads
