/*
 * Fills in the names the engine uses to identify this game, returned by value.
 */
#include "game/core/utils/StradaIdentity.h"

engine::AppIdentity StradaIdentity() {
  engine::AppIdentity identity;
  identity.name = "Strada";
  identity.logPrefix = "strada";
  identity.dataFolder = "strada";
  identity.envPrefix = "STRADA";
  return identity;
}
