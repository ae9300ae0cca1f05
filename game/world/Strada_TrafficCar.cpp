#include "game/world/Strada_TrafficCar.h"

void Strada_TrafficCar::Bombed(const engine::Vec3& /*pos*/) {}
