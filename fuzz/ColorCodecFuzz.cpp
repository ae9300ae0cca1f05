// The colour codec on any stored text: the Base64 decoder alone, then a colour read through
// the store as the game reads a car's paint.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/progression/StoreCodec.h"

namespace {

engine::PreferenceStore& FuzzStore() {
  static engine::PreferenceStore* store = [] {
    engine::Log::SetQuiet(true);
    const std::filesystem::path dir = "/dev/shm/strada-color-fuzz-" + std::to_string(getpid());
    engine::PreferenceStore* opened = engine::PreferenceStore::Open(dir).store.release();
    opened->KeepChangesInMemory();
    return opened;
  }();
  return *store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto bytes = StoreCodec::DecodeBase64(text)) {
    if (StoreCodec::EncodeBase64(*bytes) != text) __builtin_trap();  // strict: one text per bytes
  }
  FuzzStore().SetString("FuzzBodyColor", text);
  StoreCodec::GetColor("FuzzBodyColor", engine::Vec4(0.5f));
  return 0;
}
