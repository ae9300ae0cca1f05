#include "game/session/RunNotices.h"

#include "game/app/GeneralManager.h"
#include "game/progression/RunMilestones.h"
#include "game/services/GPManager.h"

namespace {
// More notices of each kind than a run gives (a run has thirty milestone rungs): the lists
// are made this big at the start, so noting one mid-run grows none of them.
constexpr size_t kNoticeRoom = 64;
}  // namespace

RunNotices::RunNotices() {
  milestones_.reserve(kNoticeRoom);
  banners_.reserve(kNoticeRoom);
  achievements_.reserve(kNoticeRoom);
  milestoneId_ = RunMilestones::OnReached.Subscribe([this](const MilestoneReached& reached) {
    milestones_.push_back({RunMilestones::Name(reached.category), reached.target, reached.bonus});
  });
  bannerId_ = GeneralManager::OnBannerShown.Subscribe(
      [this](const BannerData& banner) { banners_.push_back({banner.title, banner.unlockName}); });
  achievementId_ = GPManager::OnAchievementReported.Subscribe(
      [this](std::string_view id, double) { achievements_.emplace_back(id); });
}

RunNotices::~RunNotices() {
  RunMilestones::OnReached.Unsubscribe(milestoneId_);
  GeneralManager::OnBannerShown.Unsubscribe(bannerId_);
  GPManager::OnAchievementReported.Unsubscribe(achievementId_);
}

void RunNotices::CopyInto(RunReport& report) const {
  report.milestones = milestones_;
  report.banners = banners_;
  report.achievements = achievements_;
}
