/*
 * Checks when renderers share a Material and when they get their own. Two renderers start on one
 * shared material; calling material() gives a renderer a private copy, while sharedMaterial
 * reaches the common one. The last test covers values stored in a material by name.
 */
#include "RenderTestScene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

class MaterialCopies : public RenderTest {
 protected:
  MaterialCopies() {
    shared = std::make_shared<Material>(ShaderKind::Lit, colors::white);
    mesh = MeshBuilder::Box({1, 1, 1});
    a = Make("A");
    b = Make("B");
  }
  MeshRenderer* Make(const char* name) {
    return CreateObject(name)->AddComponent<MeshRenderer>(mesh, shared);
  }
  std::shared_ptr<Material> shared;
  std::shared_ptr<Mesh> mesh;
  MeshRenderer *a, *b;
};

TEST_F(MaterialCopies, OwnMaterialChangesOnlyThatObject) {
  a->material().SetColor(colors::red);
  EXPECT_EQ(a->material().color(), colors::red);
  // Read through sharedMaterial, because material() would give b a copy of its own.
  EXPECT_EQ(b->sharedMaterial->color(), colors::white);
  EXPECT_EQ(shared->color(), colors::white);
  EXPECT_EQ(&a->material(), &a->material()) << "the copy is made once";
}

TEST_F(MaterialCopies, SharedMaterialChangesEveryUser) {
  b->sharedMaterial->SetColor(colors::black);
  EXPECT_EQ(a->sharedMaterial->color(), colors::black);
}

TEST_F(MaterialCopies, CopiedObjectGetsItsOwnCopyOfAnOwnMaterial) {
  a->material().SetColor(colors::red);
  // The source already owns its material, so Instantiate has to carry over the red but not the
  // same object.
  GameObject* clone = Instantiate(a->gameObject(), Vec3(0), kIdentity);
  MeshRenderer* copy = clone->GetComponent<MeshRenderer>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->material().color(), colors::red);
  copy->material().SetColor(colors::gray);
  EXPECT_EQ(a->material().color(), colors::red) << "the clone must not paint the original";
  EXPECT_EQ(copy->mesh, a->mesh) << "meshes stay shared";
}

TEST_F(MaterialCopies, NamedValuesReadTheirFallbackUntilSet) {
  Material sky(ShaderKind::Sky);
  EXPECT_EQ(sky.GetFloat("_Rotation", 7.0f), 7.0f);
  sky.SetFloat("_Rotation", 90.0f);
  // Setting a name again replaces its value.
  sky.SetFloat("_Rotation", 120.0f);
  EXPECT_EQ(sky.GetFloat("_Rotation"), 120.0f);
  // An unset colour returns the fallback even though a float has been stored.
  EXPECT_EQ(sky.GetColor("_ReflectColor", colors::gray), colors::gray);
  sky.SetColor("_ReflectColor", Color(0.5f));
  EXPECT_EQ(sky.GetColor("_ReflectColor"), Color(0.5f));
  EXPECT_EQ(sky.GetFloat("_Rotation"), 120.0f) << "names keep their own values";
}

}  // namespace
}  // namespace engine
