/*
 * Draws an index from the shared generator and assigns that material to the renderer.
 */
#include "game/world/RandomCarColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

void RandomCarColor::Awake() { ManualUpdate(); }

void RandomCarColor::ManualUpdate() {
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  // With no renderer or an empty list, the paint stays as it is and no random number is drawn.
  if (!renderer || materials.empty()) return;
  engine::Random& rng = engine::Rng();
  size_t index = 0;
  if (materials.size() == 2) {
    index = rng.Value() < 0.5f ? 0 : 1;
  } else {
    index = static_cast<size_t>(rng.Range(0, static_cast<int>(materials.size())));
  }
  renderer->sharedMaterial = materials[index];
}
