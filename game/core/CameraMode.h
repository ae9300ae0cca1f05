#pragma once

// Which view the chase camera uses this frame.
enum class CameraMode { Top = 0, TPS = 1, FPS = 2 };
