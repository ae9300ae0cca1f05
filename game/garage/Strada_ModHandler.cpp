/*
 * Runs the garage's modification panel by passing choices to the active applier and showing its
 * values. An operation looks the applier up afresh, changes one setting and calls UpdateStats,
 * which applies and stores it; with no active car it does nothing. Going the other way, Update
 * polls the applier each frame, so bars and labels follow a change without being told. BuyProperty
 * only takes the money and records ownership, and the calling button applies the bought item
 * separately.
 */
#include "game/garage/Strada_ModHandler.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "engine/store/Prefs.h"
#include "game/assets/Strada_Wheels.h"
#include "game/garage/Strada_ModApplier.h"
#include "game/progression/StoreKeys.h"

namespace {

const engine::Color kChosenClass{0.65f, 1.0f, 0.0f, 1.0f};
// Share of the remaining gap closed per second: a frame of 0.02 s moves a bar by 0.1 of the gap.
constexpr float kBarRate = 5.0f;
// Divides speeds for the bars: 220 shows as about 0.63.
constexpr float kSpeedScale = 350.0f;
// Divides the handling and brake helpers for the bars: 4 shows as 0.4.
constexpr float kHelperScale = 10.0f;

engine::Image* ImageOf(const engine::Ref<engine::UiButton>& button) {
  const engine::UiButton* b = button.get();
  return b ? b->gameObject().GetComponent<engine::Image>() : nullptr;
}

// Moves the bar by a share of the gap, so it slows as it nears the target: from 0.4 towards 0.6, a
// step of 0.5 gives 0.5. The value is set without notifying, as this is display and not player
// input.
void MoveBar(const engine::Ref<engine::Slider>& bar, float target, float step) {
  engine::Slider* slider = bar.get();
  if (!slider) return;
  slider->SetValueWithoutNotify(slider->value() + (target - slider->value()) * step);
}

void ShowLevel(const engine::Ref<engine::Text>& label, int value, engine::RuntimeState<int, -1>& shown) {
  engine::Text* text = label.get();
  // `shown` starts at -1, so level 0 is written the first time. It stays unchanged while the label
  // is missing, so a label set later still gets its text.
  if (!text || value == shown) return;
  shown = value;
  text->text = std::to_string(value);
}

void ShowOption(const engine::Ref<engine::Text>& label, bool on, engine::RuntimeState<int, -1>& shown) {
  engine::Text* text = label.get();
  // Stored as 1 or 0 so that -1 can mean nothing written yet, and an option that is off still gets
  // its "OFF".
  const int value = on ? 1 : 0;
  if (!text || value == shown) return;
  shown = value;
  text->text = on ? "ON" : "OFF";
}

}  // namespace

void Strada_ModHandler::Awake() {
  // Has to happen before CheckButtonColors first tints a button, or the tint would be taken for
  // the normal colour. One colour serves all three class buttons.
  if (const engine::Image* image = ImageOf(bodyPaintButton)) orgButtonColor = image->color;
}

void Strada_ModHandler::OnEnable() {
  engine::GameObject* chosen = defaultClass.get();
  if (!chosen) return;
  for (const engine::Ref<engine::GameObject>* panel : {&colorClass, &wheelClass, &upgradesClass}) {
    // ChooseClass toggles, so calling it while the default panel is already open would close it;
    // any open panel therefore leaves the state alone.
    if (*panel && (*panel)->activeSelf()) return;
  }
  ChooseClass(chosen);
  CheckButtonColors(ButtonOf(chosen));
}

// Expects a panel that is set: a null argument would match the first class left unset.
engine::UiButton* Strada_ModHandler::ButtonOf(const engine::GameObject* classPanel) const {
  if (classPanel == colorClass.get()) return bodyPaintButton.get();
  if (classPanel == wheelClass.get()) return rimButton.get();
  if (classPanel == upgradesClass.get()) return upgradeButton.get();
  return nullptr;
}

Strada_ModApplier* Strada_ModHandler::Applier() const { return Strada_ModApplier::Active(); }

void Strada_ModHandler::Update() {
  // Looked up every frame, because another car may have become the active one.
  currentApplier = Applier();
  const Strada_ModApplier* applier = currentApplier.get();
  if (!applier) return;
  // Capped at 1 so that a slow frame can't overshoot: 0.3 s x 5 = 1.5 would carry the bars past
  // their targets.
  const float step = std::clamp(engine::Engine::Get().clock().deltaTime() * kBarRate, 0.0f, 1.0f);
  MoveBar(speedBar, applier->maxSpeed / kSpeedScale, step);
  MoveBar(handlingBar, applier->highwaySteeringHelper / kHelperScale, step);
  MoveBar(brakeBar, applier->highwayBrakingHelper / kHelperScale, step);
  MoveBar(maxSpeedBar, applier->maxUpgradeSpeed / kSpeedScale, step);
  MoveBar(maxHandlingBar, applier->maxUpgradeHandling / kHelperScale, step);
  MoveBar(maxBrakeBar, applier->maxUpgradeBrake / kHelperScale, step);
  ShowLevels(*applier);
}

void Strada_ModHandler::ShowLevels(const Strada_ModApplier& applier) {
  ShowLevel(speedUpgradeLevel, applier.speedLevel(), shownSpeed_);
  ShowLevel(handlingUpgradeLevel, applier.handlingLevel(), shownHandling_);
  ShowLevel(brakeUpgradeLevel, applier.brakeLevel(), shownBrake_);
  ShowOption(nosUpgradeLevel, applier.isNOSPurchased, shownNos_);
  ShowOption(turboUpgradeLevel, applier.isTurboPurchased, shownTurbo_);
}

void Strada_ModHandler::ChooseClass(engine::GameObject* activeClass) {
  engine::GameObject* classes[] = {colorClass.get(), wheelClass.get(), upgradesClass.get()};
  // Checked before anything is switched, so a wrong object doesn't close the open panel.
  if (!activeClass || std::find(std::begin(classes), std::end(classes), activeClass) == std::end(classes)) return;
  for (engine::GameObject* panel : classes) {
    if (!panel) continue;
    // Choosing the open panel closes it and leaves none open; choosing another opens that one and
    // closes the rest.
    panel->SetActive(panel == activeClass ? !panel->activeSelf() : false);
  }
}

void Strada_ModHandler::CheckButtonColors(engine::UiButton* activeButton) {
  // All three are reset before the chosen one is tinted, since the chosen button is normally among
  // them. A null button just clears the tint.
  for (const engine::Ref<engine::UiButton>* button : {&bodyPaintButton, &rimButton, &upgradeButton}) {
    if (engine::Image* image = ImageOf(*button)) image->color = orgButtonColor;
  }
  if (engine::Image* image = ImageOf(activeButton)) image->color = kChosenClass;
}

void Strada_ModHandler::ChangeChassisColor(const engine::Color& color) {
  if (Strada_ModApplier* applier = Applier()) {
    applier->bodyColor = color;
    // Paints the shell and stores the colour under the car's key.
    applier->UpdateStats();
  }
}

engine::Color Strada_ModHandler::getChassisColor() const {
  const Strada_ModApplier* applier = Applier();
  // White stands in while no car is active.
  return applier ? applier->bodyColor : engine::Color(1.0f);
}

void Strada_ModHandler::ChangeWheels(int wheelIndex) {
  Strada_ModApplier* applier = Applier();
  const Strada_Wheels* catalogue = Strada_Wheels::Instance();
  const Strada_Wheels::Wheels* entry = catalogue ? catalogue->At(wheelIndex) : nullptr;
  // An index without a catalogue entry changes nothing, so the car keeps its present wheels.
  if (!applier || !entry) return;
  // Both fields must change together: the applier notices a new wheel by its index and fits the
  // template.
  applier->wheelIndex = wheelIndex;
  applier->selectedWheel = entry->wheel;
  applier->UpdateStats();
}

int Strada_ModHandler::getWheelIndex() const {
  const Strada_ModApplier* applier = Applier();
  return applier ? applier->wheelIndex : 0;
}

// The member pointers name one level's getter and setter, so the three level upgrades share this
// code. It takes no money; the button does that.
void Strada_ModHandler::Upgrade(int (Strada_ModApplier::*level)() const, void (Strada_ModApplier::*set)(int)) {
  Strada_ModApplier* applier = Applier();
  if (!applier) return;
  // From 4 the level goes to 5; at 5 the next would be 6, so the setter isn't called.
  if ((applier->*level)() + 1 <= Strada_ModApplier::kMaxLevel) (applier->*set)((applier->*level)() + 1);
  applier->UpdateStats();
}

void Strada_ModHandler::UpgradeSpeed() { Upgrade(&Strada_ModApplier::speedLevel, &Strada_ModApplier::SetSpeedLevel); }
void Strada_ModHandler::UpgradeHandling() {
  Upgrade(&Strada_ModApplier::handlingLevel, &Strada_ModApplier::SetHandlingLevel);
}
void Strada_ModHandler::UpgradeBrake() { Upgrade(&Strada_ModApplier::brakeLevel, &Strada_ModApplier::SetBrakeLevel); }

void Strada_ModHandler::UpgradeNOS() {
  if (Strada_ModApplier* applier = Applier()) {
    // Setting the flag again is harmless, which lets a button re-apply an option already bought.
    applier->isNOSPurchased = true;
    applier->UpdateStats();
  }
}

void Strada_ModHandler::UpgradeTurbo() {
  if (Strada_ModApplier* applier = Applier()) {
    applier->isTurboPurchased = true;
    applier->UpdateStats();
  }
}

void Strada_ModHandler::ChangeExtras() {
  if (Strada_ModApplier* applier = Applier()) {
    applier->BrowseExtras();
    // BrowseExtras only changes what is shown; this stores the choice.
    applier->UpdateStats();
  }
}

void Strada_ModHandler::ChangeExtras(int id) {
  if (Strada_ModApplier* applier = Applier()) {
    // Taken unchecked: an id that matches no extra hides them all.
    applier->extraID = id;
    applier->UpdateStats();
  }
}

// Expects the complete key, car name included, as the buttons build it.
void Strada_ModHandler::BuyProperty(int price, std::string_view prefsKey) {
  StoreKeys::Currency.Add(-price);
  // The buttons test only that the key exists, but the wheel achievement needs a value above 0, so
  // 1 serves both.
  engine::Prefs::SetInt(prefsKey, 1);
}
