#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/QualityProfile.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowConfig {
  std::string title = "Game";  // the application names its window
  int width = 1280;
  int height = 720;
  bool headless = true;  // no window and no GL: everything answers with the configured size
  bool fullscreen = false;
  bool visible = true;  // benchmarks may draw into a hidden window
  int vSyncCount = 1;   // 0 off, 1 every refresh, 2 every second refresh
  int targetFrameRate = 60;  // frame cap used when vsync is off or unavailable; <= 0: none
  QualityLevel quality = QualityLevel::High;
};

// The screen: an SDL2 window with an OpenGL 3.3 core context (or, headless, just the
// numbers). The game asks for a resolution; the picture is drawn at that size and scaled
// into the window keeping its aspect, so resizing, hi-DPI and desktop full screen only
// change how it is shown. One window is current at a time (the last one made).
class Window {
 public:
  explicit Window(WindowConfig config = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  static Window* Current();  // nullptr when none exists

  bool headless() const { return config_.headless; }
  // The resolution the game renders at, as last requested.
  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  bool fullscreen() const { return fullscreen_; }
  // Changes the resolution the game renders at; sizes below 1 are refused with a warning.
  // Headless the full-screen flag is simply recorded. A desktop window keeps its size and its
  // full-screen state, which are the player's (resizing, F11, Alt+Enter): the picture is scaled
  // into it keeping its aspect.
  void SetResolution(int width, int height, bool fullscreen);
  void ToggleFullscreen();  // desktop full screen, keeping the resolution

  // Drawable pixels of the window (larger than its size on hi-DPI screens).
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // The largest rectangle of the drawable area with the resolution's aspect, centred:
  // x, y, width, height in drawable pixels from the bottom-left.
  glm::ivec4 Viewport() const { return FitViewport(drawableWidth_, drawableHeight_, width_, height_); }
  static glm::ivec4 FitViewport(int drawableWidth, int drawableHeight, int width, int height);
  // Drawable pixels (bottom-left origin, as the input layer reports the mouse and touches)
  // to screen pixels of the resolution, bottom-left origin, undoing the letterbox.
  Vec2 DrawableToScreen(const Vec2& drawable) const;

  QualityLevel qualityLevel() const { return quality_; }
  int qualityIndex() const { return static_cast<int>(quality_); }
  void SetQualityLevel(int level);  // clamped to Low..High
  // The quality level changed; the application keeps the player's choice across starts.
  Event<int> qualityChanged;
  QualityProfile quality() const { return QualityProfile::For(quality_); }

  int vSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int count);
  // False when the driver refused swap control and the frame cap paces the frames.
  bool vSyncActive() const { return vSyncActive_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  bool hasFocus() const { return hasFocus_; }
  bool closeRequested() const { return closeRequested_; }

  // Opens a web address in the system's browser or store. Headless nothing opens: the
  // address is kept in urlsAsked() instead. False when the platform refused it (warned).
  bool OpenUrl(std::string_view url);
  const std::vector<std::string>& urlsAsked() const { return urlsAsked_; }
  Event<bool> focusChanged;
  // The drawable area changed size (the player resized the window or toggled full screen).
  Event<> drawableResized;

  // Window events from the event pump (resize, focus, close); other events are ignored.
  void HandleEvent(const SDL_Event& event);
  // Shows the frame and waits out the frame cap. No-op when headless.
  void Present();
  void MakeCurrent();

 private:
  void OpenSdlWindow();
  static bool FellBackToInvisibleDriver();  // no display answered; SDL would draw off screen
  void RefreshDrawableSize();
  void ApplySwapInterval();
  void PaceFrame();

  WindowConfig config_;
  int width_;
  int height_;
  int drawableWidth_;
  int drawableHeight_;
  bool fullscreen_;
  QualityLevel quality_;
  int vSyncCount_;
  bool vSyncActive_ = false;
  int targetFrameRate_;
  bool hasFocus_ = true;
  bool closeRequested_ = false;
  std::vector<std::string> urlsAsked_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::chrono::steady_clock::time_point nextFrame_{};
  Window* previous_ = nullptr;
};

}  // namespace engine
