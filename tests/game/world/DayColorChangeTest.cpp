/*
 * Drives the day colour cycle frame by frame on simulated time and checks what it writes into the
 * shared render settings and the directional light. A fixture resets those settings and creates
 * the light. Tests then build a cycle from generated presets, run frames or seconds, and compare
 * the scene with the preset the cycle has reached. Presets and flags have to be in place before
 * the first frame runs, because the first preset is applied without a blend.
 */
#include "game/world/DayColorChange.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/support/WorldFixture.h"

namespace {

using engine::Color;
using engine::RenderSettings;

// Every field depends on shade, so two shades never give the same value in any field and a field
// left unblended shows up. Shade 0.1 gives intensity 0.3 and fog density 0.003; shade 0.5 gives
// 0.7 and 0.007.
DayColorChange::DayColor Preset(float shade) {
  DayColorChange::DayColor p;
  p.skyboxTintColor = {shade, shade * 0.5f, 0.2f, 1.0f};
  p.lightColor = {1.0f, shade, shade, 1.0f};
  p.lightIntensity = 0.2f + shade;
  p.fogColor = {shade * 0.9f, shade * 0.8f, 0.3f, 1.0f};
  p.fogDensity = 0.002f + 0.01f * shade;
  p.ambientSkyColor = {shade, shade, 0.5f, 1.0f};
  p.ambientEquatorColor = {shade * 0.8f, shade * 0.8f, 0.4f, 1.0f};
  p.ambientGroundColor = {shade * 0.4f, shade * 0.4f, 0.2f, 1.0f};
  return p;
}

class DayColorChangeTest : public WorldFixture {
 protected:
  DayColorChangeTest() {
    // The render settings outlive a single test, so they are reset here and again in the
    // destructor; otherwise one test's fog or ambient mode would leak into the next.
    RenderSettings::Get().Reset();
    sun = engine::CreateObject("Sun")->AddComponent<engine::Light>(engine::LightType::Directional);
  }
  ~DayColorChangeTest() override { RenderSettings::Get().Reset(); }

  DayColorChange& MakeCycle(int presets, bool byDistance = false) {
    cycle = engine::CreateObject("DayColors")->AddComponent<DayColorChange>();
    // Shades step by 0.4 from 0.1, so two presets get 0.1 and 0.5.
    for (int i = 0; i < presets; ++i) cycle->dayColors.push_back(Preset(0.1f + 0.4f * static_cast<float>(i)));
    cycle->changeByDistance = byDistance;
    RunFrames(1);
    return *cycle;
  }
  // How much of the way from `from` to the target preset's fog colour the scene has come.
  float FogShare(const Color& from, const Color& to) const {
    // A ratio of distances in colour space: 0 at `from`, 1 at `to`. The two colours must differ,
    // or this divides by zero.
    return glm::length(RenderSettings::Get().fogColor - from) / glm::length(to - from);
  }
  // A run under way with the player's car standing at world z.
  void StartRunWithCarAt(float z) {
    GameManager& game = MakeGameManager();
    StartRun();
    player = engine::CreateObject("Player")->AddComponent<Strada_PlayerHandler>();
    player->transform().SetPosition({0.0f, 0.0f, z});
    RunFrames(1);
    game.gameStartTime = clock().time();
  }

  engine::Light* sun = nullptr;
  DayColorChange* cycle = nullptr;
  Strada_PlayerHandler* player = nullptr;
};

TEST_F(DayColorChangeTest, TheFirstPresetIsAppliedAtOnceNotBlendedIn) {
  MakeCycle(2);
  RunFrames(1);
  const DayColorChange::DayColor& first = cycle->dayColors[0];
  const RenderSettings& scene = RenderSettings::Get();
  EXPECT_LT(glm::length(scene.fogColor - first.fogColor), 1e-4f);
  EXPECT_NEAR(scene.fogDensity, first.fogDensity, 1e-6f);
  EXPECT_LT(glm::length(scene.skybox->color() - first.skyboxTintColor), 1e-4f);
  EXPECT_LT(glm::length(sun->color - first.lightColor), 1e-4f);
  EXPECT_NEAR(sun->intensity, first.lightIntensity, 1e-4f);
  EXPECT_LT(glm::length(scene.ambientGroundColor - first.ambientGroundColor), 1e-4f);
  RunFrames(3);
  EXPECT_GE(cycle->animatedPercent, 1.0f) << "a few frames on, the blend has stopped";
}

TEST_F(DayColorChangeTest, ABlendStartsImperceptiblyAndClosesNinetyNinePercentInAboutTwentyEightSeconds) {
  MakeCycle(2);
  RunFrames(1);
  const Color from = cycle->dayColors[0].fogColor, to = cycle->dayColors[1].fogColor;
  cycle->NextDayColor();
  // The index and the progress change inside the call itself, before another frame runs.
  EXPECT_EQ(cycle->currentDayColor, 1);
  EXPECT_EQ(cycle->animatedPercent, 0.0f);
  RunFrames(1);
  EXPECT_LT(FogShare(from, to), 1e-4f);
  RunGameSeconds(20.0f);
  EXPECT_GT(FogShare(from, to), 0.85f);
  EXPECT_LT(FogShare(from, to), 0.95f);
  RunGameSeconds(8.0f);
  EXPECT_GT(FogShare(from, to), 0.99f);
  // The intensity travels from 0.3 to 0.7, so 0.01 allows 2.5 percent of the way to remain.
  EXPECT_NEAR(sun->intensity, cycle->dayColors[1].lightIntensity, 0.01f);
}

TEST_F(DayColorChangeTest, TheCycleWrapsAndAOnePresetCycleRestartsItsBlend) {
  MakeCycle(3);
  for (int expected : {1, 2, 0, 1}) {
    cycle->NextDayColor();
    EXPECT_EQ(cycle->currentDayColor, expected);
  }
  cycle->dayColors.resize(1);
  // Index 1 would lie outside the shortened list, so it goes back to 0 before any frame reads it.
  cycle->currentDayColor = 0;
  RunGameSeconds(2.0f);
  // Read before the call below, which sets the progress back to 0; the last check proves there was
  // progress to lose.
  const float progressed = cycle->animatedPercent;
  cycle->NextDayColor();
  EXPECT_EQ(cycle->currentDayColor, 0);
  EXPECT_EQ(cycle->animatedPercent, 0.0f);
  EXPECT_GT(progressed, 0.0f);
}

TEST_F(DayColorChangeTest, AmbientColoursAreLeftAloneUnlessTheAmbientIsThreeColour) {
  // Set before the cycle exists, since its first frame already applies a preset.
  RenderSettings::Get().ambientMode = engine::AmbientMode::Flat;
  const Color before = RenderSettings::Get().ambientSkyColor;
  MakeCycle(2);
  cycle->NextDayColor();
  RunGameSeconds(30.0f);
  EXPECT_EQ(RenderSettings::Get().ambientSkyColor, before);
  EXPECT_NEAR(RenderSettings::Get().fogDensity, cycle->dayColors[1].fogDensity, 1e-4f) << "the rest still blends";
}

TEST_F(DayColorChangeTest, DistancesAdvanceOnePresetPerFrameOnlyOnceTheRunHasStarted) {
  MakeCycle(4, true);
  cycle->autoChangeTime = 1;  // ignored while changing by distance
  cycle->nextChange = 0;
  // Three distances serve four presets: passing entry i leads from preset i to i + 1.
  cycle->distances = {1000, 2000, 3000};
  GameManager& game = MakeGameManager();
  StartRun();
  player = engine::CreateObject("Player")->AddComponent<Strada_PlayerHandler>();
  player->transform().SetPosition({0.0f, 0.0f, 2500.0f});
  RunGameSeconds(2.0f);
  EXPECT_EQ(cycle->currentDayColor, 0) << "no run yet: the distance reads 0";
  // This alone starts the distance count; the car has stood at 2500 for two seconds already.
  game.gameStartTime = clock().time();
  RunFrames(1);
  EXPECT_EQ(cycle->currentDayColor, 1) << "two thresholds behind the car, one step per frame";
  RunFrames(1);
  EXPECT_EQ(cycle->currentDayColor, 2);
  RunFrames(3);
  EXPECT_EQ(cycle->currentDayColor, 2) << "3000 is still ahead";
  player->transform().SetPosition({0.0f, 0.0f, 3000.5f});
  RunFrames(1);
  EXPECT_EQ(cycle->currentDayColor, 3);
  EXPECT_TRUE(cycle->allDone);
  player->transform().SetPosition({0.0f, 0.0f, 9000.0f});
  RunGameSeconds(3.0f);
  EXPECT_EQ(cycle->currentDayColor, 3) << "past the last distance nothing changes by distance";
  // A direct call ignores the finished distances and wraps from 3 to 0.
  cycle->NextDayColor();  // the road pooler still can
  EXPECT_EQ(cycle->currentDayColor, 0);
}

TEST_F(DayColorChangeTest, TheTimerChangesOnWholeSecondsWhenNotChangingByDistance) {
  // Built by hand because MakeCycle runs a frame, and the interval must be set before that.
  cycle = engine::CreateObject("DayColors")->AddComponent<DayColorChange>();
  for (int i = 0; i < 3; ++i) cycle->dayColors.push_back(Preset(0.2f * static_cast<float>(i)));
  cycle->changeByDistance = false;
  cycle->autoChangeTime = 5;
  RunGameSeconds(0.5f);
  EXPECT_EQ(cycle->nextChange, 5) << "0 + 5, rounded";
  // This brings the clock to about 4.9 s, just short of the change at 5; the next 0.2 s crosses
  // it.
  RunGameSeconds(4.4f);
  EXPECT_EQ(cycle->currentDayColor, 0);
  RunGameSeconds(0.2f);
  EXPECT_EQ(cycle->currentDayColor, 1);
  EXPECT_EQ(cycle->nextChange, 10);
}

}  // namespace
