/*
 * Joins version, revision, build flavour and compiler into one space-separated string.
 */
#include "game/session/BuildIdentity.h"

#include "StradaRevision.h"

std::string BuildIdentity::Text() {
  return std::string("strada ") + STRADA_VERSION + " " + STRADA_REVISION + " " + STRADA_BUILD_FLAVOUR + " " + STRADA_COMPILER;
}
