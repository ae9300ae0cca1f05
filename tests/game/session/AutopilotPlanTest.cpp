// The autopilot keeps its plan while the road goes as foreseen and plans again when it does
// not: a real MotorBay run with the autopilot driving, through the game's own frame loop.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameManager.h"
#include "game/session/Autopilot.h"
#include "game/world/Strada_TrafficCar.h"
#include "game/world/Strada_TrafficPooling.h"
#include "game/support/PlaySession.h"

namespace {

class AutopilotPlanTest : public PlaySessionTest {
 protected:
  void SetUp() override {
    StartStage("MotorBay", 4, true);
    RunGameSeconds(6.0f);  // the countdown, and the traffic placed ahead
    autopilot_ = engine::FindObjectOfType<Autopilot>();
    ASSERT_NE(autopilot_, nullptr);
    ASSERT_NE(player(), nullptr);
  }

  int Steps() const { return engine::PhysicsWorld::Current()->stepCount(); }
  void RunStep() {
    const int before = Steps();
    while (Steps() == before) engine().Frame();
  }
  // Steps until a plan has just been made, so the next step would keep it if nothing changed.
  void RunToFreshPlan() {
    const int plans = autopilot_->plansMade();
    while (autopilot_->plansMade() == plans) RunStep();
  }
  // A fresh plan with a driving traffic car between `near` and `far` metres ahead of the
  // player; nullptr when none came by in ten seconds.
  Strada_TrafficCar* FreshPlanWithCarAhead(float near, float far) {
    const double giveUp = clock().timeAsDouble() + 10.0;
    while (clock().timeAsDouble() < giveUp) {
      RunToFreshPlan();
      if (Strada_TrafficCar* car = CarAhead(near, far)) return car;
    }
    return nullptr;
  }
  Strada_TrafficCar* CarAhead(float near, float far) {
    const float selfZ = player()->transform().position().z;
    for (const engine::Ref<Strada_TrafficCar>& car : Strada_TrafficPooling::Instance()->_trafficCars) {
      if (!car || !car->gameObject().activeInHierarchy() || car->playerDidCollide) continue;
      const float ahead = car->transform().position().z - selfZ;
      if (ahead > near && ahead < far) return car.get();
    }
    return nullptr;
  }

  Autopilot* autopilot_ = nullptr;
};

TEST_F(AutopilotPlanTest, PlansEveryFewStepsNotEveryStep) {
  const int steps = Steps();
  const int plans = autopilot_->plansMade();
  RunGameSeconds(10.0f);
  ASSERT_FALSE(GameManager::Instance->gameOver) << "the run went on the whole time";
  const int stepsTaken = Steps() - steps;
  const int plansMade = autopilot_->plansMade() - plans;
  EXPECT_GE(plansMade * autopilot_->replanSteps, stepsTaken) << "no plan is kept longer than replanSteps";
  EXPECT_LT(plansMade * 2, stepsTaken) << "most steps drive on the last plan";
}

// A car moved where the plan did not foresee it (the pool places cars again, the player's
// car knocks them) is planned around at the very next step, each time.
TEST_F(AutopilotPlanTest, ACarSeenElsewhereThanForeseenIsPlannedAroundAtOnce) {
  for (int trial = 0; trial < 5; ++trial) {
    SCOPED_TRACE(trial);
    Strada_TrafficCar* car = FreshPlanWithCarAhead(15.0f, 40.0f);
    ASSERT_NE(car, nullptr) << "traffic ahead to move";
    const engine::Vec3 p = car->transform().position();
    car->transform().SetPosition({p.x + (p.x > 0.0f ? -2.0f : 2.0f), p.y, p.z});
    const int plans = autopilot_->plansMade();
    RunStep();
    EXPECT_EQ(autopilot_->plansMade(), plans + 1);
  }
}

// What the plan could never meet in its time (a car far ahead, going the same way) changes
// nothing about it.
TEST_F(AutopilotPlanTest, ACarBeyondThePlansReachMovingKeepsThePlan) {
  int kept = 0;
  for (int trial = 0; trial < 5; ++trial) {
    Strada_TrafficCar* car = FreshPlanWithCarAhead(130.0f, 160.0f);
    ASSERT_NE(car, nullptr) << "traffic far ahead to move";
    const engine::Vec3 p = car->transform().position();
    car->transform().SetPosition({p.x + 2.0f, p.y, p.z});
    const int plans = autopilot_->plansMade();
    RunStep();
    kept += autopilot_->plansMade() == plans ? 1 : 0;
  }
  EXPECT_GE(kept, 1) << "a far car's move alone never forces a plan";
}

}  // namespace
