#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}
class Strada_PlayerHandler;

// A second camera kept at a fixed world offset from the player car, looking back at it with
// a fixed rotation whatever the car's heading, shown as a mirror. Where its picture is shown
// (the camera's viewport) is scene content.
class Strada_PostureStatus : public engine::Component {
 public:
  engine::Ref<engine::Camera> cam;              // the camera it moves; found on first update
  engine::Ref<Strada_PlayerHandler> player;     // set by the player-spawned event
  engine::Vec3 transformOffset{0.0f, 1.5f, 20.0f};
  engine::Vec3 rotationOffset{3.0f, 180.0f, 0.0f};  // Euler degrees

  // Takes the first camera on this object or below it and makes it a mirror: flipped left to
  // right, with culling inverted to match.
  void InvertCamera();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::SubscriptionId spawned_ = 0;
};
