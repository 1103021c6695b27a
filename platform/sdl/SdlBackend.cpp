#include "platform/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/android/AndroidBridge.h"
#include "platform/android/DeviceProfile.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Screen.h"
#include "platform/sdl/DeviceChrome.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/ui/EventSystem.h"

namespace engine {
namespace {

constexpr int64_t kMaxBusyFrameMicros = 100000;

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

int64_t NowMicros() {
  static const double perMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
  return static_cast<int64_t>(static_cast<double>(SDL_GetPerformanceCounter()) / perMicro);
}

}  // namespace

int IdleWaitMs(Engine& engine) {
  if (engine.Busy()) return 0;
  int64_t due = engine.Steps().NextDue();
  float scale = engine.TimeScale();
  if (due < 0 || scale <= 0) return SdlBackend::kMaxIdleWaitMs;
  int64_t gameMicros = due - engine.NowMicros();
  if (gameMicros <= 0) return 0;
  double realMs = std::ceil(static_cast<double>(gameMicros) / static_cast<double>(scale) / 1000.0);
  return static_cast<int>(std::min<double>(realMs, SdlBackend::kMaxIdleWaitMs));
}

int64_t FrameDurationMicros(int64_t elapsedMicros, bool afterIdleSleep) {
  if (elapsedMicros < 0) return 0;
  return afterIdleSleep ? elapsedMicros : std::min(elapsedMicros, kMaxBusyFrameMicros);
}

struct SdlBackend::Impl {
  explicit Impl(Engine& e) : engine(e) {}
  Engine& engine;
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> drawer;
  const android::DeviceProfile* device = nullptr;
  bool videoStarted = false;
  bool running = false;
  bool drawnOnce = false;
  bool minimised = false;
  bool vsync = false;  // present waits for the display (accelerated renderers only)
  bool pointerDown = false;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  Vec2 pointer;
  bool textInput = false;
  bool screenshotWanted = false;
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

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        Lifecycle::Raise(LifecycleEvent::QuitRequested);
        running = false;
        break;
      // A phone's lifecycle (docs/android.md); the desktop sends none of these.
      case SDL_APP_WILLENTERBACKGROUND: Lifecycle::Raise(LifecycleEvent::WillEnterBackground); break;
      case SDL_APP_DIDENTERBACKGROUND: Lifecycle::Raise(LifecycleEvent::DidEnterBackground); break;
      case SDL_APP_WILLENTERFOREGROUND: Lifecycle::Raise(LifecycleEvent::WillEnterForeground); break;
      case SDL_APP_DIDENTERFOREGROUND: Lifecycle::Raise(LifecycleEvent::DidEnterForeground); break;
      case SDL_APP_TERMINATING: Lifecycle::Raise(LifecycleEvent::Terminating); break;
      case SDL_APP_LOWMEMORY: Lifecycle::Raise(LifecycleEvent::LowMemory); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            Lifecycle::Raise(LifecycleEvent::QuitRequested);
            running = false;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreen(); break;
          // A minimised window is the desktop's background.
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            Lifecycle::Raise(LifecycleEvent::WillEnterBackground);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            if (minimised) Lifecycle::Raise(LifecycleEvent::DidEnterForeground);
            minimised = false;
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

  void Draw() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_Rect area = CanvasArea(ow, oh);
    drawer->Draw(engine.Root(), &area);
    if (device && options.showSystemBars) DrawDeviceChrome(renderer, area, *device, android::Bridge::Bars());
  }
};

SdlBackend::SdlBackend(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Init(const WindowOptions& options) {
  Impl& s = *impl_;
  s.options = options;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touch synthesises mouse events that we skip; mouse must not synthesise touch.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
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
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s.window) {
    Log::Write(std::string("Window: cannot open a window: ") + SDL_GetError());
    Shutdown();
    return false;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  s.renderer = SDL_CreateRenderer(s.window, -1, flags);
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.renderer) {
    Log::Write(std::string("Window: no renderer: ") + SDL_GetError());
    Shutdown();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(s.renderer, &info);
  // The software renderer may report vsync and still present at once.
  s.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  RendererOptions drawing;
  drawing.targetFormat = SDL_GetWindowPixelFormat(s.window);
  s.drawer = std::make_unique<SdlRenderer>(s.renderer, text::FontLibrary::Shared(), drawing);
  SDL_StopTextInput();
  s.textInput = false;
  s.UpdateScreen();
  if (options.sound) SdlAudio::Open();
  WakeEventType();
  s.running = true;
  s.lastFrame = NowMicros();
  return true;
}

bool SdlBackend::RunFrame() {
  Impl& s = *impl_;
  if (!s.running) return false;
  int wait = IdleWaitMs(s.engine);
  // Waking only because the longest sleep ran out, with nothing due and no
  // event: the frame changes nothing on screen, so it is not drawn again.
  bool nothingDue = wait == kMaxIdleWaitMs && s.engine.Steps().NextDue() < 0;
  bool slept = false, gotEvent = false;
  SDL_Event e;
  if (wait > 0) {
    slept = true;
    if (SDL_WaitEventTimeout(&e, wait)) { s.Handle(e); gotEvent = true; }
  }
  while (SDL_PollEvent(&e)) { s.Handle(e); gotEvent = true; }
  if (!s.running) return false;
  int64_t now = NowMicros();
  int64_t frameStart = now;
  s.engine.Frame(FrameDurationMicros(now - s.lastFrame, slept));
  s.lastFrame = now;
  android::Bridge::RunUiThreadActions();
  s.SyncTextInput();
  bool unchanged = slept && nothingDue && !gotEvent && !s.engine.Busy() && s.drawnOnce;
  // In the background nothing is drawn: a phone has taken the surface away.
  if (!s.minimised && !Lifecycle::InBackground() && !unchanged) {
    s.drawnOnce = true;
    s.Draw();
    if (s.screenshotWanted) {
      s.screenshotWanted = false;
      SaveNumberedScreenshot();
    }
    SDL_RenderPresent(s.renderer);
  }
  // Without vsync (or minimised, where present does not wait) a busy loop
  // would spin: cap it.
  bool presentWaits = s.vsync && !s.minimised && !Lifecycle::InBackground();
  if (!presentWaits && s.options.maxFps > 0 && s.engine.Busy()) {
    int64_t budget = 1000000 / s.options.maxFps;
    int64_t spent = NowMicros() - frameStart;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) / 1000));
  }
  return s.running;
}

void SdlBackend::Shutdown() {
  Impl& s = *impl_;
  s.running = false;
  s.drawer.reset();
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
