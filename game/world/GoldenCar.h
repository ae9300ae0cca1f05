#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

class RandomCarColor;
class Strada_TrafficCar;

// Once a run, after its first 30 seconds, a traffic car coming back into play may turn
// golden: ramming it in a super boost doubles the score for a while (the traffic car grants
// that). Once rammed it takes an ordinary colour again. A halo above its roof, shown while it
// is golden, picks it out from afar.
class GoldenCar : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> rendi;  // the car's paint
  std::shared_ptr<engine::Material> goldMat;
  engine::Ref<RandomCarColor> randomCarColor;
  engine::Ref<Strada_TrafficCar> trafficScript;
  engine::Ref<engine::GameObject> halo;  // optional

  // The player wrecked the golden car.
  void PlayerHitMe();

  void OnEnable() override;  // each time the traffic car comes back into play
};
