#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

// Writes 16-bit PCM WAV as it goes: the header is written at open and its sizes fixed at
// Close, so a recording of any length never sits in memory.
class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Empty on success, else a one-line reason.
  std::string Open(const std::filesystem::path& file, int channels, int sampleRate);
  bool isOpen() const { return file_ != nullptr; }
  // Interleaved samples, a whole number of frames.
  void Write(const int16_t* samples, size_t count);
  void Close();  // idempotent
  uint64_t framesWritten() const { return samplesWritten_ / static_cast<uint64_t>(channels_); }

 private:
  void WriteHeader(uint32_t dataBytes);

  std::FILE* file_ = nullptr;
  int channels_ = 1;
  int sampleRate_ = 44100;
  uint64_t samplesWritten_ = 0;
};

}  // namespace engine
