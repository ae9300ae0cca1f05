#include <memory>
#include <string>
#include <vector>

#include "CoreTestScene.h"
#include "engine/core/RuntimeState.h"

using engine::GameObject;
using engine::RuntimeState;

namespace {

// Settings of several kinds, copied by the default copy constructor, and runtime state of
// the kinds components keep: a list slot, looked-up flags and references, caches, a handle.
class Gauge : public engine::Component {
 public:
  int needles = 1;
  std::string label = "speed";
  engine::Vec3 tint{0.0f};
  std::vector<float> marks;

  RuntimeState<int, -1> slot;
  RuntimeState<bool> lookedUp;
  RuntimeState<float> reading;
  RuntimeState<engine::Ref<GameObject>> dial;  // in its own hierarchy
  RuntimeState<std::vector<float>> history;
  // Move-only: without the wrapper the component could not be copied at all.
  RuntimeState<std::unique_ptr<int>> handle;

  void Awake() override {
    dial = gameObject().FindChild("Dial");
    lookedUp = true;
    handle = std::make_unique<int>(7);
  }
  void Update() override {
    reading += 1.0f;
    history.push_back(reading);
    slot = 4;
  }
};

class RuntimeStateTest : public CoreTest {
 protected:
  RuntimeStateTest() {
    GameObject* root = engine::CreateObject("Dashboard");
    engine::CreateObject("Dial", &root->transform());
    original = root->AddComponent<Gauge>();
    original->needles = 3;
    original->label = "rpm";
    original->tint = {0.1f, 0.2f, 0.3f};
    original->marks = {1000, 2000};
    engine_.RunFrames(3);
  }
  Gauge* original = nullptr;
};

TEST_F(RuntimeStateTest, ACopyTakesTheSettingsAndStartsItsRuntimeStateFresh) {
  GameObject* shelf = engine::CreateObject("Shelf");
  shelf->SetActive(false);  // the copy stays asleep, so nothing of its own is set yet
  const Gauge* copy = engine::Instantiate(original->gameObject(), {}, engine::kIdentity, &shelf->transform())
                          ->GetComponent<Gauge>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->needles, 3);
  EXPECT_EQ(copy->label, "rpm");
  EXPECT_EQ(copy->tint, engine::Vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(copy->marks, (std::vector<float>{1000, 2000}));

  EXPECT_EQ(copy->slot, -1);
  EXPECT_FALSE(copy->lookedUp);
  EXPECT_EQ(copy->reading, 0.0f);
  EXPECT_FALSE(copy->dial) << "a reference into the source stays behind";
  EXPECT_TRUE(copy->history.empty());
  EXPECT_EQ(copy->handle, nullptr);

  EXPECT_EQ(original->slot, 4) << "the source keeps its own";
  EXPECT_EQ(original->reading, 3.0f);
  EXPECT_EQ(original->history.size(), 3u);
  EXPECT_EQ(*original->handle, 7);
}

TEST_F(RuntimeStateTest, AnAwakeCopyBuildsItsOwnRuntimeState) {
  Gauge* copy = engine::Instantiate(original->gameObject(), {}, engine::kIdentity)->GetComponent<Gauge>();
  ASSERT_TRUE(copy->dial);
  EXPECT_TRUE(copy->dial->transform().IsChildOf(copy->transform()));
  EXPECT_NE(copy->handle.get(), original->handle.get());
  engine_.Frame();
  EXPECT_EQ(copy->reading, 1.0f);
  EXPECT_EQ(original->reading, 4.0f);
}

}  // namespace
