#pragma once

namespace engine {

// Told when a Transform's world pose may have changed (its own move or an ancestor's), so a
// system can keep a list of what moved instead of looking at everything (the physics world
// pushes only moved bodies and colliders to Bullet).
class TransformObserver {
 public:
  virtual void TransformMoved() = 0;

 protected:
  TransformObserver() = default;
  TransformObserver(const TransformObserver&) = default;
  TransformObserver& operator=(const TransformObserver&) = default;
  ~TransformObserver() = default;
};

}  // namespace engine
