#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Texture;
}  // namespace engine

// The game's sound: the radio music (a list of tracks the radio button steps through), the
// one-shot effects of the run and the banners, the boost loop, and the mute switch remembered
// in "Mute". One instance for the whole application; its sources live on its own object.
// Losing focus silences the game unless the player keeps sound in the background. The music
// can be switched off alone ("MusicOff"), and an advert on screen holds all sound.
class SoundManager : public engine::Component {
 public:
  static SoundManager* Instance;
  static constexpr const char* kMuteKey = "Mute";  // StoreKeys::Mute; this layer sits below the key list
  static constexpr const char* kBackgroundKey = "SoundInBackground";  // 1: focus loss keeps the sound
  static constexpr const char* kMusicOffKey = "MusicOff";  // 1: no music, the effects still play
  // Music may have started or stopped being audible (mute, the music switch, an advert): the
  // scenes' own soundtracks follow musicAudible().
  static engine::Event<> OnMusicSwitched;

  engine::Ref<engine::AudioSource> music;  // ignores the listener's volume and pause
  std::vector<std::shared_ptr<engine::AudioClip>> musicTracks;
  std::vector<std::shared_ptr<engine::Texture>> musicIcons;  // one per track, same index
  int currentMusicTrack = 0;
  engine::Ref<engine::AudioSource> sfx;  // one effect at a time
  std::shared_ptr<engine::AudioClip> boostOn, boostOff, timeAdd, unlock, coinCounterSFX, bonusCollected;
  std::shared_ptr<engine::AudioClip> boostLoopClip;  // given to boostLoop when it is made
  engine::Ref<engine::AudioSource> boostLoop;
  bool mute = false;
  bool soundInBackground = false;
  bool musicOff = false;

  void PlayMusic();   // a random track but the last, from a random point; silent while muted
  void StopMusic();
  void ChangeMusic(); // the radio button: the next track, wrapping
  void BoostMode(bool status);  // the boost loop and its on or off cue
  void TimeAdd();
  void BonusCollected();
  void UnlockedSomething();
  void Mute(bool status);
  void Mute() { Mute(!mute); }
  bool isMute() const { return mute; }
  std::shared_ptr<engine::Texture> getMusicIcon() const;  // nullptr when the track has none
  void SetSoundInBackground(bool keep);  // remembered
  void SetMusicOn(bool on);               // remembered; the radio stops or plays again
  // Not muted, the music switched on and no advert up.
  bool musicAudible() const { return !mute && !musicOff && !heldForAdvert_; }
  // While an advert shows every sound of the game is held, the music included; it goes on
  // where it stopped afterwards. Idempotent.
  void HoldForAdvert(bool hold);

  // Callers may use these freely; they change nothing.
  void PlaySfx(const std::shared_ptr<engine::AudioClip>& /*clip*/) {}
  void MenuClick() {}
  void PauseAudio() {}
  void PauseMenuMusic() {}
  void UnPauseMenuMusic() {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void MakeSources();
  void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip);
  void StartTrackAtRandomPoint();
  void RefreshRadioIcon();

  bool silencedByFocus_ = false;
  bool heldForAdvert_ = false;
  float volumeBeforeFocusLoss_ = 1.0f;
};
