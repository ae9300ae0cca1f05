#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
struct Collision;
}  // namespace engine

// A barrel dropped from the air: each time it is dropped it is shot down onto the road, and it
// vanishes after 5 s, or at once when it touches the player car.
class BarrelBomb : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> rb;

  void OnEnable() override;  // dropped: thrown down
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Remove();
};
