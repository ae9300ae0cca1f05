#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class OverlaySource;
class Window;

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int culled = 0;  // mesh renderers left out by distance or view
};

// Draws the scene in its Render hook: sky, meshes batched by material, lines, particles,
// blob shadows and the overlays (UI) on top. Headless runs get a renderer that draws
// nothing, so the same systems list serves both.
class Renderer : public EngineSystem {
 public:
  // The OpenGL renderer for a real window, the null renderer for a headless one.
  static std::unique_ptr<Renderer> Create(Window& window);

  virtual bool drawsFrames() const = 0;
  // Writes the next drawn frame to a PNG file. False when this renderer draws nothing.
  virtual bool RequestScreenshot(std::filesystem::path path) = 0;
  // True once the requested screenshot has been written (false again after a new request).
  bool screenshotWritten() const { return screenshotWritten_; }

  // Overlays draw in the order added; each must outlive its registration.
  void AddOverlay(OverlaySource& source) { overlays_.push_back(&source); }
  void RemoveOverlay(OverlaySource& source) { std::erase(overlays_, &source); }

  const RenderStats& stats() const { return stats_; }

 protected:
  std::vector<OverlaySource*> overlays_;
  RenderStats stats_;
  bool screenshotWritten_ = false;
};

}  // namespace engine
