/*
 * Start launches a routine that waits only for positive seconds, then destroys its object.
 */
#include "game/app/DestroyAfterRealSeconds.h"

#include "engine/core/Objects.h"

void DestroyAfterRealSeconds::Start() { StartRoutine(DestroyLater()); }

engine::Routine DestroyAfterRealSeconds::DestroyLater() {
  if (seconds > 0.0f) co_await engine::WaitRealSeconds{seconds};
  engine::Destroy(&gameObject());
}
