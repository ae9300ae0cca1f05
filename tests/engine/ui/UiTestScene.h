#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// A headless engine with the UI system on a fixed screen and one canvas to build under.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    engine_.scenes().Register("ui", [](engine::Scene&) {});
    engine_.scenes().LoadSceneNow("ui");
    ui_.SetScreenSize({1280.0f, 720.0f});
    engine_.AddSystem(ui_);
    canvasObject_ = engine::CreateObject("Canvas");
    canvas_ = canvasObject_->AddComponent<engine::Canvas>();
    canvas_->referenceResolution = {1280.0f, 720.0f};
  }
  ~UiTest() override {
    engine_.Shutdown();
    engine_.RemoveSystem(ui_);
  }

  // An element with a rectangle of `size` centred on `position` from the canvas centre.
  engine::GameObject* Element(const char* name, const engine::Vec2& position, const engine::Vec2& size,
                              engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::CreateObject(name, parent ? parent : &canvasObject_->transform());
    object->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, position, size);
    return object;
  }

  engine::Engine engine_;
  engine::UiSystem ui_;
  engine::GameObject* canvasObject_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
};
