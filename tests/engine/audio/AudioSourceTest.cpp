/*
 * Steps audio sources through a real engine loop with a silent AudioSystem and checks their
 * playback state, not their sound. A test creates sources on new objects, starts them, runs
 * frames, and reads back positions, play state and one-shot counts. Positions move as frames run,
 * so the expected times follow from the number of frames. Listener pause and listener volume are
 * set by static calls on AudioSystem and so apply across sources, apart from those that opt out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "support/SettingField.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

// Silent output; frames of 1/60 s of real time.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { engine.AddSystem(audio); }

  // At 1000 Hz one sample is one millisecond, so 0.5 s is 500 samples. They are zero because just
  // the length matters here. The cast truncates: a product slightly below a whole number loses a
  // frame.
  static std::shared_ptr<AudioClip> Clip(float seconds) {
    return AudioClip::FromSamples("clip", std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0), 1, 1000);
  }
  // The clip is set after the component has been added, and tests that need playback call Play
  // themselves. The returned pointer owns nothing; the source belongs to its object and goes with
  // it.
  AudioSource* NewSource(float clipSeconds, bool loop = false) {
    auto* s = engine::CreateObject("source")->AddComponent<AudioSource>();
    s->clip = Clip(clipSeconds);
    s->loop = loop;
    return s;
  }
  // Rounds to whole frames, 0.75 s being 45. Truncating could drop a frame when the product falls
  // just short of a whole number.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60.0))); }

  // Members are destroyed in reverse order, so this one has to be declared before the engine.
  AudioSystem audio;  // systems outlive the engine that drives them
  engine::Engine engine;
};

TEST_F(AudioSourceTest, PlaybackAdvancesOnRealTimeTimesPitchAndEndsOrLoops) {
  AudioSource* once = NewSource(1.0f);
  AudioSource* looping = NewSource(1.0f, true);
  AudioSource* fast = NewSource(1.0f, true);
  fast->pitch = 1.5f;
  for (AudioSource* s : {once, looping, fast}) s->Play();
  engine.clock().SetTimeScale(0.0f);  // a paused game does not stop sound
  RunSeconds(0.5);
  EXPECT_NEAR(once->time(), 0.5f, 1e-3f);
  EXPECT_NEAR(fast->time(), 0.75f, 1e-3f);
  // 1.25 s have now passed. The one-off went beyond its 1 s and returned to zero, the loop wrapped
  // to 0.25 s, and at pitch 1.5 the fast one covered 1.25 * 1.5 = 1.875 s.
  RunSeconds(0.75);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(once->time(), 0.0f);
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_NEAR(looping->time(), 0.25f, 1e-3f);
  EXPECT_NEAR(fast->time(), 0.875f, 1e-3f);  // 1.875 s of clip time, wrapped
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
  AudioSource* sfx = NewSource(10.0f);
  AudioSource* music = NewSource(10.0f, true);
  music->ignoreListenerPause = true;
  sfx->Play();
  music->Play();
  RunSeconds(1.0);
  AudioSystem::SetListenerPaused(true);
  EXPECT_TRUE(AudioSystem::ListenerPaused());
  RunSeconds(2.0);
  EXPECT_NEAR(sfx->time(), 1.0f, 1e-3f);
  EXPECT_TRUE(sfx->isPlaying()) << "still playing, only held";
  EXPECT_TRUE(sfx->heldByListenerPause());
  EXPECT_NEAR(music->time(), 3.0f, 1e-3f);
  EXPECT_FALSE(music->heldByListenerPause());

  AudioSource* lateStart = NewSource(10.0f);
  lateStart->Play();  // started while paused: waits too
  RunSeconds(0.5);
  EXPECT_EQ(lateStart->time(), 0.0f);

  // Held sources go on from where they stood, and the paused time is not made up: sfx moves from
  // 1.0 to 1.5 s, the late one from 0 to 0.5 s.
  AudioSystem::SetListenerPaused(false);
  RunSeconds(0.5);
  EXPECT_NEAR(sfx->time(), 1.5f, 1e-3f);
  EXPECT_NEAR(lateStart->time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, ListenerVolumeScalesSourcesThatDoNotIgnoreIt) {
  AudioSource* sfx = NewSource(1.0f);
  sfx->volume = 0.8f;
  AudioSource* music = NewSource(1.0f);
  music->volume = 0.35f;
  music->ignoreListenerVolume = true;
  // EffectiveVolume follows the listener volume at once, with no frame in between. It is the
  // product of both: 0.8 * 0.5 = 0.4 further down.
  AudioSystem::SetListenerVolume(0.0f);
  EXPECT_EQ(sfx->EffectiveVolume(), 0.0f);
  EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.35f);
  AudioSystem::SetListenerVolume(0.5f);
  EXPECT_FLOAT_EQ(sfx->EffectiveVolume(), 0.4f);
  // Values above the range are clamped to 1, not refused.
  AudioSystem::SetListenerVolume(7.0f);
  EXPECT_FLOAT_EQ(AudioSystem::ListenerVolume(), 1.0f);
  sfx->Play();
  AudioSystem::SetListenerVolume(0.0f);
  RunSeconds(0.5);
  EXPECT_NEAR(sfx->time(), 0.5f, 1e-3f) << "a silenced source keeps playing";
}

// What Play does depends on the state it finds: a stopped source starts at the position set, a
// paused one resumes where it was held, and a playing one starts over from zero. The steps below
// go through these in turn, so their order matters.
TEST_F(AudioSourceTest, PlayPauseStopAndSeek) {
  AudioSource* s = NewSource(4.0f);
  s->SetTime(2.0f);
  s->Play();  // from the position set
  RunSeconds(0.5);
  EXPECT_NEAR(s->time(), 2.5f, 1e-3f);
  s->Pause();
  RunSeconds(0.5);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  EXPECT_NEAR(s->time(), 2.5f, 1e-3f);
  s->Play();  // resumes
  RunSeconds(0.5);
  EXPECT_NEAR(s->time(), 3.0f, 1e-3f);
  s->Play();  // restarts
  EXPECT_EQ(s->time(), 0.0f);
  s->Stop();
  RunSeconds(0.5);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  // A seek beyond the end stops at the clip's length, 4 s, and works on a stopped source too.
  s->SetTime(99.0f);
  EXPECT_EQ(s->time(), 4.0f);
  s->clip.reset();
  s->Play();
  EXPECT_FALSE(s->isPlaying()) << "nothing to play";
}

// The source itself is not started here, so one-shots do not depend on its own clip playing.
// Without the 2 s of pause they have run 0.25, 0.75 and 1.25 s at the three counts, which leaves
// two, then the 1 s shot alone, then none.
TEST_F(AudioSourceTest, OneShotsOverlapHonourThePauseAndEndOnTheirOwn) {
  AudioSource* s = NewSource(10.0f);
  s->PlayOneShot(Clip(0.5f));
  s->PlayOneShot(Clip(1.0f), 0.5f);
  EXPECT_EQ(s->oneShotCount(), 2);
  RunSeconds(0.25);
  AudioSystem::SetListenerPaused(true);
  RunSeconds(2.0);
  EXPECT_EQ(s->oneShotCount(), 2);
  AudioSystem::SetListenerPaused(false);
  RunSeconds(0.5);
  EXPECT_EQ(s->oneShotCount(), 1);
  RunSeconds(0.5);
  EXPECT_EQ(s->oneShotCount(), 0);
  s->PlayOneShot(Clip(1.0f));
  // Stop cuts off one-shots as well, long before this one would end.
  s->Stop();
  EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, AFullOneShotStoreGivesTheOldestPlaceToTheNewest) {
  AudioSource* s = NewSource(10.0f);
  std::vector<std::shared_ptr<AudioClip>> shots;
  // Runs one time more than there are places, so the last shot has to push one out.
  for (int i = 0; i <= AudioSource::kOneShotVoices; ++i) {
    shots.push_back(Clip(1.0f + 0.1f * static_cast<float>(i)));  // the later, the longer
    s->PlayOneShot(shots.back());
    // A frame after each shot sets their start times 1/60 s apart. The whole loop must stay
    // shorter than the first clip's 1 s: with about 60 places or more, the first shot would end by
    // itself and nothing would be pushed out.
    engine.Frame();
  }
  EXPECT_EQ(s->oneShotCount(), AudioSource::kOneShotVoices);
  EXPECT_EQ(s->oneShotsOf(shots.front().get()), 0) << "the oldest made way";
  EXPECT_EQ(s->oneShotsOf(shots[1].get()), 1);
  EXPECT_EQ(s->oneShotsOf(shots.back().get()), 1) << "the newest sounds";

  // The oldest left ends first, and the store takes shots again as they end.
  RunSeconds(1.0);
  // This clip lasts 1.1 s and had already run during the loop above, so one more second ends it.
  // The newest began last and is the longest, so it still has time left.
  EXPECT_EQ(s->oneShotsOf(shots[1].get()), 0);
  EXPECT_EQ(s->oneShotsOf(shots.back().get()), 1);
  const auto late = Clip(0.5f);
  s->PlayOneShot(late);
  EXPECT_EQ(s->oneShotsOf(late.get()), 1);
  EXPECT_EQ(s->oneShotsOf(shots.back().get()), 1);
  RunSeconds(3.0);
  EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, EnableDisableAndDestroyFollowTheComponent) {
  AudioSource* s = NewSource(5.0f);
  EXPECT_EQ(audio.sourceCount(), 1u);
  s->Play();
  RunSeconds(0.5);
  // Disabling stops playback and takes the source off the system's count. Enabling again starts it
  // from the beginning, not from the 0.5 s it had reached.
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio.sourceCount(), 0u);
  s->SetEnabled(true);  // play on awake
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  // Switched off so that reactivating the object does not start the source by itself. The check
  // after it then shows that a Play refused while inactive is not remembered.
  s->playOnAwake = false;
  s->gameObject().SetActive(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying()) << "an inactive source cannot play";
  s->gameObject().SetActive(true);
  EXPECT_FALSE(s->isPlaying());
  // The count is read after a frame has run. The source must not be used from here on, as it goes
  // with its object.
  engine::Destroy(&s->gameObject());
  engine.Frame();
  EXPECT_EQ(audio.sourceCount(), 0u);
  engine.Frame();  // nothing dangling is advanced or synced
}

TEST_F(AudioSourceTest, ACopiedSourceTakesSettingsButNotPlayback) {
  AudioSource* s = NewSource(5.0f, true);
  s->volume = 0.3f;
  s->minDistance = 2.0f;
  s->maxDistance = 5.0f;
  s->spatialBlend = 1.0f;
  s->ignoreListenerPause = true;
  // With play on awake the copy could start by itself, and the check that playback is not copied
  // would mean nothing. Running the original for 1 s first makes a copied position show up as
  // well.
  s->playOnAwake = false;
  s->Play();
  RunSeconds(1.0);
  engine::GameObject* copy = engine::Instantiate(s->gameObject(), {0, 0, 10}, engine::kIdentity);
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  // Compares pointers: the copy shares the clip instead of duplicating its samples.
  EXPECT_EQ(c->clip, s->clip);
  EXPECT_TRUE(c->loop);
  EXPECT_FLOAT_EQ(c->volume, 0.3f);
  EXPECT_FLOAT_EQ(c->maxDistance, 5.0f);
  EXPECT_TRUE(c->ignoreListenerPause);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(c->time(), 0.0f);
  engine.Frame();
  EXPECT_EQ(audio.sourceCount(), 2u);
}

using AudioSetting = SettingField<AudioSource>;

// Joins the fixture's engine and silent system with one row of the settings table per run.
class AudioSettingCopyTest : public AudioSourceTest, public ::testing::WithParamInterface<AudioSetting> {};

// Every setting, changed on a playing source, reaches its copy.
TEST_P(AudioSettingCopyTest, SurvivesInstantiate) {
  AudioSource* s = NewSource(5.0f);
  s->Play();
  RunSeconds(0.5);
  GetParam().Change(*s);
  // Compared with a freshly built source: a row that left its setting at the default would pass
  // the copy check even if the setting were not copied.
  ASSERT_FALSE(GetParam().Same(*s, AudioSource())) << "the table must change the value";
  engine::GameObject* copy = engine::Instantiate(s->gameObject(), {0, 0, 10}, engine::kIdentity);
  EXPECT_TRUE(GetParam().Same(*copy->GetComponent<AudioSource>(), *s));
}

// A row names a setting and points to its member. The clip brings its own pair of functions
// instead, one to set a new clip and one to compare the pointers. A setting added to AudioSource
// needs a row here, or its copying goes untested.
INSTANTIATE_TEST_SUITE_P(
    EverySetting, AudioSettingCopyTest,
    ::testing::Values(AudioSetting{"clip", AudioSetting::Custom{[](AudioSource& s) { s.clip = engine::AudioSynth::Tone("beep", {}); },
                                                                [](const AudioSource& a, const AudioSource& b) {
                                                                  return a.clip == b.clip;
                                                                }}},
                      AudioSetting{"volume", &AudioSource::volume}, AudioSetting{"pitch", &AudioSource::pitch},
                      AudioSetting{"loop", &AudioSource::loop}, AudioSetting{"playOnAwake", &AudioSource::playOnAwake},
                      AudioSetting{"minDistance", &AudioSource::minDistance},
                      AudioSetting{"maxDistance", &AudioSource::maxDistance},
                      AudioSetting{"spatialBlend", &AudioSource::spatialBlend},
                      AudioSetting{"ignoreListenerPause", &AudioSource::ignoreListenerPause},
                      AudioSetting{"ignoreListenerVolume", &AudioSource::ignoreListenerVolume}),
    SettingFieldName<AudioSource>);

// Has no expectations of its own: it passes when the listener and source can be destroyed, and a
// frame run, after their system is gone.
TEST_F(AudioSourceTest, AListenerAndSourcesSurviveTheSystemGoingFirst) {
  auto system = std::make_unique<AudioSystem>();
  engine.AddSystem(*system);
  engine::GameObject* go = engine::CreateObject("camera");
  go->AddComponent<engine::AudioListener>();
  AudioSource* s = go->AddComponent<AudioSource>();
  s->clip = engine::AudioSynth::Tone("beep", {});
  s->Play();
  engine.Frame();
  // The engine was given a reference and does not own the system, so it must let go before the
  // system is destroyed; otherwise the next frame would drive a dead object.
  engine.RemoveSystem(*system);
  system.reset();  // back to the fixture's system
  engine::Destroy(go);
  engine.Frame();
}

}  // namespace
