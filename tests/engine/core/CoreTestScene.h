#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"

// A headless engine with one empty scene loaded; frames run through the real loop.
class CoreTest : public ::testing::Test {
 protected:
  CoreTest() : engine_(Config()) {
    engine_.scenes().Register("main", [](engine::Scene&) {});
    engine_.scenes().Register("other", [](engine::Scene&) {});
    engine_.scenes().LoadSceneNow("main");
  }
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.frameTime = 0.02f;  // one physics step per frame
    return config;
  }
  std::vector<std::string> log;  // outlives the engine, whose shutdown still logs
  engine::Engine engine_;
};

// Writes every callback it receives to a shared log, prefixed with its name.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  int configured = 0;  // set by builders; Awake records what it saw

 private:
  void Note(const char* what) { log_->push_back(name_ + ":" + what); }
  std::vector<std::string>* log_;
  std::string name_;
};
