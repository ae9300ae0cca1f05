#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/RuntimeState.h"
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
  MeshRenderer(const MeshRenderer&) = default;

  std::shared_ptr<Mesh> mesh;
  // Shared by every renderer given the same object; changing it changes them all.
  std::shared_ptr<Material> sharedMaterial;

  // This renderer's own material: the shared one is copied on first use, so a colour set
  // here changes only this object (and a copy of the object gets a copy of it).
  Material& material();
  // What is drawn: the own material once there is one, else the shared one (may be null).
  const Material* drawnMaterial() const { return ownMaterial_ ? &*ownMaterial_ : sharedMaterial.get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<MeshRenderer>;
  LiveList<MeshRenderer>::Room liveRoom_;  // pooled cars waking mid-run find room in the list
  RuntimeState<int, -1> liveIndex_;  // runtime: its slot in the live list
  std::optional<Material> ownMaterial_;
};

}  // namespace engine
