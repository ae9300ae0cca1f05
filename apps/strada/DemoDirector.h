#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class ParticleBurst;
class Text;
}  // namespace engine

// Keeps the demo scene moving: spins the showcase box, bends the world gently, throws a
// spark burst every second, plays the camera's boost clips when the PLAY button is used and
// quits on Cancel (Escape).
class DemoDirector : public engine::Component {
 public:
  engine::Ref<engine::GameObject> spinner;
  engine::Ref<engine::ParticleBurst> sparks;
  engine::Ref<engine::Animation> cameraAnimation;
  engine::Ref<engine::Text> status;

  void OnPlay();
  void OnGarage();
  void Start() override;
  void Update() override;

 private:
  float nextBurst_ = 0.0f;
  bool boosting_ = false;
};
