#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Sizes of a visible model, for fitting wheel colliders to wheel models.
class ModelBounds {
 public:
  ModelBounds() = delete;
  // Half the size, on each of the model's own axes, of the box around every mesh drawn by the
  // model and its descendants (inactive ones too); zero when it draws nothing.
  static Vec3 HalfExtents(const GameObject& model);
  // The largest of those: a wheel model's radius.
  static float LargestHalfExtent(const GameObject& model);
};

}  // namespace engine
