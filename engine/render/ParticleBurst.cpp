/*
 * Runs a fixed pool of particles as a ring: Emit overwrites slots from a moving cursor, Update
 * ages and moves the living ones, and a particle dies simply by reaching its lifetime.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleBurst::Awake() {
  // Sized again only when the settings asked for another pool than the one made with it.
  const auto wanted = static_cast<size_t>(std::max(settings.maxParticles, 1));
  if (particles_.all.size() != wanted) particles_.all.assign(wanted, Particle{});
}

void ParticleBurst::Emit(int count) {
  std::vector<Particle>& particles = particles_.all;
  if (particles.empty()) return;
  const Vec3 origin = transform().position();
  for (int i = 0; i < count; ++i) {
    Particle& p = particles[next_];
    // The cursor persists between bursts. With 64 slots, Emit(100) overwrites its own first 36
    // particles.
    next_ = (next_ + 1) % particles.size();
    Vec3 direction = random_.OnUnitSphere();
    // This also keeps the vector from having zero length when normalized: y is at least 0.3, and
    // straight down becomes straight up.
    direction.y = std::abs(direction.y) + 0.3f;  // bursts fan upwards
    p.position = origin;
    p.velocity = glm::normalize(direction) * settings.speed * random_.Range(0.5f, 1.0f);
    p.age = 0.0f;
    p.lifetime = settings.lifetime * random_.Range(0.7f, 1.0f);
  }
}

int ParticleBurst::aliveCount() const {
  return static_cast<int>(std::count_if(particles_.all.begin(), particles_.all.end(), [](const Particle& p) { return p.alive(); }));
}

Color ParticleBurst::ColorAt(const Particle& p) const {
  // A particle without a lifetime counts as finished, which avoids dividing by zero and gives it
  // the end colour.
  const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return glm::mix(settings.startColor, settings.endColor, t);
}

void ParticleBurst::Update() {
  const float dt = Engine::Get().clock().deltaTime();
  for (Particle& p : particles_.all) {
    if (!p.alive()) continue;
    p.age += dt;
    // Gravity is applied before the move, so the position uses this frame's new velocity.
    p.velocity.y -= settings.gravity * dt;
    p.position += p.velocity * dt;
  }
}

void ParticleBurst::OnEnable() { LiveList<ParticleBurst>::Of().Add(*this); }
void ParticleBurst::OnDisable() { LiveList<ParticleBurst>::Of().Remove(*this); }

}  // namespace engine
