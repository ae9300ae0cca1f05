// Headless runs of MotorBay and of the densest stage, with and without the autopilot,
// on one core. Over the steady part of each run (from kWarmUp seconds until the run ends) it
// reports simulated seconds per wall second, the autopilot's share of the frame, heap
// allocations per frame (every malloc of the process, Bullet's included), and the same bodies
// and queries stepped by bare Bullet beside the game (BareStageWorld), with the ratio of the
// game without the autopilot to bare Bullet.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BareStageWorld.h"
#include "CountingAllocator.h"
#include "CpuPinning.h"
#include "DensestStage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/VehicleController.h"
#include "game/assets/LevelName.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/session/Autopilot.h"
#include "game/session/StageRun.h"
#include "game/world/Strada_TrafficCar.h"
#include "game/world/Strada_TrafficPooling.h"

namespace {

using WallClock = std::chrono::steady_clock;

constexpr double kRunSeconds = 60.0;  // game time a run may last; most end before
constexpr double kWarmUp = 6.0;       // countdown and the pool's first placements
constexpr float kLookAhead = 6.0f;    // the traffic cars' proximity sphere, as they make it
constexpr float kLookAheadRadius = 1.0f;
constexpr float kSideRayLength = 2.0f;  // the player's near-miss rays

double Seconds(WallClock::duration d) { return std::chrono::duration<double>(d).count(); }

btVector3 ToBullet(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

// Everything measured over the steady frames of the runs.
struct SteadyFigures {
  int frames = 0;
  double simulated = 0.0;
  double gameWall = 0.0;
  double autopilotWall = 0.0;
  double bareWall = 0.0;
  uint64_t allocations = 0;
  int allocatingFrames = 0;  // frames with any allocation: the game events (banners, saves)
};

// Watches one run frame by frame through StageRunOptions::afterFrame: the wall time and the
// allocations since the previous frame ended are the game's; then the bare world follows and
// steps, and its own allocations and time are kept apart.
class SteadyFrameMeter {
 public:
  explicit SteadyFrameMeter(SteadyFigures& figures) : figures_(figures) {
    spheres_.reserve(128);
    rays_.reserve(4);
  }
  ~SteadyFrameMeter() { CountingAllocator::SetTracing(false); }
  SteadyFrameMeter(const SteadyFrameMeter&) = delete;
  SteadyFrameMeter& operator=(const SteadyFrameMeter&) = delete;

  void AfterFrame() {
    const WallClock::time_point now = WallClock::now();
    const uint64_t allocations = CountingAllocator::Allocations();
    CountingAllocator::SetTracing(false);
    engine::Engine& engine = engine::Engine::Get();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    const int steps = physics ? physics->stepCount() - lastSteps_ : 0;
    const double autopilot = AutopilotWall();
    if (Steady(engine)) {
      ++figures_.frames;
      figures_.simulated += engine.clock().unscaledDeltaTime();
      figures_.gameWall += Seconds(now - lastEnd_);
      figures_.autopilotWall += autopilot - lastAutopilot_;
      figures_.allocations += allocations - lastAllocations_;
      figures_.allocatingFrames += allocations != lastAllocations_ ? 1 : 0;
      if (physics) {
        bare_.Follow(*physics, engine::VehicleController::PlayerVehicle());
        CollectQueries();
        figures_.bareWall += bare_.Run(steps, engine.clock().fixedDeltaTime(), rays_, spheres_);
      }
    }
    // Not into the end of the run: the last frame is the one the time limit reaches.
    const bool another = engine.clock().timeAsDouble() + engine.config().frameTime < kRunSeconds;
    CountingAllocator::SetTracing(another && Steady(engine));
    lastSteps_ = physics ? physics->stepCount() : 0;
    lastAutopilot_ = autopilot;
    lastAllocations_ = CountingAllocator::Allocations();
    lastEnd_ = WallClock::now();
  }

 private:
  static bool Steady(engine::Engine& engine) {
    const GameManager* game = GameManager::Instance;
    const Strada_GamePlayHandler* flow = Strada_GamePlayHandler::Instance();
    return game && !game->gameOver && flow && flow->gameStarted && engine.clock().timeAsDouble() >= kWarmUp;
  }

  double AutopilotWall() {
    if (!autopilot_) autopilot_ = engine::FindObjectOfType<Autopilot>();
    return autopilot_ ? autopilot_->wallSeconds() : 0.0;
  }

  // What the game asks of its physics each frame apart from the autopilot: every driving
  // traffic car's sphere ahead, and the player's two side rays every step.
  void CollectQueries() {
    spheres_.clear();
    rays_.clear();
    if (Strada_TrafficPooling* pool = Strada_TrafficPooling::Instance()) {
      for (const engine::Ref<Strada_TrafficCar>& car : pool->_trafficCars) {
        if (!car || !car->gameObject().activeInHierarchy() || car->playerDidCollide || !car->bodyCollider) continue;
        const engine::Vec3 ahead = car->bodyCollider->transform().position() + car->transform().forward() * kLookAhead;
        spheres_.push_back({ToBullet(ahead), kLookAheadRadius, static_cast<uint32_t>(car->trafficCarLayerMask | car->playerLayerMask)});
      }
    }
    if (const engine::VehicleController* player = engine::VehicleController::PlayerVehicle()) {
      const engine::Vec3 origin = player->CenterOfMassPoint();
      const engine::Vec3 right = player->transform().right() * kSideRayLength;
      const auto mask = static_cast<uint32_t>(Strada_StradaProperties::Instance().trafficCarsLayer);
      rays_.push_back({ToBullet(origin), ToBullet(origin + right), mask});
      rays_.push_back({ToBullet(origin), ToBullet(origin - right), mask});
    }
  }

  SteadyFigures& figures_;
  BareStageWorld bare_;
  std::vector<BareSphereQuery> spheres_;
  std::vector<BareRayQuery> rays_;
  engine::Ref<Autopilot> autopilot_;
  WallClock::time_point lastEnd_ = WallClock::now();
  uint64_t lastAllocations_ = 0;
  double lastAutopilot_ = 0.0;
  int lastSteps_ = 0;
};

void HeadlessStage(benchmark::State& state, const std::string& stage, bool autopilot) {
  engine::Log::SetQuiet(true);
  const CpuPinning pinning(1);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("strada-bench-" + stage);
  SteadyFigures figures;
  uint64_t seed = 1;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    SteadyFrameMeter meter(figures);
    StageRunOptions options;
    options.stage = stage;
    options.seed = seed++;
    options.autopilot = autopilot;
    options.unlockAll = true;
    options.seconds = kRunSeconds;
    options.dataDir = dir;
    options.afterFrame = [&meter] { meter.AfterFrame(); };
    RunError error;
    if (!StageRun::Run(options, error)) {
      state.SkipWithError(error.message.c_str());
      return;
    }
  }
  std::filesystem::remove_all(dir);
  const double withoutAutopilot = figures.gameWall - figures.autopilotWall;
  state.counters["steady_frames"] = figures.frames;
  state.counters["sim_per_wall"] = figures.simulated / figures.gameWall;
  state.counters["us_per_frame"] = 1e6 * figures.gameWall / figures.frames;
  state.counters["autopilot_share"] = figures.autopilotWall / figures.gameWall;
  state.counters["allocs_per_frame"] = static_cast<double>(figures.allocations) / figures.frames;
  state.counters["allocating_frames"] = static_cast<double>(figures.allocatingFrames) / figures.frames;
  state.counters["bare_us_per_frame"] = 1e6 * figures.bareWall / figures.frames;
  state.counters["game_per_bare"] = withoutAutopilot / figures.bareWall;
  state.SetLabel(stage + ", " + pinning.Describe());
}

void HeadlessDensestStage(benchmark::State& state, bool autopilot) {
  HeadlessStage(state, std::string(LevelNameText(DensestStage())), autopilot);
}

// Five seeds each; the runs without the autopilot end at the first crash, a few seconds in.
BENCHMARK_CAPTURE(HeadlessStage, MotorBay_autopilot, std::string("MotorBay"), true)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeadlessStage, MotorBay_no_autopilot, std::string("MotorBay"), false)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeadlessDensestStage, autopilot, true)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeadlessDensestStage, no_autopilot, false)->Iterations(5)->Unit(benchmark::kMillisecond);

// The autopilot's share on every other stage too.
const bool kEveryStageRegistered = [] {
  for (int i = 0; i < kLevelCount; ++i) {
    const std::string stage(LevelNameText(static_cast<LevelName>(i)));
    if (stage == "MotorBay") continue;
    benchmark::RegisterBenchmark(("HeadlessStage/" + stage + "_autopilot").c_str(),
                                 [stage](benchmark::State& state) { HeadlessStage(state, stage, true); })
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
