/*
 * Plays one scripted scene twice, first through OpenAL and then with silent output, and requires
 * the recorded playback state to be identical. RunScene builds its own engine around the system it
 * is given, so both runs start alike. A position that followed the device's clock instead of the
 * frames would show up as a difference.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;

// Drives a small scene with loops, one-shots, seeks, 3D sources and listener pause and
// returns the sources' positions frame by frame.
std::vector<float> RunScene(AudioSystem& audio) {
  engine::Engine engine;
  engine.AddSystem(audio);
  engine::GameObject* camera = engine::CreateObject("camera");
  camera->AddComponent<engine::AudioListener>();
  engine::GameObject* car = engine::CreateObject("car");
  car->transform().SetPosition({3, 0, 10});
  auto* hum = car->AddComponent<AudioSource>();
  hum->clip = engine::AudioSynth::EngineLoop("engine", 80.0f, 0.4f);
  hum->loop = true;
  hum->spatialBlend = 1.0f;
  hum->minDistance = 2.0f;
  hum->maxDistance = 5.0f;
  hum->pitch = 1.5f;
  hum->Play();
  auto* music = camera->AddComponent<AudioSource>();
  music->clip = engine::AudioSynth::Tone("music", {engine::Waveform::Triangle, 220, 330, 2.0f});
  music->ignoreListenerPause = true;
  music->ignoreListenerVolume = true;
  music->SetTime(0.5f);
  music->Play();
  std::vector<float> times;
  // Actions come before the frame of the same number. The listener pause holds from frame 20 to 39
  // and hum's own pause from 50 to 59. The listener pause is static state, so it has to be lifted
  // here or the second run would start with it.
  for (int frame = 0; frame < 90; ++frame) {
    if (frame == 10) hum->PlayOneShot(engine::AudioSynth::Tone("beep", {}));
    if (frame == 20) AudioSystem::SetListenerPaused(true);
    if (frame == 40) AudioSystem::SetListenerPaused(false);
    if (frame == 50) hum->Pause();
    if (frame == 60) hum->UnPause();
    if (frame == 70) music->SetTime(0.1f);
    // Over 90 frames the car goes from z = 10 to z = -8, so distance and direction keep changing.
    car->transform().Translate({0, 0, -0.2f});
    engine.Frame();
    times.push_back(hum->time());
    times.push_back(music->time());
    times.push_back(static_cast<float>(hum->oneShotCount()));
  }
  return times;
}

TEST(OpenAlAudioDeviceTest, OpenAlOutputKeepsTheSameStateAsSilence) {
  // Has to be set before the AudioSystem below opens its device.
  setenv("ALSOFT_DRIVERS", "null", 1);  // OpenAL Soft's own null output: real AL calls, no card needed
  std::vector<float> withOpenAl;
  {
    AudioSystem audio{engine::AudioConfig{false, {}}};
    // Without this, a failed OpenAL start would compare silence with silence and prove nothing.
    ASSERT_TRUE(audio.audible());
    withOpenAl = RunScene(audio);
  }
  unsetenv("ALSOFT_DRIVERS");
  AudioSystem silent;
  EXPECT_FALSE(silent.audible());
  // Exact equality of 270 floats, three per frame; no tolerance is needed when both runs do the
  // same arithmetic.
  EXPECT_EQ(RunScene(silent), withOpenAl);
}

}  // namespace
