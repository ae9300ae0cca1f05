#pragma once
#include "game/assets/LevelName.h"

// A finished run's figures as plain values: what the bank pays for and the records keep.
struct RunTally {
  LevelName stage = LevelName::MotorBay;
  float score = 0.0f;
  float distance = 0.0f;  // km
  int nearMisses = 0;
  int policeNearMisses = 0;
  float boostSeconds = 0.0f;     // all super-boost seconds of the run
  float oppositeSeconds = 0.0f;  // seconds on the oncoming side
  int wrecks = 0;
  int wreckedCops = 0;
  float longestBoost = 0.0f;  // the longest single boost, seconds
  float runSeconds = 0.0f;
  bool goal = false;
  bool timesUp = false;
  bool twoWay = false;
  int goalLinePos = -1;  // metres; <= 0: the stage has no goal line
};
