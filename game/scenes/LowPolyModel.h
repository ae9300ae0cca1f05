#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

// Collects flat-coloured boxes, cylinders and wedges and merges them into one mesh, so a
// whole road segment or car draws in a single call.
class LowPolyModel {
 public:
  // A box of `size` centred on `centre`, turned by `rotation` about its centre.
  void AddBox(const engine::Vec3& size, const engine::Vec3& centre, const engine::Color& color,
              const engine::Quat& rotation = engine::kIdentity);
  // A cylinder of `sides` sides along the rotated y axis, centred on `centre`.
  void AddCylinder(float radius, float height, const engine::Vec3& centre, const engine::Color& color,
                   const engine::Quat& rotation = engine::kIdentity, int sides = 6);
  // A ramp of `size`, full height at its +z end.
  void AddWedge(const engine::Vec3& size, const engine::Vec3& centre, const engine::Color& color,
                const engine::Quat& rotation = engine::kIdentity);

  bool empty() const { return parts_.empty(); }
  // Moves the parts of exactly `color` into a model of their own, turned white, so a material
  // colour can paint them (a car's body shell) while the rest keeps its colours.
  LowPolyModel TakePaintable(const engine::Color& color);
  std::shared_ptr<engine::Mesh> Build() const;

  // The plain lit material the models share (vertex colours carry their colours).
  static std::shared_ptr<engine::Material> SharedLit();
  // A renderer on `object` drawing `mesh` with `material` (vertex colours carry the paint).
  static void Attach(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                     std::shared_ptr<engine::Material> material);

 private:
  void Add(const engine::Mesh& unit, const engine::Vec3& scale, const engine::Vec3& centre, const engine::Quat& rotation,
           const engine::Color& color);

  std::vector<engine::MeshPart> parts_;
};
