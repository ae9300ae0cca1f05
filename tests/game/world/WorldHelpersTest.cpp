/*
 * Exercises small scene helpers one at a time: drifting, spinning, tile replacement, a flat
 * shadow, a lamp's flare and reflective paint. Each test builds bare objects, attaches the helper,
 * runs a few frames or a second, and compares transforms or render values with ones worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/support/WorldFixture.h"
#include "game/world/Movement.h"
#include "game/world/ReplaceTileNORotation.h"
#include "game/world/Rotation.h"
#include "game/world/Strada_LensFlare.h"
#include "game/world/Strada_ReflectiveShaderSwitcher.h"
#include "game/world/Strada_ShadowRotConst.h"

namespace {

class WorldHelpersTest : public WorldFixture {};

TEST_F(WorldHelpersTest, MovementDriftsAndRotationSpinsAboutTheWorldsUp) {
  engine::GameObject* drifter = engine::CreateObject("Drifter");
  drifter->AddComponent<Movement>()->movementVector = {1.0f, 0.0f, -2.0f};
  engine::GameObject* spinner = engine::CreateObject("Spinner");
  spinner->transform().SetEulerAngles({30.0f, 0.0f, 0.0f});  // tipped: the spin must still be about world up
  spinner->AddComponent<Rotation>()->rotSpeed = 90.0f;
  RunGameSeconds(1.0f);
  // The tolerances leave room for about one frame at 60 a second: 1/60 is 0.017 along x, 2/60 is
  // 0.033 along z, and 90/60 is 1.5 degrees of spin.
  EXPECT_NEAR(drifter->transform().position().x, 1.0f, 0.02f);
  EXPECT_NEAR(drifter->transform().position().z, -2.0f, 0.04f);
  // The turn stands on the left, so it applies after the tilt and about the world's axis. Swapped,
  // it would describe a spin about the object's own tipped axis.
  const engine::Quat expected = engine::EulerDegrees(0.0f, 90.0f, 0.0f) * engine::EulerDegrees(30.0f, 0.0f, 0.0f);
  EXPECT_LT(engine::AngleBetween(spinner->transform().rotation(), expected), 1.5f);
}

TEST_F(WorldHelpersTest, APlaceholderTileBecomesOneOfItsTilesWhereItStood) {
  engine::GameObject* placeholder = engine::CreateObject("Placeholder");
  placeholder->transform().SetPositionAndRotation({4.0f, 0.0f, 20.0f}, engine::EulerDegrees(0.0f, 90.0f, 0.0f));
  auto* tile = placeholder->AddComponent<ReplaceTileNORotation>();
  for (const char* name : {"TileA", "TileB"}) tile->tileTemplates.emplace_back(name, [](engine::GameObject&) {});
  // Reads as false once the object is destroyed, where a plain pointer would be left dangling.
  const engine::Ref<engine::GameObject> gone = placeholder;
  RunFrames(2);
  EXPECT_FALSE(gone);
  // Either template may be picked, so both names are tried.
  engine::GameObject* made = engine::FindObject("TileA(Clone)");
  if (!made) made = engine::FindObject("TileB(Clone)");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), engine::Vec3(4.0f, 0.0f, 20.0f));
  EXPECT_LT(engine::AngleBetween(made->transform().rotation(), engine::EulerDegrees(0.0f, 90.0f, 0.0f)), 0.01f);
}

TEST_F(WorldHelpersTest, AShadowLiesFlatAndTurnsOnlyWithItsParentsHeading) {
  engine::GameObject* car = engine::CreateObject("Car");
  engine::GameObject* shadow = engine::CreateObject("Shadow", &car->transform());
  shadow->AddComponent<Strada_ShadowRotConst>();
  car->transform().SetEulerAngles({10.0f, 40.0f, 15.0f});  // pitched and rolled in a crash
  RunFrames(1);
  // As a child the shadow would inherit the pitch of 10 and roll of 15. Only the heading of 40 may
  // come through, with a fixed 90 degree pitch laying it flat.
  EXPECT_LT(engine::AngleBetween(shadow->transform().rotation(), engine::EulerDegrees(90.0f, 40.0f, 0.0f)), 0.05f);
}

TEST_F(WorldHelpersTest, AFlareShinesWithItsLightAndGoesOutWithIt) {
  engine::GameObject* lamp = engine::CreateObject("Lamp");
  auto* light = lamp->AddComponent<engine::Light>(engine::LightType::Spot);
  light->color = {1.0f, 0.9f, 0.7f, 1.0f};
  light->intensity = 3.0f;
  engine::GameObject* glow = engine::CreateObject("Glow", &lamp->transform());
  auto* flare = glow->AddComponent<engine::LensFlare>();
  glow->AddComponent<Strada_LensFlare>();
  RunFrames(1);
  EXPECT_EQ(flare->color, light->color);
  // The light's colour is copied but its intensity of 3 is not; the flare has a brightness of its
  // own.
  EXPECT_FLOAT_EQ(flare->brightness, 0.2f);
  // Only the light component is switched off. The flare must notice by itself and drop to zero.
  light->SetEnabled(false);
  RunFrames(1);
  EXPECT_EQ(flare->brightness, 0.0f);
}

TEST_F(WorldHelpersTest, ReflectiveMaterialsTakeTheScenesReflectionAtTheirIntensity) {
  auto paint = std::make_shared<engine::Material>();
  // Left out of the list below, to show that materials not named there stay untouched.
  auto matte = std::make_shared<engine::Material>();
  auto* gloss = engine::CreateObject("Gloss")->AddComponent<Strada_ReflectiveShaderSwitcher>();
  gloss->reflectiveMaterials = {paint};
  gloss->reflectionIntensity = 0.4f;
  RunFrames(1);
  EXPECT_EQ(paint->reflectionCube(), engine::RenderSettings::Get().customReflection);
  EXPECT_EQ(paint->reflectColor(), engine::Color(0.4f));
  EXPECT_EQ(paint->GetColor("_ReflectColor"), engine::Color(0.4f));
  EXPECT_EQ(matte->reflectionCube(), nullptr);
  EXPECT_EQ(matte->reflectColor(), engine::colors::clear);
}

}  // namespace
