// Pictures of the garage's modification page over the car on the stand, and of one stage at
// the lowest and the highest quality, drawn in a real window. They are written only when
// STRADA_SHOTS_DIR names a folder (scripts/mods-screenshots.sh runs this under xvfb-run for
// docs/); otherwise the tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiButton.h"
#include "game/core/GameManager.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/garage/Strada_ModHandler.h"
#include "game/garage/Strada_ModificationWheel.h"
#include "game/progression/StoreKeys.h"
#include "game/session/GameSession.h"
#include "support/TempDir.h"

namespace {

std::filesystem::path ShotsDir() {
  const char* dir = std::getenv("STRADA_SHOTS_DIR");
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path();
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
  ASSERT_EQ(session.OpenScene("MainMenu"), "");
  session.engine().RunFrames(3);
  Strada_MainMenuHandler& menu = *Strada_MainMenuHandler::Instance();
  menu.EnableMenu(menu.modificationMenu);  // the stand's MODIFY button
  session.engine().RunRealSeconds(1.5f);  // the camera turns to the side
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
  session.engine().RunRealSeconds(0.3f);  // the coin balance has counted to the new sum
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
