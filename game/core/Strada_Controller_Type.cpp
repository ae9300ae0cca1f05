/*
 * A click writes this button's scheme to the stored preference and to the live vehicle settings,
 * then has the buttons found in the scene recolour themselves from the stored value, so the
 * highlight moves without the buttons knowing each other.
 */
#include "game/core/Strada_Controller_Type.h"

#include <vector>

#include "engine/core/Objects.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiButton.h"
#include "engine/vehicle/VehicleController.h"

namespace {
engine::Image* ImageOf(const engine::Ref<engine::UiButton>& button) {
  return button ? button->gameObject().GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void Strada_Controller_Type::Start() {
  // Taken before Refresh can tint the image; read any later, the highlight could end up as the
  // resting colour.
  if (engine::Image* image = ImageOf(sprite)) defCol = image->color;
  if (!engine::Prefs::HasKey("ControllerType")) engine::Prefs::SetInt("ControllerType", 0);
  Refresh();
}

void Strada_Controller_Type::Refresh() {
  engine::Image* image = ImageOf(sprite);
  if (!image) return;
  const bool chosen = engine::Prefs::GetInt("ControllerType", 0) == static_cast<int>(_controllerType);
  image->color = chosen ? kHighlight : defCol;
}

void Strada_Controller_Type::OnClick() {
  // Stored first, because the Refresh calls below compare against the stored value.
  engine::Prefs::SetInt("ControllerType", static_cast<int>(_controllerType));
  engine::VehicleController::Settings().mobileController =
      static_cast<engine::VehicleSettings::MobileController>(static_cast<int>(_controllerType));
  std::vector<Strada_Controller_Type*> buttons;
  engine::FindObjectsOfType(buttons);
  for (Strada_Controller_Type* button : buttons) button->Refresh();
}
