#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/PreferenceStore.h"
#include "support/TempDir.h"

// A headless engine with real Bullet physics, headless input and a real preference store in a
// fresh temporary directory, with one empty scene "play" loaded. Game tests build their scene
// on top and step it through the real frame loop.
class GameFixture : public ::testing::Test {
 protected:
  // frameTime 0.02 gives exactly one physics step per frame.
  explicit GameFixture(float frameTime = 1.0f / 60.0f) : engine_(Config(frameTime)), physics_(engine_) {
    engine_.AddSystem(input_);
    engine::PreferenceStore::Opened opened = engine::PreferenceStore::Open(dataDir_.path());
    if (!opened) ADD_FAILURE() << opened.error;
    store_ = std::move(opened.store);
    if (store_) engine_.AddSystem(*store_);
    engine_.scenes().Register("play", [](engine::Scene&) {});
    engine_.scenes().LoadSceneNow("play");
  }

  ~GameFixture() override {
    // Unload the scenes while physics, input and the store still exist.
    engine_.Shutdown();
    if (store_) engine_.RemoveSystem(*store_);
    engine_.RemoveSystem(input_);
  }

  static engine::EngineConfig Config(float frameTime) {
    engine::EngineConfig config;
    config.headless = true;
    config.frameTime = frameTime;
    config.seed = 11;
    config.assetDir = STRADA_DEFAULT_ASSET_DIR;
    return config;
  }

  engine::Engine& engine() { return engine_; }
  engine::PhysicsWorld& physics() { return physics_; }
  engine::PreferenceStore& store() { return *store_; }
  engine::Input& input() { return input_; }
  engine::Clock& clock() { return engine_.clock(); }

  void RunFrames(int count) { engine_.RunFrames(count); }
  // Frames until `seconds` of game time have passed (at least one frame); gives up after
  // ten minutes of real time, so a stopped clock fails the test instead of hanging it.
  void RunGameSeconds(float seconds) {
    const double end = engine_.clock().timeAsDouble() + seconds - 1e-6;
    const double giveUp = engine_.clock().unscaledTimeAsDouble() + 600.0;
    do {
      engine_.Frame();
    } while (engine_.clock().timeAsDouble() < end && engine_.clock().unscaledTimeAsDouble() < giveUp);
    ASSERT_LT(engine_.clock().unscaledTimeAsDouble(), giveUp) << "game time stood still";
  }
  void RunRealSeconds(float seconds) { engine_.RunRealSeconds(seconds); }

 private:
  TempDir dataDir_;
  engine::Input input_;
  std::unique_ptr<engine::PreferenceStore> store_;
  engine::Engine engine_;
  engine::PhysicsWorld physics_;
};
