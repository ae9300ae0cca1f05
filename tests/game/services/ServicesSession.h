#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/LocalAdvertProvider.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/ServicesDatabase.h"
#include "game/session/GameSession.h"
#include "game/session/SessionServices.h"
#include "support/TempDir.h"

// A headless game session on a fresh data directory, with the game services and adverts the
// session chooses; Restart opens the same directory again, as the next start of the game.
class ServicesSessionTest : public ::testing::Test {
 protected:
  void Open(const std::string& services = {}, bool advertCards = false) {
    session_.reset();
    SessionConfig config;
    config.headless = true;
    config.seed = 3;
    config.dataDir = dir_.path();
    config.services = services;
    config.advertCards = advertCards;
    session_ = std::make_unique<GameSession>(config);
    ASSERT_TRUE(session_->error().empty()) << session_->error();
    ASSERT_TRUE(session_->SettleCar(std::nullopt).empty());
    RunFrames(2);  // signed in
  }
  void Close() { session_.reset(); }

  GameSession& session() { return *session_; }
  engine::Engine& engine() { return session_->engine(); }
  engine::LocalAdvertProvider& adverts() { return session_->services().adverts(); }
  void RunFrames(int count) { engine().RunFrames(count); }
  void RunGameSeconds(float seconds) { engine().RunFrames(static_cast<int>(seconds * 60.0f) + 1); }
  const std::filesystem::path& dataDir() const { return dir_.path(); }

  // Another player's entry on this device's boards, written beside the running game.
  void RivalScore(const std::string& board, int64_t value, const std::string& rival = "rival") {
    engine::ServicesDatabase::Opened opened = engine::ServicesDatabase::Open(dir_.path() / engine::ServicesDatabase::kFileName);
    ASSERT_TRUE(opened.database) << opened.problem;
    ASSERT_TRUE(opened.database->KeepBest(board, engine::BoardKind::Score, rival, rival, value));
  }
  // The local player's own entry, as if reported on an earlier install.
  void OwnEntry(const std::string& board, engine::BoardKind kind, int64_t value) {
    engine::ServicesDatabase::Opened opened = engine::ServicesDatabase::Open(dir_.path() / engine::ServicesDatabase::kFileName);
    ASSERT_TRUE(opened.database) << opened.problem;
    ASSERT_TRUE(opened.database->KeepBest(board, kind, opened.database->localPlayerId(), "ME", value));
  }

  void TearDown() override { session_.reset(); }

 private:
  TempDir dir_;
  std::unique_ptr<GameSession> session_;
};
