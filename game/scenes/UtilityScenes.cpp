/*
 * Registers a builder function for each of three small scenes under its scene name. The builders
 * create their objects through the engine and ignore the Scene they are handed. The advert break
 * and the quit question both put a canvas over the title backdrop, and the components added to it
 * do the work from then on.
 */
#include "game/scenes/UtilityScenes.h"

#include <functional>
#include <string>

#include "engine/core/Objects.h"
#include "engine/ui/UiButton.h"
#include "game/app/CanvasFirstButton.h"
#include "game/garage/ButtonHelper.h"
#include "game/progression/BackToTitle.h"
#include "game/progression/BlankLoader.h"
#include "game/progression/LoadTargetLevel.h"
#include "game/progression/SceneNames.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/TitleBackdrop.h"
#include "game/scenes/UiParts.h"

using engine::GameObject;
using engine::TextAnchor;

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};

void BuildBlankLoader() { engine::CreateObject("BlankLoader")->AddComponent<BlankLoader>(); }

void BuildAdBreak() {
  TitleBackdrop::Build();
  GameObject& canvas = UiParts::Canvas("AdBreakCanvas", 0);
  MenuParts::Label(canvas.transform(), "Title", "BACK ON THE ROAD IN", kCentre, {0, 60}, {800, 60}, 40);
  auto* target = canvas.AddComponent<LoadTargetLevel>();
  // The counter starts empty, and LoadTargetLevel is given a pointer to the text.
  target->counter = &MenuParts::Label(canvas.transform(), "Counter", "", kCentre, {0, -30}, {300, 110}, 96,
                                      TextAnchor::MiddleCenter, MenuParts::kAccent);
}

// A card with a question and its two answers; Escape answers "no".
void BuildQuestion(const std::string& title, const std::string& body, const std::string& yes, const std::string& no,
                   const std::string& noScene, const std::function<void(ButtonHelper&)>& onYes) {
  TitleBackdrop::Build();
  GameObject& canvas = UiParts::Canvas("QuestionCanvas", 0);
  auto* helper = canvas.AddComponent<ButtonHelper>();
  // Takes the same scene as the "no" button, so both ways of declining end in the same place.
  canvas.AddComponent<BackToTitle>()->whereTo = noScene;
  engine::Transform& card = MenuParts::Card(canvas.transform(), "Card", kCentre, {0, 0}, {760, 380}).transform();
  MenuParts::Label(card, "Title", title, {0.5f, 1.0f}, {0, -60}, {700, 60}, 46);
  MenuParts::Label(card, "Body", body, kCentre, {0, 20}, {680, 110}, 26, TextAnchor::MiddleCenter, MenuParts::kMuted);
  engine::UiButton& answerNo = MenuParts::Button(card, "No", no, {0.5f, 0.0f}, {-170, 70}, {300, 64});
  // `noScene` is captured by value because the parameter may refer to a temporary string that is
  // gone before the click. `helper` is a plain pointer to a component on the same canvas as the
  // button.
  answerNo.onClick.Subscribe([helper, noScene] { helper->GoTo(noScene); });
  // The harmless answer is selected first, so confirming without moving the selection does not
  // trigger "yes".
  canvas.AddComponent<CanvasFirstButton>()->firstSelected = &answerNo;
  // The answers stand 340 apart and are 300 wide, which leaves a gap of 40 between them.
  engine::UiButton& answerYes = MenuParts::Button(card, "Yes", yes, {0.5f, 0.0f}, {170, 70}, {300, 64});
  // Copies `onYes` into the handler, since the caller's function object may not outlive this call.
  answerYes.onClick.Subscribe([helper, onYes] { onYes(*helper); });
}

void BuildConfirmExit() {
  BuildQuestion("QUIT STRADA?", "YOUR COINS, CARS AND RECORDS ARE SAVED.", "QUIT", "KEEP PLAYING", SceneNames::kMainMenu,
                [](ButtonHelper& helper) { helper.ExitToSystem(); });
}

}  // namespace

void UtilityScenes::RegisterAll(engine::SceneManager& scenes) {
  scenes.Register(SceneNames::kBlankLoader, [](engine::Scene&) { BuildBlankLoader(); });
  scenes.Register(SceneNames::kAdBreak, [](engine::Scene&) { BuildAdBreak(); });
  scenes.Register(SceneNames::kConfirmExit, [](engine::Scene&) { BuildConfirmExit(); });
}
