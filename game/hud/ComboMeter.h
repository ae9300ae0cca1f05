#pragma once
#include "engine/core/Component.h"

// The run HUD's combo display.
class ComboMeter : public engine::Component {};
