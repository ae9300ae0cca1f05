#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Precipitation.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderGlobals.h"
#include "game/support/PlaySession.h"
#include "game/world/LightningStriker.h"
#include "game/world/WeatherEffects.h"

namespace {

class WeatherTest : public PlaySessionTest {
 protected:
  WeatherEffects& weather() { return *engine::FindObjectOfType<WeatherEffects>(); }
  engine::Precipitation* falling() { return engine::Camera::main()->gameObject().GetComponent<engine::Precipitation>(); }
  float wetness() { return engine::ShaderGlobals::GetFloat("_Wetness"); }
};

TEST_F(WeatherTest, RainFallsAroundTheCameraOnAWetRoadAndAClearStageAfterItIsDry) {
  StartStage("MistyHills");
  EXPECT_EQ(weather().weather, Weather::Rain);
  ASSERT_NE(falling(), nullptr);
  EXPECT_EQ(wetness(), 1.0f);
  ASSERT_TRUE(weather().rainSound);
  EXPECT_TRUE(weather().rainSound->isPlaying());
  EXPECT_TRUE(weather().rainSound->loop);
  RunGameSeconds(6.0f);  // the car and its camera have moved on; the rain came along
  const engine::Vec3 centre = falling()->BoxCentre();
  const engine::Vec3 half = falling()->settings.area * 0.5f;
  // The camera moves after the rain's update, by at most a frame of driving.
  constexpr float kFrameOfDriving = 1.5f;
  for (const engine::Precipitation::Drop& d : falling()->drops()) {
    ASSERT_LE(std::abs(d.position.z - centre.z), half.z + kFrameOfDriving);
    ASSERT_LE(std::abs(d.position.y - centre.y), half.y + kFrameOfDriving);
  }
  OwnStage("MotorBay");
  ASSERT_EQ(session().StartStage("MotorBay"), "");
  RunFrames(2);
  EXPECT_EQ(weather().weather, Weather::Clear);
  EXPECT_EQ(falling(), nullptr);
  EXPECT_EQ(wetness(), 0.0f);
}

TEST_F(WeatherTest, AStormLightsTheSkyAndThunderFollowsTheFlash) {
  StartStage("NowhereBridge");
  ASSERT_EQ(weather().weather, Weather::Storm);
  // The distant flashes only: the strikes on the road light the sky too (HazardsTest).
  engine::FindObjectOfType<LightningStriker>()->SetEnabled(false);
  EXPECT_GT(weather().thunderSource->lowPassCutoff, 0.0f) << "thunder comes from far away, dulled";
  int flashes = 0, thunders = 0;
  float lastFlash = 0.0f;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    const bool coming = weather().thunderAt >= 0.0f;
    RunFrames(1);
    if (weather().flash > lastFlash + 0.2f) {
      ++flashes;
      EXPECT_GT(engine::RenderSettings::Get().ambientIntensity, 1.3f);
    }
    if (coming && weather().thunderAt < 0.0f) {
      ++thunders;
      EXPECT_EQ(weather().thunderSource->oneShotsOf(weather().thunder.get()), 1);
    }
    lastFlash = weather().flash;
  }
  EXPECT_GE(flashes, 2);
  EXPECT_GE(thunders, flashes - 1) << "each flash is heard, the last perhaps after the test";
  EXPECT_LE(thunders, flashes);
}

}  // namespace
