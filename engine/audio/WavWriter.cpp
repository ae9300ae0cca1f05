/*
 * Streams samples to disk behind a 44-byte header. Open writes that header with a data size of
 * zero, Write appends samples and counts them, and Close seeks back to write the header again with
 * the real size. Both header writes use the channel count and sample rate stored by Open, and the
 * destructor closes a recording that is still open.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Shifting the bytes out makes the order independent of the host: 0x01020304 is stored as 04 03 02
// 01.
void PutU32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

}  // namespace

WavWriter::~WavWriter() { Close(); }

std::string WavWriter::Open(const std::filesystem::path& file, int channels, int sampleRate) {
  // Finishes any earlier recording first, so its sizes are filled in before file_ is replaced.
  Close();
  file_ = std::fopen(file.string().c_str(), "wb");
  if (!file_) return "cannot write " + file.string() + ": " + std::strerror(errno);
  channels_ = channels;
  sampleRate_ = sampleRate;
  samplesWritten_ = 0;
  WriteHeader(0);
  return {};
}

void WavWriter::WriteHeader(uint32_t dataBytes) {
  unsigned char h[44];
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
  PutU32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutU32(h + 16, 16);
  PutU16(h + 20, 1);  // PCM
  PutU16(h + 22, static_cast<uint16_t>(channels_));
  PutU32(h + 24, static_cast<uint32_t>(sampleRate_));
  // Bytes per second at two bytes a sample: 44100 Hz stereo gives 176400.
  PutU32(h + 28, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
  PutU16(h + 32, static_cast<uint16_t>(channels_ * 2));
  PutU16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  PutU32(h + 40, dataBytes);
  std::fwrite(h, 1, sizeof h, file_);
}

void WavWriter::Write(const int16_t* samples, size_t count) {
  if (!file_ || count == 0) return;
  // Samples go out little-endian, as WAV wants, on any host.
  static_assert(sizeof(int16_t) == 2);
  if constexpr (std::endian::native == std::endian::little) {
    std::fwrite(samples, sizeof(int16_t), count, file_);
  } else {
    for (size_t i = 0; i < count; ++i) {
      unsigned char b[2];
      PutU16(b, static_cast<uint16_t>(samples[i]));
      std::fwrite(b, 1, 2, file_);
    }
  }
  // Counts single samples, not frames; framesWritten divides by the channel count.
  samplesWritten_ += count;
}

void WavWriter::Close() {
  if (!file_) return;
  const uint64_t bytes = samplesWritten_ * 2;
  // The cap keeps 36 + dataBytes within 32 bits in WriteHeader. A longer recording keeps its
  // samples in the file, but the header states 4294967259 bytes.
  const uint32_t dataBytes = static_cast<uint32_t>(std::min<uint64_t>(bytes, std::numeric_limits<uint32_t>::max() - 36));
  std::fseek(file_, 0, SEEK_SET);
  WriteHeader(dataBytes);
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace engine
