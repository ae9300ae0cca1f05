#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

// A headless engine at one 0.02 s physics step per frame, a physics world and one scene.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : engine_(Config()), physics_(engine_) {
    engine_.scenes().Register("main", [](engine::Scene&) {});
    engine_.scenes().LoadSceneNow("main");
  }
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.frameTime = 0.02f;
    return config;
  }

  // A box collider object; with mass > 0 it gets a dynamic Rigidbody.
  engine::GameObject* Box(const std::string& name, const engine::Vec3& position, const engine::Vec3& size,
                          float mass = 0.0f, int layer = 0) {
    engine::GameObject* go = engine::CreateObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    if (mass > 0.0f) go->AddComponent<engine::Rigidbody>()->SetMass(mass);
    return go;
  }
  engine::Rigidbody* BodyOf(engine::GameObject* go) { return go->GetComponent<engine::Rigidbody>(); }

  engine::Engine engine_;
  engine::PhysicsWorld physics_;
};

// Counts the contact callbacks its object receives and keeps the last collision.
class ContactLog : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& c) override {
    ++collisions;
    last = c;
    others.push_back(c.gameObject->name());
  }
  void OnTriggerEnter(engine::Collider& other) override {
    ++enters;
    others.push_back(other.gameObject().name());
  }
  void OnTriggerStay(engine::Collider&) override { ++stays; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }

  int collisions = 0, enters = 0, stays = 0, exits = 0;
  engine::Collision last;
  std::vector<std::string> others;
};
