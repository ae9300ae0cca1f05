#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"

namespace {

// A store in a fresh temp directory, removed afterwards.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "strada-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    opened_ = engine::PreferenceStore::Open(dir_);
  }
  ~ScratchStore() {
    opened_.store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The store, or null after telling the benchmark why it cannot run.
  engine::PreferenceStore* Get(benchmark::State& state) {
    if (!opened_) state.SkipWithError(opened_.error.c_str());
    return opened_.store.get();
  }

 private:
  std::filesystem::path dir_;
  engine::PreferenceStore::Opened opened_;
};

std::vector<std::string> KeyNames(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("StageKey" + std::to_string(i) + "TotalScore");
  return keys;
}

// A frame that changes many values: 1,000 writes to distinct keys, then the frame's commit.
void BM_StoreThousandWritesAndFrameCommit(benchmark::State& state) {
  ScratchStore scratch;
  engine::PreferenceStore* opened = scratch.Get(state);
  if (!opened) return;
  engine::PreferenceStore& store = *opened;
  const std::vector<std::string> keys = KeyNames(1000);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (const std::string& key : keys) store.SetInt(key, round);
    store.EndFrame();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_StoreThousandWritesAndFrameCommit)->Unit(benchmark::kMicrosecond);

// The common frame: one changed value and the frame's commit.
void BM_StoreOneWriteAndFrameCommit(benchmark::State& state) {
  ScratchStore scratch;
  engine::PreferenceStore* opened = scratch.Get(state);
  if (!opened) return;
  engine::PreferenceStore& store = *opened;
  int round = 0;
  for (auto _ : state) {
    store.SetInt("Currency", ++round);
    store.EndFrame();
  }
}
BENCHMARK(BM_StoreOneWriteAndFrameCommit)->Unit(benchmark::kMicrosecond);

// What a scene change or exit costs: a commit and the checkpoint's fsync.
void BM_StoreFlushWithCheckpoint(benchmark::State& state) {
  ScratchStore scratch;
  engine::PreferenceStore* opened = scratch.Get(state);
  if (!opened) return;
  engine::PreferenceStore& store = *opened;
  int round = 0;
  for (auto _ : state) {
    store.SetInt("Currency", ++round);
    store.Flush();
  }
}
BENCHMARK(BM_StoreFlushWithCheckpoint)->Unit(benchmark::kMicrosecond);

// Reads come from memory; this is what a per-frame lookup costs.
void BM_StoreRead(benchmark::State& state) {
  ScratchStore scratch;
  engine::PreferenceStore* opened = scratch.Get(state);
  if (!opened) return;
  engine::PreferenceStore& store = *opened;
  for (const std::string& key : KeyNames(1000)) store.SetInt(key, 1);
  store.SetInt("Currency", 5);
  store.EndFrame();
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Currency"));
}
BENCHMARK(BM_StoreRead);

}  // namespace
