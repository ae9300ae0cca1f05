/*
 * Writes small WAV files byte by byte into a temporary directory and loads them back, checking the
 * decoded samples of good files and the error text of bad ones. The byte helpers append to a
 * string, Wav wraps the sample bytes in a RIFF container, Write puts the result on disk, and the
 * test hands that path to the loader. The later tests use no files: they judge generated tones and
 * an engine loop by their samples, and a deferred clip by the moment its maker function runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/JsonAsset.h"

namespace {

using engine::AudioClip;
using engine::AudioSynth;

class AudioClipTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run side by side out of one another's
  // directory.
  AudioClipTest() : dir_(std::filesystem::temp_directory_path() / ("strada_wav_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~AudioClipTest() override { std::filesystem::remove_all(dir_); }

  // Least significant byte first, as RIFF stores its integers, whatever the byte order of the
  // host: 3 is written as 03 00 00 00.
  static void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  }
  static void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
  }
  // A WAV file: fmt with the given fields, an odd-sized chunk to skip, then the data.
  static std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
    std::string fmt;
    Put16(fmt, format);
    Put16(fmt, channels);
    Put32(fmt, rate);
    // Bytes per second: 22050 Hz in 16-bit stereo gives 22050 * 2 * 16 / 8 = 88200. The next field
    // is the bytes of one frame, 4 in that case.
    Put32(fmt, rate * channels * bits / 8);
    Put16(fmt, static_cast<uint16_t>(channels * bits / 8));
    Put16(fmt, bits);
    std::string body = "WAVEfmt ";
    Put32(body, static_cast<uint32_t>(fmt.size()));
    body += fmt + "LIST";
    // RIFF pads an odd chunk to an even length without counting the pad byte. The size says 3
    // while 4 bytes follow, so a loader that skipped just 3 would look for "data" one byte too
    // early.
    Put32(body, 3);
    body += std::string("abc") + '\0';
    body += "data";
    Put32(body, static_cast<uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    Put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
  }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(AudioClipTest, LoadsSixteenBitStereoAndEightBitMono) {
  std::string stereo;
  // The cast keeps the bit pattern, so -100 becomes 0xff9c and lands in the file as 9c ff.
  for (int16_t v : {100, -100, 32767, -32768}) Put16(stereo, static_cast<uint16_t>(v));
  auto clip = AudioClip::LoadWav(Write("horn.wav", Wav(1, 2, 22050, 16, stereo)));
  EXPECT_EQ(clip->name(), "horn");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_EQ(clip->frames(), 2u);
  EXPECT_EQ(clip->samples(), (std::vector<int16_t>{100, -100, 32767, -32768}));

  // The length 3 is passed because the bytes contain a zero, which would otherwise end the string
  // early. 8-bit WAV samples are unsigned around 128: 0x80 is silence, 0xff is 127 steps up, 0x00
  // is 128 steps down, then shifted to 16 bits.
  auto mono = AudioClip::LoadWav(Write("click.wav", Wav(1, 1, 8000, 8, std::string("\x80\xff\x00", 3))));
  EXPECT_EQ(mono->samples(), (std::vector<int16_t>{0, 127 << 8, -128 << 8}));
  EXPECT_FLOAT_EQ(mono->length(), 3.0f / 8000.0f);
}

TEST_F(AudioClipTest, BadFilesAreRejectedWithTheFileNamed) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* fault;
  };
  std::string truncated = Wav(1, 1, 8000, 16, std::string(8, '\0'));
  // Half of the 8 data bytes go, while the chunk header still promises 8.
  truncated.resize(truncated.size() - 4);
  const std::vector<Case> cases = {
      {"empty.wav", "", "not a RIFF WAVE"},
      {"text.wav", "hello, this is not sound", "not a RIFF WAVE"},
      {"compressed.wav", Wav(2, 1, 8000, 16, "ab"), "PCM"},
      {"surround.wav", Wav(1, 6, 8000, 16, "ab"), "mono and stereo"},
      {"float.wav", Wav(1, 1, 8000, 32, "abcd"), "8 and 16 bit"},
      {"truncated.wav", truncated, "past the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = Write(c.name, c.bytes);
    try {
      AudioClip::LoadWav(path);
      // Reached when the load did not throw; the failure is recorded and the loop goes on to the
      // next case.
      ADD_FAILURE() << "accepted";
    } catch (const engine::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(AudioClip::LoadWav(dir_ / "missing.wav"), engine::AssetError);
}

TEST(AudioSynthTest, TonesHaveTheirLengthFadeAndAreRepeatable) {
  engine::ToneSettings tone;
  tone.waveform = engine::Waveform::Noise;
  tone.seconds = 0.5f;
  tone.seed = 7;
  auto a = AudioSynth::Tone("crash", tone);
  auto b = AudioSynth::Tone("crash", tone);
  EXPECT_EQ(a->samples(), b->samples());
  EXPECT_NEAR(a->length(), 0.5f, 1e-4f);
  EXPECT_EQ(a->samples().front(), 0) << "fades in from silence";
  int loud = 0;
  for (int16_t v : a->samples()) loud = std::max(loud, std::abs(static_cast<int>(v)));
  EXPECT_GT(loud, 8000);
  EXPECT_LE(loud, 16384);  // volume 0.5
}

TEST(AudioSynthTest, EngineLoopJoinsItsEndToItsStart) {
  auto clip = AudioSynth::EngineLoop("engine", 87.3f, 0.5f);
  const auto& s = clip->samples();
  ASSERT_GT(s.size(), 100u);
  // The step across the seam is no larger than a step inside the loop.
  const int seam = std::abs(s.front() - s.back());
  const int inside = std::abs(s[1] - s[0]);
  // The first step of the loop is the yardstick. With a step of 40 the seam may be up to 82; the
  // added 2 leaves room for rounding when the steps are tiny.
  EXPECT_LE(seam, inside * 2 + 2);
}

}  // namespace

namespace {

// The counter is captured by reference, so it shows when the maker runs: not at creation, not for
// the length, and once in total although samples() is read three times. 500 frames at 1000 Hz give
// 0.5 s, and two channels make that 1000 samples.
TEST(DeferredAudioClipTest, ItsLengthIsKnownAtOnceAndItsSamplesAreMadeOnceWhenFirstRead) {
  int made = 0;
  const auto clip = engine::AudioClip::Deferred("later", 2, 1000, 500, [&made] {
    ++made;
    return std::vector<int16_t>(600, 7);  // more than promised: the clip keeps its length
  });
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_FALSE(clip->made());
  EXPECT_EQ(made, 0);
  EXPECT_EQ(clip->samples().size(), 1000u);
  EXPECT_EQ(clip->samples()[999], 0) << "padded up to the promised length";
  EXPECT_EQ(clip->samples()[0], 7);
  EXPECT_TRUE(clip->made());
  EXPECT_EQ(made, 1);
}

}  // namespace
