#pragma once
#include <string>

namespace engine {
class Engine;
}

// Registers the engine's own scenes ("empty", "demo"); the game's scenes come with its session.
void RegisterScenes(engine::Engine& engine);
bool IsEngineScene(const std::string& name);
// "empty, demo", for messages that list every scene.
std::string EngineSceneNames();
// Loads one of the engine's scenes now.
bool LoadStartScene(engine::Engine& engine, const std::string& name);
