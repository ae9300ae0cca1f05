/*
 * Runs one seeded pile of boxes twice in the same process and demands exactly equal contact events
 * and final positions. RunPile builds its own engine, physics world and scene, draws places,
 * masses and speeds from the engine's random source, and returns what the EventLog components
 * wrote plus where the boxes ended. The order of creation and of draws matters, since one extra
 * draw shifts the values of everything after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Writes every contact callback, in order, to a shared log.
class EventLog : public engine::Component {
 public:
  // The log is borrowed and must outlive the component.
  explicit EventLog(std::vector<std::string>* log) : log_(log) {}
  void OnCollisionEnter(const engine::Collision& c) override { Note("hit", c.gameObject->name()); }
  void OnTriggerEnter(engine::Collider& c) override { Note("in", c.gameObject().name()); }
  void OnTriggerExit(engine::Collider& c) override { Note("out", c.gameObject().name()); }

 private:
  void Note(const char* what, const std::string& other) { log_->push_back(gameObject().name() + " " + what + " " + other); }
  std::vector<std::string>* log_;
};

// Poses holds x, y, z for each box in creation order, with no rotation.
struct Outcome {
  std::vector<std::string> events;
  std::vector<float> poses;
};

// A pile of boxes thrown about by the seeded random source, through a trigger and a floor.
Outcome RunPile() {
  // Declared before the engine, so the pointers held by the EventLogs stay valid while the engine
  // is torn down.
  Outcome out;
  engine::EngineConfig config;
  config.frameTime = 1.0f / 60.0f;
  config.seed = 7;
  engine::Engine engine(config);
  engine::PhysicsWorld physics(engine);
  engine.scenes().Register("main", [](engine::Scene&) {});
  engine.scenes().LoadSceneNow("main");
  engine::GameObject* floor = engine::CreateObject("floor");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({30, 1, 30});
  engine::GameObject* zone = engine::CreateObject("zone");
  zone->transform().SetPosition({0, 1, 0});
  auto* trigger = zone->AddComponent<engine::BoxCollider>();
  trigger->SetSize({4, 2, 4});
  trigger->SetTrigger(true);
  zone->AddComponent<EventLog>(&out.events);
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    engine::GameObject* box = engine::CreateObject("box" + std::to_string(i));
    // Braced lists evaluate left to right, so x is always drawn before z. Steps of 1.1 leave 0.1
    // between unit boxes, so none start out overlapping.
    box->transform().SetPosition({engine::Rng().Range(-3.0f, 3.0f), 1.0f + i * 1.1f, engine::Rng().Range(-3.0f, 3.0f)});
    box->AddComponent<engine::BoxCollider>();
    auto* body = box->AddComponent<engine::Rigidbody>();
    body->SetMass(engine::Rng().Range(1.0f, 5.0f));
    body->SetVelocity({engine::Rng().Range(-4.0f, 4.0f), 0, engine::Rng().Range(-4.0f, 4.0f)});
    box->AddComponent<EventLog>(&out.events);
    bodies.push_back(body);
  }
  engine.RunFrames(180);
  for (engine::Rigidbody* body : bodies) {
    const engine::Vec3 p = body->transform().position();
    out.poses.insert(out.poses.end(), {p.x, p.y, p.z});
  }
  return out;
}

TEST(PhysicsDeterminism, SameSeedSameEventsAndPosesBitForBit) {
  const Outcome first = RunPile();
  const Outcome second = RunPile();
  // Two empty logs would also be equal; this proves the pile really collided.
  EXPECT_GT(first.events.size(), 20u);
  EXPECT_EQ(first.events, second.events);
  EXPECT_EQ(first.poses, second.poses);
}

}  // namespace
