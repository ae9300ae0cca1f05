#pragma once
#include <memory>
#include <span>

#include "engine/render/Mesh.h"

namespace engine {

// One piece of a merged model: a mesh placed by `transform` and tinted by `color`.
struct MeshPart {
  const Mesh* mesh = nullptr;
  Mat4 transform{1.0f};
  Color color{1.0f};
};

// Low-poly meshes built by code. Faces are flat shaded (each face has its own vertices),
// closed solids are centred on the origin and wound outward.
namespace MeshBuilder {
std::shared_ptr<Mesh> Box(const Vec3& size, const Color& color = colors::white);
// Upright cylinder along y with `segments` sides (at least 3).
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, const Color& color = colors::white);
// Flat rectangle in the x-z plane facing +y (a surface, not a solid).
std::shared_ptr<Mesh> Plane(float width, float length, const Color& color = colors::white);
// Ramp: full height at +z, sloping down to nothing at -z.
std::shared_ptr<Mesh> Wedge(const Vec3& size, const Color& color = colors::white);
// One mesh from several parts, so a model draws in one call.
std::shared_ptr<Mesh> Merge(std::span<const MeshPart> parts);
// Not a solid: a dome of unit directions with shared corners, from just below the horizon to
// the zenith, its rings closest where the sky's gradient changes; the sky colours its corners.
std::shared_ptr<Mesh> SkyDome(int segments);
}  // namespace MeshBuilder

}  // namespace engine
