// The start-up scenes' small helpers on a plain UI scene: the first focused button, objects
// hidden in this build, and the consent screen's fallback button.
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "game/app/ATTFailSafe.h"
#include "game/app/CanvasFirstButton.h"
#include "game/app/EditorOnly.h"
#include "game/scenes/UiParts.h"
#include "game/support/GameFixture.h"

namespace {

// Builds a canvas in code instead of loading a scene, so each helper is tested without the rest of
// the start-up. The fixture brings its own UI system and hands it to the engine, which sets the
// order in which things are taken down.
class StartupHelpersTest : public GameFixture {
 protected:
  StartupHelpersTest() {
    engine().AddSystem(ui_);
    canvas_ = &UiParts::Canvas("Canvas", 0);
  }
  ~StartupHelpersTest() override {
    // ui_ is a member here and is destroyed before the base class, so the objects must go first
    // and the system must then be taken out of the engine, or the engine would be left with a dead
    // pointer.
    engine().Shutdown();
    engine().RemoveSystem(ui_);
  }
  engine::UiButton& Button(const char* name, float y) {
    return UiParts::Button(canvas_->transform(), name, name, {0.0f, y});
  }

  engine::UiSystem ui_;
  engine::GameObject* canvas_ = nullptr;
};

TEST_F(StartupHelpersTest, TheFirstButtonIsSelectedWhenThePanelIsEnabled) {
  Button("Top", 100);
  // Neither the first made nor the topmost, so only firstSelected can explain its getting the
  // focus.
  engine::UiButton& second = Button("Second", 0);
  engine::GameObject* panel = nullptr;
  {
    // Holds back the activation until the block closes, so that firstSelected is already set when
    // the component is enabled.
    engine::ActivationBatch asABuilderDoes(engine());
    panel = engine::CreateObject("Panel", &canvas_->transform());
    panel->AddComponent<CanvasFirstButton>()->firstSelected = &second;
  }
  RunFrames(1);
  EXPECT_EQ(ui_.selected(), &second);
  // Clears the focus, so the check below can't pass on the earlier selection. No frame runs after
  // SetActive(true): enabling alone must select the button.
  ui_.SetSelected(nullptr);
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(ui_.selected(), &second) << "again on every enable";
}

TEST_F(StartupHelpersTest, EditorAndIosObjectsAreHidden) {
  engine::GameObject* tool = engine::CreateObject("Tool");
  engine::GameObject* restore = engine::CreateObject("RestorePurchases");
  {
    // Both lists have to be filled before the component wakes, hence the batch.
    engine::ActivationBatch asABuilderDoes(engine());
    auto* hide = engine::CreateObject("Hider")->AddComponent<EditorOnly>();
    hide->editorOnly = {tool};
    hide->iosOnly = {restore};
  }
  RunFrames(1);
  EXPECT_FALSE(tool->activeSelf());
  EXPECT_FALSE(restore->activeSelf());
}

TEST_F(StartupHelpersTest, TheFallbackButtonWaitsOneFrame) {
  engine::UiButton& fallback = Button("Fallback", 0);
  auto* failSafe = canvas_->AddComponent<ATTFailSafe>();
  failSafe->failSafeButton = &fallback;
  // Two single frames instead of one call for both, so the state in between can be checked.
  RunFrames(1);
  EXPECT_EQ(failSafe->readyAt, 0.0f);
  RunFrames(1);
  EXPECT_TRUE(fallback.interactable());
}

}  // namespace
