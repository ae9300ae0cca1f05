/*
 * Owns the output device and keeps lists of the enabled sources and listeners, without owning
 * them. BeginFrame advances each source's clock; Render then places the listener, syncs the
 * sources to their voices and lets the device advance. The static calls act on the latest system,
 * and each system remembers the one before it so that its destructor can put that back.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
AudioSystem* current = nullptr;
}

AudioSystem::AudioSystem(AudioConfig config) : previous_(current) {
  sources_.reserve(64);
  if (!config.headless) {
    device_ = OpenAlAudioDevice::Open();
    if (!device_) Log::Warning("audio: no sound device could be opened; playing silently");
  } else if (!config.recordTo.empty()) {
    device_ = RecordingAudioDevice::Open(config.recordTo, error_);
  }
  // Every failed or skipped choice ends here, so device_ is never null and the rest of the class
  // uses it unchecked.
  if (!device_) device_ = std::make_unique<SilentAudioDevice>();
  current = this;
}

AudioSystem::~AudioSystem() {
  // Voices are destroyed while the device still exists, and clearing the back pointers keeps
  // sources and listeners that outlive the system from calling into it.
  for (AudioSource* source : sources_) source->Detach(device_.get());
  for (AudioListener* listener : listeners_) listener->Detach();
  if (current == this) current = previous_;
}

AudioSystem* AudioSystem::Current() { return current; }

void AudioSystem::SetListenerVolume(float volume) {
  if (current) current->volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSystem::ListenerVolume() { return current ? current->volume_ : 1.0f; }

void AudioSystem::SetListenerPaused(bool paused) {
  if (current) current->paused_ = paused;
}

bool AudioSystem::ListenerPaused() { return current && current->paused_; }

void AudioSystem::Register(AudioSource& source) {
  // An index of 0 or more means already registered, so enabling twice adds no second entry.
  if (source.registryIndex_ >= 0) return;
  source.registryIndex_ = static_cast<int>(sources_.size());
  sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  const int index = source.registryIndex_;
  // Comparing the pointer as well as the index ignores a source that is registered with a
  // different system.
  if (index < 0 || index >= static_cast<int>(sources_.size()) || sources_[index] != &source) return;
  // Fills the gap with the last source, so removal needs no search: taking A from A, B, C leaves
  // C, B. The moved source must learn its new index, or its own removal would fail later.
  sources_[index] = sources_.back();
  sources_[index]->registryIndex_ = index;
  sources_.pop_back();
  // Comes last because the lines above may have rewritten this source's own index; Detach sets it
  // back to -1.
  source.Detach(device_.get());
}

void AudioSystem::Register(AudioListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

// Erasing keeps the order of the others, so the front listener is still the one enabled longest.
void AudioSystem::Unregister(AudioListener& listener) { std::erase(listeners_, &listener); }

void AudioSystem::BeginFrame() {
  if (!Engine::Exists()) return;
  // Unscaled time keeps sound at normal speed when game time is slowed or stopped.
  const float dt = Engine::Get().clock().unscaledDeltaTime();
  for (AudioSource* source : sources_) source->Advance(dt, *device_);
}

void AudioSystem::Render() {
  SyncListener();
  for (AudioSource* source : sources_) source->Sync(*device_);
  if (Engine::Exists()) device_->Advance(Engine::Get().clock().unscaledDeltaTime());
}

void AudioSystem::SyncListener() {
  if (listeners_.empty()) {
    device_->SetListener(Vec3{0.0f}, axis::forward, axis::up);
    return;
  }
  const Transform& t = listeners_.front()->transform();
  device_->SetListener(t.position(), t.forward(), t.up());
}

}  // namespace engine
