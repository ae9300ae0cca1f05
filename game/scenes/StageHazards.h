#pragma once
#include <memory>

#include "engine/render/Material.h"

struct StageContent;

// What a stage has along the whole run rather than on its segments, as its data and its goal
// line ask: the time gate that keeps jumping ahead, the finish-line marker of a race stage,
// the helicopter with its barrels and the storm's lightning.
namespace StageHazards {

// `goalLine`: metres from the start to the stage's goal line, <= 0 for none.
void Build(const StageContent& content, int goalLine, const std::shared_ptr<engine::Material>& material);

}  // namespace StageHazards
