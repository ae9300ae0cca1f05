#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/app/CalendarDate.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/progression/StoreKeys.h"
#include "game/session/GameSession.h"
#include "support/TempDir.h"

// A headless game session on a store in a temporary directory, driven through the menus as
// a player drives them: mouse clicks, taps and keys queued into the input layer.
class MenuSessionTest : public ::testing::Test {
 protected:
  // A fresh session on the same data directory (a restart of the game). With
  // managersAtStart the managers exist at once, as for a scene opened directly; `services` as
  // SessionConfig::services, and adverts wait on their card when `advertCards`.
  void Launch(bool managersAtStart = false, const std::string& services = {}, bool advertCards = false) {
    session_.reset();
    SessionConfig config;
    config.headless = true;
    config.seed = 3;
    config.dataDir = dir_.path();
    config.managersAtStart = managersAtStart;
    config.services = services;
    config.advertCards = advertCards;
    session_ = std::make_unique<GameSession>(config);
    ASSERT_TRUE(session_->error().empty()) << session_->error();
    loaded_.clear();
    session_->engine().scenes().sceneLoaded.Subscribe([this](const std::string& name) { loaded_.push_back(name); });
  }
  void Open(const std::string& scene) { ASSERT_EQ(session_->OpenScene(scene), ""); }
  // The main menu opened directly on a game whose daily reward was taken today: leaving the
  // car stand goes to the stages.
  void OpenGarage(const std::string& services = {}) {
    Launch(true, services);
    RewardTakenToday();
    Open("MainMenu");
    RunFrames(3);
  }
  static Strada_MainMenuHandler& menu() { return *Strada_MainMenuHandler::Instance(); }
  static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  // As if today's daily reward had been taken: leaving the car stand goes to the stages.
  static void RewardTakenToday() {
    const CalendarDate today = CalendarDate::Today();
    StoreKeys::Year.Set(today.year);
    StoreKeys::DayOfYear.Set(today.dayOfYear());
  }

  GameSession& session() { return *session_; }
  engine::Engine& engine() { return session_->engine(); }
  const std::string& activeScene() { return engine().scenes().activeSceneName(); }
  const std::vector<std::string>& loaded() const { return loaded_; }

  // Frames until the named scene is the active one; fails after `seconds` of real time.
  void RunUntilScene(const std::string& scene, float seconds = 30.0f) {
    const double giveUp = engine().clock().unscaledTimeAsDouble() + seconds;
    while (activeScene() != scene && engine().clock().unscaledTimeAsDouble() < giveUp) engine().Frame();
    ASSERT_EQ(activeScene(), scene);
    engine().Frame();  // its components have started
  }
  void RunFrames(int count) { engine().RunFrames(count); }

  // The button `name` under the active object `under` (a panel or canvas).
  static engine::UiButton& ButtonUnder(const std::string& under, const std::string& name) {
    engine::GameObject* root = engine::FindObject(under);
    EXPECT_NE(root, nullptr) << under;
    engine::GameObject* object = root ? root->FindChild(name) : nullptr;
    EXPECT_NE(object, nullptr) << under << "/" << name;
    engine::UiButton* button = object ? object->GetComponent<engine::UiButton>() : nullptr;
    EXPECT_NE(button, nullptr) << under << "/" << name;
    return *button;
  }
  // Where the button is drawn: a frame lays out what the last one changed, as the player sees it.
  engine::Vec2 CentreOf(engine::UiButton& button) {
    engine().Frame();
    return button.rectTransform()->screenRect().center();
  }

  // A mouse click in the middle of the button, as the player makes it.
  void Click(engine::UiButton& button) {
    const engine::Vec2 at = CentreOf(button);
    Queue(engine::InputEvent::MouseMove(at));
    Queue(engine::InputEvent::MouseDown(at));
    engine().Frame();
    Queue(engine::InputEvent::MouseUp(at));
    engine().Frame();
  }
  void Click(const std::string& under, const std::string& name) { Click(ButtonUnder(under, name)); }
  void Tap(engine::UiButton& button) {
    const engine::Vec2 at = CentreOf(button);
    Queue(engine::InputEvent::TouchBegin(1, at));
    engine().Frame();
    Queue(engine::InputEvent::TouchEnd(1, at));
    engine().Frame();
  }
  void Key(engine::Key key) {
    Queue(engine::InputEvent::KeyDown(key));
    engine().Frame();
    Queue(engine::InputEvent::KeyUp(key));
    engine().Frame();
  }
  void Queue(const engine::InputEvent& e) { session_->input().Queue(e); }

  void TearDown() override { session_.reset(); }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::unique_ptr<GameSession> session_;
  std::vector<std::string> loaded_;
};
