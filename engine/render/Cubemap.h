#pragma once
#include "engine/render/Color.h"

namespace engine {

// The surroundings a shiny surface mirrors. The renderer does not keep six pictures: it blends
// the colours above, at and below the horizon by the reflected direction. A cube that follows
// the sky takes them from the scene's sky tint, fog and ground light every frame, so
// reflections change with the day colour cycle.
class Cubemap {
 public:
  bool followSky = true;
  Color above{0.5f, 0.6f, 0.8f, 1.0f};  // used when not following the sky
  Color horizon{0.8f, 0.8f, 0.8f, 1.0f};
  Color below{0.2f, 0.2f, 0.2f, 1.0f};
};

}  // namespace engine
