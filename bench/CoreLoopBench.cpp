// Cost of one pass of the frame loop with many live components.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"

namespace {

// Does a little work in every frame: reads the clock and writes a transform.
struct Spinner : engine::Component {
  float angle = 0.0f;
  void Update() override {
    angle += engine::Engine::Get().clock().deltaTime();
    transform().SetLocalRotation(engine::EulerDegrees(0.0f, angle, 0.0f));
  }
};

// The counterpart driven by the physics step instead of the frame.
struct Stepper : engine::Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

void FrameWithLiveComponents(benchmark::State& state) {
  engine::EngineConfig config;
  config.frameTime = 0.02f;  // one physics step per frame
  engine::Engine engine(config);
  // An empty scene gives the objects made below somewhere to live.
  engine.scenes().Register("bench", [](engine::Scene&) {});
  engine.scenes().LoadSceneNow("bench");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::CreateObject("object");
    // Alternates the two kinds, so 2000 objects carry 1000 of each.
    if (i % 2 == 0) {
      go->AddComponent<Spinner>();
    } else {
      go->AddComponent<Stepper>();
    }
  }
  // One untimed frame first, so that work done only in the first frame stays out of the figure.
  engine.Frame();
  for (auto _ : state) engine.Frame();
  state.counters["components"] = count;
}

}  // namespace

BENCHMARK(FrameWithLiveComponents)->Arg(2000)->Unit(benchmark::kMicrosecond);
