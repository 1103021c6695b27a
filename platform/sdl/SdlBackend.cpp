#include "platform/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/android/AndroidBridge.h"
#include "platform/android/DeviceProfile.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Screen.h"
#include "platform/sdl/BakeStore.h"
#include "platform/sdl/DeviceChrome.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/PictureSignature.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/TextAnswers.h"
#include "platform/ui/EventSystem.h"

namespace engine {
namespace {

constexpr int64_t kMaxBusyFrameMicros = 100000;
// Freed working memory worth handing back to the system at once.
constexpr size_t kTrimAfterBytes = size_t{1} << 20;
// One slice of idle warming: well inside a frame, so an event waits little.
constexpr int64_t kWarmSliceMicros = 4000;

Uint32 WakeEventType() {
  static Uint32 type = SDL_RegisterEvents(1);
  return type;
}

std::string KeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return "Escape";
    case SDLK_RETURN: case SDLK_KP_ENTER: return "Return";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_SPACE: return "Space";
    case SDLK_TAB: return "Tab";
    case SDLK_DELETE: return "Delete";
    default: break;
  }
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
  return SDL_GetKeyName(key);
}

// BLUFF_TABLE_LOG_PRESENTS: one line a present on standard error, so a test
// or a benchmark counts presents from inside the program.
bool LogPresents() {
  static const bool on = [] {
    const char* v = std::getenv("BLUFF_TABLE_LOG_PRESENTS");
    return v && *v && std::string(v) != "0";
  }();
  return on;
}

void LogPresent(uint64_t count) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  long long cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000LL +
                    (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
  long long wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  std::fprintf(stderr, "present %llu wall_ms=%lld cpu_ms=%lld\n", static_cast<unsigned long long>(count), wallMs,
               cpuMs);
  std::fflush(stderr);
}

int64_t NowMicros() {
  static const double perMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
  return static_cast<int64_t>(static_cast<double>(SDL_GetPerformanceCounter()) / perMicro);
}

}  // namespace

int IdleWaitMs(Engine& engine) {
  if (engine.Busy()) return 0;
  int64_t due = engine.Steps().NextDue();
  float scale = engine.TimeScale();
  if (due < 0 || scale <= 0) return SdlBackend::kUntilEvent;
  int64_t gameMicros = due - engine.NowMicros();
  if (gameMicros <= 0) return 0;
  double realMs = std::ceil(static_cast<double>(gameMicros) / static_cast<double>(scale) / 1000.0);
  return static_cast<int>(std::min<double>(realMs, 24.0 * 3600 * 1000));
}

int64_t FrameDurationMicros(int64_t elapsedMicros, bool afterIdleSleep) {
  if (elapsedMicros < 0) return 0;
  return afterIdleSleep ? elapsedMicros : std::min(elapsedMicros, kMaxBusyFrameMicros);
}

struct SdlBackend::Impl {
  Impl(SdlBackend* owner, Engine& e) : self(owner), engine(e) {}
  SdlBackend* self;
  Engine& engine;
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<BakeStore> bakeStore;  // until the first frame is shown; outlives the drawer
  std::unique_ptr<TextAnswers> textAnswers;  // the same
  std::unique_ptr<SdlRenderer> drawer;
  const android::DeviceProfile* device = nullptr;
  bool videoStarted = false;
  bool running = false;
  bool shown = false;       // the window is created hidden, shown once drawn
  bool redrawWanted = true; // exposed, resized, or never drawn
  uint64_t presentedPicture = 0;
  uint64_t presents = 0;
  bool minimised = false;
  bool pointerDown = false;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  Vec2 pointer;
  bool textInput = false;
  bool screenshotWanted = false;
  bool afterFirstFrame = false;  // what could wait for the first frame is done
  int64_t lastFrame = 0;

  void Queue(InputEvent::Type type, Vec2 at, float scroll = 0, std::string text = {}) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.scroll = scroll;
    e.text = std::move(text);
    engine.QueueInput(std::move(e));
  }

  Vec2 ToCanvas(float wx, float wy) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    float px = wx * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1));
    float py = wy * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1));
    Viewport view = drawer->View();
    if (view.outputWidth != ow || view.outputHeight != oh) view = Viewport::Fit(ow, oh, CanvasArea(ow, oh));
    return view.ToCanvas(px, py);
  }

  SDL_Rect CanvasArea(int ow, int oh) const {
    return device ? FitDeviceScreen(ow, oh, *device) : SDL_Rect{0, 0, ow, oh};
  }

  void UpdateScreen() {
    if (device) return;  // the previewed device's screen stands
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    Screen::Set(ow, oh);
  }

  void ReleasePointer() {
    if (pointerDown || fingerDown) Queue(InputEvent::Type::PointerUp, pointer);
    pointerDown = fingerDown = false;
  }

  void EnterBackground() {
    if (!Lifecycle::InBackground()) Lifecycle::Raise(LifecycleEvent::WillEnterBackground);
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        Lifecycle::Raise(LifecycleEvent::QuitRequested);
        running = false;
        break;
      // A phone's lifecycle (docs/android.md); the desktop sends none of these.
      case SDL_APP_WILLENTERBACKGROUND: EnterBackground(); break;
      case SDL_APP_DIDENTERBACKGROUND: Lifecycle::Raise(LifecycleEvent::DidEnterBackground); break;
      case SDL_APP_WILLENTERFOREGROUND: Lifecycle::Raise(LifecycleEvent::WillEnterForeground); break;
      case SDL_APP_DIDENTERFOREGROUND: Lifecycle::Raise(LifecycleEvent::DidEnterForeground); break;
      case SDL_APP_TERMINATING: Lifecycle::Raise(LifecycleEvent::Terminating); break;
      case SDL_APP_LOWMEMORY: Lifecycle::Raise(LifecycleEvent::LowMemory); break;
      // What the renderer kept may be gone with its textures.
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        redrawWanted = true;
        if (drawer) drawer->Invalidate();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            Lifecycle::Raise(LifecycleEvent::QuitRequested);
            running = false;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreen();
            redrawWanted = true;
            if (drawer) drawer->Invalidate();  // the window's surface is made anew
            break;
          case SDL_WINDOWEVENT_EXPOSED: redrawWanted = true; break;
          // A minimised window is the desktop's background. SDL on a phone
          // sends it too, just before SDL_APP_WILLENTERBACKGROUND, and the
          // restore just after SDL_APP_DIDENTERFOREGROUND: each change is
          // raised once.
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            EnterBackground();
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            if (minimised && Lifecycle::InBackground()) Lifecycle::Raise(LifecycleEvent::DidEnterForeground);
            minimised = false;
            redrawWanted = true;
            if (drawer) drawer->Invalidate();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST: ReleasePointer(); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown) break;
        pointer = ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        pointerDown = true;
        SDL_CaptureMouse(SDL_TRUE);
        Queue(InputEvent::Type::PointerDown, pointer);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointerDown) break;
        pointer = ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        pointerDown = false;
        SDL_CaptureMouse(SDL_FALSE);
        Queue(InputEvent::Type::PointerUp, pointer);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pointer = ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        if (pointerDown) Queue(InputEvent::Type::PointerMove, pointer);
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        float steps = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        if (steps != 0) Queue(InputEvent::Type::Scroll, pointer, steps);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // The first finger down is the pointer until it lifts.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        Vec2 at = ToCanvas(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        if (e.type == SDL_FINGERDOWN && !fingerDown && !pointerDown) {
          fingerDown = true;
          finger = e.tfinger.fingerId;
          pointer = at;
          Queue(InputEvent::Type::PointerDown, at);
        } else if (fingerDown && e.tfinger.fingerId == finger) {
          pointer = at;
          if (e.type == SDL_FINGERUP) {
            fingerDown = false;
            Queue(InputEvent::Type::PointerUp, at);
          } else {
            Queue(InputEvent::Type::PointerMove, at);
          }
        }
        break;
      }
      case SDL_TEXTINPUT:
        Queue(InputEvent::Type::Text, pointer, 0, e.text.text);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F12 && options.screenshotKey && !e.key.repeat) screenshotWanted = true;
        Queue(InputEvent::Type::Key, pointer, 0, KeyName(e.key.keysym.sym));
        break;
      default:
        break;
    }
  }

  void SyncTextInput() {
    bool wanted = EventSystem::Focused() != nullptr;
    if (wanted == textInput) return;
    textInput = wanted;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
  }

  // Everything a present would show: the canvas's place in the output, the
  // tree, the previewed device's bars, the default Han variant of the fonts.
  uint64_t Picture() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    Fingerprint print;
    print.Add(CanvasArea(ow, oh));
    print.Add(text::FontLibrary::Shared().DefaultHan());
    if (device && options.showSystemBars) {
      android::SystemBars bars = android::Bridge::Bars();
      print.Add(bars.statusBarShown);
      print.Add(bars.appearance);
      print.Add(bars.statusBarColor);
      print.Add(bars.windowFlags);
    }
    AddPicture(print, engine.Root());
    return print.Value();
  }

  void Draw() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_Rect area = CanvasArea(ow, oh);
    drawer->Draw(engine.Root(), &area);
    if (device && options.showSystemBars) DrawDeviceChrome(renderer, area, *device, android::Bridge::Bars());
  }

  bool MayWarm() {
    if (!drawer->WarmingLeft() || engine.Busy()) return false;
    SDL_PumpEvents();
    return !SDL_HasEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
  }

  bool WarmHidden() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_Rect area = CanvasArea(ow, oh);
    return drawer->WarmHidden(engine.Root(), &area, kWarmSliceMicros);
  }

  void Present() {
    SDL_RenderPresent(renderer);
    ++presents;
    if (LogPresents()) LogPresent(presents);
  }

  // Draws and presents when the picture changed, the window needs it again or
  // a screenshot is wanted; the first present shows the window.
  void PresentIfChanged() {
    // In the background nothing is drawn: a phone has taken the surface away.
    if (minimised || Lifecycle::InBackground()) return;
    uint64_t picture = Picture();
    if (picture == presentedPicture && !redrawWanted && !screenshotWanted) return;
    if (picture != presentedPicture) engine.MarkWorked();
    presentedPicture = picture;
    redrawWanted = false;
    Draw();
    if (screenshotWanted) {
      screenshotWanted = false;
      self->SaveNumberedScreenshot();
    }
    // The first frame is drawn while the window is hidden and presented once
    // it is mapped, so that its first present is the one on screen.
    bool first = !shown;
    if (first) {
      shown = true;
      SDL_ShowWindow(window);
    }
    Present();
    // Start-up is over: the art drawn on several threads left freed pages
    // in their allocation arenas (some 8 MB); they go back to the system.
    if (first) malloc_trim(0);
  }

  // How long to wait for events before the next frame, in ms; kUntilEvent
  // for as long as it takes.
  int WaitMs() const {
    if (!shown) return 0;
    int wait = IdleWaitMs(engine);
    if (wait != 0 || !engine.Busy()) return wait;
    // Busy: the next frame slot.
    if (options.maxFps <= 0) return 0;
    int64_t slot = 1000000 / options.maxFps;
    int64_t left = slot - (NowMicros() - lastFrame);
    return left > 0 ? static_cast<int>((left + 999) / 1000) : 0;
  }
};

namespace {
bool videoStartedAhead = false;

void SetVideoHints() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touch synthesises mouse events that we skip; mouse must not synthesise touch.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}
}  // namespace

SdlBackend::SdlBackend(Engine& engine) : impl_(std::make_unique<Impl>(this, engine)) {}

bool SdlBackend::StartVideo() {
  if (videoStartedAhead) return true;
  SetVideoHints();
  videoStartedAhead = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  return videoStartedAhead;
}

SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Init(const WindowOptions& options) {
  Impl& s = *impl_;
  s.options = options;
  SetVideoHints();
  if (videoStartedAhead) {
    videoStartedAhead = false;  // this window's from now on
  } else if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Write(std::string("Window: cannot open a window: ") + SDL_GetError());
    return false;
  }
  s.videoStarted = true;
  int width = options.width, height = options.height;
  if (!options.device.empty()) {
    s.device = android::FindDeviceProfile(options.device);
    if (s.device) {
      android::Bridge::Reset();
      android::PreviewDevice(s.device);
      width = static_cast<int>(std::lround(static_cast<float>(height) * static_cast<float>(s.device->width) /
                                           static_cast<float>(s.device->height)));
    } else {
      Log::Write("Window: no device profile named " + options.device + "; showing a plain window");
    }
  }
  s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!s.window) {
    Log::Write(std::string("Window: cannot open a window: ") + SDL_GetError());
    Shutdown();
    return false;
  }
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && *driver && SDL_strcasecmp(driver, "software") != 0) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    s.renderer = SDL_CreateRenderer(s.window, -1, flags);
  }
  if (!s.renderer) {
    // Without this SDL makes a GL context only to ask whether the GPU would
    // be faster at copying the window's pixels, and keeps the GL stack.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!s.renderer) {
    Log::Write(std::string("Window: no renderer: ") + SDL_GetError());
    Shutdown();
    return false;
  }
  RendererOptions drawing;
  drawing.targetFormat = SDL_GetWindowPixelFormat(s.window);
  // The software renderer draws into the window's own surface, which keeps
  // its pixels between presents; a previewed device's bars draw over it.
  SDL_RendererInfo info{};
  drawing.outputKeepsPicture = SDL_GetRendererInfo(s.renderer, &info) == 0 &&
                               (info.flags & SDL_RENDERER_SOFTWARE) != 0 && !(s.device && options.showSystemBars);
  s.drawer = std::make_unique<SdlRenderer>(s.renderer, text::FontLibrary::Shared(), drawing);
  if (!options.bakeStore.empty() && s.drawer->Baking()) {
    s.bakeStore = std::make_unique<BakeStore>(options.bakeStore);
    s.drawer->SetBakeStore(s.bakeStore.get());
    // Without the bakes the texts would have to be drawn anyway.
    if (!options.textAnswers.empty()) {
      s.textAnswers =
          std::make_unique<TextAnswers>(options.textAnswers, TextAnswers::LooksOf(text::FontLibrary::Shared()));
      s.drawer->Texts().SetAnswers(s.textAnswers.get());
    }
  }
  SDL_StopTextInput();
  s.textInput = false;
  s.UpdateScreen();
  // Looking for the sound device can take tens of milliseconds (the device
  // is opened and closed again); nothing sounds before the first frame. It
  // is looked for after it, with the font answers given from memory.
  WakeEventType();
  MainLoop::SetWaker(&SdlBackend::Wake);
  android::LogDeviceInUse();
  s.running = true;
  s.lastFrame = NowMicros();
  return true;
}

bool SdlBackend::RunFrame() {
  Impl& s = *impl_;
  if (!s.running) return false;
  int wait = s.WaitMs();
  bool slept = false;
  SDL_Event e;
  // Idle time after the first frame goes to baking what hidden panels will
  // need, a slice at a time, events handled in between; then it sleeps.
  // Not while anything moves or a player's input waits (the tap that
  // opens a panel): a slice there would lengthen a frame the player sees.
  if (wait != 0 && s.shown && s.MayWarm() && s.WarmHidden()) wait = 0;
  if (wait != 0) {
    slept = IdleWaitMs(s.engine) != 0;
    // Nothing moves until an event or a wait: baking's working memory goes
    // back to the system (freed alone, a big block may stay in the heap).
    if (slept && s.drawer && s.drawer->ReleaseScratch() > kTrimAfterBytes) malloc_trim(0);
    if (wait == kUntilEvent ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, wait)) s.Handle(e);
  }
  while (SDL_PollEvent(&e)) s.Handle(e);
  if (!s.running) return false;
  int64_t now = NowMicros();
  s.engine.Frame(FrameDurationMicros(now - s.lastFrame, slept));
  s.lastFrame = now;
  android::Bridge::RunUiThreadActions();
  SdlAudio::CloseWhenSilent();
  s.SyncTextInput();
  s.PresentIfChanged();
  if (s.shown && !s.afterFirstFrame) {
    s.afterFirstFrame = true;
    if (s.options.sound) SdlAudio::Open();
    text::FontFinder::CheckRemembered();
    if (s.bakeStore) {
      // Later bakes are not kept: the store holds the first frame's.
      s.drawer->SetBakeStore(nullptr);
      s.bakeStore->Write();
      s.bakeStore.reset();
    }
    if (s.textAnswers) {
      s.drawer->Texts().SetAnswers(nullptr);
      s.drawer->Texts().KeepAnswers(*s.textAnswers);
      s.textAnswers->Write();
      s.textAnswers.reset();
    }
  }
  return s.running;
}

void SdlBackend::Shutdown() {
  Impl& s = *impl_;
  if (s.running) MainLoop::SetWaker(nullptr);
  s.running = false;
  // SDL wakes a waiting loop by sending its window a message over a second
  // display connection; one sent as the close request came in may still be
  // on its way. Hiding first is a round trip that lets it land before the
  // window goes, instead of failing the program with a BadWindow error.
  if (s.window && s.shown) SDL_HideWindow(s.window);
  s.shown = false;
  s.drawer.reset();
  s.bakeStore.reset();
  s.textAnswers.reset();
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  s.renderer = nullptr;
  s.window = nullptr;
  if (s.device) {
    android::PreviewDevice(nullptr);
    Screen::Reset();
    s.device = nullptr;
  }
  if (s.videoStarted) {
    SdlAudio::Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s.videoStarted = false;
  }
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
  Impl& s = *impl_;
  if (!s.renderer) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(s.renderer, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  std::string problem = ok ? WritePngFile(shot, path) : std::string("cannot read the frame back");
  SDL_FreeSurface(shot);
  if (!problem.empty()) Log::Write("Screenshot: " + problem);
  return problem.empty();
}

std::string SdlBackend::SaveNumberedScreenshot() {
  if (!Paths::EnsureDataDir()) return {};
  std::filesystem::path dir = std::filesystem::path(Paths::DataDir()) / "screenshots";
  for (int n = 1; n < 10000; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "screenshot-%04d.png", n);
    std::filesystem::path path = dir / name;
    if (std::filesystem::exists(path)) continue;
    if (!SaveScreenshot(path.string())) return {};
    Log::Write("Screenshot: saved " + path.string());
    return path.string();
  }
  return {};
}

Vec2 SdlBackend::WindowToCanvas(float x, float y) const { return impl_->ToCanvas(x, y); }

uint64_t SdlBackend::Bakes() const { return impl_->drawer ? impl_->drawer->Bakes() : 0; }

void SdlBackend::WindowSize(int& width, int& height) const {
  width = height = 0;
  if (impl_->window) SDL_GetWindowSize(impl_->window, &width, &height);
}

void SdlBackend::Wake() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e{};
  e.type = WakeEventType();
  SDL_PushEvent(&e);
}

int RunWindowed(Engine& engine, const WindowOptions& options) {
  SdlBackend backend(engine);
  if (!backend.Init(options)) return 1;
  while (backend.RunFrame()) {
  }
  backend.Shutdown();
  return 0;
}

}  // namespace engine
