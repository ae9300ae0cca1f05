#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"

// A headless engine on the source tree's assets with a fixed seed, current for one test.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() : engine_(std::make_unique<engine::Engine>(Config())) {}

  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.headless = true;
    config.seed = 7;
    config.assetDir = STRADA_DEFAULT_ASSET_DIR;
    return config;
  }

  engine::Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
};
