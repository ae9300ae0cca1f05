#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderGlobals.h"
#include "game/core/GameManager.h"
#include "game/support/PlaySession.h"
#include "game/support/WorldFixture.h"
#include "game/world/CurveController.h"
#include "game/world/DayColorChange.h"
#include "game/world/Strada_TrafficCar.h"
#include "game/world/Strada_TrafficPooling.h"

namespace {

float Global(const char* name) { return engine::ShaderGlobals::GetFloat(name); }

float Roll(const engine::Transform& camera) {
  const float z = camera.localEulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

class CurvedWorldTest : public PlaySessionTest {};

// A whole run: the bend swings between the targets' signs, the shaders see it every frame, the
// camera leans with it, and it freezes when the run ends while the targets go on swapping.
TEST_F(CurvedWorldTest, TheCurvatureSwingsThroughARunAndFreezesAtItsEnd) {
  StartStage("MotorBay", 5, true);
  CurveController* curve = CurveController::Static;
  ASSERT_NE(curve, nullptr);
  const float size = std::fabs(curve->TargetX);
  ASSERT_FLOAT_EQ(size, 0.0008f);
  std::vector<float> flipsX, flipsY;
  float lastTargetX = curve->TargetX, lastTargetY = curve->TargetY;
  float lastGapX = std::fabs(curve->TargetX - curve->CurveX);
  bool sawLeft = false, sawRight = false;
  while (!GameManager::Instance->gameOver) {
    if (clock().time() > 45.0f) player()->OnGameOver(0.0f);  // the autopilot may drive on for long
    RunFrames(1);
    EXPECT_EQ(Global("_CurvatureX"), curve->CurveX);
    EXPECT_EQ(Global("_CurvatureY"), curve->CurveY);
    EXPECT_EQ(Global("_Dist"), curve->Distance);
    EXPECT_EQ(std::fabs(curve->TargetX), size) << "targets flip sign, never size";
    if (curve->TargetX != lastTargetX) flipsX.push_back(clock().time());
    if (curve->TargetY != lastTargetY) flipsY.push_back(clock().time());
    const float gapX = std::fabs(curve->TargetX - curve->CurveX);
    if (curve->TargetX == lastTargetX) {
      EXPECT_LE(gapX, lastGapX + 1e-9f) << "the bend only closes on its target";
    }
    lastTargetX = curve->TargetX;
    lastTargetY = curve->TargetY;
    lastGapX = gapX;
    sawLeft |= curve->CurveX < -0.0004f;
    sawRight |= curve->CurveX > 0.0004f;
  }
  EXPECT_TRUE(sawLeft && sawRight) << "the road bends both ways within a run";
  ASSERT_GE(flipsX.size(), 2u);
  for (size_t i = 1; i < flipsX.size(); ++i) {
    EXPECT_GE(flipsX[i] - flipsX[i - 1], 7.0f - 0.02f);
    EXPECT_LE(flipsX[i] - flipsX[i - 1], 19.0f + 0.02f);
  }
  EXPECT_NE(flipsX, flipsY) << "the two timers run apart";
  // The camera leans into the bend: the controller's roll of 2000 degrees per unit, less what
  // the chase camera eases back each frame.
  const engine::Transform& camera = engine::Camera::main()->transform();
  EXPECT_GT(Roll(camera) * curve->CurveX, 0.0f);

  const float frozenX = curve->CurveX, frozenY = curve->CurveY;
  // 20 s hold at least one swap; two would bring the sign back, so watch each second.
  float lastTarget = curve->TargetX;
  int swapsAfterTheEnd = 0;
  for (int second = 0; second < 20; ++second) {
    RunRealSeconds(1.0f);
    swapsAfterTheEnd += curve->TargetX != lastTarget;
    lastTarget = curve->TargetX;
  }
  EXPECT_FALSE(curve->canUpdate);
  EXPECT_EQ(curve->CurveX, frozenX);
  EXPECT_EQ(curve->CurveY, frozenY);
  EXPECT_EQ(Global("_CurvatureX"), frozenX);
  EXPECT_GT(swapsAfterTheEnd, 0) << "the targets still swap, unseen";
}

// Two runs of the same seed from a fresh store, one with the road bent and one held straight,
// play identically: physics, traffic and the autopilot never see the bend. (The first run's
// banked results would change the second's start.)
TEST_F(CurvedWorldTest, TheBendIsOnlyDrawn) {
  auto drive = [this](bool bent) {
    StartStage("MotorBay", 9, true);
    CurveController* curve = CurveController::Static;
    if (!bent) {
      curve->CurveX = curve->CurveY = curve->TargetX = curve->TargetY = 0.0f;
    } else {
      curve->TargetX = 0.002f;  // a strong bend, to be sure it would show if anything read it
    }
    RunGameSeconds(25.0f);
    std::vector<float> state{player()->score, player()->distance, static_cast<float>(player()->nearMisses),
                             player()->transform().position().x};
    for (const auto& car : Strada_TrafficPooling::Instance()->_trafficCars) {
      state.push_back(car->transform().position().x);
      state.push_back(car->transform().position().z);
    }
    EXPECT_EQ(std::fabs(Global("_CurvatureX")) > 1e-4f, bent);
    return state;
  };
  const std::vector<float> bent = drive(true);
  EndSessionAndForgetStore();
  const std::vector<float> straight = drive(false);
  EXPECT_EQ(bent, straight);
}

// The stage's own cycle through a real run: one preset more at each of its distances.
TEST_F(CurvedWorldTest, TheStagesColourCycleStepsAtItsDistancesDuringARun) {
  StartStage("MotorBay", 5, true);
  DayColorChange* cycle = engine::FindObjectOfType<DayColorChange>();
  ASSERT_NE(cycle, nullptr);
  ASSERT_GE(cycle->distances.size(), 2u);
  EXPECT_EQ(cycle->dayColors.size(), cycle->distances.size() + 1) << "the start, then one preset per distance";
  EXPECT_EQ(engine::RenderSettings::Get().skybox->color(), cycle->dayColors[0].skyboxTintColor);
  while (!GameManager::Instance->gameOver && clock().time() < 60.0f) {
    RunFrames(1);
    const float driven = GameManager::Instance->getPlayerDist();
    int passed = 0;
    for (int d : cycle->distances) passed += driven > static_cast<float>(d);
    // A threshold crossed this frame is taken on the next.
    EXPECT_LE(cycle->currentDayColor, passed);
    EXPECT_GE(cycle->currentDayColor, passed - 1);
  }
  EXPECT_GE(cycle->currentDayColor, 2) << "a run of the first stage sees at least two changes";
}

class CurveControllerTest : public WorldFixture {};

TEST_F(CurveControllerTest, AFrozenControllerKeepsItsStartAndNeverSetsTheDistance) {
  engine::ShaderGlobals::ResetValues();
  auto* curve = engine::CreateObject("Curve")->AddComponent<CurveController>();
  curve->canUpdate = false;
  curve->startX = 0.001f;
  curve->startY = -0.0004f;
  curve->Distance = 25.0f;
  RunGameSeconds(30.0f);
  EXPECT_EQ(Global("_CurvatureX"), 0.001f);
  EXPECT_EQ(Global("_CurvatureY"), -0.0004f);
  EXPECT_EQ(Global("_Dist"), 0.0f);
  EXPECT_EQ(CurveController::Static, curve);
  const float target = curve->TargetX;
  curve->SwapXCurveDir();
  EXPECT_EQ(curve->TargetX, -target);
}

}  // namespace
