#pragma once
#include <memory>

#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "game/scenes/TrafficCarModel.h"

// The template of one pooled traffic kind: the kind's body (TrafficCarModel) driven by a
// Strada_TrafficCar; every kind but the police may turn into the golden car.
namespace TrafficCarTemplate {

engine::Template Make(const TrafficKind& kind, std::shared_ptr<engine::Material> material);

}  // namespace TrafficCarTemplate
