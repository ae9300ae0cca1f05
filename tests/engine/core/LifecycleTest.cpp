/*
 * Checks how game objects and components live through frames: callback order, enabling,
 * activation, deferred destruction, templates, copies, lookups, messages and parenting. A test
 * builds a small hierarchy, drives the fixture's engine where time matters, then reads the objects
 * or compares the log that Recorder components write as "name:Callback". The log accumulates, so a
 * test clears it before the phase it wants to judge. AddComponent, SetActive and SetEnabled log at
 * once, while Start, the updates and destruction wait for Frame.
 */
#include <gtest/gtest.h>

#include "CoreTestScene.h"

using engine::GameObject;
using engine::Ref;

namespace {
using Log = std::vector<std::string>;

// Keeps log order, so the result can still be compared as a sequence after unrelated callbacks are
// dropped.
Log Only(const Log& log, std::initializer_list<const char*> kinds) {
  Log out;
  for (const auto& entry : log) {
    for (const char* kind : kinds) {
      // The colon belongs to the suffix: with it "Update" matches "a:Update" but not
      // "a:FixedUpdate".
      if (entry.ends_with(std::string(":") + kind)) out.push_back(entry);
    }
  }
  return out;
}
}  // namespace

TEST_F(CoreTest, CallbacksRunInFrameOrder) {
  GameObject* go = engine::CreateObject("car");
  go->AddComponent<Recorder>(&log, "a");
  // On an active object Awake and OnEnable run inside AddComponent; Start is left for the next
  // frame.
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
  engine_.Frame();
  // A single FixedUpdate means this first frame takes exactly one physics step, placed between
  // Start and Update.
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(CoreTest, EnableDisableAndDestroyOrder) {
  GameObject* parent = engine::CreateObject("parent");
  GameObject* child = engine::CreateObject("child", &parent->transform());
  auto* a = parent->AddComponent<Recorder>(&log, "a");
  child->AddComponent<Recorder>(&log, "b");
  // Gets Start out of the way, so after the clear the log holds nothing but the effects of the
  // disabling below.
  engine_.Frame();
  log.clear();

  a->SetEnabled(false);
  a->SetEnabled(false);  // no second OnDisable
  // Only b reports here: a is already disabled, and b is switched off through its parent although
  // its own flag never changed.
  parent->SetActive(false);
  EXPECT_EQ(log, (Log{"a:OnDisable", "b:OnDisable"}));
  engine_.Frame();
  EXPECT_TRUE(Only(log, {"Update", "FixedUpdate", "LateUpdate"}).empty());

  log.clear();
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"b:OnEnable"}));  // a stays disabled
  // The parent is active again, so OnEnable follows at once, without a frame.
  a->SetEnabled(true);
  EXPECT_EQ(log, (Log{"b:OnEnable", "a:OnEnable"}));

  log.clear();
  engine::Destroy(parent);
  EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
  engine_.Frame();
  // The whole hierarchy is disabled before the first OnDestroy, parent ahead of child each time.
  // The filter ignores whatever else the frame logs, so this does not settle whether doomed
  // components still update.
  EXPECT_EQ(Only(log, {"OnDisable", "OnDestroy"}), (Log{"a:OnDisable", "b:OnDisable", "a:OnDestroy", "b:OnDestroy"}));
}

TEST_F(CoreTest, StartRunsOnceBeforeFirstUpdateEvenIfEnabledLate) {
  GameObject* go = engine::CreateObject("late");
  auto* r = go->AddComponent<Recorder>(&log, "r");
  // Awake and OnEnable have already run inside AddComponent, so Start is the one callback still
  // pending.
  r->SetEnabled(false);
  engine_.RunFrames(2);
  EXPECT_TRUE(Only(log, {"Start"}).empty()) << "a disabled component is not started";
  r->SetEnabled(true);
  engine_.RunFrames(2);
  // By now Start has run. Switching off and on again must not queue it a second time.
  r->SetEnabled(false);
  r->SetEnabled(true);
  engine_.Frame();
  EXPECT_EQ(Only(log, {"Start"}).size(), 1u);
}

TEST_F(CoreTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* go = engine::CreateObject("sleeper");
  // Deactivating comes before AddComponent; in the other order Awake would already have run and
  // the log would not be empty.
  go->SetActive(false);
  go->AddComponent<Recorder>(&log, "r");
  EXPECT_TRUE(log.empty());
  go->SetActive(true);
  EXPECT_EQ(log, (Log{"r:Awake", "r:OnEnable"}));
}

TEST_F(CoreTest, TemplateFieldsAreSetBeforeAwake) {
  // Awake copies value into seenAtAwake, which dates the waking: -1 means Awake never ran, 0 that
  // it ran before the recipe assigned its value.
  struct Configured : engine::Component {
    int value = 0;
    int seenAtAwake = -1;
    void Awake() override { seenAtAwake = value; }
  };
  // Values are assigned after AddComponent returns, so Instantiate has to hold back Awake until
  // this function is finished. On an ordinary active object Awake would run inside AddComponent
  // and record 0.
  engine::Template recipe("Car", [](GameObject& root) {
    root.AddComponent<Configured>()->value = 7;
    GameObject* body = engine::CreateObject("Body", &root.transform());
    body->AddComponent<Configured>()->value = 3;
  });
  GameObject* car = recipe.Instantiate(engine::Vec3(1, 2, 3), engine::kIdentity);
  EXPECT_EQ(car->name(), "Car(Clone)");
  EXPECT_EQ(car->GetComponent<Configured>()->seenAtAwake, 7);
  // The search starts at the object itself, hence the root's 7 and not the 3 of Body.
  EXPECT_EQ(car->GetComponentInChildren<Configured>(true)->seenAtAwake, 7);
  EXPECT_EQ(car->FindChild("Body")->GetComponent<Configured>()->seenAtAwake, 3);
  // Body was given no local offset, so it sits exactly where the root was placed.
  EXPECT_EQ(car->FindChild("Body")->transform().position(), engine::Vec3(1, 2, 3));
}

TEST_F(CoreTest, DestroyedObjectsReadEmptyAfterFrameEnd) {
  GameObject* go = engine::CreateObject("doomed");
  Ref<GameObject> ref(go);
  Ref<Recorder> compRef(go->AddComponent<Recorder>(&log, "r"));
  engine::Destroy(go);
  engine::Destroy(go);  // idempotent
  EXPECT_TRUE(ref) << "still alive until the frame ends";
  EXPECT_EQ(engine::FindObject("doomed"), nullptr) << "but no longer found";
  engine_.Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  // Shows that the object has also left the scene, not merely that the references read empty.
  EXPECT_EQ(engine_.scenes().activeScene().objectCount(), 0u);
}

TEST_F(CoreTest, DestroyComponentLeavesObject) {
  GameObject* go = engine::CreateObject("keeper");
  Ref<Recorder> r(go->AddComponent<Recorder>(&log, "r"));
  // Destroys the component alone; go has to stay alive for the lookup after the frame.
  engine::Destroy(r.get());
  engine_.Frame();
  EXPECT_FALSE(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Only(log, {"OnDestroy"}), (Log{"r:OnDestroy"}));
}

TEST_F(CoreTest, CopyOfHierarchyCopiesComponentsAndPose) {
  struct Paint : engine::Component {
    int colour = 0;
  };
  GameObject* original = engine::CreateObject("Wheel");
  original->SetLayer(12);
  original->AddComponent<Paint>()->colour = 5;
  GameObject* rim = engine::CreateObject("Rim", &original->transform());
  // An offset along the y axis is untouched by the copy's 90 degree yaw, so the copied rim must
  // end up at height 0 + 1 = 1.
  rim->transform().SetLocalPosition({0, 1, 0});
  rim->AddComponent<Paint>()->colour = 9;

  GameObject* copy = engine::Instantiate(*original, {10, 0, 0}, engine::EulerDegrees(0, 90, 0));
  EXPECT_EQ(copy->name(), "Wheel(Clone)");
  EXPECT_EQ(copy->layer(), 12);
  EXPECT_EQ(copy->GetComponent<Paint>()->colour, 5);
  GameObject* copiedRim = copy->FindChild("Rim");
  ASSERT_NE(copiedRim, nullptr);
  EXPECT_EQ(copiedRim->GetComponent<Paint>()->colour, 9);
  // Equal colours would also pass if both hierarchies shared one component; different addresses
  // rule that out.
  EXPECT_NE(copiedRim->GetComponent<Paint>(), rim->GetComponent<Paint>());
  EXPECT_NEAR(copiedRim->transform().position().y, 1.0f, 1e-5f);
}

TEST_F(CoreTest, LookupsInChildrenParentsAndScene) {
  struct Marker : engine::Component {};
  GameObject* root = engine::CreateObject("root");
  GameObject* mid = engine::CreateObject("mid", &root->transform());
  GameObject* leaf = engine::CreateObject("leaf", &mid->transform());
  auto* marker = leaf->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), marker);
  // The upward search includes the starting object but never goes down, so leaf finds its own
  // marker and mid finds none.
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), marker);
  EXPECT_EQ(mid->GetComponentInParent<Marker>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), marker);
  // Makes leaf inactive through its parent. Lookups skip such objects unless the extra argument is
  // true.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), marker);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Marker>(true), marker);
}

TEST_F(CoreTest, MessagesReachHandlersByName) {
  int hits = 0;
  GameObject* root = engine::CreateObject("root");
  GameObject* child = engine::CreateObject("child", &root->transform());
  // The handlers add 1 and 10, so the total tells who was called: 1 is the root alone, and a call
  // to both adds 11 to make 12.
  root->AddComponent<engine::Component>()->OnMessage("OnReAligned", [&] { hits += 1; });
  child->AddComponent<engine::Component>()->OnMessage("OnReAligned", [&] { hits += 10; });
  root->SendMessage("OnReAligned");
  EXPECT_EQ(hits, 1);
  // Passing true extends the message to the children; a name without a handler, as below, is
  // ignored.
  root->SendMessage("OnReAligned", true);
  EXPECT_EQ(hits, 12);
  root->SendMessage("Unknown", true);
  EXPECT_EQ(hits, 12);
}

TEST_F(CoreTest, SetParentKeepsOrResetsWorldPose) {
  GameObject* a = engine::CreateObject("a");
  a->transform().SetPositionAndRotation({5, 0, 0}, engine::EulerDegrees(0, 90, 0));
  GameObject* b = engine::CreateObject("b");
  b->transform().SetPosition({5, 0, 3});
  b->transform().SetParent(&a->transform(), true);
  EXPECT_NEAR(glm::distance(b->transform().position(), engine::Vec3(5, 0, 3)), 0.0f, 1e-5f);
  // The world offset from a to b is (0,0,3). A 90 degree yaw takes +x to -z, so seen from inside a
  // that offset lies along -x: (-3,0,0).
  EXPECT_NEAR(glm::distance(b->transform().localPosition(), engine::Vec3(-3, 0, 0)), 0.0f, 1e-5f);

  GameObject* c = engine::CreateObject("c");
  c->transform().SetPosition({0, 0, 1});
  // With false the local values are kept and the world pose changes: (5,0,0) plus the turned
  // (1,0,0) gives (6,0,0).
  c->transform().SetParent(&a->transform(), false);
  EXPECT_NEAR(glm::distance(c->transform().position(), engine::Vec3(6, 0, 0)), 0.0f, 1e-5f)
      << "local (0,0,1) under a parent turned 90 degrees right points along +x";
  // Read after SetParent, so the parent's move alone has to account for the difference. How far
  // the count rises is left open.
  const uint32_t before = c->transform().changeCount();
  a->transform().SetPosition({0, 0, 0});
  EXPECT_NE(c->transform().changeCount(), before) << "a child notices its parent moving";
}
