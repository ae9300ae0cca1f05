/*
 * Checks generated meshes by their geometry instead of by vertex lists. The helpers test that a
 * surface is closed, wound outwards and has matching normals, and the solids in the table go
 * through all of them. The plane is open, so it is tested by direction and area.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <tuple>

#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

// Welds flat-shaded corners by position so edges can be matched across faces.
using Key = std::tuple<long, long, long>;
// Rounds to steps of 0.0001, so corners repeated for each face get equal keys despite small float
// errors.
Key KeyOf(const Vec3& p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// A closed, consistently wound surface uses every directed edge exactly once and its
// reverse exactly once.
void ExpectClosedAndConsistent(const Mesh& mesh) {
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    for (int e = 0; e < 3; ++e) {
      const Key a = KeyOf(mesh.vertices[mesh.indices[i + e]].position);
      // The modulo closes the triangle: after corner 2 comes corner 0.
      const Key b = KeyOf(mesh.vertices[mesh.indices[i + (e + 1) % 3]].position);
      ++edges[{a, b}];
    }
  }
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << "directed edge used more than once: winding flips";
    auto reverse = edges.find({edge.second, edge.first});
    EXPECT_TRUE(reverse != edges.end()) << "open edge";
  }
}

// Divergence theorem: positive when every triangle faces outwards.
float SignedVolume(const Mesh& mesh) {
  float volume = 0.0f;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3& a = mesh.vertices[mesh.indices[i]].position;
    const Vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
    const Vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
    // Signed volume of the tetrahedron from the origin to this triangle. Parts outside the solid
    // cancel out, so the origin may lie anywhere.
    volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
  }
  return volume;
}

// Flat shading: the stored normal is the triangle's own outward normal.
void ExpectNormalsMatchWinding(const Mesh& mesh) {
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const Vec3 n = glm::normalize(glm::cross(mesh.vertices[mesh.indices[i + 1]].position - a.position,
                                             mesh.vertices[mesh.indices[i + 2]].position - a.position));
    // Compares the normal stored at the first corner of each triangle.
    EXPECT_NEAR(glm::dot(n, a.normal), 1.0f, 1e-4f);
  }
}

struct SolidCase {
  const char* name;
  std::shared_ptr<Mesh> mesh;
  float volume;
};

TEST(MeshBuilder, SolidsAreClosedOutwardWoundAndOfTheRightVolume) {
  const auto box = MeshBuilder::Box({1.0f, 1.0f, 1.0f});
  // The first part spans x from -2.5 to -1.5 and the second from -1 to 1, so they share no edges
  // and their volumes add up to 1 + 2 = 3. The negative scale flips the winding, which Merge must
  // undo; otherwise the second part would count as -2.
  const MeshPart parts[] = {{box.get(), glm::translate(Mat4(1.0f), Vec3(-2, 0, 0)), colors::red},
                            {box.get(), glm::scale(Mat4(1.0f), Vec3(-2, 1, 1)), colors::white}};  // mirrored
  // The cylinder has 64 flat sides, whose cross-section is 0.9984 of the circle's area. The wedge
  // is half of its 2 by 1 by 4 box.
  const SolidCase cases[] = {
      {"box", MeshBuilder::Box({2.0f, 3.0f, 4.0f}), 24.0f},
      {"cylinder", MeshBuilder::Cylinder(1.0f, 2.0f, 64), 2.0f * 3.14159265f * 0.9984f},
      {"wedge", MeshBuilder::Wedge({2.0f, 1.0f, 4.0f}), 4.0f},
      {"merged", MeshBuilder::Merge(parts), 3.0f},
  };
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectClosedAndConsistent(*c.mesh);
    ExpectNormalsMatchWinding(*c.mesh);
    EXPECT_NEAR(SignedVolume(*c.mesh), c.volume, c.volume * 0.01f);
  }
}

TEST(MeshBuilder, PlaneFacesUpAndCoversItsArea) {
  const auto plane = MeshBuilder::Plane(3.0f, 5.0f);
  ASSERT_EQ(plane->triangleCount(), 2u);
  float area = 0.0f;
  for (size_t i = 0; i < plane->indices.size(); i += 3) {
    const Vec3& a = plane->vertices[plane->indices[i]].position;
    const Vec3 n = glm::cross(plane->vertices[plane->indices[i + 1]].position - a, plane->vertices[plane->indices[i + 2]].position - a);
    EXPECT_GT(n.y, 0.0f);
    // The cross product is twice the triangle's area.
    area += glm::length(n) * 0.5f;
  }
  EXPECT_NEAR(area, 15.0f, 1e-4f);
}

TEST(MeshBuilder, MergeTintsVertexColoursAndKeepsBounds) {
  const auto box = MeshBuilder::Box({1.0f, 1.0f, 1.0f}, Color(0.5f, 1.0f, 1.0f, 1.0f));
  const MeshPart parts[] = {{box.get(), glm::translate(Mat4(1.0f), Vec3(0, 0, 10)), Color(1.0f, 0.5f, 1.0f, 1.0f)}};
  const auto merged = MeshBuilder::Merge(parts);
  // Tinting multiplies channel by channel: red 0.5 * 1 and green 1 * 0.5.
  EXPECT_EQ(merged->vertices.front().color, Color(0.5f, 0.5f, 1.0f, 1.0f));
  EXPECT_EQ(merged->BoundsMin(), Vec3(-0.5f, -0.5f, 9.5f));
  EXPECT_EQ(merged->BoundsMax(), Vec3(0.5f, 0.5f, 10.5f));
}

}  // namespace
}  // namespace engine
