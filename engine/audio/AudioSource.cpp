/*
 * Keeps the playback clock of a source and mirrors it to output voices. Play, Stop, Pause and
 * SetTime change only the state and position of the main clip; each frame Advance moves the clocks
 * on, then Sync compares the state with what the voice was last told and sends the difference.
 * One-shots share the source's pitch and position but have their own clocks and voices, packed at
 * the front of a fixed array.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSource::~AudioSource() {
  if (system_) system_->Unregister(*this);
}

void AudioSource::OnEnable() {
  system_ = AudioSystem::Current();
  if (system_) system_->Register(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  // Unregister ends in Detach, which destroys the voice and clears system_, so nothing is left to
  // reset here.
  if (system_) system_->Unregister(*this);
}

void AudioSource::Play() {
  // An inactive source cannot play (it would never advance); one still waking in a batch can.
  if (!clip || !enabled() || !gameObject().activeInHierarchy()) return;
  // Resuming leaves startSerial_ alone, so Sync can resume the paused voice instead of starting it
  // afresh.
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  // Only a playing source rewinds; a stopped one keeps a position given by SetTime.
  if (state_ == State::Playing) time_ = 0.0;
  state_ = State::Playing;
  ++startSerial_;
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  time_ = 0.0;
  ++startSerial_;
  for (OneShot& shot : sounding()) {
    if (system_ && shot.voice) system_->device().DestroyVoice(shot.voice);
    shot = OneShot{};
  }
  // Zeroed last, since sounding() takes its length from this count.
  oneShotCount_ = 0;
}

void AudioSource::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || oneShot->frames() == 0) return;
  // The oldest shot sits at index 0, so ending that one frees the last slot.
  if (oneShotCount_ == kOneShotVoices) EndOneShot(0, system_ ? &system_->device() : nullptr);
  OneShot& shot = oneShots_[static_cast<size_t>(oneShotCount_)];
  shot.clip = std::move(oneShot);
  shot.volumeScale = volumeScale;
  ++oneShotCount_;
}

void AudioSource::EndOneShot(int index, AudioDevice* device) {
  const std::span<OneShot> shots = sounding();
  const auto ended = shots.begin() + index;
  if (device && ended->voice) device->DestroyVoice(ended->voice);
  std::move(ended + 1, shots.end(), ended);
  // After the shift the last slot is a leftover; resetting it releases its clip and voice id
  // before the count shrinks.
  shots.back() = OneShot{};
  oneShotCount_ -= 1;
}

int AudioSource::oneShotsOf(const AudioClip* which) const {
  const std::span<const OneShot> shots = sounding();
  return static_cast<int>(std::count_if(shots.begin(), shots.end(), [which](const OneShot& s) { return s.clip.get() == which; }));
}

void AudioSource::SetTime(float seconds) {
  const double length = clip ? clip->length() : 0.0;
  // With a 2 s clip, 5 becomes 2 and -1 becomes 0; without a clip the position is 0.
  time_ = std::clamp(static_cast<double>(seconds), 0.0, length);
  ++startSerial_;  // a playing voice seeks on the next sync
}

float AudioSource::EffectiveVolume() const {
  if (ignoreListenerVolume || !system_) return volume;
  return volume * system_->listenerVolume();
}

bool AudioSource::heldByListenerPause() const {
  return !ignoreListenerPause && system_ && system_->listenerPaused();
}

// Returns whether the main clip is still playing; a missing or empty clip counts as ended.
bool AudioSource::AdvanceMain(double step) {
  const double length = clip ? clip->length() : 0.0;
  if (length <= 0.0) return false;
  time_ += step;
  if (time_ < length) return true;
  if (!loop) return false;
  // Keeps the overshoot so loops do not drift: in a 2 s clip, 1.9 + 0.3 gives 0.2. It also copes
  // with a step longer than the clip.
  time_ = std::fmod(time_, length);
  return true;
}

void AudioSource::Advance(float realSeconds, AudioDevice& device) {
  if (heldByListenerPause()) return;
  // A negative pitch counts as 0, so the clocks stop but never run backwards.
  const double step = static_cast<double>(realSeconds) * std::max(pitch, 0.0f);
  if (state_ == State::Playing && !AdvanceMain(step)) {
    state_ = State::Stopped;
    time_ = 0.0;
  }
  // The index moves on only past a surviving shot, because EndOneShot shifts the next one into
  // slot i.
  for (int i = 0; i < oneShotCount_;) {
    OneShot& shot = oneShots_[static_cast<size_t>(i)];
    shot.time += step;
    if (shot.time < shot.clip->length()) {
      ++i;
    } else {
      EndOneShot(i, &device);
    }
  }
}

VoiceParams AudioSource::Params(float volumeScale) const {
  return VoiceParams{EffectiveVolume() * volumeScale, pitch,          transform().position(), spatialBlend >= 0.5f,
                     minDistance,                       maxDistance,    lowPassCutoff,          highPassCutoff};
}

void AudioSource::Sync(AudioDevice& device) {
  if (!voice_) voice_ = device.CreateVoice();
  const VoiceParams params = Params(1.0f);
  device.SetParams(voice_, params);
  const bool held = heldByListenerPause();
  // A listener pause changes only what the voice is asked to do; state_ stays Playing, so
  // isPlaying() remains true.
  const State want = state_ == State::Playing && held ? State::Paused : state_;
  const bool restart = voiceSerial_ != startSerial_ || voiceClip_ != clip.get() || voiceState_ == State::Stopped;
  if (want == State::Playing && restart) {
    device.Start(voice_, *clip, static_cast<float>(time_), loop);
  } else if (want == State::Playing && voiceState_ == State::Paused) {
    device.Resume(voice_);
  } else if (want == State::Paused && voiceState_ == State::Playing) {
    device.Pause(voice_);
  } else if (want == State::Stopped && voiceState_ != State::Stopped) {
    device.Stop(voice_);
  }
  // A voice paused before it ever started stays unstarted until it should play.
  if (!(want == State::Paused && voiceState_ == State::Stopped)) voiceState_ = want;
  voiceSerial_ = startSerial_;
  voiceClip_ = clip.get();

  for (OneShot& shot : sounding()) {
    if (!shot.voice) shot.voice = device.CreateVoice();
    VoiceParams shotParams = params;
    shotParams.gain *= shot.volumeScale;
    device.SetParams(shot.voice, shotParams);
    // A shot fired during a listener pause waits unstarted, then begins here once the pause lifts.
    if (!shot.started && !held) {
      device.Start(shot.voice, *shot.clip, static_cast<float>(shot.time), false);
      shot.started = true;
    } else if (shot.started && held != shot.held) {
      held ? device.Pause(shot.voice) : device.Resume(shot.voice);
    }
    shot.held = held;
  }
}

void AudioSource::Detach(AudioDevice* device) {
  if (device) {
    if (voice_) device->DestroyVoice(voice_);
    for (OneShot& shot : sounding()) {
      if (shot.voice) device->DestroyVoice(shot.voice);
    }
  }
  voice_ = 0;
  for (OneShot& shot : sounding()) {
    shot.voice = 0;
    // The shot keeps its clip and time, so a later Sync can give it a new voice and start it where
    // it was.
    shot.started = false;
  }
  voiceState_ = State::Stopped;
  voiceClip_ = nullptr;
  system_ = nullptr;
  registryIndex_ = -1;
}

}  // namespace engine
