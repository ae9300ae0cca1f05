/*
 * Listens to the click event of the button on its own object while enabled, and answers each click
 * with a new source under the main camera. The clip's name comes from the shared properties and
 * the clip itself from ClipLibrary.
 */
#include "game/app/Strada_ButtonSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "game/app/ClipLibrary.h"
#include "game/app/SoundManager.h"
#include "game/app/Strada_CreateAudioSource.h"
#include "game/assets/Strada_StradaProperties.h"

void Strada_ButtonSound::OnEnable() {
  if (auto* button = gameObject().GetComponent<engine::UiButton>()) clickId_ = button->onClick.Subscribe([this] { Click(); });
}

void Strada_ButtonSound::OnDisable() {
  // Dropping the stored id here keeps a disable and re-enable from leaving two subscriptions,
  // which would sound every click twice.
  if (auto* button = gameObject().GetComponent<engine::UiButton>()) button->onClick.Unsubscribe(clickId_);
}

void Strada_ButtonSound::Click() {
  if (SoundManager::Instance && SoundManager::Instance->mute) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const std::string& name = Strada_StradaProperties::Instance().buttonClickAudioClip;
  engine::AudioSource* source = Strada_CreateAudioSource::NewAudioSource(camera->gameObject(), name, 0.0f, 0.0f, 1.0f,
                                                                         ClipLibrary::Get(name), false, true, true);
  // The source ignores the listener's pause and volume, so the mute test above is what keeps it
  // quiet.
  source->ignoreListenerPause = true;
  source->ignoreListenerVolume = true;
  clickSound = source;
}
