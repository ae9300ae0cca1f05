// The main menu's options page: the quality buttons, the resolution presets and the sound and
// music switches, pressed as a player presses them, and what the next start keeps of them.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Window.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/app/SoundManager.h"
#include "game/app/Strada_GraphicsLevel.h"
#include "game/core/GameManager.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/progression/StoreKeys.h"
#include "game/support/MenuSession.h"

namespace {

// Presses the page's buttons and looks for the effect where it ends up: in the window, the stored
// values, the sound manager and the audio listener. A second Launch(true) within a test stands for
// the next start, after which the same values are read again. Two separate music sources matter
// here, the menu's own soundtrack and the sound manager's music, and the tests check each in its
// own scene.
class OptionsPageTest : public MenuSessionTest {
 protected:
  void OpenOptions() {
    Open("MainMenu");
    RunFrames(3);
    Click("TopBar", "Options");
    // A failed ASSERT in a helper ends only the helper; the test that called it goes on.
    ASSERT_TRUE(menu().optionsMenu->activeInHierarchy());
  }
  static SoundManager& sound() { return *SoundManager::Instance; }
  // False when the menu has no soundtrack set as well as when it is stopped.
  static bool SoundtrackPlays() { return menu().mainMenuSoundtrack && menu().mainMenuSoundtrack->isPlaying(); }
  // A choice is shown by its label's alpha: 1.0 for the chosen button, 0.5 for the others in its
  // group.
  static float LabelAlpha(const std::string& button) {
    return engine::FindObject(button)->GetComponentInChildren<engine::Text>()->color.a;
  }
};

TEST_F(OptionsPageTest, QualityAndResolutionChosenInTheMenuStayForTheNextStart) {
  Launch(true);
  OpenOptions();
  EXPECT_EQ(session().window().qualityIndex(), 0) << "the first start's lowest";
  Click("GraphicsOptions", "HIGH");
  // The quality indexes used here are 1 for MEDIUM and 2 for HIGH; the first start has 0.
  EXPECT_EQ(session().window().qualityIndex(), 2);
  EXPECT_EQ(LabelAlpha("HIGH"), 1.0f);
  EXPECT_EQ(LabelAlpha("LOW"), 0.5f);
  Click("GraphicsOptions", "HIGHEST");
  // The steps run from 0 to 3, so from this top one NEXT goes to 0 and the NEXT after that to 1.
  EXPECT_EQ(StoreKeys::ResolutionStep.Get(), 3);
  Click("GraphicsOptions", "NEXT");  // steps on, wrapping to the lowest
  RunFrames(2);
  EXPECT_EQ(StoreKeys::ResolutionStep.Get(), 0);
  Click("GraphicsOptions", "NEXT");
  RunFrames(2);
  EXPECT_EQ(GameManager::Instance->currentResoID, 1);
  Click("GraphicsOptions", "MEDIUM");
  // Read after both settings have their final values, and copied, so the next start can be
  // compared with it.
  const std::string resolution = StoreKeys::CurrentResolution.Get();

  Launch(true);
  OpenOptions();
  // 1 is neither the first start's 0 nor the 2 chosen earlier, so only the last choice, MEDIUM,
  // can give it.
  EXPECT_EQ(session().window().qualityIndex(), 1);
  EXPECT_EQ(GameManager::Instance->currentResoID, 1);
  EXPECT_EQ(StoreKeys::CurrentResolution.Get(), resolution);
  EXPECT_EQ(LabelAlpha("MEDIUM"), 1.0f);
}

TEST_F(OptionsPageTest, SoundAndMusicSwitchesSilenceWhatTheySayAndStaySo) {
  Launch(true);
  OpenOptions();
  EXPECT_TRUE(SoundtrackPlays());
  Click("SoundOptions", "SoundOff");
  EXPECT_TRUE(sound().mute);
  // The default is 0, so a 1 can only come from a written value.
  EXPECT_EQ(engine::Prefs::GetInt("Mute", 0), 1);
  EXPECT_EQ(engine::AudioSystem::ListenerVolume(), 0.0f);
  EXPECT_FALSE(SoundtrackPlays()) << "the menu's tune ignores the listener, so it follows the mute itself";
  EXPECT_EQ(LabelAlpha("SoundOff"), 1.0f);
  Click("SoundOptions", "SoundOn");
  EXPECT_TRUE(SoundtrackPlays());
  EXPECT_EQ(engine::AudioSystem::ListenerVolume(), 1.0f);

  Click("SoundOptions", "MusicOff");
  EXPECT_TRUE(sound().musicOff);
  EXPECT_FALSE(SoundtrackPlays());
  // Here the two switches differ: SoundOff brings the listener to 0, while MusicOff stops the tune
  // and leaves the listener at 1.
  EXPECT_EQ(engine::AudioSystem::ListenerVolume(), 1.0f) << "the effects still sound";
  EXPECT_EQ(LabelAlpha("MusicOff"), 1.0f);
  EXPECT_EQ(LabelAlpha("MusicOn"), 0.5f);

  Launch(true);
  OpenOptions();
  // Music was switched off last and sound was switched on again before it, so only the music
  // setting should hold after this start.
  EXPECT_TRUE(sound().musicOff);
  EXPECT_FALSE(SoundtrackPlays());
  RewardTakenToday();
  Key(engine::Key::Escape);  // back to the car stand
  Click("CarSelection", "Onwards");
  Click("StageSelection", "Play");
  Click("Tutorial", "Go");
  RunUntilScene("MotorBay");
  RunFrames(5);
  EXPECT_FALSE(sound().music->isPlaying()) << "no radio in the run either";
  // Turning the music on starts the radio in the running stage at once, which shows that only the
  // switch kept it silent.
  sound().SetMusicOn(true);
  EXPECT_TRUE(sound().music->isPlaying());
}

TEST_F(OptionsPageTest, TheRadioOfARunStopsInTheMenuWhichPlaysItsOwnTune) {
  Launch(true);
  RewardTakenToday();
  // The stage is marked as bought in the store, so the run can start without going through the
  // selector.
  StoreKeys::StageBought.For(LevelName::MotorBay).Set(1);
  ASSERT_EQ(session().StartStage("MotorBay"), "");
  RunFrames(5);
  // The radio has to be playing first, or finding it silent in the menu would prove nothing.
  ASSERT_TRUE(sound().music->isPlaying());
  Open("MainMenu");
  RunFrames(3);
  EXPECT_FALSE(sound().music->isPlaying());
  EXPECT_TRUE(SoundtrackPlays());
}

TEST_F(OptionsPageTest, KeysReachEveryOptionWithAVisibleFocusAndEscapeLeaves) {
  Launch(true);
  OpenOptions();
  engine::UiSystem& ui = *engine::UiSystem::Current();
  // From BACK (the focus) up through the rows to the quality buttons, then along them.
  const auto focused = [&ui]() -> engine::GameObject* { return ui.selected() ? &ui.selected()->gameObject() : nullptr; };
  // Goes up until a quality button has the focus, however many rows lie between, and gives up
  // after 8 presses or when the focus is lost.
  for (int i = 0; i < 8 && focused() && !focused()->GetComponent<Strada_GraphicsLevel>(); ++i) Key(engine::Key::UpArrow);
  // The loop also ends at its limit or without a focus, so the result is checked apart from it.
  ASSERT_TRUE(focused() && focused()->GetComponent<Strada_GraphicsLevel>());
  EXPECT_GT(ui.selected()->targetGraphic->drawColor().a, 0.5f) << "ringed";
  // Stops at HIGH wherever the row was entered, after at most three presses.
  for (int i = 0; i < 3 && focused()->name() != "HIGH"; ++i) Key(engine::Key::RightArrow);
  ASSERT_EQ(focused()->name(), "HIGH");
  Key(engine::Key::Return);
  EXPECT_EQ(session().window().qualityIndex(), 2);
  Key(engine::Key::Escape);
  EXPECT_TRUE(menu().carSelectionMenu->activeInHierarchy());
}

}  // namespace
