#pragma once
#include <string>

#include "engine/core/Template.h"

// One-off effects, each a single particle burst thrown when it appears and hidden a few
// seconds later.
namespace EffectTemplates {

engine::Template Sparks();     // where traffic scrapes a barrier board
engine::Template CrashBurst(); // thrown with the wreck of the player's car
engine::Template Explosion(const std::string& name);  // where the car stands when its time runs out

}  // namespace EffectTemplates
