#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/services/GameServicesProvider.h"
#include "engine/services/ServiceHub.h"
#include "support/TempDir.h"

// A headless engine with a service hub among its systems: provider answers arrive through
// the real frame loop. Await runs frames until the answer comes (ten seconds of wall time at
// most, so a lost answer fails the test instead of hanging it).
class ServicesFixture : public ::testing::Test {
 public:
  static engine::GameServicesConfig Config() {
    engine::GameServicesConfig config;
    config.boards = {{"score-board", engine::BoardKind::Score}, {"time-board", engine::BoardKind::Time}};
    config.achievements = {"first-achievement", "second-achievement"};
    return config;
  }

 protected:
  ServicesFixture() { engine_.AddSystem(hub_); }

  template <class T>
  std::optional<T> Await(const std::function<void(std::function<void(T)>)>& call, float wallSeconds = 10.0f) {
    std::optional<T> answer;
    int calls = 0;
    call([&](T value) {
      ++calls;
      answer = std::move(value);
    });
    EXPECT_FALSE(answer) << "answered inside the call instead of through the frame loop";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<float>(wallSeconds);
    while (!answer && std::chrono::steady_clock::now() < giveUp) engine_.Frame();
    engine_.RunFrames(2);  // a second answer would show here
    EXPECT_LE(calls, 1) << "answered more than once";
    return answer;
  }

  // Frames until `done` holds or the wall-time limit passes; returns whether it held.
  bool FramesUntil(const std::function<bool()>& done, float wallSeconds = 10.0f) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<float>(wallSeconds);
    while (!done() && std::chrono::steady_clock::now() < giveUp) engine_.Frame();
    return done();
  }

  engine::ServiceStatus Submit(engine::GameServicesProvider& p, const char* board, int64_t value) {
    return Await<engine::ServiceStatus>([&](auto done) { p.SubmitScore(board, value, done); }).value_or(Lost());
  }
  engine::BoardScores Scores(engine::GameServicesProvider& p, const char* board, int top = 10) {
    engine::BoardScores lost;
    lost.status = Lost();
    return Await<engine::BoardScores>([&](auto done) { p.LoadScores(board, top, done); }).value_or(lost);
  }
  engine::ServiceStatus Report(engine::GameServicesProvider& p, const char* id, double percent) {
    return Await<engine::ServiceStatus>([&](auto done) { p.ReportAchievement(id, percent, done); }).value_or(Lost());
  }
  engine::AchievementList Achievements(engine::GameServicesProvider& p) {
    engine::AchievementList lost;
    lost.status = Lost();
    return Await<engine::AchievementList>([&](auto done) { p.LoadAchievements(done); }).value_or(lost);
  }
  engine::ServiceStatus SignIn(engine::GameServicesProvider& p) {
    return Await<engine::ServiceStatus>([&](auto done) { p.SignIn(done); }).value_or(Lost());
  }

  static engine::ServiceStatus Lost() { return engine::ServiceStatus::Failed("no answer in time"); }
  static engine::EngineConfig Headless() {
    engine::EngineConfig config;
    config.headless = true;
    return config;
  }

  engine::Engine engine_{Headless()};
  engine::ServiceHub hub_;
  TempDir dir_;
};
