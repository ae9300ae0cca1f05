#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

enum class CollisionSide : uint8_t { Left = 0, Right = 1 };

// An invisible guard along one road edge: while the player car is inside it, it pushes the
// car back towards the road and kills its sideways drift, so the car slides off the barrier
// instead of grinding along it.
class Strada_BarrierCollisionProtector : public engine::Component {
 public:
  CollisionSide collisionSide = CollisionSide::Left;
  engine::RuntimeState<engine::Ref<engine::Rigidbody>> playerRigid;  // runtime: found on first contact

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void Guard(engine::Collider& other);
};
