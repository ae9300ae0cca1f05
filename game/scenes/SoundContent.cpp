/*
 * Loads a sound manager's clips by name from the clip library, and gives an existing boost loop
 * source its clip as well.
 */
#include "game/scenes/SoundContent.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "game/app/ClipLibrary.h"
#include "game/app/MusicTracks.h"
#include "game/app/SoundManager.h"
#include "game/scenes/RadioIcons.h"

void SoundContent::Fill(SoundManager& sound) {
  // Both lists are emptied first so a repeated fill doesn't append a second set. They grow
  // together, keeping track i and badge i at the same index.
  sound.musicTracks.clear();
  sound.musicIcons.clear();
  for (int i = 0; i < MusicTracks::kCount; ++i) {
    sound.musicTracks.push_back(ClipLibrary::Get(MusicTracks::NameOf(i)));
    sound.musicIcons.push_back(RadioIcons::Make(i));
  }
  sound.boostOn = ClipLibrary::Get("BoostOn");
  sound.boostOff = ClipLibrary::Get("BoostOff");
  sound.timeAdd = ClipLibrary::Get("TimeAdd");
  sound.unlock = ClipLibrary::Get("Unlock");
  sound.coinCounterSFX = ClipLibrary::Get("CoinCounter");
  sound.bonusCollected = ClipLibrary::Get("BonusCollected");
  sound.boostLoopClip = ClipLibrary::Get("BoostLoop");
  // Already awake when filled after the manager was made.
  if (engine::AudioSource* loop = sound.boostLoop.get()) loop->clip = sound.boostLoopClip;
}
