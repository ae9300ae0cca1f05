/*
 * Exercises a preference store kept in an SQLite file inside a data directory. Setters change
 * values in memory, a commit at the end of a frame or a Flush writes them, and most tests then
 * open the store again to see what reached the disk. Others damage or lock the file, fill the disk
 * or kill the process between those steps. A directory admits one open store at a time, even
 * within a process, so a test must destroy its store before it opens the next.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "support/SmallFilesystem.h"
#include "support/TempDir.h"

namespace {

using engine::PreferenceStore;

class PreferenceStoreTest : public testing::Test {
 protected:
  // A failed open is recorded with its message but does not stop the test, as EXPECT carries on.
  std::unique_ptr<PreferenceStore> OpenStore() {
    PreferenceStore::Opened opened = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(opened) << opened.error;
    return std::move(opened.store);
  }
  std::filesystem::path StoreFile() const { return dir.path() / PreferenceStore::kFileName; }
  // Size of the write-ahead log SQLite keeps beside the database. A missing log counts as 0 like
  // an emptied one, since in both cases no commit is waiting outside the main file.
  uintmax_t WalSize() const {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(StoreFile().string() + "-wal", ec);
    return ec ? 0 : size;
  }
  // Matches the prefix alone and returns whole paths, so a test can look at what was kept without
  // knowing the rest of the name.
  static std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& where) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(where)) {
      if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) found.push_back(entry.path());
    }
    return found;
  }

  // A member of the fixture, so it outlives the stores that tests hold as locals.
  TempDir dir;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReopenExactly) {
  // The float right after 0.1 differs from it in the last bit, so a store that rounded its values
  // would be caught.
  const float awkward = std::nextafter(0.1f, 1.0f);
  {
    auto store = OpenStore();
    store->SetInt("Currency", 1250);
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetFloat("BestDistance", awkward);
    store->SetFloat("negativeZero", -0.0f);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetString("NextLevel", "SunnyCoast");
    store->SetString("empty", "");
    // The lengths are given because a view made from the bare literal would end at the first nul.
    store->SetString(std::string_view("nul\0key", 7), std::string_view("a\0b", 3));
    store->SetInt("overwritten", 1);
    store->SetInt("overwritten", 2);
    store->EndFrame();
  }
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("Currency"), 1250);
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
  // Compared as bits, so that no difference passes.
  EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("BestDistance")), std::bit_cast<uint32_t>(awkward));
  // -0.0 equals 0.0 in a comparison, so the sign is checked instead. The positive default makes a
  // missing key fail.
  EXPECT_TRUE(std::signbit(store->GetFloat("negativeZero", 1.0f)));
  EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
  EXPECT_EQ(store->GetString("NextLevel"), "SunnyCoast");
  EXPECT_TRUE(store->HasKey("empty"));
  // The default "x" tells a stored empty string from an absent key.
  EXPECT_EQ(store->GetString("empty", "x"), "");
  EXPECT_EQ(store->GetString(std::string_view("nul\0key", 7)), std::string("a\0b", 3));
  EXPECT_EQ(store->GetInt("overwritten"), 2);
  // Ten writes but nine keys, as "overwritten" was set twice.
  EXPECT_EQ(store->KeyCount(), 9u);
}

TEST_F(PreferenceStoreTest, AKeyKeepsOneTypeAndAbsentReadsTheDefault) {
  auto store = OpenStore();
  store->SetInt("i", 7);
  store->SetFloat("f", 2.5f);
  store->SetString("t", "text");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asText;
  };
  // Defaults are -1, -1.5 and "default": a value of another type reads as the default.
  const Case cases[] = {
      {"i", 7, -1.5f, "default"},
      {"f", -1, 2.5f, "default"},
      {"t", -1, -1.5f, "text"},
      {"absent", -1, -1.5f, "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store->GetFloat(c.key, -1.5f), c.asFloat);
    EXPECT_EQ(store->GetString(c.key, "default"), c.asText);
  }
  // With no default given, an absent key reads as zero or as empty text.
  EXPECT_EQ(store->GetInt("absent"), 0);
  EXPECT_EQ(store->GetFloat("absent"), 0.0f);
  EXPECT_EQ(store->GetString("absent"), "");
  EXPECT_FALSE(store->HasKey("absent"));

  // Setting with another type replaces the value and its type, also across a reopen.
  store->SetString("i", "now text");
  store->EndFrame();
  // The store must be gone before the next line. Assigning straight from OpenStore would open the
  // second while the first still held the directory.
  store.reset();
  store = OpenStore();
  EXPECT_EQ(store->GetInt("i", -1), -1);
  EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_F(PreferenceStoreTest, DeleteOneAndDeleteAll) {
  {
    auto store = OpenStore();
    for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
    store->EndFrame();
    // "b" was committed a frame earlier, so the deletion has to remove a saved row and not just a
    // pending change. Deleting a key that was never set does nothing.
    store->DeleteKey("b");
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("b", 5), 5);
    store->EndFrame();
  }
  {
    auto store = OpenStore();
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->KeyCount(), 2u);
    // The commit has to keep the order of these calls: a wipe applied after the write would lose
    // MotorBayBought.
    store->DeleteAll();
    EXPECT_EQ(store->KeyCount(), 0u);
    store->SetInt("MotorBayBought", 1);  // written after the wipe in the same frame
    store->EndFrame();
  }
  auto store = OpenStore();
  EXPECT_EQ(store->KeyCount(), 1u);
  EXPECT_EQ(store->GetInt("MotorBayBought"), 1);
}

// Writes one value in a component's Update, the way game code does.
class WriteOnUpdate : public engine::Component {
 public:
  // Runs inside Engine::Frame, so this write has to be part of the commit that ends the same
  // frame.
  void Update() override {
    engine::Prefs::SetInt("writtenInFrame", static_cast<int>(engine::Engine::Get().clock().frameCount()));
  }
};

TEST_F(PreferenceStoreTest, AProcessKilledAfterAFrameKeepsThatFrame) {
  // The child sends a byte through this pipe once its frame is done. Without it the kill could
  // come before there was anything to keep.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    PreferenceStore::Opened opened = PreferenceStore::Open(dir.path());
    // The child reports trouble by ending early. The parent then reads no byte and fails there,
    // since a failed check inside the child would not reach the test runner.
    if (!opened) _exit(3);
    engine::Engine engine;
    engine.AddSystem(*opened.store);
    engine::CreateObject("writer")->AddComponent<WriteOnUpdate>();
    engine::Prefs::SetInt("Currency", 900);
    engine::Prefs::SetString("NextLevel", "KazeRoad");
    engine.Frame();
    engine::Prefs::SetInt("afterTheFrame", 1);  // never committed: the kill comes first
    if (write(ready[1], "k", 1) != 1) _exit(4);
    // Stays alive until the kill, so no destructor gets a chance to save anything.
    for (;;) pause();
  }
  // With the parent's copy of the write end closed, the read returns 0 if the child dies early
  // instead of waiting for ever.
  close(ready[1]);
  char signal = 0;
  ASSERT_EQ(read(ready[0], &signal, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, so that its hold on the directory has ended before the
  // store is opened below.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = OpenStore();  // the kill also released the directory
  EXPECT_EQ(store->GetInt("Currency"), 900);
  EXPECT_EQ(store->GetString("NextLevel"), "KazeRoad");
  EXPECT_TRUE(store->HasKey("writtenInFrame"));
  EXPECT_FALSE(store->HasKey("afterTheFrame"));
}

TEST_F(PreferenceStoreTest, FramesCommitWithoutCheckpointAndSceneChangesCheckpoint) {
  auto store = OpenStore();
  engine::Engine engine;
  engine.AddSystem(*store);
  engine.scenes().Register("Next", [](engine::Scene&) {});
  engine.Frame();
  EXPECT_FALSE(store->dirty());

  store->SetInt("Currency", 10);
  // Setting a value only marks the store as changed; the next frame does the writing.
  EXPECT_TRUE(store->dirty());
  engine.Frame();
  EXPECT_FALSE(store->dirty());
  EXPECT_GT(WalSize(), 0u) << "the frame's commit goes to the log";
  engine.RunFrames(3);
  // Measured after the changes were committed, so any growth in the next three frames would come
  // from idle ones.
  const uintmax_t idle = WalSize();
  engine.RunFrames(3);
  EXPECT_EQ(WalSize(), idle) << "a frame without changes writes nothing";

  engine.scenes().LoadSceneNow("Next");
  EXPECT_EQ(WalSize(), 0u) << "a scene change folds the log into the file";

  // A new change puts something in the log again; otherwise the check after the pause would pass
  // without the pause doing anything.
  store->SetInt("Currency", 20);
  engine.Frame();
  EXPECT_GT(WalSize(), 0u);
  engine.NotifyPause(true);
  EXPECT_EQ(WalSize(), 0u) << "going to the background folds the log into the file too";
  engine.RemoveSystem(*store);
}

TEST_F(PreferenceStoreTest, AFileThatIsNotAStoreIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to.
    void (*make)(const std::filesystem::path& file);
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const std::filesystem::path& file) {
         std::ofstream(file, std::ios::binary) << std::string(5000, '\x5a') << "not a database";
       }},
      {"another program's database",
       [](const std::filesystem::path& file) {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hi');", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
       }},
      {"one byte", [](const std::filesystem::path& file) { std::ofstream(file) << 'x'; }},
      {"a header and nothing else",
       [](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << std::string("SQLite format 3\0", 16); }},
      {"our table without its primary key, with duplicate rows",
       [](const std::filesystem::path& file) {
         // Carries an application id and a table of the right name, so neither may be enough to
         // accept the file. With two rows for Currency there would be no telling which value
         // counts.
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db,
                      "PRAGMA application_id = 1398035012; CREATE TABLE prefs (key TEXT, kind INTEGER, value);"
                      "INSERT INTO prefs VALUES ('Currency', 0, 5), ('Currency', 0, 7);",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"a store cut short",
       [](const std::filesystem::path& file) {
         {
           // The inner scope closes the store before the file is cut. No EndFrame is needed, as
           // closing saves what is pending.
           PreferenceStore::Opened opened = PreferenceStore::Open(file.parent_path());
           for (int i = 0; i < 3000; ++i) opened.store->SetString("key" + std::to_string(i), std::string(40, 'v'));
         }
         // Half the file keeps its start intact, so the damage shows only further in.
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory per case, so that exactly one file can have been moved aside.
    TempDir caseDir;
    const std::filesystem::path file = caseDir.path() / PreferenceStore::kFileName;
    c.make(file);
    // Taken before Open, which replaces the file.
    const uintmax_t originalSize = std::filesystem::file_size(file);

    // The open succeeds despite the bad file, so the message on stderr is where the player learns
    // of it.
    testing::internal::CaptureStderr();
    PreferenceStore::Opened opened = PreferenceStore::Open(caseDir.path());
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_NE(log.find("is not a valid preference store"), std::string::npos) << log;
    EXPECT_EQ(opened.store->KeyCount(), 0u);

    const std::vector<std::filesystem::path> aside = MovedAside(caseDir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside.front()), originalSize) << "the old file is kept as it was";
    EXPECT_NE(log.find(aside.front().filename().string()), std::string::npos) << "the message names where it went";

    // The fresh store works and is kept.
    opened.store->SetInt("Currency", 5);
    // Frees the directory for the open on the next line and leaves the value on disk.
    opened.store.reset();
    PreferenceStore::Opened again = PreferenceStore::Open(caseDir.path());
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.store->GetInt("Currency"), 5);
  }
}

TEST_F(PreferenceStoreTest, AnUnreadableRowIsSkippedAndTheRestLoads) {
  // The temporary store dies at the end of this statement, which saves the value and frees the
  // file for the raw connection below.
  OpenStore()->SetInt("Currency", 40);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
  // Rows that do not fit their kind: none may be read as something else.
  sqlite3_exec(db,
               "INSERT INTO prefs VALUES ('odd', 9, x'00'), ('huge', 0, 99999999999), ('wrapped', 4294967296, 5),"
               "('textKind', 'int', 5), ('beyondAFloat', 1, 1e300), (x'626c6f62', 0, 5);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);

  testing::internal::CaptureStderr();
  auto store = OpenStore();
  const std::string log = testing::internal::GetCapturedStderr();
  // The good row survives its bad neighbours. 99999999999 does not fit an int and 1e300 does not
  // fit a float. 4294967296 is 2 to the power of 32, so a kind cut to 32 bits would read as 0 and
  // let "wrapped" in.
  EXPECT_EQ(store->GetInt("Currency"), 40);
  EXPECT_EQ(store->KeyCount(), 1u);
  for (const char* key : {"odd", "huge", "wrapped", "textKind", "beyondAFloat", "blob"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_NE(log.find(std::string("'") + key + "'"), std::string::npos) << key << " is named: " << log;
  }
  // Bad rows do not condemn the file: it stays in place.
  EXPECT_TRUE(MovedAside(dir.path()).empty());
}

TEST_F(PreferenceStoreTest, ASecondUserOfTheDirectoryIsRefused) {
  auto first = OpenStore();
  first->SetInt("Currency", 1);

  // Same process, so the message names this process's own pid. The lock must not let its owner in
  // a second time.
  PreferenceStore::Opened second = PreferenceStore::Open(dir.path());
  EXPECT_FALSE(second);
  EXPECT_NE(second.error.find("is in use by another Strada process (pid " + std::to_string(getpid()) + ")"),
            std::string::npos)
      << second.error;

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // Exit code 0 stands for the expected refusal. The parent still holds its store while the child
  // tries.
  if (child == 0) _exit(PreferenceStore::Open(dir.path()) ? 1 : 0);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process must be refused";

  EXPECT_EQ(first->GetInt("Currency"), 1) << "the refusal leaves the open store alone";
  first.reset();
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("Currency"), 1);
}

TEST_F(PreferenceStoreTest, ADirectoryInTheStoresPlaceIsMovedAside) {
  std::filesystem::create_directory(StoreFile());
  // Something inside shows that the directory is moved whole, not emptied or deleted.
  std::ofstream(StoreFile() / "inside") << "kept";
  testing::internal::CaptureStderr();
  auto store = OpenStore();
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(store);
  EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
  const std::vector<std::filesystem::path> aside = MovedAside(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(aside.front() / "inside"));
}

TEST_F(PreferenceStoreTest, ALockFileThatIsASymbolicLinkIsReplacedAndItsTargetLeftAlone) {
  // Outside the data directory, so following the link would change a file that does not belong to
  // the store.
  const TempDir elsewhere;
  const std::filesystem::path target = elsewhere.path() / "precious.txt";
  std::ofstream(target) << "precious";
  std::filesystem::create_symlink(target, dir.path() / "prefs.lock");

  testing::internal::CaptureStderr();
  auto store = OpenStore();
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(store);
  EXPECT_NE(log.find("was a symbolic link"), std::string::npos) << log;
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious") << "no pid written through the link";
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "prefs.lock"));
  // The first store is still open here, so the lock file that took the link's place has to refuse
  // this second open.
  EXPECT_FALSE(PreferenceStore::Open(dir.path())) << "the replaced lock still locks";
}

// Another program holds the write lock: every commit fails until it lets go.
TEST_F(PreferenceStoreTest, AStoreThatRefusesWritesKeepsTheValuesAndSaysWhyUntilItWorksAgain) {
  auto store = OpenStore();
  store->SetInt("Currency", 1);
  // Written before the other connection takes the lock, so the file holds 1 while the later 250
  // cannot get in.
  store->Flush();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
  // Takes SQLite's write lock at once, without waiting for a first write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  int changes = 0;
  const auto heard = PreferenceStore::OnSaveProblemChanged.Subscribe([&] { ++changes; });

  store->SetInt("Currency", 250);
  // Five commits fail in a row, but the problem changes once, from none to this one.
  for (int frame = 0; frame < 5; ++frame) store->EndFrame();
  EXPECT_EQ(store->saveProblem(), "another program holds the file");
  EXPECT_EQ(changes, 1) << "told once, not every frame";
  EXPECT_EQ(store->GetInt("Currency"), 250) << "the value is kept in memory";

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Nothing is set in between, so this commit has to retry the 250 that failed before.
  store->EndFrame();
  EXPECT_EQ(store->saveProblem(), "");
  EXPECT_EQ(changes, 2) << "and told when saving works again";
  // The subscriber refers to the local count and the event outlives this test, so it must be
  // removed before returning.
  PreferenceStore::OnSaveProblemChanged.Unsubscribe(heard);
  store.reset();
  EXPECT_EQ(OpenStore()->GetInt("Currency"), 250) << "the retry saved it";
}

TEST_F(PreferenceStoreTest, AFullDiskIsNamedAndTheChangesAreSavedOnceThereIsRoom) {
  // The steps run on a filesystem of 1 MiB and report by number which of them failed, with 0 for
  // success. An empty result means that no such filesystem could be mounted.
  const std::optional<int> result = InSmallFilesystem(dir.path(), 1 << 20, [this] {
    PreferenceStore::Opened opened = PreferenceStore::Open(dir.path());
    if (!opened) return 10;
    opened.store->SetInt("Currency", 1);
    opened.store->Flush();
    const std::filesystem::path filler = FillDisk(dir.path());
    // About 400 kB of values, which do not fit beside the filler but do once it is removed.
    for (int i = 0; i < 200; ++i) opened.store->SetString("key" + std::to_string(i), std::string(2000, 'v'));
    opened.store->EndFrame();
    if (opened.store->saveProblem() != "the disk is full") return 11;
    // A failed commit must not drop the values from memory.
    if (opened.store->GetString("key7") != std::string(2000, 'v')) return 12;
    std::filesystem::remove(filler);
    // No setter runs after the failure, so the store itself has to remember what is still unsaved.
    opened.store->EndFrame();
    if (!opened.store->saveProblem().empty()) return 13;
    opened.store.reset();
    PreferenceStore::Opened again = PreferenceStore::Open(dir.path());
    return again && again.store->GetString("key199") == std::string(2000, 'v') ? 0 : 14;
  });
  if (!result) GTEST_SKIP() << "this machine lets no test mount a small filesystem";
  EXPECT_EQ(*result, 0) << "10 open, 11 not named full, 12 value lost, 13 no recovery, 14 not saved";
}

TEST_F(PreferenceStoreTest, AnUnusableDataDirectoryIsAnErrorMessage) {
  const std::filesystem::path file = dir.path() / "plain-file";
  std::ofstream(file) << "x";
  // A path below a plain file cannot become a directory, whatever rights the test runs with.
  PreferenceStore::Opened opened = PreferenceStore::Open(file / "strada");
  EXPECT_FALSE(opened);
  EXPECT_NE(opened.error.find("cannot use the data directory"), std::string::npos) << opened.error;
}

TEST_F(PreferenceStoreTest, PrefsReachTheCurrentStore) {
  // With no store open, Prefs has nothing to read and answers with the default.
  EXPECT_EQ(PreferenceStore::Current(), nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("Currency", 3), 3);
  {
    auto store = OpenStore();
    EXPECT_EQ(PreferenceStore::Current(), store.get());
    engine::Prefs::SetInt("Currency", 12);
    engine::Prefs::SetFloat("BestTime", 1.5f);
    engine::Prefs::SetString("NextLevel", "MainMenu");
    EXPECT_EQ(store->GetInt("Currency"), 12);
    EXPECT_TRUE(engine::Prefs::HasKey("BestTime"));
    EXPECT_EQ(engine::Prefs::GetString("NextLevel"), "MainMenu");
    engine::Prefs::DeleteKey("BestTime");
    EXPECT_FALSE(engine::Prefs::HasKey("BestTime"));
    // Flush goes further than the end of a frame: it also folds the log into the main file.
    engine::Prefs::Flush();
    EXPECT_EQ(WalSize(), 0u);
  }
  // Closing the store must clear the current pointer, or Prefs would reach a destroyed store.
  EXPECT_EQ(PreferenceStore::Current(), nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("Currency", 3), 3);
}

// A null value removes the variable, which is not the same as setting it to empty text.
void SetOrUnset(const char* name, const char* value) {
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

TEST(PreferenceStoreDataDir, FollowsXdgDataHome) {
  // Copied into strings because the pointers from getenv may not survive the setenv calls below.
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* xdgNow = std::getenv("XDG_DATA_HOME");
  const bool hadXdg = xdgNow != nullptr;
  const std::string savedXdg = hadXdg ? xdgNow : "";
  setenv("HOME", "/home/player", 1);
  struct Case {
    const char* xdgDataHome;  // null: unset
    const char* expected;
  };
  // An absolute XDG_DATA_HOME is used as it is. A relative one counts as unset, and the path then
  // comes from HOME.
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/strada"},
      {nullptr, "/home/player/.local/share/strada"},
      {"relative/ignored", "/home/player/.local/share/strada"},
  };
  for (const Case& c : cases) {
    SetOrUnset("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(PreferenceStore::DefaultDataDir(), c.expected);
  }
  setenv("HOME", savedHome.c_str(), 1);
  // hadXdg tells a variable that was unset from one that was empty, so later tests in this process
  // find it as it was.
  SetOrUnset("XDG_DATA_HOME", hadXdg ? savedXdg.c_str() : nullptr);
}

}  // namespace
