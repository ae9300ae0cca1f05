#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"

// A headless engine with one empty scene, frames of 0.1 s so clip times land on frames.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest() : engine_(Config()) {
    engine_.scenes().Register("render", [](engine::Scene&) {});
    engine_.scenes().LoadSceneNow("render");
  }
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.frameTime = 0.1f;
    return config;
  }
  engine::Engine engine_;
};
