#include "game/app/InitLoad.h"

#include "engine/core/Engine.h"

void InitLoad::Awake() { CreateAll(startupTemplates); }

void InitLoad::CreateAll(const std::vector<engine::Template>& templates) {
  // The managers wake together, so each finds the others in its Awake.
  engine::ActivationBatch batch(engine::Engine::Get());
  for (const engine::Template& manager : templates) manager.Instantiate();
}
