/*
 * Chooses the concrete renderer once, from the window's headless flag, so callers hold only the
 * base type.
 */
#include "engine/render/Renderer.h"

#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Window.h"

namespace engine {

std::unique_ptr<Renderer> Renderer::Create(Window& window) {
  if (window.headless()) return std::make_unique<NullRenderer>();
  return std::make_unique<GlRenderer>(window);
}

}  // namespace engine
