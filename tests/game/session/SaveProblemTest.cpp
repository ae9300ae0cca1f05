// Progress that cannot be saved is never reported as saved: the running game keeps the values,
// retries and tells the player on screen why; a headless run says so and exits 1.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Objects.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/app/SaveProblemNotice.h"
#include "game/support/PlaySession.h"
#include "support/RunStrada.h"
#include "support/SmallFilesystem.h"
#include "support/TempDir.h"

namespace {

// Another program holding the store's write lock, as a backup tool or a second copy of an old
// version might: every commit of the game fails while it holds it.
class StoreHolder {
 public:
  explicit StoreHolder(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) ADD_FAILURE() << "no lock";
  }
  ~StoreHolder() { LetGo(); }
  void LetGo() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A store with something in it, so that the game finds a file of ours to open.
void MakeStore(const std::filesystem::path& dir) {
  engine::PreferenceStore::Opened opened = engine::PreferenceStore::Open(dir);
  ASSERT_TRUE(opened) << opened.error;
  opened.store->SetInt("ControllerType", 0);
}

class SaveProblemSessionTest : public PlaySessionTest {
 protected:
  SaveProblemNotice& notice() { return *engine::FindObjectOfType<SaveProblemNotice>(true); }
  bool noticeShown() { return notice().panel && notice().panel->activeInHierarchy(); }
};

TEST_F(SaveProblemSessionTest, TheGameShowsWhyProgressCannotBeSavedAndSavesItOnceItCan) {
  StartStage();
  EXPECT_FALSE(noticeShown());
  StoreHolder holder(session().store().filePath());
  RunGameSeconds(4.2f);
  player()->OnGameOver(1.0f);
  RunRealSeconds(1.5f);
  const int banked = StoreKeys::Currency.Get();
  ASSERT_GT(banked, 0) << "the run paid into the store's memory";
  ASSERT_TRUE(noticeShown());
  EXPECT_EQ(notice().reason->text, "ANOTHER PROGRAM HOLDS THE FILE");

  holder.LetGo();
  RunFrames(1);
  EXPECT_FALSE(noticeShown()) << "the next frame's retry saved it";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(session().store().filePath().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Currency'", -1, &read, nullptr);
  ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(read, 0), banked) << "what the game kept is in the file";
  sqlite3_finalize(read);
  sqlite3_close(db);
}

// A stage run, and the game opened on one of its scenes (as the title opens it for a player):
// either ends in the one line, the last, and exit code 1.
TEST(SaveProblemRun, AHeadlessRunOnAStoreThatRefusesWritesSaysSoAndExitsOne) {
  for (const std::string arguments : {"--headless --autopilot --seconds 5", "--headless --scene MainMenu --frames 30"}) {
    SCOPED_TRACE(arguments);
    const TempDir data;
    MakeStore(data.path());
    StoreHolder holder(data.path() / engine::PreferenceStore::kFileName);
    const StradaRun run = RunStrada(arguments + " --data-dir '" + data.path().string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "strada: progress could not be saved to " + data.path().string() +
                           "/prefs.sqlite: another program holds the file\n");
    if (arguments.find("--scene") == std::string::npos) {
      EXPECT_EQ(nlohmann::json::parse(run.out)["ended"], "seconds") << "the run itself happened and is reported";
    }
  }
}

TEST(SaveProblemRun, AHeadlessRunOnAFullDiskSaysSoAndExitsOne) {
  const TempDir data;
  const TempDir results;
  const std::optional<int> result = InSmallFilesystem(data.path(), 2 << 20, [&] {
    const std::string dataDir = " --data-dir '" + data.path().string() + "'";
    // A first start makes the game's files (and saves nothing: --unlock-all); readers keep
    // their log and index files in place, as a game that filled the disk while running would
    // find them.
    RunStrada("--headless --frames 1 --unlock-all" + dataDir);
    std::vector<sqlite3*> readers;
    for (const char* name : {"prefs.sqlite", "services.sqlite"}) {
      sqlite3_open((data.path() / name).c_str(), &readers.emplace_back());
      sqlite3_exec(readers.back(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    FillDisk(data.path());
    const StradaRun run = RunStrada("--headless --autopilot --seconds 5" + dataDir);
    std::ofstream(results.path() / "err.txt") << run.err;
    for (sqlite3* reader : readers) sqlite3_close(reader);
    return run.exitCode;
  });
  if (!result) GTEST_SKIP() << "this machine lets no test mount a small filesystem";
  std::ifstream in(results.path() / "err.txt");
  const std::string err(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(*result, 1) << err;
  EXPECT_EQ(err.rfind("strada: progress could not be saved to", 0), 0u) << err;
  EXPECT_NE(err.find("the disk is full"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
}

bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// The strip near the bottom of the screen, in the shot's pixels (a 1280 x 720 window).
TEST(SaveProblemRun, AWindowedRunShowsTheNotice) {
  if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed; the windowed notice is not checked";
  const TempDir data;
  MakeStore(data.path());
  const std::filesystem::path shot = data.path() / "notice.png";
  StoreHolder holder(data.path() / engine::PreferenceStore::kFileName);
  const StradaRun run = RunStrada("--stage MotorBay --autopilot --seconds 1 --data-dir '" + data.path().string() +
                                      "' --screenshot " + shot.string(),
                                  "xvfb-run -a -s '-screen 0 1280x720x24'");
  ASSERT_EQ(run.exitCode, 1) << "a windowed run that could not save fails too: " << run.err;
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << run.err;
  const auto redAt = [&](int x, int y) {
    const unsigned char* p = pixels + 3 * (static_cast<size_t>(y) * width + x);
    return p[0] > 110 && p[1] < 60 && p[2] < 60;
  };
  EXPECT_TRUE(redAt(width / 2 - 280, height - 150)) << "the strip's left end";
  EXPECT_TRUE(redAt(width / 2 + 280, height - 150)) << "the strip's right end";
  stbi_image_free(pixels);
}

}  // namespace
