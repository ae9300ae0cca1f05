/*
 * Builds flat-shaded solids from triangle and quad helpers that derive each face's normal from its
 * winding, so corner order decides both lighting and visibility. Merge bakes placed, tinted parts
 * into one mesh by offsetting their indices. The sky dome instead shares corners between faces and
 * is wound to be seen from inside.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// The corners must not lie on one line: the cross product would then have zero length and could
// not be normalized.
void AddTriangle(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Color& color) {
  const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (const Vec3& p : {a, b, c}) mesh.vertices.push_back({p, normal, color});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

// Corners go round the edge in order and must be coplanar, since the normal of a, b, c serves all
// four. The quad is split along the diagonal from a to c.
void AddQuad(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color) {
  const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (const Vec3& p : {a, b, c, d}) mesh.vertices.push_back({p, normal, color});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Convex solids: flips a face that would point towards the centre.
void AddQuadOutward(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& centre,
                    const Color& color) {
  const Vec3 faceCentre = (a + b + c + d) * 0.25f;
  // The cross product is the face's current normal; a negative dot with the direction away from
  // the centre means it points inward. Reversing the corner order then turns both the winding and
  // the computed normal.
  if (glm::dot(glm::cross(b - a, c - a), faceCentre - centre) >= 0.0f) {
    AddQuad(mesh, a, b, c, d, color);
  } else {
    AddQuad(mesh, d, c, b, a, color);
  }
}

void AddTriangleOutward(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& centre,
                        const Color& color) {
  const Vec3 faceCentre = (a + b + c) / 3.0f;
  if (glm::dot(glm::cross(b - a, c - a), faceCentre - centre) >= 0.0f) {
    AddTriangle(mesh, a, b, c, color);
  } else {
    AddTriangle(mesh, c, b, a, color);
  }
}

}  // namespace

namespace MeshBuilder {

std::shared_ptr<Mesh> Box(const Vec3& size, const Color& color) {
  auto mesh = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  // For each face normal n, u and v span the face with cross(u, v) = n.
  const Vec3 axes[3][3] = {{{h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z}},
                           {{0, h.y, 0}, {0, 0, h.z}, {h.x, 0, 0}},
                           {{0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}}};
  // Each pass makes two opposite faces. Going u first then v gives a normal along n; the second
  // face goes v first, which gives -n. Sizes must be positive, as a single negative one would
  // break cross(u, v) = n and turn the box inside out.
  for (const auto& [n, u, v] : axes) {
    AddQuad(*mesh, n - u - v, n + u - v, n + u + v, n - u + v, color);
    AddQuad(*mesh, -n - v - u, -n + v - u, -n + v + u, -n - v + u, color);
  }
  return mesh;
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, const Color& color) {
  auto mesh = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  const float hy = height * 0.5f;
  const Vec3 top(0.0f, hy, 0.0f), bottom(0.0f, -hy, 0.0f);
  auto rim = [&](int i, float y) {
    // The modulo makes the last side end on exactly the same point as the first begins: with 8
    // segments, rim(8) is rim(0), not a rounded cosine of a full turn, so the seam has no crack.
    const float angle = glm::two_pi<float>() * static_cast<float>(i % segments) / static_cast<float>(segments);
    return Vec3(radius * std::cos(angle), y, radius * std::sin(angle));
  };
  for (int i = 0; i < segments; ++i) {
    // Going up before going round makes the sides face outward. The caps run round in opposite
    // directions so that the top faces +y and the bottom -y.
    AddQuad(*mesh, rim(i, -hy), rim(i, hy), rim(i + 1, hy), rim(i + 1, -hy), color);
    AddTriangle(*mesh, top, rim(i + 1, hy), rim(i, hy), color);
    AddTriangle(*mesh, bottom, rim(i, -hy), rim(i + 1, -hy), color);
  }
  return mesh;
}

std::shared_ptr<Mesh> Plane(float width, float length, const Color& color) {
  auto mesh = std::make_shared<Mesh>();
  const float hx = width * 0.5f, hz = length * 0.5f;
  // Going along +z before +x makes the normal +y; reversing the order would make the plane face
  // down.
  AddQuad(*mesh, {-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}, color);
  return mesh;
}

std::shared_ptr<Mesh> Wedge(const Vec3& size, const Color& color) {
  auto mesh = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  // The origin will not do as the reference point: it lies on the slope itself, so the outward
  // test there would give 0 whatever the winding. For a size of 3 on each axis this point is (0,
  // -0.5, 0.5), strictly inside.
  const Vec3 centre(0.0f, -h.y / 3.0f, h.z / 3.0f);  // centroid of the triangular section
  const Vec3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), blb(-h.x, -h.y, h.z), brb(h.x, -h.y, h.z);
  const Vec3 tl(-h.x, h.y, h.z), tr(h.x, h.y, h.z);
  AddQuadOutward(*mesh, bl, br, brb, blb, centre, color);  // bottom
  AddQuadOutward(*mesh, blb, brb, tr, tl, centre, color);  // back wall
  AddQuadOutward(*mesh, bl, tl, tr, br, centre, color);    // slope
  AddTriangleOutward(*mesh, bl, blb, tl, centre, color);
  AddTriangleOutward(*mesh, br, tr, brb, centre, color);
  return mesh;
}

std::shared_ptr<Mesh> Merge(std::span<const MeshPart> parts) {
  auto mesh = std::make_shared<Mesh>();
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    // Taken before this part's vertices are appended, so that its indices, which count from 0,
    // land on its own vertices.
    const auto base = static_cast<uint32_t>(mesh->vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // halves a normal's x before it is normalized again. The transform must be invertible, so no
    // axis may be scaled to 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    // A mirroring transform turns the winding inside out; flip it back.
    const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
    for (const MeshVertex& v : part.mesh->vertices) {
      mesh->vertices.push_back({Vec3(part.transform * Vec4(v.position, 1.0f)),
                                glm::normalize(normalMatrix * v.normal), v.color * part.color});
    }
    const auto& src = part.mesh->indices;
    // Testing i + 2 skips an incomplete last triangle and, unlike size() - 2, cannot wrap round
    // when the list is empty.
    for (size_t i = 0; i + 2 < src.size(); i += 3) {
      mesh->indices.push_back(base + src[i]);
      mesh->indices.push_back(base + src[mirrored ? i + 2 : i + 1]);
      mesh->indices.push_back(base + src[mirrored ? i + 1 : i + 2]);
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> SkyDome(int segments) {
  // Heights (the direction's y) of the rings, up to just off the zenith so no corner sits where
  // its azimuth is undefined. The gradient runs from 0 to 0.45; below the horizon the world
  // covers the view, and what it leaves shows the horizon colour the picture is cleared to.
  constexpr float kRings[] = {-0.1f, 0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.7f, 0.9999f};
  constexpr int kRingCount = static_cast<int>(std::size(kRings));
  auto mesh = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  for (const float y : kRings) {
    // The ring's radius at this height keeps each direction at unit length: at y = 0.7 it is about
    // 0.714.
    const float across = std::sqrt(1.0f - y * y);
    for (int i = 0; i < segments; ++i) {
      const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
      const Vec3 direction(across * std::sin(angle), y, across * std::cos(angle));
      mesh->vertices.push_back({direction, -direction, colors::white});
    }
  }
  // Wraps i within its ring, so the last column joins back to the first without duplicate
  // vertices.
  const auto corner = [segments](int ring, int i) { return static_cast<uint32_t>(ring * segments + i % segments); };
  for (int ring = 0; ring + 1 < kRingCount; ++ring) {
    for (int i = 0; i < segments; ++i) {
      // Up first, then round, winds the triangles towards the viewer inside the dome, matching the
      // inward normals.
      mesh->indices.insert(mesh->indices.end(), {corner(ring, i), corner(ring + 1, i), corner(ring + 1, i + 1),
                                                 corner(ring, i), corner(ring + 1, i + 1), corner(ring, i + 1)});
    }
  }
  return mesh;
}

}  // namespace MeshBuilder
}  // namespace engine
