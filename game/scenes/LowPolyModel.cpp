/*
 * Turns a list of coloured shapes into one mesh. Each Add call stores a pointer to a shared unit
 * mesh with a transform and a colour; no geometry is combined until Build passes the list to the
 * merge. A paintable colour has to be taken out before Build, because a merged mesh can no longer
 * be split by part.
 */
#include "game/scenes/LowPolyModel.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Unit shapes shared by every model; parts scale them, so building a model allocates no
// per-part geometry.
const engine::Mesh& UnitBox() {
  static const std::shared_ptr<engine::Mesh> box = engine::MeshBuilder::Box(engine::Vec3(1.0f));
  return *box;
}

const engine::Mesh& UnitWedge() {
  static const std::shared_ptr<engine::Mesh> wedge = engine::MeshBuilder::Wedge(engine::Vec3(1.0f));
  return *wedge;
}

// One mesh is kept for each side count and never replaced, so the pointers stored in parts_ stay
// valid when later calls add other counts.
const engine::Mesh& UnitCylinder(int sides) {
  static std::map<int, std::shared_ptr<engine::Mesh>> cylinders;
  auto& mesh = cylinders[sides];
  if (!mesh) mesh = engine::MeshBuilder::Cylinder(1.0f, 1.0f, sides);
  return *mesh;
}

}  // namespace

void LowPolyModel::Add(const engine::Mesh& unit, const engine::Vec3& scale, const engine::Vec3& centre,
                       const engine::Quat& rotation, const engine::Color& color) {
  // Applied right to left: scale, turn, then move. A box of size (2, 1, 1) turned 90 degrees about
  // y at (5, 0, 0) ends up 2 long in z, still centred on x = 5. Scaling after the turn would
  // stretch it along the wrong axis.
  const engine::Mat4 transform =
      glm::translate(engine::Mat4(1.0f), centre) * glm::mat4_cast(rotation) * glm::scale(engine::Mat4(1.0f), scale);
  parts_.push_back({&unit, transform, color});
}

void LowPolyModel::AddBox(const engine::Vec3& size, const engine::Vec3& centre, const engine::Color& color,
                          const engine::Quat& rotation) {
  Add(UnitBox(), size, centre, rotation, color);
}

void LowPolyModel::AddCylinder(float radius, float height, const engine::Vec3& centre, const engine::Color& color,
                               const engine::Quat& rotation, int sides) {
  Add(UnitCylinder(sides), engine::Vec3(radius, height, radius), centre, rotation, color);
}

void LowPolyModel::AddWedge(const engine::Vec3& size, const engine::Vec3& centre, const engine::Color& color,
                            const engine::Quat& rotation) {
  Add(UnitWedge(), size, centre, rotation, color);
}

LowPolyModel LowPolyModel::TakePaintable(const engine::Color& color) {
  LowPolyModel taken;
  for (const engine::MeshPart& part : parts_) {
    // The transform is copied unchanged, so both meshes line up when drawn at the same origin.
    if (part.color == color) taken.parts_.push_back({part.mesh, part.transform, engine::colors::white});
  }
  std::erase_if(parts_, [&color](const engine::MeshPart& part) { return part.color == color; });
  return taken;
}

std::shared_ptr<engine::Mesh> LowPolyModel::Build() const { return engine::MeshBuilder::Merge(parts_); }

// Every caller gets the same instance, so a change made through one holder shows on all of them.
std::shared_ptr<engine::Material> LowPolyModel::SharedLit() {
  static auto material = std::make_shared<engine::Material>(engine::ShaderKind::Lit);
  return material;
}

void LowPolyModel::Attach(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material) {
  object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}
