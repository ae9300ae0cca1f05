#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
class VehicleController;
}  // namespace engine

// The player car's own sound: an engine in two layers whose revs follow the speed through a
// six-speed gearbox, tyres that squeal while the car slides, and knocks on contacts.
class CarSounds : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> engineLow, engineHigh, tyres, impacts;
  std::shared_ptr<engine::AudioClip> bump;
  float rpm = 0.0f;  // 0 idle .. 1 the top of a gear

  // Revs for a speed: the share of the current gear's span, above an idle floor.
  static float RpmAt(float kmh);

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void UpdateEngine(float dt, bool running);
  void UpdateTyres(float dt, bool running);

  engine::Ref<engine::VehicleController> controller_;
  engine::Ref<engine::Rigidbody> body_;
};
