/*
 * Keeps one identity for the whole process and builds environment variable names from its prefix.
 */
#include "engine/core/AppIdentity.h"

#include <cstdlib>

namespace engine {

namespace {
// Built on first use, so even code running during static initialisation finds the defaults.
AppIdentity& Stored() {
  static AppIdentity identity;
  return identity;
}
}  // namespace

const char* AppIdentity::Environment(std::string_view what) const {
  const std::string variable = envPrefix + "_" + std::string(what);
  const char* value = std::getenv(variable.c_str());
  return value && *value ? value : nullptr;
}

// The reference stays tied to the stored object, so a later Set shows through it.
const AppIdentity& AppIdentity::Current() { return Stored(); }

void AppIdentity::Set(AppIdentity identity) { Stored() = std::move(identity); }

}  // namespace engine
