/*
 * Enabling a flare adds it to the shared live list; disabling removes it.
 */
#include "engine/render/LensFlare.h"

namespace engine {

void LensFlare::OnEnable() { LiveList<LensFlare>::Of().Add(*this); }
void LensFlare::OnDisable() { LiveList<LensFlare>::Of().Remove(*this); }

}  // namespace engine
