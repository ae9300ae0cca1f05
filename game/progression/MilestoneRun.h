#pragma once

// The run values the milestone ladders compare.
struct MilestoneValues {
  float score = 0.0f;
  float distance = 0.0f;  // km
  int nearMisses = 0;
  float boostSeconds = 0.0f;
  float runTime = 0.0f;  // seconds
  int wrecks = 0;
};

// What the milestones read of a live run and pay into; the run controller, which lies above
// progression, implements it.
class MilestoneRun {
 public:
  virtual ~MilestoneRun() = default;
  virtual MilestoneValues milestoneValues() = 0;
  virtual void AddScore(int points) = 0;  // times the run's score multiplier
};
