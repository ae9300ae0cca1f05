#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Color color{1.0f};
};

// Triangle geometry built by code. Triangles are wound so that cross(b - a, c - a) points
// out of the surface; the renderer treats that order as the front face.
// The GPU copy is made by the renderer on first draw and again after MarkChanged.
class Mesh {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  size_t triangleCount() const { return indices.size() / 3; }
  void MarkChanged() { ++version_; }
  uint32_t version() const { return version_; }
  // Axis-aligned bounds in mesh space; recomputed after MarkChanged.
  Vec3 BoundsMin() const;
  Vec3 BoundsMax() const;

  // Renderer use: GPU buffer handles, owned by the renderer that created them.
  struct GpuHandle {
    uint32_t vao = 0, vbo = 0, ibo = 0;
    uint32_t uploadedVersion = ~0u;
    uint32_t context = 0;  // which renderer made them; another one uploads afresh
  };
  mutable GpuHandle gpu;

 private:
  void RefreshBounds() const;
  uint32_t version_ = 0;
  mutable uint32_t boundsVersion_ = ~0u;
  mutable Vec3 boundsMin_{0.0f};
  mutable Vec3 boundsMax_{0.0f};
};

}  // namespace engine
