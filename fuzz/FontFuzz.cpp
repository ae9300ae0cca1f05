// The font loader on any file: FontFileCheck decides, and whatever it lets through is decoded
// and baked as the UI does, at a small size.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file = "/dev/shm/strada-font-fuzz-" + std::to_string(getpid()) + ".ttf";
  engine::Log::SetQuiet(true);
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Font::Load(file, 8.0f);
  return 0;
}
