#pragma once
#include <string>

namespace engine {
class Engine;
}

// Registers every scene the executable can start in ("empty", "demo").
void RegisterScenes(engine::Engine& engine);
// Loads the start scene; an unknown name prints one line naming the known ones and fails.
bool LoadStartScene(engine::Engine& engine, const std::string& name);
