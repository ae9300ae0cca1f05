/*
 * Registers the four start-up scenes, each with a function that builds its content from scratch.
 * The builders share a pattern: first the backdrop, then a canvas above it, then the widgets, and
 * components that are given pointers to those widgets. What happens next is left to the components
 * and button handlers; on the title screen, for instance, Play asks `MyLoader` for the main menu
 * and Quit opens the exit confirmation scene.
 */
#include "game/scenes/StartupScenes.h"

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "game/app/CanvasFirstButton.h"
#include "game/app/InitLoad.h"
#include "game/app/InitWaitScreen.h"
#include "game/progression/BackToTitle.h"
#include "game/progression/IosAndroidStart.h"
#include "game/progression/LoaderProgress.h"
#include "game/progression/MyLoader.h"
#include "game/progression/PrivacyAgreement.h"
#include "game/progression/RateApp.h"
#include "game/progression/SceneNames.h"
#include "game/progression/WhatsNew.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/TitleBackdrop.h"
#include "game/scenes/UiParts.h"

using engine::GameObject;
using engine::TextAnchor;

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};

void BuildWaitScreen() {
  TitleBackdrop::Build();
  GameObject& canvas = UiParts::Canvas("WaitCanvas", 0);
  TitleBackdrop::Wordmark(canvas, 80);
  canvas.AddComponent<InitWaitScreen>();
}

// The status line is fixed text. The work is done by the two components on a separate "Start"
// object, the first of which is given the manager templates.
void BuildPreload(const std::vector<engine::Template>& managers) {
  TitleBackdrop::Build();
  GameObject& canvas = UiParts::Canvas("PreloadCanvas", 0);
  TitleBackdrop::Wordmark(canvas, 80);
  MenuParts::Label(canvas.transform(), "Status", "STARTING ENGINES", {0.5f, 0.0f}, {0, 90}, {600, 40}, 26,
                   TextAnchor::MiddleCenter, MenuParts::kMuted);
  GameObject* start = engine::CreateObject("Start");
  start->AddComponent<InitLoad>()->startupTemplates = managers;
  start->AddComponent<IosAndroidStart>();
}

// The component is placed on the canvas that also holds the buttons, so the raw `agreement`
// pointer in the handlers lives as long as the buttons that call them.
void BuildAgreement() {
  TitleBackdrop::Build();
  GameObject& canvas = UiParts::Canvas("AgreementCanvas", 0);
  auto* agreement = canvas.AddComponent<PrivacyAgreement>();
  agreement->myCanvas = &canvas;
  engine::Transform& card = MenuParts::Card(canvas.transform(), "Card", kCentre, {0, 0}, {820, 470}).transform();
  MenuParts::Label(card, "Title", "YOUR PRIVACY", {0.5f, 1.0f}, {0, -60}, {760, 60}, 46);
  MenuParts::Label(card, "Body",
                   "STRADA KEEPS YOUR PROGRESS, COINS AND RECORDS ON THIS COMPUTER. TO PLAY, PLEASE ACCEPT THE "
                   "PRIVACY POLICY. YOU CAN READ IT FIRST IN YOUR BROWSER.",
                   {0.5f, 0.5f}, {0, 40}, {720, 150}, 26, TextAnchor::MiddleCenter, MenuParts::kMuted);
  engine::UiButton& accept = MenuParts::Button(card, "Accept", "ACCEPT", {0.5f, 0.0f}, {0, 150}, {360, 72}, 32);
  engine::UiButton& read = MenuParts::Button(card, "Read", "READ POLICY", {0.5f, 0.0f}, {-190, 60}, {340, 56}, 24);
  engine::UiButton& decline = MenuParts::Button(card, "Decline", "DECLINE AND QUIT", {0.5f, 0.0f}, {190, 60}, {340, 56}, 24);
  // The order counts: the agreement is marked as done before the move to the next scene is
  // requested.
  accept.onClick.Subscribe([agreement] {
    agreement->AgreementDone();
    agreement->LoadOnwardsDelayed();
  });
  read.onClick.Subscribe([agreement] { agreement->OpenURL(); });
  decline.onClick.Subscribe([agreement] { agreement->AgreementCancel(); });
  // Accept gets the focus first, so a key or gamepad press does not quit by accident.
  canvas.AddComponent<CanvasFirstButton>()->firstSelected = &accept;
}

// The notice shows itself the first time; its button hands the focus back to `next`.
GameObject& BuildWhatsNew(GameObject& canvas, engine::UiButton& next) {
  GameObject& panel = MenuParts::Panel(canvas.transform(), "WhatsNew");
  // The component goes on the canvas, which stays active, and not on the panel, which is switched
  // off below and could not bring itself back.
  auto* notice = canvas.AddComponent<WhatsNew>();
  notice->whatsNew = &panel;
  // Later children are drawn over earlier ones, so the shade has to come before the card.
  MenuParts::Shade(panel.transform(), engine::Color(0.0f, 0.0f, 0.03f, 0.6f));
  engine::Transform& card = MenuParts::Card(panel.transform(), "Card", kCentre, {0, 0}, {760, 420}).transform();
  MenuParts::Label(card, "Title", "NEW HIGHWAYS", {0.5f, 1.0f}, {0, -55}, {700, 60}, 46, TextAnchor::MiddleCenter, MenuParts::kAccent);
  MenuParts::Label(card, "Body",
                   "FIVE NEW STAGES WAIT AT THE END OF THE ROAD:\nCHOPPER CHASE, DUSK AND DAWN, NOWHERE BRIDGE,\n"
                   "DEVILS PLAINS AND MISTY HILLS.",
                   kCentre, {0, 20}, {700, 160}, 26);
  engine::UiButton& ok = MenuParts::Button(card, "Ok", "GREAT", {0.5f, 0.0f}, {0, 70}, {300, 64});
  engine::Ref<engine::UiButton> nextRef = &next;
  // Closes the notice first and then moves the selection, since the button that had it is now
  // hidden. Without this, keyboard and gamepad players would have nothing selected. The UI system
  // may be absent, hence the test.
  ok.onClick.Subscribe([notice, nextRef] {
    notice->ButtonClick();
    if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->SetSelected(nextRef.get());
  });
  panel.AddComponent<CanvasFirstButton>()->firstSelected = &ok;
  // Switched off only when everything in it is in place; the notice component decides whether to
  // show it.
  panel.SetActive(false);
  return panel;
}

// Text and bar share a box 70 high: the text fills the part from 40 to 70 and the bar lies from 8
// to 20. The component sits on the box it is given as `display`, and the bar starts empty.
void BuildLoadingLine(engine::Transform& parent) {
  GameObject& display = UiParts::Element(parent, "Loading", {0.5f, 0.0f}, kCentre, {0, 120}, {640, 70});
  auto* progress = display.AddComponent<LoaderProgress>();
  progress->display = &display;
  progress->percent = &MenuParts::Label(display.transform(), "Percent", "LOADING", {0.5f, 1.0f}, {0, -15}, {640, 30}, 22,
                                        TextAnchor::MiddleCenter, MenuParts::kMuted);
  progress->bar = &MenuParts::Bar(display.transform(), "Bar", {0.5f, 0.0f}, {0, 14}, {640, 12}, MenuParts::kAccent);
  progress->bar->fillAmount = 0.0f;
}

// The parts are built in the order they depend on each other: the play button comes before the
// notice, which hands the focus back to it, and the notice before `RateApp`, which is given its
// panel.
void BuildTitle() {
  TitleBackdrop::Build();
  GameObject& canvas = UiParts::Canvas("TitleCanvas", 0);
  engine::Transform& top = canvas.transform();
  TitleBackdrop::Wordmark(canvas, 150);
  // The two buttons have a panel of their own so that Play can hide both at once while the
  // wordmark and the loading line stay in view.
  GameObject& buttons = MenuParts::Panel(top, "Buttons");
  engine::UiButton& play = MenuParts::Button(buttons.transform(), "Play", "PLAY", kCentre, {0, -60}, {360, 80}, 38);
  engine::UiButton& quit = MenuParts::Button(buttons.transform(), "Quit", "QUIT", kCentre, {0, -160}, {360, 64});
  engine::Ref<GameObject> buttonsRef = &buttons;
  play.onClick.Subscribe([buttonsRef] {
    // Tested before the buttons are hidden. The other way round, a missing loader would leave the
    // player on a screen without Play or Quit.
    if (!MyLoader::Instance) return;
    if (buttonsRef) buttonsRef->SetActive(false);
    MyLoader::Instance->LoadLevelAsync(SceneNames::kMainMenu);
  });
  quit.onClick.Subscribe([] { engine::Engine::Get().scenes().LoadScene(SceneNames::kConfirmExit); });
  buttons.AddComponent<CanvasFirstButton>()->firstSelected = &play;
  BuildLoadingLine(top);

  engine::UiButton& rate = MenuParts::Button(top, "Rate", "RATE STRADA", {1.0f, 0.0f}, {-170, 50}, {280, 56}, 24);
  // Comes after the buttons so that the notice and its shade lie over them.
  GameObject& whatsNew = BuildWhatsNew(canvas, play);
  // Leads to the same confirmation scene as the Quit button, so both ways out ask first.
  canvas.AddComponent<BackToTitle>()->whereTo = SceneNames::kConfirmExit;
  auto* rating = canvas.AddComponent<RateApp>();
  rating->rateButton = &rate.gameObject();
  rating->overlaps = {&whatsNew};
  rate.onClick.Subscribe([rating] { rating->RatePls(); });
  MenuParts::Label(top, "Version", std::string("VERSION ") + STRADA_VERSION, {0.0f, 0.0f}, {150, 30}, {240, 30}, 18,
                   TextAnchor::MiddleLeft, MenuParts::kMuted);
}

}  // namespace

void StartupScenes::RegisterAll(engine::SceneManager& scenes, const std::vector<engine::Template>& managers) {
  scenes.Register(SceneNames::kStartUp, [](engine::Scene&) { BuildWaitScreen(); });
  // Only this scene needs the templates. The list is captured by reference and read when the scene
  // is built, not when it is registered.
  scenes.Register(SceneNames::kPreload, [&managers](engine::Scene&) { BuildPreload(managers); });
  scenes.Register(SceneNames::kAgreement, [](engine::Scene&) { BuildAgreement(); });
  scenes.Register(SceneNames::kTitle, [](engine::Scene&) { BuildTitle(); });
}
