/*
 * Mixes voices into a stereo float buffer without any audio device. Voices sit in a vector
 * addressed by id, and every public call on a voice goes through Find, which turns stale ids into
 * no-ops. Start, SetParams and SetListener only store state; MixInto later works out gains,
 * resampling step and filters once per call for each voice and adds the samples to the caller's
 * buffer. Position and filter memory live in the voice, so consecutive calls join without a seam.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Room made in advance; beyond 512 voices CreateVoice has to grow the vector, which moves the
// voices and invalidates pointers obtained from Find.
constexpr size_t kVoiceCapacity = 512;
constexpr float kQuarterPi = 0.785398163f;
}  // namespace

SoftwareMixer::SoftwareMixer(int sampleRate) : sampleRate_(std::max(sampleRate, 1000)) {
  voices_.reserve(kVoiceCapacity);
  freeVoices_.reserve(kVoiceCapacity);
}

// An id is the vector index plus one, which leaves 0 free for no voice. The most recently freed id
// is reused first, and its slot is reset so that no parameters or filter memory carry over.
VoiceId SoftwareMixer::CreateVoice() {
  if (!freeVoices_.empty()) {
    const VoiceId id = freeVoices_.back();
    freeVoices_.pop_back();
    voices_[id - 1] = Voice{};
    voices_[id - 1].inUse = true;
    return id;
  }
  voices_.push_back(Voice{});
  voices_.back().inUse = true;
  return static_cast<VoiceId>(voices_.size());
}

SoftwareMixer::Voice* SoftwareMixer::Find(VoiceId voice) {
  if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].inUse) return nullptr;
  return &voices_[voice - 1];
}

void SoftwareMixer::DestroyVoice(VoiceId voice) {
  Voice* v = Find(voice);
  // A second destroy of the same id ends here, because the slot is no longer in use. Otherwise the
  // id would be on the free list twice and two owners would share a voice.
  if (!v) return;
  *v = Voice{};
  freeVoices_.push_back(voice);
}

void SoftwareMixer::Start(VoiceId voice, const AudioClip& clip, float offsetSeconds, bool loop) {
  Voice* v = Find(voice);
  if (!v || clip.frames() == 0) return;
  clip.samples();  // a deferred clip is made when it first plays, not in the middle of a mix
  v->clip = &clip;
  // The position counts clip frames, not output frames: 0.5 s into a 22050 Hz clip is frame 11025.
  v->position = std::clamp(static_cast<double>(offsetSeconds) * clip.sampleRate(), 0.0, static_cast<double>(clip.frames()));
  v->loop = loop;
  v->playing = true;
  v->paused = false;
}

void SoftwareMixer::Pause(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = true;
}

void SoftwareMixer::Resume(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = false;
}

void SoftwareMixer::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    v->playing = false;
    // Lets go of the clip, so its owner may free it once the voice has stopped.
    v->clip = nullptr;
  }
}

void SoftwareMixer::SetParams(VoiceId voice, const VoiceParams& params) {
  if (Voice* v = Find(voice)) v->params = params;
}

void SoftwareMixer::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
  listenerPosition_ = position;
  const Vec3 right = glm::cross(up, forward);  // left-handed: up × forward points right
  const float length = glm::length(right);
  // When up and forward are parallel the cross product vanishes, and dividing by its length would
  // yield NaN gains; the x axis stands in.
  listenerRight_ = length > 1e-6f ? right / length : Vec3(1.0f, 0.0f, 0.0f);
}

float SoftwareMixer::OnePole(float cutoffHz) const {
  if (cutoffHz <= 0.0f) return 0.0f;
  // The fraction of the gap to the input that the filter closes per sample. At 44100 Hz, a 1000 Hz
  // cut-off gives 1 - exp(-0.1425), about 0.133; cut-offs are capped at 0.45 of the rate.
  return 1.0f - std::exp(-6.2831853f * std::min(cutoffHz, 0.45f * static_cast<float>(sampleRate_)) / static_cast<float>(sampleRate_));
}

int SoftwareMixer::playingVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return v.inUse && v.playing && !v.paused; }));
}

void SoftwareMixer::StereoGains(const VoiceParams& p, float& left, float& right) const {
  const float gain = std::max(p.gain, 0.0f);
  if (!p.spatial) {
    left = right = gain;
    return;
  }
  const Vec3 toSource = p.position - listenerPosition_;
  const float distance = glm::length(toSource);
  const float reference = std::max(p.minDistance, 0.01f);
  const float clamped = std::clamp(distance, reference, std::max(p.maxDistance, reference));
  // Inverse distance as in OpenAL with a rolloff of 1. With a minimum distance of 2 and a source 8
  // away this is 2 / (2 + 6) = 0.25; inside the minimum it stays 1.
  const float attenuation = reference / (reference + (clamped - reference));
  // A source practically at the listener has no direction, so it is centred instead of divided by
  // a near-zero distance.
  const float pan = distance > 1e-4f ? std::clamp(glm::dot(toSource / distance, listenerRight_), -1.0f, 1.0f) : 0.0f;
  // Equal power, scaled so a source straight ahead is as loud as a plain stereo one.
  const float angle = (pan + 1.0f) * kQuarterPi;
  // Pan 0 is an angle of 45 degrees, where both factors come to 1. Pan 1 gives 0 on the left and
  // 1.414 on the right.
  left = gain * attenuation * std::cos(angle) * 1.41421356f;
  right = gain * attenuation * std::sin(angle) * 1.41421356f;
}

void SoftwareMixer::MixVoice(Voice& v, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  const int16_t* samples = clip.samples().data();
  const size_t length = clip.frames();
  const bool stereo = clip.channels() == 2;
  float gainLeft = 0.0f, gainRight = 0.0f;
  StereoGains(v.params, gainLeft, gainRight);
  if (stereo && v.params.spatial) {  // OpenAL does not pan stereo clips; only distance applies
    const float both = 0.5f * (gainLeft + gainRight);
    gainLeft = gainRight = both;
  }
  // Clip frames to advance per output frame: a 22050 Hz clip at pitch 1 mixed at 44100 Hz moves by
  // 0.5.
  const double step = std::clamp(v.params.pitch, 0.01f, 4.0f) * clip.sampleRate() / static_cast<double>(sampleRate_);
  constexpr float kScale = 1.0f / 32768.0f;
  const float lowPass = OnePole(v.params.lowPassHz), highPass = OnePole(v.params.highPassHz);
  for (int i = 0; i < frames; ++i) {
    if (v.position >= static_cast<double>(length)) {
      if (!v.loop) {
        v.playing = false;
        return;
      }
      // Keeps the overshoot so that loops stay in time: position 101.5 in a clip of 100 frames
      // becomes 1.5. It also copes with a step longer than the clip.
      v.position = std::fmod(v.position, static_cast<double>(length));
    }
    const size_t index = static_cast<size_t>(v.position);
    const float t = static_cast<float>(v.position - static_cast<double>(index));
    // Interpolation at the last frame needs a neighbour: a loop takes its first frame, a one-shot
    // repeats the last one so nothing is read past the end.
    const size_t next = index + 1 < length ? index + 1 : (v.loop ? 0 : index);
    float left = 0.0f, right = 0.0f;
    if (stereo) {
      left = (samples[2 * index] + (samples[2 * next] - samples[2 * index]) * t) * kScale;
      right = (samples[2 * index + 1] + (samples[2 * next + 1] - samples[2 * index + 1]) * t) * kScale;
    } else {
      left = right = (samples[index] + (samples[next] - samples[index]) * t) * kScale;
    }
    if (lowPass > 0.0f) {
      // Filtering comes before the gains, so volume or pan changes do not enter the filter's
      // memory.
      v.lowState[0] += lowPass * (left - v.lowState[0]);
      v.lowState[1] += lowPass * (right - v.lowState[1]);
      left = v.lowState[0];
      right = v.lowState[1];
    }
    if (highPass > 0.0f) {  // what a low-pass at the cut-off lets through, taken away
      v.highState[0] += highPass * (left - v.highState[0]);
      v.highState[1] += highPass * (right - v.highState[1]);
      left -= v.highState[0];
      right -= v.highState[1];
    }
    out[2 * i] += left * gainLeft;
    out[2 * i + 1] += right * gainRight;
    v.position += step;
  }
}

void SoftwareMixer::MixInto(float* out, int frames) {
  for (Voice& v : voices_) {
    // A paused voice is skipped whole, so its position and filter memory wait unchanged for
    // Resume.
    if (v.inUse && v.playing && !v.paused && v.clip) MixVoice(v, out, frames);
  }
}

}  // namespace engine
