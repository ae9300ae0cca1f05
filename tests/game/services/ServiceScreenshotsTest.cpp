// Pictures of the daily reward screen and the advert card, drawn in a real window. They are
// written only when STRADA_SHOTS_DIR names a folder (scripts/service-screenshots.sh runs this
// under xvfb-run for docs/); otherwise the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/garage/RewardLotto.h"
#include "game/session/GameSession.h"
#include "support/TempDir.h"

namespace {

TEST(ServiceScreenshots, TheRewardScreenAndTheAdvertCard) {
  const char* dir = std::getenv("STRADA_SHOTS_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "set STRADA_SHOTS_DIR (scripts/service-screenshots.sh) to draw the pictures";
  const TempDir data;
  SessionConfig config;
  config.headless = false;
  config.dataDir = data.path();
  config.advertCards = true;
  GameSession session(config);
  ASSERT_TRUE(session.error().empty()) << session.error();
  engine::Engine& engine = session.engine();
  const std::filesystem::path out(dir);
  ASSERT_TRUE(engine.scenes().LoadSceneNow("dailyReward"));
  engine.RunFrames(5);
  ASSERT_TRUE(session.renderer().RequestScreenshot(out / "daily-reward.png"));
  engine.Frame();
  RewardLotto* lotto = engine::FindObjectOfType<RewardLotto>();
  ASSERT_TRUE(lotto);
  lotto->WatchVideo();
  engine.RunRealSeconds(1.2f);
  ASSERT_TRUE(session.renderer().RequestScreenshot(out / "advert-card.png"));
  engine.Frame();
  EXPECT_TRUE(std::filesystem::file_size(out / "daily-reward.png") > 0);
  EXPECT_TRUE(std::filesystem::file_size(out / "advert-card.png") > 0);
}

}  // namespace
