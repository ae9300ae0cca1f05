#pragma once

// Points the vehicle controller's damage-window, super-boost-look and steering hooks at the
// run controller and the game's heading helper. Idempotent.
void InstallRunVehicleHooks();
