#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// The headless renderer: keeps the renderer's interface and draws nothing.
class NullRenderer : public Renderer {
 public:
  bool drawsFrames() const override { return false; }
  bool RequestScreenshot(std::filesystem::path) override { return false; }
};

}  // namespace engine
