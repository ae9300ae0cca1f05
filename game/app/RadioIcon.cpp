/*
 * Takes the track's picture and the mute state from the sound manager; without one, the look is
 * left alone. The manager calls UpdateIcon when the track changes and ManualUpdate when the mute
 * changes.
 */
#include "game/app/RadioIcon.h"

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiButton.h"
#include "game/app/SoundManager.h"

RadioIcon* RadioIcon::Find() { return engine::FindObjectOfType<RadioIcon>(); }

void RadioIcon::OnEnable() { ShowMute(musicIsOff); }

void RadioIcon::Start() {
  if (SoundManager::Instance) UpdateIcon(SoundManager::Instance->getMusicIcon());
}

void RadioIcon::UpdateIcon(const std::shared_ptr<engine::Texture>& sprite) {
  // This object's own Image, which need not be the `image` that ShowMute tints.
  if (auto* own = gameObject().GetComponent<engine::Image>()) own->texture = sprite;
}

void RadioIcon::ManualUpdate() { ShowMute(engine::colors::gray); }

void RadioIcon::ShowMute(const engine::Color& mutedColor) {
  const SoundManager* sound = SoundManager::Instance;
  if (!sound) return;
  if (engine::UiButton* b = button.get()) b->SetInteractable(!sound->mute);
  if (engine::Image* i = image.get()) i->color = sound->mute ? mutedColor : engine::colors::white;
}
