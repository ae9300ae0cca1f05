/*
 * Checks how scenes replace one another: by name or index, in the background and in steps, and
 * what outlives the change. LoadScene and LoadSceneAsync only place a request, and Frame carries
 * it out, so tests run frames before asking for the active scene. A background load is steered and
 * watched through the returned handle: allowSceneActivation holds back the swap, while progress
 * and isDone report on it. The fixture starts in "main", which has index 0, and also knows
 * "other". One further test covers a system that is destroyed before its engine.
 */
#include <gtest/gtest.h>

#include "CoreTestScene.h"
#include "engine/core/EngineSystem.h"

using engine::GameObject;
using engine::Ref;

TEST_F(CoreTest, LoadingReplacesTheSceneAtFrameEnd) {
  std::vector<std::string> loaded;
  engine_.scenes().sceneLoaded.Subscribe([&](const std::string& name) { loaded.push_back(name); });
  Ref<GameObject> old(engine::CreateObject("old"));
  EXPECT_TRUE(engine_.scenes().LoadScene("other"));
  EXPECT_TRUE(old) << "the current scene lives until the frame ends";
  engine_.Frame();
  EXPECT_FALSE(old);
  EXPECT_EQ(engine_.scenes().activeSceneName(), "other");
  // Exactly one entry: the event is raised once for the swap and carries the new scene's name.
  EXPECT_EQ(loaded, std::vector<std::string>{"other"});
  EXPECT_TRUE(engine_.scenes().LoadScene(0));
  engine_.Frame();
  EXPECT_EQ(engine_.scenes().activeSceneName(), "main");
}

TEST_F(CoreTest, UnknownScenesAreRefused) {
  // A refusal shows in the return value, false or null, and leaves no request behind: the frame
  // below keeps "main".
  EXPECT_FALSE(engine_.scenes().LoadScene("nowhere"));
  EXPECT_FALSE(engine_.scenes().LoadScene(7));
  EXPECT_EQ(engine_.scenes().LoadSceneAsync("nowhere"), nullptr);
  engine_.Frame();
  EXPECT_EQ(engine_.scenes().activeSceneName(), "main");
}

TEST_F(CoreTest, BackgroundLoadHoldsActivationUntilAllowed) {
  auto load = engine_.scenes().LoadSceneAsync("other");
  ASSERT_NE(load, nullptr);
  // Has to be cleared before the first frame, or the load could finish and swap scenes inside the
  // loop.
  load->allowSceneActivation = false;
  float lastProgress = 0.0f;
  for (int i = 0; i < 10; ++i) {
    engine_.Frame();
    EXPECT_GE(load->progress, lastProgress);
    lastProgress = load->progress;
  }
  // Progress stops at 0.9 while activation is held; the remaining 0.1 comes with the swap itself.
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(engine_.scenes().activeSceneName(), "main");
  load->allowSceneActivation = true;
  engine_.Frame();
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_EQ(engine_.scenes().activeSceneName(), "other");
}

TEST_F(CoreTest, SurvivorsOutliveSceneLoads) {
  struct Manager : engine::Component {};
  GameObject* manager = engine::CreateObject("GameManager");
  GameObject* child = engine::CreateObject("Child", &manager->transform());
  manager->AddComponent<Manager>();
  engine::MarkSurviveLoad(*child);  // takes its root along
  Ref<GameObject> managerRef(manager);
  Ref<GameObject> childRef(child);
  // The counterexample: an unmarked root object, which must go with the old scene.
  Ref<GameObject> scenery(engine::CreateObject("Road"));
  engine_.scenes().LoadScene("other");
  engine_.Frame();
  EXPECT_TRUE(managerRef);
  EXPECT_TRUE(childRef);
  EXPECT_FALSE(scenery);
  EXPECT_NE(engine::FindObjectOfType<Manager>(), nullptr);
  // Comparing addresses proves that the survivor is the same object and not a copy.
  EXPECT_EQ(engine::FindObject("GameManager"), manager);
}

TEST_F(CoreTest, BuilderComponentsWakeAfterTheWholeSceneIsBuilt) {
  // "first" is created before "second", so sawOther can only become true if Awake waits until the
  // builder has returned.
  struct Finder : engine::Component {
    bool sawOther = false;
    void Awake() override { sawOther = engine::FindObject("second") != nullptr; }
  };
  engine_.scenes().Register("built", [](engine::Scene& scene) {
    scene.CreateObject("first")->AddComponent<Finder>();
    scene.CreateObject("second");
  });
  engine_.scenes().LoadScene("built");
  engine_.Frame();
  EXPECT_TRUE(engine::FindObjectOfType<Finder>()->sawOther);
}

TEST(EngineSystemTest, SystemDestroyedBeforeItsEngineLeavesTheLoop) {
  struct CountingSystem : engine::EngineSystem {
    // The count lives in the test, because it is read after the system is gone.
    int* frames;
    explicit CountingSystem(int* f) : frames(f) {}
    void EndFrame() override { ++*frames; }
  };
  int frames = 0;
  engine::Engine engine;
  {
    // This scope ends before the engine's. CountingSystem declares no destructor, so leaving the
    // loop has to be taken care of by what it inherits.
    CountingSystem system(&frames);
    engine.AddSystem(system);
    engine.Frame();
  }
  engine.Frame();  // would touch the destroyed system
  EXPECT_EQ(frames, 1);
}

TEST_F(CoreTest, ASceneInPartsIsBuiltOnePartAFrameAndWakesWhenItReplacesTheScene) {
  std::vector<std::string> woke;
  struct Waker : engine::Component {
    std::vector<std::string>* woke = nullptr;
    void Awake() override { woke->push_back(gameObject().name()); }
  };
  engine_.scenes().RegisterInSteps("parts", [&woke] {
    std::vector<engine::SceneStep> steps;
    for (const char* name : {"first", "second", "third"}) {
      // The pointer is set after AddComponent returns and Awake dereferences it, so this works
      // only because waking is put off until the scene becomes active. name is captured by value
      // since the step runs long after the loop has ended.
      steps.push_back([&woke, name](engine::Scene&) { engine::CreateObject(name)->AddComponent<Waker>()->woke = &woke; });
    }
    return steps;
  });
  auto load = engine_.scenes().LoadSceneAsync("parts");
  load->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 4; ++i) {
    engine_.Frame();
    progress.push_back(load->progress);
  }
  // Three steps share the 0.9 that building can reach, one step a frame. The fourth frame has
  // nothing left to build and waits for permission.
  EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f}));
  EXPECT_TRUE(woke.empty()) << "nothing of a scene wakes before it is the active one";
  EXPECT_EQ(engine::FindObject("first"), nullptr) << "the parts are built off stage";
  EXPECT_EQ(engine_.scenes().activeSceneName(), "main");
  load->allowSceneActivation = true;
  engine_.Frame();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(engine_.scenes().activeSceneName(), "parts");
  // Objects wake in the order in which they were created.
  EXPECT_EQ(woke, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(CoreTest, ADirectLoadAbandonsABackgroundBuild) {
  int built = 0;
  engine_.scenes().RegisterInSteps("slow", [&built] {
    // Five copies of one step share the counter, so built equals the number of steps that have
    // run.
    return std::vector<engine::SceneStep>(5, [&built](engine::Scene&) { engine::CreateObject("part" + std::to_string(++built)); });
  });
  auto load = engine_.scenes().LoadSceneAsync("slow");
  engine_.Frame();
  engine_.scenes().LoadScene("other");
  engine_.RunFrames(6);
  // One step ran before the direct load. The seven frames in all would have been enough for all
  // five, so the other four were dropped, and the abandoned handle never reports done.
  EXPECT_EQ(built, 1);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(engine_.scenes().activeSceneName(), "other");
}
