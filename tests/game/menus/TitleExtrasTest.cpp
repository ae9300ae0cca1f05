// The smaller pieces of the start-up scenes through the real session: the rating prompt and
// the notice of new stages on the title, and the advert break's wait for focus.
#include <gtest/gtest.h>

#include "engine/render/Window.h"
#include "game/app/GeneralManager.h"
#include "game/assets/Strada_Links.h"
#include "game/progression/StoreKeys.h"
#include "game/support/MenuSession.h"

namespace {

class TitleExtrasTest : public MenuSessionTest {
 protected:
  // An object that is missing and one that is inactive, itself or through a parent, both count as
  // not shown.
  static bool Shown(const std::string& name) {
    engine::GameObject* object = engine::FindObject(name);
    return object && object->activeInHierarchy();
  }
};

TEST_F(TitleExtrasTest, ThePlayerPastTenThousandXpIsAskedOnceToRate) {
  Launch(true);
  // Marks the notice of new stages as already seen, leaving the rating prompt alone on the title.
  StoreKeys::WhatsNewV113.Set(1);
  StoreKeys::Xp.Set(10001);
  Open("Title");
  // Thirty frames fall short of the button's delay, and seventy in all pass it.
  RunFrames(30);
  EXPECT_FALSE(Shown("Rate")) << "the button waits a second";
  RunFrames(40);
  ASSERT_TRUE(Shown("Rate"));
  Click("TitleCanvas", "Rate");
  EXPECT_EQ(StoreKeys::RatingDone.Get(), 1);
  EXPECT_EQ(session().window().urlsAsked(), std::vector<std::string>{Strada_Links::Load().storePageUrl});

  Open("Title");
  // Longer than the seventy frames that brought the button up before, so its absence is not just
  // the delay.
  RunFrames(90);
  EXPECT_FALSE(Shown("Rate")) << "rated once, never asked again";
}

TEST_F(TitleExtrasTest, TheNoticeOfNewStagesShowsOnceAndPreselectsTheNewestUnplayedStage) {
  Launch(true);
  // With Misty Hills played, the preselection has to pass over it and land on Devil's Plains.
  StoreKeys::StagePlayCount.For(LevelName::MistyHills).Set(2);
  Open("Title");
  RunFrames(2);
  EXPECT_TRUE(Shown("WhatsNew"));
  EXPECT_EQ(StoreKeys::LastLevelSelected.Get(), static_cast<int>(LevelName::DevilsPlains));
  Key(engine::Key::Return);  // its button has the focus
  EXPECT_FALSE(Shown("WhatsNew"));
  Open("Title");
  RunFrames(2);
  EXPECT_FALSE(Shown("WhatsNew"));
}

TEST_F(TitleExtrasTest, TheAdvertBreakWaitsForFocusThenReturns) {
  Launch(true);
  // Set before the scene opens: this is the scene the break is expected to return to.
  GeneralManager::Instance->lastLoadedLevel = "Title";
  Open("adbreak");
  engine().NotifyFocus(false);
  RunFrames(120);
  EXPECT_EQ(activeScene(), "adbreak") << "nothing loads while the game is in the background";
  engine().NotifyFocus(true);
  // Twenty frames are still inside the half second, so the wait has to start from the return of
  // focus and not from the opening of the scene.
  RunFrames(20);
  EXPECT_EQ(activeScene(), "adbreak") << "half a second after focus returns";
  RunUntilScene("Title", 1.0f);
}

}  // namespace
