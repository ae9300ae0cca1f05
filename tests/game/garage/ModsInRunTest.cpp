/*
 * Checks that paint and wheels chosen through the modification panel last into the next run and
 * stay with their own car. The first run supplies the car to modify, the second loads the stage
 * again and must show the changes on the new car and its wreck, and a third run with another car
 * must show none of them. The panel is never handed a car: its changes reach the one registered as
 * the active applier.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/assets/Strada_Wheels.h"
#include "game/core/GameManager.h"
#include "game/garage/Strada_ModApplier.h"
#include "game/garage/Strada_ModHandler.h"
#include "game/support/PlaySession.h"

namespace {

const engine::Color kBlue{0.1f, 0.3f, 0.9f, 1.0f};

// Reads the material actually drawn on the "Paint" child, which the car and its wreck both have.
engine::Color PaintOf(const engine::GameObject& car) {
  const engine::GameObject* shell = car.FindChild("Paint");
  return shell->GetComponent<engine::MeshRenderer>()->drawnMaterial()->color();
}

class ModsInRunTest : public PlaySessionTest {
 protected:
  // Looked up on each call, because StartStage puts a new car in the player's place.
  engine::GameObject& Car() { return *handler().player; }
  engine::VehicleController& Controller() { return *Car().GetComponent<engine::VehicleController>(); }
};

TEST_F(ModsInRunTest, PaintAndWheelsChosenForACarStayWithItAndShowInTheNextRun) {
  StartStage("MotorBay");
  ASSERT_EQ(Car().name(), "Bolt(Clone)");
  ASSERT_EQ(Strada_ModApplier::Active(), Car().GetComponent<Strada_ModApplier>()) << "the run's car is the one modified";
  // What the garage's panel does for the car on its stand.
  auto* panel = engine::CreateObject("Panel")->AddComponent<Strada_ModHandler>();
  panel->ChangeChassisColor(kBlue);
  panel->ChangeWheels(3);
  RunFrames(1);

  StartStage("MotorBay");
  EXPECT_EQ(PaintOf(Car()), kBlue);
  const std::string turbine = Strada_Wheels::Instance()->wheels[3].name + "(Clone)";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Controller().wheel(i)->model->name(), turbine) << "wheel " << i;
  // The collider has to follow the fitted wheel's design too, not just the model.
  EXPECT_NEAR(Controller().wheel(0)->radius, Strada_Wheels::Instance()->wheels[3].design.radius, 0.02f);
  const engine::GameObject* wreck = GameManager::Instance->getWreck();
  ASSERT_NE(wreck, nullptr);
  EXPECT_EQ(PaintOf(*wreck), kBlue) << "the wreck copy wears the same paint";
  RunGameSeconds(6.0f);
  EXPECT_GT(player()->speed, 100.0f) << "the re-wheeled car drives the run";

  // Index 1 is the Comet, which was never modified and so keeps its own wheel model.
  StoreKeys::SelectedPlayerCarIndex.Set(1);
  StartStage("MotorBay");
  ASSERT_EQ(Car().name(), "Comet(Clone)");
  EXPECT_NE(PaintOf(Car()), kBlue) << "modifications belong to their car";
  EXPECT_EQ(Controller().wheel(0)->model->name(), "WheelFLModel");
}

}  // namespace
