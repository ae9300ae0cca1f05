/*
 * Starts whole stages and checks the weather each brings: rain around the camera, a wet road that
 * dries on a clear stage, and a storm whose flashes are followed by thunder. Both tests step frame
 * by frame and compare the state before and after a step.
 */
#include <gtest/gtest.h>

#include <vector>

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
  // Searched for on each call, since a change of stage can leave the camera without precipitation;
  // null then means nothing falls.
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
  constexpr float kRounding = 0.01f;
  std::vector<float> heights;  // above the box's centre
  const engine::Precipitation::Moment before = falling()->Now();
  for (const engine::Precipitation::Drop& d : falling()->drops()) {
    const engine::Vec3 at = falling()->PositionOf(d, before);
    ASSERT_LE(std::abs(at.z - centre.z), half.z + kRounding);
    ASSERT_LE(std::abs(at.y - centre.y), half.y + kRounding);
    heights.push_back(at.y - centre.y);
  }
  // A frame later every drop has fallen its own speed's worth, or come round to the top.
  RunFrames(1);
  const float frame = engine().clock().deltaTime();
  const engine::Precipitation::Moment after = falling()->Now();
  int fell = 0;
  for (size_t i = 0; i < heights.size(); ++i) {
    const engine::Precipitation::Drop& d = falling()->drops()[i];
    // Each height is measured from the box's centre at its own moment, so the camera's rise or dip
    // between the frames is not taken for falling.
    const float fall = heights[i] - (falling()->PositionOf(d, after).y - after.centre.y);
    fell += std::abs(fall - falling()->settings.fallSpeed * d.speed * frame) < kRounding;
  }
  // A drop that came round to the top has moved up by this measure and does not count, so a tenth
  // of them may miss.
  EXPECT_GT(fell, static_cast<int>(heights.size() * 9 / 10));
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
    // thunderAt is zero or more while a clap is due and negative otherwise. A change to negative
    // within one frame is therefore the moment it sounds.
    const bool coming = weather().thunderAt >= 0.0f;
    RunFrames(1);
    // Only a jump of more than 0.2 in a single frame counts as a new flash, so its fading is not
    // counted again.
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
