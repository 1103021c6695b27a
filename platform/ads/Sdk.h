#pragma once
// The advertising SDK as the desktop has it: no network, house adverts only.
//
// Threads. The SDK does its work and raises every advert event on a thread
// of its own. `RunOnMainThread` queues an action for the game's main thread;
// the queue is emptied by `RunMainThreadActions`, which the frame loop calls
// once a frame (MainThreadDispatcher does). With `lockstep` (the default)
// that call first lets the SDK thread finish what it was given, so an event
// caused in frame N has always been raised before frame N+1's actions run:
// the same on every run, and what the headless tests rely on.
//
// Fill. Set by the environment or by `Configure`:
//   BLUFF_TABLE_ADS       fill (default) | nofill (every load fails, "No fill.")
//                         | off (initialisation never completes, every load
//                         fails at once: an SDK that is switched off)
//   BLUFF_TABLE_ADS_FILL  0..1, the share of loads that fill (default 1)
// A value that is none of these is named on standard error with the value
// taken instead (the default; a share out of range is clamped).
// Tests can also script the outcome of the next loads of one format.
//
// Drawing. The SDK knows nothing of the game's scene: banners and
// full-screen adverts are handed, on the main thread, to the Presenter the
// game installed (Presenter.h). Without one, a full-screen advert fails to
// show and a banner is simply not seen.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace ads {

enum class Format { Banner = 0, Interstitial = 1, Rewarded = 2 };

class Presenter;

struct Settings {
  enum class Mode { Fill, NoFill, Off };
  Mode mode = Mode::Fill;
  double fillRatio = 1.0;
  bool lockstep = true;
  // Length of a house interstitial or video before it may be closed.
  int fullScreenSeconds = 5;
  // What a rewarded video says it pays; the game decides what it gives.
  int rewardAmount = 1;

  static Settings FromEnvironment();
};

class Sdk {
 public:
  // `onComplete` runs once, on the SDK thread, when the SDK is ready; again
  // for every later call. With mode off it never runs.
  static void Initialize(std::function<void()> onComplete);
  static bool Initialized();

  static void RunOnMainThread(std::function<void()> action);
  // The frame loop's call; actions queued while it runs wait for the next one.
  static void RunMainThreadActions();
  static size_t PendingMainThreadActions();

  // Main thread only. The presenter must outlive its installation.
  static void SetPresenter(Presenter* presenter);
  static Presenter* CurrentPresenter();

  static void Configure(const Settings& settings);
  static Settings Current();

  // True once the SDK thread has nothing left to do (waits at most `bound`).
  static bool WaitIdle(std::chrono::milliseconds bound = std::chrono::milliseconds(2000));

  // What a test wants to see or decide.
  static int LoadRequests(Format format);
  // The next loads of `format` fill (true) or fail (false) in this order,
  // whatever the mode; afterwards the settings decide again.
  static void ScriptLoads(Format format, std::vector<bool> outcomes);
  // A refresh of every loaded banner, as the SDK does on its own from time
  // to time: each loads again (or fails) and says so.
  static void RefreshBanners();
  // The game's scene is gone: lets the SDK thread finish, then forgets the
  // actions queued for the main thread (their listeners went with the
  // scene), so the next scene neither runs them nor waits for them.
  static void DropMainThreadActions();
  // Forgets initialisation, scripts, counters and queued work; the settings
  // go back to the environment's.
  static void ResetForTests();
};

}  // namespace ads
