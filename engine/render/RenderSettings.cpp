/*
 * Holds one process-wide set of lighting values, built on first use.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings& RenderSettings::Get() {
  static RenderSettings settings;
  return settings;
}

void RenderSettings::Reset() { *this = RenderSettings(); }

}  // namespace engine
