#pragma once
#include <memory>

#include "engine/core/Template.h"
#include "engine/render/Material.h"

struct TrafficKind;

// The template of one traffic kind: a rigid body, a body box collider on the child "Body", a
// low-poly model in one of the kind's paints (drawn per copy) and a Strada_TrafficCar.
namespace TrafficCarTemplate {

// Height of the body above the road: the body never touches the road surface, so driving
// raises no contacts.
inline constexpr float kClearance = 0.3f;

engine::Template Make(const TrafficKind& kind, std::shared_ptr<engine::Material> material);

}  // namespace TrafficCarTemplate
