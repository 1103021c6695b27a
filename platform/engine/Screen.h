#pragma once
// The physical screen the canvas is shown on, in pixels, and its safe area
// (the part clear of cut-outs and rounded corners): a pixel rectangle with its
// origin at the bottom left, so its top edge is its largest y. The back end
// sets it: the window's drawable size, or the previewed device's screen.
#include "platform/engine/RectTransform.h"

namespace engine {

class Screen {
 public:
  static int Width() { return State().width; }
  static int Height() { return State().height; }
  static engine::Rect SafeArea() { return State().safeArea; }

  static void Set(int width, int height, engine::Rect safeArea) { State() = {width, height, safeArea}; }
  static void Set(int width, int height) {
    Set(width, height, {0, 0, static_cast<float>(width), static_cast<float>(height)});
  }
  // The reference canvas, no cut-out.
  static void Reset() { Set(1080, 1920); }

 private:
  struct Info {
    int width = 1080;
    int height = 1920;
    engine::Rect safeArea{0, 0, 1080, 1920};
  };
  static Info& State() {
    static Info info;
    return info;
  }
};

}  // namespace engine
