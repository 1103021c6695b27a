// The game in a real SDL window on its own Xvfb display: what is presented is
// counted from inside the program (BLUFF_TABLE_LOG_PRESENTS), never timed.
// Skipped, saying why, only when Xvfb is not installed.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(start, end - start) + "/" + tool).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

pid_t Start(std::vector<std::string> args, const std::vector<std::string>& env, const std::string& errPath,
            int keepFd = -1) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  int devNull = open("/dev/null", O_RDWR);
  dup2(devNull, STDIN_FILENO);
  dup2(devNull, STDOUT_FILENO);
  int err = errPath.empty() ? devNull : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(err, STDERR_FILENO);
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) close(fd);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// Waits up to `bound` for `done`, looking every 50 ms.
bool Within(std::chrono::milliseconds bound, const std::function<bool()>& done) {
  auto end = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

class RealWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!OnPath("Xvfb")) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    // -displayfd: Xvfb picks a free display and writes its number.
    xvfb_ = Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                  {}, "", fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  static void TearDownTestSuite() {
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
  }

  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh): no real window to test";
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    dir_ = fs::temp_directory_path() / ("bluff-table-window-" + std::to_string(getpid()));
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override {
    if (game_ > 0) {
      kill(game_, SIGKILL);
      waitpid(game_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void Launch(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{BT_APP_PATH, "--data-dir", (dir_ / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    game_ = Start(args, {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                         "BLUFF_TABLE_LOG_PRESENTS=1",
                         // No banner: the controls stay where the clicks expect them.
                         "BLUFF_TABLE_ADS=off"},
                  (dir_ / "stderr").string());
    ASSERT_TRUE(Within(30s, [this] { return Presents() > 0; })) << "no first frame";
  }

  std::string Errors() const {
    std::ifstream in(dir_ / "stderr");
    std::string all, line;
    while (std::getline(in, line))
      if (line.rfind("present ", 0) != 0) all += line + "\n";
    return all;
  }

  int Presents() const {
    std::ifstream in(dir_ / "stderr");
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("present ", 0) == 0) ++n;
    return n;
  }
  // Presents after `wait`; none may be expected meanwhile from outside.
  int PresentsDuring(std::chrono::milliseconds wait) {
    int before = Presents();
    std::this_thread::sleep_for(wait);
    return Presents() - before;
  }

  // The game's window, as the X server has it (the first with its title).
  Window GameWindow(Display* x) const {
    Window root = DefaultRootWindow(x), parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(x, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      if (XFetchName(x, children[i], &name) && name && std::string(name) == "Bluff Table") found = children[i];
      if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
  }

  // A press and release at a point of the 540 x 960 window, as xdotool makes it.
  void Click(int x, int y) {
    pid_t p = Start({"xdotool", "search", "--sync", "--name", "Bluff Table", "mousemove", "--window", "%1",
                     std::to_string(x), std::to_string(y), "click", "1"},
                    {"DISPLAY=" + display_}, "");
    int status = 0;
    waitpid(p, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool could not click";
  }

  // What a window manager's close button sends: WM_DELETE_WINDOW.
  void RequestClose() {
    Display* x = XOpenDisplay(display_.c_str());
    ASSERT_NE(x, nullptr);
    Window window = GameWindow(x);
    ASSERT_NE(window, 0u) << "no window titled Bluff Table";
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, window, False, NoEventMask, &e);
    XCloseDisplay(x);
  }

  // The exit status, or -1 when it has not ended within the bound.
  int ExitStatus(std::chrono::milliseconds bound) {
    int status = 0;
    bool ended = Within(bound, [&] { return waitpid(game_, &status, WNOHANG) == game_; });
    if (!ended) return -1;
    game_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  inline static pid_t xvfb_ = 0;
  inline static std::string display_;
  fs::path dir_;
  pid_t game_ = 0;
};

TEST_F(RealWindow, ATimedScreenIsPresentedWithoutInput) {
  // The automatic player deals and plays by timed steps alone.
  Launch({"--autoplay"});
  EXPECT_TRUE(Within(30s, [this] { return Presents() >= 20; })) << "presents so far: " << Presents();
}

TEST_F(RealWindow, AnUnchangingChooserPresentsAlmostNothingAndTheWindowClosesCleanly) {
  if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
  Launch();
  std::this_thread::sleep_for(3s);  // the first frames, and the banner loading
  EXPECT_LE(PresentsDuring(3s), 1) << "the start panel does not change";
  Click(270, 897);  // Start Game: the deal
  std::this_thread::sleep_for(6s);
  Click(16, 780);   // the first card of the hand
  std::this_thread::sleep_for(500ms);
  int beforePlay = Presents();
  Click(270, 898);  // Play: the rank chooser opens and waits, tested once a frame
  ASSERT_TRUE(Within(10s, [&] { return Presents() > beforePlay; })) << "the chooser was not drawn";
  std::this_thread::sleep_for(1s);
  EXPECT_LE(PresentsDuring(4s), 3) << "an unchanging chooser is not drawn again";
  RequestClose();
  EXPECT_EQ(ExitStatus(30s), 0) << "the window closes and the program ends cleanly; it wrote:\n" << Errors();
}

}  // namespace
