/*
 * Registers enabled shadows in the live list the renderer walks.
 */
#include "engine/render/BlobShadow.h"

namespace engine {

void BlobShadow::OnEnable() { LiveList<BlobShadow>::Of().Add(*this); }
void BlobShadow::OnDisable() { LiveList<BlobShadow>::Of().Remove(*this); }

}  // namespace engine
