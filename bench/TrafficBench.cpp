/*
 * Simulates ten minutes of play without a window and reports how fast the machine gets through it.
 * The engine, physics and an empty scene are set up first, then the game objects and camera, and
 * the stage is built last. After that a loop moves the camera and steps the engine. Only that loop
 * is timed.
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "DensestStage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/progression/StageCatalogue.h"
#include "game/scenes/StageWorld.h"

namespace {

constexpr float kGameSeconds = 600.0f;
constexpr float kRunSpeed = 55.0f;  // about 200 km/h, faster than any stage's traffic

// The peak covers the whole process and never falls, so benchmarks run earlier in the same process
// count too.
double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

// Ten minutes of game time on the busiest stage, headless: the camera runs down the road at
// run speed while the traffic pool and road pooler recycle everything, on real physics.
void BM_TrafficTenMinutesBusiestStage(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  for (auto _ : state) {
    engine::Engine engine;
    engine::PhysicsWorld physics(engine);
    engine.scenes().Register("play", [](engine::Scene&) {});
    engine.scenes().LoadSceneNow("play");
    const ScoreManager::LevelData data = StageCatalogue::Load(engine.resources()).at(static_cast<size_t>(DensestStage()));
    auto* game = engine::CreateObject("GameManager")->AddComponent<GameManager>();
    game->twoWay = data.twoWayTraffic;
    game->trafficSpeed = data.trafficSpeed;
    game->currentLevel = DensestStage();
    engine::CreateObject("GamePlay")->AddComponent<Strada_GamePlayHandler>()->gameStarted = true;
    engine::GameObject* camera = engine::CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    StageWorld::Build(DensestStage());

    const float frame = engine.config().frameTime;
    const auto start = std::chrono::steady_clock::now();
    float z = 0.0f;
    // Ends on the engine's clock while z steps by the configured frame length, so the speed is
    // kRunSpeed only if each frame advances the clock by that length.
    while (engine.clock().time() < kGameSeconds) {
      z += kRunSpeed * frame;
      // Moved before the frame runs, so the frame sees the new position.
      camera->transform().SetPosition({0.0f, 3.0f, z});
      engine.Frame();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(wall);
    // 600 game seconds in 3 wall seconds give 200. The clock is read because the last frame may
    // pass kGameSeconds.
    state.counters["simSecondsPerWallSecond"] = static_cast<double>(engine.clock().time()) / wall;
    state.counters["frames"] = static_cast<double>(engine.clock().frameCount());
    engine.Shutdown();
  }
  state.counters["peakResidentMB"] = PeakResidentMegabytes();
}
// Manual time makes the library use SetIterationTime, which leaves setup and Shutdown out of the
// result.
BENCHMARK(BM_TrafficTenMinutesBusiestStage)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
