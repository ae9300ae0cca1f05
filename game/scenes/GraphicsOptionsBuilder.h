#pragma once

namespace engine {
class Transform;
}

// Builds the graphics options under `parent` (an element of a canvas laid out for a 1280 x 720
// reference screen): the quality buttons LOW, MEDIUM and HIGH, and the resolution presets'
// LOWEST, NEXT and HIGHEST with the resolution in effect.
class GraphicsOptionsBuilder {
 public:
  GraphicsOptionsBuilder() = delete;
  static void Build(engine::Transform& parent);
};
