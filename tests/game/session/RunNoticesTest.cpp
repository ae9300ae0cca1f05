#include <gtest/gtest.h>

#include <algorithm>

#include "game/session/StageRun.h"
#include "support/TempDir.h"

namespace {

// The run harness as the command line drives it: an autopilot run on the first stage.
TEST(RunNoticesTest, AnAutopilotRunReportsItsMilestonesAndTheirBanners) {
  TempDir dir;
  StageRunOptions options;
  options.stage = "MotorBay";
  options.seed = 3;
  options.seconds = 30.0;
  options.autopilot = true;
  options.dataDir = dir.path();
  RunError error;
  const auto result = StageRun::Run(options, error);
  ASSERT_TRUE(result) << error.message;
  const RunReport* report = &result->report;
  ASSERT_FALSE(report->milestones.empty());
  const RunReport::Milestone& first = report->milestones.front();
  EXPECT_EQ(first.bonus, 30) << "the first rung of its ladder";
  // Other banners (the diamond's "NICE!") may come first; the milestone's is in the list.
  const auto banner = std::find_if(report->banners.begin(), report->banners.end(), [&first](const RunReport::Banner& b) {
    return b.detail == std::string("+").append(std::to_string(first.bonus));
  });
  ASSERT_NE(banner, report->banners.end());
  EXPECT_NE(banner->title.find(std::to_string(first.target)), std::string::npos) << banner->title;
  const nlohmann::json json = report->ToJson();
  ASSERT_TRUE(json["milestones"].is_array());
  EXPECT_EQ(json["milestones"][0]["category"], first.category);
  EXPECT_EQ(json["milestones"][0]["target"], first.target);
  EXPECT_EQ(json["banners"][banner - report->banners.begin()]["title"], banner->title);
  EXPECT_TRUE(json["achievements"].is_array());
}

}  // namespace
