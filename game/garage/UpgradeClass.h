#pragma once

// What an upgrade button buys: a level of speed, handling or brakes, or one of the options.
enum class UpgradeClass { Speed = 0, Handling = 1, Brake = 2, NOS = 3, Turbo = 4 };
