/*
 * Lists enabled renderers and makes a private material on demand, after which edits to the shared
 * one no longer reach it.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

Material& MeshRenderer::material() {
  if (!ownMaterial_) ownMaterial_ = sharedMaterial ? *sharedMaterial : Material();
  return *ownMaterial_;
}

void MeshRenderer::OnEnable() { LiveList<MeshRenderer>::Of().Add(*this); }
void MeshRenderer::OnDisable() { LiveList<MeshRenderer>::Of().Remove(*this); }

}  // namespace engine
