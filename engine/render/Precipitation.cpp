/*
 * Places drops by formula instead of moving them each frame: a drop's position follows from its
 * random start, its velocity and the elapsed time, wrapped into a box that travels with the
 * object.
 */
#include "engine/render/Precipitation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Keeps v within [-half, half) by whole steps of 2 × half.
float Wrap(float v, float half) {
  // A flat axis pins drops to the centre and avoids dividing by zero.
  if (half <= 0.0f) return 0.0f;
  const float span = 2.0f * half;
  // With half = 5, v = 7 gives 7 - 10 * floor(12 / 10) = -3.
  return v - span * std::floor((v + half) / span);
}

}  // namespace

Vec3 Precipitation::BoxCentre() const { return transform().position() + axis::forward * settings.ahead; }

Vec3 Precipitation::Velocity(const Drop& drop) const {
  return settings.wind + Vec3(0.0f, -settings.fallSpeed * drop.speed, 0.0f);
}

Precipitation::Moment Precipitation::Now() const { return {BoxCentre(), Engine::Get().clock().time() - startTime_}; }

Vec3 Precipitation::PositionOf(const Drop& drop, const Moment& now) const {
  const Vec3 half = settings.area * 0.5f;
  // Wrapping relative to the centre lets drops keep their own path while the box moves past them.
  // Velocity multiplies the whole elapsed time, so changing wind or fall speed mid-run makes drops
  // jump.
  const Vec3 local = drop.start + Velocity(drop) * now.elapsed - now.centre;
  return now.centre + Vec3(Wrap(local.x, half.x), Wrap(local.y, half.y), Wrap(local.z, half.z));
}

void Precipitation::Awake() {
  startTime_ = Engine::Get().clock().time();
  drops_.resize(static_cast<size_t>(std::max(settings.count, 0)));
  const Vec3 centre = BoxCentre();
  const Vec3 half = settings.area * 0.5f;
  for (Drop& d : drops_) {
    d.start = centre + Vec3(random_.Range(-half.x, half.x), random_.Range(-half.y, half.y), random_.Range(-half.z, half.z));
    d.speed = random_.Range(0.8f, 1.2f);
  }
}

void Precipitation::OnEnable() { LiveList<Precipitation>::Of().Add(*this); }
void Precipitation::OnDisable() { LiveList<Precipitation>::Of().Remove(*this); }

}  // namespace engine
