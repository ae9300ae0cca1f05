#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/session/RunReport.h"

// What a run announced while this lives: the milestones reached, the banners that slid in and
// the achievements reported, each in order, for the run report.
class RunNotices {
 public:
  RunNotices();
  ~RunNotices();
  RunNotices(const RunNotices&) = delete;
  RunNotices& operator=(const RunNotices&) = delete;

  void CopyInto(RunReport& report) const;

 private:
  std::vector<RunReport::Milestone> milestones_;
  std::vector<RunReport::Banner> banners_;
  std::vector<std::string> achievements_;
  engine::SubscriptionId milestoneId_ = 0;
  engine::SubscriptionId bannerId_ = 0;
  engine::SubscriptionId achievementId_ = 0;
};
