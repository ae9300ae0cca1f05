// The start-up chain through the real scenes: the wait screen, the managers made by
// "preload", the privacy agreement on the first start only, the title and the background
// load of the main menu with its progress.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/render/Window.h"
#include "game/assets/Strada_Links.h"
#include "game/core/GameManager.h"
#include "game/progression/MyLoader.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/support/MenuSession.h"

namespace {

// Runs the start-up scenes in their real order and checks both where the chain arrives and which
// scenes it passed on the way. The agreement key in the store decides whether the agreement is
// shown, and a second Launch within a test stands for the next start. The background load is
// sampled frame by frame to see its progress rise.
class StartupFlowTest : public MenuSessionTest {
 protected:
  // Looks through the list of loaded scenes, so it also finds one that was passed quickly and is
  // no longer active.
  bool Saw(const std::string& scene) const { return std::count(loaded().begin(), loaded().end(), scene) > 0; }
};

TEST_F(StartupFlowTest, TheFirstStartAsksForTheAgreementAndAcceptingItIsRemembered) {
  Launch();
  EXPECT_EQ(GameManager::Instance, nullptr) << "the start-up makes the managers";
  // "title" and "Title" are two scenes that differ only in case: the first is the wait screen, the
  // second the page with PLAY.
  Open("title");
  RunUntilScene("agreement");
  EXPECT_TRUE(Saw("preload"));
  ASSERT_NE(GameManager::Instance, nullptr);
  ASSERT_NE(ScoreManager::Instance, nullptr);
  EXPECT_FALSE(ScoreManager::Instance->levelData.empty()) << "the progression manager holds the stage catalogue";
  ASSERT_NE(MyLoader::Instance, nullptr);
  // Has() asks whether the key exists at all, which Get() with a default value couldn't tell.
  EXPECT_FALSE(StoreKeys::AgreementDone.Has());

  Click("AgreementCanvas", "Accept");
  EXPECT_EQ(StoreKeys::AgreementDone.Get(), 1);
  RunUntilScene("Title", 3.0f);

  Launch();
  Open("title");
  RunUntilScene("Title");
  EXPECT_FALSE(Saw("agreement")) << "an accepted agreement is not shown again";
}

TEST_F(StartupFlowTest, DecliningForgetsTheAgreementAndQuitsAndReadingOpensThePolicy) {
  Launch(true);
  Open("agreement");
  RunFrames(2);
  Click("AgreementCanvas", "Read");
  // Compares the whole list, so the policy must be opened exactly once and nothing else with it.
  EXPECT_EQ(session().window().urlsAsked(), std::vector<std::string>{Strada_Links::Load().privacyPolicyUrl});
  EXPECT_FALSE(engine().quitRequested());
  Click("AgreementCanvas", "Decline");
  EXPECT_TRUE(engine().quitRequested());
  // Declining leaves no key behind, rather than one with the value 0, so the next start will ask
  // again.
  EXPECT_FALSE(StoreKeys::AgreementDone.Has());
}

TEST_F(StartupFlowTest, TheTitleLoadsTheMainMenuInTheBackgroundWithRisingProgress) {
  Launch(true);
  StoreKeys::WhatsNewV113.Set(1);  // the notice of new stages was read before
  Open("Title");
  RunFrames(2);
  Key(engine::Key::Return);  // PLAY has the focus
  MyLoader& loader = *MyLoader::Instance;
  ASSERT_TRUE(loader.asyncOperation);
  std::vector<float> progress;
  // A shared pointer of the test's own keeps the load readable after the loader has let go of it.
  const std::shared_ptr<engine::AsyncLoad> load = loader.asyncOperation;
  // The limit of 600 frames turns a stuck load into a failed check that prints its state, instead
  // of a test that hangs.
  for (int frame = 0; frame < 600 && !load->isDone; ++frame) {
    progress.push_back(load->progress);
    engine().Frame();
  }
  ASSERT_TRUE(load->isDone) << "progress " << load->progress << " allowed " << load->allowSceneActivation << " scene " << activeScene();
  EXPECT_EQ(activeScene(), "MainMenu");
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  // Equal neighbours are allowed: the progress may stand still but never fall.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // Values near either end are left out, so a load that jumps from start to finish wouldn't reach
  // the 10 frames asked for below.
  const auto between = std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0.05f && p < 0.85f; });
  EXPECT_GE(between, 10) << "the menu's build reports its parts one by one";
  EXPECT_TRUE(loader.isLoadingDone());
}

TEST_F(StartupFlowTest, LoadingAnEmptyNamePassesThroughTheBlankLoaderToTheWaitScreen) {
  Launch(true);
  Open("Title");
  MyLoader::Instance->LoadLevel("");
  RunUntilScene("title", 3.0f);
  // The run stops only at the wait screen, so the blank loader can be found only in the list of
  // scenes passed.
  EXPECT_TRUE(Saw("blankLoader"));
  EXPECT_EQ(StoreKeys::NextLevel.Get(), "title");
}

}  // namespace
