/*
 * Runs three sources, for music, single effects and the boost loop, and decides when they may be
 * heard. Awake claims the single instance and makes the sources, which Start then configures from
 * the stored switches. Muting or switching the music off stops it, while an advert or lost focus
 * only pauses it, and each of those two checks the other before letting it go on. OnMusicSwitched
 * tells listeners after a mute, music or advert change.
 */
#include "game/app/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/store/Prefs.h"
#include "game/app/RadioIcon.h"
#include "game/app/Strada_CreateAudioSource.h"
#include "game/core/utils/SingleInstance.h"

SoundManager* SoundManager::Instance = nullptr;
engine::Event<> SoundManager::OnMusicSwitched;

namespace {

constexpr float kMusicVolume = 0.45f;
constexpr float kBoostLoopVolume = 0.6f;

// A plain stereo source on the manager's object, which survives scene loads with it.
engine::AudioSource* NewSource(engine::GameObject& owner, const char* name, float volume, bool loop) {
  return Strada_CreateAudioSource::NewAudioSource(owner, name, 0.0f, 0.0f, volume, nullptr, loop, false, false);
}

// The presentation stream: the radio's draws never shift the run's seeded sequence.
engine::Random& Pick() { return engine::Engine::Get().presentationRandom(); }

}  // namespace

void SoundManager::Awake() {
  // A duplicate gets no sources, and Start and OnApplicationFocus turn it away too.
  if (!ClaimSingleInstance(Instance, *this)) return;
  MakeSources();
}

void SoundManager::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

void SoundManager::MakeSources() {
  music = NewSource(gameObject(), "Music", kMusicVolume, true);
  sfx = NewSource(gameObject(), "Effects", 1.0f, false);
  boostLoop = NewSource(gameObject(), "Boost Loop", kBoostLoopVolume, true);
  // Set once here; BoostMode only plays and stops this source.
  boostLoop->clip = boostLoopClip;
}

void SoundManager::Start() {
  if (Instance != this) return;
  if (engine::AudioSource* m = music.get()) {
    // Because the music ignores the listener, silencing the listener does not reach it; muting,
    // adverts and focus loss must each deal with this source as well.
    m->ignoreListenerVolume = true;
    m->ignoreListenerPause = true;
  }
  currentMusicTrack = 0;
  mute = engine::Prefs::GetInt(kMuteKey, 0) > 0;
  // Written back as 0 or 1, so the key exists after the first start.
  engine::Prefs::SetInt(kMuteKey, mute ? 1 : 0);
  soundInBackground = engine::Prefs::GetInt(kBackgroundKey, 0) > 0;
  musicOff = engine::Prefs::GetInt(kMusicOffKey, 0) > 0;
  engine::AudioSystem::SetListenerVolume(mute ? 0.0f : 1.0f);
}

void SoundManager::PlayMusic() {
  const int count = static_cast<int>(musicTracks.size());
  if (count == 0) return;
  // The last track is never drawn here; the radio reaches it.
  currentMusicTrack = Pick().Range(0, count - 1);
  // A single track gives the range 0 to 0, so the draw is checked before it serves as an index.
  if (currentMusicTrack >= count) currentMusicTrack = 0;
  StartTrackAtRandomPoint();
}

// Callers make sure that musicTracks is not empty and that currentMusicTrack lies inside it.
void SoundManager::StartTrackAtRandomPoint() {
  engine::AudioSource* m = music.get();
  if (!m) return;
  m->Stop();  // a playing source would restart from the top instead of the new point
  m->clip = musicTracks[static_cast<size_t>(currentMusicTrack)];
  m->SetTime(m->clip ? Pick().Range(0.0f, m->clip->length()) : 0.0f);
  // Even when the music may not sound, the clip and the point are already set, so Mute or
  // SetMusicOn can start it later.
  if (musicAudible()) m->Play();
}

void SoundManager::StopMusic() {
  if (engine::AudioSource* m = music.get(); m && m->isPlaying()) m->Stop();
}

void SoundManager::ChangeMusic() {
  if (musicTracks.empty()) return;
  if (engine::AudioSource* m = music.get()) m->Stop();
  // Wraps after the last track: with four, 3 goes to 0.
  currentMusicTrack = (currentMusicTrack + 1) % static_cast<int>(musicTracks.size());
  // Icons match tracks by index; a track beyond the end of the icon list leaves the picture as it
  // was.
  if (RadioIcon* icon = RadioIcon::Find(); icon && currentMusicTrack < static_cast<int>(musicIcons.size())) {
    icon->UpdateIcon(musicIcons[static_cast<size_t>(currentMusicTrack)]);
  }
  StartTrackAtRandomPoint();
}

// All effects share one source, so a new one cuts off the one before. A null clip leaves the
// current effect playing.
void SoundManager::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* s = sfx.get();
  if (!s || !clip) return;
  s->Stop();
  s->clip = clip;
  s->Play();
}

void SoundManager::TimeAdd() {
  if (!mute) PlayEffect(timeAdd);
}

void SoundManager::BonusCollected() {
  if (!mute) PlayEffect(bonusCollected);
}

void SoundManager::UnlockedSomething() {
  if (!mute) PlayEffect(unlock);
}

void SoundManager::BoostMode(bool status) {
  // Not held back by the mute flag: the zero listener volume silences it.
  if (engine::AudioSource* loop = boostLoop.get()) {
    if (status) {
      loop->Play();
    } else {
      loop->Stop();
    }
  }
  PlayEffect(status ? boostOn : boostOff);
}

// The flag is set before anything else because the radio icon reads it when refreshed below.
void SoundManager::Mute(bool status) {
  mute = status;
  engine::Prefs::SetInt(kMuteKey, mute ? 1 : 0);
  if (mute) {
    StopMusic();
    engine::AudioSystem::SetListenerVolume(0.0f);
  } else {
    if (engine::AudioSource* m = music.get(); m && musicAudible()) m->Play();
    engine::AudioSystem::SetListenerVolume(1.0f);
  }
  RefreshRadioIcon();
  OnMusicSwitched.Invoke();
}

void SoundManager::SetMusicOn(bool on) {
  musicOff = !on;
  engine::Prefs::SetInt(kMusicOffKey, musicOff ? 1 : 0);
  if (!musicAudible()) {
    // Play on a source already playing would restart the track from the top, hence the isPlaying
    // check.
    StopMusic();
  } else if (engine::AudioSource* m = music.get(); m && m->clip && !m->isPlaying()) {
    m->Play();
  }
  OnMusicSwitched.Invoke();
}

void SoundManager::HoldForAdvert(bool hold) {
  // A repeated request neither pauses again nor raises the event.
  if (hold == heldForAdvert_) return;
  heldForAdvert_ = hold;
  engine::AudioSystem::SetListenerPaused(hold);
  // The music ignores the listener's pause, so it is held apart.
  if (engine::AudioSource* m = music.get()) {
    if (hold) {
      m->Pause();
    } else if (!silencedByFocus_) {
      m->UnPause();
    }
  }
  OnMusicSwitched.Invoke();
}

void SoundManager::RefreshRadioIcon() {
  if (RadioIcon* icon = RadioIcon::Find()) icon->ManualUpdate();
}

std::shared_ptr<engine::Texture> SoundManager::getMusicIcon() const {
  if (currentMusicTrack < 0 || currentMusicTrack >= static_cast<int>(musicIcons.size())) return nullptr;
  return musicIcons[static_cast<size_t>(currentMusicTrack)];
}

// Stored at once but consulted only when focus is lost, so a change made while already silenced
// waits for the next loss.
void SoundManager::SetSoundInBackground(bool keep) {
  soundInBackground = keep;
  engine::Prefs::SetInt(kBackgroundKey, keep ? 1 : 0);
}

void SoundManager::OnApplicationFocus(bool hasFocus) {
  if (Instance != this) return;
  engine::AudioSource* m = music.get();
  // The silencedByFocus_ check keeps a second loss report from saving the 0 set below as the
  // volume to restore.
  if (!hasFocus && !soundInBackground && !silencedByFocus_) {
    // The music ignores the listener, so it is held apart from the listener's volume.
    silencedByFocus_ = true;
    volumeBeforeFocusLoss_ = engine::AudioSystem::ListenerVolume();
    engine::AudioSystem::SetListenerVolume(0.0f);
    if (m) m->Pause();
  } else if (hasFocus && silencedByFocus_) {
    silencedByFocus_ = false;
    // If the sound was muted while the window was away, the listener stays at 0 and Mute(false)
    // raises it later.
    if (!mute) engine::AudioSystem::SetListenerVolume(volumeBeforeFocusLoss_);
    if (m && !heldForAdvert_) m->UnPause();
  }
}
