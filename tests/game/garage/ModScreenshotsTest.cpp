// Pictures of the modification panel over a car on a display stand, and of one stage at the
// lowest and the highest quality, drawn in a real window. They are written only when
// STRADA_SHOTS_DIR names a folder (scripts/mods-screenshots.sh runs this under xvfb-run for
// docs/); otherwise the tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiButton.h"
#include "engine/vehicle/VehicleController.h"
#include "game/assets/Strada_PlayerCars.h"
#include "game/core/GameManager.h"
#include "game/garage/Strada_ModHandler.h"
#include "game/garage/Strada_ModificationWheel.h"
#include "game/progression/StoreKeys.h"
#include "game/scenes/ModPanelBuilder.h"
#include "game/scenes/UiParts.h"
#include "game/session/GameSession.h"
#include "support/TempDir.h"

namespace {

std::filesystem::path ShotsDir() {
  const char* dir = std::getenv("STRADA_SHOTS_DIR");
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path();
}

// A showroom until the garage hosts the panel: a floor to stand on, a light and the first catalogue car
// turned to the camera, with the panel on a canvas.
void BuildShowroom() {
  engine::RenderSettings::Get().ambientSkyColor = engine::Color(0.55f, 0.58f, 0.65f, 1.0f);
  engine::GameObject* camera = engine::CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0.0f, 2.0f, -5.5f});
  camera->transform().SetEulerAngles({12.0f, 0.0f, 0.0f});
  camera->AddComponent<engine::Camera>()->fieldOfView = 45.0f;
  engine::GameObject* sun = engine::CreateObject("Sun");
  sun->transform().SetEulerAngles({50.0f, -40.0f, 0.0f});
  sun->AddComponent<engine::Light>(engine::LightType::Directional);
  engine::GameObject* floor = engine::CreateObject("Floor");
  floor->AddComponent<engine::MeshRenderer>(engine::MeshBuilder::Plane(30.0f, 30.0f),
                                            std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color(0.3f, 0.32f, 0.36f, 1.0f)));
  auto* ground = floor->AddComponent<engine::BoxCollider>();
  ground->SetSize({30.0f, 0.2f, 30.0f});
  ground->SetCenter({0.0f, -0.1f, 0.0f});
  const Strada_PlayerCars* cars = Strada_PlayerCars::Instance();
  engine::VehicleController::SpawnVehicle(cars->cars[0].playerCar, {2.1f, 0.05f, 1.5f}, engine::EulerDegrees(0.0f, 140.0f, 0.0f),
                                          false, false, false);
  ModPanelBuilder::Build(UiParts::Canvas("Garage", 0).transform());
}

void Shoot(GameSession& session, const std::filesystem::path& file) {
  ASSERT_TRUE(session.renderer().RequestScreenshot(file));
  session.engine().Frame();
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(ModScreenshots, TheModificationPanel) {
  const std::filesystem::path out = ShotsDir();
  if (out.empty()) GTEST_SKIP() << "set STRADA_SHOTS_DIR (scripts/mods-screenshots.sh) to draw the pictures";
  const TempDir data;
  SessionConfig config;
  config.headless = false;
  config.dataDir = data.path();
  GameSession session(config);
  ASSERT_TRUE(session.error().empty()) << session.error();
  GameManager::Instance->ResolutionMax();
  session.window().SetQualityLevel(2);
  StoreKeys::Currency.Set(9000);
  session.engine().scenes().Register("showroom", [](engine::Scene&) { BuildShowroom(); });
  ASSERT_TRUE(session.engine().scenes().LoadSceneNow("showroom"));
  session.engine().RunFrames(3);
  Strada_ModHandler* panel = engine::FindObjectOfType<Strada_ModHandler>();
  ASSERT_TRUE(panel);
  panel->ChangeChassisColor({0.1f, 0.3f, 0.9f, 1.0f});
  panel->rimButton->onClick.Invoke();
  session.engine().RunFrames(2);
  std::vector<Strada_ModificationWheel*> wheels;
  engine::FindObjectsOfType(wheels);
  for (Strada_ModificationWheel* wheel : wheels) {
    if (wheel->wheelIndex == 3) wheel->OnClick();
  }
  session.engine().RunFrames(3);
  Shoot(session, out / "mods-wheels.png");
  panel->upgradeButton->onClick.Invoke();
  panel->UpgradeSpeed();
  panel->UpgradeSpeed();
  panel->UpgradeHandling();
  session.engine().RunRealSeconds(1.5f);
  Shoot(session, out / "mods-upgrades.png");
  panel->bodyPaintButton->onClick.Invoke();
  session.engine().RunFrames(3);
  Shoot(session, out / "mods-paint.png");
}

// The stage after the same seconds of the same autopilot run, at one quality and preset.
void ShootStage(int quality, bool lowestPreset, const std::filesystem::path& file) {
  const TempDir data;
  SessionConfig config;
  config.headless = false;
  config.dataDir = data.path();
  config.autopilot = true;
  config.seed = 3;
  GameSession session(config);
  ASSERT_TRUE(session.error().empty()) << session.error();
  if (lowestPreset) {
    GameManager::Instance->ResolutionMin();
  } else {
    GameManager::Instance->ResolutionMax();
  }
  session.window().SetQualityLevel(quality);
  ASSERT_TRUE(session.SettleCar(std::nullopt).empty());
  ASSERT_EQ(session.StartStage("MotorBay"), "");
  session.engine().RunFrames(60 * 9);
  Shoot(session, file);
}

TEST(ModScreenshots, OneStageAtTheLowestAndTheHighestQuality) {
  const std::filesystem::path out = ShotsDir();
  if (out.empty()) GTEST_SKIP() << "set STRADA_SHOTS_DIR (scripts/mods-screenshots.sh) to draw the pictures";
  ShootStage(0, true, out / "quality-lowest.png");
  ShootStage(2, false, out / "quality-highest.png");
}

}  // namespace
