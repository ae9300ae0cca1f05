/*
 * Plays voices through OpenAL: each voice id is the name of an AL source, and 0 stands for no
 * voice. Open makes a context current before anything else, since every later AL call acts on the
 * current context. Start fetches the clip's buffer from a cache keyed by clip id, while SetParams
 * pushes gain, pitch, position and filter to the source. Filters are made per voice on demand and
 * go with the voice. Positions and directions cross into OpenAL's axes through one conversion.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// OpenAL is right-handed with -z ahead; the world is left-handed with +z ahead.
Vec3 ToAl(const Vec3& v) { return {v.x, v.y, -v.z}; }

// EFX filters take gains at fixed reference frequencies (5 kHz for the high end, 250 Hz for the
// low end); these are what a one-pole filter at the cut-off leaves there.
constexpr float kHighReferenceHz = 5000.0f;
constexpr float kLowReferenceHz = 250.0f;
// A cut-off of 0 means no filter, so the gain is 1. At 5000 Hz the ratio is 1 and the gain 0.707;
// at 1000 Hz it is 1 / sqrt(26), about 0.196.
float GainAbove(float lowPassHz) {
  return lowPassHz > 0.0f ? 1.0f / std::sqrt(1.0f + (kHighReferenceHz / lowPassHz) * (kHighReferenceHz / lowPassHz)) : 1.0f;
}
// The mirror case, with the ratio turned over: a higher cut-off removes more of the low end. 250
// Hz gives 0.707, 1000 Hz gives 1 / sqrt(17), about 0.243.
float GainBelow(float highPassHz) {
  return highPassHz > 0.0f ? 1.0f / std::sqrt(1.0f + (highPassHz / kLowReferenceHz) * (highPassHz / kLowReferenceHz)) : 1.0f;
}

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // The context belongs to the device, so it has to go before the device is closed.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(0.0f);  // no velocities are fed; keep pitch exactly as the game sets it
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  // Without the extension the pointers stay null, and SetFilter checks them before making a
  // filter. The lookup needs the current context that Open has set.
  if (!alcIsExtensionPresent(device, "ALC_EXT_EFX")) return;
  efx_.genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
  efx_.deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
  efx_.filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
  efx_.filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  // An entry exists only if SetFilter found all four filter calls, so the pointer is never null
  // inside this loop. AL objects must be deleted while the context is still current.
  for (const auto& [voice, filter] : filters_) efx_.deleteFilters(1, &filter);
  for (const auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

VoiceId OpenAlAudioDevice::CreateVoice() {
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  return source;
}

void OpenAlAudioDevice::DestroyVoice(VoiceId voice) {
  if (!voice) return;
  const ALuint source = voice;
  alSourceStop(source);
  alDeleteSources(1, &source);
  // OpenAL may hand out a source name again. An entry left behind would give a later voice with
  // the same id a filter that no longer exists.
  if (auto it = filters_.find(voice); it != filters_.end()) {
    efx_.deleteFilters(1, &it->second);
    filters_.erase(it);
  }
}

// Uploads a clip the first time it is asked for and returns the cached buffer after that. The
// entry is stored even when the upload fails, so the warning comes once per clip and not on every
// play.
ALuint OpenAlAudioDevice::BufferFor(const AudioClip& clip) {
  if (auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size is in bytes and covers both channels: one second of stereo at 44100 Hz is 88200
  // samples, or 176400 bytes.
  alBufferData(buffer, format, clip.samples().data(), static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)),
               clip.sampleRate());
  if (alGetError() != AL_NO_ERROR) Log::Warning("audio: could not upload clip " + clip.name());
  buffers_.emplace(clip.id(), buffer);
  return buffer;
}

void OpenAlAudioDevice::Start(VoiceId voice, const AudioClip& clip, float offsetSeconds, bool loop) {
  if (!voice || clip.frames() == 0) return;
  // OpenAL refuses a new buffer on a source that is playing or paused, so the stop has to come
  // first.
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(voice, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip.length()));
  alSourcePlay(voice);
}

void OpenAlAudioDevice::Pause(VoiceId voice) {
  if (voice) alSourcePause(voice);
}

void OpenAlAudioDevice::Resume(VoiceId voice) {
  ALint state = 0;
  if (!voice) return;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  // Playing a source that is already playing would restart it from the beginning, and a stopped
  // one would start again, so only a paused source is continued.
  if (state == AL_PAUSED) alSourcePlay(voice);
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
  if (voice) alSourceStop(voice);
}

void OpenAlAudioDevice::SetParams(VoiceId voice, const VoiceParams& p) {
  if (!voice) return;
  alSourcef(voice, AL_GAIN, std::max(p.gain, 0.0f));
  alSourcef(voice, AL_PITCH, std::clamp(p.pitch, 0.01f, 4.0f));
  // A non-spatial voice is placed relative to the listener at distance zero with no rolloff, so
  // neither listener movement nor the distance settings change its loudness.
  alSourcei(voice, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
  const Vec3 position = p.spatial ? ToAl(p.position) : Vec3{0.0f};
  alSource3f(voice, AL_POSITION, position.x, position.y, position.z);
  alSourcef(voice, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
  alSourcef(voice, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
  alSourcef(voice, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
  SetFilter(voice, p);
}

void OpenAlAudioDevice::SetFilter(VoiceId voice, const VoiceParams& p) {
  const bool wanted = p.lowPassHz > 0.0f || p.highPassHz > 0.0f;
  auto it = filters_.find(voice);
  if (!wanted || !efx_.available()) {
    // The filter is only detached here; the object stays in the map for the next time the voice
    // needs one.
    if (it != filters_.end()) alSourcei(voice, AL_DIRECT_FILTER, AL_FILTER_NULL);
    return;
  }
  if (it == filters_.end()) {
    ALuint filter = 0;
    efx_.genFilters(1, &filter);
    // One band-pass object serves low-pass, high-pass or both, because it has a separate gain for
    // each end. The type must be set before the band-pass gains are accepted.
    efx_.filteri(filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
    it = filters_.emplace(voice, filter).first;
  }
  efx_.filterf(it->second, AL_BANDPASS_GAIN, 1.0f);
  efx_.filterf(it->second, AL_BANDPASS_GAINHF, GainAbove(p.lowPassHz));
  efx_.filterf(it->second, AL_BANDPASS_GAINLF, GainBelow(p.highPassHz));
  // A source takes over the filter's values at the moment it is attached. Later changes to the
  // filter object are not heard until this call is made again.
  alSourcei(voice, AL_DIRECT_FILTER, static_cast<ALint>(it->second));
}

void OpenAlAudioDevice::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
  const Vec3 p = ToAl(position);
  const Vec3 f = ToAl(forward);
  const Vec3 u = ToAl(up);
  // OpenAL expects the forward vector first, then up, in one array of six.
  const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, 1.0f);  // listener volume is applied per voice: some sources ignore it
}

}  // namespace engine
