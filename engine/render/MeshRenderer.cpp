#include "engine/render/MeshRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), mesh(other.mesh), sharedMaterial(other.sharedMaterial) {
  // A copied object with its own colour keeps an own copy, not the original's object.
  if (other.ownsMaterial_ && sharedMaterial) material();
}

Material& MeshRenderer::material() {
  if (!ownsMaterial_) {
    sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *sharedMaterial;
}

void MeshRenderer::OnEnable() { LiveList<MeshRenderer>::Of().Add(*this); }
void MeshRenderer::OnDisable() { LiveList<MeshRenderer>::Of().Remove(*this); }

}  // namespace engine
