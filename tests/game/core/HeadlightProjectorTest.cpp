/*
 * Checks the projected cone of a car's headlights: its angle and length follow the low-beam range,
 * and its tint follows the light's colour, intensity and time of day. A helper sets the range on
 * the lamps and runs two frames before returning a projector to inspect.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleLight.h"
#include "game/core/Strada_HeadlightProjector.h"
#include "game/support/PlaySession.h"

namespace {

class HeadlightProjectorTest : public PlaySessionTest {
 protected:
  // The car's headlights reach `range` on low beam; returns one of its projectors.
  Strada_HeadlightProjector& Projector(float range) {
    std::vector<engine::VehicleLight*> lamps;
    handler().player->GetComponentsInChildren(lamps, true);
    for (auto* lamp : lamps) lamp->lowBeamRange = range;
    RunFrames(2);
    return *handler().player->GetComponentInChildren<Strada_HeadlightProjector>(true);
  }
};

TEST_F(HeadlightProjectorTest, ALongerReachGivesALongerNarrowerConeBrightAtNight) {
  StartStage("TsukiHighway");
  Strada_HeadlightProjector& cone = Projector(125.0f);
  // 125 gives 35 degrees and 25 units, midway between the extremes checked below: 40 degrees and
  // 10 units for range 40, 30 degrees and 40 units for range 250.
  EXPECT_NEAR(cone.fieldOfView, 35.0f, 1e-4f);
  EXPECT_NEAR(cone.farClipPlane, 25.0f, 1e-4f);
  const engine::Light& light = *cone.headlight;
  ASSERT_TRUE(cone.projector->gameObject().activeSelf());
  // At night the tint is a quarter of the light's output; the day test expects 0.05, a fifth of
  // that.
  const engine::Vec4 expected = light.color * light.intensity * 0.25f;
  const engine::Vec4 tint = cone.projector->material().color();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(tint[i], expected[i], 1e-5f);
  for (const auto& [range, fov, far] : {std::tuple{40.0f, 40.0f, 10.0f}, std::tuple{250.0f, 30.0f, 40.0f}}) {
    Strada_HeadlightProjector& c = Projector(range);
    EXPECT_NEAR(c.fieldOfView, fov, 1e-4f) << range;
    EXPECT_NEAR(c.farClipPlane, far, 1e-4f) << range;
  }
}

TEST_F(HeadlightProjectorTest, ByDayTheConeIsFaintAndFollowsTheSwitch) {
  StartStage("MotorBay");
  Strada_HeadlightProjector& cone = Projector(125.0f);
  EXPECT_FALSE(cone.projector->gameObject().activeSelf()) << "low beams are off by day";
  // Switches the beams on at the car, since by day they are off and the projector object is
  // inactive.
  handler().player->GetComponent<engine::VehicleController>()->lowBeamHeadLightsOn = true;
  RunFrames(2);
  ASSERT_TRUE(cone.projector->gameObject().activeSelf());
  const engine::Light& light = *cone.headlight;
  EXPECT_NEAR(cone.projector->material().color().r, light.color.r * light.intensity * 0.05f, 1e-5f);
}

}  // namespace
