#pragma once

namespace engine {
class UiSystem;
class Window;
}  // namespace engine

// Stand-in event pump of the windowed runner until the input layer owns SDL events: window
// events go to the Window, the mouse, arrows, Enter and Escape to the UI, F11 and Alt+Enter
// toggle full screen, and closing the window (or Escape) asks to quit.
class DesktopEvents {
 public:
  DesktopEvents(engine::Window& window, engine::UiSystem& ui) : window_(window), ui_(ui) {}
  void Poll();
  bool quitRequested() const { return quit_; }

 private:
  engine::Window& window_;
  engine::UiSystem& ui_;
  bool quit_ = false;
};
