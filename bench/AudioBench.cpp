// What sound costs: one frame's software mix of a busy run (the player's engine, a pool of
// traffic engines, music, cues) and the one-off making of the clips by the synthesiser.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftwareMixer.h"
#include "game/app/EffectSounds.h"
#include "game/app/MusicTracks.h"

static void BM_MixOneFrame(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  engine::SoftwareMixer mixer(44100);
  const auto engineLoop = EffectSounds::EngineLoop(60.0f, 0.5f, 0.4f).ToClip("engine");
  const auto music = EffectSounds::BoostLoop().ToClip("music");
  mixer.SetListener({0, 2, 0}, {0, 0, 1}, {0, 1, 0});
  for (int i = 0; i < voices; ++i) {
    const engine::VoiceId v = mixer.CreateVoice();
    mixer.Start(v, i == 0 ? *music : *engineLoop, 0.01f * static_cast<float>(i), true);
    mixer.SetParams(v, engine::VoiceParams{0.5f, 1.0f + 0.01f * static_cast<float>(i),
                                           {static_cast<float>(i % 7) - 3.0f, 0.0f, 10.0f * static_cast<float>(i)},
                                           i > 1, 2.0f, 5.0f});
  }
  std::vector<float> out(2 * 735);
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    mixer.MixInto(out.data(), 735);  // a 60 Hz frame
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixOneFrame)->Arg(8)->Arg(32)->Arg(64);

static void BM_MakeRadioTrack(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MusicTracks::Make(0).frames());
}
BENCHMARK(BM_MakeRadioTrack)->Unit(benchmark::kMillisecond);

static void BM_MakeCrash(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EffectSounds::Crash().frames());
}
BENCHMARK(BM_MakeCrash)->Unit(benchmark::kMillisecond);
