#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Color.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/LiveList.h"

namespace engine {

struct ParticleSettings {
  int maxParticles = 64;  // the pool is made once; a burst beyond it reuses the oldest
  float lifetime = 0.8f;
  float speed = 6.0f;
  float size = 0.35f;
  float gravity = 9.81f;
  Color startColor{1.0f, 0.8f, 0.3f, 1.0f};
  Color endColor{0.4f, 0.4f, 0.4f, 0.0f};
};

// Short bursts of camera-facing squares thrown from its object (sparks, debris, smoke).
// Particles move on game time. They draw from their own random source so effects never
// shift the game's random sequence.
class ParticleBurst : public Component {
 public:
  ParticleBurst() = default;
  ParticleBurst(const ParticleBurst&) = default;

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0.0f;
    float lifetime = 0.0f;
    bool alive() const { return age < lifetime; }
  };

  ParticleSettings settings;

  void Emit(int count);  // throws `count` particles up and outwards from the object
  int aliveCount() const;
  const std::vector<Particle>& particles() const { return particles_.all; }
  Color ColorAt(const Particle& p) const;

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<ParticleBurst>;
  // The particles in flight, made with the component: a copy (Instantiate) starts with as many,
  // all spent, so a burst never allocates when its object wakes (a wreck's first sparks).
  struct Slots {
    Slots() : all(static_cast<size_t>(ParticleSettings{}.maxParticles)) {}
    Slots(const Slots& other) : all(other.all.size()) {}
    Slots& operator=(const Slots& other) {
      all.assign(other.all.size(), Particle{});
      return *this;
    }
    std::vector<Particle> all;
  };

  // Runtime: its slot in the live list and the particles in flight.
  LiveList<ParticleBurst>::Room liveRoom_;
  RuntimeState<int, -1> liveIndex_;
  Slots particles_;
  RuntimeState<size_t> next_;
  RuntimeState<Random, 0x5eed> random_;
};

}  // namespace engine
