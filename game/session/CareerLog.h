#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What a career came to: one entry per run, and when each stage and car opened (its locks
// lifted) and was bought, by run and by play time.
class CareerLog {
 public:
  struct Run {
    int run = 0;  // from 1
    std::string stage;
    std::string car;
    std::string ended;  // "crash", "time", "goal", "instant kill"
    float score = 0.0f;
    float runTime = 0.0f;  // seconds from the countdown's end
    int nearMisses = 0;
    int coins = 0;         // banked by the run
    int levelReward = 0;   // coins a level reached paid on top
    int currency = 0;      // coins held after the bank
    int xp = 0;            // lifetime points after the bank
    int level = 0;
    double playHours = 0.0;  // the career's game time when the run was banked
    std::vector<std::string> boughtBefore;  // purchases at the garage visit before the run
  };
  // When something opened and was bought: run numbers (0: before the first run) and hours.
  struct Milestone {
    std::optional<int> openedRun, boughtRun;
    std::optional<double> openedHours, boughtHours;
  };

  struct Named {
    std::string name;
    Milestone milestone;
  };

  std::string profile;
  uint64_t seed = 0;
  std::vector<Run> runs;
  std::vector<Named> stages;  // in the selector's order
  std::vector<Named> cars;    // in the garage's order
  std::vector<std::string> presses;         // every button pressed, in order
  double wallSeconds = 0.0;

  // Marks what is open and owned now as reached at `run` (at `hours` of play), once each.
  void Note(int run, double hours);
  // The stage's or car's milestones; nullptr before the first Note.
  const Milestone* Stage(const std::string& name) const;
  const Milestone* Car(const std::string& name) const;
  nlohmann::json ToJson() const;
};
