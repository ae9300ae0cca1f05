/*
 * Turns a car's stored modification choices into driving values, paint, wheels and visible parts.
 * Awake records the level-0 values and loads the store. OnEnable then makes this applier the
 * active one and runs UpdateStats, which blends each value from its level, applies the looks and
 * writes the choices back. Update passes speed and steering to the controller each frame, while
 * FixedUpdate adds the braking help itself. Code that changes a level, colour, wheel or option
 * from outside must call UpdateStats afterwards for it to take effect and be stored.
 */
#include "game/garage/Strada_ModApplier.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/ModelBounds.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/assets/Strada_Wheels.h"
#include "game/garage/Strada_ModificationUpgrade.h"
#include "game/progression/StoreKeys.h"
#include "game/services/GPIds.h"
#include "game/services/GPManager.h"

namespace {

constexpr float kBrakeAssistFromKmh = 20.0f;
// 0.4 of the brake helper becomes deceleration: a helper of 4 at full brake input gives 4 x 0.4 =
// 1.6.
constexpr float kBrakeAssistShare = 1.0f / 2.5f;
constexpr float kGroundProbe = 10.0f;

// Shared by all appliers: set in OnEnable, given up in OnDisable, read through Active().
engine::Ref<Strada_ModApplier> activeApplier;

float Share(int level) { return std::clamp(static_cast<float>(level) / Strada_ModApplier::kMaxLevel, 0.0f, 1.0f); }

float Between(float level0, float level5, int level) { return level0 + (level5 - level0) * Share(level); }

// A copied car still names the original's parts: take the ones at the same places in the copy.
template <class T>
void Adopt(engine::Ref<T>& part, engine::Transform& root) {
  T* live = part.get();
  // An empty reference, or a part already under this car, needs no change, so running this on a
  // car that is no copy is harmless.
  if (!live || live->transform().IsChildOf(root)) return;
  // The original car is found by walking up from the part to its applier; without one there is no
  // place to match, and the reference is emptied rather than left on a foreign object.
  const auto* source = live->transform().gameObject().template GetComponentInParent<Strada_ModApplier>();
  engine::GameObject* counterpart = source ? engine::CounterpartIn(root, source->transform(), live->transform()) : nullptr;
  // A GameObject is the counterpart itself, while a component has to be looked up on it.
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    part = counterpart;
  } else {
    part = counterpart ? counterpart->GetComponent<T>() : nullptr;
  }
}

}  // namespace

Strada_ModApplier* Strada_ModApplier::Active() { return activeApplier.get(); }

void Strada_ModApplier::SetLevel(int& slot, int level) {
  // An invalid level leaves the slot as it was instead of being clamped: asking for 6 at level 4
  // keeps 4.
  if (level < 0 || level > kMaxLevel) return;
  slot = level;
}

void Strada_ModApplier::Awake() {
  // Has to come first: ShowExtra below switches the extras on and off, and on a copied car it
  // would otherwise act on the original's parts.
  AdoptCopiedParts();
  carController = gameObject().GetComponent<engine::VehicleController>();
  rigid = gameObject().GetComponent<engine::Rigidbody>();
  if (const engine::VehicleController* car = carController.get()) defMaxSpeed = car->maxspeed;
  // The helpers still hold the template's values here. UpdateStats overwrites them, so taking
  // these bases any later would build one upgrade on top of another.
  defHandling = highwaySteeringHelper;
  defMaxBrake = highwayBrakingHelper;
  LoadStored();
  ShowExtra();
}

void Strada_ModApplier::AdoptCopiedParts() {
  Adopt(bodyRenderer, transform());
  for (engine::Ref<engine::GameObject>& extra : extras) Adopt(extra, transform());
}

void Strada_ModApplier::LoadStored() {
  const std::string& car = gameObject().name();
  // Has() separates a car that never had a wheel chosen from one that chose index 0; the former
  // keeps its template wheels.
  if (const auto stored = StoreKeys::CarSelectedWheel.For(car); stored.Has()) {
    const Strada_Wheels* catalogue = Strada_Wheels::Instance();
    const Strada_Wheels::Wheels* entry = catalogue ? catalogue->At(stored.Get()) : nullptr;
    if (entry) {
      // Index and template are set together, and only for a valid entry, because ApplyWheels
      // compares the index but fits the template.
      wheelIndex = stored.Get();
      selectedWheel = entry->wheel;
    } else {
      engine::Log::Warning(std::string(stored.name()) + " names no wheel of the catalogue: the car keeps its own wheels");
    }
  }
  LoadStoredLevel(&Strada_ModApplier::SetSpeedLevel, StoreKeys::CarSpeedLevel.For(car).Get(), "SpeedLevel");
  LoadStoredLevel(&Strada_ModApplier::SetHandlingLevel, StoreKeys::CarHandlingLevel.For(car).Get(), "HandlingLevel");
  LoadStoredLevel(&Strada_ModApplier::SetBrakeLevel, StoreKeys::CarBrakeLevel.For(car).Get(), "BrakeLevel");
  // An unpainted car falls back to its stock colour, then to the tuning asset's default. A car
  // that can't be painted keeps the bodyColor it was built with.
  if (getColor) bodyColor = StoreKeys::CarBodyColor.For(car).Get(stockColor.value_or(Strada_StradaProperties::Instance()._defaultBodyColor));
  isNOSPurchased = StoreKeys::CarNOS.For(car).Get();
  isTurboPurchased = StoreKeys::CarTurbo.For(car).Get();
  extraID = StoreKeys::CarExtraID.For(car).Get();
}

void Strada_ModApplier::LoadStoredLevel(void (Strada_ModApplier::*set)(int), int stored, const char* what) {
  // Tested here although SetLevel refuses the same values, because SetLevel does so silently; a
  // stored 7 is logged and the level stays at its initial 0.
  if (stored < 0 || stored > kMaxLevel) {
    engine::Log::Warning(gameObject().name() + what + " holds " + std::to_string(stored) + ", outside 0 to 5: ignored");
    return;
  }
  (this->*set)(stored);
}

void Strada_ModApplier::OnEnable() {
  // Set before the rest, so the car enabled last wins even while another one is still enabled.
  activeApplier = this;
  TakeOverUpgradeButtons();
  UpdateStats();
  Ground();
}

void Strada_ModApplier::OnDisable() {
  // When the next car was enabled before this one is disabled, the reference already names that
  // car and must stay.
  if (activeApplier == this) activeApplier.reset();
}

// Reaches the buttons that exist when the car is enabled; a button enabled later fetches the
// active applier in its own OnEnable.
void Strada_ModApplier::TakeOverUpgradeButtons() {
  std::vector<Strada_ModificationUpgrade*> buttons;
  engine::FindObjectsOfType(buttons);
  for (Strada_ModificationUpgrade* button : buttons) button->applier = this;
}

// Sets the car at ride height above whatever lies below its first wheel. Without a controller, a
// wheel or a hit within the probe distance, the car stays where it is.
void Strada_ModApplier::Ground() {
  engine::VehicleController* car = carController.get();
  const engine::WheelCollider* wheel = car ? car->wheel(0) : nullptr;
  if (!wheel) return;
  const engine::Vec3 from = wheel->transform().position();
  // All layers but the car's own, so that the ray, which starts inside the car, doesn't hit the
  // car itself.
  const uint32_t others = ~(1u << static_cast<uint32_t>(gameObject().layer()));
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, -engine::axis::up, hit, kGroundProbe, others, engine::QueryTriggers::Ignore)) return;
  engine::Vec3 p = transform().position();
  // Ground height, plus the gap between the car's origin and the wheel, the wheel radius and half
  // the suspension travel: ground 0, gap 0.3, radius 0.35 and travel 0.2 give 0.75.
  p.y = hit.point.y + std::abs(p.y - from.y) + wheel->radius + 0.5f * wheel->suspensionDistance;
  transform().SetPosition(p);
}

void Strada_ModApplier::UpdateStats() {
  // Computed from the recorded level-0 values and never from the current ones, so repeated calls
  // give the same result.
  maxSpeed = Between(defMaxSpeed, maxUpgradeSpeed, speedLevel_);
  highwaySteeringHelper = Between(defHandling, maxUpgradeHandling, handlingLevel_);
  highwayBrakingHelper = Between(defMaxBrake, maxUpgradeBrake, brakeLevel_);
  ApplyPaint();
  if (engine::VehicleController* car = carController.get()) {
    car->useNOS = isNOSPurchased;
    car->useTurbo = isTurboPurchased;
  }
  ApplyWheels();
  // Before ReportFullyUpgraded, which reads the levels back from the store.
  StoreStats();
  ReportFullyUpgraded();
  ShowExtra();
}

void Strada_ModApplier::ApplyPaint() {
  engine::MeshRenderer* body = bodyRenderer.get();
  if (!body) {
    engine::Log::Error("Missing Body Renderer On ModApllier Component");
    return;
  }
  // The shell's material is its car's own (each car is built with one), so the wreck copy,
  // which shares it, wears the same paint.
  if (body->sharedMaterial) body->sharedMaterial->SetColor(bodyColor);
}

void Strada_ModApplier::ApplyWheels() {
  engine::VehicleController* car = carController.get();
  // A car on its template wheels leaves here without writing a wheel key, so the next load again
  // finds none and keeps those wheels.
  if (!selectedWheel || !car) return;
  // fittedWheel_ starts at -1, so the first update fits even wheel 0; later updates skip the swap
  // until the index changes.
  if (fittedWheel_ != wheelIndex) {
    ChangeWheels(*car, selectedWheel);
    fittedWheel_ = wheelIndex;
  }
  StoreKeys::CarSelectedWheel.For(gameObject().name()).Set(wheelIndex);
}

void Strada_ModApplier::ChangeWheels(engine::VehicleController& car, const engine::Template& wheel) {
  car.ChangeWheels(wheel);
  const engine::WheelCollider* first = car.wheel(0);
  const engine::GameObject* fitted = first ? first->model.get() : nullptr;
  if (!fitted) return;
  // Measured on the first wheel's new model and given to all four colliders. Without a fitted
  // model the old radii stay.
  const float radius = engine::ModelBounds::LargestHalfExtent(*fitted);
  for (int i = 0; i < 4; ++i) {
    if (engine::WheelCollider* w = car.wheel(i)) w->radius = radius;
  }
}

void Strada_ModApplier::StoreStats() const {
  const std::string& car = gameObject().name();
  StoreKeys::CarSpeedLevel.For(car).Set(speedLevel_);
  StoreKeys::CarHandlingLevel.For(car).Set(handlingLevel_);
  StoreKeys::CarBrakeLevel.For(car).Set(brakeLevel_);
  StoreKeys::CarBodyColor.For(car).Set(bodyColor);
  StoreKeys::CarNOS.For(car).Set(isNOSPurchased);
  StoreKeys::CarTurbo.For(car).Set(isTurboPurchased);
  StoreKeys::CarExtraID.For(car).Set(extraID);
}

void Strada_ModApplier::ReportFullyUpgraded() const {
  // Read back from the store, as every other view of the car would; the brakes do not count.
  const std::string& car = gameObject().name();
  const bool full = StoreKeys::CarHandlingLevel.For(car).Get() == kMaxLevel && StoreKeys::CarSpeedLevel.For(car).Get() == kMaxLevel;
  if (full && GPManager::Instance) GPManager::Instance->ReportAchievementProgress(GPIds::achievement_fully_upgraded, 100.0);
}

void Strada_ModApplier::ShowExtra() {
  for (size_t i = 0; i < extras.size(); ++i) {
    // An extraID of -1, or one past the end, matches no index and hides all the extras.
    if (engine::GameObject* extra = extras[i].get()) extra->SetActive(static_cast<int>(i) == extraID);
  }
}

void Strada_ModApplier::BrowseExtras() {
  ++extraID;
  if (extras.empty()) return;
  // With two extras, 1 steps to 2, which is past the end, and wraps to -1.
  if (extraID >= static_cast<int>(extras.size())) extraID = -1;
  ShowExtra();
}

void Strada_ModApplier::Update() {
  engine::VehicleController* car = carController.get();
  // The controller's speed is read before it is overwritten below, so a faster car raises the
  // level-5 value and the interpolation never slopes downwards from it.
  maxUpgradeSpeed = std::max(maxUpgradeSpeed, car ? car->maxspeed : maxUpgradeSpeed);
  maxUpgradeHandling = std::max(maxUpgradeHandling, highwaySteeringHelper);
  maxUpgradeBrake = std::max(maxUpgradeBrake, highwayBrakingHelper);
  if (!car) return;
  // Written every frame, so a value set elsewhere on the controller lasts only until the next
  // Update.
  car->maxspeed = maxSpeed;
  // The helper runs on a scale of ten: 4 becomes a strength of 0.4.
  car->steerHelperLinearVelStrength = highwaySteeringHelper / 10.0f;
  car->steerHelperAngularVelStrength = highwaySteeringHelper / 10.0f;
}

void Strada_ModApplier::FixedUpdate() {
  engine::VehicleController* car = carController.get();
  engine::Rigidbody* body = rigid.get();
  // At or below the threshold speed the car brakes without help.
  if (!car || !body || car->speed() <= kBrakeAssistFromKmh) return;
  const float brake = car->controls().brakeInput;
  if (brake <= 0.0f) return;
  body->AddForce(engine::Vec3(0.0f, 0.0f, -brake * highwayBrakingHelper * kBrakeAssistShare), engine::ForceMode::Acceleration);
}
