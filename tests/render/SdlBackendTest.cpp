/*
 * Drives the SDL back end with queued SDL events and checks what reaches the engine. In the
 * fixture the helpers push events, `RunFrame` drains them and the dispatcher collects the results
 * in `events`, so nothing shows there until a frame has run. Lifecycle state and the previewed
 * device live outside the back end object, so the tests that change them also put them back. Later
 * tests build their own engine and back end to check the device preview, when sound starts, who
 * ends the video subsystem and how frame times are worked out.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <SDL2/SDL_image.h>

#include "platform/android/AndroidBridge.h"
#include "platform/android/DeviceProfile.h"
#include "platform/async/Task.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Screen.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Graphic.h"
#include "tests/render/SampleScenes.h"
#include "tests/support/TestScene.h"

namespace {

using engine::InputEvent;

// The window back end on SDL's dummy video driver: a real window object and
// event queue, no display.
class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver that the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine.SetInputDispatcher([this](const InputEvent& e) { events.push_back(e); });
    // Without sound and vsync the tests neither look for an audio device nor wait for a display
    // refresh.
    options.sound = false;
    options.vsync = false;
    ASSERT_TRUE(backend.Init(options));
  }
  // GoogleTest runs this even when the assertion in `SetUp` failed, so `Shutdown` has to cope with
  // an `Init` that did not succeed.
  void TearDown() override { backend.Shutdown(); }

  // SDL copies the event into its queue, so a caller may change and push the same variable again.
  // A result of 1 means queued; 0 means an event filter dropped it.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  // An event of `type`, with `windowEvent` for a window event.
  void Push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    Push(e);
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // `SDL_Event` is a union: the coordinates must be written through the member that belongs to
    // the type, because motion and button events lay them out differently.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Push(e);
  }

  // Declared before `backend`, which is built from a reference to it. Members are destroyed in
  // reverse order, so the engine outlives the back end.
  engine::Engine engine;
  engine::SdlBackend backend{engine};
  engine::WindowOptions options;
  std::vector<InputEvent> events;
};

TEST_F(Window, OpensInPortrait) {
  int w = 0, h = 0;
  backend.WindowSize(w, h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
}

TEST_F(Window, MousePressMoveAndReleaseArePointerEventsOnTheCanvas) {
  Mouse(SDL_MOUSEMOTION, 10, 10);  // not pressed: no event
  // The window is 540 by 960 and the canvas 1080 by 1920 with y pointing up. So (270, 480) becomes
  // (270 * 2, (960 - 480) * 2) = (540, 960).
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  Mouse(SDL_MOUSEMOTION, 270, 0);
  Mouse(SDL_MOUSEBUTTONUP, 0, 960);
  ASSERT_TRUE(backend.RunFrame());
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(events[0].position, (engine::Vec2{540, 960}));
  EXPECT_EQ(events[1].type, InputEvent::Type::PointerMove);
  EXPECT_EQ(events[1].position, (engine::Vec2{540, 1920})) << "the window's top is the canvas top";
  EXPECT_EQ(events[2].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(events[2].position, (engine::Vec2{0, 0}));
}

TEST_F(Window, FingerIsThePointerToo) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window from its top left: 0.5 * 1080 = 540
  // across and (1 - 0.25) * 1920 = 1440 up.
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  Push(e);
  e.tfinger.fingerId = 8;  // a second finger is ignored
  Push(e);
  e.type = SDL_FINGERUP;
  e.tfinger.fingerId = 7;
  Push(e);
  ASSERT_TRUE(backend.RunFrame());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(events[0].position, (engine::Vec2{540, 1440}));
  EXPECT_EQ(events[1].type, InputEvent::Type::PointerUp);
}

TEST_F(Window, WheelScrollsAtThePointer) {
  // Gives the wheel its position. The button is up, so this motion raises no event of its own and
  // the scroll is the only one counted below.
  Mouse(SDL_MOUSEMOTION, 270, 480);
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  e.wheel.preciseY = 1;
  Push(e);
  ASSERT_TRUE(backend.RunFrame());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, InputEvent::Type::Scroll);
  EXPECT_EQ(events[0].scroll, 1);
  EXPECT_EQ(events[0].position, (engine::Vec2{540, 960}));
}

TEST_F(Window, KeysAndTypedTextReachTheEngine) {
  const std::pair<SDL_Keycode, const char*> keys[] = {
      {SDLK_ESCAPE, "Escape"}, {SDLK_RETURN, "Return"}, {SDLK_BACKSPACE, "Backspace"}, {SDLK_LEFT, "Left"},
      {SDLK_RIGHT, "Right"},   {SDLK_UP, "Up"},         {SDLK_DOWN, "Down"},           {SDLK_SPACE, "Space"},
      {SDLK_a, "A"},           {SDLK_z, "Z"},
  };
  for (auto& [key, name] : keys) Key(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event holds a fixed 32-byte buffer; "é" needs two bytes of UTF-8 and the terminator.
  std::strcpy(text.text.text, "é");
  Push(text);
  ASSERT_TRUE(backend.RunFrame());
  // One event for each key in the table, in the order pushed, and one for the typed text.
  ASSERT_EQ(events.size(), std::size(keys) + 1);
  for (size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(events[i].type, InputEvent::Type::Key);
    EXPECT_EQ(events[i].text, keys[i].second);
  }
  EXPECT_EQ(events.back().type, InputEvent::Type::Text);
  EXPECT_EQ(events.back().text, "é");
}

TEST_F(Window, F12SavesANumberedScreenshot) {
  Key(SDLK_F12);
  ASSERT_TRUE(backend.RunFrame());
  // Needs BLUFF_TABLE_DATA_DIR to be set in the environment of the test run.
  std::filesystem::path dir = std::filesystem::path(std::getenv("BLUFF_TABLE_DATA_DIR")) / "screenshots";
  EXPECT_TRUE(std::filesystem::exists(dir / "screenshot-0001.png"));
  Key(SDLK_F12);
  ASSERT_TRUE(backend.RunFrame());
  EXPECT_TRUE(std::filesystem::exists(dir / "screenshot-0002.png"));
  // Files left behind would satisfy the existence checks of a later run even if no screenshot were
  // taken.
  std::filesystem::remove_all(dir);
}

TEST_F(Window, ClosingTheWindowEndsTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_FALSE(backend.RunFrame());
  // The queue is empty by now, so this shows that the quit is remembered and not just reported
  // once.
  EXPECT_FALSE(backend.RunFrame());
}

// What a phone (SDL_APP_*) or the desktop's window sends reaches the engine
// as lifecycle events, in order; the background silences the sound.
TEST_F(Window, TheSystemsLifecycleEventsReachTheEngine) {
  engine::Lifecycle::Reset();
  std::vector<engine::LifecycleEvent> seen;
  engine::Lifecycle::AChanged().Add([&](engine::LifecycleEvent e) { seen.push_back(e); });
  using E = engine::LifecycleEvent;
  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_APP_DIDENTERBACKGROUND);
  ASSERT_TRUE(backend.RunFrame());
  EXPECT_TRUE(engine::Lifecycle::InBackground());
  EXPECT_TRUE(engine::Audio::Paused());
  Push(SDL_APP_WILLENTERFOREGROUND);
  Push(SDL_APP_DIDENTERFOREGROUND);
  Push(SDL_APP_LOWMEMORY);
  // On their own, with no SDL_APP_* event around them, minimise and restore also count as leaving
  // and coming back: they give the sixth and seventh entries of the expected list.
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(backend.RunFrame());
  EXPECT_FALSE(engine::Lifecycle::InBackground());
  EXPECT_FALSE(engine::Audio::Paused());
  Push(SDL_APP_TERMINATING);
  Push(SDL_QUIT);
  EXPECT_FALSE(backend.RunFrame());
  EXPECT_EQ(seen, (std::vector<E>{E::WillEnterBackground, E::DidEnterBackground, E::WillEnterForeground,
                                  E::DidEnterForeground, E::LowMemory, E::WillEnterBackground,
                                  E::DidEnterForeground, E::Terminating, E::QuitRequested}));
  // The handler refers to the local `seen`, so it must not stay registered once this test returns.
  engine::Lifecycle::Reset();
}

// SDL on a phone wraps its pause and resume in the window's minimise and
// restore: the game still leaves (and saves) once and comes back once.
TEST_F(Window, APhonesPauseAndResumeAreRaisedOnceEach) {
  engine::Lifecycle::Reset();
  std::vector<engine::LifecycleEvent> seen;
  engine::Lifecycle::AChanged().Add([&](engine::LifecycleEvent e) { seen.push_back(e); });
  // The minimise already raises WillEnterBackground, so the SDL_APP_WILLENTERBACKGROUND after it
  // must add nothing. In the same way the restore at the end must not repeat DidEnterForeground:
  // six SDL events give four lifecycle events.
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_APP_DIDENTERBACKGROUND);
  ASSERT_TRUE(backend.RunFrame());
  EXPECT_TRUE(engine::Lifecycle::InBackground());
  Push(SDL_APP_WILLENTERFOREGROUND);
  Push(SDL_APP_DIDENTERFOREGROUND);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(backend.RunFrame());
  EXPECT_FALSE(engine::Lifecycle::InBackground());
  using E = engine::LifecycleEvent;
  EXPECT_EQ(seen, (std::vector<E>{E::WillEnterBackground, E::DidEnterBackground, E::WillEnterForeground,
                                  E::DidEnterForeground}));
  engine::Lifecycle::Reset();
}

TEST_F(Window, LosingFocusReleasesAPress) {
  // No button release is pushed. The PointerUp expected below is made by the back end itself when
  // focus goes, so a press cannot stay held.
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  ASSERT_TRUE(backend.RunFrame());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].type, InputEvent::Type::PointerUp);
}

TEST_F(Window, ScreenIsTheWindowWithoutADevice) {
  EXPECT_EQ(engine::Screen::Width(), 540);
  EXPECT_EQ(engine::Screen::Height(), 960);
}

// A hidden panel marked to be warmed is baked ahead only in idle frames:
// not while a player's input waits to be handled (the tap that opens a
// panel would be shown a slice later), nor while something moves.
TEST_F(Window, WarmsHiddenPartsOnlyWhileNothingMovesOrWaits) {
  auto frames = [this](uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) {
      // An idle engine may make the back end sleep until an event arrives; waking it first keeps
      // these frames from blocking the test.
      engine::SdlBackend::Wake();
      backend.RunFrame();
    }
  };
  engine::Node* panel = engine.Root().AddChild("Panel");
  panel->Rect().SetStretch();
  auto picture = std::make_shared<engine::Texture>(8, 8, "test");
  for (engine::Color32& p : picture->Pixels()) p = {200, 120, 40, 255};
  picture->Apply();
  auto* image = panel->AddComponent<engine::Image>();
  image->sprite = picture;
  image->cornerRadius = 20;
  panel->SetActive(false);
  // Enough frames for the engine to count as settled, so that only the input and then the tween
  // can hold the baking back.
  frames(engine::Engine::kSettleFrames + 2);  // idle, nothing marked yet

  panel->AddComponent<engine::WarmAhead>();
  // With no button down this gives the engine no pointer event, yet it is input in the queue and
  // must still put the baking off for this frame.
  Mouse(SDL_MOUSEMOTION, 10, 10);
  frames(1);
  EXPECT_EQ(backend.Bakes(), 0u) << "baked while input waited";
  float moved = 0;
  // Runs towards 1 over 60 seconds, far longer than the frames below take, so something is moving
  // in all of them.
  engine.Tweening().Float(&engine.Root(), [&moved] { return moved; }, [&moved](float v) { moved = v; }, 1, 60);
  frames(engine::Engine::kSettleFrames + 2);
  EXPECT_EQ(backend.Bakes(), 0u) << "baked while something moves";
  // Also needed before the test ends, as the tween's functions refer to the local `moved`.
  engine.Tweening().Clear();
  // Allows one settling period after the tween is gone and as many frames again for the baking to
  // happen.
  frames(2 * engine::Engine::kSettleFrames + 2);
  EXPECT_GT(backend.Bakes(), 0u) << "never warmed once idle";
}

TEST(WindowDevice, PreviewTakesTheDeviceAspectAndScreen) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::Engine engine;
  engine::SdlBackend backend(engine);
  engine::WindowOptions options;
  options.sound = false;
  options.device = "phone-19.5x9";
  ASSERT_TRUE(backend.Init(options));
  int w = 0, h = 0;
  backend.WindowSize(w, h);
  EXPECT_EQ(h, 960);
  EXPECT_EQ(w, 443);  // 960 * 1080 / 2340
  // `Screen` reports the previewed device's own pixels, while the window is scaled down to fit 960
  // rows.
  EXPECT_EQ(engine::Screen::Height(), 2340);
  EXPECT_NE(android::PreviewedDevice(), nullptr);
  EXPECT_TRUE(backend.RunFrame());
  backend.Shutdown();
  // The preview lasts from `Init` to `Shutdown`; left set, it would carry over into later tests.
  EXPECT_EQ(android::PreviewedDevice(), nullptr);
}

// Looking for the sound device waits on the audio thread; the first frame
// does not wait for it.
TEST(WindowSound, TheDeviceIsLookedForOnceTheFirstFrameIsOnScreen) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Engine engine;
  engine::SdlBackend backend(engine);
  // `sound` keeps its default here, unlike in the other window tests, because this one needs the
  // device to be looked for.
  engine::WindowOptions options;
  ASSERT_TRUE(backend.Init(options));
  EXPECT_FALSE(engine::SdlAudio::IsOpen()) << "not before the first frame";
  ASSERT_TRUE(backend.RunFrame());
  EXPECT_TRUE(engine::SdlAudio::IsOpen());
  backend.Shutdown();
  EXPECT_FALSE(engine::SdlAudio::IsOpen());
}

TEST(WindowVideo, AWindowTakesOverTheVideoStartedAheadAndEndsIt) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ASSERT_TRUE(engine::SdlBackend::StartVideo());
  {
    engine::Engine engine;
    engine::SdlBackend backend(engine);
    engine::WindowOptions options;
    options.sound = false;
    ASSERT_TRUE(backend.Init(options));
    ASSERT_TRUE(backend.RunFrame());
    backend.Shutdown();
  }
  // SDL counts the starts of a subsystem. Had `Init` started video a second time with only one
  // matching end, the flag would still be set here.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "started once, ended once";
}

// The delay is taken by value, so it is copied into the coroutine and stays valid while the task
// is suspended.
engine::Task<void> WaitMs(int64_t ms) { co_await engine::Delay(ms); }

// The wait is the game time left until the next delay divided by the time scale: 300 ms at scale 2
// is 150 real ms, and at scale 0 the delay never comes due.
TEST(FramePacing, IdleSleepLastsUntilTheNextDelay) {
  TestEngine t;
  t.Frames(engine::Engine::kSettleFrames + 1);
  EXPECT_EQ(engine::IdleWaitMs(t.engine), engine::SdlBackend::kUntilEvent) << "nothing due: no timer";
  engine::Spawn(WaitMs(300));
  EXPECT_EQ(engine::IdleWaitMs(t.engine), 300);
  t.engine.SetTimeScale(2);
  EXPECT_EQ(engine::IdleWaitMs(t.engine), 150) << "game time runs twice as fast";
  t.engine.SetTimeScale(0);
  EXPECT_EQ(engine::IdleWaitMs(t.engine), engine::SdlBackend::kUntilEvent) << "paused: nothing comes due";
  t.engine.SetTimeScale(1);
  // Even an empty event makes the engine busy, which wins over the delay that is still pending.
  t.engine.QueueInput({});
  EXPECT_EQ(engine::IdleWaitMs(t.engine), 0) << "busy";
}

// Times are in microseconds. A busy frame counts for at most 100000, a tenth of a second; after an
// idle sleep the full two seconds pass, or delays would come due late.
TEST(FramePacing, OnlyBusyFramesAreClamped) {
  EXPECT_EQ(engine::FrameDurationMicros(16667, false), 16667);
  EXPECT_EQ(engine::FrameDurationMicros(2000000, false), 100000) << "a stall does not jump animations";
  EXPECT_EQ(engine::FrameDurationMicros(2000000, true), 2000000) << "an idle sleep is real game time";
}

}  // namespace

namespace {

TEST(WindowDevice, PreviewDrawsTheCutOutAndTheStatusBarTheGameAskedFor) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  TestEngine t;
  render_test::Fill(t.engine.Root(), "White", 0, 0, 1080, 1920, engine::Color::White());
  engine::SdlBackend backend(t.engine);
  engine::WindowOptions options;
  options.sound = false;
  options.device = "tall-20x9";
  // 1200 * 1080 / 2400 = 540, so one window pixel stands for two device pixels.
  options.height = 1200;  // 540 wide
  ASSERT_TRUE(backend.Init(options));
  android::JavaObject window = android::Bridge::CurrentActivity().Call<android::JavaObject>("getWindow");
  window.Call<android::JavaObject>("getInsetsController").Call("show", 1);
  // The bytes are alpha, red, green, blue: red 0x20 and blue 0x40 are the values looked for in the
  // picture. The cast is needed because a Java colour is a signed int.
  window.Call("setStatusBarColor", static_cast<int>(0xFF203040u));
  ASSERT_TRUE(backend.RunFrame());
  std::string path = (std::filesystem::temp_directory_path() / "bluff-table-device-preview.png").string();
  ASSERT_TRUE(backend.SaveScreenshot(path));
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr);
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so index 0 below is
  // red and index 2 is blue.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  auto at = [&](int x, int y) { return static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4; };
  // 1200 px for 2400 device px: the cut-out is 55 px, the bar 40 px.
  EXPECT_EQ(at(270, 20)[0], 0) << "the cut-out is black";
  // Row 2 lies within the 40 px bar, and column 60 is well to the left of the cut-out in the
  // middle.
  EXPECT_EQ(at(60, 2)[0], 0x20) << "the bar has the game's colour";
  EXPECT_EQ(at(60, 2)[2], 0x40);
  EXPECT_EQ(at(270, 600)[0], 255) << "the game below";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  backend.Shutdown();
  // The window calls above changed state that the bridge keeps outside this test.
  android::Bridge::Reset();
}

}  // namespace
