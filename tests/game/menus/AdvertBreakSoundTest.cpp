// The advert break through the pause menu's RESTART button: while the advert card shows, the
// game's sound is held, the music included, and it goes on once the card is closed.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/app/AdvertCard.h"
#include "game/app/SoundManager.h"
#include "game/progression/StoreKeys.h"
#include "game/support/MenuSession.h"

namespace {

class AdvertBreakSoundTest : public MenuSessionTest {
 protected:
  void RunRealSeconds(float seconds) { engine().RunRealSeconds(seconds); }
  // Escape pauses the run; the pause menu's RESTART button starts it again.
  void RestartFromThePauseMenu() {
    Key(engine::Key::Escape);
    Click("PausedButtons", "Restart");
  }
  static SoundManager& sound() { return *SoundManager::Instance; }
  static AdvertCard& card() { return *engine::FindObjectOfType<AdvertCard>(true); }
};

TEST_F(AdvertBreakSoundTest, TheSoundIsHeldWhileTheAdvertShowsAndGoesOnAfter) {
  Launch(true, {}, true);
  StoreKeys::StageBought.For(LevelName::MotorBay).Set(1);
  ASSERT_EQ(session().StartStage("MotorBay"), "");
  RunRealSeconds(5.0f);  // the countdown ends and an interstitial loads
  RestartFromThePauseMenu();
  RunUntilScene("MotorBay");
  RunRealSeconds(5.0f);
  ASSERT_TRUE(sound().music->isPlaying()) << "the radio plays in the run";
  ASSERT_FALSE(card().showing());

  RestartFromThePauseMenu();  // the second restart passes the advert break
  RunFrames(2);
  ASSERT_TRUE(card().showing());
  EXPECT_FALSE(sound().music->isPlaying()) << "the music waits for the advert";
  EXPECT_TRUE(engine::AudioSystem::ListenerPaused()) << "and every other sound";
  EXPECT_FALSE(sound().musicAudible());
  RunRealSeconds(3.2f);
  Click(*card().closeButton);
  EXPECT_FALSE(card().showing());
  EXPECT_TRUE(sound().music->isPlaying()) << "the music goes on where it stopped";
  EXPECT_FALSE(engine::AudioSystem::ListenerPaused());
  RunUntilScene("MotorBay");
}

TEST_F(AdvertBreakSoundTest, AMutedGameStaysSilentAfterTheAdvert) {
  Launch(true, {}, true);
  sound().Mute(true);
  StoreKeys::StageBought.For(LevelName::MotorBay).Set(1);
  ASSERT_EQ(session().StartStage("MotorBay"), "");
  RunRealSeconds(5.0f);
  RestartFromThePauseMenu();
  RunUntilScene("MotorBay");
  RunRealSeconds(5.0f);
  RestartFromThePauseMenu();
  RunFrames(2);
  ASSERT_TRUE(card().showing());
  RunRealSeconds(3.2f);
  Click(*card().closeButton);
  EXPECT_FALSE(sound().music->isPlaying());
  EXPECT_EQ(engine::AudioSystem::ListenerVolume(), 0.0f);
}

}  // namespace
