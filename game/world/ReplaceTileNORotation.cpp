/*
 * Puts a randomly picked tile at this object's position and rotation, then destroys this object,
 * which happens even when there are no templates.
 */
#include "game/world/ReplaceTileNORotation.h"

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"

void ReplaceTileNORotation::Start() {
  if (!tileTemplates.empty()) {
    // Scenery: its choice never shifts the run's draws.
    engine::Random& pick = engine::Engine::Get().presentationRandom();
    const engine::Template& tile = tileTemplates[static_cast<size_t>(pick.Range(0, static_cast<int>(tileTemplates.size())))];
    tile.Instantiate(transform().position(), transform().rotation());
  }
  engine::Destroy(&gameObject());
}
