#pragma once
#include <memory>

#include "engine/render/Material.h"

class GameManager;
class Strada_StradaProperties;

// What the run controller and the car make during a run: the coins of a wreck's burst, the
// star and x2 markers shown above the car, the crash effect thrown with the wreck and the
// explosion when time runs out (the tuning asset's, by its name).
namespace RunTemplates {

void Supply(GameManager& game, Strada_StradaProperties& tuning, const std::shared_ptr<engine::Material>& material);

}  // namespace RunTemplates
