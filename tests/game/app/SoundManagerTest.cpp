/*
 * Plays through the sound options in a live stage: the mute switch, the radio, the track chosen on
 * each load and what happens when the window loses focus. Tests press the menu's buttons by name,
 * run frames and then compare the sound manager's state with the music source, the listener volume
 * and the stored preferences. Calling StartStage a second time stands for a fresh start of the
 * game, so what survives it must have come from the preferences. The menu opens through Escape,
 * which also pauses the run.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "game/app/AudioOnOff.h"
#include "game/app/RadioIcon.h"
#include "game/app/SoundManager.h"
#include "game/support/PlaySession.h"

namespace {

class SoundManagerTest : public PlaySessionTest {
 protected:
  SoundManager& sound() { return *SoundManager::Instance; }
  engine::AudioSource& music() { return *sound().music; }
  // The pause menu's buttons, pressed as a player presses them.
  void Press(const char* name) {
    engine::GameObject* object = engine::FindObject(name);
    ASSERT_NE(object, nullptr) << name;
    auto* button = object->GetComponent<engine::UiButton>();
    // The click handler is called directly below, so this check makes sure that a player could
    // have pressed the button. The frame that follows lets the labels and icons catch up.
    ASSERT_TRUE(button->interactable()) << name;
    button->OnPointerClick();
    engine().Frame();
  }
  void OpenOptions() {
    Tap(engine::Key::Escape);
    Press("Options");
  }
  AudioOnOff& Switch(bool positive) {
    std::vector<AudioOnOff*> switches;
    engine::FindObjectsOfType(switches, true);
    for (AudioOnOff* s : switches) {
      if (s->positive == positive) return *s;
    }
    // A helper that returns a reference cannot use the ASSERT macros, so a missing switch ends the
    // test with an exception.
    throw std::runtime_error("no sound switch");
  }
  std::vector<engine::AudioSource*> Sources() {
    std::vector<engine::AudioSource*> all;
    engine::FindObjectsOfType(all);
    return all;
  }
};

TEST_F(SoundManagerTest, MutingSilencesEverySourceThatHearsTheListenerAndIsRemembered) {
  StartStage();
  RunGameSeconds(5.0f);  // the run is live, the engine sounds and the listener has faded in
  ASSERT_TRUE(music().isPlaying());
  ASSERT_EQ(engine::AudioSystem::ListenerVolume(), 1.0f);
  OpenOptions();
  EXPECT_EQ(Switch(true).text->color, engine::colors::white);
  EXPECT_EQ(Switch(false).text->color, Switch(false).inactiveCol);
  Press("SoundOff");
  EXPECT_TRUE(sound().mute);
  EXPECT_EQ(engine::Prefs::GetInt("Mute"), 1);
  EXPECT_FALSE(music().isPlaying());
  int heard = 0;
  for (engine::AudioSource* source : Sources()) {
    // Muting reaches the sources through the listener volume, so those that ignore it are left out
    // here; the music is checked on its own above.
    if (source->ignoreListenerVolume) continue;
    ++heard;
    EXPECT_EQ(source->EffectiveVolume(), 0.0f) << source->gameObject().name();
  }
  // Without a minimum count the loop would also pass if it had found nothing to check.
  EXPECT_GT(heard, 10) << "the car, the traffic and the effects all hear the listener";
  EXPECT_EQ(Switch(true).text->color, Switch(true).inactiveCol) << "the labels swap on the next frame";
  EXPECT_EQ(Switch(false).text->color, engine::colors::white);

  // A fresh start of the game reads the switch back.
  StartStage();
  EXPECT_TRUE(sound().mute);
  RunGameSeconds(3.0f);
  // Three seconds would have been time for the fade to raise the volume, so it staying at zero
  // shows that the mute holds it back.
  EXPECT_EQ(engine::AudioSystem::ListenerVolume(), 0.0f) << "the stage's fade-in waits while muted";
  EXPECT_FALSE(music().isPlaying());
  OpenOptions();
  Press("SoundOn");
  EXPECT_FALSE(sound().mute);
  EXPECT_EQ(engine::Prefs::GetInt("Mute"), 0);
  EXPECT_TRUE(music().isPlaying()) << "unmuting plays the current track again";
  EXPECT_EQ(engine::AudioSystem::ListenerVolume(), 1.0f);
}

TEST_F(SoundManagerTest, AStoredMuteOfSevenReadsAsMutedAndIsRewrittenAsOne) {
  StartStage();
  // Written between two starts, so the second one has to read it. Any value but 0 is expected to
  // count as muted, and 7 must be brought back to the usual 1.
  engine::Prefs::SetInt("Mute", 7);
  StartStage();
  EXPECT_TRUE(sound().mute);
  EXPECT_EQ(engine::Prefs::GetInt("Mute"), 1);
}

TEST_F(SoundManagerTest, TheRadioStepsThroughTheTracksAndWrapsAndItsBadgeFollows) {
  StartStage();
  Tap(engine::Key::Escape);
  RadioIcon* icon = RadioIcon::Find();
  ASSERT_NE(icon, nullptr);
  const int count = static_cast<int>(sound().musicTracks.size());
  ASSERT_EQ(count, 4);
  ASSERT_EQ(sound().musicIcons.size(), sound().musicTracks.size());
  EXPECT_EQ(icon->image->texture, sound().getMusicIcon()) << "the badge shows the track the stage opened with";
  int expected = sound().currentMusicTrack;
  // Six presses on four tracks pass the wrap at least once, whichever track the stage opened with.
  // From track 2 the sequence is 3, 0, 1, 2, 3, 0.
  for (int press = 0; press < count + 2; ++press) {
    Press("Radio");
    expected = (expected + 1) % count;
    EXPECT_EQ(sound().currentMusicTrack, expected);
    EXPECT_EQ(music().clip, sound().musicTracks[static_cast<size_t>(expected)]);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(icon->image->texture, sound().musicIcons[static_cast<size_t>(expected)]);
  }
  sound().Mute(true);
  EXPECT_FALSE(icon->button->interactable()) << "the radio cannot start the music while muted";
  EXPECT_EQ(icon->image->color, engine::colors::gray);
  sound().Mute(false);
  EXPECT_TRUE(icon->button->interactable());
  EXPECT_EQ(icon->image->color, engine::colors::white);
}

// The stage opens on any track but the last, from anywhere in it; only the radio reaches the last.
TEST_F(SoundManagerTest, EachStageLoadPicksATrackButTheLastFromARandomPoint) {
  std::set<int> opened;
  std::set<float> starts;
  StartStage();
  // If the three tracks are equally likely, 24 loads miss one of them about once in 5600 runs.
  for (int load = 0; load < 24; ++load) {
    handler().RestartGame();
    // A restart passes through the blank loader before the stage is back.
    RunFrames(1);
    while (engine().scenes().activeSceneName() != "MotorBay" && clock().unscaledTime() < 600.0f) RunFrames(1);
    RunFrames(2);
    opened.insert(sound().currentMusicTrack);
    starts.insert(music().time());
  }
  // An exact comparison: each of the first three tracks has to turn up, and the last, index 3,
  // never may.
  EXPECT_EQ(opened, (std::set<int>{0, 1, 2}));
  // Starting points are drawn at random, so a few may coincide; more than ten different ones among
  // 24 rule out a fixed start.
  EXPECT_GT(starts.size(), 10u);
}

TEST_F(SoundManagerTest, LosingFocusSilencesTheGameUnlessSoundIsKeptInTheBackground) {
  StartStage();
  RunGameSeconds(2.0f);
  // Noted before the focus is lost, to show that the music is held and not restarted or left
  // running during the second that follows.
  const float musicAt = music().time();
  engine().NotifyFocus(false);
  RunRealSeconds(1.0f);
  EXPECT_EQ(engine::AudioSystem::ListenerVolume(), 0.0f);
  EXPECT_TRUE(music().isPaused());
  EXPECT_NEAR(music().time(), musicAt, 0.05f) << "the music waits where it was";
  engine().NotifyFocus(true);
  RunFrames(1);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FALSE(sound().mute) << "focus never touches the player's mute switch";

  // The options can be opened without Escape here, as the pause menu is already up; pressing it
  // would close the pause again.
  ASSERT_TRUE(handler().paused) << "focus loss paused the run";
  Press("Options");
  Press("SoundInBackground");
  EXPECT_TRUE(sound().soundInBackground);
  EXPECT_EQ(engine::Prefs::GetInt(SoundManager::kBackgroundKey), 1);
  // The same focus loss as before, now with the background switch on, so the difference in the
  // music comes from that switch alone.
  engine().NotifyFocus(false);
  RunRealSeconds(0.5f);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FALSE(music().isPaused());
}

}  // namespace
