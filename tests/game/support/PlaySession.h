#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "game/session/GameSession.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/progression/StoreKeys.h"
#include "support/TempDir.h"

// A headless game session on a fresh store in a temporary directory with one stage's play
// scene loaded: the real scene, managers, physics and frame loop the game runs.
class PlaySessionTest : public ::testing::Test {
 protected:
  void StartStage(const std::string& stage = "MotorBay", uint64_t seed = 5, bool autopilot = false) {
    session_.reset();
    SessionConfig config;
    config.headless = true;
    config.seed = seed;
    config.dataDir = dir_.path();
    config.autopilot = autopilot;
    config.audioOut = audioOut_;
    session_ = std::make_unique<GameSession>(config);
    ASSERT_TRUE(session_->error().empty()) << session_->error();
    ASSERT_TRUE(session_->SettleCar(std::nullopt).empty());
    OwnStage(stage);
    ASSERT_EQ(session_->StartStage(stage), "");
    engine().Frame();
  }

  // As if the player had bought it.
  static void OwnStage(const std::string& stage) { StoreKeys::StageBought.For(*ParseLevelName(stage)).Set(1); }

  // The next session writes its mixed sound to this WAV file.
  void RecordSoundTo(const std::filesystem::path& file) { audioOut_ = file; }
  const std::filesystem::path& dataDir() const { return dir_.path(); }
  void EndSession() { session_.reset(); }
  // Ends the session and empties its data directory: the next session starts on a fresh store.
  void EndSessionAndForgetStore() {
    session_.reset();
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove_all(entry.path());
  }

  GameSession& session() { return *session_; }
  engine::Engine& engine() { return session_->engine(); }
  engine::Clock& clock() { return engine().clock(); }
  Strada_GamePlayHandler& handler() { return *Strada_GamePlayHandler::Instance(); }
  Strada_PlayerHandler* player() {
    return handler().player ? handler().player->GetComponent<Strada_PlayerHandler>() : nullptr;
  }

  void RunFrames(int count) { engine().RunFrames(count); }
  void RunRealSeconds(float seconds) { engine().RunRealSeconds(seconds); }
  // Frames until `seconds` of game time have passed; fails instead of hanging on a stopped clock.
  void RunGameSeconds(float seconds) {
    const double end = clock().timeAsDouble() + seconds - 1e-6;
    const double giveUp = clock().unscaledTimeAsDouble() + 600.0;
    do {
      engine().Frame();
    } while (clock().timeAsDouble() < end && clock().unscaledTimeAsDouble() < giveUp);
    ASSERT_LT(clock().unscaledTimeAsDouble(), giveUp) << "game time stood still";
  }
  // Down for one frame, then up, as a quick tap of the key.
  void Tap(engine::Key key) {
    session_->input().Queue(engine::InputEvent::KeyDown(key));
    engine().Frame();
    session_->input().Queue(engine::InputEvent::KeyUp(key));
    engine().Frame();
  }

  void TearDown() override { session_.reset(); }

 private:
  TempDir dir_;
  std::filesystem::path audioOut_;
  std::unique_ptr<GameSession> session_;
};
