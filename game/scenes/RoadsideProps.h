#pragma once
#include <string_view>

#include "engine/core/Math.h"

class LowPolyModel;
struct PropRow;

// The low-poly roadside props stage data can ask for ("palm", "tree", "pine", "lamp",
// "building", "tower", "turbine", "rock", "pillar", "neon", "cactus", "billboard", "hill",
// "fence", "sign"). Props are decoration only: they carry no colliders.
namespace RoadsideProps {

bool IsKnown(std::string_view prop);

// Adds one prop of `row` standing on `base` (ground level). `outward` is +1 on the right of
// the road and -1 on the left; `variant` varies sizes so neighbouring props differ.
void Add(LowPolyModel& model, const PropRow& row, const engine::Vec3& base, float outward, unsigned variant);

}  // namespace RoadsideProps
