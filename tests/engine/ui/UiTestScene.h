#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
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

  // A 200 x 60 button whose clicks append its name to `clicks`.
  engine::UiButton* MakeButton(const char* name, const engine::Vec2& position) {
    engine::GameObject* object = Element(name, position, {200, 60});
    object->AddComponent<engine::Image>();
    engine::UiButton* button = object->AddComponent<engine::UiButton>();
    button->onClick.Subscribe([this, name] { clicks += name; });
    return button;
  }

  std::string clicks;
  engine::Engine engine_;
  engine::UiSystem ui_;
  engine::GameObject* canvasObject_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
};
