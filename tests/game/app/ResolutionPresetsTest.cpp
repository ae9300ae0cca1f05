/*
 * Starts the game repeatedly on one data directory with different screen sizes and checks which
 * resolution and quality it ends up with and what it stores. The presets are the widths 720, 848,
 * 960 and 1280, held as indices 0 to 3, and the height follows from the screen's shape. Open
 * replaces the session but keeps the store, so a second call acts as the next start of the game.
 * The manager and the window belong to the current session and have to be fetched again after it,
 * which the accessors do.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/render/Window.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "game/app/Strada_GraphicsLevel.h"
#include "game/core/GameManager.h"
#include "game/progression/StoreKeys.h"
#include "game/scenes/GraphicsOptionsBuilder.h"
#include "game/scenes/UiParts.h"
#include "game/session/GameSession.h"
#include "support/TempDir.h"
#include "support/TestNames.h"

namespace {

// The real game started on a screen of the given size, again and again on the same store.
class ResolutionPresetsTest : public ::testing::Test {
 protected:
  // For starts that must succeed; a test that expects a refusal calls Open and reads the error
  // itself.
  void Start(int width, int height) {
    Open(width, height);
    ASSERT_TRUE(session_->error().empty()) << session_->error();
  }
  // As the command line's --resolution and --quality ask for them.
  void Open(int width, int height, std::optional<int> presetWidth = std::nullopt,
            std::optional<engine::QualityLevel> quality = std::nullopt) {
    // The old session has to be gone before the new one is built on the same directory. Assigning
    // alone would construct the new one first and let the two overlap.
    session_.reset();
    SessionConfig config;
    config.dataDir = dir_.path();
    config.window.width = width;
    config.window.height = height;
    config.presetWidth = presetWidth;
    config.quality = quality;
    session_ = std::make_unique<GameSession>(config);
  }
  engine::Window& screen() { return session_->window(); }
  GameManager& manager() { return *GameManager::Instance; }
  std::string Resolution() { return std::to_string(screen().width()) + "x" + std::to_string(screen().height()); }
  void Frames(int n) { session_->engine().RunFrames(n); }
  void TearDown() override { session_.reset(); }

  // Declared before session_, so the directory outlives the session that uses it.
  TempDir dir_;
  std::unique_ptr<GameSession> session_;
};

TEST_F(ResolutionPresetsTest, TheFirstStartTakesTheLowestPresetAndTheLowestQuality) {
  Start(2400, 1080);
  // The height keeps the screen's proportions: 720 * 1080 / 2400 = 324. On a 1280 by 720 screen
  // the same preset gives 405.
  EXPECT_EQ(Resolution(), "720x324");
  EXPECT_EQ(screen().qualityIndex(), 0);
  EXPECT_EQ(StoreKeys::ResolutionStep.Get(), 0);
  EXPECT_TRUE(StoreKeys::ResolutionStep.Has());
  EXPECT_EQ(StoreKeys::CurrentResolution.Get(), "720x324");
}

TEST_F(ResolutionPresetsTest, ALaterStartRestoresTheStoredPresetAndTheQualityChosenLast) {
  Start(1280, 720);
  // Both choices differ from the first start's 720 and lowest quality, so a second start that
  // applied those defaults again would be noticed.
  manager().ResolutionMax();
  screen().SetQualityLevel(1);
  Start(1280, 720);
  EXPECT_EQ(Resolution(), "1280x720");
  EXPECT_EQ(manager().currentResoID, 3);
  EXPECT_EQ(screen().qualityIndex(), 1) << "the platform keeps the quality, not the first start's lowest";
}

TEST_F(ResolutionPresetsTest, AStoredIndexOutsideTheListRestoresTheLowestPreset) {
  Start(1280, 720);
  // Valid indices are 0 to 3. An index outside them falls back to 0 and is not clamped to the
  // largest.
  StoreKeys::ResolutionStep.Set(7);
  Start(1280, 720);
  EXPECT_EQ(Resolution(), "720x405");
  EXPECT_EQ(manager().currentResoID, 0);
}

TEST_F(ResolutionPresetsTest, LowestAndHighestJumpToTheEndsOfTheList) {
  Start(1920, 1080);
  manager().ResolutionMax();
  EXPECT_EQ(Resolution(), "1280x720");
  EXPECT_EQ(StoreKeys::ResolutionStep.Get(), 3);
  EXPECT_EQ(StoreKeys::CurrentResolution.Get(), "1280x720");
  manager().ResolutionMin();
  EXPECT_EQ(Resolution(), "720x405");
  EXPECT_EQ(StoreKeys::ResolutionStep.Get(), 0);
}

TEST_F(ResolutionPresetsTest, TheChosenPresetAndQualityWinOverTheFirstStartAndThePresetIsKept) {
  Open(1280, 576, 1280, engine::QualityLevel::High);
  ASSERT_TRUE(session_->error().empty()) << session_->error();
  EXPECT_EQ(Resolution(), "1280x576");
  EXPECT_EQ(screen().qualityIndex(), 2);
  EXPECT_EQ(manager().currentResoID, 3);
  EXPECT_EQ(StoreKeys::CurrentResolution.Get(), "1280x576");
  // No preset is passed this time, so the width has to come from the store.
  Open(1280, 576);
  ASSERT_TRUE(session_->error().empty()) << session_->error();
  EXPECT_EQ(Resolution(), "1280x576") << "kept as the menu keeps a preset";
  Open(1280, 576, 848, engine::QualityLevel::Medium);
  // 848 * 576 / 1280 is 381.6, which is rounded to 382.
  EXPECT_EQ(Resolution(), "848x382") << "a later choice over the stored one";
  EXPECT_EQ(screen().qualityIndex(), 1);
}

TEST_F(ResolutionPresetsTest, AWidthThatIsNoPresetIsRefusedAndTheStoredPresetStays) {
  // Stores index 1 first. It differs from the default 0, so the last check can tell a kept preset
  // from a reset one.
  Open(1280, 720, 848);
  ASSERT_TRUE(session_->error().empty()) << session_->error();
  Open(1280, 720, 1000);
  EXPECT_EQ(session_->error(), "no resolution preset is 1000 wide");
  EXPECT_EQ(StoreKeys::ResolutionStep.Get(), 1);
}

// One press of the resolution button: the index stored before it, or none, the index expected
// after it and the size then on screen.
struct StepCase {
  std::optional<int> stored;
  int next;
  const char* shown;
};
// Also names the cases; the starting index differs in each, so the names are unique.
void PrintTo(const StepCase& c, std::ostream* out) {
  *out << "from " << (c.stored ? std::to_string(*c.stored) : std::string("none"));
}

class PresetStepTest : public ResolutionPresetsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PresetStepTest, StepsToTheNextPresetAndWrapsAfterTheLargest) {
  Start(2400, 1080);
  if (GetParam().stored) {
    StoreKeys::ResolutionStep.Set(*GetParam().stored);
  } else {
    // With no stored index the step leads to 0, the first preset, and not to 1.
    StoreKeys::ResolutionStep.Delete();
  }
  // The start recorded the lowest preset, 720x324. Where the step leads back to that same size,
  // the check after one frame cannot show the delay; the other cases do.
  const std::string before = StoreKeys::CurrentResolution.Get();
  manager().ResolutionChange();
  EXPECT_EQ(StoreKeys::ResolutionStep.Get(), GetParam().next);
  EXPECT_EQ(manager().currentResoID, GetParam().next);
  EXPECT_EQ(Resolution(), GetParam().shown) << "requested at once";
  Frames(1);
  EXPECT_EQ(StoreKeys::CurrentResolution.Get(), before) << "recorded only two frames later";
  Frames(1);
  EXPECT_EQ(StoreKeys::CurrentResolution.Get(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Steps, PresetStepTest,
                         ::testing::Values(StepCase{0, 1, "848x382"}, StepCase{1, 2, "960x432"}, StepCase{2, 3, "1280x576"},
                                           StepCase{3, 0, "720x324"}, StepCase{std::nullopt, 0, "720x324"}),
                         NameFromPrintTo());

TEST_F(ResolutionPresetsTest, WithoutResolutionChangesTheIndexStillAdvancesAndTheScreenStays) {
  Start(1280, 720);
  manager().canChangeReso = false;
  manager().ResolutionMax();
  // The screen still has the first start's lowest preset, and so does the recorded resolution,
  // while the stored index has moved on to 3.
  EXPECT_EQ(Resolution(), "720x405");
  EXPECT_EQ(StoreKeys::ResolutionStep.Get(), 3);
  EXPECT_EQ(StoreKeys::CurrentResolution.Get(), "720x405");
}

// The creation step alone, on a store that has a preset index but no recorded resolution: the
// screen is capped to the largest preset on its long side before the first start applies the
// lowest.
struct CapCase {
  // Screen size before the step, and the size expected after it.
  int width, height;
  const char* capped;
};
void PrintTo(const CapCase& c, std::ostream* out) { *out << c.width << " by " << c.height; }

class CreationCapTest : public ResolutionPresetsTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(CreationCapTest, AScreenLargerThanTheLargestPresetIsCappedOnItsLongSide) {
  Start(1280, 720);
  StoreKeys::ResolutionStep.Delete();
  // The window is resized directly, not through the manager, so ResolutionPreset has to work from
  // the size it finds. For 2400 by 1080 the long side becomes 1280 and the short one 1080 * 1280 /
  // 2400 = 576; 800 by 480 is already below the limit and stays.
  session_->window().SetResolution(GetParam().width, GetParam().height, true);
  manager().ResolutionPreset();
  EXPECT_EQ(Resolution(), GetParam().capped);
  EXPECT_EQ(StoreKeys::CurrentResolution.Get(), GetParam().capped);
}

INSTANTIATE_TEST_SUITE_P(Screens, CreationCapTest,
                         ::testing::Values(CapCase{2400, 1080, "1280x576"}, CapCase{1080, 2400, "576x1280"},
                                           CapCase{1280, 720, "1280x720"}, CapCase{800, 480, "800x480"}),
                         NameFromPrintTo());

TEST_F(ResolutionPresetsTest, QualityButtonsSetTheLevelAndOnlyTheCurrentOnesLabelIsWhite) {
  Start(1280, 720);
  session_->engine().scenes().Register("options", [](engine::Scene&) {
    GraphicsOptionsBuilder::Build(UiParts::Canvas("Options", 0).transform());
  });
  session_->engine().scenes().LoadSceneNow("options");
  Frames(1);
  std::vector<Strada_GraphicsLevel*> buttons;
  engine::FindObjectsOfType(buttons);
  ASSERT_EQ(buttons.size(), 3u);
  // Returns -1 if no button has the level. No label has that alpha, so a missing button fails the
  // comparison.
  const auto labelAlpha = [&buttons](graphicsLevel level) {
    for (const Strada_GraphicsLevel* b : buttons) {
      if (b->_graphicsLevel == level) return b->text->color.a;
    }
    return -1.0f;
  };
  EXPECT_EQ(screen().qualityIndex(), 0);
  EXPECT_EQ(labelAlpha(graphicsLevel::Low), 1.0f);
  EXPECT_EQ(labelAlpha(graphicsLevel::Medium), 0.5f);
  EXPECT_EQ(labelAlpha(graphicsLevel::High), 0.5f);
  for (Strada_GraphicsLevel* b : buttons) {
    // Invokes the click handler directly, without a pointer event.
    if (b->_graphicsLevel == graphicsLevel::High) b->button->onClick.Invoke();
  }
  // The labels are read again after a frame has run.
  Frames(1);
  EXPECT_EQ(screen().qualityIndex(), 2);
  EXPECT_EQ(labelAlpha(graphicsLevel::Low), 0.5f);
  EXPECT_EQ(labelAlpha(graphicsLevel::High), 1.0f);
}

}  // namespace
