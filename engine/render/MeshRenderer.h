#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/LiveList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), sharedMaterial(std::move(material)) {}
  MeshRenderer(const MeshRenderer& other);

  std::shared_ptr<Mesh> mesh;
  // Shared by every renderer given the same object; changing it changes them all.
  std::shared_ptr<Material> sharedMaterial;

  // This renderer's own material: the shared one is copied on first use, so a colour set
  // here changes only this object.
  Material& material();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<MeshRenderer>;
  int liveIndex_ = -1;
  bool ownsMaterial_ = false;
};

}  // namespace engine
