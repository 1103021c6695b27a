#pragma once
// The engine's bridge to the Android runtime, as the desktop has it: Java
// classes and objects reached by name, their static fields, and calls of their
// methods with boxed arguments.
//
// On a desktop there is no Android runtime: making a class or asking for the
// activity throws JavaException, as the real bridge does off Android. While
// a device is previewed (DeviceProfile.h) the bridge answers from its profile:
//
//   android.os.Build$VERSION.SDK_INT                      profile's API level
//   android.view.WindowInsets$Type.statusBars()           1
//   activity.getResources() / getWindow()                 objects
//   activity.runOnUiThread(action)                        queued for the UI thread
//   resources.getIdentifier(name, "dimen", "android")     non-zero for
//                                                         "status_bar_height",
//                                                         "navigation_bar_height"
//   resources.getDimensionPixelSize(id)                   the profile's bar height
//   window.getInsetsController()                          API 30 and later only
//   window.setStatusBarColor(argb), addFlags(flags)
//   insetsController.setSystemBarsAppearance(value, mask), show(types), hide(types)
//
// Anything else throws JavaException naming what is missing. What the game
// asked of the window is kept (Bridge::Bars) so the preview can draw it and
// tests can read it. Every object holds a bridge reference until it is
// disposed or destroyed (Bridge::LiveReferences counts them).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace android {

class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the bridge throws on a desktop with no device previewed: not a fault,
// only the absence of the runtime (LogDeviceInUse says so once).
class NoAndroidRuntime : public JavaException {
 public:
  NoAndroidRuntime() : JavaException("java.lang.UnsatisfiedLinkError: no Android runtime on this platform") {}
};

// One log line naming the device profile in use, or the plain desktop.
void LogDeviceInUse();
// Logs a failure of the bridge met by `who`; the absence of the runtime is
// left out, so a desktop start does not log a Java error per caller.
void LogBridgeFailure(const std::string& who, const JavaException& failure);

namespace detail {
struct Handle;
}

class JavaObject;
using Runnable = std::function<void()>;

class JavaObject {
 public:
  JavaObject() = default;
  explicit operator bool() const { return handle_ != nullptr; }
  const std::string& ClassName() const;

  template <class R = void, class... Args>
  R Call(const std::string& method, Args&&... args);

  // Releases the bridge reference now instead of at destruction.
  void Dispose() { handle_.reset(); }

  explicit JavaObject(std::shared_ptr<detail::Handle> handle) : handle_(std::move(handle)) {}

 protected:
  std::shared_ptr<detail::Handle> handle_;
};

using JavaValue = std::variant<std::monostate, bool, int, long long, float, std::string, JavaObject, Runnable>;

class JavaClass : public JavaObject {
 public:
  // Throws JavaException when there is no Android runtime.
  explicit JavaClass(const std::string& className);

  template <class R>
  R GetStatic(const std::string& field);
  template <class R = void, class... Args>
  R CallStatic(const std::string& method, Args&&... args);
};

// What the game asked of the window's system bars.
struct SystemBars {
  bool statusBarShown = false;
  int appearance = 8;                  // APPEARANCE_LIGHT_STATUS_BARS: dark icons
  unsigned statusBarColor = 0xFF000000;
  int windowFlags = 0;
  bool insetsControllerAsked = false;
};

class Bridge {
 public:
  static bool Available();
  // The current activity; throws JavaException when there is no Android runtime.
  static JavaObject CurrentActivity();
  // Runs the actions posted with runOnUiThread (the window back end calls it
  // once a frame; tests call it when they want the UI thread to have run).
  static void RunUiThreadActions();
  static size_t PendingUiThreadActions();
  static int LiveReferences();
  static SystemBars Bars();
  // Forgets the bars and the queued actions (a new preview, a new test).
  static void Reset();

  // Implementation: one call through the bridge.
  static JavaValue Invoke(detail::Handle& target, const std::string& method, std::vector<JavaValue> args,
                          bool isStatic);
  static JavaValue GetField(detail::Handle& target, const std::string& field);
};

namespace detail {
template <class R>
R Unbox(JavaValue value, const std::string& what) {
  if constexpr (std::is_void_v<R>) {
    (void)value;
    (void)what;
  } else {
    if (auto* v = std::get_if<R>(&value)) return std::move(*v);
    throw JavaException("java.lang.ClassCastException: " + what + " returned another type");
  }
}
template <class>
constexpr bool kUnboxable = false;

// Arguments as the bridge boxes them: Java int, long, float, String, object
// or Runnable.
template <class T>
JavaValue Box(T&& v) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>) return JavaValue{std::in_place_type<bool>, v};
  else if constexpr (std::is_integral_v<D> && sizeof(D) <= sizeof(int))
    return JavaValue{std::in_place_type<int>, static_cast<int>(v)};
  else if constexpr (std::is_integral_v<D>) return JavaValue{std::in_place_type<long long>, static_cast<long long>(v)};
  else if constexpr (std::is_floating_point_v<D>) return JavaValue{std::in_place_type<float>, static_cast<float>(v)};
  else if constexpr (std::is_convertible_v<T, std::string>) return JavaValue{std::in_place_type<std::string>, std::string(v)};
  else if constexpr (std::is_base_of_v<JavaObject, D>) return JavaValue{std::in_place_type<JavaObject>, JavaObject(v)};
  else if constexpr (std::is_invocable_v<D&>) return JavaValue{std::in_place_type<Runnable>, Runnable(std::forward<T>(v))};
  else static_assert(kUnboxable<D>, "no Java type for this argument");
}
Handle& Require(const std::shared_ptr<Handle>& handle);
}  // namespace detail

template <class R, class... Args>
R JavaObject::Call(const std::string& method, Args&&... args) {
  std::vector<JavaValue> boxed;
  (boxed.push_back(detail::Box(std::forward<Args>(args))), ...);
  return detail::Unbox<R>(Bridge::Invoke(detail::Require(handle_), method, std::move(boxed), false), method);
}

template <class R>
R JavaClass::GetStatic(const std::string& field) {
  return detail::Unbox<R>(Bridge::GetField(detail::Require(handle_), field), field);
}

template <class R, class... Args>
R JavaClass::CallStatic(const std::string& method, Args&&... args) {
  std::vector<JavaValue> boxed;
  (boxed.push_back(detail::Box(std::forward<Args>(args))), ...);
  return detail::Unbox<R>(Bridge::Invoke(detail::Require(handle_), method, std::move(boxed), true), method);
}

}  // namespace android
