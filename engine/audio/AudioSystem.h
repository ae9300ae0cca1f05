#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSource;
class AudioListener;

struct AudioConfig {
  bool headless = true;  // silent output, no device opened
  // Headless: mix every source in software and write the sound to this WAV file.
  std::filesystem::path recordTo;
};

// Advances every enabled AudioSource on real time at the start of the frame and hands the
// result to the output before rendering. Holds the global listener volume and pause. Opens
// OpenAL Soft unless headless; without a device it plays silently with the same state, or,
// when asked, mixes in software into a WAV recording.
class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(AudioConfig config = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* Current();  // the latest system alive, or nullptr

  // Global listener settings of the current system (ignored when there is none).
  static void SetListenerVolume(float volume);  // clamped to 0..1
  static float ListenerVolume();                // 1 without a system
  // Pauses every source that does not ignore listener pause; they keep their position.
  static void SetListenerPaused(bool paused);
  static bool ListenerPaused();

  // Empty unless the recording asked for could not be opened (the output is silent then).
  const std::string& error() const { return error_; }
  float listenerVolume() const { return volume_; }
  bool listenerPaused() const { return paused_; }
  AudioDevice& device() { return *device_; }
  bool audible() const { return device_->audible(); }
  size_t sourceCount() const { return sources_.size(); }

  // Source and listener use, from OnEnable and OnDisable.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Register(AudioListener& listener);
  void Unregister(AudioListener& listener);

  void BeginFrame() override;
  void Render() override;

 private:
  void SyncListener();

  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  float volume_ = 1.0f;
  bool paused_ = false;
  AudioSystem* previous_ = nullptr;
  std::string error_;
};

}  // namespace engine
