#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Transform;
}  // namespace engine
class Strada_PlayerHandler;

// Progress towards the goal line on race stages; hides itself on stages without one.
class RaceProgressBar : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<Strada_PlayerHandler> player;
  engine::Ref<engine::GameObject> playerTransform;  // the car
  float goal = 3000.0f;
  bool setupDone = false;

  void Start() override;
  void Update() override;

 private:
  void SetUp();
};
