/*
 * Describes one-shot particle effects as templates that differ only in look, particle count and
 * life span. Every one goes through Burst, which sets up the same three components. End colours
 * have zero alpha, so particles fade out instead of vanishing abruptly.
 */
#include "game/scenes/EffectTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleBurst.h"
#include "game/world/BurstOnEnable.h"
#include "game/world/ObjectRemover.h"

namespace {

// The removal delay should exceed the particle lifetime, or the effect would be cut off: sparks
// live 0.5 s and their object 2 s.
engine::Template Burst(const std::string& name, const engine::ParticleSettings& settings, int count, int seconds) {
  // Captures by copy, because the settings passed in are temporaries that are gone once the call
  // has finished, while the template keeps the function for later.
  return engine::Template(name, [settings, count, seconds](engine::GameObject& root) {
    root.AddComponent<engine::ParticleBurst>()->settings = settings;
    root.AddComponent<BurstOnEnable>()->count = count;
    root.AddComponent<ObjectRemover>()->delay = seconds;
  });
}

}  // namespace

namespace EffectTemplates {

engine::Template Sparks() {
  return Burst("Sparks",
               {.maxParticles = 24, .lifetime = 0.5f, .speed = 7.0f, .size = 0.15f, .startColor = {1.0f, 0.9f, 0.4f, 1.0f},
                .endColor = {1.0f, 0.4f, 0.1f, 0.0f}},
               24, 2);
}

engine::Template CrashBurst() {
  return Burst("CrashParticles",
               {.maxParticles = 48, .lifetime = 1.2f, .speed = 9.0f, .size = 0.45f, .startColor = {1.0f, 0.7f, 0.2f, 1.0f},
                .endColor = {0.3f, 0.3f, 0.3f, 0.0f}},
               48, 4);
}

engine::Template Explosion(const std::string& name) {
  return Burst(name,
               {.maxParticles = 80, .lifetime = 1.5f, .speed = 13.0f, .size = 0.8f, .gravity = 4.0f,
                .startColor = {1.0f, 0.85f, 0.3f, 1.0f}, .endColor = {0.25f, 0.22f, 0.2f, 0.0f}},
               80, 4);
}

}  // namespace EffectTemplates
