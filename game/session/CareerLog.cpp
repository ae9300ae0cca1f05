/*
 * Keeps a career's record and turns it into JSON. Note samples what is open and owned at the time
 * of the call and fills milestones not yet reached, so a milestone's run is the first sample that
 * saw it, not the moment it happened. Milestones are looked up by name in lists that keep their
 * order of first insertion.
 */
#include "game/session/CareerLog.h"

#include "game/assets/Strada_PlayerCars.h"
#include "game/progression/StoreKeys.h"
#include "game/session/CareerPolicy.h"

namespace {

void Reach(std::optional<int>& run, std::optional<double>& hours, bool reached, int now, double nowHours) {
  // Run and hours are set together and the first sighting stays: a stage seen open at run 3 keeps
  // 3 when run 4 is noted.
  if (!reached || run) return;
  run = now;
  hours = nowHours;
}

template <class T>
nlohmann::json OrNull(const std::optional<T>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json MilestonesJson(const std::vector<CareerLog::Named>& milestones) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [name, m] : milestones) {
    list.push_back({{"name", name},
                    {"opened_run", OrNull(m.openedRun)},
                    {"opened_hours", OrNull(m.openedHours)},
                    {"bought_run", OrNull(m.boughtRun)},
                    {"bought_hours", OrNull(m.boughtHours)}});
  }
  return list;
}

// Finds or appends the entry for a name, so two cars with the same name share one. The reference
// points into the vector and may dangle after a later append; Note finishes with it before asking
// for the next.
CareerLog::Milestone& Slot(std::vector<CareerLog::Named>& list, const std::string& name) {
  for (CareerLog::Named& named : list) {
    if (named.name == name) return named.milestone;
  }
  return list.emplace_back(CareerLog::Named{name, {}}).milestone;
}

const CareerLog::Milestone* Find(const std::vector<CareerLog::Named>& list, const std::string& name) {
  for (const CareerLog::Named& named : list) {
    if (named.name == name) return &named.milestone;
  }
  return nullptr;
}

}  // namespace

void CareerLog::Note(int run, double hours) {
  for (int i = 0; i < kLevelCount; ++i) {
    const auto stage = static_cast<LevelName>(i);
    Milestone& m = Slot(stages, std::string(LevelNameText(stage)));
    Reach(m.openedRun, m.openedHours, CareerPolicy::StageOpen(stage), run, hours);
    Reach(m.boughtRun, m.boughtHours, StoreKeys::StageBought.For(stage).Get() > 0, run, hours);
  }
  const Strada_PlayerCars* catalogue = Strada_PlayerCars::Instance();
  const int count = catalogue ? static_cast<int>(catalogue->cars.size()) : 0;
  for (int i = 0; i < count; ++i) {
    Milestone& m = Slot(cars, catalogue->cars[static_cast<size_t>(i)].vehicleName);
    Reach(m.openedRun, m.openedHours, CareerPolicy::CarOpen(i), run, hours);
    // A car priced at zero or less counts as owned, so it is marked bought on the first Note,
    // possibly before it opens.
    Reach(m.boughtRun, m.boughtHours, CareerPolicy::OwnsCar(i), run, hours);
  }
}

const CareerLog::Milestone* CareerLog::Stage(const std::string& name) const { return Find(stages, name); }
const CareerLog::Milestone* CareerLog::Car(const std::string& name) const { return Find(cars, name); }

nlohmann::json CareerLog::ToJson() const {
  // Made an array up front so that a career with no runs gives [] rather than null.
  nlohmann::json list = nlohmann::json::array();
  for (const Run& r : runs) {
    list.push_back({{"run", r.run},
                    {"stage", r.stage},
                    {"car", r.car},
                    {"ended", r.ended},
                    {"score", r.score},
                    {"run_time", r.runTime},
                    {"near_misses", r.nearMisses},
                    {"coins", r.coins},
                    {"level_reward", r.levelReward},
                    {"currency", r.currency},
                    {"xp", r.xp},
                    {"level", r.level},
                    {"play_hours", r.playHours},
                    {"bought_before", r.boughtBefore}});
  }
  return {{"profile", profile}, {"seed", seed},          {"runs", list}, {"stages", MilestonesJson(stages)},
          {"cars", MilestonesJson(cars)}, {"presses", presses.size()}, {"wall_seconds", wallSeconds}};
}
