/*
 * Checks how the number of arguments to SetInput decides which fields of a VehicleInputs change,
 * by making one call on a prefilled struct and comparing its fields afterwards.
 */
#include <gtest/gtest.h>

#include "engine/vehicle/VehicleInputs.h"

namespace engine {
namespace {

// Each overload writes exactly its named fields; the rest keep what they had.
TEST(VehicleInputs, EachSetterWritesOnlyItsFields) {
  // The floats start at 0.5 and the gear at 3, values that no call below passes, so a field still
  // holding them was not written.
  auto filled = [] {
    VehicleInputs in;
    in.throttleInput = 0.5f;
    in.brakeInput = 0.5f;
    in.steerInput = 0.5f;
    in.clutchInput = 0.5f;
    in.handbrakeInput = 0.5f;
    in.boostInput = 0.5f;
    in.gearInput = 3;
    return in;
  };
  VehicleInputs six = filled();
  six.SetInput(1, 0.25f, -1, 0.75f, 0.1f, 0.2f);
  EXPECT_EQ(six.boostInput, 0.2f);
  EXPECT_EQ(six.clutchInput, 0.75f);
  EXPECT_EQ(six.handbrakeInput, 0.1f);

  VehicleInputs five = filled();
  five.SetInput(1, 0.25f, -1, 0.75f, 0.1f);
  EXPECT_EQ(five.boostInput, 0.5f);
  EXPECT_EQ(five.clutchInput, 0.75f);
  EXPECT_EQ(five.handbrakeInput, 0.1f);

  // The fourth argument changes meaning here: it is the handbrake, while with five or six
  // arguments it is the clutch. So 0.1 lands in handbrakeInput and the clutch keeps 0.5.
  VehicleInputs four = filled();
  four.SetInput(1, 0.25f, -1, 0.1f);
  EXPECT_EQ(four.clutchInput, 0.5f);
  EXPECT_EQ(four.handbrakeInput, 0.1f);
  EXPECT_EQ(four.boostInput, 0.5f);

  VehicleInputs three = filled();
  three.SetInput(1, 0.25f, -1);
  EXPECT_EQ(three.throttleInput, 1.0f);
  EXPECT_EQ(three.brakeInput, 0.25f);
  EXPECT_EQ(three.steerInput, -1.0f);
  EXPECT_EQ(three.handbrakeInput, 0.5f);
  EXPECT_EQ(three.gearInput, 3);
}

}  // namespace
}  // namespace engine
