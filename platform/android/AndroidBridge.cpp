/*
 * Answers Java-style calls on the desktop as the previewed Android device would. A handle carries
 * just a kind and a class name; Invoke uses these to pick the reply, while the effects on the
 * system bars are kept in one shared state under a mutex. Callers start from CurrentActivity or a
 * JavaClass and reach the window, insets controller or resources through further calls. Work given
 * to runOnUiThread is queued until RunUiThreadActions is called. Without a previewed device these
 * calls throw NoAndroidRuntime, so Available tells whether to try.
 */
#include "platform/android/AndroidBridge.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/android/DeviceProfile.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"

namespace android {
namespace detail {

// Decides which methods Invoke accepts; the class name matters only for Kind::Class and for error
// texts.
enum class Kind { Class, Activity, Window, InsetsController, Resources };

std::atomic<int> gLive{0};

// Not copyable, so each count added to gLive is taken off once. Several shared pointers to one
// handle count as one live reference.
struct Handle {
  Handle(Kind k, std::string name) : kind(k), className(std::move(name)) { ++gLive; }
  ~Handle() { --gLive; }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Kind kind;
  std::string className;
};

// Turns use of an empty handle into a Java exception the caller can catch, instead of a null
// dereference.
Handle& Require(const std::shared_ptr<Handle>& handle) {
  if (!handle) throw JavaException("java.lang.NullPointerException: call on a released or empty object");
  return *handle;
}

}  // namespace detail

namespace {

using detail::Handle;
using detail::Kind;

// Android's resource ids for the two bar heights (any non-zero value would do).
constexpr int kStatusBarHeightId = 0x01050010;
constexpr int kNavigationBarHeightId = 0x01050011;
constexpr int kFlagForceNotFullscreen = 0x800;
// The types are bits and can be combined: 3 names both bars, and a test with & still finds the
// status bar in it.
constexpr int kStatusBarsType = 1;
constexpr int kNavigationBarsType = 2;

// The mutex guards the bars and the queue, and pending is changed only while it is held, so the
// count matches the queue whenever the lock is free.
struct BridgeState {
  std::mutex mutex;
  SystemBars bars;
  std::deque<Runnable> uiThread;
  // The queue's length, read without the lock: most frames find it empty.
  std::atomic<size_t> pending{0};
};
BridgeState& State() {
  static BridgeState state;
  return state;
}

// The exception thrown here is the one LogBridgeFailure passes over in silence, so desktop runs do
// not fill the log.
const DeviceProfile& Device() {
  const DeviceProfile* device = PreviewedDevice();
  if (!device) throw NoAndroidRuntime();
  return *device;
}

JavaObject Make(Kind kind, std::string className) {
  return JavaObject(std::make_shared<Handle>(kind, std::move(className)));
}

// The stored type must match exactly, with no conversion; a missing argument and one of the wrong
// type give the same exception.
template <class T>
T Arg(const std::vector<JavaValue>& args, size_t index, const std::string& method) {
  if (index < args.size())
    if (auto* v = std::get_if<T>(&args[index])) return *v;
  throw JavaException("java.lang.IllegalArgumentException: bad arguments to " + method);
}

[[noreturn]] void NoSuchMethod(const Handle& h, const std::string& method) {
  throw JavaException("java.lang.NoSuchMethodError: " + h.className + "." + method);
}

}  // namespace

const std::string& JavaObject::ClassName() const { return detail::Require(handle_).className; }

JavaClass::JavaClass(const std::string& className) {
  // Called for its exception alone: without a device, that error comes before any judgement of the
  // class name.
  Device();
  // A result of 0 from rfind with start 0 means "begins with". Only the prefix is checked, so an
  // unknown class under it fails later, when a member is used.
  if (className.rfind("android.", 0) != 0 && className.rfind("java.", 0) != 0)
    throw JavaException("java.lang.ClassNotFoundException: " + className);
  handle_ = std::make_shared<Handle>(Kind::Class, className);
}

bool Bridge::Available() { return PreviewedDevice() != nullptr; }

JavaObject Bridge::CurrentActivity() {
  Device();
  return Make(Kind::Activity, "android.app.Activity");
}

JavaValue Bridge::GetField(Handle& target, const std::string& field) {
  const DeviceProfile& device = Device();
  if (target.kind == Kind::Class && target.className == "android.os.Build$VERSION") {
    if (field == "SDK_INT") return device.sdkInt;
    // API level 33 gives "13" and 34 gives "14".
    if (field == "RELEASE") return std::to_string(device.sdkInt - 20);
  }
  throw JavaException("java.lang.NoSuchFieldError: " + target.className + "." + field);
}

// Holds the lock for the whole call, including the throwing paths, where the guard releases it. A
// case that finds no match breaks out to NoSuchMethod at the end.
JavaValue Bridge::Invoke(Handle& target, const std::string& method, std::vector<JavaValue> args, bool isStatic) {
  const DeviceProfile& device = Device();
  auto& state = State();
  std::lock_guard lock(state.mutex);
  switch (target.kind) {
    case Kind::Class:
      if (isStatic && target.className == "android.view.WindowInsets$Type") {
        if (method == "statusBars") return kStatusBarsType;
        if (method == "navigationBars") return kNavigationBarsType;
      }
      break;
    case Kind::Activity:
      if (method == "getWindow") return Make(Kind::Window, "android.view.Window");
      if (method == "getResources") return Make(Kind::Resources, "android.content.res.Resources");
      if (method == "runOnUiThread") {
        // Queued even when the caller is already on the main thread. The argument is checked
        // first, so a bad one throws before the queue or the count changes.
        state.uiThread.push_back(Arg<Runnable>(args, 0, method));
        ++state.pending;
        // The main loop may be asleep, and the queued action needs it to run.
        engine::MainLoop::Wake();
        return {};
      }
      break;
    case Kind::Window:
      if (method == "getInsetsController") {
        // Ends in NoSuchMethodError, as on a phone of that age, so callers can exercise their
        // fallback.
        if (device.sdkInt < 30) break;  // added in API level 30
        state.bars.insetsControllerAsked = true;
        return Make(Kind::InsetsController, "android.view.WindowInsetsController");
      }
      if (method == "setStatusBarColor") {
        state.bars.statusBarColor = static_cast<unsigned>(Arg<int>(args, 0, method));
        return {};
      }
      if (method == "addFlags" || method == "clearFlags") {
        int flags = Arg<int>(args, 0, method);
        if (method == "addFlags") state.bars.windowFlags |= flags;
        else state.bars.windowFlags &= ~flags;
        // Adding 0x800 shows the status bar and clearing it hides the bar; a call without that bit
        // leaves the bar as it was.
        if (flags & kFlagForceNotFullscreen) state.bars.statusBarShown = method == "addFlags";
        return {};
      }
      break;
    case Kind::InsetsController:
      if (method == "setSystemBarsAppearance") {
        int value = Arg<int>(args, 0, method), mask = Arg<int>(args, 1, method);
        // Changes only the bits in the mask: with appearance 16, value 8 and mask 8 the result is
        // 24, and value 0 with the same mask then brings it back to 16.
        state.bars.appearance = (state.bars.appearance & ~mask) | (value & mask);
        return {};
      }
      if (method == "show" || method == "hide") {
        // A call that names only the navigation bar is accepted but records nothing.
        if (Arg<int>(args, 0, method) & kStatusBarsType) state.bars.statusBarShown = method == "show";
        return {};
      }
      break;
    case Kind::Resources:
      if (method == "getIdentifier") {
        std::string name = Arg<std::string>(args, 0, method), type = Arg<std::string>(args, 1, method),
                    package = Arg<std::string>(args, 2, method);
        // Zero means "not found", as on Android, and is not an exception; passing it on to
        // getDimensionPixelSize does throw.
        if (type != "dimen" || package != "android") return 0;
        if (name == "status_bar_height") return kStatusBarHeightId;
        if (name == "navigation_bar_height") return kNavigationBarHeightId;
        return 0;
      }
      if (method == "getDimensionPixelSize") {
        int id = Arg<int>(args, 0, method);
        if (id == kStatusBarHeightId) return device.statusBarHeight;
        if (id == kNavigationBarHeightId) return device.navigationBarHeight;
        throw JavaException("android.content.res.Resources$NotFoundException: resource id " + std::to_string(id));
      }
      break;
  }
  NoSuchMethod(target, method);
}

void LogDeviceInUse() {
  const DeviceProfile* device = PreviewedDevice();
  if (!device) {
    engine::Log::Write("Device: desktop window, no device profile");
    return;
  }
  engine::Log::Write("Device: " + device->name + " profile, " + std::to_string(device->width) + " x " +
                     std::to_string(device->height) + " pixels, API " + std::to_string(device->sdkInt));
}

void LogBridgeFailure(const std::string& who, const JavaException& failure) {
  // Running without a device is normal on the desktop and not worth a log line.
  if (dynamic_cast<const NoAndroidRuntime*>(&failure)) return;
  engine::Log::Write(who + ": " + failure.what());
}

void Bridge::RunUiThreadActions() {
  if (State().pending.load() == 0) return;
  std::deque<Runnable> actions;
  {
    std::lock_guard lock(State().mutex);
    // The queue is taken out whole so that actions run without the lock. They may call Invoke,
    // which locks the same non-recursive mutex and would otherwise deadlock; whatever they queue
    // waits for the next call.
    actions.swap(State().uiThread);
    State().pending = 0;
  }
  for (Runnable& action : actions) {
    try {
      action();
    } catch (const JavaException& e) {
      LogBridgeFailure("Android", e);
    }
  }
}

size_t Bridge::PendingUiThreadActions() { return State().pending.load(); }

int Bridge::LiveReferences() { return detail::gLive.load(); }

SystemBars Bridge::Bars() {
  // Returns a copy made under the lock, so the caller sees one consistent set of values.
  std::lock_guard lock(State().mutex);
  return State().bars;
}

// Drops queued actions without running them. Handles still held stay valid and counted, since the
// recorded state is not in them.
void Bridge::Reset() {
  std::lock_guard lock(State().mutex);
  State().bars = {};
  State().uiThread.clear();
  State().pending = 0;
}

}  // namespace android
