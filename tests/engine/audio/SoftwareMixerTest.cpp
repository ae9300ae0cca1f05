/*
 * Mixes short clips into a buffer and compares the output with values worked out by hand. A test
 * creates a voice, starts it on a clip, sets its parameters and then mixes; mixing moves the
 * voices forward, so the order and size of the mix calls are part of what is tested. The output is
 * interleaved stereo, left first, with a 16-bit sample divided by 32768. Apart from the filter
 * test, clips and mixer both run at 1000 Hz, so at pitch 1 one output frame is one clip frame.
 */
#include "engine/audio/SoftwareMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

using engine::AudioClip;
using engine::SoftwareMixer;
using engine::VoiceParams;

// A mono ramp 0, 100, 200, ... so every output sample says which clip frame it came from.
std::shared_ptr<AudioClip> Ramp(int frames, int rate = 1000) {
  // Good for up to 328 frames: 100 * 327 = 32700 still fits in 16 bits, the next step does not.
  std::vector<int16_t> samples(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = static_cast<int16_t>(100 * i);
  return AudioClip::FromSamples("ramp", samples, 1, rate);
}

std::shared_ptr<AudioClip> Constant(float value, int frames = 1000) {
  // The value has to stay below 1, since 1.0 * 32768 is one more than a 16-bit sample can hold;
  // 0.5 gives 16384.
  return AudioClip::FromSamples("dc", std::vector<int16_t>(static_cast<size_t>(frames), static_cast<int16_t>(value * 32768.0f)), 1, 1000);
}

class SoftwareMixerTest : public ::testing::Test {
 protected:
  SoftwareMixer mixer{1000};
  std::vector<float> Mix(int frames) {
    // Two floats per frame, zeroed so that a frame without a sounding voice reads as 0.
    std::vector<float> out(static_cast<size_t>(2 * frames), 0.0f);
    mixer.MixInto(out.data(), frames);
    return out;
  }
};

TEST_F(SoftwareMixerTest, PlainVoicesPlayTheirSamplesAtTheirGainAndPitch) {
  const auto ramp = Ramp(100);
  const engine::VoiceId normal = mixer.CreateVoice(), fast = mixer.CreateVoice();
  mixer.Start(normal, *ramp, 0.0f, false);
  mixer.Start(fast, *ramp, 0.01f, false);  // from frame 10
  mixer.SetParams(normal, VoiceParams{0.5f, 1.0f});
  // At gain 0 the fast voice is not heard, yet it keeps moving. Swapping the gains afterwards
  // reveals how far it got.
  mixer.SetParams(fast, VoiceParams{0.0f, 2.0f});
  std::vector<float> out = Mix(4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(out[static_cast<size_t>(2 * i)], 0.5f * 100.0f * i / 32768.0f, 1e-6f);
    EXPECT_EQ(out[static_cast<size_t>(2 * i)], out[static_cast<size_t>(2 * i + 1)]) << "plain voices sit in the middle";
  }
  mixer.SetParams(normal, VoiceParams{0.0f, 1.0f});
  mixer.SetParams(fast, VoiceParams{1.0f, 2.0f});
  out = Mix(3);  // the fast voice has moved 8 frames in the 4 mixed, so it reads 18, 20, 22
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[static_cast<size_t>(2 * i)], 100.0f * (18 + 2 * i) / 32768.0f, 1e-6f);
}

TEST_F(SoftwareMixerTest, AVoiceEndsOrLoopsAndHoldsWhilePaused) {
  const auto ramp = Ramp(10);
  const engine::VoiceId once = mixer.CreateVoice(), looping = mixer.CreateVoice();
  mixer.Start(once, *ramp, 0.0f, false);
  mixer.Start(looping, *ramp, 0.0f, true);
  // Muted so that the output checked below comes from the loop alone, which plays with default
  // parameters.
  mixer.SetParams(once, VoiceParams{0.0f});
  Mix(15);
  EXPECT_EQ(mixer.playingVoices(), 1) << "the one-off ended, the loop goes on";
  std::vector<float> out = Mix(1);
  EXPECT_NEAR(out[0], 100.0f * 5 / 32768.0f, 1e-6f) << "15 frames in, the loop is at its 5th";
  mixer.Pause(looping);
  EXPECT_EQ(Mix(5)[0], 0.0f);
  mixer.Resume(looping);
  // The loop last played frame 5, so frame 6 is next. Had the 5 frames mixed during the pause
  // counted, it would be at frame 1.
  EXPECT_NEAR(Mix(1)[0], 100.0f * 6 / 32768.0f, 1e-6f);
  mixer.DestroyVoice(looping);
  EXPECT_EQ(mixer.playingVoices(), 0);
}

struct SpatialCase {
  engine::Vec3 position;
  float left, right;  // expected gains
};

TEST_F(SoftwareMixerTest, SpatialVoicesFallOffWithDistanceAndPanByTheListenersRight) {
  const auto one = Constant(0.5f);
  // Listener at the origin looking down +z; inverse distance clamped between 2 and 20.
  mixer.SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  // Panning keeps the power constant: a centred voice has gain 1 on both sides, and 1 + 1 = 2 on
  // one side alone is a gain of sqrt(2). At 10 to the right that makes 2 / 10 * 1.414 = 0.283.
  const float r2 = std::sqrt(2.0f);
  const SpatialCase cases[] = {
      {{0, 0, 1}, 1.0f, 1.0f},                    // inside the minimum distance, straight ahead
      {{0, 0, 10}, 0.2f, 0.2f},                   // 2 / 10
      {{0, 0, 80}, 0.1f, 0.1f},                   // held at the maximum distance
      {{10, 0, 0}, 0.0f, 0.2f * r2},              // hard right
      {{-4, 0, 0}, 0.5f * r2, 0.0f},              // hard left
  };
  for (const SpatialCase& c : cases) {
    // A new voice per case, destroyed at the end of it, so that one case does not sound in the
    // next.
    const engine::VoiceId v = mixer.CreateVoice();
    mixer.Start(v, *one, 0.0f, true);
    mixer.SetParams(v, VoiceParams{1.0f, 1.0f, c.position, true, 2.0f, 20.0f});
    const std::vector<float> out = Mix(1);
    EXPECT_NEAR(out[0], 0.5f * c.left, 1e-3f) << c.position.x << "," << c.position.z;
    EXPECT_NEAR(out[1], 0.5f * c.right, 1e-3f) << c.position.x << "," << c.position.z;
    mixer.DestroyVoice(v);
  }
}

// A 4 kHz tone through a 500 Hz low-pass keeps little of its strength, and a constant
// through a high-pass fades to nothing; a plain voice keeps both.
TEST(SoftwareMixerFilterTest, LowPassDullsHighSoundsAndHighPassRemovesLowOnes) {
  // A 4 kHz tone needs a rate above 8 kHz, so this test cannot use the 1000 Hz of the others.
  SoftwareMixer mixer(44100);
  std::vector<int16_t> tone(44100), level(44100, 8000);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(8000.0 * std::sin(6.2831853 * 4000.0 * static_cast<double>(i) / 44100.0));
  const auto high = AudioClip::FromSamples("high", tone, 1, 44100);
  const auto low = AudioClip::FromSamples("low", level, 1, 44100);
  // Root mean square of a tenth of a second of output. A cut-off of 0 leaves that filter out,
  // which is how the plain values to compare with are made.
  auto loudness = [&mixer](const AudioClip& clip, float lowPass, float highPass) {
    const engine::VoiceId v = mixer.CreateVoice();
    mixer.Start(v, clip, 0.0f, true);
    VoiceParams p;
    p.lowPassHz = lowPass;
    p.highPassHz = highPass;
    mixer.SetParams(v, p);
    std::vector<float> out(2 * 4410, 0.0f);
    // The first tenth is thrown away, as a filter starting from rest would distort the measure. A
    // 100 Hz high-pass settles within a few milliseconds.
    mixer.MixInto(out.data(), 4410);  // settles
    // Cleared so that nothing of the first block can enter the sum.
    std::fill(out.begin(), out.end(), 0.0f);
    mixer.MixInto(out.data(), 4410);
    mixer.DestroyVoice(v);
    double sum = 0.0;
    for (float x : out) sum += static_cast<double>(x) * x;
    return std::sqrt(sum / static_cast<double>(out.size()));
  };
  const double plainTone = loudness(*high, 0.0f, 0.0f);
  // Even a first-order low-pass at 500 Hz leaves 1 / sqrt(1 + 8 * 8) = 0.124 of a 4000 Hz tone,
  // below the 0.2 allowed.
  EXPECT_LT(loudness(*high, 500.0f, 0.0f), 0.2 * plainTone);
  EXPECT_GT(loudness(*high, 0.0f, 100.0f), 0.9 * plainTone) << "a high-pass lets high sounds through";
  const double plainLevel = loudness(*low, 0.0f, 0.0f);
  EXPECT_LT(loudness(*low, 0.0f, 100.0f), 0.01 * plainLevel);
  EXPECT_GT(loudness(*low, 500.0f, 0.0f), 0.99 * plainLevel) << "a low-pass lets a steady level through";
}

}  // namespace
