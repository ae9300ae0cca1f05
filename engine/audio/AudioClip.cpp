/*
 * Builds 16-bit clips from samples in memory, from a WAV file or from a generator that runs later.
 * A WAV is read whole, checked for its RIFF header and walked chunk by chunk: the fmt chunk
 * decides how the data chunk is decoded, and the first data chunk ends the walk. Every route ends
 * in the one constructor, which clamps the format and gives the clip its id.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/JsonAsset.h"

namespace engine {

namespace {

// Atomic, so clips built on different threads still get distinct ids.
std::atomic<uint64_t> nextClipId{1};

// Joins the bytes lowest first, so the data needs no alignment and the host's byte order does not
// matter: 44 AC 00 00 (hex) gives 44100.
uint32_t ReadU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Zero channels means that no fmt chunk has been read yet; LoadWav relies on it.
struct WavFormat {
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw AssetError(file.string() + ": " + what);
}

WavFormat ReadFormat(const std::filesystem::path& file, const unsigned char* p, uint32_t size) {
  if (size < 16) Fail(file, "the fmt chunk is too short");
  if (ReadU16(p) != 1) Fail(file, "only uncompressed PCM WAV is supported");
  WavFormat f{ReadU16(p + 2), static_cast<int>(ReadU32(p + 4)), ReadU16(p + 14)};
  if (f.channels != 1 && f.channels != 2) Fail(file, "only mono and stereo are supported");
  if (f.bits != 8 && f.bits != 16) Fail(file, "only 8 and 16 bit samples are supported");
  if (f.sampleRate < 1000 || f.sampleRate > 192000) Fail(file, "sample rate out of range");
  return f;
}

std::vector<int16_t> ReadSamples(const WavFormat& f, const unsigned char* p, uint32_t size) {
  std::vector<int16_t> samples;
  if (f.bits == 16) {
    // An odd last byte is dropped: 5 bytes give 2 samples.
    samples.resize(size / 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(ReadU16(p + 2 * i));
  } else {
    samples.resize(size);
    // 8-bit WAV samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((p[i] - 128) << 8);
  }
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(f.channels));  // whole frames only
  return samples;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(std::clamp(channels, 1, 2)),
      sampleRate_(std::clamp(sampleRate, 1000, 192000)),
      frames_(0),
      id_(nextClipId++) {
  // Drops an incomplete last frame: 5 stereo samples become 4, which is 2 frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
  frames_ = samples_.size() / static_cast<size_t>(channels_);
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int channels, int sampleRate, size_t frames, Generator make) {
  auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>{}, channels, sampleRate);
  // Set after construction, because the constructor counted 0 frames from the empty vector.
  clip->frames_ = frames;
  clip->make_ = std::move(make);
  return clip;
}

const std::vector<int16_t>& AudioClip::samples() const {
  if (make_) {
    samples_ = make_();
    // Clearing the generator marks the clip as made and frees what it captured. If the generator
    // throws, this is not reached and the next read tries again.
    make_ = nullptr;
    samples_.resize(frames_ * static_cast<size_t>(channels_));  // exactly the length promised
  }
  return samples_;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                  int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "cannot be opened");
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    Fail(file, "not a RIFF WAVE file");
  }
  WavFormat format;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    const uint32_t size = ReadU32(chunk + 4);
    // The loop condition guarantees at + 8 fits, so this subtraction cannot wrap, whatever size
    // the file claims.
    if (size > bytes.size() - at - 8) Fail(file, "a chunk runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) format = ReadFormat(file, chunk + 8, size);
    if (std::memcmp(chunk, "data", 4) == 0) {
      if (format.channels == 0) Fail(file, "the data chunk comes before the fmt chunk");
      return FromSamples(file.stem().string(), ReadSamples(format, chunk + 8, size), format.channels, format.sampleRate);
    }
    at += 8 + size + (size & 1u);  // chunks are padded to even sizes
  }
  Fail(file, "no data chunk");
}

}  // namespace engine
