#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/store/PreferenceStore.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StageCatalogue.h"
#include "support/TempDir.h"

// A real store in a temp directory driven by a real engine, with the progression singleton
// built from the shipped stage catalogue and started by one frame.
class ProgressionTest : public testing::Test {
 protected:
  void SetUp() override {
    OpenStore();
    engine = std::make_unique<engine::Engine>();
    engine->AddSystem(*store);
  }
  void TearDown() override {
    engine.reset();
    store.reset();
  }

  void OpenStore() {
    engine::PreferenceStore::Opened opened = engine::PreferenceStore::Open(dir.path());
    ASSERT_TRUE(opened) << opened.error;
    store = std::move(opened.store);
  }

  // The singleton as the start-up scene makes it, woken and started by one frame.
  ScoreManager& StartScoreManager() {
    engine::GameObject* object = engine::CreateObject("ScoreManager");
    ScoreManager* manager = object->AddComponent<ScoreManager>();
    manager->levelData = StageCatalogue::Load(engine->resources());
    engine->Frame();
    return *manager;
  }

  TempDir dir;
  std::unique_ptr<engine::PreferenceStore> store;  // outlives the engine that drives it
  std::unique_ptr<engine::Engine> engine;
};
