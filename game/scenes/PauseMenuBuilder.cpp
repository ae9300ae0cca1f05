/*
 * Builds the pause canvas as three sibling layers under one root: a dimming panel with the title,
 * a column of buttons, and an options page. The Strada_OptionsHandler on the root is the hub: the
 * menu buttons call it, and it receives pointers to the three layers so it can switch them. Radio
 * and sound buttons bypass it and talk to SoundManager, which they look up again at each click.
 * Build wires everything first and hides the layers last, returning a root that is itself still
 * active.
 */
#include "game/scenes/PauseMenuBuilder.h"

#include "engine/core/Objects.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include <tuple>

#include "game/app/RadioIcon.h"
#include "game/app/SoundManager.h"
#include "game/core/Strada_Controller_Type.h"
#include "game/core/Strada_OptionsHandler.h"
#include "game/scenes/SoundOptionsBuilder.h"
#include "game/scenes/UiParts.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {

// The radio: the current station's badge beside the caption; it steps to the next station.
void BuildRadio(engine::Transform& parent, const engine::Vec2& position) {
  // The leading spaces push the caption to the right, clear of the badge that sits at the button's
  // left edge.
  engine::UiButton& radio = UiParts::Button(parent, "Radio", "     RADIO", position);
  GameObject& badge = UiParts::Element(radio.transform(), "Station", {0.0f, 0.5f}, {0.0f, 0.5f}, {14, 0}, {52, 52});
  auto* image = badge.AddComponent<engine::Image>();
  // The badge lies on top of the button, so it must not catch the pointer itself; a press on it
  // then still counts for the button.
  image->raycastTarget = false;
  auto* icon = badge.AddComponent<RadioIcon>();
  icon->image = image;
  icon->button = &radio;
  radio.onClick.Subscribe([] {
    if (SoundManager::Instance) SoundManager::Instance->ChangeMusic();
  });
}

// Sound on and off, and whether the sound goes on while the game is in the background.
void BuildSoundSwitches(engine::Transform& parent) {
  // Both tuples need the same element types, or the braced list would not compile. The two
  // switches share a row, 160 units either side of the centre.
  for (const auto& [name, caption, positive, x] : {std::tuple{"SoundOn", "SOUND ON", true, -160.0f},
                                                   std::tuple{"SoundOff", "SOUND OFF", false, 160.0f}}) {
    SoundOptionsBuilder::MakeSwitch(UiParts::Button(parent, name, caption, {x, 140}), positive, false);
  }
  // Created without a caption because the lambda below writes it. At y = -220 it sits beneath the
  // BACK button, which Build places at -140.
  engine::UiButton& background = UiParts::Button(parent, "SoundInBackground", "", {0, -220});
  background.gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {620.0f, 64.0f};
  engine::Text* label = background.gameObject().GetComponentInChildren<engine::Text>();
  // Captures the label pointer by value, so the copy stored in the click listener still works
  // after this function has returned. Without a SoundManager the text reads OFF.
  auto caption = [label] {
    const bool keep = SoundManager::Instance && SoundManager::Instance->soundInBackground;
    label->text = keep ? "SOUND IN BACKGROUND: ON" : "SOUND IN BACKGROUND: OFF";
  };
  caption();
  // Flips the setting, then reads it back from the manager, so the label shows the stored state
  // and not an assumed one. With no manager the click leaves OFF in place.
  background.onClick.Subscribe([caption] {
    if (SoundManager::Instance) SoundManager::Instance->SetSoundInBackground(!SoundManager::Instance->soundInBackground);
    caption();
  });
}

}  // namespace

GameObject& PauseMenuBuilder::Build() {
  GameObject& root = UiParts::Canvas("PauseCanvas", 10);
  // The listeners below keep this raw pointer. The buttons that own them hang under the same root
  // as the handler, so neither side is built to outlive the other.
  auto* options = root.AddComponent<Strada_OptionsHandler>();
  engine::Transform& top = root.transform();

  // The dimming panel and the buttons are siblings, not parent and child, so either can be shown
  // without the other.
  GameObject& menu = *engine::CreateObject("PausedMenu", &top);
  menu.AddComponent<engine::RectTransform>()->Stretch();
  menu.AddComponent<engine::Image>(Color(0.0f, 0.0f, 0.05f, 0.6f));
  GameObject& title = UiParts::Element(menu.transform(), "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 235}, {600, 90});
  UiParts::Label(title.transform(), "Text", "PAUSED", 72, TextAnchor::MiddleCenter);

  GameObject& buttons = *engine::CreateObject("PausedButtons", &top);
  buttons.AddComponent<engine::RectTransform>()->Stretch();
  // The column steps down by 76 units: 130, 54, -22, -98, -174, -250. The radio takes the fifth
  // place, so a new button means shifting the ones after it.
  auto& resume = UiParts::Button(buttons.transform(), "Resume", "RESUME", {0, 130});
  auto& restart = UiParts::Button(buttons.transform(), "Restart", "RESTART", {0, 54});
  auto& camera = UiParts::Button(buttons.transform(), "Camera", "CHANGE CAMERA", {0, -22});
  auto& settings = UiParts::Button(buttons.transform(), "Options", "OPTIONS", {0, -98});
  BuildRadio(buttons.transform(), {0, -174});
  auto& menuButton = UiParts::Button(buttons.transform(), "MainMenu", "MAIN MENU", {0, -250});

  GameObject& optionsMenu = *engine::CreateObject("OptionsMenu", &top);
  optionsMenu.AddComponent<engine::RectTransform>()->Stretch();
  BuildSoundSwitches(optionsMenu.transform());
  GameObject& note = UiParts::Element(optionsMenu.transform(), "Note", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {700, 60});
  UiParts::Label(note.transform(), "Text", "STEER WITH ARROWS, A AND D OR THE SCREEN HALVES", 26, TextAnchor::MiddleCenter);
  for (const auto& [name, caption, type, x] : {std::tuple{"Keypad", "KEYPAD", controllerType::keypad, -160.0f},
                                               std::tuple{"Tilt", "TILT", controllerType::accelerometer, 160.0f}}) {
    auto& button = UiParts::Button(optionsMenu.transform(), name, caption, {x, -40});
    // Each button carries its own component with its own control type, and its listener captures
    // that component, so the two choices need no shared switch here.
    auto* choice = button.gameObject().AddComponent<Strada_Controller_Type>();
    choice->_controllerType = type;
    choice->sprite = &button;
    button.onClick.Subscribe([choice] { choice->OnClick(); });
  }
  auto& back = UiParts::Button(optionsMenu.transform(), "Back", "BACK", {0, -140});

  resume.onClick.Subscribe([options] { options->ResumeGame(); });
  restart.onClick.Subscribe([options] { options->RestartGame(); });
  camera.onClick.Subscribe([options] { options->ChangeCamera(); });
  settings.onClick.Subscribe([options] { options->OptionsMenu(true); });
  menuButton.onClick.Subscribe([options] { options->MainMenu(); });
  back.onClick.Subscribe([options] { options->OptionsMenu(false); });

  options->pausedMenu = &menu;
  options->pausedButtons = &buttons;
  options->optionsMenu = &optionsMenu;
  // Only the layers are switched off. The root has to stay active, because the handler that brings
  // them back lives on it.
  menu.SetActive(false);
  buttons.SetActive(false);
  optionsMenu.SetActive(false);
  return root;
}
