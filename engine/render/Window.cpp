/*
 * Owns the SDL window and its OpenGL context, or neither in a headless run, where the same calls
 * work on stored numbers. The resolution is kept apart from the drawable size, which is what the
 * window has in real pixels: FitViewport centres one shape in the other, and DrawableToScreen maps
 * points back. Window events refresh the drawable size and update the focus and close state.
 * Present swaps the buffers, then lets PaceFrame wait unless swap control already does.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/LibraryPin.h"

namespace engine {

namespace {
Window* current = nullptr;
}

Window::Window(WindowConfig config)
    : config_(std::move(config)),
      width_(std::max(config_.width, 1)),
      height_(std::max(config_.height, 1)),
      drawableWidth_(width_),
      drawableHeight_(height_),
      fullscreen_(config_.fullscreen),
      quality_(config_.quality),
      vSyncCount_(config_.vSyncCount),
      targetFrameRate_(config_.targetFrameRate),
      previous_(current) {
  // If this throws, the destructor does not run and current stays as it was, so OpenSdlWindow
  // undoes its own steps before throwing.
  if (!config_.headless) OpenSdlWindow();
  current = this;
}

Window::~Window() {
  if (window_) LibraryPin::KeepLoadedLibrariesUntilExit();
  // The context goes before the window it was made for, and quitting the subsystem balances the
  // init in OpenSdlWindow.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Gives the role back to the window that was current when this one was made, unless a newer
  // window holds it.
  if (current == this) current = previous_;
}

Window* Window::Current() { return current; }

void Window::OpenSdlWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
  }
  if (FellBackToInvisibleDriver()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open a window: no display answers (SDL could only draw off screen)");
  }
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config_.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
  if (!window_) {
    // The message is copied before the cleanup, because further SDL calls may replace it.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open a window: " + error);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot create an OpenGL 3.3 core context: " + error);
  }
  LibraryPin::KeepLoadedLibrariesUntilExit();
  // The swap interval acts on the current context, which SDL_GL_CreateContext has just set.
  ApplySwapInterval();
  RefreshDrawableSize();
}

bool Window::FellBackToInvisibleDriver() {
  // Where no display answers, SDL starts its offscreen or dummy driver: a window nobody sees.
  // Only someone who asked for it by SDL_VIDEODRIVER gets that.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || SDL_getenv("SDL_VIDEODRIVER")) return false;
  return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

void Window::MakeCurrent() {
  if (window_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::RefreshDrawableSize() {
  if (!window_) {
    drawableWidth_ = width_;
    drawableHeight_ = height_;
    return;
  }
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  // Keeps both sizes at 1 or more, so later divisions by them stay defined.
  drawableWidth_ = std::max(drawableWidth_, 1);
  drawableHeight_ = std::max(drawableHeight_, 1);
}

void Window::SetResolution(int width, int height, bool fullscreen) {
  if (width < 1 || height < 1) {
    Log::Warning("screen: refused resolution " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  width_ = width;
  height_ = height;
  if (!window_) {
    fullscreen_ = fullscreen;
    RefreshDrawableSize();
  }
}

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (window_) SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  RefreshDrawableSize();
}

// Finds the largest centred rectangle with the shape of width by height. For 1280x720 in a
// 1920x1200 drawable, full width gives a height of 1080 and the result {0, 60, 1920, 1080}. In
// 2560x1080, full width would need 1440, so the height is held at 1080 and the result is {320, 0,
// 1920, 1080}.
glm::ivec4 Window::FitViewport(int drawableWidth, int drawableHeight, int width, int height) {
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  int w = drawableWidth;
  int h = static_cast<int>(static_cast<float>(w) / aspect + 0.5f);
  if (h > drawableHeight) {
    h = drawableHeight;
    w = static_cast<int>(static_cast<float>(h) * aspect + 0.5f);
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  return {(drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h};
}

// With a viewport of {0, 60, 1920, 1080} and a 1280x720 resolution, (960, 600) becomes (640, 360).
// Points in the bars beside the picture come out below 0 or beyond the resolution.
Vec2 Window::DrawableToScreen(const Vec2& drawable) const {
  const glm::ivec4 vp = Viewport();
  return {(drawable.x - static_cast<float>(vp.x)) * static_cast<float>(width_) / static_cast<float>(vp.z),
          (drawable.y - static_cast<float>(vp.y)) * static_cast<float>(height_) / static_cast<float>(vp.w)};
}

void Window::SetQualityLevel(int level) {
  const auto chosen = static_cast<QualityLevel>(std::clamp(level, 0, kQualityLevelCount - 1));
  if (chosen == quality_) return;
  quality_ = chosen;
  // The new level is stored before listeners run, so one that reads it back sees the new value.
  qualityChanged.Invoke(static_cast<int>(quality_));
}

void Window::SetVSyncCount(int count) {
  vSyncCount_ = std::max(count, 0);
  ApplySwapInterval();
}

void Window::ApplySwapInterval() {
  if (!window_) {
    vSyncActive_ = false;
    return;
  }
  if (vSyncCount_ <= 0) {
    SDL_GL_SetSwapInterval(0);
    vSyncActive_ = false;
    return;
  }
  // Adaptive sync first for a single interval; where swap control is missing the frame
  // cap in Present paces the loop instead.
  vSyncActive_ = (vSyncCount_ == 1 && SDL_GL_SetSwapInterval(-1) == 0) || SDL_GL_SetSwapInterval(vSyncCount_) == 0;
  if (!vSyncActive_) {
    SDL_GL_SetSwapInterval(0);
    Log::Info("screen: no swap control, pacing frames with the frame cap");
  }
}

void Window::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    closeRequested_ = true;
    return;
  }
  // Events that carry another window's id are ignored; SDL_QUIT above has no id and always counts.
  if (event.type != SDL_WINDOWEVENT || !window_ || event.window.windowID != SDL_GetWindowID(window_)) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      const int oldWidth = drawableWidth_, oldHeight = drawableHeight_;
      RefreshDrawableSize();
      if (drawableWidth_ != oldWidth || drawableHeight_ != oldHeight) drawableResized.Invoke();
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      const bool focus = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      if (focus != hasFocus_) {
        hasFocus_ = focus;
        focusChanged.Invoke(focus);
      }
      break;
    }
    case SDL_WINDOWEVENT_CLOSE:
      closeRequested_ = true;
      break;
    default:
      break;
  }
}

void Window::Present() {
  if (!window_) return;
  SDL_GL_SwapWindow(window_);
  PaceFrame();
}

void Window::PaceFrame() {
  using Clock = std::chrono::steady_clock;
  if (vSyncActive_ || targetFrameRate_ <= 0) {
    // Clearing the deadline makes pacing start afresh if the frame cap takes over later.
    nextFrame_ = {};
    return;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate_));
  const auto now = Clock::now();
  if (nextFrame_ == Clock::time_point{} || now - nextFrame_ > period) {
    nextFrame_ = now + period;  // first frame, or too far behind to catch up
    return;
  }
  std::this_thread::sleep_until(nextFrame_);
  // Advancing from the deadline, not from the present time, stops small delays adding up. At 60
  // frames per second the period is about 16.7 ms: a frame 10 ms late does not sleep and the next
  // one can catch up, while one 20 ms late restarts the schedule above.
  nextFrame_ += period;
}

bool Window::OpenUrl(std::string_view url) {
  const std::string address(url);
  if (config_.headless) {
    // A headless run records the address instead of opening it and reports success.
    urlsAsked_.push_back(address);
    return true;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Warning("cannot open " + address + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
