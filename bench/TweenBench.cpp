#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/tween/TweenManager.h"

namespace {

// One frame of the tween manager with many live tweens: endless yoyo floats and transform
// scales, as a busy menu with pulsing decorations would have.
void BM_TweenFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::TweenManager tweens;
  engine::Engine engine;
  engine.AddSystem(tweens);
  const int count = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (i % 2 == 0) {
      engine::TweenManager::To(values[static_cast<size_t>(i)], 1.0f, 0.5f + 0.001f * i)
          .SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutQuad);
    } else {
      engine::GameObject* go = engine::CreateObject("pulse");
      engine::TweenManager::LocalScale(go->transform(), 1.2f, 2.0f).SetLoops(-1, engine::LoopType::Restart);
    }
  }
  engine.Frame();  // gives the clock a frame length
  for (auto _ : state) {
    tweens.BeginFrame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

}  // namespace
